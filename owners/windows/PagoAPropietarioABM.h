#pragma once
// TFPagoAPropietarioABM: the payment to an owner. New, the user picks the
// owner, the collected rents to pay out (or a guaranteed month the tenant
// did not pay), extra items and the period, and saves it ("Asentar Pago");
// in detail a saved payment is shown with the figures it was saved with and can
// be printed. The engine (TDMPagoAPropietario) works out the amounts and
// saves in one transaction; this window only gathers and shows.
//
// Printing goes through a printer the owner receipts provide (SetImpresora
// for every window, or SetImpresor for one): it is given the saved payment's
// id and prints from what was stored. A print error is told as a print error
// and never undoes the save.
#include "base/CapaVentanas.h"
#include "owners/rules/MDPagoAPropietario.h"
#include "owners/rules/MDLiquidacionPropABM.h"
#include "clients/rules/Persona.h"
#include "widgets/DialogoBase.h"
#include <functional>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QPlainTextEdit;
class QVBoxLayout;
class QWidget;
class TZupelEdit;
class TZupelFloatEdit;
class TPanelPeriodo;
class TPanelPropietario;

class TFPagoAPropietarioABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    // What a print action asks of the receipts: the saved payment, where it
    // goes (printer, preview or a PDF file the user names), with copies (the
    // original and the copies the company's settings ask for) and the
    // receipt letter chosen.
    enum class TDestino { Impresora, VistaPrevia, Pdf };
    struct TPedidoImpresion {
        int idPago = 0;
        TDestino destino = TDestino::Impresora;
        bool conCopias = false;
        QString letraRecibo = QStringLiteral("X");
    };
    // Prints the receipt of a saved owner payment. Raises on failure.
    using TImpresor = std::function<void(QWidget *padre, const TPedidoImpresion &pedido)>;
    static void SetImpresora(TImpresor impresor);
    void SetImpresor(TImpresor impresor) { m_impresor = std::move(impresor); }

    explicit TFPagoAPropietarioABM(QWidget *parent = nullptr);
    // The date a new payment starts from (today unless told, before Inicializar).
    void SetHoy(const QDate &hoy) { m_hoy = hoy; }
    // Alta a new payment (idPago 0), Detalle a saved one.
    void Inicializar(TModoPagoAPropietarioABM modo, int idPago);
    // Factura: one invoice of a settlement being prepared, with the figures its
    // engine worked out (total, items, fees with VAT); nothing can be saved
    // or printed, and whatever is changed here is discarded.
    void InicializarFactura(const TFDMLiquidacionPropABM &liquidacion, int nroFactura, bool facturacionElectronica);
    void SetPropietario(int idPropietario);
    void AgregarPagoAlquiler(int idPagoAlquiler);
    void AgregarAlquilerGarantizado(const TPagoGarantizado &g);
    void SetMoneda(int idMoneda);
    void SetPeriodo(int mes, int anio);
    void SetFecha(const QDate &fecha);
    void Imprimir(bool conCopias, bool vistaPrevia);
    void GuardarPdf();

    TDMPagoAPropietario &Motor() { return m_dm; }
    TModoPagoAPropietarioABM Modo() const { return m_modo; }
    int IdPago() const { return m_dm.Encabezado().idPago; }
    Currency PagarAlPropietario() const { return m_pagar; }

    // ---- Controls (names as the users' manuals call them) ----
    QLabel *DBTNumRecibo, *LNombrePropietario, *LDireccion, *LIvaProp, *LCaptionAlquileres, *LMonedaTotal, *LTotal, *LPagarAProp,
        *LPeriodoDesde;
    QFrame *PPropietario, *PFacturacionElectronica, *PHasta;
    TZupelEdit *ECodigo;
    QPushButton *BBuscar, *BB_SElAlquileres, *BAgregar, *BEliminar, *B_SelPeriodo, *PParametros;
    QComboBox *DBMRecaudadoras, *Cbmes, *CbmesH, *CBLetraRecibo;
    QSpinBox *seAnio, *seAnioH;
    QTableWidget *DBSGAlquileres, *DBGItems;
    QTabWidget *PCDetalle;
    QPlainTextEdit *DBMMObs;
    QDateEdit *DTPFecha;
    TZupelFloatEdit *MFEHonorarios;
    QAction *AImprimir, *AVistaPrevia, *AImprimirConCopia, *AGuardar;

    // ---- Actions ----
    void ECodigoExit();
    void BuscarPropietario();
    void SeleccionarAlquileres();
    void NuevoPagoGarantizado();
    void EliminarAlquiler();
    void AgregarItem();
    void EliminarItem();
    void CambiarPeriodo();
    // The settings shortcut of a new payment: the rental settings, then the
    // receipt number taken again.
    void AbrirParametros();
    void CalcularTotales();
    void HonorariosEditados();
    void VerDetalle();
    void AAceptarExecute() override;

private:
    // The window's parts, built in this order (it is the tab order).
    void CrearNumeroRecibo(QVBoxLayout *v);
    void CrearPanelPropietario(QVBoxLayout *v);
    void CrearCabecera(QVBoxLayout *v);
    void CrearGrillaAlquileres(QVBoxLayout *v);
    void CrearSolapasDetalle(QVBoxLayout *v);
    void CrearPanelPeriodo(QVBoxLayout *v);
    void CrearTotales(QVBoxLayout *v);
    void CrearAcciones();
    void Conectar();

    void MostrarPropietario(const TPersona &p, const QString &idCondIVA);
    void LimpiarPropietario();
    void SetFacturacionElectronica(bool electronica);
    // The fees the payment keeps: none for an owner who invoices electronically.
    Currency HonorariosCobrados() const;
    void BloquearPropietario(bool bloquear);
    void MostrarAlquileres();
    void MostrarItems();
    void MostrarMoneda();
    void Guardar();

    TPanelPropietario *m_panelPropietario;
    TPanelPeriodo *m_periodo;
    TDMPagoAPropietario m_dm;
    TPersona m_propietario;
    TModoPagoAPropietarioABM m_modo = TModoPagoAPropietarioABM::Alta;
    QDate m_hoy = QDate::currentDate();
    Currency m_pagar;
    Currency m_totalFactura, m_honorariosFactura; // Factura: the settlement's figures of the invoice
    bool m_facturacionElectronica = false;
    TImpresor m_impresor;
    std::vector<int> m_recaudadoras; // the ids behind DBMRecaudadoras, -1 first
};
