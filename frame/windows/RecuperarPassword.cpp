/*
 * Asks for an e-mail address and lets Cuentas::RecuperarClave carry out the recovery, handing it
 * the Enviador callback to send the mail. The outcome is turned into a message for the user.
 * accept() is called only once the mail has gone out, so after another outcome the address can be
 * corrected and tried again.
 */
#include "windows/RecuperarPassword.h"
#include "base/Error.h"
#include "base/Fabricante.h"
#include "widgets/Mensajes.h"
#include "windows/SendMail.h"
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFRecuperarPassword::TFRecuperarPassword(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Recuperar Contraseña"));
    SetTitulo(QStringLiteral("Recuperar Contraseña"));
    auto *l = new QVBoxLayout(Cuerpo());
    auto *pregunta = new QLabel(QStringLiteral("¿Olvidó su contraseña?"), Cuerpo());
    pregunta->setStyleSheet(QStringLiteral("font-weight: bold;"));
    l->addWidget(pregunta);
    l->addWidget(new QLabel(QStringLiteral("No se preocupe.  Simplemente indíquenos  su dirección de email y se la enviaremos."), Cuerpo()));
    auto *form = new QFormLayout;
    MEUser = new QLineEdit(Cuerpo());
    form->addRow(QStringLiteral("E-mail:"), MEUser);
    l->addLayout(form);
    // An empty string means the mail was sent, and other text is the error; a replacement has to
    // keep to that. The lambda captures the dialog, so it must not be called after the dialog is
    // gone.
    Enviador = [this](const Cuentas::TMailRecuperacion &m) {
        TFSendMail mail(this);
        mail.Inicializar(m.para, m.asunto, m.cuerpo);
        mail.SetServidor(Correo::ServidorDelPrograma());
        return mail.Enviar() ? QString() : mail.UltimoError();
    };
}

void TFRecuperarPassword::SetEmail(const QString &texto) { MEUser->setText(texto); }

void TFRecuperarPassword::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    try {
        QString error;
        // The error text is shown only for FalloEnvio, below the general message.
        switch (Cuentas::RecuperarClave(MEUser->text(), Enviador, &error)) {
        case Cuentas::TRecuperacion::EmailInvalido:
            Mensajes::Informacion(QStringLiteral("Por favor indique un mail válido."));
            return;
        case Cuentas::TRecuperacion::NoRegistrado:
            Mensajes::Informacion(QStringLiteral("Su email no se encuentra registrado en el sistema."));
            return;
        case Cuentas::TRecuperacion::FalloEnvio:
            Mensajes::Advertencia(QStringLiteral("No fue posible enviarle su contraseña, ")
                                  + Fabricante::Indicacion(QStringLiteral("por favor ingrese en %1 para más información.")) + QStringLiteral("\n\n") + error);
            return;
        case Cuentas::TRecuperacion::Enviada:
            accept();
            return;
        }
    } catch (const EZupel &e) {
        // An EZupel is reported without calling accept().
        Mensajes::Error(e.Mensaje());
    }
}
