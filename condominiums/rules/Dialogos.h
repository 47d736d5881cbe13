#pragma once
// The dialogs of condominium administration opened through the window
// registry (windows/RegistroVentanas.h) by name: each id names the window,
// its start values and its answer.
#include "base/IdDialogo.h"
#include <array>

struct TInicioConsorcio {
    int idConsorcio = 0;
};
struct TInicioUnidadFuncional {
    int idUnidadFuncional = 0;
};
struct TInicioLiquidacionConsorcio {
    int idLiquidacion = 0;
};

namespace DialogosConsorcios {
// A new settlement of a condominium's expenses; accepted when it was posted.
inline constexpr TIdDialogo<TInicioConsorcio, TSinDatos> NuevaLiquidacionConsorcio{"TFNuevaLiquidacionConsorcio"};
// The charges and payments of a unit.
inline constexpr TIdDialogo<TInicioUnidadFuncional, TSinDatos> MovimientosUFABM{"TFMovimientosUFABM"};
// A posted settlement, shown as it was written.
inline constexpr TIdDialogo<TInicioLiquidacionConsorcio, TSinDatos> LiquidacionConsorcioABM{"TFLiquidacionConsorcioABM"};

// Every id above, by name: the registry's test checks each is registered.
inline constexpr std::array Ids{NuevaLiquidacionConsorcio.clase, MovimientosUFABM.clase, LiquidacionConsorcioABM.clase};
}
