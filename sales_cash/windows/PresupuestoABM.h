#pragma once
// Quotes: the list window TFPresupuestosABM ("Altas, bajas y modificaciones
// de Presupuestos") and the record dialog TFPresupuestoABM (new, modify,
// detail). A saved quote may be printed on the layout the company's tenant
// receipt setting chooses, with the company's extra copies.
#include "base/CapaVentanas.h"
#include "sales_cash/rules/PresupuestoABM.h"
#include "db/Transaccion.h"
#include "widgets/DialogoBase.h"
#include "widgets/FormBaseABM.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TCampoPersona;
class TZupelFloatEdit;

class TFPresupuestoABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFPresupuestoABM(QWidget *parent = nullptr);

    // New: a quote dated today; changed or shown: the stored one (raises EZupel
    // when it does not exist).
    void Inicializar(TModoPresupuestoABM modo, int idPresupuesto);
    int IdPresupuesto() const { return m_datos.idPresupuesto; }
    PresupuestoABM::TPresupuesto Datos() const;
    // Prints the stored quote: once plus the company's extra copies with
    // `copias`, or one preview. "Impresion no disponible" when the setting
    // has no quote layout.
    void ImprimirPresupuesto(bool copias, bool vistaPrevia);

    QDateEdit *DTPFecha;
    TCampoPersona *CCliente;
    QPushButton *BAgregarCliente, *BModificarCliente;
    QPlainTextEdit *MDetalle, *MImportes;
    TZupelFloatEdit *ETotal;
    QComboBox *CBRecaudadora;
    QLabel *LBorrar;
    QCheckBox *CBIncluirEnCaja;
    QPushButton *BImprimir, *BVistaPrevia;

    void AAceptarExecute() override;
    void AAgregarClienteExecute();
    void AModificarClienteExecute();

private:
    void ModoSoloLectura();
    // Stored: shown as saved, its printing offered, and the window closed.
    void Guardada(const PresupuestoABM::TPresupuesto &p, int id);
    TModoPresupuestoABM m_modo = TModoPresupuestoABM::Alta;
    PresupuestoABM::TPresupuesto m_datos;
    TGrabacionUnica m_grabacion;
};

class TFPresupuestosABM : public TFFormBaseABM {
    Q_OBJECT
public:
    explicit TFPresupuestosABM(QWidget *parent = nullptr);

    QAction *AVerDetalles;
    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AEliminarExecute() override;
    void AVerDetallesExecute();

protected:
    void AConfigurarABMExecute() override;

private:
    int IdActual() const;
};
