// The one rule of a unit charge's interest and balance: the months owed, the
// rate in force, the balance with and without a partial payment's base, and
// the condominium's balance functions, which must answer what the rule
// answers for every unit's latest charge on both engines.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaConsorcios.h"
#include "condominiums/rules/SaldoCargoUF.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include <QRandomGenerator>
#include <QTest>
#include <memory>

using namespace SaldoCargoUF;
using namespace FixturaConsorcio;

namespace {
// Takes the amount as text so expected values such as -60.9 never pass through a binary
// floating-point number.
Currency M(const char *t) { return Currency::Parse(QLatin1String(t)); }
// The text must match dd/MM/yyyy exactly; anything else makes Qt return an invalid date rather
// than fail here.
QDate F(const char *t) { return QDate::fromString(QLatin1String(t), QStringLiteral("dd/MM/yyyy")); }

// A charge of -1 000.00 due 10/03/2024 at 3 %, second due date 15/03 at 5 %
// (applied only when asked).
TCargo Cargo(const char *monto = "-1000")
{
    // Fields not set here keep the defaults of TCargo, so montoSinMora stays empty until a case
    // fills it.
    TCargo c;
    c.monto = M(monto);
    c.primerVto = F("10/03/2024");
    c.segundoVto = F("15/03/2024");
    c.interes = M("3");
    c.interesVto2 = M("5");
    return c;
}

// Stores the charge and returns the new idMovimiento, which Pago needs. The paid amounts, the
// interest base and the late-payment mark of TCargo are not written: on the database side they
// exist only as payment rows, so a test that compares both sides must fill them in the struct
// itself.
int Cargo(int idUnidad, const TCargo &c, const QDate &fecha)
{
    return Insertar(QStringLiteral("INSERT INTO CO_Movimientos (idUnidadFuncional, fecha, concepto, monto, montoSinMora, primerVto, "
                                   "segundoVto, interes, interesVto2, aplicaVto2, saldado, noCapitalizarInteresesCO, idEmpresa) "
                                   "VALUES (:u, :f, 'Cargo', :m, :sm, :v1, :v2, :i1, :i2, :a2, :s, :nc, 1) RETURNING idMovimiento"),
                    {{QStringLiteral("u"), idUnidad},
                     {QStringLiteral("f"), fecha},
                     {QStringLiteral("m"), c.monto.ToVariant()},
                     {QStringLiteral("sm"), c.montoSinMora ? c.montoSinMora->ToVariant() : QVariant(QMetaType::fromType<QString>())},
                     {QStringLiteral("v1"), c.primerVto},
                     {QStringLiteral("v2"), c.segundoVto},
                     {QStringLiteral("i1"), c.interes.ToVariant()},
                     {QStringLiteral("i2"), c.interesVto2.ToVariant()},
                     {QStringLiteral("a2"), c.aplicaVto2 ? 1 : 0},
                     {QStringLiteral("s"), c.saldado ? 1 : 0},
                     {QStringLiteral("nc"), c.noCapitalizarIntereses ? 1 : 0}});
}

// base is the amount later interest is calculated on once this payment is in; the caller works it
// out, nothing here checks it against the charge.
void Pago(int idMovimiento, const QDate &fecha, Currency total, Currency base)
{
    Insertar(QStringLiteral("INSERT INTO CO_PagosMovimiento (idMovimiento, fecha, monto, intereses, total, baseCalInteres, idEmpresa) "
                            "VALUES (:m, :f, :t, '0', :t, :b, 1) RETURNING idPagoMovimiento"),
             {{QStringLiteral("m"), idMovimiento}, {QStringLiteral("f"), fecha}, {QStringLiteral("t"), total.ToVariant()},
              {QStringLiteral("b"), base.ToVariant()}});
}
}

