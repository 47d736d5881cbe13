// Tenant receipts: the layout the company setting chooses, the texts every
// builder shares, what the generic (A4 and A5) and letterhead layouts print
// for a payment, and where a receipt goes (printer copies, PDF file). The
// layouts are built from a value record and a contract, without a window;
// PDFs are read back with poppler, positions come from the laid-out items.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "../frame/ApoyoInformes.h"
#include "base/Funciones.h"
#include "base/EnLetras.h"
#include "base/Idioma.h"
#include "base/Redondeo.h"
#include "collections/rules/ArmadoRecibo.h"
#include "collections/rules/ImpresionPagosAlq.h"
#include "collections/rules/ImpresionDeudaAlquiler.h"
#include "collections/rules/ReciboFormulario.h"
#include "collections/rules/ReciboGenerico.h"
#include "collections/rules/ReciboLineas.h"
#include "collections/rules/ReciboMembrete.h"
#include "collections/windows/ImpresionRecibo.h"
#include "contracts/rules/Alquiler.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include "widgets/Impresion.h"
#include <QDir>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QTest>

namespace {
using namespace FixturaCobranzas;
// Takes amounts with a point for decimals and no thousands mark ("7238.71"), the opposite of what
// receipts print ("7.238,71"). Latin-1 is enough because the literals are plain digits, sign and
// point.
Currency D(const char *t) { return Currency::Parse(QString::fromLatin1(t)); }
// The "today" of the receipts, fixed so that balances and the text "saldo al 20/03/2024" don't
// depend on the day of the run. It falls after the payment (12 March) and before the next due date
// (10 April).
const QDate Hoy(2024, 3, 20);

// Runs a statement for its effect on the rows and returns nothing. A contract already loaded in
// memory doesn't see the change, so callers that alter its data call Cargar again.
void Sql(const QString &sql, const QVariantMap &v = {})
{
    TConsulta q(sql);
    q.Bind(v);
    q.Exec();
}

// A contract without interest (so balances are plain) and one paid month.
struct TCaso {
    // Ids of the two rows Caso inserts. They let a test change or read the database side of the
    // same case that contrato and datos hold in memory.
    int alquiler = 0, pago = 0;
    TAlquiler contrato;
    // The values the receipt is built from. Tests edit this record after Caso and before Armar,
    // and it may differ on purpose from the stored payment.
    TDatosRecibo datos;
};

// March 2024, instalment 3, total and paid as given.
TCaso Caso(const QString &total, const QString &aCuenta, const QVariantMap &cambios = {})
{
    TCaso c;
    // The interest rate goes in first and the caller's changes are written over it, so a test can
    // replace any contract field, this one included.
    QVariantMap contrato{{QStringLiteral("porcMoraDiario"), QStringLiteral("0")}};
    for (auto it = cambios.begin(); it != cambios.end(); ++it) contrato[it.key()] = it.value();
    c.alquiler = FixturaAlquiler::Contrato(contrato);
    // The stored payment gets the same instalment, month, amounts and currency as the record
    // filled below. Layouts are built from both the record and the contract, so the two sides have
    // to tell the same story.
    c.pago = Pago(c.alquiler, {{QStringLiteral("NroPago"), 3}, {QStringLiteral("NroMesPagado"), 3}, {QStringLiteral("AnioPagado"), 2024},
                               {QStringLiteral("total"), total}, {QStringLiteral("aCuenta"), aCuenta},
                               {QStringLiteral("fechaProxVto"), QDate(2024, 4, 10)}, {QStringLiteral("fecha"), QDate(2024, 3, 12)},
                               {QStringLiteral("idMoneda"), contrato.value(QStringLiteral("idMoneda"), 1)}});
    // Loaded after the contract and its payment are inserted, so the object in memory starts out
    // in step with the database.
    c.contrato.Cargar(c.alquiler);
    TDatosRecibo &d = c.datos;
    d.fecha = QDate(2024, 3, 12);
    d.nroRecibo = QStringLiteral("0001-00000042");
    d.mes = 3;
    d.anio = 2024;
    d.nroPago = 3;
    // A fixed text, tied neither to the contract's rent nor to the total. A test where the printed
    // rent must add up with the lines sets it again, as importesLargos does.
    d.textoAlquiler = QStringLiteral("50.000,00");
    // The amount due and the total start equal; aCuenta is what was paid. With "100000" and
    // "99500" the receipt has a balance of 500, and with equal values it has none.
    d.totalAPagar = Currency::Parse(total);
    d.idPago = c.pago;
    d.total = Currency::Parse(total);
    d.aCuenta = Currency::Parse(aCuenta);
    // Read with the same default of 1 as the stored payment, so asking for idMoneda 2 changes the
    // contract, the payment row and the record together.
    d.idMoneda = contrato.value(QStringLiteral("idMoneda"), 1).toInt();
    d.encabezado.Nombre = QStringLiteral("Inquilino");
    d.encabezado.Domicilio = QStringLiteral("Belgrano 250");
    d.hoy = Hoy;
    return c;
}

// Adds one charge or discount to the record in memory only; no row is written. Lines keep the
// order of the calls, which the tests of the printed lists rely on.
void Linea(TDatosRecibo &d, const QString &descripcion, const char *monto, const QString &codigo = {}, bool excluida = false)
{
    TLineaPago l;
    l.descripcion = descripcion;
    l.monto = D(monto);
    l.codigo = codigo;
    // The flag works against its name here: true marks a line left out of the receipt. In membrete
    // a line of 1,500 marked so disappears from the page and lowers the total from 10,000 to
    // 8,500.
    l.imprimible = excluida;
    d.lineas.push_back(l);
}

// A property type that applies the billable cap, for the contract's property,
// and a cap on every instalment.
void ConTope(TCaso &c, const char *tope)
{
    Sql(QStringLiteral("UPDATE TiposDeInmuebles SET aplicaTopeFacturableAlq = 1 WHERE idTipo = 1"));
    // The range 1-24 takes in the instalments the capped tests print, 1 and 3, so the same call
    // serves both.
    FixturaAlquiler::Ajuste(c.alquiler, QStringLiteral("1-24:0:") + QString::fromLatin1(tope));
    // Caso loaded the contract before these two changes, so without loading it again the layout
    // would be built without the cap.
    c.contrato.Cargar(c.alquiler);
}

// Builds the layout the way the program does, through the generator, and hands its ownership to
// the caller. The texts and visibility are already set on return, so tests read them without
// calling Preparar; changes to c.datos or to the settings must therefore come before this call.
std::unique_ptr<TReciboInquilino> Armar(int formato, const TCaso &c)
{
    TGeneradorRecibo g;
    return g.Crear(formato, c.datos, c.contrato);
}

// An element the layout doesn't have counts as not visible, so false means "not printed" and
// doesn't tell hidden from absent. The cast is there because the lookup isn't const; nothing is
// modified.
bool Visible(const TReporte &r, const char *nombre)
{
    const TElemento *e = const_cast<TReporte &>(r).Elemento(QString::fromLatin1(nombre));
    return e && e->visible;
}
// Gives the text whether or not the element is visible, so a test about what is printed has to
// check Visible as well. In formaDePago the two amounts read the same in the rows where they are
// hidden.
QString Texto(const TReporte &r, const char *nombre) { return const_cast<TReporte &>(r).E(QString::fromLatin1(nombre)).texto; }

// Every text of the page whose top lies in [desde, hasta) mm.
QStringList TextosEntre(const TDocumentoImp &doc, double desde, double hasta)
{
    // The interval is half open: an item whose top is exactly at the limit belongs to the lower
    // half, so splitting a page at one height puts each text in one half. Only the first page is
    // looked at.
    QStringList t;
    for (const TItemImp &i : doc.Pagina(0).items)
        if (i.tipo == TItemImp::TTipo::Texto && i.rect.top() >= desde && i.rect.top() < hasta) t << i.texto;
    return t;
}
}

// Table-driven tests that share one path: create a test database, set the company settings, build
// a case with Caso, adjust its record, build the layout with Armar, then check its elements, the
// laid-out document or the PDF text. The settings in ParametrosEmpresa and EmpresaActual() are
// global, and are set after the database object is created and before Armar. Two tables of long
// amounts keep one database across their rows instead, through BaseDeLaTabla and init.
class TstRecibosInquilino : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The rows of a long-amount table each build their own contract on one
    // database, kept for the table's rows only: a fresh database per row
    // would be most of the table's time on the server.
    std::unique_ptr<TBaseDePrueba> m_baseDeLaTabla;
    // Name of the test function that the shared database was created for; init compares it with
    // the running function to decide whether to keep it.
    QString m_tabla;
    void BaseDeLaTabla()
    {
        // The first row creates the database and later rows find it there. Each row still inserts
        // its own contract, so the rows don't read each other's payments.
        if (!m_baseDeLaTabla) m_baseDeLaTabla = std::make_unique<TBaseDePrueba>();
        m_tabla = QString::fromLatin1(QTest::currentTestFunction());
    }

