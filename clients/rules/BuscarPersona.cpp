/*
 * Builds the person picker's query from the shared person columns and the role's condition,
 * leaving the company parameter and search placeholder to be filled in later.
 */
#include "clients/rules/BuscarPersona.h"
#include "clients/rules/Persona.h"
#include "clients/rules/RolesPersona.h"

QString BuscarPersona::SQLBuscador(const QString &codigoRol)
{
    return QStringLiteral("SELECT %1 FROM Personas P\n"
                          "WHERE P.idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__ AND %2\n"
                          "ORDER BY P.Nombre")
        .arg(TPersona::Columnas(QStringLiteral("P")), RolesPersona::CondicionBuscador(codigoRol));
}
