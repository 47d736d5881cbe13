/*
 * Shows the payments on account of one rental payment and lets the user add, delete, print or
 * preview them. Inicializar must follow construction: it loads the contract into the engine
 * m_motor, opens the list and hands it to the grid. In the new-payment panel a date makes
 * Recalcular propose the figures in m_cifras, CifrasCambiadas takes in hand edits, and
 * AAceptarPagoExecute checks and saves them. The PagosACuenta rules supply figures and checks, and
 * the Guardado helpers wrap the writes. Printing borrows a TFPagoAlquilerABM on the same engine,
 * so the list is opened again afterwards.
 */
#include "collections/windows/PagosACuenta.h"
#include "base/Fallos.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "collections/rules/PagosAlquiler.h"
#include "collections/windows/ImpresionRecibo.h"
#include "collections/windows/PagoAlquilerABM.h"
#include "db/FilasEnCache.h"
#include "widgets/Guardado.h"
#include "widgets/Mensajes.h"
#include "widgets/DBSortGrid.h"
#include "widgets/Escritura.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/ImpresionGenerica.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString ErrorOperacion = FalloDeOperacion();

// "Depositado en Banco" reads "Sí" or "No", as the sale's window shows it.
class TDelegadoSiNo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Changes only the text painted in the cell; the value in the model stays as it was loaded.
    QString displayText(const QVariant &valor, const QLocale &) const override { return BoolASiNo(valor); }
};
QString Importe(const Currency &c) { return FormatearImporte(c, 2); }
QString Fecha(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// An EZupel gives its own message; for other exceptions the bytes of what() are read as UTF-8.
QString Texto(const std::exception &e)
{
    if (const auto *z = dynamic_cast<const EZupel *>(&e)) return z->Mensaje();
    return QString::fromUtf8(e.what());
}
}

