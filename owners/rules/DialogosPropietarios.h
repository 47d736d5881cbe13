#pragma once
// The owner windows other subsystems open through the window registry
// (windows/RegistroVentanas.h), with their start values and answers.
#include "collections/rules/DialogosCobranzas.h"
#include <array>

// An owner payment: 'A' a new one, 'D' the detail of a saved one.
struct TInicioPagoAPropietarioABM {
    QChar modo = u'A';
    int idPago = 0;
};

namespace DialogosPropietarios {
inline constexpr TIdDialogo<TInicioPagoAPropietarioABM, TSinDatos> PagoAPropietarioABM{"TFPagoAPropietarioABM"};
inline constexpr auto ConceptosProgramadosParaPropietario = DialogosCobranzas::ConceptosProgramadosParaPropietario;

// The ids declared here, by name: the registry's test checks each is registered.
inline constexpr std::array Ids{PagoAPropietarioABM.clase};
}
