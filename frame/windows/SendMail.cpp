/*
 * Builds the mail dialog and carries its text to one of two exits: SMTP through Correo, or the
 * desktop's mail program. A caller first runs Inicializar, then, as needed, SetServidor,
 * AdjuntarArchivo or ModoContacto, and finally shows the dialog or calls Enviar directly. Both
 * exits offered in the window go through Validar first, and the SMTP one closes the dialog only on
 * success. A problem reading the company's account is stored rather than raised, and comes out
 * when a send is tried.
 */
#include "windows/SendMail.h"
#include "widgets/Escritura.h"
#include "session/CorreoEmpresa.h"
#include "base/Error.h"
#include "widgets/Escritorio.h"
#include "base/Fabricante.h"
#include "widgets/Mensajes.h"
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// One picker shared by all instances of the dialog; it stays empty until SetBuscadorDestinatario
// installs one.
TFSendMail::TBuscador &Buscador()
{
    static TFSendMail::TBuscador b;
    return b;
}

// Replaces control characters with spaces, so a subject holding a line break stays on one line:
// "a", newline, "b" becomes "a b".
QString UnaLinea(QString texto)
{
    for (QChar &c : texto)
        if (c.unicode() < 32 || c.unicode() == 127) c = u' ';
    return texto;
}

// The target "#" leads nowhere: it only makes the label emit linkActivated, which the constructor
// connects. The text is escaped because the label reads it as HTML.
QLabel *Enlace(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(texto.toHtmlEscaped()), padre);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
}
}

void TFSendMail::SetBuscadorDestinatario(TBuscador buscador) { Buscador() = std::move(buscador); }

TFSendMail::TFSendMail(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Envio de mail"));
    SetTitulo(QStringLiteral("Enviar Ficha por mail"));
    TBBotones->hide();
    Escritura::NoEscribe(AAceptar); // sends the mail
    auto *raiz = new QVBoxLayout(Cuerpo());

    auto *barras = new QHBoxLayout;
    auto *tbEnviar = new QToolBar(Cuerpo());
    tbEnviar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AEnviarMail = tbEnviar->addAction(QStringLiteral("Enviar Mail"));
    TOutlook = new QToolBar(Cuerpo());
    TOutlook->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AEnviaXOutLook = TOutlook->addAction(QStringLiteral("Enviar por OutLook"));
    TB_Chat = new QToolBar(Cuerpo());
    TB_Chat->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AChat = TB_Chat->addAction(QStringLiteral("Chatee con un representante"));
    // Built hidden; ModoContacto shows it and hides the Outlook bar in its place.
    TB_Chat->hide();
    barras->addWidget(tbEnviar);
    barras->addWidget(TOutlook);
    barras->addWidget(TB_Chat);
    barras->addStretch(1);
    raiz->addLayout(barras);

    auto *form = new QFormLayout;
    MEMailTo = new QLineEdit(Cuerpo());
    ABuscarDestinatario = new QAction(QStringLiteral("(F4)"), this);
    ABuscarDestinatario->setShortcut(Qt::Key_F4);
    // With this context F4 works while the focus is in the dialog or one of its children, and only
    // because the action is also added to the dialog itself below.
    ABuscarDestinatario->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ABuscarDestinatario);
    BBuscarDestinatario = new QToolButton(Cuerpo());
    BBuscarDestinatario->setDefaultAction(ABuscarDestinatario);
    auto *filaPara = new QHBoxLayout;
    filaPara->addWidget(MEMailTo, 1);
    filaPara->addWidget(BBuscarDestinatario);
    form->addRow(QStringLiteral("Destinatario:"), filaPara);
    MEAsunto = new QLineEdit(Cuerpo());
    form->addRow(QStringLiteral("Asunto:"), MEAsunto);
    raiz->addLayout(form);
    raiz->addWidget(new QLabel(QStringLiteral("Cuerpo del mail:"), Cuerpo()));
    MMMail = new QPlainTextEdit(Cuerpo());
    raiz->addWidget(MMMail, 1);

    PAdjunto = new QWidget(Cuerpo());
    auto *filaAdjunto = new QHBoxLayout(PAdjunto);
    filaAdjunto->setContentsMargins(0, 0, 0, 0);
    filaAdjunto->addWidget(new QLabel(QStringLiteral("Ficha adjunta:"), PAdjunto));
    LRutaFicha = new QLabel(PAdjunto);
    filaAdjunto->addWidget(LRutaFicha, 1);
    APreviewFicha = new QAction(QStringLiteral("vista previa"), this);
    auto *bVista = new QToolButton(PAdjunto);
    bVista->setDefaultAction(APreviewFicha);
    bVista->setAutoRaise(true);
    filaAdjunto->addWidget(bVista);
    // The row stays out of sight until AdjuntarArchivo has a path to show.
    PAdjunto->hide();
    raiz->addWidget(PAdjunto);

    PMensajeria = new QWidget(Cuerpo());
    auto *filaMensajeria = new QHBoxLayout(PMensajeria);
    filaMensajeria->setContentsMargins(0, 0, 0, 0);
    // Both links start empty; ModoContacto writes their text.
    LNumeroMensajeria = Enlace(QString(), PMensajeria);
    LNombreMensajeria = Enlace(QString(), PMensajeria);
    filaMensajeria->addWidget(LNumeroMensajeria);
    filaMensajeria->addWidget(LNombreMensajeria);
    filaMensajeria->addStretch(1);
    PMensajeria->hide();
    raiz->addWidget(PMensajeria);

    connect(AEnviarMail, &QAction::triggered, this, [this] { AEnviarMailExecute(); });
    connect(AEnviaXOutLook, &QAction::triggered, this, [this] { AEnviaXOutLookExecute(); });
    connect(AChat, &QAction::triggered, this, [this] { AChatExecute(); });
    connect(ABuscarDestinatario, &QAction::triggered, this, [this] { ABuscarDestinatarioExecute(); });
    connect(APreviewFicha, &QAction::triggered, this, [this] { APreviewFichaExecute(); });
    connect(LNumeroMensajeria, &QLabel::linkActivated, this, [this] { MensajeriaClick(); });
    connect(LNombreMensajeria, &QLabel::linkActivated, this, [this] { MensajeriaClick(); });
    resize(560, 440);
}