// Builds the controls and connects them, but loads no data: the grid has no model until
// Inicializar runs.
TFPagosACuenta::TFPagosACuenta(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Pagos a Cuenta"));
    setWindowTitle(Titulo());
    // Payments are stored by the panel's own "Aceptar", so the dialog's accept button has no work
    // here and only the closing one stays.
    AAceptar->setVisible(false);
    ACancelar->setText(QStringLiteral("Cerrar"));
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *cab = new QGridLayout;
    // Puts a caption at column c and its value label at c + 1, which is why the pairs start at
    // columns 0 and 2. The label pointer comes by reference, so the call also fills the member.
    const auto par = [&](int f, int c, const QString &t, QLabel *&v) {
        cab->addWidget(new QLabel(t, Cuerpo()), f, c);
        v = new QLabel(Cuerpo());
        cab->addWidget(v, f, c + 1);
    };
    LMes = new QLabel(Cuerpo());
    cab->addWidget(LMes, 0, 0, 1, 2);
    par(1, 0, QStringLiteral("Total a pagar:"), LTotal);
    par(2, 0, QStringLiteral("A Cuenta:"), LACuenta);
    par(3, 0, QStringLiteral("Saldo:"), LSaldo);
    par(1, 2, QStringLiteral("Fecha:"), LFecha);
    LMoneda = new QLabel(Cuerpo());
    cab->addWidget(LMoneda, 2, 3);
    par(3, 2, QStringLiteral("Saldo Total Unificado:"), LSaldoTotal);
    raiz->addLayout(cab);

    auto *botones = new QHBoxLayout;
    BNuevo = new QPushButton(QStringLiteral("Nuevo Pago"), Cuerpo());
    BEliminar = new QPushButton(QStringLiteral("Eliminar"), Cuerpo());
    BVistaPrevia = new QPushButton(QStringLiteral("Vista Previa"), Cuerpo());
    BImprimir = new QPushButton(QStringLiteral("Imprimir"), Cuerpo());
    for (QPushButton *b : {BNuevo, BEliminar, BVistaPrevia, BImprimir}) botones->addWidget(b);
    Escritura::Marcar(BNuevo);
    Escritura::Marcar(BEliminar);
    botones->addStretch();
    raiz->addLayout(botones);

    PNuevo = new QWidget(Cuerpo());
    auto *f = new QFormLayout(PNuevo);
    f->addRow(new QLabel(QStringLiteral("Nuevo Pago a Cuenta"), PNuevo));
    LFechaVto = new QLabel(PNuevo);
    f->addRow(QStringLiteral("Fecha Vto:"), LFechaVto);
    DTPFechaPago = new QDateEdit(PNuevo);
    DTPFechaPago->setCalendarPopup(true);
    f->addRow(QStringLiteral("Fecha pago:"), DTPFechaPago);
    LSaldoALaFecha = new QLabel(PNuevo);
    f->addRow(QStringLiteral("Saldo a la fecha"), LSaldoALaFecha);
    EMora = new TFloatEdit(PNuevo);
    EMora->SetDigits(2);
    f->addRow(QStringLiteral("Mora a la fecha"), EMora);
    EACuenta = new TFloatEdit(PNuevo);
    EACuenta->SetDigits(2);
    f->addRow(QStringLiteral("Monto a cuenta"), EACuenta);
    LSaldoUnificado = new QLabel(PNuevo);
    f->addRow(QStringLiteral("Saldo unificado"), LSaldoUnificado);
    CBDepositado = new QCheckBox(QStringLiteral("El pago fue depositado en Banco"), PNuevo);
    f->addRow(CBDepositado);
    auto *bp = new QHBoxLayout;
    BAceptarPago = new QPushButton(QStringLiteral("Aceptar"), PNuevo);
    BCancelarPago = new QPushButton(QStringLiteral("Cancelar"), PNuevo);
    bp->addWidget(BAceptarPago);
    bp->addWidget(BCancelarPago);
    f->addRow(bp);
    Escritura::Marcar(BAceptarPago);
    PNuevo->setVisible(false);
    raiz->addWidget(PNuevo);

    Grilla = new QTableView(Cuerpo());
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grilla->setContextMenuPolicy(Qt::CustomContextMenu);
    raiz->addWidget(Grilla, 1);
    TitulosEnteros(Grilla);
    LVacio = new QLabel(QStringLiteral("No se registran otros pagos a cuenta para este mes"), Cuerpo());
    raiz->addWidget(LVacio);

    PMGrilla = new QMenu(this);
    QAction *aImprimir = PMGrilla->addAction(QStringLiteral("Imprimir"));
    QAction *aVista = PMGrilla->addAction(QStringLiteral("Vista Previa"));
    QAction *aEliminar = PMGrilla->addAction(QStringLiteral("Eliminar"));
    AGenerarReciboGenerico = PMGrilla->addAction(QStringLiteral("Generar comprobante personalizado"));
    Escritura::NoEscribe(AGenerarReciboGenerico); // prints or saves a PDF, stores nothing
    connect(AGenerarReciboGenerico, &QAction::triggered, this, [this] { AGenerarReciboGenericoExecute(); });
    connect(aImprimir, &QAction::triggered, this, [this] { AImprimirExecute(false); });
    connect(aVista, &QAction::triggered, this, [this] { AImprimirExecute(true); });
    connect(aEliminar, &QAction::triggered, this, [this] { AEliminarExecute(); });
    Escritura::Marcar(aEliminar);
    // The position arrives in the coordinates of the grid's viewport, not of the whole table with
    // its headers, so it is mapped through the viewport. With an empty list the menu still opens,
    // with its actions disabled.
    connect(Grilla, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const bool filas = m_motor.PagosACuenta().Filas() > 0;
        for (QAction *a : PMGrilla->actions()) a->setEnabled(filas);
        PMGrilla->popup(Grilla->viewport()->mapToGlobal(p));
    });
    connect(BNuevo, &QPushButton::clicked, this, [this] { ANuevoExecute(); });
    connect(BEliminar, &QPushButton::clicked, this, [this] { AEliminarExecute(); });
    connect(BImprimir, &QPushButton::clicked, this, [this] { AImprimirExecute(false); });
    connect(BVistaPrevia, &QPushButton::clicked, this, [this] { AImprimirExecute(true); });
    connect(BAceptarPago, &QPushButton::clicked, this, [this] { AAceptarPagoExecute(); });
    connect(BCancelarPago, &QPushButton::clicked, PNuevo, &QWidget::hide);
    // Choosing another date proposes all the figures again, so amounts typed by hand before that
    // are replaced.
    connect(DTPFechaPago, &QDateEdit::dateChanged, this, [this] { Recalcular(); });
    connect(EMora, &TFloatEdit::ValorCambiado, this, [this] { CifrasCambiadas(); });
    connect(EACuenta, &TFloatEdit::ValorCambiado, this, [this] { CifrasCambiadas(); });
    // Passes a function rather than a value, so the state of the save is read from the engine at
    // the moment it is asked for.
    VigilarGrabacion([this] { return m_motor.GrabacionPagosACuenta().Incierta(); });
    resize(760, 520);
}

