/*
 * Edits the payment plan of a reservation or a sale: a widget with a grid and five actions, plus
 * two modal dialogs, one for a single item and one for a run of instalments. The widget opens a
 * dialog, and only after it is accepted turns the answer into rows through the rules and puts them
 * in the TFilasEnCache it was given. Both dialogs validate in their accept handler and stay open
 * while there are errors, so the widget reads an item or parameters that have passed. SetFilas has
 * to come first; until then the actions do nothing.
 */
#include "sales_cash/windows/FormaDePagoVentaABM.h"
#include "session/Catalogos.h"
#include "widgets/LargoTexto.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Escritura.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QToolBar>

namespace {

QDateEdit *Fecha(QWidget *padre)
{
    auto *d = new QDateEdit(QDate::currentDate(), padre);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// Index -1 leaves the box blank, so that no currency is taken by default just because it heads the
// list.
QComboBox *Monedas(QWidget *padre)
{
    auto *c = new QComboBox(padre);
    LlenarCombo(c, Catalogos::Monedas());
    c->setCurrentIndex(-1);
    return c;
}

// A box followed by the words that finish its line ("%", "del mes correspondiente").
QWidget *ConTexto(QWidget *control, const QString &texto)
{
    // The wrapper takes the control's present parent as its own, so this has to run before the
    // control is moved inside it.
    auto *w = new QWidget(control->parentWidget());
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    control->setParent(w);
    h->addWidget(control);
    h->addWidget(new QLabel(texto, w));
    // The stretch takes the spare width and keeps the words right beside the box.
    h->addStretch(1);
    return w;
}

// An id of 0 or less leaves the box blank, and so does an id missing from the list, because
// findData then returns -1.
void ElegirMoneda(QComboBox *c, int idMoneda) { c->setCurrentIndex(idMoneda > 0 ? c->findData(idMoneda) : -1); }
// The reverse of ElegirMoneda: a blank box gives 0, so an item without currency goes in as 0 and
// comes out as 0.
int MonedaElegida(const QComboBox *c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); }
}

TFFormaDePagoVentaABM::TFFormaDePagoVentaABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *f = new QFormLayout;
    raiz->addLayout(f);
    EDescripcion = new TZupelEdit(Cuerpo());
    LimitarTexto(EDescripcion, QStringLiteral("FormasDePagoVentas"), QStringLiteral("descripcion"));
    f->addRow(QStringLiteral("Descripción:"), EDescripcion);
    FEMonto = CajaDeImporte(Cuerpo(), true);
    f->addRow(QStringLiteral("Monto:"), FEMonto);
    CBMoneda = Monedas(Cuerpo());
    f->addRow(QStringLiteral("Moneda:"), CBMoneda);
    FEHonorarios = CajaDeImporte(Cuerpo());
    f->addRow(QStringLiteral("Honorarios:"), FEHonorarios);

    CHVencimiento = new QCheckBox(QStringLiteral("Indicar Vencimiento"), Cuerpo());
    raiz->addWidget(CHVencimiento);
    GBVencimiento = new QGroupBox(Cuerpo());
    auto *fv = new QFormLayout(GBVencimiento);
    DTPVto = Fecha(GBVencimiento);
    FEInteres = CajaDeImporte(GBVencimiento);
    fv->addRow(QStringLiteral("Fecha Vto:"), DTPVto);
    fv->addRow(QStringLiteral("Interés diario:"), ConTexto(FEInteres, QStringLiteral("%")));
    raiz->addWidget(GBVencimiento);

    CHPagado = new QCheckBox(QStringLiteral("Indicar Pagado"), Cuerpo());
    raiz->addWidget(CHPagado);
    GBPagado = new QGroupBox(Cuerpo());
    auto *fp = new QFormLayout(GBPagado);
    DTPPago = Fecha(GBPagado);
    FEPagado = CajaDeImporte(GBPagado);
    fp->addRow(QStringLiteral("Fecha de pago:"), DTPPago);
    fp->addRow(QStringLiteral("Monto pagado:"), FEPagado);
    raiz->addWidget(GBPagado);

    // Each group shows while its box is ticked; unticking resets its values.
    connect(CHVencimiento, &QCheckBox::toggled, this, [this](bool on) {
        GBVencimiento->setVisible(on);
        if (!on) {
            DTPVto->setDate(QDate::currentDate());
            FEInteres->SetImporte({});
        }
    });
    // Hiding the group alone would leave the old payment in its boxes, to reappear at the next
    // tick; the reset makes a new tick start from today and an empty amount.
    connect(CHPagado, &QCheckBox::toggled, this, [this](bool on) {
        GBPagado->setVisible(on);
        if (!on) {
            DTPPago->setDate(QDate::currentDate());
            FEPagado->SetImporte({});
        }
    });
    // Both boxes start unticked and toggled fires only on a change, so the handlers above have not
    // run yet and the groups are hidden by hand.
    GBVencimiento->setVisible(false);
    GBPagado->setVisible(false);
    resize(420, 380);
}

