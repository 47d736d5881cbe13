/*
 * Gives query text that cannot run as it stands: __FILTRO_DE_BUSQUEDA__ must first be replaced by
 * a condition.
 */
#include "clients/rules/InformeSeguimientosPersonas.h"

QString InformeSeguimientosPersonas::SQLInforme()
{
    // The inner joins leave out a follow-up whose person or user row is missing; a state outside 1
    // to 3 gives a null DescEstado.
    return QStringLiteral(
        "SELECT S.idSeguimientoPersona, S.idPersona, S.detalle, S.fecha, P.Nombre AS Persona, P.Telefonos AS telefonos,\n"
        "       U.Nombre AS usuario,\n"
        "       CASE S.idEstado WHEN 1 THEN 'Activo' WHEN 2 THEN 'Finalizado' WHEN 3 THEN 'Archivado' END AS DescEstado,\n"
        "       S.idEstado\n"
        "FROM SeguimientosDePersona S\n"
        "INNER JOIN Personas P ON P.idPersona = S.idPersona\n"
        "INNER JOIN Usuarios U ON U.idUsuario = S.idUsuario\n"
        "WHERE S.idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__\n"
        "  AND (:todosLosEstados = 1 OR S.idEstado = :idEstado)\n"
        "ORDER BY S.fecha DESC");
}
