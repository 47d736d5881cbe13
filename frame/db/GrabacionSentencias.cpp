#include "db/GrabacionSentencias.h"
#include "db/HiloLector.h"
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <utility>

namespace {
QMutex mutex; // the lists read on connections of their own, in other threads
QList<TSentenciaGrabada> grabadas;

void Agregar(std::atomic<bool> &activa, TSentenciaGrabada s)
{
    QMutexLocker l(&mutex);
    if (activa) grabadas.append(std::move(s));
}
}

void TGrabacionSentencias::Empezar()
{
    QMutexLocker l(&mutex);
    grabadas.clear();
    s_activa = true;
}

QList<TSentenciaGrabada> TGrabacionSentencias::Terminar()
{
    QMutexLocker l(&mutex);
    s_activa = false;
    return std::exchange(grabadas, {});
}

void TGrabacionSentencias::Anotar(const QSqlDatabase &db, const QString &sql, const QStringList &nombres, const QSqlQuery &q)
{
    Anotar(db.connectionName(), sql, nombres, q);
}

void TGrabacionSentencias::Anotar(const QString &conexion, const QString &sql, const QStringList &nombres, const QSqlQuery &q)
{
    TSentenciaGrabada s{TSentenciaGrabada::Sentencia, conexion, sql};
    // By name: a name used twice is one value, whatever the engine's count.
    s.nombres = nombres;
    for (const QString &n : std::as_const(s.nombres)) s.valores << q.boundValue(u':' + n);
    if (s.nombres.isEmpty()) s.valores = q.boundValues();
    Agregar(s_activa, std::move(s));
}

void TGrabacionSentencias::Anotar(const QSqlQuery &q, const QStringList &nombres)
{
    // A query knows its driver, not its connection's name. A list's
    // thread's connection is not asked for: it belongs to that thread, whose
    // reads are recorded by name.
    for (const QString &nombre : QSqlDatabase::connectionNames())
        if (!nombre.contains(QLatin1String(THiloLector::MarcaConexion))
            && QSqlDatabase::database(nombre, false).driver() == q.driver()) {
            Anotar(QSqlDatabase::database(nombre, false), q.lastQuery(), nombres, q);
            return;
        }
}

void TGrabacionSentencias::AnotarFlujo(const QString &conexion, const QString &sql, const QStringList &nombres,
                                       const QVariantList &valores)
{
    TSentenciaGrabada s;
    s.conexion = conexion;
    s.sql = sql;
    s.nombres = nombres;
    s.valores = valores;
    s.flujo = true;
    Agregar(s_activa, std::move(s));
}

void TGrabacionSentencias::AnotarDevuelto(const QVariant &valor)
{
    QMutexLocker l(&mutex);
    if (s_activa && !grabadas.isEmpty()) grabadas.last().devuelto = valor;
}

void TGrabacionSentencias::AnotarGuardada()
{
    QMutexLocker l(&mutex);
    if (s_activa && !grabadas.isEmpty()) grabadas.last().guardada = true;
}

void TGrabacionSentencias::AnotarFilas(const QString &sql, int filas)
{
    QMutexLocker l(&mutex);
    if (!s_activa) return;
    for (auto it = grabadas.rbegin(); it != grabadas.rend(); ++it)
        if (it->sql == sql) {
            it->filas = std::max(it->filas, 0) + filas; // a read goes on page by page
            return;
        }
}

void TGrabacionSentencias::AnotarTransaccion(TSentenciaGrabada::TClase clase, const QString &conexion, int nivel)
{
    TSentenciaGrabada s{clase, conexion};
    s.nivel = nivel;
    Agregar(s_activa, std::move(s));
}
