// Publishing the pictures to the image server: the list of three origins
// and its state texts, the run against a real local FTP server (bytes where
// the web expects them, marks set, a second run sends only the pictures
// without a mark of their own), a folder error and a silent server ending
// the run with the marks already set kept, and the window's ending.
#include "Prueba.h"
#include "../frame/ApoyoFtp.h"
#include "BaseDePrueba.h"
#include "FixturaInmuebles.h"
#include "MensajesGuionados.h"
#include "clients/rules/ImagenesAPublicar.h"
#include "clients/windows/ImagenesAPublicar.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace ImagenesAPublicar;

namespace {
QString Archivo(const QString &ruta, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return ruta;
}

QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int Imagen(int inmueble, const QString &titulo, const QString &ruta, int web, const QVariant &sincronizada = {})
{
    TConsulta q(QStringLiteral("INSERT INTO Imagenes (idInmueble, titulo, rutaOrigen, ruta, publicarEnWeb, sincronizada, idEmpresa) "
                               "VALUES (:i, :t, :r, :r2, :w, :s, 1) RETURNING idImagen"));
    q.Bind(QStringLiteral("i"), inmueble).Bind(QStringLiteral("t"), titulo).Bind(QStringLiteral("r"), ruta)
        .Bind(QStringLiteral("r2"), ruta).Bind(QStringLiteral("w"), web).Bind(QStringLiteral("s"), sincronizada);
    return int(q.InsertarDevolviendo());
}

QStringList Estados(const QVector<TFila> &filas)
{
    QStringList r;
    for (const TFila &f : filas) r << QStringLiteral("%1 %2 %3").arg(f.codigo, f.titulo, TextoEstado(f));
    return r;
}

// Two properties with a public, a private and a missing picture, a
// comparable and a location picture; files under `dir`.
struct TEscenario {
    QTemporaryDir dir;
    int ca1 = 0, ca2 = 0, publica = 0, privada = 0;
    TEscenario()
    {
        ca1 = FixturaInmuebles::Inmueble({});
        FixturaInmuebles::TDatos d;
        d.codigo = QStringLiteral("CA2");
        ca2 = FixturaInmuebles::Inmueble(d);
        publica = Imagen(ca1, QStringLiteral("Frente"), Archivo(dir.filePath(QStringLiteral("CA1/Frente.jpg")), "frente"), 1);
        privada = Imagen(ca1, QStringLiteral("Plano"), Archivo(dir.filePath(QStringLiteral("CA1/plano.jpg")), "plano"), 0);
        Imagen(ca2, QStringLiteral("Otra PC"), QStringLiteral("C:\\otra\\Imagenes\\CA2\\x.jpg"), 1);
        EjecutarSQL(QStringLiteral("INSERT INTO InmueblesComparables (idInmueble, direccion, rutaImagen, idEmpresa) VALUES (:i, 'Mitre 5', :r, 1)"),
                    {{QStringLiteral("i"), ca2}, {QStringLiteral("r"), Archivo(dir.filePath(QStringLiteral("comp.jpg")), "comparable")}});
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET rutaUbicacionTasacion = '' WHERE idInmueble = :i"), {{QStringLiteral("i"), ca1}});
    }
};
}

class TstPublicarImagenes : public QObject {
    Q_OBJECT
private slots:
    void lista_data()
    {
        QTest::addColumn<bool>("soloWeb");
        QTest::addColumn<QStringList>("filas");
        const QString disponible = QStringLiteral("Disponible para sincronizar en Internet");
        const QStringList comunes{QStringLiteral("CA1 Ubicacion Tasacion Sincronizada"), QStringLiteral("CA2 Otra PC ") + NoExiste,
                                  QStringLiteral("CA2 Mitre 5 Sincronizada")};
        QTest::newRow("todas") << false
                               << QStringList{QStringLiteral("CA1 Frente ") + disponible, QStringLiteral("CA1 Plano ") + disponible,
                                              comunes[0], comunes[1], comunes[2]};
        QTest::newRow("solo web") << true << QStringList{QStringLiteral("CA1 Frente ") + disponible, comunes[0], comunes[1], comunes[2]};
    }
    void lista()
    {
        QFETCH(bool, soloWeb);
        QFETCH(QStringList, filas);
        TBaseDePrueba base;
        TEscenario e;
        QCOMPARE(Estados(Leer(soloWeb)), filas);
        QCOMPARE(CantidadSinSincronizar(1), 3);
    }

