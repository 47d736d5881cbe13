#pragma once
// The company's professions, a catalogue edited in its list window. Codes
// are numbered over the whole table (highest plus one), so a code is never
// repeated even across companies.
#include "db/SentenciasActualizacion.h"
#include <QString>

namespace ProfesionesABM {
// The list (idProfesion, descripcion) of the company, by description.
QString SQLListado();
// The row's insert, update and delete, each within the company.
TSentenciasActualizacion Sentencias();
}
