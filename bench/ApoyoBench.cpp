#include "ApoyoBench.h"
#include <cstdio>
#include "db/ConsultaLista.h"
#include "base/AliasBD.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "db/Lectores.h"
#include "db/HiloLector.h"
#include "session/Globales.h"
#include "session/Cuentas.h"
#include "db/Libpq.h"
#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QTableView>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <future>
#include <limits>
#include <numeric>
#include <optional>
#include <sqlite3.h>
#include <time.h>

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

TPorTurnos MedirPorTurnos(const std::function<void()> &programa, const std::function<double()> &desnuda, int veces)
{
    const auto unaDelPrograma = [&] {
        QElapsedTimer r;
        r.start();
        programa();
        return r.nsecsElapsed() / 1e6;
    };
    // A side's wall time, and its processor time into `cpu`.
    const auto conProcesador = [](const std::function<double()> &lado, QList<double> &cpu) {
        const double antes = ProcesadorMs();
        const double ms = lado();
        cpu << ProcesadorMs() - antes;
        return ms;
    };
    unaDelPrograma();
    desnuda();
    QList<double> p, d, razones, cp, cd, razonesCpu;
    for (int i = 0; i < veces; ++i) {
        if (i % 2) {
            d << conProcesador(desnuda, cd);
            p << conProcesador(unaDelPrograma, cp);
        } else {
            p << conProcesador(unaDelPrograma, cp);
            d << conProcesador(desnuda, cd);
        }
        razones << p.last() / d.last();
        razonesCpu << cp.last() / std::max(cd.last(), 0.001);
    }
    return {Mediana(p), Mediana(d), Mediana(razones), Mediana(cp), Mediana(cd), Mediana(razonesCpu)};
}

namespace {
// The time a process of the machine has run, in nanoseconds (its one
// thread: the server's processes have no other).
double CorridoNs(const QString &pid)
{
    QFile f(QStringLiteral("/proc/") + pid + QStringLiteral("/schedstat"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().split(' ').value(0).toDouble();
}

// The server's processes serving `base`: their title names it
// ("postgres: <login> <base> <address> <state>").
QStringList ProcesosDeLaBase(const QString &base)
{
    QStringList pids;
    const QByteArray marca = ' ' + base.toUtf8() + ' ';
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!pid.front().isDigit()) continue;
        QFile f(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray titulo = f.read(256);
        if (titulo.startsWith("postgres: ") && titulo.contains(marca)) pids << pid;
    }
    return pids;
}
}

double ProcesadorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    double ms = t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    const QSqlDatabase db = QSqlDatabase::database(TDM::NombreConexion, false);
    if (db.isValid() && Dialecto::EsPostgres(db))
        for (const QString &pid : ProcesosDeLaBase(db.databaseName())) ms += CorridoNs(pid) / 1e6;
    return ms;
}

namespace {
// The owner's connection that fills the database, and the one its figures
// are replayed on: a session that has built a large fill runs the same
// statements a fifth faster than one that has not (measured: 66 against
// 89 ms for the start screen's figures), so the owner's replays run on a
// session that has done what the agency's has.
const QString NombreDuenio = QStringLiteral("duenio_bench");
const QString NombreReplicaDuenio = QStringLiteral("duenio_replica");
}

QSqlDatabase ConexionDuenio()
{
    return EnLoginDeAgencia() ? QSqlDatabase::database(NombreDuenio, false) : TDM::Conexion();
}

bool EnLoginDeAgencia() { return QSqlDatabase::contains(NombreDuenio); }

QString LoginDelPrograma()
{
    return EnLoginDeAgencia() ? QStringLiteral("login de la agencia") : QStringLiteral("login del dueño");
}

void Ejecutar(const QString &sql)
{
    QSqlQuery q(ConexionDuenio());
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
    // The agencies' logins read the new views as they read the old ones.
    for (const QString &s : Dialecto::DerechosDelServidor(Dialecto::DriverDe(ConexionDuenio()))) Ejecutar(s);
    std::printf("Vistas de saldos: las suplentes (todo saldo 0)\n");
}

