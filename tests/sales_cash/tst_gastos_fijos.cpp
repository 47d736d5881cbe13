// The agency's fixed expenses: the overdue flag the list computes for a
// chosen today (the latest payment in the current month, or the due day
// when never paid), the totals, suspended expenses, the panel's checks and
// the delete refused while the expense has payments.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../contracts/FixturaCaja.h"
#include "sales_cash/rules/GastosFijosEmpresa.h"
#include "ledger/rules/EntradaSalida.h"
#include "db/Consulta.h"
#include <QTest>
#include <memory>

namespace G = GastosFijosEmpresa;

namespace {
// Inserts one expense through the fixture and returns its id. With the defaults it is active, as
// the call in canceladas() that passes 1 for cancelado is the suspended case.
int Gasto(const QString &descripcion, const QString &monto, const QVariant &diaVto, int cancelado = 0, int periodicidad = 1)
{
    return FixturaCaja::GastoFijo(descripcion, monto, diaVto, cancelado, periodicidad);
}
// Records an outgoing movement and ties it to the expense through idGastoFijoEmpresa, which has to
// be set before Insertar. The amount is a constant 100 because these tests look only at whether a
// payment exists and at its date.
void Pagar(int gasto, const QDate &fecha)
{
    EntradaSalida::TMovimientoCaja m = FixturaCaja::Movimiento(EntradaSalida::Salida, "100", QStringLiteral("Pago"), -1, fecha);
    m.idGastoFijoEmpresa = gasto;
    EntradaSalida::Insertar(m);
}
}

