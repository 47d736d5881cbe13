// The helpers every collection, owner payment and receipt share: the
// proportional parts, the commissions, the month lengths, the contract's end
// month, and the sums of a payment's lines by kind in both forms (stored
// lines and the engine's lines in memory), with the one place where a null
// flag is read differently.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "base/Error.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "contracts/rules/Alquiler.h"
#include <QTest>
#include <functional>

using namespace FuncionesCobranzas;

namespace {
Currency D(const char *texto) { return Currency::Parse(QString::fromLatin1(texto)); }
}

// The rounding, calendar and contract tests work on values in memory. Those that sum lines or read
// the catalogue create a TBaseDePrueba first, since the helpers they call query the stored payment
// or the catalogue.
class TstFuncionesCobranzas : public QObject {
    Q_OBJECT
private slots:
    void proporcionales_data()
    {
        QTest::addColumn<QString>("regla");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QString>("esperado");
        // One rounding at the end: 100,000 / 31 rounded first would give 45,161.2910.
        QTest::newRow("días antes") << "antes" << "100000" << QDate(2024, 1, 15) << "45161.2903";
        // Counting the start day itself turns 14 days into 15: 100,000 x 15 / 31 = 48,387.0968.
        QTest::newRow("con el día") << "conDia" << "100000" << QDate(2024, 1, 15) << "48387.0968";
        // The end day belongs to the contract, so the 14th leaves 31 - 14 = 17 days: 100,000 x 17
        // / 31 = 54,838.7097. The termination rule in the next row has to give the same figure.
        QTest::newRow("días después") << "fin" << "100000" << QDate(2025, 3, 14) << "54838.7097";
        QTest::newRow("rescisión") << "rescision" << "100000" << QDate(2025, 3, 14) << "54838.7097";
        QTest::newRow("empieza el 1") << "antes" << "100000" << QDate(2024, 6, 1) << "0";
        // The divisor is the real length of the month: 29,000 x 14 / 29 = 14,000. A fixed 28 or 30
        // days would not give this round figure.
        QTest::newRow("febrero bisiesto") << "antes" << "29000" << QDate(2024, 2, 15) << "14000";
    }
    void proporcionales()
    {
        QFETCH(QString, regla);
        QFETCH(QString, monto);
        QFETCH(QDate, fecha);
        QFETCH(QString, esperado);
        const Currency m = Currency::Parse(monto);
        Currency r;
        // The name in the data row chooses the function, and the flag of CalcularProporcionalDias
        // says whether the day of the date is counted.
        if (regla == QLatin1String("antes")) r = CalcularProporcionalDias(false, m, fecha);
        if (regla == QLatin1String("conDia")) r = CalcularProporcionalDias(true, m, fecha);
        if (regla == QLatin1String("fin")) r = CalcularProporcionalFinContrato(m, fecha);
        if (regla == QLatin1String("rescision")) r = CalcularProporcionalRescision(m, fecha);
        QCOMPARE(r, Currency::Parse(esperado));
    }