// The order matters: the contract is loaded and the list opened before the grid gets its model,
// and the columns can only be set up once that model has them. Nothing is caught here, so a load
// error reaches the caller.
void TFPagosACuenta::Inicializar(int idAlquiler, int idPago)
{
    m_motor.GetAlquiler().Cargar(idAlquiler);
    m_idPago = idPago;
    m_motor.AbrirPagosACuenta(idPago);
    // The grid works directly on the engine's list, not on a copy.
    Grilla->setModel(&m_motor.PagosACuenta());
    // Both lists run in parallel: the position of a column name in visibles picks its title in
    // titulos, so an entry added to one needs its pair in the other.
    const QStringList visibles{QStringLiteral("fecha"), QStringLiteral("saldoalafecha"), QStringLiteral("moraalafecha"),
                               QStringLiteral("acuenta"), QStringLiteral("saldounificado"), QStringLiteral("depositadoenbanco")};
    const QStringList titulos{QStringLiteral("Fecha de Pago"), QStringLiteral("Saldo a la fecha"), QStringLiteral("Mora a la fecha"),
                              QStringLiteral("Monto a Cuenta"), QStringLiteral("Saldo Unificado"), QStringLiteral("Depositado en Banco")};
    QAbstractItemModel *m = Grilla->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        // Matches by header text in lower case. A header "aCuenta" becomes "acuenta", gets index 3
        // and takes the title "Monto a Cuenta"; a name outside the list gives -1 and its column is
        // hidden.
        const int i = visibles.indexOf(m->headerData(c, Qt::Horizontal).toString().toLower());
        Grilla->setColumnHidden(c, i < 0);
        if (i >= 0) m->setHeaderData(c, Qt::Horizontal, titulos[i]);
        // The last entry of visibles is the bank deposit column, so a name added after it would
        // move the Sí/No delegate to the wrong column. The view does not take ownership of a
        // delegate; the grid as parent is what frees it.
        if (i == visibles.size() - 1) Grilla->setItemDelegateForColumn(c, new TDelegadoSiNo(Grilla));
    }
    // The heading figures come from the contract's payments as of today, picked by id; when no row
    // matches, the heading labels are left untouched.
    for (const TFilaPagoAlquiler &p : PagosAlquiler::CargarPagos(idAlquiler, QDate::currentDate()))
        if (p.idPago == idPago) SetDatos(p.mesPagado, p.moneda, p.fechaProxVto, p.fecha, p.saldo, p.aCuenta, p.cobrado);
    MostrarSaldoTotal();
    MostrarBotones();
}

void TFPagosACuenta::SetDatos(const QString &mesPagado, const QString &moneda, const QDate &fechaProxVto, const QDate &fecha,
                              Currency saldo, Currency aCuenta, Currency cobrado)
{
    LMes->setText(QStringLiteral("Pago ") + mesPagado);
    LTotal->setText(Importe(cobrado));
    LACuenta->setText(Importe(aCuenta));
    LSaldo->setText(Importe(saldo));
    LFecha->setText(Fecha(fecha));
    LMoneda->setText(moneda);
    // Keeps the due date given by the rules, not the raw one. Recalcular passes it on when it
    // proposes figures, so SetDatos has to run before the panel is used.
    m_fechaVto = PagosACuenta::FechaVto(fechaProxVto);
    LFechaVto->setText(Fecha(m_fechaVto));
}

// Also decides whether a new payment may be added: the unified balance as of today enables or
// disables BNuevo, and ANuevoExecute relies on that state.
void TFPagosACuenta::MostrarSaldoTotal()
{
    const Currency s = PagosACuenta::SaldoTotalUnificado(m_motor, m_idPago, QDate::currentDate());
    LSaldoTotal->setText(Importe(s));
    BNuevo->setEnabled(PagosACuenta::PuedeAgregar(s));
}

void TFPagosACuenta::MostrarBotones()
{
    const bool filas = m_motor.PagosACuenta().Filas() > 0;
    // The casts give the elements one common type, without which the braced list could not be
    // deduced.
    for (QWidget *w : {static_cast<QWidget *>(Grilla), static_cast<QWidget *>(BEliminar), static_cast<QWidget *>(BVistaPrevia),
                       static_cast<QWidget *>(BImprimir)})
        w->setVisible(filas);
    LVacio->setVisible(!filas);
}

