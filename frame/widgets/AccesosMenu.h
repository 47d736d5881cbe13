#pragma once
// The group rights (Accesos) applied to real menus, and the menu tree read
// from them for the rights catalogue.
#include "base/CapaVentanas.h"
#include "session/DM_Login.h"
#include <QList>

class QAction;
class QMenuBar;

namespace Accesos {
// Shows or hides every item of a menu tree by TieneAcceso (separators and
// unnamed items are shown to group 1 only).
void AplicarAMenu(const QList<QAction *> &acciones);
// The tree of a menu bar (or of any list of actions), rooted at
// "Menu Principal". An item's name is its action's objectName, or its
// sub-menu's when the action has none; its caption is the text without
// the '&' accelerator marks.
TItemMenu ArbolDeMenu(const QList<QAction *> &acciones);
}

// Loads the session's rights of the login's module and applies them to the menu.
void AplicarAccesosMenu(TDM_Login &login, const QList<QAction *> &acciones);
void AplicarAccesosMenu(TDM_Login &login, QMenuBar *menu);
// Writes the menu tree into Menu_Items in one transaction and reports the
// outcome with a message; then applies the rights again.
void ActualizarMenu(TDM_Login &login, const TItemMenu &raiz, const QList<QAction *> &acciones = {});
void ActualizarMenu(TDM_Login &login, QMenuBar *menu);
