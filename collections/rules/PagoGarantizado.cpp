#include "collections/rules/PagoGarantizado.h"
#include "db/Consulta.h"
#include "session/FuncionesSesion.h"

namespace PagoGarantizado {
namespace {
QVariant Fecha(const QDate &f) { return f.isValid() ? QVariant(f) : QVariant(); }
QVariant Entero(int n) { return n ? QVariant(n) : QVariant(); }
QVariant Id(int id) { return id > 0 ? QVariant(id) : QVariant(); }
QVariant Bandera(const std::optional<bool> &b) { return b ? QVariant(*b ? 1 : 0) : QVariant(); }
}

int InsertarFila(const QSqlDatabase &db, const QString &tabla, const QString &clave, const QVariantMap &f)
{
    QStringList columnas, valores;
    for (auto it = f.cbegin(); it != f.cend(); ++it) {
        columnas << it.key();
        valores << u':' + it.key();
    }
    TConsulta q(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                        .arg(tabla, columnas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), clave));
    q.Bind(f);
    return int(q.InsertarDevolviendo());
}

int Guardar(const TPagoGarantizado &g, int idPagoAPropietario, const QSqlDatabase &db)
{
    // The same check as a tenant payment's: no month or instalment of this
    // one is in another payment of the contract, the tenant's or another
    // guaranteed month's (whoever saved it, in this save or meanwhile).
    TFDMPagoAlquiler::ComprobarCuotasLibres(g.idAlquiler, g.Cuotas(), 0, std::nullopt, db);
    QVariantMap f{{QStringLiteral("idAlquiler"), g.idAlquiler},
                  {QStringLiteral("fecha"), Fecha(g.fecha)},
                  {QStringLiteral("fechaProxVto"), Fecha(g.fechaProxVto)},
                  {QStringLiteral("NroPago"), g.nroPago},
                  {QStringLiteral("NroPagoHasta"), Entero(g.nroPagoHasta)},
                  {QStringLiteral("NroMesPagado"), g.nroMesPagado},
                  {QStringLiteral("AnioPagado"), g.anioPagado},
                  {QStringLiteral("NroMesPagadoHasta"), Entero(g.nroMesPagadoHasta)},
                  {QStringLiteral("AnioPagadoHasta"), Entero(g.anioPagadoHasta)},
                  {QStringLiteral("montoAlquiler"), g.montoAlquiler.ToVariant()},
                  {QStringLiteral("montoAlquilerConDesctos"), g.montoAlquilerConDesctos.ToVariant()},
                  {QStringLiteral("montoMora"), g.montoMora.ToVariant()},
                  {QStringLiteral("total"), g.total.ToVariant()},
                  {QStringLiteral("saldoUsadoCtaCte"), g.saldoUsadoCtaCte.ToVariant()},
                  {QStringLiteral("idMoneda"), Id(g.idMoneda)},
                  {QStringLiteral("porcComisionInmo"), g.porcComisionInmo.ToVariant()},
                  {QStringLiteral("ajusteComision"), g.ajusteComision.ToVariant()},
                  {QStringLiteral("porcComisionFacturable"), g.porcComisionFacturable.ToVariant()},
                  {QStringLiteral("topeFacturable"), g.topeFacturable.ToVariant()},
                  {QStringLiteral("obs"), QString()},
                  {QStringLiteral("pagado"), 0},
                  {QStringLiteral("numRecibo"), QVariant()},
                  {QStringLiteral("idPagoApropietario"), Id(idPagoAPropietario)}};
    SetCamposAuditoria(f, u'A');
    const int idPago = InsertarFila(db, QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idPago"), f);
    for (const TLineaPago &l : g.lineas) {
        InsertarFila(db, QStringLiteral("PagosAlquilerDet"), QStringLiteral("idDetalle"),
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
