#pragma once
// TFGastosFijosEmpresa: the agency's own recurring expenses, a code table
// edited in its list, each row red with its mark while this month is unpaid
// ("Mes actual no abonado"), the total and the debt below. "Asentar pago"
// books the payment as a cash exit through the cash dialog; "Ver detalle de
// pagos" lists the expense's payments (TFDetalleGastosFijosEmpresa).
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include "widgets/FormBaseABMSimpleMaxId.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class TConsultaLista;
class TDBSortGrid;
class TDBZupelEdit;
class TZupelFloatEdit;

class TFGastosFijosEmpresa : public TFFormBaseABMSimpleMaxId {
    Q_OBJECT
public:
    explicit TFGastosFijosEmpresa(QWidget *parent = nullptr);

    TDBZupelEdit *DBEDescripcion;
    TZupelFloatEdit *EMonto;
    QComboBox *CBPeriodicidad, *CBRecaudadora;
    QSpinBox *SEDiaVto;
    QCheckBox *CBCancelado, *CBVerCanceladas;
    QLabel *LTotal, *LDeuda, *LAyuda;
    QAction *AAsentarPago, *AVerDetallePagos;

    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AEliminarExecute() override;
    void AAceptarPanelABMExecute() override;
    void AProcesarExecute() override;
    void AAsentarPagoExecute();
    void AVerDetallePagosExecute();
    void CalcularTotales();

protected:
    void AConfigurarABMExecute() override;
    void QTablaAfterOpen() override;
    QVariant GetProximoCodigo() override { return {}; }
    bool CodigoExistente() override { return false; }

private:
    void MostrarFila();
};

class TFDetalleGastosFijosEmpresa : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFDetalleGastosFijosEmpresa(QWidget *parent = nullptr);
    void Inicializar(int idGastoFijo, const QString &descripcion);

    QLabel *LGasto, *LSinRegistros;
    TConsultaLista *qPagos;
    TDBSortGrid *DBGPagos;
};