// The first two tests call the rule directly on values in memory; the last two write rows and read
// them back through SaldosUnidades. Slots ending in _data supply the rows for the slot of the same
// name. Q_OBJECT in a .cpp needs the .moc include at the end of the file.
class TstSaldoCargoUF : public QObject {
    Q_OBJECT

private slots:
    void mesesAdeudados_data()
    {
        QTest::addColumn<QDate>("vto");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<int>("meses");
        const QDate v = F("10/03/2024");
        // The due day itself is still on time, and a month counts whole from its first day: 11/03
        // already owes 1, and 10/04 still owes 1.
        QTest::newRow("el día del vencimiento") << v << F("10/03/2024") << 0;
        QTest::newRow("el día siguiente") << v << F("11/03/2024") << 1;
        QTest::newRow("un mes justo") << v << F("10/04/2024") << 1;
        QTest::newRow("un mes y un día") << v << F("11/04/2024") << 2;
        QTest::newRow("dos meses justos") << v << F("10/05/2024") << 2;
        QTest::newRow("dos meses y un día") << v << F("11/05/2024") << 3;
        // Due dates at a month's end: one month after 31/01 falls on 29/02, so that day still owes
        // 1 and 01/03 starts the second month. The second month ends on 31/03, not on 29/03.
        const QDate fin = F("31/01/2024");
        QTest::newRow("31/01 a 29/02") << fin << F("29/02/2024") << 1;
        QTest::newRow("31/01 a 01/03") << fin << F("01/03/2024") << 2;
        QTest::newRow("31/01 a 31/03") << fin << F("31/03/2024") << 2;
        QTest::newRow("31/01 a 01/04") << fin << F("01/04/2024") << 3;
        QTest::newRow("antes del vencimiento") << fin << F("15/01/2024") << 0;
    }
    void mesesAdeudados()
    {
        QFETCH(QDate, vto);
        QFETCH(QDate, fecha);
        QFETCH(int, meses);
        QCOMPARE(MesesAdeudados(vto, fecha), meses);
    }

