#pragma once
// The cash movement dialog, opened by name through the window registry
// (windows/RegistroVentanas.h) wherever a movement is booked by hand: the
// cash window, the payment of an agency fixed expense, a partner's
// withdrawal. Declared beside the cash writer so any later subsystem can
// open it.
#include "base/Currency.h"
#include "base/IdDialogo.h"
#include <QString>
#include <array>

// The cash movement dialog: a new movement or the stored one modified.
enum class TModoEntradaSalidaABM { Alta, Modificacion };

// A new movement or the stored one to modify; the kind ('E' entry, 'S'
// exit) is fixed by the caller and never edited. Preset concept
// and amount, and the fixed expense the exit pays, fill a new movement.
// With retiroDeFondo: a new exit "Retiro de Fondo" of the entity and amount.
struct TInicioEntradaSalidaABM {
    TModoEntradaSalidaABM modo = TModoEntradaSalidaABM::Alta;
    QChar tipo = u'E';
    int idRecaudadora = -1;      // -1 none
    int idEntradaSalida = 0;     // the movement, in Modificacion
    QString concepto{};
    Currency monto{};
    int idGastoFijoEmpresa = -1; // -1 none
    bool retiroDeFondo = false;
};
// The saved movement.
struct TRespuestaEntradaSalidaABM {
    int idEntradaSalida = 0;
};

namespace DialogosCaja {
inline constexpr TIdDialogo<TInicioEntradaSalidaABM, TRespuestaEntradaSalidaABM> EntradaSalidaABM{"TFEntradaSalidaABM"};

// Every id above, by name: the registry's test checks each is registered.
inline constexpr std::array Ids{EntradaSalidaABM.clase};
}
