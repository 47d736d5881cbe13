#pragma once
// The dialogs of tenant collections that later subsystems open through the
// window registry (windows/RegistroVentanas.h). The account window's id is
// declared with persons, which open it first (clients/rules/Dialogos.h).
#include "clients/rules/Dialogos.h"
#include "contracts/rules/DialogoGastoDeAlquiler.h"
#include <array>

// The receipt counters: a collecting entity's series, or the company's when
// idRecaudadora is 0 or less. Accepted: saved.
struct TInicioModificarNumerosRecibos {
    int idRecaudadora = -1;
};

// The owner concepts of a contract (owners' window); with agregar it starts
// adding one at once.
struct TInicioConceptosProgramadosParaPropietario {
    int idAlquiler = 0;
    bool agregar = false;
};

namespace DialogosCobranzas {
inline constexpr auto CtaCteInquilino = DialogosPosteriores::CtaCteInquilino;
inline constexpr TIdDialogo<TInicioModificarNumerosRecibos, TSinDatos> ModificarNumerosRecibos{"TFModificarNumerosRecibos"};
inline constexpr auto GastoDeAlquilerABM = DialogosPosterioresContratos::GastoDeAlquilerABM;
// Opened from the extra-line dialog; the owners' subsystem registers it.
inline constexpr TIdDialogo<TInicioConceptosProgramadosParaPropietario, TSinDatos> ConceptosProgramadosParaPropietario{
    "TFConceptosProgramadosParaPropietario"};

// The ids declared here, by name: the registry's test checks each is registered.
inline constexpr std::array Ids{ModificarNumerosRecibos.clase, GastoDeAlquilerABM.clase, ConceptosProgramadosParaPropietario.clase};
}
