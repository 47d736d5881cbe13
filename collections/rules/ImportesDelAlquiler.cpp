#include "collections/rules/ImportesDelAlquiler.h"
#include "collections/rules/ComunPagoAlquiler.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"

using namespace FuncionesCobranzas;
using ComunPagoAlquiler::DiaEnMes;

bool TImportesDelAlquiler::EsUltimoMesDelContrato(int mes, int anio) const
{
    // An open-ended contract has no last month (a duration of 0 would make
    // its "end" the day before its start).
    const TAlquiler &a = GetAlquiler();
    if (a.sinLimite || a.duracionContrato <= 0) return false;
    const QDate fin = a.GetFechaFinContrato(true);
    return fin.month() == mes && fin.year() == anio;
}

QDate TImportesDelAlquiler::CalcularProximoVencimiento(const QDate &fecha) const
{
    return DiaEnMes(QDate(fecha.year(), fecha.month(), 1).addMonths(1), GetAlquiler().diaVto);
}

Currency TImportesDelAlquiler::CalcularAlquilerConDescuentos(int nroPago, int mes, const QDate &fecha, int anio) const
{
    const TAlquiler &a = GetAlquiler();
    const Currency r = a.GetMontoAlquilerDelMes(nroPago);
    const QDate b = DiaEnMes(QDate(anio, mes, 1), a.GetFechaInicio().day());
    Currency c, e;
    if (nroPago == 1) c = CalcularProporcionalDias(false, r, b);
    if (a.EmpiezaCambioDePrecioEnMes(nroPago)) {
        c = CalcularProporcionalDias(false, r, b);
        e = CalcularProporcionalDias(false, a.GetMontoAlquilerDelMes(nroPago - 1), b);
    }
    // The end month charges the days up to the end and nothing else: when it
    // is past the last instalment the days before the start were charged by
    // the instalment that began them, and when the contract starts on the
    // 1st there are none.
    if (EsUltimoMesDelContrato(mes, anio)) {
        c = CalcularProporcionalFinContrato(r, fecha);
        e = {};
    }
    if (a.EstaRescindido() && nroPago == a.GetNroPagoRescision()) c = CalcularProporcionalRescision(r, fecha);
    // The parts are the payment's lines, in cents: the rent after discounts
    // is what those lines leave.
    return r - Centavos(c) + Centavos(e);
}

int TImportesDelAlquiler::GetDiasProporcionales(bool incluirDia, const QDate &fecha) { return incluirDia ? fecha.day() : fecha.day() - 1; }

Currency TImportesDelAlquiler::CalcularDiferenciaAjuste(int nroPago, bool conGastos, Currency monto, const QDate &fecha) const
{
    const TAlquiler &a = GetAlquiler();
    const QDate c = DiaEnMes(fecha, a.GetFechaInicio().day());
    if (GetDiasProporcionales(false, c) < 1) return {};
    Currency previo = a.GetMontoAlquilerDelMes(nroPago - 1);
    if (conGastos) previo += a.Inmueble.GetTotalGastosFijosDelMes(MesEnLetras(c.month()));
    return CalcularProporcionalDias(false, previo, c) - CalcularProporcionalDias(false, monto, c);
}

Currency TImportesDelAlquiler::CalcularMoraDelPago(int nroPago, const QDate &fecha, Currency creditoUsado, bool ultimoMes) const
{
    const TAlquiler &a = GetAlquiler();
    if (fecha <= a.GetProximoVencimiento()) return {};
    const Currency r = a.GetMontoAlquilerDelMes(nroPago);
    // Interest runs on the rent the month charges: the first month from the
    // start, the end month up to the end and nothing else (as its rent after
    // discounts).
    Currency base = nroPago == 1 ? r - CalcularProporcionalDias(false, r, a.GetFechaInicio()) : r;
    if (a.EmpiezaCambioDePrecioEnMes(nroPago)) base += CalcularDiferenciaAjuste(nroPago, false, base, fecha);
    if (ultimoMes) base = r - CalcularProporcionalFinContrato(r, a.GetFechaFinContrato(true));
    const Currency sobre = base - creditoUsado;
    // A credit above the base leaves nothing late, never a negative interest.
    if (sobre <= Currency()) return {};
    return a.CalcularMora(a.GetDiasMora(fecha), sobre);
}

Currency TImportesDelAlquiler::CalcularMoraDeSaldo(Currency saldo, const QDate &vencimiento, const QDate &fecha) const
{
    const TAlquiler &a = GetAlquiler();
    return MoraDeSaldo(saldo, vencimiento, fecha, a.diaInicialCalculoMora, a.porcMoraDiario, a.fecha);
}
