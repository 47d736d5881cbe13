#pragma once
// TFFormaDePagoVentaABM: one item of a payment plan (new or changed),
// with or without its pay data; ModoAsentarPago turns it into the entry of an
// instalment's initial payment. TFGeneradorCuotasVenta: a run of equal
// instalments for the plan.
#include "base/CapaVentanas.h"
#include "sales_cash/rules/FormaDePagoVentaABM.h"
#include "sales_cash/rules/GeneradorCuotasVenta.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QSpinBox;
class TZupelEdit;
class TZupelFloatEdit;

class TFFormaDePagoVentaABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFFormaDePagoVentaABM(QWidget *parent = nullptr);
    // New: both dates today and the currency preset; changed: the item's values.
    void Inicializar(TModoFormaDePagoVentaABM modo, const FormaDePagoVentaABM::TItemPlan &item);
    void MostrarDatosPago(bool visible);
    void ModoAsentarPago();
    // What the user accepted: no due date unless "Indicar Vencimiento", no
    // pay data unless "Indicar Pagado".
    FormaDePagoVentaABM::TItemPlan Item() const;

    TZupelEdit *EDescripcion;
    TZupelFloatEdit *FEMonto, *FEHonorarios, *FEInteres, *FEPagado;
    QComboBox *CBMoneda;
    QCheckBox *CHVencimiento, *CHPagado;
    QGroupBox *GBVencimiento, *GBPagado;
    QDateEdit *DTPVto, *DTPPago;

    void AAceptarExecute() override;
};

class TFGeneradorCuotasVenta : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFGeneradorCuotasVenta(QWidget *parent = nullptr);
    void SetMoneda(int idMoneda);
    GeneradorCuotasVenta::TParametros Parametros() const;

    TZupelEdit *EDescripcion;
    TZupelFloatEdit *FEMonto, *FEHonorarios, *FEInteres;
    QComboBox *CBMoneda;
    QSpinBox *SETotal, *SEDesde, *SEHasta;
    QCheckBox *CHVencimiento;
    QGroupBox *GBVencimiento;
    QDateEdit *DTPPrimerVto;
    QLabel *LDia;

    void AAceptarExecute() override;
};

class QTableView;

// The payment plan of a reservation or a sale: the grid of its items and the
// actions both editors share (add, change, remove, generate, remove all),
// with the sale's refusals for paid instalments.
class TPlanDePagos : public QWidget {
    Q_OBJECT
public:
    TPlanDePagos(FormaDePagoVentaABM::TPlan plan, QWidget *parent = nullptr);
    void SetFilas(TFilasEnCache *filas);
    // The currency new items and the generator start with.
    void SetMoneda(int idMoneda) { m_idMoneda = idMoneda; }
    void SetSoloLectura(bool soloLectura);

    QTableView *Grilla;
    QAction *AAgregar, *AModificar, *AEliminar, *AGenerar, *AEliminarTodas;

    void AAgregarExecute();
    void AModificarExecute();
    void AEliminarExecute();
    void AGenerarExecute();
    void AEliminarTodasExecute();

private:
    int FilaActual() const;
    FormaDePagoVentaABM::TPlan m_plan;
    TFilasEnCache *m_filas = nullptr;
    int m_idMoneda = 0;
};
