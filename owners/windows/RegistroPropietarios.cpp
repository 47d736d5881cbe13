#include "owners/windows/RegistroPropietarios.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/windows/ActualizarComision.h"
#include "owners/windows/AlarmasDeLiquidacion.h"
#include "owners/windows/ConceptosProgramadosParaPropietario.h"
#include "owners/windows/ImpresionReciboProp.h"
#include "owners/windows/PagoAPropietarioABM.h"
#include "contracts/rules/Alquiler.h"
#include "widgets/Mensajes.h"
#include "windows/RegistroVentanas.h"
#include <functional>
#include <memory>

namespace {
void MostrarFallo(const std::exception &e)
{
    Mensajes::Error(QStringLiteral("No se pudo realizar la operación.\r") + QString::fromStdString(e.what()));
}

// The owner payment: 'A' a new one, 'D' a saved one. True when a new one was saved.
bool AbrirPagoAPropietario(QWidget *padre, const TInicioPagoAPropietarioABM &inicio)
{
    try {
        TFPagoAPropietarioABM d(padre);
        d.Inicializar(inicio.modo, inicio.idPago);
        return d.exec() == QDialog::Accepted && inicio.modo == u'A';
    } catch (const std::exception &e) {
        MostrarFallo(e);
        return false;
    }
}

// Runs a dialog the registry opens: its answer when accepted, nothing when
// cancelled or when it failed (the failure shown, never let out).
std::optional<TSinDatos> AlAceptar(const std::function<bool()> &abrir)
{
    try {
        if (!abrir()) return std::nullopt;
        return TSinDatos{};
    } catch (const std::exception &e) {
        MostrarFallo(e);
        return std::nullopt;
    }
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
}
}
