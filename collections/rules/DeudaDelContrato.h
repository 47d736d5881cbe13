#pragma once
// TDeudaDelContrato: what the tenant owes on the contract of the payment
// engine that inherits it: the months owed and the paid months with a
// balance (with interest to a given day), a payment's balance and its
// excluded expenses. The figures themselves are DeudaAlquiler's and Saldos';
// this keeps the last debt figured for the window.
//
// It sees the contract and the connection only through the accessors below,
// which the engine implements (its own GetAlquiler and Db).
#include "collections/rules/DeudaAlquiler.h"
#include <QDate>
#include <QSqlDatabase>

class TAlquiler;

class TDeudaDelContrato {
public:
    // Months owed up to `x` and paid months with a balance, interest to `hoy`.
    const TDeuda &CalcularDeuda(const QDate &x, const QDate &hoy);
    const TDeuda &CalcularMesesConSaldo(const QDate &hoy);
    const TDeuda &Deuda() const { return m_deuda; }
    Currency GetSaldoDePago(int idPago, bool conMora, const QDate &hoy) const;
    Currency GetTotalGastosExcluidos(int idPago) const;

protected:
    TDeudaDelContrato() = default;
    ~TDeudaDelContrato() = default;
    virtual const TAlquiler &GetAlquiler() const = 0;
    virtual QSqlDatabase Db() const = 0;

private:
    TDatosDeuda DatosDeuda() const;

    TDeuda m_deuda;
};
