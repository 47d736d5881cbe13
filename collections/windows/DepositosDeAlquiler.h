#pragma once
// TFDepositosDeAlquiler ("Listado de depósitos a devolver por alquiler"):
// the deposits of the company's contracts by due date, with what is still
// to return and its totals. Every filter change reloads; a double click
// ("Ver Detalles") opens the contract's expenses and reloads when saved.
#include "base/CapaVentanas.h"
#include "collections/rules/DepositosDeAlquiler.h"
#include "widgets/FormBaseInforme.h"

class QCheckBox;
class QComboBox;
class QLabel;

class TFDepositosDeAlquiler : public TFFormBaseInforme {
    Q_OBJECT
public:
    explicit TFDepositosDeAlquiler(QWidget *parent = nullptr);

    QCheckBox *CBRangoFechas, *CBSoloPendientes;
    QComboBox *CBRetenido;
    QLabel *LTotalADevolver, *LTotalDevuelto, *LSaldo;
    QAction *AVerDetalles;

    DepositosDeAlquiler::TFiltro Filtro() const;
    void AProcesarExecute() override;
    void AImprimirExecute() override;
    void AVerDetallesExecute();

protected:
    void AConfigurarInformeExecute() override;
    void qInformeAfterOpen() override;
};
