// Image publishing at agency scale: 500,000 pictures of one company (10,000
// properties with 50 each) and a comparable per property. Times the list
// as the window opens it (query, rows, and the state column of one screen
// of rows) against the bare query, and the cost per file of uploads to a
// local FTP server (tests/support/servidor_ftp.py, started here) over one
// reused connection against one connection per file.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_imagenes [imagenes] [archivos]
#include "ApoyoBench.h"
#include "base/Configuracion.h"
#include "clients/rules/ImagenesAPublicar.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "net/Ftp.h"
#include "session/Globales.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Bench;

namespace {
void Llenar(int imagenes, const QString &carpeta)
{
    const int inmuebles = std::max(1, imagenes / 50);
    Ejecutar(Serie(inmuebles) + QStringLiteral("INSERT INTO Inmuebles (codigo, idTipoInmueble, idEstado, archivado, idPais, idEmpresa) "
                                               "SELECT CASE WHEN i < 100000 THEN 'C' || i ELSE '' || i END, 1, 1, 0, 1, 1 FROM n"));
    Ejecutar(Serie(imagenes) + QStringLiteral("INSERT INTO Imagenes (idInmueble, titulo, rutaOrigen, ruta, publicarEnWeb, sincronizada, idEmpresa) "
                                              "SELECT 1 + i % %1, 'Imagen ' || i, '%2/o' || i || '.jpg', '%2/f' || i || '.jpg', i % 2, "
                                              "CASE WHEN i % 3 = 0 THEN 1 ELSE NULL END, 1 FROM n").arg(inmuebles).arg(carpeta));
    Ejecutar(QStringLiteral("INSERT INTO InmueblesComparables (idInmueble, direccion, rutaImagen, idEmpresa) "
                            "SELECT idInmueble, 'Comparable', '%1/c.jpg', 1 FROM Inmuebles").arg(carpeta));
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE"));
}

int IniciarFtp(QProcess &p, const QString &home)
{
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(HALVORIN_FUENTES "/tests/support/servidor_ftp.py"), QStringLiteral("--puerto"),
                                                 QStringLiteral("0"), QStringLiteral("--carpeta"), home});
    while (p.waitForReadyRead(10000)) {
        const QString l = QString::fromUtf8(p.readLine()).trimmed();
        if (l.startsWith(QLatin1String("PUERTO "))) return l.mid(7).toInt();
    }
    qFatal("No arrancó el servidor FTP: %s", p.readAllStandardError().constData());
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int imagenes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500000;
    const int archivos = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200;
    TBaseBench bd;
    // The pictures' paths and the files to upload: a folder of their own.
    QTemporaryDir dir;
    const QString motor = bd.Motor();
    bd.Conectar();
    Llenar(imagenes, dir.path());
    std::printf("Motor: %s, %d imágenes de una empresa\n", qPrintable(motor), imagenes);
    std::printf("Consulta desnuda (todas las filas leídas):       %9.1f ms\n", Medir([&] {
        QSqlQuery q(TDM::Conexion());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT i.idImagen, i.titulo, i.ruta, i.sincronizada, n.codigo FROM Imagenes i "
                              "JOIN Inmuebles n ON n.idInmueble = i.idInmueble WHERE i.idEmpresa = 1"));
        while (q.next()) {}
    }, 3));
    ImagenesAPublicar::TModelo modelo;
    std::printf("Listado de la ventana (filas y una pantalla):    %9.1f ms\n", Medir([&] {
        modelo.SetFilas(ImagenesAPublicar::Leer(false));
        for (int r = 0; r < 40; ++r) modelo.index(r, ImagenesAPublicar::TModelo::Existe).data();
    }, 3));
    // Uploads: a local server, plain FTP allowed on this machine only.
    QTemporaryDir home;
    GuardarConfiguracion(Config::Seccion, QStringLiteral("PermitirSinTls"), QStringLiteral("1"));
    QProcess servidor;
    const int puerto = IniciarFtp(servidor, home.path());
    const Ftp::TServidor s{QStringLiteral("127.0.0.1:%1").arg(puerto), QStringLiteral("prueba"), QStringLiteral("secreta")};
    QStringList locales;
    for (int i = 0; i < archivos; ++i) {
        const QString ruta = dir.filePath(QStringLiteral("subir/f%1.jpg").arg(i));
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(20000, char('a' + i % 26)));
        locales << ruta;
    }
    auto porArchivo = [&](const std::function<bool(const QString &)> &subir) {
        QElapsedTimer t;
        t.start();
        for (const QString &l : locales)
            if (!subir(l)) qFatal("Falló una subida");
        return t.nsecsElapsed() / 1e6 / archivos;
    };
    const QString carpeta = QStringLiteral("public_html/Varentis/ImagenesEmpresas/1/C1");
    Ftp::TOpciones op;
    Ftp::TSesion sesion(s, op);
    const double reusada = porArchivo([&](const QString &l) { return sesion.Subir(l, carpeta, QFileInfo(l).fileName()).ok; });
    const double nueva = porArchivo([&](const QString &l) { return Ftp::Subir(s, l, carpeta, QFileInfo(l).fileName(), op).ok; });
    std::printf("Subida de %d archivos de 20 KB, por archivo: una conexión %.2f ms, una conexión por archivo %.2f ms\n", archivos,
                reusada, nueva);
    servidor.kill();
    servidor.waitForFinished();
    return 0;
}
