#include "collections/rules/PagoGarantizado.h"
#include "collections/rules/EncabezadoPago.h"
#include "ledger/rules/GuardarFila.h"

namespace PagoGarantizado {
namespace {
QVariant Id(int id) { return id > 0 ? QVariant(id) : QVariant(); }
QVariant Bandera(const std::optional<bool> &b) { return b ? QVariant(*b ? 1 : 0) : QVariant(); }

// The month as the tenant still owes it: no time, no number, nothing
// collected yet (those columns stay null until the tenant settles it).
TFilaEncabezadoPago Encabezado(const TPagoGarantizado &g, int idPagoAPropietario)
{
    TFilaEncabezadoPago f;
    f.idAlquiler = g.idAlquiler;
    f.fecha = g.fecha;
    f.fechaProxVto = g.fechaProxVto;
    f.nroPago = g.nroPago;
    f.nroPagoHasta = g.nroPagoHasta;
    f.nroMesPagado = g.nroMesPagado;
    f.anioPagado = g.anioPagado;
    f.nroMesPagadoHasta = g.nroMesPagadoHasta;
    f.anioPagadoHasta = g.anioPagadoHasta;
    f.montoAlquiler = g.montoAlquiler;
    f.montoAlquilerConDesctos = g.montoAlquilerConDesctos;
    f.montoMora = g.montoMora;
    f.total = g.total;
    f.saldoUsadoCtaCte = g.saldoUsadoCtaCte;
    f.idMoneda = g.idMoneda;
    f.Comision() = g;
    f.pagado = false;
    f.idPagoApropietario = idPagoAPropietario;
    return f;
}
}

int Guardar(const TPagoGarantizado &g, int idPagoAPropietario, const QSqlDatabase &db)
{
    // The same check as a tenant payment's: no month or instalment of this
    // one is in another payment of the contract, the tenant's or another
    // guaranteed month's (whoever saved it, in this save or meanwhile).
    TFDMPagoAlquiler::ComprobarCuotasLibres(g.idAlquiler, g.Cuotas(), 0, std::nullopt, db);
    const int idPago = EncabezadoPago::Insertar(Encabezado(g, idPagoAPropietario), db);
    for (const TLineaPago &l : g.lineas) {
        GuardarFila(db, QStringLiteral("PagosAlquilerDet"), QStringLiteral("idDetalle"),
                 {{QStringLiteral("idPagoAlquiler"), idPago},
                  {QStringLiteral("descripcion"), l.descripcion.left(100)},
                  {QStringLiteral("monto"), l.monto.ToVariant()},
                  {QStringLiteral("idGastoFijoGenerico"), Id(l.idGastoFijoGenerico)},
                  {QStringLiteral("entregaPagoAlProp"), Bandera(l.entregaPagoAlProp)},
                  {QStringLiteral("trasladaMontoAFactura"), Bandera(l.trasladaMontoAFactura)},
                  {QStringLiteral("incluirEnComision"), Bandera(l.incluirEnComision)},
                  {QStringLiteral("imprimible"), l.imprimible ? 1 : 0},
                  {QStringLiteral("idGastoContrato"), Id(l.idGastoContrato)},
                  {QStringLiteral("idConceptoProgramado"), Id(l.idConceptoProgramado)},
                  {QStringLiteral("idAdelanto"), Id(l.idAdelanto)}});
    }
    TFDMPagoAlquiler::MarcarAplicados(g.lineas, idPago, g.fecha, db);
    TFDMPagoAlquiler dm;
    dm.SetConexion(db);
    TAlquiler &a = dm.GetAlquiler();
    a.Cargar(g.idAlquiler);
    TFDMPagoAlquiler::DebitarSaldoUsado(a, idPago, g.fecha, g.saldoUsadoCtaCte, db);
    const int mesFin = g.nroMesPagadoHasta ? g.nroMesPagadoHasta : g.nroMesPagado;
    const int anioFin = g.anioPagadoHasta ? g.anioPagadoHasta : g.anioPagado;
    if (g.efectivizaRescision || FuncionesCobranzas::EsMesFinContrato(mesFin, anioFin, a)) dm.DesactivarContrato(db);
    return idPago;
}
}
