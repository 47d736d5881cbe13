#pragma once
// TFPagoAlquilerABM: the window where a tenant's payment of a month is
// entered, shown, corrected or settled after the owner side recorded it as
// guaranteed (TModoPagoAlquilerABM); in guaranteed mode it prepares that
// record for the owner side instead of saving. The decisions are the rules'
// (collections/rules/PagoAlquilerABM); the window shows them, asks the
// questions before the save, and prints after the commit. Every action
// catches what it raises and tells the user: nothing here ends the program.
#include "base/CapaVentanas.h"
#include "collections/rules/PagoAlquilerABM.h"
#include "widgets/DialogoBase.h"
#include "widgets/Guardado.h"
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;
class QWidget;
class TFloatEdit;

class TFPagoAlquilerABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    // The window with its own engine (late interest recomputed), or on an
    // engine the caller owns and keeps alive.
    explicit TFPagoAlquilerABM(QWidget *parent = nullptr);
    static std::unique_ptr<TFPagoAlquilerABM> CreateConDM(QWidget *parent, TFDMPagoAlquiler &dm);
    ~TFPagoAlquilerABM() override;

    void SetModoGarantizado(bool mostrarAvisos);
    // Loads the contract into the engine and opens the payment (see the rules).
    // Load errors reach the caller.
    void Inicializar(TModoPagoAlquilerABM modo, int idPago, int idAlquiler);
    void InicializarMes(TModoPagoAlquilerABM modo, int idPago, int idAlquiler, int anio, int mes, int nroPago);
    void SetTituloVentana(const QString &titulo);
    TFDMPagoAlquiler &GetModuloDatos() { return *m_dm; }
    TPagoAlquilerABM &Reglas() { return *m_reglas; }
    int GetIdMoneda() const;
    void SetPagoACuenta(int idPagoACuenta) { m_pagoACuenta = idPagoACuenta; }
    int GetPagoACuenta() const { return m_pagoACuenta; }
    int GetNroPago() const { return m_reglas->GetNroPago(); }
    void SetNroPago(int n);
    int GetNroPagoHasta() const { return m_reglas->GetNroPagoHasta(); }
    int GetIdPago() const { return m_reglas->IdPago(); }
    // What the receipt is built from, as the window shows it; with the
    // configured extra copies for the print that follows a save.
    TDatosRecibo DatosRecibo(bool conCopias) const;

    // The receipt printer: runs after the commit when the user asks for the
    // receipt (with the configured extra copies), and for "Re-Imprimir" and
    // "Vista Previa". Without one the save asks nothing about printing.
    using TImpresor = std::function<void(const TDatosRecibo &datos, const TAlquiler &contrato, bool vistaPrevia)>;
    void SetImpresor(TImpresor impresor) { m_impresor = std::move(impresor); }
    // "Guardar" of the detail mode: the receipt as a PDF file.
    using TGuardadorPdf = std::function<void(const TDatosRecibo &datos, const TAlquiler &contrato)>;
    void SetGuardadorPdf(TGuardadorPdf guardador) { m_guardadorPdf = std::move(guardador); }
    // The advance dialog offered when the amount paid does not cover the
    // charges: true when it recorded the advance.
    using TAdelanto = std::function<bool(TFPagoAlquilerABM &ventana)>;
    void SetAdelanto(TAdelanto adelanto) { m_adelanto = std::move(adelanto); }

    // "Asentar pago": validate, then save or offer an advance.
    void AAceptarExecute() override;
    // Guaranteed mode: fills the record for the owner side and closes with OK.
    void AAsentarPagoGarantizadoExecute();
    // Prepares the guaranteed record without showing the window; false (and
    // the reasons shown) when the month cannot be prepared.
    bool GenerarPagoGarantizado();
    void AImprimirExecute();
    void APreviewExecute();

    // The controls (named as the users know them).
    QPushButton *DBTNumRecibo;
    QLabel *LNro; // "Nº", shown with the number
    QLabel *LInmueble, *LInquilino, *LPropietario, *LPrecio, *LMoneda, *LTope, *lbTotal, *LMonedaTotal, *LPagosACuenta;
    QWidget *PTopeFacturable, *PHasta, *PMora, *PPagado;
    QDateEdit *DTPFecha;
    QSpinBox *SENroPago, *seAnio, *seAnioH;
    QComboBox *Cbmes, *CbmesH, *CBNroPagoHasta, *CBLetraRecibo;
    QPushButton *B_SelPeriodo, *LTrasladar, *LBorrar, *PParametros;
    QTabWidget *Solapas;
    QTableWidget *Grilla, *GrillaComprobantes;
    QPushButton *BAgregar, *BEliminar, *BModificar, *BProgramarConcepto;
    QPlainTextEdit *MObs;
    QCheckBox *CBImprimirObs, *CBDepositado;
    TFloatEdit *DBEMontoMora, *DBMEACuenta;
    QAction *APreview, *AGuardarPdf;

    // Line actions and the interest links.
    void BEliminarClick();
    // Adding and changing a line go through the extra-line dialog.
    void BAgregarClick();
    void BModificarClick();
    void LTrasladarClick();
    void AGuardarPdfExecute();
    void LBorrarClick();
    void CambiarRangoClick();

private:
    TFPagoAlquilerABM(QWidget *parent, TFDMPagoAlquiler *dm);
    void Construir();
    // The window's parts, built in this order (it is the tab order).
    void CrearNumeroRecibo(QVBoxLayout *raiz);
    void CrearEncabezado(QVBoxLayout *raiz);
    void CrearPeriodo(QVBoxLayout *raiz);
    void ConectarPeriodo();
    void CrearSolapaLineas();
    void CrearBotonesDeLineas(QVBoxLayout *vl);
    void CrearSolapaObservaciones();
    void CrearSolapaComprobantes();
    void CrearTotales(QVBoxLayout *raiz);
    void ConectarTotales();
    void CrearAcciones();
    void AplicarModo();
    void MostrarNumeroRecibo(bool visible);
    void MostrarAvisos(const QStringList &avisos);
    void OfrecerSaldoCtaCte();
    void MostrarAlarmas();
    void MostrarEncabezado();
    void Mostrar();
    void MostrarLineas();
    void MostrarComprobantes();
    void GrabarPago();
    // A payment stored by an attempt whose answer was lost: shown as stored,
    // its receipt offered, and the window closes as saved.
    Guardado::TTrasGuardar TrasGrabar();
    void PagoYaGuardado(const TConstancia &c);
    void OfrecerAdelanto();
    void ImprimirTrasGrabar();
    void Imprimir(bool conCopias, bool vistaPrevia);
    void FinalizarContrato();
    // Runs an event of the rules and shows the result; a failure is told, never raised.
    void Evento(const std::function<void()> &f);
    void NumeroDeRecibo();

    std::unique_ptr<TFDMPagoAlquiler> m_propio;
    TFDMPagoAlquiler *m_dm = nullptr;
    std::unique_ptr<TPagoAlquilerABM> m_reglas;
    bool m_mostrando = false;
    int m_pagoACuenta = 0;
    TImpresor m_impresor;
    TGuardadorPdf m_guardadorPdf;
    TAdelanto m_adelanto;
};
