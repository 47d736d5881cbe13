#pragma once
// TFPagosACuenta ("Pagos a Cuenta"): the payments on account of one tenant
// payment that kept a balance: a new one figured on the balance and its
// interest at the chosen date, the delete of the last one, and their
// receipts. The window owns its payment engine.
#include "base/CapaVentanas.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "collections/rules/PagosACuenta.h"
#include "widgets/DialogoBase.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class TFloatEdit;

class TFPagosACuenta : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFPagosACuenta(QWidget *parent = nullptr);
    // The contract's payment: its payments on account and header figures.
    void Inicializar(int idAlquiler, int idPago);
    // The header as the payments list shows the payment.
    void SetDatos(const QString &mesPagado, const QString &moneda, const QDate &fechaProxVto, const QDate &fecha, Currency saldo,
                  Currency aCuenta, Currency cobrado);
    void MostrarSaldoTotal();
    void MostrarBotones();

    QLabel *LMes, *LTotal, *LACuenta, *LSaldo, *LFecha, *LMoneda, *LSaldoTotal, *LFechaVto, *LSaldoALaFecha, *LSaldoUnificado, *LVacio;
    QWidget *PNuevo;
    QDateEdit *DTPFechaPago;
    TFloatEdit *EMora, *EACuenta;
    QCheckBox *CBDepositado;
    QTableView *Grilla;
    QPushButton *BNuevo, *BEliminar, *BImprimir, *BVistaPrevia, *BAceptarPago, *BCancelarPago;
    QMenu *PMGrilla;
    QAction *AGenerarReciboGenerico; // "Generar comprobante personalizado"

    void ANuevoExecute();
    void Recalcular();
    void AAceptarPagoExecute();
    void AEliminarExecute();
    void AImprimirExecute(bool vistaPrevia);
    // The generic receipt of the selected payment on account, to adjust and print.
    void AGenerarReciboGenericoExecute();
    TFDMPagoAlquiler &Motor() { return m_motor; }

private:
    void CifrasCambiadas();
    // A new payment on account is stored (now, or by an attempt whose answer
    // was lost): the panel closes and the list and balance show it.
    void PagoACuentaGuardado();
    TFDMPagoAlquiler m_motor;
    int m_idPago = 0;
    QDate m_fechaVto;
    PagosACuenta::TCifras m_cifras;
};
