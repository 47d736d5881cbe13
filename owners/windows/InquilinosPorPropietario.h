#pragma once
// TFInquilinosPorPropietario ("Lista de Inquilinos por Propietario"): every
// owner of the company's contracts with the phones and the tenants of
// those contracts; "Considerar solo alquileres activos" (ticked when it
// opens) and the owner search narrow it, each reloading at once;
// "Imprimir" previews the list as it stands.
#include "base/CapaVentanas.h"
#include "owners/rules/InquilinosPorPropietario.h"
#include "widgets/FormBaseMDI.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class TDBSortGrid;

class TFInquilinosPorPropietario : public TFFormBaseMDI {
    Q_OBJECT
public:
    explicit TFInquilinosPorPropietario(QWidget *parent = nullptr);

    QCheckBox *CBSoloActivos;
    QLineEdit *EBuscar;
    TDBSortGrid *DBSGInforme;
    QLabel *LSinRegistros;
    QAction *AActualizar, *AImprimir;

    void AActualizarExecute();
    void AImprimirExecute();
    const QList<InquilinosPorPropietario::TFila> &Filas() const { return m_filas; }

protected:
    void FormShowPrimeraVez() override;

private:
    QStandardItemModel *m_modelo;
    QList<InquilinosPorPropietario::TFila> m_filas;
};
