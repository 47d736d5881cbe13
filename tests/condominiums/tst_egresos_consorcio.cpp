// The expenses of a condominium: the list's two switches, the totals (the
// excluded and the negative ones count), the writes refused on a settled
// expense (also one settled by another user after the list was read), the
// bulk delete that leaves settled ones, and the concepts of the latest
// settlement loaded again at zero.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaConsorcios.h"
#include "base/Error.h"
#include "condominiums/rules/EgresosConsorciosABM.h"
#include "db/DM.h"
#include <QTest>
#include <memory>

using namespace EgresosConsorciosABM;
using namespace FixturaConsorcio;

namespace {
// Amounts are written as text with a point as the decimal mark, so "1000.50" is a thousand and a
// half.
Currency M(const char *t) { return Currency::Parse(QLatin1String(t)); }

// Builds the expense in memory; nothing is stored until Agregar gets it. The amounts not set here
// keep the defaults of TGasto, and totales() relies on those being zero.
TGasto Nuevo(const char *concepto, const char *comunes, const QDate &fecha = QDate(2024, 6, 1))
{
    TGasto g;
    g.fecha = fecha;
    g.concepto = QString::fromUtf8(concepto);
    g.comunes = M(comunes);
    return g;
}

// Keeps the order of the list, so one comparison checks both which rows were loaded and how they
// are sorted. Gasto(lista, i) reads a cached row, while the fixture's Gasto(idConsorcio, ...)
// inserts an expense and returns its id.
QStringList Conceptos(const TFilasEnCache &lista)
{
    QStringList l;
    for (int i = 0; i < lista.Filas(); ++i) l << Gasto(lista, i).concepto;
    return l;
}
}

