#pragma once
#include "base/CapaVentanas.h"
// Registers the windows of sales, cash and collecting entities with the main
// window's registry. Called once at start-up, after the rental contracts'
// registration and before the main window is created.
namespace RegistroVentasCaja {
void Registrar();
}
