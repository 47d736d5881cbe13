#pragma once
// Small helpers the contract dialogs share: the property a typed code names.
#include "base/CapaVentanas.h"
#include "base/Currency.h"
#include "clients/rules/BuscarInmueble.h"
#include "clients/rules/Dialogos.h"
#include <QChar>
#include <QString>

class QWidget;
class TZupelFloatEdit;

namespace ControlesContrato {
// The company's property with that code (in state idEstado; -1: any),
// offered under the dialog's deal; when none, the property picker (by class
// name) on that code, state and deal. A property found that is not offered
// under the deal is refused at once with the reason. 0 when nothing was
// found or chosen.
int InmueblePorCodigo(QWidget *padre, QChar modo, const QString &codigo, int idEstado, BuscarInmueble::TTrato trato);
// The picker's start values for a dialog's deal (its operation, the sale rows).
TInicioBuscarInmueble SelectorDelTrato(BuscarInmueble::TTrato trato, int idEstado, bool soloDisponibles);
}
