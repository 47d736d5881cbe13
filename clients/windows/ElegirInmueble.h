#pragma once
// A property for a field of a dialog: a typed code looked up without
// showing anything, or the property picker (opened by class name) when the
// code finds nothing or the user asks for it. An empty result (id 0) means
// nothing was found or chosen.
#include "base/CapaVentanas.h"
#include "clients/rules/Dialogos.h"
#include "clients/rules/FiltrosInmuebles.h"
#include <QString>

class QWidget;

struct TInmuebleElegido {
    int id = 0;
    QString codigo;
    QString descripcion; // the internal description
    int idOperacion = -1; // the operation of the row picked or found; -1 none
};

namespace ElegirInmueble {
// The picker on these criteria.
TInmuebleElegido Elegir(QWidget *padre, const TFiltrosInmuebles &criterios);
// The picker prepared as given (criteria, state, operation, sale rows only).
TInmuebleElegido Elegir(QWidget *padre, const TInicioBuscarInmueble &inicio);
// The picker on the follow-up dialogs' defaults (InicializarFiltrosInmuebles).
TInmuebleElegido Elegir(QWidget *padre);
// Mode 'A' finds only available properties, any other mode any state.
TInmuebleElegido PorCodigo(QWidget *padre, const QString &codigo, QChar modo);
TInmuebleElegido PorId(int idInmueble);
}
