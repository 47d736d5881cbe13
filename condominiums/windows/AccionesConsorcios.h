#pragma once
// The one way the condominium windows run an action: any failure (a refused
// write, a record gone, an unexpected error) is shown as "No se pudo
// realizar la operación." with its text, and the program and the window stay
// open. Validation lines go to the validation list instead. Also how their
// grids show money and dates.
#include "base/CapaVentanas.h"
#include "base/Currency.h"
#include <QDate>
#include <functional>

namespace AccionesConsorcios {
// True when the action ran to its end.
bool Intentar(const std::function<void()> &accion);

// Money with two decimals and dates as dd/MM/yyyy (empty when null).
QString Texto(Currency c);
QString Fecha(const QDate &d);
}
