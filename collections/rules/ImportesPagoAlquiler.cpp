/*
 * Keeps the interest, the credit used, the total and the amount paid consistent with one another.
 * Interest and amount paid live in the engine's header; the total and the credit are members here.
 * Interest depends on the credit and the total on both, so a change of credit runs CalcularMora
 * and then CalcularTotal.
 */
#include "collections/rules/ImportesPagoAlquiler.h"
#include "clients/rules/Inmueble.h"
#include "base/Redondeo.h"

std::optional<Currency> TImportesPagoAlquiler::Pagado() const
{
    // The header keeps its last figure when the box is emptied, so the flag has to be looked at
    // first.
    if (m_pagadoVacio) return std::nullopt;
    return m_dm.Encabezado().aCuenta;
}

std::optional<Currency> TImportesPagoAlquiler::TopeAplicado() const
{
    if (!AplicaTopeFacturableAlq(Alquiler().Inmueble.idTipoInmueble)) return std::nullopt;
    return Alquiler().GetTopeFacturableDelMes(GetNroPago());
}

void TImportesPagoAlquiler::CalcularMora()
{
    TEncabezadoPago &e = m_dm.Encabezado();
    if (e.estado != TEncabezadoPago::TEstado::Nuevo && m_modo != TModoPagoAlquilerABM::AsentarGarantizado) return; // a stored payment keeps its interest
    // The interest is a line of the payment: in cents.
    e.montoMora = m_dm.GetCalcularMora() ? Centavos(m_dm.CalcularMoraDelPago(GetNroPago(), m_fecha, m_saldoUsado, EsUltimoMes())) : Currency();
}

void TImportesPagoAlquiler::CalcularTotal()
{
    const TFDMPagoAlquiler::TImportes i = m_dm.CalcularImportes(GetNroPago(), GetNroPagoHasta(), m_esRango);
    // Lines of 500, a rent of 1000, a credit of 200 and an interest of 30 give 1330.
    m_total = i.totalLineas + i.alquiler - m_saldoUsado + Mora();
    // The amount paid follows the total while a payment is being entered or
    // settled; a stored payment being corrected keeps what was received.
    TEncabezadoPago &e = m_dm.Encabezado();
    if (e.estado == TEncabezadoPago::TEstado::Nuevo || (e.estado == TEncabezadoPago::TEstado::Editando && m_modo == TModoPagoAlquilerABM::AsentarGarantizado)) {
        e.aCuenta = m_total;
        m_pagadoVacio = false;
    }
}

void TImportesPagoAlquiler::CambiarMora(Currency mora)
{
    // Only the total is recomputed: running CalcularMora here would replace the interest just
    // given.
    m_dm.Encabezado().montoMora = Centavos(mora);
    CalcularTotal();
}

void TImportesPagoAlquiler::BorrarMora() { CambiarMora({}); }

void TImportesPagoAlquiler::SetPagado(std::optional<Currency> pagado)
{
    m_pagadoVacio = !pagado;
    if (pagado) m_dm.Encabezado().aCuenta = *pagado;
}

Currency TImportesPagoAlquiler::SaldoCtaCteDisponible() const
{
    if (m_modo != TModoPagoAlquilerABM::AsentarGarantizado || !m_permiteUsarSaldo) return {};
    return Alquiler().Inquilino.GetSaldoCtaCteDeAlquiler(Alquiler().idAlquiler);
}

void TImportesPagoAlquiler::UsarSaldoCtaCte(Currency saldo, bool usar)
{
    m_saldoUsado = {};
    // With a total of 1200, a balance of 1500 uses 1200 and one of 300 uses 300.
    if (usar && saldo > Currency()) m_saldoUsado = Centavos(saldo <= m_total ? saldo : m_total);
    // A negative total would otherwise pass through the cap as a negative credit.
    if (m_saldoUsado < Currency()) m_saldoUsado = {};
    CalcularMora();
    CalcularTotal();
}
