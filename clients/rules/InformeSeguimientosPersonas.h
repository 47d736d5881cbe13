#pragma once
// The rules of the follow-up report: its query over every follow-up of the
// company (no date range: the report lists them all), by state.
#include <QString>

namespace InformeSeguimientosPersonas {
// -1 lists every state (bound as :todosLosEstados = 1).
constexpr int TodosLosEstados = -1;
QString SQLInforme();
}
