#include "collections/rules/PagoGarantizado.h"
#include "collections/rules/ComunPagoAlquiler.h"
#include "collections/rules/EncabezadoPago.h"
#include "ledger/rules/GuardarFila.h"

namespace PagoGarantizado {
using namespace ComunPagoAlquiler;
namespace {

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
        QVariantMap fila = ColumnasDeLinea(l);
        fila.insert(QStringLiteral("idPagoAlquiler"), idPago);
        fila.insert(QStringLiteral("descripcion"), l.descripcion.left(100));
        fila.insert(QStringLiteral("monto"), l.monto.ToVariant());
        GuardarFila(db, QStringLiteral("PagosAlquilerDet"), QStringLiteral("idDetalle"), fila);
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
