#pragma once
// Keyboard rules shared by every window: Enter moves to the next field, the
// numeric key filters of the edits, and the mouse wheel read as the arrow keys
// (so grids and lists move one row per notch).
#include "base/CapaVentanas.h"
#include <QChar>
#include <QString>

class QWidget;

namespace Teclado {
enum class TFiltro {
    Tab,    // Enter moves on; every other key passes
    Num,    // digits only
    NumNeg, // digits and one leading minus
    Dec,    // an amount with at most two decimals
    DecNeg  // the same, with one leading minus
};

struct TDecision {
    enum TAccion { Pasar, Rechazar, Siguiente };
    TAccion accion = Pasar;
    QChar caracter; // what is typed when the key passes (a point or comma becomes the separator)
};

// What a filter does with one typed character. `cursor` is the caret, or the
// start of the selection when there is one. Control characters (Backspace,
// Esc, Tab, Ctrl+letter) always pass; Enter (13) moves to the next control.
TDecision Decidir(TFiltro filtro, QChar tecla, const QString &texto, int cursor, QChar separador);

// Installs a filter on a control, replacing one installed before. The control
// then counts as having a key handler of its own, so the colour scheme does
// not wire Enter-as-Tab over it.
void Instalar(QWidget *control, TFiltro filtro);
bool TieneFiltro(const QWidget *control);
// The filter installed on a control (Tab when none: every key passes).
TFiltro FiltroDe(const QWidget *control);
// A control with a key handler of its own says so with the property
// "TeclaPropia" (true), or with a Tag (below); it keeps Enter. A line edit
// whose returnPressed signal is used must say so, or Enter moves on instead.
bool TieneManejadorPropio(const QWidget *control);
// The design Tag of a control (property "Tag", 0 when not set). A control with
// a Tag other than 0 keeps Enter (a memo that needs line breaks, for one).
int Tag(const QWidget *control);
void SetTag(QWidget *control, int tag);

// Moves the focus to the next control in tab order inside the control's
// window (an MDI child stays inside its own sub-window).
void SiguienteControl(QWidget *desde);

// Qt::Key_Up for a notch away from the user, Qt::Key_Down for a notch
// towards the user or a zero delta.
int TeclaDeRueda(int delta);
// While at least one window of the tree exists, every wheel turn reaches the
// focused control as arrow keys, one per notch.
void RetenerReglaRueda();
void LiberarReglaRueda();
}
