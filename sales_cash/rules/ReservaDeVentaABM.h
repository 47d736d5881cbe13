#pragma once
// The rules of the sale reservation dialog: the reservation as the dialog
// holds it, its payment plan in cached rows until the save, the checks and
// the save, which writes the row, the plan, the property's sale terms and
// (for a new reservation of an available property) its reserved state in
// one transaction.
#include "base/Currency.h"
#include "db/FilasEnCache.h"
#include "clients/rules/Inmueble.h"
#include "sales_cash/rules/DatosOperacionVenta.h"
#include "sales_cash/rules/Dialogos.h"
#include <QDate>
#include <QString>
#include <QStringList>

namespace ReservaDeVentaABM {
// The deal's shared part (property, persons, price, terms) and what only a
// reservation records.
struct TDatosReservaVenta : TDatosOperacionVenta {
    int idReserva = 0;
    QDate fecha;
    Currency senia;
    Currency honorariosInmo;
    // The signing of the sale agreement; a null date when not given.
    QDate fechaFirmaBoleto;
    QString horaFirmaBoleto;
    QString lugarFirmaBoleto;
    int plazoAceptacionOferta = 0;
    QString obsReserva;
    int idVenta = 0; // the sale made from it; 0 while pending
};

QString Titulo(TModoReservaDeVentaABM modo);
// A new reservation: dated and signed today, in the first currency until a
// property is chosen.
TDatosReservaVenta DatosNuevos();
// The stored reservation of the current company; raises EZupel when none.
TDatosReservaVenta CargarDatos(int idReserva);
// The property's sale terms copied into the reservation (currency, price,
// commission, adjustment, notes cut to their column).
void CargarOperacion(TDatosReservaVenta &d, const TOperacion &op);

// "Monto Comisión:" and "Total Comisión:" (not stored).
Currency MontoComision(Currency precio, Currency porcentaje);
Currency TotalComision(Currency precio, Currency porcentaje, Currency ajuste);
// "Hora :" accepts 00:00 to 23:59 or nothing.
bool HoraValida(const QString &hora);

// The missing items, in the dialog's order.
QStringList Validar(const TDatosReservaVenta &d);

// One transaction: the row (snapshots of the property in a new one), a new
// reservation's available property reserved for sale (any other state stays),
// the plan, and the property's sale terms. Returns the reservation's id;
// raises EValidacion or EZupel, writing nothing. The plan is confirmed when
// it commits.
int Guardar(TModoReservaDeVentaABM modo, const TDatosReservaVenta &d, TFilasEnCache &plan);

// The sale terms of the property (its operation 2 row; nothing when it has
// none), written inside the caller's transaction.
void GuardarOperacionVenta(int idInmueble, Currency precio, int idMoneda, Currency porcComision, Currency ajuste,
                           const QString &obs);
}
