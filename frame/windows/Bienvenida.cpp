/*
 * Shows the welcome dialog: four first steps, each with a link to its video, a link to further
 * videos, and a check box that decides whether the dialog appears at login. The links end in
 * AbrirVideo(), which joins a path from RutasVideos() to the configured web address and hands it
 * to the desktop. The check box writes its state to the session's company and to storage at once,
 * so closing the dialog has nothing left to save.
 */
#include "windows/Bienvenida.h"
#include "base/Error.h"
#include "base/Fabricante.h"
#include "db/Consulta.h"
#include "session/AjustesUsuario.h"
#include "session/Globales.h"
#include "widgets/Escritorio.h"
#include "widgets/EtiquetaEnlace.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

// The order is part of the contract: the constructor pairs entries 0 to 3 with its four steps and
// uses entry 4 for "Ver más videos". A fifth step would go before the last entry, and both the
// loop's limit and the index 4 would have to move with it.
QStringList TFBienvenida::RutasVideos()
{
    return {QStringLiteral("/Ayuda/Videos/Configuracion/Configuracion_player.html"),
            QStringLiteral("/Ayuda/Videos/AltaInmueble/AltaInmueble_player.html"),
            QStringLiteral("/Ayuda/Videos/AltaContrato/AltaContrato_player.html"),
            QStringLiteral("/Ayuda/Videos/DetallePagos/DetallePagos_player.html"),
            QStringLiteral("/Ayuda/Videos/index.html")};
}

TFBienvenida::TFBienvenida(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setObjectName(QStringLiteral("FBienvenida"));
    SetTitulo(QStringLiteral("Bienvenida a Varentis"));
    setWindowTitle(Titulo());
    // The "Cerrar" button made at the end stands in for the hidden bar; it calls reject(), so
    // closing the dialog this way never counts as accepted.
    TBBotones->hide();
    auto *l = new QVBoxLayout(Cuerpo());
    auto *gracias = new QLabel(QStringLiteral("¡Gracias por utilizar Varentis!"), Cuerpo());
    gracias->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    l->addWidget(gracias);
    l->addWidget(new QLabel(QStringLiteral("Guía de primeros pasos en videos"), Cuerpo()));
    struct TPaso { const char *paso, *titulo, *texto; };
    const TPaso pasos[] = {
        {"Paso 1", "Configuración inicial:", "Le recomendamos un vistazo rápido por la configuración inicial del sistema. "},
        {"Paso 2", "Cómo cargar un inmueble:",
         "En este video mostraremos paso a paso cómo agregar una nueva propiedad a su cartera de Inmuebles. "},
        {"Paso 3", "Cómo cargar un contrato de locación:",
         "En este video mostraremos paso a paso cómo agregar un nuevo contrato de alquiler al sistema.  "},
        {"Paso 4", "Visualizar detalle de pagos de un contrato:",
         "En este video mostraremos lo sencillo y eficiente que es seguir los pagos de un contrato de alquiler con Varentis.   "},
    };
    const QStringList rutas = RutasVideos();
    auto *grilla = new QGridLayout;
    auto enlace = [this](const QString &texto, const QString &ruta) {
        auto *e = new TEtiquetaEnlace(texto, Cuerpo());
        e->setStyleSheet(QStringLiteral("color: #1a4f9c; text-decoration: underline;"));
        // The path is captured by value: the parameter is a reference that is gone by the time the
        // user clicks.
        connect(e, &TEtiquetaEnlace::Clic, this, [this, ruta] { AbrirVideo(ruta); });
        return e;
    };
    for (int i = 0; i < 4; ++i) {
        // The three texts are replaced in one pass, so a "%1" inside one of them would not be
        // taken for a marker. Only the third is escaped for HTML; the step and its title must stay
        // free of markup characters.
        auto *texto = new QLabel(QStringLiteral("<b>%1</b> %2<br>%3").arg(QString::fromUtf8(pasos[i].paso),
                                                                          QString::fromUtf8(pasos[i].titulo),
                                                                          QString::fromUtf8(pasos[i].texto).toHtmlEscaped()),
                                 Cuerpo());
        texto->setWordWrap(true);
        grilla->addWidget(texto, i, 0);
        grilla->addWidget(enlace(QStringLiteral("ver el video"), rutas[i]), i, 1);
    }
    l->addLayout(grilla);
    l->addWidget(enlace(QStringLiteral("Ver más videos"), rutas[4]));
    CBMostrar = new QCheckBox(QStringLiteral("Siempre mostrar esta ventana al ingresar al sistema."), Cuerpo());
    CBMostrar->setObjectName(QStringLiteral("CBMostrar"));
    // With no current company the box starts unchecked.
    CBMostrar->setChecked(EmpresaActual() && EmpresaActual()->mostrarBienvenida);
    // Uses clicked and not toggled, so the setChecked() above, or any other made from code, does
    // not write to storage.
    connect(CBMostrar, &QCheckBox::clicked, this, [this] { CBMostrarClick(); });
    l->addWidget(CBMostrar);
    auto *cerrar = new QPushButton(QStringLiteral("Cerrar"), Cuerpo());
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    l->addWidget(cerrar, 0, Qt::AlignRight);
}

// The session changes before the save. If the save throws, the user is warned, while the box and
// the session keep the new choice.
void TFBienvenida::CBMostrarClick()
{
    const bool mostrar = CBMostrar->isChecked();
    if (EmpresaActual()) EmpresaActual()->mostrarBienvenida = mostrar;
    try {
        GuardarMostrarBienvenida(UsuarioActual.idEmpresa, mostrar);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

void TFBienvenida::AbrirVideo(const QString &ruta)
{
    // The videos live on the maker's site: without its address there is
    // nothing to open, and the user learns which setting gives it.
    if (Fabricante::UrlWeb().trimmed().isEmpty()) {
        MensajeInformacion(Fabricante::NoConfigurado(QStringLiteral("la dirección de los videos de ayuda"), QStringLiteral("UrlFabricante")));
        return;
    }
    // The paths begin with a slash and are appended as they are, with no separator added. If the
    // page cannot be opened, the message gives the user the address to visit by hand.
    if (!Escritorio::AbrirEnlace(Fabricante::UrlWeb() + ruta))
        MensajeInformacion(QStringLiteral("No fue posible acceder al link relacionado, por favor ingrese a ") + Fabricante::UrlWeb()
                           + QStringLiteral(" para más información"));
}
