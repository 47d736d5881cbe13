#pragma once
// The dialogs of this subsystem that other subsystems open through the
// window registry (windows/RegistroVentanas.h): each id names the window,
// its start values and its answer. The contract and reservation editors'
// ids are declared with the property subsystem, which opens them too
// (clients/rules/Dialogos.h), and are re-exported here.
#include "clients/rules/Dialogos.h"
#include "contracts/rules/Alquileres.h"
#include <QDate>
#include <QString>
#include <array>

// A contract's renegotiation history (read-only with soloLectura).
struct TInicioHistorialRenegociaciones {
    int idAlquiler = 0;
    bool soloLectura = false;
};

// The early termination of a contract: the dialog asks the date and the
// reason and the rule writes them, or with soloDatos it only asks and
// answers them, touching no contract. titulo: the window's caption.
struct TInicioCancelarContrato {
    int idAlquiler = 0;
    QString titulo{};
    bool soloDatos = false;
};
struct TRespuestaCancelarContrato {
    QDate fecha{};
    QString motivo{};
};

// The dialogs that work on one contract and answer only "accepted".
struct TInicioContrato {
    int idAlquiler = 0;
};

// Every alarm of a contract, or its active ones alone; with banner the
// dialog shows only when the contract has alarms to show.
struct TInicioAlarmasDeAlquiler {
    int idAlquiler = 0;
    bool soloActivas = false;
    bool banner = false;
};

// The contract filter dialog on a filter record, answering the edited record.
struct TInicioFiltrosAlquileres {
    Alquileres::TFiltrosAlquileres filtro{};
};
struct TRespuestaFiltrosAlquileres {
    Alquileres::TFiltrosAlquileres filtro{};
};

namespace DialogosContratos {
inline constexpr auto AlquilerABM = DialogosPosteriores::AlquilerABM;
inline constexpr auto ReservaDeAlquilerABM = DialogosPosteriores::ReservaDeAlquilerABM;
inline constexpr TIdDialogo<TInicioHistorialRenegociaciones, TSinDatos> HistorialRenegociaciones{"TFHistorialRenegociaciones"};
inline constexpr TIdDialogo<TInicioCancelarContrato, TRespuestaCancelarContrato> CancelarContrato{"TFCancelarContrato"};
inline constexpr TIdDialogo<TInicioContrato, TSinDatos> ModificarDiaVtoContrato{"TFModificarDiaVtoContrato"};
inline constexpr TIdDialogo<TInicioAlarmasDeAlquiler, TSinDatos> AlarmasDeAlquiler{"TFAlarmasDeAlquiler"};
inline constexpr TIdDialogo<TInicioContrato, TSinDatos> TitularidadDeServicios{"TFTitularidadDeServicios"};
inline constexpr TIdDialogo<TInicioContrato, TSinDatos> RescisionesABM{"TFRescisionesABM"};
inline constexpr TIdDialogo<TInicioFiltrosAlquileres, TRespuestaFiltrosAlquileres> FiltrosAlquileres{"TFFiltrosAlquileres"};

// Every id above, by name: the registry's test checks each is registered.
inline constexpr std::array Ids{AlquilerABM.clase, ReservaDeAlquilerABM.clase, HistorialRenegociaciones.clase,
                                CancelarContrato.clase, ModificarDiaVtoContrato.clase, AlarmasDeAlquiler.clase,
                                TitularidadDeServicios.clase, RescisionesABM.clase, FiltrosAlquileres.clase};
}
