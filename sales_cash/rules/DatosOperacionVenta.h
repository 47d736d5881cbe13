#pragma once
// What a sale reservation and a sale both record about the deal, under the
// same column names in ReservasDeVenta and Ventas: the property with what
// it was and whose it was, the persons, the price with its currency and
// commission, the notes, the collecting entity and the deed terms. A sale
// drawn up from a reservation takes this part of it whole.
#include "base/Currency.h"
#include <QString>
#include <QVariantMap>

class TConsulta;

struct TDatosOperacionVenta {
    int idInmueble = 0;
    QString codigoInmueble;
    // What the property was and whose it was when the deal was recorded
    // (written by a new one, shown from then on).
    QString descripcionInmueble;
    QString propietarioAlaFecha;
    int idComprador = 0, idMartillero = 0, idEscribano = 0; // 0 none
    int idMonedaSenia = 0;
    Currency montoTotalVenta;
    int idMoneda = 0;
    Currency porcComisionInmo;
    Currency ajusteComision;
    QString obsOperacion;
    int plazoEscriturizacionDesde = 0;
    int plazoEscriturizacionHasta = 0;
    int idRecaudadora = 0;
};

namespace DatosOperacionVenta {
// The shared columns of the current row of `q` (read without regard to
// case; the property's code as codigoInmueble).
void Leer(TDatosOperacionVenta &d, const TConsulta &q);
// The shared columns' values to bind, texts cut to their columns
// (`largoObsOperacion` < 0: the notes whole).
QVariantMap Valores(const TDatosOperacionVenta &d, int largoObsOperacion);
// An id to bind: 0 or less is none.
QVariant Id(int id);
}
