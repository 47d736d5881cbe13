#include "db/Consulta.h"
#include "db/ErrorBD.h"
#include "db/DM.h"
#include "db/ValorEnlazable.h"
#include "base/Error.h"
#include <QSqlError>

TConsulta::TConsulta(const QString &sql) : TConsulta(TDM::Conexion(), sql) {}

TConsulta::TConsulta(const QSqlDatabase &db, const QString &sql) : m_q(db), m_sql(sql)
{
    m_q.setForwardOnly(true);
    if (!m_q.prepare(sql))
        throw EZupel(MensajeErrorBD(m_q.lastError()));
}

TConsulta &TConsulta::Bind(const QString &nombre, const QVariant &valor)
{
    m_q.bindValue(nombre.startsWith(u':') ? nombre : u':' + nombre, ValorEnlazable(valor));
    return *this;
}

void TConsulta::Exec()
{
    if (!m_q.exec())
        throw EZupel(MensajeErrorBD(m_q.lastError()));
}

qint64 TConsulta::InsertarDevolviendo()
{
    Exec();
    if (!m_q.next())
        throw EZupel(QStringLiteral("Error de base de datos: el alta no devolvió el número del registro nuevo."));
    const qint64 id = m_q.value(0).toLongLong();
    m_q.finish();
    return id;
}

QVariant TConsulta::Escalar()
{
    Exec();
    QVariant v;
    if (m_q.next()) v = m_q.value(0);
    m_q.finish();
    return v;
}

void EjecutarSQL(const QString &sql, const QList<QPair<QString, QVariant>> &parametros)
{
    TConsulta q(sql);
    for (const auto &p : parametros) q.Bind(p.first, p.second);
    q.Exec();
}
