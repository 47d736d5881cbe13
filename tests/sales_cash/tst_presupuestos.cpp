// Quotes: the checks before saving, the save and its reading back, the
// layout the company setting chooses, and the amount in words each layout
// prints (cents on the generic one, the whole part on the pre-printed form).
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../contracts/FixturaAlquileres.h"
#include "sales_cash/rules/ImpresionPresupuesto.h"
#include "sales_cash/rules/PresupuestoABM.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include <QTest>
#include <memory>

using namespace PresupuestoABM;

// The database is shared by the test functions, and quotes saved by one may still be there for the
// next. Checks therefore go by the id just saved or by a count taken beforehand, not by an empty
// table.
class TstPresupuestos : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

    // Builds a quote without saving it, so each test can alter it first. A negative client makes a
    // new person, while zero or above is taken as the id.
    TPresupuesto Quote(const QString &total, int cliente = -1)
    {
        TPresupuesto p = Nuevo();
        p.idPersona = cliente < 0 ? FixturaAlquiler::Persona(QStringLiteral("Laura Díaz")) : cliente;
        p.detalle = QStringLiteral("Tasación del departamento");
        p.detalleImportes = QStringLiteral("Tasación 1.234,56");
        p.total = Currency::Parse(total);
        return p;
    }

private slots:
    void initTestCase()
    {
        // Fixes the default locale so that amounts print as 1.234,56 whatever the machine's own
        // settings are.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        m_base = std::make_unique<TBaseDePrueba>();
    }
    void cleanupTestCase() { m_base.reset(); }

    void validar_data()
    {
        QTest::addColumn<bool>("cliente");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("bien") << true << "100" << "";
        QTest::newRow("total 0") << true << "0" << "- Falta indicar el Total.";
        QTest::newRow("total -1") << true << "-1" << "- Falta indicar el Total.";
        QTest::newRow("sin cliente") << false << "100" << "- Debe indicar el Cliente.";
        // The messages come in a fixed order, client before total, joined by a line break with
        // none at the end. The text is compared whole.
        QTest::newRow("nada") << false << "0" << "- Debe indicar el Cliente.\n- Falta indicar el Total.";
    }
    void validar()
    {
        QFETCH(bool, cliente);
        QFETCH(QString, total);
        QFETCH(QString, mensaje);
        TPresupuesto p = Quote(total);
        // Zero stands for no client. It is set afterwards because Quote has already filled in a
        // person.
        if (!cliente) p.idPersona = 0;
        QCOMPARE(Validar(p), mensaje);
        const int antes = TConsulta(QStringLiteral("SELECT COUNT(*) FROM Presupuestos")).Escalar().toInt();
        if (mensaje.isEmpty()) return;
        // Saving must refuse by itself, without relying on the caller having run Validar, and must
        // leave the number of quotes as it was.
        QVERIFY_THROWS_EXCEPTION(EZupel, Guardar(p, TModoPresupuestoABM::Alta));
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(*) FROM Presupuestos")).Escalar().toInt(), antes);
    }

    // A new quote is not counted in the cash; saved, modified and read back.
    void guardar()
    {
        QVERIFY(!Nuevo().incluirEnCaja);
        QCOMPARE(Nuevo().fecha, QDate::currentDate());
        TPresupuesto p = Quote(QStringLiteral("1234.56"));
        p.fecha = QDate(2025, 3, 10);
        // On a new quote Guardar returns the id, which is put into p for the reads and the
        // deletion below.
        p.idPresupuesto = Guardar(p, TModoPresupuestoABM::Alta);
        QVERIFY(p.idPresupuesto > 0);
        TPresupuesto l = Cargar(p.idPresupuesto);
        QCOMPARE(l.total, Currency::Parse(QStringLiteral("1234.56")));
        QCOMPARE(l.fecha, QDate(2025, 3, 10));
        QVERIFY(!l.incluirEnCaja);
        // No collecting entity was set, and that reads back as -1, not as zero.
        QCOMPARE(l.idRecaudadora, -1);
        // Changes the loaded copy, which carries the id, and then loads again so that the check is
        // on stored values and not on l.
        l.incluirEnCaja = true;
        l.detalle = QStringLiteral("Cobro de tasación");
        Guardar(l, TModoPresupuestoABM::Modificacion);
        const TPresupuesto m = Cargar(p.idPresupuesto);
        QVERIFY(m.incluirEnCaja);
        QCOMPARE(m.detalle, QStringLiteral("Cobro de tasación"));
        Eliminar(p.idPresupuesto);
        // A quote that does not exist is an error for Cargar, not an empty quote.
        QVERIFY_THROWS_EXCEPTION(EZupel, Cargar(p.idPresupuesto));
    }

    void formato_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("formato");
        // Of the values listed, 4 alone gives the pre-printed form. 0, 6, 8 and 12 give the
        // generic one, and the rest have no layout.
        const int g = int(TFormato::Generico), fd = int(TFormato::Preimpreso), no = int(TFormato::NoDisponible);
        QTest::newRow("0") << 0 << g;
        QTest::newRow("1") << 1 << no;
        QTest::newRow("2") << 2 << no;
        QTest::newRow("3") << 3 << no;
        QTest::newRow("4") << 4 << fd;
        QTest::newRow("5") << 5 << no;
        QTest::newRow("6") << 6 << g;
        QTest::newRow("7") << 7 << no;
        QTest::newRow("8") << 8 << g;
        QTest::newRow("12") << 12 << g;
    }
    void formato()
    {
        QFETCH(int, setting);
        QFETCH(int, formato);
        QCOMPARE(int(FormatoDe(setting)), formato);
    }

    // The words of the total: with cents on the generic layout, the whole
    // part on the pre-printed one; the header carries the client and the
    // year without its century.
    void enLetras_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("letras");
        QTest::addColumn<bool>("empresa");
        // The double space before "con", and the space ending the text in the next row, belong to
        // the expected words. The comparison is exact, so trimming them here would make the test
        // fail.
        QTest::newRow("generico") << 6 << "Pesos un mil doscientos treinta y cuatro  con 56/100" << true;
        QTest::newRow("preimpreso") << 4 << "Pesos un mil doscientos treinta y cuatro " << false;
    }
    void enLetras()
    {
        QFETCH(int, setting);
        QFETCH(QString, letras);
        QFETCH(bool, empresa);
        // The layout comes from this global setting, so it must be set before Armar is called.
        ParametrosEmpresa.idFormatoImpPagoInq = setting;
        TPresupuesto p = Quote(QStringLiteral("1234.56"));
        p.fecha = QDate(2025, 3, 10);
        const int id = Guardar(p, TModoPresupuestoABM::Alta);
        const auto r = ImpresionPresupuesto::Armar(id, {});
        QVERIFY(r);
        const TDocumentoImp doc = r->Preparar();
        const QStringList textos = doc.Textos(0);
        // contains looks for a whole text, not a part of one. The later check for 1.234,56 is
        // therefore not met by the detail "Tasación 1.234,56", and the total must be printed on
        // its own.
        QVERIFY2(textos.contains(letras), qPrintable(textos.join(u'|')));
        QVERIFY(textos.contains(QStringLiteral("Laura Díaz")));
        QVERIFY(textos.contains(QStringLiteral("25")));
        QVERIFY(textos.contains(QStringLiteral("1.234,56")));
        QVERIFY(textos.contains(QStringLiteral("Tasación del departamento")));
        // Compared with the flag rather than just verified, so on the pre-printed form these two
        // texts must be absent.
        QCOMPARE(textos.contains(QStringLiteral("No válido como factura")), empresa);
        QCOMPARE(textos.contains(QStringLiteral("Firma y aclaración")), empresa);
        // Setting 2 has no layout, so Armar returns an empty result for the same saved quote that
        // it could print a moment before.
        ParametrosEmpresa.idFormatoImpPagoInq = 2;
        QVERIFY(!ImpresionPresupuesto::Armar(id, {}));
    }
};

HALVORIN_PRUEBA(TstPresupuestos)
#include "tst_presupuestos.moc"
