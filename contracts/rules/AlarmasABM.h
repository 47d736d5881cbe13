#pragma once
// The company's kinds of rental alarm, a catalogue edited in its list
// window; codes are the highest of the table plus one.
#include "db/SentenciasActualizacion.h"
#include <QString>

namespace AlarmasABM {
// The list (idAlarma, descripcion, idEmpresa) of the company, by description.
QString SQLListado();
// The row's insert, update and delete, each within the company.
TSentenciasActualizacion Sentencias();
}
