// Property sheets and appraisals: the feature table by type group, the
// computed headings, both layouts of each document as laid out and as PDF
// text (pdftotext), the mail texts, the file names, the refused setting, the
// comparables of a new property and the annex of published pictures.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaInmuebles.h"
#include "FixturaPersonas.h"
#include "base/Error.h"
#include "clients/rules/FichaInmueble.h"
#include "clients/rules/MDInmuebles.h"
#include "clients/windows/ImpresionInmueble.h"
#include "clients/windows/InmuebleABM.h"
#include "clients/windows/PaginaInmuebleTasacion.h"
#include "clients/windows/InmuebleComparableABM.h"
#include "MensajesGuionados.h"
#include <QLineEdit>
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/FilasEnCache.h"
#include "db/Registro.h"
#include "session/Globales.h"
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTest>

using namespace FichaInmueble;

namespace {
// Runs pdftotext with "-" as the output file, so the text arrives on standard output and no second
// file is written. The result is an empty string when the tool can't start or doesn't finish in
// time, so a caller looking for a text in it fails its check instead of hanging.
QString TextoPdf(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {ruta, QStringLiteral("-")});
    // The limit is in milliseconds: 30 seconds.
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A property of the type with its operations; available unless told.
int Propiedad(int tipo, const QList<int> &operaciones, const QVariant &piso = QVariant(), int estado = 1)
{
    FixturaInmuebles::TDatos d;
    d.idTipo = tipo;
    d.piso = piso;
    d.numero = QStringLiteral("12");
    d.dpto = QStringLiteral("B");
    d.idEstado = estado;
    const int id = FixturaInmuebles::Inmueble(d);
    // Fills the columns that the fixture struct isn't given above. The tests look for some of
    // these values later, such as "Amplia y luminosa" in the PDF of the sheet.
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET descripcion = 'Amplia y luminosa', titulo = 'Casa en el centro', "
                               "idProvincia = 1, cantDormitorios = 3 WHERE idInmueble = :i"),
                {{QStringLiteral("i"), id}});
    // Operation 1 costs 90000 and any other 250000. The different amounts let a printed price be
    // traced to its operation: the "250.000,00" expected in ficha_data() comes from operation 2.
    for (int o : operaciones) FixturaInmuebles::Operacion(id, o, o == 1 ? QStringLiteral("90000") : QStringLiteral("250000"));
    return id;
}

// Builds the feature table from the stored property, going through LeerFicha for both the row and
// its type group. Nothing is kept between calls, so a call made after an UPDATE reads the property
// again.
TCaracteristicas Tabla(int id)
{
    const TDatosFicha d = LeerFicha(id);
    return Caracteristicas(d.inmueble, d.idGrupo);
}

// Writes a small but real JPEG, so that code loading it gets a valid picture, and returns its
// path. The name must differ for each picture in the same folder, or the later one replaces the
// earlier.
QString Jpeg(const QString &carpeta, const QString &nombre)
{
    QImage i(40, 30, QImage::Format_RGB32);
    i.fill(Qt::darkGreen);
    const QString ruta = carpeta + u'/' + nombre;
    i.save(ruta, "JPEG");
    return ruta;
}
}