QString Serie(int n)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

namespace {
// Runs the list's statement (limited to the page for a first page, whole for
// more rows) and hands every column of up to `filas` rows to `fila`. Read
// whole, it is a plain forward-only read of the text (on the server, with
// its values written in: see ListaBibliotecaC in the header).
void LeerComoLaLista(const TConsultaLista &lista, int filas, const std::function<void(QVariantList)> &fila,
                     const QSqlDatabase &db = TDM::Conexion())
{
    const TPlantillaSQL &p = lista.Plantilla();
    const bool pagina = filas <= TConsultaLista::PaginaInicial;
    const QString texto = pagina ? p.TextoPagina(db, lista.CamposResultado(), 0, filas) : p.TextoFinal(db, lista.CamposResultado());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok;
    if (!pagina && Dialecto::EsPostgres(db)) {
        ok = q.exec(p.TextoConValores(texto, db.driver()));
    } else {
        p.Preparar(q, texto);
        ok = q.exec();
    }
    if (!ok) qFatal("%s", qPrintable(q.lastError().text()));
    const int columnas = q.record().count();
    for (int i = 0; i < filas && q.next(); ++i) {
        QVariantList v;
        v.reserve(columnas);
        for (int c = 0; c < columnas; ++c) v << q.value(c);
        fila(std::move(v));
    }
}

// A value as the C libraries take it as text: the server parses it by the
// type the statement gives its parameter.
QByteArray TextoC(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QDateTime: return v.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
    case QMetaType::Bool: return v.toBool() ? "1" : "0";
    default: return v.toString().toUtf8();
    }
}

// Up to `filas` rows of `texto`, its values bound, read through libpq: the
// statement unnamed, its rows one by one as the server sends them, every
// value's bytes looked at. Stopped on the server when rows remain.
void LeerConLibpq(const QSqlDatabase &db, const QString &texto, const QVariantList &valores, int filas)
{
    const Libpq::TFunciones &pq = Libpq::Funciones();
    const QVariant h = db.driver()->handle();
    PGconn *c = *static_cast<PGconn *const *>(h.constData());
    std::vector<QByteArray> textos;
    std::vector<const char *> punteros;
    for (const QVariant &v : valores) textos.push_back(TextoC(v));
    for (qsizetype i = 0; i < valores.size(); ++i) punteros.push_back(valores[i].isNull() ? nullptr : textos[size_t(i)].constData());
    if (!pq.PQsendQueryParams(c, TPlantillaSQL::Numerado(texto).toUtf8().constData(), int(punteros.size()), nullptr, punteros.data(),
                           nullptr, nullptr, 0) || !pq.PQsetSingleRowMode(c))
        qFatal("libpq: %s", pq.PQerrorMessage(c));
    int leidas = 0;
    unsigned suma = 0;
    while (PGresult *r = pq.PQgetResult(c)) {
        const ExecStatusType e = pq.PQresultStatus(r);
        if (e == PGRES_SINGLE_TUPLE && leidas < filas) {
            for (int i = 0, n = pq.PQnfields(r); i < n; ++i) suma += unsigned(pq.PQgetlength(r, 0, i)) + unsigned(*pq.PQgetvalue(r, 0, i));
            if (++leidas == filas) {
                PGcancel *cancelar = pq.PQgetCancel(c);
                char error[256];
                pq.PQcancel(cancelar, error, int(sizeof error));
                pq.PQfreeCancel(cancelar);
            }
        } else if (e != PGRES_SINGLE_TUPLE && e != PGRES_TUPLES_OK && leidas < filas) {
            qFatal("libpq: %s", pq.PQresultErrorMessage(r));
        }
        pq.PQclear(r);
    }
    static volatile unsigned sumidero;
    sumidero = suma;
}

