/*
 * Connects window names and dialog ids to the code that opens them. Registrar fills the registry,
 * RegistrarSolicitudes adds the request windows, and the Abrir functions translate between plain
 * start and answer structures and the dialogs themselves. Such a function creates its dialog on
 * the stack, presets it, runs it modally and copies the result out before the dialog is destroyed.
 * An empty optional tells the caller that there is no result.
 */
#include "clients/windows/ImagenesAPublicar.h"
#include "clients/windows/RegistroClientes.h"
#include "windows/RegistroVentanas.h"
#include "windows/SendMail.h"
#include "clients/windows/Agenda.h"
#include "clients/windows/AgendaComercial.h"
#include "clients/windows/AtributosDinamicosABM.h"
#include "clients/windows/BuscarInmueble.h"
#include "clients/windows/BuscarPersona.h"
#include "clients/windows/FiltrosInmuebles.h"
#include "clients/windows/InformeSeguimientosPersonas.h"
#include "clients/windows/ImpresionInmueble.h"
#include "clients/windows/InmuebleABM.h"
#include "clients/windows/InmueblesABM.h"
#include "clients/windows/ListaDePreciosInmuebles.h"
#include "clients/windows/InmueblesToXml.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"
#include "clients/windows/ListadoPersonasABM.h"
#include "clients/windows/PersonaABM.h"
#include "clients/windows/ProfesionesABM.h"
#include "clients/windows/GastosFijosGenericosABM.h"
#include "clients/windows/TiposInmueblesABM.h"
#include "clients/windows/AlarmasActivasSeguimientos.h"
#include "clients/windows/AtributoDinamicoABM.h"
#include "clients/windows/BuscarSolicitudes.h"
#include "clients/windows/SolicitudABM.h"
#include "clients/windows/SolicitudesABM.h"

// Three kinds of entry are made here: MDI windows by class name, callbacks that receive the main
// window and return a bool, and typed dialogs that take a start structure and return an optional
// answer.
void RegistroClientes::Registrar()
{
    RegistroVentanas::RegistrarMDI<TFAgendaComercial>(QStringLiteral("TFAgendaComercial"));
    RegistroVentanas::RegistrarMDI<TFAgenda>(QStringLiteral("TFAgenda"));
    RegistroVentanas::RegistrarMDI<TFListadoPersonasABM>(QStringLiteral("TFListadoPersonasABM"));
    RegistroVentanas::RegistrarMDI<TFProfesionesABM>(QStringLiteral("TFProfesionesABM"));
    RegistroVentanas::RegistrarMDI<TFTiposInmueblesABM>(QStringLiteral("TFTiposInmueblesABM"));
    RegistroVentanas::RegistrarMDI<TFGastosFijosGenericosABM>(QStringLiteral("TFGastosFijosGenericosABM"));
    RegistroVentanas::RegistrarMDI<TFInformeSeguimientosPersonas>(QStringLiteral("TFInformeSeguimientosPersonas"));
    RegistroVentanas::RegistrarMDI<TFAtributosDinamicosABM>(QStringLiteral("TFAtributosDinamicosABM"));
    RegistroVentanas::RegistrarMDI<TFInmueblesABM>(QStringLiteral("TFInmueblesABM"));
    RegistroVentanas::RegistrarMDI<TFListaDePreciosInmuebles>(QStringLiteral("TFListaDePreciosInmuebles"));
    RegistroVentanas::RegistrarDialogo(DialogosClientes::BuscarInmueble, AbrirBuscarInmueble);
    RegistroVentanas::RegistrarMDI<TFImagenesAPublicar>(QStringLiteral("TFImagenesAPublicar"));
    RegistroVentanas::Registrar(QStringLiteral("TFPersonaABM"), [](TFModuleMain &principal) {
        TFPersonaABM d(&principal);
        // Alta creates a new person, so -1 is passed in place of an existing id.
        d.Inicializar(TModoPersonaABM::Alta, -1, QStringLiteral("Persona"));
        return d.exec() == QDialog::Accepted;
    });
    RegistroVentanas::Registrar(QStringLiteral("TFInmuebleABM"), [](TFModuleMain &principal) {
        TFInmuebleABM d(&principal);
        d.Inicializar(TModoInmuebleABM::Alta, -1);
        return d.exec() == QDialog::Accepted;
    });
    RegistroVentanas::RegistrarDialogo(DialogosClientes::InmuebleABM, &TFInmuebleABM::Abrir);
    // The sheet layouts: their presence shows the editor's print button.
    // It is printed from the editor only; opened by name it does nothing.
    RegistroVentanas::Registrar(QStringLiteral("TFImpresionInmueble"), [](TFModuleMain &) { return false; });
    RegistroVentanas::RegistrarDialogo(DialogosClientes::InmueblesToXml, &TFInmueblesToXml::Abrir);
    RegistroVentanas::RegistrarDialogo(DialogosClientes::ListaInmueblesPdf, &TFListaInmueblesInmToPDF::Abrir);
    RegistroVentanas::RegistrarDialogo(DialogosClientes::PersonaABM, AbrirPersonaABM);
    RegistroVentanas::RegistrarDialogo(DialogosClientes::BuscarPersona, AbrirBuscarPersona);
    RegistrarSolicitudes();
    // The lambda captures nothing, so it can be kept and called long after this function has
    // returned. Cancelling the search gives an empty recipient, and so does choosing a person
    // whose email is empty.
    TFSendMail::SetBuscadorDestinatario([](QWidget *padre) {
        TFBuscarPersona b(padre);
        if (b.exec() != QDialog::Accepted) return QString();
        return b.Persona().email;
    });
}

