#pragma once
// The owner windows other subsystems open through the window registry
// (windows/RegistroVentanas.h), with their start values and answers.
#include "collections/rules/DialogosCobranzas.h"
#include <array>

namespace DialogosPropietarios {
inline constexpr TIdDialogo<TInicioPagoAPropietarioABM, TSinDatos> PagoAPropietarioABM{"TFPagoAPropietarioABM"};
inline constexpr auto ConceptosProgramadosParaPropietario = DialogosCobranzas::ConceptosProgramadosParaPropietario;

// The ids declared here, by name: the registry's test checks each is registered.
inline constexpr std::array Ids{PagoAPropietarioABM.clase};
}

// The owner windows the contract's payments window opens (declared with
// tenant collections, which cannot include this subsystem).
namespace DialogosPropietarios {
inline constexpr auto LiquidacionPropABM = DialogosCobranzas::LiquidacionPropABM;
inline constexpr auto FacturacionPropietarioABM = DialogosCobranzas::FacturacionPropietarioABM;
inline constexpr auto ActualizarComision = DialogosCobranzas::ActualizarComision;
inline constexpr auto DetalleDuedaPropietario = DialogosCobranzas::DetalleDuedaPropietario;
inline constexpr auto AlarmasDeLiquidacion = DialogosCobranzas::AlarmasDeLiquidacion;
}