// The same through SQLite's library: prepared, bound by name, stepped, every
// column taken in the type the row holds.
void LeerConSqlite(const QSqlDatabase &db, const QString &texto, const QStringList &nombres, const QVariantList &valores, int filas)
{
    sqlite3 *h = *static_cast<sqlite3 *const *>(db.driver()->handle().constData());
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, texto.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) qFatal("sqlite: %s", sqlite3_errmsg(h));
    for (qsizetype i = 0; i < nombres.size(); ++i) {
        const int k = sqlite3_bind_parameter_index(st, (u':' + nombres[i]).toUtf8().constData());
        const QVariant &v = valores[i];
        if (k == 0) continue;
        if (v.isNull()) sqlite3_bind_null(st, k);
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool)
            sqlite3_bind_int64(st, k, v.toLongLong());
        else if (v.typeId() == QMetaType::Double) sqlite3_bind_double(st, k, v.toDouble());
        else {
            const QByteArray t = TextoC(v);
            sqlite3_bind_text(st, k, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
    int leidas = 0;
    double suma = 0;
    while (leidas < filas && sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0, n = sqlite3_column_count(st); i < n; ++i) switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: suma += double(sqlite3_column_int64(st, i)); break;
            case SQLITE_FLOAT: suma += sqlite3_column_double(st, i); break;
            case SQLITE_TEXT: suma += *sqlite3_column_text(st, i) + sqlite3_column_bytes(st, i); break;
            case SQLITE_BLOB: suma += sqlite3_column_bytes(st, i); break;
            default: break;
            }
        ++leidas;
    }
    sqlite3_finalize(st);
    static volatile double sumidero;
    sumidero = suma;
}

// Runs `leer` where the list reads: its first page on the list's
// connection; read whole, in the list's own thread on that thread's
// connection when it has one, else on the reading connection of the pool
// the list read on (so both sides share a processor and a server session:
// a virtual machine's processors and a server's sessions need not run at
// one speed). One run, in milliseconds.
double DondeLeeLaLista(const TConsultaLista &lista, int filas, const std::function<void(const QSqlDatabase &)> &leer)
{
    QElapsedTimer t;
    t.start();
    if (filas <= TConsultaLista::PaginaInicial) {
        leer(lista.Conexion());
    } else if (THiloLector *hilo = lista.Hilo()) {
        std::promise<void> hecho;
        hilo->Encargar(lista.Conexion(), [&](QSqlDatabase &db, const QString &error, const std::atomic<bool> &) {
            if (!error.isEmpty()) qFatal("%s", qPrintable(error));
            leer(db);
            hecho.set_value();
        });
        hecho.get_future().wait();
    } else {
        const QString lector = Lectores::Tomar(lista.Conexion());
        leer(lector.isEmpty() ? lista.Conexion() : QSqlDatabase::database(lector, false));
        if (!lector.isEmpty()) Lectores::Devolver(lector);
    }
    return t.nsecsElapsed() / 1e6;
}

// The plainest model a Qt grid reads: rows of values, shown as they are.
class TModeloPlano : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex &) const override { return int(filas.size()); }
    int columnCount(const QModelIndex &) const override { return filas.isEmpty() ? 0 : int(filas.first().size()); }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        return rol == Qt::DisplayRole ? filas[i.row()][i.column()] : QVariant();
    }
    void Llenar(const TConsultaLista &lista)
    {
        beginResetModel();
        filas.clear();
        LeerComoLaLista(lista, TConsultaLista::PaginaInicial, [this](QVariantList v) { filas << std::move(v); });
        endResetModel();
    }
    QList<QVariantList> filas;
};
}

double ListaDesnuda(const TConsultaLista &lista, int filas)
{
    return DondeLeeLaLista(lista, filas, [&](const QSqlDatabase &db) { LeerComoLaLista(lista, filas, [](QVariantList) {}, db); });
}

