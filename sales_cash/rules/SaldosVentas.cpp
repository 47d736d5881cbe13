/*
 * Builds the balance of a sale instalment as SQL text and runs it for one instalment or for a
 * whole sale. Payments on account are first summed per instalment, then joined to the instalment
 * rows, and the scaled result goes back to Currency through DineroSql::Leer.
 */
#include "sales_cash/rules/SaldosVentas.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/DineroSql.h"

namespace {
// A default-constructed QSqlDatabase is not valid, so callers that pass none get the shared
// connection.
QSqlDatabase Db(const QSqlDatabase &db) { return db.isValid() ? db : TDM::Conexion(); }
}

QString SaldosVentas::SQLPagosAgrupados(const QString &condicion)
{
    return QStringLiteral("SELECT idPagoVenta, SUM(%1) AS aCuenta, SUM(%2) AS mora FROM PagosACuentaDePagoVenta%3 GROUP BY idPagoVenta")
        .arg(DineroSql::EscaladoONulo(QStringLiteral("aCuenta")), DineroSql::EscaladoONulo(QStringLiteral("moraAlafecha")),
             condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion);
}

// For an amount of 1000, 300 paid at first, 500 on account and 50 of late charges, this gives 250.
// COALESCE covers an instalment without payments, whose joined columns are NULL.
QString SaldosVentas::ExpresionSaldo(const QString &f, const QString &p)
{
    return QStringLiteral("(%1 - %2 - COALESCE(%3.aCuenta, 0) + COALESCE(%3.mora, 0))")
        .arg(DineroSql::EscaladoONulo(f + QStringLiteral(".monto")), DineroSql::EscaladoONulo(f + QStringLiteral(".pagado")), p);
}

Currency SaldosVentas::SaldoDePago(int idFormaDePago, const QSqlDatabase &db)
{
    TConsulta q(Db(db), QStringLiteral("SELECT %1 FROM FormasDePagoVentas F LEFT JOIN (%2) P ON P.idPagoVenta = F.idFormaDePago "
                                       "WHERE F.idFormaDePago = :id")
                            .arg(ExpresionSaldo(), SQLPagosAgrupados(QStringLiteral("idPagoVenta = :id"))));
    return DineroSql::Leer(q.Bind(QStringLiteral("id"), idFormaDePago).Escalar());
}

Currency SaldosVentas::SaldoDeVenta(int idVenta, const QSqlDatabase &db)
{
    // Grouping before the join keeps one row per instalment; joined directly, one with two
    // payments would have its amount summed twice.
    TConsulta q(Db(db), QStringLiteral("SELECT SUM(%1) FROM FormasDePagoVentas F LEFT JOIN (%2) P ON P.idPagoVenta = F.idFormaDePago "
                                       "WHERE F.idVenta = :id")
                            .arg(ExpresionSaldo(), SQLPagosAgrupados(QStringLiteral(
                                                       "idPagoVenta IN (SELECT idFormaDePago FROM FormasDePagoVentas WHERE idVenta = :id)"))));
    return DineroSql::Leer(q.Bind(QStringLiteral("id"), idVenta).Escalar());
}
