#pragma once
// The rules of the sale dialog and the deed: the sale as the dialog holds it,
// its instalments in cached rows until the save, a sale drawn up from a
// reservation, the checks and the save. A property has at most one
// unfinished sale (not cancelled and without a deed or with an unpaid
// instalment): a new sale is refused while one stands, checked inside the
// save with the property's row held, so two users cannot both sell it.
#include "base/Currency.h"
#include "db/FilasEnCache.h"
#include "sales_cash/rules/DatosOperacionVenta.h"
#include "sales_cash/rules/Dialogos.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

// The deed dialog: a sale's deed recorded, changed or shown.
enum class TModoEscriturizacionABM { Alta, Modificacion, Detalle };

namespace VentaABM {
// The deal's shared part (property, persons, price, terms; the owner's
// name there is the former owner, written by a new sale only) and what only
// a sale records.
struct TDatosVenta : TDatosOperacionVenta {
    int idVenta = 0;
    QDate fecha;
    int idConyugueVendedor = 0; // 0 none
    Currency seniaReserva;
    bool conSenia = false; // it keeps a reservation's deposit (TieneSenia); stored empty otherwise
    Currency multaDiariaEscriturizacion;
    QString obsVenta;
    int idReserva = 0; // the reservation it is drawn up from; 0 none
};

QString Titulo(TModoVentaABM modo);
// Whether a sale keeps a reservation's deposit: one drawn up from a
// reservation does (0 when the reservation took none); a direct sale has
// none, stored empty, or stored as 0 by earlier versions: a 0 of a sale no
// reservation was made into is no deposit.
bool TieneSenia(const QVariant &seniaReserva, bool deReserva);
TDatosVenta DatosNuevos();
// The stored sale of the current company; raises EZupel when none.
TDatosVenta CargarDatos(int idVenta);
// A new sale from a pending reservation: its persons, property, snapshots,
// deposit, terms and plan (as unpaid instalments appended to `cuotas`);
// dated today. Raises EZupel for a reservation already made into a sale.
TDatosVenta CargarDesdeReserva(int idReserva, TFilasEnCache &cuotas);

// "- El inmueble tiene otra venta vigente sin finalizar."
QString MensajeOtraVenta();
// The missing items, in the dialog's order (and, for a new sale, the
// property's standing sale).
QStringList Validar(TModoVentaABM modo, const TDatosVenta &d);

// One transaction: the sale row, a new sale's available or reserved property
// marked sold, the instalments, the property's sale terms, the buyer as the
// property's owner (every save), and the reservation it was drawn up from
// marked as made. Returns the sale's id; raises EValidacion or EZupel,
// writing nothing.
int Guardar(TModoVentaABM modo, const TDatosVenta &d, TFilasEnCache &cuotas);

// The deed of a sale.
struct TEscriturizacion {
    int idEscriturizacion = 0; // 0: new
    QDate fecha;
    Currency multaComprador;
    Currency multaVendedor;
    QString obs;
};
QString TituloEscriturizacion(TModoEscriturizacionABM modo);
// The sale's deed (a new one dated today when it has none).
TEscriturizacion CargarEscriturizacion(int idVenta);
// One transaction: the deed row and the sale's link to it. Returns its id.
int GuardarEscriturizacion(int idVenta, const TEscriturizacion &e);
}