// A new item takes just the currency from the argument and returns early, so any other value set
// in it is ignored. For a changed item a valid date is what ticks its box, and the toggled handler
// then shows the group.
void TFFormaDePagoVentaABM::Inicializar(TModoFormaDePagoVentaABM modo, const FormaDePagoVentaABM::TItemPlan &item)
{
    SetTitulo(FormaDePagoVentaABM::Titulo(modo));
    setWindowTitle(FormaDePagoVentaABM::Titulo(modo));
    ElegirMoneda(CBMoneda, item.idMoneda);
    if (modo == TModoFormaDePagoVentaABM::Alta) {
        DTPVto->setDate(QDate::currentDate());
        DTPPago->setDate(QDate::currentDate());
        return;
    }
    EDescripcion->setText(item.descripcion);
    FEMonto->SetImporte(item.monto);
    FEHonorarios->SetImporte(item.honorariosInmo);
    // Filled whether or not there is a pay date. With the box unticked the amount stays hidden and
    // Item() leaves it out.
    FEPagado->SetImporte(item.pagado);
    CHVencimiento->setChecked(item.fechaVto.isValid());
    if (item.fechaVto.isValid()) {
        DTPVto->setDate(item.fechaVto);
        FEInteres->SetImporte(item.interesMoraDiario);
    }
    CHPagado->setChecked(item.fechaPago.isValid());
    if (item.fechaPago.isValid()) DTPPago->setDate(item.fechaPago);
}

// Call it after Inicializar, whose ticking of the box would show the group again. It hides without
// unticking: an item that arrived with a pay date still returns it from Item().
void TFFormaDePagoVentaABM::MostrarDatosPago(bool visible)
{
    CHPagado->setVisible(visible);
    GBPagado->setVisible(visible && CHPagado->isChecked());
}

// Needs Inicializar first, since that sets the ordinary title and loads the amount copied here.
// The tick makes Item() return the pay data, and hiding the box keeps the user from removing it.
void TFFormaDePagoVentaABM::ModoAsentarPago()
{
    SetTitulo(QStringLiteral("Asentar pago de cuota"));
    setWindowTitle(QStringLiteral("Asentar pago de cuota"));
    CHPagado->setChecked(true);
    CHPagado->setVisible(false);
    // If the box was already ticked, setChecked sent no signal, and MostrarDatosPago(false) may
    // have hidden the group; this shows it in either case.
    GBPagado->setVisible(true);
    CHVencimiento->setVisible(false);
    // Proposes paying the item in full, replacing any paid amount Inicializar loaded: for an item
    // of 500, the box opens with 500.
    FEPagado->SetImporte(FEMonto->Importe());
    DTPPago->setFocus();
}

