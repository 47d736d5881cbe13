#pragma once
// A window's save. The rules' save owns its checks, its one transaction and
// the confirmation of the cached rows it wrote; the window only runs it
// through Guardar and learns whether it saved. A refused check shows its
// lines as a list; any other failure shows "No se pudo realizar la
// operación.\r" and the error text. Nothing is written on failure (the rules'
// transaction rolled back) and the window keeps what the user typed.
//
//   if (!Guardado::Guardar([&] { id = Reglas::Guardar(modo, datos, listas); })) return;
//   accept();
#include "base/CapaVentanas.h"
#include <functional>

namespace Guardado {
bool Guardar(const std::function<void()> &guardar);
// Shows why a save failed (the two messages above).
void InformarError(const std::exception &e);
}
