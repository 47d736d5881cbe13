// Sale balances and payments: the balance views against the rule and against
// a computation in C++, the follow-up's arithmetic, colours and menus, the
// initial payment with its receipt number (also with two users numbering at
// once), payments on account, and price adjustments.
#include "Prueba.h"
#include "FixturaVentas.h"
#include "Carrera.h"
#include "sales_cash/rules/AjustePrecioVentaABM.h"
#include "sales_cash/rules/SaldosVentas.h"
#include "sales_cash/rules/SeguimientoDePagosVenta.h"
#include "db/DineroSql.h"
#include "session/Globales.h"
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <memory>

using namespace FixturaVentas;
namespace Seg = SeguimientoDePagosVenta;
namespace Aj = AjustePrecioVentaABM;

namespace {
// Sets just the payment date and the amount paid, and the other plan fields keep their defaults.
// The fixed default date keeps results independent of the day the tests run.
FormaDePagoVentaABM::TItemPlan Pago(const QString &pagado, const QDate &fecha = QDate(2025, 1, 10))
{
    FormaDePagoVentaABM::TItemPlan p;
    p.fechaPago = fecha;
    p.pagado = M(pagado);
    return p;
}

// Reads the view directly, going round SaldosVentas and the follow-up, so a test can hold their
// answers against an independent one.
Currency SaldoVista(int idFormaDePago)
{
    return Currency::FromVariant(Valor(QStringLiteral("SELECT saldo FROM V_SaldosPagosVenta WHERE idFormaDePago = :id"), idFormaDePago));
}

// This is an UPDATE, so the row for company 1 and type 'I' must already exist. The recibo column
// holds the last number taken, not the next: setting 1249 makes the following payment 1250.
void Series(const QVariant &sucursal, const QVariant &numero)
{
    EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = :s, recibo = :n WHERE idEmpresa = 1 AND tipo = 'I'"),
                {{QStringLiteral("s"), sucursal}, {QStringLiteral("n"), numero}});
}
QVariant Contador() { return TConsulta(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).Escalar(); }
// A NULL number comes back as an empty string and so compares equal to QString(). A test that must
// tell NULL from empty text has to query the column itself, as numeracion does.
QString Recibo(int idFormaDePago)
{
    return Valor(QStringLiteral("SELECT nroRecibo FROM FormasDePagoVentas WHERE idFormaDePago = :id"), idFormaDePago).toString();
}
}

