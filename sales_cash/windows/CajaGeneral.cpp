/*
 * Shows the cash summary of one entity over a period in four tabs: totals, entries and exits, the
 * rental cash balance, and the list of movements. Changing a filter leads to AProcesarExecute,
 * which turns the widgets into a filter, has the member Caja run it, and fills the movements and
 * the balance from what Caja then holds. The other two tabs are read by CargarSolapas only while
 * they are the current tab. Printing, exporting and the detail dialog mostly reuse those loaded
 * results, so they depend on a previous processing. TFDetalleBalance works on the window's own
 * Caja and lists the rows behind each balance line.
 */
#include "sales_cash/windows/CajaGeneral.h"
#include "sales_cash/rules/ImpresionCaja.h"
#include "sales_cash/windows/CajaVentas.h"
#include "sales_cash/windows/ImpresionEntradasYSalidas.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "ledger/rules/EntradaSalida.h"
#include "db/ConsultaLista.h"
#include "session/Globales.h"
#include "widgets/AyudaEscritorio.h"
#include "widgets/DBSortGrid.h"
#include "widgets/VistaPrevia.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Caja;

namespace {
QString Importe(Currency c) { return FormatearImporte(c, 2); }

// Builds a read-only, two-column table and hands its model back through m. The model is a child of
// the view and is destroyed with it, so the pointer the caller keeps is good only as long as the
// view exists.
QTableView *GrillaBalance(QWidget *padre, QStandardItemModel **m)
{
    auto *v = new QTableView(padre);
    *m = new QStandardItemModel(0, 2, v);
    (*m)->setHorizontalHeaderLabels({QStringLiteral("Concepto"), QStringLiteral("Total")});
    v->setModel(*m);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setStretchLastSection(true);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    return v;
}

// Replaces the rows of a balance table. Each line's code travels in the UserRole of its first
// cell, where AVerDetallesBalanceExecute reads it back to know which line to open; the total is
// stored as formatted text only.
void MostrarLineas(QStandardItemModel *m, const QList<TLineaBalance> &l)
{
    // Removing the rows keeps the column headings, which clear() would drop along with them.
    m->removeRows(0, m->rowCount());
    for (const TLineaBalance &x : l) {
        auto *c = new QStandardItem(x.concepto);
        c->setData(x.codigo, Qt::UserRole);
        auto *t = new QStandardItem(Importe(x.total));
        t->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m->appendRow({c, t});
    }
}

// An empty right-aligned label for an amount. The minimum width keeps the layout from jumping much
// when the text goes from nothing to a figure.
QLabel *Etiqueta(QWidget *padre)
{
    auto *l = new QLabel(padre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}
}

// The order of the steps matters: the tab pages take PCSolapas as parent, AplicarSolapas looks
// them up by index and so needs them added already, and the first processing reads both combos and
// writes into the widgets of all the tabs.
TFCajaGeneral::TFCajaGeneral(QWidget *parent) : TFFormBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Resumen General de Caja "));
    SetTitulo(QStringLiteral("Resumen General de Caja "));
    auto *raiz = new QVBoxLayout(Cuerpo());
    CrearFiltros(raiz);
    CrearIncluir(raiz);
    CrearMarcaCajaAlquileres(raiz);
    PCSolapas = new QTabWidget(Cuerpo());
    CrearSolapaTotales();
    CrearSolapaEntradasSalidas();
    CrearSolapaBalance();
    CrearSolapaMovimientos();
    PCSolapas->addTab(TSTotales, QStringLiteral("Totales"));
    PCSolapas->addTab(TSEntradasSalidas, QStringLiteral("Entradas y Salidas"));
    PCSolapas->addTab(TSBalance, QStringLiteral("Balance de Caja Alquileres "));
    PCSolapas->addTab(TSMovimientos, QStringLiteral("Todos los movimientos"));
    raiz->addWidget(PCSolapas, 1);
    CrearAtajos();
    // The first item added to an empty combo becomes its current one, so the first processing
    // already has an entity and an expense type selected if the lists are not empty. Caja:: here
    // is the namespace; the class also has a member object called Caja.
    for (const auto &[id, texto] : Caja::Recaudadoras()) CBRecaudadora->addItem(texto, id);
    for (const auto &[id, texto] : Caja::TiposGastoContrato()) CBTipoGasto->addItem(texto, id);
    AplicarSolapas();
    AProcesarExecute();
    // Connected last, so filling the combos above does not process again.
    ConectarFiltros();
}

