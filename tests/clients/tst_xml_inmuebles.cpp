// The portal ads file and the printed property list: the shape of the file
// checked by xmllint (well-formed, XPath counts), the rules of its values,
// the filter, and that cancelling or failing writes no file.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaInmuebles.h"
#include "MensajesGuionados.h"
#include "clients/rules/InmueblesToXml.h"
#include "clients/windows/InmueblesToXml.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {
using Tipo = IServicioMensajes::TTipo;

// The fixture creates the row and a separate UPDATE sets the description, so a case can store
// exactly what it passes, such as a null string or a control character. The returned id is what
// the tests later look for as the ID of an AD.
int Inmueble(const QString &codigo, int tipo, const QVariant &descripcion, int archivado = 0)
{
    FixturaInmuebles::TDatos d;
    d.codigo = codigo;
    d.idTipo = tipo;
    d.archivado = archivado;
    const int id = FixturaInmuebles::Inmueble(d);
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET descripcion = :d WHERE idInmueble = :i"),
                {{QStringLiteral("d"), descripcion}, {QStringLiteral("i"), id}});
    return id;
}

// The photo belongs to company 1, the same number that ends the image address expected in
// archivo(). With publicar at 0 the row exists but must not come out as an IMAGE_URL.
void Foto(int inmueble, const QString &ruta, int publicar = 1)
{
    EjecutarSQL(QStringLiteral("INSERT INTO Imagenes (idInmueble, ruta, publicarEnWeb, idEmpresa) VALUES (:i, :r, :p, 1)"),
                {{QStringLiteral("i"), inmueble}, {QStringLiteral("r"), ruta}, {QStringLiteral("p"), publicar}});
}

// Answers of xmllint: empty when the file is well formed, else its complaint.
QString Malformado(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), ruta});
    // A false result covers both a timeout after 30 seconds and a process that never started. The
    // text returned then is not empty, so the caller's comparison with an empty string fails and
    // shows the reason.
    if (!p.waitForFinished(30000)) return QStringLiteral("xmllint no respondió");
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

QString XPath(const QString &ruta, const QString &expresion)
{
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expresion, ruta});
    p.waitForFinished(30000);
    // Only standard output is read, so a failed query gives an empty string. Each expected value
    // in archivo_data() has some text, so such a failure can't pass for a match. Trimming drops
    // the line end after the result.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
}

