#pragma once
// TFInmuebleABM: the dialog in which a property is created, changed or
// viewed with everything that hangs from it: operations and commissions,
// fixed expenses, attribute values, portal publications and its agenda
// events. Every change stays in its data module (TDM_Inmuebles) until
// "Aceptar" writes the whole property in one transaction.
//
//   TFInmuebleABM d(this);
//   d.Inicializar('M', idInmueble);  // 'A' new, 'C' in a contract, 'D' view, 'M' change
//   d.exec();  // Accepted: saved (GetCodigo); 4 (mrRetry): "Modificar" in 'D'
//
// A change of a property that is not available is limited: its owner and
// operations stay as they are.
#include "clients/rules/Dialogos.h"
#include "widgets/DialogoBase.h"
#include "clients/rules/MDInmuebles.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QDateEdit;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabWidget;
class TEtiquetaEnlace;
class QTableView;
class QToolButton;
class TDBZupelEdit;
class TDBZupelLookupComboBox;
class TDBZupelMemo;
class TSolapaImagenes;

class TFInmuebleABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    static constexpr int mrRetry = 4;
    enum TSolapa { Publicos, Privados, Operaciones, GastosFijos, Atributos, Imagenes, Internet, Eventos, Tasacion };

    explicit TFInmuebleABM(QWidget *parent = nullptr);
    ~TFInmuebleABM() override;

    // Raises EZupel when the property is not one of the company's.
    void Inicializar(QChar modo, int idInmueble);
    void Inicializar(TModoInmuebleABM modo, int idInmueble);
    QString GetCodigo() const { return m_codigo; }
    QString GetDireccion() const { return m_direccion; }
    void SetSolapaActiva(int indice);
    void MostrarBotonesOperaciones(bool mostrar);
    TDM_Inmuebles *Dm() const { return m_dm; }
    QChar Modo() const { return m_modo; }
    bool Limitada() const { return m_limitada; }

    // Header.
    TDBZupelLookupComboBox *DBLCBTipo;
    QLabel *LCodigo, *PEstado;
    QDateEdit *DTPFechaIngreso;
    QTabWidget *PCInmueble;
    // Public data.
    TDBZupelLookupComboBox *DBLCPais, *DBLCProvincia, *DBLCLocalidad, *DBLCBarrio;
    TDBZupelEdit *DBEDireccion, *DBETitulo;
    TDBZupelMemo *DBMDescripcion;
    QToolButton *BNuevoPais, *BNuevaProvincia, *BNuevaLocalidad, *BNuevoBarrio;
    QWidget *PEntreCalles;
    // The map pictures (location group and the map page): a click opens the map by address.
    TEtiquetaEnlace *IMapaUbicacion, *IMapa;
    QStackedWidget *PCDetalles;
    QWidget *TSDetalles, *TSCQL, *TSDeptos, *TSTerreno, *TSCampo;
    QTabWidget *PCDeptos; // the flat's "Superficie", "Detalles" and "Datos del Edificio / Complejo"
    // Private data.
    QLabel *LCodInterno, *LNombrePropietario, *LDireccionPropietario, *LTelefonosPropietario, *LCelularPropietario;
    QLabel *LDerivador, *LColega;
    QToolButton *BBuscarPropietario, *BAgregarPropietario, *BModificarPropietario, *BBuscarDerivador, *BBuscarColega;
    QWidget *PVigencia;
    QDateEdit *DTPFechaNegocio, *DTPFechaVtoNegocio;
    // Lists.
    QTableView *DBGOperaciones, *DBGGastos, *DBGAtributos, *DBGPublicaciones, *DBGEventos;
    QLabel *LSinEventos, *LAyudaFacturar;
    QToolButton *BAgregarOperacion, *BModificarOperacion, *BEliminarOperacion, *BVerDetalleOperacion;
    QToolButton *BAgregarGasto, *BModificarGasto, *BEliminarGasto, *BVerDetalleGasto;
    QToolButton *BAgregarAtributo, *BModificarAtributo, *BEliminarAtributo;
    QToolButton *BAgregarPublicacion, *BEliminarPublicacion, *BIrALaPublicacion;
    QCheckBox *CBPublicarEnWeb, *CBDestacado, *CBForzarPublicacion, *CBPublicarEnDiario, *CBCartel;
    QToolBar *TBDetalle;
    QAction *AModificarInmueble, *AImprimir, *ABuscarSolicitudes;
    // The "Imágenes" tab and the outside pages of the property.
    TSolapaImagenes *PC_Imagenes;
    QAction *AVerMapa, *AVerMapaUbicacion, *AVerFichaWeb;
    QLineEdit *ELatitud, *ELongitud; // either decimal separator; blank is null
    void AVerMapaExecute();
    void AVerMapaUbicacionExecute();
    void AVerFichaWebExecute();

    QAction *ANuevoPais, *ANuevaProvincia, *ANuevaLocalidad, *ANuevoBarrio, *ABuscarPropietario, *AAgregarPropietario,
        *AModificarPropietario, *ABuscarDerivador, *ABuscarColega, *AAgregarOperacion, *AModificarOperacion,
        *AEliminarOperacion, *AVerDetalleOperacionInmueble, *AAgregarGastoFijo, *AModificarGastoFijo, *AEliminarGastoFijo,
        *AVerDetallesGasto, *AAgregarAtributoDinamico, *AModificarAtributoDinamico, *AEliminarAtributoDinamico,
        *AAgregarPublicacion, *AEliminarPublicacion, *AIrAlaPublicacion;

    void AAceptarExecute() override;
    void AGenerarCodigoExecute();
    void ANuevoPaisExecute();
    void ANuevaProvinciaExecute();
    void ANuevaLocalidadExecute();
    void ANuevoBarrioExecute();
    void ABuscarPropietarioExecute();
    void AAgregarPropietarioExecute();
    void AModificarPropietarioExecute();
    void ABuscarDerivadorExecute();
    void ABuscarColegaExecute();
    void LDerivadorClick();
    void LColegaClick();
    void DBMLTipoNegocioClick();
    void AAgregarOperacionExecute();
    void AModificarOperacionExecute();
    void AEliminarOperacionExecute();
    void AVerDetalleOperacionInmuebleExecute();
    void AAgregarGastoFijoExecute();
    void AModificarGastoFijoExecute();
    void AEliminarGastoFijoExecute();
    void AVerDetallesGastoExecute();
    void AAgregarAtributoDinamicoExecute();
    void AModificarAtributoDinamicoExecute();
    void AEliminarAtributoDinamicoExecute();
    void AAgregarPublicacionExecute();
    void AEliminarPublicacionExecute();
    void AIrAlaPublicacionExecute();
    void AModificarInmuebleExecute();
    void AImprimirExecute();
    void ABuscarSolicitudesExecute();
    // Shows the owner of the row (picker when it no longer exists).
    void MostrarPropietario();

    // Documents of the property (mode 'D'): the feature table of the row
    // being shown, the sheet's PDF and mail, and the appraisal page with its
    // comparables, preview, PDF and mail. The layout follows the company's
    // idFormatoFichaInmueble.
    void CargarCaracteristicas(QStringList &etiquetas, QStringList &valores) const;
    QAction *AGuardarComoPDF, *AEnviarPorMail;
    void AGuardarComoPDFExecute();
    void AEnviarPorMailExecute();
    QTableView *DBSortGrid1;
    QLineEdit *DBMIdSolicitante;
    QLabel *LSolicitanteNombre, *LSolicitanteDireccion, *LSolicitanteTelefonos, *LSolicitanteMail, *IUbicacionTasacion;
    QLineEdit *EValorTasacion, *EValorRapidoTasacion;
    QComboBox *CBMonedaTasacion;
    QDateEdit *DTPFechaTasacion;
    TDBZupelMemo *DBMObsTasacion;
    QToolButton *BAgregarComparable, *BModificarComparable, *BEliminarComparable, *BBuscarSolicitante, *BCargarUbicacion,
        *BEliminarUbicacion;
    QToolBar *TBTasacion;
    QAction *AAgregarInmuebleComparable, *AModificarInmuebleComparable, *AVerDetallesInmuebleComparable,
        *AEliminarInmuebleComparable, *ABuscarSolicitante, *ACargarUbicacion, *AEliminarUbicacion, *AImprimirTasacion,
        *ADescargarTasacion, *AEnviarTasacionPorMail;
    void AAgregarInmuebleComparableExecute();
    void AModificarInmuebleComparableExecute();
    void AVerDetallesInmuebleComparableExecute();
    void AEliminarInmuebleComparableExecute();
    void ABuscarSolicitanteExecute();
    void DBMIdSolicitanteExit();
    void ACargarUbicacionExecute();
    void AEliminarUbicacionExecute();
    void AImprimirTasacionExecute();
    void ADescargarTasacionExecute();
    void AEnviarTasacionPorMailExecute();
    // The details page of the type's group.
    void MostrarDetalles();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *CrearTasacion();
    void CrearAccionesDocumentos();
    void PrepararTasacion();
    void MostrarSolicitante(const QVariantMap &persona);
    void MostrarUbicacionTasacion();
    void EditarComparable(QChar modo);
    void Documento(int tipo, int accion);
    QWidget *CrearPublicos();
    QWidget *CrearUbicacion(QWidget *padre);
    QWidget *CrearDetalles(QWidget *padre);
    QWidget *CrearPrivados();
    QWidget *CrearOperaciones();
    QWidget *CrearGastos();
    QWidget *CrearAtributos();
    QWidget *CrearInternet();
    QWidget *CrearEventos();
    QTableView *Grilla(QAbstractItemModel *modelo, QWidget *padre);
    QCheckBox *Casilla(const QString &campo, const QString &texto, QWidget *padre);
    void AbrirListas();
    void Enlazar();
    void Cargar();
    void BloquearDetalle();
    void BloquearLimitada();
    void PaisElegido();
    void ProvinciaElegida();
    void LocalidadElegida();
    void FechasAlRegistro();
    void MostrarVigencia();
    void EditarPersonaEnLabel(const QString &campo, QLabel *label, const QString &rol);
    void ElegirPersona(const QString &campo, QLabel *label, const QString &titulo);
    bool EditarOperacion(QChar modo, int fila);
    bool EditarGasto(QChar modo, int fila);
    bool EditarAtributo(QChar modo, int fila);
    int Fila(QTableView *grilla) const;
    bool OperacionYaAgregada(int idOperacion, int filaPropia) const;
    bool AplicaTope() const;

    TDM_Inmuebles *m_dm;
    QChar m_modo = u'A';
    int m_idInmueble = -1;
    QString m_codigo, m_direccion;
    bool m_limitada = false;
    bool m_reabriendo = false;
};
