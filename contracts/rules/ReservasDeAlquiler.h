#pragma once
// The rental reservation list: its query, cancel, delete and what a
// contract drawn up from a reservation takes from it.
#include <QList>
#include <QString>
#include "contracts/rules/Dialogos.h"
#include <QVariantMap>

namespace ReservasDeAlquiler {
// The list's query; binds :activa (1 only active, 0 all) and :idEmpresa,
// and holds the search placeholder of the list template.
QString SQLListado();

// Cancel: refused (EZupel) unless the property is still reserved for rent;
// then, in one transaction, the reservation inactive and the property
// available.
QString MensajeNoCancelable();
void Cancelar(int idReserva);

// Delete: an inactive reservation only while its property is available.
// One transaction removes the expense lines and the row; the property goes
// back to available only when it is still reserved for rent. Raises EZupel.
// AvisoCaja tells the note the user gets first (empty when none).
QString AvisoCaja(int idReserva);
void Eliminar(int idReserva);

// Menu entries that need an active reservation.
struct TAcciones {
    bool cancelar = false;
    bool generarContrato = false;
    bool modificar = false;
};
TAcciones Acciones(bool hayFilas, bool activa);

// The reservation's expense lines as the contract editor copies them.
QList<QVariantMap> GastosDeReserva(int idReserva);
// The start values of the contract editor for a contract drawn up from it.
TInicioAlquilerABM InicioContrato(int idReserva);
}
