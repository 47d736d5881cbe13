/*
 * Takes a tenant's rent payment from entry to saved receipt, and also shows, changes or settles
 * recorded ones. The widgets hold no rules: each edit goes to m_reglas or m_dm, mostly through
 * Evento, which then redraws from them with Mostrar(), while m_mostrando keeps that redraw from
 * being taken for user input. Inicializar or InicializarMes must load the contract before the
 * window is used. Accepting branches by mode into a guaranteed settlement, a reprint, a full
 * payment or an advance, and printing and closing the contract come only after the payment is
 * saved.
 */
#include "collections/windows/PagoAlquilerABM.h"
#include "base/Fallos.h"
#include "collections/rules/DialogosCobranzas.h"
#include "contracts/rules/Dialogos.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "widgets/LargoTexto.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Escritura.h"
#include "widgets/Acciones.h"
#include "widgets/DBSortGrid.h"
#include "widgets/Guardado.h"
#include "widgets/GrillaDeLectura.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/ParametrosProyecto.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QString Importe(const Currency &c) { return FormatearImporte(c, 2); }
const QString NoSePudo = FalloDeOperacion();

void Fallo(const std::exception &e) { Mensajes::Error(NoSePudo + QString::fromStdString(e.what())); }

// Lays the controls out from the left on one row and makes the row their parent. That is why many
// controls here are created without a parent: they get an owner once they are placed.
QWidget *Fila(QWidget *padre, std::initializer_list<QWidget *> controles)
{
    auto *w = new QWidget(padre);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget *c : controles) {
        c->setParent(w);
        l->addWidget(c);
    }
    l->addStretch();
    return w;
}

// Has no parent until the caller places it with Fila.
QPushButton *Enlace(const QString &texto)
{
    auto *b = new QPushButton(texto);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    return b;
}

// A flag that was never set reads as "No".
QString SiNo(const std::optional<bool> &b) { return b.value_or(false) ? QStringLiteral("Sí") : QStringLiteral("No"); }
}

TFPagoAlquilerABM::TFPagoAlquilerABM(QWidget *parent) : TFPagoAlquilerABM(parent, nullptr) {}

// Without a dm the window creates its own, with interest calculation on, and m_propio owns it. A
// dm passed in is only borrowed, keeps its own settings and must outlive the window.
TFPagoAlquilerABM::TFPagoAlquilerABM(QWidget *parent, TFDMPagoAlquiler *dm) : TFDialogoBaseMDI(parent)
{
    // The lambda reads m_dm when it is called, not here, which is why it can be registered before
    // m_dm is assigned.
    VigilarGrabacion([this] { return m_dm->Grabacion().Incierta(); });
    if (!dm) {
        m_propio = std::make_unique<TFDMPagoAlquiler>();
        m_propio->SetCalcularMora(true);
        dm = m_propio.get();
    }
    m_dm = dm;
    // The rules keep working on this same data module, so m_dm has to be set first.
    m_reglas = std::make_unique<TPagoAlquilerABM>(*m_dm);
    Construir();
}

// The caller owns the returned window and must keep dm alive for as long as it exists.
std::unique_ptr<TFPagoAlquilerABM> TFPagoAlquilerABM::CreateConDM(QWidget *parent, TFDMPagoAlquiler &dm)
{
    return std::unique_ptr<TFPagoAlquilerABM>(new TFPagoAlquilerABM(parent, &dm));
}

TFPagoAlquilerABM::~TFPagoAlquilerABM() = default;

// Widgets are created before their signals are connected. Setting a range or filling a combo
// already emits changes, for instance when seAnio moves from 0 to 1900, and those would reach the
// rules before any contract is loaded.
void TFPagoAlquilerABM::Construir()
{
    SetTitulo(TPagoAlquilerABM::TituloDeModo(TModoPagoAlquilerABM::Alta));
    setWindowTitle(Titulo());
    auto *raiz = new QVBoxLayout(Cuerpo());
    CrearNumeroRecibo(raiz);
    CrearEncabezado(raiz);
    CrearPeriodo(raiz);
    ConectarPeriodo();
    Solapas = new QTabWidget(Cuerpo());
    CrearSolapaLineas();
    CrearSolapaObservaciones();
    CrearSolapaComprobantes();
    raiz->addWidget(Solapas, 1);
    CrearTotales(raiz);
    ConectarTotales();
    CrearAcciones();
    resize(820, 640);
}

