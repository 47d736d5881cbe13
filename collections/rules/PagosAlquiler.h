#pragma once
// The owner-side deletes the payments of a contract need: a settlement made
// to an owner, and a fee invoice billed to one. They are the only copies:
// the contract's payments, the owner settlement lists and the fee-invoice
// window call them. Each joins the transaction open on the connection (or
// runs in one of its own) and is written whole or not at all. Refusing an
// invoiced settlement is each caller's own check, made before.
#include "base/Currency.h"
#include "collections/rules/DialogosCobranzas.h"
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

// One tenant payment of a contract as the contract's payments window lists
// it, with what its owner side says about it.
struct TFilaPagoAlquiler {
    int idPago = 0;
    QDate fecha, fechaProxVto, fechaPagoProp;
    int nroPago = 0, nroPagoHasta = 0; // nroPagoHasta 0: one month
    int nroMesPagado = 0, nroMesPagadoHasta = 0, anioPagado = 0, anioPagadoHasta = 0;
    int idMoneda = 0;
    int idPagoApropietario = 0; // 0: not paid to the owner
    int idFacturacion = 0;      // 0: fees not invoiced
    int idPropietario = 0, idLiquidacion = 0;
    bool pagadoPorInq = true;
    QString numRecibo, mesPagado, moneda;
    Currency total, aCuenta, saldoUsadoCtaCte;
    Currency cobrado; // total + credit used
    Currency saldo;   // balance with late interest at the day asked
    bool PagadoAlPropietario() const { return idPagoApropietario != 0; }
    bool Facturado() const { return idFacturacion != 0; }
    QString PagadoAlProp() const;
};

// Which entries of the payments' context menu a selected row enables.
// A row paid out by a plain owner payment has no settlement to show or
// delete.
struct TEntradasPago {
    bool asentar = false, verPagoPropietario = false, facturar = false, liquidar = false, hayFilas = false;
    bool verLiquidacion = false, eliminarLiquidacion = false;
};

namespace PagosAlquiler {
// The contract's payments, highest NroPago first (then the newest), with
// their balance and interest at `hoy`, in two set-based queries.
QList<TFilaPagoAlquiler> CargarPagos(int idAlquiler, const QDate &hoy, const QSqlDatabase &db = {});
Currency SaldoTotal(const QList<TFilaPagoAlquiler> &pagos);

// The refusal of each action, empty when allowed.
QString RechazoNuevoPago(const QList<TFilaPagoAlquiler> &pagos);
QString RechazoAsentarPago(const QList<TFilaPagoAlquiler> &pagos, int fila);
QString RechazoModificarPago(const QList<TFilaPagoAlquiler> &pagos, int fila);
// The lines ("- ...") refusing to delete a row, given the contract's next
// payment number over all its payments.
QStringList RechazosEliminarPago(const TFilaPagoAlquiler &pago, int proximoNroPago);
TEntradasPago EntradasDe(const TFilaPagoAlquiler *pago);

// Deletes one tenant payment in one transaction, the contract row locked
// and the refusals checked again inside: the contract expenses it charged,
// the concepts and advances it applied become due again; its movements,
// lines, vouchers and payments on account go, then the payment.
void EliminarPago(int idPago, const QSqlDatabase &db = {});
// Every payment of the list, each row in its own transaction: its fee
// invoice when invoiced, the settlement of its owner payment when paid to
// the owner, then the payment. A failing row is rolled back alone and its
// text handed to `alFallar`; the walk goes on. `alAvanzar` counts the rows.
void EliminarTodosLosPagos(const QList<TFilaPagoAlquiler> &pagos, const std::function<void(const QString &)> &alFallar,
                           const std::function<void(int hechos)> &alAvanzar = {}, const QSqlDatabase &db = {});
// Active again, neither archived nor cancelled, its property rented.
void HabilitarContrato(int idAlquiler, const QSqlDatabase &db = {});

// The owner's previous settlement of a row (a month the owner was already
// paid outside the system): its owner, its months and its date; the
// collecting entity only when above 0.
TInicioLiquidacionPrevia InicioLiquidacionPrevia(const TFilaPagoAlquiler &pago, int idPropietario, int idRecaudadora = -1);
// The settlement of a row made now ("Generar liquidación al propietario"):
// the same, dated the day it is made.
TInicioLiquidacionPrevia InicioLiquidacion(const TFilaPagoAlquiler &pago, int idPropietario, int idRecaudadora);
// The previous settlement of each row not yet paid out to the owner, one at
// a time through `liquidar` (each its own save). The first failure stops
// the walk and is raised; the settlements saved before it stay. `alAvanzar`
// counts every row walked.
void GenerarLiquidacionesPrevias(const QList<TFilaPagoAlquiler> &pagos, int idPropietario, int idRecaudadora,
                                 const std::function<void(const TInicioLiquidacionPrevia &)> &liquidar,
                                 const std::function<void(int hechos)> &alAvanzar = {});

// Deletes a settlement: its income and expense lines; the owner concepts
// its owner payments applied are released; the tenant payments they paid
// out become payable to the owner again; the guaranteed months it created
// and the tenant has not paid go, with their lines, movements, vouchers and
// payments on account, after releasing what they applied (advances,
// scheduled concepts, contract expenses, which are due again); then its
// owner payments and their lines, and the settlement last (they refer to it).
// A settlement with an invoiced owner payment is refused (EZupel with
// MensajeLiquidacionFacturada), nothing changed, and so is one whose
// guaranteed months hold the tenant's payments on account (money taken in
// is never deleted with a settlement; MensajeGarantizadoConPagosACuenta).
void EliminarLiquidacion(int idLiquidacion, const QSqlDatabase &db = {});
// Whether any owner payment of the settlement has its fees invoiced.
bool LiquidacionFacturada(int idLiquidacion, const QSqlDatabase &db = {});
QString MensajeLiquidacionFacturada();
QString MensajeGarantizadoConPagosACuenta();
// Deletes a fee invoice: its lines, the invoice mark on the owner payments
// it billed, then the invoice.
void EliminarFacturacion(int idFactura, const QSqlDatabase &db = {});
}
