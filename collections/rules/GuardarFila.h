#pragma once
// One row written by its key: the insert when the row is new (the statement
// ends "RETURNING <key>") or the update otherwise, each parameter the
// statement names bound from the values (a name with no value is a fault of
// the caller and raises). Joins the transaction open on the connection;
// alone it is its own. Answers the row's key; an update that finds no row of
// the company raises EZupel.
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

int GuardarFila(const QSqlDatabase &db, const QString &insertar, const QString &modificar, const QString &clave,
                const QVariantMap &valores, int id);
