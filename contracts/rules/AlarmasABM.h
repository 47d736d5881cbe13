#pragma once
// The company's kinds of rental alarm, a catalogue edited in its list
// window; the engine numbers a new kind (the key runs over every agency).
#include "db/SentenciasActualizacion.h"
#include <QString>

namespace AlarmasABM {
// The list (idAlarma, descripcion, idEmpresa) of the company, by description.
QString SQLListado();
// The row's insert, update and delete, each within the company.
TSentenciasActualizacion Sentencias();
}
