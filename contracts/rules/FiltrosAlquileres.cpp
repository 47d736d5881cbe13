/*
 * Reads the choices of the contract filter, one query per list. The fixed entries go in first and
 * Leer appends the company's rows after them, so they stay on top whatever the names sort to.
 */
#include "contracts/rules/FiltrosAlquileres.h"
#include "db/Consulta.h"
#include "contracts/rules/Alquileres.h"

namespace FiltrosAlquileres {
namespace {
QList<TOpcion> Leer(QList<TOpcion> fijas, const QString &sql, int idEmpresa)
{
    // Each query passed here must bind :e and select the id first and the name second, as columns
    // are read by position.
    TConsulta q(sql);
    q.Bind(QStringLiteral("e"), idEmpresa).Exec();
    while (q.Next()) fijas.append({q.Valor(0).toInt(), q.Valor(1).toString()});
    return fijas;
}
const QString Todos = QStringLiteral("  -- TODOS --");
}

QList<TOpcion> Propietarios(int idEmpresa)
{
    return Leer({{-1, Todos}}, QStringLiteral("SELECT idPropietario, Nombre FROM V_Propietarios WHERE idEmpresa = :e ORDER BY Nombre"),
                idEmpresa);
}

QList<TOpcion> Inquilinos(int idEmpresa)
{
    return Leer({{-1, Todos}}, QStringLiteral("SELECT idInquilino, Nombre FROM V_Inquilinos WHERE idEmpresa = :e ORDER BY Nombre"),
                idEmpresa);
}

QList<TOpcion> Recaudadoras(int idEmpresa)
{
    // Both fixed ids are negative constants shared with the contract filter; only entities with
    // enteFiscal = 1 are offered.
    return Leer({{Alquileres::TodasLasRecaudadoras, QStringLiteral("  -- TODAS --")},
                 {Alquileres::SinRecaudadora, QStringLiteral("  -- INMOBILIARIA --")}},
                QStringLiteral("SELECT idRecaudadora, nombre FROM EntidadesRecaudadoras WHERE idEmpresa = :e AND enteFiscal = 1 "
                               "ORDER BY nombre"),
                idEmpresa);
}
}
