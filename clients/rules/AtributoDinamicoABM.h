#pragma once
// What the attribute value dialog decides without its window: whether the
// typed value is complete for the attribute's type, how the typed numbers
// become the value's fields, and which attribute a new value starts on.
#include "base/Currency.h"
#include <QLocale>
#include <QString>

namespace AtributoDinamicoABM {
inline const QString MensajeIncompleto = QStringLiteral("Por favor complete los campos obligarotios");
// The limits of every number the dialog accepts.
constexpr qint64 Minimo = -99999999;
constexpr qint64 Maximo = 999999999;

// Type 1 needs a text that is not blank; 2 to 6 are complete (their edits
// always hold a number); an unknown type, or no attribute, is not.
bool ValoresCompletos(int idTipoAtributo, const QString &valorTexto);

// The whole number of an edit's text ("1234", "-5"). Anything else, or a
// number outside the limits, raises EZupel with a Spanish text naming the
// field.
qint32 LeerEntero(const QString &texto, const QString &campo);
// An amount typed with the locale's separators ("1.234,5" in Argentina),
// read exactly to four decimals (halves to even); raises EZupel like LeerEntero.
Currency LeerImporte(const QString &texto, const QString &campo, const QLocale &locale = QLocale());

// The attribute a new value starts on: 1 when the catalogue has it, else
// the first by name, 0 when the catalogue is empty (the user can then only
// add an attribute).
int AtributoInicial();
// Every catalogue attribute (id, name), by name: the dialog's pick list.
QString SQLAtributos();
}
