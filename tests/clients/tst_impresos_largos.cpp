// The printouts of persons, properties and requests with long amounts and
// long texts: names at their column's limit, a long address ("Piso 14 Dto B
// - Barrio Parque"), a long province, long phones and follow-ups, and the
// amounts 999,99 to 123.456.789,00. Each is written to PDF and read back:
// every value prints whole, inside its own place and apart from the next.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaPersonas.h"
#include "../frame/ImpresoLeido.h"
#include "base/Funciones.h"
#include "clients/rules/AlarmasActivasSeguimientos.h"
#include "clients/rules/FichaInmueble.h"
#include "clients/rules/InmueblesABM.h"
#include "clients/windows/ImpresionInmueble.h"
#include "clients/windows/ImpresionSolicitudes.h"
#include "clients/windows/InmueblesABM.h"
#include "clients/windows/InmueblesABMImp.h"
#include "clients/windows/ListadoPersonasABM.h"
#include "clients/windows/TiposInmueblesABM.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include "session/Globales.h"
#include "widgets/ListadoDeVista.h"
#include "widgets/ZupelControles.h"
#include <QLocale>
#include <QTest>
#include <memory>

namespace {
// The amounts every printout is tried with, and how they print.
const QStringList Importes = {QStringLiteral("999.99"), QStringLiteral("100000"), QStringLiteral("1777777.77"),
                              QStringLiteral("12345678.90"), QStringLiteral("123456789")};
// Entry i here is how entry i of Importes must print, so the two lists have to keep the same order
// and length. Prints carry two decimals even when the stored amount has none: "100000" becomes
// "100.000,00". The rows below pick single entries by index, so inserting an amount in the middle
// shifts what they expect.
const QStringList Impresos = {QStringLiteral("999,99"), QStringLiteral("100.000,00"), QStringLiteral("1.777.777,77"),
                              QStringLiteral("12.345.678,90"), QStringLiteral("123.456.789,00")};

// Names at their column's limit (50), the long address of a property (50)
// and of a person, a long province, locality, phones and type.
const QString Nombre = QStringLiteral("María de los Ángeles Fernández de la Torre Zubiría");
const QString Direccion = QStringLiteral("Av. Libertador 12345 Piso 14 Dto B - Barrio Parque");
const QString DireccionPersona = QStringLiteral("Avenida del Libertador General San Martín 12345 Piso 14 Dto B - Barrio Parque");
const QString Provincia = QStringLiteral("San Fernando del Valle de Catamarca");
const QString Localidad = QStringLiteral("Villa General Belgrano de las Sierras Grandes");
const QString Telefonos = QStringLiteral("(0351) 4555-1234 / (0351) 15-5555-6666 / int. 123");
const QString Tipo = QStringLiteral("Departamento en Propiedad Horizontal con Cochera");
const QString Titulo = QStringLiteral("Casa quinta con pileta y quincho en barrio cerrado");
// One text serves as a property's description, the appraisal's notes, a comparable's description
// and a follow-up's detail, so a single constant tests how a long paragraph wraps in each of those
// printouts.
const QString Detalle = QStringLiteral("Se le ofreció el departamento del piso catorce con cochera cubierta y baulera; "
                                       "pidió una segunda visita con su familia para el sábado por la mañana");
const QString Respuesta = QStringLiteral("Le interesa mucho pero espera la tasación de su casa actual antes de decidir");
const QString Comparable = QStringLiteral("Ruta Provincial 5 Km 12,5 Lote 34 Manzana B Piso 14 Dto B - Barrio Parque");
// Built from Direccion, so it must stay below it: constants of one source file are initialised in
// the order they are written. The amount is part of the ad's own text and does not come from a
// price column.
const QString Aviso = QStringLiteral("VENDO 3 amb. c/cochera ") + Direccion + QStringLiteral(" U$S 123.456.789,00"); // 92 of 100

// Runs an insert that ends in RETURNING and hands back the returned value, normally the new row's
// id. The keys of the map are the placeholder names without their colon.
QVariant Sql(const QString &sql, const QVariantMap &v = {})
{
    TConsulta q(sql);
    q.Bind(v);
    return q.InsertarDevolviendo();
}

// The ids Cargar obtains, all zero until it runs. Position i of the list of properties is the one
// priced at Importes[i], which is what lets the checks tie a property to an amount.
struct TDatos {
    int persona = 0, tipo = 0, tasada = 0, solicitud = 0;
    QList<int> inmuebles;
};

// Fills the database from the outside in: province and locality, person, type, properties,
// appraisal, request and follow-up. Later rows store the ids of earlier ones, so the order cannot
// be changed freely.
TDatos Cargar()
{
    TDatos d;
    // The province and the locality take the fixed id 900 so that the inserts further down can
    // name it directly, without reading it back.
    EjecutarSQL(QStringLiteral("INSERT INTO Provincias (idProvincia, Nombre, idPais) VALUES (900, :n, 1)"), {{QStringLiteral("n"), Provincia}});
    EjecutarSQL(QStringLiteral("INSERT INTO Localidades (idLocalidad, Nombre, idProvincia) VALUES (900, :n, 900)"),
                {{QStringLiteral("n"), Localidad}});
    d.persona = Sql(QStringLiteral("INSERT INTO Personas (Nombre, Direccion, Telefonos, idPais, idProvincia, idLocalidad, idCondIva, idEmpresa) "
                                   "VALUES (:n, :d, :t, 1, 900, 900, 'CF', 1) RETURNING idPersona"),
                    {{QStringLiteral("n"), Nombre}, {QStringLiteral("d"), DireccionPersona}, {QStringLiteral("t"), Telefonos}})
                    .toInt();
    d.tipo = Sql(QStringLiteral("INSERT INTO TiposDeInmuebles (Nombre, Sigla, indice, idGrupoInmuebles, idEmpresa) "
                                "VALUES (:n, 'LG', 0, 2, 1) RETURNING idTipo"),
                 {{QStringLiteral("n"), Tipo}})
                 .toInt();
    // One property per amount, coded LG1 to LG5. They share address, owner, type and texts and
    // differ in code and price, so a lost amount in a listing points to its own row.
    for (int i = 0; i < Importes.size(); ++i) {
        const int id = Sql(QStringLiteral("INSERT INTO Inmuebles (codigo, idTipoInmueble, idEstado, direccion, idPais, idProvincia, "
                                          "idLocalidad, codPostal, idPropietario, titulo, descripcion, fechaIngreso, idEmpresa) "
                                          "VALUES (:c, :t, 1, :d, 1, 900, 900, 'X5000ABC', :p, :ti, :de, :f, 1) RETURNING idInmueble"),
                           {{QStringLiteral("c"), QStringLiteral("LG%1").arg(i + 1)}, {QStringLiteral("t"), d.tipo},
                            {QStringLiteral("d"), Direccion}, {QStringLiteral("p"), d.persona}, {QStringLiteral("ti"), Titulo},
                            {QStringLiteral("de"), Detalle}, {QStringLiteral("f"), QDate(2024, 3, 1)}})
                           .toInt();
        // The price goes to a separate table, as a sale term of the property just inserted, and
        // therefore needs the id returned above. Currency 2 is the one the first listing expects
        // to print as "Dólares".
        EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, idEmpresa) "
                                   "VALUES (:i, 2, :p, 2, 1)"),
                    {{QStringLiteral("i"), id}, {QStringLiteral("p"), Importes[i]}});
        d.inmuebles << id;
    }
    // Of the properties loaded here, the first alone is given an ad and flagged for the newspaper,
    // so the classifieds printout has one known text to show.
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET aviso = :a, publicarEnDiario = 1 WHERE idInmueble = :i"),
                {{QStringLiteral("a"), Aviso}, {QStringLiteral("i"), d.inmuebles.first()}});
    // The last one appraised at the largest amounts, with two comparables.
    d.tasada = d.inmuebles.last();
    // The value is Importes[4] and the quick value Importes[3], so the appraisal must print
    // 123.456.789,00 and 12.345.678,90. The person who owns the property is also recorded as the
    // one who asked for the appraisal.
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET valorTasacion = :v, valorRapidoTasacion = :r, idMonedaTasacion = 2, "
                               "fechaTasacion = :f, idSolicitanteTasacion = :s, obsTasacion = :o WHERE idInmueble = :i"),
                {{QStringLiteral("v"), Importes[4]}, {QStringLiteral("r"), Importes[3]}, {QStringLiteral("f"), QDate(2025, 3, 20)},
                 {QStringLiteral("s"), d.persona}, {QStringLiteral("o"), Detalle}, {QStringLiteral("i"), d.tasada}});
    // The comparables take 1777777.77 and 999.99, amounts the appraised property does not use
    // itself. Finding them on the page therefore proves that the comparables were printed.
    for (const QString &valor : {Importes[2], Importes[0]})
        EjecutarSQL(QStringLiteral("INSERT INTO InmueblesComparables (idInmueble, idLocalidad, direccion, descripcion, nombreFuente, "
                                   "telefonoFuente, linkFuente, valor, idEmpresa) VALUES (:i, 900, :d, :de, :n, :t, :l, :v, 1)"),
                    {{QStringLiteral("i"), d.tasada}, {QStringLiteral("d"), Comparable}, {QStringLiteral("de"), Detalle},
                     {QStringLiteral("n"), Nombre}, {QStringLiteral("t"), Telefonos},
                     {QStringLiteral("l"), QStringLiteral("https://www.portal.com.ar/avisos/departamento-en-venta-123456789")},
                     {QStringLiteral("v"), valor}});
    // A request of the person, with a follow-up that offered the first
    // property and reminds every day from today.
    d.solicitud = Sql(QStringLiteral("INSERT INTO SL_Solicitudes (fecha, idSolicitante, activa, idTipoInmueble, idPais, idProvincia, "
                                     "idLocalidad, idOperacion, idUsuario, idEmpresa) VALUES (:f, :s, 1, :t, 1, 900, 900, 2, 1, 1) "
                                     "RETURNING idSolicitud"),
                      {{QStringLiteral("f"), QDate::currentDate()}, {QStringLiteral("s"), d.persona}, {QStringLiteral("t"), d.tipo}})
                      .toInt();
    // Dated today with a reminder of one day, which the alarms printout relies on. It points to
    // the first property, hence the code LG1 in the texts expected of the follow-ups.
    Sql(QStringLiteral("INSERT INTO SL_SeguimientosDeSolicitud (idSolicitud, fecha, detalle, respuesta, idInmueble, idUsuario, idEstado, "
                       "diasRecordatorio) VALUES (:s, :f, :d, :r, :i, 1, 1, 1) RETURNING idSeguimiento"),
        {{QStringLiteral("s"), d.solicitud}, {QStringLiteral("f"), QDate::currentDate()}, {QStringLiteral("d"), Detalle},
         {QStringLiteral("r"), Respuesta}, {QStringLiteral("i"), d.inmuebles.first()}});
    return d;
}