private slots:
    // QTest calls this before every data row, not once per function. While the rows of one table
    // follow each other the names match and the database stays; the first row of another function
    // drops it before that function creates its own.
    void init()
    {
        if (m_tabla != QString::fromLatin1(QTest::currentTestFunction())) m_baseDeLaTabla.reset();
    }
    // Needed when the last function run was one that shares its database, since no further init
    // comes to drop it.
    void cleanupTestCase() { m_baseDeLaTabla.reset(); }

    void initTestCase()
    {
        // Home and configuration point into the temporary folder, so the run leaves the user's
        // files alone and the PDF name proposed in pdfDelFormatoElegido falls under a folder the
        // test can inspect.
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        // The proposed path for a PDF is in Documents, and the temporary home starts empty.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Documents")));
        // Receipts print amounts as Argentina writes them.
        Idioma::Preparar();
    }

    // Value 1 and the values outside 1 to 12 (0, 13 and -1, the nearest ones on each side) end in
    // layout 6. The values 2 to 5 and 7 to 12 stand for themselves.
    void formatoElegido_data()
    {
        QTest::addColumn<int>("valor");
        QTest::addColumn<int>("formato");
        QTest::newRow("1, el predeterminado") << 1 << 6;
        QTest::newRow("0") << 0 << 6;
        QTest::newRow("13") << 13 << 6;
        QTest::newRow("-1") << -1 << 6;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("5") << 5 << 5;
        QTest::newRow("7") << 7 << 7;
        QTest::newRow("8") << 8 << 8;
        QTest::newRow("9") << 9 << 9;
        QTest::newRow("10") << 10 << 10;
        QTest::newRow("11") << 11 << 11;
        QTest::newRow("12") << 12 << 12;
    }
    void formatoElegido()
    {
        QFETCH(int, valor);
        QFETCH(int, formato);
        QCOMPARE(ReciboInquilino::FormatoEfectivo(valor), formato);
        // Gets the raw setting and not the effective number, so the fallback to layout 6 is tested
        // here as well as in FormatoEfectivo: 13 must build the generic layout.
        const auto r = ReciboInquilino::CrearLayout(valor);
        switch (formato) {
        // The second cast tells the A4 layout from the A5 one, which the first cast alone would
        // also accept if the A5 type derives from it. A new layout number needs its own case in
        // this switch, or its type goes unchecked.
        case 6: QVERIFY(dynamic_cast<TFImpresionPagoInqGenerico *>(r.get()) && !dynamic_cast<TFImpresionPagoInqGenericoA5 *>(r.get())); break;
        case 2: QVERIFY(dynamic_cast<TFImpresionPagoInqFB *>(r.get())); break;
        case 3: QVERIFY(dynamic_cast<TFImpresionPagoInqFC *>(r.get())); break;
        case 4: QVERIFY(dynamic_cast<TFImpresionPagoInqFD *>(r.get())); break;
        case 5: QVERIFY(dynamic_cast<TFImpresionPagoInqFE *>(r.get())); break;
        case 7: QVERIFY(dynamic_cast<TFImpresionPagoInqFF *>(r.get())); break;
        case 8: QVERIFY(dynamic_cast<TFImpresionPagoInqFG *>(r.get())); break;
        case 9: QVERIFY(dynamic_cast<TFImpresionPagoInqGenericoA5 *>(r.get())); break;
        case 10: QVERIFY(dynamic_cast<TFImpresionPagoInqGenericoDoble *>(r.get())); break;
        case 11: QVERIFY(dynamic_cast<TFImpresionPagoInqDobleFA *>(r.get())); break;
        case 12: QVERIFY(dynamic_cast<TFImpresionPagoInqGenerico2 *>(r.get())); break;
        }
    }

    void textoPeriodo_data()
    {
        QTest::addColumn<int>("nro");
        QTest::addColumn<int>("nroHasta");
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QString>("nroTexto");
        QTest::addColumn<QString>("periodo");
        // A single month leaves nroHasta at 0 and the end date invalid. In the ranges both numbers
        // are joined by " ... ", and the year is repeated only when it changes: instalments 11 to
        // 14 run from November 2014 to February 2015.
        QTest::newRow("un mes") << 5 << 0 << QDate(2024, 6, 1) << QDate() << "5" << "Junio de 2024";
        QTest::newRow("rango del mismo año") << 3 << 5 << QDate(2024, 3, 1) << QDate(2024, 5, 1) << "3 ... 5" << "Marzo ... Mayo de 2024";
        QTest::newRow("rango entre años") << 11 << 14 << QDate(2014, 11, 1) << QDate(2015, 2, 1) << "11 ... 14"
                                          << "Noviembre ... Febrero de 2014 ... 2015";
    }
    void textoPeriodo()
    {
        QFETCH(int, nro);
        QFETCH(int, nroHasta);
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        TDatosRecibo d;
        d.nroPago = nro;
        d.nroPagoHasta = nroHasta;
        d.mes = desde.month();
        d.anio = desde.year();
        // An invalid end date means no range. QDate then gives 0 for month and year, so the two
        // fields below hold 0 and the builder has to go by esRango.
        d.esRango = hasta.isValid();
        d.mesHasta = hasta.month();
        d.anioHasta = hasta.year();
        QString nroTexto, periodo;
        ReciboInquilino::GetTextoPeriodo(d, nroTexto, periodo);
        QTEST(nroTexto, "nroTexto");
        QTEST(periodo, "periodo");
        // The concept changes with the first cent of current-account balance used: 0 keeps
        // "ALQUILER" and 0.01 already gives "SALDO ALQUILER".
        d.saldoUsadoCtaCte = D("0");
        QCOMPARE(ReciboInquilino::GetConceptoRecibo(d), QStringLiteral("ALQUILER"));
        d.saldoUsadoCtaCte = D("0.01");
        QCOMPARE(ReciboInquilino::GetConceptoRecibo(d), QStringLiteral("SALDO ALQUILER"));
    }

    // The other-concepts memos of layouts 6 and 9 for the lines of a payment.
    void lineasGenerico_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<bool>("conLineas");
        QTest::addColumn<QStringList>("descripciones");
        QTest::addColumn<QStringList>("montos");
        // Rent 50,000 + 1,500 - 200 + 30 of interest = 51,330, the total paid. The interest isn't
        // a payment line: it comes from montoMora and is expected after the lines.
        QTest::newRow("6 con líneas y mora") << 6 << true << QStringList{"Expensas", "Descuento", "Mora"}
                                             << QStringList{"1.500,00", "-200,00", "30,00"};
        QTest::newRow("9 con líneas y mora") << 9 << true << QStringList{"Expensas", "Descuento", "Mora"}
                                             << QStringList{"1.500,00", "-200,00", "30,00"};
        QTest::newRow("6 sin líneas") << 6 << false << QStringList() << QStringList();
        QTest::newRow("9 sin líneas") << 9 << false << QStringList() << QStringList();
    }
    void lineasGenerico()
    {
        QFETCH(int, formato);
        QFETCH(bool, conLineas);
        QFETCH(QStringList, descripciones);
        QFETCH(QStringList, montos);
        TBaseDePrueba base;
        // The total stays at 51,330 in the rows without lines too, so the printed total is shown
        // to come from the record and not from adding up the memo.
        TCaso c = Caso("51330", "51330");
        if (conLineas) {
            Linea(c.datos, QStringLiteral("Expensas"), "1500", QStringLiteral("B"));
            // This line has no code and must be listed like the coded one above.
            Linea(c.datos, QStringLiteral("Descuento"), "-200");
            c.datos.montoMora = D("30");
        }
        const auto r = Armar(formato, c);
        // Layouts 6 and 9 share this interface for the other-concepts memo, so one test reads
        // both. The check after the cast stops the test before a null pointer is used.
        auto *g = dynamic_cast<TReciboConConceptos *>(r.get());
        QVERIFY(g);
        QCOMPARE(g->Descripciones(), descripciones);
        QCOMPARE(g->Montos(), montos);
        // With nothing to list, the heading and its rule disappear together, and the PDF check
        // below expects the caption to be gone as well.
        QCOMPARE(Visible(*r, "QROtrosConceptos"), conLineas);
        QCOMPARE(Visible(*r, "QROtrosConceptosLinea"), conLineas);
        QCOMPARE(Texto(*r, "QRAlq"), QStringLiteral("50.000,00"));
        QCOMPARE(Texto(*r, "QRLTotal"), QStringLiteral("51.330,00"));
        QCOMPARE(Texto(*r, "QRConcepto"), QStringLiteral("ALQUILER"));
        // Words and currency, in the order each layout prints them.
        const QString letras = ImporteEnLetras(D("51330"));
        // Layout 6 puts the currency after the words; layout 9 puts it before them and closes with
        // a filler.
        QCOMPARE(Texto(*r, "QRLMontoEnLetras"), formato == 6 ? QString(letras + QStringLiteral(" Pesos"))
                                                             : QString(QStringLiteral("Pesos ") + letras + QStringLiteral(" . _____")));
        // Read back from the PDF.
        const QString pdf = dir.filePath(QStringLiteral("generico%1%2.pdf").arg(formato).arg(conLineas));
        GuardarPDF(*r, pdf);
        const QString t = TextoDePdf(pdf);
        QVERIFY(t.contains(QStringLiteral("51.330,00")));
        QVERIFY(t.contains(QStringLiteral("Inquilino")));
        // Checked on the PDF as well because Visible tells what was asked for, while this tells
        // what reached the page.
        QCOMPARE(t.contains(QStringLiteral("Otros conceptos:")), conLineas);
        for (const QString &m : montos) QVERIFY2(t.contains(m), qPrintable(m));
    }

    // Under the billable cap: "F" lines, the sums and the cap total.
    void topeGenerico_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("lineas"); // "desc:monto:codigo;..."
        QTest::addColumn<QString>("mora");
        QTest::addColumn<QString>("pagado");
        QTest::addColumn<QString>("negativos");
        QTest::addColumn<QString>("positivos");
        QTest::addColumn<QStringList>("impresas");
        QTest::addColumn<QString>("concepto");
        QTest::addColumn<QString>("total");
        // Paid 99,000 under a cap of 100,000: the cap isn't reached, so the receipt shows the
        // 99,000 and calls it a payment on account. The "F" line adds nothing to the negative sum.
        QTest::newRow("6, F negativa") << 6 << "Ajuste:-1000:F" << "0" << "99000" << "0" << "0" << QStringList() << "PAGO A CUENTA"
                                       << "99.000,00";
        // A whole month under the cap has no uncovered part: its "F" line
        // is neither printed nor counted, by every layout alike.
        QTest::newRow("9, F negativa") << 9 << "Ajuste:-1000:F" << "0" << "99000" << "0" << "0" << QStringList() << "PAGO A CUENTA"
                                       << "99.000,00";
        // Paid 101,000 with the cap at 100,000: the total stops at the cap and the concept is the
        // plain rent. A positive "F" line is left out of the sums just like a negative one.
        QTest::newRow("6, F positiva") << 6 << "Ajuste:1000:F" << "0" << "101000" << "0" << "0" << QStringList() << "ALQUILER"
                                       << "100.000,00";
        QTest::newRow("9, F positiva") << 9 << "Ajuste:1000:F" << "0" << "101000" << "0" << "0" << QStringList() << "ALQUILER"
                                       << "100.000,00";
        // The cap plus what is charged beside it: 100,000 + 1,500 + 30 = 101,530, less than the
        // 120,530 paid. The positive sum is 1,500 because the interest is kept out of it, though
        // it is printed in the memo.
        QTest::newRow("6, tope con líneas") << 6 << "Expensas:1500:B;Ajuste:-1000:F" << "30" << "120530" << "0" << "1500"
                                            << QStringList{"Expensas", "Mora"} << "ALQUILER" << "101.530,00";
        QTest::newRow("9, tope con líneas") << 9 << "Expensas:1500:B;Ajuste:-1000:F" << "30" << "120530" << "0" << "1500"
                                            << QStringList{"Expensas", "Mora"} << "ALQUILER" << "101.530,00";
    }
    void topeGenerico()
    {
        QFETCH(int, formato);
        QFETCH(QString, lineas);
        QFETCH(QString, mora);
        QFETCH(QString, pagado);
        QFETCH(QStringList, impresas);
        TBaseDePrueba base;
        // With the contract starting on 1 January, March is the third instalment and a whole
        // month, so no part of the cap is left uncovered. Total and paid are equal, so there is no
        // balance either.
        TCaso c = Caso(pagado, pagado, {{QStringLiteral("fecha"), QDate(2024, 1, 1)}});
        ConTope(c, "100000");
        // Each piece must have the three fields description:amount:code, since they are taken by
        // position. The amount's temporary text lives until the call ends, and Linea parses it
        // inside the call.
        for (const QString &l : lineas.split(u';')) {
            const QStringList p = l.split(u':');
            Linea(c.datos, p[0], qPrintable(p[1]), p[2]);
        }
        c.datos.montoMora = Currency::Parse(mora);
        const auto r = Armar(formato, c);
        auto *g = dynamic_cast<TReciboConConceptos *>(r.get());
        QFETCH(QString, negativos);
        QFETCH(QString, positivos);
        QCOMPARE(g->GetTotalNegativos().ToString(), Currency::Parse(negativos).ToString());
        QCOMPARE(g->GetTotalPositivos(), Currency::Parse(positivos));
        QCOMPARE(g->Descripciones(), impresas);
        // The rent's place shows the cap, not the "50.000,00" that Caso left in textoAlquiler.
        QCOMPARE(Texto(*r, "QRAlq"), QStringLiteral("100.000,00"));
        QTEST(Texto(*r, "QRConcepto"), "concepto");
        QTEST(Texto(*r, "QRLTotal"), "total");
        // Under the cap both layouts begin with the currency, unlike layout 6 in lineasGenerico,
        // which ends with it.
        QVERIFY(Texto(*r, "QRLMontoEnLetras").startsWith(QStringLiteral("Pesos ")));
        QVERIFY(!Visible(*r, "QRLSaldo"));
    }

    // Under the cap, in a first month from the 15th of a 31-day month, what
    // a receipt prints adds up to its total: the cap in place of the rent
    // (77,777.77), the part of the cap the month leaves uncovered in place
    // of the rent's proportional line (77,777.77 x 14/31 = 35,125.44, not
    // 100,000 + 3,333.33 of it, 46,666.67), the expense and the interest:
    // 77,777.77 - 35,125.44 + 3,333.33 + 7,238.71 = 53,224.37. Layout 3
    // prints neither the charges nor the interest under the cap: 42,652.33.
    void topeLasLineasSuman_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("total");
        // These layouts and layout 8 share one expected total; layout 3 has its own row because it
        // leaves out the expense and the interest: 77,777.77 - 35,125.44 = 42,652.33.
        for (int f : {4, 5, 6, 9, 10, 11, 12}) QTest::addRow("%d", f) << f << "53.224,37";
        QTest::newRow("3") << 3 << "42.652,33";
        QTest::newRow("8") << 8 << "53.224,37";
    }
    void topeLasLineasSuman()
    {
        QFETCH(int, formato);
        QFETCH(QString, total);
        TBaseDePrueba base;
        // What was paid is the sum without the cap: 100,000 + 3,333.33 - 46,666.67 + 7,238.71 =
        // 63,905.37. Under the cap the receipt must show a lower figure that its own lines
        // explain.
        TCaso c = Caso("63905.37", "63905.37", {{QStringLiteral("fecha"), QDate(2024, 1, 15)}});
        ConTope(c, "77777.77");
        // Caso builds March, instalment 3. The proportional part belongs to the first month, so
        // the record is moved to January, instalment 1, of the contract that starts on the 15th.
        c.datos.nroPago = 1;
        c.datos.mes = 1;
        Linea(c.datos, QStringLiteral("Expensas"), "3333.33", QStringLiteral("B"));
        // The code "F" lets the builder recognise the proportional line and put the cap's own
        // uncovered part, -35,125.44, in its place. The checks below look for that figure and for
        // the absence of this one.
        Linea(c.datos, QStringLiteral("Descuento por proporcional en 14 días"), "-46666.67", QStringLiteral("F"));
        c.datos.montoMora = D("7238.71");
        const auto r = Armar(formato, c);
        // The whole page is joined into one text, so the figures are found whichever label a
        // layout prints them in.
        const QString pagina = r->Preparar().Textos(0).join(u'|');
        QVERIFY2(pagina.contains(total), qPrintable(pagina));
        QVERIFY2(pagina.contains(QStringLiteral("-35.125,44")), qPrintable(pagina));
        QVERIFY2(!pagina.contains(QStringLiteral("46.666,67")), qPrintable(pagina));
        // Only layouts with an other-concepts memo expose their amounts one by one; for the others
        // the page checks above are the whole test.
        if (auto *g = dynamic_cast<TReciboConConceptos *>(r.get()); g && !g->Montos().isEmpty()) {
            // Reads a printed figure back: "-35.125,44" loses its points, then the comma becomes a
            // point, giving -35125.44. In the other order the decimal mark would be removed too.
            // The text is taken by value because both steps change it.
            const auto Leido = [](QString t) { return Currency::Parse(t.remove(u'.').replace(u',', u'.')); };
            // The sum starts at the cap because the rent is printed in its own place and isn't one
            // of the memo's amounts.
            Currency suma = D("77777.77");
            for (const QString &m : g->Montos())
                if (!m.isEmpty()) suma += Leido(m);
            QCOMPARE(FormatearImporte(suma, 2), total);
            // The words have to spell the reduced total as well, not the 63,905.37 that was paid.
            QVERIFY2(Texto(*r, "QRLMontoEnLetras").contains(ImporteEnLetras(Leido(total))), qPrintable(Texto(*r, "QRLMontoEnLetras")));
        }
    }

    // A balance left to today turns the concept and prints "saldo al".
    void saldoGenerico_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("pagado");
        QTest::addColumn<bool>("conSaldo");
        // Due 100,000 less 99,500 paid leaves 500. The contract charges no interest, so the
        // balance is the same on Hoy as on the day of payment.
        QTest::newRow("6 saldo 500") << 6 << "99500" << true;
        QTest::newRow("9 saldo 500") << 9 << "99500" << true;
        QTest::newRow("6 sin saldo") << 6 << "100000" << false;
    }
    void saldoGenerico()
    {
        QFETCH(int, formato);
        QFETCH(QString, pagado);
        QFETCH(bool, conSaldo);
        TBaseDePrueba base;
        TCaso c = Caso("100000", pagado);
        const auto r = Armar(formato, c);
        // The amount and its caption go together: a caption without a figure, or the reverse,
        // fails the row.
        QCOMPARE(Visible(*r, "QRLSaldo"), conSaldo);
        QCOMPARE(Visible(*r, "QRLTextSaldo"), conSaldo);
        QCOMPARE(Texto(*r, "QRConcepto"), conSaldo ? QStringLiteral("PAGO A CUENTA") : QStringLiteral("ALQUILER"));
        if (conSaldo) {
            QCOMPARE(Texto(*r, "QRLTextSaldo"), QStringLiteral("saldo al 20/03/2024"));
            QCOMPARE(Texto(*r, "QRLSaldo"), QStringLiteral("500,00"));
        }
    }

    // An on-account row of a dollar contract names dollars, not pesos.
    void pagoACuentaEnDolares_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("saldoAlquiler");
        QTest::addColumn<QString>("saldo");
        // The balance before this payment is 30,000 + 500 of interest = 30,500, and after the
        // 20,000 it is 10,500. Layout 12 prints the same two figures with a minus sign.
        QTest::newRow("6") << 6 << "30.500,00" << "10.500,00";
        QTest::newRow("9") << 9 << "30.500,00" << "10.500,00";
        QTest::newRow("12") << 12 << "-30.500,00" << "-10.500,00";
        QTest::newRow("11") << 11 << "30.500,00" << "10.500,00";
    }
    void pagoACuentaEnDolares()
    {
        QFETCH(int, formato);
        TBaseDePrueba base;
        // The payment has 30,000 outstanding (100,000 less 70,000), the figure given below as
        // saldoAlaFecha. Currency 2 is expected to print as "Dólares".
        TCaso c = Caso("100000", "70000", {{QStringLiteral("idMoneda"), 2}});
        PagoACuenta(c.pago, QStringLiteral("20000"), QStringLiteral("500"));
        TPagoACuentaRecibo f;
        // The insert above doesn't hand back its id here, so the highest one is taken. That works
        // because the database belongs to this test and the row has just been added.
        f.idDetalle = Escalar(QStringLiteral("SELECT MAX(idDetalle) FROM PagosACuentaDePagoAlquiler")).toInt();
        f.idPagoAlquiler = c.pago;
        f.aCuenta = D("20000");
        f.saldoAlaFecha = D("30000");
        f.moraAlaFecha = D("500");
        f.nroRecibo = QStringLiteral("0001-00000077");
        // Having this value in the record turns the receipt into one for the partial payment: the
        // total printed is its 20,000, and neither the 70,000 nor the 100,000 of the month.
        c.datos.pagoACuenta = f;
        const auto r = Armar(formato, c);
        QCOMPARE(Texto(*r, "QRConcepto"), QStringLiteral("PAGO A CUENTA"));
        QCOMPARE(Texto(*r, "QRLMontoEnLetras"), QStringLiteral("Dólares ") + ImporteEnLetras(D("20000")));
        QCOMPARE(Texto(*r, "QRLTotal"), QStringLiteral("20.000,00"));
        QTEST(Texto(*r, "QRLSaldoAlquiler"), "saldoAlquiler");
        QTEST(Texto(*r, "QRLSaldo"), "saldo");
        // The letterhead layouts have their own labels for total and receipt number. The number
        // must be the partial payment's, 0001-00000077, not the month's 0001-00000042.
        if (formato >= 10) {
            QCOMPARE(Texto(*r, "QRLtotalRecibo"), QStringLiteral("20.000,00"));
            QCOMPARE(Texto(*r, "QRLNroRecibo"), QStringLiteral("0001-00000077"));
        }
    }

    // The pre-printed forms 2 and 3 acknowledge the amount received: a
    // partial payment prints what was paid, in figures and in words.
    void formularioImporteRecibido_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("pagado");
        QTest::addColumn<QString>("total");
        QTest::newRow("2 parcial") << 2 << "60000" << "60.000,00";
        QTest::newRow("2 completo") << 2 << "100000" << "100.000,00";
        QTest::newRow("3 parcial") << 3 << "60000" << "60.000,00";
        QTest::newRow("3 completo") << 3 << "100000" << "100.000,00";
    }
    void formularioImporteRecibido()
    {
        QFETCH(int, formato);
        QFETCH(QString, pagado);
        TBaseDePrueba base;
        TCaso c = Caso("100000", pagado);
        c.datos.totalAPagar = D("100000");
        // The full amount is given as ready text even in the partial rows, so a form that copied
        // this text instead of the sum paid would fail.
        c.datos.textoTotal = QStringLiteral("100.000,00");
        c.datos.monedaTotal = QStringLiteral("Pesos");
        const auto r = Armar(formato, c);
        QTEST(Texto(*r, "QRLTotal"), "total");
        QVERIFY(Texto(*r, "QRLMontoEnLetras").contains(ImporteEnLetras(Currency::Parse(pagado))));
        const QString pdf = dir.filePath(QStringLiteral("formulario%1.pdf").arg(formato));
        GuardarPDF(*r, pdf);
        const QString t = TextoDePdf(pdf);
        QVERIFY2(t.contains(Texto(*r, "QRLTotal")), "total en el PDF");
        // Searching the whole PDF for the full amount shows that no other label carries it either.
        // The rent text can't interfere, as Caso leaves it at "50.000,00".
        QCOMPARE(t.contains(QStringLiteral("100.000,00")), pagado == QStringLiteral("100000"));
    }

    // Layout 2's detail: the paragraph, the observations only when there are
    // some, one line per payment line and the interest.
    void formularioFBDetalle_data()
    {
        QTest::addColumn<QString>("observaciones");
        QTest::addColumn<int>("lineas");
        // Four entries are the paragraph, the two payment lines and the interest; observations add
        // a fifth.
        QTest::newRow("sin observaciones") << "" << 4;
        QTest::newRow("con observaciones") << "Pagó con transferencia" << 5;
    }
    void formularioFBDetalle()
    {
        QFETCH(QString, observaciones);
        QFETCH(int, lineas);
        TBaseDePrueba base;
        TCaso c = Caso("51535.50", "51535.50");
        Linea(c.datos, QStringLiteral("Expensas"), "1500", QStringLiteral("B"));
        Linea(c.datos, QStringLiteral("Agua"), "35", QStringLiteral("A"));
        c.datos.montoMora = D("35.50");
        c.datos.observaciones = observaciones;
        const auto r = Armar(2, c);
        // The type is certain because layout 2 maps to this class, which formatoElegido checks.
        const QStringList d = static_cast<TFImpresionPagoInqFB *>(r.get())->Detalle();
        QCOMPARE(d.size(), lineas);
        // The paragraph starts with 22 blanks that are part of the text; the rest joins the period
        // and the property's address.
        QVERIFY(d.first().startsWith(QString(22, u' ') + QStringLiteral("Pago de alquiler correspondientes al mes de Marzo de 2024. "
                                                                         "De propiedad ubicada en San Martín 100.")));
        QCOMPARE(d.last(), QStringLiteral("Punitorios : 35,50"));
        // Counted from the end (Expensas, Agua, Punitorios), so the index holds with or without
        // the observations, which go second.
        QCOMPARE(d.at(d.size() - 3), QStringLiteral("Expensas  1.500,00"));
        if (!observaciones.isEmpty()) QCOMPARE(d.at(1), observaciones);
    }

    // Layout 3: the VAT mark, the boxes by code, the billable cap.
    void formularioFC_data()
    {
        QTest::addColumn<QString>("iva");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QPointF>("posicion");
        // Positions are in millimetres from the margins, so the page margins are added when they
        // are compared. A code other than these three must leave every box unmarked.
        QTest::newRow("RM") << "RM" << "QLRespMono" << QPointF(32.5, 82.0);
        QTest::newRow("RI") << "RI" << "QLRespInsc" << QPointF(46.6, 76.7);
        QTest::newRow("CF") << "CF" << "QLConsFinal" << QPointF(65.1, 82.0);
        QTest::newRow("otro código") << "NC" << "" << QPointF();
    }
    void formularioFC()
    {
        QFETCH(QString, iva);
        QFETCH(QString, marca);
        QFETCH(QPointF, posicion);
        TBaseDePrueba base;
        TCaso c = Caso("53000", "53000");
        // The tenant's id comes from the contract Caso already loaded, and the contract is loaded
        // again afterwards so that its tenant carries the new VAT code.
        Sql(QStringLiteral("UPDATE Personas SET idCondIva = :i WHERE idPersona = :p"),
            {{QStringLiteral("i"), iva}, {QStringLiteral("p"), c.contrato.Inquilino.idPersona}});
        c.contrato.Cargar(c.alquiler);
        Linea(c.datos, QStringLiteral("Agua enero"), "400", QStringLiteral("A"));
        Linea(c.datos, QStringLiteral("Agua febrero"), "450", QStringLiteral("A"));
        // Code "H" has no box of its own here, so the line goes to the others with its amount in
        // brackets, followed by the interest.
        Linea(c.datos, QStringLiteral("Pintura"), "2150", QStringLiteral("H"));
        c.datos.montoMora = D("20");
        const auto r = Armar(3, c);
        const TDocumentoImp doc = r->Preparar();
        int marcas = 0;
        // All the items are searched for an "X" instead of asking for the expected label, so a
        // second mark in the wrong box is caught too.
        for (const TItemImp &i : doc.Pagina(0).items)
            if (i.texto == QStringLiteral("X")) {
                ++marcas;
                QCOMPARE(i.nombre, marca);
                QCOMPARE(i.rect.topLeft(), posicion + QPointF(r->margenes.left(), r->margenes.top()));
            }
        // Without the count, a page with no mark would pass, since the loop would have compared
        // nothing.
        QCOMPARE(marcas, marca.isEmpty() ? 0 : 1);
        QCOMPARE(Texto(*r, "QRAgua"), QStringLiteral("450,00"));
        QCOMPARE(Texto(*r, "QROtros"), QStringLiteral("Pintura ( 2.150,00)  /  Mora ( 20,00)  / "));
    }

    // Under the cap, layout 3 keeps the discounts and the balance used, and leaves out the
    // charges: 100,000 - 1,000 - 2,000 = 97,000. The water, the painting and the interest are
    // given to show that they neither print nor count.
    void formularioFCConTope()
    {
        TBaseDePrueba base;
        TCaso c = Caso("101000", "101000", {{QStringLiteral("fecha"), QDate(2024, 1, 1)}});
        ConTope(c, "100000");
        // This amount is taken off the total without a line of its own among the others.
        c.datos.saldoUsadoCtaCte = D("2000");
        Linea(c.datos, QStringLiteral("Agua"), "400", QStringLiteral("A"));
        Linea(c.datos, QStringLiteral("Bonificación"), "-1000", QStringLiteral("H"));
        Linea(c.datos, QStringLiteral("Pintura"), "3000", QStringLiteral("H"));
        c.datos.montoMora = D("20");
        const auto r = Armar(3, c);
        QCOMPARE(Texto(*r, "QRAlq"), QStringLiteral("100.000,00"));
        QCOMPARE(Texto(*r, "QRLTotal"), QStringLiteral("97.000,00"));
        QVERIFY(!Visible(*r, "QRAgua"));
        QCOMPARE(Texto(*r, "QROtros"), QStringLiteral("Bonificación ( -1.000,00)  / "));
    }

    // Layout 5: four slots for other lines, the rest and then the interest
    // appended to the others.
    void formularioFE_data()
    {
        QTest::addColumn<int>("otras");
        QTest::addColumn<QStringList>("casilleros");
        QTest::addColumn<QString>("otros");
        // L1 to L4 fill the slots; L5, L6 and the interest overflow into the others text. With two
        // lines there is room left, so the interest takes the third slot and the others text stays
        // empty. The expected blanks are exact.
        QTest::newRow("seis líneas") << 6 << QStringList{"L1", "L2", "L3", "L4"} << "L5 ( 5,00 )   L6 ( 6,00 )    Mora ( 20,00 )  ";
        QTest::newRow("dos líneas") << 2 << QStringList{"L1", "L2", "Mora"} << "";
    }
    void formularioFE()
    {
        QFETCH(int, otras);
        QFETCH(QStringList, casilleros);
        TBaseDePrueba base;
        TCaso c = Caso("50000", "50000");
        // Code "A" goes to the water box and takes no slot, so the count of lines that compete for
        // the slots is the table's.
        Linea(c.datos, QStringLiteral("Agua"), "400", QStringLiteral("A"));
        // Each line's amount equals its number, which makes a line placed wrongly easy to
        // recognise: L5 must come with 5,00.
        for (int i = 1; i <= otras; ++i) Linea(c.datos, QStringLiteral("L%1").arg(i), qPrintable(QString::number(i)), QStringLiteral("H"));
        c.datos.montoMora = D("20");
        const auto r = Armar(5, c);
        QStringList vistos;
        // Hidden captions are skipped, so the list compared holds just the slots in use, in their
        // order.
        for (int i = 1; i <= TFImpresionPagoInqFE::Casilleros; ++i)
            if (Visible(*r, qPrintable(QStringLiteral("QRLCaptionOtros%1").arg(i))))
                vistos << Texto(*r, qPrintable(QStringLiteral("QRLCaptionOtros%1").arg(i)));
        QCOMPARE(vistos, casilleros);
        QTEST(Texto(*r, "QROtros"), "otros");
        QCOMPARE(Texto(*r, "QRAgua"), QStringLiteral("400,00"));
        QCOMPARE(Texto(*r, "QRLTotal"), QStringLiteral("50.000,00"));
        // Layout 5 prints the words without naming the currency, but with the closing filler.
        QCOMPARE(Texto(*r, "QRLMontoEnLetras"), ImporteEnLetras(D("50000")) + QStringLiteral(" . _____"));
    }

    // Layout 4 tells whether the tenant still owes.
    void formularioFD_data()
    {
        QTest::addColumn<QString>("pagado");
        QTest::addColumn<bool>("deuda");
        // 90,000 paid of 100,000 leaves a debt. In this layout the balance label tells that there
        // is one and doesn't say how much.
        QTest::newRow("con saldo") << "90000" << true;
        QTest::newRow("sin saldo") << "100000" << false;
    }
    void formularioFD()
    {
        QFETCH(QString, pagado);
        QFETCH(bool, deuda);
        TBaseDePrueba base;
        TCaso c = Caso("100000", pagado);
        const auto r = Armar(4, c);
        QCOMPARE(Visible(*r, "QRLSaldo"), deuda);
        if (deuda) QCOMPARE(Texto(*r, "QRLSaldo"), QStringLiteral("CLIENTE CON DEUDA"));
        QCOMPARE(Texto(*r, "QRConcepto"), deuda ? QStringLiteral("PAGO A CUENTA") : QStringLiteral("ALQUILER"));
        QCOMPARE(Texto(*r, "QRLMontoEnLetras"), QStringLiteral("Pesos ") + ImporteEnLetras(Currency::Parse(pagado)) + QStringLiteral(" . _____"));
        // The flag becomes 1 or 0 in the name, so each row reads back its own file.
        const QString pdf = dir.filePath(QStringLiteral("fd%1.pdf").arg(deuda));
        GuardarPDF(*r, pdf);
        QCOMPARE(TextoDePdf(pdf).contains(QStringLiteral("CLIENTE CON DEUDA")), deuda);
    }

    // Layout 7: the receipt as a list of lines, in the order they were
    // added, or by code under the billable cap; the total is what was paid.
    void listaFF_data()
    {
        QTest::addColumn<bool>("tope");
        QTest::addColumn<QString>("pagado");
        QTest::addColumn<QStringList>("detalles");
        QTest::addColumn<QStringList>("importes");
        // 120,000 + 1,500 + 30 = 121,530 due; the 121,000 paid is listed as a negative amount and
        // leaves 530. When all is paid neither of the last two rows appears.
        QTest::newRow("sin tope, con saldo") << false << "121000" << QStringList{"Alquiler mes de Marzo de 2024", "Expensas", "Mora", "PAGO A CUENTA", "saldo al 20/03/2024"}
                                             << QStringList{"120.000,00", "1.500,00", "30,00", "-121.000,00", "530,00"};
        QTest::newRow("sin tope, pagado") << false << "121530" << QStringList{"Alquiler mes de Marzo de 2024", "Expensas", "Mora"}
                                          << QStringList{"120.000,00", "1.500,00", "30,00"};
        // The rent of 120,000 is split into the cap, 100,000, and the 20,000 above it as "Otros
        // Conceptos". With 30 and 1,500 the list still adds up to 121,530, and here the interest
        // comes before the expenses.
        QTest::newRow("con tope") << true << "121530" << QStringList{"Alquiler mes de Marzo de 2024", "Otros Conceptos", "Mora", "Expensas"}
                                  << QStringList{"100.000,00", "20.000,00", "30,00", "1.500,00"};
    }
    void listaFF()
    {
        QFETCH(bool, tope);
        QFETCH(QString, pagado);
        QFETCH(QStringList, detalles);
        QFETCH(QStringList, importes);
        TBaseDePrueba base;
        // The rent is raised to 120,000 so that a cap of 100,000 leaves a part to list apart. It
        // reaches the receipt through the contract, since textoAlquiler still says "50.000,00".
        TCaso c = Caso("121530", pagado, {{QStringLiteral("montoAlquiler"), QStringLiteral("120000")}, {QStringLiteral("fecha"), QDate(2024, 1, 1)}});
        if (tope) ConTope(c, "100000");
        Linea(c.datos, QStringLiteral("Expensas"), "1500", QStringLiteral("B"));
        c.datos.lineas.back().idDetalle = 1;
        c.datos.montoMora = D("30");
        const auto r = Armar(7, c);
        QStringList d, i;
        for (const auto &f : static_cast<TFImpresionPagoInqFF *>(r.get())->Filas()) {
            // For the rent the first six words are compared ("Alquiler mes de Marzo de 2024") and
            // whatever follows them is ignored; for the other rows an end of -1 keeps the whole
            // text.
            d << f.detalle.section(u' ', 0, f.detalle.startsWith(QStringLiteral("Alquiler")) ? 5 : -1);
            i << FormatearImporte(f.importe, 2);
        }
        QCOMPARE(d, detalles);
        QCOMPARE(i, importes);
        // The footer is the sum paid, so in the row with a balance it is 121,000 and not the
        // 121,530 due.
        QCOMPARE(Texto(*r, "QRLTotal"), FormatearImporte(Currency::Parse(pagado), 2));
        const QString pdf = dir.filePath(QStringLiteral("ff%1%2.pdf").arg(tope).arg(pagado));
        GuardarPDF(*r, pdf);
        const QString t = TextoDePdf(pdf);
        for (const QString &x : importes) QVERIFY2(t.contains(x), qPrintable(x));
    }

    // Layout 8: two stubs of six lines, the footer total of every line, the
    // promissory note above the cap, the on-account stub.
    void talonesFG_data()
    {
        QTest::addColumn<int>("lineas");
        QTest::addColumn<QString>("tope");
        QTest::addColumn<bool>("aCuenta");
        QTest::addColumn<QString>("pagare");
        // The rent and eight lines are nine entries for six rows per stub, so three don't fit. The
        // footer must count them all the same: 120,000 + 3,600 = 123,600.
        QTest::newRow("ocho líneas") << 8 << "" << false << "";
        // The note is for the rent above the cap, 120,000 - 100,000 = 20,000. With the cap equal
        // to the rent nothing is left over, and no note is expected.
        QTest::newRow("tope con pagaré") << 0 << "100000" << false << "Se adjunta pagaré por: 20.000,00";
        QTest::newRow("tope igual al alquiler") << 0 << "120000" << false << "";
        QTest::newRow("pago a cuenta") << 0 << "" << true << "";
    }
    void talonesFG()
    {
        QFETCH(int, lineas);
        QFETCH(QString, tope);
        QFETCH(bool, aCuenta);
        QFETCH(QString, pagare);
        TBaseDePrueba base;
        TCaso c = Caso("120000", "120000", {{QStringLiteral("montoAlquiler"), QStringLiteral("120000")}, {QStringLiteral("fecha"), QDate(2024, 1, 1)}});
        if (!tope.isEmpty()) ConTope(c, qPrintable(tope));
        // The expected total starts from what the first row prints, the cap if there is one or
        // else the full rent, and grows with each line added, whether or not the line fits.
        Currency suma = tope.isEmpty() ? D("120000") : Currency::Parse(tope);
        for (int i = 1; i <= lineas; ++i) {
            Linea(c.datos, QStringLiteral("Línea %1").arg(i), qPrintable(QString::number(i * 100)));
            suma += Currency::FromInt(i * 100);
        }
        // With a partial payment the stub takes its date, 18 March instead of 12 March, fills
        // three more rows and has no footer total.
        if (aCuenta) {
            TPagoACuentaRecibo f;
            f.idPagoAlquiler = c.pago;
            f.fecha = QDate(2024, 3, 18);
            f.aCuenta = D("5000");
            c.datos.pagoACuenta = f;
        }
        const TDocumentoImp doc = Armar(8, c)->Preparar();
        // Row 1 is the rent, then come the lines, or the three extra rows of a partial payment.
        // The comparison is made before the choice of 2 or 0: a used row appears once in each
        // stub, and an unused one isn't printed at all.
        for (int i = 1; i <= TFImpresionPagoInqFG::FilasPorTalon; ++i)
            QCOMPARE(doc.Items(0, QStringLiteral("QRLConcepto%1").arg(i)).size(), i <= lineas + 1 + (aCuenta ? 3 : 0) ? 2 : 0);
        // The rows end at six, so the ninth entry must not create a further row outside the stub.
        QVERIFY(doc.Items(0, QStringLiteral("QRLConcepto7")).isEmpty());
        const auto totales = doc.Items(0, QStringLiteral("QRLTotalFooter"));
        QCOMPARE(totales.size(), aCuenta ? 0 : 2);
        for (const TItemImp &t : totales) QCOMPARE(t.texto, FormatearImporte(suma, 2));
        const auto pagares = doc.Items(0, QStringLiteral("QRLPagare"));
        QCOMPARE(pagares.size(), pagare.isEmpty() ? 0 : 2);
        for (const TItemImp &t : pagares) QCOMPARE(t.texto, pagare);
        // Only with a note does the rent label show how cap and note make up the full rent.
        if (!pagare.isEmpty())
            QCOMPARE(doc.Items(0, QStringLiteral("QRLTotalAlquiler")).value(0).texto,
                     QStringLiteral("Alq 100.000,00 + Pagaré 20.000,00 = 120.000,00"));
        const auto fechas = doc.Items(0, QStringLiteral("QRLMesActual"));
        QCOMPARE(fechas.size(), 2);
        for (const TItemImp &t : fechas) QCOMPARE(t.texto, aCuenta ? QStringLiteral("18 Marzo 2024") : QStringLiteral("12 Marzo 2024"));
    }

    // Layouts 10 to 12: the net total, the letter and its legend, the owner,
    // the two halves, the payment-form split.
    void membrete_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<bool>("cambiarLetra");
        QTest::addColumn<QString>("letraElegida");
        QTest::addColumn<bool>("verPropietario");
        QTest::addColumn<QString>("letra");
        QTest::addColumn<bool>("leyenda");
        QTest::addColumn<bool>("propietario");
        // Letter "A" goes without the legend and "X" with it. When changing the letter is not
        // allowed the chosen one is ignored and "X" is printed.
        QTest::newRow("12 letra A") << 12 << true << "A" << false << "A" << false << false;
        QTest::newRow("12 letra X") << 12 << true << "X" << true << "X" << true << true;
        QTest::newRow("12 sin cambiar letra") << 12 << false << "A" << false << "X" << true << false;
        QTest::newRow("10 letra A") << 10 << true << "A" << false << "A" << false << false;
        QTest::newRow("10 sin cambiar letra") << 10 << false << "B" << true << "X" << true << true;
        // Layout 11 follows neither setting: "A" was asked for and the owner was switched off, yet
        // it prints "X", the legend and the owner.
        QTest::newRow("11 siempre X y propietario") << 11 << true << "A" << false << "X" << true << true;
    }
    void membrete()
    {
        QFETCH(int, formato);
        QFETCH(bool, cambiarLetra);
        QFETCH(QString, letraElegida);
        QFETCH(bool, verPropietario);
        QFETCH(QString, letra);
        QFETCH(bool, leyenda);
        QFETCH(bool, propietario);
        TBaseDePrueba base;
        // The layout reads these global settings while it is being built, so they are set before
        // Armar.
        ParametrosEmpresa.cambiarLetraRecibo = cambiarLetra;
        ParametrosEmpresa.verPropImpInquilino = verPropietario;
        TCaso c = Caso("10000", "10000");
        // This line is part of the 10,000 and leaves the total alone; the excluded one below is
        // taken off it, giving 8,500.
        Linea(c.datos, QStringLiteral("Expensas"), "1000", QStringLiteral("B"));
        Linea(c.datos, QStringLiteral("Fuera del recibo"), "1500", QString(), true);
        c.datos.letraRecibo = letraElegida;
        // Tenant, owner and property type are -1, naming no one in particular, and the message
        // still has to reach this receipt. Layouts 10 and 12 print it, layout 11 doesn't.
        Sql(QStringLiteral("INSERT INTO MensajesEnRecibos (mensaje, idInquilino, idPropietario, idTipoInmueble, activo, idEmpresa) "
                           "VALUES ('Gracias por su pago', -1, -1, -1, 1, 1)"));
        const auto r = Armar(formato, c);
        QCOMPARE(Texto(*r, "QRLtotalRecibo"), QStringLiteral("8.500,00"));
        QCOMPARE(Texto(*r, "QRLMontoEnLetras"), QStringLiteral("Pesos ") + ImporteEnLetras(D("8500")) + QStringLiteral(" . _____"));
        QCOMPARE(Texto(*r, "QRLetraRecibo"), letra);
        QCOMPARE(Visible(*r, "QRLeyendaRecibo"), leyenda);
        QCOMPARE(Visible(*r, "QRLPropietario"), propietario);
        const TDocumentoImp doc = r->Preparar();
        const QStringList todos = doc.Textos(0);
        QVERIFY(!todos.join(u'\n').contains(QStringLiteral("Fuera del recibo")));
        const double arriba = r->margenes.top();
        // The upper half ends one displacement below the top margin, which is where the second
        // copy starts.
        const QStringList alto = TextosEntre(doc, 0, arriba + TReciboMembrete::Desplazamiento);
        QVERIFY(alto.contains(QStringLiteral("8.500,00")));
        QVERIFY(alto.join(u'\n').contains(QStringLiteral("Gracias por su pago")) == (formato != 11));
        // Layout 12 has a single copy, so there is no lower half to compare and the test ends
        // here.
        if (formato == 12) {
            QVERIFY(!todos.contains(QStringLiteral("** DUPLICADO **")));
            return;
        }
        // The lower half says what the upper one says.
        QStringList bajo = TextosEntre(doc, arriba + TReciboMembrete::Desplazamiento, 400);
        // The marks of original and duplicate are the one difference allowed between the halves,
        // so each is removed from its own side before the lists are compared in order.
        bajo.removeAll(QStringLiteral("** DUPLICADO **"));
        QStringList altoSinMarca = alto;
        altoSinMarca.removeAll(QStringLiteral("** ORIGINAL **"));
        QCOMPARE(bajo, altoSinMarca);
        QCOMPARE(doc.Items(0, QStringLiteral("QRLetraRecibo")).size(), 2);
    }

    // The letterhead prints the company's logo, or its name where no logo
    // can be had; in both halves of the two-copy layout.
    void membreteLogo_data()
    {
        QTest::addColumn<QString>("logo"); // "": blank path; "falta": a file that is not there; "png": a picture
        QTest::addColumn<bool>("conLogo");
        QTest::newRow("sin ruta") << "" << false;
        QTest::newRow("archivo inexistente") << "falta" << false;
        QTest::newRow("imagen") << "png" << true;
    }
    void membreteLogo()
    {
        QFETCH(QString, logo);
        QFETCH(bool, conLogo);
        TBaseDePrueba base;
        QString ruta;
        // The path lies in the temporary folder, where no file of this name is created.
        if (logo == QStringLiteral("falta")) ruta = dir.filePath(QStringLiteral("no-esta.png"));
        if (logo == QStringLiteral("png")) {
            ruta = dir.filePath(QStringLiteral("logo.png"));
            QImage i(60, 20, QImage::Format_RGB32);
            i.fill(Qt::blue);
            QVERIFY(i.save(ruta));
        }
        // These are fields of the global company, read while the layout is built, so they come
        // after the database is created and before Armar.
        EmpresaActual()->rutalogo = ruta;
        EmpresaActual()->Nombre = QStringLiteral("Inmobiliaria Sur");
        TCaso c = Caso("10000", "10000");
        const TDocumentoImp doc = Armar(10, c)->Preparar();
        const auto nombres = doc.Items(0, QStringLiteral("QRLNombreEmpresa"));
        // Layout 10 prints two halves, so the name or the logo is expected twice and the other not
        // at all; the two don't appear together.
        QCOMPARE(nombres.size(), conLogo ? 0 : 2);
        for (const TItemImp &i : nombres) QCOMPARE(i.texto, QStringLiteral("Inmobiliaria Sur"));
        QCOMPARE(doc.Items(0, QStringLiteral("QRILogo")).size(), conLogo ? 2 : 0);
    }

    // A contract collected through an entity prints the entity's letterhead
    // in both halves; an id of no entity leaves the company's.
    void membreteRecaudadora_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::newRow("entidad") << true;
        QTest::newRow("entidad inexistente") << false;
    }
    void membreteRecaudadora()
    {
        QFETCH(bool, existe);
        TBaseDePrueba base;
        // With a logo the name would not be printed, and the name is what tells the two
        // letterheads apart below.
        EmpresaActual()->rutalogo.clear();
        EmpresaActual()->Nombre = QStringLiteral("Inmobiliaria Sur");
        EmpresaActual()->direccion = QStringLiteral("Mitre 10");
        // An id that belongs to no entity, used when the row doesn't insert one.
        int entidad = 99;
        if (existe)
            entidad = Insertar(QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, razonSocial, direccion, telefonos, cuit, idCondIva, "
                                              "idEmpresa) VALUES ('Cobros', 'Cobranzas del Sur SA', 'Colón 55', '4444', "
                                              "'30-11111111-5', 'RI', 1) RETURNING idRecaudadora"),
                               {});
        TCaso c = Caso("10000", "10000");
        // The column gets the real id or null. The id of no entity is put only in the object in
        // memory.
        Sql(QStringLiteral("UPDATE Alquileres SET idRecaudadora = :r WHERE idAlquiler = :a"),
            {{QStringLiteral("r"), existe ? QVariant(entidad) : QVariant()}, {QStringLiteral("a"), c.alquiler}});
        c.contrato.Cargar(c.alquiler);
        // Set after loading, because in the row without an entity the load reads a null and would
        // overwrite the 99.
        c.contrato.idRecaudadora = entidad;
        const TDocumentoImp doc = Armar(10, c)->Preparar();
        const auto nombres = doc.Items(0, QStringLiteral("QRLNombreEmpresa"));
        QCOMPARE(nombres.size(), 2);
        for (const TItemImp &i : nombres) QCOMPARE(i.texto, existe ? QStringLiteral("Cobranzas del Sur SA") : QStringLiteral("Inmobiliaria Sur"));
        const auto lineas = doc.Items(0, QStringLiteral("QRLDatosEmpresaA"));
        QCOMPARE(lineas.size(), 2);
        // Compared by its beginning, as other data may follow the address in the same label.
        for (const TItemImp &i : lineas) QVERIFY(i.texto.startsWith(existe ? QStringLiteral("Colón 55") : QStringLiteral("Mitre 10")));
        const auto cuits = doc.Items(0, QStringLiteral("QRLCuitEmpresa"));
        // The entity brings its own tax number. The company has none set by this test, and the
        // label is then left out of both halves.
        QCOMPARE(cuits.size(), existe ? 2 : 0);
    }

    // The agency-specific lines are company settings, off unless asked for:
    // the Dominican-peso captions of layout 6 and the activity start of layout 11.
    void ajustesDeLaAgencia_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<bool>("ajuste");
        QTest::newRow("6 con RD$") << 6 << true;
        QTest::newRow("6 sin RD$") << 6 << false;
        // Shows that the currency setting is for layout 6 alone: the other generic layout keeps
        // its captions with the setting on.
        QTest::newRow("9 no cambia") << 9 << true;
        QTest::newRow("11 con inicio") << 11 << true;
        QTest::newRow("11 sin inicio") << 11 << false;
    }
    void ajustesDeLaAgencia()
    {
        QFETCH(int, formato);
        QFETCH(bool, ajuste);
        TBaseDePrueba base;
        // Both settings take the same value, so each layout is also tested with the other layout's
        // setting switched on.
        ParametrosEmpresa.reciboMonedaRD = ajuste;
        ParametrosEmpresa.reciboInicioActividad = ajuste;
        EmpresaActual()->inicioActividad = QStringLiteral("01/03/2010");
        TCaso c = Caso("10000", "10000");
        const auto r = Armar(formato, c);
        if (formato == 11) {
            QCOMPARE(Visible(*r, "QRLInicioActividades"), ajuste);
            // The text is there even when the label is hidden; the setting decides just the
            // visibility.
            QCOMPARE(Texto(*r, "QRLInicioActividades"), QStringLiteral("Inicio de activ.: 01/03/2010"));
            return;
        }
        const bool rd = ajuste && formato == 6;
        QCOMPARE(Texto(*r, "QRAlqRotulo"), rd ? QStringLiteral("Alquiler RD$: ") : QStringLiteral("Alquiler :"));
        QCOMPARE(Texto(*r, "QRLTotalRotulo"), rd ? QStringLiteral("TOTAL RD$: ") : QStringLiteral("TOTAL :"));
        // With the RD$ captions this label is hidden; in the other cases of layouts 6 and 9 it
        // stays.
        QCOMPARE(Visible(*r, "QRLIVA"), !rd);
    }

    // Cash and deposit split, only where the company asks for it.
    void formaDePago_data()
    {
        QTest::addColumn<bool>("ajuste");
        QTest::addColumn<bool>("depositado");
        QTest::addColumn<bool>("visible");
        // Both conditions are needed: the company's setting and a payment deposited in the bank.
        // Each of the other rows lacks one of them.
        QTest::newRow("con ajuste, depositado") << true << true << true;
        QTest::newRow("sin ajuste") << false << true << false;
        QTest::newRow("no depositado") << true << false << false;
    }
    void formaDePago()
    {
        QFETCH(bool, ajuste);
        QFETCH(bool, depositado);
        QFETCH(bool, visible);
        TBaseDePrueba base;
        ParametrosEmpresa.reciboFormaDePago = ajuste;
        TCaso c = Caso("23000", "23000", {{QStringLiteral("montoAlquiler"), QStringLiteral("20000")}});
        c.datos.depositadoEnBanco = depositado;
        const auto r = Armar(12, c);
        QCOMPARE(Visible(*r, "QRLTotalEfectivoFP"), visible);
        QCOMPARE(Visible(*r, "QRLTotalDepositoFP"), visible);
        // The two parts add up to the 23,000 paid. They are worked out in every row, also where
        // they are hidden.
        QCOMPARE(Texto(*r, "QRLTotalEfectivoFP"), QStringLiteral("1.000,00"));
        QCOMPARE(Texto(*r, "QRLTotalDepositoFP"), QStringLiteral("22.000,00"));
    }

    // The PDF is the chosen layout, also layout 12, with the net total.
    void pdfDelFormatoElegido()
    {
        TBaseDePrueba base;
        // The layout isn't passed to GuardarPdf, so this setting is what makes it choose layout
        // 12.
        ParametrosEmpresa.idFormatoImpPagoInq = 12;
        TCaso c = Caso("10000", "10000");
        Linea(c.datos, QStringLiteral("Fuera del recibo"), "1500", QString(), true);
        // The proposed file name comes from the month and year of the record; 2014 differs from
        // the payment's 2024, so a name taken from the stored payment would fail.
        c.datos.mes = 3;
        c.datos.anio = 2014;
        const QString documentos = dir.filePath(QStringLiteral("Documents"));
        const QString elegido = dir.filePath(QStringLiteral("recibo.pdf"));
        TGeneradorRecibo g;
        {
            TGuionConCarpeta guion;
            // Answers for the two save dialogs, in the order they will open: the first returns the
            // chosen file and the second an empty name, which counts as cancelling.
            guion.m->Esperar(IServicioMensajes::TTipo::GuardarArchivo, QString(), 0, elegido)
                .Esperar(IServicioMensajes::TTipo::GuardarArchivo, QString(), 0, QString());
            QVERIFY(ImpresionRecibo::GuardarPdf(g, c.datos, c.contrato));
            QVERIFY(!ImpresionRecibo::GuardarPdf(g, c.datos, c.contrato)); // cancelled
            QCOMPARE(guion.m->propuestos.value(0), documentos + QStringLiteral("/ReciboInquilino_Marzo_2014.pdf"));
        }
        QVERIFY(QFileInfo::exists(elegido));
        // The chosen name already ends in .pdf, so the extension must not be added again.
        QVERIFY(!QFileInfo::exists(elegido + QStringLiteral(".pdf")));
        const QString t = TextoDePdf(elegido);
        QVERIFY(t.contains(QStringLiteral("Total Recibo:")));
        QVERIFY(t.contains(QStringLiteral("8.500,00")));
        // The amount before the excluded line is taken off must not appear anywhere in the file.
        QVERIFY(!t.contains(QStringLiteral("10.000,00")));
        QVERIFY(!t.contains(QStringLiteral("Fuera del recibo")));
        // The Documents folder was only proposed; the file must be in the chosen place alone, with
        // nothing left here.
        QVERIFY(QDir(documentos).entryList(QDir::Files).isEmpty());
    }

    // Copies: after a save 1 + the extra copies; a reprint once.
    void copias_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("copias");
        QTest::addColumn<int>("impresos");
        // The original always prints: 1 + 0 = 1 and 1 + 2 = 3. A reprint ignores the setting, and
        // a negative number of extra copies counts as none.
        QTest::newRow("sin copias, al guardar") << 0 << true << 1;
        QTest::newRow("dos copias, al guardar") << 2 << true << 3;
        QTest::newRow("dos copias, reimpresión") << 2 << false << 1;
        QTest::newRow("negativo") << -1 << true << 1;
    }
    void copias()
    {
        QFETCH(int, extra);
        QFETCH(bool, copias);
        TBaseDePrueba base;
        ParametrosEmpresa.CantCopiasReciboInq = extra;
        TCaso c = Caso("10000", "10000");
        int impresos = 0;
        // Replaces the printer with a counter that also checks the page. It holds a reference to a
        // local variable, so it has to be removed before the test ends. The check inside it
        // returns from the function object, not from the test.
        ImpresionRecibo::SetImpresora([&](const TDocumentoImp &doc) {
            ++impresos;
            QVERIFY(doc.BuscarTexto(QStringLiteral("10.000,00")));
        });
        TGeneradorRecibo g;
        ImpresionRecibo::Imprimir(g, c.datos, c.contrato, copias);
        QTEST(impresos, "impresos");
        // The same count when the window puts the extra copies in the record.
        impresos = 0;
        // Here the last argument is left out and the number of copies travels in the record, where
        // 0 stands for a reprint.
        c.datos.copias = copias ? extra : 0;
        ImpresionRecibo::Imprimir(g, c.datos, c.contrato);
        // Gives back the normal printing before the counter it refers to goes out of scope.
        ImpresionRecibo::SetImpresora(nullptr);
        QTEST(impresos, "impresos");
    }

    // The company's top and left margins move every label of a layout.
    void margenes_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("elemento");
        QTest::newRow("6 fecha") << 6 << "QRLFecha";
        QTest::newRow("6 total") << 6 << "QRLTotal";
        QTest::newRow("9 fecha") << 9 << "QRLFecha";
        QTest::newRow("12 total") << 12 << "QRLtotalRecibo";
        QTest::newRow("2 total") << 2 << "QRLTotal";
        QTest::newRow("2 día") << 2 << "QRLDia";
        QTest::newRow("3 total") << 3 << "QRLTotal";
        QTest::newRow("3 día") << 3 << "QRLDia";
    }
    void margenes()
    {
        QFETCH(int, formato);
        QFETCH(QString, elemento);
        TBaseDePrueba base;
        TCaso c = Caso("10000", "10000");
        // The settings are read when a layout is built, so each pair of margins needs its own
        // Armar; changing them afterwards would not move a finished layout.
        ParametrosEmpresa.MargenTopImpInq = 10;
        ParametrosEmpresa.MargenleftImpInq = 10;
        const QRectF antes = Armar(formato, c)->Preparar().Items(0, elemento).value(0).rect;
        ParametrosEmpresa.MargenTopImpInq = 25;
        ParametrosEmpresa.MargenleftImpInq = 5;
        const QRectF despues = Armar(formato, c)->Preparar().Items(0, elemento).value(0).rect;
        // A label that isn't on the page gives an empty item with a null rectangle, which would
        // otherwise be reported as a wrong shift.
        QVERIFY(!antes.isNull());
        // Left goes from 10 to 5 mm and top from 10 to 25 mm, so the label moves by -5 and +15.
        QCOMPARE(despues.topLeft(), antes.topLeft() + QPointF(-5, 15));
    }

    // Every layout prints a long receipt whole: the rent, a line and the
    // total read back from the PDF, each whole and apart, the amount in
    // words to its closing filler, and the lines adding up to the total.
    void importesLargos_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("valor");
        // Each layout from 2 to 12 is crossed with each long amount, which makes this the largest
        // table here and the reason for sharing a database.
        for (int formato = 2; formato <= 12; ++formato)
            for (const ImpresoEnPdf::TImporteLargo &i : ImpresoEnPdf::ImportesLargos())
                QTest::addRow("%d, %s", formato, i.nombre) << formato << QString::fromLatin1(i.valor);
    }
    void importesLargos()
    {
        QFETCH(int, formato);
        QFETCH(QString, valor);
        BaseDeLaTabla();
        // The total is the rent and one line of a tenth of it.
        const Currency total = Currency::Parse(valor), linea = Centavos(Currency::Escalar(total, 1, 10)), alquiler = total - linea;
        // The line is rounded to cents and the rent is the remainder, so the two add up to the
        // total exactly, with no cent lost in the division.
        TCaso c = Caso(valor, valor, {{QStringLiteral("montoAlquiler"), alquiler.ToString()}});
        // Caso's fixed "50.000,00" would break the sum in the layouts that print this text, so it
        // is replaced with the rent of this row.
        c.datos.textoAlquiler = FormatearImporte(alquiler, 2);
        Linea(c.datos, QStringLiteral("Expensas"), qPrintable(linea.ToString()));
        const auto r = Armar(formato, c);
        const TDocumentoImp doc = r->Preparar();
        QStringList palabras;
        // Layouts name the label of the amount in words differently, so both names are tried and
        // the visible ones are kept.
        for (const char *n : {"QRLMontoEnLetras", "QRLSonPesos"})
            if (const TElemento *e = r->Elemento(QString::fromLatin1(n)); e && e->visible) {
                QVERIFY2(e->texto.contains(ImporteEnLetras(total)), qPrintable(e->texto));
                palabras << e->texto;
            }
        // Layout 8 is the one expected to print no amount in words; in any other an empty list
        // means the label is missing or hidden.
        QCOMPARE(palabras.isEmpty(), formato == 8);
        QStringList importes{FormatearImporte(total, 2), FormatearImporte(linea, 2)};
        // Layout 2 describes the rent in its paragraph without giving its figure, so it isn't
        // looked for, and the sum at the end is skipped for the same reason.
        if (formato != 2) importes << FormatearImporte(alquiler, 2);
        for (const QString &p : palabras) QVERIFY2(doc.BuscarTexto(p), qPrintable(p));
        // The check returns the problems it finds as text, so an empty text is the good result and
        // a failure shows what went wrong.
        QCOMPARE(ImpresoEnPdf::Revisar(doc, dir.filePath(QStringLiteral("largo.pdf")), importes,
                                       {QStringLiteral("QRLMontoEnLetras"), QStringLiteral("QRLSonPesos")}),
                 QString());
        // The lines printed add up to the total printed.
        const auto Figuras = [&](const QStringList &nombres) {
            // Keeps only figures with a decimal comma, so that years, instalment numbers and the
            // like inside a label don't enter the sum.
            QStringList f;
            for (const QString &n : nombres)
                for (const TItemImp &i : doc.Items(0, n))
                    for (const QString &x : ImpresoEnPdf::Cifras(i.texto))
                        if (x.contains(u',')) f << x;
            return f;
        };
        // The names that hold amounts in the different layouts, put together. A name a layout
        // doesn't use gives no items and adds nothing.
        QStringList lineas{QStringLiteral("QRAlq"), QStringLiteral("QROtrosConceptosMonto"), QStringLiteral("QRAgua"), QStringLiteral("QRMuni"),
                           QStringLiteral("QRInmo"), QStringLiteral("QROtros"), QStringLiteral("QRLExp"), QStringLiteral("importe")};
        for (int i = 1; i <= 6; ++i) lineas << QStringLiteral("QRLOtros%1").arg(i) << QStringLiteral("QRLImporte%1").arg(i);
        // The label of the total depends on the layout: the footer in 8, the letterhead's own name
        // from 10 on, and the common one in the rest.
        const QStringList totales = Figuras({formato == 8 ? QStringLiteral("QRLTotalFooter")
                                                          : formato >= 10 ? QStringLiteral("QRLtotalRecibo") : QStringLiteral("QRLTotal")});
        QVERIFY(!totales.isEmpty());
        // Both sides gather every copy on the page, so a layout with two halves doubles the lines
        // and the total alike and the comparison still holds.
        if (formato != 2) QCOMPARE(ImpresoEnPdf::Suma(Figuras(lineas)), ImpresoEnPdf::Suma(totales));
    }

    // The debt detail's and the contract payments' printouts print long
    // figures whole and apart, and the debt's months add up to its totals.
    void impresosLargos_data()
    {
        QTest::addColumn<bool>("deuda");
        QTest::addColumn<QString>("valor");
        for (bool deuda : {true, false})
            for (const ImpresoEnPdf::TImporteLargo &i : ImpresoEnPdf::ImportesLargos())
                QTest::addRow("%s, %s", deuda ? "deuda" : "pagos", i.nombre) << deuda << QString::fromLatin1(i.valor);
    }
    void impresosLargos()
    {
        QFETCH(bool, deuda);
        QFETCH(QString, valor);
        BaseDeLaTabla();
        // Split as in importesLargos, with interest in place of the line: the rent is the
        // remainder, so both parts give the exact total.
        const Currency total = Currency::Parse(valor), mora = Centavos(Currency::Escalar(total, 1, 10)), alquiler = total - mora;
        const auto I = [](Currency c) { return FormatearImporte(c, 2); };
        // Declared outside because each branch builds its own report, which ends with the branch,
        // while the checks on the document come after.
        TDocumentoImp doc;
        if (deuda) {
            TDeuda d;
            // Two whole months owed, March and April, of the same total each.
            for (int n = 3; n <= 4; ++n) {
                TMesAdeudado m;
                m.fechaVto = QDate(2024, n, 10);
                m.nroPago = n;
                m.nombreMes = MesEnLetras(n);
                m.moneda = QStringLiteral("Pesos");
                m.montoAlquiler = alquiler;
                m.diasMora = 40;
                m.montoMora = mora;
                m.total = total;
                d.meses.push_back(m);
            }
            // A third month, February, owed as a balance. It goes in its own list and counts in
            // TotalSaldos, not in TotalMeses.
            d.mesesConSaldo.push_back({QDate(2024, 2, 10), 2, MesEnLetras(2), total, mora, total, alquiler});
            TFImpresionDeudaAlquiler r;
            r.SetEncabezado(FechaCortaImp(Hoy), QStringLiteral("Inquilino"), I(alquiler), QStringLiteral("Belgrano 250"), QStringLiteral("Dueño"));
            r.SetDeuda(d);
            // The months give twice the total and the balance gives one more, so the debt is three
            // times the total. Those are the figures looked for in the PDF below.
            r.SetTotales(I(Currency()), I(mora * 2), I(d.TotalMeses()), I(d.TotalSaldos()), I(d.DeudaTotal()));
            QCOMPARE(d.TotalMeses(), total * 2);
            doc = r.Preparar();
        } else {
            TCaso c = Caso(valor, valor);
            TFImpresionPagosAlq r;
            r.Abrir(c.alquiler, Hoy);
            r.SetEncabezado(QStringLiteral("01/01/2024"), QStringLiteral("31/12/2025"), QStringLiteral("24"), QStringLiteral("Dueño"),
                            QStringLiteral("Inquilino"), QStringLiteral("Belgrano 250"));
            // The contract was just created by this row, so its single payment is the one listed
            // even though the database holds those of earlier rows.
            QCOMPARE(r.Filas(), 1);
            doc = r.Preparar();
        }
        QStringList importes{I(total)};
        // The payments printout is checked for the total alone; the split and the sums belong to
        // the debt detail.
        if (deuda) importes << I(alquiler) << I(mora) << I(total * 2) << I(total * 3);
        QCOMPARE(ImpresoEnPdf::Revisar(doc, dir.filePath(QStringLiteral("impreso.pdf")), importes), QString());
    }

    // A nine-digit amount prints whole, inside its label.
    void importeNuncaCortado_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("elemento");
        QTest::newRow("6") << 6 << "QRLTotal";
        QTest::newRow("9") << 9 << "QRLTotal";
        QTest::newRow("12") << 12 << "QRLtotalRecibo";
        QTest::newRow("2") << 2 << "QRLTotal";
        QTest::newRow("3") << 3 << "QRLTotal";
    }
    void importeNuncaCortado()
    {
        QFETCH(int, formato);
        QFETCH(QString, elemento);
        TBaseDePrueba base;
        // Nine digits before the decimals: with its separators the text is 14 characters long.
        TCaso c = Caso("987654321.99", "987654321.99");
        const TDocumentoImp doc = Armar(formato, c)->Preparar();
        const TItemImp i = doc.Items(0, elemento).value(0);
        // The full text must be in the item, so an amount that fits because it was shortened
        // doesn't pass.
        QCOMPARE(i.texto, QStringLiteral("987.654.321,99"));
        // Measured at the layer's reference: 1 mm = 1 / 25.4 in at 72 dpi.
        const QFontMetricsF fm(doc.fuentes.value(i.fuente));
        // An advance of 72 units at 72 dpi is 25.4 mm. The text must be strictly narrower than its
        // label, since one that filled it exactly would leave no room before the edge.
        QVERIFY2(fm.horizontalAdvance(i.texto) * 25.4 / fm.fontDpi() < i.rect.width(), qPrintable(elemento));
    }
};

HALVORIN_PRUEBA(TstRecibosInquilino)
#include "tst_recibos_inquilino.moc"
