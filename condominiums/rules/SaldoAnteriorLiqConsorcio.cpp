/*
 * Computes the balance left by the month before the given one, using up to three queries. The
 * first finds that month's settlement and steers the others: its id selects the expenses and its
 * expense period bounds the payments. EscaladoONulo in the SQL and Leer on the result go together,
 * so changing one without the other would alter the amounts.
 */
#include "condominiums/rules/SaldoAnteriorLiqConsorcio.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/DineroSql.h"

SaldoAnteriorLiqConsorcio::TSaldoAnterior SaldoAnteriorLiqConsorcio::Calcular(int idConsorcio, int mes, int anio, QSqlDatabase db)
{
    if (!db.isValid()) db = TDM::Conexion();
    TSaldoAnterior s;
    // For month 1 of 2025 this looks at month 12 of 2024; for month 5, at month 4 of the same
    // year.
    s.mes = mes == 1 ? 12 : mes - 1;
    s.anio = mes == 1 ? anio - 1 : anio;
    TConsulta q(db, QStringLiteral("SELECT idLiquidacion, fecInicioGastos, fecFinGastos, saldoAnterior FROM CO_Liquidaciones "
                                   "WHERE idConsorcio = :c AND anio = :a AND mes = :m ORDER BY idLiquidacion DESC"));
    q.Bind(QStringLiteral("c"), idConsorcio).Bind(QStringLiteral("a"), s.anio).Bind(QStringLiteral("m"), s.mes).Exec();
    // Without a settlement the result carries only the month and year, with hayLiquidacion false.
    if (!q.Next()) return s;
    s.hayLiquidacion = true;
    const int idLiquidacion = q.Valor(0).toInt();
    s.desde = ComoFecha(q.Valor(1));
    s.hasta = ComoFecha(q.Valor(2));
    s.saldoAnterior = Currency::FromVariant(q.Valor(3));
    using namespace DineroSql;
    // Expenses count because they are linked to the settlement, whatever their date.
    TConsulta e(db, QStringLiteral("SELECT SUM(%1 + %2 + %3 + %4) FROM CO_EgresosLiquidacion EL JOIN CO_Egresos E "
                                   "ON E.idEgreso = EL.idEgreso WHERE EL.idLiquidacion = :l")
                        .arg(EscaladoONulo(QStringLiteral("E.montoComunes")), EscaladoONulo(QStringLiteral("E.montoExtra")),
                             EscaladoONulo(QStringLiteral("E.montoFondo")), EscaladoONulo(QStringLiteral("E.montoOtros"))));
    e.Bind(QStringLiteral("l"), idLiquidacion);
    s.egresos = Leer(e.Escalar());
    // Payments count by their own date, both ends included, whichever settlement their charge came
    // from.
    TConsulta p(db, QStringLiteral("SELECT SUM(%1) FROM CO_PagosMovimiento P JOIN CO_Movimientos M ON M.idMovimiento = P.idMovimiento "
                                   "JOIN CO_UnidadFuncional U ON U.idUnidadFuncional = M.idUnidadFuncional "
                                   "WHERE U.idConsorcio = :c AND P.fecha >= :d AND P.fecha <= :h")
                        .arg(EscaladoONulo(QStringLiteral("P.total"))));
    p.Bind(QStringLiteral("c"), idConsorcio).Bind(QStringLiteral("d"), s.desde).Bind(QStringLiteral("h"), s.hasta);
    s.ingresos = Leer(p.Escalar());
    // With 1000 paid in, 800 spent and 50 carried, the balance is 250.
    s.saldo = s.ingresos - s.egresos + s.saldoAnterior;
    return s;
}
