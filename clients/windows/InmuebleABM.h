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
//
// The editor holds the header (type, code, entry date, state), the bars and
// the save; each tab is a page of its own over the data module
// (TPaginaInmueble...), the images tab being TSolapaImagenes, on whose map
// page the editor puts the coordinates and the map links.
#include "base/CapaVentanas.h"
#include "clients/rules/Dialogos.h"
#include "widgets/DialogoBase.h"
#include "clients/rules/MDInmuebles.h"
#include "clients/windows/PaginaInmueble.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QTabWidget;
class TDBZupelLookupComboBox;
class TEtiquetaEnlace;
class TPaginaInmuebleAtributos;
class TPaginaInmuebleEventos;
class TPaginaInmuebleGastos;
class TPaginaInmuebleInternet;
class TPaginaInmuebleOperaciones;
class TPaginaInmueblePrivados;
class TPaginaInmueblePublicos;
class TPaginaInmuebleTasacion;
class TSolapaImagenes;

class TFInmuebleABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    // Opens the window on its start values; the answer when accepted.
    static std::optional<TRespuestaInmuebleABM> Abrir(QWidget *padre, const TInicioInmuebleABM &inicio);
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
    // The pages, in the order of their tabs.
    TPaginaInmueblePublicos *PPublicos;
    TPaginaInmueblePrivados *PPrivados;
    TPaginaInmuebleOperaciones *POperaciones;
    TPaginaInmuebleGastos *PGastos;
    TPaginaInmuebleAtributos *PAtributos;
    TSolapaImagenes *PC_Imagenes;
    TPaginaInmuebleInternet *PInternet;
    TPaginaInmuebleEventos *PEventos;
    TPaginaInmuebleTasacion *PTasacion;
    // The map service on the map page of the images: a click on the picture
    // opens the map by address.
    TEtiquetaEnlace *IMapa;
    QLineEdit *ELatitud, *ELongitud; // either decimal separator; blank is null
    QToolBar *TBDetalle;
    QAction *AModificarInmueble, *AImprimir, *ABuscarSolicitudes, *AVerMapa, *AVerMapaUbicacion, *AVerFichaWeb,
        *AGuardarComoPDF, *AEnviarPorMail;

    void AAceptarExecute() override;
    void AGenerarCodigoExecute();
    void AModificarInmuebleExecute();
    void AImprimirExecute();
    void ABuscarSolicitudesExecute();
    void AVerMapaExecute();
    void AVerMapaUbicacionExecute();
    void AVerFichaWebExecute();
    // The sheet of the property (mode 'D'): its PDF and its mail. The layout
    // follows the company's idFormatoFichaInmueble.
    void AGuardarComoPDFExecute();
    void AEnviarPorMailExecute();

private:
    void CrearAcciones();
    QLayout *CrearCabecera();
    void CrearPaginas();
    void CrearServicioMapa();
    void CrearBarraDetalle();
    void HacerDesplazables();
    QList<TPaginaInmueble *> Paginas() const;
    void Mostrar();
    void BloquearDetalle();
    void BloquearLimitada();
    void FechasAlRegistro();
    // One path for the six document actions: the sheet (Ficha) or the
    // appraisal (Tasacion).
    void Documento(bool tasacion, TAccionDocumento accion);

    TDM_Inmuebles *m_dm;
    QChar m_modo = u'A';
    int m_idInmueble = -1;
    QString m_codigo, m_direccion;
    bool m_limitada = false;
    bool m_reabriendo = false;
};