// Reads the property again and builds the table of features that DocumentoInmueble::Crear takes as
// an argument. The group of the property's type goes along with its data.
FichaInmueble::TCaracteristicas Tabla(int id)
{
    const FichaInmueble::TDatosFicha f = FichaInmueble::LeerFicha(id);
    return FichaInmueble::Caracteristicas(f.inmueble, f.idGrupo);
}
}

// Each data row carries a key, Documento turns the key into a laid-out document, and impreso()
// writes it to PDF and looks for the expected values. The rows share one database, loaded once in
// initTestCase, so a printout that changed data would affect the rows after it.
class TstImpresosLargos : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;
    // Filled once by initTestCase. Documento reads from it the ids of the appraised property and
    // of the request.
    TDatos m_datos;

    // The printout of a row of the table, laid out.
    TDocumentoImp Documento(const QString &impreso)
    {
        using DocumentoInmueble::TTipo;
        const auto &d = m_datos;
        // The keys are the first column of impreso_data. In the branches that need a window, the
        // window is a local object and the document is prepared before it goes out of scope.
        if (impreso == QLatin1String("personas")) {
            TFListadoPersonasABM v;
            v.Inicializar();
            return v.Listado()->Preparar();
        }
        if (impreso == QLatin1String("tipos de inmueble")) {
            TFTiposInmueblesABM v;
            v.Inicializar();
            return ListadoDeVista(v.DBSG, v.TituloListado)->Preparar();
        }
        // Has to be tested before the next branch, because this key also starts with "inmuebles"
        // and would otherwise be printed with the second layout of the plain listing.
        if (impreso == QLatin1String("inmuebles con descripciones")) {
            TFListaInmueblesInmToPDF r;
            r.Inicializar({});
            return r.Preparar();
        }
        if (impreso.startsWith(QLatin1String("inmuebles"))) {
            TFInmueblesABM v;
            v.Inicializar();
            // The key's last character picks the layout: "inmuebles 1" gives the first and any
            // other ending the second. Both are prepared from the template of the window's own
            // table.
            return impreso.endsWith(u'1') ? TFInmueblesABMImp::Preparar(v.QTabla->Plantilla()) : TFInmueblesABMImpF2::Preparar(v.QTabla->Plantilla());
        }
        // "tasación" is compared as a QString because of its accent: in a UTF-8 source the letter
        // takes two bytes, which QLatin1String would read as two separate characters.
        if (impreso.startsWith(QLatin1String("ficha")) || impreso.startsWith(QStringLiteral("tasación"))) {
            // The preview prints the appraisal's description wider than its PDF does.
            const bool vista = impreso.endsWith(QLatin1String(" vista"));
            // The suffix " vista" is six characters long. "tasación 2 vista" becomes "tasación 2",
            // whose last character gives layout 2; without the cut the last character would be "a"
            // and toInt() would give 0.
            const QString diseno = vista ? impreso.chopped(6) : impreso;
            const TTipo tipo = impreso.startsWith(QLatin1String("ficha")) ? TTipo::Ficha : TTipo::Tasacion;
            // Sheets and appraisals alike are made for the property with the largest price, the
            // one holding the appraisal. The last argument is true for the PDF form and false for
            // the preview.
            return DocumentoInmueble::Crear(tipo, diseno.right(1).toInt(), d.tasada, Tabla(d.tasada), !vista)->Preparar();
        }
        // The dates passed are yesterday and today, so a request loaded just before midnight still
        // carries one of them when this row runs.
        if (impreso == QLatin1String("solicitudes"))
            return ImpresionSolicitudes::Lista(true, QDate::currentDate().addDays(-1), QDate::currentDate())->Preparar();
        if (impreso == QLatin1String("solicitud")) {
            // The heading data is filled in by hand from the constants. The row also expects the
            // follow-up's detail, answer and offered property, which are not in this structure, so
            // those have to be reached through idSolicitud.
            TDatosImpresionSolicitud s;
            s.idSolicitud = d.solicitud;
            s.fecha = QDate::currentDate();
            s.nombre = Nombre;
            s.direccion = DireccionPersona;
            s.telefonos = Telefonos;
            s.email = QStringLiteral("maria.de.los.angeles.fernandez@inmobiliaria-del-litoral.com.ar");
            s.tipo = Tipo;
            s.pais = QStringLiteral("Argentina");
            s.provincia = Provincia;
            s.localidad = Localidad;
            s.operacion = QStringLiteral("Venta");
            s.cuentaCon = QStringLiteral("Cocina - Lavadero - Comedor - Terraza - Jardín - Garaje - Calefacción - Aire - Cable - Cloacas - ");
            return ImpresionSolicitudes::Solicitud(s)->Preparar();
        }
        if (impreso == QLatin1String("clasificados"))
            return InmueblesABM::ReporteClasificados(InmueblesABM::AvisosClasificados())->Preparar();
        if (impreso == QLatin1String("alarmas"))
            return ImpresionSolicitudes::Alarmas(AlarmasActivasSeguimientos::Cargar(1, 1, QDate::currentDate()))->Preparar();
        // A key that matches no branch is a mistake in the data table. qFatal ends the program,
        // which is also why no return value is needed here.
        qFatal("impreso desconocido");
    }

