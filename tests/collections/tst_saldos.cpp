// What tenant payments and contracts owe: the two balance views (one text on
// both engines), the interest added in C++, and the lists that read them:
// the contract list's balance and overdue filter and the start screen's
// "contracts with debt", which must count the same contracts.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "collections/rules/Saldos.h"
#include "contracts/rules/Alquileres.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "db/ConsultaLista.h"
#include "db/DM.h"
#include "db/PlantillaSQL.h"
#include "session/DatosDashboard.h"
#include "session/Globales.h"
#include "base/Funciones.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <QTest>

namespace {
Currency D(const char *texto) { return Currency::Parse(QString::fromLatin1(texto)); }
}

class TstSaldos : public QObject {
    Q_OBJECT
private slots:
    void moraDeSaldo_data()
    {
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QDate>("vencimiento");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<int>("diaInicial");
        QTest::addColumn<QString>("tasa");
        QTest::addColumn<QString>("mora");
        QTest::addColumn<QDate>("inicio"); // the contract's start
        const QDate enero(2024, 1, 15);
        QTest::newRow("en el vencimiento") << "40000" << QDate(2024, 3, 10) << QDate(2024, 3, 10) << 1 << "0.5" << "0" << enero;
        QTest::newRow("11 días") << "40000" << QDate(2024, 3, 10) << QDate(2024, 3, 11) << 1 << "0.5" << "2200" << enero;
        QTest::newRow("46 días") << "40000" << QDate(2024, 3, 10) << QDate(2024, 4, 15) << 1 << "0.5" << "9200" << enero;
        // Interest from the 10th, due on the 5th, paid on the 7th: |7 - 10| + 1.
        QTest::newRow("sin signo") << "100000" << QDate(2024, 3, 5) << QDate(2024, 3, 7) << 10 << "0.5" << "2000" << enero;
        QTest::newRow("tasa 0") << "40000" << QDate(2024, 3, 10) << QDate(2024, 4, 15) << 1 << "0" << "0" << enero;
        QTest::newRow("saldo a favor") << "-500" << QDate(2024, 3, 10) << QDate(2024, 4, 15) << 1 << "0.5" << "0" << enero;
        QTest::newRow("sin vencimiento") << "40000" << QDate() << QDate(2024, 4, 15) << 1 << "0.5" << "0" << enero;
        // 0.5 % of 12,345.67 for 11 days = 679.01185: a tie, to the even neighbour.
        QTest::newRow("empate") << "12345.67" << QDate(2024, 3, 10) << QDate(2024, 3, 11) << 1 << "0.5" << "679.0118" << enero;
        // A contract that starts on 08/03: interest from its start, not from
        // the 1st (4 days, not 11).
        QTest::newRow("desde el inicio") << "40000" << QDate(2024, 3, 10) << QDate(2024, 3, 11) << 1 << "0.5" << "800" << QDate(2024, 3, 8);
    }

    void moraDeSaldo()
    {
        QFETCH(QString, saldo);
        QFETCH(QDate, vencimiento);
        QFETCH(QDate, fecha);
        QFETCH(int, diaInicial);
        QFETCH(QString, tasa);
        QFETCH(QString, mora);
        QFETCH(QDate, inicio);
        QCOMPARE(MoraDeSaldo(Currency::Parse(saldo), vencimiento, fecha, diaInicial, Currency::Parse(tasa), inicio), Currency::Parse(mora));
    }

    void vencimientoDelPago()
    {
        QCOMPARE(VencimientoDelPago(QDate(2024, 4, 10)), QDate(2024, 3, 10));
        QCOMPARE(VencimientoDelPago(QDate(2024, 3, 31)), QDate(2024, 2, 29));
        QVERIFY(!VencimientoDelPago(QDate()).isValid());
    }

