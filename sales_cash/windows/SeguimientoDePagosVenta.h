#pragma once
// TFSeguimientoDePagosVenta: a sale's instalments with what was paid and what
// each still owes, and the payments: the initial payment of an instalment,
// its payments on account (TFPagosACuentaVenta), clearing them, the owner
// settlement mark and the price adjustments. "ver detalles" opens the
// buyer's current account, once that window is registered.
#include "sales_cash/rules/SeguimientoDePagosVenta.h"
#include "widgets/DialogoBase.h"

class QFormLayout;
class QLabel;
class QMenu;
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
    void ImprimirRecibo(const QString &destinatario, const QString &concepto, const QDate &fecha, Currency monto,
                        const QString &moneda, const QString &nroRecibo, bool editable);
    int m_idVenta = 0;
    SeguimientoDePagosVenta::TCabecera m_cabecera;
    QList<SeguimientoDePagosVenta::TCuota> m_cuotas;
};

// The payments on account of one instalment: the list, a new one against
// the balance, and deleting the last.
class TFPagosACuentaVenta : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFPagosACuentaVenta(QWidget *parent = nullptr);
    void Inicializar(int idFormaDePago, const QString &comprador, const QString &concepto);

    QTableWidget *Grilla;
    QLabel *LSaldo, *LSaldoUnificado;
    QDateEdit *DTPFecha;
    TZupelFloatEdit *FEMora, *FEACuenta;
    QAction *ANuevoPago, *AEliminar;

    void ANuevoPagoExecute();
    void AEliminarExecute();
    bool HuboCambios() const { return m_cambios; }

private:
    void Refrescar();
    int m_idFormaDePago = 0;
    QString m_comprador, m_concepto;
    SeguimientoDePagosVenta::TCuota m_cuota;
    QList<SeguimientoDePagosVenta::TPagoACuenta> m_pagos;
    bool m_cambios = false;
};
