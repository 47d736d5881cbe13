// What the image pages of the property editor do themselves: adding a
// picture through the image dialog (stored re-encoded under the property's
// folder), the refusals of a second main photo or map, the viewer fed from
// the image server (a picture on 200, "Sin Imágenes" on 404), and the map
// buttons with their message and their address.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaInmuebles.h"
#include "MensajesGuionados.h"
#include "ServidorPython.h"
#include "base/Configuracion.h"
#include "clients/rules/ImagenABM.h"
#include "clients/windows/ImagenABM.h"
#include "clients/windows/InmuebleABM.h"
#include "clients/windows/PaginaInmueblePublicos.h"
#include "db/FilasEnCache.h"
#include "db/Registro.h"
#include "session/Globales.h"
#include "widgets/Escritorio.h"
#include "widgets/EtiquetaEnlace.h"
#include "widgets/ZupelControles.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

using Tipo = IServicioMensajes::TTipo;

namespace {
// Runs an action on a dialog that blocks its caller. It has to be called before the step that
// opens the dialog: the timer fires inside the dialog's own event loop, finds the first visible
// window of type T and hands it over.
template <class T> void AlAbrirse(std::function<void(T *)> accion)
{
    // The action is copied into the timer because this function returns before it fires. What the
    // action itself holds by reference must live until the dialog closes.
    QTimer::singleShot(0, [accion] {
        // Returning from inside the loop skips the failure below, which is reached only when no
        // visible window has the type.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) return accion(d);
        QFAIL("no se abrió el diálogo esperado");
    });
}

// One flat colour is enough here, since these tests look at whether a picture arrives and not at
// its bytes.
QString Jpeg(const QString &ruta)
{
    QImage i(40, 30, QImage::Format_RGB888);
    i.fill(QColor(200, 120, 40));
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    i.save(ruta, "jpeg", 100);
    return ruta;
}

// Collects the addresses the program tries to open, so no browser starts during a test.
struct TEnlaces {
    QList<QUrl> abiertos;
    // The installed function keeps a pointer to this object, which is why the destructor has to
    // remove it; the object must not be copied or moved meanwhile.
    TEnlaces() { Escritorio::InstalarAbridor([this](const QUrl &u) { abiertos << u; return true; }); }
    ~TEnlaces() { Escritorio::InstalarAbridor({}); }
};
}

