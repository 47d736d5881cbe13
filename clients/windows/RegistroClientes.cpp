#include "clients/windows/ImagenesAPublicar.h"
#include "clients/windows/RegistroClientes.h"
#include "windows/RegistroVentanas.h"
#include "windows/SendMail.h"
#include "clients/windows/Agenda.h"
#include "clients/windows/AgendaComercial.h"
#include "clients/windows/AtributosDinamicosABM.h"
#include "clients/windows/BuscarInmueble.h"
#include "clients/windows/BuscarPersona.h"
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

namespace {
// The mode letter of a dialog's start values ('A' when none is given).
QChar ModoDe(const QVariantMap &inicio)
{
    const QString modo = inicio.value(QStringLiteral("modo")).toString();
    return modo.isEmpty() ? QChar(u'A') : modo.at(0);
}
}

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
    // The property picker for other subsystems. Start values: "criterios" (a
    // TFiltrosInmuebles; the defaults when absent), "idEstado", "idOperacion",
    // "soloVenta" (only the sale operations' rows), and "codigo" with "modo":
    // a code found directly answers without showing the picker. Answer:
    // "idInmueble", "idOperacion" (-1 for a row without one) and "codigo".
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFBuscarInmueble"),
                                       [](QWidget *padre, const QVariantMap &inicio) -> std::optional<QVariantMap> {
        TFBuscarInmueble b(padre);
        const QVariant criterios = inicio.value(QStringLiteral("criterios"));
        b.SetCriterios(criterios.canConvert<TFiltrosInmuebles>() ? criterios.value<TFiltrosInmuebles>() : GetCriteriosPorDefecto());
        if (inicio.contains(QStringLiteral("idEstado"))) b.SetIdEstado(inicio.value(QStringLiteral("idEstado")).toInt());
        if (inicio.contains(QStringLiteral("idOperacion"))) b.SetIdOperacion(inicio.value(QStringLiteral("idOperacion")).toInt());
        if (inicio.value(QStringLiteral("soloVenta")).toBool()) b.FiltrarOperacionesDeVenta();
        const QString codigo = inicio.value(QStringLiteral("codigo")).toString().trimmed();
        const QString modo = inicio.value(QStringLiteral("modo")).toString();
        const bool directo = !codigo.isEmpty()
                             && b.BuscarPorCodigo(codigo, b.GetCriterios().idEstado, modo.isEmpty() ? QChar(u'X') : modo.at(0));
        if (!directo && b.exec() != QDialog::Accepted) return std::nullopt;
        return QVariantMap{{QStringLiteral("idInmueble"), b.Inmueble().idInmueble},
                           {QStringLiteral("idOperacion"), b.GetIdOperacion()},
                           {QStringLiteral("codigo"), b.Inmueble().GetCodigo()}};
    });
    RegistroVentanas::RegistrarMDI<TFImagenesAPublicar>(QStringLiteral("TFImagenesAPublicar"));
    RegistroVentanas::Registrar(QStringLiteral("TFPersonaABM"), [](TFModuleMain &principal) {
        TFPersonaABM d(&principal);
        d.Inicializar(u'A', -1, QStringLiteral("Persona"));
        return d.exec() == QDialog::Accepted;
    });
    RegistroVentanas::Registrar(QStringLiteral("TFInmuebleABM"), [](TFModuleMain &principal) {
        TFInmuebleABM d(&principal);
        d.Inicializar(u'A', -1);
        return d.exec() == QDialog::Accepted;
    });
    // The dialogs other subsystems open with start values (see RegistroVentanas.h).
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFInmuebleABM"),
                                       [](QWidget *padre, const QVariantMap &inicio) -> std::optional<QVariantMap> {
        TFInmuebleABM d(padre);
        d.Inicializar(ModoDe(inicio),
                      inicio.value(QStringLiteral("idInmueble"), -1).toInt());
        // The opener says whether the property's operations may be changed or removed.
        if (inicio.contains(QStringLiteral("operaciones"))) d.MostrarBotonesOperaciones(inicio.value(QStringLiteral("operaciones")).toBool());
        const int r = d.exec();
        // "Modificar" pressed in the detail view: the opener reopens it to change.
        if (r == TFInmuebleABM::mrRetry) return QVariantMap{{QStringLiteral("modificar"), true}};
        if (r != QDialog::Accepted) return std::nullopt;
        return QVariantMap{{QStringLiteral("idInmueble"), d.Dm()->IdInmueble()}, {QStringLiteral("codigo"), d.GetCodigo()}};
    });
    // The sheet layouts: their presence shows the editor's print button.
    // It is printed from the editor only; opened by name it does nothing.
    RegistroVentanas::Registrar(QStringLiteral("TFImpresionInmueble"), [](TFModuleMain &) { return false; });
    // The property list opens the ads export and the printed list with its
    // filter as start values (see TFiltroListadoInmuebles::DesdeMapa); the
    // list's "pdf" start value asks for the PDF file instead of the preview.
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFInmueblesToXml"),
                                       [](QWidget *padre, const QVariantMap &inicio) -> std::optional<QVariantMap> {
        TFInmueblesToXml d(padre);
        d.Inicializar(TFiltroListadoInmuebles::DesdeMapa(inicio));
        d.exec();
        return std::nullopt;
    });
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFListaInmueblesInmToPDF"),
                                       [](QWidget *padre, const QVariantMap &inicio) -> std::optional<QVariantMap> {
        Impresion::ConAvisoDeError([&] {
            TFListaInmueblesInmToPDF r;
            r.Inicializar(TFiltroListadoInmuebles::DesdeMapa(inicio));
            if (!inicio.value(QStringLiteral("pdf")).toBool()) {
                Impresion::VistaPrevia(r.Preparar(), padre);
                return;
            }
            const QString ruta = Impresion::ElegirArchivoPdf(r.nombreArchivo);
            if (!ruta.isEmpty()) GuardarPDF(r, ruta);
        });
        return std::nullopt;
    });
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFPersonaABM"),
                                       [](QWidget *padre, const QVariantMap &inicio) -> std::optional<QVariantMap> {
        TFPersonaABM d(padre);
        d.Inicializar(ModoDe(inicio),
                      inicio.value(QStringLiteral("idPersona"), -1).toInt(), inicio.value(QStringLiteral("titulo")).toString());
        const int r = d.exec();
        if (r == TFPersonaABM::mrRetry) return QVariantMap{{QStringLiteral("modificar"), true}};
        if (r != QDialog::Accepted) return std::nullopt;
        return QVariantMap{{QStringLiteral("idPersona"), d.GetIdPersona()}};
    });
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFBuscarPersona"),
                                       [](QWidget *padre, const QVariantMap &inicio) -> std::optional<QVariantMap> {
        TFBuscarPersona b(padre);
        const QString rol = inicio.value(QStringLiteral("tipoPersona"), QStringLiteral("ALL")).toString();
        b.SetTipoPersona(rol);
        if (inicio.contains(QStringLiteral("titulo"))) b.setWindowTitle(inicio.value(QStringLiteral("titulo")).toString());
        const int id = inicio.value(QStringLiteral("idPersona"), 0).toInt();
        if (!(id > 0 && b.BuscarPorId(id, rol)) && b.exec() != QDialog::Accepted) return std::nullopt;
        return QVariantMap{{QStringLiteral("idPersona"), b.Persona().idPersona}};
    });
    RegistrarSolicitudes();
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
        d.Inicializar(u'A', 0);
        return d.exec() == QDialog::Accepted;
    });
    RegistroVentanas::Registrar(QStringLiteral("TFAlarmasActivasSeguimientos"), [](TFModuleMain &principal) {
        TFAlarmasActivasSeguimientos d(&principal);
        d.Inicializar();
        d.exec();
        return false;
    });
    RegistroVentanas::Registrar(QStringLiteral("MostrarRecordatorios"), [](TFModuleMain &principal) {
        TFAlarmasActivasSeguimientos d(&principal);
        d.Inicializar();
        if (!d.TieneRecordatorios()) return false;
        d.exec();
        return true;
    });
    // {"modo": 'A' | 'M' | 'D', "id": request}; answer "id" when saved.
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFSolicitudABM"),
                                       [](QWidget *padre, const QVariantMap &e) -> std::optional<QVariantMap> {
        TFSolicitudABM d(padre);
        const QString modo = e.value(QStringLiteral("modo"), QStringLiteral("A")).toString();
        d.Inicializar(modo.isEmpty() ? u'A' : modo.at(0), e.value(QStringLiteral("id")).toInt());
        if (d.exec() != QDialog::Accepted) return std::nullopt;
        return QVariantMap{{QStringLiteral("id"), d.IdSolicitud()}};
    });
    // {"criterios": the property's TFiltrosInmuebles (type, place, features,
    // attribute values), "codigo": the property's code}.
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFBuscarSolicitudes"),
                                       [](QWidget *padre, const QVariantMap &e) -> std::optional<QVariantMap> {
        TFBuscarSolicitudes d(padre);
        d.SetCriterios(e.value(QStringLiteral("criterios")).value<TFiltrosInmuebles>());
        d.SetCodigoInmueble(e.value(QStringLiteral("codigo")).toString());
        d.AbrirConCriterios();
        d.exec();
        return std::nullopt;
    });
    // A new value a request asks for; salida: the row the request editor keeps.
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFAtributoDinamicoDeSolicitudABM"),
                                       [](QWidget *padre, const QVariantMap &) -> std::optional<QVariantMap> {
        TFAtributoDinamicoDeSolicitudABM d(padre);
        if (!d.Inicializar(u'A') || d.exec() != QDialog::Accepted) return std::nullopt;
        const TValorAtributoDinamico &v = d.GetAtributo();
        QVariantMap s = v.ValoresParaGuardar();
        s.insert(QStringLiteral("idAtributoDinamico"), v.AtributoDinamico.idAtributoDinamico);
        s.insert(QStringLiteral("descAtributo"), v.AtributoDinamico.descAtributo);
        s.insert(QStringLiteral("Valor"), v.GetValorComoTexto());
        s.insert(QStringLiteral("descValor"), v.descValor);
        return s;
    });
}
