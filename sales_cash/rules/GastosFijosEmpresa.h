#pragma once
// The agency's own recurring expenses (office rent, services, subscriptions)
// and whether this month's is still unpaid. A payment is a cash exit that
// names the expense (ENTRADA_SALIDA.idGastoFijoEmpresa), written by the cash
// dialog through the one cash writer; the list reads the latest one.
//
// Overdue: with a payment, when the latest one is not dated in the current
// month; without any, when today's day is past the due day (no due day: not
// overdue). The periodicity does not enter it: the legend says "Mes actual
// no abonado".
#include "base/Currency.h"
#include "db/SentenciasActualizacion.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace GastosFijosEmpresa {
bool Vencido(const QDate &hoy, const std::optional<QDate> &ultimoPago, const std::optional<int> &diaVto);
QString DescPeriodicidad(int periodicidad);
// " No existen pagos registrados ", or the date + " Clic derecho -> ver detalle de pagos".
QString TextoUltimoPago(const std::optional<QDate> &ultimoPago);

// The list with the latest payment and the overdue flag in one query
// (columns idGastoFijo, descripcion, monto, periodicidad, diaVto,
// idRecaudadora, cancelado, Recaudadora, DescPeriocididad, FechaUltimoPago,
// UltimoPago, Vencido), by description; holds the search placeholder.
QString SQLListado();
// Its parameters but the company: suspended ones shown or not, and today.
QVariantMap Parametros(bool verCanceladas, const QDate &hoy);

struct TGastoFijo {
    int idGastoFijo = 0;
    QString descripcion;
    Currency monto;
    bool vencido = false;
};
// The listed rows read at once (no search).
QList<TGastoFijo> Listar(bool verCanceladas, const QDate &hoy);
struct TTotales {
    Currency total; // "Total:"
    Currency deuda; // "Deuda:"
};
TTotales Totales(const QList<TGastoFijo> &filas);

// The edit panel: "- " lines, empty when it can be saved.
QString Validar(const QString &descripcion, const QString &montoTexto);
// The panel's insert, update and delete, each within the company.
TSentenciasActualizacion Sentencias();
// Whether cash rows of the company name the expense (its delete is refused
// then, so the payment history stays).
bool TienePagos(int idGastoFijo);

// An expense's payments, newest first (Fecha, Hora, Concepto, Monto).
QString SQLPagos();
}
