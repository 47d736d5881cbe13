#pragma once
// The code tables: a code column numbered highest plus one. With idEmpresa a
// company numbers its own codes and only its rows are seen; without it the
// codes run over the whole table. Table and column names are the program's
// own (checked and quoted); the values are bound.
#include <QString>
#include <QVariant>
#include <optional>

// Whether a row already has `codigo` in `campo` (a null code: no).
bool CodigoExistente(const QString &tabla, const QString &campo, const QVariant &codigo, std::optional<int> idEmpresa);
// The code a new row gets: the highest code plus one (1 for an empty table).
// It is read before the save, outside its transaction: two users adding at
// once may be offered the same code, and the table's key refuses the second
// save. A key numbered over every agency (NUMERAR) is not offered: the
// engine gives it in the insert (on the shared server an agency sees only
// its own rows, and their highest key plus one may be another agency's).
QVariant ProximoCodigo(const QString &tabla, const QString &campo, std::optional<int> idEmpresa);
