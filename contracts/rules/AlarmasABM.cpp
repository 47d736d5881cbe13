/*
 * Supplies the SQL text for a company's alarm catalogue; nothing is executed here.
 */
#include "contracts/rules/AlarmasABM.h"

QString AlarmasABM::SQLListado()
{
    // The filter marker is not SQL and must be replaced by a condition before the query runs.
    return QStringLiteral("SELECT idAlarma, descripcion, idEmpresa FROM Alarmas\n"
                          "WHERE idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__ ORDER BY Descripcion");
}

TSentenciasActualizacion AlarmasABM::Sentencias()
{
    // OLD_idAlarma is the key that locates the row; an update leaves fechaAlta untouched.
    return {QStringLiteral("INSERT INTO Alarmas (descripcion, fechaAlta, idUsuario, idEmpresa, estado) "
                           "VALUES (:descripcion, :fechaAlta, :idUsuario, :idEmpresa, :estado)"),
            QStringLiteral("UPDATE Alarmas SET descripcion = :descripcion, fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
                           "WHERE idAlarma = :OLD_idAlarma AND idEmpresa = :idEmpresa"),
            QStringLiteral("DELETE FROM Alarmas WHERE idAlarma = :OLD_idAlarma AND idEmpresa = :idEmpresa")};
}
