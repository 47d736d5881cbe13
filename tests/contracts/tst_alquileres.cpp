// The contract object: its load and null rules, the rules that read payments,
// expenses and concepts, and the date and money rules computed in memory.
// Each case builds its own contract in one database shared by the suite.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaAlquileres.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include <QTest>
#include <functional>
#include <memory>

namespace {
// Amounts are written as text with a decimal point and parsed straight to Currency, so an expected
// value such as 679.0118 never passes through a double.
Currency M(const char *texto) { return Currency::Parse(QLatin1String(texto)); }

// Loads into a fresh object and returns it by value. An EZupel thrown by Cargar passes through to
// the caller, which nulos relies on when it calls this inside its try block.
TAlquiler Cargado(int id)
{
    TAlquiler a;
    a.Cargar(id);
    return a;
}

// A contract in memory only, for the rules that read no table.
TAlquiler EnMemoria(const QDate &fecha, int duracion, const QDate &primerVto = {}, int diaVto = 10)
{
    // Only these four fields are set, and the object never gets the id of a stored contract. A
    // rule tested through it must therefore work from the dates and the duration alone.
    TAlquiler a;
    a.fecha = fecha;
    a.duracionContrato = duracion;
    a.fechaPrimerVto = primerVto;
    a.diaVto = diaVto;
    return a;
}

// The loaded value of a field, as text, for the null-rule table.
QString Campo(const TAlquiler &a, const QString &campo)
{
    // The keys are the column names used by nulos_data, not the member names: "topeFacturable" is
    // read from Operacion, and "NombrePropietario" from nombrePropietario. The map is static, so
    // it is built on the first call and reused for every row.
    static const QMap<QString, std::function<QString(const TAlquiler &)>> lectores{
        {"idRecaudadora", [](const TAlquiler &a) { return QString::number(a.idRecaudadora); }},
        {"diaVtoPropietario", [](const TAlquiler &a) { return QString::number(a.diaVtoPropietario); }},
        {"numCarpeta", [](const TAlquiler &a) { return QString::number(a.numCarpeta); }},
        {"diaInicialCalculoMora", [](const TAlquiler &a) { return QString::number(a.diaInicialCalculoMora); }},
        {"fechaCancelacion", [](const TAlquiler &a) { return a.fechaCancelacion.toString(Qt::ISODate); }},
        {"activo", [](const TAlquiler &a) { return QVariant(a.activo).toString(); }},
        {"sinLimite", [](const TAlquiler &a) { return QVariant(a.sinLimite).toString(); }},
        {"cancelado", [](const TAlquiler &a) { return QVariant(a.cancelado).toString(); }},
        {"descInternaInmueble", [](const TAlquiler &a) { return a.descInternaInmueble; }},
        {"NombrePropietario", [](const TAlquiler &a) { return a.nombrePropietario; }},
        {"porcComisionFacturable", [](const TAlquiler &a) { return a.GetPorcComisionFacturable().ToString(); }},
        {"topeFacturable", [](const TAlquiler &a) { return a.Operacion.topeFacturable.ToString(); }},
        {"ajusteComision", [](const TAlquiler &a) { return a.GetAjusteComision().ToString(); }},
        {"AlquilerGarantizado", [](const TAlquiler &a) { return QVariant(a.AlquilerGarantizado).toString(); }},
    };
    // For a name that is not in the map, value() returns an empty std::function, and calling that
    // throws std::bad_function_call. A new row in nulos_data that expects a default therefore
    // needs a reader here too.
    return lectores.value(campo)(a);
}
}

