// The requests at agency size: 100,000 persons, 20,000 requests and
// 100,000 follow-ups among ten agents. Times the reminders of one agent
// (read on every activation of the main window) and the request list with
// its filters, fetched whole.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_solicitudes
#include "base/AliasBD.h"
#include "clients/rules/AlarmasActivasSeguimientos.h"
#include "clients/rules/SolicitudesABM.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/PlantillaSQL.h"
#include "session/Globales.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
QString BasePg;

double Mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

double Medir(const std::function<void()> &f, int veces = 7)
{
    f(); // warm
    QList<double> t;
    for (int i = 0; i < veces; ++i) {
        QElapsedTimer r;
        r.start();
        f();
        t << r.nsecsElapsed() / 1e6;
    }
    return Mediana(t);
}

void Ejecutar(const QString &sql)
{
    QSqlQuery q(TDM::Conexion());
    if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

QSqlDatabase Admin()
{
    QString host, usuario;
    int puerto = 5432;
    for (const QString &par : qEnvironmentVariable("HALVORIN_PRUEBA_PG").split(u' ', Qt::SkipEmptyParts)) {
        const QString k = par.section(u'=', 0, 0), v = par.section(u'=', 1);
        if (k == QLatin1String("host")) host = v;
        else if (k == QLatin1String("port")) puerto = v.toInt();
        else if (k == QLatin1String("user")) usuario = v;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
    db.setHostName(host);
    db.setPort(puerto);
    db.setUserName(usuario);
    db.setDatabaseName(QStringLiteral("postgres"));
    if (!db.open()) qFatal("No se pudo conectar con PostgreSQL: %s", qPrintable(db.lastError().text()));
    return db;
}

QString PrepararBase(QTemporaryDir &dir)
{
    qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
    TAlias a = TArchivoAlias::AliasEmbebido(QStringLiteral("Varentis"));
    if (qEnvironmentVariable("HALVORIN_PRUEBA_PG").isEmpty()) {
        TArchivoAlias().Guardar(a);
        return QStringLiteral("SQLite");
    }
    BasePg = QStringLiteral("bench_%1").arg(QRandomGenerator::global()->generate(), 0, 36);
    {
        QSqlDatabase db = Admin();
        if (!QSqlQuery(db).exec(QStringLiteral("CREATE DATABASE ") + BasePg)) qFatal("No se pudo crear la base de PostgreSQL");
        a.servidor = db.hostName();
        a.puerto = db.port();
        a.usuario = db.userName();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    a.driver = TDriverBD::Postgres;
    a.baseDeDatos = BasePg;
    TArchivoAlias().Guardar(a);
    return QStringLiteral("PostgreSQL");
}

QString Serie(int n) { return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n); }

void Llenar()
{
    Ejecutar(Serie(9) + QStringLiteral("INSERT INTO Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa) SELECT 'Agente ' || i, 'a' || i, '', 1, 1 FROM n"));
    Ejecutar(Serie(100000) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, idCondIva, Telefonos, idEmpresa) SELECT 'Persona ' || i, 1, 'CF', '4' || i, 1 FROM n"));
    Ejecutar(Serie(5000) + QStringLiteral(
        "INSERT INTO Inmuebles (codigo, idTipoInmueble, idEstado, direccion, idEmpresa) SELECT 'CA' || i, 1, 1, 'Calle ' || i, 1 FROM n"));
    // Requests of the last eleven months, every agent; half of them open.
    for (int mes = 0; mes < 10; ++mes)
        Ejecutar(Serie(2000) + QStringLiteral(
            "INSERT INTO SL_Solicitudes (fecha, idSolicitante, activa, idTipoInmueble, idPais, idProvincia, idLocalidad, idOperacion, "
            "idMoneda, precioDesde, precioHasta, idUsuario, idEmpresa) "
            "SELECT '%1', 1 + (i * 7 + %2) %% 100000, i %% 2, 1, 1, CASE WHEN i %% 5 = 0 THEN -1 ELSE 1 END, -1, 1 + i %% 2, 1, 1000, 5000, "
            "1 + i %% 10, 1 FROM n").arg(QDate::currentDate().addMonths(-mes).toString(Qt::ISODate)).arg(mes).replace(QStringLiteral("%%"), QStringLiteral("%")));
    // Five follow-ups per request over the last months; one in seven with a
    // reminder of 1 to 60 days.
    for (int mes = 0; mes < 10; ++mes)
        Ejecutar(Serie(10000) + QStringLiteral(
            "INSERT INTO SL_SeguimientosDeSolicitud (idSolicitud, fecha, detalle, idInmueble, idUsuario, idEstado, diasRecordatorio) "
            "SELECT 1 + (i * 3 + %2) %% 20000, '%1', 'Llamado ' || i, CASE WHEN i %% 3 = 0 THEN 1 + i %% 5000 ELSE NULL END, "
            "1 + (i / 3) %% 10, 1, CASE WHEN i %% 7 = 0 THEN 1 + i %% 60 ELSE 0 END FROM n")
                     .arg(QDate(2026, 1, 1).addDays(mes * 13).toString(Qt::ISODate)).arg(mes).replace(QStringLiteral("%%"), QStringLiteral("%")));
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("VACUUM ANALYZE"));
}

int Listar(const SolicitudesABM::TFiltroLista &f)
{
    TPlantillaSQL p;
    SolicitudesABM::Preparar(p, f);
    QSqlQuery q(TDM::Conexion());
    q.setForwardOnly(true);
    p.Preparar(q, p.TextoFiltrado());
    if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 14; ++c) q.value(c);
        ++n;
    }
    return n;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString motor = PrepararBase(dir);
    {
        TDM dm;
        dm.Conectar();
        UsuarioActual.idEmpresa = 1;
        UsuarioActual.idUsuario = 1;
        Llenar();
        std::printf("Motor: %s, 100000 personas, 20000 solicitudes, 100000 seguimientos\n", qPrintable(motor));
        const QDate hoy = QDate(2026, 1, 1).addDays(7 * 40);
        int debidos = 0;
        const double t = Medir([&] { debidos = int(AlarmasActivasSeguimientos::Cargar(1, 1, hoy).size()); }, 31);
        std::printf("Recordatorios de un agente (cada activación):    %8.2f ms (%d debidos)\n", t, debidos);
        SolicitudesABM::TFiltroLista f;
        f.desde = QDate::currentDate().addDays(-365);
        f.hasta = QDate::currentDate();
        auto Medida = [](const char *texto, const SolicitudesABM::TFiltroLista &filtro) {
            int filas = 0;
            const double t = Medir([&] { filas = Listar(filtro); });
            std::printf("%s%8.2f ms (%d filas)\n", texto, t, filas);
        };
        Medida("Lista, solo activas, el año entero:              ", f);
        f.soloActivas = false;
        Medida("Lista, todas:                                    ", f);
        f.filtros.idInmueble = 77;
        Medida("Lista, con seguimientos sobre un inmueble:       ", f);
        f.filtros.idInmueble = -1;
        f.filtros.idUsuarioSeguimiento = 3;
        Medida("Lista, con seguimientos de un agente:            ", f);
        f.filtros.idUsuarioSeguimiento = -1;
        f.idUsuario = 4;
        Medida("Lista, atendidas por un usuario:                 ", f);
        dm.Desconectar();
    }
    if (!BasePg.isEmpty()) {
        QSqlDatabase db = Admin();
        QSqlQuery(db).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(BasePg));
    }
    return 0;
}
