#include "owners/windows/RegistroPropietarios.h"
#include "collections/rules/PagosAlquiler.h"
#include "collections/windows/AportesCobranzas.h"
#include "base/Fallos.h"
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

// The owner payment: a new one or a saved one. True when a new one was saved.
bool AbrirPagoAPropietario(QWidget *padre, const TInicioPagoAPropietarioABM &inicio)
{
    TFPagoAPropietarioABM d(padre);
    d.Inicializar(inicio.modo, inicio.idPago);
    return d.exec() == QDialog::Accepted && inicio.modo == TModoPagoAPropietarioABM::Alta;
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

namespace {
using AportesCobranzas::TContextoPagos;
namespace Lugar = AportesCobranzas::Lugar;

const TFilaPagoAlquiler *Fila(const TContextoPagos &c) { return c.filas.isEmpty() ? nullptr : &c.filas.front(); }
int IdPropietario(const TContextoPagos &c) { return c.alquiler->Inmueble.idPropietario; }

// A settlement window made ready by `iniciar`: the new settlement's id once
// saved, nothing when cancelled. A failure goes out to the caller (the
// registry, or the payments window's runner), which shows it.
std::optional<int> Liquidacion(QWidget *padre, const std::function<void(TFLiquidacionPropABM &)> &iniciar)
{
    TFLiquidacionPropABM d(padre);
    iniciar(d);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.GetIdLiquidacion();
}

// A settlement made from the payments window: told, the list reloaded on
// the same row, and the row's owner payment shown.
void LiquidarDesdePagos(const TContextoPagos &c, const std::function<void(TFLiquidacionPropABM &)> &iniciar)
{
    if (!Liquidacion(c.padre, iniciar)) return;
    Mensajes::Informacion(QStringLiteral("Se generó la liquidación al propietario correctamente."));
    if (const TFilaPagoAlquiler *n = c.recargar(); n && n->PagadoAlPropietario())
        AbrirPagoAPropietario(c.padre, {TModoPagoAPropietarioABM::Detalle, n->idPagoApropietario});
}

void DetalleDeudaPropietario(QWidget *padre, const TInicioDetalleDuedaPropietario &inicio)
{
    TFDetalleDuedaPropietario d(padre);
    d.Inicializar(inicio.idPropietario, inicio.nombre);
    if (inicio.idAlquiler > 0) d.SeleccionarAlquiler(inicio.idAlquiler);
    d.exec();
}

// The row and contract actions of the payments window, in the places it keeps for them.
void AportarAPagos()
{
    using AportesCobranzas::AgregarPagos;
    const auto entrada = [](bool TEntradasPago::*campo) {
        return [campo](const TFilaPagoAlquiler *f) { return PagosAlquiler::EntradasDe(f).*campo; };
    };
    AgregarPagos({Lugar::Liquidar, QStringLiteral("Generar liquidación al propietario"), true, entrada(&TEntradasPago::liquidar),
                  [](const TContextoPagos &c) {
                      const TFilaPagoAlquiler *p = Fila(c);
                      if (!p) return;
                      // Prepared by the rules from the ids the window has; the window shows it generated.
                      const TInicioLiquidacionPrevia pago = PagosAlquiler::InicioLiquidacion(*p, IdPropietario(c), c.alquiler->idRecaudadora);
                      LiquidarDesdePagos(c, [&](TFLiquidacionPropABM &d) { d.AbrirPreparada(pago); });
                  }});
    AgregarPagos({Lugar::VerPagoPropietario, QStringLiteral("Ver detalle del pago al Propietario"), false,
                  entrada(&TEntradasPago::verPagoPropietario), [](const TContextoPagos &c) {
                      if (const TFilaPagoAlquiler *p = Fila(c); p && p->PagadoAlPropietario())
                          AbrirPagoAPropietario(c.padre, {TModoPagoAPropietarioABM::Detalle, p->idPagoApropietario});
                  }});
    AgregarPagos({Lugar::VerLiquidacion, QStringLiteral("Ver detalles de liquidación"), false, entrada(&TEntradasPago::verLiquidacion),
                  [](const TContextoPagos &c) {
                      if (const TFilaPagoAlquiler *p = Fila(c); p && p->idLiquidacion != 0)
                          Liquidacion(c.padre, [&](TFLiquidacionPropABM &d) { d.Iniciar({.modo = TModoLiquidacionPropABM::Detalle, .idLiquidacion = p->idLiquidacion}); });
                  }});
    AgregarPagos({Lugar::Facturar, QStringLiteral("Facturar Honorarios"), true, entrada(&TEntradasPago::facturar), [](const TContextoPagos &c) {
                      const TFilaPagoAlquiler *p = Fila(c);
                      if (!p) return;
                      if (RegistroVentanas::AbrirDialogo(DialogosPropietarios::FacturacionPropietarioABM, c.padre,
                                                         {.modo = TModoFacturacionPropietarioABM::Alta, .idPropietario = p->idPropietario}))
                          c.recargar();
                  }});
    AgregarPagos({Lugar::NuevaLiquidacion, QStringLiteral("Nueva Liquidación al propietario"), true, {}, [](const TContextoPagos &c) {
                      LiquidarDesdePagos(c, [&](TFLiquidacionPropABM &d) {
                          d.Iniciar({.idPropietario = IdPropietario(c), .idRecaudadora = c.alquiler->idRecaudadora, .porcIvaEditable = true});
                      });
                  }});
    AgregarPagos({Lugar::DeudaPropietario, QStringLiteral("Detalle de deuda al propietario"), false, {}, [](const TContextoPagos &c) {
                      DetalleDeudaPropietario(c.padre, {IdPropietario(c), c.alquiler->GetNombrePropietario(), c.idAlquiler});
                  }});
    AgregarPagos({Lugar::Comision, QStringLiteral("Actualizar comisión inmobiliaria"), true, {}, [](const TContextoPagos &c) {
                      if (!RegistroVentanas::AbrirDialogo(DialogosPropietarios::ActualizarComision, c.padre, {.idAlquiler = c.idAlquiler}))
                          return;
                      Mensajes::Informacion(QStringLiteral("¡Se actualizó la comisión de la inmobiliaria correctamente!"));
                      c.recargar();
                  }});
    AgregarPagos({Lugar::ConceptosPropietario, QStringLiteral("Programar conceptos para el propietario "), false, {},
                  [](const TContextoPagos &c) {
                      RegistroVentanas::AbrirDialogo(DialogosPropietarios::ConceptosProgramadosParaPropietario, c.padre,
                                                     {.idAlquiler = c.idAlquiler, .agregar = c.agregar});
                  }});
    AgregarPagos({Lugar::AlarmasLiquidacion, QStringLiteral("Alarmas de liquidación ( Agenda de avisos para el propietario )"), false, {},
                  [](const TContextoPagos &c) {
                      RegistroVentanas::AbrirDialogo(DialogosPropietarios::AlarmasDeLiquidacion, c.padre,
                                                     {.idPropietario = IdPropietario(c), .nombre = c.alquiler->GetNombrePropietario()});
                  }});
}

// What the owners' subsystem adds to tenant collections' windows: its
// actions, the debt report's owner column and row action, and the
// settlement of a month already paid out, a service without a window.
void AportarACobranzas()
{
    AportarAPagos();
    AportesCobranzas::TAportes &a = AportesCobranzas::Registrados();
    a.deuda = {{QStringLiteral("Ver detalle de deuda al propietario"), [](QWidget *padre, const DeudaPorAlquiler::TFila &f) {
                    try {
                        DetalleDeudaPropietario(padre, {f.idPropietario, f.propietario, f.idAlquiler});
                    } catch (const std::exception &e) {
                        Mensajes::Error(FalloDeOperacion(e)); // the debts report runs its row action bare
                    }
                }}};
    // The debt report's chunk: its ids, read through its criterion.
    a.deudasPropietarios = [](const DeudaPorAlquiler::TTramo &t) -> std::optional<QHash<int, Currency>> {
        if (t.criterio.isEmpty()) return DeudaPropietario::DeudasTotales(t.ids);
        return DeudaPropietario::DeudasTotales(t.criterio, t.parametros, t.ids);
    };
    // Joins the caller's transaction and raises on failure.
    a.liquidacionPrevia = [](const TInicioLiquidacionPrevia &inicio) { return TRespuestaLiquidacionPrevia{LiquidacionPrevia::Asentar(inicio)}; };
}
}

namespace RegistroPropietarios {
void Registrar()
{
    // The owner debt of a contract: its window (the payments window, the
    // settlement agenda) and its total alone (the tenant debt report).
    RegistroVentanas::RegistrarDialogo(DialogosPropietarios::DetalleDuedaPropietario,
                                       [](QWidget *padre, const TInicioDetalleDuedaPropietario &inicio) -> std::optional<TSinDatos> {
                                           DetalleDeudaPropietario(padre, inicio);
                                           return TSinDatos{};
                                       });
    TFPagoAPropietarioABM::SetImpresora([generador = std::make_shared<TGeneradorReciboProp>()](QWidget *padre, const TFPagoAPropietarioABM::TPedidoImpresion &pedido) {
        ImprimirPagoAPropietario(*generador, padre, pedido);
    });
    // The main window's "Generar Nuevo Pago" and the payments hub's detail of a paid-out rent.
    RegistroVentanas::Registrar(DialogosPropietarios::PagoAPropietarioABM.Clase(),
                                [](TFModuleMain &principal) { return AbrirPagoAPropietario(&principal, {TModoPagoAPropietarioABM::Alta, 0}); });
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
                                           const auto id = Liquidacion(padre, [&](TFLiquidacionPropABM &d) { d.Iniciar(inicio); });
                                           if (!id || inicio.modo != TModoLiquidacionPropABM::Alta) return std::nullopt;
                                           return TRespuestaLiquidacionPropABM{*id};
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
    AportarACobranzas();
}
}
