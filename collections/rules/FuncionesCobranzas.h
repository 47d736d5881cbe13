#pragma once
// Small questions about a rental contract or a tenant payment that the
// payment engine, the owner side, the receipts and the reports share: sums
// of a payment's lines by kind, the generic-expense catalogue, commissions,
// proportional parts of a month, month lengths and the receipt numbers of the
// company's tenant series and of a condominium.
//
// Money follows one rule: each formula is computed exactly and rounded once
// to 1/10000, ties to even (100,000 x 14 / 31 = 45,161.2903). Where a rule
// rounds a part on purpose (the commission's monthly value, each term of a
// proportional sum) that is said beside it.
//
// Each database form is one short query on the given connection (the
// program's by default), inside the caller's transaction when one is open.
// The in-memory forms ("CDS") sum the engine's own line rows. The two
// differ in one place, kept on purpose: in the database forms of the "H"
// and not-handed-over sums a line whose flag is null is in neither sum; in
// the in-memory forms a null flag counts as false.
#include "base/Currency.h"
#include "clients/rules/GastosFijosGenericosABM.h"
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <unordered_map>
#include <vector>

class TAlquiler;

// The tenant payment editor: a new payment, a stored one shown, a stored one
// corrected, or a guaranteed month (recorded by the owner side) the tenant
// now settles. The engine, the window and the receipt share it.
enum class TModoPagoAlquilerABM { Alta, Detalle, Modificacion, AsentarGarantizado };

// One line of a tenant payment (a PagosAlquilerDet row) as the engine holds
// it and as a prepared guaranteed month carries it. A flag may be null.
struct TLineaPago {
    int idDetalle = 0;            // 0: not stored yet
    int idPagoAlquiler = 0;
    QString descripcion;
    Currency monto;               // negative for discounts, credits and advances
    int idGastoFijoGenerico = 0;  // 0: none
    QString codigo;               // the generic expense's code, empty when none
    std::optional<bool> entregaPagoAlProp, trasladaMontoAFactura, incluirEnComision;
    bool imprimible = false;      // true: left out of the printed receipt
    int idGastoContrato = 0, idConceptoProgramado = 0, idAdelanto = 0;
};
using TLineasPago = std::vector<TLineaPago>;

