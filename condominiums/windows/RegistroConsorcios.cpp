/*
 * Connects condominium window names and dialog keys to code that builds the windows. The MDI
 * windows are registered by type, so no instance is built here. The other entries are lambdas that
 * build a dialog on the stack, load it from the start data and block in exec, so the dialog is
 * gone before the lambda returns. Where a dialog has a start value, its Inicializar call must come
 * before exec.
 */
#include "condominiums/windows/RegistroConsorcios.h"
#include "condominiums/rules/Dialogos.h"
#include "condominiums/windows/BuscarUnidadesFuncionales.h"
#include "condominiums/windows/ConsorciosABM.h"
#include "condominiums/windows/InformesConsorcios.h"
#include "condominiums/windows/LiquidacionConsorcioABM.h"
#include "condominiums/windows/MovimientosUFABM.h"
#include "condominiums/windows/NuevaLiquidacionConsorcio.h"
#include "windows/RegistroVentanas.h"

void RegistroConsorcios::Registrar()
{
    // The text is the lookup key and has to match the name used to open the window, since the
    // compiler cannot check it.
    RegistroVentanas::RegistrarMDI<TFConsorciosABM>(QStringLiteral("TFConsorciosABM"));
    RegistroVentanas::RegistrarMDI<TFLiquidacionesConsorcios>(QStringLiteral("TFLiquidacionesConsorcios"));
    RegistroVentanas::RegistrarMDI<TFDetallePagosConsorcios>(QStringLiteral("TFDetallePagosConsorcios"));
    RegistroVentanas::RegistrarMDI<TFDeudasDeConsorcios>(QStringLiteral("TFDeudasDeConsorcios"));
    // The side bar's "record a payment": the owner's units, shown modally.
    RegistroVentanas::Registrar(QStringLiteral("TFBuscarUnidadesFuncionales"), [](TFModuleMain &principal) {
        TFBuscarUnidadesFuncionales d(&principal);
        d.exec();
        return false;
    });
    // An empty TSinDatos comes back however the dialog was closed, so the caller cannot tell
    // acceptance from cancellation here.
    RegistroVentanas::RegistrarDialogo(DialogosConsorcios::MovimientosUFABM,
                                       [](QWidget *padre, const TInicioUnidadFuncional &inicio) -> std::optional<TSinDatos> {
                                           TFMovimientosUFABM d(padre);
                                           d.Inicializar(inicio.idUnidadFuncional);
                                           d.exec();
                                           return TSinDatos{};
                                       });
    RegistroVentanas::RegistrarDialogo(DialogosConsorcios::LiquidacionConsorcioABM,
                                       [](QWidget *padre, const TInicioLiquidacionConsorcio &inicio) -> std::optional<TSinDatos> {
                                           TFLiquidacionConsorcioABM d(padre);
                                           // The settlement is loaded by id before the dialog is
                                           // shown; the result again ignores how it was closed.
                                           d.InicializarDetalle(inicio.idLiquidacion);
                                           d.exec();
                                           return TSinDatos{};
                                       });
    RegistroVentanas::RegistrarDialogo(DialogosConsorcios::NuevaLiquidacionConsorcio,
                                       [](QWidget *padre, const TInicioConsorcio &inicio) -> std::optional<TSinDatos> {
                                           TFNuevaLiquidacionConsorcio d(padre);
                                           d.Inicializar(inicio.idConsorcio);
                                           // Here the outcome matters: nullopt means that nothing
                                           // was accepted, while a TSinDatos value means that the
                                           // dialog ended accepted.
                                           if (d.exec() != QDialog::Accepted) return std::nullopt;
                                           return TSinDatos{};
                                       });
}
