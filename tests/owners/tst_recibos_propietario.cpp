// Owner receipts: the layout the company setting chooses and how many pages
// each print action gives, the rules every layout shares (period texts,
// shares of passed-on lines, capped rents, free text), what the layouts
// print for a payment (rows, totals, words, letterhead texts, messages,
// memos that do not fit), positions of the several-rents layouts, and the
// logo that cannot be fetched. Layouts are built from a value record without
// a window; PDFs are read back with poppler.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "MensajesGuionados.h"
#include "ServidorPython.h"
#include "../contracts/FixturaAlquileres.h"
#include "../frame/ApoyoInformes.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "base/EnLetras.h"
#include "base/Idioma.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "contracts/rules/Alquiler.h"
#include "db/Consulta.h"
#include "owners/rules/ArmadoReciboProp.h"
#include "owners/rules/ImpresionLiquidacion.h"
#include "owners/rules/MDPagoAPropietario.h"
#include "owners/rules/ReciboPropDoble.h"
#include "owners/rules/ReciboPropMembrete.h"
#include "owners/rules/ReciboPropSimple.h"
#include "owners/windows/ImpresionReciboProp.h"
#include "report/ComprobanteGenerico.h"
#include "session/Globales.h"
#include "widgets/Impresion.h"
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Amounts are written as plain decimals with a point and up to four places ("70967.7419"), and go
// to Currency as text, so an expected value never passes through a double on its way in.
Currency D(const char *t) { return Currency::Parse(QString::fromLatin1(t)); }

// Runs one statement and drops any result. Keys in `v` are the parameter names without the colon:
// {"p", 5} fills :p.
void Sql(const QString &sql, const QVariantMap &v = {})
{
    TConsulta q(sql);
    q.Bind(v);
    q.Exec();
}

// A tenant payment of a contract: instalment `nro` of `mes`/`anio`, rent as
// given (after discounts the same unless told).
TAlquilerPagadoProp Renta(int alquiler, int nro, int mes, int anio, const char *monto, const char *conDesctos = nullptr)
{
    // The rent lives only in memory and nothing is stored for it, though `alquiler` must be a
    // stored contract wherever a layout looks up its start date or duration.
    TAlquilerPagadoProp a;
    // A made-up id that depends on the instalment alone: instalment 3 gives 1003. Two rents of
    // different contracts with the same `nro` in one record would share it.
    a.idPagoAlquiler = 1000 + nro;
    a.idAlquiler = alquiler;
    a.nroPago = nro;
    a.mes = mes;
    a.anio = anio;
    a.montoAlquiler = D(monto);
    a.montoAlquilerConDesctos = D(conDesctos ? conDesctos : monto);
    // The total is the rent after discounts only. Linea() adds lines without touching it, so a
    // test that needs the lines in a total has to work that out itself.
    a.total = a.montoAlquilerConDesctos;
    // Five per cent is the base of the commissions expected further down, such as 9,000 on rents
    // of 100,000 and 80,000.
    a.porcComisionFacturable = D("5");
    a.inmueble = QStringLiteral("San Martín 100");
    a.idTipoInmueble = 1;
    return a;
}

// A line carried to the owner's invoice, by generic code.
void Linea(TAlquilerPagadoProp &a, const QString &descripcion, const char *monto, const QString &codigo = QStringLiteral("D"),
           bool entregada = false, bool comision = false, bool imprimible = false)
{
    // By default the line is carried to the invoice, earns no commission and is not printed apart.
    // The three flags switch these one by one.
    TLineaPago l;
    l.descripcion = descripcion;
    l.monto = D(monto);
    l.codigo = codigo;
    l.idGastoFijoGenerico = 1;
    l.entregaPagoAlProp = entregada;
    // The two destinations exclude each other here: a line is either handed to the owner as a paid
    // receipt or has its amount moved to the invoice, never both.
    l.trasladaMontoAFactura = !entregada;
    l.incluirEnComision = comision;
    l.imprimible = imprimible;
    // The line is copied into the rent, so Linea() has to run before the rent itself is copied
    // into d.alquileres; a line added to the local rent afterwards would not reach the layout.
    a.lineas.push_back(l);
}

// The common header of a receipt: owner, number, date and period. Rents, items, fees and totals
// are left at their defaults, so each test sets the figures it checks. The condition CF is set on
// the owner; tests that depend on idCondIVA set that field themselves.
TDatosReciboProp Datos()
{
    TDatosReciboProp d;
    d.propietario.Nombre = QStringLiteral("Ana Dueña");
    d.propietario.Direccion = QStringLiteral("Mitre 10");
    d.propietario.Localidad = QStringLiteral("Rosario");
    d.propietario.CUIT = QStringLiteral("27-11111111-1");
    d.propietario.CondicionIva = QStringLiteral("CF");
    d.idPropietario = 1;
    d.fecha = QDate(2024, 3, 12);
    d.nroRecibo = QStringLiteral("0001-00000042");
    d.mes = 3;
    d.anio = 2024;
    d.periodo = QStringLiteral("Marzo de 2024");
    return d;
}

// The 24 months are what the "[ pago n / 24 ]" texts expect, and together with the start date they
// fix the contract's last, partial month.
int ContratoDesde(const QDate &inicio, int duracion = 24)
{
    return FixturaAlquiler::Contrato({{QStringLiteral("fecha"), inicio}, {QStringLiteral("duracionContrato"), duracion}});
}

// Joins the texts of all the pages with line breaks, so one contains() covers the whole document,
// while a phrase split over two elements is not found as one.
QString Todo(const TDocumentoImp &doc)
{
    QStringList t;
    for (int p = 0; p < doc.CantidadPaginas(); ++p) t << doc.Textos(p);
    return t.join(u'\n');
}

// Goes through a real file, so the check is on what a PDF reader extracts and not on the document
// in memory. Tests give different file names within the shared folder.
QString Pdf(const TDocumentoImp &doc, const QString &ruta)
{
    GuardarPDF(doc, ruta);
    return TextoDePdf(ruta);
}

// Reads the text from the layout before it is printed. It says nothing about whether the element
// is visible, which is why totalesDelPagoGuardado() asks Visible() first.
QString TextoDe(TReporte &r, const char *nombre) { return r.E(QString::fromLatin1(nombre)).texto; }
// A collected tenant payment of instalment 3, March 2024: the rent, its late
// interest and its lines ("descripcion:monto:imprimible"), each carried to
// the owner's invoice; the total is what the tenant paid for all of it.
int Cobrado(int alquiler, const char *renta, const char *mora, const QStringList &lineas)
{
    using FixturaAlquiler::Insertar;
    // The stored total takes in the interest and all the lines, printed apart or not: 100,000 +
    // 1,200 + 1,500 + 2,000 = 104,700. What the owner gets from it is worked out later by the code
    // under test.
    Currency total = D(renta) + D(mora);
    for (const QString &l : lineas) total += Currency::Parse(l.section(u':', 1, 1));
    // The rent is bound to both rent columns, so these payments carry no discount. No owner
    // payment is written here: PagoAlPropietario() has to take the payment first.
    const int pago = Insertar(QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, NroMesPagado, AnioPagado, fecha, total, "
                                             "montoAlquiler, montoAlquilerConDesctos, montoMora, idMoneda, pagado, idEmpresa) "
                                             "VALUES (:a, 3, 3, 2024, :f, :t, :r, :r, :m, 1, 1, 1) RETURNING idPago"),
                              {{QStringLiteral("a"), alquiler}, {QStringLiteral("f"), QDate(2024, 3, 10)}, {QStringLiteral("t"), total.ToString()},
                               {QStringLiteral("r"), QString::fromLatin1(renta)}, {QStringLiteral("m"), QString::fromLatin1(mora)}});
    // The generic expense id comes from the row with code 'H', so the insert depends on that
    // seeded row: without it the SELECT yields nothing and no line is stored. The third part of
    // the text, 0 or 1, becomes `imprimible`; a description must not contain a colon, since
    // section() cuts there.
    for (const QString &l : lineas)
        Insertar(QStringLiteral("INSERT INTO PagosAlquilerDet (idPagoAlquiler, descripcion, monto, idGastoFijoGenerico, entregaPagoAlProp, "
                                "trasladaMontoAFactura, incluirEnComision, imprimible) SELECT :p, :d, :m, idGastoFijoGenerico, 0, 1, 0, :i "
                                "FROM GastosFijosGenericos WHERE codigo = 'H' RETURNING idDetalle"),
                 {{QStringLiteral("p"), pago}, {QStringLiteral("d"), l.section(u':', 0, 0)}, {QStringLiteral("m"), l.section(u':', 1, 1)},
                  {QStringLiteral("i"), l.section(u':', 2, 2).toInt()}});
    return pago;
}

// The tenant payments paid out to their owner through the owner payment
// engine, with an item (-300 unless told) and fees of 10,000; answers the
// owner payment.
int PagoAlPropietario(const QList<int> &pagos, int alquiler, const char *item = "-300")
{
    // Payments and the item go into the engine first, because the totals read for d.total below
    // are taken from what it holds at that moment.
    TDMPagoAPropietario m;
    for (int p : pagos) m.AgregarPagoAlquiler(p);
    m.AgregarDeduccion(QStringLiteral("Arreglo"), D(item));
    TDMPagoAPropietario::TDatosPago d;
    TAlquiler a;
    // The owner is the one of this contract's property, whatever contracts the other payments
    // belong to. With two rents the tests pass the first contract.
    a.Cargar(alquiler);
    d.idPropietario = a.Inmueble.idPropietario;
    d.fecha = QDate(2024, 4, 5);
    d.mes = 3;
    d.anio = 2024;
    d.honorarios = D("10000");
    // The item keeps its sign and is added, while the fees are taken off: an item of -300 and fees
    // of 10,000 leave the owner 10,300 less than the rents. The fees are a fixed figure, not
    // worked out from any commission.
    d.total = m.TotalAlquileres() + m.TotalDeducciones() - d.honorarios;
    return m.Guardar(d);
}
}

