/*
 * Builds the notice that tells the user the main data server is under repair and offers two ways
 * on: work read-only or wait. Each button triggers an action, and the action runs a virtual
 * handler that closes the dialog as accepted or rejected. That result is the only trace of the
 * choice: nothing here puts the session in read-only mode. The details link opens the service
 * status page and leaves the dialog open.
 */
#include "windows/AvisoMantenimientoServer.h"
#include "widgets/Escritorio.h"
#include "base/Fabricante.h"
#include "widgets/Mensajes.h"
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

TFAvisoMantenimientoServer::TFAvisoMantenimientoServer(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Mantenimiento de servidores"));
    SetTitulo(QStringLiteral("Mantenimiento no programado de servidores en curso"));
    // The two buttons built below close the dialog, so the base's button bar is hidden.
    TBBotones->hide();
    auto *l = new QVBoxLayout(Cuerpo());
    l->setContentsMargins(16, 12, 16, 12);
    auto *titulo = new QLabel(QStringLiteral("Aviso Importante!"), Cuerpo());
    titulo->setStyleSheet(QStringLiteral("color: red; background: white; font-size: 16pt; font-weight: bold;"));
    l->addWidget(titulo);
    for (const char16_t *linea :
         {u"Estimado usuari@, ",
          u"Le informamos que estamos solucionando un problema registrado en el servidor de datos principal.  ",
          u"Por el momento sólo le podemos brindar acceso de lectura a sus datos actualizados al día de ayer. ",
          u"En la brevedad el servicio será restablecido y podrá trabajar normalmente.",
          u"Esperamos sepan disculpar las molestias ocasionadas."}) {
        auto *texto = new QLabel(QString::fromUtf16(linea), Cuerpo());
        texto->setWordWrap(true);
        l->addWidget(texto);
    }
    // The "#" is a dummy target that only makes the label emit linkActivated; the real address is
    // looked up when the link is used.
    LAyudaPersonas = new QLabel(QStringLiteral("<a href=\"#\">ver detalles del problema</a>"), Cuerpo());
    LAyudaPersonas->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    l->addWidget(LAyudaPersonas);
    // The buttons copy these captions once, below, so a later setText on an action would not reach
    // its button.
    ATrabajarReadOnly = new QAction(QStringLiteral("Entendido, ingresar en modo lectura"), this);
    AEsperar = new QAction(QStringLiteral("Gracias, prefiero esperar que se normalice el servicio"), this);
    BTrabajarReadOnly = new QPushButton(ATrabajarReadOnly->text(), Cuerpo());
    BEsperar = new QPushButton(AEsperar->text(), Cuerpo());
    l->addSpacing(8);
    l->addWidget(BTrabajarReadOnly);
    l->addWidget(BEsperar);
    connect(BTrabajarReadOnly, &QPushButton::clicked, ATrabajarReadOnly, &QAction::trigger);
    connect(BEsperar, &QPushButton::clicked, AEsperar, &QAction::trigger);
    // The lambdas call virtual methods, so a subclass's override runs without connecting again.
    connect(ATrabajarReadOnly, &QAction::triggered, this, [this] { ATrabajarReadOnlyExecute(); });
    connect(AEsperar, &QAction::triggered, this, [this] { AEsperarExecute(); });
    connect(LAyudaPersonas, &QLabel::linkActivated, this, [this] { LAyudaPersonasClick(); });
}

void TFAvisoMantenimientoServer::Inicializar() { resize(560, 360); }

void TFAvisoMantenimientoServer::ATrabajarReadOnlyExecute() { accept(); }

void TFAvisoMantenimientoServer::AEsperarExecute() { reject(); }

void TFAvisoMantenimientoServer::LAyudaPersonasClick()
{
    // The address comes from a setting: when it is empty the user is told which one to fill in,
    // and no browser is tried.
    const QString estado = Fabricante::UrlEstadoServicio();
    if (estado.isEmpty())
        return Mensajes::Informacion(Fabricante::NoConfigurado(QStringLiteral("la página del estado de los servicios"),
                                                               QStringLiteral("UrlEstadoServicio")));
    if (!Escritorio::AbrirUrl(QUrl(estado)))
        Mensajes::Informacion(QStringLiteral("No fue posible acceder al portal, ")
                              + Fabricante::Indicacion(QStringLiteral("por favor ingrese a %1 para más información")));
}
