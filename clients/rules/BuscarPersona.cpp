#include "rules/BuscarPersona.h"
#include "rules/Persona.h"
#include "rules/RolesPersona.h"

QString BuscarPersona::SQLBuscador(const QString &codigoRol)
{
    return QStringLiteral("SELECT %1 FROM Personas P\n"
                          "WHERE P.idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__ AND %2\n"
                          "ORDER BY P.Nombre")
        .arg(TPersona::Columnas(QStringLiteral("P")), RolesPersona::CondicionBuscador(codigoRol));
}
