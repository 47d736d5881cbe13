#pragma once
// How long a text may be where the program stores it. A column's limit is the
// length its schema steps declare (VARCHAR(n)), read from the steps compiled
// into the program, so the boxes that write a column and the save's check
// follow the schema by themselves when a step changes it. A column without a
// declared length (TEXT) has no limit here; a free text the program keeps
// shorter than its column is that rule's own business.
//
// The embedded engine does not enforce a VARCHAR's length (it stores the text
// whole) and the server refuses the statement in the driver's English: so
// every statement that writes rows (TConsulta) has its bound texts checked
// against their columns before it runs, and a text that does not fit is
// refused alike on both engines, in Spanish, naming the field, inside the
// save's transaction (which then writes nothing).
#include <QString>

class QSqlQuery;

namespace LargosColumnas {
// The declared length of a table's text column, names compared without
// regard to case; 0 when the column has none or is not known.
int Largo(const QString &tabla, const QString &columna);
// The field as the user reads it in messages ("Observaciones" for Obs).
QString Titulo(const QString &tabla, const QString &columna);
// The refusal of a text too long for its column (one line of a list).
QString MensajeExcede(const QString &tabla, const QString &columna, int largo, int tiene);
// Characters as the server counts them (a pair of surrogates is one).
int Caracteres(const QString &texto);
// Raises EValidacion when a text bound to `q` for a column of the statement
// `sql` (an INSERT or an UPDATE) is longer than that column takes.
void Comprobar(const QString &sql, const QSqlQuery &q);
}
