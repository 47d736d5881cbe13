/*
 * Runs prepared statements, lending them from a process-wide cache kept by connection and text.
 * The constructor borrows an idle entry or prepares a new statement, Bind fills its placeholders,
 * Exec runs it and turns a failure into EZupel, and the destructor gives the entry back. One mutex
 * guards the cache's tables and the marks of what is on loan, and it is not held while a statement
 * is prepared or run. Entries are shared pointers, so a query keeps its statement even after the
 * cache drops it.
 */
#include "db/Consulta.h"
#include "db/ErrorBD.h"
#include "db/DM.h"
#include "db/ValorEnlazable.h"
#include "db/Dialecto.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
#include "db/GrabacionSentencias.h"
#include "db/LargosColumnas.h"
#include "base/Error.h"
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>

struct TConsulta::TEntrada {
    QString clave;
    std::unique_ptr<QSqlQuery> q;
    QStringList nombres; // its placeholders, cleared on every loan
    quint64 uso = 0;
    int columnas = -1; // of its result, as first run (embedded engine)
    bool embebida = false;
    bool enUso = false;
    bool olvidada = false;
};

namespace {
// A soft limit: with 128 kept, a 129th pushes out the longest idle one, but if all are on loan it
// stays as well.
constexpr int MaximoPorConexion = 128;

// porConexion counts the entries of porClave by connection, so both change together under the
// mutex. reloj goes up at each loan, which makes the lowest uso the entry idle the longest.
struct TCache {
    QMutex mutex;
    QHash<QString, QList<std::shared_ptr<TConsulta::TEntrada>>> porClave; // connection + text
    QHash<QString, int> porConexion;                                        // statements kept
    quint64 reloj = 0;
    bool activas = true;
};

TCache &Cache()
{
    static TCache c;
    return c;
}

// Only the part before the first separator is read back as the connection, so the SQL may hold
// that character but a connection name may not.
QString Clave(const QString &conexion, const QString &sql) { return conexion + QChar(0x1f) + sql; }
QString ConexionDeClave(const QString &clave) { return clave.section(QChar(0x1f), 0, 0); }

bool GuardaSentencias(const QString &conexion)
{
    return conexion == TDM::NombreConexion || TDM::EsLector(conexion);
}

// Statements that read or write rows; anything else (DDL, PRAGMA, SET, a
// transaction) runs once, unkept.
bool EsDeFilas(const QString &sql)
{
    qsizetype i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == u'(')) ++i;
    const QStringView resto = QStringView(sql).mid(i);
    for (const char *p : {"SELECT", "WITH", "INSERT", "UPDATE", "DELETE", "VALUES"}) {
        const QLatin1StringView palabra(p);
        // The word must end there: "SELECT 1" matches, "SELECTED" and "WITH_X" do not. The size
        // test comes first because the next character is then read.
        if (resto.size() > palabra.size() && resto.startsWith(palabra, Qt::CaseInsensitive)
            && !resto[palabra.size()].isLetterOrNumber() && resto[palabra.size()] != u'_')
            return true;
    }
    return false;
}

// A statement that only reads: running it again changes nothing.
bool EsLectura(const QString &sql)
{
    const QString t = sql.trimmed();
    // WITH can also head an INSERT, UPDATE or DELETE, so it counts as a possible write, as does a
    // text that opens with a parenthesis.
    return t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) || t.startsWith(QLatin1String("VALUES"), Qt::CaseInsensitive);
}

// A server keeps the shape of a prepared statement's result: after a schema
// change outside this layer it refuses to run it again.
bool PlanViejo(const QSqlError &e) { return e.nativeErrorCode() == QLatin1String("0A000"); }

// Call it with the mutex held and an entry that is in the cache, since the count goes down
// whenever its key is found. The caller's pointer must keep the entry alive: its clave is read
// after it has left the list.
void Desechar(TCache &c, const std::shared_ptr<TConsulta::TEntrada> &e)
{
    auto it = c.porClave.find(e->clave);
    if (it == c.porClave.end()) return;
    it->removeOne(e);
    if (it->isEmpty()) c.porClave.erase(it);
    --c.porConexion[ConexionDeClave(e->clave)];
}

// Keeps the connection's kept statements under the limit, dropping the ones
// idle the longest.
void Podar(TCache &c, const QString &conexion)
{
    while (c.porConexion.value(conexion) > MaximoPorConexion) {
        std::shared_ptr<TConsulta::TEntrada> vieja;
        for (const auto &lista : std::as_const(c.porClave))
            for (const auto &e : lista)
                if (!e->enUso && ConexionDeClave(e->clave) == conexion && (!vieja || e->uso < vieja->uso)) vieja = e;
        if (!vieja) return;
        Desechar(c, vieja);
    }
}
}

