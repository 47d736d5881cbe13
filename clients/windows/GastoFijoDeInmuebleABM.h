#pragma once
// TFGastoFijoDeInmuebleABM: one fixed expense of a property (a tax or a
// service): its kind, amount, the months it applies in and how it travels to
// the owner's settlement. It exchanges a TGastoFijoDeInmueble with the
// property editor and writes nothing itself.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include "clients/rules/GastoFijoDeInmuebleABM.h"

class QCheckBox;
class QGroupBox;
class QTabWidget;
class TDBZupelLookupComboBox;
class TZupelFloatEdit;

class TFGastoFijoDeInmuebleABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFGastoFijoDeInmuebleABM(QWidget *parent = nullptr);

    void PrepararNuevo();
    void CargarParaModificar(const TGastoFijoDeInmueble &gasto);
    void CargarParaDetalle(const TGastoFijoDeInmueble &gasto);
    TGastoFijoDeInmueble GetGastoFijo() const { return m_gasto; }
    // What the boxes hold now.
    GastoFijoDeInmuebleABM::TCajas Cajas() const;

    TDBZupelLookupComboBox *DBLGasto;
    TZupelFloatEdit *FEMonto, *FEPorcentaje;
    QTabWidget *PCOpciones;
    QWidget *TSOpciones, *TSAplicaEn, *TSAvanzado;
    QCheckBox *CBTrasladar, *CBPagado, *CBTrasladarMonto, *CBIncluirComision, *CBTodosLosMeses, *CBCalculaPorcentaje,
        *CBComprobante;
    QCheckBox *CBMeses[12];
    QGroupBox *GBComoSeTraslada;
    QAction *AAplicaTodosLosMeses;

    void AAceptarExecute() override;
    void AAplicaTodosLosMesesExecute();
    void CBPagado1Click();
    void CBtrasladarALiquidacionClick();

private:
    void Mostrar(const GastoFijoDeInmuebleABM::TCajas &c);
    TGastoFijoDeInmueble m_gasto;
};
