// The root windows and the start-up sequence, headless.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "base/Configuracion.h"
#include "base/Idioma.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "widgets/DialogoBase.h"
#include "widgets/Guardado.h"
#include "base/Error.h"
#include "windows/Inicio.h"
#include "MensajesGuionados.h"
#include "widgets/TFMensajes.h"
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <stdexcept>

// Drives message boxes, locale set-up, transactional saves, the last-resort error handler and the
// database connection at start-up, and checks what the user would see. Box tests follow one
// pattern: a TGuion is created, the expected boxes are queued on it with Esperar, the code under
// test runs, and its return value or the recorded titles and texts are compared. Queuing comes
// first because the boxes are answered from that script rather than by a person. Tests that touch
// tables create their own TBaseDePrueba, and row counts show whether a save was committed or
// rolled back.
class TstRaiz : public QObject {
    Q_OBJECT

private slots:
    void mensajesDeValidacion()
    {
        TFMensajes m;
        QCOMPARE(m.windowTitle(), QStringLiteral("Atención"));
        QCOMPARE(m.Titulo(), QStringLiteral("Se han detectado los siguientes errores..."));
        m.AgregarMensaje(QStringLiteral("- viejo"));
        // The true flag replaces what was there: "- viejo" must be gone from the text, leaving
        // only the two new lines joined by a newline.
        m.AgregarMensajes({QStringLiteral("- Falta el nombre"), QStringLiteral("- Falta el e-mail")}, true);
        QCOMPARE(m.Texto(), QStringLiteral("- Falta el nombre\n- Falta el e-mail"));
        TGuion g;
        g.s().Esperar(IServicioMensajes::TTipo::ListaErrores, QStringLiteral("- Falta el nombre"));
        QVERIFY(TFFormBase::MostrarErrores({QStringLiteral("- Falta el nombre")}));
        // An empty list returns false, and no box is scripted for it.
        QVERIFY(!TFFormBase::MostrarErrores({}));
    }

    // Every kind of box has a Spanish title.
    void titulosDeLasCajas()
    {
        TGuion g;
        // The queue follows the order of the calls below: three through TFFormBase, the same three
        // kinds through Mensajes, then the options box and the error list. Moving a call means
        // moving its expectation and its title in esperados too.
        g.s().Esperar(IServicioMensajes::TTipo::Informacion).Esperar(IServicioMensajes::TTipo::Advertencia)
            .Esperar(IServicioMensajes::TTipo::Confirmacion).Esperar(IServicioMensajes::TTipo::Informacion)
            .Esperar(IServicioMensajes::TTipo::Advertencia).Esperar(IServicioMensajes::TTipo::Confirmacion)
            .Esperar(IServicioMensajes::TTipo::Opciones).Esperar(IServicioMensajes::TTipo::ListaErrores);
        TFFormBase::MensajeInformacion(QStringLiteral("a"));
        TFFormBase::MensajeAdvertencia(QStringLiteral("b"));
        TFFormBase::Confirmar(QStringLiteral("c"));
        Mensajes::Informacion(QStringLiteral("d"));
        Mensajes::Advertencia(QStringLiteral("e"));
        Mensajes::Confirmar(QStringLiteral("f"));
        Mensajes::Elegir(QStringLiteral("g"), {QStringLiteral("Uno")});
        Mensajes::ListaErrores({QStringLiteral("h")});
        const QStringList esperados = {QStringLiteral("Información"), QStringLiteral("Atención"), QStringLiteral("Confirmar"),
                                       QStringLiteral("Información"), QStringLiteral("Atención"), QStringLiteral("Confirmar"),
                                       QStringLiteral("Atención"), QStringLiteral("Atención")};
        QCOMPARE(g.s().titulos, esperados);
    }

