/*
 * Builds the query behind a list of persons, looks for rows elsewhere that still point to a
 * person, and deletes one. RelacionDe and Eliminar do not call each other: a caller that wants to
 * explain a refusal asks RelacionDe first, while Eliminar relies on what the database itself
 * refuses.
 */
#include "clients/rules/ListadoPersonasABM.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include "clients/rules/RolesPersona.h"
#include "db/Transaccion.h"

QString ListadoPersonasABM::SQLListado(const QString &codigoRol)
{
    // Just %1 is filled here; __FILTRO_DE_BUSQUEDA__ must still be replaced with a condition and
    // :idEmpresa bound before the text can run.
    return QStringLiteral(
               "SELECT P.idPersona, P.Nombre AS NombrePersona, P.Telefonos, P.celular, P.Direccion, P.Email,\n"
               "       PV.Nombre AS Provincia, L.Nombre AS Localidad, PR.descripcion AS profesion\n"
               "FROM Personas P\n"
               "LEFT JOIN Provincias PV ON PV.idProvincia = P.idProvincia\n"
               "LEFT JOIN Localidades L ON L.idLocalidad = P.idLocalidad\n"
               "LEFT JOIN Profesiones PR ON PR.idEmpresa = P.idEmpresa AND PR.idProfesion = P.idProfesion1\n"
               "WHERE P.idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__ AND %1\n"
               "ORDER BY P.Nombre")
        .arg(RolesPersona::CondicionListado(codigoRol));
}

QString ListadoPersonasABM::RelacionDe(int idPersona)
{
    static const char *const relaciones[][2] = {
        {"PagosAlquilerPropEnc", "idPropietario"}, {"LiquidacionesPropietarios", "idPropietario"},
        {"Inmuebles", "idPropietario"},            {"Alquileres", "idInquilino"},
        {"Eventos", "IdPersona"},                  {"Eventos", "IdPersona2"},
        {"Eventos", "IdPersona3"},                 {"Eventos", "IdPersona4"},
        {"SL_Solicitudes", "idSolicitante"},       {"CO_UnidadFuncional", "idPropietario"}};
    // The pairs are tried in the order above and the first hit ends the search: an owner in
    // Inmuebles who is also a tenant in Alquileres, with no payments or settlements, yields
    // "Inmuebles.idPropietario".
    for (const auto &r : relaciones) {
        TConsulta q(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :id LIMIT 1").arg(QLatin1String(r[0]), QLatin1String(r[1])));
        q.Bind(QStringLiteral("id"), idPersona);
        if (q.Escalar().isValid()) return QLatin1String(r[0]) + QLatin1Char('.') + QLatin1String(r[1]);
    }
    return {};
}

void ListadoPersonasABM::Eliminar(int idPersona)
{
    // The follow-ups must go first: their subquery looks the person up in Personas, so after the
    // person's own delete it would match nothing.
    TTransaccion t;
    // The follow-ups go only when the person is the current company's.
    TConsulta seguimientos(QStringLiteral(
        "DELETE FROM SeguimientosDePersona WHERE idPersona IN "
        "(SELECT idPersona FROM Personas WHERE idPersona = :idPersona AND idEmpresa = :idEmpresa)"));
    seguimientos.Bind(QStringLiteral("idPersona"), idPersona).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    seguimientos.Exec();
    TConsulta persona(QStringLiteral("DELETE FROM Personas WHERE idPersona = :idPersona AND idEmpresa = :idEmpresa"));
    persona.Bind(QStringLiteral("idPersona"), idPersona).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    persona.Exec();
    t.Confirmar();
}
