// Start-up cost: a fresh process until TDM is connected and the session is
// loaded, on an embedded database with the catalogues and 5,000 localities;
// measured against a process that only creates the application object.
//   bench_inicio            runs the measurement and prints the figures
#include "ApoyoBench.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/Globales.h"
#include "db/Transaccion.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using namespace Bench;

static double TiempoProceso(const QString &programa, const QString &modo, const QString &carpeta)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HALVORIN_CARPETA"), carpeta);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(programa, {modo});
    p.waitForFinished(-1);
    if (p.exitCode() != 0) { std::fprintf(stderr, "%s\n", p.readAllStandardError().constData()); std::exit(1); }
    return t.nsecsElapsed() / 1e6;
}

int main(int argc, char *argv[])
{
    const QString modo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (modo == QLatin1String("--vacio")) { QApplication app(argc, argv); return 0; }
    if (modo == QLatin1String("--iniciar")) {
        QApplication app(argc, argv);
        TDM dm;
        dm.Conectar();
        UsuarioActual.idEmpresa = 1;
        InicializarGlobales();
        return 0;
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
    {
        TDM dm;
        dm.Conectar();
        TTransaccion t;
        TConsulta q(QStringLiteral("INSERT INTO Localidades (idLocalidad, Nombre, idProvincia) VALUES (:id, :n, :p)"));
        for (int i = 1; i <= 5000; ++i)
            q.Bind(QStringLiteral("id"), i).Bind(QStringLiteral("n"), QStringLiteral("Localidad %1").arg(i)).Bind(QStringLiteral("p"), 1 + i % 25).Exec();
        t.Confirmar();
    }
    QList<double> vacio, inicio;
    for (int i = 0; i < 15; ++i) {
        vacio << TiempoProceso(QCoreApplication::applicationFilePath(), QStringLiteral("--vacio"), dir.path());
        inicio << TiempoProceso(QCoreApplication::applicationFilePath(), QStringLiteral("--iniciar"), dir.path());
    }
    std::printf("proceso vacío: %.1f ms (mediana de 15)\n", Mediana(vacio));
    std::printf("inicio hasta TDM conectado y sesión cargada: %.1f ms (mediana de 15)\n", Mediana(inicio));
    return 0;
}