    void comisiones_data()
    {
        QTest::addColumn<bool>("facturable");
        QTest::addColumn<int>("meses");
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("porcentaje");
        QTest::addColumn<QString>("tope");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("esperado");
        // The monthly commission comes first and is then multiplied by the months: 5 % of 100,000
        // is 5,000, times 24 is 120,000.
        QTest::newRow("24 meses al 5 %") << false << 24 << "0" << "5" << "0" << "100000" << "120000";
        // 1,499.99985 per month: a tie, to the even neighbour, before x 12.
        QTest::newRow("empate por mes") << false << 12 << "0" << "4.5" << "0" << "33333.33" << "17999.9976";
        // The same tie with an adjustment: the sum is rounded, 1,499.99995 to 1,500.
        QTest::newRow("empate con ajuste") << false << 1 << "0.0001" << "4.5" << "0" << "33333.33" << "1500";
        // The adjustment is an amount added to each month and not once to the total: (100 + 100) x
        // 2 = 400. Added once, it would give 300.
        QTest::newRow("con ajuste") << false << 2 << "100" << "10" << "0" << "1000" << "400";
        // A cap of zero means no cap, so the whole 80,000 is the base. The rows after it bracket
        // the limit: a cap equal to or above the rent changes nothing, while one of 50,000
        // replaces the rent as the base and gives 5,000.
        QTest::newRow("facturable sin tope") << true << 1 << "0" << "10" << "0" << "80000" << "8000";
        QTest::newRow("tope igual") << true << 1 << "0" << "10" << "80000" << "80000" << "8000";
        QTest::newRow("tope mayor") << true << 1 << "0" << "10" << "100000" << "80000" << "8000";
        QTest::newRow("tope menor") << true << 1 << "0" << "10" << "50000" << "80000" << "5000";
        // A negative cap is neither "no cap" nor a negative base: the commission is exactly zero,
        // where 10 % of -1 would be -0.1.
        QTest::newRow("tope negativo") << true << 1 << "0" << "10" << "-1" << "80000" << "0";
    }
    void comisiones()
    {
        QFETCH(bool, facturable);
        QFETCH(int, meses);
        QFETCH(QString, ajuste);
        QFETCH(QString, porcentaje);
        QFETCH(QString, tope);
        QFETCH(QString, monto);
        QFETCH(QString, esperado);
        // The plain commission takes no cap, so the `tope` column has no effect in rows where
        // `facturable` is false.
        const Currency r = facturable
            ? CalcularComisionFacturable(meses, Currency::Parse(ajuste), Currency::Parse(porcentaje), Currency::Parse(tope),
                                         Currency::Parse(monto))
            : CalcularComision(meses, Currency::Parse(ajuste), Currency::Parse(porcentaje), Currency::Parse(monto));
        QCOMPARE(r, Currency::Parse(esperado));
    }

