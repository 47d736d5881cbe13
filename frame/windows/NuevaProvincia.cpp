#include "windows/NuevaProvincia.h"
#include "db/Consulta.h"

TFNuevaProvincia::TFNuevaProvincia(QWidget *parent)
    : TFNuevaUbicacion({QStringLiteral("Nueva Provincia"), QStringLiteral("País:"), QStringLiteral("Paises"), QStringLiteral("idPais"),
                        QStringLiteral("Provincia:"), QStringLiteral("Nombre"), QStringLiteral("Provincias"),
                        QStringLiteral("Debe ingresar el nombre de la nueva provincia.")},
                       parent)
{
}

int TFNuevaProvincia::Guardar(TRegistro &fila)
{
    const int id = TConsulta(QStringLiteral("SELECT COALESCE(MAX(idProvincia), 0) + 1 FROM Provincias")).Escalar().toInt();
    fila.SetValor(QStringLiteral("idProvincia"), id);
    const QString sql = QStringLiteral("INSERT INTO Provincias (idProvincia, Nombre, idPais) VALUES (:idProvincia, :Nombre, :idPais)");
    TConsulta q(sql);
    fila.Enlazar(q, sql);
    q.Exec();
    return id;
}
