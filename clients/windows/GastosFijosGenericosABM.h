#pragma once
// TFGastosFijosGenericosABM: the catalogue of kinds of fixed expense, shared
// by every company. Kinds are only added here (the payment and settlement
// engines rely on the existing ones, so they are neither modified nor
// deleted); a new kind takes the next number and, as its code, the first
// five characters of its description.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseABMSimpleMaxId.h"

class TDBZupelEdit;
class QLabel;

class TFGastosFijosGenericosABM : public TFFormBaseABMSimpleMaxId {
    Q_OBJECT
public:
    explicit TFGastosFijosGenericosABM(QWidget *parent = nullptr);
    TDBZupelEdit *DBEDescripcion, *DBECodigoGasto;
    QLabel *LInformacion;
    QLabel *LEnlaceAyuda;

    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AEliminarExecute() override;
    void AAceptarPanelABMExecute() override;
    // Opens the help video on contract expenses.
    void AbrirAyudaGastosDeContrato();

protected:
    void AConfigurarABMExecute() override;
    bool FiltraPorEmpresa() override { return false; }
};
