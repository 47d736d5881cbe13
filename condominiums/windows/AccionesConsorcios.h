#pragma once
// The one way the condominium windows run an action: any failure (a refused
// write, a record gone, an unexpected error) is shown as "No se pudo
// realizar la operación." with its text, and the program and the window stay
// open. Validation lines go to the validation list instead.
#include <functional>

namespace AccionesConsorcios {
// True when the action ran to its end.
bool Intentar(const std::function<void()> &accion);
}
