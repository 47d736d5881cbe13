/*
 * Connects the contract windows with the registry, so that they can be opened by name or by dialog
 * id without knowing their classes. Registrar fills the registry, and the Abrir functions here are
 * openers it stores for some of the typed dialogs. Each of them builds its dialog on the stack,
 * prepares it from the start data, runs it modally and answers nullopt when it is not accepted.
 * Where a dialog has no data to return, an empty TSinDatos tells acceptance from cancelling.
 */
#include "contracts/windows/RegistroContratos.h"
#include "base/Error.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/CancelarContrato.h"
#include "contracts/windows/AlarmasABM.h"
#include "contracts/windows/AlarmasDeAlquiler.h"
#include "contracts/windows/AlquilerABM.h"
#include "contracts/windows/AlquileresTemporales.h"
#include "contracts/windows/Alquileres.h"
#include "contracts/windows/BuscarAlquilerDeInquilino.h"
#include "contracts/windows/CancelarContrato.h"
#include "contracts/windows/FiltrosAlquileres.h"
#include "contracts/windows/RescisionesABM.h"
#include "contracts/windows/HistorialRenegociaciones.h"
#include "contracts/windows/InformeAlarmasAlquiler.h"
#include "contracts/windows/ModificarDiaVtoContrato.h"
#include "contracts/windows/ReservaDeAlquilerABM.h"
#include "contracts/windows/ReservasDeAlquiler.h"
#include "contracts/rules/ReservasDeAlquiler.h"
#include "contracts/windows/TitularidadDeServicios.h"
#include "windows/RegistroVentanas.h"

std::optional<TRespuestaReservaDeAlquilerABM> RegistroContratos::AbrirReservaDeAlquilerABM(QWidget *padre,
                                                                                         const TInicioReservaDeAlquilerABM &inicio)
{
    TFReservaDeAlquilerABM d(padre);
    d.Inicializar(inicio.modo, inicio.idReserva);
    // The property code is set after Inicializar and only when one is given, so an empty code
    // leaves whatever Inicializar set up.
    if (!inicio.codigoInmueble.isEmpty()) d.SetCodigoInmueble(inicio.codigoInmueble);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return TRespuestaReservaDeAlquilerABM{d.IdReserva()};
}

std::optional<TRespuestaCancelarContrato> RegistroContratos::AbrirCancelarContrato(QWidget *padre, const TInicioCancelarContrato &inicio)
{
    TFCancelarContrato d(padre);
    if (!inicio.titulo.isEmpty()) d.SetTitulo(inicio.titulo);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    // Date and reason are read from the dialog once, so the caller gets back exactly the values
    // that are written below.
    const TRespuestaCancelarContrato respuesta{d.Fecha(), d.Motivo()};
    // With soloDatos the caller receives the data and no cancellation is written here.
    if (inicio.soloDatos) return respuesta;
    CancelarContrato::Cancelar(inicio.idAlquiler, respuesta.fecha, respuesta.motivo);
    return respuesta;
}

std::optional<TSinDatos> RegistroContratos::AbrirModificarDiaVto(QWidget *padre, const TInicioContrato &inicio)
{
    // Declared before the dialog, the contract is destroyed after it. The dialog keeps a pointer
    // to it and uses it when accepting.
    TAlquiler contrato;
    contrato.Cargar(inicio.idAlquiler);
    TFModificarDiaVtoContrato d(padre);
    d.Inicializar(contrato);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return TSinDatos();
}

std::optional<TSinDatos> RegistroContratos::AbrirAlarmasDeAlquiler(QWidget *padre, const TInicioAlarmasDeAlquiler &inicio)
{
    TAlquiler contrato;
    contrato.Cargar(inicio.idAlquiler);
    TFAlarmasDeAlquiler d(padre);
    d.Inicializar(contrato, inicio.soloActivas);
    // TieneAlarmas is asked after Inicializar, which receives the contract and the active-only
    // choice. As a banner, a dialog without alarms is dropped unseen and the caller gets nullopt,
    // the same answer as for a cancelled one.
    if (inicio.banner && !d.TieneAlarmas()) return std::nullopt;
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return TSinDatos();
}

