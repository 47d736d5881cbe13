#include "owners/windows/RegistroPropietarios.h"
#include "owners/rules/DeudaPropietario.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/windows/ActualizarComision.h"
#include "owners/windows/AlarmasDeLiquidacion.h"
#include "owners/rules/MDLiquidacionPropABM.h"
#include "owners/windows/DetalleDuedaPropietario.h"
#include "owners/windows/ConceptosProgramadosParaPropietario.h"
#include "owners/windows/ImpresionReciboProp.h"
#include "owners/windows/LiquidacionPropABM.h"
#include "owners/windows/AgendaLiquidaciones.h"
#include "owners/windows/LiquidacionesPropietarios.h"
#include "owners/windows/FacturacionPropietarioABM.h"
#include "owners/windows/FacturacionPropietarios.h"
#include "owners/windows/InformeMejoresPropietarios.h"
#include "owners/windows/InquilinosPorPropietario.h"
#include "owners/windows/PagoAPropietarioABM.h"
#include "contracts/rules/Alquiler.h"
#include "widgets/Mensajes.h"
#include "windows/RegistroVentanas.h"
#include <functional>
#include <memory>

namespace {

// The owner payment: 'A' a new one, 'D' a saved one. True when a new one was saved.
bool AbrirPagoAPropietario(QWidget *padre, const TInicioPagoAPropietarioABM &inicio)
{
    TFPagoAPropietarioABM d(padre);
    d.Inicializar(inicio.modo, inicio.idPago);
    return d.exec() == QDialog::Accepted && inicio.modo == u'A';
}

// Runs a dialog the registry opens: its answer when accepted, nothing when
// cancelled. A failure goes out to the registry, which shows and tells it.
std::optional<TSinDatos> AlAceptar(const std::function<bool()> &abrir)
{
    if (!abrir()) return std::nullopt;
    return TSinDatos{};
}

TAlquiler Contrato(int idAlquiler)
{
    TAlquiler alquiler;
    alquiler.Cargar(idAlquiler);
    return alquiler;
}

// Prints a saved owner payment from what was stored. One generator serves
// every print so the logos are fetched once.
void ImprimirPagoAPropietario(TGeneradorReciboProp &generador, QWidget *padre, const TFPagoAPropietarioABM::TPedidoImpresion &pedido)
{
    const TDatosReciboProp datos = ReciboPropietario::DatosDelPago(pedido.idPago, pedido.letraRecibo);
    switch (pedido.destino) {
    case TFPagoAPropietarioABM::TDestino::Impresora: ImpresionReciboProp::Imprimir(generador, datos, pedido.conCopias); break;
    case TFPagoAPropietarioABM::TDestino::VistaPrevia: ImpresionReciboProp::VistaPrevia(generador, datos, padre); break;
    case TFPagoAPropietarioABM::TDestino::Pdf: ImpresionReciboProp::GuardarPdf(generador, datos); break;
    }
}
}

