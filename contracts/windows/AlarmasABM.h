#pragma once
// TFAlarmasABM: the company's alarm types, the kinds a contract alarm is
// filed under. The engine numbers a new type (over every agency), so no
// code is offered or checked.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseABMSimpleMaxId.h"

class TDBZupelEdit;

class TFAlarmasABM : public TFFormBaseABMSimpleMaxId {
    Q_OBJECT
public:
    explicit TFAlarmasABM(QWidget *parent = nullptr);
    TDBZupelEdit *DBEDescripcion;

protected:
    void AConfigurarABMExecute() override;
    QVariant GetProximoCodigo() override { return {}; }
    bool CodigoExistente() override { return false; }
};
