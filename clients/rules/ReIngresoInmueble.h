#pragma once
// Re-entry of a property into the available portfolio: found by its code,
// then made available and unarchived, the re-entry recorded and, when the
// user asks, its current operations dropped, all in one transaction. Any
// state is re-entered; a contract of the property is left as it is.
#include <QDate>
#include <QString>

namespace ReIngresoInmueble {
// The id of the current company's property with that code (case ignored); 0 when none.
int BuscarPorCodigo(const QString &codigo);
// Raises EZupel (nothing written) when the property is not of the company or a statement fails.
void ReIngresar(int idInmueble, const QDate &fecha, const QString &obs, bool eliminarOperaciones);
}
