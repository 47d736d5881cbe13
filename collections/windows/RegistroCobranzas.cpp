/*
 * Ties the keys of the collections dialogs to the code that builds, runs and answers for each
 * window. A caller hands over a parent and a struct of start values; the handler builds the window
 * on the stack, initialises it, usually runs it modally, and copies the answer out before the
 * window is destroyed. For most dialogs an empty optional means the user did not accept, while a
 * few answer however they close. MDI windows are registered by type and name alone. Registrar is
 * the single entry point and also pulls in the scheduled concepts' group.
 */
#include "collections/windows/RegistroCobranzas.h"
#include "collections/rules/DialogosCobranzas.h"
#include "collections/windows/AdelantosAlquiler.h"
#include "collections/windows/BuscarCtaCteInquilino.h"
#include "collections/windows/ConceptosProgramados.h"
#include "collections/windows/InformeConceptosProgramados.h"
#include "collections/windows/CtaCteInquilino.h"
#include "collections/windows/DeudaPorAlquiler.h"
#include "collections/windows/DepositosDeAlquiler.h"
#include "collections/windows/GastoDeAlquilerABM.h"
#include "collections/windows/ImpresionRecibo.h"
#include "collections/windows/MensajesDeRecibos.h"
#include "collections/windows/ModificarNumerosRecibos.h"
#include "collections/windows/PagoAlquilerABM.h"
#include "collections/windows/PagosAlquiler.h"
#include "collections/windows/PagosACuenta.h"
#include "collections/windows/GeneradorDePagos.h"
#include "base/Funciones.h"
#include "widgets/Mensajes.h"
#include "windows/RegistroVentanas.h"

