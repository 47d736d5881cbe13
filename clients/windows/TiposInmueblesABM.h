#pragma once
// TFTiposInmueblesABM: the company's property types. The prefix and counter
// of a type make its property codes, so they are set when the type is added
// and never change afterwards; the engine gives the type its number when it
// is saved. A type that properties still use cannot be deleted.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseABMSimpleMaxId.h"

class QCheckBox;
class TDBZupelEdit;

class TFTiposInmueblesABM : public TFFormBaseABMSimpleMaxId {
    Q_OBJECT
public:
    explicit TFTiposInmueblesABM(QWidget *parent = nullptr);
    TDBZupelEdit *DBENombre, *DBESigla, *DBEIndice, *DBEDiaVto, *DBEInicioMora, *DBEGrupo, *DBEDiaVtoProp;
    QCheckBox *DBCAplicaTope;

    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AEliminarExecute() override;
    void AAceptarPanelABMExecute() override;
    void AImprimirExecute() override;

protected:
    void AConfigurarABMExecute() override;
    QVariant GetProximoCodigo() override { return {}; }
    bool CodigoExistente() override { return false; }
};
