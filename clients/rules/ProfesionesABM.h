#pragma once
// The company's professions, a catalogue edited in its list window. Codes
// are numbered over the whole table (highest plus one), so a code is never
// repeated even across companies.
#include "db/SentenciasActualizacion.h"
#include <QString>

namespace ProfesionesABM {
// The list (idProfesion, descripcion) of the company, by description.
QString SQLListado();
// The row's insert, update and delete, each within the company. The delete
// leaves a profession that persons of the company name: they would
// otherwise show whichever profession is later given its number.
TSentenciasActualizacion Sentencias();
// How many persons of the company name the profession (either of their two).
int PersonasConProfesion(int idProfesion);
// Why the profession cannot be deleted: "" when nobody names it.
QString MotivoParaNoEliminar(int idProfesion);
}
