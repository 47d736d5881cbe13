/*
 * Sets up the shared add-location dialog for a province under a country and stores the row through
 * Dialecto on TDM's connection.
 */
#include "windows/NuevaProvincia.h"
#include "db/DM.h"
#include "db/Dialecto.h"

TFNuevaProvincia::TFNuevaProvincia(QWidget *parent)
    : TFNuevaUbicacion({QStringLiteral("Nueva Provincia"), QStringLiteral("País:"), QStringLiteral("Paises"), QStringLiteral("idPais"),
                        QStringLiteral("Provincia:"), QStringLiteral("Nombre"), QStringLiteral("Provincias"),
                        QStringLiteral("Debe ingresar el nombre de la nueva provincia.")},
                       parent)
{
}

// Runs inside the base class's transaction, so it opens none itself; the id goes into the row and
// back to the caller.
int TFNuevaProvincia::Guardar(TRegistro &fila)
{
    QSqlDatabase db = TDM::Conexion();
    const int id = Dialecto::AgregarUbicacion(db, Dialecto::TUbicacion::Provincia, fila.Valor(QStringLiteral("idPais")).toInt(),
                                              fila.Valor(QStringLiteral("Nombre")).toString());
    fila.SetValor(QStringLiteral("idProvincia"), id);
    return id;
}
