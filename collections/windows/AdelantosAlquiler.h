#pragma once
// TFPagoAdelantoAlquiler ("Adelanto a Cuenta") records one advance of a
// contract and offers its receipt; TFAdelantosDeAlquiler ("Adelantos del
// Alquiler") lists a contract's advances, adds them and deletes pending ones
// when accepted.
#include "base/CapaVentanas.h"
#include "collections/rules/AdelantosAlquiler.h"
#include "db/Transaccion.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class QTableWidget;
class TAlquiler;
class TZupelEdit;
class TZupelFloatEdit;

// The contract as both windows show and print it.
struct TContratoAdelantos {
    int idAlquiler = 0;
    QString inquilino, direccion, inmueble;
    static TContratoAdelantos De(const TAlquiler &a);
};

class TFPagoAdelantoAlquiler : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFPagoAdelantoAlquiler(QWidget *parent = nullptr);
    // Today, today's month and year, empty concept and 0.
    void Inicializar(const TAlquiler &alquiler);
    // mes: 0 (January) to 11.
    void InicializarConDatos(const TAlquiler &alquiler, const QString &descripcion, int anio, int mes, const Currency &monto);
    void Inicializar(const TContratoAdelantos &contrato);

    AdelantosAlquiler::TAdelanto Adelanto() const;
    void ImprimirComprobante();

    QDateEdit *DTPFecha;
    TZupelEdit *EConcepto;
    TZupelFloatEdit *FEMonto;
    QComboBox *CBMes;
    QSpinBox *SEAnio;

    void AAceptarExecute() override;

private:
    TContratoAdelantos m_contrato;
    TGrabacionUnica m_grabacion; // the advance, stored once
};

class TFAdelantosDeAlquiler : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFAdelantosDeAlquiler(QWidget *parent = nullptr);
    void Inicializar(const TAlquiler &alquiler);
    void Inicializar(const TContratoAdelantos &contrato);
    // Reads the list again, discarding deletions not yet accepted.
    void Cargar();

    QLabel *LInquilino, *LInmueble, *LVacio;
    QCheckBox *CBSoloPendientes;
    QTableWidget *Grilla;
    QAction *AAgregar, *AEliminar, *AImprimir;

    void AAgregarExecute();
    void AEliminarExecute();
    void AImprimirExecute();
    void AAceptarExecute() override;
    const AdelantosAlquiler::TListaAdelantos &Lista() const { return m_lista; }

private:
    TContratoAdelantos m_contrato;
    AdelantosAlquiler::TListaAdelantos m_lista;
    void Mostrar();
};
