#pragma once
// TFEntidadesRecaudadorasABM: the company's collecting entities, a code table
// edited inside its list: the name, how the entity's movements reach the
// cash (added as entries or subtracted as exits, never both) and whether its
// gains are shared among partners. The engine numbers a new entity; one that
// any record still names cannot be deleted.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseABMSimpleMaxId.h"

class QCheckBox;
class TDBZupelEdit;
class TZupelFloatEdit;

class TFEntidadesRecaudadorasABM : public TFFormBaseABMSimpleMaxId {
    Q_OBJECT
public:
    explicit TFEntidadesRecaudadorasABM(QWidget *parent = nullptr);
    TDBZupelEdit *DBENombre;
    QCheckBox *DBCSumaComoEntrada, *DBCRestaComoSalida, *DBCDivideGanancias;
    TZupelFloatEdit *EPorcentaje;

    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AEliminarExecute() override;
    void AAceptarPanelABMExecute() override;

protected:
    void AConfigurarABMExecute() override;
    QVariant GetProximoCodigo() override { return {}; }
    bool CodigoExistente() override { return false; }

private:
    // The panel's controls from the row being edited.
    void MostrarFila();
};
