#pragma once
// The dialogs of tenant collections that later subsystems open through the
// window registry (windows/RegistroVentanas.h). The account window's id is
// declared with persons, which open it first (clients/rules/Dialogos.h).
#include "clients/rules/Dialogos.h"
#include "collections/rules/ConceptosProgramados.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "contracts/rules/DialogoGastoDeAlquiler.h"
#include "base/Currency.h"
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <array>

// The receipt counters: a collecting entity's series, or the company's when
// idRecaudadora is 0 or less. Accepted: saved.
struct TInicioModificarNumerosRecibos {
    int idRecaudadora = -1;
};

// A scheduled concept of a contract: a new one (this month and year) or
// the given fields changed; the tenant side switches on the paid-month check,
// the owner side the settled-month check. Accepted: the fields as the user
// left them (the dialog writes nothing).
struct TInicioConceptoProgramadoABM {
    TModoConceptoProgramadoABM modo = TModoConceptoProgramadoABM::Alta;
    int idAlquiler = 0;
    bool validarMesPagadoInquilino = false;
    bool validarMesLiquidadoPropietario = false;
    ConceptosProgramados::TDatosConcepto datos{};
    bool movimientoGuardado = false; // its cash movement is already booked: shown, not changed
};

// The scheduled concepts of a contract (agregar: "Agregar" at once).
// Accepted: the changes were saved.
struct TInicioConceptosProgramadosParaInquilino {
    int idAlquiler = 0;
    bool agregar = false;
};

// The tenant payment window: a mode (new, detail, modify, or settle a
// guaranteed month), the payment and its contract. With anio, mes
// and nroPago it opens that month instead of the contract's next one; with
// garantizado it prepares the month for the owner side (mostrarAvisos: show
// the price-step notice), and with generar it does so without showing.
// Accepted: saved, or the guaranteed month prepared, which the answer carries
// (pagoGarantizado, with its lines; empty unless garantizado).
struct TInicioPagoAlquilerABM {
    TModoPagoAlquilerABM modo = TModoPagoAlquilerABM::Alta;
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
    TPagoGarantizado pagoGarantizado{};
};

// The payments on account of one payment of a contract.
struct TInicioPagosACuenta {
    int idAlquiler = 0;
    int idPago = 0;
};
// The generator of months the tenant already paid. Accepted: written, and
// whether the user asked for the owner's previous settlement of each.
struct TInicioGeneradorDePagos {
    int idAlquiler = 0;
};
struct TRespuestaGeneradorDePagos {
    bool generarLiquidaciones = false;
};

// The settlement of one row of the contract's payments window, from the ids
// the window has: asked of the service the subsystem above contributes
// (collections/windows/AportesCobranzas), saved without a window for a month
// the owner was already paid outside the system, joining the caller's open
// transaction and raising on failure.
struct TInicioLiquidacionPrevia {
    int idPropietario = 0, idPagoAlquiler = 0;
    int mes = 0, anio = 0, mesHasta = 0, anioHasta = 0;
    QDate fecha{};
    int idRecaudadora = -1;
};
struct TRespuestaLiquidacionPrevia {
    int idLiquidacion = 0;
};

namespace DialogosCobranzas {
inline constexpr auto CtaCteInquilino = DialogosPosteriores::CtaCteInquilino;
inline constexpr TIdDialogo<TInicioModificarNumerosRecibos, TSinDatos> ModificarNumerosRecibos{"TFModificarNumerosRecibos"};
inline constexpr auto GastoDeAlquilerABM = DialogosPosterioresContratos::GastoDeAlquilerABM;
inline constexpr TIdDialogo<TInicioConceptoProgramadoABM, ConceptosProgramados::TDatosConcepto> ConceptoProgramadoABM{
    "TFConceptoProgramadoABM"};
inline constexpr TIdDialogo<TInicioConceptosProgramadosParaInquilino, TSinDatos> ConceptosProgramadosParaInquilino{
    "TFConceptosProgramadosParaInquilino"};

inline constexpr TIdDialogo<TInicioPagoAlquilerABM, TRespuestaPagoAlquilerABM> PagoAlquilerABM{"TFPagoAlquilerABM"};
inline constexpr TIdDialogo<TInicioPagosACuenta, TSinDatos> PagosACuenta{"TFPagosACuenta"};
inline constexpr TIdDialogo<TInicioGeneradorDePagos, TRespuestaGeneradorDePagos> GeneradorDePagos{"TFGeneradorDePagos"};

// The ids declared here, by name: the registry's test checks each is registered.
inline constexpr std::array Ids{ModificarNumerosRecibos.clase, GastoDeAlquilerABM.clase, ConceptoProgramadoABM.clase, ConceptosProgramadosParaInquilino.clase,
                                PagoAlquilerABM.clase, PagosACuenta.clase, GeneradorDePagos.clase};
}
