#pragma once
#include "base/CapaVentanas.h"
// Registers the windows of tenant collections with the main window's
// registry. Called once at start-up, after the contracts' registration and
// before the main window is created.
namespace RegistroCobranzas {
void Registrar();
}
