#pragma once
// The sales list: its query (one row per sale, amounts and the balance of
// V_SaldosVentas by one grouped join), the state text, the colour and menu rules,
// and the write actions: delete, cancel, re-enable and cancelling the deed,
// each one transaction.
#include "base/Currency.h"
#include "clients/rules/FiltrosInmuebles.h"
#include <QDate>
#include <QString>
#include <QVariantMap>

namespace Ventas {
// The list's query, only the sales that still owe with soloConSaldo; binds
// :idEmpresa, :verCanceladas and the property filter's values (Parametros),
// and holds the search placeholder.
QString SQLListado(bool soloConSaldo = false);
// Every parameter of the query but the company. The filter record's -1
// leaves a condition out; operation -2 means any of the sale operations.
QVariantMap Parametros(bool verCanceladas, const TFiltrosInmuebles &f);
// The filter a new window starts with: nothing filtered.
TFiltrosInmuebles FiltroInicial();

QString Estado(bool cancelada, bool conEscritura, bool conPagosPendientes);
enum class TColor { Negro, Verde, Rojo };
TColor Color(bool cancelada, Currency saldo);

struct TAcciones {
    bool verEscritura = false, asentarEscritura = false; // "Ver/Modificar/Cancelar" and "Asentar"
    bool escrituracion = false, modificar = false, eliminar = false, cancelar = false;
    bool rehabilitar = false;
};
TAcciones Acciones(bool hayFila, bool cancelada, bool conEscritura);

QString MensajeNoModificable();
QString PreguntaEliminar(const QString &comprador);
// One transaction: the reservation made into it pending again, the price
// adjustments with their lines, the payments on account, the instalments,
// the deed, the sale; a sold property back to available (the buyer stays
// its owner).
void Eliminar(int idVenta);
// One transaction: cancelled with date and reason; a sold property back to
// available.
void Cancelar(int idVenta, const QDate &fecha, const QString &motivo);
QString PreguntaRehabilitar();
QString MensajeRehabilitarConOtraVenta();
// One transaction: in force again (dated today, no reason) and an available
// property sold again; refused while the property has another unfinished sale.
void Rehabilitar(int idVenta);
QString PreguntaCancelarEscritura();
// One transaction: the sale without a deed and its deed rows removed.
void CancelarEscrituracion(int idVenta);
}