void TFPagoAlquilerABM::CrearNumeroRecibo(QVBoxLayout *raiz)
{
    // Title: receipt number, settings shortcut, receipt letter.
    DBTNumRecibo = Enlace(QString());
    PParametros = Enlace(QStringLiteral("Configuración"));
    PParametros->setVisible(false);
    CBLetraRecibo = new QComboBox;
    CBLetraRecibo->addItems({QStringLiteral("X"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    CBLetraRecibo->setVisible(ParametrosEmpresa.cambiarLetraRecibo);
    LNro = new QLabel(QStringLiteral("Nº"));
    raiz->addWidget(Fila(Cuerpo(), {LNro, DBTNumRecibo, CBLetraRecibo, PParametros}));
    connect(DBTNumRecibo, &QPushButton::clicked, this, [this] { NumeroDeRecibo(); });
    // The receipt counters and the company's settings are edited from here.
    Escritura::Marcar(DBTNumRecibo);
    Escritura::Marcar(PParametros);
    connect(PParametros, &QPushButton::clicked, this, [this] {
        try {
            // Cancelling the settings leaves the number as it is. Otherwise the parameters are
            // loaded again before a number is assigned, so that the number follows the new
            // settings. Only the header is redrawn, as nothing else was recalculated here.
            if (!TFParametrosProyecto::AbrirAlquileres(this)) return;
            CargarParametros();
            Mensajes::Informacion(QStringLiteral("¡Se actualizaron los parámetros con éxito!"));
            m_dm->AsignarNroRecibo();
            MostrarEncabezado();
        } catch (const std::exception &e) {
            Fallo(e);
        }
    });
}

void TFPagoAlquilerABM::CrearEncabezado(QVBoxLayout *raiz)
{
    auto *enc = new QWidget(Cuerpo());
    auto *fe = new QFormLayout(enc);
    LInmueble = new QLabel(enc);
    LInquilino = new QLabel(enc);
    LPropietario = new QLabel(enc);
    LPrecio = new QLabel(enc);
    LMoneda = new QLabel(enc);
    DTPFecha = new QDateEdit(enc);
    DTPFecha->setCalendarPopup(true);
    fe->addRow(QStringLiteral("Inmueble:"), LInmueble);
    fe->addRow(QStringLiteral("Inquilino:"), LInquilino);
    fe->addRow(QStringLiteral("Propietario:"), LPropietario);
    fe->addRow(QStringLiteral("Precio Alquiler:"), Fila(enc, {LPrecio, LMoneda}));
    fe->addRow(QStringLiteral("Fecha de Pago:"), DTPFecha);
    LTope = new QLabel;
    PTopeFacturable = Fila(enc, {new QLabel(QStringLiteral("Tope Aplicado:")), LTope});
    PTopeFacturable->setVisible(false);
    fe->addRow(PTopeFacturable);
    raiz->addWidget(enc);
    connect(DTPFecha, &QDateEdit::dateChanged, this, [this](const QDate &f) {
        // m_mostrando is true while Mostrar() fills the widgets. Without the test, its setDate
        // would come back here as a change by the user, run the rule and start another Mostrar()
        // inside the first. The other handlers test it for the same reason.
        if (!m_mostrando) Evento([&] { m_reglas->CambiarFecha(f); });
    });
}

void TFPagoAlquilerABM::CrearPeriodo(QVBoxLayout *raiz)
{
    SENroPago = new QSpinBox;
    SENroPago->setRange(1, 100);
    SENroPago->setReadOnly(true);
    Cbmes = ComboMeses();
    CbmesH = ComboMeses();
    // The end month and year are display only: the user picks the end of a range by instalment
    // number in CBNroPagoHasta, and Mostrar() fills these two from the rules.
    CbmesH->setEnabled(false);
    seAnio = new QSpinBox;
    seAnio->setRange(1900, 9999);
    seAnioH = new QSpinBox;
    seAnioH->setRange(1900, 9999);
    seAnioH->setEnabled(false);
    CBNroPagoHasta = new QComboBox;
    B_SelPeriodo = new QPushButton(QStringLiteral("Pagar Rango de meses"));
    B_SelPeriodo->setVisible(false);
    raiz->addWidget(Fila(Cuerpo(), {new QLabel(QStringLiteral("Nro de pago:")), SENroPago, new QLabel(QStringLiteral("Correspondiente al mes de:")), Cbmes,
                                    new QLabel(QStringLiteral("de")), seAnio, B_SelPeriodo}));
    PHasta = Fila(Cuerpo(), {new QLabel(QStringLiteral("Hasta:")), CBNroPagoHasta, CbmesH, seAnioH});
    PHasta->setVisible(false);
    raiz->addWidget(PHasta);
}

void TFPagoAlquilerABM::ConectarPeriodo()
{
    connect(Cbmes, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Index 0 is month 1. A combo with no selection reports -1, which would otherwise be
        // passed on as month 0.
        if (!m_mostrando && i >= 0) Evento([&] { m_reglas->CambiarMes(i + 1); });
    });
    // Read-only but in guaranteed mode, where the typed instalment is the one
    // the owner side receives.
    connect(SENroPago, &QSpinBox::valueChanged, this, [this](int n) {
        if (!m_mostrando && !SENroPago->isReadOnly()) Evento([&] { m_reglas->CambiarNroPago(n); });
    });
    connect(seAnio, &QSpinBox::valueChanged, this, [this](int a) {
        if (!m_mostrando) Evento([&] { m_reglas->CambiarAnio(a); });
    });
    connect(CBNroPagoHasta, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The instalment is taken from the item's data, since instalment 1 sits at index 0.
        // Clearing the list reports -1, which is not a choice.
        if (!m_mostrando && i >= 0) Evento([&] { m_reglas->CambiarNroPagoHasta(CBNroPagoHasta->itemData(i).toInt()); });
    });
    connect(B_SelPeriodo, &QPushButton::clicked, this, [this] { CambiarRangoClick(); });
    Escritura::Marcar(B_SelPeriodo);
}

void TFPagoAlquilerABM::CrearSolapaLineas()
{
    auto *pLineas = new QWidget;
    auto *vl = new QVBoxLayout(pLineas);
    // The column order is the one MostrarLineas fills by position; both must change together.
    Grilla = CrearGrillaDeLectura(pLineas, {QStringLiteral("Descripción"), QStringLiteral("Monto"), QStringLiteral("Se traslada a la liquidación"), QStringLiteral("Se entrega pago al propietario"),
                                            QStringLiteral("Se traslada a la factura"), QStringLiteral("Se incluye en Honorarios"), QStringLiteral("Excluir de impresión")}, 0);
    vl->addWidget(Grilla, 1);
    CrearBotonesDeLineas(vl);
    Solapas->addTab(pLineas, QStringLiteral("Gastos Extras"));
}

void TFPagoAlquilerABM::CrearBotonesDeLineas(QVBoxLayout *vl)
{
    BAgregar = new QPushButton(QStringLiteral("Agregar"));
    BEliminar = new QPushButton(QStringLiteral("Eliminar"));
    BModificar = new QPushButton(QStringLiteral("Modificar"));
    BProgramarConcepto = new QPushButton(QStringLiteral("Programar concepto"));
    BProgramarConcepto->setVisible(ParametrosEmpresa.verCtosProgEnPagos);
    // Adding and changing lines go through the extra-line dialog, opened by
    // name once it is registered.
    const bool conDialogo = RegistroVentanas::DialogoRegistrado(DialogosCobranzas::GastoDeAlquilerABM);
    BAgregar->setEnabled(conDialogo);
    BModificar->setEnabled(conDialogo);
    BProgramarConcepto->setEnabled(RegistroVentanas::DialogoRegistrado(DialogosCobranzas::ConceptosProgramadosParaInquilino));
    vl->addWidget(Fila(vl->parentWidget(), {BAgregar, BEliminar, BModificar, BProgramarConcepto}));
    // The lines, the vouchers and the interest below are the payment's, only
    // saved with it: on the read-only secondary there is nothing to prepare.
    for (QPushButton *b : {BAgregar, BEliminar, BModificar, BProgramarConcepto}) Escritura::Marcar(b);
    connect(BEliminar, &QPushButton::clicked, this, [this] { BEliminarClick(); });
    connect(BAgregar, &QPushButton::clicked, this, [this] { BAgregarClick(); });
    connect(BModificar, &QPushButton::clicked, this, [this] { BModificarClick(); });
    // The tenant's scheduled concepts of the contract, modally.
    connect(BProgramarConcepto, &QPushButton::clicked, this, [this] {
        // The dialog's answer is not used, so the lines on screen stay as they were when it
        // closes.
        RegistroVentanas::AbrirDialogo(DialogosCobranzas::ConceptosProgramadosParaInquilino, this,
                                       {.idAlquiler = m_dm->GetAlquiler().idAlquiler});
    });
}

void TFPagoAlquilerABM::CrearSolapaObservaciones()
{
    auto *pObs = new QWidget;
    auto *vo = new QVBoxLayout(pObs);
    MObs = new QPlainTextEdit(pObs);
    LimitarTexto(MObs, QStringLiteral("PagosAlquilerEnc"), QStringLiteral("obs"));
    CBImprimirObs = new QCheckBox(QStringLiteral("Imprimir observaciones"), pObs);
    CBImprimirObs->setChecked(true);
    CBImprimirObs->setVisible(false);
    vo->addWidget(MObs);
    vo->addWidget(CBImprimirObs);
    Solapas->addTab(pObs, QStringLiteral("Observaciones"));
    connect(MObs, &QPlainTextEdit::textChanged, this, [this] {
        // Goes straight to the data module and not through Evento: the redraw would set the whole
        // text again on each keystroke and send the cursor back to the start.
        if (!m_mostrando) m_dm->SetObservacion(MObs->toPlainText());
    });
}

void TFPagoAlquilerABM::CrearSolapaComprobantes()
{
    GrillaComprobantes = new QTableWidget(0, 6);
    GrillaComprobantes->setHorizontalHeaderLabels({QString(), QStringLiteral("Descripción"), QStringLiteral("Monto"), QStringLiteral("Mes"), QStringLiteral("Año"), QStringLiteral("Entregado")});
    GrillaComprobantes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrillaComprobantes->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrillaComprobantes->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *aEntregado = new QAction(QStringLiteral("Marcar como entregado"), GrillaComprobantes);
    auto *aNoEntregado = new QAction(QStringLiteral("Marcar como no entregado"), GrillaComprobantes);
    auto *aEliminarComp = new QAction(QStringLiteral("Eliminar"), GrillaComprobantes);
    GrillaComprobantes->addActions({aEntregado, aNoEntregado, aEliminarComp});
    Escritura::Marcar({aEntregado, aNoEntregado, aEliminarComp});
    // Shared by the three voucher actions: it supplies the current row and does nothing without
    // one or on a saved payment shown in Detalle.
    auto comprobante = [this](const std::function<void(int)> &f) {
        const int r = GrillaComprobantes->currentRow();
        if (r < 0 || m_reglas->Modo() == TModoPagoAlquilerABM::Detalle) return;
        Evento([&] { f(r); });
        // Evento redraws only when f succeeds. This second call shows the vouchers as the data
        // module holds them after a failure too.
        MostrarComprobantes();
    };
    // The helper is captured by copy because the local variable is gone by the time the action is
    // triggered.
    connect(aEntregado, &QAction::triggered, this, [this, comprobante] { comprobante([this](int r) { m_dm->SetComprobanteEntregado(r, true); }); });
    connect(aNoEntregado, &QAction::triggered, this,
            [this, comprobante] { comprobante([this](int r) { m_dm->SetComprobanteEntregado(r, false); }); });
    connect(aEliminarComp, &QAction::triggered, this, [this, comprobante] { comprobante([this](int r) { m_dm->EliminarComprobante(r); }); });
    // With vouchers disabled the grid still exists, hidden and owned by the window, so
    // MostrarComprobantes can fill it without testing for null.
    if (TPagoAlquilerABM::ComprobantesHabilitados()) Solapas->addTab(GrillaComprobantes, QStringLiteral("Solicitar los siguientes comprobantes"));
    else GrillaComprobantes->setParent(this), GrillaComprobantes->setVisible(false);
}

void TFPagoAlquilerABM::CrearTotales(QVBoxLayout *raiz)
{
    lbTotal = new QLabel;
    QFont negrita = lbTotal->font();
    negrita.setBold(true);
    lbTotal->setFont(negrita);
    LMonedaTotal = new QLabel;
    DBEMontoMora = new TFloatEdit;
    DBEMontoMora->SetDigits(2);
    LTrasladar = Enlace(QStringLiteral("trasladar"));
    LBorrar = Enlace(QStringLiteral("borrar"));
    LTrasladar->setVisible(false);
    LBorrar->setVisible(false);
    // Carried through the extra-line dialog, once registered.
    LTrasladar->setEnabled(RegistroVentanas::DialogoRegistrado(DialogosCobranzas::GastoDeAlquilerABM));
    DBMEACuenta = new TFloatEdit;
    DBMEACuenta->SetDigits(2);
    LPagosACuenta = new QLabel(QStringLiteral("ESTE MES TIENE PAGOS A CUENTA"));
    LPagosACuenta->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    LPagosACuenta->setVisible(false);
    CBDepositado = new QCheckBox(QStringLiteral("El pago fue depositado en Banco"));
    raiz->addWidget(Fila(Cuerpo(), {new QLabel(QStringLiteral("Total a pagar:")), lbTotal, LMonedaTotal}));
    PMora = Fila(Cuerpo(), {new QLabel(QStringLiteral("Mora:")), DBEMontoMora, LTrasladar, LBorrar});
    raiz->addWidget(PMora);
    PPagado = Fila(Cuerpo(), {new QLabel(QStringLiteral("Pagado:")), DBMEACuenta, LPagosACuenta});
    raiz->addWidget(PPagado);
    raiz->addWidget(CBDepositado);
}

void TFPagoAlquilerABM::ConectarTotales()
{
    // textEdited is emitted for typing and not for setText, so redrawing the amount does not count
    // as an edit.
    connect(DBEMontoMora, &QLineEdit::textEdited, this, [this] {
        // A half-typed amount that cannot be read is left alone until it is complete, and the
        // rules keep the last good one.
        if (!m_mostrando && DBEMontoMora->MotivoRechazo().isEmpty()) Evento([&] { m_reglas->CambiarMora(DBEMontoMora->Importe()); });
    });
    connect(DBMEACuenta, &QLineEdit::textEdited, this, [this] {
        if (m_mostrando) return;
        // An empty box means no amount was given, which is kept apart from an amount of 0. Text
        // that cannot be read changes nothing. Neither case goes through Evento, so the window is
        // not redrawn while typing here.
        if (DBMEACuenta->text().trimmed().isEmpty()) m_reglas->SetPagado(std::nullopt);
        else if (DBMEACuenta->MotivoRechazo().isEmpty()) m_reglas->SetPagado(DBMEACuenta->Importe());
    });
    connect(CBDepositado, &QCheckBox::toggled, this, [this](bool v) {
        if (!m_mostrando) m_dm->Encabezado().depositadoEnBanco = v;
    });
    Escritura::Marcar(LTrasladar);
    Escritura::Marcar(LBorrar);
    connect(LBorrar, &QPushButton::clicked, this, [this] { LBorrarClick(); });
    connect(LTrasladar, &QPushButton::clicked, this, [this] { LTrasladarClick(); });
}

void TFPagoAlquilerABM::CrearAcciones()
{
    AAceptar->setText(QStringLiteral("Asentar pago"));
    APreview = CrearAccion(this, QStringLiteral("Vista Previa"), {}, [this] { APreviewExecute(); });
    AGuardarPdf = CrearAccion(this, QStringLiteral("Guardar"), {}, [this] { AGuardarPdfExecute(); });
    Escritura::NoEscribe(AGuardarPdf); // the receipt as a PDF file
    APreview->setVisible(false);
    AGuardarPdf->setVisible(false);
    TBBotones->insertActions(AAceptar, {APreview, AGuardarPdf});
    TBAyuda->setVisible(true);
    connect(AAyuda, &QAction::triggered, this, [this] { MostrarAyuda(QStringLiteral("ALQ02")); });
}

// The interest and paid rows stay hidden afterwards, because AplicarModo changes the controls
// inside them but not the rows. The receipt number would come back, so AplicarModo asks
// ModoGarantizado() again before showing it.
void TFPagoAlquilerABM::SetModoGarantizado(bool mostrarAvisos)
{
    m_reglas->SetModoGarantizado(mostrarAvisos);
    PMora->setVisible(false);
    PPagado->setVisible(false);
    AAceptar->setText(QStringLiteral("Asentar Pago Garantizado"));
    SENroPago->setReadOnly(false);
    MostrarNumeroRecibo(false);
}

void TFPagoAlquilerABM::SetTituloVentana(const QString &titulo)
{
    SetTitulo(titulo);
    setWindowTitle(titulo);
}

void TFPagoAlquilerABM::SetNroPago(int n)
{
    m_reglas->SetNroPago(n);
    // In guaranteed mode the box is editable and its handler would pass this value to
    // CambiarNroPago as if it had been typed. The blocker lasts until the function ends.
    const QSignalBlocker b(SENroPago);
    SENroPago->setValue(n);
}

int TFPagoAlquilerABM::GetIdMoneda() const { return m_dm->GetAlquiler().GetIdMoneda(); }

// Opens the window on a payment or a new one. The contract is loaded first because the rules read
// it from the data module; AplicarModo then sets what the mode allows, and Mostrar() fills in the
// values. Notices come last, over a window that is already complete.
void TFPagoAlquilerABM::Inicializar(TModoPagoAlquilerABM modo, int idPago, int idAlquiler)
{
    m_dm->GetAlquiler().Cargar(idAlquiler);
    const QStringList avisos = m_reglas->Inicializar(modo, idPago, QDate::currentDate());
    SetTituloVentana(TPagoAlquilerABM::TituloDeModo(modo));
    AplicarModo();
    Mostrar();
    // The price step's notice, then the contract's active alarms (their own
    // dialog, shown only when there are any), then the rescission's notice.
    QStringList antes, despues;
    // The rescission notice is set apart and the others keep their order: from A, AvisoRescision,
    // B the first list gets A and B, and the second only AvisoRescision.
    for (const QString &a : avisos) (a == TPagoAlquilerABM::AvisoRescision ? despues : antes) << a;
    MostrarAvisos(antes);
    if (modo == TModoPagoAlquilerABM::Alta) MostrarAlarmas();
    MostrarAvisos(despues);
    // Asked at the very end because the answer can change the payment; OfrecerSaldoCtaCte redraws
    // by itself.
    if (modo == TModoPagoAlquilerABM::AsentarGarantizado) OfrecerSaldoCtaCte();
}

// Works like Inicializar but for a given month and instalment. It leaves the window's title as it
// is and asks about neither alarms nor account balance.
void TFPagoAlquilerABM::InicializarMes(TModoPagoAlquilerABM modo, int idPago, int idAlquiler, int anio, int mes, int nroPago)
{
    m_dm->GetAlquiler().Cargar(idAlquiler);
    const QStringList avisos = m_reglas->InicializarMes(modo, idPago, anio, mes, nroPago, QDate::currentDate());
    AplicarModo();
    // Must follow AplicarModo, which shows the receipt number again outside guaranteed mode.
    MostrarNumeroRecibo(false);
    Mostrar();
    MostrarAvisos(avisos);
}

void TFPagoAlquilerABM::MostrarAvisos(const QStringList &avisos)
{
    for (const QString &a : avisos) Mensajes::Informacion(a);
}

void TFPagoAlquilerABM::MostrarAlarmas()
{
    RegistroVentanas::AbrirDialogo(DialogosContratos::AlarmasDeAlquiler, this,
                                   {.idAlquiler = m_dm->GetAlquiler().idAlquiler, .soloActivas = true, .banner = true});
}

void TFPagoAlquilerABM::OfrecerSaldoCtaCte()
{
    try {
        const Currency saldo = m_reglas->SaldoCtaCteDisponible();
        // A zero or negative balance has nothing to offer, so no question is asked.
        if (saldo <= Currency()) return;
        // The rules are told the answer in both cases, yes or no, and the redraw then shows what
        // they made of it.
        m_reglas->UsarSaldoCtaCte(saldo, Mensajes::Confirmar(TPagoAlquilerABM::PreguntaSaldo));
        Mostrar();
    } catch (const std::exception &e) {
        Fallo(e);
    }
}

// Sets what can be seen and edited in the current mode, not the values. It reads the mode from the
// rules, so it must run after they are initialised.
void TFPagoAlquilerABM::AplicarModo()
{
    const TModoPagoAlquilerABM modo = m_reglas->Modo();
    const bool detalle = modo == TModoPagoAlquilerABM::Detalle;
    const bool garantizado = m_reglas->ModoGarantizado();
    PParametros->setVisible(modo == TModoPagoAlquilerABM::Alta && !garantizado);
    LTrasladar->setVisible(modo == TModoPagoAlquilerABM::Alta && !garantizado);
    LBorrar->setVisible(modo == TModoPagoAlquilerABM::Alta && !garantizado);
    // The payment date stays fixed when changing a recorded payment too, although the other fields
    // below can then be edited.
    DTPFecha->setEnabled(!detalle && modo != TModoPagoAlquilerABM::Modificacion);
    for (QWidget *w : {static_cast<QWidget *>(Cbmes), static_cast<QWidget *>(seAnio), static_cast<QWidget *>(CBNroPagoHasta),
                       static_cast<QWidget *>(DBEMontoMora), static_cast<QWidget *>(DBMEACuenta), static_cast<QWidget *>(CBDepositado)})
        w->setEnabled(!detalle);
    B_SelPeriodo->setVisible(!detalle && modo == TModoPagoAlquilerABM::Alta);
    // The loop hides BProgramarConcepto in every mode; the next statement decides it separately,
    // because it also depends on a company setting.
    for (QPushButton *b : {BAgregar, BEliminar, BModificar, BProgramarConcepto}) b->setVisible(!detalle && b != BProgramarConcepto);
    BProgramarConcepto->setVisible(!detalle && ParametrosEmpresa.verCtosProgEnPagos);
    MObs->setReadOnly(detalle);
    CBImprimirObs->setVisible(detalle);
    if (detalle) {
        LBorrar->setVisible(false);
        AAceptar->setText(QStringLiteral("Re-Imprimir"));
        Escritura::NoEscribe(AAceptar); // prints the saved payment again
        APreview->setVisible(true);
        AGuardarPdf->setVisible(true);
        // Imprimir does nothing without a printer function, so the button is disabled instead of
        // appearing to ignore the click.
        AAceptar->setEnabled(static_cast<bool>(m_impresor));
    }
    // A saved payment shows its number too (it only cannot be changed there).
    MostrarNumeroRecibo(!garantizado);
}

void TFPagoAlquilerABM::MostrarNumeroRecibo(bool visible)
{
    LNro->setVisible(visible);
    DBTNumRecibo->setVisible(visible);
}

// Kept apart from Mostrar() so that a new receipt number can be shown without rewriting the fields
// the user is filling in.
void TFPagoAlquilerABM::MostrarEncabezado()
{
    TAlquiler &a = m_dm->GetAlquiler();
    const TModoPagoAlquilerABM modo = m_reglas->Modo();
    LInmueble->setText(a.GetDescripcionInmueble());
    LInquilino->setText(a.Inquilino.Nombre);
    LPropietario->setText(a.GetNombrePropietario());
    LPrecio->setText(Importe(m_dm->GetMontoAlquiler(modo)));
    LMoneda->setText(m_dm->GetMonedaPago(modo));
    LMonedaTotal->setText(LMoneda->text());
    const QString nro = m_dm->Encabezado().numRecibo;
    DBTNumRecibo->setText(nro.isEmpty() ? QStringLiteral("(sin número)") : nro);
}

// Rewrites every field from the rules and the data module. It reads and never decides, so it can
// run after any change.
void TFPagoAlquilerABM::Mostrar()
{
    m_mostrando = true;
    try {
        const TPagoAlquilerABM &r = *m_reglas;
        MostrarEncabezado();
        DTPFecha->setDate(r.Fecha());
        SENroPago->setValue(r.NroPago());
        Cbmes->setCurrentIndex(r.Mes() - 1);
        seAnio->setValue(r.Anio());
        CbmesH->setCurrentIndex(r.MesHasta() - 1);
        seAnioH->setValue(r.AnioHasta());
        // The list has to reach the chosen end even when that lies beyond the contract: with 24
        // instalments and an end at 26 it gets 26 entries. With only 24, findData would return -1
        // and the combo would show nothing.
        const int duracion = std::max(m_dm->GetAlquiler().duracionContrato, r.GetNroPagoHasta());
        // Rebuilt only when the length changes, so an ordinary redraw leaves the list alone.
        if (CBNroPagoHasta->count() != duracion) {
            CBNroPagoHasta->clear();
            for (int i = 1; i <= duracion; ++i) CBNroPagoHasta->addItem(QString::number(i), i);
        }
        CBNroPagoHasta->setCurrentIndex(CBNroPagoHasta->findData(r.GetNroPagoHasta()));
        PHasta->setVisible(r.EsRango());
        B_SelPeriodo->setText(r.EsRango() ? QStringLiteral("Pagar Solo un mes") : QStringLiteral("Pagar Rango de meses"));
        const std::optional<Currency> tope = r.TopeAplicado();
        PTopeFacturable->setVisible(tope.has_value());
        if (tope) LTope->setText(Importe(*tope));
        MostrarLineas();
        MostrarComprobantes();
        MObs->setPlainText(m_dm->Encabezado().obs);
        // The box being typed in is skipped: each keystroke in it leads here through Evento, and
        // writing the formatted amount back would change the text under the cursor.
        if (!DBEMontoMora->hasFocus()) DBEMontoMora->setText(Importe(r.Mora()));
        const std::optional<Currency> pagado = r.Pagado();
        // Skipped while it has the focus, like the interest. Without an amount it is left empty,
        // not shown as zero.
        if (!DBMEACuenta->hasFocus()) DBMEACuenta->setText(pagado ? Importe(*pagado) : QString());
        lbTotal->setText(Importe(r.TotalAPagar()));
        LPagosACuenta->setVisible(r.TienePagosACuenta());
        CBDepositado->setChecked(m_dm->Encabezado().depositadoEnBanco);
    } catch (...) {
        // Without this reset an error here would leave the handlers ignoring the user from then
        // on. The exception goes on to the caller, which reports it.
        m_mostrando = false;
        throw;
    }
    m_mostrando = false;
}

// Row i of the grid is line i of the payment. BEliminarClick and BModificarClick use the grid's
// row as the line's index, so the grid must keep this order.
void TFPagoAlquilerABM::MostrarLineas()
{
    const TLineasPago lineas = m_dm->Lineas();
    Grilla->setRowCount(int(lineas.size()));
    for (int i = 0; i < int(lineas.size()); ++i) {
        const TLineaPago &l = lineas[size_t(i)];
        // Any one of the three flags is enough: a line that only goes to the invoice shows "Sí"
        // here, then "No", "Sí" and "No" for the separate flags. Unset flags count as false.
        const bool trasladable = l.entregaPagoAlProp.value_or(false) || l.trasladaMontoAFactura.value_or(false) ||
                                 l.incluirEnComision.value_or(false);
        const QStringList celdas{l.descripcion, Importe(l.monto), trasladable ? QStringLiteral("Sí") : QStringLiteral("No"), SiNo(l.entregaPagoAlProp),
                                 SiNo(l.trasladaMontoAFactura), SiNo(l.incluirEnComision), l.imprimible ? QStringLiteral("Sí") : QStringLiteral("No")};
        for (int c = 0; c < celdas.size(); ++c) {
            auto *item = new QTableWidgetItem(celdas[c]);
            if (c == 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grilla->setItem(i, c, item);
        }
    }
    BEliminar->setEnabled(!lineas.empty());
    // A line is changed in the extra-line dialog, once it is registered.
    BModificar->setEnabled(!lineas.empty() && RegistroVentanas::DialogoRegistrado(DialogosCobranzas::GastoDeAlquilerABM));
}

void TFPagoAlquilerABM::MostrarComprobantes()
{
    TFilasEnCache &c = m_dm->Comprobantes();
    GrillaComprobantes->setRowCount(c.Filas());
    for (int i = 0; i < c.Filas(); ++i) {
        const QVariantMap f = c.Fila(i);
        // An empty or missing value converts to 0 and so shows as not delivered.
        const bool entregado = f.value(QStringLiteral("entregado")).toInt() == 1;
        const QStringList celdas{entregado ? QStringLiteral("✔") : QStringLiteral("✘"), f.value(QStringLiteral("descripcion")).toString(),
                                 Importe(Currency::FromVariant(f.value(QStringLiteral("monto")))),
                                 MesEnLetras(f.value(QStringLiteral("mes")).toInt()), f.value(QStringLiteral("anio")).toString(),
                                 entregado ? QStringLiteral(" Sí ") : QStringLiteral(" No ")};
        for (int k = 0; k < celdas.size(); ++k) {
            auto *item = new QTableWidgetItem(celdas[k]);
            item->setForeground(entregado ? QColor(Qt::darkGreen) : QColor(Qt::red));
            GrillaComprobantes->setItem(i, k, item);
        }
    }
    GrillaComprobantes->setVisible(TPagoAlquilerABM::ComprobantesHabilitados() && c.Filas() > 0);
}

// The usual path for a change: run it, then redraw everything from the result, since one change
// can alter totals, interest or period. If f throws, the error is shown and there is no redraw, so
// the widgets keep what the user entered. Catching here also keeps exceptions from leaving a Qt
// slot, which Qt does not support.
void TFPagoAlquilerABM::Evento(const std::function<void()> &f)
{
    try {
        f();
        Mostrar();
    } catch (const std::exception &e) {
        Fallo(e);
    }
}

// One button switches both ways: it asks for the opposite of the current state, and Mostrar() then
// changes its caption.
void TFPagoAlquilerABM::CambiarRangoClick() { Evento([this] { m_reglas->CambiarRango(!m_reglas->EsRango()); }); }

void TFPagoAlquilerABM::LBorrarClick() { Evento([this] { m_reglas->BorrarMora(); }); }

void TFPagoAlquilerABM::BEliminarClick()
{
    const int fila = Grilla->currentRow();
    // The current row is -1 when nothing is selected, and a saved payment shown in Detalle does
    // not lose lines.
    if (fila < 0 || m_reglas->Modo() == TModoPagoAlquilerABM::Detalle) return;
    try {
        // The question is asked outside Evento, so that answering no does not cause a redraw.
        if (!Mensajes::Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR el Gasto seleccionado ?"))) return;
    } catch (const std::exception &e) {
        Fallo(e);
        return;
    }
    Evento([&] { m_reglas->EliminarLinea(fila); });
}

namespace {
TPagoAlquilerABM::TLineaUsuario LineaDe(const TRespuestaGastoDeAlquilerABM &r)
{
    TPagoAlquilerABM::TLineaUsuario l;
    l.descripcion = r.descripcion;
    l.monto = r.monto;
    l.trasladar = r.trasladarALiquidacion;
    l.entregaPagoAlProp = r.entregaPagoAlProp;
    l.trasladaMontoAFactura = r.trasladaMontoAFactura;
    l.incluirEnComision = r.incluirEnComision;
    l.excluirDeImpresion = r.imprimible;
    return l;
}
}

void TFPagoAlquilerABM::BAgregarClick()
{
    if (m_reglas->Modo() == TModoPagoAlquilerABM::Detalle) return;
    TInicioGastoDeAlquilerABM inicio;
    // Settling a month already recorded (AsentarGarantizado) adds tenant-only lines
    // bound to the contract; elsewhere a new line may go to the owner.
    if (m_reglas->Modo() == TModoPagoAlquilerABM::AsentarGarantizado) inicio.idAlquiler = m_dm->GetAlquiler().idAlquiler;
    const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::GastoDeAlquilerABM, this, inicio);
    // A cancelled dialog gives an empty result, and the payment is left untouched.
    if (r) Evento([&] { m_reglas->AgregarLinea(LineaDe(*r)); });
}

void TFPagoAlquilerABM::BModificarClick()
{
    const int fila = Grilla->currentRow();
    if (fila < 0 || m_reglas->Modo() == TModoPagoAlquilerABM::Detalle) return;
    const TLineasPago lineas = m_dm->Lineas();
    // The row comes from the grid, so it is checked against the lines as they are now before it is
    // used as an index.
    if (fila >= int(lineas.size())) return;
    // Refers into the local copy, which stays alive and unchanged while the dialog is open.
    const TLineaPago &l = lineas[size_t(fila)];
    TInicioGastoDeAlquilerABM inicio;
    inicio.modo = u'M';
    inicio.descripcion = l.descripcion;
    inicio.monto = l.monto;
    // The dialog works with plain yes or no values, so a flag that was never set goes in as false.
    inicio.detalle = TLineaGastoDeAlquiler{l.descripcion, l.monto, l.entregaPagoAlProp.value_or(false),
                                           l.trasladaMontoAFactura.value_or(false), l.incluirEnComision.value_or(false), l.imprimible};
    const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::GastoDeAlquilerABM, this, inicio);
    if (r) Evento([&] { m_reglas->ModificarLinea(fila, LineaDe(*r)); });
}

// Offers the current interest as a line ready to be transferred. Nothing moves until the dialog is
// accepted; TrasladarMora then receives the line as the user left it, which may differ from the
// proposal.
void TFPagoAlquilerABM::LTrasladarClick()
{
    if (m_reglas->Modo() == TModoPagoAlquilerABM::Detalle) return;
    TInicioGastoDeAlquilerABM inicio;
    inicio.titulo = QStringLiteral("Trasladar Mora a Liquidación");
    inicio.descripcion = QStringLiteral("Mora");
    inicio.monto = m_reglas->Mora();
    inicio.trasladarALiquidacion = true;
    const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::GastoDeAlquilerABM, this, inicio);
    if (r) Evento([&] { m_reglas->TrasladarMora(LineaDe(*r)); });
}

