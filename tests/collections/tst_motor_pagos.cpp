// The tenant payment engine: which month is paid and its amounts, late
// interest, the months a contract owes and its paid months with a balance
// (one pure rule fed by a one-contract and an all-contracts loader, held
// equal), completeness, and the save: one transaction that writes all or
// nothing and can be retried whole.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "base/Error.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "collections/rules/DeudaAlquiler.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "collections/rules/PagoAlquilerABM.h"
#include "collections/rules/PagosAlquiler.h"
#include "collections/rules/CuotasDelAlquiler.h"
#include "db/GrabacionSentencias.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "Carrera.h"
#include <QThread>
#include <atomic>
#include <functional>
#include "base/Funciones.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "session/Globales.h"
#include <QTest>

using namespace FixturaCobranzas;

namespace {
// An amount from its text, so that no binary floating-point value comes between the figure written
// in a test and the `Currency` compared with it.
Currency D(const char *texto) { return Currency::Parse(QString::fromLatin1(texto)); }

// The debt fixture: from 01/03/2024, due on the 10th from 10/03/2024, 24
// months, rent 100,000, 0.5 % a day from day 1.
QVariantMap ContratoDeuda()
{
    // Chosen so that interest can be read as days: 0.5 % of 100,000 is 500 a day. Interest starts
    // on the due month's day 1 although the rent is due on the 10th, so the first late day, the
    // 11th, already counts 11 days, 5,500.
    return {{QStringLiteral("fecha"), QDate(2024, 3, 1)},
            {QStringLiteral("fechaPrimerVto"), QDate(2024, 3, 10)},
            {QStringLiteral("diaVto"), 10},
            {QStringLiteral("duracionContrato"), 24},
            {QStringLiteral("montoAlquiler"), QStringLiteral("100000")},
            {QStringLiteral("porcMoraDiario"), QStringLiteral("0.5")},
            {QStringLiteral("diaInicialCalculoMora"), 1}};
}

// Takes `base` by value: the caller's map stays as it was and can serve several rows of a data
// table. Keys in `cambios` replace the ones of the base or are added.
QVariantMap Con(QVariantMap base, const QVariantMap &cambios)
{
    for (auto it = cambios.begin(); it != cambios.end(); ++it) base[it.key()] = it.value();
    return base;
}

// The last number used by the company's series of tenant receipts. A null counter reads as 0 here,
// so the tests that must tell null from 0 run a query of their own.
int Contador() { return Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(); }

// The first payment (January 2024) of a contract of the base fixture.
TFDMPagoAlquiler::TDatosGrabacion PrimerPago()
{
    // `siguiente` is left unset, so a save with these data is not held to the instalment that
    // follows the contract's last one; `cuotaQueYaNoSigue` sets it, and `rangoYMesSuelto` relies
    // on its absence to save instalments 4 to 6 right after 1.
    TFDMPagoAlquiler::TDatosGrabacion d;
    d.fecha = QDate(2024, 1, 15);
    d.fechaProxVto = QDate(2024, 2, 10);
    d.nroPago = 1;
    d.mes = 1;
    d.anio = 2024;
    d.total = D("50000");
    d.hora = QStringLiteral("10:30");
    return d;
}

// The engine opened on a new tenant payment of the contract.
void AbrirNuevo(TFDMPagoAlquiler &m, int alquiler)
{
    // The contract goes first: the header is prepared for whichever contract the engine has
    // loaded.
    m.GetAlquiler().Cargar(alquiler);
    m.PrepararEncabezado(TModoPagoAlquilerABM::Alta);
}

// A whole save of a new first payment with one line, on the thread's connection.
int GuardarPrimerPago(int alquiler)
{
    // Uses an engine of its own and the connection of the thread that calls it, so it can play a
    // second user from another thread. The 50,100 handed over are the 50,000 of `PrimerPago` and
    // the line of 100. A contract takes it once: a second call for the same month is refused.
    TFDMPagoAlquiler m;
    AbrirNuevo(m, alquiler);
    m.AgregarLineaSimple(QStringLiteral("Gasto"), false, D("100"));
    m.Encabezado().aCuenta = D("50100");
    return m.Guardar(PrimerPago());
}

// A paid payment for March 2024 owing 40,000 (total 100,000, 60,000 paid).
int PagoConSaldo(int alquiler)
{
    // Written straight to the table by the fixture and not by the engine, so it spends no receipt
    // number; the counters in the tests below move only with the payments on account.
    return Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 3}, {QStringLiteral("AnioPagado"), 2024},
                           {QStringLiteral("fecha"), QDate(2024, 3, 10)}, {QStringLiteral("fechaProxVto"), QDate(2024, 4, 10)},
                           {QStringLiteral("total"), QStringLiteral("100000")}, {QStringLiteral("aCuenta"), QStringLiteral("60000")}});
}

// One payment on account of `aCuenta` with `mora`, figured and saved by an
// engine of its own; answers its id.
int GuardarPagoACuenta(int alquiler, int pago, const char *aCuenta, const char *mora = "0")
{
    // A fresh engine per call acts as a separate user who opens the payment, reads its balance and
    // saves. The remaining balance handed over is balance plus interest less amount: 40,000 + 500
    // - 15,000 = 25,500.
    TFDMPagoAlquiler m;
    m.GetAlquiler().Cargar(alquiler);
    m.AbrirPagosACuenta(pago);
    const Currency saldo = m.GetSaldoALaFecha(pago);
    m.AgregarPagoACuenta(false, QDate(2024, 4, 20), saldo, D(mora), D(aCuenta), saldo + D(mora) - D(aCuenta), QStringLiteral("11:00"));
    m.GuardarPagosACuenta();
    // The id is read back as the payment's last one on account, which is the row just saved.
    return m.GetUltimoPagoACuenta(pago);
}

QString NroReciboACuenta(int id)
{
    // A null number comes back as an empty text, the way the data tables write "no number".
    const QVariant v = Escalar(QStringLiteral("SELECT nroRecibo FROM PagosACuentaDePagoAlquiler WHERE idDetalle = :d"),
                               {{QStringLiteral("d"), id}});
    return v.isNull() ? QString() : v.toString();
}

// Runs `f` on another thread with a connection of its own; answers the error text (empty when it worked).
QThread *EnOtraConexion(const std::function<void()> &f, QString &error, const QString &nombre)
{
    // The thread is returned without being started: the caller starts it, waits for it and deletes
    // it. `f` and `nombre` are copied into it, while `error` is a reference and must live until
    // the wait is over.
    return QThread::create([f, &error, nombre] {
        {
            // Cloned inside the thread, because a Qt SQL connection may be used only by the thread
            // that created it. The inner block ends the handle before `removeDatabase`, which
            // needs the connection to be out of use.
            QSqlDatabase b = QSqlDatabase::cloneDatabase(TDM::NombreConexion, nombre);
            try {
                if (!b.open()) throw EZupel(QStringLiteral("sin conexión"));
                Dialecto::PrepararConexion(b, false);
                // From here to the end of the `try`, the code called by `f` works on this
                // connection instead of the program's main one. It is released before the
                // connection is closed.
                TDM::TConexionDelHilo usar(b);
                f();
            } catch (const EZupel &e) {
                error = e.Mensaje();
            }
            b.close();
        }
        QSqlDatabase::removeDatabase(nombre);
    });
}
}

