#pragma once
// What the engines write differently when a save takes a number from a
// counter row and writes it on other rows in the same step.
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Dialecto {
// The receipt number "BBBB-NNNNNNNN" a branch and a counter expression form
// (a longer part kept whole; null when either is null or negative).
QString NumeroDeRecibo(const QSqlDatabase &db, const QString &sucursal, const QString &recibo);

// A column of the rows a condition picks (its placeholders its own, unique
// among the writes of one change), to be given the value a change works out.
struct TEscritura {
    QString tabla, columna, condicion;
    QVariantMap valores;
};

// The statements that run `cambio` (an UPDATE without RETURNING) and write
// what `valor` (an expression of the columns `devuelve` names) gives on each
// of `escrituras` when it is not null. The first statement answers
// `devuelve` and the value, one row per row changed. The server does it all
// in one statement (a WITH of UPDATEs), so a row the change locks waits on
// no other round trip of the transaction; the embedded engine, whose
// transaction is the only writer anyway, runs the change and then each
// write, which the caller runs with the value bound as :valor_ (and skips
// when it is null).
QStringList CambioConEscrituras(const QSqlDatabase &db, const QString &cambio, const QString &devuelve, const QString &valor,
                                const QList<TEscritura> &escrituras);
}
