#include "db/Transaccion.h"
#include "db/ErrorBD.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/GrabacionSentencias.h"
#include "base/Error.h"
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// An inner guard that ended without Confirmar() dooms the whole transaction:
// the outermost guard then refuses to commit half a save.
thread_local QHash<QString, bool> condenadas;

void Ejecutar(QSqlDatabase &db, const char *sql)
{
    QSqlQuery q(db);
    if (!q.exec(QString::fromLatin1(sql)))
        throw EZupel(MensajeErrorBD(q.lastError(), db));
}
}

TTransaccion::TTransaccion() : TTransaccion(TDM::Conexion()) {}

TTransaccion::TTransaccion(QSqlDatabase db) : m_db(std::move(db))
{
    int &n = TDM::TransaccionesAbiertas(m_db.connectionName());
    m_abrio = n == 0;
    if (m_abrio) {
        Dialecto::ComenzarTransaccion(m_db);
        condenadas[m_db.connectionName()] = false;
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

void TTransaccion::Confirmar()
{
    if (m_terminada) return;
    m_terminada = true;
    int &n = TDM::TransaccionesAbiertas(m_db.connectionName());
    --n;
    if (TGrabacionSentencias::Activa()) TGrabacionSentencias::AnotarTransaccion(TSentenciaGrabada::Confirmacion, m_db.connectionName(), n);
    if (!m_abrio) return;
    if (condenadas.value(m_db.connectionName())) {
        if (Dialecto::EsPostgres(m_db)) m_db.rollback();
        else QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        throw EZupel(QStringLiteral("La operación no se completó: una parte falló y se deshizo todo."));
    }
    if (Dialecto::EsPostgres(m_db)) {
        if (!m_db.commit()) {
            const QString error = MensajeErrorBD(m_db.lastError(), m_db);
            m_db.rollback();
            throw EZupel(error);
        }
    } else {
        try { Ejecutar(m_db, "COMMIT"); }
        catch (...) { QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK")); throw; }
    }
}

void TTransaccion::Deshacer()
{
    if (m_terminada) return;
    m_terminada = true;
    int &n = TDM::TransaccionesAbiertas(m_db.connectionName());
    --n;
    if (TGrabacionSentencias::Activa()) TGrabacionSentencias::AnotarTransaccion(TSentenciaGrabada::Deshecho, m_db.connectionName(), n);
    if (!m_abrio) {
        condenadas[m_db.connectionName()] = true;
        return;
    }
    if (Dialecto::EsPostgres(m_db)) m_db.rollback();
    else QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
}
