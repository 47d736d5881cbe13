#pragma once
// TFSeguimientoDePagosVenta: a sale's instalments with what was paid and what
// each still owes, and the payments: the initial payment of an instalment,
// its payments on account (TFPagosACuentaVenta), clearing them, the owner
// settlement mark and the price adjustments (the window menu "Opciones de
// la venta"). "ver detalles" opens the buyer's current account, once that
// window is registered.
#include "base/CapaVentanas.h"
#include "sales_cash/rules/SeguimientoDePagosVenta.h"
#include "db/Transaccion.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableWidget;
class QDateEdit;
class TZupelFloatEdit;

class TFSeguimientoDePagosVenta : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFSeguimientoDePagosVenta(QWidget *parent = nullptr);
    // Raises EZupel when the sale is not found.
    void Inicializar(int idVenta);

    QLabel *LComprador, *LInmueble, *LTotal, *LPagado, *LSaldo, *LSenia;
    QLabel *LFechaVenta, *LMontoOriginal, *LSeniaCabecera; // header: the sale's date, price and deposit
    QFormLayout *FCabecera;
    QLabel *LVerDetalles; // "ver detalles": the buyer's current account
    QTableWidget *Grilla;
    QMenu *Popup;
    QMenuBar *Menu;          // "Opciones de la venta"
    QMenu *MOpcionesVenta;
    // "Asentar Pago" and "Modificar Pago" under the grid, beside the totals.
    QPushButton *BAsentarPago, *BModificarPago;
    QAction *AAsentarPago, *AModificarPago, *APagosACuenta, *AEliminarPagos, *AImprimirRecibo, *ALiquidar, *ADeshacerLiquidacion,
        *AAjustes, *AVerCtaCte;

    void AAsentarPagoExecute();
    void AModificarPagoExecute();
    void APagosACuentaExecute();
    void AEliminarPagosExecute();
    void AImprimirReciboExecute();
    void ALiquidarExecute();
    void ADeshacerLiquidacionExecute();
    void AAjustesExecute();
    void AVerCtaCteExecute();
    void AplicarReglaPopup();
    void Refrescar();

private:
    const SeguimientoDePagosVenta::TCuota *CuotaActual() const;
    const SeguimientoDePagosVenta::TCuota *CuotaDe(int idFormaDePago) const;
    // The generic receipt of a payment: to the buyer (at the buyer's address)
    // or to the former owner.
    void ImprimirRecibo(bool alComprador, const QString &concepto, const QDate &fecha, Currency monto, const QString &moneda,
                        const QString &nroRecibo, bool editable);
    int m_idVenta = 0;
    SeguimientoDePagosVenta::TCabecera m_cabecera;
    QList<SeguimientoDePagosVenta::TCuota> m_cuotas;
    // Each instalment's initial payment, and its change with a paid amount,
    // stored once (db/Transaccion.h).
    TGrabacionesUnicas m_pagosIniciales, m_modificaciones;
};

// The payments on account of one instalment ("Pagos a Cuenta"): what it
// was to pay, its initial payment and what it owes now, the list, a new one
// against the balance (the panel "Nuevo Pago a Cuenta"), deleting the last,
// and the receipt of one.
class TFPagosACuentaVenta : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFPagosACuentaVenta(QWidget *parent = nullptr);
    void Inicializar(int idFormaDePago, const QString &comprador, const QString &concepto);

    // "Total a pagar:", "A Cuenta:" and "Fecha:" of the initial payment,
    // "Saldo Total Unificado:".
    QLabel *LTotalAPagar, *LACuenta, *LFechaPago, *LSaldoTotal;
    QTableWidget *Grilla;
    QLabel *LSinPagos; // "No se registran otros pagos a cuenta para esta cuota"
    QGroupBox *GBNuevoPago;
    QLabel *LSaldo, *LSaldoUnificado; // "Saldo a la fecha", "Saldo unificado"
    QDateEdit *DTPFecha;
    TZupelFloatEdit *FEMora, *FEACuenta;
    QCheckBox *CHDepositado; // "El pago fue depositado en Banco"
    QPushButton *BAceptarPago, *BCancelarPago;
    QAction *ANuevoPago, *AEliminar, *AImprimirRecibo, *AVistaPrevia, *AGenerarRecibo;

    // Opens the panel with today, the balance, no late charge and the whole balance to pay.
    void ANuevoPagoExecute();
    void AAceptarPagoExecute();
    void ACancelarPagoExecute();
    void AEliminarExecute();
    void AImprimirReciboExecute();
    bool HuboCambios() const { return m_cambios; }

private:
    void Refrescar();
    void Proponer();
    int m_idFormaDePago = 0;
    QString m_comprador, m_concepto;
    SeguimientoDePagosVenta::TCuota m_cuota;
    QList<SeguimientoDePagosVenta::TPagoACuenta> m_pagos;
    bool m_cambios = false;
    TGrabacionUnica m_grabacion; // the new payment on account, stored once
};
