/*
 * Loads a property's attribute row: the two ids here, the value through CargarValores. A
 * QSqlRecord is first turned into a map.
 */
#include "clients/rules/AtributoDinamicoDeInmueble.h"
#include <QSqlRecord>

void TAtributoDinamicoDeInmueble::CargarDesdeQuery(const QVariantMap &fila)
{
    idDetalle = CampoDeFila(fila, QStringLiteral("idDetalle")).toInt();
    idInmueble = CampoDeFila(fila, QStringLiteral("idInmueble")).toInt();
    CargarValores(fila);
}

void TAtributoDinamicoDeInmueble::CargarDesdeQuery(const QSqlRecord &fila) { CargarDesdeQuery(FilaDeRegistro(fila)); }
