#pragma once
// The owner windows opened through the window registry
// (windows/RegistroVentanas.h), with their start values and answers. Tenant
// collections never names them: the owners' subsystem contributes its
// entries to collections' windows (collections/windows/AportesCobranzas).
#include "collections/rules/DialogosCobranzas.h"
#include <QString>
#include <array>

// The owner payment window: a new payment, a saved one's detail, or one
// invoice of a settlement being prepared (opened by the settlement only).
enum class TModoPagoAPropietarioABM { Alta, Detalle, Factura };
// The settlement window and its engine: a new settlement or a saved one's detail.
enum class TModoLiquidacionPropABM { Alta, Detalle };
// The fee invoice window: a new invoice or a saved one shown.
enum class TModoFacturacionPropietarioABM { Alta, Detalle };

// An owner payment: a new one, or the detail of a saved one.
struct TInicioPagoAPropietarioABM {
    TModoPagoAPropietarioABM modo = TModoPagoAPropietarioABM::Alta;
    int idPago = 0;
};
// The owner concepts of a contract; with agregar it starts adding one at once.
struct TInicioConceptosProgramadosParaPropietario {
    int idAlquiler = 0;
    bool agregar = false;
};
// A settlement: a new one (the owner, the period, editable or not, the
// collecting entity, the VAT field), or a saved one's detail.
struct TInicioLiquidacionPropABM {
    TModoLiquidacionPropABM modo = TModoLiquidacionPropABM::Alta;
    int idLiquidacion = 0, idPropietario = 0;
    bool propietarioFijo = true; // a new one's owner given here cannot be changed there
    int mes = 0, anio = 0, mesHasta = 0, anioHasta = 0;
    bool periodoEditable = true;
    int idRecaudadora = -1;
    bool mostrarRecaudadoras = false; // a new one offers the collecting entities
    bool porcIvaEditable = false;
};
struct TRespuestaLiquidacionPropABM {
    int idLiquidacion = 0;
};
struct TInicioFacturacionPropietarioABM {
    TModoFacturacionPropietarioABM modo = TModoFacturacionPropietarioABM::Alta;
    int idPropietario = 0;
};
struct TRespuestaFacturacionPropietarioABM {
    int idFactura = 0;
};
struct TInicioActualizarComision {
    int idAlquiler = 0;
};
struct TInicioDetalleDuedaPropietario {
    int idPropietario = 0;
    QString nombre{};
    int idAlquiler = 0;
};
struct TInicioAlarmasDeLiquidacion {
    int idPropietario = 0;
    QString nombre{};
};

namespace DialogosPropietarios {
inline constexpr TIdDialogo<TInicioPagoAPropietarioABM, TSinDatos> PagoAPropietarioABM{"TFPagoAPropietarioABM"};
inline constexpr TIdDialogo<TInicioConceptosProgramadosParaPropietario, TSinDatos> ConceptosProgramadosParaPropietario{
    "TFConceptosProgramadosParaPropietario"};
inline constexpr TIdDialogo<TInicioLiquidacionPropABM, TRespuestaLiquidacionPropABM> LiquidacionPropABM{"TFLiquidacionPropABM"};
inline constexpr TIdDialogo<TInicioFacturacionPropietarioABM, TRespuestaFacturacionPropietarioABM> FacturacionPropietarioABM{
    "TFFacturacionPropietarioABM"};
inline constexpr TIdDialogo<TInicioActualizarComision, TSinDatos> ActualizarComision{"TFActualizarComision"};
inline constexpr TIdDialogo<TInicioDetalleDuedaPropietario, TSinDatos> DetalleDuedaPropietario{"TFDetalleDuedaPropietario"};
inline constexpr TIdDialogo<TInicioAlarmasDeLiquidacion, TSinDatos> AlarmasDeLiquidacion{"TFAlarmasDeLiquidacion"};

// The ids declared here, by name: the registry's test checks each is registered.
inline constexpr std::array Ids{PagoAPropietarioABM.clase, ConceptosProgramadosParaPropietario.clase, LiquidacionPropABM.clase,
                                FacturacionPropietarioABM.clase, ActualizarComision.clase, DetalleDuedaPropietario.clase,
                                AlarmasDeLiquidacion.clase};
}
