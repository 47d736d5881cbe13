#pragma once
// Opens help pages in the user's browser. Only http and https addresses are
// opened: a row holding anything else (a file, a program) is refused like a
// page that cannot be reached.
#include "base/CapaVentanas.h"
#include "session/Ayuda.h"

namespace Ayuda {
// Opens an http/https address with the desktop; false for any other kind.
bool AbrirEnlaceWeb(const QString &link);
// The page of a code. No row: nothing happens. A failure shows "No fue
// posible acceder a la ayuda, por favor ingrese a <web> para más información".
void MostrarAyuda(const QString &codigo);
}
