/*
 * Connects the sales and cash windows to the registry through which the rest of the program opens
 * them. List windows are registered by class name, and dialogs under typed keys with a function
 * that takes the start data and returns an optional answer. The functions here create the dialog
 * on the stack, initialise it, run it and copy the resulting id out before it is destroyed.
 */
#include "sales_cash/windows/RegistroVentasCaja.h"
#include "base/Error.h"
#include "ledger/rules/DialogosCaja.h"
#include "sales_cash/rules/Dialogos.h"
#include "sales_cash/windows/CajaGeneral.h"
#include "sales_cash/windows/CajaVentas.h"
#include "sales_cash/windows/EntidadesRecaudadorasABM.h"
#include "sales_cash/windows/EntradaSalida.h"
#include "sales_cash/windows/EntradaSalidaABM.h"
#include "sales_cash/windows/GastosFijosEmpresa.h"
#include "sales_cash/windows/PresupuestoABM.h"
#include "sales_cash/windows/ReservaDeVentaABM.h"
#include "sales_cash/windows/ReservasDeVenta.h"
#include "sales_cash/windows/SeguimientoDePagosVenta.h"
#include "sales_cash/windows/VentaABM.h"
#include "sales_cash/windows/Ventas.h"
#include "widgets/Mensajes.h"
#include "windows/RegistroVentanas.h"

namespace {
// No answer means that nothing was stored. Detalle is tested separately because accepting a dialog
// opened only for viewing also ends as Accepted.
std::optional<TRespuestaReservaDeVentaABM> AbrirReservaDeVentaABM(QWidget *padre, const TInicioReservaDeVentaABM &inicio)
{
    TFReservaDeVentaABM d(padre);
    d.Inicializar(inicio.modo, inicio.idReserva);
    if (d.exec() != QDialog::Accepted || inicio.modo == TModoReservaDeVentaABM::Detalle) return std::nullopt;
    return TRespuestaReservaDeVentaABM{d.IdReserva()};
}

// Same contract as the reservation; idReserva additionally lets a sale start from a reservation,
// with 0 when there is none.
std::optional<TRespuestaVentaABM> AbrirVentaABM(QWidget *padre, const TInicioVentaABM &inicio)
{
    TFVentaABM d(padre);
    d.Inicializar(inicio.modo, inicio.idVenta, inicio.idReserva);
    if (d.exec() != QDialog::Accepted || inicio.modo == TModoVentaABM::Detalle) return std::nullopt;
    return TRespuestaVentaABM{d.IdVenta()};
}

// Gives an answer however the window was closed, so a caller cannot tell from it whether anything
// changed.
std::optional<TSinDatos> AbrirSeguimiento(QWidget *padre, const TInicioSeguimientoDePagosVenta &inicio)
{
    TFSeguimientoDePagosVenta d(padre);
    d.Inicializar(inicio.idVenta);
    d.exec();
    return TSinDatos{};
}
}

// The strings are lookup keys: changing one here breaks whoever opens the window by that name.
void RegistroVentasCaja::Registrar()
{
    RegistroVentanas::RegistrarMDI<TFEntidadesRecaudadorasABM>(QStringLiteral("TFEntidadesRecaudadorasABM"));
    RegistroVentanas::RegistrarMDI<TFEntradaSalida>(QStringLiteral("TFEntradaSalida"));
    RegistroVentanas::RegistrarDialogo(DialogosCaja::EntradaSalidaABM, &TFEntradaSalidaABM::Abrir);
    RegistroVentanas::RegistrarMDI<TFReservasDeVenta>(QStringLiteral("TFReservasDeVenta"));
    RegistroVentanas::RegistrarMDI<TFVentas>(QStringLiteral("TFVentas"));
    // Opened by name there is no start data, so a new record is assumed; the optional is reduced
    // to whether one was stored. The same function is registered below under its typed key for
    // callers that need the id.
    RegistroVentanas::Registrar(QStringLiteral("TFReservaDeVentaABM"), [](TFModuleMain &principal) {
        return AbrirReservaDeVentaABM(&principal, {TModoReservaDeVentaABM::Alta, 0}).has_value();
    });
    RegistroVentanas::Registrar(QStringLiteral("TFVentaABM"), [](TFModuleMain &principal) {
        return AbrirVentaABM(&principal, {TModoVentaABM::Alta, 0, 0}).has_value();
    });
    RegistroVentanas::RegistrarDialogo(DialogosVentas::ReservaDeVentaABM, AbrirReservaDeVentaABM);
    RegistroVentanas::RegistrarDialogo(DialogosVentas::VentaABM, AbrirVentaABM);
    RegistroVentanas::RegistrarDialogo(DialogosVentas::SeguimientoDePagosVenta, AbrirSeguimiento);
    RegistroVentanas::RegistrarMDI<TFPresupuestosABM>(QStringLiteral("TFPresupuestosABM"));
    RegistroVentanas::RegistrarMDI<TFGastosFijosEmpresa>(QStringLiteral("TFGastosFijosEmpresa"));
    RegistroVentanas::RegistrarMDI<TFCajaVentas>(QStringLiteral("TFCajaVentas"));
    RegistroVentanas::RegistrarMDI<TFCajaGeneral>(QStringLiteral("TFCajaGeneral"));
}
