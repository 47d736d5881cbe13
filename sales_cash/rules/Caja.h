#pragma once
// The cash book. It posts nothing of its own: every figure is read from the
// money tables of the rest of the program (tenant collections, payments on
// account, advances, temporary rentals, contract expenses, current-account
// movements, sale instalments and deposits, quotes, the extra cash entries
// and exits). Each family is written by one builder here; the include
// flags, the date flag, the bank-deposit flag and a chosen entity shape the
// SQL text (a flag drops a part or a condition), never the engine. Company,
// entity, currency and dates are bound. Money is summed as whole
// ten-thousandths (db/DineroSql), so both engines give the same figures.
//
// Signs: an exit of ENTRADA_SALIDA always counts negative (an entity's line
// among the entries too, so a partner's withdrawal lowers the balance it is
// taken from).
#include "base/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace Caja {
// The fixed lines of the rental cash balance; any other line carries the id
// of a collecting entity.
inline constexpr int CodAdministracion = 9999;  // "Total Administración"
inline constexpr int CodHonorarios = 9998;      // "Total Honorarios"
inline constexpr int CodPunitorios = 9997;      // "Total Punitorios"
inline constexpr int CodAdmTemporales = 9996;   // "Total Administración Alq. Temporales"

// A list's SQL (holding the search placeholder) and its parameters, for a
// grid read page by page, and the statement that sums its money column
// over the same rows (without the names, joins and order only the grid
// needs).
struct TConsultaCaja {
    QString sql;
    QVariantMap parametros;
    QString suma; // one row, one column: the sum in whole ten-thousandths
};
// The sum of the list's money column over every row (0 when none).
Currency Total(const TConsultaCaja &c);

struct TTotalMoneda {
    QString moneda;
    Currency total;
    bool operator==(const TTotalMoneda &o) const { return moneda == o.moneda && total == o.total; }
};
// Per currency name, by name: a + b (a currency in one only keeps its figure).
QList<TTotalMoneda> Sumar(const QList<TTotalMoneda> &a, const QList<TTotalMoneda> &b);

struct TLineaBalance {
    int codigo = 0;
    QString concepto;
    Currency total;
};
Currency Suma(const QList<TLineaBalance> &lineas);

// The dates a window binds for the whole history, when it does not consider
// its own.
QDate PrimerDia();
QDate UltimoDia();

// Rental and sales families: the dates (both ends included), an entity (-1
// every one; a row without entity is -1) and a currency (-1 every one; sales
// only).
struct TFiltroCaja {
    int idRecaudadora = -1;
    int idMoneda = -1;
    QDate desde, hasta;
};
// The balance: deposited collections included or not, and the dates
// considered or the whole history.
struct TFiltroBalance {
    bool depositadoEnBanco = false;
    bool consideraFechas = true;
    QDate desde, hasta;
};
// Every movement: the balance's filters plus the entity, the contract
// expense type (-1 every one), only the expenses not charged with an
// instalment, and one flag per part.
struct TFiltroMovimientos : TFiltroBalance {
    int idRecaudadora = -1;
    int idTipoGastoContrato = -1;
    bool soloGastosFueraDeMes = false;
    bool incluirAlquileresTmp = true, incluirPresupuestos = true, incluirLiquidaciones = true, incluirES = true,
         incluirGastos = true, incluirAlquileres = true;
};