class TstGastosFijos : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    // Qt Test runs init() before each data row as well as each test, so every case starts on a new
    // database. The list sizes compared below depend on that.
    void init() { m_base = std::make_unique<TBaseDePrueba>(); }
    void cleanup() { m_base.reset(); }

    // (today, due day, last payment) -> overdue, read from the list query
    // and from the rule alike.
    void vencido_data()
    {
        QTest::addColumn<QDate>("hoy");
        // A QVariant rather than an int, so that a row can carry an invalid value for an expense
        // with no due day.
        QTest::addColumn<QVariant>("diaVto");
        QTest::addColumn<QDate>("ultimo");
        QTest::addColumn<int>("periodicidad");
        QTest::addColumn<bool>("vencido");
        // The due day itself still counts as on time: day 10 is not overdue on the 10th, and the
        // next row is overdue on the 11th.
        QTest::newRow("nunca, día 10") << QDate(2025, 3, 10) << QVariant(10) << QDate() << 1 << false;
        QTest::newRow("nunca, día 11") << QDate(2025, 3, 11) << QVariant(10) << QDate() << 1 << true;
        QTest::newRow("pagado el 3") << QDate(2025, 3, 20) << QVariant(10) << QDate(2025, 3, 3) << 1 << false;
        // Guards against comparing the month number alone: March 2024 is not March 2025.
        QTest::newRow("mismo mes hace un año") << QDate(2025, 3, 20) << QVariant(10) << QDate(2024, 3, 3) << 1 << true;
        // Once there is a payment the due day no longer matters. Today is the 2nd, before day 10,
        // yet the latest payment fell in February, so the expense is overdue whatever its
        // periodicidad.
        QTest::newRow("anual pagado el mes pasado") << QDate(2025, 3, 2) << QVariant(10) << QDate(2025, 2, 27) << 3 << true;
        QTest::newRow("sin día de vencimiento") << QDate(2025, 3, 31) << QVariant() << QDate() << 1 << false;
    }
    void vencido()
    {
        QFETCH(QDate, hoy);
        QFETCH(QVariant, diaVto);
        QFETCH(QDate, ultimo);
        QFETCH(int, periodicidad);
        QFETCH(bool, vencido);
        // A missing due day goes in as a null of type int rather than as an untyped invalid
        // QVariant.
        const int g = Gasto(QStringLiteral("Alquiler oficina"), QStringLiteral("1000"), diaVto.isValid() ? diaVto : QVariant(QMetaType(QMetaType::Int)),
                            0, periodicidad);
        if (ultimo.isValid()) {
            // The older payment must not win over the latest. For 3 March 2025 it falls on 22
            // January, so a query that picked it would report the expense as overdue.
            Pagar(g, ultimo.addDays(-40));
            Pagar(g, ultimo);
        }
        const std::optional<QDate> u = ultimo.isValid() ? std::optional<QDate>(ultimo) : std::nullopt;
        const std::optional<int> d = diaVto.isValid() ? std::optional<int>(diaVto.toInt()) : std::nullopt;
        QCOMPARE(G::Vencido(hoy, u, d), vencido);
        const QList<G::TGastoFijo> filas = G::Listar(false, hoy);
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas[0].vencido, vencido);
        // Only overdue expenses add to the debt, so the single 1000 expense gives either 1000 or
        // zero.
        QCOMPARE(G::Totales(filas).deuda, vencido ? Currency::FromInt(1000) : Currency());
        // The text the grid shows.
        TConsulta q(QString(G::SQLListado()).replace(QStringLiteral("__FILTRO_DE_BUSQUEDA__"), QStringLiteral("1 = 1")));
        // The query text has a search marker that is not valid SQL, so it was replaced above with
        // a condition that is always true.
        const QVariantMap p = G::Parametros(false, hoy);
        q.Bind(p);
        q.Bind(QStringLiteral("idEmpresa"), 1).Exec();
        QVERIFY(q.Next());
        QCOMPARE(q.Valor(QStringLiteral("UltimoPago")).toString(), G::TextoUltimoPago(u));
    }

    // Suspended expenses are hidden, and counted like the others when shown.
    void canceladas()
    {
        Gasto(QStringLiteral("Luz"), QStringLiteral("200"), 5);
        Gasto(QStringLiteral("Revista"), QStringLiteral("50"), 5, 1);
        const QDate hoy(2025, 3, 20);
        QCOMPARE(G::Listar(false, hoy).size(), 1);
        const G::TTotales t = G::Totales(G::Listar(true, hoy));
        QCOMPARE(t.total, Currency::FromInt(250));
        // Neither expense was ever paid and the 20th is past day 5, so both are overdue and the
        // debt equals the total: 200 + 50 = 250.
        QCOMPARE(t.deuda, Currency::FromInt(250));
        QCOMPARE(G::Totales({}).total, Currency());
    }

    void validar_data()
    {
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("bien") << "Luz" << "10" << "";
        // A description of blanks alone counts as missing.
        QTest::newRow("sin descripción") << "  " << "10" << "- Por favor indique la descripción del gasto";
        QTest::newRow("sin monto") << "Luz" << "" << "- Por favor indique el monto del gasto";
    }
    void validar()
    {
        QFETCH(QString, descripcion);
        QFETCH(QString, monto);
        QFETCH(QString, mensaje);
        QCOMPARE(G::Validar(descripcion, monto), mensaje);
    }

    // An expense with payments keeps its history: the delete is refused.
    void pagos()
    {
        const int g = Gasto(QStringLiteral("Internet"), QStringLiteral("80"), 10);
        QVERIFY(!G::TienePagos(g));
        Pagar(g, QDate(2025, 1, 5));
        Pagar(g, QDate(2025, 2, 5));
        QVERIFY(G::TienePagos(g));
        TConsulta q(G::SQLPagos());
        q.Bind(QStringLiteral("idGastoFijo"), g).Bind(QStringLiteral("idEmpresa"), 1).Exec();
        QVERIFY(q.Next());
        // The payments went in oldest first, so finding February in the first row shows that the
        // query puts the newest payment on top.
        QCOMPARE(q.Valor(QStringLiteral("Fecha")).toDate(), QDate(2025, 2, 5));
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstGastosFijos)
#include "tst_gastos_fijos.moc"