TConsulta::TConsulta(const QString &sql) : TConsulta(TDM::Conexion(), sql) {}

TConsulta::TConsulta(const QSqlDatabase &db, const QString &sql, TPlan plan) : m_db(db), m_sql(sql)
{
    const QString conexion = db.connectionName();
    TCache &c = Cache();
    // PorValores prevents keeping only on PostgreSQL; the embedded engine's statements are kept
    // under either plan.
    const bool guardar = GuardaSentencias(conexion) && EsDeFilas(sql) && (plan == Guardado || !Dialecto::EsPostgres(db));
    if (guardar) {
        // Kept statements die with their connection's session, before it
        // closes or is made again (the server forgot them with the session).
        static const bool cierre = (TDM::AlCerrarConexion(&TSentencias::Olvidar), TDM::AlReconectar(&TSentencias::Olvidar), true);
        Q_UNUSED(cierre);
        QMutexLocker l(&c.mutex);
        if (c.activas) {
            const QString clave = Clave(conexion, sql);
            for (const auto &e : c.porClave.value(clave))
                if (!e->enUso) {
                    m_entrada = e;
                    break;
                }
            if (m_entrada) {
                m_entrada->enUso = true;
                m_entrada->uso = ++c.reloj;
                m_q = m_entrada->q.get();
                // Marked as on loan, the entry is out of other queries' reach, so its old values
                // are cleared without the lock. A placeholder left unbound this time then goes as
                // null, not with the previous loan's value.
                l.unlock();
                for (const QString &n : std::as_const(m_entrada->nombres)) m_q->bindValue(u':' + n, QVariant());
                return;
            }
        }
    }
    auto q = std::make_unique<QSqlQuery>(db);
    // Set before preparing, so the driver need not hold on to rows already passed.
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        const QSqlError error = q->lastError();
        TDM::AnotarFalla(db, error);
        throw EZupel(MensajeErrorBD(error, db));
    }
    QMutexLocker l(&c.mutex);
    // activas is looked at again because the lock was free during the prepare and SetActivas may
    // have run meanwhile.
    if (!guardar || !c.activas) {
        m_propia = std::move(q);
        m_q = m_propia.get();
        return;
    }
    m_entrada = std::make_shared<TEntrada>();
    m_entrada->clave = Clave(conexion, sql);
    m_entrada->q = std::move(q);
    m_entrada->nombres = TPlantillaSQL::NombresDeParametros(sql);
    m_entrada->embebida = !Dialecto::EsPostgres(db);
    // Marked before Podar runs, so pruning cannot pick the statement about to be used.
    m_entrada->enUso = true;
    m_entrada->uso = ++c.reloj;
    c.porClave[m_entrada->clave].append(m_entrada);
    ++c.porConexion[conexion];
    Podar(c, conexion);
    m_q = m_entrada->q.get();
}

TConsulta::~TConsulta()
{
    if (!m_entrada) return;
    // The result is closed before the mark is cleared: from then on another query may borrow the
    // statement.
    m_q->finish();
    TCache &c = Cache();
    QMutexLocker l(&c.mutex);
    m_entrada->enUso = false;
}

TConsulta &TConsulta::Bind(const QString &nombre, const QVariant &valor)
{
    m_q->bindValue(nombre.startsWith(u':') ? nombre : u':' + nombre, ValorEnlazable(valor));
    return *this;
}

TConsulta &TConsulta::Bind(const QVariantMap &valores)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) Bind(it.key(), it.value());
    return *this;
}

