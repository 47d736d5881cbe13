#include "owners/windows/RegistroPropietarios.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/windows/PagoAPropietarioABM.h"
#include "widgets/Mensajes.h"
#include "windows/RegistroVentanas.h"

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
}

namespace RegistroPropietarios {
void Registrar()
{
    // The main window's "Generar Nuevo Pago" and the payments hub's detail of a paid-out rent.
    RegistroVentanas::Registrar(DialogosPropietarios::PagoAPropietarioABM.Clase(),
                                [](TFModuleMain &principal) { return AbrirPagoAPropietario(&principal, {u'A', 0}); });
    RegistroVentanas::RegistrarDialogo(DialogosPropietarios::PagoAPropietarioABM,
                                       [](QWidget *padre, const TInicioPagoAPropietarioABM &inicio) -> std::optional<TSinDatos> {
                                           if (!AbrirPagoAPropietario(padre, inicio)) return std::nullopt;
                                           return TSinDatos{};
                                       });
}
}
