#pragma once
// TFRescisionesABM: records the rescission of a contract (date, reason, the
// payment number that makes it effective, and its charges), or shows the
// stored one read-only. The contract object is the caller's.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include "contracts/rules/RescisionesABM.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TAlquiler;
class TZupelSpinEdit;

class TFRescisionesABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFRescisionesABM(QWidget *parent = nullptr);

    void Inicializar(const TAlquiler &contrato);

    QLabel *LInmueble, *LInquilino, *LPropietario, *LFechaInicio, *LFechaFin, *LDiferencia, *LTotal;
    QDateEdit *DTPFecha;
    QLineEdit *EMotivo;
    TZupelSpinEdit *SENroPago;
    QTableWidget *DBGCargos;
    QPushButton *BAgregar, *BEliminar;

    void AAgregarExecute();
    void AEliminarExecute();
    void AAceptarExecute() override;
    const QList<RescisionesABM::TCargo> &Cargos() const { return m_cargos; }

private:
    void FechaCambiada();
    void MostrarCargos();

    const TAlquiler *m_alquiler = nullptr;
    QList<RescisionesABM::TCargo> m_cargos;
    bool m_existente = false;
};