double ListaBibliotecaC(const TConsultaLista &lista, int filas)
{
    return DondeLeeLaLista(lista, filas, [&](const QSqlDatabase &db) {
        const TPlantillaSQL &p = lista.Plantilla();
        const QString texto = filas <= TConsultaLista::PaginaInicial ? p.TextoPagina(db, lista.CamposResultado(), 0, filas)
                                                                     : p.TextoFinal(db, lista.CamposResultado());
        if (Dialecto::EsPostgres(db)) LeerConLibpq(db, texto, p.Valores(texto), filas);
        else LeerConSqlite(db, texto, TPlantillaSQL::NombresDeParametros(texto), p.Valores(texto), filas);
    });
}

TListaHastaElFinal MedirListaHastaElFinal(const TConsultaLista &lista, const std::function<void()> &leerHastaElFinal, int veces)
{
    constexpr int todas = std::numeric_limits<int>::max();
    TListaHastaElFinal m;
    m.turnos = MedirPorTurnos(leerHastaElFinal, [&] { return ListaDesnuda(lista, todas); }, veces);
    m.bibliotecaC = Medir([&] { ListaBibliotecaC(lista, todas); }, veces);
    return m;
}

QString TextoHastaElFinal(const TListaHastaElFinal &m)
{
    const TPorTurnos &t = m.turnos;
    return QStringLiteral("%1 ms, desnuda %2 ms (%3 veces, por turnos); procesador %4 ms, desnuda %5 ms (%6 veces); "
                          "biblioteca C %7 ms (la lista %8 veces)")
        .arg(t.programa, 0, 'f', 1).arg(t.desnuda, 0, 'f', 1).arg(t.veces, 0, 'f', 2)
        .arg(t.procesadorPrograma, 0, 'f', 1).arg(t.procesadorDesnuda, 0, 'f', 1).arg(t.vecesProcesador, 0, 'f', 2)
        .arg(m.bibliotecaC, 0, 'f', 1).arg(t.programa / m.bibliotecaC, 0, 'f', 2);
}

TGrillaDesnuda::TGrillaDesnuda(const QTableView &comoEsta)
    : m_modelo(std::make_unique<TModeloPlano>()), m_grilla(std::make_unique<QTableView>())
{
    m_grilla->setModel(m_modelo.get());
    m_grilla->resize(comoEsta.size());
    m_grilla->show();
}

TGrillaDesnuda::~TGrillaDesnuda() = default;

double TGrillaDesnuda::Mostrar(const TConsultaLista &lista)
{
    QElapsedTimer t;
    t.start();
    static_cast<TModeloPlano *>(m_modelo.get())->Llenar(lista);
    m_grilla->viewport()->repaint();
    return t.nsecsElapsed() / 1e6;
}

