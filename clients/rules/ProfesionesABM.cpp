#include "clients/rules/ProfesionesABM.h"

QString ProfesionesABM::SQLListado()
{
    return QStringLiteral("SELECT idProfesion, descripcion FROM Profesiones\n"
                          "WHERE idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__ ORDER BY descripcion");
}

TSentenciasActualizacion ProfesionesABM::Sentencias()
{
    return {QStringLiteral("INSERT INTO Profesiones (idProfesion, descripcion, fechaAlta, idUsuario, idEmpresa, estado) "
                           "VALUES (:idProfesion, :descripcion, :fechaAlta, :idUsuario, :idEmpresa, :estado)"),
            QStringLiteral("UPDATE Profesiones SET descripcion = :descripcion, fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
                           "WHERE idProfesion = :OLD_idProfesion AND idEmpresa = :idEmpresa"),
            QStringLiteral("DELETE FROM Profesiones WHERE idProfesion = :OLD_idProfesion AND idEmpresa = :idEmpresa")};
}
