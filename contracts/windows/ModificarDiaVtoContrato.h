#pragma once
// TFModificarDiaVtoContrato: changes the tenant's due day and the first day
// counted for late interest. Both are written together by the contract
// engine (ModificarDiasDelContrato), the code the payments hub calls too.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

class TAlquiler;
class TZupelSpinEdit;

class TFModificarDiaVtoContrato : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFModificarDiaVtoContrato(QWidget *parent = nullptr);

    // The caller's contract, used and not freed.
    void Inicializar(const TAlquiler &contrato);

    TZupelSpinEdit *SEDiaVto, *SEDiaMora;

    void AAceptarExecute() override;

private:
    const TAlquiler *m_alquiler = nullptr;
};
