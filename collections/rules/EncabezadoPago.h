#pragma once
// The tenant payment header row (PagosAlquilerEnc) and its one writer. The
// payment engine, the guaranteed month the owner side pays out and the batch
// generator each fill the record their own way; which columns there are and
// how each is stored is said here once: a null date, a 0 "hasta" value, id
// or owner payment and an empty time or receipt number are stored as null,
// and an amount a writer does not know is left null.
#include "collections/rules/CondicionesComision.h"
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

struct TFilaEncabezadoPago : TCondicionesComision {
    int idPago = 0; // 0 until the insert answers it
    int idAlquiler = 0;
    QDate fecha, fechaProxVto;
    QString hora; // "HH:MM"
    int nroPago = 0, nroPagoHasta = 0; // nroPagoHasta 0: one instalment
    int nroMesPagado = 0, anioPagado = 0, nroMesPagadoHasta = 0, anioPagadoHasta = 0;
    Currency montoAlquiler, montoAlquilerConDesctos, montoMora, total;
    // Not known to every writer: a guaranteed month has collected nothing
    // yet, and the generator's months were paid before any credit was kept.
    std::optional<Currency> montoAlquilerCobrado, aCuenta, saldoUsadoCtaCte;
    int idMoneda = 0;
    QString obs;
    bool pagado = true; // false: a guaranteed month the tenant still owes
    bool depositadoEnBanco = false;
    QString numRecibo;
    int idPagoApropietario = 0; // the owner payment or settlement that paid a guaranteed month out
};

namespace EncabezadoPago {
// Inserts the header with the audit of a new row and answers its id. Joins
// the caller's transaction.
int Insertar(const TFilaEncabezadoPago &fila, const QSqlDatabase &db);
// Rewrites header fila.idPago with the audit of `modo` ('M' a change, 'P' a
// guaranteed month the tenant settles). The link to the owner payment, the
// company and the creation audit are left as the row has them: they were
// set by whoever created it. Raises EZupel when the row is gone.
void Modificar(const TFilaEncabezadoPago &fila, QChar modo, const QSqlDatabase &db);
}
