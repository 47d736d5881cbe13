/*
 * Shows a list of messages in a read-only memo inside a modal dialog. Instalar hands the message
 * service a function that builds one of these windows for each list, fills it and waits until it
 * is closed. A link to a solution is optional, and its button stays hidden until SetLinkSolucion
 * is called.
 */
#include "widgets/TFMensajes.h"
#include "widgets/Mensajes.h"
#include "widgets/AyudaEscritorio.h"
#include "widgets/Escritura.h"
#include <QLabel>
#include <QStyle>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

TFMensajes::TFMensajes(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Atención"));
    Escritura::NoEscribe(AAceptar); // only closes the list of errors
    SetTitulo(QStringLiteral("Se han detectado los siguientes errores..."));
    TBBotones->setVisible(false);
    Memo1 = new QPlainTextEdit(Cuerpo());
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("background: #EEEEEE; font-weight: bold;"));
    auto *l = new QVBoxLayout(Cuerpo());
    l->addWidget(Memo1);
    auto *ToolBar1 = new QToolBar(Cuerpo());
    ToolBar1->addAction(ACerrar);
    TB_video = new QToolBar(Cuerpo());
    AVerVideoAyuda = new QAction(QStringLiteral("Ver Solución"), this);
    TB_video->addAction(AVerVideoAyuda);
    TB_video->setVisible(false);
    l->addWidget(TB_video);
    l->addWidget(ToolBar1, 0, Qt::AlignRight);
    // m_link is read at the click, not here, so the link may be set, or replaced, after the window
    // is built.
    connect(AVerVideoAyuda, &QAction::triggered, this, [this] { Ayuda::AbrirEnlaceWeb(m_link); });
    // The picture at the top right.
    auto *imagen = new QLabel(Panel2);
    imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    Panel2->layout()->addWidget(imagen);
    Panel2->layout()->setAlignment(imagen, Qt::AlignRight);
    resize(480, 320);
}

void TFMensajes::AgregarMensaje(const QString &texto) { Memo1->appendPlainText(texto); }

// With limpiar false the lines go below those already shown; each string starts a paragraph of its
// own.
void TFMensajes::AgregarMensajes(const QStringList &lista, bool limpiar)
{
    if (limpiar) Memo1->clear();
    for (const QString &s : lista) Memo1->appendPlainText(s);
}

void TFMensajes::SetLinkSolucion(const QString &link)
{
    m_link = link;
    TB_video->setVisible(true);
}

QString TFMensajes::Texto() const { return Memo1->toPlainText(); }

void TFMensajes::Instalar()
{
    Mensajes::SetPresentadorLista([](QWidget *padre, const QStringList &lineas) {
        // The window lives only for this call: exec() returns once it is closed, so no lines carry
        // over to the next list.
        TFMensajes m(padre);
        m.AgregarMensajes(lineas, true);
        m.exec();
    });
}
