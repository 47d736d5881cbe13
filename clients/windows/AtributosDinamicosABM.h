#pragma once
// TFAtributosDinamicosABM: the catalogue of dynamic attributes, shared by
// every company. Attributes are only added here: changing or removing one
// would change what every property and request that uses it says, so that
// is left to the administrator.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseABMSimpleMaxId.h"

class QSqlQueryModel;
class TDBZupelEdit;
class TDBZupelLookupComboBox;

class TFAtributosDinamicosABM : public TFFormBaseABMSimpleMaxId {
    Q_OBJECT
public:
    explicit TFAtributosDinamicosABM(QWidget *parent = nullptr);
    TDBZupelEdit *DBEDescripcion;
    TDBZupelLookupComboBox *DBMLTipo;

    inline static const QString MensajeNoPermitido = QStringLiteral("Operación No permitida, contactese con el administrador.");

    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AEliminarExecute() override;
    void AAceptarPanelABMExecute() override;

protected:
    void AConfigurarABMExecute() override;
    // The catalogue is shared by every agency: one numbering for all.
    bool CodigosPorEmpresa() override { return false; }

private:
    QSqlQueryModel *m_tipos;
};
