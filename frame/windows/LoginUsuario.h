#pragma once
// The login window, shown modally while the main window starts (and again at
// "Cerrar sesión"). Accepted: the user is logged in and the session loaded.
// Rejected: the program must end (Esc, the close cross, or "wait" at the
// maintenance notice).
#include "base/CapaVentanas.h"
#include "session/DM_Login.h"
#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolButton;

class TFLoginUsuario : public QDialog {
    Q_OBJECT
public:
    explicit TFLoginUsuario(QWidget *parent = nullptr, const QString &modulo = {});
    ~TFLoginUsuario() override;

    // Second step: the remembered credentials, then the command line (exactly
    // two arguments: e-mail and password), then whether a new account may be
    // created here.
    void Inicializar(const QStringList &argumentos);
    // The main menu whose items the rights apply to.
    void SetMenu(QMenuBar *menu);
    TDM_Login &DM() { return *m_dm; }

    QLineEdit *MEUsuario;
    QLineEdit *MEPassword;
    QCheckBox *CBRecordar;
    QPushButton *BEntrar;
    QPushButton *BCrearCuenta;
    QPushButton *BRecuperar;
    QToolButton *ICruz1;
    QAction *ALoguearse;
    QAction *ACrearCuenta;
    QAction *ARecuperar;
    QAction *ACerrar;

protected:
    virtual void ALoguearseExecute();
    virtual void ACrearCuentaExecute();
    virtual void ARecuperarExecute();
    virtual void ACerrarExecute();
    void showEvent(QShowEvent *e) override;

private:
    void LeerCredenciales();
    void HabilitarCrearCuenta();
    void GuardarCredenciales();
    bool CambiarClaveTemporal();

    std::unique_ptr<TDM_Login> m_dm;
    QMenuBar *m_menu = nullptr;
};