void TFPagoAlquilerABM::AGuardarPdfExecute()
{
    // Without a function to write the file there is nothing to do.
    if (!m_guardadorPdf) return;
    try {
        m_guardadorPdf(DatosRecibo(false), m_dm->GetAlquiler());
    } catch (const std::exception &e) {
        Mensajes::Error(FalloDeOperacion(e));
    }
}

void TFPagoAlquilerABM::NumeroDeRecibo()
{
    // The number of a saved payment is fixed, and a guaranteed settlement has none on screen.
    if (m_reglas->Modo() == TModoPagoAlquilerABM::Detalle || m_reglas->ModoGarantizado()) return;
    // Chooses whose counters are edited: TFModificarNumerosRecibos takes an id above 0 as an
    // entity and anything else as the company.
    const int entidad = m_dm->GetAlquiler().idRecaudadora;
    if (!RegistroVentanas::AbrirDialogo(DialogosCobranzas::ModificarNumerosRecibos, this, {.idRecaudadora = entidad})) return;
    try {
        // The counters may have moved, so this payment takes its number again. Until then the
        // header would show the old one.
        m_dm->AsignarNroRecibo();
        MostrarEncabezado();
    } catch (const std::exception &e) {
        Fallo(e);
    }
}

// ---- Saving ----

