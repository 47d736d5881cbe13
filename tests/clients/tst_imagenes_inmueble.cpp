// The pictures of a property without windows: safe path parts, the flags of
// each kind, one main photo and one map, names that never collide, the
// bytes kept or re-encoded, the local-first loader against a real HTTP
// server, the editor's save of image rows, and the map and web-sheet links.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaInmuebles.h"
#include "ServidorPython.h"
#include "base/Configuracion.h"
#include "base/Error.h"
#include "clients/rules/ImagenABM.h"
#include "clients/rules/ImagenesInmueble.h"
#include "clients/rules/InmuebleABM.h"
#include "clients/rules/MDInmuebles.h"
#include "db/DM.h"
#include "db/FilasEnCache.h"
#include "db/Registro.h"
#include "session/Globales.h"
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using ImagenABM::TTipo;

namespace {
// A file that cannot be opened and an empty file both give an empty array, so a caller that
// compares two reads must know that at least one of them has content.
QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A JPEG of a few colours saved at full quality, so a re-encoding shows.
QString Jpeg(const QString &ruta)
{
    // The size keeps the colours in range: x * 4 reaches 63 * 4 = 252 and y * 5 reaches 47 * 5 =
    // 235. The blue product can reach 63 * 47 = 2961, which is why it alone needs the modulo.
    QImage i(64, 48, QImage::Format_RGB888);
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) i.setPixelColor(x, y, QColor(x * 4, y * 5, (x * y) % 256));
    // QImage::save does not create folders, so the parent is made first; that lets a test ask for
    // a nested path such as uno/frente.jpg.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    i.save(ruta, "jpeg", 100);
    return ruta;
}

// A property of type "Casa" (code CA1) open in the data module.
void AbrirCasa(TDM_Inmuebles &dm) { dm.AbrirInmueble(FixturaInmuebles::Inmueble({})); }
}

