/*
 * Counts and lists a company's notices through one shared condition, so the count and the list
 * follow the same rule.
 */
#include "session/AvisosVarentis.h"
#include "db/Consulta.h"

namespace {
// Starts with a space because it is glued straight after a column list. The exclusion applies to
// notices for every company (-1) too.
const char *const Visibles =
    " FROM MensajesParaEmpresas M"
    " WHERE M.activa = 1 AND (M.idEmpresa = :idEmpresa OR M.idEmpresa = -1)"
    " AND NOT EXISTS (SELECT 1 FROM MensajesEmpresasExcluidos X"
    "                 WHERE X.idMensaje = M.idMensaje AND X.idEmpresa = :idEmpresa)";
}

QString TAvisoVarentis::DescCorta() const { return descripcion.left(68) + QStringLiteral(" ..."); }

int AvisosVarentis::Contar(int idEmpresa)
{
    TConsulta q(QStringLiteral("SELECT COUNT(*)") + QLatin1String(Visibles));
    return q.Bind(QStringLiteral("idEmpresa"), idEmpresa).Escalar().toInt();
}

QList<TAvisoVarentis> AvisosVarentis::Listar(int idEmpresa)
{
    // The id breaks ties between equal dates. Valor(0) to Valor(4) below follow this column order.
    TConsulta q(QStringLiteral("SELECT M.idMensaje, M.fecha, M.titulo, M.descripcion, M.link") + QLatin1String(Visibles)
                + QStringLiteral(" ORDER BY M.fecha DESC, M.idMensaje DESC"));
    q.Bind(QStringLiteral("idEmpresa"), idEmpresa).Exec();
    QList<TAvisoVarentis> r;
    while (q.Next())
        r << TAvisoVarentis{q.Valor(0).toInt(), q.Valor(1).toDateTime(), q.Valor(2).toString(), q.Valor(3).toString(),
                            q.Valor(4).toString()};
    return r;
}
