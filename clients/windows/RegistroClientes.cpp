#include "clients/windows/ImagenesAPublicar.h"
#include "clients/windows/RegistroClientes.h"
#include "windows/RegistroVentanas.h"
#include "windows/SendMail.h"
#include "clients/windows/Agenda.h"
#include "clients/windows/AgendaComercial.h"
#include "clients/windows/AtributosDinamicosABM.h"
#include "clients/windows/BuscarPersona.h"
#include "clients/windows/InformeSeguimientosPersonas.h"
#include "clients/windows/ImpresionInmueble.h"
#include "clients/windows/InmuebleABM.h"
#include "clients/windows/InmueblesToXml.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"
#include "clients/windows/ListadoPersonasABM.h"
#include "clients/windows/PersonaABM.h"
#include "clients/windows/ProfesionesABM.h"
#include "clients/windows/GastosFijosGenericosABM.h"
#include "clients/windows/TiposInmueblesABM.h"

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
        if (d.exec() != QDialog::Accepted) return std::nullopt;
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
        if (d.exec() != QDialog::Accepted) return std::nullopt;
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
    TFSendMail::SetBuscadorDestinatario([](QWidget *padre) {
        TFBuscarPersona b(padre);
        if (b.exec() != QDialog::Accepted) return QString();
        return b.Persona().email;
    });
}