namespace {
QString ClaveReplica(const TSentenciaGrabada &s) { return s.conexion + QChar(0x1f) + s.sql; }

// A read the program streamed is replayed as ListaDesnuda reads a list
// whole: on the server, its text with the values written in.
bool EnTexto(const TSentenciaGrabada &s, const QSqlDatabase &db) { return s.flujo && Dialecto::EsPostgres(db); }

void Terminar(QSqlDatabase db, TSentenciaGrabada::TClase clase)
{
    const bool confirmar = clase == TSentenciaGrabada::Confirmacion;
    bool ok;
    if (Dialecto::EsPostgres(db)) ok = confirmar ? db.commit() : db.rollback();
    else ok = QSqlQuery(db).exec(confirmar ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    if (!ok) qFatal("Réplica: no se pudo terminar la transacción: %s", qPrintable(db.lastError().text()));
}
}

TReplica::TReplica(QList<TSentenciaGrabada> grabadas, int nivel) : m_grabadas(std::move(grabadas))
{
    // A list stopping its read cancels it on the server; the replay stops
    // its own read the same way instead of cancelling the list's reader.
    // A guard that joined an open transaction sent nothing to the engine.
    m_grabadas.removeIf([nivel](const TSentenciaGrabada &s) {
        const bool guarda = s.clase == TSentenciaGrabada::Comienzo || s.clase == TSentenciaGrabada::Confirmacion
            || s.clase == TSentenciaGrabada::Deshecho;
        return s.sql.contains(QLatin1String("pg_cancel_backend")) || (guarda && s.nivel != nivel);
    });
    for (const TSentenciaGrabada &s : std::as_const(m_grabadas))
        if (TDM::EsLector(s.conexion) && !m_lector) {
            const QString lector = Lectores::Tomar(TDM::Conexion());
            m_lector = std::shared_ptr<const QString>(new QString(lector), [](const QString *l) {
                if (!l->isEmpty()) Lectores::Devolver(*l);
                delete l;
            });
        }
    for (const TSentenciaGrabada &s : std::as_const(m_grabadas))
        if (s.clase == TSentenciaGrabada::Sentencia && s.guardada && !EnTexto(s, Conexion(s))) Preparada(s, Conexion(s));
}

namespace {
// Every replay's prepared statements, by connection and text: a save is
// recorded afresh for each turn, and the program reuses its statements from
// one save to the next (on the server, a kept statement's plan too).
QHash<QString, std::shared_ptr<QSqlQuery>> &Preparadas()
{
    static QHash<QString, std::shared_ptr<QSqlQuery>> p;
    // A session closed or made again has forgotten them, as the program's.
    static const bool olvidar = [] {
        const auto olvidarDe = [](const QString &conexion) {
            p.removeIf([&](const auto &e) { return e.key().startsWith(conexion + QChar(0x1e)); });
        };
        TDM::AlCerrarConexion(olvidarDe);
        TDM::AlReconectar(olvidarDe);
        return true;
    }();
    Q_UNUSED(olvidar);
    return p;
}
}

QSqlQuery &TReplica::Preparada(const TSentenciaGrabada &s, const QSqlDatabase &db)
{
    const QString clave = db.connectionName() + QChar(0x1e) + ClaveReplica(s);
    auto &preparadas = Preparadas();
    auto it = preparadas.find(clave);
    if (it == preparadas.end()) {
        auto q = std::make_shared<QSqlQuery>(db);
        q->setForwardOnly(true);
        if (!q->prepare(s.sql)) qFatal("Réplica: %s: %s", qPrintable(s.sql), qPrintable(q->lastError().text()));
        it = preparadas.insert(clave, q);
    }
    return **it;
}

QStringList TReplica::Textos() const
{
    QStringList r;
    for (const TSentenciaGrabada &s : m_grabadas)
        if (s.clase == TSentenciaGrabada::Sentencia) r << s.sql;
    return r;
}

TReplica TReplica::De(const std::function<void()> &programa)
{
    TGrabacionSentencias::Empezar();
    programa();
    return TReplica(TGrabacionSentencias::Terminar());
}

namespace {
// The server's sequences as they stand (a rollback does not take back the
// numbers a transaction drew); empty on the embedded engine, whose numbers
// go back with the rows.
QHash<QString, QVariant> Secuencias()
{
    QHash<QString, QVariant> s;
    if (!Dialecto::EsPostgres(TDM::Conexion())) return s;
    QSqlQuery q(ConexionDuenio());
    if (!q.exec(QStringLiteral("SELECT schemaname || '.' || sequencename, last_value FROM pg_sequences")))
        qFatal("%s", qPrintable(q.lastError().text()));
    while (q.next()) s.insert(q.value(0).toString(), q.value(1));
    return s;
}

// Puts the sequences back where they stood, so the replay's new rows get
// the very numbers the recorded save's rows got.
void DevolverSecuencias(const QHash<QString, QVariant> &antes)
{
    const QHash<QString, QVariant> ahora = Secuencias();
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        if (ahora.value(it.key()) == *it) continue;
        QSqlQuery q(ConexionDuenio());
        q.prepare(it->isNull() ? QStringLiteral("SELECT setval(:s, (SELECT start_value FROM pg_sequences WHERE schemaname || '.' || "
                                                "sequencename = :s), false)")
                               : QStringLiteral("SELECT setval(:s, :v, true)"));
        q.bindValue(QStringLiteral(":s"), it.key());
        if (!it->isNull()) q.bindValue(QStringLiteral(":v"), *it);
        if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    }
}
}