// Drives the real editor window. Each test creates its TBaseDePrueba before the editor, and since
// locals are destroyed in reverse order, the editor goes while its database is still there.
class TstImagenesVentanas : public QObject {
    Q_OBJECT
private slots:
    void altaPorElDialogo()
    {
        TBaseDePrueba base;
        QTemporaryDir fuera;
        const QString elegido = Jpeg(fuera.filePath(QStringLiteral("Frente.jpg")));
        TFInmuebleABM editor;
        editor.Inicializar(u'M', FixturaInmuebles::Inmueble({}));
        editor.SetSolapaActiva(TFInmuebleABM::Imagenes);
        TSolapaImagenes *s = editor.PC_Imagenes;
        // The current page decides which kind of picture Agregar adds, and so the title the dialog
        // proposes.
        s->setCurrentIndex(TSolapaImagenes::Principal);
        AlAbrirse<TFImagenABM>([&](TFImagenABM *d) {
            QCOMPARE(d->ETitulo->text(), QStringLiteral("Imagen principal"));
            // Hands the path straight to the dialog, so no file chooser has to be operated.
            QVERIFY(d->ElegirArchivo(elegido));
            d->AAceptar->trigger();
        });
        // Returns only after the action scheduled above has accepted the dialog, so the new row
        // can be checked right away.
        s->Agregar();
        QCOMPARE(editor.Dm()->qImagenes->Filas(), 1);
        const QString ruta = editor.Dm()->qImagenes->Valor(0, QStringLiteral("ruta")).toString();
        QVERIFY(QDir::fromNativeSeparators(ruta).startsWith(QDir::fromNativeSeparators(base.Carpeta()) + QStringLiteral("/Imagenes/CA1/")));
        QVERIFY(!QFile::exists(ruta)); // the picture waits for the editor's save

        TGuion guion;
        // The expected message is scripted before the step that shows it, because the refusal
        // appears during the call to Agregar.
        guion.s().Esperar(Tipo::Informacion, QStringLiteral("Solo se puede agregar una imagen principal para el inmueble."));
        s->Agregar();
        s->setCurrentIndex(TSolapaImagenes::Mapa);
        // Added through the rules, without the dialog. The path serves only as text, since no file
        // exists there yet.
        ImagenABM::Agregar(*editor.Dm(), ImagenABM::TTipo::Ubicacion, {QStringLiteral("Ubicación"), {}, ruta});
        guion.s().Esperar(Tipo::Informacion, QStringLiteral("Solo se puede agregar una imagen mapa para el inmueble."));
        s->Agregar();
        // Checks that the scripted messages did appear; a refusal that stayed silent would
        // otherwise go unnoticed.
        QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo));
    }

    void visorDesdeElServidor_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<bool>("imagen");
        QTest::newRow("200") << "Frente.jpg" << true;
        QTest::newRow("404") << "Falta.jpg" << false;
    }
    void visorDesdeElServidor()
    {
        QFETCH(QString, archivo);
        QFETCH(bool, imagen);
        TBaseDePrueba base;
        QTemporaryDir web;
        // Only Frente.jpg is placed on the server, so the request for Falta.jpg gets the 404.
        Jpeg(web.filePath(QStringLiteral("Varentis/ImagenesEmpresas/1/CA1/Frente.jpg")));
        TServidorPython http;
        const QString e = http.Iniciar(QStringLiteral("servidor_http.py"), {QStringLiteral("--carpeta"), web.path()});
        QVERIFY2(e.isEmpty(), qPrintable(e));
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlServidorImagenes"), http.Url());
        CargarParametros();
        const int id = FixturaInmuebles::Inmueble({});
        // Written directly in SQL to store a path from another machine, which is not found on this
        // one and sends the viewer to the server.
        EjecutarSQL(QStringLiteral("INSERT INTO Imagenes (idInmueble, titulo, ruta, publicarEnWeb, idEmpresa) VALUES (:i, 'F', :r, 1, 1)"),
                    {{QStringLiteral("i"), id}, {QStringLiteral("r"), QString(QStringLiteral("C:\\otra\\Imagenes\\CA1\\") + archivo)}});
        TFInmuebleABM editor;
        editor.Inicializar(u'D', id);
        TSolapaImagenes *s = editor.PC_Imagenes;
        s->setCurrentIndex(TSolapaImagenes::Publicas);
        s->MostrarImagenActual();
        TVisorImagen *v = s->Visores[TSolapaImagenes::Publicas];
        // The picture arrives later, through the event loop, so the check is repeated for up to
        // ten seconds instead of being made once.
        if (imagen) QTRY_VERIFY_WITH_TIMEOUT(!v->Imagen().isNull(), 10000);
        else QTRY_COMPARE_WITH_TIMEOUT(v->text(), QStringLiteral("Sin Imágenes"), 10000);
        QVERIFY(!s->AAltaMultipleImagenes->isVisible()); // view mode
    }

    // The public and private grids show each picture by its title alone.
    void grillasConElTitulo_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("públicas") << int(TSolapaImagenes::Publicas) << "Frente";
        QTest::newRow("privadas") << int(TSolapaImagenes::Privadas) << "Plano";
    }
    void grillasConElTitulo()
    {
        QFETCH(int, pagina);
        QFETCH(QString, titulo);
        TBaseDePrueba base;
        QTemporaryDir fuera;
        const QString ruta = Jpeg(fuera.filePath(QStringLiteral("Frente.jpg")));
        TFInmuebleABM editor;
        editor.Inicializar(u'M', FixturaInmuebles::Inmueble({}));
        // One picture of each kind is added in both rows, so a grid that did not filter would show
        // two titles.
        ImagenABM::Agregar(*editor.Dm(), ImagenABM::TTipo::Publica, {QStringLiteral("Frente"), {}, ruta});
        ImagenABM::Agregar(*editor.Dm(), ImagenABM::TTipo::Privada, {QStringLiteral("Plano"), {}, ruta});
        editor.SetSolapaActiva(TFInmuebleABM::Imagenes);
        TSolapaImagenes *s = editor.PC_Imagenes;
        s->setCurrentIndex(pagina);
        s->FilaActual();
        const QTableView *g = pagina == TSolapaImagenes::Publicas ? s->DBSGImagenesPublicas : s->DBSGImagenesPrivadas;
        QStringList columnas, filas;
        // Hidden columns are skipped because the model holds more than the grid shows; the user
        // must see the title and nothing else.
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (!g->isColumnHidden(c)) columnas << g->model()->headerData(c, Qt::Horizontal).toString();
        // Reads column 0 of the model, so the check relies on the title staying the first column.
        for (int f = 0; f < g->model()->rowCount(); ++f) filas << g->model()->index(f, 0).data().toString();
        QCOMPARE(columnas, QStringList{QString::fromUtf8("Título de la Imagen")});
        QCOMPARE(filas, QStringList{titulo});
    }

    // Either map picture opens the map service searching the typed address.
    void imagenDelMapa_data()
    {
        // These are the object names of the two clickable pictures, and the test finds them by
        // name.
        QTest::addColumn<QString>("imagen");
        QTest::newRow("grupo de ubicación") << "IMapaUbicacion";
        QTest::newRow("página del mapa") << "IMapa";
    }
    void imagenDelMapa()
    {
        QFETCH(QString, imagen);
        TBaseDePrueba base;
        TEnlaces enlaces;
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlMapas"), QStringLiteral("https://mapas.ejemplo"));
        TFInmuebleABM editor;
        editor.Inicializar(u'M', FixturaInmuebles::Inmueble({}));
        // The address is typed but not saved, so the link must be built from what the editor holds
        // and not from the stored row.
        editor.PPublicos->DBEDireccion->setText(QStringLiteral("Mitre 10"));
        // Gives null when no child has both this name and this type, so renaming the picture in
        // the editor fails on the next line.
        auto *i = editor.findChild<TEtiquetaEnlace *>(imagen);
        QVERIFY(i);
        QCOMPARE(i->toolTip(), QStringLiteral("Ver en el mapa"));
        QTest::mouseClick(i, Qt::LeftButton);
        QCOMPARE(enlaces.abiertos.size(), 1);
        const QString url = enlaces.abiertos.first().toString(QUrl::FullyEncoded);
        // Only the beginning is compared, as the rest depends on the places of the fixture
        // property.
        QVERIFY2(url.startsWith(QStringLiteral("https://mapas.ejemplo/maps?q=Mitre")), qPrintable(url));
        // Cleared so that botonesDeMapa, which begins with no map service configured, does not
        // find this address.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlMapas"), QString());
    }

    // The same button is pressed three times: without a service, without coordinates, and with
    // both. Only the last press may open an address.
    void botonesDeMapa()
    {
        TBaseDePrueba base;
        TEnlaces enlaces;
        TFInmuebleABM editor;
        editor.Inicializar(u'M', FixturaInmuebles::Inmueble({}));
        TGuion guion;
        // No map service configured: the user is told which setting gives it.
        guion.s().Esperar(Tipo::Informacion, QStringLiteral("UrlMapas"));
        // Coordinates are missing too, but the service is checked first, so a single message
        // appears.
        editor.AVerMapa->trigger();
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlMapas"), QStringLiteral("https://mapas.ejemplo"));
        guion.s().Esperar(Tipo::Informacion, QStringLiteral("Por favor ingrese cordenadas válidas."));
        editor.AVerMapa->trigger();
        // One value has a decimal comma and the other a point: the editor must accept both, and
        // the address must carry points.
        editor.ELatitud->setText(QStringLiteral("-34,921"));
        // Setting the text from code does not emit editingFinished, so the signal is sent by hand,
        // as leaving the field would do.
        emit editor.ELatitud->editingFinished();
        editor.ELongitud->setText(QStringLiteral("-57.954"));
        emit editor.ELongitud->editingFinished();
        editor.AVerMapa->trigger();
        QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo));
        // One address in total shows that the two refused presses opened nothing.
        QCOMPARE(enlaces.abiertos.size(), 1);
        QCOMPARE(enlaces.abiertos.first().toString(QUrl::FullyEncoded), QStringLiteral("https://mapas.ejemplo/maps?q=-34.921,-57.954"));
    }
};

HALVORIN_PRUEBA(TstImagenesVentanas)
#include "tst_imagenes_ventanas.moc"