void TFPagosACuenta::ANuevoExecute()
{
    // Repeats the button's condition for calls that do not come from a click.
    if (!BNuevo->isEnabled()) return;
    PNuevo->setVisible(true);
    DTPFechaPago->setDate(QDate::currentDate());
    // Called explicitly because setDate emits dateChanged only when the date really changes; with
    // today already in the field the figures would not be refreshed.
    Recalcular();
}

void TFPagosACuenta::Recalcular()
{
    try {
        m_cifras = PagosACuenta::Proponer(m_motor, m_idPago, m_fechaVto, DTPFechaPago->date());
    } catch (const std::exception &e) {
        Mensajes::Advertencia(ErrorOperacion + Texto(e));
        return;
    }
    LSaldoALaFecha->setText(Importe(m_cifras.saldoALaFecha));
    // Without the blockers, a change signal from the first SetValue would run CifrasCambiadas
    // while EACuenta still held its old amount, and that amount would overwrite the proposal in
    // m_cifras before the next line used it.
    const QSignalBlocker b1(EMora), b2(EACuenta);
    EMora->SetValue(m_cifras.moraALaFecha.ToDouble());
    EACuenta->SetValue(m_cifras.aCuenta.ToDouble());
    LSaldoUnificado->setText(Importe(m_cifras.saldoUnificado));
}

// Takes late interest and amount from the fields and works out the unified balance again. The
// balance at the date stays as the last Recalcular left it, since it is not editable.
void TFPagosACuenta::CifrasCambiadas()
{
    m_cifras.moraALaFecha = EMora->Importe();
    m_cifras.aCuenta = EACuenta->Importe();
    m_cifras.saldoUnificado = PagosACuenta::SaldoUnificado(m_cifras.saldoALaFecha, m_cifras.moraALaFecha, m_cifras.aCuenta);
    LSaldoUnificado->setText(Importe(m_cifras.saldoUnificado));
}

// Looks up an earlier uncertain attempt first, then validates, then saves. Date and deposit mark
// are read once at the start, so the lookup and the save work with the same values.
void TFPagosACuenta::AAceptarPagoExecute()
{
    const QDate fecha = DTPFechaPago->date();
    const bool depositado = CBDepositado->isChecked();
    bool yaGuardado = false;
    // Used by both the lookup and the save; it reports through yaGuardado that the payment is
    // already in the database.
    const Guardado::TTrasGuardar tras{.yaGuardada = [&](const TConstancia &) { yaGuardado = true; }};
    // An attempt whose outcome is unknown is found out before the checks.
    const bool sigue = Guardado::Averiguar(PagosACuenta::Grabacion(m_motor, m_cifras, fecha, depositado), tras);
    if (sigue) {
        const QStringList errores = PagosACuenta::Validar(m_cifras);
        if (!errores.isEmpty()) {
            Mensajes::ListaErrores(errores);
            return;
        }
    }
    // The order of the conditions prevents a double entry: if the lookup found the payment stored,
    // yaGuardado is true and Guardar is not reached. A successful save sets the same flag, so both
    // cases end in PagoACuentaGuardado.
    if (!yaGuardado && sigue && Guardado::Guardar([&] { PagosACuenta::Guardar(m_motor, m_cifras, fecha, depositado); }, tras)) yaGuardado = true;
    if (yaGuardado) {
        PagoACuentaGuardado();
        return;
    }
    // Not stored, or not known: the panel keeps what was typed (its
    // "Aceptar" tries again, looking the save up first); the balances and
    // buttons show what the database holds, when it can be read.
    Guardado::Releer([this] { MostrarSaldoTotal(); }, false);
    MostrarBotones();
}

// Common ending for a payment saved now and for one found already stored: the panel closes and the
// list is opened again so that the new row appears.
void TFPagosACuenta::PagoACuentaGuardado()
{
    m_motor.GrabacionPagosACuenta().Nueva();
    PNuevo->setVisible(false);
    // The true tells Releer that the payment is stored, whereas the failed path of
    // AAceptarPagoExecute passes false.
    Guardado::Releer([this] {
        m_motor.AbrirPagosACuenta(m_idPago);
        MostrarSaldoTotal();
    }, true);
    MostrarBotones();
    TomarComoGuardado();
}

