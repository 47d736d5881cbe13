// A settlement and spreadsheets: the export's cells (title, condominium and
// period on top, the grid's columns in their order, numbers as numbers, the
// first due date last) and file; the import of a new settlement's amounts,
// which looks units up only in the settlement's condominium, reports what it
// did not find, refuses a total that is not a number and changes nothing
// then.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaConsorcios.h"
#include "condominiums/rules/PlanillaLiquidacion.h"
#include "session/Globales.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace LiquidacionConsorcioABM;
using namespace FixturaConsorcio;
namespace P = PlanillaLiquidacion;

namespace {
Currency M(const char *t) { return Currency::Parse(QLatin1String(t)); }

// Returns an invalid QVariant when no cell has that position, so the tests can tell a cell that
// was left out from one that holds an empty text or a zero.
QVariant Celda(const QList<P::TCelda> &celdas, int columna, int fila)
{
    for (const P::TCelda &c : celdas)
        if (c.columna == columna && c.fila == fila) return c.valor;
    return {};
}

TLiquidacion Posteada()
{
    TLiquidacion l;
    l.nombreConsorcio = QStringLiteral("Torre Sur");
    l.p.mes = 6;
    l.p.anio = 2024;
    l.p.primerVto = QDate(2024, 6, 10);
    TLinea a;
    a.idUnidadFuncional = 7;
    a.numero = 1;
    a.ubicacion = QStringLiteral("PB - A");
    a.propietario = QStringLiteral("Ana");
    a.coeficiente = M("60");
    a.comunes = M("600.5");
    a.deuda = M("-12.25");
    a.Recalcular();
    TLinea b = a;
    b.idUnidadFuncional = 8;
    b.numero = 2;
    b.ubicacion.clear();
    l.lineas = {a, b};
    return l;
}

QString Csv(const QStringList &filas) { return filas.join(u'\n') + u'\n'; }
}

class TstPlanillaLiquidacion : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;
    // The folder and the files in it are removed when the test object is destroyed. All test
    // functions share it, so names used by one are still there for the next.
    QTemporaryDir m_dir;

    // Goes through a real file so that the same reader runs as in an import. Each call truncates
    // and reuses liq.csv. A failed open ends the program with qFatal because QVERIFY returns
    // without a value and cannot be used in a function that has one.
    TPlanilla Leer(const QString &texto)
    {
        const QString ruta = m_dir.filePath(QStringLiteral("liq.csv"));
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("no se pudo escribir la planilla");
        f.write(texto.toUtf8());
        // Closing flushes the buffered text; without it the reader could find the file empty or
        // cut short.
        f.close();
        return LectorPlanilla::Leer(ruta);
    }