// The requests: the list, a new request, the reminders (always from the
// menu; on each activation of the main window only when some are due), and
// the dialogs other windows open by class name with their start values.
void RegistroClientes::RegistrarSolicitudes()
{
    RegistroVentanas::RegistrarMDI<TFSolicitudesABM>(QStringLiteral("TFSolicitudesABM"));
    RegistroVentanas::Registrar(QStringLiteral("TFSolicitudABM"), [](TFModuleMain &principal) {
        TFSolicitudABM d(&principal);
        d.Inicializar(TModoSolicitudABM::Alta, 0);
        return d.exec() == QDialog::Accepted;
    });
    RegistroVentanas::Registrar(QStringLiteral("TFAlarmasActivasSeguimientos"), [](TFModuleMain &principal) {
        TFAlarmasActivasSeguimientos d(&principal);
        d.Inicializar();
        d.exec();
        // Returns false whatever the user did in the dialog, unlike the next entry, whose result
        // says whether the reminders were shown.
        return false;
    });
    RegistroVentanas::Registrar(QStringLiteral("MostrarRecordatorios"), [](TFModuleMain &principal) {
        TFAlarmasActivasSeguimientos d(&principal);
        // Reminders must be loaded before TieneRecordatorios can answer. The dialog is built for
        // this test but stays invisible until exec, so nothing flashes up when none are due.
        d.Inicializar();
        if (!d.TieneRecordatorios()) return false;
        d.exec();
        return true;
    });
    RegistroVentanas::RegistrarDialogo(DialogosClientes::SolicitudABM, AbrirSolicitudABM);
    RegistroVentanas::RegistrarDialogo(DialogosClientes::BuscarSolicitudes, &TFBuscarSolicitudes::Abrir);
    RegistroVentanas::RegistrarDialogo(DialogosClientes::FiltrosInmuebles,
                                       [](QWidget *padre, const TInicioFiltrosInmuebles &inicio) -> std::optional<TRespuestaFiltrosInmuebles> {
                                           TFFiltrosInmuebles d(padre);
                                           d.Inicializar(inicio.criterios);
                                           if (d.exec() != QDialog::Accepted) return std::nullopt;
                                           // The filter is copied into the answer while the dialog
                                           // still exists.
                                           return TRespuestaFiltrosInmuebles{d.Filtro};
                                       });
    RegistroVentanas::RegistrarDialogo(DialogosClientes::AtributoDinamicoDeSolicitudABM,
                                       [](QWidget *padre, const TSinDatos &) -> std::optional<TValorAtributoDinamico> {
        TFAtributoDinamicoDeSolicitudABM d(padre);
        // When Inicializar returns false the dialog is not run at all, and the caller gets the
        // same empty result as for a cancel.
        if (!d.Inicializar(u'A') || d.exec() != QDialog::Accepted) return std::nullopt;
        return d.GetAtributo();
    });
}