void TFPagosACuenta::AEliminarExecute()
{
    // Without a selected row the last one is taken; an empty list gives 0 - 1 = -1 and the next
    // line leaves.
    const int fila = Grilla->currentIndex().isValid() ? Grilla->currentIndex().row() : m_motor.PagosACuenta().Filas() - 1;
    if (fila < 0) return;
    if (!Mensajes::Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR el pago a cuenta del alquiler seleccionado ?"))) return;
    bool ultimo = false;
    // This only reads, but goes through Guardar so that a failure stops the deletion here. The
    // row's id is compared with the engine's last payment instead of trusting its place in the
    // grid.
    if (!Guardado::Guardar([&] { ultimo = m_motor.PagosACuenta().Valor(fila, QStringLiteral("idDetalle")).toInt() ==
                                         m_motor.GetUltimoPagoACuenta(m_idPago); }))
        return;
    if (!ultimo) {
        Mensajes::Informacion(QStringLiteral("Solo puede eliminar el último pago registrado."));
        return;
    }
    const bool eliminado = Guardado::Guardar([&] { PagosACuenta::Eliminar(m_motor, fila); });
    Guardado::Releer([this] { MostrarSaldoTotal(); }, eliminado);
    MostrarBotones();
    if (eliminado) TomarComoGuardado();
}

void TFPagosACuenta::AImprimirExecute(bool vistaPrevia)
{
    // Without a selection the first row is printed, unlike deleting, which falls back to the last.
    const int fila = Grilla->currentIndex().isValid() ? Grilla->currentIndex().row() : 0;
    if (m_motor.PagosACuenta().Filas() == 0) return;
    try {
        // Read before the other window is initialised, because that reloads the shared list.
        const int idDetalle = m_motor.PagosACuenta().Valor(fila, QStringLiteral("idDetalle")).toInt();
        // Shared because the lambda that captures it is stored in a std::function, which needs a
        // copyable callable.
        auto generador = std::make_shared<TGeneradorRecibo>();
        std::unique_ptr<TFPagoAlquilerABM> v = TFPagoAlquilerABM::CreateConDM(this, m_motor);
        // The lambda is kept inside the window it points to, so a plain pointer is enough; v still
        // owns the window and destroys it on leaving the block.
        TFPagoAlquilerABM *ventana = v.get();
        v->SetImpresor([generador, ventana](const TDatosRecibo &datos, const TAlquiler &contrato, bool previa) {
            if (previa) ImpresionRecibo::VistaPrevia(*generador, datos, contrato, ventana);
            else ImpresionRecibo::Imprimir(*generador, datos, contrato, false);
        });
        v->Inicializar(TModoPagoAlquilerABM::Detalle, m_idPago, m_motor.GetAlquiler().idAlquiler);
        v->SetPagoACuenta(idDetalle);
        if (vistaPrevia) v->APreviewExecute();
        else v->AImprimirExecute();
        // The detail opening reloaded the engine's list of this payment.
        m_motor.AbrirPagosACuenta(m_idPago);
    } catch (const std::exception &e) {
        Mensajes::Advertencia(QStringLiteral("No se pudo realizar la operación.\rPor favor, cierre esta ventana y la de detalles de pagos y "
                                             "vuelva a intentar. \r") + Texto(e));
    }
}

void TFPagosACuenta::AGenerarReciboGenericoExecute()
{
    // With no current row this is -1 and nothing happens: here no row is chosen by default.
    const int fila = Grilla->currentIndex().row();
    if (fila < 0 || fila >= m_motor.PagosACuenta().Filas()) return;
    try {
        const Currency aCuenta = Currency::FromVariant(m_motor.PagosACuenta().Valor(fila, QStringLiteral("aCuenta")));
        // The amount comes from the selected payment, but the currency is the one shown in the
        // heading and the date is today's, not the payment's.
        const TDatosComprobante d =
            PagosACuenta::ComprobantePersonalizado(m_motor.GetAlquiler(), aCuenta, LMoneda->text(), QDate::currentDate());
        TFImpresionGenerica g(this);
        g.SetDestinatario(d.senior, d.domicilio, d.localidad);
        g.SetDatos(d.concepto, d.fecha, d.monto);
        g.SetMoneda(d.moneda);
        g.HabilitarFecha(true);
        g.HabilitarMonto(true);
        g.MostrarRecaudadoras();
        g.exec();
    } catch (const std::exception &e) {
        Mensajes::Advertencia(ErrorOperacion + Texto(e));
    }
}