// Creates the date range and the bank deposit option. The range starts as the current month up to
// today: opened on 17 May, it runs from 1 May to 17 May. AplicarSolapas may narrow it to today
// alone.
void TFCajaGeneral::CrearFiltros(QVBoxLayout *raiz)
{
    auto *filtros = new QHBoxLayout;
    const QDate hoy = QDate::currentDate();
    CBConsideraFechas = new QCheckBox(QStringLiteral("Analizar considerando rango de fechas:"), Cuerpo());
    CBConsideraFechas->setChecked(true);
    LDesde = new QLabel(QStringLiteral("Desde:"), Cuerpo());
    LHasta = new QLabel(QStringLiteral("Hasta:"), Cuerpo());
    DTPDesde = GrillasCaja::Fecha(QDate(hoy.year(), hoy.month(), 1), Cuerpo());
    DTPHasta = GrillasCaja::Fecha(hoy, Cuerpo());
    CBDepositosEnBanco = new QCheckBox(QStringLiteral("Incluir cobros vía depósitos en Banco"), Cuerpo());
    // The list type is written out because the widgets are of different classes, and a plain
    // braced list of mixed pointers would not compile.
    for (QWidget *w : std::initializer_list<QWidget *>{CBConsideraFechas, LDesde, DTPDesde, LHasta, DTPHasta, CBDepositosEnBanco})
        filtros->addWidget(w);
    filtros->addStretch();
    raiz->addLayout(filtros);
}

// Creates the choices of what is processed, with every check box ticked at the start. CBFueraDeMes
// differs from the other six: Filtro passes it on as soloGastosFueraDeMes, not as one of the
// incluir flags.
void TFCajaGeneral::CrearIncluir(QVBoxLayout *raiz)
{
    auto *incluir = new QGroupBox(QStringLiteral("Incluir al procesar"), Cuerpo());
    auto *g = new QGridLayout(incluir);
    CBRecaudadora = new QComboBox(incluir);
    CBTipoGasto = new QComboBox(incluir);
    CBPresupuestos = new QCheckBox(QStringLiteral("Presupuestos"), incluir);
    CBAlquileres = new QCheckBox(QStringLiteral("Cobros de Alquiler"), incluir);
    CBGastos = new QCheckBox(QStringLiteral("Gastos de contrato"), incluir);
    CBFueraDeMes = new QCheckBox(QStringLiteral("Cobrados fuera del pago del mes"), incluir);
    CBES = new QCheckBox(QStringLiteral("Entradas y Salidas"), incluir);
    CBLiquidaciones = new QCheckBox(QStringLiteral("Liquidaciones a Propietarios"), incluir);
    CBAlquileresTmp = new QCheckBox(QStringLiteral("Alquileres temporales"), incluir);
    for (QCheckBox *c : {CBPresupuestos, CBAlquileres, CBGastos, CBFueraDeMes, CBES, CBLiquidaciones, CBAlquileresTmp}) c->setChecked(true);
    g->addWidget(new QLabel(QStringLiteral("Recaudadora:"), incluir), 0, 0);
    g->addWidget(CBRecaudadora, 0, 1);
    g->addWidget(CBPresupuestos, 0, 2);
    g->addWidget(CBAlquileres, 0, 3);
    g->addWidget(CBGastos, 1, 0);
    g->addWidget(CBTipoGasto, 1, 1);
    g->addWidget(CBFueraDeMes, 1, 2);
    g->addWidget(CBES, 1, 3);
    g->addWidget(CBLiquidaciones, 2, 0);
    g->addWidget(CBAlquileresTmp, 2, 1);
    raiz->addWidget(incluir);
}

void TFCajaGeneral::CrearMarcaCajaAlquileres(QVBoxLayout *raiz)
{
    PCajaAlquileres = new QFrame(Cuerpo());
    PCajaAlquileres->setObjectName(QStringLiteral("PCajaAlquileres"));
    auto *pc = new QHBoxLayout(PCajaAlquileres);
    pc->addWidget(new QLabel(QStringLiteral("CAJA ALQUILERES"), PCajaAlquileres));
    PCajaAlquileres->hide();
    raiz->addWidget(PCajaAlquileres);
}

void TFCajaGeneral::CrearSolapaTotales()
{
    TSTotales = new QWidget(PCSolapas);
    auto *v = new QVBoxLayout(TSTotales);
    auto *es = new QGroupBox(QStringLiteral("ENTRADAS Y SALIDAS EN PESOS"), TSTotales);
    auto *h = new QHBoxLayout(es);
    LEntradasES = Etiqueta(es);
    LSalidasES = Etiqueta(es);
    LTotalES = Etiqueta(es);
    for (auto [r, l] : {std::pair{"Entradas:", LEntradasES}, std::pair{"Salidas:", LSalidasES}, std::pair{"TOTAL:", LTotalES}}) {
        h->addWidget(new QLabel(QString::fromUtf8(r), es));
        h->addWidget(l);
    }
    v->addWidget(es);
    auto *grid = new QGridLayout;
    int n = 0;
    // Each pair ties a group title to the address of the member that CrearTotales fills with its
    // model; CargarSolapas later writes through those members. The address is needed because the
    // models do not exist until the call.
    for (auto [titulo, m] : {std::pair<const char *, QStandardItemModel **>{"TOTAL RECAUDACIÓN ALQUILERES", &mRecaudacionAlq},
                             {"TOTAL RECAUDACIÓN VENTAS", &mRecaudacionVentas},
                             {"TOTAL HONORARIOS ALQUILERES", &mHonorariosAlq},
                             {"TOTAL HONORARIOS VENTAS", &mHonorariosVentas}}) {
        auto *caja = new QGroupBox(QString::fromUtf8(titulo), TSTotales);
        auto *cv = new QVBoxLayout(caja);
        cv->addWidget(GrillasCaja::CrearTotales(caja, m));
        // Places the groups two to a row: n = 0 and 1 go in row 0, while n = 2 gives row 1, column
        // 0 and n = 3 gives row 1, column 1.
        grid->addWidget(caja, n / 2, n % 2);
        ++n;
    }
    v->addLayout(grid);
    BImprimirTotales = new QPushButton(QStringLiteral("Imprimir Totales"), TSTotales);
    v->addWidget(BImprimirTotales, 0, Qt::AlignRight);
    connect(BImprimirTotales, &QPushButton::clicked, this, [this] { AImprimirTotalesExecute(); });
}

