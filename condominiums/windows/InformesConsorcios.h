#pragma once
// The condominium module windows that look across condominiums:
// TFLiquidacionesConsorcios ("Liquidaciones de consorcios"), the posted
// settlements of a year, opened, created and deleted from here;
// TFDetallePagosConsorcios ("Detalle de pagos de  consorcios"), the
// collections of a period; TFDeudasDeConsorcios ("Deudas de consorcios"), the
// units owing on their latest charge, by the same rule as the unit's account.
#include "base/CapaVentanas.h"
#include "condominiums/rules/InformesConsorcios.h"
#include "widgets/FormBaseInforme.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QSpinBox;
class QTableWidget;

namespace InformesConsorciosVentanas {
// The condominium filter: a blank entry, "-- TODOS LOS CONSORCIOS --", then
// the company's condominiums by name.
QComboBox *FiltroConsorcio(QWidget *padre);
int ConsorcioElegido(const QComboBox *c);
}

class TFLiquidacionesConsorcios : public TFFormBaseInforme {
    Q_OBJECT
public:
    explicit TFLiquidacionesConsorcios(QWidget *parent = nullptr);
    QComboBox *CBConsorcio;
    QSpinBox *SEAnio;
    QAction *AVerDetalles, *ANuevaLiquidacion, *AEliminar;
    void AProcesarExecute() override;
    void AVerDetallesExecute();
    void ANuevaLiquidacionExecute();
    void AEliminarExecute();

protected:
    void AConfigurarInformeExecute() override;
    void AImprimirExecute() override { ImprimirListado(); }
};

class TFDetallePagosConsorcios : public TFFormBaseInforme {
    Q_OBJECT
public:
    explicit TFDetallePagosConsorcios(QWidget *parent = nullptr);
    QComboBox *CBConsorcio;
    QAction *AVerCuenta;
    void AProcesarExecute() override;
    // Opens the unit's account of a payment row; nothing on a current-account row.
    void AVerCuentaExecute();

protected:
    void AConfigurarInformeExecute() override;
    void qInformeAfterOpen() override;
    void AImprimirExecute() override;
};

class TFDeudasDeConsorcios : public TFFormBaseMDI {
    Q_OBJECT
public:
    explicit TFDeudasDeConsorcios(QWidget *parent = nullptr);
    QComboBox *CBConsorcio;
    QTableWidget *TWDeudas;
    QLabel *LDeudaTotal;
    QProgressBar *PBProgreso;
    QAction *AProcesar, *AVerDetalles, *AImprimir;
    // The day the debts are computed at (today unless a test sets it).
    void SetHoy(const QDate &hoy) { m_hoy = hoy; }
    const DeudasDeConsorcios::TInforme &Informe() const { return m_informe; }
    // Asks first; on No the rows and total stay as they were.
    void AProcesarExecute();
    void AVerDetallesExecute();
    void AImprimirExecute();

private:
    void Mostrar();
    DeudasDeConsorcios::TInforme m_informe;
    QDate m_hoy = QDate::currentDate();
};