namespace FuncionesCobranzas {
// The stored lines of a payment, with their generic expense's code.
TLineasPago LineasDePago(int idPago, const QSqlDatabase &db = {});
// The stored lines of every payment the subquery `idsPagos` (one column of
// idPago, bound with `parametros`) lists, in one query: each payment's
// lines in the order LineasDePago gives them.
std::unordered_map<int, TLineasPago> LineasDePagos(const QString &idsPagos, const QVariantMap &parametros, const QSqlDatabase &db = {});

// Sums over a payment's lines (database forms), 0 when none qualifies.
Currency GetTotalGastosEntregadosPagos(int idPago, const QSqlDatabase &db = {});
Currency GetTotalGastosEnComision(int idPago, const QSqlDatabase &db = {});
Currency GetTotalGastosATrasladarATicket(int idPago, const QSqlDatabase &db = {});
Currency GetTotalGastosSinGenerico(int idPago, const QSqlDatabase &db = {});
Currency GetTotalDetallePorCodigo(int idPago, TCodigoGastoGenerico codigo, const QSqlDatabase &db = {});
Currency GetTotalGastosH(int idPago, const QSqlDatabase &db = {});
Currency GetTotalGastosHAFactura(int idPago, const QSqlDatabase &db = {});
Currency GetTotalGastosHNoAFactura(int idPago, const QSqlDatabase &db = {});
Currency GetTotalGastosNoEntregados(int idPago, const QSqlDatabase &db = {});
// Proportional sums: instalment 1 sums each line's part from the start day
// to the month's end, any other instalment the part before the start day
// (the month of the contract's start gives the days); each term rounded.
Currency GetGastosATicketProporcionales(int idPago, int nroPago, const QSqlDatabase &db = {});
Currency GetGastosATicketProporcionales(int idPago, int nroPago, const TAlquiler &alquiler, const QSqlDatabase &db = {});
Currency GetGastosNoEntregadosProporcionales(int idPago, int nroPago, const QSqlDatabase &db = {});
Currency GetGastosNoEntregadosProporcionales(int idPago, int nroPago, const TAlquiler &alquiler, const QSqlDatabase &db = {});

// The database forms' sums over a payment's stored lines already read
// (LineasDePago, or a set of payments' lines read together): the same rule
// without reading the lines again.
namespace Guardadas {
Currency EntregadosPagos(const TLineasPago &lineas);
Currency EnComision(const TLineasPago &lineas);
Currency ATrasladarATicket(const TLineasPago &lineas);
Currency SinGenerico(const TLineasPago &lineas);
Currency PorCodigo(const TLineasPago &lineas, TCodigoGastoGenerico codigo);
Currency H(const TLineasPago &lineas);
Currency HAFactura(const TLineasPago &lineas);
Currency HNoAFactura(const TLineasPago &lineas);
Currency NoEntregados(const TLineasPago &lineas);
Currency ATicketProporcionales(const TLineasPago &lineas, int nroPago, const TAlquiler &alquiler);
Currency NoEntregadosProporcionales(const TLineasPago &lineas, int nroPago, const TAlquiler &alquiler);
}

// The same sums over in-memory lines whose idPagoAlquiler is the id.
Currency GetTotalGastosATrasladarATicketCDS(const TLineasPago &lineas, int idPago);
Currency GetTotalGastosSinGenericoCDS(const TLineasPago &lineas, int idPago);
Currency GetTotalGastosHNoAFacturaCDS(const TLineasPago &lineas, int idPago);
Currency GetTotalGastosHAFacturaCDS(const TLineasPago &lineas, int idPago);
Currency GetTotalGastosHCDS(const TLineasPago &lineas, int idPago);
Currency GetGastosATicketProporcionalesCDS(const TLineasPago &lineas, const TAlquiler &alquiler, int idPago, int nroPago);
Currency GetGastosNoEntregadosProporcionalesCDS(const TLineasPago &lineas, const TAlquiler &alquiler, int idPago, int nroPago);
Currency GetTotalGastosEntregadosPagosCDS(const TLineasPago &lineas, int idPago);
Currency GetTotalGastosEnComisionCDS(const TLineasPago &lineas, int idPago);
Currency GetTotalGastosNoEntregadosCDS(const TLineasPago &lineas, int idPago);
Currency GetTotalDetallePorCodigoCDS(const TLineasPago &lineas, int idPago, TCodigoGastoGenerico codigo);

bool TienePagosACuenta(int idPago, const QSqlDatabase &db = {});
// The code of a generic expense, empty for none.
QString GetCodigoGastoGenerico(int idGastoFijoGenerico, const QSqlDatabase &db = {});
// The id of the generic expense with that code (compared without regard to
// case). Raises EZupel naming the code when the catalogue lacks it: inside a
// save the save rolls back.
int GetIdGastoGenerico(const QString &codigo, const QSqlDatabase &db = {});
// The same for one of the reference kinds the engines rely on.
int GetIdGastoGenerico(TCodigoGastoGenerico codigo, const QSqlDatabase &db = {});
// Whether a code read from a line or a row (blanks and case aside) is that
// reference kind's.
bool EsCodigoGenerico(const QString &codigo, TCodigoGastoGenerico c);

// months x round(amount x percentage / 100 + adjustment): the monthly value
// is rounded before it is multiplied.
Currency CalcularComision(int meses, Currency ajuste, Currency porcentaje, Currency monto);
// The same on the billable base: the cap when 0 < cap <= amount, the amount
// when the cap is 0 or above it; a negative cap gives 0.
Currency CalcularComisionFacturable(int meses, Currency ajuste, Currency porcentaje, Currency tope, Currency monto);
// The share of a monthly amount for the days before the date (with the day
// itself when asked): amount x (day - 1) / days of the date's month.
Currency CalcularProporcionalDias(bool incluirDia, Currency monto, const QDate &fecha);
// The share for the days after the date: amount x (days - day) / days.
Currency CalcularProporcionalFinContrato(Currency monto, const QDate &fecha);
Currency CalcularProporcionalRescision(Currency monto, const QDate &fecha);
// The part of an instalment's billable cap a partial month does not cover:
// the first month's days before the start, the last month's days after the
// end, the rescission month's days after the rescission; a later rule
// replaces an earlier one.
Currency CalcularDescuentoTopeProporcional(int nroPago, int mes, int anio, const TAlquiler &alquiler);
Currency CalcularDescuentoTopeProporcional(int nroPago, int mes, int anio, int idAlquiler);
// Month and year of the contract's end date (start + duration - 1 day); an
// open-ended contract (duration 0) has no end month.
bool EsMesFinContrato(int mes, int anio, const TAlquiler &alquiler);
// That end date, null for an open-ended contract: a rule that asks of many
// months works it out once.
QDate FinDelContrato(const TAlquiler &alquiler);
bool EsUltimoDiaDelMes(const QDate &fecha);
// Days of the month; 1 for a month number outside 1-12.
int GetDiasDelMes(int mes, int anio);
// The settlement of an owner payment, 0 when none.
int GetIdLiquidacionDePagoProp(int idPagoProp, const QSqlDatabase &db = {});
int GetTipoInmuebleDeAlquiler(int idAlquiler, const QSqlDatabase &db = {});
// The contract's currency name; "......" for the id -1.
QString GetNombreMonedaAlquiler(int idAlquiler, const QSqlDatabase &db = {});
// 1: internal description + " Alquilado por: " + tenant; 2: type and
// address; anything else: the internal description.
QString GetDescripcionInmuebleAlquiler(const TAlquiler &alquiler, int formato);
}