// Reads the boxes afresh on each call. What belongs to an unticked box keeps the TItemPlan
// defaults, whatever its hidden group holds.
FormaDePagoVentaABM::TItemPlan TFFormaDePagoVentaABM::Item() const
{
    FormaDePagoVentaABM::TItemPlan i;
    i.descripcion = EDescripcion->text().trimmed();
    i.monto = FEMonto->Importe();
    i.idMoneda = MonedaElegida(CBMoneda);
    i.honorariosInmo = FEHonorarios->Importe();
    if (CHVencimiento->isChecked()) {
        i.fechaVto = DTPVto->date();
        i.interesMoraDiario = FEInteres->Importe();
    }
    if (CHPagado->isChecked()) {
        i.fechaPago = DTPPago->date();
        i.pagado = FEPagado->Importe();
    }
    return i;
}

void TFFormaDePagoVentaABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // MostrarErrores returning true means there was something to show: the dialog stays open with
    // the user's entries. Only accept() makes exec() return Accepted, which the callers test
    // before they read Item().
    if (MostrarErrores(FormaDePagoVentaABM::Validar(Item()))) return;
    accept();
}

TFGeneradorCuotasVenta::TFGeneradorCuotasVenta(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Generador de cuotas"));
    setWindowTitle(QStringLiteral("Generador de cuotas"));
    // Only the description and the three counters are taken from these initial values; the amounts
    // and the currency start from their own boxes.
    const GeneradorCuotasVenta::TParametros p = GeneradorCuotasVenta::ParametrosIniciales(0);
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *f = new QFormLayout;
    raiz->addLayout(f);
    EDescripcion = new TZupelEdit(Cuerpo());
    EDescripcion->setMaxLength(80);
    EDescripcion->setText(p.descripcion);
    f->addRow(QStringLiteral("Descripción Cuota:"), EDescripcion);
    FEMonto = CajaDeImporte(Cuerpo());
    f->addRow(QStringLiteral("Monto Cuota:"), FEMonto);
    FEHonorarios = CajaDeImporte(Cuerpo());
    f->addRow(QStringLiteral("Honorarios Inmo.:"), FEHonorarios);
    CBMoneda = Monedas(Cuerpo());
    f->addRow(QStringLiteral("Moneda:"), CBMoneda);
    const auto numero = [this](int valor) {
        auto *s = new QSpinBox(Cuerpo());
        // The range goes before the value because a new QSpinBox stops at 99: a value of 120 set
        // first would be cut to 99.
        s->setRange(1, 9999);
        s->setValue(valor);
        return s;
    };
    SETotal = numero(p.total);
    SEDesde = numero(p.desde);
    SEHasta = numero(p.hasta);
    f->addRow(QStringLiteral("Cantidad total de cuotas:"), SETotal);
    f->addRow(QStringLiteral("Generar desde la cuota:"), SEDesde);
    f->addRow(QStringLiteral("Hasta"), SEHasta);
    CHVencimiento = new QCheckBox(QStringLiteral("Indicar fecha de vencimiento de la cuota"), Cuerpo());
    raiz->addWidget(CHVencimiento);
    GBVencimiento = new QGroupBox(Cuerpo());
    auto *fv = new QFormLayout(GBVencimiento);
    DTPPrimerVto = Fecha(GBVencimiento);
    FEInteres = CajaDeImporte(GBVencimiento);
    // The day every instalment falls on is the first due date's, whatever it is.
    LDia = new QLabel(QString::number(DTPPrimerVto->date().day()), GBVencimiento);
    fv->addRow(QStringLiteral("Primer Vto:"), DTPPrimerVto);
    fv->addRow(QStringLiteral("Interés diario:"), ConTexto(FEInteres, QStringLiteral("%")));
    fv->addRow(QStringLiteral("Cada cuota vencerá el día :"), ConTexto(LDia, QStringLiteral("del mes correspondiente")));
    raiz->addWidget(GBVencimiento);
    GBVencimiento->setVisible(false);
    // Keeps the label in step with the date, also when code changes it: a first due date of 15/03
    // shows 15.
    connect(DTPPrimerVto, &QDateEdit::dateChanged, this, [this](const QDate &d) { LDia->setText(QString::number(d.day())); });
    connect(CHVencimiento, &QCheckBox::toggled, this, [this](bool on) {
        GBVencimiento->setVisible(on);
        if (!on) {
            const QDate hoy = QDate::currentDate();
            // Unticking goes back to the 10th of the current month, not to today as when the
            // dialog opens. On 23 May it gives 10 May, and the label follows through dateChanged.
            DTPPrimerVto->setDate(QDate(hoy.year(), hoy.month(), 10));
            FEInteres->SetImporte({});
        }
    });
    resize(420, 420);
}