// Qt Test runs each private slot as a test, once per row of the slot with the same name plus
// _data. The class has no fields: databases, folders, servers and data modules are locals of a
// test, so every row builds its own and drops them when it ends.
class TstImagenesInmueble : public QObject {
    Q_OBJECT
private slots:
    void partesSeguras_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("parte"); // empty: refused
        QTest::newRow("código") << "CA1" << "CA1";
        // A slash inside a code would add a folder level, so it is replaced and the code stays one
        // path part.
        QTest::newRow("barra") << "C/A1" << "C_A1";
        // Only the separator changes here. The two dots may stay because ".._x" is an ordinary
        // name, unlike a bare "..".
        QTest::newRow("barra invertida") << "..\\x" << ".._x";
        // There is no separator to replace, and the part as a whole would mean the parent folder,
        // so it is refused instead of repaired.
        QTest::newRow("sube") << ".." << "";
        // The spaces around the dot do not save it: " . " is refused as the current folder would
        // be.
        QTest::newRow("punto") << " . " << "";
        QTest::newRow("vacío") << "" << "";
    }
    void partesSeguras()
    {
        QFETCH(QString, texto);
        QFETCH(QString, parte);
        // An empty expected part stands for an EZupel, so a refused text must throw; returning an
        // empty string would fail the row.
        if (parte.isEmpty()) QVERIFY_THROWS_EXCEPTION(EZupel, ImagenesInmueble::ParteSegura(texto));
        else QCOMPARE(ImagenesInmueble::ParteSegura(texto), parte);
    }

    void nombresDeArchivo_data()
    {
        // A stored path may have been written on another system, so both separators must be
        // understood on every platform. On Unix, Qt's own path functions take a backslash for a
        // normal character.
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("unix") << "/srv/Imagenes/CA1/Frente.JPG" << "Frente.JPG";
        QTest::newRow("windows") << "C:\\Imagenes\\CA1\\patio.jpg" << "patio.jpg";
        // The last separator of either kind decides. Cutting at the last slash alone would leave
        // CA1\cocina.jpg.
        QTest::newRow("mezcla") << "C:\\Imagenes/CA1\\cocina.jpg" << "cocina.jpg";
    }
    void nombresDeArchivo()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, nombre);
        QCOMPARE(ImagenesInmueble::NombreDeArchivo(ruta), nombre);
    }

    // Columns fotoPrincipal, publicarEnWeb, mapa, sincronizada ("N" null).
    void banderasPorTipo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("banderas");
        QTest::newRow("principal alta") << int(TTipo::Principal) << true << "1 1 N N";
        QTest::newRow("pública alta") << int(TTipo::Publica) << true << "0 1 N N";
        QTest::newRow("privada alta") << int(TTipo::Privada) << true << "0 0 N N";
        QTest::newRow("mapa alta") << int(TTipo::Ubicacion) << true << "0 1 1 N";
        // Several pictures at once leave fotoPrincipal null, while a single public one stores 0,
        // so a reader of that column has to take both as "not the main photo".
        QTest::newRow("varias") << int(TTipo::Varias) << true << "N 1 N N";
        // A change resets sincronizada to 0, whereas a new picture starts with it null.
        QTest::newRow("principal cambio") << int(TTipo::Principal) << false << "1 1 N 0";
        QTest::newRow("privada cambio") << int(TTipo::Privada) << false << "0 0 N 0";
        // The "-" means the key is missing from the returned values, so the update leaves the
        // stored sincronizada as it was; a null would overwrite it.
        QTest::newRow("mapa cambio conserva la marca") << int(TTipo::Ubicacion) << false << "0 1 1 -";
    }
    void banderasPorTipo()
    {
        QFETCH(int, tipo);
        QFETCH(bool, alta);
        QFETCH(QString, banderas);
        // The middle field, the source file, is left empty, as when the user edits a picture
        // without choosing another file.
        const ImagenABM::TDatos d{QStringLiteral("Frente"), {}, QStringLiteral("/x/a.jpg")};
        const QVariantMap v = alta ? ImagenABM::ValoresAlta(TTipo(tipo), d) : ImagenABM::ValoresModificacion(TTipo(tipo), d);
        QStringList r;
        for (const char *c : {"fotoPrincipal", "publicarEnWeb", "mapa", "sincronizada"}) {
            const QString k = QString::fromLatin1(c);
            // The missing key is tested first because value() on a missing key gives an invalid
            // QVariant, which is also null; in the other order "-" could never appear.
            r << (!v.contains(k) ? QStringLiteral("-") : v.value(k).isNull() ? QStringLiteral("N") : v.value(k).toString());
        }
        QCOMPARE(r.join(u' '), banderas);
        QCOMPARE(v.value(QStringLiteral("estado")).toString(), alta ? QStringLiteral("A") : QStringLiteral("M"));
        QCOMPARE(v.value(QStringLiteral("rutaOrigen")).toString(), QString()); // only title changed: no source kept
    }

    // A main photo or map changed from the public list stays what it is.
    void tipoAlModificar_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QVariant>("principal");
        QTest::addColumn<QVariant>("mapa");
        QTest::addColumn<int>("tipo");
        QTest::newRow("pública") << int(TTipo::Publica) << QVariant(0) << QVariant() << int(TTipo::Publica);
        // The stored flag wins over the page: edited from the public page with principal at 1, the
        // picture is still handled as the main photo.
        QTest::newRow("principal desde públicas") << int(TTipo::Publica) << QVariant(1) << QVariant() << int(TTipo::Principal);
        // With principal at 0 the map flag decides. In the row "pública" the same flag is null,
        // which counts as not a map.
        QTest::newRow("mapa desde públicas") << int(TTipo::Publica) << QVariant(0) << QVariant(1) << int(TTipo::Ubicacion);
        QTest::newRow("privada") << int(TTipo::Privada) << QVariant(0) << QVariant() << int(TTipo::Privada);
    }
    void tipoAlModificar()
    {
        QFETCH(int, pagina);
        QFETCH(QVariant, principal);
        QFETCH(QVariant, mapa);
        QFETCH(int, tipo);
        QCOMPARE(int(ImagenABM::TipoParaModificar(TTipo(pagina), principal, mapa)), tipo);
    }

    // ControlAlta answers with the message for the user, or an empty string when the picture may
    // be added. The steps share one data module and build on each other, so their order matters.
    void altasRechazadas()
    {
        TBaseDePrueba base;
        TDM_Inmuebles dm;
        dm.NuevoInmueble();
        // A new property has no type yet, and that alone refuses even a public picture, which has
        // no limit on its number.
        QCOMPARE(ImagenABM::ControlAlta(dm, TTipo::Publica), QStringLiteral("Por favor seleccione un tipo de inmueble"));
        AbrirCasa(dm);
        QCOMPARE(ImagenABM::ControlAlta(dm, TTipo::Principal), QString());
        // Agregar returns the row's identifier, kept here because Eliminar needs it further down.
        const int principal = ImagenABM::Agregar(dm, TTipo::Principal, {QStringLiteral("Frente"), {}, QStringLiteral("a.jpg")});
        ImagenABM::Agregar(dm, TTipo::Ubicacion, {QStringLiteral("Ubicación"), {}, QStringLiteral("m.jpg")});
        // Nothing has been saved at this point, so the limits are worked out from the rows held in
        // memory and not from the database.
        QCOMPARE(ImagenABM::ControlAlta(dm, TTipo::Principal), QStringLiteral("Solo se puede agregar una imagen principal para el inmueble."));
        QCOMPARE(ImagenABM::ControlAlta(dm, TTipo::Ubicacion), QStringLiteral("Solo se puede agregar una imagen mapa para el inmueble."));
        // Public pictures have no such limit, even with a main photo and a map already present.
        QCOMPARE(ImagenABM::ControlAlta(dm, TTipo::Publica), QString());
        // A removed row stops counting at once, before any save, so the user can replace the main
        // photo in a single edit.
        dm.qImagenes->Eliminar(principal);
        QCOMPARE(ImagenABM::ControlAlta(dm, TTipo::Principal), QString());
        // The public list shows the main photo and the map too.
        ImagenABM::Agregar(dm, TTipo::Principal, {QStringLiteral("Frente"), {}, QStringLiteral("a.jpg")});
        dm.FiltrarImagenes(1);
        // The two rows are the map and the second main photo. Both kinds carry publicarEnWeb = 1,
        // and the main photo removed above must not show up again.
        QCOMPARE(dm.DSImagenes->rowCount(), 2);
    }

    void validacion_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("bien") << "Frente" << "/a/b.jpg" << QStringList();
        // Text made only of blanks counts as missing, and both problems are reported together,
        // title first, so the user can correct them in one go.
        QTest::newRow("sin nada") << "  " << " "
                                  << QStringList{"- Debe indicar un título para la imagen.", "- Debe indicar el archivo de imagen."};
        // One slash plus 260 letters makes the 261 characters quoted in the message, above the
        // limit of 255.
        QTest::newRow("ruta larga") << "Frente" << QString(u'/' + QString(260, u'a'))
                                    << QStringList{"- La ruta de la imagen tiene 261 caracteres y se admiten hasta 255; elija un "
                                                   "archivo con una ruta más corta."};
    }
    void validacion()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, ruta);
        QFETCH(QStringList, lineas);
        QCOMPARE(ImagenABM::Validar(titulo, ruta, {}), lineas);
    }

    // Two chosen files with one name: two stored files, neither overwritten;
    // a single image is re-encoded, several at once keep their bytes.
    void nombresYBytes()
    {
        TBaseDePrueba base;
        QTemporaryDir fuera;
        // The two sources share the name frente.jpg and differ only in their folder, which forces
        // the clash of names in the property's folder.
        const QString a = Jpeg(fuera.filePath(QStringLiteral("uno/frente.jpg")));
        const QString b = Jpeg(fuera.filePath(QStringLiteral("dos/frente.jpg")));
        TDM_Inmuebles dm;
        AbrirCasa(dm);
        // The occupied paths are read from the rows of the data module. The first picture must
        // therefore be added before the second is chosen: its file is not in the images folder
        // yet, so the disk could not reveal the clash.
        const ImagenABM::TEleccion e1 = ImagenABM::Elegir(dm.Codigo(), a, ImagenABM::RutasOcupadas(dm));
        ImagenABM::Agregar(dm, TTipo::Publica, {QStringLiteral("Frente"), a, e1.ruta, false, true, e1.imagen});
        const ImagenABM::TEleccion e2 = ImagenABM::Elegir(dm.Codigo(), b, ImagenABM::RutasOcupadas(dm));
        QVERIFY(e2.ruta != e1.ruta);
        // Both sides are brought to forward slashes first, because the stored path may use the
        // separators of the platform.
        QVERIFY(QDir::fromNativeSeparators(e1.ruta).startsWith(QDir::fromNativeSeparators(base.Carpeta()) + QStringLiteral("/Imagenes/CA1/")));
        // The batch goes through the same clash twice more, as both of its files are again called
        // frente.jpg.
        ImagenABM::AgregarVarias(dm, dm.Codigo(), {a, b});

        // The editor's save writes the rows and then places the files.
        dm.Guardar(u'M');
        // One picture added singly plus two from the batch; the second choice, e2, was never added
        // as a row.
        QCOMPARE(FixturaInmuebles::Columna(QStringLiteral("SELECT COUNT(*) FROM Imagenes WHERE idInmueble = :id"), dm.IdInmueble()).toInt(), 3);
        QVERIFY(dm.ImagenesNoGuardadas().isEmpty());
        // Row 0 is the picture added singly, and after the save its ruta names a file that really
        // exists.
        const QByteArray reducida = Leer(dm.qImagenes->Valor(0, QStringLiteral("ruta")).toString());
        // The test for content comes first because Leer gives an empty array for a missing file,
        // and that would also differ from the original.
        QVERIFY(!reducida.isEmpty() && reducida != Leer(a)); // re-encoded at quality 50
        QStringList titulos;
        // Starts at 1 to skip the re-encoded picture; rows 1 and 2 are the batch, in the order in
        // which the files were given.
        for (int i = 1; i < dm.qImagenes->Filas(); ++i) {
            const QString ruta = dm.qImagenes->Valor(i, QStringLiteral("ruta")).toString();
            titulos << dm.qImagenes->Valor(i, QStringLiteral("titulo")).toString();
            QCOMPARE(Leer(ruta), Leer(i == 1 ? a : b));
        }
        // The batch numbers its titles from 0, without counting the picture the property already
        // had.
        QCOMPARE(titulos, (QStringList{"Imagen 0", "Imagen 1"}));
        const QStringList rutas = ImagenABM::RutasOcupadas(dm);
        // A set drops repeated paths, so equal sizes mean that no two rows share a file.
        QCOMPARE(QSet<QString>(rutas.begin(), rutas.end()).size(), rutas.size()); // three files, three names
    }

    // Pictures reach the images folder only with a committed save, in the
    // folder of the code that save gave: a cancelled editor, a save the
    // database refuses after the image rows were written, and a read-only
    // database leave no file; the temporary copies go with the editor.
    void archivosAlGuardar_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("guardado");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("guardado") << "guardado" << true << "CA1";
        // The editor shows CA1 while the user works, but the save ends up giving CA2, and the
        // files must follow the final code.
        QTest::newRow("código tomado por otro mientras tanto") << "otro código" << true << "CA2";
        QTest::newRow("editor cancelado") << "cancelado" << false << "";
        QTest::newRow("guardado rechazado por la base") << "rechazado" << false << "";
        QTest::newRow("base de solo lectura") << "solo lectura" << false << "";
    }
    // Every row prepares the same new property with two pictures, then differs only in what
    // happens to the database before the save and in whether the save is tried. The folder is
    // checked while the data module is alive, the temporary copy after it is gone.
    void archivosAlGuardar()
    {
        QFETCH(QString, caso);
        QFETCH(bool, guardado);
        QFETCH(QString, codigo);
        TBaseDePrueba base;
        QTemporaryDir fuera;
        const QString a = Jpeg(fuera.filePath(QStringLiteral("frente.jpg")));
        const QString b = Jpeg(fuera.filePath(QStringLiteral("patio.jpg")));
        // Building a QDir creates nothing on disk, so its existence can be tested later.
        const QDir imagenes(QDir(base.Carpeta()).filePath(QStringLiteral("Imagenes")));
        // Declared outside the inner block so that the path is still known once the data module
        // has been destroyed.
        QString pendiente;
        {
            TDM_Inmuebles dm;
            dm.NuevoInmueble();
            TRegistro &r = *dm.qInmueble;
            r.SetValor(QStringLiteral("idTipoInmueble"), 1);
            // The code is only a proposal at this stage: with no other property of the type it is
            // CA1, and the save may still change it.
            r.SetValor(QStringLiteral("codigo"), TDM_Inmuebles::SiguienteCodigo(1));
            for (const char *c : {"idPais", "idProvincia", "idLocalidad"}) r.SetValor(QLatin1String(c), 1);
            r.SetValor(QStringLiteral("direccion"), QStringLiteral("Belgrano 55"));
            QCOMPARE(dm.Codigo(), QStringLiteral("CA1"));
            const ImagenABM::TEleccion e = ImagenABM::Elegir(dm.Codigo(), a, ImagenABM::RutasOcupadas(dm));
            ImagenABM::Agregar(dm, TTipo::Principal, {QStringLiteral("Frente"), a, e.ruta, true, true, e.imagen});
            ImagenABM::AgregarVarias(dm, dm.Codigo(), {b});
            // Gives the save a publication to write, so that the case "rechazado" has a statement
            // that fails when its table is missing.
            dm.qPublicaciones->Agregar({{QStringLiteral("portal"), QStringLiteral("Portal")}, {QStringLiteral("link"), QStringLiteral("x")}});
            // This column holds the path of the temporary copy, while ruta already holds the
            // intended final place.
            pendiente = dm.qImagenes->Valor(0, TDM_Inmuebles::ColumnaPendiente).toString();
            QVERIFY(QFile::exists(pendiente));
            QVERIFY(!imagenes.exists()); // choosing writes nothing there

            // Uses the shared connection on purpose: the read-only settings below apply to one
            // connection or session, and they must reach the one that Guardar writes with.
            QSqlQuery q(TDM::Conexion());
            if (caso == QStringLiteral("otro código")) {
                // The fixture property takes CA1, and setting the type's index to 1 makes CA2 the
                // next code, as if another user had saved first.
                FixturaInmuebles::Inmueble({});
                QVERIFY(q.exec(QStringLiteral("UPDATE TiposDeInmuebles SET indice = 1 WHERE idTipo = 1")));
            } else if (caso == QLatin1String("solo lectura")) {
                QVERIFY(q.exec(TBaseDePrueba::EsPostgres() ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")
                                                           : QStringLiteral("PRAGMA query_only = ON")));
            } else if (caso == QLatin1String("rechazado")) {
                // The publications are written after the images.
                QVERIFY(q.exec(QStringLiteral("ALTER TABLE PublicacionesDeInmueble RENAME TO PublicacionesApartadas")));
            }
            if (caso != QLatin1String("cancelado")) {
                // The cancelled case never gets here; it simply lets the data module be destroyed
                // with its rows unsaved.
                if (guardado) dm.Guardar(u'A');
                else QVERIFY_THROWS_EXCEPTION(EZupel, dm.Guardar(u'A'));
            }
            // The table gets its name back as soon as the refusal has been seen, before the data
            // module and the database are torn down.
            if (caso == QLatin1String("rechazado"))
                QVERIFY(q.exec(QStringLiteral("ALTER TABLE PublicacionesApartadas RENAME TO PublicacionesDeInmueble")));
            if (guardado) {
                // Read again because the save may have replaced the proposed CA1, as it does in
                // the CA2 row.
                QCOMPARE(dm.Codigo(), codigo);
                QVERIFY(dm.ImagenesNoGuardadas().isEmpty());
                for (int i = 0; i < dm.qImagenes->Filas(); ++i) {
                    const QString ruta = dm.qImagenes->Valor(i, QStringLiteral("ruta")).toString();
                    // The path in the row must follow the final code too: a ruta chosen under CA1
                    // has to end under CA2 when the code changes.
                    QCOMPARE(QFileInfo(ruta).absolutePath(), imagenes.filePath(codigo));
                    QVERIFY(QFile::exists(ruta));
                }
                // Row 1 came from AgregarVarias, so its bytes must match the source; row 0 went
                // through Elegir and is re-encoded.
                QCOMPARE(Leer(dm.qImagenes->Valor(1, QStringLiteral("ruta")).toString()), Leer(b));
                // The database and the row in memory must name the same file, otherwise the
                // picture would be lost the next time the property is opened.
                QCOMPARE(FixturaInmuebles::Columna(QStringLiteral("SELECT ruta FROM Imagenes WHERE idInmueble = :id AND fotoPrincipal = 1"),
                                                   dm.IdInmueble()).toString(),
                         dm.qImagenes->Valor(0, QStringLiteral("ruta")).toString());
                // Exactly one folder may exist; in the CA2 case this also shows that no CA1 folder
                // was left behind.
                QCOMPARE(imagenes.entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{codigo});
            } else {
                // Stricter than an empty folder: without a committed save the images folder itself
                // is not created.
                QVERIFY(!imagenes.exists());
            }
        }
        QVERIFY(!QFile::exists(pendiente)); // the temporary copies went with the editor
        QVERIFY(QFile::exists(a) && QFile::exists(b)); // the user's own files stay
    }

    void sinCarpeta()
    {
        TBaseDePrueba base;
        // A plain file with the folder's name makes creating the folder fail on any platform,
        // without relying on permissions.
        QFile bloqueo(QDir(base.Carpeta()).filePath(QStringLiteral("Imagenes")));
        QVERIFY(bloqueo.open(QIODevice::WriteOnly)); // a file where the folder should be
        bloqueo.close();
        // A try block is used instead of the throwing macro because the text of the error is
        // checked as well.
        try {
            ImagenesInmueble::CarpetaDeInmueble(QStringLiteral("CA1"));
            QFAIL("the folder should not be created");
        } catch (const EZupel &e) {
            QVERIFY(e.Mensaje().startsWith(QStringLiteral("No se pudo cargar la imagen: : ")));
        }
    }

    // Local file first; a machine that lacks it asks the image server.
    void cargador_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("imagen");
        // The folders of this path exist on neither machine. Only the file name is taken from it,
        // and the property's code is passed separately.
        QTest::newRow("en el servidor") << "C:\\Otra\\Imagenes\\CA1\\Frente.jpg" << 200 << true;
        QTest::newRow("no está") << "/otra/Imagenes/CA1/nada.jpg" << 404 << false;
    }
    void cargador()
    {
        QFETCH(QString, ruta);
        QFETCH(int, estado);
        QFETCH(bool, imagen);
        TBaseDePrueba base;
        QTemporaryDir web;
        // This is the layout the loader has to ask for below the server's address; with any other
        // path the first row would get a 404.
        Jpeg(web.filePath(QStringLiteral("Varentis/ImagenesEmpresas/1/CA1/Frente.jpg")));
        TServidorPython http;
        const QString e = http.Iniciar(QStringLiteral("servidor_http.py"), {QStringLiteral("--carpeta"), web.path()});
        QVERIFY2(e.isEmpty(), qPrintable(e));
        // The address is known only once the server has started, and it is stored before
        // CargarParametros runs.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlServidorImagenes"), http.Url());
        CargarParametros();
        const ImagenesInmueble::TResultado r = ImagenesInmueble::CargarDeInmueble(ruta, QStringLiteral("CA1"));
        QCOMPARE(r.estado, estado);
        QCOMPARE(r.Ok(), imagen);
        // Holds for the 404 as well: an answer from the server, good or bad, is not marked as
        // local.
        QVERIFY(!r.local);

        // The window's loader answers the same, off the interface thread.
        TCargadorImagenes cargador;
        // The spy is connected before the request so that a quick answer cannot be missed.
        QSignalSpy listo(&cargador, &TCargadorImagenes::Cargada);
        cargador.Pedir(ruta, QStringLiteral("CA1"));
        QVERIFY(listo.wait(10000));
        // The third argument of the signal carries the HTTP status.
        QCOMPARE(listo.first().at(2).toInt(), estado);

        // Now the file does exist under the images folder, so it is taken from there even though
        // the server is still running.
        const QString local = Jpeg(QDir(base.Carpeta()).filePath(QStringLiteral("Imagenes/CA1/nada.jpg")));
        QVERIFY(ImagenesInmueble::CargarDeInmueble(local, QStringLiteral("CA1")).local);
    }

    void enlacesDeMapa_data()
    {
        QTest::addColumn<QVariant>("latitud");
        QTest::addColumn<QVariant>("longitud");
        QTest::addColumn<QString>("url"); // empty: refused
        // The locale set in the test writes decimals with a comma, but the address needs a point,
        // since the comma already separates latitude from longitude.
        QTest::newRow("coma decimal") << QVariant(-34.921) << QVariant(-57.954) << "https://mapas.ejemplo/maps?q=-34.921,-57.954";
        // Zero is a real coordinate, the equator, so only null may be refused; a test for "not
        // zero" would break this row.
        QTest::newRow("cero vale") << QVariant(0.0) << QVariant(-57.5) << "https://mapas.ejemplo/maps?q=0,-57.5";
        QTest::newRow("latitud nula") << QVariant() << QVariant(-57.954) << "";
        // This null has a type. Converted without a null check it would read as 0 and pass for a
        // valid longitude.
        QTest::newRow("longitud nula") << QVariant(-34.9) << QVariant(QMetaType(QMetaType::Double)) << "";
    }
    void enlacesDeMapa()
    {
        QFETCH(QVariant, latitud);
        QFETCH(QVariant, longitud);
        QFETCH(QString, url);
        QTemporaryDir dir;
        qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlMapas"), QStringLiteral("https://mapas.ejemplo"));
        // A default-constructed QLocale takes the current default, which is what has to be put
        // back.
        const QLocale antes;
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        const QUrl u = InmuebleABM::UrlMapaCoordenadas(latitud, longitud);
        // Restored before the comparison, because a failed QCOMPARE returns at once and would
        // leave the comma locale in place for the tests that follow.
        QLocale::setDefault(antes);
        // An invalid address is turned into an empty string so that the refused rows fit the same
        // column.
        QCOMPARE(u.isValid() ? u.toString(QUrl::FullyEncoded) : QString(), url);
    }

    void enlacesPorDireccion_data()
    {
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<QString>("url");
        // Left as they are, # would start the fragment and & a new parameter, cutting the search
        // short; they become %23 and %26, and spaces become %20.
        QTest::newRow("completa") << "Calle 7 #123 & 50" << "https://mapas.ejemplo/maps?q=Calle%207%20%23123%20%26%2050,%20Argentina,%20,%20";
        // Empty parts keep their separators: four parts with only the country filled in give
        // ",%20Argentina,%20,%20".
        QTest::newRow("vacía") << "" << "https://mapas.ejemplo/maps?q=,%20Argentina,%20,%20";
    }
    void enlacesPorDireccion()
    {
        QFETCH(QString, direccion);
        QFETCH(QString, url);
        QTemporaryDir dir;
        qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlMapas"), QStringLiteral("https://mapas.ejemplo"));
        QCOMPARE(InmuebleABM::UrlMapaDireccion(direccion, QStringLiteral("Argentina"), {}, {}).toString(QUrl::FullyEncoded), url);
        // The second setting replaces the first. It is not a web address, so the result must be
        // invalid whatever the property's address says.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlMapas"), QStringLiteral("javascript:alert(1)"));
        QVERIFY(!InmuebleABM::UrlMapaDireccion(direccion, {}, {}, {}).isValid());
    }

    void fichaWeb_data()
    {
        QTest::addColumn<bool>("webPropia");
        QTest::addColumn<QString>("url");
        QTest::newRow("sitio propio") << true << "http://www.agencia.example/ficha.aspx?idInmueble=42";
        QTest::newRow("portal") << false << "https://portal.example/ficha.aspx?idInmueble=42";
    }
    void fichaWeb()
    {
        QFETCH(bool, webPropia);
        QFETCH(QString, url);
        TBaseDePrueba base;
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlPortalWeb"), QStringLiteral("https://portal.example"));
        // Both addresses are present in both rows, so webPropia alone decides which one is used.
        EjecutarSQL(QStringLiteral("UPDATE Empresa SET web = 'www.agencia.example' WHERE idEmpresa = 1"));
        EjecutarSQL(QStringLiteral("UPDATE Parametros SET webPropia = :w WHERE idEmpresa = 1"), {{QStringLiteral("w"), webPropia ? 1 : 0}});
        // The session data are loaded after the two updates; loaded earlier they would still hold
        // the old values.
        CargarEmpresa();
        CargarParametros();
        // The test creates no property 42: the link is formed from the number alone.
        QCOMPARE(InmuebleABM::UrlFichaWeb(42).toString(), url);
    }
};

// Q_OBJECT stands in a .cpp file here, so the generated .moc has to be included after the class.
HALVORIN_PRUEBA_SIN_VENTANAS(TstImagenesInmueble)
#include "tst_imagenes_inmueble.moc"
