/*
 * Builds the sum, row count and average from either a fresh aggregate query or totals already
 * fetched with the rows. Both paths end in Calcular, so the average is derived in one place, and
 * Textos formats the result for display.
 */
#include "owners/rules/TotalesInforme.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/DM.h"
#include "db/DineroSql.h"
#include "db/ErrorBD.h"
#include "db/PlantillaSQL.h"
#include <QSqlError>
#include <QSqlQuery>

namespace TotalesInforme {
TTotales Calcular(Currency total, qint64 cantidad)
{
    TTotales t;
    t.total = total;
    t.cantidad = cantidad;
    if (cantidad > 0) t.promedio = Currency::Escalar(total, 1, cantidad);
    return t;
}

TTotales Sobre(const TPlantillaSQL &plantilla, const QString &columna, QSqlDatabase db)
{
    QSqlQuery q(db.isValid() ? db : TDM::Conexion());
    q.setForwardOnly(true);
    plantilla.Preparar(q, QStringLiteral("SELECT SUM(%1), COUNT(*) FROM (%2) T")
                              .arg(DineroSql::EscaladoONulo(QStringLiteral("T.") + columna), plantilla.TextoFiltrado()));
    // An aggregate without GROUP BY yields one row even over an empty set, so a missing row counts
    // as an error too.
    if (!q.exec() || !q.next()) throw EZupel(MensajeErrorBD(q.lastError()));
    return Calcular(DineroSql::Leer(q.value(0)), q.value(1).toLongLong());
}

TTotales EnLasFilas(const QVariant &total, const QVariant &cantidad)
{
    return Calcular(Currency::FromVariant(total), cantidad.isValid() && !cantidad.isNull() ? cantidad.toLongLong() : 0);
}

TTextos Textos(const TTotales &t)
{
    return {FormatearImporte(t.total, 2), FormatearEntero(t.cantidad), FormatearImporte(t.promedio, 2)};
}
}
