// A settlement's printouts: the coupons' due-date lines (one and two due
// dates, rate 0) in both halves, the custom coupon's length and concepts,
// the summary's notes only when there are some, and the statement of
// account of the expense period; read back from the PDF with pdftotext.
#include "Prueba.h"
#include "../frame/ApoyoInformes.h"
#include "BaseDePrueba.h"
#include "FixturaConsorcios.h"
#include "condominiums/rules/ImpresionLiqConsorcio.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "session/Globales.h"
#include "widgets/Impresion.h"
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace ImpresionLiqConsorcio;
using namespace FixturaConsorcio;
namespace Reglas = LiquidacionConsorcioABM;

namespace {
// Serves for amounts, rates and coefficients alike, so the texts may carry more than two decimals,
// as "33.3333" does.
Currency M(const char *t) { return Currency::Parse(QLatin1String(t)); }

// A settlement built in memory, without a database: three units, each with 900 of common expenses
// and 100 of fund, so 1 000 per unit and 3 000 in all. The coefficients add up to 99.9999, not
// 100. Many expected texts below come from these figures, so changing one here means changing them
// too.
TDatos Datos(const char *tasa1, const char *tasa2, bool aplica2, const QString &notas = QString())
{
    TDatos d;
    d.liq.nombreConsorcio = QStringLiteral("Torre Sur");
    d.liq.p.mes = 6;
    d.liq.p.anio = 2024;
    // The expenses are those of May although the settlement is that of June; the printouts are
    // expected to name June as the period.
    d.liq.p.desde = QDate(2024, 5, 1);
    d.liq.p.hasta = QDate(2024, 5, 31);
    d.liq.p.primerVto = QDate(2024, 6, 10);
    d.liq.p.segundoVto = QDate(2024, 6, 15);
    d.liq.interesVto = M(tasa1);
    d.liq.interesVto2 = M(tasa2);
    d.liq.aplicaVto2 = aplica2;
    d.liq.notas = notas;
    for (int i = 0; i < 3; ++i) {
        Reglas::TLinea x;
        x.numero = i + 1;
        x.ubicacion = QStringLiteral("PB - %1").arg(QChar(u'A' + i));
        x.propietario = QStringLiteral("Dueño %1").arg(i + 1);
        x.coeficiente = M("33.3333");
        x.comunes = M("900");
        x.fondo = M("100");
        // Derives the unit's total from its amounts, so it has to run after the last of them is
        // set. Tests that change a line afterwards call it again.
        x.Recalcular();
        d.liq.lineas << x;
    }
    return d;
}

// Collects the text of the items with that name over all the pages, in page order. The size tells
// how many times the item was printed and an empty list that it was not, so callers that use
// first() need at least one.
QStringList TextosDe(const TDocumentoImp &doc, const QString &nombre)
{
    QStringList r;
    for (int p = 0; p < doc.CantidadPaginas(); ++p)
        for (const TItemImp &i : doc.Items(p, nombre)) r << i.texto;
    return r;
}
}

// The printouts are checked at two levels: the prepared document, where items are found by name
// and position, and the text extracted from the PDF, which shows what reaches the paper. The files
// go to a temporary folder that is removed with the test object.
class TstImpresionConsorcio : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Saves the report and returns the text read back from the file. Data rows of one test reuse
    // the same name, each overwriting the file of the previous one.
    QString Pdf(const TReporte &r, const QString &nombre)
    {
        const QString ruta = m_dir.filePath(nombre + QStringLiteral(".pdf"));
        GuardarPDF(r, ruta);
        return TextoDePdf(ruta);
    }

