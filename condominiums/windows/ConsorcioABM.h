#pragma once
// TFConsorcioABM: a condominium with its functional units, new, changed or
// shown read-only. The units are kept in memory until
// the dialog is accepted; its rules unit checks and saves everything in one
// transaction.
#include "base/CapaVentanas.h"
#include "condominiums/rules/ConsorcioABM.h"
#include "widgets/DialogoBase.h"
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TDBSortGrid;
class TZupelEdit;
class TZupelFloatEdit;

class TFConsorcioABM : public TFDialogoBase {
    Q_OBJECT
public:
    explicit TFConsorcioABM(QWidget *parent = nullptr);
    ~TFConsorcioABM() override;

    // Raises EZupel when the condominium cannot be read.
    void Inicializar(TModoConsorcioABM modo, int idConsorcio);
    // Creates, initialises and shows the dialog; true when it saved.
    static bool Abrir(QWidget *padre, TModoConsorcioABM modo, int idConsorcio);
    TModoConsorcioABM Modo() const { return m_modo; }
    int IdConsorcio() const { return m_datos.idConsorcio; }
    // The condominium as the fields hold it now.
    ConsorcioABM::TDatosConsorcio Datos() const;
    TFilasEnCache &Unidades() { return *m_unidades; }

    QWidget *PDatos;
    TZupelEdit *ENombre, *EDireccion;
    QComboBox *CBPais, *CBProvincia, *CBLocalidad;
    QTabWidget *Tabs;
    QWidget *TSUnidades, *TSPrimerVto, *TSSegundoVto, *TSOpciones, *TSNroRecibo, *TSNotas;
    TDBSortGrid *DBGUnidades;
    QAction *AAgregar, *AModificar, *AEliminar, *AGenerar, *AImportar, *ADetalleMovimientos, *AVerGastos;
    QWidget *PBotonesUnidades;
    QGroupBox *PGenerador;
    QSpinBox *SECantidad;
    QToolButton *BGenerar, *BCancelarGenerar;
    TZupelFloatEdit *EInteres, *EInteres2;
    QLineEdit *EDia, *EDia2;
    QLabel *LInteres2, *LDia2, *LPorcentaje2, *LCodInterno;
    QCheckBox *CBAplicaVto2;
    QSpinBox *SEDecimales;
    QLineEdit *ENroSucursal, *ENroRecibo;
    QLabel *LProximoRecibo;
    QPlainTextEdit *MPlantilla;

    void AAceptarExecute() override;
    void AAgregarExecute();
    void AModificarExecute();
    void AEliminarExecute();
    void AGenerarExecute();    // shows the generator panel
    void GenerarUnidades();    // the panel's "Generar"
    void AImportarExecute();
    void ADetalleMovimientosExecute();
    void AVerGastosExecute();

private:
    QWidget *CrearDatos();
    QWidget *CrearUnidades();
    QWidget *CrearVencimientos();
    QWidget *CrearSegundoVencimiento();
    QWidget *CrearOpciones();
    QWidget *CrearNroRecibo();
    void MostrarDatos();
    void LlenarProvincias(int idPais);
    void LlenarLocalidades(int idProvincia);
    void AplicarSegundoVto();
    void AplicarDecimales();
    void AplicarModo();
    int FilaActual() const;

    TModoConsorcioABM m_modo = TModoConsorcioABM::Alta;
    ConsorcioABM::TDatosConsorcio m_datos;
    std::unique_ptr<TFilasEnCache> m_unidades;
};
