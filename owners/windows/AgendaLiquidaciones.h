#pragma once
// TFAgendaLiquidaciones ("Liquidaciones por Propietario"): one row per owner
// with a settlement in the date range (the last three months when it
// opens), the owner's last settled month and whether a settlement is
// overdue given the due day ("Día Vto:"), painted red (overdue), green (up
// to date) or blue (no active contract). From a row: the owner's history,
// a new settlement for the owner, the owner's settlement alarms, the owner's
// details and the owner's debt; the tool bar makes a settlement for any
// owner. On the read-only secondary the new settlements and the owner's
// details are disabled. Nothing is deleted or changed here.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseInforme.h"

class QComboBox;
class QSpinBox;

class TFAgendaLiquidaciones : public TFFormBaseInforme {
    Q_OBJECT
public:
    explicit TFAgendaLiquidaciones(QWidget *parent = nullptr);
    QComboBox *CBPropietario;
    QSpinBox *seDiaVto;
    QAction *AVerDetalles, *ANuevaLiquidacion, *ANuevaLiquidacionPropietario, *AAlarmas, *ADetallesPropietario, *ADeudaPropietario;

    // The day the overdue rule judges by (today unless a test sets it).
    void SetHoy(const QDate &hoy) { m_hoy = hoy; }
    void AProcesarExecute() override;
    void AVerDetallesExecute();
    void ANuevaLiquidacionExecute();
    void ANuevaLiquidacionPropietarioExecute();
    void AAlarmasExecute();
    void ADetallesPropietarioExecute();
    void ADeudaPropietarioExecute();
    // The new-settlement entries, while the settlement window is there (the
    // read-only secondary holds them off through their write mark).
    void HabilitarNuevaLiquidacion();
    int PropietarioElegido() const;

protected:
    void AConfigurarInformeExecute() override;
    void AImprimirExecute() override;

private:
    int FilaElegida() const; // -1 when no row
    int IdPropietario(int fila) const;
    QString Nombre(int fila) const;
    QDate m_hoy = QDate::currentDate();
};
