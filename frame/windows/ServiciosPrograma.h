#pragma once
#include "base/CapaVentanas.h"
// Connects the main window to the program's own dialogs: the login window
// and the group rights, the password change, the project settings, the
// backup, the mail dialog in support-contact mode, the server-maintenance
// notice and the network-card address. The program calls it once, before
// the main window is created; the tests leave the hooks to their doubles.
namespace ServiciosPrograma {
void Instalar();
}
