#include "windows/NuevaLocalidad.h"
#include "db/Consulta.h"

TFNuevaLocalidad::TFNuevaLocalidad(QWidget *parent)
    : TFNuevaUbicacion({QStringLiteral("Nueva Localidad"), QStringLiteral("Provincia:"), QStringLiteral("Provincias"), QStringLiteral("idProvincia"),
                        QStringLiteral("Localidad:"), QStringLiteral("Nombre"), QStringLiteral("Localidades"),
                        QStringLiteral("Debe ingresar el nombre de la nueva localidad.")},
                       parent)
{
}

int TFNuevaLocalidad::Guardar(TRegistro &fila)
{
    const int id = TConsulta(QStringLiteral("SELECT COALESCE(MAX(idLocalidad), 0) + 1 FROM Localidades")).Escalar().toInt();
    fila.SetValor(QStringLiteral("idLocalidad"), id);
    const QString sql = QStringLiteral("INSERT INTO Localidades (idLocalidad, Nombre, idProvincia) VALUES (:idLocalidad, :Nombre, :idProvincia)");
    TConsulta q(sql);
    fila.Enlazar(q, sql);
    q.Exec();
    return id;
}