    void diasDelMes_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<int>("dias");
        // A month outside 1 to 12 gives one day instead of an error. Callers that divide by the
        // result therefore do not divide by zero.
        QTest::newRow("mes 13") << 13 << 2024 << 1;
        QTest::newRow("mes 0") << 0 << 2024 << 1;
        QTest::newRow("febrero 2024") << 2 << 2024 << 29;
        // A century year is a leap year only when 400 divides it, so 2100 has 28 days in February
        // and 2000 has 29.
        QTest::newRow("febrero 2100") << 2 << 2100 << 28;
        QTest::newRow("febrero 2000") << 2 << 2000 << 29;
        QTest::newRow("abril") << 4 << 2023 << 30;
        QTest::newRow("diciembre") << 12 << 2023 << 31;
    }
    void diasDelMes()
    {
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(int, dias);
        QCOMPARE(GetDiasDelMes(mes, anio), dias);
    }

    // The end month, and the part of the billable cap a partial month does
    // not cover; an open-ended contract has no end month.
    void finDeContrato_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<int>("duracion");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<bool>("esFin");
        // Twenty-four months from 15/01/2024 end on 14/01/2026, so January is the last month and
        // February is already outside.
        QTest::newRow("15/01/2024 + 24") << QDate(2024, 1, 15) << 24 << 1 << 2026 << true;
        QTest::newRow("15/01/2024 + 24, febrero") << QDate(2024, 1, 15) << 24 << 2 << 2026 << false;
        // A contract that begins on the 1st ends on the last day of the month before: twelve
        // months from 01/03/2024 end on 28/02/2025. The end month is February, not March.
        QTest::newRow("01/03/2024 + 12") << QDate(2024, 3, 1) << 12 << 2 << 2025 << true;
        // A duration of zero means open-ended. Taken as a real length, it would put the end on the
        // day before the start, 14/03/2024, and March would wrongly count as the end month.
        QTest::newRow("sin límite") << QDate(2024, 3, 15) << 0 << 3 << 2024 << false;
        QTest::newRow("sin límite, mes anterior") << QDate(2024, 3, 15) << 0 << 2 << 2024 << false;
    }
    void finDeContrato()
    {
        QFETCH(QDate, inicio);
        QFETCH(int, duracion);
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(bool, esFin);
        // The start date and the duration are all this rule is given, so the contract is built in
        // memory and no base is needed.
        TAlquiler a;
        a.fecha = inicio;
        a.duracionContrato = duracion;
        QCOMPARE(EsMesFinContrato(mes, anio, a), esFin);
    }

    void descuentoTope_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<int>("duracion");
        QTest::addColumn<int>("nroPago");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<QString>("esperado");
        // The contract starts on the 16th, so 15 of June's 30 days lie before it: half of the
        // 30,000 cap is taken off.
        QTest::newRow("primer mes") << QDate(2024, 6, 16) << 24 << 1 << 6 << 2024 << "15000";
        QTest::newRow("mes intermedio") << QDate(2024, 6, 16) << 24 << 5 << 10 << 2024 << "0";
        // Ends 15/06/2026: 15 of 30 days not covered.
        QTest::newRow("último mes") << QDate(2024, 6, 16) << 24 << 25 << 6 << 2026 << "15000";
        // Open-ended, first instalment: only the first-month rule applies.
        QTest::newRow("sin límite") << QDate(2024, 3, 15) << 0 << 1 << 3 << 2024 << "13548.3871";
    }
    void descuentoTope()
    {
        QFETCH(QDate, inicio);
        QFETCH(int, duracion);
        QFETCH(int, nroPago);
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(QString, esperado);
        TAlquiler a;
        a.fecha = inicio;
        a.duracionContrato = duracion;
        a.Operacion.topeFacturable = D("30000");
        QCOMPARE(CalcularDescuentoTopeProporcional(nroPago, mes, anio, a), Currency::Parse(esperado));
    }

    // One stored payment with a line of every kind; each sum in its database
    // and in-memory forms. The "H" line with a null owner flag is in neither
    // "H" sum on the database and counts as "not handed over" in memory; the
    // "C" line with a null flag likewise for the lines not handed over.
    void sumasDeLineas_data()
    {
        // The amounts are chosen so that a wrong sum tells which line is in or out. The ticket sum
        // of 218 can only be 200 + 7 + 11; the line already handed over, the "F", the one without
        // a code and the billed "H" are left out.
        QTest::addColumn<QString>("suma");
        QTest::addColumn<QString>("enBase");
        QTest::addColumn<QString>("enMemoria");
        QTest::newRow("entregados pagos") << "entregados" << "100" << "100";
        QTest::newRow("en comisión") << "comision" << "200" << "200";
        QTest::newRow("a ticket") << "ticket" << "218" << "218";
        QTest::newRow("sin genérico") << "sinGenerico" << "30" << "30";
        QTest::newRow("por código H") << "codigoH" << "47" << "47";
        QTest::newRow("H a factura") << "hAFactura" << "40" << "40";
        QTest::newRow("H no a factura") << "hNoAFactura" << "0" << "7";
        QTest::newRow("H") << "h" << "40" << "47";
        QTest::newRow("no entregados") << "noEntregados" << "200" << "211";
    }
    void sumasDeLineas()
    {
        QFETCH(QString, suma);
        QFETCH(QString, enBase);
        QFETCH(QString, enMemoria);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        const int pago = FixturaCobranzas::Pago(alquiler, {});
        // Each text is amount, code and three flags, and an empty part is stored as null. The
        // first flag is the one that says the charge was handed over; the 7 and the 11 leave it
        // null, which is what separates the database sums from those in memory.
        for (const char *l : {"100:A:1:0:0", "200:D:0:0:1", "-50:F:0:0:0", "30::::", "40:H:0:1:0", "7:H::0:", "11:C::0:"})
            FixturaCobranzas::Linea(pago, QString::fromLatin1(l));
        const TLineasPago lineas = LineasDePago(pago);
        // Makes sure all seven lines were stored and loaded before any sum is checked; a lost line
        // would otherwise look like a wrong rule.
        QCOMPARE(int(lineas.size()), 7);
        // Each name leads to the database form and, where there is one, its in-memory twin; an
        // empty second function means there is nothing to compare. The lambdas capture the payment
        // and its lines by reference, which is sound because they are called before this function
        // returns.
        const QHash<QString, std::pair<std::function<Currency()>, std::function<Currency()>>> sumas{
            {QStringLiteral("entregados"), {[&] { return GetTotalGastosEntregadosPagos(pago); }, {}}},
            {QStringLiteral("comision"), {[&] { return GetTotalGastosEnComision(pago); }, {}}},
            {QStringLiteral("ticket"), {[&] { return GetTotalGastosATrasladarATicket(pago); },
                                        [&] { return GetTotalGastosATrasladarATicketCDS(lineas, pago); }}},
            {QStringLiteral("sinGenerico"), {[&] { return GetTotalGastosSinGenerico(pago); },
                                             [&] { return GetTotalGastosSinGenericoCDS(lineas, pago); }}},
            {QStringLiteral("codigoH"), {[&] { return GetTotalDetallePorCodigo(pago, TCodigoGastoGenerico::H); }, {}}},
            {QStringLiteral("hAFactura"), {[&] { return GetTotalGastosHAFactura(pago); },
                                           [&] { return GetTotalGastosHAFacturaCDS(lineas, pago); }}},
            {QStringLiteral("hNoAFactura"), {[&] { return GetTotalGastosHNoAFactura(pago); },
                                             [&] { return GetTotalGastosHNoAFacturaCDS(lineas, pago); }}},
            {QStringLiteral("h"), {[&] { return GetTotalGastosH(pago); }, [&] { return GetTotalGastosHCDS(lineas, pago); }}},
            {QStringLiteral("noEntregados"), {[&] { return GetTotalGastosNoEntregados(pago); }, {}}},
        };
        // value() returns a temporary pair, and the const reference keeps it alive for the calls
        // below. A name missing from the table would give two empty functions, and calling the
        // first would throw std::bad_function_call.
        const auto &[bd, memoria] = sumas.value(suma);
        QCOMPARE(bd(), Currency::Parse(enBase));
        if (memoria) QCOMPARE(memoria(), Currency::Parse(enMemoria));
        if (suma == QLatin1String("noEntregados")) {
            // The in-memory twin is the proportional one: every term "before the start day" of instalment 2.
            TAlquiler a;
            a.Cargar(alquiler);
            // In memory the 11 with the null flag joins the 200. With 14 of January's 31 days that
            // is 90.3226 + 4.9677 = 95.2903, while the database form below stays at 90.3226.
            QCOMPARE(GetGastosNoEntregadosProporcionalesCDS(lineas, a, pago, 2),
                     CalcularProporcionalDias(false, D("200"), a.GetFechaInicio())
                         + CalcularProporcionalDias(false, D("11"), a.GetFechaInicio()));
            QCOMPARE(GetGastosNoEntregadosProporcionales(pago, 2), CalcularProporcionalDias(false, D("200"), a.GetFechaInicio()));
        }
    }

    // A line of 3,100 ("A") of a contract that starts on 15/01/2024: the
    // first instalment takes the 17 days from the start, any other the 14
    // before it, always with January's 31 days.
    void proporcionalesDeLineas_data()
    {
        QTest::addColumn<int>("nroPago");
        QTest::addColumn<QString>("esperado");
        // The line is worth 100 for each of January's 31 days, so 17 days give 1,700 and 14 give
        // 1,400. Instalment 24 has a row of its own to show that the last one gets no special
        // treatment.
        QTest::newRow("cuota 1") << 1 << "1700";
        QTest::newRow("última cuota") << 24 << "1400";
        QTest::newRow("otra cuota") << 7 << "1400";
    }
    void proporcionalesDeLineas()
    {
        QFETCH(int, nroPago);
        QFETCH(QString, esperado);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        const int pago = FixturaCobranzas::Pago(alquiler, {});
        FixturaCobranzas::Linea(pago, QStringLiteral("3100:A:0:0:0"));
        FixturaCobranzas::Linea(pago, QStringLiteral("999:H:0:0:0")); // "H" is never proportional to the ticket
        TAlquiler a;
        a.Cargar(alquiler);
        const Currency e = Currency::Parse(esperado);
        // Four routes must agree on the same figure: by payment alone, with the contract passed
        // in, over lines in memory, and the sum of charges not handed over. The 3,100 line
        // qualifies for both kinds of sum because its first flag is 0, and the 999 must stay out
        // of all four.
        QCOMPARE(GetGastosATicketProporcionales(pago, nroPago), e);
        QCOMPARE(GetGastosATicketProporcionales(pago, nroPago, a), e);
        QCOMPARE(GetGastosATicketProporcionalesCDS(LineasDePago(pago), a, pago, nroPago), e);
        QCOMPARE(GetGastosNoEntregadosProporcionales(pago, nroPago, a), e);
    }

    // A payment without lines must add up to a plain zero, although an SQL sum over no rows is
    // null. The check for payments on account is made before and after inserting one, so both
    // answers are seen.
    void sinLineas()
    {
        TBaseDePrueba base;
        const int pago = FixturaCobranzas::Pago(FixturaAlquiler::Contrato(), {});
        QCOMPARE(GetTotalGastosEntregadosPagos(pago), Currency());
        QCOMPARE(GetTotalGastosNoEntregados(pago), Currency());
        QCOMPARE(GetGastosATicketProporcionales(pago, 1), Currency());
        QVERIFY(!TienePagosACuenta(pago));
        FixturaCobranzas::PagoACuenta(pago, QStringLiteral("10"), QStringLiteral("0"));
        QVERIFY(TienePagosACuenta(pago));
    }

    void gastoGenerico()
    {
        TBaseDePrueba base;
        // The lookup ignores case: "f" finds the entry stored as "F". The next check goes the
        // other way, from id to code, with a code of two letters.
        QCOMPARE(GetIdGastoGenerico(QStringLiteral("f")), FixturaCobranzas::IdGenerico(QStringLiteral("F")));
        QCOMPARE(GetCodigoGastoGenerico(FixturaCobranzas::IdGenerico(QStringLiteral("MO"))), QStringLiteral("MO"));
        // An unknown code must raise an error that names it, and not return some id that would
        // then be stored in a line. QFAIL is reached only when nothing was thrown.
        try {
            GetIdGastoGenerico(QStringLiteral("ZZ"));
            QFAIL("un código que el catálogo no tiene no da un id");
        } catch (const EZupel &e) {
            QVERIFY2(e.Mensaje().contains(QStringLiteral("«ZZ»")), qPrintable(e.Mensaje()));
        }
        // An id that matches no currency gives six dots as a name, not an error or an empty text.
        QCOMPARE(GetNombreMonedaAlquiler(-1), QStringLiteral("......"));
        // The kind of code F says what the payments use it for.
        QCOMPARE(FixturaCobranzas::Escalar(QStringLiteral("SELECT descripcion FROM GastosFijosGenericos WHERE codigo = 'F'")).toString(),
                 QStringLiteral("Proporcional y ajuste de precios"));
    }

    void descripcionDelInmueble()
    {
        TBaseDePrueba base;
        TAlquiler a;
        a.Cargar(FixturaAlquiler::Contrato());
        // The second argument selects the form of the description. An unknown value such as 7
        // falls back to the same internal description as 0; 1 adds who rents the property,
        // "Inquilino" being the fixture's tenant, and 2 gives the address form instead.
        QCOMPARE(GetDescripcionInmuebleAlquiler(a, 0), a.Inmueble.GetDescripcionInterna());
        QCOMPARE(GetDescripcionInmuebleAlquiler(a, 7), a.Inmueble.GetDescripcionInterna());
        QCOMPARE(GetDescripcionInmuebleAlquiler(a, 1), a.Inmueble.GetDescripcionInterna() + QStringLiteral(" Alquilado por: Inquilino"));
        QCOMPARE(GetDescripcionInmuebleAlquiler(a, 2), a.Inmueble.GetTipoEnDireccion());
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstFuncionesCobranzas)
#include "tst_funciones_cobranzas.moc"
