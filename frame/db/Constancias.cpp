#include "db/Constancias.h"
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

void Constancias::Anotar(const QSqlDatabase &db, const QString &clave, const TConstancia &c)
{
    if (!podadas.contains(db.connectionName())) {
        TConsulta p(db, QStringLiteral("DELETE FROM ConstanciasGrabacion WHERE fecha < :limite"));
        p.Bind(QStringLiteral("limite"), QDate::currentDate().addDays(-DiasDeConstancia)).Exec();
    }
    TConsulta q(db, QStringLiteral("INSERT INTO ConstanciasGrabacion (clave, idEmpresa, fecha, idRegistro, recibo) "
                                   "VALUES (:clave, %1, :fecha, :id, :recibo)").arg(Dialecto::EmpresaDelLogin(db)));
    q.Bind(QStringLiteral("clave"), clave).Bind(QStringLiteral("fecha"), QDate::currentDate());
    q.Bind(QStringLiteral("id"), c.id > 0 ? QVariant(c.id) : QVariant(QMetaType::fromType<qint64>()));
    q.Bind(QStringLiteral("recibo"), c.recibo.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(c.recibo));
    q.Exec();
}

void Constancias::Podadas(const QSqlDatabase &db) { podadas.insert(db.connectionName()); }