TReplica TReplica::DeGuardado(const std::function<void()> &programa)
{
    QList<TSentenciaGrabada> g;
    const QHash<QString, QVariant> secuencias = Secuencias();
    {
        TTransaccion envolvente;
        TGrabacionSentencias::Empezar();
        programa();
        g = TGrabacionSentencias::Terminar();
    } // rolled back: the replay finds the rows as the program did
    DevolverSecuencias(secuencias);
    return TReplica(std::move(g), 1);
}

qsizetype TReplica::Sentencias() const
{
    qsizetype n = 0;
    for (const TSentenciaGrabada &s : m_grabadas) n += s.clase == TSentenciaGrabada::Sentencia;
    return n;
}

QSqlDatabase TReplica::Conexion(const TSentenciaGrabada &s) const
{
    if (TDM::EsLector(s.conexion) && m_lector && !m_lector->isEmpty()) return QSqlDatabase::database(*m_lector, false);
    return QSqlDatabase::database(TDM::EsLector(s.conexion) ? TDM::NombreConexion : s.conexion, false);
}

double TReplica::Correr(const QString &en)
{
    QHash<qint64, qint64> numeros; // a recorded new row's number -> the one this run's row got
    QSet<QString> instantaneas;    // connections whose snapshot is fixed
    m_tiempos.clear();
    QElapsedTimer t, sentencia;
    t.start();
    for (const TSentenciaGrabada &s : std::as_const(m_grabadas)) {
        QSqlDatabase db = en.isEmpty() ? Conexion(s) : QSqlDatabase::database(en, false);
        switch (s.clase) {
        case TSentenciaGrabada::Comienzo: Dialecto::ComenzarTransaccion(db); continue;
        case TSentenciaGrabada::Confirmacion: case TSentenciaGrabada::Deshecho: Terminar(db, s.clase); continue;
        case TSentenciaGrabada::Instantanea:
            Dialecto::FijarInstantanea(db);
            instantaneas.insert(db.connectionName());
            continue;
        case TSentenciaGrabada::FinDeInstantanea:
            if (instantaneas.remove(db.connectionName())) Dialecto::SoltarInstantanea(db);
            continue;
        case TSentenciaGrabada::Sentencia: break;
        }
        QVariantList valores;
        for (const QVariant &v : s.valores) {
            const auto nuevo = v.isNull() ? numeros.constEnd() : numeros.constFind(v.toLongLong());
            valores << (nuevo != numeros.constEnd() && v.toString() == QString::number(nuevo.key()) ? QVariant(*nuevo) : v);
        }
        sentencia.start();
        // A statement the program prepared for one run is prepared here for
        // this run too (on the server, planned for its values each time).
        QSqlQuery propia(db);
        propia.setForwardOnly(true);
        const bool comoTexto = EnTexto(s, db);
        if (!comoTexto && !s.guardada && !propia.prepare(s.sql))
            qFatal("Réplica: %s: %s", qPrintable(s.sql), qPrintable(propia.lastError().text()));
        QSqlQuery &q = comoTexto || !s.guardada ? propia : Preparada(s, db);
        if (!comoTexto)
            for (qsizetype i = 0; i < valores.size(); ++i) {
                if (s.nombres.isEmpty()) q.bindValue(int(i), valores[i]);
                else q.bindValue(u':' + s.nombres[i], valores[i]);
            }
        if (!(comoTexto ? q.exec(TPlantillaSQL::TextoConValores(s.sql, valores, db.driver())) : q.exec()))
            qFatal("Réplica: %s: %s", qPrintable(s.sql), qPrintable(q.lastError().text()));
        const int columnas = q.record().count();
        int leidas = 0;
        while ((s.filas < 0 || leidas < s.filas) && q.next()) {
            for (int c = 0; c < columnas; ++c) q.value(c);
            if (leidas == 0 && s.devuelto.isValid() && !s.devuelto.isNull()) numeros.insert(s.devuelto.toLongLong(), q.value(0).toLongLong());
            ++leidas;
        }
        if (en.isEmpty() && s.filas >= 0 && leidas == s.filas && TDM::EsLector(s.conexion) && m_lector && !m_lector->isEmpty())
            Lectores::Cancelar(*m_lector, TDM::Conexion());
        q.finish();
        m_tiempos << sentencia.nsecsElapsed() / 1e6;
    }
    // A thread's read the recording left under way ends here.
    for (const QString &c : std::as_const(instantaneas)) {
        QSqlDatabase db = QSqlDatabase::database(c, false);
        Dialecto::SoltarInstantanea(db);
    }
    return t.nsecsElapsed() / 1e6;
}