void TFGeneradorCuotasVenta::SetMoneda(int idMoneda) { ElegirMoneda(CBMoneda, idMoneda); }

// primerVto is filled even when no due dates were asked for, as a date box always holds a date.
// Whoever uses the result must look at conVencimiento first.
GeneradorCuotasVenta::TParametros TFGeneradorCuotasVenta::Parametros() const
{
    GeneradorCuotasVenta::TParametros p;
    p.descripcion = EDescripcion->text().trimmed();
    p.monto = FEMonto->Importe();
    p.honorariosInmo = FEHonorarios->Importe();
    p.idMoneda = MonedaElegida(CBMoneda);
    p.total = SETotal->value();
    p.desde = SEDesde->value();
    p.hasta = SEHasta->value();
    p.conVencimiento = CHVencimiento->isChecked();
    p.primerVto = DTPPrimerVto->date();
    p.interesMoraDiario = p.conVencimiento ? FEInteres->Importe() : Currency();
    return p;
}

void TFGeneradorCuotasVenta::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // The parameters are read here to check them and again by AGenerarExecute once exec() has
    // returned, so the dialog must still exist at that point.
    if (MostrarErrores(GeneradorCuotasVenta::Validar(Parametros()))) return;
    accept();
}

TPlanDePagos::TPlanDePagos(FormaDePagoVentaABM::TPlan plan, QWidget *parent) : QWidget(parent), m_plan(plan)
{
    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QToolBar(this);
    AAgregar = barra->addAction(QStringLiteral("Agregar"));
    AModificar = barra->addAction(QStringLiteral("Modificar"));
    AEliminar = barra->addAction(QStringLiteral("Eliminar"));
    AGenerar = barra->addAction(QStringLiteral("Generar cuotas"));
    // Kept off the toolbar: it is reached through the grid's context menu, which the
    // ActionsContextMenu policy builds from the actions added to the grid.
    AEliminarTodas = new QAction(QStringLiteral("Eliminar todas las cuotas"), this);
    raiz->addWidget(barra);
    Grilla = new QTableView(this);
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    Grilla->horizontalHeader()->setStretchLastSection(true);
    Grilla->setContextMenuPolicy(Qt::ActionsContextMenu);
    Grilla->addAction(AEliminarTodas);
    raiz->addWidget(Grilla, 1);
    // They change the editor's pending rows: an editor that cannot save
    // offers none of them.
    Escritura::Marcar({AAgregar, AModificar, AEliminar, AGenerar, AEliminarTodas});
    connect(AAgregar, &QAction::triggered, this, [this] { AAgregarExecute(); });
    connect(AModificar, &QAction::triggered, this, [this] { AModificarExecute(); });
    connect(AEliminar, &QAction::triggered, this, [this] { AEliminarExecute(); });
    connect(AGenerar, &QAction::triggered, this, [this] { AGenerarExecute(); });
    connect(AEliminarTodas, &QAction::triggered, this, [this] { AEliminarTodasExecute(); });
    connect(Grilla, &QTableView::doubleClicked, this, [this] { AModificarExecute(); });
}

// The rows serve both as the grid's model and as the target of the actions. Neither this widget
// nor the view takes ownership, so the caller must keep them alive as long as they are set here.
void TPlanDePagos::SetFilas(TFilasEnCache *filas)
{
    m_filas = filas;
    Grilla->setModel(filas);
}

void TPlanDePagos::SetSoloLectura(bool soloLectura)
{
    for (QAction *a : {AAgregar, AModificar, AEliminar, AGenerar}) a->setVisible(!soloLectura);
    // A sale shown read-only still offers emptying its plan (nothing is saved).
    AEliminarTodas->setVisible(!soloLectura || m_plan == FormaDePagoVentaABM::TPlan::Venta);
}