// The recipient and subject are replaced, but the body lines are appended, so a second call adds
// to the text already there.
void TFSendMail::Inicializar(const QString &destinatario, const QString &asunto, const QStringList &cuerpo)
{
    // An unreadable account must not keep the form from being filled: the reason is kept, and
    // Enviar returns it as its own error.
    try {
        SetServidor(Correo::ServidorDeEmpresa());
    } catch (const EZupel &e) {
        m_errorServidor = e.Mensaje();
    }
    MEMailTo->setText(destinatario);
    MEAsunto->setText(asunto);
    for (const QString &linea : cuerpo) MMMail->appendPlainText(linea);
}

// Clearing the stored error is what lets Enviar go on after the company's account failed to load.
// Call this after Inicializar, which would otherwise put the company's account back.
void TFSendMail::SetServidor(const Correo::TServidor &servidor)
{
    m_servidor = servidor;
    m_errorServidor.clear();
}

// Only the path is kept, and one at a time: a second call replaces the first file.
void TFSendMail::AdjuntarArchivo(const QString &ruta)
{
    m_adjunto = ruta;
    LRutaFicha->setText(ruta);
    PAdjunto->show();
}

void TFSendMail::ModoContacto()
{
    // Disabling the action stops F4 as well; hiding the button alone would leave the shortcut
    // working.
    ABuscarDestinatario->setEnabled(false);
    BBuscarDestinatario->hide();
    MEMailTo->setReadOnly(true);
    TOutlook->hide();
    TB_Chat->show();
    LNumeroMensajeria->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(Fabricante::NumeroMensajeria().toHtmlEscaped()));
    LNombreMensajeria->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(Fabricante::NombreMensajeria().toHtmlEscaped()));
    PMensajeria->show();
}

// Collects all the problems before showing them together. The missing-recipient line appears only
// when the field yields no address at all; with one valid and one invalid address, just the
// invalid one is listed and the mail is still held back.
bool TFSendMail::Validar()
{
    QStringList lineas;
    QStringList invalidas;
    const QStringList validas = Correo::SepararDestinatarios(MEMailTo->text(), &invalidas);
    if (validas.isEmpty() && invalidas.isEmpty()) lineas << QStringLiteral("- Falta seleccionar el destinatario del mail.");
    for (const QString &d : invalidas) lineas << QStringLiteral("- La dirección de mail «%1» no es válida.").arg(d);
    return !MostrarErrores(lineas);
}

// Does not call Validar, so a caller that skips the dialog decides whether to check first. Each
// attempt overwrites m_error, and an empty text there means success.
bool TFSendMail::Enviar()
{
    if (!m_errorServidor.isEmpty()) {
        m_error = m_errorServidor;
        return false;
    }
    // The recipients go as typed in the field, not as the list Validar split.
    const Correo::TMensaje mensaje{MEMailTo->text(), MEAsunto->text(), MMMail->toPlainText(), m_adjunto};
    m_error = Correo::EnviarSinBloquear(m_servidor, mensaje);
    return m_error.isEmpty();
}