std::optional<TRespuestaBuscarInmueble> RegistroClientes::AbrirBuscarInmueble(QWidget *padre, const TInicioBuscarInmueble &inicio)
{
    TFBuscarInmueble b(padre);
    // Criteria go in first, from the caller or else the defaults; the state, operation and sale
    // settings below are then applied on top. In the reverse order SetCriterios could overwrite
    // them.
    b.SetCriterios(inicio.criterios ? *inicio.criterios : GetCriteriosPorDefecto());
    if (inicio.idEstado) b.SetIdEstado(*inicio.idEstado);
    if (inicio.idOperacion) b.SetIdOperacion(*inicio.idOperacion);
    if (inicio.soloVenta) b.FiltrarOperacionesDeVenta();
    const QString codigo = inicio.codigo.trimmed();
    // A given code is tried without showing the dialog. The search uses the state from the
    // dialog's criteria, so it has to follow the setters above. A code of blanks counts as none
    // after trimming.
    const bool directo = !codigo.isEmpty()
                         && b.BuscarPorCodigo(codigo, b.GetCriterios().idEstado, inicio.soloDisponibles ? u'A' : u'X');
    // The dialog opens when there was no code or the direct search failed. Both the direct and the
    // interactive way leave the chosen property in b, so one return statement serves them.
    if (!directo && b.exec() != QDialog::Accepted) return std::nullopt;
    return TRespuestaBuscarInmueble{b.Inmueble().idInmueble, b.GetIdOperacion(), b.Inmueble().GetCodigo()};
}

std::optional<TRespuestaPersonaABM> RegistroClientes::AbrirPersonaABM(QWidget *padre, const TInicioPersonaABM &inicio)
{
    TFPersonaABM d(padre);
    d.Inicializar(inicio.modo, inicio.idPersona, inicio.titulo);
    const int r = d.exec();
    // This must be tested before the check for Accepted: mrRetry is 4 and Accepted is 1, so the
    // next line would turn a request to modify into a cancel. The answer then carries just the
    // modificar flag, and the caller has to open the editor again.
    if (r == TFPersonaABM::mrRetry) return TRespuestaPersonaABM{.modificar = true};
    if (r != QDialog::Accepted) return std::nullopt;
    // The id is read after Accepted, when the dialog has saved; for a new person this is how the
    // caller learns it.
    return TRespuestaPersonaABM{false, d.GetIdPersona()};
}

std::optional<TRespuestaBuscarPersona> RegistroClientes::AbrirBuscarPersona(QWidget *padre, const TInicioBuscarPersona &inicio)
{
    TFBuscarPersona b(padre);
    b.SetTipoPersona(inicio.tipoPersona);
    // An empty title leaves the dialog's own title in place.
    if (!inicio.titulo.isEmpty()) b.setWindowTitle(inicio.titulo);
    // The dialog is skipped when a positive id is found for that person type. With id 7 found, 7's
    // person is returned at once; with 7 not found, or with id 0, the user has to choose.
    if (!(inicio.idPersona > 0 && b.BuscarPorId(inicio.idPersona, inicio.tipoPersona)) && b.exec() != QDialog::Accepted)
        return std::nullopt;
    return TRespuestaBuscarPersona{b.Persona().idPersona};
}

std::optional<TRespuestaSolicitudABM> RegistroClientes::AbrirSolicitudABM(QWidget *padre, const TInicioSolicitudABM &inicio)
{
    TFSolicitudABM d(padre);
    d.Inicializar(inicio.modo, inicio.idSolicitud);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    // Read after acceptance, so a cancelled request yields no id.
    return TRespuestaSolicitudABM{d.IdSolicitud()};
}