class TstXmlInmuebles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // When initTestCase fails, Qt Test runs none of the other functions, so a machine without
        // the tool gets this one message instead of a failure for each row.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty(), "falta xmllint (libxml2-utils)");
    }

    // The property list hands over its search criteria; the export filters
    // by the same type, place, owner, state and prices.
    void filtroDesdeLaLista()
    {
        TFiltrosInmuebles c = GetCriteriosPorDefecto();
        c.idTipoInmueble = 3;
        c.idLocalidad = 7;
        c.idEstado = -1;
        c.rangoDePrecios = true;
        c.precioDesde = Currency::FromInt(1000);
        c.archivados = true;
        // Here the criteria travel as one object under a single key; archivo() feeds the same
        // function loose keys such as idTipo or archivados. Both forms have to keep working.
        const TFiltroListadoInmuebles f =
            TFiltroListadoInmuebles::DesdeMapa({{QStringLiteral("criterios"), QVariant::fromValue(c)}, {QStringLiteral("pdf"), true}});
        QCOMPARE(f.idTipo, 3);
        QCOMPARE(f.idLocalidad, 7);
        QCOMPARE(f.idEstado, -1);
        QVERIFY(f.rangoPrecios);
        QCOMPARE(f.precioDesde, Currency::FromInt(1000));
        QVERIFY(f.archivados);
    }

    void categoria_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<int>("categoria");
        // The type decides first: a lot gives 410 and a shop or office 368, whatever the
        // operation. Renting matters for the department, which gives 363, while an unlisted type
        // such as Campo stays at 367 even when rented. Upper and lower case count as equal.
        QTest::newRow("lote") << "Lote" << "Venta" << 410;
        QTest::newRow("lote minúsculas") << "lote" << "Alquiler" << 410;
        QTest::newRow("local") << "Local" << "Alquiler" << 368;
        QTest::newRow("oficina") << "OFICINA" << "Venta" << 368;
        QTest::newRow("casa en venta") << "Casa" << "Venta" << 367;
        QTest::newRow("departamento en alquiler") << "departamento" << "alquiler" << 363;
        QTest::newRow("casa sin operación") << "Casa" << "" << 367;
        QTest::newRow("otro tipo") << "Campo" << "Alquiler" << 367;
    }
    void categoria()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, operacion);
        QFETCH(int, categoria);
        QCOMPARE(InmueblesToXml::Categoria(tipo, operacion), categoria);
    }

    void valores_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("salida");
        // The literal is cut in pieces because a hexadecimal escape takes every hex digit that
        // follows: written together, \x01b would be read as one character and the b would be lost.
        QTest::newRow("controles fuera") << QStringLiteral("a\x01" "b\x1b" "c") << QStringLiteral("abc");
        // Tab, line feed and carriage return are the only characters below 0x20 that XML 1.0
        // admits, so they must survive the filter.
        QTest::newRow("saltos y tabs quedan") << QStringLiteral("a\tb\nc\r") << QStringLiteral("a\tb\nc\r");
        QTest::newRow("no caracteres") << QString(QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF)) << QStringLiteral("x");
        // The emoji takes two UTF-16 units, so a filter that works unit by unit must not drop
        // either half.
        QTest::newRow("acentos y emoji") << QStringLiteral("Año 😀") << QStringLiteral("Año 😀");
    }
    void valores()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, salida);
        QCOMPARE(InmueblesToXml::TextoXml(entrada), salida);
    }

    void precio()
    {
        // The decimal sign follows the default locale, which is global to the process. With this
        // one 150000.5000 becomes 150000,5: trailing zeros go and no thousands separator appears.
        // A null price gives 0.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        QCOMPARE(InmueblesToXml::Precio(QStringLiteral("150000.5000")), QStringLiteral("150000,5"));
        QCOMPARE(InmueblesToXml::Precio(QStringLiteral("0")), QStringLiteral("0"));
        QCOMPARE(InmueblesToXml::Precio(QVariant()), QStringLiteral("0"));
        QLocale::setDefault(QLocale::c());
        QCOMPARE(InmueblesToXml::Precio(QStringLiteral("1234.2500")), QStringLiteral("1234.25"));
    }

    // One database, every shape the portal cares about.
    void archivo_data()
    {
        QTest::addColumn<QVariantMap>("filtro");
        QTest::addColumn<QString>("xpath");
        QTest::addColumn<QString>("esperado");
        const QVariantMap todos;
        // The names starting with @ stand for ids that exist only once archivo() has inserted its
        // rows, and are replaced there. Both ADs of a property share its ID, so the position, [1]
        // or [2], tells its operations apart.
        QTest::newRow("venta y alquiler: dos AD con un ID") << todos << "count(/ADS/AD[ID='@venta'])" << "2";
        QTest::newRow("sus precios") << todos << "string(/ADS/AD[ID='@venta'][2]/PRICE)" << "250000";
        QTest::newRow("sus categorías") << todos << "string(/ADS/AD[ID='@venta'][1]/CATEGORY)" << "363";
        QTest::newRow("sin operación: un AD") << todos << "count(/ADS/AD[ID='@sinop'])" << "1";
        QTest::newRow("sin operación: precio 0") << todos << "string(/ADS/AD[ID='@sinop']/PRICE)" << "0";
        QTest::newRow("sin fotos: solo el logo") << todos << "count(/ADS/AD[ID='@sinop']/IMAGE_URL)" << "1";
        // Two published photos plus the logo make three; the third photo is stored with
        // publicarEnWeb at 0 and is left out.
        QTest::newRow("fotos publicadas") << todos << "count(/ADS/AD[ID='@venta'][1]/IMAGE_URL)" << "3";
        QTest::newRow("url de foto") << todos << "string(/ADS/AD[ID='@venta'][1]/IMAGE_URL[2])" << "@base/CA1/frente.jpg";
        QTest::newRow("descripción vacía") << todos << "string(/ADS/AD[ID='@sinop']/DESCRIPTION)" << "null";
        QTest::newRow("control quitado") << todos << "string(/ADS/AD[ID='@venta'][1]/DESCRIPTION)" << "Linda casa";
        QTest::newRow("archivado fuera") << todos << "count(/ADS/AD[ID='@archivado'])" << "0";
        QTest::newRow("archivado pedido") << QVariantMap{{QStringLiteral("archivados"), true}} << "count(/ADS/AD[ID='@archivado'])" << "1";
        QTest::newRow("-2 lista el alquiler de una venta") << QVariantMap{{QStringLiteral("idOperacion"), -2}} << "count(/ADS/AD)" << "2";
        // No property has type 5, yet archivo() still demands a well-formed file, so the root
        // element has to be written even without ads.
        QTest::newRow("ninguno") << QVariantMap{{QStringLiteral("idTipo"), 5}} << "count(/ADS/*)" << "0";
        QTest::newRow("título") << todos << "string(/ADS/AD[ID='@venta'][2]/TITLE)" << "CA1| Empresa modelo Venta Casa en San Martín 123";
    }
    void archivo()
    {
        QFETCH(QVariantMap, filtro);
        QFETCH(QString, xpath);
        QFETCH(QString, esperado);
        TBaseDePrueba base;
        // The space after \x07 ends the escape; the c and a of casa are hex digits and would
        // otherwise be taken into it.
        const int venta = Inmueble(QStringLiteral("CA1"), 1, QStringLiteral("Linda\x07 casa"));
        FixturaInmuebles::Operacion(venta, 1, QStringLiteral("90000"));
        FixturaInmuebles::Operacion(venta, 2, QStringLiteral("250000"));
        // One path has Windows separators and the others have slashes. From this one the expected
        // address keeps just the folder and file name, CA1/frente.jpg, after the company's base.
        Foto(venta, QStringLiteral("C:\\Halvorin\\Imagenes\\CA1\\frente.jpg"));
        Foto(venta, QStringLiteral("/datos/Imagenes/CA1/fondo.jpg"));
        Foto(venta, QStringLiteral("/datos/Imagenes/CA1/privada.jpg"), 0);
        const int sinOp = Inmueble(QStringLiteral("CA2"), 1, QString());
        const int archivado = Inmueble(QStringLiteral("CA3"), 1, QStringLiteral("x"), 1);
        const QString ruta = base.Carpeta() + QStringLiteral("/inmuebles.xml");
        const int cantidad = InmueblesToXml::ExportarArchivo(TFiltroListadoInmuebles::DesdeMapa(filtro), ruta);
        // Zero is a valid count, as in the row whose filter matches nothing.
        QVERIFY(cantidad >= 0);
        QCOMPARE(Malformado(ruta), QString());
        xpath.replace(QStringLiteral("@venta"), QString::number(venta)).replace(QStringLiteral("@sinop"), QString::number(sinOp))
            .replace(QStringLiteral("@archivado"), QString::number(archivado));
        esperado.replace(QStringLiteral("@base"), ParametrosEmpresa.UrlImagenesEmpresas + QStringLiteral("1"));
        QCOMPARE(XPath(ruta, xpath), esperado);
    }

    void listaPdfIncluyeArchivados()
    {
        TBaseDePrueba base;
        const int archivado = Inmueble(QStringLiteral("CA3"), 1, QStringLiteral("x"), 1);
        const QList<QVariantMap> filas = ListaInmueblesPDF::Filas({});
        // value(0) on an empty list gives an empty map, so a missing row fails the comparison with
        // 0 instead of crashing. The key is lower case because map lookups distinguish case.
        QCOMPARE(filas.value(0).value(QStringLiteral("idinmueble")).toInt(), archivado);
    }

    // The save dialog comes first: cancelled, nothing is written nor said;
    // confirmed, the count is reported.
    void dialogo_data()
    {
        QTest::addColumn<bool>("confirmar");
        QTest::newRow("cancelar") << false;
        QTest::newRow("guardar") << true;
    }
    void dialogo()
    {
        QFETCH(bool, confirmar);
        TBaseDePrueba base;
        const QString ruta = base.Carpeta() + QStringLiteral("/salida.xml");
        TGuion g;
        // An empty path as the scripted answer stands for cancelling the dialog. The answers must
        // be queued before AFormatoOLXExecute() asks for them.
        g.s().Esperar(Tipo::GuardarArchivo, QString(), 0, confirmar ? ruta : QString());
        // The database has no properties, so the confirmed export reports 0 and must still leave a
        // well-formed file.
        if (confirmar) g.s().Esperar(Tipo::Informacion, QStringLiteral("Se exportaron :0 Inmuebles"));
        TFInmueblesToXml d;
        d.Inicializar({});
        d.AFormatoOLXExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QCOMPARE(QFileInfo::exists(ruta), confirmar);
        if (confirmar) QCOMPARE(Malformado(ruta), QString());
    }

    void fallaSinArchivoAMedias()
    {
        TBaseDePrueba base;
        // The parent folders don't exist, so the file can't be opened for writing and the export
        // has to throw rather than return a count.
        const QString ruta = base.Carpeta() + QStringLiteral("/no/existe/inmuebles.xml");
        QVERIFY_THROWS_EXCEPTION(std::exception, InmueblesToXml::ExportarArchivo({}, ruta));
        QVERIFY(!QFileInfo::exists(ruta));
    }
};

HALVORIN_PRUEBA(TstXmlInmuebles)
#include "tst_xml_inmuebles.moc"
