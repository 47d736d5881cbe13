#pragma once
// TFAlarmasABM: the company's alarm types, the kinds a contract alarm is
// filed under. Codes are numbered over the whole table.
#include "widgets/FormBaseABMSimpleMaxId.h"

class TDBZupelEdit;

class TFAlarmasABM : public TFFormBaseABMSimpleMaxId {
    Q_OBJECT
public:
    explicit TFAlarmasABM(QWidget *parent = nullptr);
    TDBZupelEdit *DBEDescripcion;

protected:
    void AConfigurarABMExecute() override;
};