void TFCajaGeneral::CrearSolapaEntradasSalidas()
{
    TSEntradasSalidas = new QWidget(PCSolapas);
    auto *v = new QVBoxLayout(TSEntradasSalidas);
    // The query model belongs to the window and not to the grid. It stays without rows until
    // CargarSolapas opens it, the first time this tab is the current one.
    qEntradasYSalidas = new TConsultaLista(this);
    DBGEntradasYSalidas = new TDBSortGrid(TSEntradasSalidas);
    DBGEntradasYSalidas->setModel(qEntradasYSalidas);
    DBGEntradasYSalidas->SetColumnas({{QStringLiteral("Fecha"), QStringLiteral("Fecha"), 80, TTipoColumna::Fecha},
                                      {QStringLiteral("Hora"), QStringLiteral("Hora"), 50, TTipoColumna::Texto},
                                      {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 70, TTipoColumna::Texto},
                                      {QStringLiteral("Concepto"), QStringLiteral("Concepto"), 250, TTipoColumna::Texto},
                                      {QStringLiteral("Monto"), QStringLiteral("Monto"), 100, TTipoColumna::Importe}});
    v->addWidget(DBGEntradasYSalidas, 1);
    auto *b = new QPushButton(QStringLiteral("Imprimir"), TSEntradasSalidas);
    v->addWidget(b, 0, Qt::AlignRight);
    connect(b, &QPushButton::clicked, this, [this] { AImprimirEntradasYSalidasExecute(); });
}

void TFCajaGeneral::CrearSolapaBalance()
{
    TSBalance = new QWidget(PCSolapas);
    auto *v = new QVBoxLayout(TSBalance);
    CrearGrillasBalance(v);
    CrearTotalesBalance(v);
    CrearBotonesBalance(v);
}

void TFCajaGeneral::CrearGrillasBalance(QVBoxLayout *v)
{
    auto *h = new QHBoxLayout;
    auto *ent = new QGroupBox(QStringLiteral("ENTRADAS"), TSBalance);
    auto *sal = new QGroupBox(QStringLiteral("SALIDAS"), TSBalance);
    auto *ve = new QVBoxLayout(ent);
    auto *vs = new QVBoxLayout(sal);
    DBGEntradas = GrillaBalance(ent, &mEntradas);
    DBGSalidas = GrillaBalance(sal, &mSalidas);
    ve->addWidget(DBGEntradas);
    vs->addWidget(DBGSalidas);
    auto *de = new QPushButton(QStringLiteral("ver detalles"), ent);
    auto *ds = new QPushButton(QStringLiteral("ver detalles"), sal);
    ve->addWidget(de, 0, Qt::AlignRight);
    vs->addWidget(ds, 0, Qt::AlignRight);
    // The flag picks the side that gets the focus in the detail dialog: false for entries, true
    // for exits. Both sides are loaded either way.
    connect(de, &QPushButton::clicked, this, [this] { AVerDetallesBalanceExecute(false); });
    connect(ds, &QPushButton::clicked, this, [this] { AVerDetallesBalanceExecute(true); });
    // A double click also makes the clicked row the current one, so the detail opens on that line
    // just as with the button.
    connect(DBGEntradas, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesBalanceExecute(false); });
    connect(DBGSalidas, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesBalanceExecute(true); });
    h->addWidget(ent);
    h->addWidget(sal);
    v->addLayout(h, 1);
}

void TFCajaGeneral::CrearTotalesBalance(QVBoxLayout *v)
{
    auto *t = new QHBoxLayout;
    LTotalEntradas = Etiqueta(TSBalance);
    LTotalSalidas = Etiqueta(TSBalance);
    LTotalBalance = Etiqueta(TSBalance);
    for (auto [r, l] : {std::pair{"Total Entradas:", LTotalEntradas}, std::pair{"Total Salidas (*):", LTotalSalidas},
                        std::pair{"Total:", LTotalBalance}}) {
        t->addWidget(new QLabel(QString::fromUtf8(r), TSBalance));
        t->addWidget(l);
    }
    v->addLayout(t);
    v->addWidget(new QLabel(QStringLiteral("(*) Solo se consideran las entidades configuradas como \"Resta en caja como Salida\"."), TSBalance));
}

