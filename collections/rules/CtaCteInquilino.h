#pragma once
// What the account window of a person shows: the movements of a date range
// and the balances before and up to it, under the same filters. The contract
// filter -1 means every contract; the condominium filter is a value of its
// own, null selecting exactly the movements of no condominium.
#include "base/Currency.h"
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace CtaCteInquilino {
struct TFiltro {
    int idPersona = -1;
    int idAlquiler = -1;   // -1: every contract
    QVariant idConsorcio;  // null: movements of no condominium
};

struct TFilaMovimiento {
    int idMovimiento = 0;
    QDate fecha;
    QString concepto;
    QVariant idPagoAlquiler;
    Currency importe; // credits positive, debits negative
    QVariant idLiquidacionCO;
};

// Movements dated from desde to hasta (both included), oldest first.
QList<TFilaMovimiento> Movimientos(const TFiltro &f, const QDate &desde, const QDate &hasta, QSqlDatabase db = {});
// Credits minus debits dated on or before the date.
Currency GetSaldoAFecha(const TFiltro &f, const QDate &fecha, QSqlDatabase db = {});
// Credits minus debits dated before the date.
Currency GetSaldoAnterior(const TFiltro &f, const QDate &fecha, QSqlDatabase db = {});

// The tenant's active contracts for the contract choice:
// "( code) type En address".
struct TAlquilerActivo {
    int idAlquiler = 0;
    QString descripcion;
};
QList<TAlquilerActivo> AlquileresActivos(int idInquilino, QSqlDatabase db = {});

// The name of the contract's currency; "......" for -1.
QString NombreMoneda(int idAlquiler, QSqlDatabase db = {});

// The default name of a movement's voucher file: "ReciboCtaCte_" and the
// person's name made safe as a file name.
QString NombreArchivoComprobante(const QString &nombrePersona);
}