private slots:
    // The expected figures have a point for thousands and a comma for decimals. Fixing the locale
    // before any report is built keeps the machine's own settings from deciding the result.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    void vencimientos_data()
    {
        QTest::addColumn<QString>("tasa1");
        QTest::addColumn<QString>("tasa2");
        QTest::addColumn<bool>("aplica2");
        QTest::addColumn<QStringList>("lineas");
        // Both surcharges are taken on the original 1 000: 3 % gives 1 030 and 5 % gives 1 050.
        // The second is not added on top of the first.
        QTest::newRow("dos vencimientos") << "3" << "5" << true
                                          << QStringList{QStringLiteral("Luego del 10/06/2024 1.030,00"),
                                                         QStringLiteral("Luego del 15/06/2024 1.050,00")};
        // The switch prevails over the rate: 5 % is set, yet no second line is expected.
        QTest::newRow("segundo sin aplicar") << "3" << "5" << false << QStringList{QStringLiteral("Luego del 10/06/2024 1.030,00")};
        // Each due date is judged by its own rate, so a first rate of 0 drops the first line and
        // leaves the second.
        QTest::newRow("solo el segundo") << "0" << "5" << true << QStringList{QStringLiteral("Luego del 15/06/2024 1.050,00")};
        QTest::newRow("tasa 0") << "0" << "0" << true << QStringList{};
        // A tiny rate above zero still gets its line: 0.00125 % of 1 000 is a little over one
        // cent.
        QTest::newRow("mitad al par") << "0.00125" << "0" << false << QStringList{QStringLiteral("Luego del 10/06/2024 1.000,01")};
    }
    void vencimientos()
    {
        QFETCH(QString, tasa1);
        QFETCH(QString, tasa2);
        QFETCH(bool, aplica2);
        QFETCH(QStringList, lineas);
        // The temporary byte arrays live until the end of this full expression, so the pointers
        // stay valid while Datos parses them.
        const TDatos d = Datos(tasa1.toLatin1().constData(), tasa2.toLatin1().constData(), aplica2);
        QStringList vistas;
        // Text and amount are joined to compare wording, figure and order of the lines in one go.
        for (const TLineaVencimiento &v : LineasVencimiento(d.liq, M("1000"))) vistas << v.texto + u' ' + FormatearImporte(v.importe, 2);
        QCOMPARE(vistas, lineas);
        // Both halves of every coupon print them, the PDF too.
        TFImpresionRecibosPropConsorcioStd r(d);
        const TDocumentoImp doc = r.Preparar();
        for (const QString &mitad : {QStringLiteral("O"), QStringLiteral("D")}) {
            // One item per unit in each half, or none when no line applies. The slot holds the
            // first line that is shown, not the first due date: with "solo el segundo" it carries
            // the amount of 15/06.
            QCOMPARE(TextosDe(doc, QStringLiteral("qrlVto1") + mitad).size(), lineas.isEmpty() ? 0 : 3);
            // Splitting "Luego del 10/06/2024 1.030,00" at the spaces, field 3 onwards is
            // "1.030,00": this item holds the amount alone.
            if (!lineas.isEmpty()) QCOMPARE(TextosDe(doc, QStringLiteral("qrlVto1") + mitad).first(), lineas.first().section(u' ', 3));
        }
        const QString texto = Pdf(r, QStringLiteral("cupones"));
        QCOMPARE(texto.count(QStringLiteral("ORIGINAL")), 3);
        QCOMPARE(texto.count(QStringLiteral("DUPLICADO")), 3);
        // Three coupons with two halves make 6 prints of each line, so two due dates give 12 and a
        // rate of 0 gives none.
        QCOMPARE(texto.count(QStringLiteral("Luego del ")), 6 * lineas.size());
        for (const QString &l : std::as_const(lineas)) QVERIFY2(texto.contains(l.section(u' ', 3)), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("Consorcio de Torre Sur")));
        QVERIFY(texto.contains(QStringLiteral("Periodo: Junio de 2024")));
        QVERIFY(texto.contains(QStringLiteral("Porcentual: 33,3333%")));
        QVERIFY(texto.contains(QStringLiteral("Firma o Sello")));
    }

    // Custom coupons of 8 cm with only "Total:": a band of 80 mm with the
    // heading lines, owner, unit and total, no other concept in either half.
    void cuponPersonalizado()
    {
        TOpcionesCupon o;
        // Turns off the concepts and leaves the total, which must still include the amounts that
        // are no longer itemised.
        o.comunes = o.extras = o.fondo = o.otros = o.deudas = o.mora = o.vencimientos = false;
        o.largoCm = 8;
        TFImpresionRecibosPropConsorcioStd r(Datos("3", "5", true), o);
        const TDocumentoImp doc = r.Preparar();
        const QList<TItemImp> cabeceras = doc.Items(0, QStringLiteral("qrlConsorcioO"));
        // The three coupons fit on the first page at this length; the size is checked before the
        // list is indexed.
        QCOMPARE(cabeceras.size(), 3);
        // The distance between the headings of two consecutive coupons is the height of one.
        // Positions are in millimetres, so 8 cm has to give exactly 80.
        QCOMPARE(cabeceras[1].rect.top() - cabeceras[0].rect.top(), 80.0);
        for (const QString &mitad : {QStringLiteral("O"), QStringLiteral("D")}) {
            QCOMPARE(TextosDe(doc, QStringLiteral("qrlPropietario") + mitad).first(), QStringLiteral("Propietario: Dueño 1"));
            QCOMPARE(TextosDe(doc, QStringLiteral("qrlUnidad") + mitad).first(), QStringLiteral("Unidad: PB - A"));
            QCOMPARE(TextosDe(doc, QStringLiteral("qrlTotal") + mitad).first(), QStringLiteral("1.000,00"));
            // The due-date line is missing although both rates are above zero, so it is the option
            // that removes it.
            for (const char *fuera : {"qrlComunes", "qrlFondo", "qrlMora", "qrlVto1"})
                QVERIFY(TextosDe(doc, QLatin1String(fuera) + mitad).isEmpty());
        }
        const QString texto = Pdf(r, QStringLiteral("personalizado"));
        QVERIFY(!texto.contains(QStringLiteral("Exp. Comunes:")));
        QVERIFY(texto.contains(QStringLiteral("TOTAL")));
        // All concepts in 8 cm do not fit: the coupon grows instead of cutting a line.
        TOpcionesCupon todos;
        todos.largoCm = 8;
        TFImpresionRecibosPropConsorcioStd largo(Datos("3", "5", true), todos);
        const TDocumentoImp d2 = largo.Preparar();
        const QList<TItemImp> c2 = d2.Items(0, QStringLiteral("qrlConsorcioO"));
        // Taller coupons may leave fewer on the first page, so two are enough here. The check also
        // guards the access to c2[1], since QVERIFY leaves the test when it fails.
        QVERIFY(c2.size() >= 2);
        QVERIFY(c2[1].rect.top() - c2[0].rect.top() > 80.0);
        // Counted over all the pages: the second due-date line survives in the duplicate half of
        // all three units.
        QCOMPARE(TextosDe(d2, QStringLiteral("qrlVto2D")).size(), 3);
    }

    void notas_data()
    {
        QTest::addColumn<QString>("notas");
        QTest::addColumn<bool>("nota");
        QTest::newRow("vacías") << QString() << false;
        // Notes made only of spaces, tabs and line breaks count as none, so not even the heading
        // is printed.
        QTest::newRow("en blanco") << QStringLiteral("  \n\t ") << false;
        QTest::newRow("con texto") << QStringLiteral("Pintura en julio") << true;
    }
    void notas()
    {
        QFETCH(QString, notas);
        QFETCH(bool, nota);
        TDatos d = Datos("3", "0", false, notas);
        // Asks for four decimals, the same as the coefficients have, so "33,3333%" is expected in
        // full.
        d.decimales = 4;
        TFImpresionLiqConsorcioStandard r(d);
        const QString texto = Pdf(r, QStringLiteral("resumen"));
        QCOMPARE(texto.contains(QStringLiteral("NOTA:")), nota);
        QCOMPARE(texto.contains(QStringLiteral("Pintura en julio")), nota);
        QVERIFY(texto.contains(QStringLiteral("Liquidación de Expensas Torre Sur")));
        QVERIFY(texto.contains(QStringLiteral("Correspondiente al mes de Junio de 2024")));
        QVERIFY(texto.contains(QStringLiteral("33,3333%")));
        // Three times 33.3333; the total is printed as it adds up and not rounded to 100.
        QVERIFY(texto.contains(QStringLiteral("99,9999 %")));
        QVERIFY(texto.contains(QStringLiteral("3.000,00")));
    }

    // The summary shows each coefficient with the decimals it is stored
    // with, the column and its total in one format, whatever fewer decimals
    // the condominium asks for; the total stands apart from the amount
    // beside it.
    void coeficientesDelResumen()
    {
        TDatos d = Datos("3", "0", false);
        // Fewer decimals than the coefficients carry, to check that the request does not shorten
        // them.
        d.decimales = 2;
        // 33.3334 + 33.3333 + 33.3333 is exactly 100, and the common amounts below add up to
        // exactly 100 000. The first unit differs in its last decimal, which would be lost with
        // two decimals.
        const char *coeficientes[] = {"33.3334", "33.3333", "33.3333"};
        const char *comunes[] = {"33333.40", "33333.30", "33333.30"};
        for (int i = 0; i < 3; ++i) {
            d.liq.lineas[i].coeficiente = M(coeficientes[i]);
            d.liq.lineas[i].comunes = M(comunes[i]);
            // Datos gave each unit 100 of fund. Clearing it leaves the unit's total equal to its
            // common expenses.
            d.liq.lineas[i].fondo = Currency();
            d.liq.lineas[i].Recalcular();
        }
        TFImpresionLiqConsorcioStandard r(d);
        // Runs of spaces and line breaks become a single space, so a coefficient and the amount
        // beside it can be searched as one text. If the two were printed touching, there would be
        // no space and the search would fail.
        const QString texto = Pdf(r, QStringLiteral("coeficientes")).simplified();
        for (const char *t : {"33,3334% 33.333,40", "33,3333% 33.333,30", "100,0000 % 100.000,00"})
            QVERIFY2(texto.contains(QLatin1String(t)), qPrintable(QLatin1String(t) + QStringLiteral(" no está en: ") + texto));
        // The full "33,3333%" does not contain this text, so only a coefficient cut to two
        // decimals would make it fail.
        QVERIFY2(!texto.contains(QStringLiteral("33,33%")), qPrintable(texto));
    }

    // The three printouts of a settlement of long figures: every unit's
    // figures, the coefficients and the totals print whole and apart, read
    // back from the PDF; each column of the summary adds up to its total,
    // and the detail's headings print whole.
    void importesLargos_data()
    {
        QTest::addColumn<QString>("impreso");
        QTest::addColumn<QString>("valor");
        // Crosses each printout with each long amount, and the row name carries both so that a
        // failure tells which pair broke.
        for (const char *impreso : {"resumen", "detalle", "cupones"})
            for (const ImpresoEnPdf::TImporteLargo &i : ImpresoEnPdf::ImportesLargos())
                QTest::addRow("%s, %s", impreso, i.nombre) << QString::fromLatin1(impreso) << QString::fromLatin1(i.valor);
    }
    void importesLargos()
    {
        QFETCH(QString, impreso);
        QFETCH(QString, valor);
        // A tenth of the amount, rounded to cents. The fund takes the remainder, so the two add up
        // to the amount again with no cent lost: 1 000 would split into 100 and 900.
        const Currency m = Currency::Parse(valor), decimo = Centavos(Currency::Escalar(m, 1, 10));
        TDatos d = Datos("3", "5", true, QStringLiteral("Se cobra el fondo de reserva"));
        d.liq.nombreConsorcio = QStringLiteral("Torre Sur de la Avenida del Libertador General San Martín");
        // Leaves two units with a coefficient of 50 each, so the summary's coefficient total is
        // 100,00.
        d.liq.lineas.removeLast();
        for (int i = 0; i < d.liq.lineas.size(); ++i) {
            Reglas::TLinea &x = d.liq.lineas[i];
            x.ubicacion = QStringLiteral("Piso 12 Departamento %1 contrafrente").arg(QChar(u'A' + i));
            x.propietario = QStringLiteral("Propietaria de nombre largo número %1").arg(i + 1);
            x.coeficiente = M("50");
            x.comunes = m;
            x.extra = x.deuda = decimo;
            x.fondo = m - decimo;
            // Rounded to cents before it is stored, so that printed figures can add up to the
            // printed total. Unrounded, two thirds of 1 000 would print as 333,33 twice but total
            // 666,67.
            x.otros = Centavos(Currency::Escalar(m, 1, 3));
            x.mora = Centavos(Currency::Escalar(decimo, 1, 7));
            x.Recalcular();
            // The values go by position, so a change in the order of the fields could still
            // compile and put the amounts in other columns.
            d.liq.egresos.append({0, QDate(2024, 5, 10 + i), QStringLiteral("Reparación integral de la fachada y de los balcones del frente"),
                                  m, decimo, m - decimo, Centavos(Currency::Escalar(m, 1, 3))});
        }
        d.ingresos = m;
        std::unique_ptr<TReporte> r;
        if (impreso == QStringLiteral("resumen")) r = std::make_unique<TFImpresionLiqConsorcioStandard>(d);
        else if (impreso == QStringLiteral("detalle")) r = std::make_unique<TFImpresionLiqConsDetallesStandard>(d);
        else r = std::make_unique<TFImpresionRecibosPropConsorcioStd>(d);
        const TDocumentoImp doc = r->Preparar();
        const Reglas::TLinea tot = Totales(d.liq);
        QStringList importes{FormatearImporte(m, 2), FormatearImporte(decimo, 2)};
        // The coupons show figures of one unit each, so the totals of the whole settlement are
        // asked only of the other two printouts.
        if (impreso != QStringLiteral("cupones")) importes << FormatearImporte(tot.comunes, 2) << FormatearImporte(tot.fondo, 2);
        // An empty text means nothing was found wrong. This call also writes largo.pdf, which the
        // next line reads, so the order matters.
        QCOMPARE(ImpresoEnPdf::Revisar(doc, m_dir.filePath(QStringLiteral("largo.pdf")), importes), QString());
        const QString texto = TextoDePdf(m_dir.filePath(QStringLiteral("largo.pdf")));
        if (impreso == QStringLiteral("resumen")) {
            QVERIFY2(ImpresoEnPdf::FaltaImporte(texto, QStringLiteral("100,00")).isEmpty(), qPrintable(texto));
            // Each amount column adds up to the total printed under it.
            for (int c = 3; c <= 9; ++c) {
                QStringList columna;
                // The rows of a column may run over several pages, so all of them are gathered
                // before adding.
                for (int p = 0; p < doc.CantidadPaginas(); ++p)
                    for (const TItemImp &i : doc.Items(p, QStringLiteral("col%1").arg(c))) columna << i.texto;
                const QStringList total = TextosDe(doc, QStringLiteral("tot%1").arg(c));
                // The total has to appear once in the whole document, not once per page.
                QCOMPARE(total.size(), 1);
                // Both sides are worked out from the printed texts and not from the data, so a
                // figure cut or rounded on paper shows up as a difference.
                QCOMPARE(ImpresoEnPdf::Suma(columna), ImpresoEnPdf::ImporteDeTexto(total.first()));
            }
        }
        if (impreso == QStringLiteral("detalle"))
            for (const char *cabecera : {"Monto Comunes", "Monto Extra.", "Monto Fondo", "Monto Otros"})
                QVERIFY2(ImpresoEnPdf::FaltanPalabras(texto, QLatin1String(cabecera)).isEmpty(), cabecera);
    }

    // The statement of account: the period's payments and the owners'
    // current-account credits, less the expenses but the fund, plus the
    // carried balance.
    void estadoDeCuentas()
    {
        // The other tests here work in memory; this one reads a stored settlement, so it opens a
        // database of its own that lasts until the test ends.
        TBaseDePrueba base;
        Sesion::ParametrosEmpresa.verSaldoCtaCteConsorcios = false;
        const int c = Consorcio(QStringLiteral("Estado"));
        const int duena = Persona(QStringLiteral("Dueña"));
        const int u = Unidad(c, 1, duena);
        // The only unit bears the whole of the expenses.
        EjecutarSQL(QStringLiteral("UPDATE CO_UnidadFuncional SET coeficiente = 100 WHERE idUnidadFuncional = :u"), {{QStringLiteral("u"), u}});
        const int g = Gasto(c, QStringLiteral("Limpieza"), QStringLiteral("1000"));
        EjecutarSQL(QStringLiteral("UPDATE CO_Egresos SET montoFondo = 200 WHERE idEgreso = :g"), {{QStringLiteral("g"), g}});
        Reglas::TParametros p{c, QDate(2024, 5, 31), QDate(2024, 5, 1), QDate(2024, 5, 31), 6, 2024, QDate(2024, 6, 10), {}};
        Reglas::TLiquidacion mayo = Reglas::Generar(p);
        // Generar works out the settlement and Asentar stores it, which creates the unit's charge.
        // The query below needs that charge, and finds just one because June has not been settled
        // yet.
        Reglas::Asentar(mayo);
        const int cargo = Valor(QStringLiteral("SELECT idMovimiento FROM CO_Movimientos WHERE idUnidadFuncional = :u"), {{QStringLiteral("u"), u}}).toInt();
        Gasto(c, QStringLiteral("Luz"), QStringLiteral("300"), QDate(2024, 6, 5));
        // The first two payments fall on the first and last day of June and count, 450.50
        // together; the one of 1 July is left out. They are inserted directly, so the payment
        // rules do not check them against the debt.
        for (const auto &[fecha, total] : {std::pair{QDate(2024, 6, 1), "400"}, std::pair{QDate(2024, 6, 30), "50.5"},
                                           std::pair{QDate(2024, 7, 1), "999"}})
            Insertar(QStringLiteral("INSERT INTO CO_PagosMovimiento (idMovimiento, fecha, monto, intereses, total, baseCalInteres, idEmpresa) "
                                    "VALUES (:m, :f, '0', '0', :t, '0', 1) RETURNING idPagoMovimiento"),
                     {{QStringLiteral("m"), cargo}, {QStringLiteral("f"), fecha}, {QStringLiteral("t"), M(total).ToVariant()}});
        // Of these three movements of 25 only the first counts: the second is of type "S" and the
        // third is dated the day before the period starts.
        for (const auto &[tipo, fecha] : {std::pair{"E", QDate(2024, 6, 10)}, std::pair{"S", QDate(2024, 6, 11)}, std::pair{"E", QDate(2024, 5, 31)}})
            Insertar(QStringLiteral("INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, idConsorcio, fecha, concepto, monto, idMoneda, "
                                    "idEmpresa) VALUES (:t, :p, -1, :c, :f, 'Saldo', '25', 1, 1) RETURNING idMovimiento"),
                     {{QStringLiteral("t"), QString::fromLatin1(tipo)}, {QStringLiteral("p"), duena}, {QStringLiteral("c"), c},
                      {QStringLiteral("f"), fecha}});
        Reglas::TParametros junio{c, QDate(2024, 6, 30), QDate(2024, 6, 1), QDate(2024, 6, 30), 7, 2024, QDate(2024, 7, 10), {}};
        Reglas::TLiquidacion l = Reglas::Generar(junio);
        const int id = Reglas::Asentar(l);
        // Sets the carried balance by hand once the settlement is stored. It has to come before
        // Leer, which takes it from the database.
        EjecutarSQL(QStringLiteral("UPDATE CO_Liquidaciones SET saldoAnterior = '-100' WHERE idLiquidacion = :l"), {{QStringLiteral("l"), id}});
        const TDatos d = Leer(id);
        // 400 + 50.50 of payments plus 25 of credit in the current account.
        QCOMPARE(d.ingresos, M("475.5"));
        QCOMPARE(ResultadoEstado(d), M("75.5")); // 475.50 - 300 - 100
        TFImpresionLiqConsDetallesStandard r(d);
        const QString texto = Pdf(r, QStringLiteral("detalle"));
        QVERIFY(texto.contains(QStringLiteral("Detalles de liquidación Estado")));
        QVERIFY(texto.contains(QStringLiteral("Egresos: Desde: 01/06/2024 - Hasta: 30/06/2024")));
        QVERIFY(texto.contains(QStringLiteral("TOTAL INGRESOS: 475,50")));
        QVERIFY(texto.contains(QStringLiteral("ESTADO DE CUENTAS")));
        QVERIFY(texto.contains(QStringLiteral("75,50")));
        QVERIFY(texto.contains(QStringLiteral("-300,00")));
        QVERIFY(texto.contains(QStringLiteral("Luz")));
        // An id that matches no settlement raises an error instead of returning empty data.
        QVERIFY_THROWS_EXCEPTION(EZupel, Leer(id + 1000));
    }
};

HALVORIN_PRUEBA(TstImpresionConsorcio)
#include "tst_impresion_consorcio.moc"
