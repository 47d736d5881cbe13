// DescargarURL against a real HTTP server on 127.0.0.1.
#include "base/Error.h"
#include "base/Funciones.h"
#include "net/FuncionesRed.h"
#include "ServidorPython.h"
#include <QTemporaryDir>
#include <QTest>

class TstRed : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    TServidorPython http;

private slots:
    void initTestCase()
    {
        QFile f(dir.filePath(QStringLiteral("Logo.JPG")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("imagen");
        f.close();
        const QString e = http.Iniciar(QStringLiteral("servidor_http.py"), {QStringLiteral("--carpeta"), dir.path()});
        QVERIFY2(e.isEmpty(), qPrintable(e));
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
        QTest::newRow("otro esquema") << QStringLiteral("file:///etc/passwd") << 0 << QByteArray();
        QTest::newRow("nadie escucha") << QStringLiteral("http://127.0.0.1:1/x") << 0 << QByteArray();
    }
    void descargar()
    {
        QFETCH(QString, url);
        QFETCH(int, estado);
        QFETCH(QByteArray, cuerpo);
        QByteArray datos("basura");
        QCOMPARE(DescargarURL(url, datos), estado);
        QCOMPARE(datos, cuerpo);
    }

    void urlVacia()
    {
        QByteArray datos;
        try {
            DescargarURL(QStringLiteral("   "), datos);
            QFAIL("debía fallar");
        } catch (const EZupel &e) {
            QCOMPARE(e.Mensaje(), QStringLiteral("No URL specified"));
        }
    }
};

QTEST_GUILESS_MAIN(TstRed)
#include "tst_red.moc"
