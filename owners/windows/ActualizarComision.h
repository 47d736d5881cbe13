#pragma once
// TFActualizarComision ("Actualizar comisión inmobiliaria"): the contract's
// commission percentage and, when the company bills a commission of its own
// (comisionFacturable), the billable one. Changing a percentage recomputes
// the amounts over the next rent; leaving "Monto Comisión:" turns the amount
// typed into the percentage. Accepted: saved (the contract and its
// property's rent operation).
#include "base/CapaVentanas.h"
#include "contracts/rules/Alquiler.h"
#include "widgets/DialogoBase.h"

class QLabel;
class TZupelFloatEdit;

class TFActualizarComision : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFActualizarComision(QWidget *parent = nullptr);

    void Inicializar(const TAlquiler &alquiler);

    QLabel *LMontoAlquiler, *LTotalComision, *LTituloPorcFacturable, *LTituloMontoFacturar, *LMontoFacturar;
    TZupelFloatEdit *EPorcComision, *EPorcFacturable, *EMontoComision;

    // "Monto Comisión:" left: the percentage from the amount. False (after
    // saying why) when the rent is 0.
    bool MontoComisionExit();
    // A percentage changed: the amounts from the percentages.
    void PorcentajeChange();
    void AAceptarExecute() override;

private:
    TAlquiler m_alquiler;
    Currency m_montoAlquiler;
    Currency m_montoCalculado; // the amount the percentage last gave
};
