#pragma once
#include "base/CapaVentanas.h"
// The program's main window, which dialogs opened from rules-free code
// centre over and take as parent (null in tests and before start-up).
class QWidget;

namespace Sesion {
inline QWidget *VentanaPrincipal = nullptr;
}
inline void SetVentanaPrincipal(QWidget *ventana) { Sesion::VentanaPrincipal = ventana; }
inline QWidget *GetVentanaPrincipal() { return Sesion::VentanaPrincipal; }
