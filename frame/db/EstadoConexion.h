#pragma once
// How the program is connected, decided by TDM::Conectar and read by every
// layer above: on the secondary server nothing may be written.
#include <QString>

namespace Sesion {
inline bool ModoLectura = false;
inline QString EstadoServidor; // "Primario - <alias>" or "Secundario - <server>"
}
