#include "windows/NuevoBarrio.h"
#include "db/Consulta.h"
#include "base/Funciones.h"
#include "session/FuncionesSesion.h"

TFNuevoBarrio::TFNuevoBarrio(QWidget *parent)
    : TFNuevaUbicacion({QStringLiteral("Nuevo Barrio"), QStringLiteral("Localidad:"), QStringLiteral("Localidades"),
                        QStringLiteral("idLocalidad"), QStringLiteral("Barrio:"), QStringLiteral("nombre"), QStringLiteral("Barrios"),
                        QStringLiteral("Debe ingresar el nombre del nuevo barrio.")},
                       parent)
{
}

int TFNuevoBarrio::Guardar(TRegistro &fila)
{
    QVariantMap auditoria;
    SetCamposAuditoria(auditoria, u'A');
    fila.AsignarValores(auditoria);
    const QString sql = QStringLiteral(
        "INSERT INTO Barrios (nombre, idLocalidad, fechaAlta, fechaMod, idEmpresa, idUsuario, estado) "
        "VALUES (:nombre, :idLocalidad, :fechaAlta, :fechaMod, :idEmpresa, :idUsuario, :estado) RETURNING idBarrio");
    TConsulta q(sql);
    fila.Enlazar(q, sql);
    return int(q.InsertarDevolviendo());
}
