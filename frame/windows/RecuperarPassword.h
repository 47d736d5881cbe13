#pragma once
// Password recovery from the login window: mails a temporary password to a
// registered e-mail through the program's own mail account.
#include "base/CapaVentanas.h"
#include "session/Cuentas.h"
#include "widgets/DialogoBase.h"

class QLineEdit;

class TFRecuperarPassword : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFRecuperarPassword(QWidget *parent = nullptr);
    void SetEmail(const QString &texto);
    // How the mail goes out; by default the mail dialog's direct send with
    // the program's account.
    Cuentas::TEnviador Enviador;

    QLineEdit *MEUser;

protected:
    void AAceptarExecute() override;
};
