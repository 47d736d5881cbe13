#pragma once
// A unit's account: its charges newest first with their interest and balance
// at a date by the one charge rule, the buttons each row allows, and the
// writes: a total payment (settles the charge), a partial payment (leaves the
// base later interest runs on), the delete of a charge's latest payment
// (reopens it) and the settled flag of an older charge. Each write is one
// transaction; a receipt number, when the agency numbers condominium
// receipts, is taken inside it from the condominium's series or the company's.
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

// The receipt's concept by the numbering settings.
QString ConceptoRecibo(const QString &concepto, const QString &consorcio, const QString &direccion);

struct TPagoTotal {
    int idMovimiento = 0;
    QDate fecha;
    Currency monto;     // what is paid of the charge ("Saldo:" or "Monto Original:")
    Currency intereses;
    Currency total;
};
QStringList ValidarTotal(const TPagoTotal &p);
// Settles the charge (refused when another user settled it first) and writes
// the payment; answers its receipt number (empty when not numbering).
QString AsentarPagoTotal(const TPagoTotal &p);

struct TPagoParcial {
    int idMovimiento = 0;
    QDate fecha;
    Currency deuda;       // "Deuda a la fecha:" (negative)
    Currency intereses;
    Currency aCuenta;     // "Monto a cuenta:"
    Currency Saldo() const { return deuda + aCuenta; }
};
QStringList ValidarParcial(const TPagoParcial &p);
// Writes the payment with the balance it leaves as the charge's new base; the
// charge stays open. Answers the receipt number (empty when not numbering).
QString AsentarPagoParcial(const TPagoParcial &p);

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
}
