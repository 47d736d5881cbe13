/*
 * Supplies the SQL of the professions catalogue and guards the deletion of a profession still in
 * use. MotivoParaNoEliminar counts the persons through PersonasConProfesion and words the refusal,
 * while the DELETE in Sentencias repeats the same test inside the database.
 */
#include "clients/rules/ProfesionesABM.h"
#include "db/Consulta.h"
#include "session/Globales.h"

QString ProfesionesABM::SQLListado()
{
    // __FILTRO_DE_BUSQUEDA__ is not SQL: it has to be replaced by a complete condition before the
    // query runs, since it follows an AND.
    return QStringLiteral("SELECT idProfesion, descripcion FROM Profesiones\n"
                          "WHERE idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__ ORDER BY descripcion");
}

TSentenciasActualizacion ProfesionesABM::Sentencias()
{
    // The :OLD_ marker carries the key the row was loaded with. The DELETE of a profession in use
    // removes no row and raises no error, so the user learns the reason only from
    // MotivoParaNoEliminar.
    return {QStringLiteral("INSERT INTO Profesiones (idProfesion, descripcion, fechaAlta, idUsuario, idEmpresa, estado) "
                           "VALUES (:idProfesion, :descripcion, :fechaAlta, :idUsuario, :idEmpresa, :estado)"),
            QStringLiteral("UPDATE Profesiones SET descripcion = :descripcion, fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
                           "WHERE idProfesion = :OLD_idProfesion AND idEmpresa = :idEmpresa"),
            QStringLiteral("DELETE FROM Profesiones WHERE idProfesion = :OLD_idProfesion AND idEmpresa = :idEmpresa "
                           "AND NOT EXISTS (SELECT 1 FROM Personas P WHERE P.idEmpresa = Profesiones.idEmpresa "
                           "AND (P.idProfesion1 = Profesiones.idProfesion OR P.idprofesion2 = Profesiones.idProfesion))")};
}

int ProfesionesABM::PersonasConProfesion(int idProfesion)
{
    // Both markers get the same id. A person who names the profession in both fields counts once,
    // because the OR is tested per row.
    return TConsulta(QStringLiteral("SELECT COUNT(*) FROM Personas WHERE idEmpresa = :e AND (idProfesion1 = :p OR idprofesion2 = :p2)"))
        .Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa)
        .Bind(QStringLiteral("p"), idProfesion)
        .Bind(QStringLiteral("p2"), idProfesion)
        .Escalar()
        .toInt();
}

QString ProfesionesABM::MotivoParaNoEliminar(int idProfesion)
{
    const int n = PersonasConProfesion(idProfesion);
    if (n == 0) return {};
    // With n = 3 the text reads "3 personas la tienen indicada. Cámbiela en esas personas"; with n
    // = 1, "una persona la tiene indicada. Cámbiela en esa persona".
    return QStringLiteral("No se puede eliminar la profesión: %1 la %2 indicada. Cámbiela en %3 antes de eliminarla.")
        .arg(n == 1 ? QStringLiteral("una persona") : QStringLiteral("%1 personas").arg(n),
             n == 1 ? QStringLiteral("tiene") : QStringLiteral("tienen"), n == 1 ? QStringLiteral("esa persona") : QStringLiteral("esas personas"));
}
