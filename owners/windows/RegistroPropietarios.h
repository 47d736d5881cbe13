#pragma once
#include "base/CapaVentanas.h"
// Registers the owner windows with the main window's registry. Called once
// at start-up, after the tenant collections' registration and before the
// main window is created.
namespace RegistroPropietarios {
void Registrar();
}