// The test functions and their data rows share one database, so each test makes its own sale and
// looks at that sale's rows. The receipt series is shared too, so a test that numbers payments
// must call Series first and not count on what an earlier one left.
class TstPagosVentas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    // Destroys the database at the end of the run, not later together with the test object.
    void cleanupTestCase() { m_base.reset(); }

    // A payment on account paid into the bank is kept as such; one paid in
    // cash is not.
    void pagoACuentaDepositado()
    {
        // The instalment is 1000 and the initial payment 400, which leaves 600 owing: enough room
        // for the two payments of 100 that follow.
        const int c = Cuotas(Venta(Inmueble(1), {QStringLiteral("1000")})).at(0);
        Seg::AsentarPago(c, Pago(QStringLiteral("400")), false);
        Seg::AgregarPagoACuenta(c, QDate(2025, 2, 1), {}, M(QStringLiteral("100")), true);
        // Leaves out the last argument on purpose, to check that a payment counts as cash unless
        // the caller says otherwise.
        Seg::AgregarPagoACuenta(c, QDate(2025, 3, 1), {}, M(QStringLiteral("100")));
        const auto pagos = Seg::PagosACuenta(c);
        QCOMPARE(pagos.size(), 2);
        QVERIFY(pagos[0].depositadoEnBanco);
        QVERIFY(!pagos[1].depositadoEnBanco);
        // Counts in the table as well, so the flag is known to be stored on one row and not just
        // filled in by the reader.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM PagosACuentaDePagoVenta WHERE idPagoVenta = :id AND depositadoEnBanco = 1"), c)
                     .toInt(),
                 1);
    }

    // An instalment's balance through its payments: the view, the reader and
    // the follow-up agree; the last payment's unified balance is the balance.
    void saldos()
    {
        // Two instalments are needed because the end of the test nets the debt of one against the
        // overpayment of the other.
        const int venta = Venta(Inmueble(1), {QStringLiteral("1000"), QStringLiteral("1000")});
        const int c = Cuotas(venta).at(0), otra = Cuotas(venta).at(1);
        QCOMPARE(SaldoVista(c), M(QStringLiteral("1000")));
        Seg::AsentarPago(c, Pago(QStringLiteral("600")), false);
        QCOMPARE(SaldoVista(c), M(QStringLiteral("400")));
        QCOMPARE(SaldosVentas::SaldoDePago(c), M(QStringLiteral("400")));
        // The third argument is the late interest, which raises the debt, and the fourth is the
        // amount paid: 400 + 20 - 300 = 120.
        Seg::AgregarPagoACuenta(c, QDate(2025, 2, 1), M(QStringLiteral("20")), M(QStringLiteral("300")));
        QCOMPARE(SaldoVista(c), M(QStringLiteral("120")));
        const auto pagos = Seg::PagosACuenta(c);
        QCOMPARE(pagos.size(), 1);
        // saldoAlafecha is what was owed before this payment, without its interest (400).
        // saldoUnificado is what remains after it, interest included (120).
        QCOMPARE(pagos[0].saldoAlafecha, M(QStringLiteral("400")));
        QCOMPARE(pagos[0].saldoUnificado, M(QStringLiteral("120")));
        const Seg::TCuota cuota = Seg::Cuota(c);
        // 600 + 300 = 900: the interest of 20 changes the balance but does not count as money
        // paid.
        QCOMPARE(cuota.TotalPagado(), M(QStringLiteral("900")));
        QCOMPARE(cuota.saldo, M(QStringLiteral("120")));
        // Overpaid: settled for every caller.
        Seg::AsentarPago(otra, Pago(QStringLiteral("1100")), false);
        QCOMPARE(SaldoVista(otra), M(QStringLiteral("-100")));
        // The sale's balance is the plain sum of its instalments, and a negative one is not cut to
        // zero: 120 - 100 = 20.
        QCOMPARE(SaldosVentas::SaldoDeVenta(venta), M(QStringLiteral("20")));
        QCOMPARE(Currency::FromVariant(Valor(QStringLiteral("SELECT saldo FROM V_SaldosVentas WHERE idVenta = :id"), venta)),
                 M(QStringLiteral("20")));
        // Asked as of 2030, when an instalment still owing would be long overdue, so green shows
        // that a negative balance counts as settled.
        QCOMPARE(Seg::Color(Seg::Cuota(otra), QDate(2030, 1, 1)), Seg::TColor::Verde);
    }

    // Over many instalments and payments with fractional amounts, the views
    // equal the rule computed in C++ to the ten-thousandth.
    void saldosAlAzar()
    {
        // The seed is fixed, so a failure comes back with the same amounts on the next run.
        QRandomGenerator azar(20250101);
        const int venta = Venta(Inmueble(1), {});
        // Draws raw units of 1/10000 with the upper limit excluded: importe(5000) gives from 0 to
        // 4999.9999. This is what brings in fractions smaller than a cent.
        auto importe = [&](int maximo) { return Currency::FromRaw(azar.bounded(maximo * 10000)); };
        // Expected balance by instalment id, kept up to date as rows go in: amount - initial
        // payment - payments on account + late interest.
        QHash<int, Currency> esperado;
        Currency total;
        // Groups the 5000 inserts into one commit. It has to be confirmed before the views are
        // compared.
        TTransaccion t;
        QList<int> cuotas;
        for (int i = 0; i < 2000; ++i) {
            // About one instalment in three gets an initial payment, and it may exceed the amount:
            // 1000 owed with 2500 paid expects -1500.
            const Currency monto = importe(5000), pagado = azar.bounded(3) == 0 ? importe(3000) : Currency();
            // Inserts straight into the tables because the follow-up would refuse some of these
            // cases, such as a payment on account that leaves a negative balance. The views must
            // be right for whatever is stored.
            TConsulta q(QStringLiteral("INSERT INTO FormasDePagoVentas (idVenta, monto, pagado, idEmpresa) VALUES (:v, :m, :p, 1) "
                                       "RETURNING idFormaDePago"));
            const int id = int(q.Bind(QStringLiteral("v"), venta).Bind(QStringLiteral("m"), monto.ToVariant())
                                   .Bind(QStringLiteral("p"), pagado.ToVariant()).InsertarDevolviendo());
            cuotas << id;
            esperado[id] = monto - pagado;
        }
        for (int i = 0; i < 3000; ++i) {
            // With 3000 payments over 2000 instalments, at least one instalment must get several,
            // so the view's adding up by instalment is put to work.
            const int id = cuotas.at(int(azar.bounded(cuotas.size())));
            const Currency aCuenta = importe(1000), mora = azar.bounded(2) ? importe(50) : Currency();
            EjecutarSQL(QStringLiteral("INSERT INTO PagosACuentaDePagoVenta (idPagoVenta, aCuenta, moraAlafecha, idEmpresa) "
                                       "VALUES (:c, :a, :m, 1)"),
                        {{QStringLiteral("c"), id}, {QStringLiteral("a"), aCuenta.ToVariant()}, {QStringLiteral("m"), mora.ToVariant()}});
            esperado[id] = esperado[id] - aCuenta + mora;
        }
        t.Confirmar();
        // The balance is read in both forms the view offers, the plain column and the scaled one
        // that DineroSql decodes. Both must match to the last decimal.
        TConsulta q(QStringLiteral("SELECT idFormaDePago, saldo, saldoEscalado FROM V_SaldosPagosVenta WHERE idVenta = :v"));
        q.Bind(QStringLiteral("v"), venta).Exec();
        // The count is checked after the loop: without it, a view that returned no rows, or left
        // out instalments without payments, would pass unnoticed.
        int filas = 0;
        while (q.Next()) {
            ++filas;
            const int id = q.Valor(0).toInt();
            QCOMPARE(Currency::FromVariant(q.Valor(1)), esperado.value(id));
            QCOMPARE(DineroSql::Leer(q.Valor(2)), esperado.value(id));
            total += esperado.value(id);
        }
        QCOMPARE(filas, 2000);
        QCOMPARE(SaldosVentas::SaldoDeVenta(venta), total);
        QCOMPARE(Currency::FromVariant(Valor(QStringLiteral("SELECT saldo FROM V_SaldosVentas WHERE idVenta = :id"), venta)), total);
    }

    // Payments on account: the checks, only while owing, only the last one deleted.
    void pagosACuenta()
    {
        const int venta = Venta(Inmueble(1), {QStringLiteral("1000")});
        const int c = Cuotas(venta).at(0);
        Seg::AsentarPago(c, Pago(QStringLiteral("600")), false);
        // 400 + 20 - 450 = -30, so the interest is taken into account before the balance is
        // judged.
        QCOMPARE(Error([&] { Seg::AgregarPagoACuenta(c, QDate(2025, 2, 1), M(QStringLiteral("20")), M(QStringLiteral("450"))); }),
                 QStringLiteral("- El Saldo no puede ser negativo."));
        QCOMPARE(Error([&] { Seg::AgregarPagoACuenta(c, QDate(2025, 2, 1), {}, {}); }),
                 QStringLiteral("- El monto a cuenta debe ser mayor que cero."));
        // 0.004 is above zero at four decimals, yet it gets the same refusal as zero, being less
        // than half a cent.
        QCOMPARE(Error([&] { Seg::AgregarPagoACuenta(c, QDate(2025, 2, 1), {}, M(QStringLiteral("0.004"))); }),
                 QStringLiteral("- El monto a cuenta debe ser mayor que cero."));
        // Confirms that the three refusals above stored nothing.
        QCOMPARE(Seg::PagosACuenta(c).size(), 0);
        const int p1 = Seg::AgregarPagoACuenta(c, QDate(2025, 2, 1), {}, M(QStringLiteral("100")));
        // 400 - 100 - 300 = 0, which settles the instalment, so no further payment on account may
        // be offered.
        const int p2 = Seg::AgregarPagoACuenta(c, QDate(2025, 3, 1), {}, M(QStringLiteral("300")));
        QVERIFY(!Seg::PuedePagarACuenta(Seg::Cuota(c).saldo));
        // Payments must be undone from the newest back. p1 is refused while p2 exists and accepted
        // once p2 is gone.
        QCOMPARE(Error([&] { Seg::EliminarPagoACuenta(c, p1); }), QString::fromUtf8("Solo puede eliminar el último pago registrado."));
        Seg::EliminarPagoACuenta(c, p2);
        Seg::EliminarPagoACuenta(c, p1);
        // Back to 1000 - 600 = 400: deleting payments on account leaves the initial payment alone.
        QCOMPARE(Seg::Cuota(c).saldo, M(QStringLiteral("400")));
        QVERIFY(Seg::PuedePagarACuenta(Seg::Cuota(c).saldo));
    }

    // Totals (a deposit adds to "Total:"), the pay-date text, colours and menu.
    void seguimiento()
    {
        VentaABM::TDatosVenta d;
        const int venta = Venta(Inmueble(1), {QStringLiteral("1000"), QStringLiteral("2000")}, &d);
        // The deposit is written into the sale's row after the sale exists, so it has to be in
        // place before Cabecera reads it.
        EjecutarSQL(QStringLiteral("UPDATE Ventas SET seniaReserva = 500 WHERE idVenta = :v"), {{QStringLiteral("v"), venta}});
        const QList<int> ids = Cuotas(venta);
        Seg::AsentarPago(ids[0], Pago(QStringLiteral("1000"), QDate(2025, 1, 8)), false);
        const Seg::TCabecera cab = Seg::Cabecera(venta);
        QCOMPARE(cab.seniaReserva, M(QStringLiteral("500")));
        const auto cuotas = Seg::Cuotas(venta);
        const Seg::TTotales t = Seg::Totales(cuotas, cab.seniaReserva);
        // 1000 + 2000 + 500 = 3500. The deposit goes into the total but not into paid or balance,
        // so with a deposit those two do not add up to the total (1000 + 2000 = 3000).
        QCOMPARE(t.total, M(QStringLiteral("3500")));
        QCOMPARE(t.pagado, M(QStringLiteral("1000")));
        QCOMPARE(t.saldo, M(QStringLiteral("2000")));
        QVERIFY(t.mostrarSenia);
        // Without a deposit its line is hidden, though the instalments are the same.
        QVERIFY(!Seg::Totales(cuotas, {}).mostrarSenia);
        // The second is due 10/02/2025.
        QCOMPARE(Seg::DisplayFechaPago(cuotas[0], QDate(2025, 3, 1)), QStringLiteral("08/01/2025"));
        QCOMPARE(Seg::DisplayFechaPago(cuotas[1], QDate(2025, 3, 1)), QStringLiteral("Vencido"));
        // The due day itself is still in time: on 10/02 the instalment is pending, and it is
        // overdue once that day has passed.
        QCOMPARE(Seg::DisplayFechaPago(cuotas[1], QDate(2025, 2, 10)), QStringLiteral("Pendiente"));
        QCOMPARE(Seg::Color(cuotas[0], QDate(2025, 3, 1)), Seg::TColor::Verde);
        QCOMPARE(Seg::Color(cuotas[1], QDate(2025, 3, 1)), Seg::TColor::Rojo);
        QCOMPARE(Seg::Color(cuotas[1], QDate(2025, 2, 10)), Seg::TColor::Negro);
        // Works on a copy to take away the due date. An unpaid instalment with nothing to be late
        // for stays black.
        Seg::TCuota sinVto = cuotas[1];
        sinVto.fechaVto = {};
        QCOMPARE(Seg::Color(sinVto, QDate(2025, 2, 10)), Seg::TColor::Negro);

        // In the menu the plain fields say whether an action is enabled and the ver ones whether
        // it is shown. The unpaid instalment shows the settlement action but disabled.
        const Seg::TMenu impaga = Seg::Menu(&cuotas[1], true);
        QVERIFY(impaga.asentarPago && impaga.modificarPago && !impaga.pagosACuenta && !impaga.eliminarPagos && !impaga.liquidar);
        const Seg::TMenu paga = Seg::Menu(&cuotas[0], true);
        QVERIFY(!paga.asentarPago && paga.pagosACuenta && paga.eliminarPagos && paga.imprimirRecibo && paga.liquidar);
        QVERIFY(!paga.deshacerLiquidacion);
        // An instalment not settled to the owner shows no undoing of it.
        QVERIFY(impaga.verLiquidar && !impaga.verDeshacerLiquidacion && paga.verLiquidar && !paga.verDeshacerLiquidacion);
        // With the second argument false, settling and undoing it are hidden altogether, even for
        // a paid instalment that could otherwise be settled.
        const Seg::TMenu sinNumeros = Seg::Menu(&cuotas[0], false);
        QVERIFY(!sinNumeros.liquidar && !sinNumeros.verLiquidar && !sinNumeros.verDeshacerLiquidacion);
        Seg::SetLiquidado(ids[0], true);
        // Read again because cuotas was loaded before the change and still says the instalment is
        // not settled to the owner.
        const Seg::TCuota liquidada = Seg::Cuota(ids[0]);
        QVERIFY(liquidada.liquidado);
        QVERIFY(Seg::Menu(&liquidada, true).deshacerLiquidacion && !Seg::Menu(&liquidada, true).liquidar);
        QVERIFY(Seg::Menu(&liquidada, true).verDeshacerLiquidacion && !Seg::Menu(&liquidada, true).verLiquidar);
        QCOMPARE(Error([&] { Seg::ModificarFormaDePago(ids[0], Item(QStringLiteral("x"), QStringLiteral("5"))); }),
                 QString::fromUtf8("No es posible modificar una cuota con pagos imputados"));
        // The second instalment has no payments, so its plan may change. The new amount must be
        // stored without marking it as paid, hence the check on the date.
        Seg::ModificarFormaDePago(ids[1], Item(QStringLiteral("Cuota final"), QStringLiteral("2500")));
        QCOMPARE(Seg::Cuota(ids[1]).monto, M(QStringLiteral("2500")));
        QVERIFY(!Seg::Cuota(ids[1]).fechaPago.isValid());
    }

    // Receipt numbers of initial payments: none without the setting or
    // without a series, consecutive with it, never reused after clearing; a
    // second initial payment from a stale window is refused and takes none.
    void numeracion_data()
    {
        QTest::addColumn<bool>("numerar");
        QTest::addColumn<QVariant>("sucursal");
        QTest::addColumn<QVariant>("contador");
        QTest::addColumn<QStringList>("numeros");
        QTest::addColumn<QVariant>("contadorFinal");
        // The three numbers belong to the first instalment, the second, and the second again after
        // it is cleared. With numbering off the counter must stay at 1249 even though a series
        // exists.
        QTest::newRow("sin numerar") << false << QVariant(3) << QVariant(1249) << QStringList{QString(), QString(), QString()}
                                     << QVariant(1249);
        // The branch is padded to four digits and the number to eight. Starting at 1249, three
        // accepted payments end at 1252, so the refused one in between must not advance it.
        QTest::newRow("serie 3") << true << QVariant(3) << QVariant(1249)
                                 << QStringList{"0003-00001250", "0003-00001251", "0003-00001252"} << QVariant(1252);
        // Here -1 in both columns means the series is not defined: payments are accepted without a
        // number and the counter stays at -1.
        QTest::newRow("serie sin definir") << true << QVariant(-1) << QVariant(-1) << QStringList{QString(), QString(), QString()}
                                           << QVariant(-1);
    }
    void numeracion()
    {
        QFETCH(bool, numerar);
        QFETCH(QVariant, sucursal);
        QFETCH(QVariant, contador);
        QFETCH(QStringList, numeros);
        QFETCH(QVariant, contadorFinal);
        // Set on each row, because the previous row has moved the shared counter.
        Series(sucursal, contador);
        const QList<int> ids = Cuotas(Venta(Inmueble(1), {QStringLiteral("100"), QStringLiteral("100")}));
        QCOMPARE(Seg::AsentarPago(ids[0], Pago(QStringLiteral("100")), numerar), numeros[0]);
        QCOMPARE(Recibo(ids[0]), numeros[0]);
        // Paying the same instalment twice stands for the stale window. The next payment must then
        // get 0003-00001251, which shows the refusal used up no number.
        QCOMPARE(Error([&] { Seg::AsentarPago(ids[0], Pago(QStringLiteral("100")), numerar); }), Seg::MensajeYaAsentado());
        // Pays 50 of 100 so that something is still owed and the payment on account below is
        // accepted.
        QCOMPARE(Seg::AsentarPago(ids[1], Pago(QStringLiteral("50")), numerar), numeros[1]);
        // Cleared and paid again: the next number, never the old one.
        Seg::AgregarPagoACuenta(ids[1], QDate(2025, 2, 1), {}, M(QStringLiteral("0.5")));
        // Clearing removes the payments on account as well and sets the receipt number to NULL,
        // not to empty text, so the column is queried directly.
        Seg::EliminarPagos(ids[1]);
        QCOMPARE(Contar(QStringLiteral("PagosACuentaDePagoVenta"), QStringLiteral("idPagoVenta = %1").arg(ids[1])), 0);
        QVERIFY(Valor(QStringLiteral("SELECT nroRecibo FROM FormasDePagoVentas WHERE idFormaDePago = :id"), ids[1]).isNull());
        QCOMPARE(Seg::AsentarPago(ids[1], Pago(QStringLiteral("100")), numerar), numeros[2]);
        QCOMPARE(Contador().toInt(), contadorFinal.toInt());
    }

    // Two users taking initial-payment numbers at once, 200 each: 400
    // distinct consecutive numbers.
    void numeracionALaVez()
    {
        // Starting from zero, the numbers expected are exactly 1 to 400.
        Series(1, 0);
        QList<int> ids;
        for (int i = 0; i < 4; ++i) ids << Cuotas(Venta(Inmueble(1), QStringList(100, QStringLiteral("10"))));
        QList<int> propias = ids.mid(0, 200), ajenas = ids.mid(200);
        // Each call of the first function pays one instalment and takes it out of propias. However
        // many were paid during the race, the loop after it pays those left, so the total is 400
        // either way.
        const QString error = Carrera::SegundoUsuario(
            [&] { Seg::AsentarPago(propias.takeFirst(), Pago(QStringLiteral("10")), true); },
            [&] {
                for (int id : ajenas) Seg::AsentarPago(id, Pago(QStringLiteral("10")), true);
            });
        QCOMPARE(error, QString());
        for (int id : propias) Seg::AsentarPago(id, Pago(QStringLiteral("10")), true);
        // The set drops repeats, so 400 entries mean no number was given twice. Finding 1 to 400
        // in it and the counter at 400 also rules out gaps.
        QSet<QString> vistos;
        for (int id : ids) vistos.insert(Recibo(id));
        QCOMPARE(vistos.size(), 400);
        for (int n = 1; n <= 400; ++n) QVERIFY(vistos.contains(QStringLiteral("0001-%1").arg(n, 8, 10, QLatin1Char('0'))));
        QCOMPARE(Contador().toInt(), 400);
    }

    // A failed initial payment takes no number.
    void pagoFallidoSinNumero()
    {
        Series(2, 10);
        const int c = Cuotas(Venta(Inmueble(1), {QStringLiteral("100")})).at(0);
        {
            // Updates to the series table fail while this object lives. The inner block ends it
            // before the last payment, which has to succeed.
            FixturaCiclo::TFallaAlModificar falla(QStringLiteral("SeriesRecibos"));
            QVERIFY(Error([&] { Seg::AsentarPago(c, Pago(QStringLiteral("100")), true); }).contains(QStringLiteral("falla provocada")));
        }
        // The payment is undone together with its number: the instalment has no pay date, so it
        // can be paid again.
        QVERIFY(!Seg::Cuota(c).fechaPago.isValid());
        QCOMPARE(Contador().toInt(), 10);
        // Gets 11, the number right after the counter's 10, so the failed attempt left no gap.
        QCOMPARE(Seg::AsentarPago(c, Pago(QStringLiteral("100")), true), QStringLiteral("0002-00000011"));
    }

    // Price adjustments: the origin is what is still owed, the lines chain,
    // each open instalment gets final / n in whole units (halves to even),
    // settled ones keep their amount.
    void ajustes_data()
    {
        QTest::addColumn<QStringList>("montos");
        QTest::addColumn<int>("pagadas");
        QTest::addColumn<QStringList>("porcentajes");
        QTest::addColumn<QString>("final"); // typed over the lines' result when not empty
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("valorFinal");
        QTest::addColumn<QString>("porCuota"); // at 1/10000
        QTest::addColumn<QString>("nuevo");
        // 6 x 2000 = 12000, plus 10% = 13200, divided by 6 = 2200.
        QTest::newRow("6 x 2000 al 10") << QStringList(6, QStringLiteral("2000")) << 0 << QStringList{"10"} << QString()
                                        << "12000" << "13200" << "2200" << "2200";
        // The six paid instalments are left out of both the origin and the division: 6 x 1000 =
        // 6000, plus 10% = 6600, over 6 = 1100.
        QTest::newRow("12 x 1000 con 6 pagas") << QStringList(12, QStringLiteral("1000")) << 6 << QStringList{"10"} << QString()
                                               << "6000" << "6600" << "1100" << "1100";
        // 1000 / 3 is stored as 333 each. The unit lost is not spread over the instalments, so the
        // next adjustment starts from 3 x 333 = 999, not from 1000.
        QTest::newRow("1000 en 3") << QStringList(3, QStringLiteral("100")) << 0 << QStringList{} << "1000" << "300" << "1000"
                                   << "333.3333" << "333";
        // 250.5 is an exact half and goes down to the even 250. The next row has 251.5, which goes
        // up to the even 252.
        QTest::newRow("501 en 2") << QStringList(2, QStringLiteral("100")) << 0 << QStringList{} << "501" << "200" << "501" << "250.5"
                                  << "250";
        QTest::newRow("503 en 2") << QStringList(2, QStringLiteral("100")) << 0 << QStringList{} << "503" << "200" << "503" << "251.5"
                                  << "252";
        // 502.9999 / 2 = 251.49995, which the preview shows as 251.5. The stored amount is 251, so
        // it must be rounded from the exact quotient: rounding the shown figure would give 252.
        QTest::newRow("502,9999 en 2") << QStringList(2, QStringLiteral("100")) << 0 << QStringList{} << "502.9999" << "200"
                                       << "502.9999" << "251.5" << "251";
        // The second 10% applies to the first line's result: 12000, 13200, 14520. Both on the
        // origin would give 14400.
        QTest::newRow("10 y 10 encadenados") << QStringList(6, QStringLiteral("2000")) << 0 << QStringList{"10", "10"} << QString()
                                             << "12000" << "14520" << "2420" << "2420";
    }
    void ajustes()
    {
        QFETCH(QStringList, montos);
        QFETCH(int, pagadas);
        QFETCH(QStringList, porcentajes);
        QFETCH(QString, final);
        QFETCH(QString, origen);
        QFETCH(QString, valorFinal);
        QFETCH(QString, porCuota);
        QFETCH(QString, nuevo);
        const int venta = Venta(Inmueble(1), montos);
        const QList<int> ids = Cuotas(venta);
        for (int i = 0; i < pagadas; ++i) Seg::AsentarPago(ids[i], Pago(montos[i]), false);
        Aj::TAjuste a = Aj::Nuevo(venta);
        QCOMPARE(a.valorOrigen, M(origen));
        QCOMPARE(a.idMonedaRef, 2);
        QList<Aj::TLinea> lineas;
        for (const QString &p : porcentajes) {
            // UltimoValorFinal gives the last line's result, or the origin while there are no
            // lines. This is how each line starts where the one before ended.
            lineas << Aj::NuevaLinea(QStringLiteral("Índice"), Aj::UltimoValorFinal(lineas, a.valorOrigen), M(p));
            QVERIFY(Aj::ValidarLinea(lineas.last()).isEmpty());
        }
        a.valorFinal = final.isEmpty() ? Aj::UltimoValorFinal(lineas, a.valorOrigen) : M(final);
        QCOMPARE(a.valorFinal, M(valorFinal));
        // The preview is asked for before confirming, while the instalments still have their old
        // amounts, and its figure per instalment keeps four decimals.
        const Aj::TVistaPrevia v = Aj::VistaPrevia(venta, a.valorFinal);
        QCOMPARE(v.cuotasPendientes, montos.size() - pagadas);
        QCOMPARE(v.importePorCuota, M(porCuota));
        Aj::Confirmar(a, lineas);
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(Currency::FromVariant(Valor(QStringLiteral("SELECT monto FROM FormasDePagoVentas WHERE idFormaDePago = :id"), ids[i])),
                     i < pagadas ? M(montos[i]) : M(nuevo));
        const auto historial = Aj::Historial(venta);
        QCOMPARE(historial.size(), 1);
        QCOMPARE(historial[0].valorOrigen, M(origen));
        QCOMPARE(historial[0].valorFinal, M(valorFinal));
        // With a typed final value there are no lines at all, and the adjustment must still be
        // kept in the history.
        QCOMPARE(Aj::Lineas(historial[0].idAjuste).size(), lineas.size());
        // The next adjustment starts from the stored amounts.
        QCOMPARE(Aj::Nuevo(venta).valorOrigen, M(nuevo) * (montos.size() - pagadas));
    }

    void ajusteSinConcepto()
    {
        // A concept made of one space counts as missing. NuevaLinea builds the line anyway, and it
        // is ValidarLinea that reports it.
        QCOMPARE(Aj::ValidarLinea(Aj::NuevaLinea(QStringLiteral(" "), M("100"), M("5"))),
                 QStringList{QStringLiteral("- Falta indicar el concepto.")});
        QCOMPARE(Aj::NuevaLinea(QStringLiteral("x"), M("100"), M("5")).valorFinal, M("105"));
        QCOMPARE(Aj::Historial(Venta(Inmueble(1), {QStringLiteral("1")})).size(), 0);
    }

    // A failure at the instalment update leaves no adjustment and no line.
    void ajusteFallido()
    {
        const int venta = Venta(Inmueble(1), QStringList(3, QStringLiteral("1000")));
        Aj::TAjuste a = Aj::Nuevo(venta);
        const QList<Aj::TLinea> lineas{Aj::NuevaLinea(QStringLiteral("Índice"), a.valorOrigen, M("10"))};
        a.valorFinal = lineas.last().valorFinal;
        // Counted before and compared after, rather than against zero, because earlier tests leave
        // adjustments in the same tables.
        const int ajustes = Contar(QStringLiteral("AjustesPrecioVenta")), detalle = Contar(QStringLiteral("AjustesPrecioVentaDet"));
        {
            FixturaCiclo::TFallaAlModificar falla(QStringLiteral("FormasDePagoVentas"));
            QVERIFY(Error([&] { Aj::Confirmar(a, lineas); }).contains(QStringLiteral("falla provocada")));
        }
        QCOMPARE(Contar(QStringLiteral("AjustesPrecioVenta")), ajustes);
        QCOMPARE(Contar(QStringLiteral("AjustesPrecioVentaDet")), detalle);
        // The origin is worked out again from the stored instalments: 3 x 1000 = 3000 shows that
        // none of them took the new amount.
        QCOMPARE(Aj::ValorOrigen(venta), M("3000"));
    }

    // Against a read-only database every write is refused and nothing changes.
    void soloLectura()
    {
        // The series and the sale must be prepared before the read-only block, since the fixture
        // could not write them inside it.
        Series(1, 5);
        const int venta = Venta(Inmueble(1), {QStringLiteral("1000")});
        const int c = Cuotas(venta).at(0);
        {
            FixturaCiclo::TSoloLectura lectura;
            QVERIFY(!Error([&] { Seg::AsentarPago(c, Pago(QStringLiteral("1000")), true); }).isEmpty());
            QVERIFY(!Error([&] { Seg::AgregarPagoACuenta(c, QDate(2025, 1, 1), {}, M("1")); }).isEmpty());
            // Nuevo just reads, so it must work here. It is left outside Error so that a failure
            // in it breaks the test instead of passing for the expected refusal.
            Aj::TAjuste a = Aj::Nuevo(venta);
            QVERIFY(!Error([&] { Aj::Confirmar(a, {}); }).isEmpty());
        }
        QVERIFY(!Seg::Cuota(c).fechaPago.isValid());
        QCOMPARE(Contador().toInt(), 5);
        QCOMPARE(Contar(QStringLiteral("AjustesPrecioVenta"), QStringLiteral("idVenta = %1").arg(venta)), 0);
    }
};

// The class is declared in a .cpp, so the moc output included below is needed for its meta-object
// to link.
HALVORIN_PRUEBA_SIN_VENTANAS(TstPagosVentas)
#include "tst_pagos_ventas.moc"
