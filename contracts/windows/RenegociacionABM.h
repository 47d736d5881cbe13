#pragma once
// TFRenegociacionABM: the new economic terms of a contract, with the
// commission figures recomputed as they are typed. It gathers and checks
// only; the history window writes the negotiation.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include "contracts/rules/HistorialRenegociaciones.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class TZupelFloatEdit;

class TFRenegociacionABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFRenegociacionABM(QWidget *parent = nullptr);

    // 'A': today and the company's presets. `aplicaTope`: the property type
    // applies the billable cap, so the cap fields are shown.
    void Inicializar(QChar modo, int idMoneda, bool aplicaTope);
    HistorialRenegociaciones::TNegociacion Negociacion() const;
    QStringList Validar() const;

    QDateEdit *DTPFecha;
    TZupelFloatEdit *FEPrecio, *FEComision, *FEAjuste, *FEFacturable, *FETopeActual;
    QComboBox *CBMoneda;
    QLabel *LTopeAFacturar, *LMontoComision, *LTotalComision, *LMontoAFacturar;
    QLineEdit *EObservacion;

    void AAceptarExecute() override;
    void Recalcular();

private:
    bool m_aplicaTope = false;
};
