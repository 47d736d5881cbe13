// Start-up cost, whole processes, the program's and its bare side's runs
// alternating (each pair in the same few seconds of the shared machine):
// a fresh process until TDM is connected and the session is loaded, on a
// database with the catalogues and 5,000 localities, against a process
// linked with Qt Widgets alone that only creates the application object
// (bench_inicio_desnudo); then the program itself from its start to the
// first paint of its login window, against that Qt-only process showing a
// dialog with the login's kind of widgets until its first paint. Wall time
// and processor time (the process's own, user and system) of each; both
// under the offscreen platform (or QT_QPA_PLATFORM as given, e.g. xcb
// under xvfb-run). On the embedded database, or on PostgreSQL when
// HALVORIN_PRUEBA_PG names a server ("host=... port=... user=...").
//   bench_inicio [pares]      (21 pairs unless given)
#include "ApoyoBench.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/Globales.h"
#include "db/Transaccion.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

using namespace Bench;

namespace {
struct TCorrida {
    double ms = 0, procesador = 0;
};

// The processor time this process's finished children have spent, in ms.
double ProcesadorDeLosHijos()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

TCorrida Proceso(const QString &programa, const QString &modo, bool medirLogin = false)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (medirLogin) env.insert(QStringLiteral("HALVORIN_MEDIR_LOGIN"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    const double antes = ProcesadorDeLosHijos();
    QElapsedTimer t;
    t.start();
    p.start(programa, modo.isEmpty() ? QStringList() : QStringList{modo});
    p.waitForFinished(-1);
    const double ms = t.nsecsElapsed() / 1e6;
    if (p.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", p.readAllStandardError().constData());
        std::exit(1);
    }
    return {ms, ProcesadorDeLosHijos() - antes};
}

// `pares` runs of each side, alternating which goes first; prints both
// sides' medians, wall and processor, and the median of each pair's ratio.
void Comparar(const char *que, const char *desnudo, int pares, const std::function<TCorrida()> &programa,
              const std::function<TCorrida()> &desnuda)
{
    QList<double> p, d, pc, dc, razones, razonesCpu;
    for (int i = 0; i < pares; ++i) {
        TCorrida a, b;
        if (i % 2) {
            b = desnuda();
            a = programa();
        } else {
            a = programa();
            b = desnuda();
        }
        p << a.ms;
        d << b.ms;
        pc << a.procesador;
        dc << b.procesador;
        razones << a.ms / b.ms;
        razonesCpu << a.procesador / std::max(b.procesador, 0.001);
    }
    std::printf("%s: %.1f ms (procesador %.1f ms); %s: %.1f ms (procesador %.1f ms); %.2f veces (procesador %.2f veces), "
                "mediana de %d pares\n",
                que, Mediana(p), Mediana(pc), desnudo, Mediana(d), Mediana(dc), Mediana(razones), Mediana(razonesCpu), pares);
}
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
    const int pares = argc > 1 ? std::max(1, modo.toInt()) : 21;
    TBaseBench bd;
    std::printf("Motor: %s\n", qPrintable(bd.Motor()));
    {
        TDM &dm = bd.Conectar();
        {
            TTransaccion t;
            TConsulta q(QStringLiteral("INSERT INTO Localidades (idLocalidad, Nombre, idProvincia) VALUES (:id, :n, :p)"));
            for (int i = 1; i <= 5000; ++i)
                q.Bind(QStringLiteral("id"), i).Bind(QStringLiteral("n"), QStringLiteral("Localidad %1").arg(i)).Bind(QStringLiteral("p"), 1 + i % 25).Exec();
            t.Confirmar();
        }
        // The embedded file is the program's alone while it is open.
        dm.Desconectar();
    }
    const QString desnudo = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_inicio_desnudo");
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/Halvorin");
    // One of each first: the files they read are then in the system's cache.
    Proceso(desnudo, {});
    Proceso(QCoreApplication::applicationFilePath(), QStringLiteral("--iniciar"));
    Proceso(desnudo, QStringLiteral("--dialogo"));
    Proceso(programa, {}, true);
    Comparar("inicio hasta TDM conectado y sesión cargada", "proceso vacío (solo Qt Widgets)", pares,
             [&] { return Proceso(QCoreApplication::applicationFilePath(), QStringLiteral("--iniciar")); },
             [&] { return Proceso(desnudo, {}); });
    Comparar("programa hasta el primer pintado del login", "diálogo desnudo (solo Qt Widgets) hasta su primer pintado", pares,
             [&] { return Proceso(programa, {}, true); }, [&] { return Proceso(desnudo, QStringLiteral("--dialogo")); });
    return 0;
}
