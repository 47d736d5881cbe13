#pragma once
// Registers the windows of persons (and later properties, requests and the
// agenda) with the main window's registry, and the person picker behind the
// mail dialog's recipient search. Called once at start-up, before the main
// window is created.
namespace RegistroClientes {
void Registrar();
// The request windows (called by Registrar).
void RegistrarSolicitudes();
}