    // The program's locale and Qt's own texts are Argentine Spanish whatever the environment says.
    void idiomaDelPrograma()
    {
        // Start from the C locale, so that a machine already set to Spanish cannot make the checks
        // pass without Preparar doing its work.
        QLocale::setDefault(QLocale::c());
        QVERIFY2(Idioma::Preparar(), "Faltan las traducciones de Qt al español (qt6-translations-l10n)");
        // A default-constructed QLocale takes the default in force at that moment, so it has to be
        // built after Preparar.
        const QLocale l;
        QCOMPARE(l.decimalPoint(), QStringLiteral(","));
        QCOMPARE(l.groupSeparator(), QStringLiteral("."));
        QCOMPARE(l.monthName(3), QStringLiteral("marzo"));
        QCOMPARE(l.dayName(1), QStringLiteral("lunes"));
        QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
        // The mnemonic marker is stripped because its position in the label is not what is being
        // tested.
        QCOMPARE(botones.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
        QCOMPARE(botones.button(QDialogButtonBox::Yes)->text().remove(u'&'), QStringLiteral("Sí"));
        // The default locale is global to the process, so it is put back for the tests that
        // follow.
        QLocale::setDefault(QLocale::c());
    }

    void guardarEnTransaccion()
    {
        TBaseDePrueba base;
        TGuion g;
        // Only the fixed opening is given, up to the \r; the detail after it comes from the
        // database engine.
        g.s().Esperar(IServicioMensajes::TTipo::Error, QStringLiteral("No se pudo realizar la operación.\r"));
        const bool ok = TFDialogoBase::GuardarEnTransaccion([] {
            // The first insert is valid by itself. The second repeats key 5 and fails, which must
            // undo the first as well, so the count stays at the 1 row present beforehand.
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (5, 'Bolivia')"));
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (5, 'Otra')"));
        });
        QVERIFY(!ok);
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(*) FROM Paises")).Escalar().toInt(), 1);
        // Reusing key 5 succeeds only if the earlier row was really rolled back; the count then
        // goes from 1 to 2.
        QVERIFY(TFDialogoBase::GuardarEnTransaccion([] { EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (5, 'Bolivia')")); }));
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(*) FROM Paises")).Escalar().toInt(), 2);
    }

    // What follows a save (the list reloaded, then the success message) runs
    // only once it is committed, and the reload already reads the new row.
    void loQueSigueAlGuardado_data()
    {
        QTest::addColumn<bool>("falla");
        QTest::newRow("confirmado") << false;
        QTest::newRow("revertido") << true;
    }

    void loQueSigueAlGuardado()
    {
        QFETCH(bool, falla);
        TBaseDePrueba base;
        const auto paises = [] { return TConsulta(QStringLiteral("SELECT COUNT(*) FROM Paises")).Escalar().toInt(); };
        const int antes = paises();
        TGuion g;
        if (falla) g.s().Esperar(IServicioMensajes::TTipo::Error, QStringLiteral("No se pudo realizar la operación.\rSin lugar"));
        else g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("Se guardó correctamente"));
        // The length also tells how often the reload ran. With 1 row beforehand, a committed save
        // must give {2}, and a reverted one an empty list.
        QList<int> recargas; // rows seen by each reload
        // Stays at -1 if the reload never runs. 0 means it ran before any box was shown, so the
        // success message came after it.
        int mensajesAlRecargar = -1;
        const bool ok = Guardado::GuardarEnTransaccion(
            [&] {
                EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (6, 'Chile')"));
                // Thrown after the insert, so there is a row to roll back.
                if (falla) throw EZupel(QStringLiteral("Sin lugar"));
            },
            {.recargar =
                 [&] {
                     recargas << paises();
                     mensajesAlRecargar = int(g.s().mostrados.size());
                 },
             .aviso = QStringLiteral("Se guardó correctamente")});
        QCOMPARE(ok, !falla);
        QCOMPARE(paises(), antes + (falla ? 0 : 1));
        QCOMPARE(recargas, falla ? QList<int>{} : QList<int>{antes + 1});
        if (!falla) QCOMPARE(mensajesAlRecargar, 0);
        // Completo catches a scripted box that never appeared, which the counts above would not
        // reveal.
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
    }

    // A failure a window lets out of a slot reaches the program's last
    // guard: logged, told in Spanish through the message service once the
    // failing event is over, and the program goes on with the next event.
    void ultimaGuardia_data()
    {
        QTest::addColumn<int>("falla"); // 0 EZupel, 1 std::runtime_error, 2 not of the library
        QTest::addColumn<bool>("clic"); // reached by a click on a button, else by a queued call
        QTest::addColumn<QString>("texto");
        const QString interno = QStringLiteral("No se pudo realizar la operación.\rOcurrió un error interno del programa.");
        // The text depends on what was thrown: an EZupel shows its own message after the \r, a
        // standard exception shows the generic text plus its what() as technical detail, and a
        // thrown int has no text to add, so the generic message stands alone.
        QTest::newRow("error del programa, en un clic")
            << 0 << true << QStringLiteral("No se pudo realizar la operación.\rNo hay recibos para imprimir.");
        QTest::newRow("error del programa, en una llamada diferida")
            << 0 << false << QStringLiteral("No se pudo realizar la operación.\rNo hay recibos para imprimir.");
        QTest::newRow("excepción de la biblioteca, en un clic") << 1 << true << interno + QStringLiteral("\n\nDetalle técnico: vector::at");
        QTest::newRow("excepción de la biblioteca, en una llamada diferida")
            << 1 << false << interno + QStringLiteral("\n\nDetalle técnico: vector::at");
        QTest::newRow("otra cosa lanzada") << 2 << false << interno;
    }
    void ultimaGuardia()
    {
        QFETCH(int, falla);
        QFETCH(bool, clic);
        QFETCH(QString, texto);
        const auto lanzar = [falla] {
            if (falla == 0) throw EZupel(QStringLiteral("No hay recibos para imprimir."));
            if (falla == 1) throw std::out_of_range("vector::at");
            throw 7;
        };
        QPushButton boton(QStringLiteral("Imprimir"));
        connect(&boton, &QPushButton::clicked, &boton, lanzar);
        boton.show();
        // The button must be on screen before a simulated click is sent to it.
        QVERIFY(QTest::qWaitForWindowExposed(&boton));
        TGuion g;
        g.s().Esperar(IServicioMensajes::TTipo::Error, texto);
        // Registered before the failure because ignoreMessage also fails the test if the log line
        // never arrives. The log has a space where the box text has \r, hence the replacement; it
        // is made on a copy since texto is compared again below.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Un error que ninguna ventana atendió llegó al programa .*el programa sigue: ")
                                                                   + QRegularExpression::escape(QString(texto).replace(u'\r', u' ')) + u'$'));
        if (clic) QTest::mouseClick(&boton, Qt::LeftButton);
        else QMetaObject::invokeMethod(&boton, lanzar, Qt::QueuedConnection);
        bool siguio = false;
        // Queued behind the failing event, so siguio turns true only if the event loop survives
        // the exception.
        QTimer::singleShot(0, &boton, [&siguio] { siguio = true; });
        // Waits for both conditions, as the box is shown after the failing event ends and may come
        // before or after the timer.
        QTRY_VERIFY(siguio && !g.s().mostrados.isEmpty());
        QCOMPARE(g.s().mostrados, QStringList{texto});
        // Still answering: the next click on the same window is served.
        int clics = 0;
        // Removes lanzar, which is connected in the queued rows too; otherwise the next click
        // would throw again.
        disconnect(&boton, &QPushButton::clicked, nullptr, nullptr);
        connect(&boton, &QPushButton::clicked, &boton, [&clics] { ++clics; });
        QTest::mouseClick(&boton, Qt::LeftButton);
        QCOMPARE(clics, 1);
    }

    void escCierraYCancelaDevuelveRechazo()
    {
        TFDialogoBase d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.ACancelar->trigger();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // A second dialog is needed because the first has already been dismissed by ACancelar.
        TFDialogoBase e;
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.ACerrar->trigger();
        QVERIFY(!e.isVisible());
    }

    void inicioSinServidorOfreceSalir()
    {
        if (TBaseDePrueba::EsPostgres()) QSKIP("Solo para la base embebida");
        QTemporaryDir dir;
        // Set before anything is saved, so the broken settings below go to a temporary folder that
        // is deleted at the end of the test.
        qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
        TAlias roto = TArchivoAlias::AliasEmbebido(QStringLiteral("Varentis"));
        roto.baseDeDatos = QStringLiteral("no/existe/Halvorin.db");
        TArchivoAlias().Guardar(roto);
        // The secondary location is broken as well; otherwise start-up could still find a database
        // to fall back on.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), QStringLiteral("tampoco.db"));
        TGuion g;
        // The last argument is the answer given: option 0 in the first box leads to the second,
        // and option 1 there ends the start-up, so IniciarSistema returns nullptr.
        g.s().Esperar(IServicioMensajes::TTipo::Opciones, QStringLiteral("No se pudo conectar con la base de datos."), 0)
            .Esperar(IServicioMensajes::TTipo::Opciones, QStringLiteral("¿Desea reintentar la conexión o salir del sistema?"), 1);
        QCOMPARE(Inicio::IniciarSistema(), nullptr);
        // The display name is already set although no connection was made.
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Varentis"));
    }
};

// The moc include after this is required because a Q_OBJECT class is defined in a .cpp file.
HALVORIN_PRUEBA(TstRaiz)
#include "tst_raiz.moc"
