#pragma once
// Payments on account of a tenant payment that kept a balance: the figures
// the clerk sees and may change, their validation, the save (one
// transaction, the contract row locked, the receipt number taken from the
// contract's series) and the delete of the last one. The rows themselves
// live in the payment engine, which the window owns.
#include "base/Currency.h"
#include "report/ComprobanteGenerico.h"
#include <QDate>
#include <QStringList>

class TAlquiler;
class TFDMPagoAlquiler;
class TGrabacionUnica;

namespace PagosACuenta {
// The due date of the paid month: the payment's next due date less one
// month (the month's last day when it lacks the day).
QDate FechaVto(const QDate &fechaProxVto);

// The payment's balance with interest to `hoy` ("Saldo Total Unificado:");
// a new payment on account is possible only while it is above 0.
Currency SaldoTotalUnificado(const TFDMPagoAlquiler &motor, int idPago, const QDate &hoy);
inline bool PuedeAgregar(Currency saldoTotalUnificado) { return saldoTotalUnificado > Currency(); }

// The figures of a new payment on account dated `fecha`: the balance
// without interest rounded half up to cents, the interest on it from the
// due date, and the whole debt proposed as the amount (unified balance 0).
struct TCifras {
    Currency saldoALaFecha, moraALaFecha, aCuenta, saldoUnificado;
};
TCifras Proponer(const TFDMPagoAlquiler &motor, int idPago, const QDate &fechaVto, const QDate &fecha);
// The unified balance once the clerk changed the interest or the amount.
inline Currency SaldoUnificado(Currency saldoALaFecha, Currency moraALaFecha, Currency aCuenta)
{
    return moraALaFecha + saldoALaFecha - aCuenta;
}

// The refusals of the figures, one line each ("- ..."); empty when valid.
QStringList Validar(const TCifras &cifras);

// The once-only save of a new payment on account with these figures (the
// engine's, its fingerprint set): a window looks it up with it before the
// checks when an attempt's outcome is unknown.
TGrabacionUnica &Grabacion(TFDMPagoAlquiler &motor, const TCifras &cifras, const QDate &fecha, bool depositadoEnBanco);
// Validates (raises EZupel with the lines joined) and saves one new payment
// on account on the engine's opened payment, in one transaction.
void Guardar(TFDMPagoAlquiler &motor, const TCifras &cifras, const QDate &fecha, bool depositadoEnBanco, const QString &hora = {});
// Deletes the payment on account shown at `fila`: only the payment's last
// one, checked again in the transaction; its receipt number stays used.
void Eliminar(TFDMPagoAlquiler &motor, int fila);

// The generic receipt a clerk may issue by hand for a payment on account:
// the tenant with the locality's name, the concept naming the property, the
// amount on account in the payment's currency, dated `hoy`.
TDatosComprobante ComprobantePersonalizado(const TAlquiler &a, Currency aCuenta, const QString &moneda, const QDate &hoy);
}
