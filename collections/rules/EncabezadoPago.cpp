/*
 * Maps a payment header record to its table columns, stamps the audit fields on the map and hands
 * it to GuardarFila, which writes the row. Insert and update share one column map, so a column
 * added there reaches both; the update then takes out what it must not overwrite.
 */
#include "collections/rules/EncabezadoPago.h"
#include "ledger/rules/GuardarFila.h"
#include "session/FuncionesSesion.h"
#include <QVariantMap>

namespace {
const QString Tabla = QStringLiteral("PagosAlquilerEnc");
const QString Clave = QStringLiteral("idPago");

QVariant Fecha(const QDate &f) { return f.isValid() ? QVariant(f) : QVariant(); }
// Negative values become null as well, so an id of -1 is never stored.
QVariant NuloSiCero(int n) { return n > 0 ? QVariant(n) : QVariant(); }
QVariant NuloSiVacio(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }
// An amount that is known to be zero is stored as 0; only an unset one becomes null.
QVariant Dinero(const std::optional<Currency> &c) { return c ? c->ToVariant() : QVariant(); }

// The key idPago is not in the map: Insertar has none yet, and Modificar passes it to GuardarFila
// separately.
QVariantMap Columnas(const TFilaEncabezadoPago &f)
{
    return {{QStringLiteral("idAlquiler"), f.idAlquiler},
            {QStringLiteral("fecha"), Fecha(f.fecha)},
            {QStringLiteral("hora"), NuloSiVacio(f.hora)},
            {QStringLiteral("fechaProxVto"), Fecha(f.fechaProxVto)},
            {QStringLiteral("NroPago"), f.nroPago},
            {QStringLiteral("NroPagoHasta"), NuloSiCero(f.nroPagoHasta)},
            {QStringLiteral("NroMesPagado"), f.nroMesPagado},
            {QStringLiteral("AnioPagado"), f.anioPagado},
            {QStringLiteral("NroMesPagadoHasta"), NuloSiCero(f.nroMesPagadoHasta)},
            {QStringLiteral("AnioPagadoHasta"), NuloSiCero(f.anioPagadoHasta)},
            {QStringLiteral("montoAlquiler"), f.montoAlquiler.ToVariant()},
            {QStringLiteral("montoAlquilerConDesctos"), f.montoAlquilerConDesctos.ToVariant()},
            {QStringLiteral("montoAlquilerCobrado"), Dinero(f.montoAlquilerCobrado)},
            {QStringLiteral("montoMora"), f.montoMora.ToVariant()},
            {QStringLiteral("total"), f.total.ToVariant()},
            {QStringLiteral("aCuenta"), Dinero(f.aCuenta)},
            {QStringLiteral("saldoUsadoCtaCte"), Dinero(f.saldoUsadoCtaCte)},
            {QStringLiteral("idMoneda"), NuloSiCero(f.idMoneda)},
            {QStringLiteral("porcComisionInmo"), f.porcComisionInmo.ToVariant()},
            {QStringLiteral("ajusteComision"), f.ajusteComision.ToVariant()},
            {QStringLiteral("porcComisionFacturable"), f.porcComisionFacturable.ToVariant()},
            {QStringLiteral("topeFacturable"), f.topeFacturable.ToVariant()},
            {QStringLiteral("obs"), f.obs},
            {QStringLiteral("pagado"), f.pagado ? 1 : 0},
            {QStringLiteral("depositadoEnBanco"), f.depositadoEnBanco ? 1 : 0},
            {QStringLiteral("numRecibo"), NuloSiVacio(f.numRecibo)},
            {QStringLiteral("idPagoApropietario"), NuloSiCero(f.idPagoApropietario)}};
}
}

int EncabezadoPago::Insertar(const TFilaEncabezadoPago &fila, const QSqlDatabase &db)
{
    QVariantMap v = Columnas(fila);
    // Always stamped as a new row, whereas Modificar takes its audit mode from the caller.
    SetCamposAuditoria(v, u'A');
    return GuardarFila(db, Tabla, Clave, v);
}

void EncabezadoPago::Modificar(const TFilaEncabezadoPago &fila, QChar modo, const QSqlDatabase &db)
{
    QVariantMap v = Columnas(fila);
    SetCamposAuditoria(v, modo);
    // Columnas always includes this link, as null when the record holds 0, so leaving it in would
    // erase the stored owner payment whenever the caller did not fill it.
    v.remove(QStringLiteral("idPagoApropietario"));
    // Columnas does not set the company; the removal covers a value that the audit step may have
    // put in the map.
    v.remove(QStringLiteral("idEmpresa"));
    GuardarFila(db, Tabla, Clave, v, fila.idPago);
}