void TFSendMail::EnviarYCerrar()
{
    // The dialog closes only once the mail has been sent; after a failure it stays open with the
    // text intact, so the user can try again.
    if (Enviar()) {
        accept();
        return;
    }
    Mensajes::Advertencia(QStringLiteral("No se pudo enviar el mail.\n") + m_error);
}

void TFSendMail::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    if (Validar()) EnviarYCerrar();
}

void TFSendMail::AEnviarMailExecute()
{
    if (Validar()) EnviarYCerrar();
}

// The desktop's own mail program gets the message through xdg-email, or
// through a mailto: link when that is missing; arguments go as a list.
void TFSendMail::AEnviaXOutLookExecute()
{
    // This path uses neither m_servidor nor its stored error, so it works without an SMTP account.
    // It leaves the dialog open.
    if (!Validar()) return;
    const QStringList para = Correo::SepararDestinatarios(MEMailTo->text());
    QByteArray destinos;
    for (const QString &d : para) {
        if (!destinos.isEmpty()) destinos += ',';
        // The "@" stays readable, while a comma inside an address becomes %2C, so the commas added
        // here are the only separators.
        destinos += QUrl::toPercentEncoding(d, "@");
    }
    const QString asunto = UnaLinea(MEAsunto->text());
    const QString cuerpo = MMMail->toPlainText();
    QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), asunto, QStringLiteral("--body"), cuerpo};
    // An absolute path does not depend on the working directory of the launched program.
    if (!m_adjunto.isEmpty()) args << QStringLiteral("--attach") << QFileInfo(m_adjunto).absoluteFilePath();
    args << QString::fromLatin1(QByteArray("mailto:") + destinos);
    if (Escritorio::Lanzar(QStringLiteral("xdg-email"), args)) return;
    // Encoding the subject and body keeps an "&" or a line break in the text from being read as
    // part of the link's own syntax.
    const QByteArray mailto = QByteArray("mailto:") + destinos + "?subject=" + QUrl::toPercentEncoding(asunto) + "&body="
                              + QUrl::toPercentEncoding(cuerpo);
    const QUrl enlace = QUrl::fromEncoded(mailto);
    if (Escritorio::AbrirUrl(enlace)) return;
    Mensajes::Informacion(QStringLiteral("No fue posible delegar el mail a OutLook, ")
                          + Fabricante::Indicacion(QStringLiteral("por favor ingrese a %1 para más información")));
}

void TFSendMail::ABuscarDestinatarioExecute()
{
    // The enabled test keeps the fixed recipient of contact mode even if this is called directly;
    // the second test avoids calling an empty function, which would throw.
    if (!ABuscarDestinatario->isEnabled() || !Buscador()) return;
    const QString email = Buscador()(this);
    // An empty answer means nothing was chosen, and the address already typed is kept.
    if (!email.isEmpty()) MEMailTo->setText(email);
}

void TFSendMail::AChatExecute()
{
    // An address that is not configured and one that does not open get different messages: the
    // first names the setting to fill in.
    if (Fabricante::UrlWeb().isEmpty())
        return Mensajes::Informacion(Fabricante::NoConfigurado(QStringLiteral("la web del fabricante"), QStringLiteral("UrlFabricante")));
    if (!Escritorio::AbrirEnlace(Fabricante::UrlWeb()))
        Mensajes::Informacion(QStringLiteral("No fue posible acceder a la ayuda, ")
                              + Fabricante::Indicacion(QStringLiteral("por favor ingrese a %1 para más información")));
}

// Both messaging links end here, so the number and the name open the same address.
void TFSendMail::MensajeriaClick()
{
    if (Fabricante::UrlMensajeria().isEmpty())
        return Mensajes::Informacion(Fabricante::NoConfigurado(QStringLiteral("el servicio de mensajería"), QStringLiteral("UrlMensajeria")));
    if (!Escritorio::AbrirEnlace(Fabricante::UrlMensajeria()))
        Mensajes::Informacion(QStringLiteral("No fue posible acceder a la ayuda, ")
                              + Fabricante::Indicacion(QStringLiteral("por favor ingrese a %1 para más información")));
}

void TFSendMail::APreviewFichaExecute()
{
    // Without an attachment the preview does nothing. The path is turned into a file URL so that
    // the desktop picks the program to show it.
    if (!m_adjunto.isEmpty()) Escritorio::AbrirUrl(QUrl::fromLocalFile(QFileInfo(m_adjunto).absoluteFilePath()));
}
