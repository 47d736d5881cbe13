#pragma once
// Where a dialog opens: centred over the window it belongs to (the main
// window's work area, or the login window while nobody is logged in) and
// always wholly inside the screen, so its caption, Aceptar and close button
// stay within reach, with or without a window manager.
#include "base/CapaVentanas.h"
#include <QRect>

class QWidget;

namespace Colocacion {
// A window of this size centred over `area`, then moved (and, when larger
// than the screen, shrunk) so that it lies inside `pantalla`.
QRect Ubicar(const QRect &area, const QSize &tamanio, const QRect &pantalla);
// What a dialog is centred over, in screen coordinates: its parent's window
// when shown (the main window's work area for the main window), else the
// open modal window, else the main window, else the screen.
QRect AreaDe(const QWidget *dialogo);
// Places a top-level window by those rules; a widget inside another is left alone.
void Centrar(QWidget *dialogo);
}