// One database, one temporary folder and one web server serve the whole run, while init() puts
// company settings and layout tables back before each data row. Contracts and payments pile up in
// the database, so tests refer to them by the ids they got when inserting. Most tests fill a
// Datos() record, let TGeneradorReciboProp build a layout from it and then look at the layout, the
// printed document or the PDF; the last stored-payment tests get the record from
// ReciboPropietario::DatosDelPago() instead.
class TstRecibosPropietario : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Held by pointer so that it is built inside initTestCase(), after the environment points to
    // the temporary folder, and not when the test object is constructed.
    std::unique_ptr<TBaseDePrueba> base;
    TServidorPython http;

private slots:
    void initTestCase()
    {
        // The environment has to change before the language and the database are prepared, so that
        // whatever reads these variables from then on finds the temporary folder and not the home
        // of the person running the tests.
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Documents")));
        // The web server's root. Nothing is ever put in it, and logoInalcanzable() counts on that:
        // any image asked for there is not found.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("web")));
        Idioma::Preparar();
        base = std::make_unique<TBaseDePrueba>();
        // Iniciar() answers an error text, and an empty one means the server is up. The text is
        // shown if it fails, since the logo test cannot work without the server.
        const QString e = http.Iniciar(QStringLiteral("servidor_http.py"), {QStringLiteral("--carpeta"), dir.filePath(QStringLiteral("web"))});
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }
    // The database goes here, while the temporary folder and the server still exist; those last
    // until the test object is destroyed.
    void cleanupTestCase() { base.reset(); }

    // Qt Test calls this before each data row, not just once per test function, so a row may
    // change settings without affecting the next one.
    void init()
    {
        TEmpresa &e = *EmpresaActual();
        e.Nombre = QStringLiteral("Inmobiliaria Sur");
        e.direccion = QStringLiteral("Córdoba 1500");
        e.telefonos = QStringLiteral("341-555");
        e.CUIT = QStringLiteral("30-12345678-9");
        // No logo unless a test names one: posiciones() writes an image file for it and
        // logoInalcanzable() gives a path that does not exist.
        e.rutalogo.clear();
        e.idcondIva = QStringLiteral("RI");
        e.verOrientacionConsumidor = false;
        // posiciones() adds this margin of 10 to its expected coordinates, and margenes() measures
        // its shifts from it. Changing it here breaks both.
        ParametrosEmpresa.MargenTopImpProp = 10;
        ParametrosEmpresa.MargenleftImpProp = 10;
        ParametrosEmpresa.CantCopiasReciboProp = 0;
        ParametrosEmpresa.cambiarLetraRecibo = false;
        // The database outlives the tests, so rows left by an earlier one would change
        // letterheads, fee lines or memo messages in the next. These three tables are emptied for
        // that reason.
        Sql(QStringLiteral("DELETE FROM TextosDeFormato"));
        Sql(QStringLiteral("DELETE FROM ConfiguracionIVA"));
        Sql(QStringLiteral("DELETE FROM MensajesEnRecibos"));
        // membrete7() turns this cap on for a property type that the other tests use as well.
        Sql(QStringLiteral("UPDATE TiposDeInmuebles SET aplicaTopeFacturableAlq = 0"));
    }

    // Every layout the settings dialog offers has a class; any other value
    // prints the generic receipt.
    void formatoElegido_data()
    {
        QTest::addColumn<int>("valor");
        QTest::addColumn<bool>("unSolo");
        QTest::addColumn<int>("formato");
        QTest::addColumn<bool>("unificado");
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8}) QTest::addRow("%d", n) << n << false << n << false;
        for (int n : {0, 9, -1, 13}) QTest::addRow("%d, el genérico", n) << n << true << 6 << false;
        QTest::newRow("10 varios") << 10 << false << 10 << false;
        QTest::newRow("10 uno") << 10 << true << 10 << true;
        QTest::newRow("11 varios") << 11 << false << 11 << false;
        QTest::newRow("11 uno") << 11 << true << 11 << true;
        // Setting 12 exists only as a one-rent page: with several rents it gives layout 10, with
        // one it stays 12. Layouts 10 and 11 keep their number both ways.
        QTest::newRow("12 varios") << 12 << false << 10 << false;
        QTest::newRow("12 uno") << 12 << true << 12 << true;
    }
    void formatoElegido()
    {
        QFETCH(int, valor);
        QFETCH(bool, unSolo);
        QFETCH(int, formato);
        QFETCH(bool, unificado);
        const auto l = ReciboPropietario::CrearFormatoPagoProp(valor, unSolo);
        QCOMPARE(l->Formato(), formato);
        // The question is asked about the layout obtained, not about the setting. Setting 0 with
        // one rent becomes layout 6, which has no one-rent form, so the answer is false although
        // unSolo is true.
        QCOMPARE(ReciboPropietario::EsDeUnSoloAlquiler(l->Formato(), unSolo), unificado);
        // Checks the class as well as the number, both for setting 6 itself and for the values
        // that fall back to it.
        if (formato == 6) QVERIFY(dynamic_cast<TFImpresionPagoPropGenerico *>(l.get()));
    }

    // Walks the layouts stored in the database and checks that each has a class of its own. An id
    // without one would fall back to the generic layout 6 and fail the comparison.
    void formatosSembrados()
    {
        TConsulta q(QStringLiteral("SELECT idFormato FROM FormatosImpresionPagosProp ORDER BY idFormato"));
        q.Exec();
        int filas = 0;
        while (q.Next()) {
            const int id = q.Valor(0).toInt();
            ++filas;
            // Built for several rents, where 12 turns into 10; the other ids have to come back
            // unchanged.
            QCOMPARE(ReciboPropietario::CrearFormatoPagoProp(id, false)->Formato(), id == 12 ? 10 : id);
        }
        // Without this an empty table would pass, as the loop would compare nothing.
        QVERIFY(filas > 0);
    }

    // What each print action sends to the printer.
    void impresiones_data()
    {
        QTest::addColumn<int>("valor");
        QTest::addColumn<int>("rentas");
        QTest::addColumn<bool>("copias");
        QTest::addColumn<int>("cantCopias");
        // One entry per printed page, with the labels of a page joined by "|", and "" for a page
        // with none. The length of the list is therefore also the expected page count.
        QTest::addColumn<QStringList>("rotulos"); // per page: the copy labels it carries
        // The setting counts copies on top of the original: 2 gives three pages. Layout 1 tells
        // none of them apart with a label.
        QTest::newRow("1, copias 2") << 1 << 2 << true << 2 << QStringList{"", "", ""};
        QTest::newRow("0 imprimir") << 0 << 2 << false << 2 << QStringList{""};
        QTest::newRow("10 varios, copias 2") << 10 << 2 << true << 2
                                             << QStringList{"** ORIGINAL **", "** DUPLICADO **", "** DUPLICADO **"};
        QTest::newRow("10 varios, copias 0") << 10 << 2 << true << 0 << QStringList{"** ORIGINAL **"};
        QTest::newRow("10 varios, imprimir") << 10 << 2 << false << 2 << QStringList{""};
        // A one-rent page already holds original and duplicate, one in each half, so it goes out
        // once however many copies are set.
        QTest::newRow("10 uno, copias 2") << 10 << 1 << true << 2 << QStringList{"** ORIGINAL **|** DUPLICADO **"};
        QTest::newRow("11 uno, imprimir") << 11 << 1 << false << 2 << QStringList{"** ORIGINAL **|** DUPLICADO **"};
        QTest::newRow("12 uno, copias") << 12 << 1 << true << 2 << QStringList{""};
    }
    void impresiones()
    {
        QFETCH(int, valor);
        QFETCH(int, rentas);
        QFETCH(bool, copias);
        QFETCH(int, cantCopias);
        QFETCH(QStringList, rotulos);
        // Set after init(), which leaves it at 0, and before the pages are asked for.
        ParametrosEmpresa.CantCopiasReciboProp = cantCopias;
        const int alquiler = ContratoDesde(QDate(2024, 1, 1));
        TDatosReciboProp d = Datos();
        // Consecutive instalments and months from the third on. The number of rents alone decides
        // between the several-rents and the one-rent form through UnSoloAlquiler().
        for (int i = 0; i < rentas; ++i) d.alquileres.push_back(Renta(alquiler, 3 + i, 3 + i, 2024, "100000"));
        TGeneradorReciboProp g;
        auto l = g.Crear(valor, d);
        // Gives one document per sheet. The same layout is printed once more at the end of the
        // test, so a copy label set for these pages must not stay behind in it.
        const std::vector<TDocumentoImp> paginas = g.Impresiones(*l, copias, d.UnSoloAlquiler());
        QCOMPARE(int(paginas.size()), int(rotulos.size()));
        for (size_t i = 0; i < paginas.size(); ++i) {
            QCOMPARE(paginas[i].CantidadPaginas(), 1);
            QStringList marcas;
            // Labels are recognised by their opening "** ", in the order the page holds its texts;
            // that order is part of what is compared.
            for (const QString &t : paginas[i].Textos(0))
                if (t.startsWith(QStringLiteral("** "))) marcas << t;
            QCOMPARE(marcas.join(u'|'), rotulos[int(i)]);
        }
        // The preview and the PDF carry no copy label on the several-rents layouts.
        if (!d.UnSoloAlquiler()) QVERIFY(!Todo(l->Imprimir()).contains(QStringLiteral("** ")));
    }

    // The name comes from mes and anio: the record's period text still says 2024 while the file is
    // named 2014.
    void nombrePdf()
    {
        TDatosReciboProp d = Datos();
        d.mes = 3;
        d.anio = 2014;
        QCOMPARE(Impresion::ConExtensionPdf(ReciboPropietario::NombrePdf(d)), QStringLiteral("ReciboPropietario_Marzo_2014.pdf"));
    }

    // The margins are moved from 10 to 25 at the top and from 10 to 5 on the left, so the element
    // must go 15 mm down and 5 mm to the left. If the element were missing, both rectangles would
    // be empty, the difference 0, and the check would fail.
    void margenes()
    {
        const int alquiler = ContratoDesde(QDate(2024, 1, 1));
        TDatosReciboProp d = Datos();
        d.alquileres = {Renta(alquiler, 3, 3, 2024, "1000"), Renta(alquiler, 4, 4, 2024, "1000")};
        TGeneradorReciboProp g;
        const QRectF antes = g.Crear(10, d)->Imprimir().Items(0, QStringLiteral("QRLNroRecibo")).value(0).rect;
        ParametrosEmpresa.MargenTopImpProp = 25;
        ParametrosEmpresa.MargenleftImpProp = 5;
        // A new layout is created after the change, so this checks the margins of receipts made
        // from then on, not of one already built.
        const QRectF despues = g.Crear(10, d)->Imprimir().Items(0, QStringLiteral("QRLNroRecibo")).value(0).rect;
        QVERIFY(qAbs(despues.top() - antes.top() - 15) < 0.01);
        QVERIFY(qAbs(despues.left() - antes.left() + 5) < 0.01);
    }

    // The texts and amounts every layout shares.
    void reglas_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<int>("nro");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<bool>("siempre");
        QTest::addColumn<QString>("dias");
        // Both ends count: from 10 to 31 March there are 22 days, from 20 to 31 March 12. The text
        // ends in a space because the month's name follows it directly.
        QTest::newRow("10 de marzo") << QDate(2024, 3, 10) << 1 << 3 << 2024 << false << QStringLiteral("22 días de ");
        QTest::newRow("20 de marzo") << QDate(2014, 3, 20) << 1 << 3 << 2014 << false << QStringLiteral("12 días de ");
        QTest::newRow("1 de marzo") << QDate(2014, 3, 1) << 1 << 3 << 2014 << false << QString();
        // With `siempre` a whole month gets its days too; without it, a start on the 1st leaves
        // the text empty.
        QTest::newRow("1 de marzo, siempre") << QDate(2014, 3, 1) << 1 << 3 << 2014 << true << QStringLiteral("31 días de ");
        // A contract of 24 months from 10/03/2024 ends on 09/03/2026, so its last month has nine
        // days.
        QTest::newRow("mes del fin") << QDate(2024, 3, 10) << 24 << 3 << 2026 << false << QStringLiteral("9 días de ");
        QTest::newRow("otro mes") << QDate(2024, 3, 10) << 5 << 7 << 2024 << false << QString();
    }
    void reglas()
    {
        QFETCH(QDate, inicio);
        QFETCH(int, nro);
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(bool, siempre);
        QFETCH(QString, dias);
        TAlquiler a;
        a.Cargar(ContratoDesde(inicio));
        // The year goes before the month here, the reverse of the column order above. Both are
        // ints, so swapping them compiles.
        QCOMPARE(ReciboPropietario::TextoDiasParciales(a, nro, anio, mes, siempre), dias);
    }

    // The two period functions take their arguments in different orders: TextoPeriodo() has both
    // months and then both years, TextoPeriodoPago() month and year of the start and then of the
    // end. An end of 0 means a single month.
    void textos()
    {
        QCOMPARE(ReciboPropietario::TextoPeriodo(12, 2, 2023, 2024), QStringLiteral("Diciembre ... Febrero 2023 ... 2024"));
        QCOMPARE(ReciboPropietario::TextoPeriodo(11, 1, 2014, 2015), QStringLiteral("Noviembre ... Enero 2014 ... 2015"));
        QCOMPARE(ReciboPropietario::TextoPeriodo(3, 0, 2024, 0), QStringLiteral("Marzo 2024"));
        // The spaces at both ends are part of the text, which gets appended straight after the
        // period. A duration of 0 leaves out the "/ 24" part.
        QCOMPARE(ReciboPropietario::TextoNroPago(1, 24), QStringLiteral(" [ pago 1 / 24 ] "));
        QCOMPARE(ReciboPropietario::TextoNroPago(3, 0), QStringLiteral(" [ pago 3 ] "));
        QCOMPARE(ReciboPropietario::TextoPeriodoPago(3, 2014, 0, 0), QStringLiteral("Marzo de 2014"));
        QCOMPARE(ReciboPropietario::TextoPeriodoPago(11, 2014, 1, 2015), QStringLiteral("Noviembre ... Enero de 2014 ... 2015"));
        // The flag changes the width of a piece: the same 70 characters need two pieces without it
        // and one with it. With it, 150 characters fill two pieces of 70 and leave 10 for the
        // third.
        QCOMPARE(ReciboPropietario::PiezasTextoLibre(QString(70, u'a'), false).size(), 2);
        QCOMPARE(ReciboPropietario::PiezasTextoLibre(QString(70, u'a'), true).size(), 1);
        const QStringList p = ReciboPropietario::PiezasTextoLibre(QString(150, u'a'), true);
        QCOMPARE(p.size(), 3);
        QCOMPARE(p[2].size(), 10);
    }

    // A passed-on line adds the days of a partial month the rent covers.
    void parteDeLinea_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<int>("nro");
        QTest::addColumn<QString>("conDesctos");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("parte");
        // The line is scaled by the rent after discounts over the full rent of 30,000: 1,000 x
        // 15,000 / 30,000 = 500, and in the next row 300 x 20,000 / 30,000 = 200.
        QTest::newRow("16 de abril, cuota 1") << QDate(2024, 4, 16) << 1 << "15000" << "1000" << "500";
        QTest::newRow("11 de abril, cuota 1") << QDate(2024, 4, 11) << 1 << "20000" << "300" << "200";
        QTest::newRow("16 de abril, cuota 24") << QDate(2024, 4, 16) << 24 << "15000" << "1000" << "500";
        // The contract starts halfway through the month, yet the rent was charged whole, so the
        // line stays whole: a partial start alone does not reduce it.
        QTest::newRow("mes entero") << QDate(2024, 4, 16) << 1 << "30000" << "1000" << "1000";
    }
    void parteDeLinea()
    {
        QFETCH(QDate, inicio);
        QFETCH(int, nro);
        QFETCH(QString, conDesctos);
        QFETCH(QString, monto);
        QFETCH(QString, parte);
        TAlquiler a;
        a.Cargar(ContratoDesde(inicio));
        // The temporary Latin-1 bytes live until the end of this statement, and Renta() parses
        // them inside the call, so no pointer is left dangling.
        TAlquilerPagadoProp f = Renta(a.idAlquiler, nro, 4, 2024, "30000", conDesctos.toLatin1().constData());
        QCOMPARE(ReciboPropietario::ParteDeLinea(Currency::Parse(monto), f, a), Currency::Parse(parte));
    }

    // Several rents: rows in date order, negative lines after their rent, then items.
    void doble_filas()
    {
        const int a1 = ContratoDesde(QDate(2024, 3, 10));
        const int a2 = ContratoDesde(QDate(2023, 1, 1));
        TDatosReciboProp d = Datos();
        // 22 of March's 31 days: 100,000 x 22 / 31 = 70,967.7419. The expense of 1,000 shrinks in
        // the same proportion, to 709.6774.
        TAlquilerPagadoProp r1 = Renta(a1, 1, 3, 2024, "100000", "70967.7419");
        Linea(r1, QStringLiteral("Expensas"), "1000");
        Linea(r1, QStringLiteral("Descuento"), "-200");
        TAlquilerPagadoProp r2 = Renta(a2, 15, 3, 2024, "80000");
        // Flagged to be printed apart: it gets no row among the four below and is counted in
        // TotalExcluido() instead.
        Linea(r2, QStringLiteral("Excluida"), "1500", QStringLiteral("D"), false, false, true);
        d.alquileres = {r1, r2};
        d.items = {{QStringLiteral("Arreglo"), D("-300")}};
        d.total = d.TotalAlquileres() + d.TotalItems();
        // An arbitrary figure, not derived from the rents. The page must print it less the
        // excluded 1,500, that is 8,500.00.
        d.pagarAProp = D("10000");
        TGeneradorReciboProp g;
        auto l = g.Crear(10, d);
        auto &doble = dynamic_cast<TReciboPropDoble &>(*l);
        const auto &f = doble.Filas();
        QCOMPARE(int(f.size()), 4);
        // The positive line is folded into its rent's row. The text shows its whole amount,
        // 1,000.00, while the row's amount takes only the share for the 22 days.
        QCOMPARE(f[0].periodo, QStringLiteral("22 días de Marzo 2024 [ pago 1 / 24 ]  + Expensas ( 1.000,00 ) "));
        QCOMPARE(f[0].importe, D("70967.7419") + D("709.6774"));
        QCOMPARE(f[1].periodo, QStringLiteral("Descuento"));
        QCOMPARE(f[2].importe, D("80000"));
        QCOMPARE(f[3].periodo, QStringLiteral("Arreglo"));
        QCOMPARE(doble.TotalExcluido(), D("1500"));
        // The totals leave the excluded lines out; no VAT print option: three lines.
        const TDocumentoImp doc = l->Imprimir();
        QCOMPARE(doc.Items(0, QStringLiteral("QLPagadoAlProp")).value(0).texto, QStringLiteral("8.500,00"));
        // The fee element stands for the three-line form of the totals and QRLTotal for the
        // single-line form; a page has one or the other.
        QVERIFY(!doc.Items(0, QStringLiteral("QLHonorarios")).isEmpty());
        QVERIFY(doc.Items(0, QStringLiteral("QRLTotal")).isEmpty());
        const QString pdf = Pdf(doc, dir.filePath(QStringLiteral("doble.pdf")));
        QVERIFY2(pdf.contains(QStringLiteral("22 días de Marzo 2024 [ pago 1 / 24 ]")), qPrintable(pdf));
        QVERIFY(pdf.contains(QStringLiteral("LIQUIDACI")));
    }

    // The fee lines follow the agency's VAT print options; the words name the payment's currency.
    void doble_honorarios_data()
    {
        // Three cases: no configuration row, a row whose option is NULL, and a row with 0. The
        // first two print the fees; only an explicit 0 leaves them out.
        QTest::addColumn<QVariant>("imprime"); // invalid: no row
        QTest::addColumn<bool>("tres");
        QTest::newRow("sin fila") << QVariant() << true;
        QTest::newRow("nulo") << QVariant(QMetaType(QMetaType::Int)) << true;
        QTest::newRow("no") << QVariant(0) << false;
    }
    void doble_honorarios()
    {
        QFETCH(QVariant, imprime);
        QFETCH(bool, tres);
        // isValid() separates "no row" from "NULL": a QVariant built from a type alone is valid
        // but null, so that case does insert its row.
        if (imprime.isValid())
            Sql(QStringLiteral("INSERT INTO ConfiguracionIVA (idEmpresa, idCondIva, imprimeHonorarios) VALUES (1, 'CF', :i)"),
                {{QStringLiteral("i"), imprime}});
        const int a = ContratoDesde(QDate(2024, 1, 1));
        TDatosReciboProp d = Datos();
        d.moneda = QStringLiteral("Dólares");
        d.alquileres = {Renta(a, 3, 3, 2024, "1000"), Renta(a, 4, 4, 2024, "1000")};
        d.total = D("2000");
        d.pagarAProp = D("1900");
        TGeneradorReciboProp g;
        const TDocumentoImp doc = g.Crear(10, d)->Imprimir();
        QCOMPARE(doc.Items(0, QStringLiteral("QLHonorarios")).isEmpty(), !tres);
        QCOMPARE(doc.Items(0, QStringLiteral("QRLTotal")).isEmpty(), tres);
        const QString letras = doc.Items(0, QStringLiteral("QRLMontoEnLetras")).value(0).texto;
        QVERIFY2(letras.startsWith(QStringLiteral("Dólares ")), qPrintable(letras));
        // The words follow the figure the page ends on: with three lines the amount paid, 1,900
        // ("novecientos"), with a single line the total, 2,000 ("dos mil").
        QVERIFY(letras.contains(tres ? QStringLiteral("novecientos") : QStringLiteral("dos mil")));
    }

    // A receipt of free text has no rents. Its 70 characters take two rows, as in the narrower
    // case of textos(), and the total stands on the last of them, with no property beside it.
    void doble_textoLibre()
    {
        TDatosReciboProp d = Datos();
        d.detalleLibre = true;
        d.obs = QString(70, u'x');
        d.total = D("5000");
        TGeneradorReciboProp g;
        auto l = g.Crear(10, d);
        const auto &f = dynamic_cast<TReciboPropDoble &>(*l).Filas();
        QCOMPARE(int(f.size()), 2);
        QCOMPARE(f[1].inmueble, QString());
        QCOMPARE(f[1].importe, D("5000"));
    }

    // Positions of the several-rents layouts, as designed (mm, page corner;
    // margins 10).
    void posiciones_data()
    {
        QTest::addColumn<int>("valor");
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        const double m = 10;
        // Comes to 248.1 mm from the top of the page. Footer elements are placed from here, so 3.7
        // below it is 251.8; the rest are placed from the top margin.
        const double pie = 297 - 10 - 38.9;
        const std::tuple<const char *, double, double> comunes[] = {
            {"QRILogo", 2.6, 0.3},        {"QRLNroRecibo", 139.4, 12.7}, {"QRLFecha", 143.7, 19.3}, {"QRLCuitEmpresa", 122.8, 24.6},
            {"QRLSenior", 16.4, 38.9},     {"QRLCuit", 156.4, 39.2},      {"QRLColImporte", 170.9, 55.0}, {"QRLeyendaRecibo", 88.4, 24.9},
            {"QRLTitulo", 133.1, 4.0},     {"QRLDatosEmpresaA", 2.4, 28.1}};
        // The row name is only a label; the element's own name goes in the second column and is
        // what the test looks up.
        for (const auto &[n, x, y] : comunes) QTest::addRow("10 %s", n) << 10 << QString::fromLatin1(n) << m + x << m + y;
        QTest::newRow("10 nota") << 10 << "QRLNotaABSA" << m + 2.1 << pie + 3.7;
        QTest::newRow("10 total") << 10 << "QRLabelTotalLiq" << m + 120.4 << pie + 3.4;
        QTest::newRow("10 honorarios") << 10 << "QRLabelHonorarios" << m + 120.4 << pie + 9.0;
        QTest::newRow("10 letras") << 10 << "QRLMontoEnLetras" << m + 101.6 << pie + 31.8;
        QTest::newRow("10 detalle") << 10 << "QRDBPeriodo" << m + 63.8 << m + 61.6 + 0.5;
        QTest::newRow("11 membrete") << 11 << "QRLDatosEmpresaA" << m + 2.4 << m + 26.2;
        QTest::newRow("11 iva") << 11 << "QRLIvaEmpresa" << m + 2.4 << m + 33.1;
        QTest::newRow("11 cliente") << 11 << "QRLSenior" << m + 18.8 << m + 38.9;
        QTest::newRow("11 letras") << 11 << "QRLMontoEnLetras" << m + 84.4 << pie + 31.8;
        QTest::newRow("11 recibimos") << 11 << "QRLRecibimos" << m + 41.8 << pie + 31.8;
    }
    void posiciones()
    {
        QFETCH(int, valor);
        QFETCH(QString, elemento);
        QFETCH(double, x);
        QFETCH(double, y);
        // The logo element is on the page only when there is an image to draw, so a small one is
        // written to disk and named in the company data.
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        const QString ruta = dir.filePath(QStringLiteral("logo.png"));
        QVERIFY(logo.save(ruta));
        EmpresaActual()->rutalogo = ruta;
        const int a = ContratoDesde(QDate(2024, 1, 1));
        TDatosReciboProp d = Datos();
        TAlquilerPagadoProp r = Renta(a, 3, 3, 2024, "1000");
        // A line of code A handed to the owner is the kind SeEntregaPagoABSA() answers true for in
        // alquileresDelPago(); QRLNotaABSA is among the elements looked for.
        Linea(r, QStringLiteral("Agua"), "50", QStringLiteral("A"), true);
        // Two rents keep layouts 10 and 11 in their several-rents form, which is the one these
        // positions belong to.
        d.alquileres = {r, Renta(a, 4, 4, 2024, "1000")};
        d.pagarAProp = D("1000");
        TGeneradorReciboProp g;
        const TDocumentoImp doc = g.Crear(valor, d)->Imprimir();
        // A name may have several items, as the detail does with one per row. The first is
        // measured, so the expected place of the detail is that of its first row.
        const QList<TItemImp> items = doc.Items(0, elemento);
        QVERIFY2(!items.isEmpty(), qPrintable(elemento));
        // An image is drawn inside its box; the box is where the element is.
        const QRectF rect = items.first().rect;
        QVERIFY2(qAbs(rect.left() - x) <= 0.1 && qAbs(rect.top() - y) <= 0.1,
                 qPrintable(QStringLiteral("%1 en %2, %3").arg(elemento).arg(rect.left()).arg(rect.top())));
    }

    // One rent: rows into the memos, the lower half repeating the upper one.
    void unificado_memos()
    {
        // In these rows -1 means any owner or any property type. Of the three messages only the
        // first may print: the second is for another owner and the third is inactive.
        Sql(QStringLiteral("INSERT INTO MensajesEnRecibos (mensaje, idPropietario, idTipoInmueble, activo, idEmpresa) VALUES "
                           "('Para todos', -1, -1, 1, 1), ('Para otro', %1, -1, 1, 1), ('Inactivo', -1, -1, 0, 1)")
                .arg(FixturaAlquiler::Persona(QStringLiteral("Otro dueño"))));
        const int a = ContratoDesde(QDate(2024, 1, 1));
        TDatosReciboProp d = Datos();
        TAlquilerPagadoProp r = Renta(a, 2, 2, 2024, "100000");
        Linea(r, QStringLiteral("Expensas"), "300");
        Linea(r, QStringLiteral("Agua"), "120", QStringLiteral("A"), true);
        d.alquileres = {r};
        d.items = {{QStringLiteral("Arreglo"), D("-500")}};
        d.pagarAProp = D("99000");
        EmpresaActual()->verOrientacionConsumidor = true;
        TGeneradorReciboProp g;
        auto l = g.Crear(10, d);
        auto &u = dynamic_cast<TReciboPropDoble &>(*l);
        // The message closes the detail memo and has no amount, so this memo has five lines and
        // the amounts four.
        QCOMPARE(u.LineasMemo(QStringLiteral("QRM_Periodo")),
                 (QStringList{QStringLiteral("Febrero 2024 [ pago 2 / 24 ] "), QStringLiteral("Expensas"), QStringLiteral("Se entrega comprobante pago de Agua ( 120,00 )"),
                              QStringLiteral("Arreglo"), QStringLiteral("Para todos")}));
        // The line handed over as a receipt counts as 0.00 here and shows its 120.00 only in its
        // text, so it does not alter the sum.
        QCOMPARE(u.LineasMemo(QStringLiteral("QRM_Importe")), (QStringList{"100.000,00", "300,00", "0,00", "-500,00"}));
        QCOMPARE(u.RenglonesImpresos(), u.RenglonesTotales());
        const TDocumentoImp doc = l->Imprimir();
        QCOMPARE(doc.Items(0, QStringLiteral("QRLOrientacionConsumidor")).size(), 1);
        QCOMPARE(doc.Items(0, QStringLiteral("QRLOrientacionConsumidor2")).size(), 1);
        // Every upper element has its twin 137.3 mm lower, with the same text.
        for (const TItemImp &i : doc.Pagina(0).items) {
            // Twins are found by name, the lower one with a "2" at the end. Names already ending
            // in 2 are therefore taken as lower halves, and unnamed items and the page frame are
            // skipped, as they have no twin.
            if (i.nombre.isEmpty() || i.nombre.endsWith(u'2') || i.nombre == QStringLiteral("QRMarcoPagina")) continue;
            const QList<TItemImp> gemelos = doc.Items(0, i.nombre + u'2');
            QVERIFY2(gemelos.size() == 1, qPrintable(i.nombre));
            QVERIFY(qAbs(gemelos[0].rect.top() - i.rect.top() - TReciboPropDoble::Desplazamiento) < 0.01);
            // The label is the one text that differs between the halves: original above, duplicate
            // below.
            if (i.nombre != QStringLiteral("QRLOriginalOCopia")) QCOMPARE(gemelos[0].texto, i.texto);
        }
        QVERIFY(doc.BuscarTexto(QStringLiteral("** ORIGINAL **")));
        QVERIFY(doc.BuscarTexto(QStringLiteral("** DUPLICADO **")));
        // The same share on the letterhead-only one-rent page.
        auto fa = g.Crear(11, d);
        QCOMPARE(dynamic_cast<TReciboPropDoble &>(*fa).LineasMemo(QStringLiteral("QRM_Importe")).value(1), QStringLiteral("300,00"));
    }

    // The one-rent receipts name the property whole, its number, floor and
    // flat too: a description longer than its box goes on in the lines
    // below, beside blank details and amount; nothing is cut.
    void unificado_direccionEntera_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("piso"); // empty: none
        QTest::addColumn<QString>("direccion");
        // With a floor, the number, floor and flat are spelled out with their labels. Without one,
        // only street and number print, even though the flat 'B' is stored in both cases.
        const QString conPiso = QStringLiteral("Calle 50 - Nro:1020 Piso:3 Dto:B");
        QTest::newRow("10") << 10 << "3" << conPiso;
        QTest::newRow("11") << 11 << "3" << conPiso;
        QTest::newRow("12") << 12 << "3" << conPiso;
        // No floor: the street number prints all the same.
        QTest::newRow("10 sin piso") << 10 << "" << "Calle 50 1020";
        QTest::newRow("12 sin piso") << 12 << "" << "Calle 50 1020";
    }
    void unificado_direccionEntera()
    {
        QFETCH(int, formato);
        QFETCH(QString, piso);
        QFETCH(QString, direccion);
        const int a = ContratoDesde(QDate(2024, 1, 1));
        // The layout reads the address from the stored property, so it is changed there, reached
        // through the contract. An empty `piso` is bound as NULL, not as an empty text.
        Sql(QStringLiteral("UPDATE Inmuebles SET direccion = 'Calle 50', numero = '1020', piso = :p, dpto = 'B' "
                           "WHERE idInmueble = (SELECT idInmueble FROM Alquileres WHERE idAlquiler = %1)").arg(a),
            {{QStringLiteral("p"), piso.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(piso)}});
        TDatosReciboProp d = Datos();
        d.alquileres = {Renta(a, 2, 2, 2024, "100000")};
        d.pagarAProp = D("95000");
        TGeneradorReciboProp g;
        auto l = g.Crear(formato, d);
        auto &u = dynamic_cast<TReciboPropDoble &>(*l);
        const QStringList concepto = u.LineasMemo(QStringLiteral("QRM_Concepto"));
        // The memo lines are joined with spaces because the address may be broken between any two
        // of them.
        QVERIFY2(concepto.join(u' ').contains(direccion), qPrintable(concepto.join(u'|')));
        // U+2026 is the ellipsis character, the mark a text cut to fit would leave.
        for (const QString &linea : concepto) QVERIFY2(!linea.contains(QChar(0x2026)), qPrintable(linea));
        // The amount stays beside the first line of the address, however many lines the address
        // takes.
        QCOMPARE(u.LineasMemo(QStringLiteral("QRM_Importe")).value(0), QStringLiteral("100.000,00"));
        QCOMPARE(u.RenglonesImpresos(), u.RenglonesTotales());
        // simplified() turns line breaks and runs of spaces into single spaces, so an address
        // wrapped in the PDF still matches as one text.
        const QString texto = Pdf(l->Imprimir(), dir.filePath(QStringLiteral("direccion%1%2.pdf").arg(formato).arg(piso))).simplified();
        QVERIFY2(texto.contains(direccion), qPrintable(texto));
    }

    // Rows that do not fit: the font shrinks, then the print says how many print.
    void unificado_desborde()
    {
        const int a = ContratoDesde(QDate(2024, 1, 1));
        TDatosReciboProp d = Datos();
        d.alquileres = {Renta(a, 2, 2, 2024, "100000")};
        for (int i = 0; i < 29; ++i) d.items.push_back({QStringLiteral("Item %1").arg(i), D("10")});
        TGeneradorReciboProp g;
        auto l = g.Crear(12, d);
        auto &u = dynamic_cast<TReciboPropDoble &>(*l);
        // One rent and 29 items. The total counts the rows asked for, while RenglonesImpresos()
        // counts those that fit.
        QCOMPARE(u.RenglonesTotales(), 30);
        QVERIFY(u.RenglonesImpresos() < 30);
        // Six points is where the shrinking stops; past that, rows are left out and the notice
        // below says so.
        QCOMPARE(u.PuntosMemo(), 6.0);
        QCOMPARE(u.LineasMemo(QStringLiteral("QRM_Importe")).size(), u.RenglonesImpresos());
        QCOMPARE(ImpresionReciboProp::AvisoRenglones(*l),
                 QStringLiteral("El detalle no entra completo en el recibo: se imprimirán %1 de 30 renglones.").arg(u.RenglonesImpresos()));
        // A few more than fit at 8 points: a smaller font, everything printed.
        d.items.resize(10);
        // Eleven rows: the font drops below 8 points but nothing is left out, so there is no
        // notice.
        auto l2 = g.Crear(12, d);
        QVERIFY(dynamic_cast<TReciboPropDoble &>(*l2).PuntosMemo() < 8);
        QVERIFY(ImpresionReciboProp::AvisoRenglones(*l2).isEmpty());
    }

    // Layout 7 under the billable cap prints as total the sum of its rows.
    void membrete7_data()
    {
        QTest::addColumn<bool>("tope");
        QTest::addColumn<QString>("total");
        QTest::newRow("con tope") << true << "173.100,00";
        QTest::newRow("sin tope") << false << "170.000,00";
    }
    void membrete7()
    {
        QFETCH(bool, tope);
        QFETCH(QString, total);
        // Type 1 is the one Renta() gives its rents. The cap has to be on before the layout is
        // created.
        if (tope) Sql(QStringLiteral("UPDATE TiposDeInmuebles SET aplicaTopeFacturableAlq = 1 WHERE idTipo = 1"));
        const int a = ContratoDesde(QDate(2024, 1, 1));
        TDatosReciboProp d = Datos();
        TAlquilerPagadoProp r1 = Renta(a, 3, 3, 2024, "100000");
        // The last flag brings this line into the commission: 5 % of 100,000 + 2,000 + 80,000 is
        // 9,100, the final negative row. The discount below has no such flag and does not lower
        // it.
        Linea(r1, QStringLiteral("Expensas"), "2000", QStringLiteral("D"), false, true);
        TAlquilerPagadoProp r2 = Renta(a, 4, 4, 2024, "80000");
        Linea(r2, QStringLiteral("Descuento"), "-500");
        d.alquileres = {r1, r2};
        d.items = {{QStringLiteral("Reintegro"), D("1000")}, {QStringLiteral("Arreglo"), D("-300")}};
        // Differs on purpose from the sum of the rows, 173,100, so the printed total shows which
        // one was used: the sum with the cap on, this amount with it off.
        d.pagarAProp = D("170000");
        TGeneradorReciboProp g;
        auto l = g.Crear(7, d);
        const auto &f = dynamic_cast<TFImpresionPagoPropFF &>(*l).Filas();
        QStringList importes;
        for (const TFilaReciboProp &x : f) importes << FormatearImporte(x.importe, 2);
        QCOMPARE(importes, (QStringList{"100.000,00", "2.000,00", "80.000,00", "-500,00", "1.000,00", "-300,00", "-9.100,00"}));
        const QString pdf = Pdf(l->Imprimir(), dir.filePath(QStringLiteral("f7.pdf")));
        QVERIFY2(pdf.contains(total), qPrintable(pdf));
        QVERIFY(pdf.contains(QStringLiteral("Administración del mes")));
        QVERIFY(pdf.contains(tope ? QStringLiteral("ciento setenta y tres mil cien") : QStringLiteral("ciento setenta mil")));
        // The letterhead is the agency's own data without layout texts.
        QVERIFY(pdf.contains(QStringLiteral("Inmobiliaria Sur")));
        QVERIFY(pdf.contains(QStringLiteral("C.U.I.T: 30-12345678-9")));
    }

    // Layout texts: a row overrides its key, an empty text prints nothing.
    void textosDeFormato()
    {
        // Three cases in one insert: a text that replaces its line, an empty text that removes its
        // element, and a row of another type ('I') that must not affect an owner receipt even
        // though its layout number matches.
        Sql(QStringLiteral("INSERT INTO TextosDeFormato (idEmpresa, tipo, idFormato, clave, texto) VALUES "
                           "(1, 'P', 7, 'linea1', 'Estudio Pérez'), (1, 'P', 7, 'cuit', ''), (1, 'I', 7, 'linea2', 'No es mío')"));
        const int a = ContratoDesde(QDate(2024, 1, 1));
        TDatosReciboProp d = Datos();
        d.alquileres = {Renta(a, 3, 3, 2024, "1000")};
        TGeneradorReciboProp g;
        auto l = g.Crear(7, d);
        QCOMPARE(TextoDe(*l, "QRLMembrete1"), QStringLiteral("Estudio Pérez"));
        // Still the company's address: the only row for this line belongs to the other type.
        QCOMPARE(TextoDe(*l, "QRLMembrete2"), QStringLiteral("Córdoba 1500"));
        const TDocumentoImp doc = l->Imprimir();
        QVERIFY(doc.Items(0, QStringLiteral("QRLMembreteCuit")).isEmpty());
        QVERIFY(!Todo(doc).contains(QStringLiteral("Inmobiliaria Sur")));
    }

    void membrete8()
    {
        const int a = ContratoDesde(QDate(2024, 1, 1));
        TDatosReciboProp d = Datos();
        TAlquilerPagadoProp r1 = Renta(a, 3, 3, 2024, "100000");
        Linea(r1, QStringLiteral("Expensas"), "2000");
        TAlquilerPagadoProp r2 = Renta(a, 4, 4, 2024, "80000");
        Linea(r2, QStringLiteral("Descuento"), "-500");
        d.alquileres = {r1, r2};
        d.items = {{QStringLiteral("Reintegro"), D("1000")}, {QStringLiteral("Arreglo"), D("-300")}, {QStringLiteral("Nada"), D("0")}};
        TGeneradorReciboProp g;
        auto l = g.Crear(8, d);
        // 5 % of the two rents, 180,000; the expense line is not marked for commission. The other
        // credits are 2,000 + 1,000 = 3,000 and the debits -500 - 300 - 9,000 = -9,800.
        QCOMPARE(TextoDe(*l, "QRLAdministracion"), QStringLiteral("9.000,00"));
        QCOMPARE(TextoDe(*l, "QRLTotalCreditos2"), QStringLiteral("3.000,00"));
        QCOMPARE(TextoDe(*l, "QRLTotalDebitos"), QStringLiteral("-9.800,00"));
        // The third item is worth zero and still takes a credit line of its own.
        QCOMPARE(TextoDe(*l, "QRLCreditoImporte3"), QStringLiteral("0,00"));
        const QString pdf = Pdf(l->Imprimir(), dir.filePath(QStringLiteral("f8.pdf")));
        // 180,000 + 3,000 - 9,800 = 173,200, which the page shows in two places.
        QCOMPARE(pdf.count(QStringLiteral("173.200,00")), 2);
        QCOMPARE(pdf.count(QStringLiteral("Fecha de Emisión: ")), 1);
        // Seven rents: five lines, every one counted.
        for (int i = 0; i < 5; ++i) d.alquileres.push_back(Renta(a, 5 + i, 5 + i, 2024, "1000"));
        auto l7 = g.Crear(8, d);
        // The sum covers all seven rents, 180,000 + 5 x 1,000, although only five property lines
        // exist to list them.
        QCOMPARE(TextoDe(*l7, "QRLTotalSumas"), QStringLiteral("185.000,00"));
        QCOMPARE(l7->Imprimir().Items(0, QStringLiteral("QRLPropiedad5")).size(), 1);
    }

    // The fee receipts with electronic invoicing print no fee and "cero.".
    void facturaElectronica_data()
    {
        QTest::addColumn<int>("valor");
        for (int n : {3, 4, 5, 6}) QTest::addRow("%d", n) << n;
    }
    void facturaElectronica()
    {
        QFETCH(int, valor);
        // The code is taken from the database instead of being fixed here, so the test depends on
        // at least one condition being marked for electronic invoicing.
        const QString codigo = TConsulta(QStringLiteral("SELECT idCondIva FROM CondicionesIva WHERE FacturacionElectronica = 1")).Escalar().toString();
        QVERIFY(!codigo.isEmpty());
        const int a = ContratoDesde(QDate(2024, 1, 1));
        TDatosReciboProp d = Datos();
        d.idCondIVA = codigo;
        d.alquileres = {Renta(a, 3, 3, 2024, "1000")};
        // Not zero, so the "0,00" and "cero." expected below can only come from the layout leaving
        // the fee out.
        d.honorarios = D("50");
        d.pagarAProp = D("950");
        TGeneradorReciboProp g;
        auto l = g.Crear(valor, d);
        QCOMPARE(TextoDe(*l, "QRLMontoEnLetras"), QStringLiteral("cero."));
        QCOMPARE(TextoDe(*l, "QLHonorarios"), QStringLiteral("0,00"));
    }

    void simples()
    {
        const int a = ContratoDesde(QDate(2014, 3, 20));
        TDatosReciboProp d = Datos();
        d.alquileres = {Renta(a, 1, 3, 2014, "1000")};
        d.honorarios = D("50");
        TGeneradorReciboProp g;
        auto f3 = g.Crear(3, d);
        // Both layouts give the 12 days from 20 to 31 March; layout 6 adds the instalment after
        // them and layout 3 does not.
        QCOMPARE(dynamic_cast<TReciboPropHonorarios &>(*f3).Filas().front().periodo, QStringLiteral("12 días de Marzo 2014"));
        auto f6 = g.Crear(6, d);
        QCOMPARE(dynamic_cast<TReciboPropHonorarios &>(*f6).Filas().front().periodo, QStringLiteral("12 días de Marzo 2014 [ pago 1 / 24 ] "));
        // These layouts put the fees into words, 50, and not what the owner is paid.
        QVERIFY(TextoDe(*f6, "QRLMontoEnLetras").startsWith(QStringLiteral("Pesos cincuenta")));
        // Layout 1: rents less commission and items.
        TDatosReciboProp d1 = Datos();
        d1.alquileres = {Renta(a, 3, 5, 2014, "180000")};
        d1.alquileres.front().totalProp = D("180000");
        d1.totalAlquileresProp = D("180000");
        d1.totalComision = D("10800");
        d1.items = {{QStringLiteral("Arreglo"), D("-500")}};
        // 180,000 - 10,800 - (-500) = 169,700: the items are subtracted, so a negative one raises
        // the subtotal.
        QCOMPARE(TextoDe(*g.Crear(1, d1), "QRLSubTotal2"), QStringLiteral("169.700,00"));
        // Layout 2: the first detail line.
        TDatosReciboProp d2 = Datos();
        d2.periodo = QStringLiteral("Marzo de 2014");
        TAlquilerPagadoProp r = Renta(a, 3, 5, 2014, "1000");
        r.inmueble = QStringLiteral("Av. Siempre Viva 742");
        d2.alquileres = {r};
        // The month in the sentence is the record's period, March, not the rent's own month, May.
        // The line's leading 22 spaces are part of the expected text.
        QCOMPARE(TextoDe(*g.Crear(2, d2), "QRMDetalle").split(u'\n').first(),
                 QString(22, u' ') + QStringLiteral("Cobro de alquiler correspondientes al mes de Marzo de 2014. Por propiedad ubicada en Av. "
                                                    "Siempre Viva 742."));
    }

    // Layout 6 for a condition printed without fees, and the agency's variant.
    void generico6()
    {
        // With the option at 0 the receipt lists the properties but prints neither the rent nor
        // the fees, 6,172.80 being 5 % of 123,456.
        Sql(QStringLiteral("INSERT INTO ConfiguracionIVA (idEmpresa, idCondIva, imprimeHonorarios) VALUES (1, 'NC', 0)"));
        const int a = ContratoDesde(QDate(2024, 1, 1));
        TDatosReciboProp d = Datos();
        d.idCondIVA = QStringLiteral("NC");
        d.alquileres = {Renta(a, 3, 3, 2024, "123456")};
        d.total = D("123456");
        d.honorarios = D("6172.80");
        d.pagarAProp = D("117283.20");
        TGeneradorReciboProp g;
        const QString pdf = Pdf(g.Crear(6, d)->Imprimir(), dir.filePath(QStringLiteral("f6.pdf")));
        QVERIFY(pdf.contains(QStringLiteral("Detalle de Inmuebles liquidados:")));
        QVERIFY(!pdf.contains(QStringLiteral("123.456,00")));
        QVERIFY(!pdf.contains(QStringLiteral("6.172,80")));
        Sql(QStringLiteral("INSERT INTO TextosDeFormato (idEmpresa, tipo, idFormato, clave, texto) VALUES "
                           "(1, 'P', 6, 'variante', '1'), (1, 'P', 6, 'leyendaTotal', 'Neto a cobrar')"));
        // CF has no configuration row here, so what changes on this second page comes from the two
        // layout texts just inserted.
        d.idCondIVA = QStringLiteral("CF");
        const QString variante = Pdf(g.Crear(6, d)->Imprimir(), dir.filePath(QStringLiteral("f6v.pdf")));
        QVERIFY(!variante.contains(QStringLiteral("Categoría IVA:")));
        QVERIFY(variante.contains(QStringLiteral("Neto a cobrar")));
    }

    // A logo path not on this machine whose web address answers 404: the company's name.
    void logoInalcanzable()
    {
        ParametrosEmpresa.UrlImagenesEmpresas = http.Url(QStringLiteral("/"));
        Logo::SetEspera(5, 15);
        // The file is not in the temporary folder, so the layout falls back to the web address,
        // whose folder is empty. The name must stay one that no other test creates.
        EmpresaActual()->rutalogo = dir.filePath(QStringLiteral("no-esta.jpg"));
        const int a = ContratoDesde(QDate(2024, 1, 1));
        TDatosReciboProp d = Datos();
        d.alquileres = {Renta(a, 3, 3, 2024, "1000"), Renta(a, 4, 4, 2024, "1000")};
        TGeneradorReciboProp g;
        const TDocumentoImp doc = g.Crear(10, d)->Imprimir();
        // The picture and the name take each other's place: without an image there is no logo
        // element and the company's name is printed.
        QVERIFY(doc.Items(0, QStringLiteral("QRILogo")).isEmpty());
        QCOMPARE(doc.Items(0, QStringLiteral("QRLNombreEmpresa")).value(0).texto, QStringLiteral("Inmobiliaria Sur"));
        const QString pdf = Pdf(doc, dir.filePath(QStringLiteral("logo.pdf")));
        QVERIFY(pdf.contains(QStringLiteral("Inmobiliaria Sur")));
    }

    // A stored owner payment printed on the several-rents and one-rent
    // layouts: the settlement's total is what the printed rows add up to
    // (late interest left out, lines carried to the owner in, lines printed
    // apart out), the amount paid is that less the fees, and the words say
    // the amount the page prints, with the three lines or the single one.
    void totalesDelPagoGuardado_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<bool>("dosAlquileres");
        QTest::addColumn<bool>("excluidas");
        QTest::addColumn<bool>("tresLineas");
        QTest::addColumn<QString>("liquidacion");
        // All combinations, 24 rows. The expected total depends only on the number of rents:
        // 100,000 + 1,500 - 300 = 101,200 for one, and 80,000 + 500 more, 181,700, for two. The
        // interest of 1,200 and the 2,000 printed apart must not move it.
        for (int formato : {10, 11, 12})
            for (bool dos : {true, false})
                for (bool excluidas : {true, false})
                    for (bool tres : {true, false})
                        QTest::addRow("%d, %s, %s, %s", formato, dos ? "two rents" : "one rent", excluidas ? "excluded lines" : "none excluded",
                                      tres ? "three lines" : "single line")
                            << formato << dos << excluidas << tres << (dos ? "181.700,00" : "101.200,00");
    }
    void totalesDelPagoGuardado()
    {
        QFETCH(int, formato);
        QFETCH(bool, dosAlquileres);
        QFETCH(bool, excluidas);
        QFETCH(bool, tresLineas);
        QFETCH(QString, liquidacion);
        // A row with 0 gives the single line; with no row, as init() leaves the table, the page
        // has the three.
        if (!tresLineas) Sql(QStringLiteral("INSERT INTO ConfiguracionIVA (idEmpresa, idCondIva, imprimeHonorarios) VALUES (1, 'CF', 0)"));
        const int a1 = ContratoDesde(QDate(2024, 1, 1)), a2 = ContratoDesde(QDate(2024, 1, 1));
        QStringList lineas{QStringLiteral("Expensas:1500:0")};
        if (excluidas) lineas << QStringLiteral("Gastos facturados aparte:2000:1");
        QList<int> pagos{Cobrado(a1, "100000", "1200", lineas)};
        if (dosAlquileres) pagos << Cobrado(a2, "80000", "0", {QStringLiteral("Luz:500:0")});
        // The record is read back from the stored payment, so the test goes through the same steps
        // as a reprint.
        const TDatosReciboProp d = ReciboPropietario::DatosDelPago(PagoAlPropietario(pagos, a1), QStringLiteral("X"));
        TGeneradorReciboProp g;
        auto l = g.Crear(formato, d);
        auto &doble = dynamic_cast<TReciboPropDoble &>(*l);
        Currency filas;
        for (const TFilaReciboProp &f : doble.Filas()) filas += f.importe;
        QCOMPARE(FormatearImporte(filas, 2), liquidacion);
        const bool unificado = !dosAlquileres;
        // The single total has a different element on each form of the page. In the three-line
        // form both use the same one.
        const char *unico = unificado ? "QRLTotalLiquidacion" : "QRLTotal";
        const char *total = tresLineas ? "QLTotalLiquidacion1" : unico;
        QVERIFY(l->Visible(QString::fromLatin1(total)));
        QCOMPARE(TextoDe(*l, total), liquidacion);
        const Currency pagado = filas - D("10000");
        QCOMPARE(TextoDe(*l, "QLPagadoAlProp"), FormatearImporte(pagado, 2));
        // The words must match the last figure of the page: the amount paid with three lines, the
        // settlement's total with one.
        QCOMPARE(TextoDe(*l, "QRLMontoEnLetras"), ReciboPropietario::EnLetras(d.moneda, tresLineas ? pagado : filas));
    }

    // Layout 1 of a stored owner payment prints the settlement's total: each
    // rent as the owner is paid it (late interest out, the line carried to
    // the owner in), and the subtotal less the commission and the items.
    // Two rents of 103,000 (rent 100,000, a line of 2,000 carried to the
    // invoice, 1,000 of interest), an item of -500, fees of 10,000, 6 %
    // commission on what each rent gives the owner: 102,000 each, total
    // 204,000.00, commission 12,240.00, subtotal 204,000 - 12,240 + 500 =
    // 192,260.00.
    void formato1DelPagoGuardado()
    {
        const int a1 = ContratoDesde(QDate(2024, 1, 1)), a2 = ContratoDesde(QDate(2024, 1, 1));
        const QList<int> pagos{Cobrado(a1, "100000", "1000", {QStringLiteral("Gasto:2000:0")}),
                               Cobrado(a2, "100000", "1000", {QStringLiteral("Gasto:2000:0")})};
        // Cobrado() leaves the commission unset, so the 6 % is written afterwards, before the
        // payment is paid out and read back.
        for (int p : pagos) Sql(QStringLiteral("UPDATE PagosAlquilerEnc SET porcComisionInmo = 6 WHERE idPago = :p"), {{QStringLiteral("p"), p}});
        ParametrosEmpresa.CalculoComisionAlq = QStringLiteral("A");
        const TDatosReciboProp d = ReciboPropietario::DatosDelPago(PagoAlPropietario(pagos, a1, "-500"), QStringLiteral("X"));
        TGeneradorReciboProp g;
        auto l = g.Crear(1, d);
        QCOMPARE(TextoDe(*l, "QRLSubTotal1"), QStringLiteral("204.000,00"));
        QCOMPARE(TextoDe(*l, "QRLSubTotal2"), QStringLiteral("192.260,00"));
        // The fees stored with the payment, 10,000, are not the layout's own commission of 12,240,
        // and the two are printed independently.
        QCOMPARE(TextoDe(*l, "QRLHonorarios"), QStringLiteral("10.000,00"));
        // The rents printed add up to the total.
        const QString texto = Todo(l->Imprimir());
        // Each rent prints as 102,000: 100,000 and its line of 2,000, without the 1,000 of
        // interest.
        QCOMPARE(texto.count(QStringLiteral("102.000,00")), 2);
    }

    // A reprint reads the tenant payments the owner payment paid out, oldest
    // first, each with its total less its lines and its lines.
    void alquileresDelPago()
    {
        using FixturaAlquiler::Insertar;
        const int a = ContratoDesde(QDate(2024, 1, 1));
        // Only the id matters: these owner payments exist so that tenant payments can point to
        // them.
        const auto PagoProp = [&] {
            return Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idPropietario, idEmpresa) VALUES (:f, 1, 1) RETURNING idPago"),
                            {{QStringLiteral("f"), QDate(2024, 4, 1)}});
        };
        const int prop = PagoProp(), otro = PagoProp();
        // The instalment number is bound twice, as number and as month, so instalment 4 is April.
        const auto Pago = [&](int nro, const QDate &fecha, int pagoProp) {
            return Insertar(QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, NroMesPagado, AnioPagado, fecha, total, "
                                           "montoAlquiler, montoAlquilerConDesctos, idPagoApropietario, idEmpresa) VALUES (:a, :n, :n, 2024, "
                                           ":f, 103000, 100000, 100000, :p, 1) RETURNING idPago"),
                            {{QStringLiteral("a"), a}, {QStringLiteral("n"), nro}, {QStringLiteral("f"), fecha}, {QStringLiteral("p"), pagoProp}});
        };
        // The later payment is inserted first, so a list in order of id would come out the wrong
        // way round; the one tied to the other owner payment must not appear at all.
        const int tarde = Pago(4, QDate(2024, 4, 12), prop);
        Pago(3, QDate(2024, 3, 12), prop);
        Pago(5, QDate(2024, 5, 12), otro);
        Insertar(QStringLiteral("INSERT INTO PagosAlquilerDet (idPagoAlquiler, descripcion, monto, idGastoFijoGenerico, entregaPagoAlProp, "
                                "trasladaMontoAFactura, imprimible) SELECT :p, 'Agua', 3000, idGastoFijoGenerico, 1, 0, 0 "
                                "FROM GastosFijosGenericos WHERE codigo = 'A' RETURNING idDetalle"),
                 {{QStringLiteral("p"), tarde}});
        const std::vector<TAlquilerPagadoProp> r = ReciboPropietario::AlquileresDelPago(prop);
        QCOMPARE(int(r.size()), 2);
        QCOMPARE(r[0].nroPago, 3);
        QCOMPARE(r[0].total, D("103000"));
        QCOMPARE(r[1].nroPago, 4);
        // 103,000 less its line of 3,000. The other payment has no lines and keeps its whole
        // total.
        QCOMPARE(r[1].total, D("100000"));
        QCOMPARE(r[1].mesHasta, 0);
        QCOMPARE(r[1].inmueble, QStringLiteral("San Martín 100"));
        QCOMPARE(r[1].inquilino, QStringLiteral("Inquilino"));
        QCOMPARE(int(r[1].lineas.size()), 1);
        QVERIFY(ReciboPropietario::SeEntregaPagoABSA(r[1]));
    }

    // What the print action sends: the pages of each copy; a one-rent page
    // whose rows do not fit is announced first.
    // Every layout prints a long settlement whole: the rent rows, the item,
    // the totals and the fees read back from the PDF, each whole and apart,
    // the amount in words to its last word, and the rows adding up to the
    // settlement's total.
    void importesLargos_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<int>("rentas");
        QTest::addColumn<QString>("valor");
        for (const ImpresoEnPdf::TImporteLargo &i : ImpresoEnPdf::ImportesLargos()) {
            // Layout 12 with two rents is built as layout 10; the loop below gives 10, 11 and 12
            // their one-rent form too. There is no layout 9.
            for (int formato : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}) QTest::addRow("%d, %s", formato, i.nombre) << formato << 2 << QString::fromLatin1(i.valor);
            for (int formato : {10, 11, 12}) QTest::addRow("%d un alquiler, %s", formato, i.nombre) << formato << 1 << QString::fromLatin1(i.valor);
        }
    }
    void importesLargos()
    {
        QFETCH(int, formato);
        QFETCH(int, rentas);
        QFETCH(QString, valor);
        const int a = ContratoDesde(QDate(2024, 1, 1));
        // Rents and an item adding up to the total; fees of a twentieth.
        const Currency total = Currency::Parse(valor), item = Centavos(Currency::Escalar(total, 1, 10));
        // Halves are rounded to cents, and the second rent is whatever remains, so rents and item
        // add up to the total exactly, even when half of it is not a whole number of cents.
        const Currency primera = rentas == 1 ? total - item : Centavos(Currency::Escalar(total - item, 1, 2));
        TDatosReciboProp d = Datos();
        d.alquileres = {Renta(a, 3, 3, 2024, qPrintable(primera.ToString()))};
        if (rentas == 2) d.alquileres.push_back(Renta(a, 4, 4, 2024, qPrintable((total - item - primera).ToString())));
        // Renta() does not fill the amount each rent gives the owner, which layout 1 reads; here
        // it equals the rent's total.
        for (TAlquilerPagadoProp &r : d.alquileres) r.totalProp = r.total;
        d.items = {{QStringLiteral("Reintegro de gastos"), item}};
        d.total = total;
        d.totalAlquileresProp = total - item;
        // The fees as the owner payment figures them: each rent's commission in cents.
        for (const TAlquilerPagadoProp &r : d.alquileres)
            d.honorarios += Centavos(
                FuncionesCobranzas::CalcularComision(r.Meses(), r.ajusteComision, r.porcComisionFacturable, r.montoAlquilerConDesctos));
        d.totalComision = d.honorarios;
        d.pagarAProp = total - d.honorarios;
        TGeneradorReciboProp g;
        auto l = g.Crear(formato, d);
        const TDocumentoImp doc = l->Imprimir();
        QStringList palabras;
        for (const char *n : {"QRLMontoEnLetras", "QRLSonPesos"})
            if (const TElemento *e = l->Elemento(QString::fromLatin1(n)); e && e->visible) {
                // Layouts differ in what they put into words: the fees, the amount paid or the
                // total. Any of the three will do, but the whole wording has to be there, down to
                // its last word.
                const bool deUnImporte = e->texto.contains(ImporteEnLetras(d.honorarios)) || e->texto.contains(ImporteEnLetras(d.pagarAProp)) ||
                                         e->texto.contains(ImporteEnLetras(total));
                QVERIFY2(deUnImporte, qPrintable(e->texto));
                palabras << e->texto;
            }
        // Layout 8 is the only one with no amount in words; for the others an empty list would
        // mean that nothing was checked.
        QCOMPARE(palabras.isEmpty(), formato == 8);
        for (const QString &p : palabras) QVERIFY2(doc.BuscarTexto(p), qPrintable(p));
        // Revisar() answers a text describing what it found wrong, so an empty one is a pass and a
        // failure explains itself in the output.
        QCOMPARE(ImpresoEnPdf::Revisar(doc, dir.filePath(QStringLiteral("largo.pdf")), {},
                                       {QStringLiteral("QRLMontoEnLetras"), QStringLiteral("QRLSonPesos")}),
                 QString());
        // A long figure is on the page, and the rows listed add up to the
        // total (layout 7 lists the commission too: to what the owner is paid).
        QVERIFY(!ImpresoEnPdf::ImportesImpresos(doc).isEmpty());
        QStringList filas;
        for (const char *n : {"QRDBImporte", "QRM_Importe"})
            for (const TItemImp &i : doc.Items(0, QString::fromLatin1(n))) filas << ImpresoEnPdf::Cifras(i.texto);
        // Layout 7 lists the commission as a negative row, so its rows add up to the total less
        // the fees. Layouts without either amount element give no rows and are not compared.
        if (!filas.isEmpty()) QCOMPARE(ImpresoEnPdf::Suma(filas), formato == 7 ? d.pagarAProp : total);
    }

    // The settlement's summary prints long figures whole and apart.
    void resumenLiquidacionLargo_data()
    {
        QTest::addColumn<QString>("valor");
        for (const ImpresoEnPdf::TImporteLargo &i : ImpresoEnPdf::ImportesLargos()) QTest::newRow(i.nombre) << QString::fromLatin1(i.valor);
    }
    void resumenLiquidacionLargo()
    {
        QFETCH(QString, valor);
        // The expense is a tenth of the income, rounded to cents, so all three totals are long
        // figures as well.
        const Currency total = Currency::Parse(valor), egreso = Centavos(Currency::Escalar(total, 1, 10));
        const auto I = [](Currency c) { return FormatearImporte(c, 2); };
        TDatosResumenLiquidacion d;
        d.propietario = QStringLiteral("Ana Dueña");
        d.mes = 3;
        d.anio = 2024;
        // The long description leaves little room beside the amount, the case in which a text and
        // a figure could run into each other.
        d.ingresos = {{QStringLiteral("Alquiler de la propiedad de la calle San Martín al 100, departamento del piso doce"), total}};
        d.egresos = {{QStringLiteral("Honorarios"), egreso}};
        // The summary receives its totals already formatted and only places them, so the test does
        // the arithmetic and looks for these exact texts.
        d.totalIngresos = I(total);
        d.totalEgresos = I(egreso);
        d.totalACobrar = I(total - egreso);
        const TDocumentoImp doc = TFImpresionLiquidacion(d).Preparar();
        QCOMPARE(ImpresoEnPdf::Revisar(doc, dir.filePath(QStringLiteral("resumen.pdf")), {I(total), I(egreso), I(total - egreso)}), QString());
    }

    void imprimir()
    {
        ParametrosEmpresa.idFormatoImpPagoProp = 10;
        ParametrosEmpresa.CantCopiasReciboProp = 1;
        const int a = ContratoDesde(QDate(2024, 1, 1));
        TDatosReciboProp d = Datos();
        d.alquileres = {Renta(a, 3, 3, 2024, "1000"), Renta(a, 4, 4, 2024, "1000")};
        QStringList impreso;
        // Replaces the printer and notes one letter per document: D if the duplicate label is on
        // it, O otherwise. A one-rent page carries both labels and counts as D.
        ImpresionReciboProp::SetImpresora([&](const TDocumentoImp &doc) { impreso << (doc.BuscarTexto(QStringLiteral("** DUPLICADO **")) ? "D" : "O"); });
        TGeneradorReciboProp g;
        ImpresionReciboProp::Imprimir(g, d, true);
        QCOMPARE(impreso, (QStringList{"O", "D"}));
        impreso.clear();
        // With a single rent the same setting gives the one-rent page, and 40 items plus the rent
        // make the 41 rows of the warning.
        d.alquileres.resize(1);
        for (int i = 0; i < 40; ++i) d.items.push_back({QStringLiteral("Item %1").arg(i), D("1")});
        {
            TGuion guion;
            // The script needs the warning and nothing else; the page is still printed after it,
            // once, although one copy is set.
            guion.s().Esperar(IServicioMensajes::TTipo::Advertencia, QStringLiteral("de 41 renglones."));
            ImpresionReciboProp::Imprimir(g, d, true);
        }
        QCOMPARE(impreso.size(), 1);
        // The replacement holds a reference to the local list, so it has to go before the function
        // returns; a later print would otherwise write to a list that no longer exists.
        ImpresionReciboProp::SetImpresora({});
    }

    // The PDF the user saves is the layout that prints, with the proposed name.
    void guardarPdf()
    {
        ParametrosEmpresa.idFormatoImpPagoProp = 11;
        const int a = ContratoDesde(QDate(2024, 1, 1));
        TDatosReciboProp d = Datos();
        d.alquileres = {Renta(a, 3, 3, 2024, "1000")};
        TGeneradorReciboProp g;
        TGuionConCarpeta guion;
        // Given without an extension: saving has to add it, and the file is read back below as
        // recibo.pdf.
        const QString ruta = dir.filePath(QStringLiteral("Documents/recibo"));
        guion.m->Esperar(IServicioMensajes::TTipo::GuardarArchivo, QString(), 0, ruta);
        QVERIFY(ImpresionReciboProp::GuardarPdf(g, d));
        // The proposed name is checked separately from the one scripted as the person's answer,
        // which is the name the file is saved under.
        QVERIFY(guion.m->propuestos.value(0).endsWith(QStringLiteral("/ReciboPropietario_Marzo_2024.pdf")));
        const QString pdf = TextoDePdf(ruta + QStringLiteral(".pdf"));
        // One rent on layout 11, so the saved page carries both halves, just as the printed one
        // does.
        QVERIFY(pdf.contains(QStringLiteral("** ORIGINAL **")));
        QVERIFY(pdf.contains(QStringLiteral("** DUPLICADO **")));
        QVERIFY(pdf.contains(QStringLiteral("Nro Cta: 7")));
    }
};

HALVORIN_PRUEBA(TstRecibosPropietario)
#include "tst_recibos_propietario.moc"
