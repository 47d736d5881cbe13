// The Launcher end to end with its windows, headless, against a real HTTP
// server on 127.0.0.1: the update from start to the started program, the
// start without a window, the run without program nor network, the error
// window's lines and tabs, the link without a guide, and the program itself.
#include "Prueba.h"
#include "EscenarioLauncher.h"
#include "Launcher.h"
#include "MensajesGuionados.h"
#include "base/Rutas.h"
#include "TFErrores.h"
#include "TFUpdate.h"
#include "base/TIniFile.h"
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

// Answers the modal windows the code under test opens, in the order they are
// expected (a window opened from a handler takes the next expectation), and
// closes any window nobody expected, so a test fails instead of hanging.
class TVigia : public QObject {
public:
    using TManejador = std::function<void(QDialog *)>;
    // A modal window blocks the code that opened it but runs its own event loop, so a timer still
    // fires and can find the window. The object must therefore exist before the code under test is
    // called.
    TVigia()
    {
        connect(&m_reloj, &QTimer::timeout, this, &TVigia::Revisar);
        m_reloj.start(20);
    }
    // Adds to the end of the queue and returns the object, so that expectations can be chained.
    // Without a handler the window is simply closed. The class name is kept as a pointer and must
    // outlive this object, as string literals do.
    TVigia &Esperar(const char *clase, TManejador manejador = {})
    {
        m_esperadas.append({clase, std::move(manejador)});
        return *this;
    }
    QStringList fallos;
    // Class names in the order of appearance, including windows that were not expected.
    QStringList vistas;
    // Needs both conditions: an expected window that did not appear leaves the queue non-empty,
    // and an unexpected one leaves a line in fallos.
    bool Completo() const { return m_esperadas.isEmpty() && fallos.isEmpty(); }

private:
    void Revisar()
    {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // The timer fires again while the same window is open. Without this mark one window would
        // use up the expectations meant for the following ones.
        if (!d || d->property("atendida").toBool()) return;
        d->setProperty("atendida", true);
        vistas << QString::fromLatin1(d->metaObject()->className());
        TManejador m;
        // On a mismatch the expectation stays in the queue and the handler stays empty, so the
        // window is closed and Completo() returns false. On a match it is taken out before its
        // handler runs, which lets a window opened by that handler meet the next expectation.
        if (m_esperadas.isEmpty() || !d->inherits(m_esperadas.first().first))
            fallos << QStringLiteral("Ventana no esperada: ") + vistas.last();
        else
            m = m_esperadas.takeFirst().second;
        // Run outside the timer's own event: a timer does not fire again
        // while its handler runs, and a handler may open further windows.
        QMetaObject::invokeMethod(this, [ventana = QPointer<QDialog>(d), m] {
            // The window may be gone by the time this runs, and the handler may close or destroy
            // it, so the pointer is tested before and after. Rejecting a window that is still open
            // lets its caller continue.
            if (m && ventana) m(ventana);
            if (ventana && ventana->isVisible()) ventana->reject();
        }, Qt::QueuedConnection);
    }

    QTimer m_reloj;
    QList<QPair<const char *, TManejador>> m_esperadas;
};

class TstLauncherVentanas : public QObject {
    Q_OBJECT
    const TClaves &claves = TClaves::DelFabricante();

