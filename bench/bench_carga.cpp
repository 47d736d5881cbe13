// A soak of the money saves: N client processes (this same program started
// again in its client mode, each with its own connection, logged in as its
// own user of one agency) save tenant payments, cash entries and exits,
// owner payments and owner settlements through the program's own engines
// for the seconds given, one operation in four on contracts they all share
// (CargaCliente.h says what each does). Then statements on the database
// check the money invariants against what the clients committed
// (CargaControles.h). Prints the commits per second, the refusals (a
// competing save the program refused with its own message), every other
// error by its text, and each kind of save's times (median, p99, max).
// Exits 1 when an invariant breaks, 2 when the run itself failed.
//
// The database is a fresh embedded one (SQLite) in a temporary installation
// folder, or a throwaway PostgreSQL 15 server this program starts on
// 127.0.0.1 with fsync on (needs root, to run it as the postgres user), the
// agency on its own login as on a shared server.
// With --historia N the agency also holds N times 100,000 tenant payments
// of 20,000 other contracts (its past, as an agency of that size does);
// --duenio runs the clients on the owner's login instead, for the figures
// set beside the agency's.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_carga --motor pg --clientes 16 --segundos 180 --semilla 1 --historia 1
//   QT_QPA_PLATFORM=offscreen build/bin/bench_carga --motor sqlite --clientes 6 --segundos 120 --semilla 1
#include "CargaBase.h"
#include "CargaCliente.h"
#include "CargaControles.h"
#include "base/Error.h"
#include "db/DM.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Carga;

namespace {
struct TOpciones {
    bool pg = false;
    int clientes = 6, segundos = 120;
    quint32 semilla = 1;
    int historia = 0;     // the agency's past: times 100,000 payments
    bool duenio = false;  // the clients on the owner's login
};

using TProcesos = std::vector<std::unique_ptr<QProcess>>;

QString Archivo(const QString &carpeta, int cliente, const char *extension)
{
    return QStringLiteral("%1/cliente-%2.%3").arg(carpeta).arg(cliente).arg(QLatin1String(extension));
}

// What a client that failed left on its error output.
EZupel Falla(const QString &carpeta, int cliente, const QString &que)
{
    QFile f(Archivo(carpeta, cliente, "err"));
    const QString salida = f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).trimmed() : QString();
    return EZupel(QStringLiteral("el cliente %1 %2. %3").arg(cliente).arg(que, salida));
}

TProcesos Lanzar(const TOpciones &o, const QString &carpeta)
{
    TProcesos procesos;
    for (int k = 1; k <= o.clientes; ++k) {
        auto p = std::make_unique<QProcess>();
        p->setStandardErrorFile(Archivo(carpeta, k, "err"));
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--cliente"), QString::number(k), QStringLiteral("--clientes"), QString::number(o.clientes),
                  QStringLiteral("--semilla"), QString::number(o.semilla), QStringLiteral("--resultado"), Archivo(carpeta, k, "json")});
        procesos.push_back(std::move(p));
    }
    // Each one connects and logs in before any starts to work.
    for (int k = 1; k <= o.clientes; ++k) {
        QProcess &p = *procesos[size_t(k - 1)];
        while (!p.canReadLine())
            if (!p.waitForReadyRead(180000)) throw Falla(carpeta, k, QStringLiteral("no llegó a conectarse"));
        if (p.readLine().trimmed() != "listo") throw Falla(carpeta, k, QStringLiteral("no llegó a conectarse"));
    }
    return procesos;
}

QList<TResultado> Correr(const TOpciones &o, const QString &carpeta)
{
    TProcesos procesos = Lanzar(o, carpeta);
    const qint64 hasta = QDateTime::currentMSecsSinceEpoch() + qint64(o.segundos) * 1000;
    for (auto &p : procesos) {
        p->write(QByteArray::number(hasta) + '\n');
        p->waitForBytesWritten();
    }
    QList<TResultado> r;
    for (int k = 1; k <= o.clientes; ++k) {
        QProcess &p = *procesos[size_t(k - 1)];
        const qint64 espera = std::max<qint64>(0, hasta - QDateTime::currentMSecsSinceEpoch()) + 300000;
        if (!p.waitForFinished(int(espera))) {
            p.kill();
            p.waitForFinished();
            throw Falla(carpeta, k, QStringLiteral("no terminó a tiempo"));
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) throw Falla(carpeta, k, QStringLiteral("falló"));
        QFile f(Archivo(carpeta, k, "json"));
        if (!f.open(QIODevice::ReadOnly)) throw Falla(carpeta, k, QStringLiteral("no dejó su resultado"));
        r << TResultado::DeJson(QJsonDocument::fromJson(f.readAll()).object());
    }
    return r;
}