private slots:
    void initTestCase()
    {
        // Argentine Spanish writes a decimal comma and groups thousands with dots, the form
        // Impresos expects. It is set before any document is laid out.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        // The test database must exist before Cargar inserts into it, and it stays open for the
        // rows that follow.
        m_base = std::make_unique<TBaseDePrueba>();
        ParametrosEmpresa.idFormatoFichaInmueble = 1;
        m_datos = Cargar();
    }
    void cleanupTestCase()
    {
        // Releases the database here instead of leaving it to the destructor of the test object,
        // and then gives the process the plain C locale.
        m_base.reset();
        QLocale::setDefault(QLocale::c());
    }

    void impreso_data()
    {
        QTest::addColumn<QString>("impreso");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QStringList>("importes");
        // Layouts join the same data differently: the second sheet prints locality and province as
        // one text, while the first puts the postal code in front of the locality. Each joined
        // form is expected as a single text.
        const QString ubicacion = Localidad + QStringLiteral(" - ") + Provincia;
        const QString cpLocalidad = QStringLiteral("(X5000ABC) ") + Localidad;
        // The code and the address of the offered property are expected with nothing between them.
        // LG1 is the first property, the one the follow-up stored.
        const QString ofrecido = QStringLiteral("( LG1 )") + Direccion;
        QTest::newRow("personas") << "personas" << QStringList{Nombre, DireccionPersona, Localidad, Telefonos} << QStringList{};
        QTest::newRow("tipos de inmueble") << "tipos de inmueble" << QStringList{Tipo} << QStringList{};
        // The headings print whole too.
        const QString tipoDeInmueble = QStringLiteral("Tipo de Inmueble"), precioOriginal = QStringLiteral("Precio Original");
        // With Impresos as the third column, the five properties must appear in the same listing,
        // each with its amount whole.
        QTest::newRow("inmuebles, diseño 1") << "inmuebles 1"
                                             << QStringList{Direccion, Nombre, Tipo, Localidad, QStringLiteral("Dólares"), tipoDeInmueble, precioOriginal}
                                             << Impresos;
        QTest::newRow("inmuebles, diseño 2") << "inmuebles 2" << QStringList{Titulo, Tipo, Localidad, tipoDeInmueble, QStringLiteral("Exclusividad")}
                                             << Impresos;
        QTest::newRow("inmuebles con descripciones") << "inmuebles con descripciones"
                                                     << QStringList{Direccion, Tipo, Localidad, Detalle, tipoDeInmueble, precioOriginal}
                                                     << Impresos;
        // A sheet shows one property, priced at 123456789, so a single amount is expected.
        QTest::newRow("ficha, diseño 1") << "ficha 1" << QStringList{Direccion, cpLocalidad, Provincia, Detalle} << QStringList{Impresos[4]};
        QTest::newRow("ficha, diseño 2") << "ficha 2" << QStringList{Titulo, ubicacion, Tipo, Detalle} << QStringList{Impresos[4]};
        const QStringList tasacion{Direccion, cpLocalidad, Provincia, Nombre, Telefonos, Comparable, Localidad, Detalle};
        // In order: the appraised value, the quick value and the two comparables. 100.000,00 is
        // absent because it is the price of LG2, which takes no part in the appraisal.
        const QStringList valores{Impresos[4], Impresos[3], Impresos[2], Impresos[0]};
        QTest::newRow("tasación, diseño 1") << "tasación 1" << tasacion << valores;
        // The second layout names the locality, not the province.
        const QStringList tasacion2 = QStringList(tasacion).replaceInStrings(Provincia, Localidad);
        // The list was changed on a copy, so the first layout still looks for the province. The
        // preview row reuses the same texts and amounts and differs in the width of the
        // description.
        QTest::newRow("tasación, diseño 2") << "tasación 2" << tasacion2 << valores;
        QTest::newRow("tasación, diseño 2, vista previa") << "tasación 2 vista" << tasacion2 << valores;
        QTest::newRow("solicitudes") << "solicitudes" << QStringList{Nombre, Telefonos, Tipo + QStringLiteral(" en ") + Localidad, Detalle,
                                                                     Respuesta, ofrecido}
                                     << QStringList{};
        QTest::newRow("solicitud") << "solicitud" << QStringList{Nombre, DireccionPersona, Telefonos, Provincia, Localidad, Detalle, Respuesta, ofrecido}
                                   << QStringList{};
        // The amount looked for is the one written inside the ad. The price stored for that
        // property is 999.99, so a match cannot come from its price.
        QTest::newRow("clasificados") << "clasificados" << QStringList{Aviso} << QStringList{QStringLiteral("123.456.789,00")};
        QTest::newRow("alarmas de seguimientos") << "alarmas" << QStringList{Nombre, Detalle, ofrecido} << QStringList{};
    }
    void impreso()
    {
        QFETCH(QString, impreso);
        QFETCH(QStringList, textos);
        QFETCH(QStringList, importes);
        const TDocumentoImp doc = Documento(impreso);
        QStringList faltas;
        // LeerPdf returns the words read back and adds to faltas what it finds wrong. That list is
        // required to be empty first, so a layout problem is reported before a missing value is.
        const QList<ImpresoLeido::TPalabra> palabras = ImpresoLeido::LeerPdf(doc, faltas);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
        // Texts are looked up through the document, which allows for ones that wrap, whereas
        // amounts are looked up among the words of the PDF. The first value not found ends the row
        // and is named in the message.
        for (const QString &t : textos) QVERIFY2(ImpresoLeido::Impreso(doc, t), qPrintable(t));
        for (const QString &i : importes) QVERIFY2(ImpresoLeido::ImporteEnPdf(palabras, i), qPrintable(i));
    }
};

HALVORIN_PRUEBA(TstImpresosLargos)
#include "tst_impresos_largos.moc"