void TFCajaGeneral::CrearBotonesBalance(QVBoxLayout *v)
{
    auto *b = new QHBoxLayout;
    // The link has no real target. QLabel does not open links by itself unless told to, and emits
    // linkActivated instead, which is used here to show the help topic.
    auto *ayuda = new QLabel(QStringLiteral("<a href=\"#\">¿cómo funciona el balance de caja?</a>"), TSBalance);
    connect(ayuda, &QLabel::linkActivated, this, [] { Ayuda::MostrarAyuda(QStringLiteral("CAJ02")); });
    b->addWidget(ayuda);
    b->addStretch();
    auto *division = new QPushButton(QStringLiteral("División de Honorarios"), TSBalance);
    auto *imprimir = new QPushButton(QStringLiteral("Imprimir Balance"), TSBalance);
    b->addWidget(division);
    b->addWidget(imprimir);
    v->addLayout(b);
    connect(division, &QPushButton::clicked, this, [this] { ADivisionHonorariosExecute(); });
    connect(imprimir, &QPushButton::clicked, this, [this] { AImprimirBalanceExecute(); });
}

void TFCajaGeneral::CrearSolapaMovimientos()
{
    TSMovimientos = new QWidget(PCSolapas);
    auto *v = new QVBoxLayout(TSMovimientos);
    // Opened by AProcesarExecute whichever tab is shown. The grid, the printout and the export all
    // work on this same model.
    qMovimientos = new TConsultaLista(this);
    DBGMovimientos = new TDBSortGrid(TSMovimientos);
    DBGMovimientos->setModel(qMovimientos);
    DBGMovimientos->SetColumnas({{QStringLiteral("Fecha"), QStringLiteral("Fecha"), 80, TTipoColumna::Fecha},
                                 {QStringLiteral("Hora"), QStringLiteral("Hora"), 50, TTipoColumna::Texto},
                                 {QStringLiteral("Movimiento"), QStringLiteral("Movimiento"), 150, TTipoColumna::Texto},
                                 {QStringLiteral("Detalle"), QStringLiteral("Detalle"), 350, TTipoColumna::Texto},
                                 {QStringLiteral("Total"), QStringLiteral("Total"), 100, TTipoColumna::Importe},
                                 {QStringLiteral("moneda"), QStringLiteral("Moneda"), 80, TTipoColumna::Texto},
                                 {QStringLiteral("Usuario"), QStringLiteral("Usuario"), 100, TTipoColumna::Texto}});
    v->addWidget(DBGMovimientos, 1);
    auto *h = new QHBoxLayout;
    LTotalMovimientos = Etiqueta(TSMovimientos);
    h->addWidget(new QLabel(QStringLiteral("TOTAL:"), TSMovimientos));
    h->addWidget(LTotalMovimientos);
    h->addStretch();
    auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), TSMovimientos);
    auto *exportar = new QPushButton(QStringLiteral("Exportar"), TSMovimientos);
    h->addWidget(imprimir);
    h->addWidget(exportar);
    v->addLayout(h);
    CrearProcesando(v);
    connect(imprimir, &QPushButton::clicked, this, [this] { AImprimirAllMovimientosExecute(); });
    connect(exportar, &QPushButton::clicked, this, [this] { AExportarAllMovimientosExecute(); });
}

// The progress strip under the movements. It stays hidden except while
// AExportarAllMovimientosExecute is running.
void TFCajaGeneral::CrearProcesando(QVBoxLayout *v)
{
    PProcesando = new QWidget(TSMovimientos);
    auto *ph = new QHBoxLayout(PProcesando);
    ph->addWidget(new QLabel(QStringLiteral("Procesando, aguarde por favor ..."), PProcesando));
    gProgreso = new QProgressBar(PProcesando);
    ph->addWidget(gProgreso, 1);
    PProcesando->hide();
    v->addWidget(PProcesando);
}

// Two actions with no text, menu or button, reachable only by keyboard: Ctrl+Shift+F11 sets the
// normal view and Ctrl+Shift+F12 the alternative one, both through SetVista.
void TFCajaGeneral::CrearAtajos()
{
    ACajaLegal = new QAction(this);
    ACajaLegal->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F11));
    ACajaPresupuesto = new QAction(this);
    ACajaPresupuesto->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    for (QAction *a : {ACajaLegal, ACajaPresupuesto}) {
        // The shortcuts respond only while the focus is in this window or one of its children, so
        // other open windows are not affected. For that the actions must also be added to the
        // window, as the next step does.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    connect(ACajaLegal, &QAction::triggered, this, [this] { SetVista(false); });
    connect(ACajaPresupuesto, &QAction::triggered, this, [this] { SetVista(true); });
}

