/*
 * Writes one row by its key and binds its values. The overload that takes a table name builds both
 * statements from the keys of the value map and passes them to the overload that takes SQL, which
 * picks one by the id, binds it, runs it and confirms. Its refusals are thrown before Confirmar is
 * reached.
 */
#include "ledger/rules/GuardarFila.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"

int GuardarFila(const QSqlDatabase &db, const QString &insertar, const QString &modificar, const QString &clave,
                const QVariantMap &valores, int id)
{
    const bool alta = id <= 0;
    const QString &sql = alta ? insertar : modificar;
    QVariantMap v = valores;
    if (!alta) v.insert(clave, id);
    TTransaccion t(db);
    TConsulta q(db, sql);
    // Only names found in the chosen statement are bound, so one map can serve both the insert and
    // the update, as in MovimientoABM::Guardar. The lookup is case-sensitive, unlike the one in
    // Enlazar.
    for (const QString &nombre : TPlantillaSQL::NombresDeParametros(sql)) {
        if (!v.contains(nombre)) throw EZupel(QStringLiteral("Falta el valor de %1 para guardar.").arg(nombre));
        q.Bind(nombre, v.value(nombre));
    }
    if (alta) {
        id = int(q.InsertarDevolviendo());
    } else {
        q.Exec();
        if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se pudieron encontrar los datos requeridos!"));
    }
    t.Confirmar();
    return id;
}

int GuardarFila(const QSqlDatabase &db, const QString &tabla, const QString &clave, const QVariantMap &valores, int id)
{
    QStringList columnas, parametros, pares;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        // The insert gets the key from RETURNING and the update needs it only in its WHERE: with
        // key id and values a and b, SET a = :a, b = :b WHERE id = :id.
        if (it.key() == clave) continue;
        columnas << it.key();
        parametros << u':' + it.key();
        pares << it.key() + QStringLiteral(" = :") + it.key();
    }
    const QString insertar = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                 .arg(tabla, columnas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", ")), clave);
    const QString modificar = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :%3").arg(tabla, pares.join(QStringLiteral(", ")), clave);
    return GuardarFila(db, insertar, modificar, clave, valores, id);
}

QVariant FechaParaBD(const QDate &fecha)
{
    if (!fecha.isValid()) throw EZupel(QStringLiteral("La fecha indicada no es válida."));
    return fecha;
}

void Enlazar(TConsulta &q, const QString &sql, const QVariantMap &valores)
{
    QVariantMap v;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) v.insert(it.key().toLower(), it.value());
    for (const QString &n : TPlantillaSQL::NombresDeParametros(sql)) q.Bind(n, v.value(n.toLower()));
}