    // The charge's interest and balance for the cases the agency checks by
    // hand; pago: a payment's date and amount (none when the date is null).
    void saldoCargo_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<bool>("esUltimo");
        QTest::addColumn<bool>("parciales");
        QTest::addColumn<Currency>("intereses");
        QTest::addColumn<Currency>("saldo");
        QTest::addColumn<int>("meses");
        // Simple interest on the amount: 1000 x 3 % x 1 month = 30, and 60 for two months. Debts
        // and interest are negative, so the balance is -1000 - 30 = -1030.
        QTest::newRow("impago, un mes") << "impago" << F("11/03/2024") << true << false << M("-30") << M("-1030") << 1;
        QTest::newRow("impago, dos meses") << "impago" << F("11/04/2024") << true << false << M("-60") << M("-1060") << 2;
        QTest::newRow("impago, sin vencer") << "impago" << F("10/03/2024") << true << false << M("0") << M("-1000") << 0;
        // Past 15/03 the 5 % replaces the 3 % instead of adding to it: 50, not 80. On 14/03, in
        // the next row, the charge is late but the first rate still holds.
        QTest::newRow("segundo vencimiento") << "vto2" << F("16/03/2024") << true << false << M("-50") << M("-1050") << 1;
        QTest::newRow("segundo vencimiento sin vencer") << "vto2" << F("14/03/2024") << true << false << M("-30") << M("-1030") << 1;
        // A charge that is not the unit's latest owes a single month however late it is: more than
        // nine months have passed here, yet the interest is 30.
        QTest::newRow("cargo anterior, un mes") << "impago" << F("30/12/2024") << false << false << M("-30") << M("-1030") << 1;
        // Of the 2030 charged, 30 is earlier interest. Not capitalized, the 3 % runs on 2000 and
        // gives 60; capitalized, in the next row, it runs on 2030 and gives 60.90. Both are added
        // to the full 2030.
        QTest::newRow("no capitalizado") << "noCapitalizado" << F("11/03/2024") << true << false << M("-60") << M("-2090") << 1;
        QTest::newRow("capitalizado") << "capitalizado" << F("11/03/2024") << true << false << M("-60.9") << M("-2090.9") << 1;
        // The 1000 paid in time comes off the amount without arrears, so interest is 3 % of 2000 -
        // 1000 = 30, while the balance is -2030 + 1000 - 30 = -1060.
        QTest::newRow("parcial antes del vto, no capitalizado")
            << "parcialAntes" << F("11/03/2024") << true << false << M("-30") << M("-1060") << 1;
        // With parciales false, a payment after the due date stops the interest: the balance stays
        // at -700, although four months are still reported.
        QTest::newRow("parcial después del vto, base congelada")
            << "parcialDespues" << F("11/06/2024") << true << false << M("0") << M("-700") << 4;
        // With parciales true the remaining base goes on earning interest: 700 x 3 % x 2 months =
        // 42.
        QTest::newRow("parcial después del vto, con interés")
            << "parcialDespues" << F("11/04/2024") << true << true << M("-42") << M("-742") << 2;
        // A settled charge answers zero for everything, months included. An overpaid one, in the
        // next row, keeps its two months and shows the surplus as a positive balance: 1100 - 1000
        // = 100.
        QTest::newRow("saldado") << "saldado" << F("11/04/2024") << true << false << M("0") << M("0") << 0;
        QTest::newRow("pagado de más") << "pagadoDeMas" << F("11/04/2024") << true << false << M("0") << M("100") << 2;
    }
    void saldoCargo()
    {
        QFETCH(QString, caso);
        QFETCH(QDate, fecha);
        QFETCH(bool, esUltimo);
        QFETCH(bool, parciales);
        QFETCH(Currency, intereses);
        QFETCH(Currency, saldo);
        QFETCH(int, meses);
        TCargo c = Cargo();
        if (caso == u"vto2") c.aplicaVto2 = true;
        if (caso == u"noCapitalizado" || caso == u"capitalizado") {
            c.monto = M("-2030");
            c.montoSinMora = M("-2000");
            c.noCapitalizarIntereses = caso == u"noCapitalizado";
        }
        if (caso == u"parcialAntes") {
            c.monto = M("-2030");
            c.montoSinMora = M("-2000");
            c.noCapitalizarIntereses = true;
            // A payment made by the due date counts in both totals; pagadoHastaVto is a part of
            // pagado, not an addition to it.
            c.pagado = c.pagadoHastaVto = M("1000");
            c.baseCalIntereses = M("-1030");
        }
        if (caso == u"parcialDespues") {
            // pagadoHastaVto is left alone because this payment came late; pagoPosteriorAlVto
            // records that instead.
            c.pagado = M("300");
            c.baseCalIntereses = M("-700");
            c.pagoPosteriorAlVto = true;
        }
        if (caso == u"saldado") c.saldado = true;
        if (caso == u"pagadoDeMas") c.pagado = M("1100");
        const TSaldoCargo r = CalcularSaldoCargo(c, fecha, esUltimo, parciales);
        QCOMPARE(r.intereses, intereses);
        QCOMPARE(r.saldo, saldo);
        QCOMPARE(r.meses, meses);
    }

    // S, I and N of the unpaid charge at 16/03 with the second due date: the
    // balance, the interest and the debt without it.
    void funcionesDeSaldo()
    {
        TBaseDePrueba base;
        const int c = Consorcio(QStringLiteral("Funciones"));
        const int u = Unidad(c, 1, Persona(QStringLiteral("Dueño")));
        const int sinCargo = Unidad(c, 2, Persona(QStringLiteral("Otro")));
        TCargo cargo = Cargo();
        cargo.aplicaVto2 = true;
        cargo.montoSinMora = cargo.monto;
        Cargo(u, cargo, F("01/03/2024"));
        const auto saldos = SaldosUnidades(c, F("16/03/2024"));
        // Checked before indexing, since reading a missing key of a const Qt container yields a
        // default value instead of an error.
        QVERIFY(saldos.contains(u));
        // A unit without charges must be absent, not present with a zero balance.
        QVERIFY(!saldos.contains(sinCargo));
        QCOMPARE(saldos[u].saldo, M("-1050"));
        QCOMPARE(saldos[u].intereses, M("-50"));
        QCOMPARE(saldos[u].sinIntereses, M("-1000"));
        // Before the charge's date the unit has no balance.
        QVERIFY(SaldosUnidades(c, F("29/02/2024")).isEmpty());
        // Once only interest is owed the debt without it is 0.
        const int tercera = Unidad(c, 3, Persona(QStringLiteral("Tercero")));
        // A charge of 1030 that includes 30 of earlier interest. Paying 1000 leaves -30 in the
        // balance and 0 without interest; 09/03 is before the due date, so no new interest blurs
        // the figures.
        TCargo conMora = cargo;
        conMora.monto = M("-1030");
        conMora.montoSinMora = M("-1000");
        Pago(Cargo(tercera, conMora, F("01/03/2024")), F("05/03/2024"), M("1000"), M("0"));
        const auto despues = SaldosUnidades(c, F("09/03/2024"));
        QCOMPARE(despues[tercera].saldo, M("-30"));
        QCOMPARE(despues[tercera].sinIntereses, M("0"));
    }

    // The balance functions agree with the rule on the latest charge of each
    // unit, over random histories, on both engines; the latest charge is the
    // highest id dated on or before the date.
    void funcionesIgualAlRegla_data()
    {
        QTest::addColumn<bool>("parciales");
        QTest::newRow("base congelada") << false;
        QTest::newRow("interés sobre parciales") << true;
    }
    void funcionesIgualAlRegla()
    {
        QFETCH(bool, parciales);
        TBaseDePrueba base;
        // SaldosUnidades takes no such argument, so the setting must equal the parciales value
        // passed to CalcularSaldoCargo below, or the two sides would follow different rules.
        Sesion::ParametrosEmpresa.interesPagosparcialesCO = parciales;
        // Fixed seeds make a failure repeatable. Adding, removing or reordering a draw changes the
        // histories that follow it.
        QRandomGenerator azar(parciales ? 7 : 11);
        const int c = Consorcio(QStringLiteral("Azar"));
        const QDate fecha = F("20/06/2024");
        struct TEsperado {
            TCargo cargo;
            QDate fechaCargo;
        };
        QHash<int, TEsperado> ultimo;
        for (int n = 1; n <= 12; ++n) {
            const int u = Unidad(c, n, Persona(QStringLiteral("Dueño %1").arg(n)));
            // The upper bound is exclusive, so a unit gets 0 to 3 charges; one with none must not
            // appear in the result.
            const int cargos = int(azar.bounded(4));
            for (int k = 0; k < cargos; ++k) {
                TCargo cg = Cargo();
                cg.monto = Currency::FromRaw(-qint64(azar.bounded(1, 50000000)));
                if (azar.bounded(2)) cg.montoSinMora = cg.monto + Currency::FromRaw(qint64(azar.bounded(0, 300000)));
                cg.noCapitalizarIntereses = azar.bounded(2);
                cg.aplicaVto2 = azar.bounded(2);
                cg.saldado = azar.bounded(5) == 0;
                // Dates run from 01/01 to 18/07/2024, so some charges fall after 20/06 and must be
                // ignored.
                const QDate fc = F("01/01/2024").addDays(int(azar.bounded(200)));
                cg.primerVto = fc.addDays(10);
                cg.segundoVto = fc.addDays(15);
                const int id = Cargo(u, cg, fc);
                const int pagos = int(azar.bounded(3));
                for (int p = 0; p < pagos; ++p) {
                    // Up to 39 days after the charge, so payments land on both sides of the due
                    // date. One dated after the balance date still counts in the expected figures.
                    const QDate fp = fc.addDays(int(azar.bounded(40)));
                    const Currency total = Currency::FromRaw(qint64(azar.bounded(1, 3000000)));
                    const Currency b = azar.bounded(2) ? cg.monto + total : Currency();
                    Pago(id, fp, total, b);
                    cg.pagado += total;
                    // The due date itself counts as paid in time.
                    if (fp <= cg.primerVto) cg.pagadoHastaVto += total;
                    else cg.pagoPosteriorAlVto = true;
                    // Overwritten on purpose on each pass: the base of the payment inserted last
                    // wins, even when its date is earlier than that of the one before.
                    cg.baseCalIntereses = b;
                }
                cg.idMovimiento = id;
                // The highest id wins, not the latest date: a later row with an earlier date still
                // replaces the previous one.
                if (fc <= fecha && (!ultimo.contains(u) || ultimo[u].cargo.idMovimiento < id)) ultimo[u] = {cg, fc};
            }
        }
        const auto saldos = SaldosUnidades(c, fecha);
        QList<int> obtenidas = saldos.keys(), esperadas = ultimo.keys();
        // Hash order is arbitrary, so both key lists are sorted; comparing them whole catches
        // missing units as well as extra ones.
        std::sort(obtenidas.begin(), obtenidas.end());
        std::sort(esperadas.begin(), esperadas.end());
        QCOMPARE(obtenidas, esperadas);
        for (auto it = ultimo.cbegin(); it != ultimo.cend(); ++it) {
            // esUltimo is true because the hash holds just the latest charge of each unit.
            const TSaldoCargo r = CalcularSaldoCargo(it->cargo, fecha, true, parciales);
            QVERIFY2(saldos.contains(it.key()), qPrintable(QString::number(it.key())));
            QCOMPARE(saldos[it.key()].saldo, r.saldo);
            QCOMPARE(saldos[it.key()].intereses, r.intereses);
        }
        Sesion::ParametrosEmpresa.interesPagosparcialesCO = false;
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstSaldoCargoUF)
#include "tst_saldo_cargo_uf.moc"