// Makes every filter process again as soon as it changes. Programmatic changes fire these signals
// too, so code that sets several filters at once after this point would run one processing for
// each of them.
void TFCajaGeneral::ConectarFiltros()
{
    for (QDateEdit *d : {DTPDesde, DTPHasta}) connect(d, &QDateEdit::dateChanged, this, [this] { AProcesarExecute(); });
    for (QComboBox *c : {CBRecaudadora, CBTipoGasto}) connect(c, &QComboBox::currentIndexChanged, this, [this] { AProcesarExecute(); });
    for (QCheckBox *c : {CBConsideraFechas, CBDepositosEnBanco, CBPresupuestos, CBAlquileres, CBGastos, CBFueraDeMes, CBES, CBLiquidaciones,
                         CBAlquileresTmp})
        connect(c, &QCheckBox::toggled, this, [this] { AProcesarExecute(); });
    // Changing tab only loads the tab now shown. The movements and the balance do not depend on
    // which tab is visible, so they need no new processing.
    connect(PCSolapas, &QTabWidget::currentChanged, this, [this] { CargarSolapas(); });
}

// Applies the company's settings: which tabs can be seen, and whether the window works as a daily
// cash. It chooses the starting tab too, so it has to run before the first processing, which loads
// only the current tab of the two lazy ones.
void TFCajaGeneral::AplicarSolapas()
{
    PCSolapas->setTabVisible(PCSolapas->indexOf(TSTotales), ParametrosEmpresa.verCGTotales);
    BImprimirTotales->setVisible(ParametrosEmpresa.verCGTotales);
    PCSolapas->setTabVisible(PCSolapas->indexOf(TSEntradasSalidas), ParametrosEmpresa.verCGEntSal);
    PCSolapas->setTabVisible(PCSolapas->indexOf(TSBalance), ParametrosEmpresa.verCGBalance);
    PCSolapas->setTabVisible(PCSolapas->indexOf(TSMovimientos), ParametrosEmpresa.verCGAllMov);
    // Daily cash: the range becomes today only and the movements come first. The blockers keep the
    // two date changes from being announced; the constructor processes right afterwards with both
    // dates in place.
    if (ParametrosEmpresa.analizarComoCajaDiara) {
        const QSignalBlocker a(DTPDesde), b(DTPHasta);
        DTPDesde->setDate(QDate::currentDate());
        DTPHasta->setDate(QDate::currentDate());
        // Moving the tab in the bar moves its page in the tab widget as well, so from here on
        // index 0 is the movements page. The lookups above go by page and not by position, and do
        // not suffer from the new order.
        PCSolapas->tabBar()->moveTab(PCSolapas->indexOf(TSMovimientos), 0);
        // In daily mode the movements tab is shown even if verCGAllMov had just hidden it.
        PCSolapas->setTabVisible(0, true);
        PCSolapas->setCurrentIndex(0);
    } else {
        // Selects the first tab left visible. With totals hidden and entries and exits visible,
        // for example, i = 0 is skipped and i = 1 is selected; if none is visible the current
        // index stays as it was.
        for (int i = 0; i < PCSolapas->count(); ++i)
            if (PCSolapas->isTabVisible(i)) {
                PCSolapas->setCurrentIndex(i);
                break;
            }
    }
}

// Gives the entity id stored with the combo's current item, or -1 when there is no current item or
// it carries no data.
int TFCajaGeneral::IdRecaudadora() const
{
    const QVariant r = CBRecaudadora->currentData();
    return r.isValid() ? r.toInt() : -1;
}

// Collects the widgets into the filter used for the movements and the balance. The dates are
// filled in even when they are not considered; consideraFechas tells the receiver whether they
// count. FiltroSolapas solves the same case by widening the dates instead.
TFiltroMovimientos TFCajaGeneral::Filtro() const
{
    TFiltroMovimientos f;
    f.depositadoEnBanco = CBDepositosEnBanco->isChecked();
    f.consideraFechas = CBConsideraFechas->isChecked();
    f.desde = DTPDesde->date();
    f.hasta = DTPHasta->date();
    f.idRecaudadora = IdRecaudadora();
    f.idTipoGastoContrato = CBTipoGasto->currentData().isValid() ? CBTipoGasto->currentData().toInt() : -1;
    f.soloGastosFueraDeMes = CBFueraDeMes->isChecked();
    f.incluirAlquileresTmp = CBAlquileresTmp->isChecked();
    f.incluirPresupuestos = CBPresupuestos->isChecked();
    f.incluirLiquidaciones = CBLiquidaciones->isChecked();
    f.incluirES = CBES->isChecked();
    f.incluirGastos = CBGastos->isChecked();
    f.incluirAlquileres = CBAlquileres->isChecked();
    return f;
}

