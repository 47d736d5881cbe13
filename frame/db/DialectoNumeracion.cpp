/*
 * Builds SQL text that differs by engine and runs none of it: a receipt number's expression, and a
 * change followed by writes of a value computed from its row.
 */
#include "db/DialectoNumeracion.h"
#include "db/Dialecto.h"

QString Dialecto::NumeroDeRecibo(const QSqlDatabase &db, const QString &sucursal, const QString &recibo)
{
    // A negative or null part gives NULL; 3 and 125 give 0003-00000125.
    if (!EsPostgres(db)) return QStringLiteral("CASE WHEN %1 >= 0 AND %2 >= 0 THEN printf('%04d-%08d', %1, %2) END").arg(sucursal, recibo);
    // lpad cuts longer text (12345 to 4 places would be 1234), so numbers past the width skip it.
    return QStringLiteral("CASE WHEN %1 >= 0 AND %2 >= 0 THEN "
                          "CASE WHEN %1 < 10000 THEN lpad(CAST(%1 AS TEXT), 4, '0') ELSE CAST(%1 AS TEXT) END || '-' || "
                          "CASE WHEN %2 < 100000000 THEN lpad(CAST(%2 AS TEXT), 8, '0') ELSE CAST(%2 AS TEXT) END END")
        .arg(sucursal, recibo);
}

QStringList Dialecto::CambioConEscrituras(const QSqlDatabase &db, const QString &cambio, const QString &devuelve, const QString &valor,
                                          const QList<TEscritura> &escrituras)
{
    // The caller runs these in order, binding the first one's last column as :valor_.
    if (!EsPostgres(db)) {
        QStringList r{QStringLiteral("%1 RETURNING %2, %3").arg(cambio, devuelve, valor)};
        for (const TEscritura &e : escrituras) r << QStringLiteral("UPDATE %1 SET %2 = :valor_ WHERE (%3)").arg(e.tabla, e.columna, e.condicion);
        return r;
    }
    // `valor` reads cambio_, so it can use only columns named in `devuelve`.
    QString sql = QStringLiteral("WITH cambio_ AS (%1 RETURNING %2), valor_ AS (SELECT %3 AS valor_ FROM cambio_)").arg(cambio, devuelve, valor);
    for (qsizetype i = 0; i < escrituras.size(); ++i) {
        const TEscritura &e = escrituras[i];
        sql += QStringLiteral(", escritura%1_ AS (UPDATE %2 SET %3 = valor_.valor_ FROM valor_ WHERE valor_.valor_ IS NOT NULL AND (%4))")
                   .arg(i)
                   .arg(e.tabla, e.columna, e.condicion);
    }
    // The scalar subquery fails if the change returns several rows.
    return {sql + QStringLiteral(" SELECT %1, (SELECT valor_ FROM valor_) FROM cambio_").arg(devuelve)};
}
