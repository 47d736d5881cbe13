// Payments on account of a tenant payment that kept a balance: the figures
// proposed to the clerk (balance rounded half up to cents, interest from
// the due date, the whole debt as the amount), their refusals, the save
// that leaves the payment settled, and the delete of the last one only.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "collections/rules/PagosACuenta.h"
#include "collections/rules/Saldos.h"
#include <QTest>

using namespace FixturaCobranzas;

namespace {
// Amounts are written as text so that four-decimal figures such as 2234.5649 reach Currency
// without passing through a double.
Currency D(const QString &texto) { return Currency::Parse(texto); }

// A paid payment for March 2024 (next due date 10/04/2024) of a contract at
// 0.5 % a day from day 1.
int PagoDeMarzo(int alquiler, const QString &total, const QString &aCuenta)
{
    // The balance of the payment is total less aCuenta. fechaProxVto belongs to the following
    // month, so the due date the tests work with, 10/03/2024, lies one month before it.
    return Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 3}, {QStringLiteral("AnioPagado"), 2024},
                           {QStringLiteral("fecha"), QDate(2024, 3, 5)}, {QStringLiteral("fechaProxVto"), QDate(2024, 4, 10)},
                           {QStringLiteral("total"), total}, {QStringLiteral("aCuenta"), aCuenta}});
}

// Tests set this counter to a known value and read it again after the action, which shows whether
// a receipt number was spent.
int Contador() { return Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(); }
}

