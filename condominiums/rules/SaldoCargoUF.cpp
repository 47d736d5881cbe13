/*
 * Works out what a unit owes on a charge, interest included, at a given date. ColumnasCargo and
 * CargoDeConsulta form a pair: one names the columns of a query, the other reads them by those
 * names into a TCargo. CalcularSaldoCargo then takes the months from MesesAdeudados and the rate
 * from TasaVigente, without touching the database. SaldosUnidades joins these steps for a whole
 * condominium. Debts are negative throughout, so interest is negative too and is added, not
 * subtracted.
 */
#include "condominiums/rules/SaldoCargoUF.h"
#include "base/Redondeo.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/DineroSql.h"
#include "session/Globales.h"
#include <algorithm>

using namespace SaldoCargoUF;

int SaldoCargoUF::MesesAdeudados(const QDate &primerVto, const QDate &fecha)
{
    // A charge without a valid due date owes no months, and so bears no interest as the latest
    // charge.
    if (!primerVto.isValid() || fecha <= primerVto) return 0;
    // The leading 1 is the month charged from the day after the due date. Due 10 March and asked
    // on 20 April, the call counts from 10 March to 20 March.
    return 1 + CalcularMesesEntreFechas(primerVto, fecha.addMonths(-1));
}

Currency SaldoCargoUF::TasaVigente(const TCargo &cargo, const QDate &fecha)
{
    // On the second due date itself the first rate still applies, as it does when the flag is set
    // without a date.
    if (cargo.aplicaVto2 && cargo.segundoVto.isValid() && fecha > cargo.segundoVto) return cargo.interesVto2;
    return cargo.interes;
}

TSaldoCargo SaldoCargoUF::CalcularSaldoCargo(const TCargo &cargo, const QDate &fecha, bool esUltimo, bool interesPagosParciales)
{
    TSaldoCargo r;
    if (cargo.saldado) return r;
    // Without capitalisation, interest runs on the amount before carried interest: for monto -1100
    // and montoSinMora -1000, on -1000. If montoSinMora is unknown, the full amount is used.
    const Currency base = cargo.noCapitalizarIntereses ? cargo.montoSinMora.value_or(cargo.monto) : cargo.monto;
    r.meses = esUltimo ? MesesAdeudados(cargo.primerVto, fecha) : 1;
    const Currency tasa = TasaVigente(cargo, fecha);
    // Interest is simple, not compound: -1000 at 3 for 2 months gives -60. A principal of zero or
    // above, meaning paid or overpaid, earns none.
    const auto interesSobre = [&](Currency f) {
        // The interest is a line of the unit's charge: in cents.
        return f < Currency() ? Centavos(Currency::MulDiv(f, tasa, r.meses, 100)) : Currency();
    };
    // No payment left a base. With monto -1100, montoSinMora -1000, no capitalisation, 200 paid,
    // rate 3 and 2 months, interest is 6% of -800, or -48, and the balance is -1100 - 48 + 200 =
    // -948.
    if (cargo.baseCalIntereses == Currency()) {
        r.intereses = interesSobre(base + cargo.pagado);
        r.saldo = cargo.monto + r.intereses + cargo.pagado;
    } else if (cargo.pagoPosteriorAlVto) {
        // The base a partial payment after the due date left stands frozen,
        // unless the agency charges interest on partial payments.
        r.intereses = interesPagosParciales ? interesSobre(cargo.baseCalIntereses) : Currency();
        // The base is already the balance after the payment, so adding monto or pagado would count
        // them twice. A base of -500 with -30 of interest gives -530.
        r.saldo = cargo.baseCalIntereses + r.intereses;
    } else {
        // Every payment before the due date: the interest runs on what the
        // principal still owes, and the balance keeps the whole charge (the
        // interest it carried in included).
        r.intereses = interesSobre(base + cargo.pagadoHastaVto);
        r.saldo = cargo.monto + cargo.pagado + r.intereses;
    }
    return r;
}

QString SaldoCargoUF::ColumnasCargo()
{
    using namespace DineroSql;
    // Subqueries instead of joins keep one row per charge however many payments it has. The base
    // comes from the payment with the highest id, which need not be the latest by date. The
    // aliases must match the names CargoDeConsulta reads.
    static const QString columnas =
        QStringLiteral("M.idMovimiento, M.idUnidadFuncional, M.monto, M.montoSinMora, M.primerVto, M.segundoVto, M.interes, "
                       "M.interesVto2, M.aplicaVto2, M.saldado, M.noCapitalizarInteresesCO, "
                       "(SELECT SUM(%1) FROM CO_PagosMovimiento P WHERE P.idMovimiento = M.idMovimiento) AS pagadoEsc, "
                       "(SELECT SUM(%1) FROM CO_PagosMovimiento P WHERE P.idMovimiento = M.idMovimiento "
                       "AND P.fecha <= M.primerVto) AS pagadoVtoEsc, "
                       "(SELECT COUNT(*) FROM CO_PagosMovimiento P WHERE P.idMovimiento = M.idMovimiento "
                       "AND P.fecha > M.primerVto) AS posteriores, "
                       "(SELECT %2 FROM CO_PagosMovimiento P WHERE P.idPagoMovimiento = (SELECT MAX(P2.idPagoMovimiento) "
                       "FROM CO_PagosMovimiento P2 WHERE P2.idMovimiento = M.idMovimiento)) AS baseEsc")
            .arg(EscaladoONulo(QStringLiteral("P.total")), EscaladoONulo(QStringLiteral("P.baseCalInteres")));
    return columnas;
}

