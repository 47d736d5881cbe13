#pragma once
// The places the add-location dialogs write: a new row's columns, the name
// of its parent, and the neighbourhood a company adds.
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace Ubicaciones {
// The columns of a table, every one empty: the start of a new row. Raises
// EZupel when the table cannot be read.
QSqlRecord CamposDe(const QString &tabla);
// The Nombre of the row of `tabla` whose `campo` is `id` (empty when none).
QString NombreDe(const QString &tabla, const QString &campo, int id);
// Adds the current company's neighbourhood to a locality and gives its id
// back; joins the transaction open on the connection.
int InsertarBarrio(const QVariant &nombre, int idLocalidad);
}
