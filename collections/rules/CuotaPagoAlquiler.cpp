/*
 * Works out which instalment and months a payment covers, asking the engine about the contract's
 * end month and next due date.
 */
#include "collections/rules/CuotaPagoAlquiler.h"

void TCuotaPagoAlquiler::SetModoGarantizado(bool mostrarAvisos)
{
    m_garantizado = true;
    m_dm.SetCalcularMora(false);
    m_permiteUsarSaldo = false;
    m_mostrarAvisos = mostrarAvisos;
}

int TCuotaPagoAlquiler::GetNroPago() const { return EsUltimoMes() ? Alquiler().duracionContrato : m_nroPago; }

bool TCuotaPagoAlquiler::EsUltimoMes() const { return m_dm.EsUltimoMesDelContrato(m_mes, m_anio); }

bool TCuotaPagoAlquiler::TerminaAntesDeFinDeMes() const
{
    const QDate fin = Alquiler().GetFechaFinContrato(true);
    return fin.isValid() && fin.day() < fin.daysInMonth();
}

void TCuotaPagoAlquiler::MostrarProximoVencimiento()
{
    // A month outside 1 to 12 leaves the previous due date in place.
    if (m_mes >= 1 && m_mes <= 12) m_fechaProxVto = m_dm.CalcularProximoVencimiento(QDate(m_anio, m_mes, 1));
}

void TCuotaPagoAlquiler::ActualizarHasta()
{
    // Day 5 exists in every month, so addMonths never has to shorten the date. November 2024 with
    // instalments 10 to 13 moves three months, to February 2025.
    const QDate h = QDate(m_anio, m_mes, 5).addMonths(m_nroPagoHasta - GetNroPago());
    m_mesHasta = h.month();
    m_anioHasta = h.year();
}
