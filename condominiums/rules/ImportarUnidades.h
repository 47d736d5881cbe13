#pragma once
// Functional units from a spreadsheet: the first worksheet, a heading in
// row 1, then one unit per row (columns: 1 the unit's external code, 2 the
// owner's external code, 3 to 5 the location, 6 the coefficient, 7 the
// owner's name). The owners are left pending on each unit row: the
// condominium's save creates them (or reuses the company's person with that
// code), so nothing is written until the dialog is accepted.
#include "report/LectorPlanilla.h"
#include "db/FilasEnCache.h"
#include <QList>
#include <QVariantMap>

namespace ImportarUnidades {
inline const QString SinDefinir = QStringLiteral(" Sin Definir ");

// The location of a sheet row: column 3 + " - " + column 4 + " " + column 5
// (a number in column 5 as its integer part), cut to 50.
QString Ubicacion(const TFilaPlanilla &f);
// The unit rows of a sheet, as FilaUnidad gives them plus the pending
// owner. Raises EZupel (naming the file and the row) on a coefficient that
// is not a number.
QList<QVariantMap> Filas(const TPlanilla &planilla, const QString &nombreArchivo);
// Replaces every unit of the grid with the sheet's.
void Reemplazar(TFilasEnCache &unidades, const QList<QVariantMap> &filas);
QString Pregunta();
}