// The tests share one database, created before the first and dropped after the last, so rows
// written by one are still there for the next. That is why each test creates its own condominium
// and filters or counts by its id.
class TstEgresosConsorcio : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    void cleanupTestCase() { m_base.reset(); }

    // Which rows each switch keeps, newest first.
    void listado_data()
    {
        QTest::addColumn<bool>("soloNoLiquidados");
        QTest::addColumn<bool>("periodo");
        QTest::addColumn<QStringList>("conceptos");
        QTest::newRow("no liquidados") << true << false << QStringList{"Julio", "Mayo"};
        QTest::newRow("todos") << false << false << QStringList{"Julio", "Junio liquidado", "Mayo"};
        QTest::newRow("junio a julio, todos") << false << true << QStringList{"Julio", "Junio liquidado"};
        QTest::newRow("junio a julio, no liquidados") << true << true << QStringList{"Julio"};
    }
    void listado()
    {
        QFETCH(bool, soloNoLiquidados);
        QFETCH(bool, periodo);
        QFETCH(QStringList, conceptos);
        const int c = Consorcio(QStringLiteral("Listado"));
        // One day before the period starts. Junio and Julio fall exactly on its two limits, so the
        // period rows also check that both ends are included.
        Gasto(c, QStringLiteral("Mayo"), QStringLiteral("1"), QDate(2024, 5, 31));
        Liquidar(Gasto(c, QStringLiteral("Junio liquidado"), QStringLiteral("1"), QDate(2024, 6, 1)));
        Gasto(c, QStringLiteral("Julio"), QStringLiteral("1"), QDate(2024, 7, 31));
        // Appears in none of the expected lists: the filter on the condominium has to drop it.
        Gasto(Consorcio(QStringLiteral("Otro")), QStringLiteral("De otro consorcio"));
        TFiltro f;
        f.idConsorcio = c;
        f.soloNoLiquidados = soloNoLiquidados;
        // Without a period the optional stays empty and the dates do not restrict the list.
        if (periodo) f.periodo = std::make_pair(QDate(2024, 6, 1), QDate(2024, 7, 31));
        auto lista = NuevaLista();
        Cargar(*lista, f);
        QCOMPARE(Conceptos(*lista), conceptos);
    }

    // The totals are the sums of what is shown: negative amounts lower them
    // and excluded expenses count.
    void totales()
    {
        const int c = Consorcio(QStringLiteral("Totales"));
        TGasto a = Nuevo("Limpieza", "1000.50");
        a.extra = M("200");
        a.fondo = M("0.25");
        TGasto b = Nuevo("Reintegro", "-300");
        b.otros = M("10");
        TGasto x = Nuevo("Excluido", "50");
        x.excluido = true;
        for (const TGasto &g : {a, b, x}) Agregar(c, g);
        auto lista = NuevaLista();
        Cargar(*lista, {.idConsorcio = c});
        const TTotales t = Totales(*lista);
        // 1000.50 - 300 + 50: the refund is subtracted and the excluded expense is still added.
        QCOMPARE(t.comunes, M("750.50"));
        QCOMPARE(t.extra, M("200"));
        QCOMPARE(t.fondo, M("0.25"));
        QCOMPARE(t.otros, M("10"));
        // 750.50 + 200 + 0.25 + 10, the four columns together.
        QCOMPARE(t.Total(), M("960.75"));
        QCOMPARE(Conceptos(*lista).size(), 3);
    }

    void agregarYModificar()
    {
        const int c = Consorcio(QStringLiteral("Editar"));
        // A concept made only of spaces counts as missing. The single row found further down also
        // shows that this refused call stored nothing.
        QCOMPARE(Error([&] { Agregar(c, Nuevo("  ", "1")); }), QStringLiteral("- Por favor indique el concepto del gasto."));
        TGasto g = Nuevo("Pintura", "500");
        // Nuevo leaves the id unset, and Modificar needs it to find the stored row.
        g.idEgreso = Agregar(c, g);
        g.concepto = QStringLiteral("Pintura hall");
        g.extra = M("-20.5");
        g.excluido = true;
        Modificar(g);
        auto lista = NuevaLista();
        Cargar(*lista, {.idConsorcio = c});
        QCOMPARE(lista->Filas(), 1);
        const TGasto leido = Gasto(*lista, 0);
        QCOMPARE(leido.concepto, QStringLiteral("Pintura hall"));
        QCOMPARE(leido.extra, M("-20.5"));
        // Modificar writes the whole expense, so a field left untouched has to come back as it
        // was.
        QCOMPARE(leido.fecha, QDate(2024, 6, 1));
        QVERIFY(leido.excluido);
        QVERIFY(!leido.liquidado);
    }

    // An expense settled after the list was read (by another user) is
    // refused on modify and on delete, and the bulk delete leaves it.
    void liquidadoNoSeToca()
    {
        const int c = Consorcio(QStringLiteral("Liquidado"));
        const int libre = Gasto(c, QStringLiteral("Libre"));
        const int tomado = Gasto(c, QStringLiteral("Tomado"));
        auto lista = NuevaLista();
        Cargar(*lista, {.idConsorcio = c});
        QCOMPARE(lista->Filas(), 2);
        // Settles the expense directly in the database. The list is deliberately not loaded again,
        // so its copy goes on saying that the expense is open.
        Liquidar(tomado);
        TGasto g;
        // Searched by id so that the test does not depend on the order of the two rows.
        for (int i = 0; i < lista->Filas(); ++i)
            if (Gasto(*lista, i).idEgreso == tomado) g = Gasto(*lista, i);
        QVERIFY(!g.liquidado); // as the list read it
        g.comunes = M("1");
        // The copy passed in says it is not settled, so the refusal can only come from checking
        // the stored row at the moment of writing.
        QCOMPARE(Error([&] { Modificar(g); }), MensajeNoModificable());
        QCOMPARE(Error([&] { Eliminar(tomado); }), MensajeNoEliminable());
        // Returns how many were deleted: one of the two ids, with the settled one skipped and no
        // error raised.
        QCOMPARE(EliminarNoLiquidados({libre, tomado}), 1);
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_Egresos WHERE idConsorcio = :c"), {{QStringLiteral("c"), c}}), 1);
        // Still the amount the fixture stored, not the 1 that the refused Modificar carried.
        QCOMPARE(Currency::FromVariant(Valor(QStringLiteral("SELECT montoComunes FROM CO_Egresos WHERE idEgreso = :e"),
                                             {{QStringLiteral("e"), tomado}})),
                 M("100"));
        QCOMPARE(Error([&] { Eliminar(libre); }), MensajeNoEliminable()); // already gone
    }

    void sinLiquidacionesAnteriores()
    {
        const int c = Consorcio(QStringLiteral("Nuevo"));
        // An empty optional, not a count of zero, reports that there is no earlier settlement to
        // copy from; the table must stay untouched too.
        QCOMPARE(CargarConceptosUltimaLiquidacion(c), std::nullopt);
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_Egresos WHERE idConsorcio = :c"), {{QStringLiteral("c"), c}}), 0);
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstEgresosConsorcio)
#include "tst_egresos_consorcio.moc"
