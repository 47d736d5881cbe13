/*
 * The constructor builds the rows empty, and Completar fills them from the session, the company
 * parameters and the maker's data at each show. The link handlers read the label texts when
 * clicked, so they follow whatever the last filling put there.
 */
#include "windows/AcercaDe.h"
#include "widgets/Colocacion.h"
#include "widgets/EtiquetaEnlace.h"
#include "widgets/Escritorio.h"
#include "base/Fabricante.h"
#include "widgets/FormBase.h"
#include "session/DM_Login.h"
#include "session/Globales.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QVBoxLayout>

QString TFAcercaDe::VersionPrograma(const QString &informada)
{
    // Without the Launcher's record the program names the version it was built as.
    const QString v = informada.trimmed();
    return v.isEmpty() || v == QLatin1String("0.0.0.0") ? QStringLiteral(HALVORIN_VERSION) : v;
}

namespace {
QLabel *Valor(const char *nombre, QWidget *padre)
{
    auto *l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    // Selectable, so that the user can copy a version or an address out of the box.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}
}

TFAcercaDe::TFAcercaDe(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FAcercaDe"));
    setWindowTitle(QStringLiteral("Acerca de Varentis"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    auto *raiz = new QHBoxLayout(this);
    Imagen = new TEtiquetaEnlace(QString(), this);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setPixmap(QIcon(QStringLiteral(":/iconos/help-about.png")).pixmap(64, 64));
    Imagen->setAlignment(Qt::AlignTop);
    raiz->addWidget(Imagen);
    // Kept in a member because Completar needs the layout to find the caption of each link row.
    auto *datos = m_datos = new QFormLayout;
    LServidor = Valor("LServidor", this);
    lbVersion = Valor("lbVersion", this);
    LVersionExe = Valor("LVersionExe", this);
    LMac = Valor("LMac", this);
    datos->addRow(QStringLiteral("Servidor:"), LServidor);
    datos->addRow(QStringLiteral("Versión Base de datos:"), lbVersion);
    datos->addRow(QStringLiteral("Versión ejecutable:"), LVersionExe);
    datos->addRow(QStringLiteral("Dirección MAC:"), LMac);
    LWeb = new TEtiquetaEnlace(QString(), this);
    LWeb->setObjectName(QStringLiteral("LWeb"));
    LMail = new TEtiquetaEnlace(QString(), this);
    LMail->setObjectName(QStringLiteral("LMail"));
    for (QLabel *l : {static_cast<QLabel *>(LWeb), static_cast<QLabel *>(LMail)}) l->setStyleSheet(QStringLiteral("color: #1a4f9c;"));
    datos->addRow(QStringLiteral("Web:"), LWeb);
    datos->addRow(QStringLiteral("E-mail:"), LMail);
    raiz->addLayout(datos, 1);
    connect(Imagen, &TEtiquetaEnlace::Clic, this, &QDialog::accept);
    // The text is read at the click, not captured here, where the label is still empty.
    connect(LWeb, &TEtiquetaEnlace::Clic, this, [this] { Escritorio::AbrirEnlace(LWeb->text()); });
    connect(LMail, &TEtiquetaEnlace::Clic, this, [this] { Escritorio::EscribirA(LMail->text()); });
    ControlSkin::AplicarEsquemaColores(this);
}

void TFAcercaDe::Completar()
{
    LServidor->setText(Sesion::EstadoServidor);
    lbVersion->setText(ParametrosEmpresa.versionInstalada);
    LVersionExe->setText(VersionPrograma(ParametrosEmpresa.VersionEjecutable));
    // A function set in DireccionMAC replaces the lookup altogether; even an empty result from it
    // is shown as no card found, without trying GetDireccionMAC.
    const QString mac = DireccionMAC ? DireccionMAC() : GetDireccionMAC();
    LMac->setText(mac.isEmpty() ? QStringLiteral("(no se detectó ninguna placa de red)") : mac);
    LWeb->setText(Fabricante::UrlWeb());
    LMail->setText(Fabricante::Mail());
    // An address not set in the installation leaves no empty link behind.
    for (QLabel *l : {static_cast<QLabel *>(LWeb), static_cast<QLabel *>(LMail)}) {
        // Decided from the text at each filling, so a row hidden once returns when its address is
        // set. Testing isVisible would not do, since before the dialog is on screen it is false
        // for its children.
        l->setVisible(!l->text().isEmpty());
        // The caption is a separate widget made by addRow; hiding only the field would leave
        // "Web:" standing alone.
        if (QWidget *etiqueta = m_datos->labelForField(l)) etiqueta->setVisible(!l->text().isEmpty());
    }
}

void TFAcercaDe::showEvent(QShowEvent *e)
{
    // Filled first, so the box is not centred with the texts of the previous show.
    Completar();
    QDialog::showEvent(e);
    Colocacion::Centrar(this);
}

// A click on the panel (anywhere but a link) closes the box.
void TFAcercaDe::mouseReleaseEvent(QMouseEvent *e)
{
    // Qt hands a release that a child ignores up to its parent, so a click on a caption such as
    // "Servidor:" arrives here too.
    QDialog::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) accept();
}