// ---- Rental family ----
// Tenant collections (paid payments and the payments on account of paid
// payments), one row each: FechaPago, Inmueble ("( " + code + ") " + type +
// " En " + address), Inquilino, Propietario, Total, moneda; by FechaPago.
TConsultaCaja PagosInquilinos(const TFiltroCaja &f);
// The same per currency.
QList<TTotalMoneda> TotalesInquilinos(const TFiltroCaja &f);
// Owner payouts, what left for the owner (the total less the agency's
// fees): idpago, fecha, Propietario, Total, Moneda; by fecha.
TConsultaCaja PagosAPropietarios(const TFiltroCaja &f);
// The same per currency, by currency name.
QList<TTotalMoneda> TotalesPropietarios(const TFiltroCaja &f);
// Owner settlements dated in range (never filtered by entity), one row per
// expense line, so a settlement without expense lines is absent:
// idLiquidacion, fecha, hora, total, mesLiquidado, anioLiquidado,
// idPropietario, idEgresoLiquidacion, descripcionEgreso, monto (the line),
// descripcion "Liquidación", Propietario, TotalLiquidacion (the settlement's
// income lines less its expense lines); newest first, then by owner. Its
// money column is the line's amount.
TConsultaCaja LiquidacionesAPropietarios(const TFiltroCaja &f);
// One row "Pesos": the total of the settlements dated in range.
QList<TTotalMoneda> TotalesLiquidacionesAPropietarios(const TFiltroCaja &f);
// The owner payments in range with the agency's fees: idpago, fecha,
// Propietario, Total (the payment's total), Honorarios, Moneda; by fecha.
// Its money column is the fees.
TConsultaCaja HonorariosPagosPropietarios(const TFiltroCaja &f);
// The settlements dated in range (no entity) with their fee line (an
// expense line "Honorarios", whatever trailing blanks): idLiquidacion, fecha,
// idPropietario, Propietario, idEgresoLiquidacion, Honorarios (the line),
// TotalLiquidacion (the income lines only); newest first, then by owner.
TConsultaCaja HonorariosLiquidaciones(const TFiltroCaja &f);
// Current-account entries ('E', positive) or exits ('S', negative) per
// currency; never filtered by entity.
QList<TTotalMoneda> MovimientosCtaCte(const TFiltroCaja &f, QChar tipo);
// The rental total of the ordinary view: collections - owner payouts +
// entries - exits.
QList<TTotalMoneda> TotalesAlquileres(const TFiltroCaja &f);
// The alternative view: what the paid payments received (payments on
// account left out) - the owner settlements' totals + entries - exits.
QList<TTotalMoneda> TotalesLiquidacion(const TFiltroCaja &f);

// ---- Sales family ----
// One row per sale collection: instalments paid in range, payments on
// account of instalments, reservation deposits (idVenta -1). Columns
// idVenta, FechaPago, descripcion, descripcionInternaInmueble, monto,
// Honorarios, Moneda, idMoneda; by FechaPago.
TConsultaCaja PagosVenta(const TFiltroCaja &f);
// Instalments of sales in force that still owe, due in range. Columns
// idVenta, idFormaDePago, fechaVto, descripcion, descripcionInternaInmueble,
// Saldo, Moneda; by fechaVto.
TConsultaCaja PagosPendientesVenta(const TFiltroCaja &f);
QList<TTotalMoneda> TotalesVentas(const TFiltroCaja &f);           // the collections per currency
QList<TTotalMoneda> TotalesPendientesVenta(const TFiltroCaja &f);  // what is owed per currency
// Fees of instalments paid in range (a currency whose sum is not positive
// left out) + fees of reservations in range.
QList<TTotalMoneda> TotalHonorariosVenta(const TFiltroCaja &f);

// ---- The general totals (every currency, the window's entity and dates) ----
// "TOTAL RECAUDACIÓN": the rental total of the view plus the sales total,
// so it equals the two sections printed above it.
QList<TTotalMoneda> TotalRecaudacionGeneral(const TFiltroCaja &f, bool vistaAlternativa);
// "TOTAL HONORARIOS": the rental fees of the view plus the sales fees.
QList<TTotalMoneda> TotalHonorariosGeneral(const TFiltroCaja &f, bool vistaAlternativa);
// The rental fees of the view: the owner payments' fees per currency, or
// one row "Pesos" with the settlements' "Honorarios" expense lines.
QList<TTotalMoneda> TotalHonorariosAlquileres(const TFiltroCaja &f, bool vistaAlternativa);

// ---- The extra cash entries and exits ----
// Both kinds in range (entity and company): idEntradaSalida, Fecha, Hora,
// Movimiento, Tipo ("Entrada" or "Salida"), Concepto, Monto (as stored,
// never negative), idRecaudadora, idCierre, idGastoFijoEmpresa; by date and
// time. Its total is the entries less the exits.
TConsultaCaja EntradasYSalidas(const TFiltroCaja &f);

