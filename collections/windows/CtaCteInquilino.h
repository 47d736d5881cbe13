#pragma once
// TFCtaCteInquilino ("Detalle de movimientos extra de dinero"): a person's
// current account between two dates, with the balance before and up to
// them, in three ways: a tenant with a contract filter (Inicializar), any
// person (InicializarPersona) or a condominium owner limited to one
// condominium (InicializarConsorcio). TFMovimientoABM edits one movement.
#include "base/CapaVentanas.h"
#include "collections/rules/CtaCteInquilino.h"
#include "ledger/rules/MovimientoABM.h"
#include "db/Transaccion.h"
#include "widgets/DialogoBase.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;
class TFloatEdit;
class TZupelEdit;

class TFMovimientoABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFMovimientoABM(QWidget *parent = nullptr);
    // Alta: a new credit dated today; Modificacion: the stored movement.
    void Inicializar(TModoMovimientoABM modo, int idMovimiento);
    // As Inicializar, without the contract choice and its notes.
    void InicializarPersona(TModoMovimientoABM modo, int idMovimiento);
    void InicializarConsorcio(TModoMovimientoABM modo, int idMovimiento, int idConsorcio, int idPersona);
    void SetPersona(int idPersona);
    // Presets the kind, concept, amount and date, and whether a voucher is
    // offered once saved (offered unless told).
    void SetDatosMovimiento(QChar tipo, const QString &concepto, bool imprimirComprobante, const Currency &monto, const QDate &fecha);
    void SetIdAlquiler(int idAlquiler);
    void SetIdPagoAlquiler(int idPagoAlquiler);
    void SetIdLiquidacionCO(int idLiquidacionCO);
    // The heading the voucher prints instead of the company's.
    void SetEncabezadoComprobante(const QString &texto) { m_encabezado = texto; }
    // The voucher of the saved movement (the generic receipt).
    TDatosComprobante Comprobante() const;
    void ImprimirComprobante();

    QComboBox *CBTipo, *CBAlquiler;
    TZupelEdit *EConcepto;
    TFloatEdit *EMonto;
    QDateEdit *DTPFecha;
    QLabel *LPersona, *LNotaMoneda;

    MovimientoABM::TDatosMovimiento Datos() const;
    void AAceptarExecute() override;

private:
    // The saved movement: its voucher offered, the window closed as saved.
    void Guardada(int idMovimiento);

    MovimientoABM::TDatosMovimiento m_datos;
    QString m_nombre, m_direccion, m_encabezado;
    bool m_imprimirComprobante = true;
    // A new movement is money on the person's account: stored at most once,
    // however many times its save is tried.
    TGrabacionUnica m_grabacion;
};

class TFCtaCteInquilino : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFCtaCteInquilino(QWidget *parent = nullptr);
    void Inicializar(int idInquilino);
    void InicializarPersona(int idPersona);
    void InicializarConsorcio(int idPersona, int idConsorcio);
    void SeleccionarAlquiler(int idAlquiler);
    void Procesar();
    void SetEncabezadoComprobante(const QString &texto) { m_encabezado = texto; }
    // A new credit of the condominium, "saldo a favor por pago consorcio",
    // with the amount to type first; true when saved (the list is refreshed).
    bool AgregarSaldoAFavorConsorcio(int idConsorcio);

    Currency GetSaldoAFecha(const QDate &fecha) const;
    Currency GetSaldoAnterior(const QDate &fecha) const;
    Currency GetSaldoActual() const { return GetSaldoAFecha(QDate::currentDate()); }

    QDateEdit *DTPDesde, *DTPHasta;
    QComboBox *CBAlquiler;
    QLabel *LNombre, *LSaldoAnterior, *LSaldoAFecha, *LMoneda, *LVacio;
    QTableWidget *Grilla;
    QAction *ANuevo, *AModificar, *AEliminar;

    void ANuevoExecute();
    void AModificarExecute();
    void AEliminarExecute();

private:
    void CargarPersona(int idPersona);
    int IdSeleccionado() const;
    CtaCteInquilino::TFiltro m_filtro;
    bool m_consorcio = false;
    QString m_encabezado;
};

