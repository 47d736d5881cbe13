#pragma once
// TFAlquilerABM: the dialog in which a rental contract is drawn up, shown,
// modified, or opened for its expenses ('X') or its rent steps ('Y') alone.
// It binds a tenant and an available property, keeps the contract's
// expenses, guarantors and steps in memory, and saves them with the contract
// row in one transaction (see contracts/rules/AlquilerABM.h).
//
//   TFAlquilerABM d(this);
//   d.Inicializar('A', 0);              // 'A', 'D', 'M', 'X' or 'Y'
//   d.SetCodigoInmueble(codigo);        // optional openers
//   if (d.exec() == QDialog::Accepted) ... d.GetNuevoIdAlquiler();
//
// The property picker and editor belong to another part of the program and
// are opened through the window registry; their buttons stay disabled while
// they are not registered.
#include "base/CapaVentanas.h"
#include "contracts/rules/Dialogos.h"
#include "clients/rules/Inmueble.h"
#include "contracts/rules/AlquilerABM.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSqlQuery;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolButton;
class TCampoPersona;
class TZupelEdit;
class TZupelFloatEdit;
class TZupelMemo;

class TFAlquilerABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    // Opens the window on its start values; the answer when accepted.
    static std::optional<TRespuestaAlquilerABM> Abrir(QWidget *padre, const TInicioAlquilerABM &inicio);
    explicit TFAlquilerABM(QWidget *parent = nullptr);
    ~TFAlquilerABM() override;

    // Loads the contract (0 for a new one) and its lists and sets the screen
    // for the mode. Raises EZupel when the contract is not found.
    void Inicializar(QChar modo, int idAlquiler);
    void Inicializar(TModoAlquilerABM modo, int idAlquiler);
    void SetCodigoInmueble(const QString &codigo);
    void SetInquilino(int idPersona);
    void SetReserva(int idReserva) { m_datos.idReserva = idReserva; }
    // One contract expense per row of a reservation's expenses.
    void CopiarGastosDeReserva(const QList<QVariantMap> &filas);
    // For a contract that already has payments: property, tenant and duration locked.
    void BloquearPartes();
    int GetNuevoIdAlquiler() const { return m_nuevoId; }

    QChar Modo() const { return m_modo; }
    const AlquilerABM::TDatosContrato &Datos() const { return m_datos; }
    AlquilerABM::TListasContrato &Listas() { return *m_listas; }
    const TInmueble &Inmueble() const { return m_inmueble; }
    bool GastosCambiados() const { return m_gastosCambiados; }

    // Property panel.
    QGroupBox *PInmueble;
    TZupelEdit *ECodigoInm;
    QToolButton *BBuscarInm, *BAgregarInm, *BModificarInm;
    QDateEdit *DTPFecha;
    QLabel *LTipo, *LDireccion, *LPropietario, *LCondIva, *LPrecio;
    // Tenant panel.
    QGroupBox *PInquilino;
    TCampoPersona *Inquilino;
    QToolButton *BAgregarInq, *BModificarInq;
    // Pages.
    QTabWidget *PCContrato;
    QWidget *PDetalles, *PGastos, *PAjustes, *PGarantias, *POpciones, *PObservaciones;
    QGroupBox *GBDuracion;
    QCheckBox *CBSinLimite;
    TZupelEdit *EDuracion, *ENumCarpeta, *ECantMesesDeposito;
    QLabel *LInicio, *LFin;
    TZupelFloatEdit *MFEPorcMora;
    QSpinBox *SEDiaVto, *SEDiaVtoPropietario;
    QTableView *DBGGastos, *DBGAjustes, *DBGGarantias;
    QLabel *LTotalAPagar, *LTotalPagado, *LDeuda;
    QCheckBox *CBEntidad, *CBGarantizado;
    QComboBox *CBRecaudadora;
    TZupelMemo *MObs;
    QWidget *PRenegociado;
    QLabel *LVerRenegociaciones;

    QAction *ABuscarInm, *AAgregarInm, *AModificarInm, *AAgregarInq, *AModificarInq;
    QAction *AAgregarGasto, *AModificarGasto, *AEliminarGasto, *AAsentarPago, *AImprimirGasto;
    QAction *AAgregarAjuste, *AEliminarAjuste, *AAgregarGarante, *AEliminarGarante;

    void AAceptarExecute() override;
    void ABuscarInmExecute();
    void AAgregarInmExecute();
    void AModificarInmExecute();
    void AAgregarInqExecute();
    void AModificarInqExecute();
    void AAgregarGastoExecute();
    void AModificarGastoExecute();
    void AEliminarGastoExecute();
    void AAsentarPagoExecute();
    void AImprimirGastoExecute();
    void AAgregarAjusteExecute();
    void AEliminarAjusteExecute();
    void AAgregarGaranteExecute();
    void AEliminarGaranteExecute();
    void VerRenegociaciones();
    // Closing: in the expenses window, after a change, only when confirmed.
    void reject() override;

private:
    QWidget *CrearInmueble();
    QWidget *CrearInquilino();
    QWidget *CrearDetalles();
    QWidget *CrearGastos();
    QWidget *CrearAjustes();
    QWidget *CrearGarantias();
    QWidget *CrearOpciones();
    void CrearAcciones();
    void PrepararModo();
    void MostrarDatos();
    void LeerPantalla();
    void ElegirInmueble(int idInmueble);
    void LimpiarInmueble();
    void SalirDelCodigo();
    void MostrarPeriodo();
    void SinLimiteCambiado(bool marcado);
    void ActualizarListas();
    void EditarGasto(QChar modo);
    int FilaActual(QTableView *grilla) const;

    QChar m_modo = u'A';
    AlquilerABM::TDatosContrato m_datos;
    TInmueble m_inmueble;
    bool m_renegociado = false; // the contract has renegotiation history rows
    std::unique_ptr<AlquilerABM::TListasContrato> m_listas;
    bool m_gastosCambiados = false;
    bool m_partesBloqueadas = false;
    int m_nuevoId = 0;
};
