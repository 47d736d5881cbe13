#pragma once
// TFLiquidacionPropABM: the owner settlement. New, the user picks the
// owner, the period, the collecting entity, how many rents go into one
// invoice (or one invoice with a manual detail) and the rents (collected
// ones, or a guaranteed month the tenant did not pay); "Generar Liquidación"
// builds the invoices and the income and expense lines, which can then be
// edited (manual lines, extra items of an invoice, the manual detail, the
// date, the bank deposit) and "Asentar Liquidación" saves it all in one
// transaction. In detail a saved settlement is shown read-only: its summary,
// the detail of each invoice, and the printing of an invoice's receipt.
//
// The engine (TFDMLiquidacionPropABM) holds everything shown and does every
// sum; nothing is written before the save. A failed save tells why and
// keeps the window open with its data, ready for another try.
//
// TFDeduccionesFacturaABM: the extra items of one invoice ("Items extra de
// la factura"), added to it as typed; closing it applies them to the
// invoice's income line.
#include "base/CapaVentanas.h"
#include "owners/rules/MDLiquidacionPropABM.h"
#include "owners/rules/ImpresionLiquidacion.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/windows/PanelesPropietario.h"
#include "widgets/DialogoBase.h"
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;
class TZupelFloatEdit;

class TFDeduccionesFacturaABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    TFDeduccionesFacturaABM(TFDMLiquidacionPropABM &liquidacion, int nroFactura, QWidget *parent = nullptr);
    void Agregar();
    void Eliminar();
    void done(int r) override;

    QLabel *LFactura;
    QTableWidget *DBGItems;
    QPushButton *BAgregar, *BEliminar;

private:
    void Mostrar();
    TFDMLiquidacionPropABM &m_liq;
    int m_factura;
    std::vector<TDeduccionLiquidacion> m_items; // the invoice's items as listed
};

class TFLiquidacionPropABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFLiquidacionPropABM(QWidget *parent = nullptr);
    // The day a new settlement starts from (today unless told, before Inicializar).
    void SetHoy(const QDate &hoy) { m_hoy = hoy; }
    // Alta a new settlement (id 0), Detalle a saved one.
    void Inicializar(TModoLiquidacionPropABM modo, int idLiquidacion);
    // Every start value the window registry hands over: the owner, the
    // period (not editable when told), the collecting entity, the VAT field.
    void Iniciar(const TInicioLiquidacionPropABM &inicio);
    // A new settlement of one collected payment, prepared by the rules from
    // the ids the caller has (LiquidacionPrevia::Preparar) and shown
    // generated; saved without the summary question.
    void AbrirPreparada(TInicioLiquidacionPrevia inicio);
    // The settlement's owner, looked up as if typed; fixed unless told.
    void SetPropietario(int idPropietario, bool fijo = true);
    void SetPropietarioPersona(const TPersona &persona);
    void SetPeriodo(const TPeriodoLiquidacion &periodo);
    void SetPeriodoEditable(bool habilitado);
    void SetFecha(const QDate &fecha);
    // That collected payment of the owner (listed once).
    void AgregarPagoAlquiler(int idPagoAlquiler);
    // The guaranteed month of that instalment, prepared without a window.
    void AgregarMesGarantizado(int idAlquiler, int anio, int mes, int nroPago);
    // False when nothing was generated (no rents, or an error told).
    bool GenerarLiquidacion();
    // Saves at once; true when saved (the window then closes with OK).
    bool AsentarLiquidacion();
    void SetPreguntarImprimirResumen(bool valor) { m_preguntarResumen = valor; }
    void SetRecaudadora(int idRecaudadora);
    void SetPorcIvaEditable(bool editable);
    void MostrarRecaudadoras(bool visible);
    void MostrarAlarmas();
    int GetIdLiquidacion() const { return m_liq.GetIdLiquidacion(); }
    TFDMLiquidacionPropABM &Motor() { return m_liq; }
    TModoLiquidacionPropABM Modo() const { return m_modo; }

    // Where the summary goes: the preview unless replaced (tests).
    using TVisorResumen = std::function<void(QWidget *padre, const TFImpresionLiquidacion &resumen)>;
    void SetVisorResumen(TVisorResumen visor) { m_visorResumen = std::move(visor); }

    // ---- Controls (names as the users' manuals call them) ----
    TPanelPropietario *PPropietario;
    TPanelPeriodo *PPeriodos;
    QFrame *PFacturaIva, *PDetalleLibre, *PModRecibos;
    QLabel *LLimite, *LRecaudadora, *LNroRecibo;
    QLabel *LIngresos, *LEgresos, *LTotalACobrar, *LCaracteres;
    QPushButton *BSeleccionar, *BGenerar, *BGarantizado;
    QPushButton *BAgregarIngreso, *BEliminarIngreso, *BAgregarEgreso, *BEliminarEgreso, *BAceptarLibre, *BCancelarLibre;
    QComboBox *DBMRecaudadoras;
    QSpinBox *SELimiteAlquileres;
    QDateEdit *DTPFecha;
    TZupelFloatEdit *FEPorcIVA, *FETotalLibre, *FEHonorariosLibre;
    QTabWidget *PCPrincipal;
    QWidget *TSAlquileres, *TSDetalle;
    QTableWidget *DBSGPagos, *DBGIngresos, *DBGEgresos;
    QCheckBox *CBDetalleManual, *CBDepositadoEnBanco;
    QPlainTextEdit *MDetalleLibre;
    QProgressBar *gProgreso;
    QMenu *PMIngresos;
    QAction *AVerDetallesFactura, *AItemsExtra, *ADetallarInmuebles, *AImprimirFacturaMenu, *AGarantizadoMenu;
    QAction *AImprimirFactura, *AVistaPreviaFactura, *AVerAlarmas, *AParametros, *ANumerosRecibos;

    // ---- Actions ----
    void ECodigoExit();
    void BuscarPropietario();
    void CambiarPeriodo();
    void SeleccionarAlquileres();
    void NuevoPagoGarantizado();
    void Generar(); // "Generar Liquidación" (with the confirmation the settings ask for)
    void AgregarIngreso();
    void EliminarIngreso();
    void AgregarEgreso();
    void EliminarEgreso();
    void ItemsExtra();
    void DetallarInmuebles();
    void AceptarDetalleLibre();
    void CancelarDetalleLibre();
    void VerDetallesFactura();
    void ImprimirFactura(bool vistaPrevia);
    void VerResumen();
    void RecaudadoraElegida(int fila);
    void Parametros();
    void NumerosRecibos();
    void AAceptarExecute() override;

private:
    // The window's parts, built in this order (it is the tab order).
    void CrearEncabezado(QVBoxLayout *v);
    void CrearNumeroRecibo(QVBoxLayout *v);
    void CrearFilaFecha(QVBoxLayout *v);
    void CrearSolapaAlquileres();
    void CrearOpcionesDeFacturacion(QVBoxLayout *va);
    void CrearBotonesDeAlquileres(QVBoxLayout *va);
    void CrearSolapaDetalle();
    void CrearTotales(QVBoxLayout *vd);
    void CrearDetalleLibre(QVBoxLayout *vd);
    void CrearMenus();
    void CrearBarra();
    void MarcarEscritura();
    void ConectarBotones();
    void ConectarEdiciones();
    void ConectarMenus();

    void AplicarReglaIva();
    void MostrarPropietario(const TPersona &p, const QString &idCondIVA);
    void LimpiarPropietario();
    void MostrarAlquileres();
    void MostrarLineas();
    void ActualizarTotales();
    void LeerPeriodo();
    // The generated settlement's tabs and locks.
    void MostrarGenerada();
    void GarantizadoAgregado();
    void AgregarLinea(bool ingreso);
    int FacturaSeleccionada() const; // the invoice of the selected income line, 0: none
    bool Fallo(const std::exception &e);

    TFDMLiquidacionPropABM m_liq;
    TModoLiquidacionPropABM m_modo = TModoLiquidacionPropABM::Alta;
    QDate m_hoy = QDate::currentDate();
    bool m_preguntarResumen;
    bool m_facturacionElectronica = false;
    bool m_conGarantizados = false;
    std::vector<int> m_recaudadoras; // the ids behind DBMRecaudadoras
    TVisorResumen m_visorResumen;
};