    // A payment for March 2024 (next due date 10/04/2024, total 100,000) of a
    // contract at 0.5 % a day from day 1: its balance through the rules and
    // through a plain read of each view.
    void saldoDePago_data()
    {
        QTest::addColumn<QString>("aCuenta");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("pagado");
        QTest::addColumn<QString>("aCuentaPosterior"); // a payment on account: "amount:interest"
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QString>("sinMora");
        QTest::addColumn<QString>("conMora");
        QTest::addColumn<QDate>("inicio"); // the contract's start, null for the fixture's (15/01/2024)
        QTest::newRow("pagado entero") << "100000" << "100000" << 1 << "" << QDate(2024, 4, 15) << "0" << "0" << QDate();
        QTest::newRow("parcial, al vencimiento") << "60000" << "100000" << 1 << "" << QDate(2024, 3, 10) << "40000" << "40000" << QDate();
        QTest::newRow("parcial, 11 días") << "60000" << "100000" << 1 << "" << QDate(2024, 3, 11) << "40000" << "42200" << QDate();
        QTest::newRow("parcial, 46 días") << "60000" << "100000" << 1 << "" << QDate(2024, 4, 15) << "40000" << "49200" << QDate();
        // 20,000 paid on account of which 2,200 was interest: 17,800 of the balance.
        QTest::newRow("con pago a cuenta") << "60000" << "100000" << 1 << "20000:2200" << QDate(2024, 3, 11) << "22200" << "23421" << QDate();
        QTest::newRow("menos de medio centavo") << "1000.00" << "1000.0049" << 1 << "" << QDate(2024, 3, 10) << "0" << "0" << QDate();
        QTest::newRow("medio centavo") << "1000.00" << "1000.0050" << 1 << "" << QDate(2024, 3, 10) << "0.0050" << "0.0050" << QDate();
        QTest::newRow("garantizado impago") << "0" << "100000" << 0 << "" << QDate(2024, 4, 15) << "0" << "0" << QDate();
        QTest::newRow("pago a cuenta que salda") << "60000" << "100000" << 1 << "40000:0" << QDate(2024, 3, 11) << "0" << "0" << QDate();
        // Paid in full, then 1,000 on account against 1,500 of interest: the
        // 500 of interest left unpaid is owed.
        QTest::newRow("saldado, mora impaga de un pago a cuenta")
            << "100000" << "100000" << 1 << "1000:1500" << QDate(2024, 3, 10) << "500" << "500" << QDate();
        // A contract that starts on 08/03: its March balance bears interest
        // from the start, not from the 1st: 4 days of 0.5 % on 40,000.
        QTest::newRow("parcial, contrato desde el 8") << "60000" << "100000" << 1 << "" << QDate(2024, 3, 11) << "40000" << "40800"
                                                       << QDate(2024, 3, 8);
    }
    void saldoDePago()
    {
        QFETCH(QString, aCuenta);
        QFETCH(QString, total);
        QFETCH(int, pagado);
        QFETCH(QString, aCuentaPosterior);
        QFETCH(QDate, hoy);
        QFETCH(QString, sinMora);
        QFETCH(QString, conMora);
        QFETCH(QDate, inicio);
        TBaseDePrueba base;
        QVariantMap contrato{{QStringLiteral("porcMoraDiario"), QStringLiteral("0.5")}, {QStringLiteral("diaInicialCalculoMora"), 1}};
        if (inicio.isValid()) contrato.insert(QStringLiteral("fecha"), inicio);
        const int alquiler = FixturaAlquiler::Contrato(contrato);
        const int pago = FixturaCobranzas::Pago(alquiler, {{QStringLiteral("NroPago"), 3}, {QStringLiteral("NroMesPagado"), 3},
                                                           {QStringLiteral("AnioPagado"), 2024}, {QStringLiteral("pagado"), pagado},
                                                           {QStringLiteral("fechaProxVto"), QDate(2024, 4, 10)},
                                                           {QStringLiteral("total"), total}, {QStringLiteral("aCuenta"), aCuenta}});
        if (!aCuentaPosterior.isEmpty()) {
            const QStringList p = aCuentaPosterior.split(u':');
            FixturaCobranzas::PagoACuenta(pago, p[0], p[1]);
        }
        QCOMPARE(Saldos::SaldoDePago(pago, false, hoy), Currency::Parse(sinMora));
        QCOMPARE(Saldos::SaldoDePago(pago, true, hoy), Currency::Parse(conMora));
        const QVariantMap id{{QStringLiteral("id"), pago}};
        QCOMPARE(Currency::FromVariant(FixturaCobranzas::Escalar(QStringLiteral("SELECT saldo FROM V_SaldosPagosAlquiler WHERE idPago = :id"), id)),
                 Currency::Parse(sinMora));
        QCOMPARE(Currency::FromVariant(FixturaCobranzas::Escalar(
                     QStringLiteral("SELECT COALESCE(S.saldo, 0) FROM Alquileres A LEFT JOIN V_SaldosAlquileres S "
                                    "ON S.idAlquiler = A.idAlquiler WHERE A.idAlquiler = :id"), {{QStringLiteral("id"), alquiler}})),
                 Currency::Parse(sinMora));
        // The contract list's payment grid shows the same figure with interest.
        {
            TPlantillaSQL p;
            p.SetSQL(Alquileres::SQLPagos());
            p.SetParametro(QStringLiteral("idAlquiler"), alquiler);
            Alquileres::AplicarFiltroPagos(p, Alquileres::TFiltrosAlquileres(), hoy);
            QSqlQuery q(TDM::Conexion());
            p.Preparar(q, p.TextoFiltrado());
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            QVERIFY(q.next());
            QCOMPARE(Alquileres::SaldoConMora([&q](const QString &c) { return q.value(c); }, hoy), Currency::Parse(conMora));
        }
        const auto saldos = Saldos::SaldosDePagos(alquiler, hoy);
        QCOMPARE(saldos.size(), 1);
        QCOMPARE(saldos.first().ConMora(), Currency::Parse(conMora));
    }

