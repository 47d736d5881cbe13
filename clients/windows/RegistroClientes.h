#pragma once
// Registers the windows of this subsystem with the main window's registry
// (RegistroVentanas), by the class names the menus ask for. Called once at
// start-up, before the main window is built.
namespace RegistroClientes {
void Registrar();
}
