#pragma once
// The payment follow-up of a sale: its instalments with what was paid and
// what they still owe, the initial payment of an instalment (numbered from
// the company's tenant receipt series when the agency numbers sale receipts),
// its payments on account, clearing its payments, the owner settlement mark,
// and the totals, colours and menu rules the window shows.
//
// Every write checks its own condition in the statement, so two users on the
// same instalment cannot undo each other: an initial payment only where
// there is none, a payment on account against the balance read with the
// instalment's row held, and only the last payment on account deleted.
#include "base/Currency.h"
#include "sales_cash/rules/FormaDePagoVentaABM.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace SeguimientoDePagosVenta {
struct TCabecera {
    int idVenta = 0;
    int idInmueble = 0;
    int idComprador = 0;
    QString comprador;
    QString domicilioComprador, localidadComprador; // where the buyer's receipts are addressed
    QString descripcionInmueble;
    QString propietarioAlaFecha;
    Currency seniaReserva;
    bool cancelado = false;
    QDate fecha;
    Currency montoOriginal;
    QString moneda, monedaSenia;
    bool conSenia = false; // the sale keeps a reservation deposit
};
struct TCuota {
    int idFormaDePago = 0;
    QString descripcion;
    QDate fechaVto, fechaPago;
    Currency monto, pagado, aCuenta, interesMoraDiario, honorariosInmo;
    Currency saldo; // what it still owes; 0 or less is settled
    int idMoneda = 0;
    QString moneda;
    bool liquidado = false;
    QString nroRecibo;
    Currency TotalPagado() const { return pagado + aCuenta; }
};

TCabecera Cabecera(int idVenta);
QList<TCuota> Cuotas(int idVenta);
TCuota Cuota(int idFormaDePago);

// The pay date; else "Vencido" when due before today; else "Pendiente".
QString DisplayFechaPago(const TCuota &c, const QDate &hoy);
enum class TColor { Negro, Verde, Rojo };
// Green when settled; red when owing and due before today (no due date
// counts as today); black otherwise.
TColor Color(const TCuota &c, const QDate &hoy);

struct TTotales {
    Currency total;  // instalments plus the deposit
    Currency pagado;
    Currency saldo;
    Currency senia;
    bool mostrarSenia = false;
};
TTotales Totales(const QList<TCuota> &cuotas, Currency seniaReserva);

struct TMenu {
    bool asentarPago = false, modificarPago = false;
    bool pagosACuenta = false, eliminarPagos = false, imprimirRecibo = false;
    bool liquidar = false, deshacerLiquidacion = false;
    // With the sale receipts numbered, an instalment shows the owner entry
    // that applies to it: "Liquidar" until it is settled, its undoing after.
    bool verLiquidar = false, verDeshacerLiquidacion = false;
};
TMenu Menu(const TCuota *c, bool generarNroReciboVentas);

QString MensajeYaAsentado();
// The initial payment: refused (EZupel with MensajeYaAsentado) when the
// instalment has one already, whatever the window showed. With
// `numerar` the receipt number is taken from the company's tenant series in
// the same transaction and returned (a null text when the series gives none).
QString AsentarPago(int idFormaDePago, const FormaDePagoVentaABM::TItemPlan &pago, bool numerar);
// Changes an unpaid instalment ("No es posible modificar una cuota con pagos
// imputados" otherwise); a pay date only when given, never a number.
void ModificarFormaDePago(int idFormaDePago, const FormaDePagoVentaABM::TItemPlan &item);
// Clears the instalment's payments: the initial payment, both receipt
// numbers, the owner mark and every payment on account. The counter is not
// turned back.
void EliminarPagos(int idFormaDePago);
// The owner settlement mark (its receipt has no number).
void SetLiquidado(int idFormaDePago, bool liquidado);

struct TPagoACuenta {
    int idDetalle = 0;
    QDate fecha;
    QString hora;
    Currency saldoAlafecha, moraAlafecha, aCuenta, saldoUnificado;
    bool depositadoEnBanco = false; // paid into the agency's bank account
};
QList<TPagoACuenta> PagosACuenta(int idFormaDePago);
// "Nuevo Pago" only while the instalment owes.
bool PuedePagarACuenta(Currency saldo);
Currency SaldoUnificado(Currency saldo, Currency mora, Currency aCuenta);
QStringList ValidarPagoACuenta(Currency saldo, Currency mora, Currency aCuenta);
// One transaction: the instalment's row held, its balance read now, the
// payment refused (EValidacion) when it would leave a negative balance.
// Returns its id.
int AgregarPagoACuenta(int idFormaDePago, const QDate &fecha, Currency mora, Currency aCuenta, bool depositadoEnBanco = false);
// Only the instalment's last payment on account can go.
void EliminarPagoACuenta(int idFormaDePago, int idDetalle);
}
