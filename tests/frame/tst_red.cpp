// DescargarURL against a real HTTP server on 127.0.0.1; the interfaces as
// the system lists them.
#include "Prueba.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "net/FuncionesRed.h"
#include "net/InterfacesRed.h"
#include "ServidorPython.h"
#include <QFile>
#include <QNetworkInterface>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Whether libcurl is mapped into this process.
bool CurlCargado()
{
    // On Linux this file lists what is mapped into the process, shared libraries by their path, so
    // a library loaded later shows up on the next reading. If it cannot be opened the answer is
    // false, the same as "not loaded".
    QFile mapas(QStringLiteral("/proc/self/maps"));
    return mapas.open(QIODevice::ReadOnly) && mapas.readAll().contains("libcurl");
}
}

class TstRed : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Started in initTestCase, before the tests and their data functions run; its port is asked
    // for wherever a URL is built.
    TServidorPython http;

private slots:
    void initTestCase()
    {
        // The mixed case of the name matters: descargar asks for "/Logo.JPG" and expects 200, and
        // for "/logo.jpg" and expects 404.
        QFile f(dir.filePath(QStringLiteral("Logo.JPG")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("imagen");
        f.close();
        const QString e = http.Iniciar(QStringLiteral("servidor_http.py"), {QStringLiteral("--carpeta"), dir.path()});
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }

    // libcurl is loaded by the first transfer, not when the program starts
    // (this is the first test that transfers).
    void curlSeCargaAlTransferir()
    {
        // Holds only while nothing in this process has transferred yet. Qt Test runs the slots in
        // the order they are declared, so a test that downloads must stay below this one.
        QVERIFY(!CurlCargado());
        QByteArray datos;
        QCOMPARE(DescargarURL(QStringLiteral("http://127.0.0.1:%1/Logo.JPG").arg(http.Puerto()), datos), 200);
        QVERIFY(CurlCargado());
    }

    // The machine's interfaces read from the system agree with Qt's reading
    // of them: the hardware addresses the access control compares, and
    // whether some interface has an address beyond this machine.
    void interfacesComoLasVeQt()
    {
        QStringList qt;
        bool externa = false;
        for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
            const auto f = i.flags();
            if (f & QNetworkInterface::IsLoopBack) continue;
            // Taken before the up-and-running check below, so a card that is switched off still
            // counts by its hardware address. Repeated addresses are kept once, and the lists are
            // compared in order.
            if (!i.hardwareAddress().isEmpty() && !qt.contains(i.hardwareAddress())) qt << i.hardwareAddress();
            if (!(f & QNetworkInterface::IsUp) || !(f & QNetworkInterface::IsRunning)) continue;
            for (const QNetworkAddressEntry &e : i.addressEntries())
                externa = externa || (!e.ip().isLoopback() && !e.ip().isLinkLocal());
        }
        QCOMPARE(InterfacesRed::DireccionesFisicas(), qt);
        QCOMPARE(InterfacesRed::HayDireccionExterna(), externa);
        QCOMPARE(HayConexionInternet(), externa);
    }

    void descargar_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QByteArray>("cuerpo");
        const QString base = QStringLiteral("127.0.0.1:%1").arg(http.Puerto());
        QTest::newRow("mayusculas del camino se conservan") << "  http://" + base + "/Logo.JPG  " << 200 << QByteArray("imagen");
        QTest::newRow("sin esquema") << base + "/Logo.JPG" << 200 << QByteArray("imagen");
        QTest::newRow("redireccion") << "http://" + base + "/redir/Logo.JPG" << 200 << QByteArray("imagen");
        QTest::newRow("no existe") << "http://" + base + "/logo.jpg" << 404 << QByteArray();
        QTest::newRow("cierra sin responder") << "http://" + base + "/cerrar" << 0 << QByteArray();
        // Status 0 stands for no HTTP answer at all; the empty body shows that the local file was
        // not read either.
        QTest::newRow("otro esquema") << QStringLiteral("file:///etc/passwd") << 0 << QByteArray();
        QTest::newRow("nadie escucha") << QStringLiteral("http://127.0.0.1:1/x") << 0 << QByteArray();
    }
    void descargar()
    {
        QFETCH(QString, url);
        QFETCH(int, estado);
        QFETCH(QByteArray, cuerpo);
        // Starts with other bytes so that the rows expecting an empty body prove that DescargarURL
        // clears what the caller passed in, also when the transfer fails.
        QByteArray datos("basura");
        QCOMPARE(DescargarURL(url, datos), estado);
        QCOMPARE(datos, cuerpo);
    }

    void urlVacia()
    {
        QByteArray datos;
        // Blanks alone count as no URL, and that is thrown as an error, while a failed transfer
        // comes back as status 0.
        try {
            DescargarURL(QStringLiteral("   "), datos);
            QFAIL("debía fallar");
        } catch (const EZupel &e) {
            QCOMPARE(e.Mensaje(), QStringLiteral("No URL specified"));
        }
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstRed)
#include "tst_red.moc"