    // The record expected from the started program, with the marker to tell the old copy ("viejo")
    // from the downloaded one ("nuevo").
    static QStringList ArranqueEsperado(const TEscenarioLauncher &e, const char *marca)
    {
        return {QString::fromLatin1(marca), e.EnCarpeta(QStringLiteral("Halvorin")), QStringLiteral("0"), e.Carpeta()};
    }

private slots:
    void actualizacionCompleta()
    {
        TEscenarioLauncher e;
        QVERIFY2(e.Error().isEmpty(), qPrintable(e.Error()));
        // 300 KB and a bit: the label shows whole kilobytes, truncated.
        const QByteArray nuevo = TEscenarioLauncher::Programa("nuevo", 300);
        // Both addresses go through /redir/ while the files are published without that prefix, so
        // the update succeeds only if redirections are followed for the information and for the
        // program.
        e.Instalar(QStringLiteral("1.0"), QStringLiteral("10.0.0.1"), e.Url(QStringLiteral("/redir/info.ini")),
                   e.Url(QStringLiteral("/redir/prog/Halvorin")), claves.publica);
        e.PonerPrograma(TEscenarioLauncher::Programa("viejo"));
        e.PonerAlias(TEscenarioLauncher::AliasPg(QStringLiteral("10.0.0.1")));
        e.PublicarPrograma(QStringLiteral("prog/Halvorin"), nuevo, claves);
        // The server carries a port, which ends up in two forms: Launcher.ini keeps the text as
        // published, the alias stores host and port apart.
        e.Publicar(QStringLiteral("info.ini"), TEscenarioLauncher::Info(QStringLiteral("2.0"), QStringLiteral("db.nuevo.example:5433"), nuevo));

        TLauncher l;
        QStringList progresos;
        TGuion g;
        TVigia v;
        // Runs while EjecutarLauncher is waiting for the window. A failed check leaves just this
        // handler; the watcher then closes the window, so the test ends as failed instead of
        // waiting.
        v.Esperar("TFUpdate", [&](QDialog *d) {
            auto *f = qobject_cast<TFUpdate *>(d);
            QCOMPARE(f->windowTitle(), QStringLiteral("Actualización de Varentis"));
            QCOMPARE(f->lblTitulo->text(), QStringLiteral("Varentis necesita actualizarse"));
            QCOMPARE(f->lblVersionInstalada->text(), QStringLiteral("1.0"));
            QCOMPARE(f->lblVersionFinal->text(), QStringLiteral("2.0"));
            // Before the update the program cannot be started from the window; the two buttons
            // swap once it has succeeded.
            QVERIFY(f->btnActualizar->isEnabled());
            QVERIFY(!f->btnEjecutar->isEnabled());
            // Queued after the window's own slot: sees the label it just set.
            // Closing the window meanwhile is refused: the transfer is not
            // abandoned halfway and the window is not re-entered.
            connect(&l, &TLauncher::ProgresoDescarga, f, [&progresos, f] {
                progresos << f->lblProgreso->text();
                f->reject();
                f->close();
            }, Qt::QueuedConnection);
            // Returns when the download is over, so the lines below see the final state. Events
            // are processed meanwhile, which is how the queued slot above gets to run and to try
            // closing the window.
            f->btnActualizar->click();
            // Still open in spite of the reject() and close() made at each progress step during
            // the transfer.
            QVERIFY(f->isVisible());
            QCOMPARE(f->lblTitulo->text(), QStringLiteral("Varentis se actualizó"));
            QCOMPARE(f->lblProgreso->text(), QStringLiteral("Varentis se actualizó correctamente!"));
            // The bar is both hidden and set back to 0, so no trace of the finished transfer
            // remains in it.
            QVERIFY(f->pbDescarga->isHidden());
            QCOMPARE(f->pbDescarga->value(), 0);
            QVERIFY(f->lblAyuda->isHidden());
            QVERIFY(!f->btnActualizar->isEnabled());
            QVERIFY(f->btnEjecutar->isEnabled());
            // The window shows the new version as installed without being opened again.
            QCOMPARE(f->lblVersionInstalada->text(), QStringLiteral("2.0"));
            // Starting the program also closes the window, which ends EjecutarLauncher with 0.
            f->btnEjecutar->click();
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(EjecutarLauncher(l), 0);
        QVERIFY2(v.Completo(), qPrintable(v.fallos.join(u'\n')));

        // Checked first because last() must not be called on an empty list.
        QVERIFY(!progresos.isEmpty());
        QCOMPARE(progresos.last(), QStringLiteral("Progreso descarga 300 / 300 KB"));
        QCOMPARE(e.Arranque(), ArranqueEsperado(e, "nuevo"));
        QCOMPARE(e.Leer(QStringLiteral("Halvorin")), nuevo);
        // A downloaded file has no execute permission of its own; the launcher must set it or the
        // new program could not be started.
        QVERIFY(QFileInfo(e.EnCarpeta(QStringLiteral("Halvorin"))).permissions().testFlag(QFileDevice::ExeOwner));

        const TIniFile ini(e.EnCarpeta(QStringLiteral("Launcher.ini")));
        QCOMPARE(ini.ReadString(QStringLiteral("Launcher"), QStringLiteral("Version"), {}), QStringLiteral("2.0"));
        QCOMPARE(ini.ReadString(QStringLiteral("Launcher"), QStringLiteral("serverIP"), {}), QStringLiteral("db.nuevo.example:5433"));
        // The configured address is kept, not the one it was redirected to, so the server can move
        // its files later without touching installations.
        QCOMPARE(ini.ReadString(QStringLiteral("Launcher"), QStringLiteral("urlDescarga"), {}), e.Url(QStringLiteral("/redir/prog/Halvorin")));
        // The comment at the top survives, so the file is updated in place and not written anew
        // from the known keys.
        QVERIFY(e.Leer(QStringLiteral("Launcher.ini")).startsWith("; instalado con el programa\n"));

        const auto alias = TArchivoAlias().Leer(QStringLiteral("Varentis"));
        QVERIFY(alias);
        // Server and port are the published ones, while database and user still come from the
        // alias that was there before the update.
        QCOMPARE(alias->servidor, QStringLiteral("db.nuevo.example"));
        QCOMPARE(alias->puerto, 5433);
        QCOMPARE(alias->baseDeDatos, QStringLiteral("inmo"));
        QCOMPARE(alias->usuario, QStringLiteral("agencia"));
        QCOMPARE(TArchivoAlias().Leer(QStringLiteral("Otro"))->servidor, TEscenarioLauncher::Otro().servidor);
        // No temporary file left behind.
        QCOMPARE(QDir(e.Carpeta()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({"Alias.ini", "Halvorin", "Launcher.ini", "LauncherInfo.ini", "arranque.txt"}));
    }

    // No window when nothing is to be updated: the program starts at once,
    // after the error window when the information could not be used; that
    // window names the cause, not the folder's permissions.
    void arrancaSinVentana_data()
    {
        // Holds either a version to publish, such as "2.0", or a word naming a special case.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("conexion");
        QTest::addColumn<QString>("detalle"); // in the error window; empty: none shown
        QTest::newRow("versiones iguales") << "1.0" << true << "";
        QTest::newRow("sin conexión") << "2.0" << false << "";
        // From here on the row expects the error window first and the start of the old program
        // after it: a failed query must not keep the user from working.
        QTest::newRow("información no publicada") << "" << true << "Detalle técnico: EHTTP: El servidor respondió HTTP 404";
        QTest::newRow("información alterada") << "alterada" << true << "Detalle técnico: EFirma: La firma de la información";
        QTest::newRow("versión anterior") << "0.9" << true << "Detalle técnico: EVersion: La versión publicada (0.9)";
        QTest::newRow("información por http") << "http" << true << "Detalle técnico: EConfiguracion: La dirección «urlLauncherInfo»";
        QTest::newRow("sin dirección de la información") << "sinUrl" << true << "Falta la dirección «urlLauncherInfo»";
        QTest::newRow("servidor que no responde") << "apagado" << true << "Detalle técnico: ERed: ";
    }
    void arrancaSinVentana()
    {
        QFETCH(QString, caso);
        QFETCH(bool, conexion);
        QFETCH(QString, detalle);
        // Gives the case a character to look at, since front() may not be called on an empty
        // string.
        if (caso.isEmpty()) caso = QStringLiteral("-"); // nothing published
        TEscenarioLauncher e;
        QVERIFY2(e.Error().isEmpty(), qPrintable(e.Error()));
        QString urlInfo = e.Url(QStringLiteral("/info.ini"));
        if (caso == QLatin1String("http")) urlInfo = QStringLiteral("http://actualizaciones.example/info.ini");
        if (caso == QLatin1String("sinUrl")) urlInfo.clear();
        if (caso == QLatin1String("apagado")) urlInfo = TEscenarioLauncher::UrlApagada();
        e.Instalar(QStringLiteral("1.0"), QStringLiteral("10.0.0.1"), urlInfo, e.Url(QStringLiteral("/prog/Halvorin")), claves.publica);
        // A case beginning with a digit is the version itself, so "0.9" publishes 0.9; words such
        // as "alterada" publish 1.0, equal to the installed one.
        const QString version = caso.front().isDigit() ? caso : QStringLiteral("1.0");
        if (caso != QLatin1String("-")) e.Publicar(QStringLiteral("info.ini"), TEscenarioLauncher::Info(version, QStringLiteral("10.0.0.1"), "x"));
        // Overwrites the text published just above and leaves its signature in place, so the two
        // no longer match. Were it accepted, version 2.0 would open the update window and the
        // watcher would report it.
        if (caso == QLatin1String("alterada"))
            e.PublicarSinFirma(QStringLiteral("info.ini"), TEscenarioLauncher::Info(QStringLiteral("2.0"), QStringLiteral("intruso.example"), "x"));
        e.PonerPrograma(TEscenarioLauncher::Programa("viejo"));
        // The alias must already point to the recorded server; otherwise the start would create it
        // and the snapshot at the end would differ.
        e.PonerAlias(TEscenarioLauncher::AliasPg(QStringLiteral("10.0.0.1")));
        const auto antes = e.Instantanea();
        TLauncher l;
        l.HayConexion = [conexion] { return conexion; };
        TGuion g;
        TVigia v;
        // Without a detail no expectation is added, so a window of either kind makes the test
        // fail.
        if (!detalle.isEmpty())
            v.Esperar("TFErrores", [detalle](QDialog *d) {
                auto *f = qobject_cast<TFErrores *>(d);
                QVERIFY2(f->Texto().contains(detalle), qPrintable(f->Texto()));
                QVERIFY(f->Texto().contains(QStringLiteral("No se cambió nada")));
                // Neither the text nor the tabs may send the user to the folder's permissions,
                // because the failure lies in the information and not in writing.
                QVERIFY(!f->Texto().contains(TextosLauncher::SolapaPermisos));
                QVERIFY(!f->pcSolapas->isTabVisible(TFErrores::SolapaPermisos));
            });
        // The result is 0 even after an error window, because what counts is that the main program
        // was started.
        QCOMPARE(EjecutarLauncher(l), 0);
        QVERIFY2(v.Completo(), qPrintable(v.fallos.join(u'\n')));
        QCOMPARE(e.Arranque(), ArranqueEsperado(e, "viejo"));
        QCOMPARE(e.Instantanea(), antes);
    }

    // Without the program the window opens even offline; the download then
    // fails again on the information and changes nothing.
    void sinProgramaNiConexion()
    {
        TEscenarioLauncher e;
        // Version and server are installed empty; the window below shows this as version 0.0.0.0.
        e.Instalar(QString(), QString(), TEscenarioLauncher::UrlApagada(), TEscenarioLauncher::UrlApagada(), claves.publica);
        const auto antes = e.Instantanea();
        TLauncher l;
        l.HayConexion = [] { return false; };
        TGuion g;
        TVigia v;
        // The first window comes from the decision at the start: lacking a program, the launcher
        // asks the server although HayConexion says there is no connection.
        v.Esperar("TFErrores", [](QDialog *d) {
             auto *f = qobject_cast<TFErrores *>(d);
             // Nobody answered, which is not the same as a connection closed by the server, so the
             // tab about blocked downloads stays hidden.
             QVERIFY(f->Texto().contains(QStringLiteral("Detalle técnico: ERed: ")));
             QVERIFY(!f->pcSolapas->isTabVisible(TFErrores::SolapaBloqueo));
         })
            .Esperar("TFUpdate", [](QDialog *d) {
                auto *f = qobject_cast<TFUpdate *>(d);
                QCOMPARE(f->lblVersionInstalada->text(), QStringLiteral("0.0.0.0"));
                QCOMPARE(f->lblVersionFinal->text(), QString());
                // The failed download opens the third window from inside this handler, and click()
                // returns after the watcher has closed it.
                f->btnActualizar->click();
                // After a failed attempt both buttons stay disabled: there is no program to run,
                // and trying again means starting the launcher anew.
                QVERIFY(!f->btnActualizar->isEnabled());
                QVERIFY(!f->btnEjecutar->isEnabled());
                QCOMPARE(f->lblTitulo->text(), QStringLiteral("Varentis necesita actualizarse"));
            })
            .Esperar("TFErrores");
        // Ends with 0 although nothing was started: the user closed the window, and the failures
        // have been shown already.
        QCOMPARE(EjecutarLauncher(l), 0);
        QVERIFY2(v.Completo(), qPrintable(v.fallos.join(u'\n')));
        // Completo() already ensures the order; this also makes the full sequence visible if it
        // changes.
        QCOMPARE(v.vistas, QStringList({"TFErrores", "TFUpdate", "TFErrores"}));
        QCOMPARE(e.Instantanea(), antes);
        QVERIFY(!QFile::exists(e.EnCarpeta(QStringLiteral("arranque.txt"))));
    }

    // The first two rows share the class ERed and differ in the flag alone, which shows that the
    // advice about blocking depends on cerrada and not on the class. The third has another class
    // and brings the advice about permissions.
    void ventanaDeErrores_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<bool>("cerrada");
        QTest::newRow("conexión cerrada por el servidor") << "ERed" << true;
        QTest::newRow("otro error de red") << "ERed" << false;
        QTest::newRow("no se pudo escribir") << "EArchivo" << false;
    }
    void ventanaDeErrores()
    {
        QFETCH(QString, clase);
        QFETCH(bool, cerrada);
        TEscenarioLauncher e;
        e.Instalar(QStringLiteral("1.0"), QStringLiteral("10.0.0.1"), QString(), QString(), claves.publica);
        const QString guia = QStringLiteral("https://varentis.example/guia");
        // Written before the window is filled, since the text for a closed connection includes
        // this address.
        TIniFile(e.EnCarpeta(QStringLiteral("Launcher.ini"))).WriteString(QStringLiteral("Launcher"), QStringLiteral("urlGuiaInstalacion"), guia);

        TFErrores f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Errores de actualización"));
        QCOMPARE(f.lblEncabezado->text(), QStringLiteral("Se han detectado los siguientes errores..."));
        // The three tabs exist from the start and are hidden, not removed, so the constants used
        // as tab numbers stay valid whichever ones are shown.
        QCOMPARE(f.pcSolapas->count(), 3);
        QCOMPARE(f.pcSolapas->tabText(0), QStringLiteral("Errores detectados"));
        QVERIFY(!f.pcSolapas->isTabVisible(TFErrores::SolapaPermisos));
        QVERIFY(!f.pcSolapas->isTabVisible(TFErrores::SolapaBloqueo));

        const bool escritura = clase == QLatin1String("EArchivo");
        // The values are the class, the message and whether the connection was closed. The message
        // must reach the technical detail untranslated and unchanged.
        f.Llenar({clase, QStringLiteral("Empty reply from server"), cerrada});
        const QString sep(161, u'-');
        // The expected text is built in the order in which it is shown: the common heading, the
        // cause, the advice for a closed connection if it applies, the technical detail and the
        // contact lines.
        QStringList esperadas{QStringLiteral("Se detectó un error al actualizar Varentis."), sep};
        if (escritura)
            esperadas << QStringLiteral("No se pudo escribir en la carpeta de instalación (%1).").arg(Rutas::CarpetaInstalacion())
                      << QStringLiteral("Por favor cierre el actualizador de Varentis y reintente con un usuario que pueda "
                                        "escribir en la carpeta de instalación (%1).").arg(Rutas::CarpetaInstalacion())
                      << QStringLiteral("Ver pestaña \"Permisos de la carpeta\"");
        else
            esperadas << QStringLiteral("No se pudo obtener la actualización del servidor de Varentis. No se cambió nada: "
                                        "Varentis quedó como estaba.");
        esperadas << sep;
        // The address of the guide appears just in this case, together with the tab that explains
        // the blocking.
        if (cerrada)
            esperadas << TextosLauncher::Bloqueo << QStringLiteral("Ver pestaña \"Bloqueo de la descarga\"")
                      << QStringLiteral("En el siguiente link encontrará la solución definitiva:") << guia << sep;
        esperadas << QStringLiteral("Detalle técnico: %1: Empty reply from server").arg(clase) << sep << QString()
                  << QStringLiteral("Si el error persiste, por favor comuníquese con Varentis:")
                  << QStringLiteral("Web: https://varentis.example") << QStringLiteral("E-mail: soporte@varentis.example");
        // Compared as lists of lines, so a failure names the first line that differs instead of
        // printing two long texts.
        QCOMPARE(f.Texto().split(u'\n'), esperadas);
        // Making a further tab visible must not switch to it: the user begins with the list of
        // errors.
        QCOMPARE(f.pcSolapas->currentIndex(), int(TFErrores::SolapaErrores));
        QCOMPARE(f.pcSolapas->tabText(TFErrores::SolapaPermisos), QStringLiteral("Permisos de la carpeta"));
        QCOMPARE(f.pcSolapas->isTabVisible(TFErrores::SolapaPermisos), escritura);
        QCOMPARE(f.pcSolapas->isTabVisible(TFErrores::SolapaBloqueo), cerrada);

        // The advice fits this platform: no elevation, no switching off protection.
        QStringList textos{f.Texto()};
        // findChildren also reaches the labels in hidden tabs, so the wording is checked in each
        // row whether or not its tab is shown.
        for (const QLabel *l : f.findChildren<QLabel *>()) textos << l->text();
        for (int i = 0; i < f.pcSolapas->count(); ++i) textos << f.pcSolapas->tabText(i);
        for (const QString &t : std::as_const(textos)) {
            QVERIFY2(!t.contains(QStringLiteral("administrador"), Qt::CaseInsensitive), qPrintable(t));
            QVERIFY2(!t.contains(QStringLiteral("antivirus"), Qt::CaseInsensitive), qPrintable(t));
        }
    }

    void inicioFallidoSeInforma()
    {
        TEscenarioLauncher e;
        QVERIFY2(e.Error().isEmpty(), qPrintable(e.Error()));
        e.Instalar(QStringLiteral("1.0"), QStringLiteral("10.0.0.1"), e.Url(QStringLiteral("/info.ini")), e.Url(QStringLiteral("/prog/Halvorin")), claves.publica);
        e.Publicar(QStringLiteral("info.ini"), TEscenarioLauncher::Info(QStringLiteral("1.0"), QStringLiteral("10.0.0.1"), "x"));
        // The program exists but may not be executed. Versions are equal, so the launcher goes
        // straight to starting it and the failure occurs there.
        e.PonerPrograma(TEscenarioLauncher::Programa("viejo"), false);
        TLauncher l;
        TGuion g;
        // This failure is shown through the message service and not in the error window; the
        // watcher below has no expectations and would report such a window.
        g.s().Esperar(IServicioMensajes::TTipo::Error, QStringLiteral("No se pudo iniciar Varentis («"));
        TVigia v;
        // The one case here that ends with 1: there was a program to start and it could not be
        // started.
        QCOMPARE(EjecutarLauncher(l), 1);
        QVERIFY2(v.Completo(), qPrintable(v.fallos.join(u'\n')));
    }

    // Only a web address is opened; otherwise the user is sent to the web site.
    void guiaNoDisponible_data()
    {
        QTest::addColumn<QString>("guia");
        QTest::newRow("sin dirección") << "";
        // It is a valid address, but opening it would hand a local file to the system, so it gets
        // the same warning as a missing one.
        QTest::newRow("no es una dirección web") << "file:///etc/passwd";
    }
    void guiaNoDisponible()
    {
        QFETCH(QString, guia);
        TEscenarioLauncher e;
        e.Instalar(QStringLiteral("1.0"), QStringLiteral("10.0.0.1"), QString(), QString(), claves.publica);
        TIniFile(e.EnCarpeta(QStringLiteral("Launcher.ini"))).WriteString(QStringLiteral("Launcher"), QStringLiteral("urlGuiaInstalacion"), guia);
        const QString aviso = QStringLiteral("No se pudo acceder al link de la guía de instalación. Por favor ingrese al sitio web "
                                             "de Varentis: https://varentis.example");
        TGuion g;
        // Two identical warnings, one for each window, because both offer the link and must react
        // alike.
        g.s().Esperar(IServicioMensajes::TTipo::Advertencia, aviso).Esperar(IServicioMensajes::TTipo::Advertencia, aviso);
        TLauncher l;
        // The window is not shown. Emitting the signal of the label has the same effect as the
        // user clicking the link, without needing an event loop.
        TFUpdate u(l);
        u.Inicializar();
        emit u.lblProblemas->linkActivated(QStringLiteral("guia"));
        TFErrores f;
        // The label is found by its object name, so renaming it in the window also requires a
        // change here.
        emit f.findChild<QLabel *>(QStringLiteral("lblGuia"))->linkActivated(QStringLiteral("guia"));
    }

    // The program itself: versions equal, it starts the main program and ends
    // without showing a window.
    void programaLauncher()
    {
        TEscenarioLauncher e;
        QVERIFY2(e.Error().isEmpty(), qPrintable(e.Error()));
        e.Instalar(QStringLiteral("1.0"), QStringLiteral("10.0.0.1"), e.Url(QStringLiteral("/info.ini")), e.Url(QStringLiteral("/prog/Halvorin")), claves.publica);
        e.Publicar(QStringLiteral("info.ini"), TEscenarioLauncher::Info(QStringLiteral("1.0"), QStringLiteral("10.0.0.1"), "x"));
        e.PonerPrograma(TEscenarioLauncher::Programa("viejo"));
        QProcess p;
        // Passes the output of the launcher on to that of the test, where its messages help when
        // the process fails.
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        // Expects the executable in the same folder as the test program.
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/Launcher"), QStringList());
        QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
        // A window would wait for a user who is not there, so the time is limited to 30 seconds.
        // After kill() the process is waited for, so it is no longer running when QProcess is
        // destroyed.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            QFAIL("Launcher no terminó: ¿mostró una ventana?");
        }
        // Checked before the exit code, which has a meaning only if the process did not crash.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(e.Arranque(), ArranqueEsperado(e, "viejo"));
    }
};

HALVORIN_PRUEBA(TstLauncherVentanas)
#include "tst_launcher_ventanas.moc"
