#pragma once
// Best owners by what their rents earned the agency: one row per owner
// (by id: two owners with one name stay two rows) with the number of
// collections and their commission, highest first.
//
// The rows are each tenant payment of the company's contracts, valued at
// montoAlquilerCobrado x porcComisionInmo / 100, and each payment on account
// of such a payment at (aCuenta - moraALaFecha) x the payment's
// porcComisionInmo / 100 (0 when either amount is null), each in whole units
// with halves away from zero, worked out on exact scaled integers so both
// engines agree (25 000 x 16.83 % is 4 208). With the date range, only the
// tenant payments dated within it count (a payment on account by its tenant
// payment's date). A search on the owner's name narrows the rows before
// they are grouped.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace InformeMejoresPropietarios {
// Columns idPropietario, Propietario, cantidad, total, and on every row the
// totals of the rows listed (totalGeneral, cantidadGeneral);
// __FILTRO_DE_BUSQUEDA__ on P.Nombre.
QString SQLInforme();
QVariantMap Parametros(bool consideraFechas, const QDate &desde, const QDate &hasta);
QStringList CamposBusqueda();
QStringList DescripcionesBusqueda();
}
