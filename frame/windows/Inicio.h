#pragma once
// The program's start-up sequence, kept out of main() so tests can drive it.
#include "base/CapaVentanas.h"
#include <QString>

class TDM;

namespace Inicio {
// Splash, application title, TDM connected (retrying or leaving on the
// user's word when no server answers). Returns the data module, or nullptr
// when the user chose to leave.
TDM *IniciarSistema();
}
