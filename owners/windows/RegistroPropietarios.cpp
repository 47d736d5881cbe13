#include "owners/windows/RegistroPropietarios.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/windows/FacturacionPropietarioABM.h"
#include "owners/windows/FacturacionPropietarios.h"
#include "owners/windows/ImpresionReciboProp.h"
#include "owners/windows/InformeMejoresPropietarios.h"
#include "owners/windows/InquilinosPorPropietario.h"
#include "owners/windows/PagoAPropietarioABM.h"
#include "widgets/Mensajes.h"
#include "windows/RegistroVentanas.h"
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
    // Fee invoices, and the payments window's new invoice with its owner preset.
    RegistroVentanas::RegistrarMDI<TFFacturacionPropietarios>(QStringLiteral("TFFacturacionPropietarios"));
    RegistroVentanas::RegistrarDialogo(
        DialogosPropietarios::FacturacionPropietarioABM,
        [](QWidget *padre, const TInicioFacturacionPropietarioABM &inicio) -> std::optional<TRespuestaFacturacionPropietarioABM> {
            try {
                TFFacturacionPropietarioABM d(padre);
                d.Inicializar(inicio.modo);
                if (inicio.idPropietario > 0) d.SetPropietario(inicio.idPropietario);
                if (d.exec() != QDialog::Accepted) return std::nullopt;
                return TRespuestaFacturacionPropietarioABM{d.IdFactura()};
            } catch (const std::exception &e) {
                MostrarFallo(e);
                return std::nullopt;
            }
        });
    RegistroVentanas::RegistrarMDI<TFInquilinosPorPropietario>(QStringLiteral("TFInquilinosPorPropietario"));
    RegistroVentanas::RegistrarMDI<TFInformeMejoresPropietarios>(QStringLiteral("TFInformeMejoresPropietarios"));
}
}
