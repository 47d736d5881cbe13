#include "db/DineroSql.h"
#include "base/Error.h"
#include "db/DM.h"
#include "db/ErrorBD.h"
#include "db/PlantillaSQL.h"
#include <QSqlError>
#include <QSqlQuery>

namespace {
// The product of two values in ten-thousandths is in 1/10^8 units; a percent
// divides it by another 100.
constexpr auto UnidadesPorProducto = "10000000000";    // 10^10: whole units
constexpr auto MitadDeUnidad = "5000000000";           // half of it
constexpr auto DiezMilesimosPorProducto = "1000000";   // 10^6: ten-thousandths

QString P(const QString &s) { return u'(' + s + u')'; }
}

QString DineroSql::Escalado(const QString &expresion)
{
    // The product is whole up to binary noise; ROUND takes the noise away
    // before the cast truncates.
    return QStringLiteral("CAST(ROUND((%1) * 10000) AS BIGINT)").arg(expresion);
}

QString DineroSql::EscaladoONulo(const QString &expresion)
{
    return Escalado(QStringLiteral("COALESCE(%1, 0)").arg(expresion));
}

QString DineroSql::ComoDinero(const QString &escalado) { return QStringLiteral("(%1) / 10000.0").arg(escalado); }

QString DineroSql::PorcentajeEnUnidades(const QString &montoEscalado, const QString &porcentajeEscalado)
{
    const QString s = P(P(montoEscalado) + QStringLiteral(" * ") + P(porcentajeEscalado));
    return QStringLiteral("(CASE WHEN %1 >= 0 THEN (%1 + %2) / %3 ELSE -((%2 - %1) / %3) END)")
        .arg(s, QLatin1String(MitadDeUnidad), QLatin1String(UnidadesPorProducto));
}

QString DineroSql::PorcentajeEscalado(const QString &montoEscalado, const QString &porcentajeEscalado)
{
    const QString s = P(P(montoEscalado) + QStringLiteral(" * ") + P(porcentajeEscalado));
    const QString d = QLatin1String(DiezMilesimosPorProducto);
    // Integer division truncates towards zero and % keeps the dividend's sign
    // on both engines: q is the quotient cut towards zero, r what was cut.
    const QString q = QStringLiteral("(%1 / %2)").arg(s, d);
    const QString r2 = QStringLiteral("(2 * ABS(%1 % %2))").arg(s, d);
    return QStringLiteral("(%1 + CASE WHEN %2 > %3 OR (%2 = %3 AND ABS(%1) % 2 = 1) "
                          "THEN CASE WHEN %4 < 0 THEN -1 ELSE 1 END ELSE 0 END)")
        .arg(q, r2, d, s);
}

Currency DineroSql::Leer(const QVariant &escalado)
{
    if (escalado.isNull() || !escalado.isValid()) return {};
    return Currency::FromRaw(escalado.toLongLong());
}

Currency DineroSql::Suma(const TPlantillaSQL &plantilla, const QString &columna, QSqlDatabase db)
{
    if (!db.isValid()) db = TDM::Conexion();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    plantilla.Preparar(q, QStringLiteral("SELECT SUM(%1) FROM (%2) T").arg(EscaladoONulo(QStringLiteral("T.") + columna),
                                                                           plantilla.TextoFiltrado()));
    if (!q.exec() || !q.next()) throw EZupel(MensajeErrorBD(q.lastError()));
    return Leer(q.value(0));
}
