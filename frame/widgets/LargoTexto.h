#pragma once
// The most a text box takes, so what the user types either fits where it is
// stored or is not taken at all. A line edit keeps its limit as maxLength
// (a paste is cut to fit); a multi-line box cuts what a keystroke, a paste or
// a drop would add beyond it, at the place it was added.
//
// A text the program puts in the box (a stored value) is shown whole even
// when it is longer than the limit (a row written before the limit held): the
// box then only lets it shrink, and the save refuses it naming the field, so
// nothing is cut without the user seeing it.
//
// The limit of a box that writes a column is that column's declared length
// (db/LargosColumnas.h); a box bound to a field of a TRegistro whose table is
// known takes it by itself. 0 is no limit (a column of free length); every
// box of an editor is given one, 0 included, and the sweep test reads it.
#include "base/CapaVentanas.h"
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

void LimitarTexto(QLineEdit *caja, int largo);
void LimitarTexto(QPlainTextEdit *caja, int largo);
// Either kind of box, with the length of the column it writes (a stricter
// limit the box already has stays).
void LimitarTexto(QWidget *caja, const QString &tabla, const QString &columna);
// The limit a box was given: -1 when it was given none.
int LargoDeTexto(const QWidget *caja);