void TConsulta::Exec()
{
    // A text longer than its column is refused the same on both engines,
    // before the statement runs (the embedded one would store it whole).
    LargosColumnas::Comprobar(m_sql, *m_q);
    if (TGrabacionSentencias::Activa()) {
        TGrabacionSentencias::Anotar(m_db, m_sql, TPlantillaSQL::NombresDeParametros(m_sql), *m_q);
        if (m_entrada) TGrabacionSentencias::AnotarGuardada();
    }
    // The kept statement no longer fits the schema: this query goes on with
    // a statement of its own, prepared now, holding the same values.
    const auto repreparar = [this] {
        // Copied first, because the statement holding these values is let go below.
        const QVariantList valores = m_q->boundValues();
        // Olvidar takes the mutex itself, so it must not be held here. This entry outlives the
        // call through m_entrada.
        TSentencias::Olvidar(m_db.connectionName());
        auto q = std::make_unique<QSqlQuery>(m_db);
        q->setForwardOnly(true);
        // Nothing is swapped until this succeeds; if it raises, the destructor still finishes the
        // old entry.
        if (!q->prepare(m_sql)) throw EZupel(MensajeErrorBD(q->lastError()));
        // boundValues follows placeholder order, so the index puts each value back without its
        // name.
        for (qsizetype i = 0; i < valores.size(); ++i) q->bindValue(int(i), valores[i]);
        {
            QMutexLocker l(&Cache().mutex);
            m_entrada->enUso = false;
        }
        m_entrada.reset();
        m_propia = std::move(q);
        m_q = m_propia.get();
    };
    if (m_q->exec()) {
        if (m_entrada && m_entrada->embebida) {
            // The embedded engine prepares a statement again by itself after a
            // schema change, but the driver keeps the old width of its rows.
            const int columnas = m_q->record().count();
            // The first run notes the width, say 5; a later run that gives 6 means the schema
            // changed.
            if (m_entrada->columnas < 0) {
                m_entrada->columnas = columnas;
            } else if (columnas != m_entrada->columnas) {
                // A write has already taken effect and a second run would store it twice, so only
                // the kept statements are dropped.
                if (!EsLectura(m_sql)) {
                    TSentencias::Olvidar(m_db.connectionName());
                    return;
                }
                repreparar();
                if (!m_q->exec()) throw EZupel(MensajeErrorBD(m_q->lastError()));
                return;
            }
        }
        // Any statement not of rows counts as a possible schema change: a SET empties the
        // connection's cache just as an ALTER TABLE does.
        if (!EsDeFilas(m_sql) && GuardaSentencias(m_db.connectionName())) TSentencias::Olvidar(m_db.connectionName());
        return;
    }
    const QSqlError error = m_q->lastError();
    // Inside a transaction the server refuses everything after an error, so a retry could only
    // fail; the error goes up instead.
    if (m_entrada && PlanViejo(error) && !TTransaccion::HayAbierta(m_db)) {
        repreparar();
        if (m_q->exec()) return;
        throw EZupel(MensajeErrorBD(m_q->lastError()));
    }
    TDM::AnotarFalla(m_db, error);
    throw EZupel(MensajeErrorBD(error, m_db));
}

qint64 TConsulta::InsertarDevolviendo()
{
    Exec();
    if (!m_q->next())
        throw EZupel(QStringLiteral("Error de base de datos: el alta no devolvió el número del registro nuevo."));
    const qint64 id = m_q->value(0).toLongLong();
    m_q->finish();
    if (TGrabacionSentencias::Activa()) TGrabacionSentencias::AnotarDevuelto(id);
    return id;
}

QVariant TConsulta::Escalar()
{
    Exec();
    // Without a row v stays invalid; a NULL in the first column gives a valid but null QVariant.
    // isNull is true for both, and isValid tells them apart.
    QVariant v;
    if (m_q->next()) v = m_q->value(0);
    m_q->finish();
    if (TGrabacionSentencias::Activa() && m_sql.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive))
        TGrabacionSentencias::AnotarDevuelto(v);
    return v;
}

void TSentencias::Olvidar(const QString &conexion)
{
    TCache &c = Cache();
    QList<std::shared_ptr<TConsulta::TEntrada>> fuera; // destroyed outside the lock
    {
        QMutexLocker l(&c.mutex);
        for (auto it = c.porClave.begin(); it != c.porClave.end();) {
            if (ConexionDeClave(it.key()) == conexion) {
                for (const auto &e : std::as_const(*it)) e->olvidada = true;
                // Entries on loan go too: giving one back later only clears its mark and does not
                // return it to the cache.
                fuera += *it;
                it = c.porClave.erase(it);
            } else {
                ++it;
            }
        }
        c.porConexion.remove(conexion);
    }
}

void TSentencias::SetActivas(bool activas)
{
    TCache &c = Cache();
    {
        QMutexLocker l(&c.mutex);
        c.activas = activas;
    }
    if (!activas) {
        QStringList conexiones;
        {
            QMutexLocker l(&c.mutex);
            // With activas already off no new entry can come in. The names are copied so the lock
            // is free when Olvidar takes it.
            conexiones = c.porConexion.keys();
        }
        for (const QString &n : conexiones) Olvidar(n);
    }
}

bool TSentencias::Activas()
{
    QMutexLocker l(&Cache().mutex);
    return Cache().activas;
}

// If Exec raises, q's destructor still gives the kept statement back.
void EjecutarSQL(const QString &sql, const QList<QPair<QString, QVariant>> &parametros)
{
    TConsulta q(sql);
    for (const auto &p : parametros) q.Bind(p.first, p.second);
    q.Exec();
}
