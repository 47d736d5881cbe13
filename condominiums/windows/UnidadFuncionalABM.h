#pragma once
// TFUnidadFuncionalABM: one functional unit of the condominium dialog's grid,
// new or changed. It only checks what it gathered; the
// condominium dialog copies the unit into its grid and saves it with the
// condominium.
#include "base/CapaVentanas.h"
#include "condominiums/rules/ConsorcioABM.h"
#include "widgets/DialogoBase.h"

class TCampoPersona;
class TZupelEdit;
class TZupelFloatEdit;

class TFUnidadFuncionalABM : public TFDialogoBase {
    Q_OBJECT
public:
    explicit TFUnidadFuncionalABM(QWidget *parent = nullptr);

    // `unidad` is the grid's current row when changed; `decimales` the coefficient's digits.
    void Inicializar(TModoUnidadFuncionalABM modo, const ConsorcioABM::TUnidad &unidad, int decimales);
    void SetNumero(int numero);
    // The unit as the fields hold it now.
    ConsorcioABM::TUnidad Unidad() const;

    TZupelFloatEdit *EOrden, *ECoeficiente;
    TZupelEdit *EUbicacion;
    TCampoPersona *Propietario;

    void AAceptarExecute() override;

private:
    TModoUnidadFuncionalABM m_modo = TModoUnidadFuncionalABM::Alta;
    ConsorcioABM::TUnidad m_unidad;
};
