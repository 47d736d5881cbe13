/*
 * Offers the export of the filtered properties to an XML file from a small modal dialog. Abrir
 * hands over the filter and runs the dialog; its button asks for a path, writes the file and
 * reports the result.
 */
#include "clients/windows/InmueblesToXml.h"
#include "widgets/Impresion.h"
#include "widgets/Mensajes.h"
#include <QDir>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFInmueblesToXml::TFInmueblesToXml(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Exportar a XML"));
    // The base's button bar is hidden, so the close action gets a button of its own below.
    TBBotones->hide();
    AFormatoOLX = new QAction(QStringLiteral("Decargar en formato OLX"), this);
    connect(AFormatoOLX, &QAction::triggered, this, [this] { AFormatoOLXExecute(); });
    auto *boton = new QToolButton(Cuerpo());
    boton->setDefaultAction(AFormatoOLX);
    boton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *cerrar = new QToolButton(Cuerpo());
    cerrar->setDefaultAction(ACerrar);
    auto *v = new QVBoxLayout(Cuerpo());
    v->addWidget(boton);
    v->addWidget(cerrar, 0, Qt::AlignRight);
}

void TFInmueblesToXml::AFormatoOLXExecute()
{
    const QString ruta = Mensajes::GuardarComo(QStringLiteral("Exportar a XML"),
                                               QDir(Impresion::CarpetaDocumentos()).filePath(InmueblesToXml::NombrePropuesto),
                                               QStringLiteral("XML (*.xml)"), QStringLiteral("xml"));
    // An empty path ends the action without a message and leaves the dialog open.
    if (ruta.isEmpty()) return;
    try {
        // The export runs first, as its result feeds the message; if it throws, only the error
        // text is shown.
        Mensajes::Informacion(InmueblesToXml::MensajeExportados(InmueblesToXml::ExportarArchivo(m_filtro, ruta)));
    } catch (const std::exception &e) {
        Mensajes::Informacion(QStringLiteral("Error:") + QString::fromUtf8(e.what()));
    }
}

// The filter is set before exec because the export can be started only while the dialog runs. The
// dialog's result is ignored and the answer is always empty, so callers have nothing to act on.
std::optional<TSinDatos> TFInmueblesToXml::Abrir(QWidget *padre, const TInicioListadoInmuebles &inicio)
{
    TFInmueblesToXml d(padre);
    d.Inicializar(inicio.filtro);
    d.exec();
    return std::nullopt;
}
