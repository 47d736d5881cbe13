/*
 * Reads and writes single columns of Usuarios and Empresa, each call being one statement with
 * bound values. Nothing is cached, so a read shows what the table holds at that moment.
 */
#include "session/AjustesUsuario.h"
#include "base/Funciones.h"
#include "db/Consulta.h"

QString TelefonoAgente(int idUsuario)
{
    return ComoTexto(TConsulta(QStringLiteral("SELECT telefonoAgente FROM Usuarios WHERE idUsuario = :id"))
                         .Bind(QStringLiteral("id"), idUsuario)
                         .Escalar());
}

void GuardarTelefonoAgente(int idUsuario, const QString &telefono)
{
    TConsulta(QStringLiteral("UPDATE Usuarios SET telefonoAgente = :t WHERE idUsuario = :id"))
        .Bind(QStringLiteral("t"), telefono)
        .Bind(QStringLiteral("id"), idUsuario)
        .Exec();
}

void GuardarMostrarBienvenida(int idEmpresa, bool mostrar)
{
    // The flag is stored as 1 or 0, not as a boolean.
    EjecutarSQL(QStringLiteral("UPDATE Empresa SET mostrarBienvenida = :mostrar WHERE idEmpresa = :idEmpresa"),
                {{QStringLiteral("mostrar"), mostrar ? 1 : 0}, {QStringLiteral("idEmpresa"), idEmpresa}});
}