double MedirDesnuda(const std::function<void()> &programa, int veces)
{
    TReplica r = TReplica::De(programa);
    return Medir([&] { r.Correr(); }, veces);
}

namespace {
// By turns, each run on one login: `correr` replays on the agency's login
// (empty name) or the owner's and answers its replica, whose times are the
// run's.
TPorLogin PorTurnosDeLogin(const std::function<TReplica &(const QString &)> &correr, int veces)
{
    TPorLogin m;
    if (!EnLoginDeAgencia()) return m;
    QStringList textos;
    QList<QList<double>> porSentencia[2]; // [0] the agency's login, [1] the owner's
    QList<double> total[2], razones;
    const auto una = [&](int login, bool contar) {
        TReplica &r = correr(login == 0 ? QString() : NombreReplicaDuenio);
        const double ms = std::accumulate(r.TiemposDeLaUltima().begin(), r.TiemposDeLaUltima().end(), 0.0);
        if (textos.isEmpty()) textos = r.Textos();
        if (!contar) return;
        total[login] << ms;
        const QList<double> &t = r.TiemposDeLaUltima();
        for (auto &l : porSentencia) l.resize(textos.size());
        for (qsizetype i = 0; i < t.size() && i < textos.size(); ++i) porSentencia[login][i] << t[i];
    };
    una(0, false);
    una(1, false);
    for (int i = 0; i < veces; ++i) {
        una(i % 2, true);
        una(1 - i % 2, true);
        razones << total[0].last() / std::max(total[1].last(), 0.001);
    }
    m.agencia = Mediana(total[0]);
    m.duenio = Mediana(total[1]);
    m.veces = Mediana(razones);
    for (qsizetype i = 0; i < textos.size(); ++i) {
        const double a = Mediana(porSentencia[0][i]), d = Mediana(porSentencia[1][i]);
        const double r = a / std::max(d, 0.001);
        if (m.peor.isEmpty() || r > m.peorVeces) {
            m.peorVeces = r;
            m.peorAgencia = a;
            m.peorDuenio = d;
            m.peor = textos[i].simplified().left(100);
        }
    }
    return m;
}
}

TPorLogin MedirPorLogin(TReplica &replica, int veces)
{
    return PorTurnosDeLogin([&](const QString &en) -> TReplica & {
        replica.Correr(en);
        return replica;
    }, veces);
}

TPorLogin MedirPorLogin(const std::function<TReplica()> &grabar, int veces)
{
    std::optional<TReplica> r;
    return PorTurnosDeLogin([&](const QString &en) -> TReplica & {
        r.emplace(grabar());
        r->Correr(en);
        return *r;
    }, veces);
}

QString TextoPorLogin(const TPorLogin &m)
{
    if (m.peor.isEmpty()) return {};
    return QStringLiteral("sus sentencias, login de la agencia %1 ms, del dueño %2 ms (%3 veces, por turnos); "
                          "la que más se aparta: %4 veces (%5 / %6 ms): %7")
        .arg(m.agencia, 0, 'f', 2).arg(m.duenio, 0, 'f', 2).arg(m.veces, 0, 'f', 2)
        .arg(m.peorVeces, 0, 'f', 2).arg(m.peorAgencia, 0, 'f', 3).arg(m.peorDuenio, 0, 'f', 3).arg(m.peor);
}