// Checks the contract rules against a real database and against objects filled by hand. Most cases
// come in pairs: the _data slot lists the rows, and the slot of the same name writes a contract
// through the fixture, adds its payments, expenses or steps, loads it with Cargado and compares
// what the getters return. The date and interest cases skip the database and call the rule on
// plain values. The database lives from initTestCase to cleanupTestCase and nothing clears it
// between rows, so each check must stay tied to the ids its own case created.
class TstAlquileres : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    // Created once, before the first case, since the fixture calls in the cases need a database to
    // write to. Rows pile up from case to case.
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    // Destroys the database at the end of the suite instead of leaving it to the destructor of the
    // test object.
    void cleanupTestCase() { m_base.reset(); }

    // A full row loads every field, with the currency name and the terms.
    void cargar()
    {
        // Only the columns under test are given here. The other values checked below, such as the
        // start on 15/01/2024, the due day 10 and the rent of 50000, are the fixture's own, so
        // changing its defaults breaks this case.
        const int id = FixturaAlquiler::Contrato({{"idRecaudadora", QVariant()}, {"diaVtoPropietario", 12},
                                                  {"porcComisionFacturable", "50"}, {"topeFacturable", "80000"},
                                                  {"ajusteComision", "100.25"}, {"obsOperacion", "Sin mascotas"},
                                                  {"AlquilerGarantizado", 1}, {"diaInicialCalculoMora", 5}},
                                                 QStringLiteral("CA20"));
        // A step reads "from-to:amount:cap": months 13 to 24 add 10000 to the rent and carry a cap
        // of 90000. It is saved before the load because the steps are read together with the
        // contract.
        FixturaAlquiler::Ajuste(id, QStringLiteral("13-24:10000:90000"));
        const TAlquiler a = Cargado(id);
        QCOMPARE(a.idAlquiler, id);
        QCOMPARE(a.GetFechaInicio(), QDate(2024, 1, 15));
        // The stored first due date is earlier than the start, and the load keeps it as it is.
        // Moving it up to 15/01 is the work of the due date rules, as the "sin pagos" row of pagos
        // shows.
        QCOMPARE(a.fechaPrimerVto, QDate(2024, 1, 10));
        QCOMPARE(a.diaVto, 10);
        // The value 12 differs from diaVto on purpose: the owner's day falls back to diaVto only
        // when it is null, so equal values would hide a wrong fallback.
        QCOMPARE(a.diaVtoPropietario, 12);
        QCOMPARE(a.GetDiaInicialCalculoMora(), 5);
        QCOMPARE(a.porcMoraDiario, M("0.5"));
        QCOMPARE(a.Operacion.precio, M("50000"));
        QCOMPARE(a.GetIdMoneda(), 1);
        QCOMPARE(a.GetMoneda(), QStringLiteral("Pesos"));
        QCOMPARE(a.GetPorcComisionInmo(), M("5"));
        QCOMPARE(a.GetPorcComisionFacturable(), M("50"));
        QCOMPARE(a.Operacion.topeFacturable, M("80000"));
        QCOMPARE(a.GetAjusteComision(), M("100.25"));
        QCOMPARE(a.Operacion.Obs, QStringLiteral("Sin mascotas"));
        QCOMPARE(a.AlquilerGarantizado, true);
        QCOMPARE(a.Inmueble.Codigo, QStringLiteral("CA20"));
        QCOMPARE(a.Inquilino.Nombre, QStringLiteral("Inquilino"));
        QCOMPARE(a.Ajustes.Cantidad(), 1);
        // The step keeps its own cap of 90000 beside the contract's 80000. Choosing between them
        // is left to GetTopeFacturableDelMes.
        QCOMPARE(a.Ajustes[0].topeFacturable, M("90000"));
        QVERIFY(!a.EstaRescindido());
    }

    // A null column with a default gives it; one without a default fails
    // the load with a message that names the column.
    void nulos_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QString>("esperado"); // empty with error: the load fails
        QTest::addColumn<bool>("error");
        QTest::newRow("idRecaudadora") << "idRecaudadora" << "-1" << false;
        // The one default here that is taken from another column: the fixture's diaVto is 10, so a
        // null owner's day reads as 10.
        QTest::newRow("diaVtoPropietario toma diaVto") << "diaVtoPropietario" << "10" << false;
        QTest::newRow("numCarpeta") << "numCarpeta" << "0" << false;
        QTest::newRow("diaInicialCalculoMora") << "diaInicialCalculoMora" << "1" << false;
        QTest::newRow("fechaCancelacion") << "fechaCancelacion" << "" << false;
        QTest::newRow("activo") << "activo" << "true" << false;
        QTest::newRow("sinLimite") << "sinLimite" << "false" << false;
        QTest::newRow("cancelado") << "cancelado" << "false" << false;
        QTest::newRow("descInternaInmueble") << "descInternaInmueble" << "" << false;
        QTest::newRow("NombrePropietario") << "NombrePropietario" << "" << false;
        // Currency prints four decimals, so a zero amount reads "0.0000" and not "0".
        QTest::newRow("porcComisionFacturable") << "porcComisionFacturable" << "0.0000" << false;
        QTest::newRow("topeFacturable") << "topeFacturable" << "0.0000" << false;
        QTest::newRow("ajusteComision") << "ajusteComision" << "0.0000" << false;
        QTest::newRow("AlquilerGarantizado") << "AlquilerGarantizado" << "false" << false;
        // These columns have no fallback. Each is set to null in turn, and the column name doubles
        // as the row name; the empty expected text is never compared.
        for (const char *c : {"cantMesesDeposito", "duracionContrato", "diaVto", "fecha", "fechaPrimerVto", "porcMoraDiario",
                              "montoAlquiler", "porcComisionInmo", "idMoneda"})
            QTest::newRow(c) << c << "" << true;
    }
    void nulos()
    {
        QFETCH(QString, columna);
        QFETCH(QString, esperado);
        QFETCH(bool, error);
        // An empty QVariant is bound as NULL. Only the column under test is null, so a failed load
        // can be put down to that column.
        const int id = FixturaAlquiler::Contrato({{columna, QVariant()}});
        if (!error) {
            QCOMPARE(Campo(Cargado(id), columna), esperado);
            return;
        }
        try {
            // The load must throw before QFAIL is reached. QFAIL does not raise an EZupel, so the
            // handler below cannot swallow the failure.
            Cargado(id);
            QFAIL("cargó un alquiler con un dato obligatorio vacío");
        } catch (const EZupel &e) {
            // The column name has to appear between « and », so a message that merely contains the
            // same word elsewhere does not pass.
            QVERIFY2(e.Mensaje().contains(QStringLiteral("«%1»").arg(columna)), qPrintable(e.Mensaje()));
        }
    }

    // A failed load names the contract and leaves the object as it was.
    void cargarFallido()
    {
        const int id = FixturaAlquiler::Contrato();
        FixturaAlquiler::Ajuste(id, QStringLiteral("13-24:10000"));
        const int sinDia = FixturaAlquiler::Contrato({{"diaVto", QVariant()}});
        TAlquiler a = Cargado(id);
        // Two different failures: an id with no row, and a row that exists but lacks a mandatory
        // value. The second can be noticed only after part of the row has been read, so it is the
        // one that would expose a half-filled object.
        for (int otro : {999999, sinDia}) {
            try {
                a.Cargar(otro);
                QFAIL("cargó un alquiler inexistente o incompleto");
            } catch (const EZupel &e) {
                QVERIFY2(e.Mensaje().contains(QString::number(otro)), qPrintable(e.Mensaje()));
            }
            // Cargar must not touch the object until the whole row has proved valid. If it
            // assigned fields while reading, the id, the due day or the list of steps would
            // already belong to the other contract here.
            QCOMPARE(a.idAlquiler, id);
            QCOMPARE(a.diaVto, 10);
            QCOMPARE(a.Ajustes.Cantidad(), 1);
        }
        // A contract that does not exist is an error, not an inactive contract. Compare
        // activoNulo, where the row exists and only the flag is null.
        QVERIFY_THROWS_EXCEPTION(EZupel, EsAlquilerActivo(999999));
    }

    // The rules over the payments. A payment is "nro[-hasta]:pagado:mes/anio:proxVto".
    void pagos_data()
    {
        QTest::addColumn<QStringList>("pagos");
        QTest::addColumn<QDate>("proximoVto");
        QTest::addColumn<QDate>("vtoSiguiente");
        // In these lists index 0 is the answer when only paid rows count and index 1 the answer
        // when unpaid rows count too; pagos() walks them in that order.
        QTest::addColumn<QList<int>>("proximoNro");  // soloPagados true, false
        QTest::addColumn<QList<int>>("ultimoNro");   // soloPagados true, false
        QTest::addColumn<QList<int>>("ultimoMes");   // soloPagados true, false
        QTest::addColumn<QList<int>>("ultimoAnio");  // soloPagados true, false
        QTest::addColumn<bool>("tienePagos");
        // The contract starts on 15/01/2024 with its first due date stored
        // as 10/01: with nothing paid, it is due on its start, never before.
        const QDate primer(2024, 1, 15);
        // With no rows the next number is 1, while the last number, month and year are 0, which
        // stands for "none".
        QTest::newRow("sin pagos") << QStringList{} << primer << primer << QList<int>{1, 1} << QList<int>{0, 0}
                                   << QList<int>{0, 0} << QList<int>{0, 0} << false;
        // Guaranteed months the tenant has not paid: nothing counts as paid,
        // but the next number moves when unpaid rows count.
        QTest::newRow("solo impagos") << QStringList{"1:0:1/2024:2024-02-10", "2:0:2/2024:2024-03-10"} << primer << primer
                                      << QList<int>{1, 3} << QList<int>{0, 0} << QList<int>{0, 0} << QList<int>{0, 0} << false;
        // One payment can cover several instalments. For "3-5" the next number follows the upper
        // end, 5 + 1 = 6, but the last number is the lower end, 3, and its month is that of the
        // row, 3/2024.
        QTest::newRow("pagos 1, 2, 3-5") << QStringList{"1:1:1/2024:2024-02-10", "2:1:2/2024:2024-03-10", "3-5:1:3/2024:2024-06-10"}
                                         << QDate(2024, 6, 10) << QDate(2024, 6, 10) << QList<int>{6, 6} << QList<int>{3, 3}
                                         << QList<int>{3, 3} << QList<int>{2024, 2024} << true;
        // The highest instalment paid is 6, not the 5 that a maximum taken on
        // NroPagoHasta alone would find.
        QTest::newRow("pagos 1, 2, 3-5, 6") << QStringList{"1:1:1/2024:2024-02-10", "2:1:2/2024:2024-03-10",
                                                           "3-5:1:3/2024:2024-06-10", "6:1:6/2024:2024-07-10"}
                                            << QDate(2024, 7, 10) << QDate(2024, 7, 10) << QList<int>{7, 7} << QList<int>{6, 6}
                                            << QList<int>{6, 6} << QList<int>{2024, 2024} << true;
        // A later date on a lower instalment: the next due date is the latest
        // date, the following one comes from the highest instalment.
        QTest::newRow("fecha mayor en cuota menor") << QStringList{"1:1:1/2024:2024-09-10", "2:1:2/2024:2024-03-10"}
                                                    << QDate(2024, 9, 10) << QDate(2024, 3, 10) << QList<int>{3, 3}
                                                    << QList<int>{2, 2} << QList<int>{2, 2} << QList<int>{2024, 2024} << true;
        // The unpaid instalment 2 moves the next number from 2 to 3 and the last number from 1 to
        // 2 when unpaid rows count. The due dates ignore it and stay at 10/02, the date left by
        // the paid instalment 1.
        QTest::newRow("impago despues de pagados") << QStringList{"1:1:1/2024:2024-02-10", "2:0:2/2024:2024-03-10"}
                                                   << QDate(2024, 2, 10) << QDate(2024, 2, 10) << QList<int>{2, 3}
                                                   << QList<int>{1, 2} << QList<int>{1, 2} << QList<int>{2024, 2024} << true;
        // Two rows with the same number: the later one decides.
        QTest::newRow("mismo numero, gana el ultimo") << QStringList{"1:1:12/2023:2024-02-10", "1:1:1/2024:2024-02-11"}
                                                      << QDate(2024, 2, 11) << QDate(2024, 2, 11) << QList<int>{2, 2}
                                                      << QList<int>{1, 1} << QList<int>{1, 1} << QList<int>{2024, 2024} << true;
        // A paid row without a next due date still advances the number to 2, but gives no date, so
        // both due dates fall back to the first one, raised to the start on 15/01.
        QTest::newRow("vto siguiente nulo") << QStringList{"1:1:1/2024:"} << primer << primer << QList<int>{2, 2}
                                            << QList<int>{1, 1} << QList<int>{1, 1} << QList<int>{2024, 2024} << true;
    }
    void pagos()
    {
        QFETCH(QStringList, pagos);
        QFETCH(QDate, proximoVto);
        QFETCH(QDate, vtoSiguiente);
        QFETCH(QList<int>, proximoNro);
        QFETCH(QList<int>, ultimoNro);
        QFETCH(QList<int>, ultimoMes);
        QFETCH(QList<int>, ultimoAnio);
        QFETCH(bool, tienePagos);
        const int id = FixturaAlquiler::Contrato();
        // If a query lost its filter by contract, this payment would show at once: the next number
        // would be 41 and the next due date 10/01/2030.
        FixturaAlquiler::Pago(FixturaAlquiler::Contrato(), QStringLiteral("40:1:1/2030:2030-01-10")); // another contract
        // The rows are inserted in the listed order, and the "mismo numero" case depends on it,
        // because the later of two equal numbers wins.
        for (const QString &p : pagos) FixturaAlquiler::Pago(id, p);
        const TAlquiler a = Cargado(id);
        QCOMPARE(a.GetProximoVencimiento(), proximoVto);
        QCOMPARE(a.GetFechaVtoSiguiente(), vtoSiguiente);
        QCOMPARE(a.TienePagos(), tienePagos);
        for (int i = 0; i < 2; ++i) {
            const bool soloPagados = i == 0;
            QCOMPARE(a.GetProximoNroPago(soloPagados), proximoNro[i]);
            QCOMPARE(a.GetUltimoNroPago(soloPagados), ultimoNro[i]);
            QCOMPARE(a.GetUltimoMesPagado(soloPagados), ultimoMes[i]);
            QCOMPARE(a.GetUltimoAnioPagado(soloPagados), ultimoAnio[i]);
        }
    }

    // Expenses "tipo:monto:montoPagado:cobrarEnNroPago" and concepts "mes/anio:monto[:aplicado]".
    void gastosYConceptos_data()
    {
        QTest::addColumn<QStringList>("gastos");
        QTest::addColumn<QStringList>("conceptos");
        QTest::addColumn<Currency>("enPago2");
        QTest::addColumn<Currency>("saldo");
        QTest::addColumn<Currency>("conceptosMarzo2024");
        QTest::newRow("sin gastos") << QStringList{} << QStringList{} << Currency() << Currency() << Currency();
        // The charge of a payment takes deposits, reservation credits and
        // expenses already paid that kept their number; the balance leaves
        // only deposits out, and an expense without a type is ordinary.
        QTest::newRow("tipos") << QStringList{"1:1000:400:2", "7:50000::2", "6:-1500:-1500:2", ":300::3", "1:200.5::0"}
                               << QStringList{} << M("49500") << M("1100.5") << Currency();
        // Only concepts of March 2024 that are not yet applied add up: 100.10 + 50 = 150.10. The
        // applied 999, the April concept and the one of March 2025 stay out, so the year matters
        // as much as the month.
        QTest::newRow("conceptos") << QStringList{}
                                   << QStringList{"3/2024:100.10", "3/2024:50", "3/2024:999:aplicado", "4/2024:7", "3/2025:8"}
                                   << Currency() << Currency() << M("150.1");
    }
    void gastosYConceptos()
    {
        QFETCH(QStringList, gastos);
        QFETCH(QStringList, conceptos);
        QFETCH(Currency, enPago2);
        QFETCH(Currency, saldo);
        QFETCH(Currency, conceptosMarzo2024);
        const int id = FixturaAlquiler::Contrato();
        const int otro = FixturaAlquiler::Contrato();
        // The other contract has an expense charged in payment 2 and a concept in March 2024.
        // Without the filter by contract, the totals would be off by 5.
        FixturaAlquiler::Gasto(otro, QStringLiteral("1:5:0:2"));
        FixturaAlquiler::Concepto(otro, QStringLiteral("3/2024:5"));
        for (const QString &g : gastos) FixturaAlquiler::Gasto(id, g);
        for (const QString &c : conceptos) FixturaAlquiler::Concepto(id, c);
        const TAlquiler a = Cargado(id);
        // The full amount is charged, not what is left to pay. In "tipos" the rows set for payment
        // 2 give 1000 + 50000 - 1500 = 49500, although 400 of the first is already paid.
        QCOMPARE(a.GetGastosACobrarEnPago(2), enPago2);
        // Here each expense counts for its amount less what was paid, whatever payment it is set
        // for. In "tipos" that is 600 + 0 + 300 + 200.5 = 1100.5, with the 50000 deposit left out.
        QCOMPARE(a.GetSaldoGastosContrato(), saldo);
        QCOMPARE(a.GetConceptosProgramadosDelMes(3, 2024), conceptosMarzo2024);
    }

    // Steps "desde-hasta:monto[:tope]" created in the listed order, with
    // decreasing ids so that the order of creation and of id disagree only
    // where a case says so. Contract cap 80,000.00, base rent 50,000.00.
    void ajustes_data()
    {
        QTest::addColumn<QStringList>("pasos");
        // When true, the first step listed gets the highest id, so the order of writing and the
        // order of ids are opposite.
        QTest::addColumn<bool>("idsDescendentes");
        QTest::addColumn<int>("mes");
        QTest::addColumn<Currency>("ajuste");
        QTest::addColumn<bool>("empieza");
        QTest::addColumn<Currency>("topeDelAjuste");
        QTest::addColumn<Currency>("topeDelMes");
        QTest::addColumn<Currency>("montoDelMes");
        QTest::newRow("sin ajustes") << QStringList{} << false << 5 << Currency() << false << Currency() << M("80000") << M("50000");
        // Both ends of the range belong to the step. The rows check the months on either side of
        // each end: 12 and 25 get the plain rent of 50000, 13 and 24 get 50000 + 10000 = 60000,
        // and only 13 counts as a start.
        const QStringList escalon{"13-24:10000:90000"};
        QTest::newRow("mes 12 antes del escalon") << escalon << false << 12 << Currency() << false << Currency() << M("80000") << M("50000");
        QTest::newRow("mes 13 empieza") << escalon << false << 13 << M("10000") << true << M("90000") << M("90000") << M("60000");
        QTest::newRow("mes 24 ultimo") << escalon << false << 24 << M("10000") << false << M("90000") << M("90000") << M("60000");
        QTest::newRow("mes 25 despues") << escalon << false << 25 << Currency() << false << Currency() << M("80000") << M("50000");
        // A covering step with cap 0 lifts the contract's cap.
        QTest::newRow("tope 0 del escalon") << QStringList{"1-12:500:0"} << false << 3 << M("500") << false << Currency() << Currency()
                                            << M("50500");
        // Overlap: the step with the lower id decides amount and cap, even
        // when it was written later; another step may still start there.
        const QStringList solapados{"6-18:2000:0", "1-12:1000:70000"};
        // Month 8 falls in both steps. The second one listed, 1-12, has the lower id here, so its
        // 1000 and its cap of 70000 apply, and the two amounts are not added: 50000 + 1000 =
        // 51000.
        QTest::newRow("solapados, gana el de menor id") << solapados << true << 8 << M("1000") << false << M("70000") << M("70000")
                                                        << M("51000");
        // Month 6 is where the step 6-18 starts, so a start is reported even though the amount and
        // the cap still come from 1-12. Do not take the start flag as a sign that the rent changes
        // that month.
        QTest::newRow("solapados, empieza el que pierde") << solapados << true << 6 << M("1000") << true << M("70000")
                                                          << M("70000") << M("51000");
        // Only 6-18 covers month 15, so its 2000 applies, and its cap of 0 removes the contract's
        // 80000.
        QTest::newRow("solapados, fuera del primero") << solapados << true << 15 << M("2000") << false << Currency() << Currency()
                                                      << M("52000");
    }
    void ajustes()
    {
        QFETCH(QStringList, pasos);
        QFETCH(bool, idsDescendentes);
        QFETCH(int, mes);
        QFETCH(Currency, ajuste);
        QFETCH(bool, empieza);
        QFETCH(Currency, topeDelAjuste);
        QFETCH(Currency, topeDelMes);
        QFETCH(Currency, montoDelMes);
        const int id = FixturaAlquiler::Contrato({{"topeFacturable", "80000"}});
        // With ids descending, a contract with id 7 and two steps gets 1000072 for the first and
        // 1000071 for the second. Multiplying the contract id by 10 keeps the ids of different
        // contracts apart for lists this short.
        for (int i = 0; i < pasos.size(); ++i)
            FixturaAlquiler::Ajuste(id, pasos[i], idsDescendentes ? 1000000 + id * 10 + (pasos.size() - i) : 0);
        const TAlquiler a = Cargado(id);
        QCOMPARE(a.GetAjusteDelMes(mes), ajuste);
        // No column of its own: a month has a step exactly when its amount is not zero, so this
        // must agree with GetAjusteDelMes in every row.
        QCOMPARE(a.TieneAjusteEnMes(mes), !ajuste.EsCero());
        QCOMPARE(a.EmpiezaAjusteEnMes(mes), empieza);
        QCOMPARE(a.GetTopeFacturableDelAjuste(mes), topeDelAjuste);
        // A step cap of zero is ambiguous in GetTopeFacturableDelAjuste, which returns it both
        // when no step covers the month and when the covering step has cap 0. This rule must tell
        // them apart: the first gives the contract's 80000, the second gives zero.
        QCOMPARE(a.GetTopeFacturableDelMes(mes), topeDelMes);
        QCOMPARE(a.GetMontoAlquilerDelMes(mes), montoDelMes);
    }

    // The rent of the next instalment, capped at the last month of the contract.
    void montoActual_data()
    {
        QTest::addColumn<int>("duracion");
        QTest::addColumn<QStringList>("pagos");
        QTest::addColumn<Currency>("monto");
        QTest::newRow("sin pagos, mes 1") << 24 << QStringList{} << M("50000");
        // Instalments 1 to 12 are paid, so the next is 13, the first month of the step: 50000 +
        // 10000.
        QTest::newRow("proximo 13") << 24 << QStringList{"1-12:1:1/2024:2025-01-10"} << M("60000");
        // The unpaid instalment 12 counts as issued. If only paid rows counted, the next would be
        // 12, before the step, and the rent 50000.
        QTest::newRow("impago cuenta: proximo 13") << 24 << QStringList{"1-11:1:1/2024:2024-12-10", "12:0:12/2024:2025-01-10"}
                                                   << M("60000");
        // The next number, 30, is beyond the 24 months, so month 24 is used, which the step still
        // covers. Without the limit, month 30 would give 50000.
        QTest::newRow("proximo 30 de 24: mes 24") << 24 << QStringList{"1-29:1:1/2024:2026-06-10"} << M("60000");
        // A duration of 0 sets no limit, so month 30 is used as it is and falls after the step.
        QTest::newRow("sin limite: mes 30") << 0 << QStringList{"1-29:1:1/2024:2026-06-10"} << M("50000");
    }
    void montoActual()
    {
        QFETCH(int, duracion);
        QFETCH(QStringList, pagos);
        QFETCH(Currency, monto);
        // A contract without limit is saved with duration 0 and the flag set together, so the two
        // columns never contradict each other in this case.
        const int id = FixturaAlquiler::Contrato({{"duracionContrato", duracion}, {"sinLimite", duracion == 0 ? 1 : 0}});
        FixturaAlquiler::Ajuste(id, QStringLiteral("13-24:10000"));
        for (const QString &p : pagos) FixturaAlquiler::Pago(id, p);
        QCOMPARE(Cargado(id).GetMontoAlquilerActual(), monto);
    }

    // The end date, in memory and as every save stores it.
    void fechaFin_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<int>("duracion");
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<QDate>("finMenosUnDia");
        QTest::newRow("24 meses") << QDate(2024, 1, 15) << 24 << QDate(2026, 1, 15) << QDate(2026, 1, 14);
        // There is no 31 February, so adding a month stops at the last day, 29/02 in a leap year.
        // The day is taken off after that adjustment, which gives 28/02.
        QTest::newRow("31/01 + 1 va al fin de febrero") << QDate(2024, 1, 31) << 1 << QDate(2024, 2, 29) << QDate(2024, 2, 28);
        QTest::newRow("31/01 + 13, año no bisiesto") << QDate(2024, 1, 31) << 13 << QDate(2025, 2, 28) << QDate(2025, 2, 27);
        QTest::newRow("inicio el 1") << QDate(2024, 3, 1) << 12 << QDate(2025, 3, 1) << QDate(2025, 2, 28);
        // With duration 0 the getter has no end to compute and returns the start date, or the day
        // before it. That is not a real end date; the stored column is null instead.
        QTest::newRow("sin limite") << QDate(2024, 1, 15) << 0 << QDate(2024, 1, 15) << QDate(2024, 1, 14);
    }
    void fechaFin()
    {
        QFETCH(QDate, inicio);
        QFETCH(int, duracion);
        QFETCH(QDate, fin);
        QFETCH(QDate, finMenosUnDia);
        const int id = FixturaAlquiler::Contrato({{"fecha", inicio}, {"duracionContrato", duracion}});
        const TAlquiler a = Cargado(id);
        QCOMPARE(a.GetFechaFinContrato(false), fin);
        QCOMPARE(a.GetFechaFinContrato(true), finMenosUnDia);
        // Read straight from the table, because the check is on what was saved and not on what the
        // object computes.
        const QVariant guardada = TConsulta(QStringLiteral("SELECT fechaFinContrato FROM Alquileres WHERE idAlquiler = :id"))
                                      .Bind(QStringLiteral("id"), id).Escalar();
        // The column holds the last day of the contract, one day before the date reached by adding
        // the months, or null when the duration is 0.
        if (duracion == 0) QVERIFY(guardada.isNull());
        else QCOMPARE(ComoFecha(guardada), finMenosUnDia);
    }

    void fechaPrimerVto_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<int>("dia");
        QTest::addColumn<QDate>("vto"); // null: refused
        // A due day before the start day: the contract is due on its start, never before.
        QTest::newRow("dia anterior al inicio") << QDate(2024, 3, 15) << 10 << QDate(2024, 3, 15);
        QTest::newRow("dia posterior") << QDate(2024, 3, 5) << 10 << QDate(2024, 3, 10);
        // April has 30 days. The date is refused, not moved to the 30th, unlike the end date,
        // which does adjust to the end of the month.
        QTest::newRow("31 en abril") << QDate(2024, 4, 2) << 31 << QDate();
        // Even in a leap year February stops at 29, so day 30 is refused.
        QTest::newRow("30 en febrero") << QDate(2024, 2, 1) << 30 << QDate();
    }
    void fechaPrimerVto()
    {
        QFETCH(QDate, inicio);
        QFETCH(int, dia);
        QFETCH(QDate, vto);
        // A null expected date chooses the branch that demands an exception.
        if (vto.isValid()) QCOMPARE(CalcularFechaPrimerVto(inicio, dia), vto);
        else QVERIFY_THROWS_EXCEPTION(EZupel, CalcularFechaPrimerVto(inicio, dia));
        // Nor does an invalid date reach the database as a null.
        QVERIFY_THROWS_EXCEPTION(EZupel, FechaParaBD(QDate(2024, 2, 30)));
    }

    void mesesEntreFechas_data()
    {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<int>("meses");
        // A started month counts as a whole one: one month from 31/01 reaches 29/02, and the day
        // after that makes it 2. Likewise 01/01 to 31/03 is two full months and a part, so 3.
        QTest::newRow("31/01 a 01/03") << QDate(2024, 1, 31) << QDate(2024, 3, 1) << 2;
        QTest::newRow("01/01 a 31/03") << QDate(2024, 1, 1) << QDate(2024, 3, 31) << 3;
        QTest::newRow("mismo dia") << QDate(2024, 5, 5) << QDate(2024, 5, 5) << 0;
        QTest::newRow("cambio de año") << QDate(2023, 11, 10) << QDate(2024, 2, 10) << 3;
        // Dates in the wrong order give 0, not a negative count.
        QTest::newRow("desde posterior") << QDate(2024, 3, 1) << QDate(2024, 1, 1) << 0;
    }
    void mesesEntreFechas()
    {
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(int, meses);
        QCOMPARE(CalcularMesesEntreFechas(desde, hasta), meses);
    }

    // First due 10/03/2024, due day 10.
    void nroMesDeFecha_data()
    {
        QTest::addColumn<int>("duracion");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<int>("mes");
        QTest::newRow("antes del vto") << 24 << QDate(2024, 3, 5) << -1;
        // On the due day itself the month has not passed yet; it does so the day after. That is
        // why 10/04 still gives 0 and 11/04 gives 1.
        QTest::newRow("el dia del vto") << 24 << QDate(2024, 3, 10) << -1;
        QTest::newRow("despues del vto") << 24 << QDate(2024, 3, 15) << 0;
        QTest::newRow("segundo vto") << 24 << QDate(2024, 4, 10) << 0;
        QTest::newRow("despues del segundo") << 24 << QDate(2024, 4, 11) << 1;
        // A month before the first due date counts as a distance of 0, and day 20 is past the
        // 10th, so nothing is taken off. In the next row, day 1 is not past it, which gives -1.
        QTest::newRow("mes anterior al primero") << 24 << QDate(2024, 2, 20) << 0;
        QTest::newRow("muy anterior, nunca menos de -1") << 24 << QDate(2023, 6, 1) << -1;
        // September 2026 is 30 months after March 2024; the count is cut to the duration, 24.
        QTest::newRow("30 meses despues, pasado el 10") << 24 << QDate(2026, 9, 11) << 24;
        // The cut to 24 comes before the day is taken into account: 30 becomes 24, and the 10th
        // takes one off, leaving 23. In the opposite order, 29 would be cut to 24.
        QTest::newRow("30 meses despues, el 10") << 24 << QDate(2026, 9, 10) << 23;
        QTest::newRow("sin limite no tope") << 0 << QDate(2026, 9, 11) << 30;
    }
    void nroMesDeFecha()
    {
        QFETCH(int, duracion);
        QFETCH(QDate, fecha);
        QFETCH(int, mes);
        QCOMPARE(EnMemoria(QDate(2024, 3, 1), duracion, QDate(2024, 3, 10)).GetNroMesDeFecha(fecha), mes);
    }

    void calcularMora_data()
    {
        QTest::addColumn<Currency>("tasa");
        QTest::addColumn<int>("dias");
        QTest::addColumn<Currency>("monto");
        QTest::addColumn<Currency>("mora");
        QTest::newRow("exacto") << M("0.5") << 12 << M("10000") << M("600");
        // 12345.67 x 0.5% x 11 days is 679.01185, exactly halfway between two values of four
        // decimals. It goes to the even one, 679.0118; rounding halves up would give 679.0119.
        QTest::newRow("empate va al par") << M("0.5") << 11 << M("12345.67") << M("679.0118");
        // 1234.56 x 0.33% x 7 days is 28.518336, which is no tie and rounds to 28.5183.
        QTest::newRow("redondeo") << M("0.33") << 7 << M("1234.56") << M("28.5183");
        QTest::newRow("negativo simetrico") << M("0.5") << 11 << M("-12345.67") << M("-679.0118");
        QTest::newRow("cero dias") << M("0.5") << 0 << M("10000") << Currency();
        QTest::newRow("tasa cero") << Currency() << 30 << M("10000") << Currency();
    }
    void calcularMora()
    {
        QFETCH(Currency, tasa);
        QFETCH(int, dias);
        QFETCH(Currency, monto);
        QFETCH(Currency, mora);
        // The rule needs nothing but the daily rate, so the object is never loaded.
        TAlquiler a;
        a.porcMoraDiario = tasa;
        QCOMPARE(a.CalcularMora(dias, monto), mora);
    }

    // The late-interest start is not clamped to the month.
    void inicioMora_data()
    {
        QTest::addColumn<int>("diaInicial");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QDate>("inicio");
        QTest::newRow("dia 1") << 1 << QDate(2024, 5, 20) << QDate(2024, 5, 1);
        // The start can fall after the given date: only its month and year are used, and the day
        // comes from the contract.
        QTest::newRow("dia 10") << 10 << QDate(2024, 5, 2) << QDate(2024, 5, 10);
        // The day is counted on from the first of the month: 01/02/2024 plus 29 days is 01/03.
        // Cutting it to the end of February would change the days of interest charged.
        QTest::newRow("30 en febrero pasa a marzo") << 30 << QDate(2024, 2, 10) << QDate(2024, 3, 1);
        QTest::newRow("31 en febrero no bisiesto") << 31 << QDate(2025, 2, 10) << QDate(2025, 3, 3);
        // Day 0 follows the same count, one day back from 01/03.
        QTest::newRow("dia 0 es el mes anterior") << 0 << QDate(2024, 3, 10) << QDate(2024, 2, 29);
    }
    void inicioMora()
    {
        QFETCH(int, diaInicial);
        QFETCH(QDate, fecha);
        QFETCH(QDate, inicio);
        TAlquiler a;
        a.diaInicialCalculoMora = diaInicial;
        QCOMPARE(a.GetInicioMora(fecha), inicio);
    }

    // Days of late interest from the start day of the next due month to the
    // payment date, both counted; the distance is taken without sign.
    void diasMora_data()
    {
        QTest::addColumn<int>("diaInicial");
        QTest::addColumn<QString>("proxVto"); // of the one paid payment; empty: no payment
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<int>("dias");
        // From 01/05 to 11/05 with both ends counted is 11 days. The due day, the 10th, does not
        // take part; only its month does.
        QTest::newRow("desde el 1") << 1 << "2024-05-10" << QDate(2024, 5, 11) << 11;
        QTest::newRow("desde el 10") << 10 << "2024-05-10" << QDate(2024, 5, 11) << 2;
        // The payment comes three days before the start on 10/05. The distance is taken as 3, not
        // -3, and counting both ends makes it 4.
        QTest::newRow("antes del inicio") << 10 << "2024-05-05" << QDate(2024, 5, 7) << 4;
        // Nothing paid: from the first due date's month, but not before the start (15/01).
        QTest::newRow("sin pagos usa el primer vto") << 1 << "" << QDate(2024, 1, 20) << 6;
        // Day 31 counted from 01/02/2024 lands on 02/03, and from there to 05/03 is 4 days with
        // both ends. This is the overflow from inicioMora carried into the count.
        QTest::newRow("inicio pasado el fin de mes") << 31 << "2024-02-10" << QDate(2024, 3, 5) << 4;
    }
    void diasMora()
    {
        QFETCH(int, diaInicial);
        QFETCH(QString, proxVto);
        QFETCH(QDate, fecha);
        QFETCH(int, dias);
        const int id = FixturaAlquiler::Contrato({{"diaInicialCalculoMora", diaInicial}});
        if (!proxVto.isEmpty()) FixturaAlquiler::Pago(id, QStringLiteral("1:1:1/2024:") + proxVto);
        QCOMPARE(Cargado(id).GetDiasMora(fecha), dias);
    }

    // The rules measured from today: the next due date is set relative to it.
    void respectoDeHoy_data()
    {
        QTest::addColumn<int>("diasDesdeVto"); // today - next due date
        QTest::addColumn<int>("meses");
        QTest::addColumn<bool>("vencido");
        QTest::addColumn<int>("diasMoraDelMes");
        const QDate hoy = QDate::currentDate();
        const QDate primeroDelMes(hoy.year(), hoy.month(), 1);
        // Due today is not overdue yet. The days run from the first of the month to today with
        // both counted, so on the 20th the value is 20.
        QTest::newRow("vence hoy") << 0 << 0 << false << int(primeroDelMes.daysTo(hoy)) + 1;
        // The start belongs to the month of the due date, not to today's month. On 1 May yesterday
        // was 30 April, so the count starts on 1 April and gives 31.
        QTest::newRow("vencio ayer") << 1 << 0 << true << int(QDate(hoy.addDays(-1).year(), hoy.addDays(-1).month(), 1).daysTo(hoy)) + 1;
        const QDate siguiente = primeroDelMes.addMonths(1);
        // One month ahead, the start is still to come, but the distance has no sign: on 20 May it
        // is 12 days to 1 June, plus one, 13.
        QTest::newRow("mes futuro sigue positivo") << 0 << 1 << false << int(hoy.daysTo(siguiente)) + 1;
    }
    void respectoDeHoy()
    {
        QFETCH(int, diasDesdeVto);
        QFETCH(int, meses);
        QFETCH(bool, vencido);
        QFETCH(int, diasMoraDelMes);
        const int id = FixturaAlquiler::Contrato();
        // The next due date is placed relative to today through a paid instalment: 1 in
        // diasDesdeVto puts it at yesterday.
        FixturaAlquiler::Pago(id, QStringLiteral("1:1:1/2024:") + QDate::currentDate().addDays(-diasDesdeVto).toString(Qt::ISODate));
        const TAlquiler a = Cargado(id);
        QCOMPARE(a.EstaVencido(), vencido);
        QCOMPARE(a.GetDiasMoraDelMes(meses), diasMoraDelMes);
    }

    // While active, the live property and owner; afterwards, the snapshots,
    // even when the property has changed owner since.
    void descripciones_data()
    {
        QTest::addColumn<bool>("activo");
        QTest::newRow("activo") << true;
        QTest::newRow("terminado") << false;
    }
    void descripciones()
    {
        QFETCH(bool, activo);
        // Each row uses its own property code, as both contracts live in the same database.
        const QString codigo = activo ? QStringLiteral("CA9") : QStringLiteral("CA8");
        // The saved texts differ from the live data in code, address and owner, so reading from
        // the wrong source cannot pass unnoticed.
        const int id = FixturaAlquiler::Contrato({{"activo", activo ? 1 : 0}, {"descInternaInmueble", "(CA7) Casa En Mitre 5"},
                                                  {"NombrePropietario", "Dueño anterior"}},
                                                 codigo);
        // The owner changes after the contract was saved, so the live owner and the saved one no
        // longer match when the contract is loaded.
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idPropietario = :p WHERE idInmueble = "
                                   "(SELECT idInmueble FROM Alquileres WHERE idAlquiler = :a)"),
                    {{QStringLiteral("p"), FixturaAlquiler::Persona(QStringLiteral("Dueño nuevo"))}, {QStringLiteral("a"), id}});
        const TAlquiler a = Cargado(id);
        QCOMPARE(a.GetNombrePropietario(), activo ? QStringLiteral("Dueño nuevo") : QStringLiteral("Dueño anterior"));
        QCOMPARE(a.GetDescripcionInmueble(),
                 activo ? QStringLiteral("(CA9) Casa En San Martín 100") : QStringLiteral("(CA7) Casa En Mitre 5"));
        QCOMPARE(a.GetDescripcionCarpeta(), QStringLiteral("7 - San Martín 100"));
        // The code here is the property's live one in both rows: a finished contract shows CA8,
        // not the CA7 of its saved description.
        QCOMPARE(a.GetDescripcionAlquiler(), QStringLiteral("Alquiler ( %1 - 7 ) ").arg(codigo));
    }

    // The fields are what the row held at load; the rules that read read now.
    void instantaneaYRelectura()
    {
        const int id = FixturaAlquiler::Contrato();
        TAlquiler a = Cargado(id);
        QVERIFY(!a.EstaRescindido());
        // With no rescission the id is -1, the payment number 0 and the date null, so callers can
        // ask without checking first.
        QCOMPARE(a.GetIdRescision(), -1);
        QCOMPARE(a.GetNroPagoRescision(), 0);
        QVERIFY(a.GetFechaRescision().isNull());
        QVERIFY(!a.FueRenegociado());
        // From here to the renegotiation, the rows are written behind the loaded object. This is
        // what sets its fields apart from the rules that query the database.
        const int rescision = FixturaAlquiler::Insertar(
            QStringLiteral("INSERT INTO RescisionesAlquilerEnc (idAlquiler, fecha, nroPago) VALUES (:a, :f, 6) RETURNING idRescision"),
            {{QStringLiteral("a"), id}, {QStringLiteral("f"), QDate(2024, 6, 20)}});
        EjecutarSQL(QStringLiteral("UPDATE Alquileres SET activo = 0 WHERE idAlquiler = :a"), {{QStringLiteral("a"), id}});
        EjecutarSQL(QStringLiteral("INSERT INTO HistorialRenegociaciones (idAlquiler, fecha, precio) VALUES (:a, :f, 40000)"),
                    {{QStringLiteral("a"), id}, {QStringLiteral("f"), QDate(2024, 6, 1)}});
        // The fields still hold what was loaded, so the object says it is active and not
        // rescinded, while the getters below already find the new rescission. Code that changes
        // these tables must call Recargar before trusting the fields.
        QVERIFY(!a.EstaRescindido());
        QVERIFY(a.activo);
        QCOMPARE(a.GetIdRescision(), rescision);
        QCOMPARE(a.GetNroPagoRescision(), 6);
        QCOMPARE(a.GetFechaRescision(), QDate(2024, 6, 20));
        QVERIFY(!EsAlquilerActivo(id));
        QVERIFY(a.FueRenegociado());
        // Reading the row again brings the fields level with the queries: the rescission id is
        // filled in and activo turns false.
        a.Recargar();
        QVERIFY(a.EstaRescindido());
        QCOMPARE(a.idRescision, rescision);
        QVERIFY(!a.activo);
        // One rescission per contract.
        QVERIFY_THROWS_EXCEPTION(EZupel, EjecutarSQL(QStringLiteral("INSERT INTO RescisionesAlquilerEnc (idAlquiler, nroPago) "
                                                                    "VALUES (:a, 7)"), {{QStringLiteral("a"), id}}));
    }

    // A null activo reads as active, as the load reads it.
    void activoNulo()
    {
        // The free function queries the table by itself, so its reading of null has to be kept in
        // step with the default that Cargar applies, checked in the "activo" row of nulos.
        const int id = FixturaAlquiler::Contrato({{"activo", QVariant()}});
        QVERIFY(EsAlquilerActivo(id));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the code generated by moc has to be included
// after it, at the end.
HALVORIN_PRUEBA_SIN_VENTANAS(TstAlquileres)
#include "tst_alquileres.moc"
