/*
 * Sets up the shared add-location dialog for a locality under a province and stores the row
 * through Dialecto on TDM's connection.
 */
#include "windows/NuevaLocalidad.h"
#include "db/DM.h"
#include "db/Dialecto.h"

TFNuevaLocalidad::TFNuevaLocalidad(QWidget *parent)
    : TFNuevaUbicacion({QStringLiteral("Nueva Localidad"), QStringLiteral("Provincia:"), QStringLiteral("Provincias"), QStringLiteral("idProvincia"),
                        QStringLiteral("Localidad:"), QStringLiteral("Nombre"), QStringLiteral("Localidades"),
                        QStringLiteral("Debe ingresar el nombre de la nueva localidad.")},
                       parent)
{
}

// The returned id reaches callers as IdNuevo; the row is given it too, so both agree until the
// base class cancels the edit.
int TFNuevaLocalidad::Guardar(TRegistro &fila)
{
    QSqlDatabase db = TDM::Conexion();
    const int id = Dialecto::AgregarUbicacion(db, Dialecto::TUbicacion::Localidad, fila.Valor(QStringLiteral("idProvincia")).toInt(),
                                              fila.Valor(QStringLiteral("Nombre")).toString());
    fila.SetValor(QStringLiteral("idLocalidad"), id);
    return id;
}