// Runs the whole processing and shows its result. If it fails with an EZupel the user gets the
// message and the steps after the failure are not done, so the widgets they would have filled keep
// their earlier contents.
void TFCajaGeneral::AProcesarExecute()
{
    const bool fechas = CBConsideraFechas->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{LDesde, LHasta, DTPDesde, DTPHasta}) w->setVisible(fechas);
    try {
        // Has to come first: the movements, their total and the balance shown below are all read
        // from what this call leaves in Caja.
        Caja.AbrirMovimientos(Filtro());
        GrillasCaja::Abrir(qMovimientos, Caja.movimientos);
        LTotalMovimientos->setText(Importe(Caja.totalMovimientos));
        MostrarLineas(mEntradas, Caja.balance.entradas);
        MostrarLineas(mSalidas, Caja.balance.salidas);
        LTotalEntradas->setText(Importe(Caja.balance.TotalEntradas()));
        LTotalSalidas->setText(Importe(Caja.balance.TotalSalidas()));
        LTotalBalance->setText(Importe(Caja.balance.Total()));
        // Refreshes the tab in view with the same filters. Its own errors are caught inside, so a
        // failure there does not undo the movements and balance already shown.
        CargarSolapas();
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

// The filter of the two tabs that have no flag for ignoring the dates. When the dates are not
// considered the range goes from PrimerDia() to UltimoDia(), whatever the hidden date fields say.
TFiltroCaja TFCajaGeneral::FiltroSolapas() const
{
    const bool fechas = CBConsideraFechas->isChecked();
    return {IdRecaudadora(), -1, fechas ? DTPDesde->date() : PrimerDia(), fechas ? DTPHasta->date() : UltimoDia()};
}

// The "Totales" and "Entradas y Salidas" tabs follow the window's entity and
// dates (every currency; the whole history when the dates are not
// considered), each only while it is the tab shown.
void TFCajaGeneral::CargarSolapas()
{
    const TFiltroCaja f = FiltroSolapas();
    // This filter takes the dates first and the entity last, the reverse of TFiltroCaja, so the
    // fields cannot be copied across in the same order.
    const EntradaSalida::TFiltroCaja es{f.desde, f.hasta, f.idRecaudadora};
    try {
        // The balance and movements tabs match neither branch, because AProcesarExecute has filled
        // them already.
        if (PCSolapas->currentWidget() == TSTotales) {
            Caja.AbrirCajaAlquileres(f.idRecaudadora, f.desde, f.hasta);
            Caja.AbrirCajaVentas(f.idRecaudadora, -1, f.desde, f.hasta);
            // The alternative view changes only the two rental tables, which then take the
            // settlement figures. The sales tables and the entries and exits are the same in both
            // views.
            GrillasCaja::MostrarTotales(mRecaudacionAlq, m_alternativa ? Caja.totalesLiquidacion : Caja.totalesAlquileres);
            GrillasCaja::MostrarTotales(mHonorariosAlq, m_alternativa ? Caja.honorariosLiquidacion : Caja.honorariosAlquileres);
            GrillasCaja::MostrarTotales(mRecaudacionVentas, Caja.totalesVentas);
            GrillasCaja::MostrarTotales(mHonorariosVentas, Caja.honorariosVenta);
            const EntradaSalida::TTotalesCaja t = EntradaSalida::Totales(es);
            LEntradasES->setText(Importe(t.entradas));
            LSalidasES->setText(Importe(t.salidas));
            LTotalES->setText(Importe(t.Total()));
        } else if (PCSolapas->currentWidget() == TSEntradasSalidas) {
            // Both kinds, by date, with their kind.
            GrillasCaja::Abrir(qEntradasYSalidas, EntradasYSalidas(f));
        }
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

// Switches between the two sources of the rental totals. The flag is set before processing because
// CargarSolapas reads it to choose the figures, and DocumentoTotales later prints according to it.
void TFCajaGeneral::SetVista(bool alternativa)
{
    m_alternativa = alternativa;
    PCajaAlquileres->setStyleSheet(alternativa ? QStringLiteral("background: silver") : QStringLiteral("background: white"));
    AProcesarExecute();
}

// Builds the totals printout. The tables are read again through Leer with the current filters,
// while the entries, exits and total are copied from the labels, which CargarSolapas fills when
// the totals tab is the current one.
TDocumentoImp TFCajaGeneral::DocumentoTotales() const
{
    TFImpresionCajaGeneral::TDatos d = TFImpresionCajaGeneral::Leer(IdRecaudadora(), CBRecaudadora->currentText(), DTPDesde->date(),
                                                                    DTPHasta->date(), m_alternativa, CBConsideraFechas->isChecked());
    d.entradas = LEntradasES->text();
    d.salidas = LSalidasES->text();
    d.total = LTotalES->text();
    return TFImpresionCajaGeneral(d).Preparar();
}

// Prints the balance held in memory together with the filter that produced it, not the present
// state of the widgets, so the figures and the conditions on paper belong together.
TDocumentoImp TFCajaGeneral::DocumentoBalance() const
{
    return TFImpresionBalanceCajaAlq(Caja.balance, Caja.filtroBalance, LTotalEntradas->text(), LTotalSalidas->text(), LTotalBalance->text())
        .Preparar();
}

void TFCajaGeneral::AImprimirTotalesExecute()
{
    // Building the document is inside the try along with the preview, because preparing it reads
    // data and may fail as well.
    try {
        Impresion::VistaPrevia(DocumentoTotales(), this);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

void TFCajaGeneral::AImprimirBalanceExecute()
{
    try {
        Impresion::VistaPrevia(DocumentoBalance(), this);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

void TFCajaGeneral::AImprimirEntradasYSalidasExecute()
{
    try {
        Impresion::VistaPrevia(DocumentoEntradasYSalidas()->Preparar(), this);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

std::unique_ptr<TFImpresionEntradasYSalidas> TFCajaGeneral::DocumentoEntradasYSalidas() const
{
    // The rows the tab lists: the whole history when the dates are not considered.
    const TFiltroCaja f = FiltroSolapas();
    auto r = std::make_unique<TFImpresionEntradasYSalidas>();
    r->Abrir(f.idRecaudadora, f.desde, f.hasta);
    // Without dates the bounds are just the widest range, not a period the user chose, so the
    // report is told to go without one.
    if (!CBConsideraFechas->isChecked()) r->SinPeriodo();
    r->SetRecaudadora(CBRecaudadora->currentText());
    // The totals are computed again from the same bounds as the rows. The labels of the totals tab
    // would not do, since they are loaded only when that tab is shown.
    const EntradaSalida::TTotalesCaja t = EntradaSalida::Totales({f.desde, f.hasta, f.idRecaudadora});
    r->SetTotales(Importe(t.entradas), Importe(t.salidas), Importe(t.Total()));
    return r;
}

void TFCajaGeneral::AImprimirAllMovimientosExecute()
{
    try {
        // The report takes the model already loaded, so it lists the same movements as the grid,
        // and its total is the text of the label under it.
        TFImpresionAllMovimientosCaja r(*qMovimientos,
                                        ImpresionCaja::Periodo(CBConsideraFechas->isChecked(), DTPDesde->date(), DTPHasta->date()),
                                        LTotalMovimientos->text());
        Impresion::VistaPrevia(r.Preparar(), this);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

// Exports the loaded movements with a progress bar, and does nothing when no movements have been
// opened.
void TFCajaGeneral::AExportarAllMovimientosExecute()
{
    if (!Caja.movimientosAbiertos) return;
    gProgreso->setValue(0);
    PProcesando->show();
    GrillasCaja::Exportar(qMovimientos, DBGMovimientos, QStringLiteral("Moviminetos de Caja"), QStringLiteral("Movimientos de caja"),
                          [this](int fila, int total) {
                              // With a minimum and maximum both at zero, QProgressBar turns into
                              // an endless busy indicator. Raising a total of 0 to 1 avoids that.
                              gProgreso->setMaximum(std::max(total, 1));
                              gProgreso->setValue(fila);
                              // Lets the bar repaint during the export, at rows 0, 256, 512 and so
                              // on, as doing it on each row would slow it down. User input is held
                              // back, so a click on a filter cannot reload the model while it is
                              // being read.
                              if (fila % 256 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                          });
    PProcesando->hide();
}

// Opens the detail dialog on the lines selected in both tables; the flag only decides where the
// focus goes.
void TFCajaGeneral::AVerDetallesBalanceExecute(bool salidas)
{
    const auto codigo = [](QTableView *v, QStandardItemModel *m) {
        // With no current row the first one is used, and an empty table gives code 0. With three
        // lines and none selected, the code of row 0 is returned.
        const int fila = v->currentIndex().isValid() ? v->currentIndex().row() : 0;
        return m->rowCount() > fila ? m->item(fila, 0)->data(Qt::UserRole).toInt() : 0;
    };
    TFDetalleBalance d(this);
    try {
        d.Inicializar(Caja, codigo(DBGEntradas, mEntradas), codigo(DBGSalidas, mSalidas));
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return;
    }
    if (salidas) d.LBSalidas->setFocus();
    d.exec();
}

// Opens the fee division with the balance and filters of this window. The outcome of the dialog is
// not looked at: everything is processed again after it closes, even if it was cancelled.
void TFCajaGeneral::ADivisionHonorariosExecute()
{
    TFDivisionHonorarios d(this);
    d.Inicializar(LTotalBalance->text(), Caja);
    const TFiltroMovimientos f = Filtro();
    d.SetFiltros(f.idRecaudadora, -1, f.depositadoEnBanco, f.consideraFechas, f.desde, f.hasta);
    d.exec();
    AProcesarExecute();
}

// ---- Balance detail ----
TFDetalleBalance::TFDetalleBalance(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Detalle de movimientos"));
    SetTitulo(QStringLiteral("Detalle de movimientos"));
    auto *h = new QHBoxLayout(Cuerpo());
    // Builds one half of the dialog, called once for each side. The widgets are received as
    // references to the member pointers, so creating them here sets the members. The connections
    // capture salidas by value and reach the widgets through this, since these parameters are gone
    // by the time a signal arrives.
    const auto lado = [this, h](const QString &titulo, QListWidget *&lista, TConsultaLista *&q, TDBSortGrid *&g, QLabel *&total, bool salidas) {
        auto *caja = new QGroupBox(titulo, Cuerpo());
        auto *v = new QVBoxLayout(caja);
        lista = new QListWidget(caja);
        lista->setMaximumHeight(120);
        v->addWidget(lista);
        q = new TConsultaLista(this);
        g = new TDBSortGrid(caja);
        g->setModel(q);
        g->SetColumnas({{QStringLiteral("fecha"), QStringLiteral("Fecha"), 80, TTipoColumna::Fecha},
                        {QStringLiteral("concepto"), QStringLiteral("Detalle"), 280, TTipoColumna::Texto},
                        {QStringLiteral("total"), QStringLiteral("Total"), 100, TTipoColumna::Importe}});
        v->addWidget(g, 1);
        auto *pie = new QHBoxLayout;
        total = Etiqueta(caja);
        pie->addWidget(new QLabel(QStringLiteral("TOTAL:"), caja));
        pie->addWidget(total);
        pie->addStretch();
        auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), caja);
        pie->addWidget(imprimir);
        v->addLayout(pie);
        h->addWidget(caja);
        connect(lista, &QListWidget::currentRowChanged, this, [this, salidas] { MostrarLinea(salidas); });
        connect(imprimir, &QPushButton::clicked, this, [this, salidas] { Imprimir(salidas); });
    };
    lado(QStringLiteral("ENTRADA"), LBEntradas, qDetalleEntradas, DBGDetalleEntradas, LTotalEntrada, false);
    lado(QStringLiteral("SALIDA"), LBSalidas, qDetalleSalidas, DBGDetalleSalidas, LTotalSalida, true);
    // The dialog only shows data, so there is nothing to accept and the cancel action serves as
    // the close button.
    AAceptar->setVisible(false);
    ACancelar->setText(QStringLiteral("Cerrar"));
}

void TFDetalleBalance::Inicializar(TDMCaja &caja, int codigoEntrada, int codigoSalida)
{
    // Only the address is kept, so the TDMCaja must outlive the dialog. The window passes its own
    // member and runs the dialog modally, which meets this.
    m_caja = &caja;
    const auto llenar = [](QListWidget *l, const QList<TLineaBalance> &lineas, int codigo) {
        // Clearing, filling and selecting would each set off currentRowChanged and open the detail
        // several times. The signals are blocked, and the two calls at the end load each side
        // once.
        const QSignalBlocker b(l);
        l->clear();
        // Row 0 is the default and -1 means no selection for an empty list. With codes 4, 7 and 9,
        // asking for 7 selects row 1, and asking for 5, which is not there, leaves row 0.
        int actual = lineas.isEmpty() ? -1 : 0;
        for (int i = 0; i < lineas.size(); ++i) {
            auto *item = new QListWidgetItem(lineas[i].concepto, l);
            item->setData(Qt::UserRole, lineas[i].codigo);
            if (lineas[i].codigo == codigo && actual == 0) actual = i;
        }
        l->setCurrentRow(actual);
    };
    llenar(LBEntradas, caja.balance.entradas, codigoEntrada);
    llenar(LBSalidas, caja.balance.salidas, codigoSalida);
    MostrarLinea(false);
    MostrarLinea(true);
}

// Loads the rows and the total of the line selected on one side. It runs from Inicializar and then
// each time the user picks another line.
void TFDetalleBalance::MostrarLinea(bool salidas)
{
    QListWidget *l = salidas ? LBSalidas : LBEntradas;
    TConsultaLista *q = salidas ? qDetalleSalidas : qDetalleEntradas;
    QLabel *total = salidas ? LTotalSalida : LTotalEntrada;
    // With no line selected the grid is closed and the total goes to zero, so nothing remains from
    // the line shown before.
    if (!m_caja || !l->currentItem()) {
        q->Cerrar();
        total->setText(Importe(Currency()));
        return;
    }
    const int codigo = l->currentItem()->data(Qt::UserRole).toInt();
    // Uses the filter stored with the balance, so the rows answer to the same conditions as the
    // line they explain.
    const TConsultaCaja c = salidas ? DetalleSalidas(m_caja->filtroBalance, codigo) : DetalleEntradas(m_caja->filtroBalance, codigo);
    try {
        GrillasCaja::Abrir(q, c);
        // An entry line's rows add up to the line itself (same rows, same
        // rounding): its total is the line's. An exit entity with both flags
        // lists its rows twice, so that side sums its own rows.
        std::optional<Currency> suma;
        if (!salidas)
            for (const TLineaBalance &x : m_caja->balance.entradas)
                if (x.codigo == codigo) suma = x.total;
        // For an exit, or an entry code that matches no line, suma is still empty and the rows are
        // added up by Total(c). For an entry line of 150.00 that same amount is shown, without
        // adding anything.
        total->setText(Importe(suma ? *suma : Total(c)));
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

// Prints the rows MostrarLinea last opened for that side, with the line's name as heading and the
// total from its label. With no line selected there is nothing to print and it returns at once.
void TFDetalleBalance::Imprimir(bool salidas)
{
    QListWidget *l = salidas ? LBSalidas : LBEntradas;
    if (!m_caja || !l->currentItem()) return;
    const TFiltroBalance &f = m_caja->filtroBalance;
    try {
        TFImpresionDetalleBalance r(salidas ? *qDetalleSalidas : *qDetalleEntradas, l->currentItem()->text(),
                                    (salidas ? LTotalSalida : LTotalEntrada)->text(),
                                    f.consideraFechas ? ImpresionCaja::Periodo(true, f.desde, f.hasta) : QString());
        Impresion::VistaPrevia(r.Preparar(), this);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}
