#pragma once
// A unit's account: its charges newest first with their interest and balance
// at a date by the one charge rule, the buttons each row allows, and the
// writes: a total payment (settles the charge), a partial payment (leaves the
// base later interest runs on), the delete of a charge's latest payment
// (reopens it) and the settled flag of an older charge. Each write is one
// transaction; a receipt number, when the agency numbers condominium
// receipts, is taken inside it from the condominium's series or the company's.
//
// A payment holds its charge's row until it commits and checks the charge as
// it stands then: its balance at the payment's date by the one rule (never
// paid beyond it) and its payments (none added or deleted since the figures
// the cashier confirmed were read). So two cashiers paying one charge at
// once cannot both collect the same debt.
#include "condominiums/rules/SaldoCargoUF.h"
#include "base/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace MovimientosUFABM {
struct TEncabezado {
    int idUnidadFuncional = 0;
    int idConsorcio = 0;
    int idPropietario = 0;
    QString ubicacion, propietario, consorcio, direccion;
    QString localidad; // the condominium's locality
    QString moneda;    // the currency its charges are in: the local one
};
// EZupel when the unit is not one of the company's.
TEncabezado Encabezado(int idUnidadFuncional);
// "Saldo Cta Cte:": the owner's current-account balance for the condominium.
Currency SaldoCtaCte(const TEncabezado &unidad);

struct TFila {
    SaldoCargoUF::TCargo cargo;
    SaldoCargoUF::TSaldoCargo calculo;
    QDate fecha;
    QString concepto;
    int idLiquidacion = 0; // 0: not from a settlement
    bool esUltimo = false;  // the unit's latest charge
    int idUltimoPago = 0;   // the charge's latest payment when read; 0 none
};
// The unit's charges, newest first, computed at `hoy`.
QList<TFila> Cuenta(int idUnidadFuncional, const QDate &hoy);
// "Saldo Total:": the latest charge's balance (0 without charges).
Currency SaldoTotal(const QList<TFila> &filas);

struct TBotones {
    bool detallePagos = false;
    bool pagos = false;          // "Asentar pago PARCIAL" and "Asentar pago TOTAL "
    bool marcarSaldado = false;
    bool marcarNoSaldado = false;
};
TBotones Botones(const QList<TFila> &filas, int fila);

// The receipt's concept by the numbering settings; a partial payment's
// receipt reads "Pago Parcial: " and the charge's own concept.
QString ConceptoRecibo(const QString &concepto, const QString &consorcio, const QString &direccion);
QString ConceptoReciboParcial(const QString &concepto);
// The address a unit's receipt is made out to: the building's street and
// the unit ("Av. Mitre 300 - Dpto 2"); the unit alone when the building has none.
QString DomicilioRecibo(const TEncabezado &unidad);

// A total payment as stored: the charge's debt when paid ("Saldo:", the
// charge's balance, or the base its partial payments left), the interest
// and the total paid.
struct TPagoTotal {
    int idMovimiento = 0;
    QDate fecha;
    Currency monto;     // "Saldo:" (negative while owed)
    Currency intereses; // "Intereses:" (positive)
    Currency total;     // "Total:"
    int idUltimoPago = 0; // the charge's latest payment when the figures were read
};
// The dialog's figures for a charge of the account at a date.
TPagoTotal PagoTotal(const TFila &fila, const QDate &fecha);
QStringList ValidarTotal(const TPagoTotal &p);
// Settles the charge and writes the payment; refused, writing nothing, when
// the charge is settled, its payments changed since they were read, or the
// total exceeds its balance at the payment's date. Answers the receipt
// number (empty when not numbering), and the payment's id in `idPago`.
QString AsentarPagoTotal(const TPagoTotal &p, int *idPago = nullptr);

// A partial payment as stored: the debt at its date and its interest as the
// panel shows them (negative while owed), the amount paid and the balance it
// leaves.
struct TPagoParcial {
    int idMovimiento = 0;
    QDate fecha;
    Currency deuda;       // "Deuda a la fecha:" (negative)
    Currency intereses;   // "Intereses:" (negative)
    Currency aCuenta;     // "Monto a cuenta:"
    int idUltimoPago = 0; // the charge's latest payment when the figures were read
    Currency Saldo() const { return deuda + aCuenta; }
};
// The panel's figures for a charge of the account at a date, nothing paid yet.
TPagoParcial PagoParcial(const TFila &fila, const QDate &fecha);
QStringList ValidarParcial(const TPagoParcial &p);
// Writes the payment as the panel holds it (its date, debt and interest,
// typed by hand or not, the amount and the balance they leave, the charge's
// new base); the charge stays open. Refused, writing nothing, when the panel's
// figures fail ValidarParcial, the charge is settled, or its payments
// changed since the panel read them. Answers the receipt number (empty when
// not numbering), and the payment's id in `idPago`.
QString AsentarPagoParcial(const TPagoParcial &p, int *idPago = nullptr);

struct TPago {
    int idPagoMovimiento = 0;
    QDate fecha;
    Currency monto, intereses, total, base;
    QString nroRecibo;
};
// A charge's payments, newest first.
QList<TPago> Pagos(int idMovimiento);
// Deletes the charge's latest payment and reopens the charge; refused for an
// earlier one. The receipt counter is left as it is.
void EliminarPago(int idPagoMovimiento);
// Marks an older charge settled or not.
void MarcarSaldado(int idMovimiento, bool saldado);

QString MensajeCargoSaldado();
QString MensajePagosPrevios();
QString MensajePagosCambiaron();
}
