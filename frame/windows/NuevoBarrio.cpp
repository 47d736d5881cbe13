/*
 * Sets up the shared add-location dialog for a neighbourhood under a locality.
 */
#include "windows/NuevoBarrio.h"
#include "session/Ubicaciones.h"

TFNuevoBarrio::TFNuevoBarrio(QWidget *parent)
    : TFNuevaUbicacion({QStringLiteral("Nuevo Barrio"), QStringLiteral("Localidad:"), QStringLiteral("Localidades"),
                        QStringLiteral("idLocalidad"), QStringLiteral("Barrio:"), QStringLiteral("nombre"), QStringLiteral("Barrios"),
                        QStringLiteral("Debe ingresar el nombre del nuevo barrio.")},
                       parent)
{
}

// Ubicaciones does the insert and supplies the id; unlike the sibling dialogs, the row itself is
// not given it.
int TFNuevoBarrio::Guardar(TRegistro &fila)
{
    return Ubicaciones::InsertarBarrio(fila.Valor(QStringLiteral("nombre")), fila.Valor(QStringLiteral("idLocalidad")).toInt());
}
