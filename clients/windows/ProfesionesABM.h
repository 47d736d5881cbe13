#pragma once
// TFProfesionesABM: the company's professions, used by the person editor.
// Codes are numbered over the whole table, so a code is never repeated even
// across companies.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseABMSimpleMaxId.h"

class TDBZupelEdit;

class TFProfesionesABM : public TFFormBaseABMSimpleMaxId {
    Q_OBJECT
public:
    explicit TFProfesionesABM(QWidget *parent = nullptr);
    TDBZupelEdit *DBEDescripcion;

    // A profession persons still name is not deleted: they would show
    // whichever profession is later given its number.
    void AEliminarExecute() override;

protected:
    void AConfigurarABMExecute() override;
};
