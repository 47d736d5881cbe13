/*
 * Builds and fills the dialog that lists a failure's text on one tab and two remedies on tabs of
 * their own. The constructor creates the three tabs up front and hides the two remedies; later
 * code only switches their visibility, so the tab positions stay fixed. Mostrar runs the whole
 * sequence: construct, Llenar, then a blocking exec. AbrirGuiaInstalacion stands apart from the
 * dialog and is reached from the link on the blocked-download tab as well as by outside callers.
 */
#include "TFErrores.h"
#include "Launcher.h"
#include "widgets/Mensajes.h"
#include "base/Direcciones.h"
#include "base/Rutas.h"
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The label is created without a parent; it gets an owner when Pagina or the constructor puts it
// in a layout that belongs to a widget.
QLabel *Etiqueta(const QString &texto, bool negrita = false)
{
    auto *l = new QLabel(texto);
    l->setWordWrap(true);
    if (negrita) l->setStyleSheet(QStringLiteral("font-weight: bold"));
    return l;
}

// The page's layout takes ownership of the controls, and addTab later takes the page. The closing
// stretch absorbs spare height, so the controls stay together at the top of a tab as tall as the
// error list.
QWidget *Pagina(const QList<QWidget *> &controles)
{
    auto *p = new QWidget;
    auto *v = new QVBoxLayout(p);
    for (QWidget *c : controles) v->addWidget(c);
    v->addStretch();
    return p;
}
}

TFErrores::TFErrores(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFErrores"));
    setWindowTitle(QStringLiteral("Errores de actualización"));
    // Qt::CustomizeWindowHint drops the default title bar hints, so each wanted one has to be
    // listed. There is no maximize hint, in keeping with the fixed size set below.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto *raiz = new QVBoxLayout(this);
    // The window follows the layout's size hint and can't be resized by hand, so the minimum size
    // given to mmErrores below is what sets its width.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    lblEncabezado = Etiqueta(QStringLiteral("Se han detectado los siguientes errores..."), true);
    raiz->addWidget(lblEncabezado);

    pcSolapas = new QTabWidget;
    mmErrores = new QPlainTextEdit;
    mmErrores->setReadOnly(true);
    mmErrores->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Wide enough for a separator line (161 hyphens) to fit on one line.
    const int ancho = mmErrores->fontMetrics().horizontalAdvance(QString(161, u'-'));
    // The scroll bar is always shown, so its width is added to the text's, plus 24 pixels of
    // slack. With hyphens 5 pixels wide and a bar of 15, that gives 805 + 15 + 24 = 844.
    mmErrores->setMinimumSize(ancho + mmErrores->verticalScrollBar()->sizeHint().width() + 24, 340);
    // The addTab calls must keep the order of the enum in the class: SolapaErrores is 0,
    // SolapaPermisos 1 and SolapaBloqueo 2. Those values are used as tab indexes, so a tab
    // inserted between them would make the visibility methods act on the wrong page.
    pcSolapas->addTab(mmErrores, QStringLiteral("Errores detectados"));

    const QString carpeta = QDir::toNativeSeparators(Rutas::CarpetaInstalacion());
    pcSolapas->addTab(Pagina({Etiqueta(QStringLiteral(
                                  "Varentis se instala en la carpeta «%1», junto con Launcher.ini y Alias.ini. El usuario que "
                                  "ejecuta el actualizador necesita permiso de escritura en esa carpeta y en esos archivos.")
                                  .arg(carpeta)),
                              Etiqueta(QStringLiteral("Pida a quien administra el equipo que le dé ese permiso (por ejemplo, que la "
                                                   "carpeta pertenezca a su usuario) y vuelva a ejecutar el actualizador."))}),
                      TextosLauncher::SolapaPermisos);

    // The href is only a token. QLabel emits linkActivated instead of opening the link itself
    // unless told otherwise, and the lambda ignores the token and opens the configured address.
    auto *guia = new QLabel(QStringLiteral("<a href=\"guia\">Ingresar a la  guía de Instalación de Varentis</a>"));
    guia->setObjectName(QStringLiteral("lblGuia"));
    guia->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(guia, &QLabel::linkActivated, this, [] { AbrirGuiaInstalacion(); });
    pcSolapas->addTab(Pagina({Etiqueta(TextosLauncher::Bloqueo), Etiqueta(QStringLiteral("Solución rápida:"), true),
                              Etiqueta(QStringLiteral("Pida a quien administra su red que permita la descarga desde el servidor de "
                                                   "Varentis y vuelva a actualizar Varentis.")),
                              Etiqueta(QStringLiteral("Solución recomendada:"), true),
                              Etiqueta(QStringLiteral("Seguir el instructivo para instalar Varentis correctamente configurando su red:")),
                              guia}),
                      TextosLauncher::SolapaBloqueo);
    raiz->addWidget(pcSolapas);

    auto *cerrar = new QPushButton(QStringLiteral("Cerrar"));
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    raiz->addWidget(cerrar, 0, Qt::AlignRight);

    // Both remedies start hidden, so a caller that only uses AgregarLinea shows just the error
    // list. A hidden tab keeps its index.
    MostrarSolapaAdministrador(false);
    MostrarSolapaAntivirus(false);
    pcSolapas->setCurrentIndex(SolapaErrores);
}

void TFErrores::AgregarLinea(const QString &texto) { mmErrores->appendPlainText(texto); }

void TFErrores::MostrarSolapaAdministrador(bool visible) { pcSolapas->setTabVisible(SolapaPermisos, visible); }

void TFErrores::MostrarSolapaAntivirus(bool visible) { pcSolapas->setTabVisible(SolapaBloqueo, visible); }

QString TFErrores::Texto() const { return mmErrores->toPlainText(); }

// Lines are appended to what the list already holds, nothing is cleared first, while the
// visibility of both remedy tabs is set anew from this failure. The two conditions are
// independent, so both tabs, one or neither may show.
void TFErrores::Llenar(const TFallo &fallo)
{
    for (const QString &l : LineasDeError(fallo)) AgregarLinea(l);
    MostrarSolapaAdministrador(EsFalloDeEscritura(fallo));
    MostrarSolapaAntivirus(fallo.conexionCerrada);
    pcSolapas->setCurrentIndex(SolapaErrores);
}

void TFErrores::Mostrar(const TFallo &fallo, QWidget *parent)
{
    TFErrores f(parent);
    f.Llenar(fallo);
    f.exec();
}

void AbrirGuiaInstalacion()
{
    // Only a web address: the setting must not start some other handler.
    const QUrl url = Direcciones::UrlSegura(ConfigLauncher::UrlGuiaInstalacion(), Direcciones::TUso::Web);
    // An address refused by UrlSegura is invalid and never reaches openUrl; that case and a failed
    // open both fall through to the warning.
    if (url.isValid() && QDesktopServices::openUrl(url)) return;
    const QString sitio = ConfigLauncher::SitioWeb();
    // The sentence ends in a full stop when no web site is configured, otherwise in a colon
    // followed by the site.
    Mensajes::Advertencia(QStringLiteral("No se pudo acceder al link de la guía de instalación. Por favor ingrese al sitio web de Varentis") +
                          (sitio.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + sitio));
}
