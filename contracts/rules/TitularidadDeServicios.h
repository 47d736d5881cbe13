#pragma once
// The utility services of a contract and whose name each is in (owner or
// tenant). The list keeps its changes in memory and writes them in one
// transaction when accepted.
#include "db/FilasEnCache.h"

namespace TitularidadDeServicios {
// Sets the statements and the shown columns ("Servicio", "A nombre del").
void Preparar(TFilasEnCache &servicios);
void Cargar(TFilasEnCache &servicios, int idAlquiler);
QVariantMap Fila(const QString &servicio, bool aNombreDePropietario);
// "Propietario" or "Inquilino".
QString ANombreDe(bool aNombreDePropietario);
// The message when the service has no name, empty otherwise.
QString Validar(const QString &servicio);
// Writes the pending changes for the contract in one transaction (raises
// EZupel, everything kept pending, on a failure).
void Guardar(TFilasEnCache &servicios, int idAlquiler);
}
