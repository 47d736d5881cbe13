#pragma once
// Sign-up of a new agency from the login window: its company, settings,
// first user and property types, in one transaction.
#include "base/CapaVentanas.h"
#include "session/Cuentas.h"
#include "widgets/DialogoBase.h"

class QComboBox;
class QLineEdit;
class QToolButton;
class TZupelEdit;

class TFCrearCuenta : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFCrearCuenta(QWidget *parent = nullptr);
    // Opens the three lookups and preselects country 1, province 1 and
    // locality 73 (where they exist).
    void Inicializar();
    bool Validar();
    Cuentas::TDatosCuenta Datos() const;
    // The new account's credentials, for the login window.
    QString Email() const;
    QString Clave() const;

    TZupelEdit *MENombre;
    TZupelEdit *MEInmobiliaria;
    TZupelEdit *MEUser;
    TZupelEdit *MEPass;
    QComboBox *DBMLPais;
    QComboBox *DBMLProvincia;
    QComboBox *DBMLLocalidades;
    // Adds a locality the list lacks to the chosen province, and chooses it.
    QToolButton *BNuevaLocalidad;

protected:
    void AAceptarExecute() override;
    virtual void DBMLPaisClick();
    virtual void DBMLProvinciaClick();
    virtual void BNuevaLocalidadClick();

private:
    void AbrirProvincias();
    void AbrirLocalidades();
};