namespace {
long EstadoKb(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray nombre(campo);
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(nombre)) return l.mid(nombre.size()).trimmed().split(' ').first().toLong();
    return 0;
}
}

long RssKb() { return EstadoKb("VmRSS:"); }

long PicoRssKb() { return EstadoKb("VmHWM:"); }

void ReiniciarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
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
    Preparadas().clear(); // before their connections close
    m_dm.reset(); // a database with a client still on it would not drop cleanly
    for (const QString &nombre : {NombreDuenio, NombreReplicaDuenio})
        if (QSqlDatabase::contains(nombre)) {
            QSqlDatabase::database(nombre, false).close();
            QSqlDatabase::removeDatabase(nombre);
        }
    // HALVORIN_BENCH_CONSERVAR set keeps the server's database and its
    // logins, to look at its plans afterwards.
    if (m_basePg.isEmpty() || qEnvironmentVariableIsSet("HALVORIN_BENCH_CONSERVAR")) return;
    {
        QSqlDatabase admin = Admin();
        QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_basePg));
        for (const QString &rol : std::as_const(m_roles)) QSqlQuery(admin).exec(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(rol));
        QSqlQuery(admin).exec(QStringLiteral("DROP ROLE IF EXISTS %1_clientes").arg(m_basePg));
    }
    QSqlDatabase::removeDatabase(ConexionAdmin);
}

namespace {
// The owner's connection to the benchmark's database, as the alias stands
// before the agency's login replaces its login.
void AbrirDuenio(const TAlias &a, const QString &nombre)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
    db.setHostName(a.servidor);
    db.setPort(a.puerto);
    db.setDatabaseName(a.baseDeDatos);
    db.setUserName(a.usuario);
    if (!db.open()) qFatal("No se pudo conectar como dueño: %s", qPrintable(db.lastError().text()));
    Dialecto::PrepararConexion(db, false);
}

QSqlQuery Fila(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(NombreDuenio, false));
    if (!q.exec(sql) || !q.next()) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q;
}
}

TDM &TBaseBench::Conectar()
{
    if (!m_basePg.isEmpty() && !qEnvironmentVariableIsSet("HALVORIN_BENCH_DUENIO") && !QSqlDatabase::contains(NombreDuenio)) {
        const auto alias = TArchivoAlias().Leer(QStringLiteral("Varentis"));
        AbrirDuenio(*alias, NombreDuenio);
        AbrirDuenio(*alias, NombreReplicaDuenio);
        // Another agency signs up as every agency does; agency 1's login
        // is issued by the owner, as for an agency that existed before
        // logins did.
        m_roles << Fila(QStringLiteral("SELECT rol FROM crear_cuenta('Titular de otra', 'Otra inmobiliaria', 'otra@ejemplo.com', "
                                       "'clave', 1, 1, 10001, '')")).value(0).toString();
        QSqlQuery login = Fila(QStringLiteral("SELECT rol, clave FROM crear_login_empresa(1)"));
        m_roles << login.value(0).toString();
        Cuentas::GuardarLoginBD(login.value(0).toString(), login.value(1).toString());
    }
    m_dm = std::make_unique<TDM>();
    m_dm->Conectar();
    UsuarioActual.idEmpresa = 1;
    UsuarioActual.idUsuario = 1;
    return *m_dm;
}

QString TBaseBench::Motor() const
{
    // Asked before or after Conectar: the program connects on the agency's
    // login unless told otherwise.
    if (m_basePg.isEmpty()) return QStringLiteral("SQLite");
    return qEnvironmentVariableIsSet("HALVORIN_BENCH_DUENIO") ? QStringLiteral("PostgreSQL (login del dueño)")
                                                              : QStringLiteral("PostgreSQL (login de la agencia)");
}

}
