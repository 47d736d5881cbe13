// The generic receipt: its four layouts checked on the laid-out pages, the
// issuer's heading (company or collecting entity), the logo (local file,
// download with an encoded name, time-out without re-entry) and the PDF.
#include "Prueba.h"
#include "ApoyoInformes.h"
#include "widgets/ZupelFloatEdit.h"
#include "BaseDePrueba.h"
#include "db/Consulta.h"
#include "base/EnLetras.h"
#include "base/Error.h"
#include "report/FormatosComprobante.h"
#include "base/Funciones.h"
#include "base/Idioma.h"
#include "session/Globales.h"
#include "windows/ImpresionGenerica.h"
#include "widgets/VistaPrevia.h"
#include "VistaCapturada.h"
#include <QApplication>
#include "ServidorPython.h"
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// Fills receipts through the dialog or the generator, lays them out and looks up what was printed
// by element name, or reads it back from the saved PDF. The database, the logo files and the local
// image server are set up once; init puts the company, the layout number and the logo waits back
// before each test and data row, so tests change those globals freely. File dialogs and messages
// are answered by a script, whose answers have to be queued before the action that asks for them
// is triggered.
constexpr double MitadDeHoja = 10 + TFImpresionFormatoGenericoDoble::AltoMitad; // page mm where the duplicate starts

// The text an element printed (empty when it printed none).
QString Texto(const TDocumentoImp &d, const QString &nombre)
{
    // Takes the first text item of that name on the first page; images and other items of the same
    // name are passed over.
    for (const TItemImp &i : d.Items(0, nombre))
        if (i.tipo == TItemImp::TTipo::Texto) return i.texto;
    // An element printed with an empty text gives the same answer as a missing one, so tests for
    // absence use Hay instead.
    return {};
}

// Tells which layout was built by its class. A dynamic_cast also succeeds on a derived class, so
// TFImpresionFormatoGenerico is tried last: a layout derived from it would still get its own
// number. The 0 at the end equals no expected value and makes the comparison fail.
int NumeroDeFormato(const TFormatoComprobante *f)
{
    if (dynamic_cast<const TFImpresionFormatoGenericoDoble *>(f)) return 5;
    if (dynamic_cast<const TFImpresionGenericaFD *>(f)) return 4;
    if (dynamic_cast<const TFImpresionGenericaFG *>(f)) return 2;
    if (dynamic_cast<const TFImpresionFormatoGenerico *>(f)) return 1;
    return 0;
}

// Counts items of whatever kind, so it serves for the logo images as well as for texts.
bool Hay(const TDocumentoImp &d, const QString &nombre) { return !d.Items(0, nombre).isEmpty(); }

// Builds the expected amount with the program's own formatter, so these checks cover which amount
// is printed and where, not the separators chosen.
QString Importe(const char *monto) { return FormatearImporte(Currency::Parse(QString::fromLatin1(monto)), 2); }

void EscribirJpeg(const QString &ruta)
{
    // QImage::save does not create folders, and the server's copy goes several levels down.
    QDir().mkpath(QFileInfo(ruta).path());
    // logoLocalYDescargado expects this same 120 x 60 size in the laid-out page.
    QImage img(120, 60, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    QVERIFY(img.save(ruta, "JPG"));
}
}

// The tests share one database, one temporary folder and one image server. The folder is both the
// user's home, where Documents is proposed for saving, and the place of the logos and the PDFs
// written.
class TstComprobante : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> base;
    QTemporaryDir dir;
    TServidorPython http;

    // A receipt dialog as the callers fill it.
    void Llenar(TFImpresionGenerica &g)
    {
        g.SetDestinatario(QStringLiteral("Juan Pérez"), QStringLiteral("Av. Siempreviva 742"), QStringLiteral("Funes"));
        // The amount is negative on purpose: the receipts must print 1234.56 without the sign, in
        // figures and in words.
        g.SetDatos(QStringLiteral("Alquiler de cochera\nMarzo 2024"), QDate(2024, 3, 15), Currency::Parse(QStringLiteral("-1234.56")));
        g.SetMoneda(QStringLiteral("Pesos"));
    }

