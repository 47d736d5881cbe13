#pragma once
// What a sale instalment and a sale still owe: the instalment's amount, less
// its initial payment and its payments on account, plus the late charges
// those payments added (so it equals the last payment's unified balance).
// Exact and possibly negative (an initial payment above the amount); every
// caller takes 0 or less as settled.
//
// The views V_SaldosPagosVenta and V_SaldosVentas hold the same expression
// for lists; the readers here restrict it to one instalment or one sale. All
// arithmetic is on whole ten-thousandths (db/DineroSql), so both engines
// agree to the last digit.
#include "base/Currency.h"
#include <QSqlDatabase>
#include <QString>

namespace SaldosVentas {
// The payments on account grouped by instalment: idPagoVenta, aCuenta and
// mora, both scaled; `condicion` (may be empty) narrows the rows grouped.
QString SQLPagosAgrupados(const QString &condicion = {});
// The scaled balance of instalment row `f` joined to grouped payments `p`.
QString ExpresionSaldo(const QString &f = QStringLiteral("F"), const QString &p = QStringLiteral("P"));

Currency SaldoDePago(int idFormaDePago, const QSqlDatabase &db = {});
Currency SaldoDeVenta(int idVenta, const QSqlDatabase &db = {});
}
