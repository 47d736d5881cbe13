#pragma once
// TFMovimientosUFABM: a unit's account. Its charges newest first with their
// interest and balance at today, the total and partial payments of the
// latest charge, the payments of a charge, the settled flag of older ones,
// the settlement a charge came from and, when the agency uses it, the
// owner's current account for the condominium.
#include "base/CapaVentanas.h"
#include "condominiums/rules/MovimientosUFABM.h"
#include "db/Transaccion.h"
#include "widgets/FormBase.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QTableWidget;
class QToolBar;
class TZupelFloatEdit;

class TFMovimientosUFABM : public TFFormBase {
    Q_OBJECT
public:
    explicit TFMovimientosUFABM(QWidget *parent = nullptr);

    // Raises EZupel when the unit is not one of the company's.
    void Inicializar(int idUnidadFuncional);
    // The day the interest is computed at (today unless a test sets it).
    void SetHoy(const QDate &hoy) { m_hoy = hoy; }
    const QList<MovimientosUFABM::TFila> &Filas() const { return m_filas; }
    int FilaActual() const;

    QLabel *LUnidad, *LPropietario, *LConsorcio, *LDireccion, *LSaldoCtaCte, *LSaldoTotal;
    QGroupBox *GBCtaCte;
    QTableWidget *TWMovimientos;
    QAction *ADetallePagos, *APagoParcial, *APagoTotal, *AMarcar, *AVerLiquidacion, *AVerCtaCte, *AAgregarSaldo;

    void ADetallePagosExecute();
    // The charge's own payments window ("Pagos") with its panel "Nuevo Pago
    // Parcial" open, so the payments made are seen beside the new one.
    void APagoParcialExecute();
    void APagoTotalExecute();
    void AMarcarExecute();
    void AVerLiquidacionExecute();
    void AVerCtaCteExecute(bool agregarSaldo);

private:
    void Recargar();
    void ActualizarBotones();
    void LeerSaldoCtaCte();
    void OfrecerComprobante(const QString &pregunta, const QString &concepto, const QDate &fecha, Currency monto, const QString &numero);
    // The payments window of the current charge: its receipts' concept, and
    // whether it opens on a new partial payment.
    void AbrirPagos(const QString &conceptoRecibo, bool pagoParcial);

    MovimientosUFABM::TEncabezado m_unidad;
    QList<MovimientosUFABM::TFila> m_filas;
    QDate m_hoy = QDate::currentDate();
    TGrabacionesUnicas m_pagosTotales; // each charge's total payment, stored once
};

// TFPagoUnidadFuncional ("Pago Total"): the date, the charge's debt ("Saldo:",
// shown when partial payments left a base), the interest and the total of a
// total payment.
class TFPagoUnidadFuncional : public TFFormBase {
    Q_OBJECT
public:
    explicit TFPagoUnidadFuncional(QWidget *parent = nullptr);
    void Inicializar(const MovimientosUFABM::TFila &fila, const QDate &hoy);
    MovimientosUFABM::TPagoTotal Pago() const;

    QDateEdit *DTPFecha;
    QLabel *LMontoOriginal, *LSaldo;
    TZupelFloatEdit *FEMontoOriginal, *FESaldo, *FEIntereses, *FETotal;
    QAction *AAceptar;

private:
    void RecalcularTotal();
    MovimientosUFABM::TPagoTotal m_pago; // as the dialog opened
    bool m_conBase = false;
};

// TFPagosMovimiento ("Pagos del movimiento"): a charge's payments, newest
// first; the latest one of the unit's latest charge can be deleted, and any
// one's receipt printed again. On the unit's latest charge with a balance it
// takes a partial payment (the panel "Nuevo Pago Parcial"), the debt and
// interest at the day, and prints its receipt.
class TFPagosMovimiento : public TFFormBase {
    Q_OBJECT
public:
    explicit TFPagosMovimiento(QWidget *parent = nullptr);
    // The unit and the charge; the concept its receipts print.
    void Inicializar(const MovimientosUFABM::TEncabezado &unidad, const MovimientosUFABM::TFila &fila, const QString &conceptoRecibo);
    // The day the debt and interest are computed at (today unless a test sets it).
    void SetHoy(const QDate &hoy) { m_hoy = hoy; }
    // Opens the panel on the charge's debt and interest at the day.
    void NuevoPagoParcial();
    // Whether a payment was recorded here (the account then reads again).
    bool HuboPagos() const { return m_huboPagos; }

    QLabel *LUnidad, *LPropietario, *LConcepto;
    QTableWidget *TWPagos;
    QAction *AEliminar, *AImprimir;
    // "Nuevo Pago Parcial"
    QGroupBox *GBPagoParcial;
    QDateEdit *DTPFechaParcial;
    TZupelFloatEdit *FEDeuda, *FEInteresesParcial, *FEACuenta;
    QLabel *LSaldoParcial;
    QCheckBox *CBEdicionManual;
    QAction *AAceptarParcial, *ACancelarParcial;

    void AEliminarExecute();
    void AImprimirExecute();
    void AAceptarParcialExecute();

private:
    void Recargar();
    MovimientosUFABM::TEncabezado m_unidad;
    MovimientosUFABM::TFila m_fila;
    MovimientosUFABM::TPagoParcial m_parcial; // as the panel opened
    QString m_conceptoRecibo;
    QList<MovimientosUFABM::TPago> m_pagos;
    QDate m_hoy = QDate::currentDate();
    bool m_huboPagos = false;
    TGrabacionUnica m_grabacion; // the new partial payment, stored once
};
