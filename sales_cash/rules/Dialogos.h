#pragma once
// The dialogs of the sales windows that other windows open through the
// window registry: the reservation and sale editors (also from the main
// window) and the payment follow-up of a sale.
#include "base/IdDialogo.h"
#include <array>

// The modes of the reservation and sale editors.
enum class TModoReservaDeVentaABM { Alta, Modificacion, Detalle };
enum class TModoVentaABM { Alta, Modificacion, Detalle };

struct TInicioReservaDeVentaABM {
    TModoReservaDeVentaABM modo = TModoReservaDeVentaABM::Alta;
    int idReserva = 0;
};
struct TRespuestaReservaDeVentaABM {
    int idReserva = 0;
};
// With idReserva a new sale is drawn up from that reservation.
struct TInicioVentaABM {
    TModoVentaABM modo = TModoVentaABM::Alta;
    int idVenta = 0;
    int idReserva = 0;
};
struct TRespuestaVentaABM {
    int idVenta = 0;
};
struct TInicioSeguimientoDePagosVenta {
    int idVenta = 0;
};

namespace DialogosVentas {
inline constexpr TIdDialogo<TInicioReservaDeVentaABM, TRespuestaReservaDeVentaABM> ReservaDeVentaABM{"TFReservaDeVentaABM"};
inline constexpr TIdDialogo<TInicioVentaABM, TRespuestaVentaABM> VentaABM{"TFVentaABM"};
inline constexpr TIdDialogo<TInicioSeguimientoDePagosVenta, TSinDatos> SeguimientoDePagosVenta{"TFSeguimientoDePagosVenta"};

// Every id above, by name: the registry's test checks each is registered.
inline constexpr std::array Ids{ReservaDeVentaABM.clase, VentaABM.clase, SeguimientoDePagosVenta.clase};
}
