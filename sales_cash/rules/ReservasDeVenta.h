#pragma once
// The sale reservation list: its query, the state text, the menu rules and
// the delete.
#include <QString>

namespace ReservasDeVenta {
// The list's query; binds :soloPendientes (1 only pending) and :idEmpresa,
// and holds the search placeholder.
QString SQLListado();
QString Estado(bool efectivizada);
QString MensajeNoModificable();
QString MensajeNoEliminable();
QString PreguntaEliminar(const QString &comprador);
// One transaction: the plan and the row; a property still reserved for sale
// back to available (a rented or sold one stays as it is). Refused (EZupel)
// for a reservation made into a sale.
void Eliminar(int idReserva);

struct TAcciones {
    bool modificar = false, eliminar = false, efectivizar = false, verDetalle = false;
};
TAcciones Acciones(bool hayFila, bool efectivizada);
}
