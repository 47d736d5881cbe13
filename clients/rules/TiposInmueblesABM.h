#pragma once
// The company's property types: the checks of the edit panel and of a
// delete. A type's prefix (Sigla) is unique within the company whatever its
// case, since it starts every property code; the engine numbers new types.
#include "db/SentenciasActualizacion.h"
#include <QString>
#include <QVariantMap>

namespace TiposInmueblesABM {
// The list of the company's types, by name.
QString SQLListado();
// The row's insert (the engine numbers the type), update and delete, each
// within the company. Prefix and counter are not written back by the
// update: they never change once saved.
TSentenciasActualizacion Sentencias();
// Whether a type of the company already has that prefix (case ignored).
bool SiglaRegistrada(const QString &sigla, int idEmpresa);
// Whether any property of the company, archived ones included, has the type.
bool TipoEnUso(int idTipo, int idEmpresa);
// The panel's values after the checks: name and prefix trimmed, the whole
// numbers as integers (blank: null). Raises EZupel with the message for the
// user: a required field missing, a number that is not whole, a prefix of
// the company already taken (new types only).
QVariantMap Verificar(const QVariantMap &valores, bool nuevo, int idEmpresa);
}
