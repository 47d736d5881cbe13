#include "ApoyoBench.h"
#include <cstdio>
#include "db/ConsultaLista.h"
#include "base/AliasBD.h"
#include "db/DM.h"
#include "session/Globales.h"
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace Bench {

namespace {
const QString ConexionAdmin = QStringLiteral("admin");

// A connection to the server's maintenance database, where databases are
// created and dropped; removed with QSqlDatabase::removeDatabase(ConexionAdmin)
// once every handle to it is gone.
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
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ConexionAdmin);
    db.setHostName(host);
    db.setPort(puerto);
    db.setUserName(usuario);
    db.setDatabaseName(QStringLiteral("postgres"));
    if (!db.open()) qFatal("No se pudo conectar con PostgreSQL: %s", qPrintable(db.lastError().text()));
    return db;
}
}

double Mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

double MedianaDeCorridas(const std::function<void()> &f, int veces)
{
    QList<double> t;
    for (int i = 0; i < veces; ++i) {
        QElapsedTimer r;
        r.start();
        f();
        t << r.nsecsElapsed() / 1e6;
    }
    return Mediana(t);
}

double Medir(const std::function<void()> &f, int veces)
{
    f();
    return MedianaDeCorridas(f, veces);
}

void Ejecutar(const QString &sql)
{
    QSqlQuery q(TDM::Conexion());
    if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

void VistasDeSaldo()
{
    if (!qEnvironmentVariableIsSet("HALVORIN_SALDOS_SUPLENTES")) {
        std::printf("Vistas de saldos: las reales\n");
        return;
    }
    Ejecutar(QStringLiteral("DROP VIEW V_SaldosAlquileres"));
    Ejecutar(QStringLiteral("DROP VIEW V_SaldosPagosAlquiler"));
    Ejecutar(QStringLiteral("CREATE VIEW V_SaldosAlquileres AS SELECT A.idAlquiler, CAST(0 AS NUMERIC(19,4)) AS saldo FROM Alquileres A"));
    Ejecutar(QStringLiteral("CREATE VIEW V_SaldosPagosAlquiler AS SELECT P.idPago, P.idAlquiler, P.fechaProxVto, "
                            "CAST(0 AS NUMERIC(19,4)) AS saldo, P.fecha, P.NroPago, P.NroPagoHasta, P.NroMesPagado, P.AnioPagado, "
                            "P.total, P.saldoUsadoCtaCte, P.pagado FROM PagosAlquilerEnc P"));
    std::printf("Vistas de saldos: las suplentes (todo saldo 0)\n");
}

QString Serie(int n)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

double ListaDesnuda(const TConsultaLista &lista, int filas)
{
    const TPlantillaSQL &p = lista.Plantilla();
    // A first page is run limited, as the list runs it; more rows, whole.
    const QString texto = filas <= TConsultaLista::PaginaInicial
                              ? p.TextoPagina(TDM::Conexion(), lista.CamposResultado(), 0, filas)
                              : p.TextoFinal(TDM::Conexion(), lista.CamposResultado());
    QElapsedTimer t;
    t.start();
    QSqlQuery q(TDM::Conexion());
    q.setForwardOnly(true);
    p.Preparar(q, texto);
    if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    const int columnas = q.record().count();
    for (int i = 0; i < filas && q.next(); ++i)
        for (int c = 0; c < columnas; ++c) q.value(c);
    return t.nsecsElapsed() / 1e6;
}

long RssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

TBaseBench::TBaseBench()
{
    qputenv("HALVORIN_CARPETA", m_carpeta.path().toUtf8());
    TAlias a = TArchivoAlias::AliasEmbebido(QStringLiteral("Varentis"));
    if (qEnvironmentVariable("HALVORIN_PRUEBA_PG").isEmpty()) {
        TArchivoAlias().Guardar(a);
        return;
    }
    m_basePg = QStringLiteral("bench_%1").arg(QRandomGenerator::global()->generate(), 0, 36);
    {
        QSqlDatabase db = Admin();
        if (!QSqlQuery(db).exec(QStringLiteral("CREATE DATABASE ") + m_basePg)) qFatal("No se pudo crear la base de PostgreSQL");
        a.servidor = db.hostName();
        a.puerto = db.port();
        a.usuario = db.userName();
    }
    QSqlDatabase::removeDatabase(ConexionAdmin);
    a.driver = TDriverBD::Postgres;
    a.baseDeDatos = m_basePg;
    TArchivoAlias().Guardar(a);
    // On the server the schema is the owner's job, as in production: a
    // client does not connect to a base that has not been brought up to date.
    TDM::ActualizarEsquema(a.usuario, {});
}

TBaseBench::~TBaseBench()
{
    m_dm.reset(); // a database with a client still on it would not drop cleanly
    if (m_basePg.isEmpty()) return;
    { QSqlQuery(Admin()).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_basePg)); }
    QSqlDatabase::removeDatabase(ConexionAdmin);
}

TDM &TBaseBench::Conectar()
{
    m_dm = std::make_unique<TDM>();
    m_dm->Conectar();
    UsuarioActual.idEmpresa = 1;
    UsuarioActual.idUsuario = 1;
    return *m_dm;
}

QString TBaseBench::Motor() const
{
    return m_basePg.isEmpty() ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

}
