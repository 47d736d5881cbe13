// FTP uploads against real servers on 127.0.0.1 (pyftpdlib).
#include "Prueba.h"
#include "ApoyoFtp.h"
#include "base/Configuracion.h"
#include "base/Error.h"
#include "base/Rutas.h"
#include "net/Ftp.h"
#include "net/Red.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {
// Leaves a file in `dir` holding exactly `contenido` and returns its full path. The QFile closes
// when the function returns, so the buffered bytes are on disk before an upload opens the path; a
// second call with the same name replaces the earlier content.
QString Archivo(const QTemporaryDir &dir, const QString &nombre, const QByteArray &contenido)
{
    const QString ruta = dir.filePath(nombre);
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(contenido);
    return ruta;
}

// Returns a marker text instead of an empty array when the file can't be opened, so a missing
// upload never compares equal to an empty one and shows plainly in the QCOMPARE output.
QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}
}

// Each test starts its own TFtpDePrueba, but both temporary folders last for the whole run. A
// setting saved by one test is therefore still there for the next, which is why servidorSinTls
// puts its value back.
class TstFtp : public QObject {
    Q_OBJECT
    QTemporaryDir local;
    QTemporaryDir instalacion; // Halvorin.ini of these tests

private slots:
    // Qt Test runs this once before the first test, so the variable is already set when
    // servidorSinTls saves or removes the configuration.
    void initTestCase() { qputenv("HALVORIN_CARPETA", instalacion.path().toUtf8()); }

