// Start-up cost: a fresh process until TDM is connected and the session is
// loaded, on an embedded database with the catalogues and 5,000 localities;
// measured against a process linked with Qt Widgets alone that only creates
// the application object (bench_inicio_desnudo). Then the program itself
// from its start to the first paint of its login window, against that
// Qt-only process showing a dialog with the login's kind of widgets until
// its first paint; both under the offscreen platform (or QT_QPA_PLATFORM as
// given, e.g. xcb under xvfb-run).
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

static double TiempoProceso(const QString &programa, const QString &modo, const QString &carpeta, bool medirLogin = false)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HALVORIN_CARPETA"), carpeta);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (medirLogin) env.insert(QStringLiteral("HALVORIN_MEDIR_LOGIN"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(programa, modo.isEmpty() ? QStringList() : QStringList{modo});
    p.waitForFinished(-1);
    if (p.exitCode() != 0) { std::fprintf(stderr, "%s\n", p.readAllStandardError().constData()); std::exit(1); }
    return t.nsecsElapsed() / 1e6;
}

int main(int argc, char *argv[])
{
    const QString modo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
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
    const QString desnudo = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_inicio_desnudo");
    QList<double> vacio, inicio;
    for (int i = 0; i < 15; ++i) {
        vacio << TiempoProceso(desnudo, {}, dir.path());
        inicio << TiempoProceso(QCoreApplication::applicationFilePath(), QStringLiteral("--iniciar"), dir.path());
    }
    std::printf("proceso vacío (solo Qt Widgets): %.1f ms (mediana de 15)\n", Mediana(vacio));
    std::printf("inicio hasta TDM conectado y sesión cargada: %.1f ms (mediana de 15)\n", Mediana(inicio));

    // The program to its login's first paint (the schema is already there:
    // the first start above created it).
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/Halvorin");
    TiempoProceso(programa, {}, dir.path(), true);
    QList<double> dialogo, login;
    for (int i = 0; i < 11; ++i) {
        dialogo << TiempoProceso(desnudo, QStringLiteral("--dialogo"), dir.path());
        login << TiempoProceso(programa, {}, dir.path(), true);
    }
    std::printf("diálogo desnudo (solo Qt Widgets) hasta su primer pintado: %.1f ms (mediana de 11)\n", Mediana(dialogo));
    std::printf("programa hasta el primer pintado del login: %.1f ms (mediana de 11; %.2f veces el diálogo desnudo)\n",
                Mediana(login), Mediana(login) / Mediana(dialogo));
    return 0;
}