// Gives -1 with no rows set or an empty plan, so callers that stop on a negative value may use
// m_filas without testing it. With rows but no current cell it gives 0, and the action falls on
// the first row.
int TPlanDePagos::FilaActual() const
{
    if (!m_filas || m_filas->Filas() == 0) return -1;
    return Grilla->currentIndex().isValid() ? Grilla->currentIndex().row() : 0;
}

void TPlanDePagos::AAgregarExecute()
{
    if (!m_filas) return;
    TFFormaDePagoVentaABM d(this);
    FormaDePagoVentaABM::TItemPlan nuevo;
    nuevo.idMoneda = m_idMoneda;
    d.Inicializar(TModoFormaDePagoVentaABM::Alta, nuevo);
    // Pay data is offered for a sale's plan and hidden for a reservation's.
    d.MostrarDatosPago(m_plan == FormaDePagoVentaABM::TPlan::Venta);
    if (d.exec() != QDialog::Accepted) return;
    m_filas->Agregar(FormaDePagoVentaABM::Fila(m_plan, d.Item(), TModoFormaDePagoVentaABM::Alta));
}

void TPlanDePagos::AModificarExecute()
{
    const int f = FilaActual();
    if (f < 0) return;
    // An empty text means the change is allowed. The refusal comes before the dialog opens, so the
    // user does not fill in something that would be turned down.
    if (const QString no = FormaDePagoVentaABM::NoModificable(*m_filas, f, m_plan); !no.isEmpty()) {
        TFFormBase::MensajeInformacion(no);
        return;
    }
    TFFormaDePagoVentaABM d(this);
    d.Inicializar(TModoFormaDePagoVentaABM::Modificacion, FormaDePagoVentaABM::Item(m_filas->Fila(f)));
    d.MostrarDatosPago(m_plan == FormaDePagoVentaABM::TPlan::Venta);
    if (d.exec() != QDialog::Accepted) return;
    // f was taken before the dialog opened. It still names the same row provided nothing adds,
    // removes or reorders rows while the dialog is up.
    m_filas->Modificar(f, FormaDePagoVentaABM::Fila(m_plan, d.Item(), TModoFormaDePagoVentaABM::Modificacion));
}

void TPlanDePagos::AEliminarExecute()
{
    const int f = FilaActual();
    if (f < 0) return;
    // The refusal goes before the question, so the user is never asked to confirm a removal that
    // is not allowed.
    if (const QString no = FormaDePagoVentaABM::NoEliminable(*m_filas, f, m_plan); !no.isEmpty()) {
        TFFormBase::MensajeInformacion(no);
        return;
    }
    if (!TFFormBase::Confirmar(FormaDePagoVentaABM::PreguntaEliminar(m_plan))) return;
    m_filas->Eliminar(f);
}

void TPlanDePagos::AGenerarExecute()
{
    if (!m_filas) return;
    TFGeneradorCuotasVenta d(this);
    d.SetMoneda(m_idMoneda);
    if (d.exec() != QDialog::Accepted) return;
    // The rules build the instalments and add them to the rows; the function passed in lets them
    // show a warning without knowing about windows.
    FormaDePagoVentaABM::AgregarCuotas(*m_filas, m_plan, GeneradorCuotasVenta::GenerarCuotas(d.Parametros()),
                                       [](const QString &m) { TFFormBase::MensajeAdvertencia(m); });
}

void TPlanDePagos::AEliminarTodasExecute()
{
    // It does not go through FilaActual, so it tests the rows itself; an empty plan ends here with
    // neither refusal nor question.
    if (!m_filas || m_filas->Filas() == 0) return;
    if (const QString no = FormaDePagoVentaABM::NoEliminablesTodas(*m_filas, m_plan); !no.isEmpty()) {
        TFFormBase::MensajeInformacion(no);
        return;
    }
    if (!TFFormBase::Confirmar(FormaDePagoVentaABM::PreguntaEliminarTodas())) return;
    FormaDePagoVentaABM::EliminarTodas(*m_filas);
}
