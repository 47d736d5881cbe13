#include "db/Transaccion.h"
#include "db/ErrorBD.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/GrabacionSentencias.h"
#include "base/Error.h"
#include <QHash>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <exception>
#include <stdexcept>

namespace {
// The open unit of each connection. An inner guard that ended without
// Confirmar() dooms it: the outermost guard then refuses to commit half a
// save. The actions wait here for the outermost guard.
struct TUnidad {
    bool condenada = false;
    QList<TTransaccion::TAccion> alConfirmar;
    QList<TTransaccion::TAccion> alDeshacer;
};
thread_local QHash<QString, TUnidad> unidades;

void Ejecutar(QSqlDatabase &db, const char *sql)
{
    QSqlQuery q(db);
    if (!q.exec(QString::fromLatin1(sql)))
        throw EZupel(MensajeErrorBD(q.lastError(), db));
}

void Revertir(QSqlDatabase &db)
{
    if (Dialecto::EsPostgres(db)) db.rollback();
    else QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
}

void Comprometer(QSqlDatabase &db)
{
    if (Dialecto::EsPostgres(db)) {
        if (!db.commit()) {
            const QString error = MensajeErrorBD(db.lastError(), db);
            db.rollback();
            throw EZupel(error);
        }
    } else {
        try { Ejecutar(db, "COMMIT"); }
        catch (...) { QSqlQuery(db).exec(QStringLiteral("ROLLBACK")); throw; }
    }
}

// The transaction has ended when these run: a failing action cannot undo
// it, and must not keep the others from running. It is logged, and the
// first one is raised at the end for the caller to report.
void Correr(const QList<TTransaccion::TAccion> &acciones)
{
    std::exception_ptr primera;
    for (const TTransaccion::TAccion &accion : acciones) {
        try {
            accion();
        } catch (const std::exception &e) {
            qWarning("Una tarea posterior a la transacción falló: %s", e.what());
            if (!primera) primera = std::current_exception();
        } catch (...) {
            qWarning("Una tarea posterior a la transacción falló.");
            if (!primera) primera = std::current_exception();
        }
    }
    if (primera) std::rethrow_exception(primera);
}

// For the paths that already raise the reason the transaction failed.
void CorrerSinLanzar(const QList<TTransaccion::TAccion> &acciones)
{
    try { Correr(acciones); } catch (...) {}
}
}

TTransaccion::TTransaccion() : TTransaccion(TDM::Conexion()) {}

TTransaccion::TTransaccion(QSqlDatabase db) : m_db(std::move(db))
{
    int &n = TDM::TransaccionesAbiertas(m_db.connectionName());
    m_abrio = n == 0;
    if (m_abrio) {
        Dialecto::ComenzarTransaccion(m_db);
        unidades.insert(m_db.connectionName(), TUnidad());
    }
    if (TGrabacionSentencias::Activa()) TGrabacionSentencias::AnotarTransaccion(TSentenciaGrabada::Comienzo, m_db.connectionName(), n);
    ++n;
}

TTransaccion::~TTransaccion()
{
    if (!m_terminada) {
        try { Deshacer(); } catch (...) {}
    }
}

bool TTransaccion::HayAbierta(const QSqlDatabase &db) { return TDM::TransaccionesAbiertas(db.connectionName()) > 0; }

void TTransaccion::AlConfirmar(TAccion accion)
{
    if (m_terminada) throw std::logic_error("AlConfirmar sobre una transacción terminada");
    unidades[m_db.connectionName()].alConfirmar.append(std::move(accion));
}

void TTransaccion::AlDeshacer(TAccion accion)
{
    if (m_terminada) throw std::logic_error("AlDeshacer sobre una transacción terminada");
    unidades[m_db.connectionName()].alDeshacer.append(std::move(accion));
}

void TTransaccion::Terminar(int clase)
{
    m_terminada = true;
    int &n = TDM::TransaccionesAbiertas(m_db.connectionName());
    --n;
    if (TGrabacionSentencias::Activa())
        TGrabacionSentencias::AnotarTransaccion(TSentenciaGrabada::TClase(clase), m_db.connectionName(), n);
}

void TTransaccion::Confirmar()
{
    if (m_terminada) return;
    Terminar(int(TSentenciaGrabada::Confirmacion));
    if (!m_abrio) return;
    // Out of the record first: an action may well begin a new unit.
    const TUnidad unidad = unidades.take(m_db.connectionName());
    if (unidad.condenada) {
        Revertir(m_db);
        CorrerSinLanzar(unidad.alDeshacer);
        throw EZupel(QStringLiteral("La operación no se completó: una parte falló y se deshizo todo."));
    }
    try {
        Comprometer(m_db);
    } catch (...) {
        CorrerSinLanzar(unidad.alDeshacer);
        throw;
    }
    Correr(unidad.alConfirmar);
}

void TTransaccion::Deshacer()
{
    if (m_terminada) return;
    Terminar(int(TSentenciaGrabada::Deshecho));
    if (!m_abrio) {
        unidades[m_db.connectionName()].condenada = true;
        return;
    }
    const TUnidad unidad = unidades.take(m_db.connectionName());
    Revertir(m_db);
    Correr(unidad.alDeshacer);
}