// ---- Every movement ----
// Columns Fecha, Hora, Movimiento, Detalle, Total, moneda, Usuario; by
// Fecha, then Hora.
TConsultaCaja Movimientos(const TFiltroMovimientos &f);

// ---- Rental cash balance (no entity filter) ----
// The entries: the four coded lines always, then one line per entity that
// adds to the cash as an entry (its cash rows signed plus its quotes in
// cash); with the dates, only the entities with rows in range.
QList<TLineaBalance> Entradas(const TFiltroBalance &f);
// The rows behind one line of Entradas (fecha, concepto, total); their sum
// is the line's total.
TConsultaCaja DetalleEntradas(const TFiltroBalance &f, int codigo);
// The exits: one line per entity that subtracts as an exit, then one per
// entity that shares profits (both flags: two lines), each the signed sum
// of its cash rows.
QList<TLineaBalance> Salidas(const TFiltroBalance &f);
// The rows behind one entity of Salidas (once per line it has).
TConsultaCaja DetalleSalidas(const TFiltroBalance &f, int codigo);
// The exits that count in the balance: Salidas' subtracting lines only.
QList<TLineaBalance> TotalSalidas(const TFiltroBalance &f);

// The fee split: one row per entity that shares profits, by name.
struct TFilaDivision {
    int idRecaudadora = 0;
    QString nombre;
    Currency porcentaje;             // shown only
    std::optional<Currency> descuento; // its cash rows signed; none without rows
    Currency honorarios;             // its equal share of the pool
    Currency saldo;                  // honorarios + descuento
};
// The pool (entries plus counted exits) split in equal shares that add up
// to it exactly.
QList<TFilaDivision> DivisionHonorarios(const TFiltroBalance &f, Currency pozo);

// Everything a balance shows, read once.
struct TBalance {
    QList<TLineaBalance> entradas, salidas, totalSalidas;
    Currency TotalEntradas() const { return Suma(entradas); }
    Currency TotalSalidas() const { return Suma(totalSalidas); }
    Currency Total() const { return TotalEntradas() + TotalSalidas(); }
};
TBalance Balance(const TFiltroBalance &f);
// The same, and the fee split of its total.
TBalance Balance(const TFiltroBalance &f, QList<TFilaDivision> *division);

// The lists of the filters: entities (-1 "-- Generalizado --" first),
// currencies (-1 "-- Todas las Monedas --"), contract expense types (-1
// "-- TODOS --"); each (id, name).
QList<QPair<int, QString>> Recaudadoras();
QList<QPair<int, QString>> Monedas();
QList<QPair<int, QString>> TiposGastoContrato();
}

// The cash book of one window or printout: the last family each operation
// opened, with its filters.
class TDMCaja {
public:
    void AbrirCajaAlquileres(int idRecaudadora, const QDate &desde, const QDate &hasta);
    void AbrirCajaVentas(int idRecaudadora, int idMoneda, const QDate &desde, const QDate &hasta);
    // Every movement, then the balance with the same bank, date flags and dates.
    void AbrirMovimientos(const Caja::TFiltroMovimientos &f);
    void AbrirBalance(const Caja::TFiltroBalance &f);

    // Rental family: the lists, read page by page where they are shown, and
    // the totals.
    Caja::TConsultaCaja pagosInquilinos, pagosAPropietarios, liquidacionesAPropietarios, honorariosPagosPropietarios,
        honorariosLiquidaciones;
    QList<Caja::TTotalMoneda> totalesInquilinos, totalesPropietarios, totalesLiquidacionesAPropietarios, movimientosE, movimientosS;
    QList<Caja::TTotalMoneda> totalesAlquileres, totalesLiquidacion, honorariosAlquileres, honorariosLiquidacion;
    // Sales family
    Caja::TConsultaCaja pagosVenta, pendientesVenta;
    QList<Caja::TTotalMoneda> totalesVentas, totalesPendientes, totalEsperado, honorariosVenta;
    // Movements and balance
    Caja::TFiltroMovimientos filtroMovimientos;
    Caja::TConsultaCaja movimientos;
    Currency totalMovimientos;
    bool movimientosAbiertos = false;
    Caja::TFiltroBalance filtroBalance;
    Caja::TBalance balance;
    QList<Caja::TFilaDivision> division;
};
