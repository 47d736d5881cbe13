#pragma once
#include "base/CapaVentanas.h"
// Registers the windows of condominium administration with the main
// window's registry. Called once at start-up, after the other subsystems'
// registrations and before the main window is created.
namespace RegistroConsorcios {
void Registrar();
}