void TFPagoAlquilerABM::AAceptarExecute()
{
    TFDialogoBase::AAceptarExecute(); // the edited box posts its value
    try {
        // Tested before the mode, so a guaranteed settlement never reaches the ordinary checks or
        // the offer of an advance.
        if (m_reglas->ModoGarantizado()) {
            AAsentarPagoGarantizadoExecute();
            return;
        }
        if (m_reglas->Modo() == TModoPagoAlquilerABM::Detalle) {
            AImprimirExecute();
            return;
        }
        // An attempt whose outcome is unknown (here, or the same payment in a
        // window closed meanwhile) is found out before the checks.
        m_dm->Grabacion().SetHuella(m_reglas->Huella());
        // A false result ends the accept here, so the payment is not sent a second time. If the
        // earlier attempt did get saved, TrasGrabar() supplies what follows.
        if (!Guardado::Averiguar(m_dm->Grabacion(), TrasGrabar())) return;
        const QStringList errores = m_reglas->Validar();
        if (!errores.isEmpty()) {
            Mensajes::ListaErrores(errores);
            return;
        }
        // An amount that does not cover the payment is not saved as one; it can only be recorded
        // as an advance.
        if (m_reglas->EsPagoCompleto()) GrabarPago();
        else OfrecerAdelanto();
    } catch (const std::exception &e) {
        Fallo(e);
    }
}

