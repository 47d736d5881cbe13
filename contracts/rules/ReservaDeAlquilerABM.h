#pragma once
// The rules of the rental reservation dialog: the reservation as the dialog
// holds it, its expense lines kept in memory until the save, the checks and
// the save, which writes the row, the lines, the cash-book entry of a new
// reservation and the property's state in one transaction.
#include "base/Currency.h"
#include "ledger/rules/EntradaSalida.h"
#include "db/FilasEnCache.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

namespace ReservaDeAlquilerABM {
struct TDatosReserva {
    int idReserva = 0;
    QDate fecha;
    QDate fechaFirmaContrato;
    int idInmueble = 0;
    QString codigoInmueble;
    QString descripcionInmueble; // for the cash-book concept
    int idPersona = 0;           // the prospective tenant; 0 blank
    int idMartillero = 0;        // 0 none
    Currency montoReserva;
    bool incluirEnCaja = false;
    int idRecaudadora = 0;       // 0: the agency itself
    QString obs;
    bool activa = true;
};

// The expense lines of a reservation (same columns as a contract's).
std::unique_ptr<TFilasEnCache> NuevosGastos();
void CargarGastos(TFilasEnCache &gastos, int idReserva);

// A new reservation: reserved and to be signed today.
TDatosReserva DatosNuevos();
// The stored reservation of the current company; raises EZupel when none.
TDatosReserva CargarDatos(int idReserva);

// The missing items, one line each, in the order the user reads them.
QStringList Validar(const TDatosReserva &d);

// "Total a pagar:": the expense lines only; a reservation credit lowers it,
// the reserved amount itself does not enter it.
Currency TotalAPagar(const TFilasEnCache &gastos);

// One transaction: the row, its expense lines, and for a new reservation
// the cash-book entry (when asked) and the property reserved for rent. In
// 'M' a changed property returns the old one from reserved to available and
// reserves the new one. The property is taken inside the transaction: when
// another user reserved, rented or sold it meanwhile, EZupel names the state
// it is in now. Returns the reservation's id; raises EValidacion with
// Validar's lines or EZupel, writing nothing, on a failed check or a
// database error. The expense lines are confirmed when it commits.
int Guardar(QChar modo, const TDatosReserva &d, TFilasEnCache &gastos);

// The cash-book concept of a new reservation.
QString ConceptoCaja(const QString &descripcionInmueble);
// The cash movement a new reservation books when asked: the amount left,
// in when positive, out (with the amount made positive) otherwise, today,
// with the reservation's collecting entity.
EntradaSalida::TMovimientoCaja MovimientoDeCaja(const TDatosReserva &d, const QString &descripcionInmueble);
// "Recibi(mos) la suma de :" of the receipt: the amount in words after the
// currency's name ("Pesos mil quinientos "), or "Sin adelanto".
QString TextoAdelanto(Currency montoReserva, const QString &moneda = QString());
QString Titulo(QChar modo);
}
