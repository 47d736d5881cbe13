#pragma once
// What tenant payments and contracts still owe. The balances without late
// interest are the views V_SaldosPagosAlquiler and V_SaldosAlquileres (one
// definition for every list and report); the interest is added here, in
// C++, by MoraDeSaldo, because it needs month arithmetic and ties-to-even
// rounding that the two engines do not share. A balance above 0 is owed.
#include "base/Currency.h"
#include <QDate>
#include <QList>
#include <QSqlDatabase>

namespace Saldos {
struct TSaldoPago {
    int idPago = 0;
    QDate fechaProxVto;
    Currency saldo; // without interest
    Currency mora;  // interest on it at the date asked
    Currency ConMora() const { return saldo + mora; }
};

// One payment's balance, with the interest accrued to `hoy` when asked
// (the contract's rate and first interest day); 0 for an unknown payment.
Currency SaldoDePago(int idPago, bool conMora, const QDate &hoy, const QSqlDatabase &db = {});
// Every payment of a contract, in one query, with its interest at `hoy`.
QList<TSaldoPago> SaldosDePagos(int idAlquiler, const QDate &hoy, const QSqlDatabase &db = {});
// What the contract owes without interest; 0 without payments.
Currency SaldoDeAlquiler(int idAlquiler, const QSqlDatabase &db = {});
}