void TFPagoAlquilerABM::GrabarPago()
{
    // Rolled back on failure: the window stays open with what the user entered.
    if (!Guardado::Guardar([this] { m_reglas->GrabarPago(); }, TrasGrabar())) return;
    // From here on the payment is saved. Both steps catch their own errors, so a failure in either
    // still lets the window close as accepted.
    ImprimirTrasGrabar();
    FinalizarContrato();
    accept();
}

// Tells the saving code what to do when a payment turns out to be stored already. AAceptarExecute
// and GrabarPago share it so that both end the same way.
Guardado::TTrasGuardar TFPagoAlquilerABM::TrasGrabar()
{
    return {.yaGuardada = [this](const TConstancia &c) { PagoYaGuardado(c); }};
}

// Finishes a payment that an earlier attempt had already saved: the same closing steps as
// GrabarPago, without writing again.
void TFPagoAlquilerABM::PagoYaGuardado(const TConstancia &c)
{
    try {
        // Reloaded by the id in the record, so the receipt is printed from the stored payment and
        // not from what is on screen.
        Inicializar(TModoPagoAlquilerABM::Detalle, int(c.id), m_dm->GetAlquiler().idAlquiler);
    } catch (const std::exception &e) {
        Fallo(e);
        // If it cannot be read back, the window stays open and nothing is printed.
        return;
    }
    ImprimirTrasGrabar();
    FinalizarContrato();
    accept();
}