// Qt Test runs these slots in order of declaration and calls each _data slot before the test of
// the same name. Slots that store data create their own TBaseDePrueba as a local.
// ParametrosEmpresa and the default QLocale are global to the process, so what one slot sets there
// can reach the next.
class TstFichasInmuebles : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot first, and a failure here keeps the others from running. Without the
    // check, a missing tool would show up only as empty PDF texts.
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "falta pdftotext (poppler-utils)");
    }

    // Each row gives a type group, the stored columns, the number of pairs expected and one pair
    // to look at by its position. Columns left out of the map stand for nulls, so the rows also
    // fix what a null prints as.
    void caracteristicas_data()
    {
        QTest::addColumn<QVariant>("grupo");
        QTest::addColumn<QVariantMap>("fila");
        QTest::addColumn<int>("pares");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("valor");
        const QVariantMap vacia;
        // No group and an unknown group both give no pairs at all. The position and texts in these
        // two rows are fillers, since the test returns before using them.
        QTest::newRow("sin grupo") << QVariant() << vacia << 0 << 0 << "" << "";
        QTest::newRow("grupo desconocido") << QVariant(7) << vacia << 0 << 0 << "" << "";
        // A single column is given, yet 30 pairs are expected: a feature without a value keeps its
        // place and prints a default.
        QTest::newRow("casa: dormitorios") << QVariant(1) << QVariantMap{{"cantDormitorios", 3}} << 30 << 0 << "Dormitorios:" << "3";
        // A null count prints "-", unlike a null flag, which prints "No", and null years or
        // surfaces, which print 0 with their unit.
        QTest::newRow("casa: conteo nulo") << QVariant(1) << vacia << 30 << 1 << "Dor. Suite:" << "-";
        // The key is in capitals while the other rows use mixed case, and the value must still be
        // found.
        QTest::newRow("casa: sí") << QVariant(1) << QVariantMap{{"PATIO", 1}} << 30 << 5 << "Patio:" << "Sí";
        QTest::newRow("casa: no nulo") << QVariant(1) << vacia << 30 << 6 << "Alarma:" << "No";
        QTest::newRow("casa: años") << QVariant(1) << QVariantMap{{"antiguedad", 7}} << 30 << 16 << "Antiguedad:" << "7 Años.";
        QTest::newRow("casa: años nulos") << QVariant(1) << vacia << 30 << 16 << "Antiguedad:" << "0 Años.";
        QTest::newRow("casa: superficie nula") << QVariant(1) << vacia << 30 << 17 << "Terreno:" << "0 Mtrs2.";
        // Halves round to the even neighbour: 120.5 gives 120 and 121.5 gives 122. Both rows are
        // needed, because rounding halves up would give 121 here and still pass the next one.
        QTest::newRow("casa: media al par abajo") << QVariant(1) << QVariantMap{{"supCubierta", 120.5}} << 30 << 18 << "Sup. cubierta:" << "120 Mtrs2.";
        QTest::newRow("casa: media al par arriba") << QVariant(1) << QVariantMap{{"supCubierta", 121.5}} << 30 << 18 << "Sup. cubierta:" << "122 Mtrs2.";
        // A measure holding only spaces counts as missing and prints "-" without the unit, whereas
        // "30" prints as "30 Mtrs.".
        QTest::newRow("casa: medida en blanco") << QVariant(1) << QVariantMap{{"medidaTerrenoFrente", "  "}} << 30 << 19 << "Terreno frente:" << "-";
        QTest::newRow("casa: medida") << QVariant(1) << QVariantMap{{"medidaTerrenoFondo", "30"}} << 30 << 22 << "Terreno fondo:" << "30 Mtrs.";
        QTest::newRow("casa: opción sin elegir") << QVariant(1) << vacia << 30 << 23 << "Cocina:" << "-";
        // A stored 0 prints "No", the same as a null flag.
        QTest::newRow("deptos: sum") << QVariant(2) << QVariantMap{{"sumDepto", 0}} << 30 << 9 << "Sum:" << "No";
        // The order belongs to the group: the age is the last of the 30 pairs here, at position
        // 29, but sits at position 16 in group 1.
        QTest::newRow("deptos: años al final") << QVariant(2) << vacia << 30 << 29 << "Antiguedad:" << "0 Años.";
        QTest::newRow("terreno") << QVariant(3) << QVariantMap{{"agua", 1}} << 14 << 0 << "Agua corriente:" << "Sí";
        QTest::newRow("terreno: superficie") << QVariant(3) << QVariantMap{{"supTerreno", 300}} << 14 << 11 << "Terreno:" << "300 Mtrs2.";
        // The hectares are text and print as stored, with no unit added.
        QTest::newRow("campo: hectáreas texto") << QVariant(4) << QVariantMap{{"hectareasTotales", "120"}} << 10 << 3 << "Hectareas:" << "120";
        // In group 4 the value under "Teléfono:" is read from the column nombreLoteo, and it
        // closes the list at position 9 of 10.
        QTest::newRow("campo: teléfono en loteo") << QVariant(4) << QVariantMap{{"nombreLoteo", "15-555"}} << 10 << 9 << "Teléfono:" << "15-555";
    }
    void caracteristicas()
    {
        QFETCH(QVariant, grupo);
        QFETCH(QVariantMap, fila);
        QFETCH(int, pares);
        QFETCH(int, indice);
        QFETCH(QString, etiqueta);
        QFETCH(QString, valor);
        const TCaracteristicas t = Caracteristicas(fila, grupo);
        // The label list has the same fixed length for every group, even with none. Pares()
        // returns just the entries in use, for example 14 for group 3, so the two sizes are
        // checked separately.
        QCOMPARE(t.etiquetas.size(), CantCaracteristicas);
        QCOMPARE(t.Pares().size(), pares);
        // With no pairs there is nothing at any position, and at() on an empty list would assert.
        if (pares == 0) return;
        QCOMPARE(t.Pares().at(indice).first, etiqueta);
        QCOMPARE(t.Pares().at(indice).second, valor);
    }

    // A stored option id must print as the description of that option. The id is taken from the
    // list itself, so the test doesn't depend on particular ids.
    void opcionElegida()
    {
        const QList<TOpcionFija> cocinas = TDM::ListaFija(TListaFija::TipoCocina);
        // first() below needs a list with at least one element.
        QVERIFY(!cocinas.isEmpty());
        const TCaracteristicas t = Caracteristicas({{QStringLiteral("tipoCocina"), cocinas.first().idTipo}}, 1);
        // Position 23 is the kitchen entry of group 1, the same one that caracteristicas_data()
        // expects as "-" when no option is chosen.
        QCOMPARE(t.valores.at(23), cocinas.first().descripcion);
    }

    // The functions under test are called while the table is being built, so textos() has only to
    // compare two strings. Spaces at the ends and between words are part of the expected texts.
    void textos_data()
    {
        QTest::addColumn<QString>("obtenido");
        QTest::addColumn<QString>("esperado");
        const QVariantMap casa{{"codigo", "CA1"}, {"TipoInmueble", "Casa"}, {"direccion", "San Martín"}, {"numero", "12"}};
        QVariantMap depto = casa;
        depto.insert(QStringLiteral("piso"), QStringLiteral("3"));
        // The number shows without a floor too (the property's internal description).
        QTest::newRow("encabezado sin piso") << Encabezado(casa) << "(CA1) Casa En San Martín 12";
        // A floor switches the heading to the long form with labels. The missing apartment still
        // leaves its label, so the text ends in "Dto:".
        QTest::newRow("encabezado con piso") << Encabezado(depto) << "(CA1) Casa En San Martín - Nro:12 Piso:3 Dto:";
        QTest::newRow("disponible para") << TextoDisponibilidad(1, {"Alquiler", "Venta"}) << "Inmueble disponible para: Alquiler - Venta ";
        QTest::newRow("sin operaciones") << TextoDisponibilidad(1, {}) << "";
        // State 3 gives an empty text even though an operation is listed; the row before shows the
        // same result for an available property with no operations.
        QTest::newRow("alquilado") << TextoDisponibilidad(3, {"Alquiler"}) << "";
        // The two spaces between the words and the one at the end are expected exactly.
        // ficha_data() looks for this same string in layout 2.
        QTest::newRow("operación f2") << TextoOperacion(true, {2, 1}, "Disponible") << "Alquiler  Venta ";
        QTest::newRow("pre venta f2") << TextoOperacion(true, {3}, "Disponible") << " Pre Venta ";
        // When the property isn't available, the name of its state replaces the operations, which
        // are ignored.
        QTest::newRow("no disponible f2") << TextoOperacion(false, {1}, "Alquilado") << " Inmueble Alquilado";
        QTest::newRow("archivo") << NombreArchivo("FichaInmueble", "CA1") << "FichaInmuebleCA1.pdf";
        // The pair of dots, each slash and the backslash become one dash apiece, so "../x/\y"
        // turns into "--x--y" and the code can't lead the file to another folder.
        QTest::newRow("archivo sin carpetas") << NombreArchivo("FichaTasacion", "../x/\\y") << "FichaTasacion--x--y.pdf";
    }
    void textos()
    {
        QFETCH(QString, obtenido);
        QFETCH(QString, esperado);
        QCOMPARE(obtenido, esperado);
    }

    void cuerpoMail()
    {
        TBaseDePrueba base;
        const TDatosMail d{"CA1", "Casa", "Buenos Aires", "La Plata", "Calle 7", 42};
        // The struct is filled by position; its last value, 42, is the property id that ends the
        // link to the web sheet.
        const QStringList f1 = CuerpoFicha(1, d), f2 = CuerpoFicha(2, d);
        // The body for layout 2 ends in a blank line, with the address just before it.
        QCOMPARE(f2.last(), QString());
        QCOMPARE(f2.at(f2.size() - 2), QStringLiteral("Dirección : Calle 7"));
        QVERIFY(f1.contains(QStringLiteral("Ficha Web Completa : ") + ParametrosEmpresa.UrlFichaInmueble + QStringLiteral("42")));
        QVERIFY(f1.last().startsWith(QStringLiteral("Por favor, si desea escribirnos enviar mails a : ")));
        // The body for layout 1 starts with the whole body of layout 2, blank line included, and
        // then adds its own lines. A change to the shared lines therefore shows in both.
        QCOMPARE(f1.mid(0, f2.size()), f2);
        QCOMPARE(AsuntoFicha("CA1"), QStringLiteral("Empresa modelo | Ficha del inmueble CA1"));
        QCOMPARE(AsuntoTasacion("CA1"), QStringLiteral("Empresa modelo | Tasación del inmueble CA1"));
    }

    void formatoNoConfigurado()
    {
        TBaseDePrueba base;
        const int id = Propiedad(1, {1});
        for (auto tipo : {DocumentoInmueble::TTipo::Ficha, DocumentoInmueble::TTipo::Tasacion}) {
            try {
                // The refusal has to come from Crear itself, for sheets and appraisals alike,
                // before anything is laid out. If it returned normally, QFAIL would end the test.
                DocumentoInmueble::Crear(tipo, 3, id, Tabla(id));
                QFAIL("el formato 3 no debe imprimir");
            } catch (const EZupel &e) {
                QCOMPARE(e.Mensaje(), QStringLiteral("No tiene configurado un formato de impresión de ficha"));
            }
        }
    }

    // Layouts as laid out (exact texts) and as PDF text; no pictures anywhere.
    void ficha_data()
    {
        // "textos" are compared with whole laid-out items, "enPdf" with parts of the extracted
        // text. The column "fotoPerdida" adds a main photo that can't be loaded.
        QTest::addColumn<int>("formato");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("piso");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QStringList>("enPdf");
        QTest::addColumn<bool>("fotoPerdida");
        // The "123" belongs to the address and the "12" is the number set by Propiedad, joined by
        // the short heading because there is no floor.
        QTest::newRow("1 disponible") << 1 << 1 << ""
                                      << QStringList{"(CA1) Casa En San Martín 123 12", "Inmueble disponible para: Alquiler - Venta ", "X",
                                                     "Otras características del inmueble", "Operaciones del inmueble", "250.000,00"}
                                      << QStringList{"Descripción ampliada:", "Amplia y luminosa", "Desarrollado por Varentis"} << false;
        // With floor 2 the long heading is used, and the apartment "B" comes from Propiedad.
        QTest::newRow("1 con piso") << 1 << 3 << "2"
                                    << QStringList{"(CA1) Casa En San Martín 123 - Nro:12 Piso:2 Dto:B"}
                                    << QStringList{"Dormitorios:", "Foto de referencia:"} << true;
        QTest::newRow("2 disponible") << 2 << 1 << ""
                                      << QStringList{"Alquiler  Venta ", "sin datos ", "sin imagen", "Venta:", "Alquiler:", "Prueba"}
                                      << QStringList{"USTED FUE ATENDIDO POR:", "LOCALIZACION", "DETALLE AMPLIADO", "DESCRIPCION"} << false;
        // State 3 makes layout 2 print the state instead of the operations.
        QTest::newRow("2 alquilado") << 2 << 3 << "" << QStringList{" Inmueble Alquilado"} << QStringList{"Contacto directo"} << true;
    }
    void ficha()
    {
        QFETCH(int, formato);
        QFETCH(int, estado);
        QFETCH(QString, piso);
        QFETCH(QStringList, textos);
        QFETCH(QStringList, enPdf);
        QFETCH(bool, fotoPerdida);
        // The amounts are expected in Argentine format, as in "250.000,00". The default locale is
        // shared by the whole process, which is why the last line of the test sets the C locale.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        TBaseDePrueba base;
        // An empty floor in the test table becomes a null, not an empty string.
        const int id = Propiedad(1, {1, 2}, piso.isEmpty() ? QVariant() : QVariant(piso), estado);
        // The attribute is defined first because the value inserted next refers to its id, 900.
        EjecutarSQL(QStringLiteral("INSERT INTO AtributosDinamicos (idAtributoDinamico, descAtributo, idTipoAtributo) VALUES (900, 'Vista', 1)"));
        EjecutarSQL(QStringLiteral("INSERT INTO AtributosDinamicosDeInmueble (idInmueble, idAtributoDinamico, valorTexto) "
                                   "VALUES (:i, 900, 'al mar')"),
                    {{QStringLiteral("i"), id}});
        // A main photo whose file is gone and that no server answers: the
        // sheet still prints, with an empty place rather than "no picture".
        if (fotoPerdida) {
            ParametrosEmpresa.UrlImagenesEmpresas = QStringLiteral("http://127.0.0.1:9/");
            EjecutarSQL(QStringLiteral("INSERT INTO Imagenes (idInmueble, ruta, fotoPrincipal, idEmpresa) VALUES (:i, '/no/existe/f.jpg', 1, 1)"),
                        {{QStringLiteral("i"), id}});
        }
        const auto r = DocumentoInmueble::Crear(DocumentoInmueble::TTipo::Ficha, formato, id, Tabla(id));
        const TDocumentoImp doc = r->Preparar();
        QStringList todos;
        for (int p = 0; p < doc.CantidadPaginas(); ++p) todos += doc.Textos(p);
        // Here contains() works on a list, so an item must match in full, down to its trailing
        // spaces. On failure the message shows all the items found.
        for (const QString &t : textos) QVERIFY2(todos.contains(t), qPrintable(t + QStringLiteral(" no está en: ") + todos.join(u'|')));
        // "X" and "sin datos " are what the layouts print for a property with no picture, so
        // neither may appear when a photo is recorded but can't be loaded.
        if (fotoPerdida) QVERIFY(!todos.contains(QStringLiteral("X")) && !todos.contains(QStringLiteral("sin datos ")));
        // This call takes the property id and not the document prepared above, so it tests the
        // whole path to the file on disk.
        const QString ruta = DocumentoInmueble::EscribirEnFichas(DocumentoInmueble::TTipo::Ficha, formato, id, QStringLiteral("CA1"), Tabla(id));
        QCOMPARE(QFileInfo(ruta).fileName(), QStringLiteral("FichaInmuebleCA1.pdf"));
        QCOMPARE(QFileInfo(ruta).dir().dirName(), QStringLiteral("Fichas"));
        const QString pdf = TextoPdf(ruta);
        // On the PDF text contains() looks for a part of the string, since pdftotext decides how
        // words are arranged in lines.
        for (const QString &t : enPdf) QVERIFY2(pdf.contains(t), qPrintable(t + QStringLiteral(" no está en:\n") + pdf));
        // Mailing again writes over the same file.
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET descripcion = 'Reciclada' WHERE idInmueble = :i"), {{QStringLiteral("i"), id}});
        // The same path must come back, and the next check makes sure that the file holds the new
        // description and not the old one.
        QCOMPARE(DocumentoInmueble::EscribirEnFichas(DocumentoInmueble::TTipo::Ficha, formato, id, QStringLiteral("CA1"), Tabla(id)), ruta);
        QVERIFY(TextoPdf(ruta).contains(QStringLiteral("Reciclada")));
        QLocale::setDefault(QLocale::c());
    }

    // Comparables typed into a new property get its id on the save; both
    // appraisal layouts print them, the second numbered and with the annex
    // of the first six published pictures.
    void tasacion_data()
    {
        // Nine pictures are more than the six the annex takes, so the limit is reached; with none
        // there must be no annex pictures.
        QTest::addColumn<int>("publicadas");
        QTest::addColumn<bool>("anexo");
        QTest::newRow("nueve publicadas") << 9 << true;
        QTest::newRow("ninguna publicada") << 0 << false;
    }
    void tasacion()
    {
        QFETCH(int, publicadas);
        QFETCH(bool, anexo);
        TBaseDePrueba base;
        ParametrosEmpresa.verTasacionInmueble = true;
        TDM_Inmuebles dm;
        dm.NuevoInmueble();
        // A reference into the data module: the values set through it stay in the unsaved record
        // until Guardar, and dm must outlive it.
        TRegistro &r = *dm.qInmueble;
        r.SetValor(QStringLiteral("idTipoInmueble"), 1);
        r.SetValor(QStringLiteral("codigo"), TDM_Inmuebles::SiguienteCodigo(1));
        r.SetValor(QStringLiteral("idPais"), 1);
        r.SetValor(QStringLiteral("idProvincia"), 1);
        r.SetValor(QStringLiteral("idLocalidad"), 1);
        r.SetValor(QStringLiteral("direccion"), QStringLiteral("Belgrano 55"));
        r.SetValor(QStringLiteral("idPropietario"), Fixtura::Persona(QStringLiteral("Dueño")));
        r.SetValor(QStringLiteral("idSolicitanteTasacion"), Fixtura::Persona(QStringLiteral("Solicitante Pérez")));
        r.SetValor(QStringLiteral("valorTasacion"), QStringLiteral("100000"));
        // The rows carry no idInmueble, because the property has no id before it is saved.
        for (const char *d : {"Calle 1", "Calle 2"})
            dm.qInmueblesComparables->Agregar({{QStringLiteral("direccion"), QString::fromUtf8(d)}, {QStringLiteral("valor"), QStringLiteral("5000")},
                                               {QStringLiteral("idLocalidad"), 1}, {QStringLiteral("idEmpresa"), 1}});
        const int id = dm.Guardar(u'A');
        // Finding both rows under the new id shows that the save passed it on to the comparables.
        QCOMPARE(FixturaInmuebles::Columna(QStringLiteral("SELECT COUNT(*) FROM InmueblesComparables WHERE idInmueble = :id"), id).toInt(), 2);

        for (int i = 1; i <= publicadas; ++i)
            EjecutarSQL(QStringLiteral("INSERT INTO Imagenes (idInmueble, ruta, publicarEnWeb, idEmpresa) VALUES (:i, :r, 1, 1)"),
                        {{QStringLiteral("i"), id}, {QStringLiteral("r"), Jpeg(base.Carpeta(), QStringLiteral("p%1.jpg").arg(i))}});

        const auto f1 = DocumentoInmueble::Crear(DocumentoInmueble::TTipo::Tasacion, 1, id, Tabla(id));
        const TDocumentoImp d1 = f1->Preparar();
        QVERIFY(d1.BuscarTexto(QStringLiteral("Solicitante Pérez")));
        QVERIFY(d1.BuscarTexto(QStringLiteral("Calle 2")));
        // The numbered headings belong to layout 2; layout 1 prints the comparables without them.
        QVERIFY(!d1.BuscarTexto(QStringLiteral("C O M P A R A B L E 1")));

        const auto f2 = DocumentoInmueble::Crear(DocumentoInmueble::TTipo::Tasacion, 2, id, Tabla(id), true);
        const TDocumentoImp d2 = f2->Preparar();
        QVERIFY(d2.BuscarTexto(QStringLiteral("C O M P A R A B L E 1")));
        QVERIFY(d2.BuscarTexto(QStringLiteral("C O M P A R A B L E 2")));
        // Eight places let the index match the names ImgAnexo1 to ImgAnexo7; place 0 is unused.
        // The counts are added up over all pages, so the test doesn't depend on where the annex
        // falls.
        int imagenes[8] = {};
        for (int p = 0; p < d2.CantidadPaginas(); ++p)
            for (int i = 1; i <= 7; ++i) imagenes[i] += int(d2.Items(p, QStringLiteral("ImgAnexo%1").arg(i)).size());
        // With nine published pictures, each of the six items must appear exactly once over the
        // whole document.
        for (int i = 1; i <= 6; ++i) QCOMPARE(imagenes[i] == 1, anexo);
        // There is never a seventh, even though nine pictures were published.
        QCOMPARE(imagenes[7], 0);

        const QString ruta = DocumentoInmueble::EscribirEnFichas(DocumentoInmueble::TTipo::Tasacion, 2, id, QStringLiteral("CA1"), Tabla(id));
        QCOMPARE(QFileInfo(ruta).fileName(), QStringLiteral("FichaTasacionCA1.pdf"));
        const QString pdf = TextoPdf(ruta);
        QVERIFY2(pdf.contains(QStringLiteral("INFORME DE TASACION")) && pdf.contains(QStringLiteral("INMUEBLES COMPARABLES")), qPrintable(pdf));
        ParametrosEmpresa.verTasacionInmueble = false;
    }

    void comparableAceptar_data()
    {
        // An empty "linea" means that the dialog must accept; otherwise it holds the one error
        // line expected.
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("linea");
        QTest::newRow("completo") << "Calle 9" << "1.500,50" << "";
        // Spaces alone count as an empty field, both here and in the amount of the next row.
        QTest::newRow("sin ubicación") << "   " << "100" << "- Debe indicar la ubicación del Inmueble.";
        QTest::newRow("sin valor") << "Calle 9" << " " << "- Debe indicar el valor del Inmueble.";
    }
    void comparableAceptar()
    {
        QFETCH(QString, direccion);
        QFETCH(QString, valor);
        QFETCH(QString, linea);
        TBaseDePrueba base;
        TGuion g;
        // The expected message is scripted before the dialog acts. When none is scripted, the
        // script is complete from the start.
        if (!linea.isEmpty()) g.s().Esperar(IServicioMensajes::TTipo::ListaErrores, linea);
        TFInmuebleComparableABM d;
        d.Inicializar(u'A', {}, QStringLiteral("CA1"));
        d.DBEDireccion->setText(direccion);
        d.DBEValor->setText(valor);
        // The action is called directly, without exec(). A dialog that hasn't been accepted
        // reports Rejected, so result() tells whether the checks let it through.
        d.AAceptarExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QCOMPARE(d.result() == QDialog::Accepted, linea.isEmpty());
        // The amount typed as "1.500,50" is read with the point for thousands and the comma for
        // decimals, and comes back with four decimals.
        if (linea.isEmpty()) QCOMPARE(d.Valores().valor.ToVariant().toString(), QStringLiteral("1500.5000"));
    }

    // Editing keeps the stored picture; "Eliminar" empties it.
    void comparableImagen()
    {
        TBaseDePrueba base;
        // The picture doesn't exist on disk, so the test shows that the stored path is kept even
        // when there is nothing to load.
        const QVariantMap fila{{QStringLiteral("direccion"), QStringLiteral("Calle 9")}, {QStringLiteral("valor"), QStringLiteral("10")},
                               {QStringLiteral("rutaImagen"), QStringLiteral("/no/existe/c.jpg")}};
        TFInmuebleComparableABM d;
        d.Inicializar(u'M', fila, QStringLiteral("CA1"));
        QCOMPARE(d.RutaImagen(), QStringLiteral("/no/existe/c.jpg"));
        QCOMPARE(d.Valores().rutaImagen, QStringLiteral("/no/existe/c.jpg"));
        d.AeliminarImagenExecute();
        QCOMPARE(d.Valores().rutaImagen, QString());
    }

    // A change to a listed comparable reaches its row: the row the list
    // holds names its columns in lower case, and the edited source, phone
    // and link must replace those, not be shadowed by them.
    void comparableEditado()
    {
        TBaseDePrueba base;
        TFilasEnCache lista;
        lista.Agregar({{QStringLiteral("direccion"), QStringLiteral("Calle 9")}, {QStringLiteral("valor"), QStringLiteral("10")},
                       {QStringLiteral("nombreFuente"), QStringLiteral("Diario")}, {QStringLiteral("telefonoFuente"), QStringLiteral("111")},
                       {QStringLiteral("linkFuente"), QStringLiteral("http://a")}, {QStringLiteral("idEmpresa"), 1}});
        TFInmuebleComparableABM d;
        // The dialog starts from the row as the list returns it, which is how the lower-case
        // column names come into play.
        d.Inicializar(u'M', lista.Fila(0), QStringLiteral("CA1"));
        d.DBENombreFuente->setText(QStringLiteral("Inmobiliaria Sur"));
        d.DBETelefonoFuente->setText(QStringLiteral("222"));
        d.DBELinkFuente->setText(QStringLiteral("http://b"));
        // The values are taken from the fields and written to row 0 without accepting the dialog.
        InmuebleComparableABM::Escribir(lista, 0, d.Valores());
        QCOMPARE(lista.Valor(0, QStringLiteral("nombreFuente")).toString(), QStringLiteral("Inmobiliaria Sur"));
        QCOMPARE(lista.Valor(0, QStringLiteral("telefonoFuente")).toString(), QStringLiteral("222"));
        QCOMPARE(lista.Valor(0, QStringLiteral("linkFuente")).toString(), QStringLiteral("http://b"));
        // The address wasn't edited and must survive the write, while the state "M" marks the row
        // as modified.
        QCOMPARE(lista.Valor(0, QStringLiteral("direccion")).toString(), QStringLiteral("Calle 9"));
        QCOMPARE(lista.Valor(0, QStringLiteral("estado")).toString(), QStringLiteral("M"));
    }

    // A layout setting other than 1 or 2 stops all six document actions with one message.
    void editorSinFormato()
    {
        TBaseDePrueba base;
        // Set before the editor is created, so the actions below find a layout number that neither
        // document has.
        ParametrosEmpresa.idFormatoFichaInmueble = 3;
        const int id = Propiedad(1, {1});
        TGuion g;
        // One message is expected for each of the six calls below, three on the editor and three
        // on its appraisal page.
        for (int i = 0; i < 6; ++i) g.s().Esperar(IServicioMensajes::TTipo::Informacion, SinFormato);
        TFInmuebleABM e;
        e.Inicializar(u'D', id);
        e.AImprimirExecute();
        e.AGuardarComoPDFExecute();
        e.AEnviarPorMailExecute();
        e.PTasacion->AImprimirTasacionExecute();
        e.PTasacion->ADescargarTasacionExecute();
        e.PTasacion->AEnviarTasacionPorMailExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        // The folder must not even exist, which shows that the actions stop before writing a file.
        QVERIFY(!QFileInfo::exists(base.Carpeta() + QStringLiteral("/Fichas")));
    }
};

// The class is declared with Q_OBJECT inside a .cpp, so the .moc include that follows is needed
// for it to link.
HALVORIN_PRUEBA(TstFichasInmuebles)
#include "tst_fichas_inmuebles.moc"
