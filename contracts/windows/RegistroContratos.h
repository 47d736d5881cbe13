#pragma once
// Registers the windows of rental contracts with the main window's registry.
// Called once at start-up, after the persons' registration and before the
// main window is created.
namespace RegistroContratos {
void Registrar();
}