// Slots that touch the database create their own TBaseDePrueba before inserting anything; the
// counts without a filter rely on that fresh start. A slot ending in _data feeds its rows to the
// slot of the same name.
class TstPagosACuenta : public QObject {
    Q_OBJECT
private slots:
    // The figures of a new payment on account for a payment whose balance
    // is `total` - `pagado`, dated `fecha`, due 10/03/2024.
    void cifras_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("pagado");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QString>("saldoALaFecha");
        QTest::addColumn<QString>("mora");
        QTest::addColumn<QString>("saldoTotal"); // with interest at `fecha`
        QTest::addColumn<bool>("puedeAgregar");
        // 51 days at 0.5 % would lift 0.0049 to about 0.0061, which rounds to a cent. Expecting 0
        // means the remainder is dropped before interest is added, so it can never grow into a
        // debt.
        QTest::newRow("resto de medio centavo") << "1000.0049" << "1000" << QDate(2024, 4, 20) << "0" << "0" << "0" << false;
        // The proposed balance is in cents, 1234.57, while the total with interest keeps its four
        // decimals, 1234.565. The two columns must not be compared with each other.
        QTest::newRow("medio centavo sube") << "2234.565" << "1000" << QDate(2024, 3, 10) << "1234.57" << "0" << "1234.565" << true;
        QTest::newRow("bajo medio centavo baja") << "2234.5649" << "1000" << QDate(2024, 3, 10) << "1234.56" << "0" << "1234.5649"
                                                 << true;
        QTest::newRow("el día del vencimiento") << "100000" << "60000" << QDate(2024, 3, 10) << "40000" << "0" << "40000" << true;
        QTest::newRow("antes del vencimiento") << "100000" << "60000" << QDate(2024, 3, 2) << "40000" << "0" << "40000" << true;
        // One day late is charged from day 1 of the month, not from the due date: 40,000 x 0.5 % x
        // 11 days = 2,200.
        QTest::newRow("un día después: 11 días") << "100000" << "60000" << QDate(2024, 3, 11) << "40000" << "2200" << "42200" << true;
    }
    void cifras()
    {
        QFETCH(QString, total);
        QFETCH(QString, pagado);
        QFETCH(QDate, fecha);
        QFETCH(QString, saldoALaFecha);
        QFETCH(QString, mora);
        QFETCH(QString, saldoTotal);
        QFETCH(bool, puedeAgregar);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        const int pago = PagoDeMarzo(alquiler, total, pagado);
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        const QDate vto = PagosACuenta::FechaVto(QDate(2024, 4, 10));
        QCOMPARE(vto, QDate(2024, 3, 10));
        const Currency unificado = PagosACuenta::SaldoTotalUnificado(m, pago, fecha);
        QCOMPARE(unificado, D(saldoTotal));
        QCOMPARE(PagosACuenta::PuedeAgregar(unificado), puedeAgregar);
        // The proposal is asked for even in the row where nothing may be added; there every figure
        // has to come out as zero.
        const PagosACuenta::TCifras c = PagosACuenta::Proponer(m, pago, vto, fecha);
        QCOMPARE(c.saldoALaFecha, D(saldoALaFecha));
        QCOMPARE(c.moraALaFecha, D(mora));
        QCOMPARE(c.aCuenta, D(saldoALaFecha) + D(mora)); // the whole debt is proposed
        QCOMPARE(c.saldoUnificado, Currency());
    }

    void validar_data()
    {
        QTest::addColumn<QString>("aCuenta"); // on a balance of 40,000 with 2,200 of interest
        QTest::addColumn<QStringList>("errores");
        QTest::newRow("paga todo: saldo unificado 0") << "42200" << QStringList();
        QTest::newRow("paga una parte") << "10000" << QStringList();
        // 40,000 + 2,200 - 42,200.01 leaves -0.01, so a single cent too much is enough to be
        // refused.
        QTest::newRow("paga de más") << "42200.01" << QStringList{"- El Saldo no puede ser negativo."};
        QTest::newRow("cero") << "0" << QStringList{"- El monto a cuenta debe ser mayor que cero."};
        // The amount is judged after rounding to cents: 0.004 is above zero as typed but becomes
        // 0.00.
        QTest::newRow("0,004: cero en centavos") << "0.004" << QStringList{"- El monto a cuenta debe ser mayor que cero."};
        QTest::newRow("negativo") << "-5" << QStringList{"- El monto a cuenta debe ser mayor que cero."};
    }
    void validar()
    {
        QFETCH(QString, aCuenta);
        QFETCH(QStringList, errores);
        PagosACuenta::TCifras c;
        c.saldoALaFecha = D(QStringLiteral("40000"));
        c.moraALaFecha = D(QStringLiteral("2200"));
        c.aCuenta = D(aCuenta);
        // The resulting balance is derived with the rules' own function, because Validar looks at
        // the figures it is handed and the overpaid row depends on this one being negative.
        c.saldoUnificado = PagosACuenta::SaldoUnificado(c.saldoALaFecha, c.moraALaFecha, c.aCuenta);
        QCOMPARE(PagosACuenta::Validar(c), errores);
    }

    // Refused figures write nothing and spend no number.
    void guardarRechazado()
    {
        TBaseDePrueba base;
        // Starting from 5, a number spent by the refused save would show as 6 at the end.
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 5 WHERE idEmpresa = 1 AND tipo = 'I'"));
        const int alquiler = FixturaAlquiler::Contrato();
        const int pago = PagoDeMarzo(alquiler, QStringLiteral("100000"), QStringLiteral("60000"));
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        // The list has to be opened for this payment before Guardar, since the saved row is
        // expected to appear in m.PagosACuenta().
        m.AbrirPagosACuenta(pago);
        PagosACuenta::TCifras c = PagosACuenta::Proponer(m, pago, QDate(2024, 3, 10), QDate(2024, 3, 11));
        // The proposal already covers the whole 42,200, so one more cent takes the resulting
        // balance below zero.
        c.aCuenta += D(QStringLiteral("0.01"));
        try {
            PagosACuenta::Guardar(m, c, QDate(2024, 3, 11), false);
            QFAIL("un pago a cuenta mayor que la deuda debía rechazarse");
        } catch (const EZupel &e) {
            QCOMPARE(e.Mensaje(), QStringLiteral("- El Saldo no puede ser negativo."));
        }
        QCOMPARE(Contar(QStringLiteral("PagosACuentaDePagoAlquiler")), 0);
        // The refusal must leave the list in memory clean as well as the table, or a later save
        // could carry the rejected row along.
        QCOMPARE(m.PagosACuenta().Filas(), 0);
        QCOMPARE(Contador(), 5);
    }

    // Paying the whole proposal leaves the payment, and the contract, owing
    // nothing, whatever the cents rounding: a new payment may be entered.
    void pagarTodo_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("con mora") << "100000" << QDate(2024, 3, 11);
        // The balance is 1234.565 and the proposal 1234.57, so the tenant pays half a cent more
        // than is owed; that must not end as a negative debt.
        QTest::newRow("medio centavo de más") << "61234.565" << QDate(2024, 3, 10);
        // The balance is 1234.5649 and the proposal 1234.56, so 0.0049 stays unpaid and has to
        // count as nothing.
        QTest::newRow("resto bajo medio centavo") << "61234.5649" << QDate(2024, 3, 10);
    }
    void pagarTodo()
    {
        QFETCH(QString, total);
        QFETCH(QDate, fecha);
        TBaseDePrueba base;
        // The next number after 40 in branch 2 is printed as 0002-00000041: four digits for the
        // branch and eight for the receipt.
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 2, recibo = 40 WHERE idEmpresa = 1 AND tipo = 'I'"));
        const int alquiler = FixturaAlquiler::Contrato();
        const int pago = PagoDeMarzo(alquiler, total, QStringLiteral("60000"));
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        m.AbrirPagosACuenta(pago);
        PagosACuenta::Guardar(m, PagosACuenta::Proponer(m, pago, QDate(2024, 3, 10), fecha), fecha, true, QStringLiteral("09:15"));
        QCOMPARE(m.PagosACuenta().Filas(), 1);
        QCOMPARE(ComoTexto(m.PagosACuenta().Valor(0, QStringLiteral("nroRecibo"))), QStringLiteral("0002-00000041"));
        QCOMPARE(Currency::FromVariant(m.PagosACuenta().Valor(0, QStringLiteral("saldoUnificado"))), Currency());
        // A date well past the due date, so that any remainder still treated as debt would have
        // gathered interest and show up.
        const QDate despues(2024, 6, 30);
        QVERIFY(!PagosACuenta::PuedeAgregar(PagosACuenta::SaldoTotalUnificado(m, pago, despues)));
        Currency deuda;
        // The same question is put through Saldos, which works out the contract's balances by
        // payment; both paths must agree that nothing is owed.
        for (const Saldos::TSaldoPago &s : Saldos::SaldosDePagos(alquiler, despues)) deuda += s.ConMora();
        QCOMPARE(deuda, Currency());
    }

    // Only the last payment on account goes; a refused delete leaves the
    // list as it was saved, nothing pending.
    void eliminar()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 0 WHERE idEmpresa = 1 AND tipo = 'I'"));
        const int alquiler = FixturaAlquiler::Contrato();
        const int pago = PagoDeMarzo(alquiler, QStringLiteral("100000"), QStringLiteral("60000"));
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        m.AbrirPagosACuenta(pago);
        // Both are dated on the due date, so no interest enters: the balance goes from 40,000 to
        // 39,000 and then to 37,000.
        for (const char *monto : {"1000", "2000"}) {
            PagosACuenta::TCifras c = PagosACuenta::Proponer(m, pago, QDate(2024, 3, 10), QDate(2024, 3, 10));
            c.aCuenta = D(QString::fromLatin1(monto));
            PagosACuenta::Guardar(m, c, QDate(2024, 3, 10), false);
        }
        QCOMPARE(m.PagosACuenta().Filas(), 2);
        try {
            // Row 0 is the first one saved, the 1,000; row 1 is the last and the only one that may
            // go.
            PagosACuenta::Eliminar(m, 0);
            QFAIL("solo el último se puede eliminar");
        } catch (const EZupel &e) {
            QCOMPARE(e.Mensaje(), QStringLiteral("Solo puede eliminar el último pago registrado."));
        }
        QCOMPARE(m.PagosACuenta().Filas(), 2);
        // A row left marked as deleted in memory would be written by the next save, although the
        // delete was refused.
        QVERIFY(!m.PagosACuenta().HayCambios());
        PagosACuenta::Eliminar(m, 1);
        QCOMPARE(m.PagosACuenta().Filas(), 1);
        QCOMPARE(Contar(QStringLiteral("PagosACuentaDePagoAlquiler")), 1);
        // Removing the 2,000 gives it back to the balance: 37,000 + 2,000 = 39,000.
        QCOMPARE(m.GetSaldoALaFecha(pago), D(QStringLiteral("39000")));
        QCOMPARE(Contador(), 2); // the deleted one's number stays used
    }
};

// The .moc include that follows is needed because a Q_OBJECT class declared in a .cpp has its
// meta-object code generated apart; it must come after the class.
HALVORIN_PRUEBA_SIN_VENTANAS(TstPagosACuenta)
#include "tst_pagos_a_cuenta.moc"
