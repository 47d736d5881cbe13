#include "db/Constancias.h"
#include "db/ConstanciaAnticipada.h"
#include "db/Consulta.h"
#include "db/Dialecto.h"
#include <QDate>
#include <QSet>

namespace {
// A key is wanted only until the attempt it belongs to is found out, so keys
// older than this are let go (once a run, on a connection's first save).
constexpr int DiasDeConstancia = 30;
thread_local QSet<QString> podadas;
} // namespace

std::optional<TConstancia> Constancias::Buscar(const QSqlDatabase &db, const QString &clave)
{
    TConsulta q(db, QStringLiteral("SELECT idRegistro, recibo FROM ConstanciasGrabacion WHERE clave = :clave"));
    q.Bind(QStringLiteral("clave"), clave).Exec();
    if (!q.Next()) return std::nullopt;
    return TConstancia{q.Valor(0).toLongLong(), q.Valor(1).toString()};
}

namespace {
int Insertar(const QSqlDatabase &db, const QString &clave, const TConstancia &c, const QString &conflicto)
{
    if (!podadas.contains(db.connectionName())) {
        TConsulta p(db, QStringLiteral("DELETE FROM ConstanciasGrabacion WHERE fecha < :limite"));
        p.Bind(QStringLiteral("limite"), QDate::currentDate().addDays(-DiasDeConstancia)).Exec();
    }
    TConsulta q(db, QStringLiteral("INSERT INTO ConstanciasGrabacion (clave, idEmpresa, fecha, idRegistro, recibo) "
                                   "VALUES (:clave, %1, :fecha, :id, :recibo)%2").arg(Dialecto::EmpresaDelLogin(db), conflicto));
    q.Bind(QStringLiteral("clave"), clave).Bind(QStringLiteral("fecha"), QDate::currentDate());
    q.Bind(QStringLiteral("id"), c.id > 0 ? QVariant(c.id) : QVariant(QMetaType::fromType<qint64>()));
    q.Bind(QStringLiteral("recibo"), c.recibo.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(c.recibo));
    q.Exec();
    return q.FilasAfectadas();
}
} // namespace

void Constancias::Anotar(const QSqlDatabase &db, const QString &clave, const TConstancia &c) { Insertar(db, clave, c, QString()); }

bool Constancias::AnotarSiFalta(const QSqlDatabase &db, const QString &clave, const TConstancia &c)
{
    // Not a failed INSERT: on the server that would abort the transaction,
    // and the stored save could not be read back on it.
    return Insertar(db, clave, c, QStringLiteral(" ON CONFLICT DO NOTHING")) == 1;
}

Dialecto::TEscritura Constancias::ReciboDe(const QString &clave)
{
    return {QStringLiteral("ConstanciasGrabacion"), QStringLiteral("recibo"), QStringLiteral("clave = :claveConstancia"),
            {{QStringLiteral("claveConstancia"), clave}}};
}

void Constancias::Podadas(const QSqlDatabase &db) { podadas.insert(db.connectionName()); }
