#pragma once
// The one rule of every date box of the program's windows: a date that
// does not exist (31/02, 00/05, 31/04) typed in the box is explained in
// Spanish when the user leaves it, instead of the box silently going back to
// the date it had; the date it had is kept. The same for a day the month
// does not have typed before its month or year (31, then 02): the box would
// show the month's last day instead, and the message names the date typed.
// Enter in the box checks the date before the dialog can take it. A date
// typed after a click in the box (the caret at a section's start, no
// selection) takes as when the box is entered with Tab, and a separator
// typed after a day or month the box already moved past is not a second move.
#include "base/CapaVentanas.h"
#include <QString>

class QWidget;

namespace ReglaFecha {
// How every date box shows its date.
inline const QString FormatoFecha = QStringLiteral("dd/MM/yyyy");
// Why the text a date box shows cannot be taken with its display format
// ("dd/MM/yyyy"); empty when it is a date.
QString Motivo(const QString &texto, const QString &formato);
// "La fecha 31/02/2026 no existe.", the date written in the box's format.
QString MotivoDiaInexistente(int dia, int mes, int anio, const QString &formato);
// Applies the rule to every date box inside the window (each base window
// does so on its first show), and shows each date as FormatoFecha.
void Instalar(QWidget *ventana);
}
