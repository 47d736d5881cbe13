#pragma once
// TFAlarmasDeAlquiler: the alarms of one contract. Changes wait in memory
// until accepted (or until an alarm is deactivated, which writes them all);
// closing otherwise drops them. In banner mode it only shows the active
// alarms the tenant payment must bring to the user's attention.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

#include <functional>

class QAbstractItemModel;
class QAction;
class QHBoxLayout;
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

// The parts every alarm list shares (a contract's, an owner's settlement
// alarms): the red "ALARMAS ACTIVADAS" panel of banner mode, hidden until
// then; the read-only grid, one row selected at a time, its column
// `estirar` taking the width; and the row of "Agregar", "Modificar" and
// "Eliminar", each running its action.
namespace ListaDeAlarmas {
QLabel *Panel(QWidget *padre);
QTableView *Grilla(QWidget *padre, QAbstractItemModel *modelo, int estirar);
struct TBotones {
    QPushButton *agregar, *modificar, *eliminar;
    QHBoxLayout *fila;
};
TBotones Botones(QWidget *padre, const std::function<void()> &agregar, const std::function<void()> &modificar,
                 const std::function<void()> &eliminar);
}