double Percentil(QList<double> v, double q)
{
    if (v.isEmpty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min<qsizetype>(v.size() - 1, qsizetype(std::ceil(q * double(v.size()))) - 1)];
}

// One group per text with its numbers and month names put aside.
QString Grupo(QString texto)
{
    static const QRegularExpression meses(QStringLiteral(
        "\\b(Enero|Febrero|Marzo|Abril|Mayo|Junio|Julio|Agosto|Septiembre|Octubre|Noviembre|Diciembre)\\b"));
    static const QRegularExpression numeros(QStringLiteral("\\d+"));
    return texto.replace(meses, QStringLiteral("<mes>")).replace(numeros, QStringLiteral("#"));
}

QMap<QString, int> Agrupar(const QList<TResultado> &r, QMap<QString, int> TResultado::*que)
{
    QMap<QString, int> g;
    for (const TResultado &x : r)
        for (auto it = (x.*que).cbegin(); it != (x.*que).cend(); ++it) g[Grupo(it.key())] += it.value();
    return g;
}

int DelTipo(const QMap<QString, int> &m, int tipo)
{
    int n = 0;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (it.key().startsWith(NombreTipo(tipo) + u':')) n += it.value();
    return n;
}

void Listar(const char *titulo, const QMap<QString, int> &m)
{
    std::printf("%s%s\n", titulo, m.isEmpty() ? " ninguno" : "");
    QList<std::pair<int, QString>> orden;
    for (auto it = m.cbegin(); it != m.cend(); ++it) orden.push_back({-it.value(), it.key()});
    std::sort(orden.begin(), orden.end());
    for (const auto &[n, texto] : orden) std::printf("  %7d  %s\n", -n, qPrintable(QString(texto).replace(u'\n', u' ')));
}

TConfirmado Informe(const QList<TResultado> &r, const TOpciones &o)
{
    TConfirmado c;
    QList<double> tiempos[CantidadTipos];
    int sinTrabajo = 0;
    for (const TResultado &x : r) {
        for (int t = 0; t < CantidadTipos; ++t) tiempos[t] += x.latencias[t];
        c.garantizados += x.garantizados;
        c.facturas += x.facturas;
        c.caja += x.caja;
        sinTrabajo += x.sinTrabajo;
    }
    const QMap<QString, int> rechazos = Agrupar(r, &TResultado::rechazos), errores = Agrupar(r, &TResultado::errores);
    int total = 0;
    std::printf("\n%-24s %9s %8s %9s %8s %9s %9s %9s\n", "Guardado", "confirm.", "por s", "rechazos", "errores", "mediana", "p99",
                "máx (ms)");
    for (int t = 0; t < CantidadTipos; ++t) {
        c.guardados[t] = int(tiempos[t].size());
        total += c.guardados[t];
        std::printf("%s %9d %8.1f %9d %8d %9.1f %9.1f %9.1f\n", qPrintable(NombreTipo(t).leftJustified(24)), c.guardados[t],
                    c.guardados[t] / double(o.segundos), DelTipo(rechazos, t), DelTipo(errores, t), Percentil(tiempos[t], 0.5),
                    Percentil(tiempos[t], 0.99), Percentil(tiempos[t], 1));
    }
    std::printf("%-24s %9d %8.1f\n", "Total", total, total / double(o.segundos));
    std::printf("Operaciones de propietario sin nada que pagar: %d\n\n", sinTrabajo);
    Listar("Rechazos (el programa negó un guardado que competía, con su mensaje):", rechazos);
    Listar("Otros errores:", errores);
    return c;
}