// Each test that needs stored data creates its own `TBaseDePrueba`, declared before the engine
// that reads it, so counters and ids start afresh and no test depends on what another left.
class TstMotorPagos : public QObject {
    Q_OBJECT
private slots:
    // Amounts in observations read as the program writes them, in Argentine Spanish.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // ---- Which month ----
    void proximoPago_data()
    {
        // The text form of a payment lets a row give a single month or a range:
        // "3-5:3/2024-5/2024" is one payment for instalments 3 to 5, March to May 2024.
        QTest::addColumn<QStringList>("pagos"); // "nro[-hasta]:mes/anio[-mesHasta/anioHasta]"
        QTest::addColumn<int>("activo");
        QTest::addColumn<int>("nro");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::newRow("sin pagos") << QStringList() << 1 << 1 << 1 << 2024;
        // The last payment is a range, so the next one follows its end and not its beginning:
        // after 3-5 comes instalment 6, June.
        QTest::newRow("1, 2, 3-5") << QStringList{"1:1/2024", "2:2/2024", "3-5:3/2024-5/2024"} << 1 << 6 << 6 << 2024;
        // The month wraps and takes the year with it, while the instalment number runs on: 12 for
        // December 2024, then 13 for January 2025.
        QTest::newRow("diciembre") << QStringList{"12:12/2024"} << 1 << 13 << 1 << 2025;
        // An inactive contract keeps counting its payments, so the number is 3, yet the month
        // answered is January 2024, the same as for a contract without payments.
        QTest::newRow("inactivo") << QStringList{"1:1/2024", "2:2/2024"} << 0 << 3 << 1 << 2024;
    }
    void proximoPago()
    {
        QFETCH(QStringList, pagos);
        QFETCH(int, activo);
        QFETCH(int, nro);
        QFETCH(int, mes);
        QFETCH(int, anio);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("activo"), activo}});
        for (const QString &p : pagos) {
            // First the instalments from the months at the colon, then each part at the dash; a
            // month's own two parts are taken at the slash. A second piece exists only for a
            // range.
            const QStringList c = p.split(u':');
            const QStringList nros = c[0].split(u'-'), meses = c[1].split(u'-');
            QVariantMap v{{QStringLiteral("NroPago"), nros[0].toInt()}, {QStringLiteral("NroMesPagado"), meses[0].section(u'/', 0, 0)},
                          {QStringLiteral("AnioPagado"), meses[0].section(u'/', 1, 1)}};
            // The three "Hasta" columns are given only for a range; a single month leaves them
            // out, as the engine itself stores them null (see `rangoYMesSuelto`).
            if (nros.size() > 1) {
                v[QStringLiteral("NroPagoHasta")] = nros[1].toInt();
                v[QStringLiteral("NroMesPagadoHasta")] = meses[1].section(u'/', 0, 0);
                v[QStringLiteral("AnioPagadoHasta")] = meses[1].section(u'/', 1, 1);
            }
            Pago(alquiler, v);
        }
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        const auto p = m.GetProximoPago();
        QCOMPARE(p.nroPago, nro);
        QCOMPARE(p.mes, mes);
        QCOMPARE(p.anio, anio);
        // Without payments there is no paid month to ask about, so the positive check is skipped
        // and only the one for a free month remains.
        if (!pagos.isEmpty()) {
            const QString primero = pagos.first().section(u':', 1).section(u'-', 0, 0);
            QVERIFY(m.EsMesGenerado(primero.section(u'/', 0, 0).toInt(), primero.section(u'/', 1, 1).toInt()));
        }
        // A month far from any payment, so an answer of "generated" for everything would be
        // caught. The check of the save below uses the same free month.
        QVERIFY(!m.EsMesGenerado(7, 2030));
        // What follows needs row policies and a login of the agency, which exist on PostgreSQL
        // alone.
        if (!TBaseDePrueba::EsPostgres()) return;
        // The agency's own login, under its row policies, reads the same
        // instalment and month, also in the save's check; and reaches the
        // contract's payments by their contract, not through every payment
        // of the agency.
        QSqlDatabase agencia = base.ConexionDeAgencia();
        // Other contracts' payments, as an agency holds beside this one's,
        // with their statistics, so the plan weighs the lookup by contract
        // against reading the agency's payments.
        for (int otro = 0; otro < 10; ++otro)
            EjecutarSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                                       "INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, NroMesPagado, AnioPagado, pagado, idEmpresa) "
                                       "SELECT :o, i, 1, 2000 + i, 1, 1 FROM n"),
                        {{QStringLiteral("o"), FixturaAlquiler::Contrato({})}});
        // The loop added 10 contracts of 200 payments, 2,000 rows. Statistics gathered before them
        // would let the planner take the table for nearly empty and choose a plan that says
        // nothing about a real load.
        QVERIFY(QSqlQuery(base.Db()).exec(QStringLiteral("ANALYZE PagosAlquilerEnc")));
        // Recording covers just the two calls that follow, so the count of examined statements at
        // the end is exact.
        TGrabacionSentencias::Empezar();
        const TProximoPago comoAgencia = TCuotasDelAlquiler::ProximoPago(alquiler, agencia);
        // Asks for instalment `nro` in July 2030, found free above, with `p` as the expected next
        // one. It must pass and answer the same `p` it finds under the agency's login.
        const TProximoPago enElControl = TCuotasDelAlquiler::ComprobarCuotasLibres(alquiler, {nro, 0, 7, 2030, 0, 0}, 0, p, agencia);
        const QList<TSentenciaGrabada> grabadas = TGrabacionSentencias::Terminar();
        QCOMPARE(comoAgencia, p);
        QCOMPARE(enElControl, p);
        int revisadas = 0;
        for (const TSentenciaGrabada &s : grabadas) {
            // Other statements recorded during the two calls are of no interest; the ones that
            // join the payments are the ones whose plan matters.
            if (!s.sql.contains(QStringLiteral("JOIN PagosAlquilerEnc"))) continue;
            QVariantMap valores;
            // Names and values are parallel lists; they are put together again so that the plan is
            // asked for with the values the statement really ran with.
            for (qsizetype i = 0; i < s.nombres.size(); ++i) valores.insert(s.nombres[i], s.valores.value(i));
            ++revisadas;
            // Every access to the payments in the plan must have the contract in its condition.
            // The names are in lower case because PostgreSQL folds identifiers written without
            // quotes.
            for (const QString &busqueda : TBaseDePrueba::BusquedasEnElPlan(agencia, s.sql, valores, QStringLiteral("pagosalquilerenc")))
                QVERIFY2(busqueda.contains(QStringLiteral("idalquiler")), qPrintable(busqueda + QStringLiteral(" en ") + s.sql));
        }
        // One statement for each of the two calls. Without this count, a change in the SQL text
        // that the filter above no longer matches would leave nothing examined and the test would
        // still pass.
        QCOMPARE(revisadas, 2);
    }

    void proximoVencimiento_data()
    {
        QTest::addColumn<int>("diaVto");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QDate>("esperado");
        // The answer lies in the month after the given date, on the contract's due day: any day of
        // March with due day 10 gives 10/04.
        QTest::newRow("marzo, día 10") << 10 << QDate(2024, 3, 20) << QDate(2024, 4, 10);
        // A due day the month lacks becomes its last day: 31 in February 2024, a leap year, is the
        // 29th.
        QTest::newRow("enero, día 31") << 31 << QDate(2024, 1, 31) << QDate(2024, 2, 29);
        // The day comes from the contract and not from the date or an earlier shortened month:
        // from 05/04 with due day 31 the next one is 31/05.
        QTest::newRow("abril, día 31") << 31 << QDate(2024, 4, 5) << QDate(2024, 5, 31);
        QTest::newRow("diciembre") << 10 << QDate(2024, 12, 1) << QDate(2025, 1, 10);
    }
    void proximoVencimiento()
    {
        QFETCH(int, diaVto);
        QFETCH(QDate, fecha);
        QFETCH(QDate, esperado);
        TFDMPagoAlquiler m;
        // The due day is the one thing the calculation takes from the contract, so it is set by
        // hand and no database is needed.
        m.GetAlquiler().diaVto = diaVto;
        QCOMPARE(m.CalcularProximoVencimiento(fecha), esperado);
    }

    // ---- Amounts ----
    void alquilerConDescuentos_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<int>("nro");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<QString>("esperado");
        // The proportional parts are lines of the payment, in cents:
        // 100,000 - 45,161.29 (100,000 x 14/31 = 45,161.2903).
        QTest::newRow("primer mes") << QDate(2024, 1, 15) << 1 << 1 << 2024 << "54838.71";
        // 110,000 - 49,677.42 (110,000 x 14/31) + 45,161.29 (100,000 x 14/31)
        QTest::newRow("empieza un ajuste") << QDate(2024, 1, 15) << 13 << 1 << 2025 << "105483.87";
        // Neither the first month nor the one where a price step begins, so nothing is taken off.
        QTest::newRow("mes intermedio") << QDate(2024, 1, 15) << 5 << 5 << 2024 << "100000";
        // Start day 31, April: the discount date is 30/04 (29 of 30 days before it).
        QTest::newRow("día 31 en abril") << QDate(2024, 1, 31) << 1 << 4 << 2024 << "3333.33";
        // The first month of a contract that starts on the 1st has no days before the start, hence
        // the full rent.
        QTest::newRow("empieza el 1") << QDate(2024, 1, 1) << 1 << 1 << 2024 << "100000";
    }
    void alquilerConDescuentos()
    {
        QFETCH(QDate, inicio);
        QFETCH(int, nro);
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(QString, esperado);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), inicio},
                                                        {QStringLiteral("fechaPrimerVto"), QDate(inicio.year(), inicio.month(), 10)},
                                                        {QStringLiteral("montoAlquiler"), QStringLiteral("100000")}});
        // Adds 10,000 from instalment 13 on, making the rent 110,000. It is there in every row, so
        // the rows for earlier instalments also show that a future step does not touch them.
        FixturaAlquiler::Ajuste(alquiler, QStringLiteral("13-24:10000"));
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        QCOMPARE(m.CalcularAlquilerConDescuentos(nro, mes, inicio, anio), Currency::Parse(esperado));
    }

    void diferenciaAjuste()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 15)},
                                                        {QStringLiteral("montoAlquiler"), QStringLiteral("100000")}});
        // The contract starts on the 15th, so instalment 13, January 2025, straddles the step: its
        // first 14 days go at the old 100,000 and the other 17 at 110,000.
        FixturaAlquiler::Ajuste(alquiler, QStringLiteral("13-24:10000"));
        TFDMPagoAlquiler m;
        AbrirNuevo(m, alquiler);
        // The line is the difference for the 14 days at the old price: 100,000 x 14/31 = 45,161.29
        // less 110,000 x 14/31 = 49,677.42, that is -4,516.13.
        m.AgregarDiferenciaAjuste(13, 1, 2025);
        const TLineasPago l = m.Lineas();
        QCOMPARE(int(l.size()), 1);
        QCOMPARE(l[0].descripcion, QStringLiteral("Diferencia por Ajuste de Precios (14) días."));
        QCOMPARE(l[0].codigo, QStringLiteral("F"));
        QCOMPARE(l[0].monto, D("-4516.13")); // the line in cents; the formula below keeps four decimals
        // The remark splits the month the same way: 14 days of 100,000 are 45,161.29 and 17 days
        // of 110,000 are 60,322.58.
        QCOMPARE(m.Encabezado().obs, QStringLiteral("Se cobran 14 dias a 45.161,29. Se cobran 17 dias a 60.322,58"));
        // Each proportion is rounded to four decimals before subtracting: 45,161.2903 -
        // 49,677.4194 = -4,516.1291. Working out 10,000 x 14/31 in one step would give 4,516.1290,
        // so the order of the operations shows in the last digit.
        QCOMPARE(m.CalcularDiferenciaAjuste(13, false, D("110000"), QDate(2025, 1, 20)), D("-4516.1291"));
        // Without the catalogue's "F" row the line cannot be written.
        EjecutarSQL(QStringLiteral("UPDATE GastosFijosGenericos SET codigo = 'FX' WHERE codigo = 'F'"));
        // The same call worked a moment ago on this engine, so the catalogue row is looked up
        // again for each line and not remembered.
        QVERIFY_THROWS_EXCEPTION(EZupel, m.AgregarDiferenciaAjuste(13, 1, 2025));
    }

    void sinDiferenciaSiEmpiezaEl1()
    {
        // A step that begins on the first day of a month leaves no days at the old price. The
        // engine must then add no line at all, not a line of zero.
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)}});
        FixturaAlquiler::Ajuste(alquiler, QStringLiteral("13-24:10000"));
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        m.AgregarDiferenciaAjuste(13, 1, 2025);
        QVERIFY(!m.TieneLineas());
    }

    // ---- Lines ----
    void gastosFijos()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("montoAlquiler"), QStringLiteral("80000")}});
        // With `calculaPorcentaje` on, the rent's percentage replaces the stored amount: 10 % of
        // 80,000 is 8,000 and the 500 are ignored.
        GastoFijo(alquiler, QStringLiteral("Porcentaje"), QStringLiteral("500"),
                  {{QStringLiteral("calculaPorcentaje"), 1}, {QStringLiteral("porcentaje"), QStringLiteral("10")}});
        // The mirror case: a percentage is stored but its flag is off, so the fixed 500 is
        // charged.
        GastoFijo(alquiler, QStringLiteral("Fijo"), QStringLiteral("500"), {{QStringLiteral("porcentaje"), QStringLiteral("10")}});
        GastoFijo(alquiler, QStringLiteral("Expensas"), QStringLiteral("2000"),
                  {{QStringLiteral("entregaPagoAlProp"), 1}, {QStringLiteral("idGastoFijoGenerico"), IdGenerico(QStringLiteral("D"))}});
        // An expense that asks for a voucher is not charged as a line. It appears later, when the
        // vouchers of the month are added.
        GastoFijo(alquiler, QStringLiteral("Boleta"), QStringLiteral("900"), {{QStringLiteral("solicitarComprobante"), 1}});
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        m.SetModo(TModoPagoAlquilerABM::Alta);
        m.PrepararEncabezado(TModoPagoAlquilerABM::Alta);
        m.AgregarGastosFijosDelMes(3);
        const TLineasPago l = m.Lineas();
        QCOMPARE(int(l.size()), 3); // the voucher-asking one becomes a voucher
        QCOMPARE(l[0].monto, D("8000"));
        // An expense without a catalogue concept keeps 0 as its id, not some default concept.
        QCOMPARE(l[0].idGastoFijoGenerico, 0);
        // Whether a line can pass to the owner's settlement follows the expense's
        // `entregaPagoAlProp`: "No" for this one, which does not set it, and "Sí" for "Expensas",
        // which does.
        QCOMPARE(m.Detalle().Valor(0, QStringLiteral("trasladableALiquidacion")).toString(), QStringLiteral("No"));
        QCOMPARE(l[1].monto, D("500"));
        QCOMPARE(l[2].codigo, QStringLiteral("D"));
        QCOMPARE(m.Detalle().Valor(2, QStringLiteral("trasladableALiquidacion")).toString(), QStringLiteral("Sí"));
        // Vouchers are a separate step with the month and the year. It picks up "Boleta", the
        // fourth expense, which the lines left out.
        m.AgregarComprobantes(3, 2024);
        QCOMPARE(m.Comprobantes().Filas(), 1);
        QCOMPARE(m.Comprobantes().Valor(0, QStringLiteral("descripcion")).toString(), QStringLiteral("Boleta"));
    }

    // Every month of the range, across a year end too.
    void gastosFijosDelRango_data()
    {
        QTest::addColumn<QList<int>>("desde"); // mes, anio
        QTest::addColumn<QList<int>>("hasta");
        QTest::addColumn<QStringList>("lineas");
        // Each expense gives one line with the whole range added up, not one line a month: three
        // months of 1,000 and of 2,000.
        QTest::newRow("marzo a mayo") << QList<int>{3, 2024} << QList<int>{5, 2024} << QStringList{"Agua:3000", "Expensas:6000"};
        // The length is counted across the year: November, December, January and February are 4
        // months, although the end month's number is lower than the start's.
        QTest::newRow("noviembre a febrero") << QList<int>{11, 2024} << QList<int>{2, 2025} << QStringList{"Agua:4000", "Expensas:8000"};
        QTest::newRow("diciembre a enero") << QList<int>{12, 2024} << QList<int>{1, 2025} << QStringList{"Agua:2000", "Expensas:4000"};
        // Longer than a year: January 2024 to February 2025 is 14 months. Comparing the months
        // without their years would give 2.
        QTest::newRow("catorce meses") << QList<int>{1, 2024} << QList<int>{2, 2025} << QStringList{"Agua:14000", "Expensas:28000"};
    }
    void gastosFijosDelRango()
    {
        QFETCH(QList<int>, desde);
        QFETCH(QList<int>, hasta);
        QFETCH(QStringList, lineas);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        GastoFijo(alquiler, QStringLiteral("Agua"), QStringLiteral("1000"));
        GastoFijo(alquiler, QStringLiteral("Expensas"), QStringLiteral("2000"),
                  {{QStringLiteral("entregaPagoAlProp"), 1}, {QStringLiteral("idGastoFijoGenerico"), IdGenerico(QStringLiteral("D"))}});
        TFDMPagoAlquiler m;
        AbrirNuevo(m, alquiler);
        m.AgregarGastosFijosDelRango(desde[0], desde[1], hasta[0], hasta[1]);
        QStringList r;
        // The amounts here are whole, so the integer part is enough to make a row readable as
        // "Agua:3000".
        for (const TLineaPago &l : m.Lineas()) r << l.descripcion + u':' + QString::number(l.monto.ParteEntera());
        QCOMPARE(r, lineas);
    }

    void lineasDelUsuario()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("montoAlquiler"), QStringLiteral("80000")}});
        TFDMPagoAlquiler m;
        AbrirNuevo(m, alquiler);
        // A rent with discounts different from the full 80,000, so that the checks below can see
        // whether a deletion puts the full rent back.
        m.SetMontoAlquilerConDesctos(D("70000"));
        m.AgregarLineaSimple(QStringLiteral("Crédito"), false, D("-200"));
        m.AgregarLinea(QStringLiteral("Proporcional"), IdGenerico(QStringLiteral("F")), false, false, false, false, D("-500"));
        // Changes the first line in place; the second one, of code "F", keeps its position.
        m.ModificarLinea(0, QStringLiteral("Crédito"), false, true, false, true, D("-200"));
        QCOMPARE(m.Lineas()[0].codigo, QStringLiteral("H"));
        QVERIFY(m.Lineas()[0].imprimible);
        // Takes out the credit. The proportional line moves up to position 0, which is why the
        // next deletion uses the same index.
        m.EliminarLinea(0, TModoPagoAlquilerABM::Alta); // not "F": the rent with discounts stays
        QCOMPARE(m.Encabezado().montoAlquilerConDesctos, D("70000"));
        // The "F" line is the one tied to the rent with discounts: without it the reduction has no
        // reason left, so the full rent must return.
        m.EliminarLinea(0, TModoPagoAlquilerABM::Alta); // "F": back to the full rent
        QCOMPARE(m.Encabezado().montoAlquilerConDesctos, D("80000"));
        QVERIFY(!m.TieneLineas());
    }

    // ---- Interest ----
    void moraDelPago_data()
    {
        QTest::addColumn<QVariantMap>("contrato");
        QTest::addColumn<int>("nro");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QString>("credito");
        QTest::addColumn<QString>("mora");
        QTest::addColumn<QStringList>("ajustes");
        // Instalment 3 of this contract is March 2024, due on the 10th. At 0.5 % of 100,000 each
        // late day is worth 500.
        const QVariantMap base{{QStringLiteral("fecha"), QDate(2024, 1, 1)}, {QStringLiteral("fechaPrimerVto"), QDate(2024, 3, 10)},
                               {QStringLiteral("montoAlquiler"), QStringLiteral("100000")},
                               {QStringLiteral("porcMoraDiario"), QStringLiteral("0.5")}, {QStringLiteral("diaInicialCalculoMora"), 1}};
        // Paying on the due date itself is not late, so nothing is charged, even though a late
        // payment would count from the 1st.
        QTest::newRow("en el vencimiento") << base << 3 << QDate(2024, 3, 10) << "0" << "0" << QStringList();
        // One day late, but the count goes back to day 1 of the month: 11 days of 500.
        QTest::newRow("11 días") << base << 3 << QDate(2024, 3, 11) << "0" << "5500" << QStringList();
        QTest::newRow("desde el 10, pagado el 7")
            << Con(base, {{QStringLiteral("fechaPrimerVto"), QDate(2024, 3, 5)}, {QStringLiteral("diaVto"), 5},
                          {QStringLiteral("diaInicialCalculoMora"), 10}})
            << 3 << QDate(2024, 3, 7) << "0" << "2000" << QStringList();
        // Instalment 1 of a contract from 16/06/2024 stored with the first
        // due date 10/06: nothing before the start; from it, interest on
        // 15/30 of 90,000, 11 days from the start (not from the 1st).
        const QVariantMap desdeEl16 = Con(base, {{QStringLiteral("fecha"), QDate(2024, 6, 16)},
                                                 {QStringLiteral("fechaPrimerVto"), QDate(2024, 6, 10)},
                                                 {QStringLiteral("montoAlquiler"), QStringLiteral("90000")}});
        QTest::newRow("antes del inicio") << desdeEl16 << 1 << QDate(2024, 6, 11) << "0" << "0" << QStringList();
        // The start date is after the stored due date, yet paying on it is not late either.
        QTest::newRow("el día del inicio") << desdeEl16 << 1 << QDate(2024, 6, 16) << "0" << "0" << QStringList();
        // Days 16 to 26, both included, are 11. The month's rent is 45,000, half of 90,000, so a
        // day is 225 and the interest 2,475.
        QTest::newRow("primera cuota") << desdeEl16 << 1 << QDate(2024, 6, 26) << "0" << "2475" << QStringList();
        // A step from the first instalment that only sets a cap changes no
        // price: the same interest, on the same base.
        QTest::newRow("primera cuota, tope desde la cuota 1") << desdeEl16 << 1 << QDate(2024, 6, 26) << "0" << "2475"
                                                             << QStringList{"1-12:0:50000"};
        // The credit is taken from the base before applying the rate: with nothing left of the
        // 100,000 there is no interest.
        QTest::newRow("crédito igual a la base") << base << 3 << QDate(2024, 3, 11) << "100000" << "0" << QStringList();
        // A credit above the base would leave -50,000. The base stops at zero, so the interest
        // does not become negative.
        QTest::newRow("crédito mayor que la base") << base << 3 << QDate(2024, 3, 11) << "150000" << "0" << QStringList();
        // A month late, with the rate as the one reason for having no interest.
        QTest::newRow("tasa 0") << Con(base, {{QStringLiteral("porcMoraDiario"), QStringLiteral("0")}}) << 3 << QDate(2024, 4, 11)
                                << "0" << "0" << QStringList();
    }
    void moraDelPago()
    {
        QFETCH(QVariantMap, contrato);
        QFETCH(int, nro);
        QFETCH(QDate, fecha);
        QFETCH(QString, credito);
        QFETCH(QString, mora);
        QFETCH(QStringList, ajustes);
        TBaseDePrueba base;
        TFDMPagoAlquiler m;
        const int alquiler = FixturaAlquiler::Contrato(contrato);
        // The steps are stored before the contract is loaded, because loading it is what gives the
        // engine its prices.
        for (const QString &a : ajustes) FixturaAlquiler::Ajuste(alquiler, a);
        m.GetAlquiler().Cargar(alquiler);
        QCOMPARE(m.CalcularMoraDelPago(nro, fecha, Currency::Parse(credito)), Currency::Parse(mora));
    }

    // ---- Months owed ----
    void deuda_data()
    {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<bool>("pagoPrimero");
        QTest::addColumn<QStringList>("filas"); // "nro,mes,vto,dias,mora,total"
        QTest::addColumn<QString>("deuda");
        // A month is owed from the day after its due date: on 10/03 the list is still empty.
        QTest::newRow("al vencimiento") << QDate(2024, 3, 10) << false << QStringList() << "0";
        // The first late day brings 11 days of interest at once, since they count from 01/03:
        // 100,000 + 5,500.
        QTest::newRow("un día después") << QDate(2024, 3, 11) << false
                                        << QStringList{"1,Marzo,2024-03-10,11,5500,105500"} << "105500";
        // On 10/04 April is only just due and not yet owed, while March has 31 + 10 = 41 days,
        // 20,500.
        QTest::newRow("al vencimiento siguiente") << QDate(2024, 4, 10) << false
                                                  << QStringList{"1,Marzo,2024-03-10,41,20500,120500"} << "120500";
        // A day later both months are owed, and each counts from the 1st of its own month: 42 days
        // for March and 11 for April, 121,000 + 105,500 = 226,500.
        QTest::newRow("dos meses") << QDate(2024, 4, 11) << false
                                   << QStringList{"1,Marzo,2024-03-10,42,21000,121000", "2,Abril,2024-04-10,11,5500,105500"}
                                   << "226500";
        // The list begins after the last paid instalment. April has 30 + 15 = 45 days and May 15,
        // so 122,500 + 107,500 = 230,000.
        QTest::newRow("pagada la primera") << QDate(2024, 5, 15) << true
                                           << QStringList{"2,Abril,2024-04-10,45,22500,122500", "3,Mayo,2024-05-10,15,7500,107500"}
                                           << "230000";
    }
    void deuda()
    {
        QFETCH(QDate, hoy);
        QFETCH(bool, pagoPrimero);
        QFETCH(QStringList, filas);
        QFETCH(QString, deuda);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato(ContratoDeuda());
        // Paid in full (100,000 of 100,000), so March must show neither among the months owed nor
        // among the paid ones with a balance.
        if (pagoPrimero)
            Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 3}, {QStringLiteral("AnioPagado"), 2024},
                            {QStringLiteral("fechaProxVto"), QDate(2024, 4, 10)}, {QStringLiteral("total"), QStringLiteral("100000")},
                            {QStringLiteral("aCuenta"), QStringLiteral("100000")}});
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        const TDeuda &d = m.CalcularDeuda(hoy, hoy);
        QStringList r;
        // One text per month, so a failure shows the whole row. The fraction of the interest and
        // the total is cut off here; the exact sum is compared afterwards through `TotalMeses`.
        for (const TMesAdeudado &f : d.meses)
            r << QStringLiteral("%1,%2,%3,%4,%5,%6").arg(f.nroPago).arg(f.nombreMes, f.fechaVto.toString(Qt::ISODate)).arg(f.diasMora)
                     .arg(f.montoMora.ToString().section(u'.', 0, 0), f.total.ToString().section(u'.', 0, 0));
        QCOMPARE(r, filas);
        QCOMPARE(d.TotalMeses(), Currency::Parse(deuda));
        QVERIFY(d.mesesConSaldo.empty());
    }

    // A month owed counts as the payment window charges it: the first month
    // without the days before the start (interest only on the rest), the end
    // month without the days after the end. Both figures, at the same day.
    void deudaComoLaCobraElPago_data()
    {
        QTest::addColumn<QVariantMap>("contrato");
        // The payment before the month in question. A contract of 24 months from 15/03/2024 pays
        // February 2026 as instalment 24 and still has a part of March, up to the 14th, which is
        // the month the row "último mes" leaves owed.
        QTest::addColumn<QString>("pagado"); // the last payment, as the contract fixture takes it; "": none
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QString>("total");
        // A contract due on the 10th with its first due date worked out from the start by the
        // program's own function, so a row gives just the start, the rent and the daily rate.
        const auto Desde = [](const QDate &inicio, const char *alquiler, const char *tasa) {
            return QVariantMap{{QStringLiteral("fecha"), inicio}, {QStringLiteral("fechaPrimerVto"), CalcularFechaPrimerVto(inicio, 10)},
                               {QStringLiteral("diaVto"), 10}, {QStringLiteral("montoAlquiler"), QString::fromLatin1(alquiler)},
                               {QStringLiteral("porcMoraDiario"), QString::fromLatin1(tasa)}, {QStringLiteral("diaInicialCalculoMora"), 1}};
        };
        // 150,000 less 14/31 (67,741.94), and three days of 0.1 % on the
        // rest (82,258.0645): 246.77.
        QTest::newRow("primer mes desde el 15") << Desde(QDate(2025, 1, 15), "150000", "0.1") << "" << QDate(2025, 1, 17) << "82504.83";
        // 100,000 less 19/31 (61,290.32).
        QTest::newRow("primer mes desde el 20") << Desde(QDate(2025, 1, 20), "100000", "0") << "" << QDate(2025, 1, 22) << "38709.68";
        // Ends 14/03/2026: 100,000 less 17/31 (54,838.71).
        QTest::newRow("último mes") << Desde(QDate(2024, 3, 15), "100000", "0") << "24:1:2/2026:2026-03-10" << QDate(2026, 3, 20)
                                    << "45161.29";
        // July paid and neither end of the contract near: August is owed in full, with no days
        // taken off.
        QTest::newRow("mes común") << Desde(QDate(2024, 3, 15), "100000", "0") << "5:1:7/2024:2024-08-10" << QDate(2024, 8, 20)
                                   << "100000";
        // A one-month contract from 15/03/2024: its end month (to 14/04) is
        // 100,000 less 16/30 (53,333.33), and twenty days from 01/04 of 0.1 %
        // on the 46,666.6667 charged, 933.33: never a first month again.
        QVariantMap unMes = Desde(QDate(2024, 3, 15), "100000", "0.1");
        // A single month of duration still touches two calendar months, 15/03 to 14/04, so the end
        // month comes right after the first. Taken for a first month again, it would lose the
        // wrong days.
        unMes.insert(QStringLiteral("duracionContrato"), 1);
        QTest::newRow("último mes de un contrato de un mes") << unMes << "1:1:3/2024:2024-04-10" << QDate(2024, 4, 20) << "47600";
    }
    void deudaComoLaCobraElPago()
    {
        QFETCH(QVariantMap, contrato);
        QFETCH(QString, pagado);
        QFETCH(QDate, hoy);
        QFETCH(QString, total);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato(contrato);
        if (!pagado.isEmpty()) FixturaAlquiler::Pago(alquiler, pagado);
        // First figure: the pure debt rule on the data of the one-contract loader, with no engine
        // involved.
        const TDeuda d = DeudaAlquiler::Calcular(DeudaAlquiler::CargarDatosDeuda(alquiler), hoy, hoy);
        QCOMPARE(int(d.meses.size()), 1);
        QCOMPARE(d.meses.front().total, Currency::Parse(total));
        TFDMPagoAlquiler m;
        // Second figure: a new payment opened the way the window opens it. Interest is switched on
        // before the payment is initialised, because the totals are worked out there.
        m.SetCalcularMora(true);
        m.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p(m);
        p.Inicializar(TModoPagoAlquilerABM::Alta, 0, hoy);
        // Both figures are held against the same written amount, and not just against each other,
        // so an error common to the two would show as well.
        QCOMPARE(p.TotalAPagar(), Currency::Parse(total));
    }

    // The later months owed fall on the contract's own due day.
    void deudaConDiaVto5()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato(Con(ContratoDeuda(), {{QStringLiteral("diaVto"), 5},
                                                                              {QStringLiteral("fechaPrimerVto"), QDate(2024, 3, 5)}}));
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        const TDeuda &d = m.CalcularDeuda(QDate(2024, 4, 11), QDate(2024, 4, 11));
        // March, due on the 5th, and April, whose due date of 05/04 has also passed by the 11th.
        QCOMPARE(int(d.meses.size()), 2);
        QCOMPARE(d.meses[1].fechaVto, QDate(2024, 4, 5));
    }

    void mesesConSaldo()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato(ContratoDeuda());
        Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 3}, {QStringLiteral("AnioPagado"), 2024},
                        {QStringLiteral("fecha"), QDate(2024, 3, 12)}, {QStringLiteral("fechaProxVto"), QDate(2024, 4, 10)},
                        {QStringLiteral("total"), QStringLiteral("1000")}, {QStringLiteral("saldoUsadoCtaCte"), QStringLiteral("100")},
                        {QStringLiteral("aCuenta"), QStringLiteral("500")}});
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        // The month is paid but short by 500: 1,000 less the 500 handed over. Interest runs on
        // that rest: 46 days from 01/03 to 15/04 at 2.50 a day are 115, which makes the balance
        // 615.
        const TDeuda &d = m.CalcularMesesConSaldo(QDate(2024, 4, 15));
        QCOMPARE(int(d.mesesConSaldo.size()), 1);
        const TMesConSaldo &s = d.mesesConSaldo[0];
        QCOMPARE(s.nombreMes, QStringLiteral("Marzo"));
        // The total plus the account balance that was used: 1,000 + 100.
        QCOMPARE(s.cobrado, D("1100"));
        QCOMPARE(s.mora, D("115"));
        QCOMPARE(s.saldo, D("615"));
        QCOMPARE(s.saldoSinMora, D("500"));
    }

    // Columns are located once and read by position: a null column without a
    // default still stops both loaders naming it, and one with a default
    // still takes it.
    void datoVacioDelContrato_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::addColumn<bool>("detiene");
        QTest::newRow("fecha") << QStringLiteral("fecha") << true;
        QTest::newRow("diaVto") << QStringLiteral("diaVto") << true;
        QTest::newRow("montoAlquiler") << QStringLiteral("montoAlquiler") << true;
        QTest::newRow("porcMoraDiario") << QStringLiteral("porcMoraDiario") << true;
        // The one column here with a fallback: an owner's due day left empty takes the tenant's.
        QTest::newRow("diaVtoPropietario") << QStringLiteral("diaVtoPropietario") << false;
    }
    void datoVacioDelContrato()
    {
        QFETCH(QString, columna);
        QFETCH(bool, detiene);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato(ContratoDeuda());
        // A column name cannot be a bound value, so it is put into the text; the id is bound as
        // usual.
        TConsulta(QStringLiteral("UPDATE Alquileres SET %1 = NULL WHERE idAlquiler = :id").arg(columna))
            .Bind(QStringLiteral("id"), alquiler)
            .Exec();
        // The three ways a contract gets read: alone for its debt, among all those of the company,
        // and by the contract object itself. They must agree on what an empty column means.
        const auto uno = [&] { return DeudaAlquiler::CargarDatosDeuda(alquiler).alquiler; };
        const auto todos = [&] {
            return DeudaAlquiler::CargarDatosDeuda(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idEmpresa = :e"),
                                                   {{QStringLiteral("e"), 1}}).Buscar(alquiler)->alquiler;
        };
        const auto cargado = [&] {
            TAlquiler a;
            a.Cargar(alquiler);
            return a;
        };
        // Each lambda has a type of its own, so they are wrapped in the same `std::function` type
        // to share one list.
        for (const std::function<TAlquiler()> &cargar : {std::function<TAlquiler()>(uno), std::function<TAlquiler()>(todos),
                                                         std::function<TAlquiler()>(cargado)}) {
            // A column with a fallback must load without an exception; the empty value is already
            // replaced in the loaded contract.
            if (!detiene) {
                const TAlquiler a = cargar();
                QCOMPARE(a.diaVtoPropietario, a.diaVto);
                continue;
            }
            try {
                cargar();
                QFAIL("la carga debía detenerse");
            } catch (const EZupel &e) {
                // The message has to name the column and the contract, because in a load of many
                // contracts nothing else would tell which one to correct.
                QVERIFY2(e.Mensaje().contains(QStringLiteral("«%1»").arg(columna)), qPrintable(e.Mensaje()));
                QVERIFY2(e.Mensaje().contains(QString::number(alquiler)), qPrintable(e.Mensaje()));
            }
        }
    }

    // The all-contracts loader reads what the one-contract loader reads, for
    // contracts of every shape, at three dates.
    void paridadDeCargadores()
    {
        TBaseDePrueba base;
        QList<int> ids;
        const QVariantMap b = ContratoDeuda();
        ids << FixturaAlquiler::Contrato(b); // no payments
        // `a` is reused for each shape and added to `ids` once its payments and expenses are
        // stored; `b` stays as the common terms.
        int a = FixturaAlquiler::Contrato(b); // a range and a later payment
        // One payment for March to May, followed by a single one for June that is 40,000 short.
        // The loaders must take the end of the range as the last paid month and still find June's
        // balance.
        Pago(a, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroPagoHasta"), 3}, {QStringLiteral("NroMesPagado"), 3},
                 {QStringLiteral("AnioPagado"), 2024}, {QStringLiteral("NroMesPagadoHasta"), 5}, {QStringLiteral("AnioPagadoHasta"), 2024},
                 {QStringLiteral("fechaProxVto"), QDate(2024, 6, 10)}, {QStringLiteral("total"), QStringLiteral("300000")},
                 {QStringLiteral("aCuenta"), QStringLiteral("300000")}});
        Pago(a, {{QStringLiteral("NroPago"), 4}, {QStringLiteral("NroMesPagado"), 6}, {QStringLiteral("AnioPagado"), 2024},
                 {QStringLiteral("fechaProxVto"), QDate(2024, 7, 10)}, {QStringLiteral("total"), QStringLiteral("100000")},
                 {QStringLiteral("aCuenta"), QStringLiteral("60000")}});
        ids << a;
        a = FixturaAlquiler::Contrato(b); // steps and fixed expenses
        // Raises the rent by 20,000 from instalment 3, and the expense below applies only in the
        // months listed, so the owed months differ in their totals.
        FixturaAlquiler::Ajuste(a, QStringLiteral("3-24:20000"));
        GastoFijo(a, QStringLiteral("Agua"), QStringLiteral("1500"), {}, QStringLiteral("3,4,5,6"));
        ids << a;
        a = FixturaAlquiler::Contrato(Con(b, {{QStringLiteral("activo"), 0}, {QStringLiteral("cancelado"), 1},
                                               {QStringLiteral("fechaCancelacion"), QDate(2024, 5, 1)}})); // cancelled
        ids << a;
        a = FixturaAlquiler::Contrato(b); // partial payment with an on-account row, a guaranteed month, concepts
        const int p = Pago(a, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 3}, {QStringLiteral("AnioPagado"), 2024},
                               {QStringLiteral("fechaProxVto"), QDate(2024, 4, 10)}, {QStringLiteral("total"), QStringLiteral("100000")},
                               {QStringLiteral("aCuenta"), QStringLiteral("50000")}});
        // A payment on account that carries interest: of the 20,000, 1,000 are interest, so the
        // balance of the payment goes down by the other 19,000.
        PagoACuenta(p, QStringLiteral("20000"), QStringLiteral("1000"));
        // A payment that exists but is not marked as paid, the guaranteed month. Both loaders must
        // treat this header alike.
        Pago(a, {{QStringLiteral("NroPago"), 2}, {QStringLiteral("NroMesPagado"), 4}, {QStringLiteral("AnioPagado"), 2024},
                 {QStringLiteral("pagado"), 0}, {QStringLiteral("fechaProxVto"), QDate(2024, 5, 10)}});
        // One concept still pending and another already applied, so a loader that ignored the mark
        // would charge too much.
        FixturaAlquiler::Concepto(a, QStringLiteral("5/2024:700"));
        FixturaAlquiler::Concepto(a, QStringLiteral("6/2024:300:aplicado"));
        FixturaAlquiler::Gasto(a, QStringLiteral("1:5000:2000:0")); // 3,000 still owed
        FixturaAlquiler::Gasto(a, QStringLiteral(":1500::0"));      // no type: an ordinary expense
        FixturaAlquiler::Gasto(a, QStringLiteral("7:-30000::0"));   // the deposit stays out
        ids << a;
        a = FixturaAlquiler::Contrato(Con(b, {{QStringLiteral("duracionContrato"), 0}, {QStringLiteral("sinLimite"), 1}})); // open-ended
        ids << a;
        QStringList lista;
        for (const int id : ids) lista << QString::number(id);
        // Loaded once, before the loop over the dates. The date enters only in the rule, so the
        // same data serve for the three days.
        const auto todos = DeudaAlquiler::CargarDatosDeuda(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idEmpresa = :e"),
                                                           {{QStringLiteral("e"), 1}});
        // The day after the first due date, a day in the middle of the payments stored above, and
        // one months later, when several instalments are owed.
        for (const QDate &hoy : {QDate(2024, 3, 11), QDate(2024, 7, 20), QDate(2025, 2, 1)}) {
            for (const int id : ids) {
                const TDeuda uno = DeudaAlquiler::Calcular(DeudaAlquiler::CargarDatosDeuda(id), hoy, hoy);
                // The contract has to be in the set before the next line reads through the
                // pointer.
                QVERIFY(todos.Buscar(id));
                const TDeuda otro = DeudaAlquiler::Calcular(*todos.Buscar(id), hoy, hoy);
                // Names the contract and the date in the failure message; the checks run inside
                // nested loops and their line would not tell which case broke.
                const QString caso = QStringLiteral("contrato %1 al %2").arg(id).arg(hoy.toString(Qt::ISODate));
                // The lengths go first: the loop below uses the same index on both lists.
                QVERIFY2(uno.meses.size() == otro.meses.size(), qPrintable(caso));
                for (size_t i = 0; i < uno.meses.size(); ++i) {
                    QVERIFY2(uno.meses[i].fechaVto == otro.meses[i].fechaVto, qPrintable(caso));
                    QVERIFY2(uno.meses[i].total == otro.meses[i].total, qPrintable(caso));
                    QVERIFY2(uno.meses[i].diasMora == otro.meses[i].diasMora, qPrintable(caso));
                }
                // The paid months with a balance are compared by their number and, through the
                // grand total, by their amounts.
                QVERIFY2(uno.mesesConSaldo.size() == otro.mesesConSaldo.size(), qPrintable(caso));
                QVERIFY2(uno.Total() == otro.Total(), qPrintable(caso));
            }
        }
        // The figures the debt report adds come out as the contract's own rules give them.
        for (const int id : ids) {
            TAlquiler a;
            a.Cargar(id);
            const TDatosDeuda uno = DeudaAlquiler::CargarDatosDeuda(id);
            QCOMPARE(uno.gastosContrato, a.GetSaldoGastosContrato());
            QCOMPARE(uno.proximoNroPago, a.GetProximoNroPago(false));
            QCOMPARE(todos.Buscar(id)->gastosContrato, uno.gastosContrato);
            QCOMPARE(todos.Buscar(id)->proximoNroPago, uno.proximoNroPago);
        }
        // Something is owed in the fixture, so the comparison is not of empty debts.
        QVERIFY(DeudaAlquiler::Calcular(*todos.Buscar(ids[4]), QDate(2024, 7, 20), QDate(2024, 7, 20)).Total() > Currency());
    }

    // ---- The save ----
    // A failure on the lines leaves nothing: no header, no line, no mark, no
    // counter step; the retry writes everything, with the number the failed
    // save had taken.
    void guardadoTodoONada()
    {
        TBaseDePrueba base;
        // A known starting point for the number: branch 3 and 1249 used, so the next receipt is
        // 0003-00001250.
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));
        const int alquiler = FixturaAlquiler::Contrato();
        FixturaAlquiler::Concepto(alquiler, QStringLiteral("1/2024:700"));
        FixturaAlquiler::Gasto(alquiler, QStringLiteral("1:5000::1"));
        TFDMPagoAlquiler m;
        AbrirNuevo(m, alquiler);
        // Builds the lines from the contract's pending expense and the month's concept. Both are
        // rows the save will have to mark as charged.
        m.AgregarGastosDeContrato(1);
        m.AgregarConceptosProgramados(1, 2024);
        // An id that the catalogue does not have. The engine accepts it in memory, and it is the
        // database that refuses the line, when the header has already been written.
        m.AgregarLinea(QStringLiteral("Sin catálogo"), 9999, false, false, false, false, D("10"));
        QCOMPARE(int(m.Lineas().size()), 3);
        // The checks after this one go through everything the save touches: header, lines, counter
        // and the marks on concepts and expenses.
        QVERIFY_THROWS_EXCEPTION(EZupel, m.Guardar(PrimerPago()));
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 0);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerDet")), 0);
        QCOMPARE(Contador(), 1249);
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosInquilinos"), QStringLiteral("idPagoAplicado IS NOT NULL")), 0);
        QCOMPARE(Contar(QStringLiteral("GastosNuevoAlquiler"), QStringLiteral("idPagoCobrado IS NOT NULL")), 0);
        // The header in memory must forget the id it was given as well; keeping it would make the
        // retry update a row that was rolled back.
        QCOMPARE(m.Encabezado().idPago, 0);

        // Corrects the third line in the same engine and saves again. The other lines are not
        // built anew, so this also proves they were still pending after the failure.
        m.Detalle().Modificar(2, {{QStringLiteral("idGastoFijoGenerico"), IdGenerico(QStringLiteral("A"))}});
        const int id = m.Guardar(PrimerPago());
        QVERIFY(id > 0);
        // Branch and counter are padded with zeros to 4 and 8 digits: 3 and 1250 give
        // 0003-00001250.
        QCOMPARE(Escalar(QStringLiteral("SELECT numRecibo FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), id}}).toString(),
                 QStringLiteral("0003-00001250"));
        QCOMPARE(Contador(), 1250);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerDet")), 3);
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosInquilinos"), QStringLiteral("idPagoAplicado IS NOT NULL")), 1);
        // The contract expense is marked with the payment and, in the same save, taken as paid in
        // full.
        QCOMPARE(Contar(QStringLiteral("GastosNuevoAlquiler"), QStringLiteral("idPagoCobrado IS NOT NULL AND montoPagado = monto")), 1);
        // The same month again is refused inside the save.
        QVERIFY_THROWS_EXCEPTION(EZupel, GuardarPrimerPago(alquiler));
        // The refused save gave its number back, so the next receipt will not leave a gap.
        QCOMPARE(Contador(), 1250);
    }

    // A save that joined a caller's transaction ends with it: after the
    // caller's commit the payment is an edit of the stored one; after its
    // rollback the header is new again and the retry writes it all, lines
    // included.
    void guardadoDentroDeOtraTransaccion_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("el llamador confirma") << true;
        QTest::newRow("el llamador deshace") << false;
    }
    void guardadoDentroDeOtraTransaccion()
    {
        QFETCH(bool, confirma);
        TBaseDePrueba base;
        TFDMPagoAlquiler m;
        AbrirNuevo(m, FixturaAlquiler::Contrato());
        m.AgregarLineaSimple(QStringLiteral("Gasto"), false, D("100"));
        m.Encabezado().aCuenta = D("50100");
        {
            // The outer transaction is the caller's. The save inside joins it, so what it wrote is
            // not final when `Guardar` returns.
            TTransaccion t;
            m.Guardar(PrimerPago());
            // Still new at this point: the engine waits for the caller's commit before it takes
            // the payment as stored.
            QCOMPARE(m.Encabezado().estado, TEncabezadoPago::TEstado::Nuevo);
            // Without this call the transaction rolls back at the end of the block.
            if (confirma) t.Confirmar();
        }
        // The state settles when the outer transaction ends: an edit of a stored payment after the
        // commit, a new one after the rollback.
        QCOMPARE(m.Encabezado().estado, confirma ? TEncabezadoPago::TEstado::Editando : TEncabezadoPago::TEstado::Nuevo);
        QCOMPARE(m.Encabezado().idPago > 0, confirma);
        // The lines follow the header. After a rollback they must count as unsaved again, or the
        // retry would write a header without them.
        QCOMPARE(m.Detalle().HayCambios(), !confirma);
        if (confirma) return;
        const int id = m.Guardar(PrimerPago());
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 1);
        // The stored lines of the new payment equal the ones in memory, and the check below makes
        // sure that it is not zero against zero.
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerDet"), QStringLiteral("idPagoAlquiler = %1").arg(id)), m.Detalle().Filas());
        QVERIFY(m.Detalle().Filas() > 0);
    }

    // The series of a payment: the collecting entity's when the contract has
    // one (the company's stays), else the company's; a series without a
    // branch or a counter gives no number, stored as null.
    void serieDelPago_data()
    {
        QTest::addColumn<bool>("conEntidad");
        QTest::addColumn<QVariant>("sucursal");
        QTest::addColumn<QVariant>("contador");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("contadorFinal");
        QTest::newRow("empresa") << false << QVariant(3) << QVariant(1249) << "0003-00001250" << 1250;
        QTest::newRow("entidad") << true << QVariant(5) << QVariant(7) << "0005-00000008" << 8;
        // A series without a branch gives no number, but its counter still moves on to 1250.
        QTest::newRow("sin sucursal") << false << QVariant(-1) << QVariant(1249) << "" << 1250;
        QTest::newRow("sucursal nula") << false << QVariant() << QVariant(1249) << "" << 1250;
        // A negative counter stands for a series that is not numbered: it stays at -1 and the
        // payment has no number.
        QTest::newRow("sin contador") << false << QVariant(3) << QVariant(-1) << "" << -1;
    }
    void serieDelPago()
    {
        QFETCH(bool, conEntidad);
        QFETCH(QVariant, sucursal);
        QFETCH(QVariant, contador);
        QFETCH(QString, numero);
        QFETCH(int, contadorFinal);
        TBaseDePrueba base;
        // Sets the company's series first in every case, so that the case with a collecting entity
        // can check afterwards that it is still at 1249.
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));
        QVariantMap cambios;
        int entidad = 0;
        if (conEntidad) {
            entidad = Insertar(QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, numSucursalInq, numReciboInq, idEmpresa) "
                                              "VALUES ('Cobranzas Sur', :s, :c, 1) RETURNING idRecaudadora"),
                               {{QStringLiteral("s"), sucursal}, {QStringLiteral("c"), contador}});
            cambios[QStringLiteral("idRecaudadora")] = entidad;
        } else {
            EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = :s, recibo = :c WHERE idEmpresa = 1 AND tipo = 'I'"),
                        {{QStringLiteral("s"), sucursal}, {QStringLiteral("c"), contador}});
        }
        const int id = GuardarPrimerPago(FixturaAlquiler::Contrato(cambios));
        const QVariant guardado = Escalar(QStringLiteral("SELECT numRecibo FROM PagosAlquilerEnc WHERE idPago = :p"),
                                          {{QStringLiteral("p"), id}});
        // "No number" must be stored as null and not as an empty text, so null is checked on its
        // own before comparing.
        QCOMPARE(guardado.isNull(), numero.isEmpty());
        if (!numero.isEmpty()) QCOMPARE(guardado.toString(), numero);
        if (conEntidad) {
            // The entity's counter moved and the company's did not: a payment takes its number
            // from a single series.
            QCOMPARE(Escalar(QStringLiteral("SELECT numReciboInq FROM EntidadesRecaudadoras WHERE idRecaudadora = :e"),
                             {{QStringLiteral("e"), entidad}}).toInt(), contadorFinal);
            QCOMPARE(Contador(), 1249);
        } else {
            // A null counter is turned into -1 and not into 0, which would look like a series that
            // has yet to give its first number.
            QCOMPARE(NVL(Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")), -1).toInt(), contadorFinal);
        }
    }

    void rangoYMesSuelto()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        // A single month stored first, to compare its range columns with those of the range.
        const int suelto = GuardarPrimerPago(alquiler);
        TFDMPagoAlquiler m;
        AbrirNuevo(m, alquiler);
        TFDMPagoAlquiler::TDatosGrabacion d = PrimerPago();
        // Instalments 4 to 6 in April to June, leaving 2 and 3 unpaid. This is accepted because
        // `siguiente` is not set in these data; the starting year is the 2024 of `PrimerPago`.
        d.nroPago = 4;
        d.nroPagoHasta = 6;
        d.mes = 4;
        d.mesHasta = 6;
        d.anioHasta = 2024;
        d.esRango = true;
        const int rango = m.Guardar(d);
        TConsulta q(QStringLiteral("SELECT NroPagoHasta, NroMesPagadoHasta, AnioPagadoHasta, hora, pagado FROM PagosAlquilerEnc "
                                   "WHERE idPago = :p"));
        q.Bind(QStringLiteral("p"), rango).Exec();
        QVERIFY(q.Next());
        QCOMPARE(q.Valor(0).toInt(), 6);
        QCOMPARE(q.Valor(1).toInt(), 6);
        QCOMPARE(q.Valor(2).toInt(), 2024);
        QCOMPARE(q.Valor(3).toString(), QStringLiteral("10:30"));
        QCOMPARE(q.Valor(4).toInt(), 1);
        TConsulta s(QStringLiteral("SELECT NroPagoHasta, NroMesPagadoHasta, AnioPagadoHasta FROM PagosAlquilerEnc WHERE idPago = :p"));
        s.Bind(QStringLiteral("p"), suelto).Exec();
        QVERIFY(s.Next());
        // Null and not zero: the three columns say by their absence that the payment covers one
        // month.
        QVERIFY(s.Valor(0).isNull() && s.Valor(1).isNull() && s.Valor(2).isNull());
    }

    // Two users saving at the same moment on connections of their own: the
    // second waits for the first and takes the next number.
    void dosUsuariosNoCompartenNumero()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 0 WHERE idEmpresa = 1 AND tipo = 'I'"));
        // Two different contracts, so what the users have in common is the company's series and
        // the wait is for its number.
        const int a = FixturaAlquiler::Contrato(), b = FixturaAlquiler::Contrato();
        int idA = 0, idB = 0;
        // Each user's id is kept to see who got which number. The error text is empty when both
        // saves worked.
        const QString error = Carrera::SegundoUsuario([&] { idA = GuardarPrimerPago(a); }, [&] { idB = GuardarPrimerPago(b); });
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(Escalar(QStringLiteral("SELECT numRecibo FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), idA}}).toString(),
                 QStringLiteral("0001-00000001"));
        QCOMPARE(Escalar(QStringLiteral("SELECT numRecibo FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), idB}}).toString(),
                 QStringLiteral("0001-00000002"));
        QCOMPARE(Contador(), 2);
    }

    // A new payment is opened on the contract's next instalment and month,
    // read together; when another user's payment or deletion makes another
    // one the next before the save, the save is refused and writes nothing.
    void cuotaQueYaNoSigue_data()
    {
        QTest::addColumn<bool>("eliminado");
        QTest::newRow("sigue siendo la próxima") << false;
        QTest::newRow("otro usuario eliminó el último pago") << true;
    }
    void cuotaQueYaNoSigue()
    {
        QFETCH(bool, eliminado);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        // Takes January, instalment 1, so the engine opened next finds instalment 2, February.
        const int enero = GuardarPrimerPago(alquiler);
        TFDMPagoAlquiler m;
        AbrirNuevo(m, alquiler);
        TFDMPagoAlquiler::TDatosGrabacion d = PrimerPago();
        // What the user saw on opening the window travels with the save, which compares it with
        // the contract's next instalment at that moment.
        d.siguiente = m.GetProximoPago();
        QCOMPARE(d.siguiente->nroPago, 2);
        QCOMPARE(d.siguiente->mes, 2);
        d.nroPago = 2;
        d.mes = 2;
        // The other user's change, made after the engine read its figures. With January gone the
        // next instalment is 1 again, so number 2 no longer follows the last one.
        if (eliminado) PagosAlquiler::EliminarPago(enero);
        const int antes = Contar(QStringLiteral("PagosAlquilerEnc"));
        try {
            m.Guardar(d);
            // Reached only if the save was accepted, which is right when nobody deleted anything.
            QVERIFY(!eliminado);
        } catch (const EZupel &e) {
            QVERIFY2(eliminado && e.Mensaje().contains(QStringLiteral("la cuota 2 ya no sigue a la última del contrato")), qPrintable(e.Mensaje()));
        }
        // The count is taken after the deletion, so a refused save must leave it as it was and an
        // accepted one must add exactly 1.
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), antes + (eliminado ? 0 : 1));
    }

    // On the embedded database one user writes at a time: a save waits for
    // another user's commit as long as a user would wait on a save (well
    // past the engine's default of 5 s); when it cannot wait any longer it
    // fails whole and says, in Spanish, to try again.
    void esperaAOtroUsuario_data()
    {
        QTest::addColumn<bool>("sinPaciencia"); // the waiting connection gives up after 200 ms
        QTest::newRow("espera 6 s y guarda") << false;
        QTest::newRow("no puede esperar más") << true;
    }
    void esperaAOtroUsuario()
    {
        QFETCH(bool, sinPaciencia);
        TBaseDePrueba base;
        // PostgreSQL does not lock the whole database for one writer, so the situation does not
        // exist there.
        if (TBaseDePrueba::EsPostgres()) QSKIP("Solo la base embebida admite un escritor a la vez");
        const int a = FixturaAlquiler::Contrato(), b = FixturaAlquiler::Contrato();
        if (!sinPaciencia) {
            // The first user holds the transaction for 6,000 ms, more than the 5 s the driver
            // waits by default. Passing means the program's own longer wait is in force.
            const QString error = Carrera::SegundoUsuario([&] { GuardarPrimerPago(a); }, [&] { GuardarPrimerPago(b); }, 6000);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 2);
            return;
        }
        QString error;
        {
            // Keeps the first save uncommitted, and with it the write lock, while the second
            // connection tries.
            TTransaccion t;
            GuardarPrimerPago(a);
            QSqlDatabase otra = QSqlDatabase::cloneDatabase(TDM::NombreConexion, QStringLiteral("sinPaciencia"));
            // Connection options are read when the connection opens, so they must be set before
            // `open`.
            otra.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
            QVERIFY(otra.open());
            Dialecto::PrepararConexion(otra, false);
            {
                // Sends the next save to the second connection, although it runs on the same
                // thread as the first. That thread cannot commit meanwhile, so this wait can end
                // only by giving up.
                TDM::TConexionDelHilo usar(otra);
                try {
                    GuardarPrimerPago(b);
                } catch (const EZupel &e) {
                    error = e.Mensaje();
                }
            }
            otra.close();
            // The first user's payment is confirmed after the failed attempt: the other one's
            // timeout must not damage it.
            t.Confirmar();
        }
        // After the block, where the last handle to the connection has ended.
        QSqlDatabase::removeDatabase(QStringLiteral("sinPaciencia"));
        QVERIFY2(error.startsWith(QStringLiteral("La base de datos está ocupada")) && error.contains(QStringLiteral("Intente nuevamente")),
                 qPrintable(error));
        // Only the first user's payment: the one that gave up left no part of itself.
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 1);
    }

    // Two connections, each saving payments in a loop and rolling back every
    // fifth save after it took its number: the stored numbers are distinct
    // and contiguous and the counter ends at the last one.
    void numeracionSinHuecosNiRepetidos()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 100 WHERE idEmpresa = 1 AND tipo = 'I'"));
        // Saves that remain, for each thread. With one more rolled back after every fifth there
        // are 3 extra, so each thread needs 18 contracts, because a contract accepts its first
        // payment once.
        const int porHilo = 15;
        QList<int> contratos[2];
        for (int h = 0; h < 2; ++h)
            for (int i = 0; i < porHilo + porHilo / 5; ++i) contratos[h] << FixturaAlquiler::Contrato();
        QString errores[2];
        QThread *hilos[2];
        for (int h = 0; h < 2; ++h) {
            // `h` is captured by value, since the loop changes it while the thread is running; the
            // rest is shared by reference and lives until both threads have been waited for.
            hilos[h] = EnOtraConexion([&, h] {
                int siguiente = 0;
                for (int i = 1; i <= porHilo; ++i) {
                    GuardarPrimerPago(contratos[h][siguiente++]);
                    // After saves 5, 10 and 15 another one takes a number inside a transaction
                    // that is never confirmed. If that number were not returned, the list would
                    // have a gap.
                    if (i % 5 == 0) {
                        TTransaccion t;
                        GuardarPrimerPago(contratos[h][siguiente++]);
                        // not committed: the number goes back
                    }
                }
            }, errores[h], QStringLiteral("numeracion%1").arg(h));
            hilos[h]->start();
        }
        for (QThread *t : hilos) {
            QVERIFY(t->wait(120000));
            delete t;
        }
        // Read after both waits, when no thread can be writing to them any more.
        QVERIFY2(errores[0].isEmpty(), qPrintable(errores[0]));
        QVERIFY2(errores[1].isEmpty(), qPrintable(errores[1]));
        TConsulta q(QStringLiteral("SELECT numRecibo FROM PagosAlquilerEnc ORDER BY numRecibo"));
        q.Exec();
        QStringList numeros;
        while (q.Next()) numeros << q.Valor(0).toString();
        QStringList esperados;
        // The 30 saves that stayed, 101 to 130, each number padded to 8 digits. With a fixed width
        // the text order of the query is also the numeric order.
        for (int n = 101; n <= 100 + 2 * porHilo; ++n) esperados << QStringLiteral("0001-%1").arg(n, 8, 10, QLatin1Char('0'));
        QCOMPARE(numeros, esperados);
        // 100 + 30: the counter agrees with the last number stored and not with the 36 attempts.
        QCOMPARE(Contador(), 100 + 2 * porHilo);
    }

    // ---- Payments on account ----
    // Numbered from the contract's series inside the save: the entity's when
    // it has one, else the company's; a series without counter gives none.
    void pagoACuentaNumerado_data()
    {
        QTest::addColumn<bool>("conEntidad");
        QTest::addColumn<QVariant>("contador");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QVariant>("contadorFinal");
        QTest::newRow("empresa") << false << QVariant(1249) << "0003-00001250" << QVariant(1250);
        // A null counter is not started from zero: the payment has no number and the counter stays
        // null.
        QTest::newRow("empresa sin contador") << false << QVariant() << "" << QVariant();
        QTest::newRow("entidad") << true << QVariant(1249) << "0003-00001250" << QVariant(1250);
    }
    void pagoACuentaNumerado()
    {
        QFETCH(bool, conEntidad);
        QFETCH(QVariant, contador);
        QFETCH(QString, numero);
        QFETCH(QVariant, contadorFinal);
        TBaseDePrueba base;
        // The company's series gets values unlike the expected ones, so a number taken from the
        // wrong series would be seen at once.
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 77 WHERE idEmpresa = 1 AND tipo = 'I'"));
        QVariantMap cambios;
        QString sqlContador = QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'");
        if (conEntidad) {
            const int entidad = Insertar(QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, numSucursalInq, numReciboInq, idEmpresa) "
                                                        "VALUES ('Cobranzas Sur', 3, :c, 1) RETURNING idRecaudadora"),
                                         {{QStringLiteral("c"), contador}});
            cambios[QStringLiteral("idRecaudadora")] = entidad;
            // From here on the counter to watch is the entity's, while the company's is checked
            // apart.
            sqlContador = QStringLiteral("SELECT numReciboInq FROM EntidadesRecaudadoras WHERE idRecaudadora = %1").arg(entidad);
        } else {
            EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = :c WHERE idEmpresa = 1 AND tipo = 'I'"),
                        {{QStringLiteral("c"), contador}});
        }
        const int alquiler = FixturaAlquiler::Contrato(cambios);
        const int pago = PagoConSaldo(alquiler);
        // Of the 40,000 owed, 15,000 are paid with 500 of interest. The row must keep the three
        // figures and the resulting balance: 40,000 + 500 - 15,000 = 25,500.
        const int id = GuardarPagoACuenta(alquiler, pago, "15000", "500");
        QVERIFY(id > 0);
        QCOMPARE(NroReciboACuenta(id), numero);
        const QVariant final = Escalar(sqlContador);
        // Compared apart from the value, because `toInt` turns a null into 0 and would hide the
        // difference.
        QCOMPARE(final.isNull(), contadorFinal.isNull());
        QCOMPARE(final.toInt(), contadorFinal.toInt());
        if (conEntidad) QCOMPARE(Contador(), 77); // the company's series stays
        TConsulta q(QStringLiteral("SELECT fecha, hora, saldoAlaFecha, moraAlaFecha, aCuenta, saldoUnificado, depositadoEnBanco, idEmpresa "
                                   "FROM PagosACuentaDePagoAlquiler WHERE idDetalle = :d"));
        q.Bind(QStringLiteral("d"), id).Exec();
        QVERIFY(q.Next());
        QCOMPARE(ComoFecha(q.Valor(0)), QDate(2024, 4, 20));
        QCOMPARE(q.Valor(1).toString(), QStringLiteral("11:00"));
        QCOMPARE(Currency::FromVariant(q.Valor(2)), D("40000"));
        QCOMPARE(Currency::FromVariant(q.Valor(3)), D("500"));
        QCOMPARE(Currency::FromVariant(q.Valor(4)), D("15000"));
        QCOMPARE(Currency::FromVariant(q.Valor(5)), D("25500"));
        QCOMPARE(q.Valor(6).toInt(), 0);
        QCOMPARE(q.Valor(7).toInt(), 1);
        // The balance now counts the amount net of the interest it paid.
        QCOMPARE(TFDMPagoAlquiler().GetSaldoDePago(pago, false, QDate(2024, 4, 20)), D("25500"));
    }

    // A failure while writing leaves no row and spends no number; the
    // retry writes the row with the number the failed save had taken.
    void pagoACuentaTodoONada()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));
        const int alquiler = FixturaAlquiler::Contrato();
        const int pago = PagoConSaldo(alquiler);
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        m.AbrirPagosACuenta(pago);
        // Settles the whole balance of 40,000, marked as deposited in the bank by the first
        // argument.
        const int fila = m.AgregarPagoACuenta(true, QDate(2024, 4, 20), D("40000"), D("0"), D("40000"), D("0"));
        // The row shows a number as soon as it is added, but the counter has not moved: the number
        // is spent by the save, as the check of 1249 after the failure confirms.
        QCOMPARE(ComoTexto(m.PagosACuenta().Valor(fila, QStringLiteral("nroRecibo"))), QStringLiteral("0003-00001250"));
        // A company that does not exist breaks the insert after the number was taken.
        m.PagosACuenta().Modificar(fila, {{QStringLiteral("idEmpresa"), 999}});
        QVERIFY_THROWS_EXCEPTION(EZupel, m.GuardarPagosACuenta());
        QCOMPARE(Contar(QStringLiteral("PagosACuentaDePagoAlquiler")), 0);
        QCOMPARE(Contador(), 1249);
        // The row is still new in memory, so the next save will insert it again.
        QCOMPARE(m.PagosACuenta().Estado(fila), TFilasEnCache::TEstadoFila::Nueva);

        // Undoes the change that made the insert fail; the same row is saved by the same engine.
        m.PagosACuenta().Modificar(fila, {{QStringLiteral("idEmpresa"), 1}});
        m.GuardarPagosACuenta();
        QCOMPARE(m.PagosACuenta().Filas(), 1);
        // After a save that worked the row counts as stored, so saving again would not write it
        // twice.
        QCOMPARE(m.PagosACuenta().Estado(0), TFilasEnCache::TEstadoFila::SinCambios);
        QCOMPARE(NroReciboACuenta(m.GetUltimoPagoACuenta(pago)), QStringLiteral("0003-00001250"));
        QCOMPARE(m.PagosACuenta().Valor(0, QStringLiteral("depositadoEnBanco")).toInt(), 1);
        QCOMPARE(Contador(), 1250);
        // Paid in full: nothing is owed, even when asked for a date more than a month later.
        QCOMPARE(m.GetSaldoDePago(pago, true, QDate(2024, 5, 30)), Currency());
    }

    // Saving the payments on account makes only them stored: lines and
    // vouchers the same engine holds pending for the payment stay pending,
    // so the payment's own save still writes them.
    void pagosACuentaNoConfirmanElPago()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        const int pago = PagoConSaldo(alquiler);
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        // One engine holds the three sets at once: the lines and vouchers of the payment, and its
        // payments on account.
        m.AbrirPago(pago);
        m.PrepararEncabezado(TModoPagoAlquilerABM::Modificacion);
        m.AgregarLineaSimple(QStringLiteral("Cargo pendiente"), false, D("100"));
        m.AgregarComprobante(3, D("50"), QStringLiteral("Luz"), 2024);
        // The positions of the rows just added, noted now to ask for their state after the save.
        const int linea = m.Detalle().Filas() - 1, comprobante = m.Comprobantes().Filas() - 1;
        m.AbrirPagosACuenta(pago);
        const Currency saldo = m.GetSaldoALaFecha(pago);
        m.AgregarPagoACuenta(false, QDate(2024, 4, 20), saldo, D("0"), D("10000"), saldo - D("10000"), QStringLiteral("11:00"));
        m.GuardarPagosACuenta();
        QCOMPARE(m.PagosACuenta().Estado(0), TFilasEnCache::TEstadoFila::SinCambios);
        // A save that marked everything in the engine as stored would lose these two rows without
        // any error.
        QCOMPARE(m.Detalle().Estado(linea), TFilasEnCache::TEstadoFila::Nueva);
        QCOMPARE(m.Comprobantes().Estado(comprobante), TFilasEnCache::TEstadoFila::Nueva);
    }

    // Only the last payment on account may go; its number stays used.
    void eliminarPagoACuenta()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 10 WHERE idEmpresa = 1 AND tipo = 'I'"));
        const int alquiler = FixturaAlquiler::Contrato();
        const int pago = PagoConSaldo(alquiler);
        // Two payments on account take numbers 11 and 12 of the series, which starts at 10.
        GuardarPagoACuenta(alquiler, pago, "10000");
        const int segundo = GuardarPagoACuenta(alquiler, pago, "5000");
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        m.AbrirPagosACuenta(pago);
        QCOMPARE(m.PagosACuenta().Filas(), 2);
        try {
            // The older of the two. It is refused as soon as it is asked for, before any save, and
            // the rows in memory stay as they were.
            m.EliminarPagoACuenta(0);
            QFAIL("solo el último se puede eliminar");
        } catch (const EZupel &e) {
            QCOMPARE(e.Mensaje(), QStringLiteral("Solo puede eliminar el último pago registrado."));
        }
        QCOMPARE(m.PagosACuenta().Filas(), 2);
        // Deleting marks the row in memory; it leaves the table with the save on the next line.
        m.EliminarPagoACuenta(1);
        m.GuardarPagosACuenta();
        QCOMPARE(m.PagosACuenta().Filas(), 1);
        QCOMPARE(Contar(QStringLiteral("PagosACuentaDePagoAlquiler"), QStringLiteral("idDetalle = %1").arg(segundo)), 0);
        // The deletion does not step the counter back: number 12 was given to a receipt and is not
        // used again.
        QCOMPARE(Contador(), 12);
        // The next one continues the series.
        QCOMPARE(NroReciboACuenta(GuardarPagoACuenta(alquiler, pago, "5000")), QStringLiteral("0001-00000013"));
    }

    // What another user saved between the figures and the save is checked
    // again under the contract's lock: the stale change is refused whole.
    void pagoACuentaConOtroUsuario_data()
    {
        QTest::addColumn<bool>("eliminar");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("eliminar el que dejó de ser el último") << true << "Solo puede eliminar el último pago registrado.";
        QTest::newRow("nuevo sobre un saldo que cambió")
            << false << "Otro usuario registró un pago de este mes mientras esta ventana estaba abierta. "
                        "Cierre la ventana y vuelva a abrirla para ver el saldo actual.";
    }
    void pagoACuentaConOtroUsuario()
    {
        QFETCH(bool, eliminar);
        QFETCH(QString, mensaje);
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 10 WHERE idEmpresa = 1 AND tipo = 'I'"));
        const int alquiler = FixturaAlquiler::Contrato();
        const int pago = PagoConSaldo(alquiler);
        // The payment on account that the engine below will see as the last one, with a balance of
        // 30,000 left.
        GuardarPagoACuenta(alquiler, pago, "10000");
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        m.AbrirPagosACuenta(pago);
        // Both changes are valid for what this engine has read: the row is still the last one, and
        // 30,000 is the right balance (40,000 - 10,000). It is the next step that makes them
        // stale.
        if (eliminar) m.EliminarPagoACuenta(0);
        else m.AgregarPagoACuenta(false, QDate(2024, 4, 20), D("30000"), D("0"), D("30000"), D("0"));
        GuardarPagoACuenta(alquiler, pago, "1000"); // the other user
        // Counted after the other user's save, so the comparison at the end measures just the
        // refused change.
        const int filas = Contar(QStringLiteral("PagosACuentaDePagoAlquiler"));
        try {
            m.GuardarPagosACuenta();
            QFAIL("el cambio desactualizado debía rechazarse");
        } catch (const EZupel &e) {
            QCOMPARE(e.Mensaje(), mensaje);
        }
        QCOMPARE(Contar(QStringLiteral("PagosACuentaDePagoAlquiler")), filas);
        // Numbers 11 and 12 belong to the two saves that worked; the refused one spent none.
        QCOMPARE(Contador(), 12);
    }

    // Two users saving payments on account at once on connections of their
    // own: the second waits and takes the next number.
    void pagosACuentaALaVez()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 0 WHERE idEmpresa = 1 AND tipo = 'I'"));
        const int a = FixturaAlquiler::Contrato(), b = FixturaAlquiler::Contrato();
        // Each user works on a contract of their own, so neither balance goes stale and the one
        // thing to share is the series.
        const int pagoA = PagoConSaldo(a), pagoB = PagoConSaldo(b);
        int idA = 0, idB = 0;
        const QString error = Carrera::SegundoUsuario([&] { idA = GuardarPagoACuenta(a, pagoA, "100"); },
                                                      [&] { idB = GuardarPagoACuenta(b, pagoB, "100"); });
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(NroReciboACuenta(idA), QStringLiteral("0001-00000001"));
        QCOMPARE(NroReciboACuenta(idB), QStringLiteral("0001-00000002"));
        QCOMPARE(Contador(), 2);
    }

    // ---- Batch generation and guaranteed months ----
    void generarPagos()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 6, 16)},
                                                        {QStringLiteral("fechaPrimerVto"), QDate(2024, 6, 10)},
                                                        {QStringLiteral("montoAlquiler"), QStringLiteral("90000")}});
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        // A range that ends before it begins gives an empty list, not an error.
        QVERIFY(m.GenerarPagos(3, 1, 2024, 6).empty());
        // Instalments 1 to 3, beginning in June 2024.
        const auto &g = m.GenerarPagos(1, 3, 2024, 6);
        QCOMPARE(int(g.size()), 3);
        // The due date stored, 10/06, is before the contract starts, so the first payment is dated
        // on the start itself.
        QCOMPARE(g[0].fecha, QDate(2024, 6, 16));
        QCOMPARE(g[0].fechaProxVto, QDate(2024, 7, 10));
        // The contract starts on the 16th: the 15 days before it are taken off, 90,000 x 15/30 =
        // 45,000, and the total is the other half.
        QCOMPARE(g[0].descuentoDias, D("45000"));
        QCOMPARE(g[0].total, D("45000"));
        QCOMPARE(g[0].obs, QStringLiteral("Generado automáticamente. Se descontó por proporcional de 15 días : $ 45.000,00"));
        // From the second payment on, each is dated on the due date the previous one announced as
        // its next.
        QCOMPARE(g[1].fecha, QDate(2024, 7, 10));
        QCOMPARE(g[1].fechaProxVto, QDate(2024, 8, 10));
        QCOMPARE(g[2].fecha, QDate(2024, 8, 10));
        QCOMPARE(g[2].fechaProxVto, QDate(2024, 9, 10));
        QCOMPARE(g[2].nroMesPagado, 8);
        {
            // Generating only fills the list in memory. It is written on the connection it is
            // given, and the caller's transaction decides whether it stays.
            TTransaccion t;
            m.GrabarPagosGenerados(TDM::Conexion());
            t.Confirmar();
        }
        // Generated payments are stored as paid but take no receipt number.
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("numRecibo IS NULL AND pagado = 1")), 3);
        // The discount is stored as a negative line of concept "F", so the lines explain the
        // difference between the full rent and the total.
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral(
                     "SELECT D.monto FROM PagosAlquilerDet D JOIN GastosFijosGenericos G ON G.idGastoFijoGenerico = D.idGastoFijoGenerico "
                     "WHERE G.codigo = 'F' AND D.descripcion = 'Descuento por proporcional en 15 días'"))),
                 D("-45000"));
    }

    // A generated month is written in cents, as the window writes it: a
    // fixed expense of 3,333.3333 is a line of 3,333.33 and the payment's
    // total the sum of its rent and lines; an ordinary month's rent after
    // discounts is its rent.
    void generarPagosEnCentavos()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 6, 1)},
                                                        {QStringLiteral("fechaPrimerVto"), QDate(2024, 6, 10)},
                                                        {QStringLiteral("montoAlquiler"), QStringLiteral("90000")}});
        // More decimals than a cent, to see where the rounding takes place.
        GastoFijo(alquiler, QStringLiteral("Expensas"), QStringLiteral("3333.3333"));
        // An expense of instalment 2 alone, half a cent above 100.00.
        FixturaAlquiler::Gasto(alquiler, QStringLiteral(":100.005::2"));
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        const auto &g = m.GenerarPagos(1, 2, 2024, 6);
        QCOMPARE(g[0].total, D("93333.33"));
        // Each line is rounded before adding: 90,000 + 3,333.33 + 100.01 = 93,433.34. The half
        // cent of 100.005 goes up.
        QCOMPARE(g[1].total, D("93433.34"));
        QCOMPARE(g[1].montoAlquilerConDesctos, D("90000"));
        {
            TTransaccion t;
            m.GrabarPagosGenerados(TDM::Conexion());
            t.Confirmar();
        }
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT MAX(monto) FROM PagosAlquilerDet WHERE descripcion = 'Expensas'"))),
                 D("3333.33"));
        // For each payment, the total against its rent plus the sum of its lines. Both sides are
        // turned into whole cents, so a tiny fraction from the database's arithmetic cannot make
        // equal amounts differ. Both payments must match.
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc P"),
                        QStringLiteral("ROUND(P.total * 100) = ROUND((P.montoAlquiler + (SELECT SUM(D.monto) FROM PagosAlquilerDet D "
                                       "WHERE D.idPagoAlquiler = P.idPago)) * 100)")),
                 2);
    }

    void generarPagosConAjuste()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 6, 16)},
                                                        {QStringLiteral("fechaPrimerVto"), QDate(2024, 6, 10)},
                                                        {QStringLiteral("montoAlquiler"), QStringLiteral("90000")}});
        // The rent rises to 100,000 from instalment 2, July. As the contract counts its months
        // from the 16th, the first 15 days of July still go at 90,000.
        FixturaAlquiler::Ajuste(alquiler, QStringLiteral("2-24:10000"));
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        const auto &g = m.GenerarPagos(1, 2, 2024, 6);
        // Dated on the day the new price begins, 16/07, and not on the due date of the 10th as in
        // an ordinary month.
        QCOMPARE(g[1].fecha, QDate(2024, 7, 16));
        // The new price is taken off for those 15 days, 100,000 x 15/31 = 48,387.10, and the old
        // one put back, 90,000 x 15/31 = 43,548.39. The total is 100,000 - 48,387.10 + 43,548.39 =
        // 95,161.29.
        QCOMPARE(g[1].descuentoDiasAjuste, D("48387.10"));
        QCOMPARE(g[1].incrementoDiasAjuste, D("43548.39"));
        QCOMPARE(g[1].total, D("95161.29"));
        {
            TTransaccion t;
            m.GrabarPagosGenerados(TDM::Conexion());
            t.Confirmar();
        }
        // Stored as a single line with the net of the two parts: 43,548.39 - 48,387.10 =
        // -4,838.71.
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral(
                     "SELECT monto FROM PagosAlquilerDet WHERE descripcion = 'Diferencia por Ajuste de Precios (15) días.'"))),
                 D("-4838.71"));
    }

    void pagoGarantizado_data()
    {
        QTest::addColumn<QString>("alquiler");
        QTest::addColumn<QString>("tope");
        QTest::addColumn<QString>("aFacturar");
        // The 5 % applies to the rent up to the cap. Here the two are the same, so the limit
        // itself is included: 5,000.
        QTest::newRow("alquiler igual al tope") << "100000" << "100000" << "5000";
        QTest::newRow("alquiler bajo el tope") << "80000" << "100000" << "4000";
        // A cap of 0 means that there is none, not that nothing can be invoiced: 5 % of 80,000.
        QTest::newRow("sin tope") << "80000" << "0" << "4000";
        // Above the cap only the cap counts: 5 % of 100,000 and not of 120,000.
        QTest::newRow("alquiler sobre el tope") << "120000" << "100000" << "5000";
    }
    void pagoGarantizado()
    {
        QFETCH(QString, alquiler);
        QFETCH(QString, tope);
        QFETCH(QString, aFacturar);
        TBaseDePrueba base;
        const int id = FixturaAlquiler::Contrato({{QStringLiteral("montoAlquiler"), alquiler}, {QStringLiteral("topeFacturable"), tope},
                                                  {QStringLiteral("porcComisionFacturable"), QStringLiteral("5")}});
        const int antes = Contador();
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(id);
        m.PrepararEncabezado(TModoPagoAlquilerABM::AsentarGarantizado);
        // An expense of concept "D", handed on to the owner. It adds to the delivered expenses and
        // leaves the amount to invoice as it was.
        m.AgregarLinea(QStringLiteral("Expensas"), IdGenerico(QStringLiteral("D")), false, false, false, true, D("2000"));
        const TPagoGarantizado g = m.CargarPagoGarantizado(PrimerPago(), false, QString());
        QCOMPARE(g.TotalAFacturar, Currency::Parse(aFacturar));
        QCOMPARE(g.totalGastosEntregadosPagos, D("2000"));
        QCOMPARE(int(g.lineas.size()), 1);
        QVERIFY(g.numRecibo.isEmpty());
        QCOMPARE(Contador(), antes); // preparing the month takes no number
    }

    // ---- Completeness ----
    void completo_data()
    {
        QTest::addColumn<QString>("pagado");
        QTest::addColumn<bool>("completo");
        QTest::addColumn<QString>("alquilerCobrado");
        // The limit: 1,000 of charges less 500 of discounts plus 50 of interest are 550. Paying
        // exactly that is complete and leaves nothing for the rent.
        QTest::newRow("550") << "550" << true << "0";
        // One cent short is already incomplete, and the rent collected comes out negative by that
        // cent.
        QTest::newRow("549.99") << "549.99" << false << "-0.01";
        QTest::newRow("1000") << "1000" << true << "450";
    }
    void completo()
    {
        QFETCH(QString, pagado);
        QFETCH(bool, completo);
        QFETCH(QString, alquilerCobrado);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        // Stored in the table for March 2024, where `AgregarAdelantos` looks for it with the same
        // month and year.
        const int adelanto = Insertar(QStringLiteral("INSERT INTO AdelantosAlquiler (idAlquiler, descripcion, monto, mes, anio, idEmpresa) "
                                                     "VALUES (:a, 'Adelanto', 300, 3, 2024, 1) RETURNING idAdelanto"),
                                      {{QStringLiteral("a"), alquiler}});
        Q_UNUSED(adelanto);
        TFDMPagoAlquiler m;
        AbrirNuevo(m, alquiler);
        m.AgregarLineaSimple(QStringLiteral("Gasto"), false, D("1000"));
        m.AgregarAdelantos(3, 2024);
        // A negative simple line counts as a discount of 200. Together with the advance of 300 it
        // makes the 500 checked below.
        m.AgregarLineaSimple(QStringLiteral("Crédito"), false, D("-200"));
        // The proportional "F" line belongs to the rent, so it must not lower what the other
        // charges demand; counting it would leave just 50 to pay.
        m.AgregarLinea(QStringLiteral("Proporcional"), IdGenerico(QStringLiteral("F")), false, false, false, false, D("-500"));
        m.Encabezado().montoMora = D("50");
        m.Encabezado().aCuenta = Currency::Parse(pagado);
        QCOMPARE(m.GetTotalCargos(), D("1000"));
        QCOMPARE(m.GetTotalAdelantos(), D("300"));
        QCOMPARE(m.GetTotalBonificaciones(), D("200"));
        QCOMPARE(m.GetTotalDescuentosNoProporcionales(), D("500")); // the advance counts, "F" does not
        QCOMPARE(m.EsPagoCompleto(), completo);
        // What was handed over less the 550 of the other items: 1,000 gives 450 for the rent.
        QCOMPARE(m.CalcularMontoAlquilerCobrado(), Currency::Parse(alquilerCobrado));
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstMotorPagos)
#include "tst_motor_pagos.moc"
