#pragma once
// The entries of a window that write to the database (an editor's Aceptar,
// a list's Agregar, an action that changes a record's state). Connected to
// the read-only secondary nothing may be written, so a marked entry stays
// disabled there whatever the window's own enabling rules decide later: a
// window marks its write entries once, where it builds them, and keeps its
// usual enabling code.
//
// The mark is a property of the action or button, so a test can walk any
// window and tell its write entries from the rest. An entry whose caption
// sounds like a write but only reads (a picker's Aceptar, which chooses a
// row) is declared with NoEscribe; a base that marks an entry by default
// (every dialog's Aceptar) is overridden that way.
#include "base/CapaVentanas.h"
#include <QList>
#include <optional>

class QAction;
class QObject;
class QWidget;

namespace Escritura {
inline constexpr char Propiedad[] = "escribe";

void Marcar(QAction *accion);
void Marcar(QWidget *boton);
void Marcar(const QList<QAction *> &acciones);
// Declares an entry that does not write, and lifts a mark set before.
void NoEscribe(QAction *accion);
void NoEscribe(QWidget *boton);
// What the entry declared: true writes, false reads, nothing when undeclared.
std::optional<bool> Declarado(const QObject *entrada);
}
