#pragma once
// Small helpers the contract dialogs share: an amount box that takes
// negative amounts, and showing an amount in it without going through a
// floating-point value.
#include "base/Currency.h"

class QWidget;
class TZupelFloatEdit;

namespace ControlesContrato {
TZupelFloatEdit *Importe(QWidget *padre, bool negativos);
void PonerImporte(TZupelFloatEdit *e, Currency c);
}
