/*
 * Each calculation reloads the contract's debt data and overwrites the one stored result, so every
 * reference handed out shows the latest calculation, not the one it was returned by.
 */
#include "collections/rules/DeudaDelContrato.h"
#include "collections/rules/Saldos.h"
#include "contracts/rules/Alquiler.h"
#include "db/Consulta.h"

TDatosDeuda TDeudaDelContrato::DatosDeuda() const { return DeudaAlquiler::CargarDatosDeuda(GetAlquiler().idAlquiler, Db()); }

const TDeuda &TDeudaDelContrato::CalcularDeuda(const QDate &x, const QDate &hoy)
{
    m_deuda = DeudaAlquiler::Calcular(DatosDeuda(), x, hoy);
    return m_deuda;
}

const TDeuda &TDeudaDelContrato::CalcularMesesConSaldo(const QDate &hoy)
{
    // Replaces only the months with a balance; the rest of m_deuda, months owed included, stays as
    // the last CalcularDeuda left it.
    m_deuda.mesesConSaldo = DeudaAlquiler::Calcular(DatosDeuda(), hoy, hoy).mesesConSaldo;
    return m_deuda;
}

Currency TDeudaDelContrato::GetSaldoDePago(int idPago, bool conMora, const QDate &hoy) const
{
    return Saldos::SaldoDePago(idPago, conMora, hoy, Db());
}

Currency TDeudaDelContrato::GetTotalGastosExcluidos(int idPago) const
{
    TConsulta q(Db(), QStringLiteral("SELECT SUM(monto) FROM PagosAlquilerDet WHERE idPagoAlquiler = :id AND imprimible = 1"));
    q.Bind(QStringLiteral("id"), idPago);
    return Currency::FromVariant(q.Escalar());
}
