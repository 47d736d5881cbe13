#pragma once
// TFGaranteABM: chooses one guarantor of a contract (a person by id, the
// picker, or a new person) with a remark. It only gathers: the contract
// editor keeps the row with its other pending changes.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include <functional>

class TCampoPersona;
class TZupelMemo;

class TFGaranteABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFGaranteABM(QWidget *parent = nullptr);

    void Inicializar(QChar modo);
    // The editor's check of a chosen person (already a guarantor...): a
    // message keeps the dialog open.
    void SetControl(std::function<QString(int idGarante)> control) { m_control = std::move(control); }

    int IdGarante() const;
    QString Nombre() const;
    QString Telefonos() const;
    QString Direccion() const;
    QString Obs() const;

    TCampoPersona *Garante;
    TZupelMemo *MMObs;
    QAction *AAgregar, *AModificar;

    void AAceptarExecute() override;
    void AAgregarExecute();
    void AModificarExecute();

private:
    std::function<QString(int)> m_control;
};