    // A contract with a payment owing 40,000, one owing 0.0049 and an unpaid
    // guaranteed month owes 40,000; without payments it owes 0.
    void saldoDeAlquiler()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        QCOMPARE(Saldos::SaldoDeAlquiler(alquiler), Currency());
        FixturaCobranzas::Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("total"), QStringLiteral("100000")},
                                          {QStringLiteral("aCuenta"), QStringLiteral("60000")}});
        FixturaCobranzas::Pago(alquiler, {{QStringLiteral("NroPago"), 2}, {QStringLiteral("total"), QStringLiteral("1000.0049")},
                                          {QStringLiteral("aCuenta"), QStringLiteral("1000")}});
        FixturaCobranzas::Pago(alquiler, {{QStringLiteral("NroPago"), 3}, {QStringLiteral("total"), QStringLiteral("50000")},
                                          {QStringLiteral("pagado"), 0}});
        QCOMPARE(Saldos::SaldoDeAlquiler(alquiler), D("40000"));
    }

    // A contract's balance adds partly paid payments, payments on account on
    // them and on fully paid ones, leaving out settled and unpaid guaranteed
    // months; each contract counts only its own payments.
    void saldoDeAlquilerConPagosACuenta()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        const int otro = FixturaAlquiler::Contrato();
        auto pago = [](int alquiler, int nro, const char *total, const char *aCuenta, int pagado = 1) {
            return FixturaCobranzas::Pago(alquiler, {{QStringLiteral("NroPago"), nro}, {QStringLiteral("pagado"), pagado},
                                                     {QStringLiteral("total"), QString::fromLatin1(total)},
                                                     {QStringLiteral("aCuenta"), QString::fromLatin1(aCuenta)}});
        };
        // 40,000 owed, 10,000 of it paid on account with 300 of interest: 30,300.
        FixturaCobranzas::PagoACuenta(pago(alquiler, 1, "100000", "60000"), QStringLiteral("10000"), QStringLiteral("300"));
        // Settled, then 200 on account against 450 of interest: 250.
        FixturaCobranzas::PagoACuenta(pago(alquiler, 2, "100000", "100000"), QStringLiteral("200"), QStringLiteral("450"));
        // Settled by its payment on account: nothing.
        FixturaCobranzas::PagoACuenta(pago(alquiler, 3, "100000", "90000"), QStringLiteral("10000"), QStringLiteral("0"));
        pago(alquiler, 4, "100000", "100000");
        pago(alquiler, 5, "100000", "0", 0);
        pago(otro, 1, "100000", "99000");
        QCOMPARE(Saldos::SaldoDeAlquiler(alquiler), D("30550"));
        QCOMPARE(Saldos::SaldoDeAlquiler(otro), D("1000"));
        QCOMPARE(Currency::FromVariant(FixturaCobranzas::Escalar(
                     QStringLiteral("SELECT SUM(saldo) FROM V_SaldosPagosAlquiler WHERE idAlquiler = :id"),
                     {{QStringLiteral("id"), alquiler}})),
                 D("30550"));
    }

    // The contract list's balance and next due date, row by row, against
    // the hand computation, in the list's order (newest start first, the
    // later contract first between equal starts), on the whole list and on
    // the overdue filter, with the row count the window shows beside them.
    void saldosDeLaLista_data()
    {
        QTest::addColumn<bool>("conDeuda");
        QTest::newRow("todos") << false;
        QTest::newRow("con deuda") << true;
    }

    void saldosDeLaLista()
    {
        QFETCH(bool, conDeuda);
        TBaseDePrueba base;
        const QDate hoy(2025, 6, 15);
        auto contrato = [](const QDate &inicio, const QDate &primerVto, const QVariantMap &otros = {}) {
            QVariantMap c = otros;
            c.insert(QStringLiteral("fecha"), inicio);
            c.insert(QStringLiteral("fechaPrimerVto"), primerVto);
            return FixturaAlquiler::Contrato(c);
        };
        auto pago = [](int alquiler, int nro, const QDate &proxVto, const char *total, const char *aCuenta, int pagado = 1) {
            return FixturaCobranzas::Pago(alquiler, {{QStringLiteral("NroPago"), nro}, {QStringLiteral("pagado"), pagado},
                                                     {QStringLiteral("fechaProxVto"), proxVto},
                                                     {QStringLiteral("total"), QString::fromLatin1(total)},
                                                     {QStringLiteral("aCuenta"), QString::fromLatin1(aCuenta)}});
        };
        // Paid in full, then 60,000 of 100,000 with 10,000 on account less
        // 300 of interest (owes 30,300), then an unpaid guaranteed month
        // whose due date does not count: due 10/04, in debt.
        const int parcial = contrato(QDate(2025, 1, 15), QDate(2025, 2, 10));
        pago(parcial, 1, QDate(2025, 3, 10), "100000", "100000");
        FixturaCobranzas::PagoACuenta(pago(parcial, 2, QDate(2025, 4, 10), "100000", "60000"), QStringLiteral("10000"),
                                      QStringLiteral("300"));
        pago(parcial, 3, QDate(2025, 5, 10), "100000", "0", 0);
        // The same start, nothing paid, first due after today: not in debt.
        const int sinPagos = contrato(QDate(2025, 1, 15), QDate(2025, 7, 10));
        // A stored first due date before the start: due on the start, in debt.
        const int primerVtoAntes = contrato(QDate(2025, 3, 1), QDate(2025, 2, 10));
        // Settled, then 200 on account against 450 of interest (owes 250),
        // due after today: in debt by its balance.
        const int interes = contrato(QDate(2024, 9, 1), QDate(2024, 9, 10));
        FixturaCobranzas::PagoACuenta(pago(interes, 1, QDate(2025, 7, 10), "100000", "100000"), QStringLiteral("200"),
                                      QStringLiteral("450"));
        // Inactive, owing 1,000: listed with no balance, in debt by it.
        const int inactivo = contrato(QDate(2024, 6, 1), QDate(2024, 6, 10), {{QStringLiteral("activo"), 0}});
        pago(inactivo, 1, QDate(2024, 8, 10), "50000", "49000");
        // Rescinded, due after today; half a cent owed counts, less does not.
        const int rescindido = contrato(QDate(2024, 3, 1), QDate(2024, 3, 10));
        pago(rescindido, 1, QDate(2025, 6, 10), "1000.0049", "1000");
        pago(rescindido, 2, QDate(2025, 7, 10), "1000.005", "1000");
        FixturaCobranzas::Insertar(QStringLiteral("INSERT INTO RescisionesAlquilerEnc (idAlquiler, fecha, nroPago) "
                                                  "VALUES (:a, :f, 19) RETURNING idRescision"),
                                   {{QStringLiteral("a"), rescindido}, {QStringLiteral("f"), QDate(2025, 8, 31)}});
        // Archived: never listed.
        pago(contrato(QDate(2025, 6, 1), QDate(2025, 6, 10), {{QStringLiteral("archivado"), 1}}), 1, QDate(2025, 1, 10), "100",
             "0");

        struct TFila {
            int id;
            const char *saldo;
            QDate proxVto;
            bool enDeuda;
        };
        const QList<TFila> todas{{primerVtoAntes, "0", QDate(2025, 3, 1), true},
                                 {sinPagos, "0", QDate(2025, 7, 10), false},
                                 {parcial, "30300", QDate(2025, 4, 10), true},
                                 {interes, "250", QDate(2025, 7, 10), true},
                                 {inactivo, "0", QDate(2024, 8, 10), true},
                                 {rescindido, "0.005", QDate(2025, 7, 10), true}};
        QList<TFila> esperadas;
        for (const TFila &f : todas)
            if (!conDeuda || f.enDeuda) esperadas << f;

        const auto comparar = [&](const std::function<QVariant(int, const QString &)> &valor) {
            for (int i = 0; i < esperadas.size(); ++i) {
                const TFila &e = esperadas[i];
                QCOMPARE(valor(i, QStringLiteral("idAlquiler")).toInt(), e.id);
                QCOMPARE(Currency::FromVariant(valor(i, QStringLiteral("Saldo"))), D(e.saldo));
                QCOMPARE(ComoFecha(valor(i, QStringLiteral("ProxVto"))), e.proxVto);
                const bool esRescindido = e.id == rescindido;
                QCOMPARE(ComoFecha(valor(i, QStringLiteral("fechaRescicion"))), esRescindido ? QDate(2025, 8, 31) : QDate());
                QCOMPARE(valor(i, QStringLiteral("nroPagoRescicion")).toInt(), esRescindido ? 19 : 0);
            }
        };
        TConsultaLista q;
        Alquileres::PrepararLista(q.Plantilla());
        Alquileres::AplicarFiltro(q.Plantilla(), Alquileres::FiltroInicial(-1, conDeuda), UsuarioActual.idEmpresa, hoy);
        q.Abrir();
        q.LeerHasta(1 << 20);
        QCOMPARE(q.rowCount(), int(esperadas.size()));
        QCOMPARE(q.ContarFilas(), int(esperadas.size()));
        comparar([&q](int fila, const QString &c) { return q.Valor(fila, c); });
        // A page and a whole read send different forms of the statement
        // (balances per row, balances grouped): each gives the same rows.
        const QSqlDatabase db = TDM::Conexion();
        const QStringList columnas = q.CamposResultado();
        for (const QString &texto : {q.Plantilla().TextoPagina(db, columnas, 0, 1000), q.Plantilla().TextoFinal(db, columnas)}) {
            QSqlQuery leida(db);
            q.Plantilla().Preparar(leida, texto);
            QVERIFY2(leida.exec(), qPrintable(leida.lastError().text()));
            QList<QSqlRecord> filas;
            while (leida.next()) filas << leida.record();
            QCOMPARE(filas.size(), esperadas.size());
            comparar([&filas](int fila, const QString &c) { return filas[fila].value(c); });
        }
    }

    // The contract list's overdue filter and the start screen's debt figures
    // read one definition: the start screen counts exactly the rows of the
    // list it opens, and their distinct tenants.
    void conDeudaEnListaYTablero()
    {
        TBaseDePrueba base;
        const QDate hoy(2025, 6, 15);
        auto contrato = [](const QVariantMap &c) { return FixturaAlquiler::Contrato(c); };
        const QVariantMap alDia{{QStringLiteral("fechaPrimerVto"), QDate(2025, 6, 10)}, {QStringLiteral("fecha"), QDate(2025, 6, 1)}};
        // Paid up to a due date after today, nothing owed: not in debt.
        const int alDiaId = contrato(alDia);
        FixturaCobranzas::Pago(alDiaId, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("fechaProxVto"), QDate(2025, 7, 10)},
                                         {QStringLiteral("total"), QStringLiteral("100")}, {QStringLiteral("aCuenta"), QStringLiteral("100")}});
        // Paid up to a due date after today but a balance owed: in debt.
        const int saldoId = contrato(alDia);
        FixturaCobranzas::Pago(saldoId, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("fechaProxVto"), QDate(2025, 7, 10)},
                                         {QStringLiteral("total"), QStringLiteral("100")}, {QStringLiteral("aCuenta"), QStringLiteral("40")}});
        // Its latest paid due date before today: in debt.
        const int vencidoId = contrato({{QStringLiteral("fechaPrimerVto"), QDate(2025, 1, 10)}});
        // Inactive with a balance: in debt (what it owes still counts).
        const int inactivoId = contrato({{QStringLiteral("activo"), 0}, {QStringLiteral("fechaPrimerVto"), QDate(2025, 1, 10)}});
        FixturaCobranzas::Pago(inactivoId, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("fechaProxVto"), QDate(2025, 2, 10)},
                                            {QStringLiteral("total"), QStringLiteral("100")}, {QStringLiteral("aCuenta"), QStringLiteral("1")}});
        // Archived: never listed.
        contrato({{QStringLiteral("archivado"), 1}, {QStringLiteral("fechaPrimerVto"), QDate(2025, 1, 10)}});
        // Inactive, settled, due date passed: not in debt.
        contrato({{QStringLiteral("activo"), 0}, {QStringLiteral("fechaPrimerVto"), QDate(2025, 1, 10)}});

        TPlantillaSQL p;
        p.SetSQL(Alquileres::SQLInforme());
        Alquileres::AplicarFiltro(p, Alquileres::FiltroInicial(-1, true), UsuarioActual.idEmpresa, hoy);
        QSqlQuery q(TDM::Conexion());
        p.Preparar(q, p.TextoFiltrado());
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QSet<int> listados;
        QSet<int> inquilinos;
        while (q.next()) {
            listados << q.value(QStringLiteral("idAlquiler")).toInt();
            inquilinos << q.value(QStringLiteral("idInquilino")).toInt();
        }
        QCOMPARE(listados, (QSet<int>{saldoId, vencidoId, inactivoId}));
        TPedidoDashboard pedido;
        pedido.idEmpresa = UsuarioActual.idEmpresa;
        pedido.idUsuario = UsuarioActual.idUsuario;
        pedido.fecha = hoy;
        const TCifrasDashboard c = DatosDashboard::Leer(TDM::Conexion(), pedido);
        QCOMPARE(c.cantAlquileresConDueda, int(listados.size()));
        QCOMPARE(c.morosos, int(inquilinos.size()));
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstSaldos)
#include "tst_saldos.moc"
