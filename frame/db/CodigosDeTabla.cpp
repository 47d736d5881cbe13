/*
 * Tests whether a code is taken and works out the next one, narrowing both to one company's rows
 * only when idEmpresa is given.
 */
#include "db/CodigosDeTabla.h"
#include "db/Consulta.h"
#include "db/FuncionesBD.h"

bool CodigoExistente(const QString &tabla, const QString &campo, const QVariant &codigo, std::optional<int> idEmpresa)
{
    if (codigo.isNull()) return false;
    // The :idEmpresa placeholder is in the text only under the same test that binds it below.
    TConsulta q(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :id%3")
                    .arg(IdentificadorSQL(tabla), IdentificadorSQL(campo),
                         idEmpresa ? QStringLiteral(" AND idEmpresa = :idEmpresa") : QString()));
    q.Bind(QStringLiteral("id"), codigo);
    if (idEmpresa) q.Bind(QStringLiteral("idEmpresa"), *idEmpresa);
    return q.Escalar().toInt() > 0;
}

QVariant ProximoCodigo(const QString &tabla, const QString &campo, std::optional<int> idEmpresa)
{
    if (!idEmpresa) return GetMaxId(campo, tabla) + 1;
    return GetMaxIdDonde(campo, tabla, QStringLiteral("idEmpresa"), *idEmpresa) + 1;
}