    void nombresRemotos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("solo el nombre") << "/home/ana/Logos/logo.jpg" << "logo.jpg";
        QTest::newRow("ruta de windows") << "C:\\Logos\\logo empresa.jpg" << "logo empresa.jpg";
        // The three control characters are dropped and the letters around them joined; they
        // neither cut the name nor turn into spaces.
        QTest::newRow("sin controles") << QStringLiteral("lo\rgo\n\t.jpg") << "logo.jpg";
        QTest::newRow("subir de carpeta") << "../../etc/passwd" << "passwd";
        // An empty `esperado`, here and in the next row, stands for a name with nothing usable
        // left.
        QTest::newRow("nada util") << ".." << "";
        QTest::newRow("vacio") << QStringLiteral("\x01\x02") << "";
    }
    void nombresRemotos()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, esperado);
        // A throw on a good name fails in the catch, because `esperado` is not empty there. For
        // the rows with an empty `esperado`, a throw or an empty result passes.
        try {
            QCOMPARE(Ftp::NombreRemotoSeguro(nombre), esperado);
        } catch (const EZupel &) {
            QVERIFY(esperado.isEmpty());
        }
    }

    void direcciones_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("url"); // empty: refused
        // With no port given, 21 is written out. The folder's slashes stay as separators while
        // each part is percent-encoded: the space becomes %20, # becomes %23 (bare, it would start
        // a fragment) and ñ becomes its two UTF-8 bytes, %C3%B1.
        QTest::newRow("codificada") << "ftp.example.com" << "/public_html/Mis Logos/" << "logo #1 ñ.jpg"
                                    << "ftp://ftp.example.com:21/public_html/Mis%20Logos/logo%20%231%20%C3%B1.jpg";
        QTest::newRow("con puerto y esquema") << "ftp://127.0.0.1:2121/" << "a\\b" << "x"
                                              << "ftp://127.0.0.1:2121/a/b/x";
        // The brackets keep the colons of the address apart from the one before the port.
        QTest::newRow("ipv6") << "[::1]:21" << "" << "x" << "ftp://[::1]:21/x";
        // A folder with `..` is refused as a whole, not resolved to `b`.
        QTest::newRow("carpeta que sube") << "h" << "a/../b" << "x" << "";
        QTest::newRow("host con usuario") << "ana@h" << "" << "x" << "";
        QTest::newRow("host con ruta") << "h/otra" << "" << "x" << "";
        // 70000 is above 65535, the highest port there is.
        QTest::newRow("puerto imposible") << "h:70000" << "" << "x" << "";
        QTest::newRow("vacio") << "  " << "" << "x" << "";
    }
    void direcciones()
    {
        QFETCH(QString, host);
        QFETCH(QString, carpeta);
        QFETCH(QString, archivo);
        QFETCH(QString, url);
        try {
            // PartesCarpetaRemota is called inside the try too, so a refused folder counts the
            // same as a refused host.
            QCOMPARE(Ftp::Url({host, {}, {}}, Ftp::PartesCarpetaRemota(carpeta), archivo), url);
        } catch (const EZupel &) {
            QVERIFY(url.isEmpty());
        }
    }

    void subeCreandoCarpetas()
    {
        TFtpDePrueba ftp;
        // Iniciar hands back its failure as text; empty means the server is up.
        const QString e = ftp.Iniciar();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        // 300 * 1024 is 307200 bytes, the total every progress call must report and the value the
        // last one must reach.
        const QByteArray datos(300 * 1024, 'z');
        const QString origen = Archivo(local, QStringLiteral("copia.bin"), datos);
        QList<qint64> avance;
        Ftp::TOpciones op;
        // A failing QCOMPARE here marks the test as failed but returns only from the lambda, so
        // the upload itself goes on.
        op.progreso = [&](qint64 enviados, qint64 total) {
            QCOMPARE(total, qint64(datos.size()));
            avance << enviados;
        };
        // The outer slashes of the folder and the Windows path in front of the name must both
        // disappear: the file is expected at `uno/dos tres/copia final.bin`.
        const Ftp::TResultado r = Ftp::Subir(ftp.Servidor(), origen, QStringLiteral("/uno/dos tres/"),
                                             QStringLiteral("C:\\x\\copia final.bin"), op);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(Leer(ftp.EnServidor(QStringLiteral("uno/dos tres/copia final.bin"))), datos);
        QVERIFY(!avance.isEmpty());
        QCOMPARE(avance.last(), qint64(datos.size()));

        // Conectar logs in and leaves the folder made.
        QVERIFY(Ftp::Conectar(ftp.Servidor(), QStringLiteral("a/b"), {}).ok);
        QVERIFY(QFileInfo(ftp.EnServidor(QStringLiteral("a/b"))).isDir());
    }

    void claveIncorrecta()
    {
        TFtpDePrueba ftp;
        const QString e = ftp.Iniciar();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        const Ftp::TResultado r = Ftp::Conectar(ftp.Servidor(QStringLiteral("otra")), {}, {});
        QVERIFY(!r.ok);
        // 530 is FTP's reply to a failed login. Either the code or the word is accepted, since the
        // wording is not fixed.
        QVERIFY2(r.error.contains(QLatin1String("530")) || r.error.contains(QLatin1String("denied"), Qt::CaseInsensitive),
                 qPrintable(r.error));
    }

    // A login goes only over TLS: a plain server gets no password unless the
    // installation allows plain channels (PermitirSinTls).
    void servidorSinTls_data()
    {
        QTest::addColumn<QString>("permitir");
        QTest::addColumn<bool>("sube");
        QTest::newRow("por defecto") << "" << false;
        QTest::newRow("permitido") << "1" << true;
        QTest::newRow("apagado") << "0" << false;
    }
    void servidorSinTls()
    {
        QFETCH(QString, permitir);
        QFETCH(bool, sube);
        TFtpDePrueba ftp;
        const QString e = ftp.Iniciar(QStringLiteral("normal"), {}, TFtpDePrueba::TCanal::Plano);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        // Removes the whole file, so this row runs with no value at all, which must behave like
        // "0".
        if (permitir.isEmpty()) QFile::remove(Rutas::ArchivoConfiguracion()); // the key as shipped: absent
        else GuardarConfiguracion(Config::Seccion, QStringLiteral("PermitirSinTls"), permitir);
        const QString origen = Archivo(local, QStringLiteral("plano.bin"), QByteArray("datos"));
        const Ftp::TResultado r = Ftp::Subir(ftp.Servidor(), origen, QString(), QStringLiteral("plano.bin"), {});
        // Put back before the checks: a failing QCOMPARE returns at once and would leave plain
        // channels allowed for the tests that follow.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("PermitirSinTls"), QStringLiteral("0"));
        QCOMPARE(r.ok, sube);
        // The disk is checked as well as the result, so a refused upload must leave no file
        // behind.
        QCOMPARE(QFileInfo::exists(ftp.EnServidor(QStringLiteral("plano.bin"))), sube);
        if (!sube) QVERIFY2(r.error.contains(QStringLiteral("no ofrece una conexión cifrada")), qPrintable(r.error));
    }

    // Over TLS with a certificate the program trusts the login and the
    // folders go through.
    void conectaPorTls()
    {
        TFtpDePrueba ftp;
        const QString e = ftp.Iniciar(QStringLiteral("normal"), {}, TFtpDePrueba::TCanal::Tls);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        const Ftp::TResultado r = Ftp::Conectar(ftp.Servidor(), QStringLiteral("x/y"), {});
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(QFileInfo(ftp.EnServidor(QStringLiteral("x/y"))).isDir());
    }

    // The server offers TLS with a certificate nobody can vouch for: the
    // client takes TLS up and then refuses, so the password never travels.
    void tlsConCertificadoDudoso()
    {
        TFtpDePrueba ftp;
        // TLS is asked for through the argument list while the channel stays Plano; conectaPorTls
        // uses the Tls channel instead, and its login is accepted.
        const QString e = ftp.Iniciar(QStringLiteral("normal"), {QStringLiteral("--tls")}, TFtpDePrueba::TCanal::Plano);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        const Ftp::TResultado r = Ftp::Conectar(ftp.Servidor(), {}, {});
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(QLatin1String("certificate"), Qt::CaseInsensitive)
                     || r.error.contains(QLatin1String("SSL"), Qt::CaseInsensitive),
                 qPrintable(r.error));
    }

    // A server that never lets the file start is given up after the watch,
    // not after the general answer time-out; meanwhile the calling thread
    // keeps running its events.
    void sinArranque_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::newRow("acepta y nunca responde") << "mudo";
        QTest::newRow("responde pero no abre datos") << "sin-datos";
    }
    void sinArranque()
    {
        QFETCH(QString, modo);
        TFtpDePrueba ftp;
        const QString e = ftp.Iniciar(modo);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        const QString origen = Archivo(local, QStringLiteral("logo.jpg"), QByteArray(1000, 'x'));
        Ftp::TOpciones op;
        // The watch is 1.5 s and the general time-out 60 s. The 30 s limit checked below lies
        // between them, so a slow machine still passes but waiting for the general time-out does
        // not.
        op.msSinArranque = 1500;
        op.segundosRespuesta = 60;
        bool latido = false;
        // Fires only if this thread runs its event loop during the upload; calling Subir directly
        // would block it and leave `latido` false.
        QTimer::singleShot(200, [&] { latido = true; });
        QElapsedTimer reloj;
        reloj.start();
        Ftp::TResultado r;
        // The lambda fills `r` by reference, so the wait must not return before the upload has
        // ended.
        Red::EsperarSinBloquear([&] { r = Ftp::Subir(ftp.Servidor(), origen, QStringLiteral("Logo"), QStringLiteral("logo.jpg"), op); });
        QVERIFY(!r.ok);
        // Tells a transfer that never started from any other failure, which would also leave `ok`
        // false.
        QVERIFY(r.sinArranque);
        QVERIFY2(reloj.elapsed() < 30000, "esperó la respuesta general en lugar del arranque");
        QVERIFY(latido);
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstFtp)
#include "tst_ftp.moc"