TCargo SaldoCargoUF::CargoDeConsulta(const TConsulta &q)
{
    TCargo c;
    c.idMovimiento = q.Valor(QStringLiteral("idMovimiento")).toInt();
    c.idUnidadFuncional = q.Valor(QStringLiteral("idUnidadFuncional")).toInt();
    c.monto = Currency::FromVariant(q.Valor(QStringLiteral("monto")));
    const QVariant sinMora = q.Valor(QStringLiteral("montoSinMora"));
    // Null must stay unset: stored as zero, it would replace monto as the principal and remove the
    // interest.
    if (!sinMora.isNull()) c.montoSinMora = Currency::FromVariant(sinMora);
    c.primerVto = ComoFecha(q.Valor(QStringLiteral("primerVto")));
    c.segundoVto = ComoFecha(q.Valor(QStringLiteral("segundoVto")));
    c.interes = Currency::FromVariant(q.Valor(QStringLiteral("interes")));
    c.interesVto2 = Currency::FromVariant(q.Valor(QStringLiteral("interesVto2")));
    c.aplicaVto2 = ComoBool(NVL(q.Valor(QStringLiteral("aplicaVto2")), false));
    c.saldado = ComoBool(NVL(q.Valor(QStringLiteral("saldado")), false));
    c.noCapitalizarIntereses = ComoBool(NVL(q.Valor(QStringLiteral("noCapitalizarInteresesCO")), false));
    c.pagado = DineroSql::Leer(q.Valor(QStringLiteral("pagadoEsc")));
    c.pagadoHastaVto = DineroSql::Leer(q.Valor(QStringLiteral("pagadoVtoEsc")));
    c.pagoPosteriorAlVto = NVL(q.Valor(QStringLiteral("posteriores")), 0).toInt() > 0;
    c.baseCalIntereses = DineroSql::Leer(q.Valor(QStringLiteral("baseEsc")));
    return c;
}

QHash<int, TSaldoUnidad> SaldoCargoUF::SaldosUnidades(int idConsorcio, const QDate &fecha, QSqlDatabase db)
{
    if (!db.isValid()) db = TDM::Conexion();
    // The subquery picks one charge per unit, the highest id dated up to fecha, which is why
    // esUltimo is passed as true below.
    TConsulta q(db, QStringLiteral("SELECT %1 FROM CO_Movimientos M JOIN CO_UnidadFuncional U ON U.idUnidadFuncional = M.idUnidadFuncional "
                                   "WHERE U.idConsorcio = :c AND M.idMovimiento = (SELECT MAX(M2.idMovimiento) FROM CO_Movimientos M2 "
                                   "WHERE M2.idUnidadFuncional = M.idUnidadFuncional AND M2.fecha <= :f)")
                        .arg(ColumnasCargo()));
    q.Bind(QStringLiteral("c"), idConsorcio).Bind(QStringLiteral("f"), FechaParaBD(fecha)).Exec();
    const bool parciales = Sesion::ParametrosEmpresa.interesPagosparcialesCO;
    QHash<int, TSaldoUnidad> saldos;
    while (q.Next()) {
        const TCargo c = CargoDeConsulta(q);
        TSaldoUnidad s;
        // A settled unit still gets an entry, with zeros, which tells it apart from a unit without
        // charges.
        if (!c.saldado) {
            const TSaldoCargo r = CalcularSaldoCargo(c, fecha, true, parciales);
            s.saldo = r.saldo;
            s.intereses = r.intereses;
            // Takes out this charge's interest and the interest carried into monto. From the
            // balance -948 with interest -48, monto -1100 and montoSinMora -1000: -900 + 100 =
            // -800. The cap at zero matters when payments cover the principal but not the carried
            // interest: 1050 paid would give +50.
            s.sinIntereses = std::min(Currency(), r.saldo - r.intereses + (c.montoSinMora.value_or(c.monto) - c.monto));
        }
        saldos.insert(c.idUnidadFuncional, s);
    }
    return saldos;
}