private slots:
    void init() { m_base = std::make_unique<TBaseDePrueba>(); }
    void cleanup() { m_base.reset(); }

    void celdas()
    {
        const TLiquidacion l = Posteada();
        const QList<P::TColumnaExportada> columnas{{P::Ubicacion, QStringLiteral("Ubicación")},
                                                   {P::Numero, QStringLiteral("#")},
                                                   {P::Total, QStringLiteral("Total")},
                                                   {P::Saldo, QStringLiteral("Saldo")}};
        // Only unit 7 is given a balance, so unit 8 shows the default. Title, condominium and
        // period take rows 1 to 3, the headings row 5, and the lines start at row 6. Columns
        // follow the order of the list, not that of the enumeration.
        const auto c = P::Celdas(l, QStringLiteral("Detalle de la liquidación de consorcio"), columnas, {{7, M("-1.5")}});
        QCOMPARE(Celda(c, 1, 1).toString(), QStringLiteral("Detalle de la liquidación de consorcio"));
        QCOMPARE(Celda(c, 1, 2).toString(), QStringLiteral("Consorcio: Torre Sur"));
        QCOMPARE(Celda(c, 1, 3).toString(), QStringLiteral("Periodo: Correspondiente al mes de Junio de 2024"));
        QCOMPARE(Celda(c, 1, 5).toString(), QStringLiteral("Ubicación"));
        QCOMPARE(Celda(c, 2, 5).toString(), QStringLiteral("#"));
        // Four columns were asked for; the due date is added as a fifth after them.
        QCOMPARE(Celda(c, 5, 5).toString(), QStringLiteral("Fecha Vto"));
        QCOMPARE(Celda(c, 1, 6).toString(), QStringLiteral("PB - A"));
        QCOMPARE(Celda(c, 2, 6).typeId(), QMetaType::Int);
        QCOMPARE(Celda(c, 2, 6).toInt(), 1);
        QCOMPARE(Celda(c, 3, 6).typeId(), QMetaType::Double);
        QCOMPARE(Celda(c, 3, 6).toDouble(), 588.25);
        QCOMPARE(Celda(c, 4, 6).toDouble(), -1.5);
        QCOMPARE(Celda(c, 5, 6).toString(), QStringLiteral("10/06/2024"));
        // An empty text leaves its cell out; a unit without balance shows 0.
        QVERIFY(!Celda(c, 1, 7).isValid());
        QCOMPARE(Celda(c, 4, 7).toDouble(), 0.0);
        QVERIFY(!Celda(c, 1, 8).isValid());
    }

    void archivo()
    {
        const TLiquidacion l = Posteada();
        QCOMPARE(P::NombrePropuesto(l), QStringLiteral("Torre Sur_Correspondiente al mes de Junio de 2024.xls"));
        const auto c = P::Celdas(l, QStringLiteral("T"), {{P::Numero, QStringLiteral("#")}}, {});
        // The name is given without an extension, and the file is then looked for as junio.xls, so
        // Exportar has to add it.
        P::Exportar(c, m_dir.filePath(QStringLiteral("junio")));
        QFile f(m_dir.filePath(QStringLiteral("junio.xls")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray d = f.readAll();
        QCOMPARE(d.left(2), QByteArray("\x09\x08", 2));  // begin of file
        // The length is passed explicitly because the bytes contain zeros, at which a plain C
        // string would end.
        QCOMPARE(d.right(4), QByteArray("\x0A\x00\x00\x00", 4)); // end of file
        // A folder by that name: refused, nothing left behind.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("carpeta.xls")));
        QVERIFY(!Error([&] { P::Exportar(c, m_dir.filePath(QStringLiteral("carpeta.xls"))); }).isEmpty());
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("carpeta.xls"))).isDir());
    }

    void importar()
    {
        const int c = Consorcio(QStringLiteral("Torre"));
        const int otro = Consorcio(QStringLiteral("Vecino"));
        const int ana = Persona(QStringLiteral("Ana"), QStringLiteral("P1"));
        // A second person with the same external code, to fix which of the two an import picks.
        Persona(QStringLiteral("Ana otra vez"), QStringLiteral("P1"));
        const int u1 = Unidad(c, 1, ana);
        EjecutarSQL(QStringLiteral("UPDATE CO_UnidadFuncional SET codExterno = 'U1' WHERE idUnidadFuncional = :u"), {{QStringLiteral("u"), u1}});
        const int ajena = Unidad(otro, 1, ana);
        EjecutarSQL(QStringLiteral("UPDATE CO_UnidadFuncional SET codExterno = 'U9' WHERE idUnidadFuncional = :u"), {{QStringLiteral("u"), ajena}});
        QStringList filas{QStringLiteral("Liquidación,Junio"), QStringLiteral("x"), QStringLiteral("cod,prop,piso,depto,nro,nombre,coef,total")};
        filas << QStringLiteral("U1,P1,PB,A,3,Ana Pérez,0,1500.25") << QStringLiteral("U9,P7,1,B,4,Nadie,0,10");
        // Three heading rows, two special rows and these 200 make 205 rows in the file. Only rows
        // 4 to 201 are read, so the last four are dropped without an error.
        for (int i = 0; i < 200; ++i) filas << QStringLiteral("U1,P1,2,C,%1,Ana,0,1").arg(i);
        const P::TImportacion r = P::Importar(Leer(Csv(filas)), QStringLiteral("liq.csv"), c);
        QCOMPARE(r.lineas.size(), 198); // rows 4 to 201
        // This is the position in the settlement. The 3 in the file's nro column ends up in the
        // location text instead.
        QCOMPARE(r.lineas[0].numero, 1);
        QCOMPARE(r.lineas[0].idUnidadFuncional, u1);
        QCOMPARE(r.lineas[0].idPropietario, ana); // the lowest of the two persons with that code
        QCOMPARE(r.lineas[0].ubicacion, QStringLiteral("PB - A 3"));
        QCOMPARE(r.lineas[0].propietario, QStringLiteral("Ana Pérez"));
        QCOMPARE(r.lineas[0].total, M("1500.25"));
        // The file brings only the total, so the parts it would be made of stay at zero.
        QCOMPARE(r.lineas[0].comunes, Currency());
        // Another condominium's unit code matches nothing here.
        QCOMPARE(r.lineas[1].idUnidadFuncional, -1);
        QCOMPARE(r.lineas[1].idPropietario, -1);
        // The unmatched row is still imported, with -1 in both ids, and adds one message for the
        // unit and one for the owner. The 197 lines that match add none.
        QCOMPARE(r.errores, QStringList({QString::fromUtf8("Error: no se encontró la unidad funcional:1 - B 4"),
                                         QString::fromUtf8("Error: no se encontró al propietario cod Externo:P7")}));
        TLiquidacion l = Posteada();
        l.retiros << TRetiro{QStringLiteral("PB - A"), ana, M("5")};
        P::Reemplazar(l, r);
        QCOMPARE(l.lineas.size(), 198);
        // The withdrawals were worked out for the lines just replaced; keeping them would debit an
        // owner for credit that no line uses.
        QVERIFY(l.retiros.isEmpty());
        // Posting stays refused while a line lacks its unit.
        QCOMPARE(Error([&] { Asentar(l); }), MensajeLineasSinUnidad());
    }

    void totalInvalido()
    {
        const int c = Consorcio(QStringLiteral("Torre"));
        // Three heading rows come first, so the bad total is in row 4, the row number the message
        // must give. Importar only returns a result and Reemplazar applies it, so a failure here
        // leaves the settlement as it was.
        const QString e = Error([&] {
            P::Importar(Leer(Csv({QStringLiteral("a,b"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("U1,P1,PB,A,3,Ana,0,mil")})),
                        QStringLiteral("liq.csv"), c);
        });
        QCOMPARE(e, LectorPlanilla::MensajeError(QStringLiteral("liq.csv"), QString::fromUtf8("el total de la fila 4 no es un número: «mil»")));
    }
};

HALVORIN_PRUEBA(TstPlanillaLiquidacion)
#include "tst_planilla_liquidacion.moc"