bool Imprimir(const QList<TControl> &controles)
{
    bool bien = true;
    std::printf("\nInvariantes:\n");
    for (const TControl &c : controles) {
        bien = bien && c.fallas == 0;
        std::printf("  %-5s %s%s\n", c.fallas ? "FALLA" : "OK", qPrintable(c.nombre),
                    c.fallas ? qPrintable(QStringLiteral(": %1").arg(c.fallas)) : "");
        for (const QString &e : c.ejemplos) std::printf("          %s\n", qPrintable(e));
    }
    return bien;
}

int CorrerCarga(const TOpciones &o)
{
    QTemporaryDir carpeta;
    qputenv("HALVORIN_CARPETA", carpeta.path().toUtf8());
    std::unique_ptr<TServidorPg> servidor;
    if (o.pg) {
        servidor = std::make_unique<TServidorPg>();
        servidor->Iniciar();
    }
    std::printf("Motor: %s, %d clientes, %d s, semilla %u, %d contratos (%d compartidos)\n",
                o.pg ? (o.duenio ? "PostgreSQL 15 (fsync activado), login del dueño" : "PostgreSQL 15 (fsync activado), login de la agencia")
                     : "SQLite",
                o.clientes, o.segundos, o.semilla, ContratosCompartidos + o.clientes * ContratosPorCliente, ContratosCompartidos);
    if (o.historia > 0)
        std::printf("Historia de la agencia: %d contratos más, con %d pagos\n", ContratosDeHistoria, o.historia * PagosDeHistoria);
    std::fflush(stdout);
    const int empresa = Preparar(servidor.get(), o.clientes, o.historia, o.duenio);
    const QList<TResultado> resultados = Correr(o, carpeta.path());
    const TConfirmado confirmado = Informe(resultados, o);
    TDM dm;
    dm.Conectar();
    return Imprimir(Controlar(empresa, confirmado)) ? 0 : 1;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    const QCommandLineOption motor(QStringLiteral("motor"), QStringLiteral("sqlite o pg"), QStringLiteral("motor"), QStringLiteral("sqlite"));
    const QCommandLineOption clientes(QStringLiteral("clientes"), QStringLiteral("procesos cliente"), QStringLiteral("n"), QStringLiteral("6"));
    const QCommandLineOption segundos(QStringLiteral("segundos"), QStringLiteral("duración"), QStringLiteral("s"), QStringLiteral("120"));
    const QCommandLineOption semilla(QStringLiteral("semilla"), QStringLiteral("semilla del azar"), QStringLiteral("k"), QStringLiteral("1"));
    const QCommandLineOption historia(QStringLiteral("historia"),
                                      QStringLiteral("pagos de otros contratos de la agencia, en veces 100000 (0: ninguno)"),
                                      QStringLiteral("veces"), QStringLiteral("0"));
    const QCommandLineOption duenio(QStringLiteral("duenio"), QStringLiteral("los clientes con el login del dueño (PostgreSQL)"));
    QCommandLineOption cliente(QStringLiteral("cliente"), QStringLiteral("modo cliente"), QStringLiteral("k"));
    QCommandLineOption resultado(QStringLiteral("resultado"), QStringLiteral("archivo del cliente"), QStringLiteral("ruta"));
    cliente.setFlags(QCommandLineOption::HiddenFromHelp);
    resultado.setFlags(QCommandLineOption::HiddenFromHelp);
    p.addOptions({motor, clientes, segundos, semilla, historia, duenio, cliente, resultado});
    p.process(app);
    TOpciones o;
    o.pg = p.value(motor) == QLatin1String("pg");
    o.clientes = std::clamp(p.value(clientes).toInt(), 1, 64);
    o.segundos = std::clamp(p.value(segundos).toInt(), 1, 3600);
    o.semilla = p.value(semilla).toUInt();
    o.historia = std::clamp(p.value(historia).toInt(), 0, 64);
    o.duenio = p.isSet(duenio);
    if (!o.pg && p.value(motor) != QLatin1String("sqlite")) {
        std::fprintf(stderr, "--motor es sqlite o pg\n");
        return 2;
    }
    if (p.isSet(cliente)) return Cliente({p.value(cliente).toInt(), o.clientes, o.semilla, p.value(resultado)});
    try {
        return CorrerCarga(o);
    } catch (const EZupel &e) {
        std::printf("Error: %s\n", qPrintable(e.Mensaje()));
        return 2;
    }
}