    void sincronizaYNoRepite()
    {
        TBaseDePrueba base;
        TEscenario e;
        TFtpDePrueba ftp;
        const QString error = ftp.Iniciar();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        TConfiguracion c{ftp.Servidor(), 1};
        QList<int> marcadas;
        auto marcar = [&](int id) {
            marcadas << id;
            MarcarSincronizada(id);
        };
        // The folder the server is told, from the account's root, and where the files land.
        QCOMPARE(CarpetaRemota(1, QStringLiteral("CA1")), QStringLiteral("/public_html/Varentis/ImagenesEmpresas/1/CA1"));
        const QString remota = QStringLiteral("public_html/Varentis/ImagenesEmpresas/1/");
        TResultado r = Sincronizar(Leer(false), c, marcar);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(Leer(ftp.EnServidor(remota + QStringLiteral("CA1/Frente.jpg"))), QByteArray("frente"));
        QCOMPARE(Leer(ftp.EnServidor(remota + QStringLiteral("CA1/plano.jpg"))), QByteArray("plano"));
        QCOMPARE(Leer(ftp.EnServidor(remota + QStringLiteral("CA2/comp.jpg"))), QByteArray("comparable"));
        QCOMPARE(marcadas, (QList<int>{e.publica, e.privada}));
        QCOMPARE(CantidadSinSincronizar(1), 1); // the one whose file is on another machine

        // Second run: no property image again; the comparable goes again.
        QFile::remove(ftp.EnServidor(remota + QStringLiteral("CA1/Frente.jpg")));
        QFile::remove(ftp.EnServidor(remota + QStringLiteral("CA2/comp.jpg")));
        marcadas.clear();
        r = Sincronizar(Leer(false), c, marcar);
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(marcadas.isEmpty());
        QVERIFY(!QFile::exists(ftp.EnServidor(remota + QStringLiteral("CA1/Frente.jpg"))));
        QCOMPARE(Leer(ftp.EnServidor(remota + QStringLiteral("CA2/comp.jpg"))), QByteArray("comparable"));
    }

    // A run that ends early keeps the marks of what it sent.
    void corteDelRecorrido_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("conexion");
        QTest::newRow("carpeta imposible") << "normal" << false;
        QTest::newRow("servidor que no toma datos") << "sin-datos" << false;
        QTest::newRow("servidor mudo") << "mudo" << true;
    }
    void corteDelRecorrido()
    {
        QFETCH(QString, modo);
        QFETCH(bool, conexion);
        TBaseDePrueba base;
        TEscenario e;
        TFtpDePrueba ftp;
        const QString error = ftp.Iniciar(modo);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // CA2's folder is taken by a file on the server.
        Archivo(ftp.EnServidor(QStringLiteral("public_html/Varentis/ImagenesEmpresas/1/CA2")), "x");
        TConfiguracion c{ftp.Servidor(), 1, 1500, 5};
        const TResultado r = Sincronizar(Leer(false), c, [](int id) { MarcarSincronizada(id); });
        QVERIFY(!r.ok);
        QCOMPARE(r.conexion, conexion);
        QVERIFY(!r.error.isEmpty());
        QVERIFY(!r.error.contains(QStringLiteral("secreta")));
        const int marcadas = FixturaInmuebles::Columna(QStringLiteral("SELECT COUNT(*) FROM Imagenes WHERE sincronizada = 1 AND idEmpresa = :id"), 1).toInt();
        QCOMPARE(marcadas, modo == QStringLiteral("normal") ? 2 : 0);
    }

    // The window ends every run with its message and the button back.
    void ventanaTrasUnError()
    {
        TBaseDePrueba base;
        TEscenario e;
        TFtpDePrueba ftp;
        QVERIFY(ftp.Iniciar(QStringLiteral("mudo")).isEmpty());
        ftp.Configurar();
        TGuion guion;
        TFImagenesAPublicar w;
        w.show();
        QVERIFY(w.ASincronizar->isEnabled());
        guion.s().Esperar(IServicioMensajes::TTipo::ListaErrores, QStringLiteral("Ocurrió un error al conectar con el servidor:"));
        QSignalSpy fin(&w, &TFImagenesAPublicar::SincronizacionTerminada);
        w.SincronizarImagenes();
        QVERIFY(!w.ASincronizar->isEnabled());
        QVERIFY(fin.wait(30000));
        QVERIFY(w.ASincronizar->isEnabled());
        QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo));
    }
};

HALVORIN_PRUEBA(TstPublicarImagenes)
#include "tst_publicar_imagenes.moc"