// The payment is committed: a printer or layout failure is told as such and
// never undoes or hides the save. The receipt's data is read as a step after
// the save: a connection lost just after the COMMIT does not keep it from
// printing.
void TFPagoAlquilerABM::ImprimirTrasGrabar()
{
    if (!m_impresor) return;
    try {
        // Declining skips only the printing; the caller goes on to finish the contract and close.
        if (!Mensajes::Confirmar(TPagoAlquilerABM::PreguntaImprimir)) return;
        TDatosRecibo datos;
        // Asks for the extra copies, unlike the reprint and the preview.
        Guardado::TrasGuardar([&] { datos = DatosRecibo(true); });
        m_impresor(datos, m_dm->GetAlquiler(), false);
    } catch (const std::exception &e) {
        Mensajes::Error(QStringLiteral("No se pudo imprimir el recibo.\r") + QString::fromStdString(e.what()));
    }
}

// Asks the rules to close the contract if this payment ended it; the user is told only when that
// happened.
void TFPagoAlquilerABM::FinalizarContrato()
{
    try {
        if (m_reglas->FinalizarContrato()) Mensajes::Informacion(TPagoAlquilerABM::AvisoFinContrato);
    } catch (const std::exception &e) {
        Fallo(e); // the payment already saved stays
    }
}

