#pragma once
// The mail dialog: one plain-text mail, optionally with one attached file,
// sent through SMTP with the company's account (or the program's), or
// handed to the desktop's own mail program. Enviar() also works without
// showing the dialog. The sending itself is net/Correo.h.
#include "base/CapaVentanas.h"
#include "net/Correo.h"
#include "widgets/DialogoBase.h"
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;
class QToolButton;

class TFSendMail : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFSendMail(QWidget *parent = nullptr);

    // Fills the server settings (company or program account), the recipient,
    // the subject and appends the body lines.
    void Inicializar(const QString &destinatario, const QString &asunto, const QStringList &cuerpo);
    // Another account than the company's (the password reminder, before any
    // login, uses the program's own).
    void SetServidor(const Correo::TServidor &servidor);
    void AdjuntarArchivo(const QString &ruta);
    // The support-contact form: fixed recipient, chat and messaging links.
    void ModoContacto();
    // Sends through SMTP; true when the server took the message. Shows
    // nothing: UltimoError() tells why it failed.
    bool Enviar();
    QString UltimoError() const { return m_error; }
    bool Validar();

    // The person picker behind F4, installed by the persons module: returns
    // the chosen person's e-mail, or an empty text when nothing was chosen.
    using TBuscador = std::function<QString(QWidget *padre)>;
    static void SetBuscadorDestinatario(TBuscador buscador);

    QLineEdit *MEMailTo;
    QLineEdit *MEAsunto;
    QPlainTextEdit *MMMail;
    QWidget *PAdjunto;   // "Ficha adjunta:" row
    QLabel *LRutaFicha;
    QWidget *PMensajeria; // contact number and messaging service
    QLabel *LNumeroMensajeria;
    QLabel *LNombreMensajeria;
    QToolButton *BBuscarDestinatario;
    QToolBar *TOutlook;
    QToolBar *TB_Chat;
    QAction *ABuscarDestinatario;
    QAction *AEnviarMail;
    QAction *AEnviaXOutLook;
    QAction *AChat;
    QAction *APreviewFicha;

protected:
    void AAceptarExecute() override;
    virtual void AEnviarMailExecute();
    virtual void AEnviaXOutLookExecute();
    virtual void ABuscarDestinatarioExecute();
    virtual void AChatExecute();
    virtual void APreviewFichaExecute();
    virtual void MensajeriaClick();

private:
    void EnviarYCerrar();
    Correo::TServidor m_servidor;
    QString m_errorServidor; // the company's account could not be read
    QString m_adjunto;
    QString m_error;
};
