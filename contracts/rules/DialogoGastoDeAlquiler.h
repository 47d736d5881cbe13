#pragma once
// The extra charge or credit line dialog of tenant collections, opened by
// name through the window registry (windows/RegistroVentanas.h): the
// rescission asks its charges with it and the owners' windows their items;
// collections registers it. Declared here, the first place the rescission
// and collections can both include.
//
// One line of money (a description and an amount, negative for a credit)
// and how it travels to the owner's side. Mode 'A' is a new line; any other
// mode edits the given description and amount, or the stored line in
// `detalle` with its flags. The answer is the line as the user accepted it;
// the dialog writes nothing.
#include "base/Currency.h"
#include "base/IdDialogo.h"
#include <QString>
#include <optional>

struct TLineaGastoDeAlquiler {
    QString descripcion{};
    Currency monto{};
    bool entregaPagoAlProp = false, trasladaMontoAFactura = false, incluirEnComision = false;
    bool imprimible = false; // set: the line is left out of the printed receipt
};
struct TInicioGastoDeAlquilerABM {
    QChar modo = u'A';
    QString titulo{};      // empty: the mode's own
    QString descripcion{}; // modes other than 'A'; in 'A' a proposed description
    Currency monto{};      // likewise
    bool entregaPagado = false; // modes other than 'A': "Se entrega pagado al propietario"
    int idAlquiler = 0;         // a contract: its owner concepts can be scheduled from the dialog
    bool mostrarEntregaPagado = true;
    bool mostrarTraslado = true;
    std::optional<bool> trasladarALiquidacion{};
    bool mostrarAvisoFactura = false;
    std::optional<TLineaGastoDeAlquiler> detalle{};
};
struct TRespuestaGastoDeAlquilerABM {
    QString descripcion{};
    Currency monto{};
    bool trasladarALiquidacion = false;
    bool entregaPagoAlProp = false, trasladaMontoAFactura = false, incluirEnComision = false;
    bool imprimible = false;
};

namespace DialogosPosterioresContratos {
inline constexpr TIdDialogo<TInicioGastoDeAlquilerABM, TRespuestaGastoDeAlquilerABM> GastoDeAlquilerABM{"TFGastoDeAlquilerABM"};
}
