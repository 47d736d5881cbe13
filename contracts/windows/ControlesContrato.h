#pragma once
// Small helpers the contract dialogs share: an amount box that takes
// negative amounts, showing an amount in it without going through a
// floating-point value, and the property a typed code names.
#include "base/Currency.h"
#include <QChar>
#include <QString>

class QWidget;
class TZupelFloatEdit;

namespace ControlesContrato {
TZupelFloatEdit *Importe(QWidget *padre, bool negativos);
void PonerImporte(TZupelFloatEdit *e, Currency c);
// The company's property with that code (in state idEstado; -1: any);
// when none, the property picker (by class name) on that code and state.
// 0 when nothing was found or chosen.
int InmueblePorCodigo(QWidget *padre, QChar modo, const QString &codigo, int idEstado);
}