namespace {
// Declared ahead because Registrar calls it before its body appears; both unnamed namespace blocks
// in this file are the same namespace, so the later definition matches this one.
void RegistrarConceptosProgramados();

// The tenant payment window on its start values (see DialogosCobranzas.h).
std::optional<TRespuestaPagoAlquilerABM> AbrirPagoAlquilerABM(QWidget *padre, const TInicioPagoAlquilerABM &inicio)
{
    TFPagoAlquilerABM d(padre);
    // One generator per window: a logo is fetched once for its reprints and copies.
    auto generador = std::make_shared<TGeneradorRecibo>();
    // The generator is captured by value, so the shared object lives as long as any callback
    // holding it. The window is captured by reference, so this callback must not be kept beyond
    // this function.
    d.SetImpresor([generador, &d](const TDatosRecibo &datos, const TAlquiler &contrato, bool vistaPrevia) {
        if (vistaPrevia) ImpresionRecibo::VistaPrevia(*generador, datos, contrato, &d);
        else ImpresionRecibo::Imprimir(*generador, datos, contrato);
    });
    // A short payment offers an advance of what was paid instead.
    d.SetAdelanto([](TFPagoAlquilerABM &v) {
        // Title and list index come from the same month, counted from 1: for March, Mes() is 3,
        // the title uses 3 and the dialog receives index 2. A payment with no paid amount passes a
        // default Currency.
        const TPagoAlquilerABM &r = v.Reglas();
        TFPagoAdelantoAlquiler a(&v);
        // The advance dialog takes the month as its list's index (0: January).
        a.InicializarConDatos(v.GetModuloDatos().GetAlquiler(), QStringLiteral("Adelanto ") + MesEnLetras(r.Mes()), r.Anio(),
                              r.Mes() - 1, r.Pagado().value_or(Currency()));
        return a.exec() == QDialog::Accepted;
    });
    d.SetGuardadorPdf([generador](const TDatosRecibo &datos, const TAlquiler &contrato) {
        ImpresionRecibo::GuardarPdf(*generador, datos, contrato);
    });
    // The guaranteed mode is set before either initialiser, so the window is already in it when
    // the payment is loaded.
    if (inicio.garantizado) d.SetModoGarantizado(inicio.mostrarAvisos);
    // A month above zero selects the initialiser for a given period; with zero or less, the year
    // and payment number are ignored and only mode, payment and contract count.
    if (inicio.mes > 0) d.InicializarMes(inicio.modo, inicio.idPago, inicio.idAlquiler, inicio.anio, inicio.mes, inicio.nroPago);
    else d.Inicializar(inicio.modo, inicio.idPago, inicio.idAlquiler);
    if (!inicio.titulo.isEmpty()) d.SetTituloVentana(inicio.titulo);
    // With generar the payment is produced without running the window. A false result is answered
    // like a cancelled dialog, so the caller cannot tell the two apart.
    if (inicio.generar) {
        if (!d.GenerarPagoGarantizado()) return std::nullopt;
    } else if (d.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Reached only after a generated or accepted payment. pagoGarantizado is filled just for the
    // guaranteed mode and otherwise keeps its default.
    TRespuestaPagoAlquilerABM r;
    r.idPago = d.GetIdPago();
    if (inicio.garantizado) r.pagoGarantizado = d.Reglas().PagoGarantizado();
    return r;
}
}

void RegistroCobranzas::Registrar()
{
    // The payment engine has no window of its own; the payment windows, the
    // hub and the reports register here as they are built.
    RegistroVentanas::RegistrarDialogo(
        DialogosCobranzas::CtaCteInquilino,
        [](QWidget *padre, const TInicioCtaCteInquilino &inicio) -> std::optional<TRespuestaCtaCteInquilino> {
            TFCtaCteInquilino d(padre);
            d.SetEncabezadoComprobante(inicio.encabezado);
            // A positive condominium id opens that condominium's account, anything else the
            // person's. The same test guards the credit shortcut below: a request to add a credit
            // without a condominium falls through to the normal window.
            if (inicio.idConsorcio > 0) d.InicializarConsorcio(inicio.idPersona, inicio.idConsorcio);
            else d.InicializarPersona(inicio.idPersona);
            // Only the new credit of the condominium, without the account.
            if (inicio.agregarSaldoAFavor && inicio.idConsorcio > 0) d.AgregarSaldoAFavorConsorcio(inicio.idConsorcio);
            else d.exec();
            // The balance is the answer however the window closes.
            return TRespuestaCtaCteInquilino{d.GetSaldoActual().ToString()};
        });
    RegistroVentanas::RegistrarDialogo(
        DialogosCobranzas::ModificarNumerosRecibos,
        [](QWidget *padre, const TInicioModificarNumerosRecibos &inicio) -> std::optional<TSinDatos> {
            TFModificarNumerosRecibos d(padre);
            d.InicializarRecaudadora(inicio.idRecaudadora);
            if (d.exec() != QDialog::Accepted) return std::nullopt;
            // TSinDatos carries nothing; its presence alone tells the caller that the change was
            // accepted.
            return TSinDatos{};
        });
    RegistroVentanas::RegistrarDialogo(DialogosCobranzas::PagoAlquilerABM, AbrirPagoAlquilerABM);
    RegistroVentanas::Registrar(QStringLiteral("TFBuscarCtaCteInquilino"), [](TFModuleMain &principal) {
        TFBuscarCtaCteInquilino d(&principal);
        d.exec();
        return false;
    });
    RegistroVentanas::RegistrarDialogo(
        DialogosCobranzas::GastoDeAlquilerABM,
        [](QWidget *padre, const TInicioGastoDeAlquilerABM &inicio) -> std::optional<TRespuestaGastoDeAlquilerABM> {
            TFGastoDeAlquilerABM d(padre);
            d.Iniciar(inicio);
            if (d.exec() != QDialog::Accepted) return std::nullopt;
            return d.Linea();
        });
    RegistroVentanas::RegistrarMDI<TFMensajesDeRecibos>(QStringLiteral("TFMensajesDeRecibos"));
    RegistrarConceptosProgramados();
    // The contract's payments: the answer always says whether anything
    // changed, so the caller knows to reload even when nothing was saved.
    RegistroVentanas::RegistrarDialogo(
        DialogosPosteriores::PagosAlquiler, [](QWidget *padre, const TInicioPagosAlquiler &inicio) -> std::optional<TRespuestaPagosAlquiler> {
            TFPagosAlquiler d(padre);
            d.Inicializar(inicio.idAlquiler);
            // Initialisation comes first in both branches, since the alarms belong to the loaded
            // contract. The alarms branch skips exec but still reports changes.
            if (inicio.mostrarAlarmas) d.MostrarAlarmas();
            else d.exec();
            return TRespuestaPagosAlquiler{d.GetHuboCambios()};
        });
    RegistroVentanas::RegistrarDialogo(DialogosCobranzas::PagosACuenta,
                                       [](QWidget *padre, const TInicioPagosACuenta &inicio) -> std::optional<TSinDatos> {
                                           TFPagosACuenta d(padre);
                                           d.Inicializar(inicio.idAlquiler, inicio.idPago);
                                           d.exec();
                                           // The result of exec is ignored, so this answer says
                                           // only that the window was closed, not that anything
                                           // was saved.
                                           return TSinDatos{};
                                       });
    RegistroVentanas::RegistrarDialogo(DialogosCobranzas::GeneradorDePagos,
                                       [](QWidget *padre, const TInicioGeneradorDePagos &inicio) -> std::optional<TRespuestaGeneradorDePagos> {
                                           TFGeneradorDePagos d(padre);
                                           d.Inicializar(inicio.idAlquiler);
                                           if (d.exec() != QDialog::Accepted) return std::nullopt;
                                           // Asked only after acceptance, while the window still
                                           // exists; a cancelled generator yields no answer at
                                           // all.
                                           return TRespuestaGeneradorDePagos{d.GenerarLiquidaciones()};
                                       });
}

namespace {
void RegistrarConceptosProgramados()
{
    RegistroVentanas::RegistrarDialogo(
        DialogosCobranzas::ConceptoProgramadoABM,
        [](QWidget *padre, const TInicioConceptoProgramadoABM &inicio) -> std::optional<ConceptosProgramados::TDatosConcepto> {
            TFConceptoProgramadoABM d(padre);
            d.Inicializar(inicio.modo, inicio.idAlquiler, inicio.datos);
            // The caller's validation settings go in before exec, so they are in place by the time
            // the user can accept.
            d.SetValidarMesPagadoInquilino(inicio.validarMesPagadoInquilino);
            d.SetValidarMesLiquidadoPropietario(inicio.validarMesLiquidadoPropietario);
            d.SetMovimientoGuardado(inicio.movimientoGuardado);
            if (d.exec() != QDialog::Accepted) return std::nullopt;
            return d.Datos();
        });
    RegistroVentanas::RegistrarDialogo(
        DialogosCobranzas::ConceptosProgramadosParaInquilino,
        [](QWidget *padre, const TInicioConceptosProgramadosParaInquilino &inicio) -> std::optional<TSinDatos> {
            // The window takes a loaded contract, not an id. Being declared before the window, the
            // contract is destroyed after it.
            TAlquiler alquiler;
            alquiler.Cargar(inicio.idAlquiler);
            TFConceptosProgramadosParaInquilino d(padre);
            d.Inicializar(alquiler);
            // Unlike the credit shortcut of the current account, adding a concept does not replace
            // the window: the list still opens afterwards, and its own result decides the answer.
            if (inicio.agregar) d.AgregarConcepto();
            if (d.exec() != QDialog::Accepted) return std::nullopt;
            return TSinDatos{};
        });
    RegistroVentanas::RegistrarMDI<TFInformeConceptosProgramados>(QStringLiteral("TFInformeConceptosProgramados"));
    RegistroVentanas::RegistrarMDI<TFDeudaPorAlquiler>(QStringLiteral("TFDeudaPorAlquiler"));
    RegistroVentanas::RegistrarMDI<TFDepositosDeAlquiler>(QStringLiteral("TFDepositosDeAlquiler"));
}
}
