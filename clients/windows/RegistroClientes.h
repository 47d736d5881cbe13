#pragma once
// Registers the windows of persons, properties, requests and the agenda
// with the main window's registry, and the person picker behind the mail
// dialog's recipient search. Called once at start-up, before the main
// window is created.
//
// The dialogs registered under this subsystem's ids (clients/rules/Dialogos.h)
// are opened by these functions; windows of this subsystem call them
// directly, other subsystems go through the registry.
#include "base/CapaVentanas.h"
#include "clients/rules/Dialogos.h"
#include <optional>

class QWidget;

namespace RegistroClientes {
void Registrar();
// The request windows (called by Registrar).
void RegistrarSolicitudes();

std::optional<TRespuestaBuscarInmueble> AbrirBuscarInmueble(QWidget *padre, const TInicioBuscarInmueble &inicio);
std::optional<TRespuestaPersonaABM> AbrirPersonaABM(QWidget *padre, const TInicioPersonaABM &inicio);
std::optional<TRespuestaBuscarPersona> AbrirBuscarPersona(QWidget *padre, const TInicioBuscarPersona &inicio);
std::optional<TRespuestaSolicitudABM> AbrirSolicitudABM(QWidget *padre, const TInicioSolicitudABM &inicio);
}
