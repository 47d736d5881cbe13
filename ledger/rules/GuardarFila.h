#pragma once
// One row written by its key: the insert when the row is new (the statement
// ends "RETURNING <key>") or the update otherwise, each parameter the
// statement names bound from the values (a name with no value is a fault of
// the caller and raises). Joins the transaction open on the connection;
// alone it is its own. Answers the row's key; an update that finds no row of
// the company raises EZupel.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TConsulta;

int GuardarFila(const QSqlDatabase &db, const QString &insertar, const QString &modificar, const QString &clave,
                const QVariantMap &valores, int id);
// The same for a row given column by column: the insert or the update (by
// key) of exactly the columns the values name, each bound from its value.
int GuardarFila(const QSqlDatabase &db, const QString &tabla, const QString &clave, const QVariantMap &valores, int id = 0);

// A date to bind: raises EZupel for a null or invalid date, which the driver
// would otherwise write as NULL without a word.
QVariant FechaParaBD(const QDate &fecha);

// Binds each parameter the statement names from the values of a row, names
// compared without regard to case (a value the row lacks binds as null).
void Enlazar(TConsulta &q, const QString &sql, const QVariantMap &valores);
