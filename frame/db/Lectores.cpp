#include "db/Lectores.h"
#include "db/Consulta.h"
#include "db/HiloLector.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/ErrorBD.h"
#include "base/Error.h"
#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString &Separador = TDM::MarcaLector;
constexpr int InactivosPorOrigen = 2;

struct TLector {
    QString nombre;
    QString origen;
    QString firma; // what the clone was made from
    qint64 pid = 0; // the server process, for a cancel
    bool ocupado = false;
    bool retirado = false; // of a lost session: closed when handed back
};

struct TLectores {
    QMutex mutex;
    QList<TLector> lista;
    int siguiente = 0;
    // Idle reading threads by their origin's name (one kept per origin).
    QHash<QString, std::shared_ptr<THiloLector>> hilos;
};

TLectores &Todos()
{
    static TLectores t;
    return t;
}

void CerrarConexion(const QString &nombre)
{
    TSentencias::Olvidar(nombre);
    {
        QSqlDatabase db = QSqlDatabase::database(nombre, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
}
}

bool Lectores::EsLector(const QString &conexion) { return TDM::EsLector(conexion); }

// The readers follow what the origin is now, not its name.
QString Lectores::Firma(const QSqlDatabase &db) { return TDM::Firma(db); }

bool Lectores::Clonable(const QSqlDatabase &origen)
{
    return Dialecto::EsPostgres(origen)
        || !(origen.databaseName().isEmpty() || origen.databaseName() == QLatin1String(":memory:")
             || origen.connectOptions().contains(QLatin1String("QSQLITE_OPEN_URI")));
}

namespace {
// An idle reader whose server session ended (the driver saw it) is no use.
bool Perdido(const TLector &x) { return !QSqlDatabase::database(x.nombre, false).isOpen(); }
}

namespace {
// The program's connection closes its readers before it goes.
void AtenderCierres()
{
    static const bool cierre = (TDM::AlCerrarConexion(&Lectores::Cerrar), TDM::AlReconectar(&Lectores::Retirar), true);
    Q_UNUSED(cierre);
}
}

QString Lectores::Tomar(const QSqlDatabase &origen)
{
    AtenderCierres();
    if (!origen.isOpen()) throw EZupel(QStringLiteral("No hay conexión con la base de datos."));
    const bool postgres = Dialecto::EsPostgres(origen);
    if (!Clonable(origen)) return {};
    const QString firma = Firma(origen);
    TLectores &t = Todos();
    QStringList viejos;
    QString nombre;
    {
        QMutexLocker l(&t.mutex);
        for (auto it = t.lista.begin(); it != t.lista.end();) {
            if (it->origen == origen.connectionName() && !it->ocupado && (it->firma != firma || Perdido(*it))) {
                viejos << it->nombre;
                it = t.lista.erase(it);
                continue;
            }
            if (nombre.isEmpty() && it->origen == origen.connectionName() && !it->ocupado) {
                it->ocupado = true;
                nombre = it->nombre;
            }
            ++it;
        }
        if (nombre.isEmpty()) nombre = origen.connectionName() + Separador + QString::number(++t.siguiente);
    }
    for (const QString &v : std::as_const(viejos)) CerrarConexion(v);
    if (QSqlDatabase::contains(nombre)) return nombre;

    TLector nuevo{nombre, origen.connectionName(), firma, 0, true};
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(origen, nombre);
        if (!db.open()) {
            const QString error = MensajeErrorBD(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nombre);
            throw EZupel(error);
        }
        try {
            Dialecto::PrepararConexion(db, true);
            if (postgres) {
                QSqlQuery q(db);
                if (!q.exec(QStringLiteral("SELECT pg_backend_pid()")) || !q.next()) throw EZupel(MensajeErrorBD(q.lastError()));
                nuevo.pid = q.value(0).toLongLong();
            }
        } catch (const EZupel &) {
            db = QSqlDatabase();
            CerrarConexion(nombre);
            throw;
        }
    }
    QMutexLocker l(&t.mutex);
    t.lista.append(nuevo);
    return nombre;
}

void Lectores::Cancelar(const QString &lector, const QSqlDatabase &origen)
{
    qint64 pid = 0;
    {
        QMutexLocker l(&Todos().mutex);
        // A reader of a lost session has no process on the server now: its
        // number may be another session's.
        for (const TLector &x : std::as_const(Todos().lista))
            if (x.nombre == lector && !x.retirado) pid = x.pid;
    }
    if (pid == 0 || !origen.isOpen()) return;
    // A cancel that arrives after the statement ended finds the reader idle,
    // and the server drops it then: the next statement is not touched.
    try {
        TConsulta q(origen, QStringLiteral("SELECT pg_cancel_backend(:pid)"));
        q.Bind(QStringLiteral("pid"), pid).Escalar();
    } catch (const EZupel &) {
        // Not stopped: the rest of the rows is read and dropped instead.
    }
}

void Lectores::Devolver(const QString &lector)
{
    TLectores &t = Todos();
    QString cerrar;
    {
        QMutexLocker l(&t.mutex);
        QString origen;
        bool retirado = false;
        for (TLector &x : t.lista)
            if (x.nombre == lector) {
                x.ocupado = false;
                origen = x.origen;
                retirado = x.retirado || Perdido(x);
            }
        int inactivos = 0;
        for (const TLector &x : std::as_const(t.lista))
            if (x.origen == origen && !x.ocupado) ++inactivos;
        if (retirado || inactivos > InactivosPorOrigen) {
            cerrar = lector;
            t.lista.removeIf([&](const TLector &x) { return x.nombre == lector; });
        }
    }
    if (!cerrar.isEmpty()) CerrarConexion(cerrar);
}

void Lectores::Cerrar(const QString &origen)
{
    TLectores &t = Todos();
    QStringList nombres;
    std::shared_ptr<THiloLector> hilo; // ends (joined) outside the lock
    {
        QMutexLocker l(&t.mutex);
        hilo = t.hilos.take(origen);
        t.lista.removeIf([&](const TLector &x) {
            if (x.origen != origen) return false;
            nombres << x.nombre;
            return true;
        });
    }
    for (const QString &n : std::as_const(nombres)) CerrarConexion(n);
}

void Lectores::Retirar(const QString &origen)
{
    TLectores &t = Todos();
    QStringList nombres;
    {
        QMutexLocker l(&t.mutex);
        t.lista.removeIf([&](const TLector &x) {
            if (x.origen != origen || x.ocupado) return false;
            nombres << x.nombre;
            return true;
        });
        for (TLector &x : t.lista)
            if (x.origen == origen) x.retirado = true;
    }
    for (const QString &n : std::as_const(nombres)) CerrarConexion(n);
}

std::shared_ptr<THiloLector> Lectores::TomarHilo(const QSqlDatabase &origen)
{
    AtenderCierres();
    const QString nombre = origen.connectionName();
    std::shared_ptr<THiloLector> hilo;
    {
        QMutexLocker l(&Todos().mutex);
        hilo = Todos().hilos.take(nombre);
    }
    if (!hilo) hilo = std::make_shared<THiloLector>();
    // Handed back, it waits for the next read unless another one already does.
    return std::shared_ptr<THiloLector>(hilo.get(), [hilo, nombre](THiloLector *) mutable {
        QMutexLocker l(&Todos().mutex);
        if (!Todos().hilos.contains(nombre)) Todos().hilos.insert(nombre, std::move(hilo));
    });
}