std::optional<TSinDatos> RegistroContratos::AbrirTitularidadDeServicios(QWidget *padre, const TInicioContrato &inicio)
{
    TFTitularidadDeServicios d(padre);
    d.Inicializar(inicio.idAlquiler);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return TSinDatos();
}

void RegistroContratos::Registrar()
{
    // The list opens with the start filters the main window set just before.
    RegistroVentanas::RegistrarMDI<TFAlquileres>(QStringLiteral("TFAlquileres"));
    // The search runs modally and returns false whatever its outcome, unlike the TFAlquilerABM
    // entry below, which returns whether the dialog was accepted.
    RegistroVentanas::Registrar(QStringLiteral("TFBuscarAlquilerDeInquilino"), [](TFModuleMain &principal) {
        TFBuscarAlquilerDeInquilino d(&principal);
        d.exec();
        return false;
    });
    RegistroVentanas::RegistrarMDI<TFAlquileresTemporales>(QStringLiteral("TFAlquileresTemporales"));
    RegistroVentanas::RegistrarMDI<TFReservasDeAlquiler>(QStringLiteral("TFReservasDeAlquiler"));
    RegistroVentanas::RegistrarDialogo(DialogosContratos::ReservaDeAlquilerABM, AbrirReservaDeAlquilerABM);
    RegistroVentanas::RegistrarMDI<TFAlarmasABM>(QStringLiteral("TFAlarmasABM"));
    RegistroVentanas::RegistrarMDI<TFInformeAlarmasAlquiler>(QStringLiteral("TFInformeAlarmasAlquiler"));
    RegistroVentanas::RegistrarDialogo(DialogosContratos::HistorialRenegociaciones, &TFHistorialRenegociaciones::Abrir);
    RegistroVentanas::RegistrarDialogo(DialogosContratos::CancelarContrato, AbrirCancelarContrato);
    RegistroVentanas::RegistrarDialogo(DialogosContratos::ModificarDiaVtoContrato, AbrirModificarDiaVto);
    RegistroVentanas::RegistrarDialogo(DialogosContratos::AlarmasDeAlquiler, AbrirAlarmasDeAlquiler);
    // Under this name the editor opens for a new contract, with id 0; the registration by dialog
    // id that follows goes through TFAlquilerABM::Abrir instead.
    RegistroVentanas::Registrar(QStringLiteral("TFAlquilerABM"), [](TFModuleMain &principal) {
        TFAlquilerABM d(&principal);
        d.Inicializar(TModoAlquilerABM::Alta, 0);
        return d.exec() == QDialog::Accepted;
    });
    RegistroVentanas::RegistrarDialogo(DialogosContratos::AlquilerABM, &TFAlquilerABM::Abrir);
    RegistroVentanas::RegistrarDialogo(DialogosContratos::TitularidadDeServicios, AbrirTitularidadDeServicios);
    RegistroVentanas::RegistrarDialogo(DialogosContratos::RescisionesABM,
                                       [](QWidget *padre, const TInicioContrato &inicio) -> std::optional<TSinDatos> {
                                           // The same order as in the openers above: the
                                           // rescission window keeps a pointer to the contract, so
                                           // the contract has to outlive it.
                                           TAlquiler contrato;
                                           contrato.Cargar(inicio.idAlquiler);
                                           TFRescisionesABM d(padre);
                                           d.Inicializar(contrato);
                                           if (d.exec() != QDialog::Accepted) return std::nullopt;
                                           return TSinDatos();
                                       });
    RegistroVentanas::RegistrarDialogo(
        DialogosContratos::FiltrosAlquileres,
        [](QWidget *padre, const TInicioFiltrosAlquileres &inicio) -> std::optional<TRespuestaFiltrosAlquileres> {
            TFFiltrosAlquileres d(padre);
            d.Inicializar(inicio.filtro);
            if (d.exec() != QDialog::Accepted) return std::nullopt;
            // The filter is taken before the dialog goes out of scope, and only on acceptance;
            // after a cancel the caller gets nullopt and can keep the filter it had.
            return TRespuestaFiltrosAlquileres{d.Filtro};
        });
}
