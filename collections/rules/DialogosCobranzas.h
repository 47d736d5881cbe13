#pragma once
// The dialogs of tenant collections that later subsystems open through the
// window registry (windows/RegistroVentanas.h). The account window's id is
// declared with persons, which open it first (clients/rules/Dialogos.h).
#include "clients/rules/Dialogos.h"
#include <QChar>
#include <QString>
#include <QVariantMap>
#include <array>

// The receipt counters: a collecting entity's series, or the company's when
// idRecaudadora is 0 or less. Accepted: saved.
struct TInicioModificarNumerosRecibos {
    int idRecaudadora = -1;
};

// The tenant payment window: a mode ('A' new, 'D' detail, 'M' modify, 'P'
// settle a guaranteed month), the payment and its contract. With anio, mes
// and nroPago it opens that month instead of the contract's next one; with
// garantizado it prepares the month for the owner side (mostrarAvisos: show
// the price-step notice), and with generar it does so without showing.
// Accepted: saved, or the guaranteed month prepared, which the answer carries
// as named values (its lines as "lineas", a list of maps keyed by column).
struct TInicioPagoAlquilerABM {
    QChar modo = u'A';
    int idPago = 0;
    int idAlquiler = 0;
    bool garantizado = false;
    bool mostrarAvisos = true;
    QString titulo{};
    int anio = 0, mes = 0, nroPago = 0;
    bool generar = false;
};
struct TRespuestaPagoAlquilerABM {
    int idPago = 0;
    QVariantMap pagoGarantizado{};
};

namespace DialogosCobranzas {
inline constexpr auto CtaCteInquilino = DialogosPosteriores::CtaCteInquilino;
inline constexpr TIdDialogo<TInicioModificarNumerosRecibos, TSinDatos> ModificarNumerosRecibos{"TFModificarNumerosRecibos"};
inline constexpr TIdDialogo<TInicioPagoAlquilerABM, TRespuestaPagoAlquilerABM> PagoAlquilerABM{"TFPagoAlquilerABM"};

// The ids declared here, by name: the registry's test checks each is registered.
inline constexpr std::array Ids{ModificarNumerosRecibos.clase, PagoAlquilerABM.clase};
}