private slots:
    void initTestCase()
    {
        // The home folder is redirected before anything asks for it, so the save dialog proposes a
        // Documents folder inside the temporary one. That folder is created just below.
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Documents")));
        base = std::make_unique<TBaseDePrueba>();
        // Company and entities both point to locality 5000 and province 22, which is how their
        // headings come to read "Rosario | Santa Fe".
        EjecutarSQL(QStringLiteral("INSERT INTO Localidades (idLocalidad, Nombre, idProvincia) VALUES (5000, 'Rosario', 22)"));
        // The last entity inserted below belongs to company 2, so that company has to exist first.
        EjecutarSQL(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre) VALUES (2, 'Otra')"));
        const QString entidad = QStringLiteral(
            "INSERT INTO EntidadesRecaudadoras (nombre, razonSocial, direccion, telefonos, cuit, idCondIva, codPostal, idLocalidad, "
            "idProvincia, horarios, dias, enteFiscal, idEmpresa) VALUES (:n, :r, 'Córdoba 1500', '341-555', '30-99999999-7', 'RM', "
            "'2000', 5000, 22, '8 a 12', 'Lun a Sáb', :fiscal, :empresa)");
        // Only the first two entities may be offered: the third has enteFiscal 0 and the fourth
        // belongs to company 2. The lower-case "cobranzas" is there to test the order of the list.
        for (const auto &[n, r, fiscal, empresa] : {std::tuple{"cobranzas", "Cobranzas del Litoral SA", 1, 1},
                                                    std::tuple{"Zona Norte", "Zona Norte SRL", 1, 1},
                                                    std::tuple{"No fiscal", "No fiscal SA", 0, 1},
                                                    std::tuple{"De otra empresa", "Ajena SA", 1, 2}})
            EjecutarSQL(entidad, {{QStringLiteral("n"), QString::fromUtf8(n)}, {QStringLiteral("r"), QString::fromUtf8(r)},
                                  {QStringLiteral("fiscal"), fiscal}, {QStringLiteral("empresa"), empresa}});
        // The path under "web" repeats the one in the logo's address, 1/Logo/name. The spaces and
        // the "#" in the name only reach the server if they are encoded.
        EscribirJpeg(dir.filePath(QStringLiteral("web/1/Logo/logo de la empresa#1.jpg")));
        EscribirJpeg(dir.filePath(QStringLiteral("logo local.jpg")));
        // Iniciar returns the reason for a failure, or an empty text once the server is started.
        const QString e = http.Iniciar(QStringLiteral("servidor_http.py"), {QStringLiteral("--carpeta"), dir.filePath(QStringLiteral("web"))});
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }
    // The database is closed and removed here, at the end of the run, instead of whenever the test
    // object is destroyed.
    void cleanupTestCase() { base.reset(); }

    void init()
    {
        // This is the session's own company object, not a copy: what is set here is what the
        // receipts print.
        TEmpresa &e = *Sesion::EmpresaActual;
        e.Nombre = QStringLiteral("Inmobiliaria Ñandú");
        e.direccion = QStringLiteral("San Martín 100");
        e.telefonos = QStringLiteral("4000-000");
        e.codPostal = QStringLiteral("2000");
        e.idLocalidad = 5000;
        e.idProvincia = 22;
        e.horarios = QStringLiteral("9 a 18");
        e.dias = QStringLiteral("Lun a Vie");
        e.CUIT = QStringLiteral("30-12345678-9");
        // Two blanks, not an empty text: a value of blanks only must also leave its line out of
        // the heading.
        e.ingBrutos = QStringLiteral("  ");
        e.inicioActividad = QStringLiteral("01/01/2000");
        e.idcondIva = QStringLiteral("RI");
        e.rutalogo.clear();
        ParametrosEmpresa.idFormatoImpGenerica = 5;
        ParametrosEmpresa.UrlImagenesEmpresas = http.Url(QStringLiteral("/"));
        // Restores the longer waits, since logoQueNoLlegaNoBloqueaNiReentra shortens them to 1 and
        // 2.
        Logo::SetEspera(5, 15);
    }

    // Numbers without a layout of their own, here 0, 3 and 7, fall back to layout 1 instead of
    // failing.
    void formatoSegunParametro_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<int>("diseno");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3 es el 1") << 3 << 1;
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("5") << 5 << 5;
        QTest::newRow("7 es el 1") << 7 << 1;
        QTest::newRow("0 es el 1") << 0 << 1;
    }
    void formatoSegunParametro()
    {
        QFETCH(int, formato);
        QFETCH(int, diseno);
        ParametrosEmpresa.idFormatoImpGenerica = formato;
        // The generator is used without the dialog and without data: even an empty receipt must
        // take exactly one page.
        TGeneradorComprobante g;
        const auto f = g.Armar();
        QCOMPARE(NumeroDeFormato(f.get()), diseno);
        QCOMPARE(f->Preparar().CantidadPaginas(), 1);
    }

    void doble()
    {
        TFImpresionGenerica g;
        Llenar(g);
        g.SetNroRecibo(QStringLiteral("0001-00000042"));
        // Layout 5 comes from init. It prints the receipt twice on one page, and the element names
        // of each copy end in 1 or 2.
        const TDocumentoImp d = g.PrepararComprobante();
        QCOMPARE(d.CantidadPaginas(), 1);
        // The two spaces before "con" are part of the text produced, and the comparison is exact.
        const QString letras = QStringLiteral("Pesos un mil doscientos treinta y cuatro  con 56/100");
        for (int n = 1; n <= 2; ++n) {
            const QString s = QString::number(n);
            QCOMPARE(Texto(d, "qrlNombreEmpresa" + s), QStringLiteral("Inmobiliaria Ñandú"));
            QCOMPARE(Texto(d, "qrlDireccionEmpresa" + s), QStringLiteral("San Martín 100 | Tel: 4000-000"));
            QCOMPARE(Texto(d, "qrlLocalidadEmpresa" + s), QStringLiteral("(2000) Rosario | Santa Fe | 9 a 18 | Lun a Vie"));
            QCOMPARE(Texto(d, "qrlCondIva" + s), QStringLiteral("IVA Responsable Inscripto"));
            QCOMPARE(Texto(d, "qrlCuit" + s), QStringLiteral("C.U.I.T : 30-12345678-9"));
            QCOMPARE(Texto(d, "qrlInicioActividades" + s), QStringLiteral("Inicio de actividades : 01/01/2000"));
            QVERIFY(!Hay(d, "qrlIngBrutos" + s)); // blank: no line
            QCOMPARE(Texto(d, "qrlX" + s), QStringLiteral("X"));
            QCOMPARE(Texto(d, "qrlRecibo" + s), QStringLiteral("RECIBO"));
            QCOMPARE(Texto(d, "qrlNoValido" + s), QStringLiteral("DOCUMENTO NO VALIDO COMO FACTURA"));
            QCOMPARE(Texto(d, "qrlNroRecibo" + s), QStringLiteral("Nº 0001-00000042"));
            QCOMPARE(Texto(d, "qrlFecha" + s), QStringLiteral("15/03/2024"));
            QCOMPARE(Texto(d, "qrlSenior" + s), QStringLiteral("Juan Pérez"));
            QCOMPARE(Texto(d, "qrlDomicilio" + s), QStringLiteral("Av. Siempreviva 742"));
            QCOMPARE(Texto(d, "qrlLocalidad" + s), QStringLiteral("Funes"));
            QCOMPARE(Texto(d, "qrlMontoEnLetras" + s), letras);
            QCOMPARE(Texto(d, "qrlConcepto" + s), QStringLiteral("Alquiler de cochera\nMarzo 2024"));
            // The concept spans two lines and may be long, so it must be laid out with word wrap;
            // without that flag a long line would not break.
            QVERIFY(d.Items(0, "qrlConcepto" + s).first().alineacion & Qt::TextWordWrap);
            QCOMPARE(Texto(d, "qrlMoneda" + s), QStringLiteral("Pesos"));
            QCOMPARE(Texto(d, "qrlTotal" + s), Importe("1234.56")); // without its sign
            QCOMPARE(Texto(d, "lblFirma" + s), QStringLiteral("Firma y aclaración"));
        }
        QCOMPARE(Texto(d, "qrlCopia1"), QStringLiteral("** ORIGINAL **"));
        QCOMPARE(Texto(d, "qrlCopia2"), QStringLiteral("** DUPLICADO **"));
        // Every item of the original stands on the upper half, the duplicate's on the lower.
        for (const TItemImp &i : d.Pagina(0).items) {
            // The half is told from the last character of the name. An original reaching below the
            // middle, or a duplicate starting above it, would be cut apart wrongly when the sheet
            // is halved.
            if (i.nombre.endsWith(u'1')) QVERIFY2(i.rect.bottom() <= MitadDeHoja, qPrintable(i.nombre));
            if (i.nombre.endsWith(u'2')) QVERIFY2(i.rect.top() >= MitadDeHoja, qPrintable(i.nombre));
        }
        // The same layout without a receipt number shows none.
        g.SetNroRecibo(QString());
        // The same dialog is laid out again, which shows that the number is read at each
        // preparation and not kept from the first.
        QVERIFY(!Hay(g.PrepararComprobante(), QStringLiteral("qrlNroRecibo1")));
    }

    void dobleEnBlanco()
    {
        TFImpresionGenerica g;
        Llenar(g);
        g.MostrarOpcionEnBlanco();
        g.CB_DatosEnBlanco->setChecked(true);
        const TDocumentoImp d = g.PrepararComprobante();
        QCOMPARE(d.CantidadPaginas(), 1);
        // The dialog still holds all the data from Llenar, so their absence is due to the ticked
        // box alone.
        for (const char *dato : {"qrlSenior", "qrlDomicilio", "qrlLocalidad", "qrlFecha", "qrlTotal", "qrlMontoEnLetras"})
            for (int n = 1; n <= 2; ++n) QVERIFY2(!Hay(d, QLatin1String(dato) + QString::number(n)), dato);
        // The labels, the title, the company's name and the copy marks stay, so the sheet can be
        // filled in by hand.
        for (const char *rotulo : {"lblSenior", "lblDomicilio", "lblLocalidad", "lblFecha", "lblSuma", "lblTotal", "qrlRecibo",
                                   "qrlNombreEmpresa", "qrlCopia"})
            for (int n = 1; n <= 2; ++n) QVERIFY2(Hay(d, QLatin1String(rotulo) + QString::number(n)), rotulo);
        // Unticked, the data print again.
        g.CB_DatosEnBlanco->setChecked(false);
        QCOMPARE(Texto(g.PrepararComprobante(), QStringLiteral("qrlSenior2")), QStringLiteral("Juan Pérez"));
    }

    void encabezadoDeEntidad()
    {
        TFImpresionGenerica g;
        Llenar(g);
        g.MostrarRecaudadoras();
        QStringList lista;
        for (int i = 0; i < g.DBMREcaudadora->count(); ++i) lista << g.DBMREcaudadora->itemText(i);
        // The agency comes first and the entities follow in alphabetical order. A plain comparison
        // of character codes would put "Zona Norte" before "cobranzas", because 'Z' (90) is lower
        // than 'c' (99).
        QCOMPARE(lista, (QStringList{"  -- INMOBILIARIA --", "cobranzas", "Zona Norte"})); // without regard to case
        // The agency's entry carries -2 instead of an entity's id. It is the one selected at
        // first, so the company's heading prints until another is chosen.
        QCOMPARE(g.DBMREcaudadora->currentData().toInt(), -2);
        QCOMPARE(Texto(g.PrepararComprobante(), QStringLiteral("qrlNombreEmpresa2")), QStringLiteral("Inmobiliaria Ñandú"));
        // Position 1 is "cobranzas", the first entity after the agency.
        g.DBMREcaudadora->setCurrentIndex(1);
        const TDocumentoImp d = g.PrepararComprobante();
        for (const QString &s : {QStringLiteral("1"), QStringLiteral("2")}) {
            QCOMPARE(Texto(d, "qrlNombreEmpresa" + s), QStringLiteral("Cobranzas del Litoral SA"));
            QCOMPARE(Texto(d, "qrlDireccionEmpresa" + s), QStringLiteral("Córdoba 1500 | Tel: 341-555"));
            QCOMPARE(Texto(d, "qrlLocalidadEmpresa" + s), QStringLiteral("(2000) Rosario | Santa Fe | 8 a 12 | Lun a Sáb"));
            QCOMPARE(Texto(d, "qrlCondIva" + s), QStringLiteral("Responsable Monotributo"));
            QCOMPARE(Texto(d, "qrlCuit" + s), QStringLiteral("C.U.I.T : 30-99999999-7"));
            // The company does have a starting date, set by init. The line must vanish, not show
            // the company's date under the entity's name.
            QVERIFY(!Hay(d, "qrlInicioActividades" + s));
        }
        // An entity of another company is never printed, even when asked for by id.
        const int ajena = TConsulta(QStringLiteral("SELECT idRecaudadora FROM EntidadesRecaudadoras WHERE idEmpresa = 2")).Escalar().toInt();
        // The id exists in the table, so the empty result comes from the check on the company and
        // not from a missing row.
        QVERIFY(!EmisorRecaudadora(ajena).has_value());
        // The agency's own -2 gives no entity either.
        QVERIFY(!EmisorRecaudadora(-2).has_value());
    }

    void encabezadoAlternativo()
    {
        TFImpresionGenerica g;
        Llenar(g);
        // Replaces the recipient set by Llenar with one that has no locality; with "Funes" still
        // there the fallback checked below would not be reached.
        g.SetDestinatario(QStringLiteral("Unidad 4B"), QStringLiteral("Mitre 55"), QString());
        g.SetUsarEncabezadoAlternativo(true);
        g.SetEncabezadoAlternativo(QStringLiteral("Consorcio Edificio Sol"));
        // The logo file exists, so its absence from the page can only come from the alternative
        // heading.
        Sesion::EmpresaActual->rutalogo = dir.filePath(QStringLiteral("logo local.jpg"));
        const TDocumentoImp d = g.PrepararComprobante();
        for (const QString &s : {QStringLiteral("1"), QStringLiteral("2")}) {
            QCOMPARE(Texto(d, "qrlNombreEmpresa" + s), QStringLiteral("Consorcio Edificio Sol"));
            for (const char *oculto : {"imgLogo", "qrlCondIva", "qrlCuit", "qrlInicioActividades"})
                QVERIFY2(!Hay(d, QLatin1String(oculto) + s), oculto);
            // With both names at hand the agency's locality is used only when the recipient's is
            // blank; otherwise the recipient's own prints, as in doble.
            QCOMPARE(Texto(d, "qrlLocalidad" + s), QStringLiteral("Rosario")); // the agency's, the recipient's being blank
            QCOMPARE(Texto(d, "qrlDireccionEmpresa" + s), QStringLiteral("San Martín 100 | Tel: 4000-000"));
        }
    }

    void formatoUno()
    {
        // Layout 1 prints a single copy, so its element names carry no 1 or 2 at the end.
        ParametrosEmpresa.idFormatoImpGenerica = 1;
        TFImpresionGenerica g;
        Llenar(g);
        // A large sale prints its amount in words too.
        g.SetDatos(QStringLiteral("Venta"), QDate(2024, 3, 15), Currency::Parse(QStringLiteral("150000000")));
        const TDocumentoImp d = g.PrepararComprobante();
        QCOMPARE(Texto(d, QStringLiteral("QRLTitulo")), QStringLiteral("Comprobante"));
        QCOMPARE(Texto(d, QStringLiteral("qrlEmpresaTitulo")), QStringLiteral("Inmobiliaria Ñandú"));
        QCOMPARE(Texto(d, QStringLiteral("qrlEmpresa")), QStringLiteral("Inmobiliaria Ñandú"));
        QCOMPARE(Texto(d, QStringLiteral("qrlTelefonos")), QStringLiteral("Tel: 4000-000"));
        // A whole amount has no "con .../100" part, but the blank after "millones" stays in the
        // text and is compared too.
        QCOMPARE(Texto(d, QStringLiteral("qrlMontoEnLetras")), QStringLiteral("Pesos ciento cincuenta millones "));
        QCOMPARE(Texto(d, QStringLiteral("qrlTotal")), Importe("150000000"));
        QCOMPARE(Texto(d, QStringLiteral("qrlFecha")), QStringLiteral("15/03/2024"));
        for (const QString &rotulo : {QStringLiteral("Señor:"), QStringLiteral("Domicilio:"), QStringLiteral("Localidad:"),
                                      QStringLiteral("Comprobante por la suma de :"), QStringLiteral("En concepto de :"),
                                      QStringLiteral("TOTAL :"), QStringLiteral("DETALLES:"), QStringLiteral("TOTALES:"),
                                      QStringLiteral("Firma y aclaración")})
            QVERIFY2(d.BuscarTexto(rotulo), qPrintable(rotulo));
        // A path left empty by init must not leave an image item behind, not even an empty one.
        QVERIFY(!Hay(d, QStringLiteral("imgLogo"))); // no logo path
    }

    void formatosPreimpresos()
    {
        ParametrosEmpresa.idFormatoImpGenerica = 4;
        // The two margins differ so that swapping top and left would show in the position checked
        // below.
        ParametrosEmpresa.MargenTopImpInq = 25;
        ParametrosEmpresa.MargenleftImpInq = 15;
        TFImpresionGenerica g;
        Llenar(g);
        TDocumentoImp d = g.PrepararComprobante();
        QCOMPARE(d.TamanoMm(), QSizeF(210, 148));
        const TItemImp senior = d.Items(0, QStringLiteral("qrlSenior")).first();
        // The margins are added to the element's own place on the form, 20 mm across and 20 mm
        // down: 15 + 20 = 35 from the left and 25 + 20 = 45 from the top.
        QCOMPARE(senior.rect.topLeft(), QPointF(15 + 20, 25 + 20));
        QCOMPARE(senior.texto, QStringLiteral("Juan Pérez"));
        QCOMPARE(Texto(d, QStringLiteral("qrlMontoEnLetras")), QStringLiteral("Pesos un mil doscientos treinta y cuatro  con 56/100"));
        QVERIFY(!d.Textos(0).contains(QStringLiteral("Funes"))); // no locality on this form
        QVERIFY(!Hay(d, QStringLiteral("qrlCuit")));
        // Two stubs, data only, no amount in words.
        ParametrosEmpresa.idFormatoImpGenerica = 2;
        // The dialog is the same one used for layout 4, so the layout number is read again each
        // time a receipt is prepared.
        d = g.PrepararComprobante();
        QCOMPARE(d.Textos(0).count(QStringLiteral("Juan Pérez")), 2);
        // The amount appears twice on each of the two stubs, hence 4.
        QCOMPARE(d.Textos(0).count(Importe("1234.56")), 4);
        QVERIFY(d.Items(0, QStringLiteral("qrlSenior2")).first().rect.top() >= MitadDeHoja);
        // The paper already carries the labels, so a text ending in a colon would be printed over
        // one of them.
        for (const QString &t : d.Textos(0)) QVERIFY2(!t.contains(QStringLiteral("con 56/100")) && !t.endsWith(u':'), qPrintable(t));
    }

    void logoLocalYDescargado()
    {
        // A local file.
        Sesion::EmpresaActual->rutalogo = dir.filePath(QStringLiteral("logo local.jpg"));
        {
            TFImpresionGenerica g;
            const TDocumentoImp d = g.PrepararComprobante();
            // The image keeps its full pixel size in the document; fitting it to the page does not
            // reduce it.
            QCOMPARE(d.Items(0, QStringLiteral("imgLogo1")).first().imagen.size(), QSize(120, 60));
            QVERIFY(Hay(d, QStringLiteral("imgLogo2")));
            QVERIFY(!Hay(d, QStringLiteral("qrlNombreEmpresa1"))); // the logo stands for the name
        }
        // Not on this machine: fetched from the image server, its name one encoded path segment.
        Sesion::EmpresaActual->rutalogo = QStringLiteral("C:\\Logos\\logo de la empresa#1.jpg");
        // Only the part after the last backslash is used, although the path is a Windows one. In
        // it a space becomes %20 and "#" becomes %23; left as it is, "#" would start a fragment
        // and the server would be asked for a shorter name.
        QCOMPARE(Sesion::EmpresaActual->UrlLogo(), http.Url(QStringLiteral("/1/Logo/logo%20de%20la%20empresa%231.jpg")));
        {
            // Each case opens a new dialog, because a dialog does not try again for a logo it
            // failed to get.
            TFImpresionGenerica g;
            const TDocumentoImp d = g.PrepararComprobante();
            QVERIFY(Hay(d, QStringLiteral("imgLogo1")));
            // The layout changes with the dialog still open, and the single-copy layout must show
            // the downloaded logo as well.
            ParametrosEmpresa.idFormatoImpGenerica = 1;
            QVERIFY(Hay(g.PrepararComprobante(), QStringLiteral("imgLogo")));
        }
        // Not on the server either: no logo, and the name prints.
        Sesion::EmpresaActual->rutalogo = QStringLiteral("C:\\Logos\\no existe.jpg");
        ParametrosEmpresa.idFormatoImpGenerica = 5;
        {
            TFImpresionGenerica g;
            const TDocumentoImp d = g.PrepararComprobante();
            // The server does answer here, saying the file is not there. The missing logo must
            // bring the company's name back, or the heading would have neither.
            QVERIFY(!Hay(d, QStringLiteral("imgLogo1")));
            QCOMPARE(Texto(d, QStringLiteral("qrlNombreEmpresa1")), QStringLiteral("Inmobiliaria Ñandú"));
        }
    }

    void logoQueNoLlegaNoBloqueaNiReentra()
    {
        // A server that accepts the connection and never answers.
        QTcpServer mudo;
        // Without a port given, the system picks a free one, which the address below then takes
        // from serverPort.
        QVERIFY(mudo.listen(QHostAddress::LocalHost));
        ParametrosEmpresa.UrlImagenesEmpresas = QStringLiteral("http://127.0.0.1:%1/").arg(mudo.serverPort());
        Sesion::EmpresaActual->rutalogo = QStringLiteral("logo.jpg");
        // Short waits keep the test quick; the timer set further down fires at 300 ms, well inside
        // them.
        Logo::SetEspera(1, 2);
        TFImpresionGenerica g;
        Llenar(g);
        g.SetNombreArchivo(QStringLiteral("ReciboJuan"));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QString ruta = dir.filePath(QStringLiteral("recibo"));
        // Both start at the value that fails the checks below, so a timer that never ran cannot
        // pass for a success.
        bool durante = false, habilitado = true;
        int conexiones = 0;
        // Each attempt to fetch the logo opens a connection, so this counter shows how many times
        // it was tried.
        connect(&mudo, &QTcpServer::newConnection, &g, [&] { ++conexiones; });
        {
            TGuionConCarpeta guion;
            // One save dialog is expected and no more; a second save let through during the wait
            // would ask for another.
            guion.m->Esperar(IServicioMensajes::TTipo::GuardarArchivo, QStringLiteral("Guardar como PDF"), 0, ruta);
            // While the logo is awaited the window keeps running its timers;
            // a second save or a print asked meanwhile is not started.
            QTimer::singleShot(300, &g, [&] {
                durante = true;
                // Looked at before the two triggers, so it tells whether the window itself had
                // disabled its three actions while waiting.
                habilitado = g.AGuardar->isEnabled() || g.AImprimir->isEnabled() || g.APreview->isEnabled();
                g.AGuardar->trigger();
                g.AImprimir->trigger();
            });
            QElapsedTimer reloj;
            reloj.start();
            // This call returns only after the file is saved. The timer above therefore runs
            // inside it, from the event loop that waits for the logo.
            g.AGuardar->trigger();
            // The list holds every folder proposed, so comparing it whole also proves that a
            // single save dialog was opened.
            QCOMPARE(guion.m->carpetas, QStringList{dir.filePath(QStringLiteral("Documents/ReciboJuan.pdf"))});
            // Given up after the 2 s asked for, not after the server's silence.
            QVERIFY2(reloj.elapsed() < 20000, qPrintable(QString::number(reloj.elapsed())));
        }
        QVERIFY(durante);
        QVERIFY(!habilitado);
        // The actions must come back after the wait, even though the logo never arrived.
        QVERIFY(g.AGuardar->isEnabled());
        // Saved without the logo, under the chosen name plus ".pdf".
        const QString texto = TextoDePdf(ruta + QStringLiteral(".pdf"));
        QVERIFY2(texto.contains(QStringLiteral("Inmobiliaria Ñandú")), qPrintable(texto));
        // The failed logo is not awaited again by the same dialog.
        g.PrepararComprobante();
        // The save made one attempt and the preparation just above made none; a second connection
        // would mean another wait for the user.
        QCOMPARE(conexiones, 1);
    }

    // Every layout prints a long amount whole and apart, and its words whole
    // to their last word, read back from the PDF.
    void importesLargos_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("moneda");
        // Each layout is crossed with each long amount, and the row's name carries both, so a
        // failure says which pair broke.
        for (int formato : {1, 2, 4, 5}) {
            for (const ImpresoEnPdf::TImporteLargo &i : ImpresoEnPdf::ImportesLargos())
                QTest::addRow("%d, %s", formato, i.nombre) << formato << QString::fromLatin1(i.valor) << QString::fromLatin1(i.texto)
                                                            << QStringLiteral("Pesos");
            // A currency of a long name takes the words to a third line.
            QTest::addRow("%d, en dólares estadounidenses", formato) << formato << QStringLiteral("999999999.99") << QStringLiteral("999.999.999,99")
                                                                     << QStringLiteral("Dólares estadounidenses");
        }
    }
    void importesLargos()
    {
        QFETCH(int, formato);
        QFETCH(QString, valor);
        QFETCH(QString, texto);
        QFETCH(QString, moneda);
        // Runs before the pages are laid out because the expected amounts are fixed texts, such as
        // 999.999.999,99, not ones built with Importe.
        Idioma::Preparar();
        ParametrosEmpresa.idFormatoImpGenerica = formato;
        TGeneradorComprobante g;
        g.datos.senior = QStringLiteral("Juan Pérez");
        g.datos.concepto = QStringLiteral("Expensas de Marzo");
        g.datos.fecha = QDate(2024, 3, 15);
        g.datos.monto = Currency::Parse(valor);
        g.datos.moneda = moneda;
        const TDocumentoImp d = g.Preparar();
        // The pre-printed form of two stubs prints no words.
        const QStringList palabras{QStringLiteral("qrlMontoEnLetras"), QStringLiteral("qrlMontoEnLetras1"), QStringLiteral("qrlMontoEnLetras2")};
        int conPalabras = 0;
        for (const QString &n : palabras)
            for (const TItemImp &i : d.Items(0, n)) {
                // The expected words come from the same function the program uses, so this checks
                // that currency and words are joined and kept whole, not the wording.
                QCOMPARE(i.texto, moneda + u' ' + ImporteEnLetras(g.datos.monto));
                ++conPalabras;
            }
        // Without this count a layout that printed no words at all would pass, since the loop
        // above would compare nothing.
        QCOMPARE(conPalabras, formato == 2 ? 0 : formato == 5 ? 2 : 1);
        // Revisar returns what it found wrong, so an empty text means that the amount and the
        // words were read back whole.
        QCOMPARE(ImpresoEnPdf::Revisar(d, dir.filePath(QStringLiteral("largo.pdf")), {texto}, palabras), QString());
    }

    void pdfDelComprobante()
    {
        TFImpresionGenerica g;
        Llenar(g);
        // This is the name proposed when the caller has set none; SetNombreArchivo replaces it in
        // logoQueNoLlegaNoBloqueaNiReentra.
        QCOMPARE(g.NombreArchivo(), QStringLiteral("ReciboGenerico"));
        // The extension is in capitals to check that it is recognised regardless of case and that
        // no second ".pdf" is added.
        const QString ruta = dir.filePath(QStringLiteral("Recibo Juan.PDF"));
        {
            TGuionConCarpeta guion;
            guion.m->Esperar(IServicioMensajes::TTipo::GuardarArchivo, QString(), 0, ruta);
            g.AGuardar->trigger();
            QCOMPARE(guion.m->carpetas, QStringList{dir.filePath(QStringLiteral("Documents/ReciboGenerico.pdf"))});
        }
        QVERIFY(!QFileInfo::exists(ruta + QStringLiteral(".pdf")));
        const QString texto = TextoDePdf(ruta);
        for (const QString &t : {QStringLiteral("Señor/a:"), QStringLiteral("Juan Pérez"), QStringLiteral("** ORIGINAL **"),
                                 QStringLiteral("** DUPLICADO **"), QStringLiteral("DOCUMENTO NO VALIDO"),
                                 QStringLiteral("San Martín 100 | Tel: 4000-000"), QStringLiteral("Firma y aclaración")})
            QVERIFY2(texto.contains(t), qPrintable(t + QStringLiteral(" en: ") + texto));
        // The words may be broken over two lines in the PDF, so whatever white space stands before
        // "con" is accepted.
        QVERIFY2(texto.contains(QRegularExpression(QStringLiteral("Pesos un mil doscientos treinta y cuatro\\s+con 56/100"))), qPrintable(texto));
        // A form feed marks the end of a page in the text read back: one means that both copies
        // share a single page.
        QCOMPARE(texto.count(u'\f'), 1);
    }

    // A name no file should have is refused in the save dialog with the
    // reason, and the dialog opens again on the same folder proposing the
    // receipt's name; nothing is written under the refused name. A name
    // that will do (dots inside, accents, spaces) is saved as typed.
    void nombreDeArchivoQueNoSirve_data()
    {
        QTest::addColumn<QString>("nombre");
        // Only a piece of the warning is given, enough to tell one reason from another.
        QTest::addColumn<QString>("motivo"); // empty: saved as it is
        QTest::newRow("comodín") << "*" << "no puede llevar";
        QTest::newRow("comodín con extensión") << "*.pdf" << "no puede llevar";
        QTest::newRow("pregunta") << "recibo?" << "no puede llevar";
        QTest::newRow("reservado") << "a<b>|c" << "no puede llevar";
        QTest::newRow("dos puntos") << "recibo: marzo" << "no puede llevar";
        QTest::newRow("vacío") << "" << "Escriba un nombre";
        QTest::newRow("solo extensión") << ".pdf" << "Escriba un nombre";
        QTest::newRow("solo puntos") << "..." << "no sólo puntos";
        QTest::newRow("espacio al comienzo") << " recibo" << "no puede empezar";
        // "con" is a device name on Windows. It is refused wherever the test runs, so a receipt's
        // name is valid on either system.
        QTest::newRow("dispositivo") << "con" << "reservado";
        // What follows the last dot is not taken for an extension: the file is saved as
        // "recibo.marzo.2024.pdf".
        QTest::newRow("con puntos adentro") << "recibo.marzo.2024" << "";
        QTest::newRow("acentos y espacios") << "Recibo Ñandú marzo" << "";
    }
    void nombreDeArchivoQueNoSirve()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, motivo);
        TFImpresionGenerica g;
        Llenar(g);
        // A folder for each row, so the listing at the end shows only what this row wrote.
        QTemporaryDir carpeta;
        // The name is joined as it is, without tidying: the empty one leaves a path that ends in
        // the slash.
        const QString elegido = carpeta.path() + u'/' + nombre;
        const QString bueno = carpeta.filePath(QStringLiteral("recibo"));
        {
            TGuionConCarpeta guion;
            guion.m->Esperar(IServicioMensajes::TTipo::GuardarArchivo, QStringLiteral("Guardar como PDF"), 0, elegido);
            // A refused name needs three answers in this order: the bad name, the warning, and a
            // good name when the dialog opens again. Without the last one the save could not
            // finish.
            if (!motivo.isEmpty())
                guion.m->Esperar(IServicioMensajes::TTipo::Advertencia, motivo)
                    .Esperar(IServicioMensajes::TTipo::GuardarArchivo, QStringLiteral("Guardar como PDF"), 0, bueno);
            g.AGuardar->trigger();
            // The second proposal must carry the receipt's own name; proposing the refused one
            // would lead the user into the same warning.
            if (!motivo.isEmpty())
                QCOMPARE(guion.m->carpetas.last(), carpeta.filePath(QStringLiteral("ReciboGenerico.pdf")));
        }
        const QString escrito = motivo.isEmpty() ? elegido + QStringLiteral(".pdf") : bueno + QStringLiteral(".pdf");
        // Hidden files are listed too, because on Unix a file called ".pdf" would otherwise go
        // unnoticed. The comparison is with the whole list, so an extra file also fails.
        QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(escrito).fileName()});
    }

    // An amount typed either way reads the same in both locales, except
    // where the locale's own decimal separator is typed as a thousands
    // point: a digit beyond the two decimals after it is refused, never
    // read as a thousands group. What cannot be read is refused with the
    // reason, never taken as another number.
    void montoTipeado_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("pegado");   // set at once, as a paste, instead of typed key by key
        QTest::addColumn<QString>("monto"); // "" = refused
        // One expected amount for each locale. Typing "1.500,50" under C takes the point as
        // decimal, so only 1.50 gets in and the rest is refused: 1.5000. Under es_AR the point
        // groups thousands and the result is 1500.5000. Pasted, the same text has both separators
        // in view and reads 1500.5000 in both.
        const struct {
            const char *texto;
            bool pegado;
            const char *montoC, *montoAR;
        } filas[] = {
            {"1500,50", false, "1500.5000", "1500.5000"},     {"1500.50", false, "1500.5000", "1500.5000"},
            {"1.500,50", false, "1.5000", "1500.5000"},       {"1,500.50", false, "1500.5000", "1.5000"},
            {"1.500", false, "1.5000", "1500.0000"},          {"1,500", false, "1500.0000", "1.5000"},
            {",75", false, "0.7500", "0.7500"},               {"15a00,5o", false, "1500.5000", "1500.5000"},
            {"0,125", false, "0.1200", "0.1200"},             {"0.125", false, "0.1200", "0.1200"},
            {"12,3456", false, "12345.0000", "12.3400"},      {"12.3456", false, "12.3400", "12345.0000"},
            {"1.234.567,89", false, "1.2300", "1234567.8900"}, {"1,234,567.89", false, "1234567.8900", "1.2300"},
            {"1.500,50", true, "1500.5000", "1500.5000"},     {"1,500.50", true, "1500.5000", "1500.5000"},
            {"1500.50", true, "1500.5000", "1500.5000"},      {"12x", true, "", ""},
            {"1.2.3", true, "", ""},                          {"1e5", true, "", ""},
            {"0,125", true, "", ""},                          {"12,3456", true, "", ""},
        };
        // Every text runs under both locales. The C locale groups with commas and es_AR with
        // points, which is what makes the two columns differ.
        for (const char *loc : {"C", "es_AR"})
            for (const auto &f : filas)
                QTest::addRow("%s %s %s", loc, f.pegado ? "pegado" : "tipeado", f.texto)
                    << QString::fromLatin1(loc) << QString::fromUtf8(f.texto) << f.pegado
                    << QString::fromLatin1(qstrcmp(loc, "C") == 0 ? f.montoC : f.montoAR);
    }
    void montoTipeado()
    {
        QFETCH(QString, locale);
        QFETCH(QString, texto);
        QFETCH(bool, pegado);
        QFETCH(QString, monto);
        QLocale::setDefault(QLocale(locale));
        // A failed check leaves the function at once, so the locale is restored by the guard on
        // every way out; otherwise the next rows and tests would format amounts differently.
        const auto restaurar = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        TFImpresionGenerica g;
        g.HabilitarMonto(true);
        // The field is emptied so that the typed keys are not added to an amount already shown.
        g.MFEMonto->clear();
        // setText delivers the text whole, as a paste does, while keyClicks lets the field accept
        // or refuse each key in turn. That is why "0,125" typed gives 0.12 but pasted is refused.
        if (pegado) g.MFEMonto->setText(texto);
        else QTest::keyClicks(g.MFEMonto, texto);
        if (monto.isEmpty()) {
            QVERIFY(!g.MFEMonto->MotivoRechazo().isEmpty());
            // A refused amount stops the receipt as well: preparing it throws instead of printing
            // zero or the previous amount.
            QVERIFY_THROWS_EXCEPTION(EZupel, g.PrepararComprobante());
            return;
        }
        QCOMPARE(g.MFEMonto->MotivoRechazo(), QString());
        QCOMPARE(g.MFEMonto->Importe().ToString(), monto);
        // The amount must reach the receipt's data unchanged, not only be right in the field.
        QCOMPARE(g.Datos().monto.ToString(), monto);
    }

    void fallasQueSeInforman()
    {
        TFImpresionGenerica g;
        Llenar(g);
        g.HabilitarMonto(true);
        g.MFEMonto->setText(QStringLiteral("12x"));
        {
            TGuionConCarpeta guion;
            // The script holds only the error: a save dialog opened despite the bad amount would
            // find no answer waiting.
            guion.m->Esperar(IServicioMensajes::TTipo::Error, QStringLiteral("no es un importe válido"));
            g.AGuardar->trigger();
        }
        // The same dialog must recover once the amount is right. The text is made with the
        // formatter so that it suits the locale in force.
        g.MFEMonto->setText(FormatearImporte(Currency::Parse(QStringLiteral("12.01")), 2));
        QCOMPARE(g.Datos().monto.ToString(), QStringLiteral("12.0100"));
        // The checks above have already run by now; from here on a real printer would receive the
        // receipt.
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("Esta máquina tiene una impresora: no se imprime en una prueba");
        // No printer: the user is told and the receipt opens in the preview,
        // from where it is saved as a PDF.
        TVistaCapturada vista;
        {
            TGuionConCarpeta guion;
            guion.m->Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("No hay ninguna impresora instalada"));
            // The capture has to be started first, because the preview opens inside the trigger on
            // the next line.
            vista.Empezar();
            g.AImprimir->trigger();
        }
        QVERIFY(vista.guardable);
        const QString recibo = vista.textos.join(u'|');
        // Finding the corrected amount shows that the preview holds this receipt, not just that
        // some window opened.
        QVERIFY2(recibo.contains(FormatearImporte(Currency::Parse(QStringLiteral("12.01")), 2)), qPrintable(recibo));
    }
};

HALVORIN_PRUEBA(TstComprobante)
#include "tst_comprobante.moc"
