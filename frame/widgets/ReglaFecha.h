#pragma once
// The one rule of every date box of the program's windows: a date that
// does not exist (31/02, 00/05, 31/04) typed in the box is explained in
// Spanish when the user leaves it, instead of the box silently going back to
// the date it had; the date it had is kept.
#include <QString>

class QWidget;

namespace ReglaFecha {
// Why the text a date box shows cannot be taken with its display format
// ("dd/MM/yyyy"); empty when it is a date.
QString Motivo(const QString &texto, const QString &formato);
// Applies the rule to every date box inside the window (each base window
// does so on its first show).
void Instalar(QWidget *ventana);
}
