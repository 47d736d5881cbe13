#pragma once
// TFAlarmasDeAlquiler: the alarms of one contract. Changes wait in memory
// until accepted (or until an alarm is deactivated, which writes them all);
// closing otherwise drops them. In banner mode it only shows the active
// alarms the tenant payment must bring to the user's attention.
#include "widgets/DialogoBase.h"

class QAction;
class QLabel;
class QPushButton;
class QTableView;
class TAlquiler;
class TFilasEnCache;

class TFAlarmasDeAlquiler : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFAlarmasDeAlquiler(QWidget *parent = nullptr);

    // The caller's contract, used and not freed; all alarms or the active ones.
    void Inicializar(const TAlquiler &contrato, bool soloActivas);
    bool TieneAlarmas() const;
    void MostrarAlarmasActivadas();

    QLabel *LInmueble, *LPropietario, *LInquilino, *PAlarmasActivadas;
    QTableView *DBGAlarmas;
    QPushButton *BAgregar, *BModificar, *BEliminar;
    QAction *ADesactivarAlarma;
    TFilasEnCache *Filas() const { return m_filas; }

    void AAgregarExecute();
    void AModificarExecute();
    void AEliminarExecute();
    void AVerDetalleExecute();
    void ADesactivarAlarmaExecute();
    void AAceptarExecute() override;
    void ActualizarDesactivar();

private:
    void SoloMirar();
    int FilaActual() const;

    const TAlquiler *m_alquiler = nullptr;
    TFilasEnCache *m_filas;
};
