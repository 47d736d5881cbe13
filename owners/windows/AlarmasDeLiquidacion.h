#pragma once
// TFAlarmasDeLiquidacion: the settlement alarms of one owner. In list mode
// ("Alarmas") the changes wait in memory until "Aceptar" writes them in one
// transaction; closing otherwise drops them. In banner mode (" Se activaron
// las siguientes alarmas") it only shows the alarms due for a settlement.
//
// TFAlarmaLiquidacionABM: one alarm (new, or the list's row changed). It
// gathers and checks only; the list keeps the row.
#include "base/CapaVentanas.h"
#include "owners/rules/AlarmasDeLiquidacion.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TFilasEnCache;

class TFAlarmasDeLiquidacion : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFAlarmasDeLiquidacion(QWidget *parent = nullptr);

    // The owner whose alarms are listed, every one of them, active or not.
    void Inicializar(int idPropietario, const QString &nombre);
    // Whether any alarm of the owner is due for the month, year and contracts.
    bool HayAlarmasActivas(int mes, int anio, const QList<int> &alquileres) const;
    // Turns the dialog into the banner of the alarms due for the same
    // arguments; the caller then shows it.
    void MostrarAlarmasActivas(int mes, int anio, const QList<int> &alquileres);

    // After a settlement is generated: shows the owner's alarms due for the
    // month, year and contracts, modally, and does nothing when none is due.
    // True when it showed them. A failure to read them is shown, never raised.
    static bool MostrarSiHayActivas(QWidget *padre, int idPropietario, const QString &nombre, int mes, int anio,
                                    const QList<int> &alquileres);

    QLabel *PAlarmasActivadas, *LPropietario;
    QTableView *DBGAlarmas;
    QPushButton *BAgregar, *BModificar, *BEliminar;
    TFilasEnCache *Filas() const { return m_filas; }
    int FilaActual() const;

    void AAgregarExecute();
    void AModificarExecute();
    void AEliminarExecute();
    void AAceptarExecute() override;

private:
    int m_idPropietario = 0;
    TFilasEnCache *m_filas;
};

class TFAlarmaLiquidacionABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFAlarmaLiquidacionABM(QWidget *parent = nullptr);

    // Alta ("Nueva Alarma"): no kind, every contract, today's month and year,
    // active, not repeating; Modificacion ("Modificacion de la Alarma"): the given alarm.
    void Inicializar(TModoAlarmaLiquidacionABM modo, int idPropietario, const AlarmasDeLiquidacion::TAlarma &alarma = {});
    AlarmasDeLiquidacion::TAlarma Alarma() const;

    QComboBox *CBAlarma, *CBAlquiler, *CBMes;
    QLineEdit *EDetalle;
    QSpinBox *SEAnio;
    QCheckBox *CHRepetir, *CHActiva;

    void AAceptarExecute() override;
};