// Reached when the amount falls short of the full payment. Declining, or an advance that is not
// recorded, leaves the window open with its data.
void TFPagoAlquilerABM::OfrecerAdelanto()
{
    if (!Mensajes::Confirmar(TPagoAlquilerABM::PreguntaAdelanto)) return;
    // The step that records advances is supplied from outside and may be absent; the user is then
    // told so.
    if (!m_adelanto) {
        Mensajes::Advertencia(QStringLiteral("El registro de adelantos no está disponible en esta instalación."));
        return;
    }
    if (m_adelanto(*this)) done(QDialog::Rejected); // the money is recorded: nothing to discard
}

// Closes only if the settlement was saved; unlike GrabarPago, it prints nothing and does not
// finish the contract.
void TFPagoAlquilerABM::AAsentarPagoGarantizadoExecute()
{
    if (GenerarPagoGarantizado()) accept();
}

bool TFPagoAlquilerABM::GenerarPagoGarantizado()
{
    return Guardado::Guardar([this] { m_reglas->AsentarPagoGarantizado(); });
}

// Gathers the choices that live only in widgets and settings and lets the rules build the receipt
// from them.
TDatosRecibo TFPagoAlquilerABM::DatosRecibo(bool conCopias) const
{
    TPagoAlquilerABM::TOpcionesRecibo o;
    o.letraRecibo = CBLetraRecibo->currentText();
    o.imprimirObservaciones = CBImprimirObs->isChecked();
    // A negative setting counts as 0: with copies wanted, 2 gives 2 and -1 gives 0. Without them
    // it is 0 whatever the setting.
    o.copias = conCopias ? std::max(0, ParametrosEmpresa.CantCopiasReciboInq) : 0;
    o.idPagoACuenta = m_pagoACuenta;
    return m_reglas->DatosRecibo(o);
}

// Print and preview share this path and differ only in vistaPrevia, so what is previewed is built
// from the same data as what is printed.
void TFPagoAlquilerABM::Imprimir(bool conCopias, bool vistaPrevia)
{
    if (!m_impresor) return;
    try {
        m_impresor(DatosRecibo(conCopias), m_dm->GetAlquiler(), vistaPrevia);
    } catch (const std::exception &e) {
        Mensajes::Error(QStringLiteral("No se pudo imprimir el recibo.\r") + QString::fromStdString(e.what()));
    }
}

// Reprinting gives the receipt alone, without the extra copies made right after saving.
void TFPagoAlquilerABM::AImprimirExecute() { Imprimir(false, false); }

void TFPagoAlquilerABM::APreviewExecute() { Imprimir(false, true); }
