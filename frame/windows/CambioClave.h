#pragma once
// The logged-in user's password change. After a login with a recovery's
// temporary password the change is obligatory: the current password comes
// filled in and cannot be edited.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

class QLabel;
class QLineEdit;

class TFCambioClave : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFCambioClave(QWidget *parent = nullptr);
    // Shows the current user's e-mail and name.
    void Inicializar();
    void SetClaveTemporal(const QString &clave);
    bool Validar();
    QString ClaveNueva() const;

    QLabel *LUsuario;
    QLabel *LNombre;
    QLineEdit *edPass;
    QLineEdit *edNuevoPass;
    QLineEdit *edNuevoPass2;

protected:
    void AAceptarExecute() override;
};
