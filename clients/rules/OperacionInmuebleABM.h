#pragma once
// The rules of the operation dialog: the amounts it shows while the user
// types (commission, seller's and buyer's shares, invoiced amount with the
// cap), the percentage worked back from a typed commission, the checks of
// its accept and the terms it hands back to the property editor. It writes
// nothing: the editor keeps the terms with the property's other pending rows.
#include "base/Currency.h"
#include <QStringList>

class TDM_Inmuebles;

namespace OperacionInmuebleABM {
// Rent, temporary rent and the other rental kind show the rental page; any
// other kind the sale page.
bool EsAlquiler(int idOperacion);

// What the dialog's controls hold (ids -1 when nothing is chosen).
struct TControles {
    int idOperacion = -1;
    int idMoneda = -1;
    Currency precio, precioCierre, ajuste, topeActual;
    Currency porcComision, porcFacturable, porcVendedor, porcComprador;
    QString obs, obs2;
    bool precioAConsultarEnWeb = false;
};

// The amounts the dialog shows, to two decimals.
struct TMontos {
    Currency montoComision, montoVendedor, montoComprador, totalComision, montoAFacturar;
};
TMontos Calcular(const TControles &c, bool aplicaTope);

// A typed commission amount as a percentage of the price; false (and the
// percentage untouched) when there is no price to work it from.
bool PorcentajeDeMonto(Currency precio, Currency monto, Currency &porcentaje);

// The accept's lines, in order; `yaAgregada`: the property's list already
// has this kind (checked only for a new operation).
QStringList Validar(const TControles &c, QChar modo, bool yaAgregada);

// The terms the editor stores.
struct TTerminos {
    int idOperacion = 0, idMoneda = 0;
    Currency precio, precioCierre, porcComisionInmo, porcComComprador, ajuste, porcComisionFacturable, topeFacturable;
    QString obs, obs2;
    bool precioAConsultarEnWeb = false;
};
TTerminos Terminos(const TControles &c, bool aplicaTope, bool comisionFacturable);

// An operation as the dialog gives it, with the names the list shows.
struct TElegida {
    TTerminos terminos;
    QString operacion, moneda;
    Currency montoAFacturar;
};
// The terms of a row of the editor's list.
TTerminos Leer(const TDM_Inmuebles &dm, int fila);
// The list row with its audit fields. The list has always shown a new
// commission to cents and a changed one to whole units; the stored terms
// are the same either way.
void Agregar(TDM_Inmuebles &dm, const TElegida &operacion);
void Modificar(TDM_Inmuebles &dm, int fila, const TElegida &operacion);
}