namespace RegistroPropietarios {
void Registrar()
{
    // The owner debt of a contract: its window (the payments window, the
    // settlement agenda) and its total alone (the tenant debt report).
    RegistroVentanas::RegistrarDialogo(DialogosPropietarios::DetalleDuedaPropietario,
                                       [](QWidget *padre, const TInicioDetalleDuedaPropietario &inicio) -> std::optional<TSinDatos> {
                                           TFDetalleDuedaPropietario d(padre);
                                           d.Inicializar(inicio.idPropietario, inicio.nombre);
                                           if (inicio.idAlquiler > 0) d.SeleccionarAlquiler(inicio.idAlquiler);
                                           d.exec();
                                           return TSinDatos{};
                                       });
    RegistroVentanas::RegistrarServicio(DialogosCobranzas::DeudaPropietario,
                                       [](QWidget *, const TInicioDeudaPropietario &inicio) -> std::optional<TRespuestaDeudaPropietario> {
                                           if (!inicio.idsAlquiler.isEmpty() && !inicio.criterio.isEmpty())
                                               return TRespuestaDeudaPropietario{
                                                   {}, DeudaPropietario::DeudasTotales(inicio.criterio, inicio.parametros, inicio.idsAlquiler)};
                                           if (!inicio.idsAlquiler.isEmpty())
                                               return TRespuestaDeudaPropietario{{}, DeudaPropietario::DeudasTotales(inicio.idsAlquiler)};
                                           return TRespuestaDeudaPropietario{DeudaPropietario::DeudaTotal(inicio.idAlquiler)};
                                       });
    TFPagoAPropietarioABM::SetImpresora([generador = std::make_shared<TGeneradorReciboProp>()](QWidget *padre, const TFPagoAPropietarioABM::TPedidoImpresion &pedido) {
        ImprimirPagoAPropietario(*generador, padre, pedido);
    });
    // The main window's "Generar Nuevo Pago" and the payments hub's detail of a paid-out rent.
    RegistroVentanas::Registrar(DialogosPropietarios::PagoAPropietarioABM.Clase(),
                                [](TFModuleMain &principal) { return AbrirPagoAPropietario(&principal, {u'A', 0}); });
    RegistroVentanas::RegistrarDialogo(DialogosPropietarios::PagoAPropietarioABM,
                                       [](QWidget *padre, const TInicioPagoAPropietarioABM &inicio) -> std::optional<TSinDatos> {
                                           if (!AbrirPagoAPropietario(padre, inicio)) return std::nullopt;
                                           return TSinDatos{};
                                       });
    // The owner's settlement alarms (payments window, settlement agenda).
    RegistroVentanas::RegistrarDialogo(DialogosPropietarios::AlarmasDeLiquidacion,
                                       [](QWidget *padre, const TInicioAlarmasDeLiquidacion &inicio) {
                                           return AlAceptar([&] {
                                               TFAlarmasDeLiquidacion d(padre);
                                               d.Inicializar(inicio.idPropietario, inicio.nombre);
                                               return d.exec() == QDialog::Accepted;
                                           });
                                       });
    // The owner concepts of a contract (payments window; the extra-line
    // dialog opens it adding one at once).
    RegistroVentanas::RegistrarDialogo(DialogosPropietarios::ConceptosProgramadosParaPropietario,
                                       [](QWidget *padre, const TInicioConceptosProgramadosParaPropietario &inicio) {
                                           return AlAceptar([&] {
                                               TFConceptosProgramadosParaPropietario d(padre);
                                               d.Inicializar(Contrato(inicio.idAlquiler));
                                               if (inicio.agregar) d.AgregarConcepto();
                                               return d.exec() == QDialog::Accepted;
                                           });
                                       });
    // The contract's commission (payments window). Answered when saved.
    RegistroVentanas::RegistrarDialogo(DialogosPropietarios::ActualizarComision,
                                       [](QWidget *padre, const TInicioActualizarComision &inicio) {
                                           return AlAceptar([&] {
                                               TFActualizarComision d(padre);
                                               d.Inicializar(Contrato(inicio.idAlquiler));
                                               return d.exec() == QDialog::Accepted;
                                           });
                                       });
    // The owner settlement: a new one (payments window, settlement lists) or a saved one's detail.
    RegistroVentanas::RegistrarDialogo(DialogosPropietarios::LiquidacionPropABM,
                                       [](QWidget *padre, const TInicioLiquidacionPropABM &inicio) -> std::optional<TRespuestaLiquidacionPropABM> {
                                           TFLiquidacionPropABM d(padre);
                                           d.Iniciar(inicio);
                                           if (d.exec() != QDialog::Accepted || inicio.modo != u'A') return std::nullopt;
                                           return TRespuestaLiquidacionPropABM{d.GetIdLiquidacion()};
                                       });
    // The payments window's settlement of one payment: no window, no box;
    // it joins the caller's transaction and raises on failure.
    RegistroVentanas::RegistrarServicio(DialogosCobranzas::LiquidacionPrevia,
                                       [](QWidget *, const TInicioLiquidacionPrevia &inicio) -> std::optional<TRespuestaLiquidacionPrevia> {
                                           return TRespuestaLiquidacionPrevia{LiquidacionPrevia::Asentar(inicio)};
                                       });
    // The settlement list and agenda of the main window's "Liquidaciones".
    RegistroVentanas::RegistrarMDI<TFLiquidacionesPropietarios>(QStringLiteral("TFLiquidacionesPropietarios"));
    RegistroVentanas::RegistrarMDI<TFAgendaLiquidaciones>(QStringLiteral("TFAgendaLiquidaciones"));
    // Fee invoices, and the payments window's new invoice with its owner preset.
    RegistroVentanas::RegistrarMDI<TFFacturacionPropietarios>(QStringLiteral("TFFacturacionPropietarios"));
    RegistroVentanas::RegistrarDialogo(
        DialogosPropietarios::FacturacionPropietarioABM,
        [](QWidget *padre, const TInicioFacturacionPropietarioABM &inicio) -> std::optional<TRespuestaFacturacionPropietarioABM> {
            TFFacturacionPropietarioABM d(padre);
            d.Inicializar(inicio.modo);
            if (inicio.idPropietario > 0) d.SetPropietario(inicio.idPropietario);
            if (d.exec() != QDialog::Accepted) return std::nullopt;
            return TRespuestaFacturacionPropietarioABM{d.IdFactura()};
        });
    RegistroVentanas::RegistrarMDI<TFInquilinosPorPropietario>(QStringLiteral("TFInquilinosPorPropietario"));
    RegistroVentanas::RegistrarMDI<TFInformeMejoresPropietarios>(QStringLiteral("TFInformeMejoresPropietarios"));
}
}
