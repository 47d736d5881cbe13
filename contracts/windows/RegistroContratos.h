#pragma once
// Registers the windows of rental contracts with the main window's registry.
// Called once at start-up, after the persons' registration and before the
// main window is created.
//
// The dialogs registered under this subsystem's ids (contracts/rules/Dialogos.h)
// are opened by these functions; other subsystems go through the registry.
#include "base/CapaVentanas.h"
#include "contracts/rules/Dialogos.h"
#include <optional>

class QWidget;

namespace RegistroContratos {
void Registrar();

std::optional<TRespuestaReservaDeAlquilerABM> AbrirReservaDeAlquilerABM(QWidget *padre, const TInicioReservaDeAlquilerABM &inicio);
// Writes the cancellation unless asked for the date and reason alone.
std::optional<TRespuestaCancelarContrato> AbrirCancelarContrato(QWidget *padre, const TInicioCancelarContrato &inicio);
std::optional<TSinDatos> AbrirModificarDiaVto(QWidget *padre, const TInicioContrato &inicio);
// With banner it shows only when the contract has alarms to show.
std::optional<TSinDatos> AbrirAlarmasDeAlquiler(QWidget *padre, const TInicioAlarmasDeAlquiler &inicio);
std::optional<TSinDatos> AbrirTitularidadDeServicios(QWidget *padre, const TInicioContrato &inicio);
}
