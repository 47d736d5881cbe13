/*
 * Builds and drives the sales cash window and the fee split dialog, and supplies the grid helpers
 * both the window and other callers can use through the header. In the window, a read takes the
 * filters to the TDMCaja member, which prepares two lists and three sets of totals that are then
 * poured into the grids. Printing, exporting and opening a sale work on what the last read left
 * loaded. The dialog keeps no figures of its own: it shows the division held by its caller's
 * TDMCaja and has that same object reopen the balance after a withdrawal.
 */
#include "sales_cash/windows/CajaVentas.h"
#include "sales_cash/rules/Dialogos.h"
#include "sales_cash/rules/ImpresionCaja.h"
#include "ledger/rules/DialogosCaja.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/ConsultaLista.h"
#include "report/ExportarPlanilla.h"
#include "session/Globales.h"
#include "widgets/DBSortGrid.h"
#include "widgets/Escritura.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"
#include "windows/RegistroVentanas.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The id travels as the item's data, which AProcesarExecute gets back through currentData().
// Adding to an emptied combo makes the first entry current, so the filter has a value before the
// first read; with an empty list, currentData().toInt() gives 0.
void LlenarLista(QComboBox *c, const QList<QPair<int, QString>> &l)
{
    c->clear();
    for (const auto &[id, texto] : l) c->addItem(texto, id);
}
}

// The model is a child of the view and is handed back through `modelo`, so it lives exactly as
// long as the view and the caller must not delete it.
QTableView *GrillasCaja::CrearTotales(QWidget *padre, QStandardItemModel **modelo)
{
    auto *v = new QTableView(padre);
    *modelo = new QStandardItemModel(0, 2, v);
    (*modelo)->setHorizontalHeaderLabels({QStringLiteral("Moneda"), QStringLiteral("Total")});
    v->setModel(*modelo);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setStretchLastSection(true);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setMaximumHeight(110);
    return v;
}

void GrillasCaja::MostrarTotales(QStandardItemModel *m, const QList<Caja::TTotalMoneda> &totales)
{
    // Only the rows go: clear() on the model would also drop the captions set in CrearTotales.
    m->removeRows(0, m->rowCount());
    for (const Caja::TTotalMoneda &t : totales) {
        auto *importe = new QStandardItem(FormatearImporte(t.total, 2));
        importe->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m->appendRow({new QStandardItem(t.moneda), importe});
    }
}

// Errors are not caught here but reach the caller, so a window can stop its whole refresh at the
// list that failed.
void GrillasCaja::Abrir(TConsultaLista *lista, const Caja::TConsultaCaja &c)
{
    lista->Plantilla().SetSQL(c.sql);
    for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it) lista->Plantilla().SetParametro(it.key(), it.value());
    // The company comes from the session for each list opened here, so the callers' parameter sets
    // do not have to carry it.
    lista->Plantilla().SetParametro(QStringLiteral("idEmpresa"), Sesion::UsuarioActual.idEmpresa);
    lista->Abrir();
}

QDateEdit *GrillasCaja::Fecha(const QDate &fecha, QWidget *padre)
{
    auto *d = new QDateEdit(fecha, padre);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// Returns false in three cases: the list is not open, no file name was chosen, or the writing
// failed. Only the last one shows a warning here.
bool GrillasCaja::Exportar(TConsultaLista *lista, TDBSortGrid *grilla, const QString &titulo, const QString &nombre,
                           const std::function<void(int fila, int total)> &avance)
{
    if (!lista->Activa()) return false;
    const QString elegido =
        Mensajes::GuardarComo(QStringLiteral("Exportar"), nombre, QStringLiteral("Planillas Excel (*.xls)"), QStringLiteral("xls"));
    if (elegido.trimmed().isEmpty()) return false;
    QList<TColumnaExportada> columnas;
    // The sheet follows the column order of the grid, not that of the query. Hidden columns and
    // those with a blank caption are left out, so of six columns with one hidden, five are
    // written.
    for (int c : grilla->ColumnasEnOrden()) {
        const QString t = lista->headerData(c, Qt::Horizontal).toString();
        if (grilla->isColumnHidden(c) || t.trimmed().isEmpty()) continue;
        columnas.append({lista->CampoDeColumna(c), t, lista->TipoEfectivo(c)});
    }
    // Taken before the export so that the same row can be selected again afterwards, whether the
    // export worked or not; a negative row means there was none to restore.
    const int fila = grilla->FilaActual();
    QString fallo;
    // Qt stacks override cursors, so this call needs its matching restore. The handlers below only
    // store their text, which lets the restore run before a message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ExportarPlanilla::Exportar(*lista, columnas, ExportarPlanilla::TVariante::Informe, titulo,
                                   ExportarPlanilla::NombreConExtension(elegido), avance);
    } catch (const EExportacionRechazada &e) {
        // A refused export already has a text fit to show; other errors get the general writing
        // error put in front.
        fallo = e.Mensaje();
    } catch (const EZupel &e) {
        fallo = ExportarPlanilla::MensajeErrorGrabar + e.Mensaje();
    }
    QApplication::restoreOverrideCursor();
    if (fila >= 0) grilla->selectRow(fila);
    // `fallo` doubles as the result: it stays empty unless one of the handlers filled it.
    if (fallo.isEmpty()) return true;
    Mensajes::Advertencia(fallo);
    return false;
}

// ---- Sales cash ----
TFCajaVentas::TFCajaVentas(QWidget *parent) : TFFormBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Resumen de Caja Ventas"));
    SetTitulo(QStringLiteral("Resumen de Caja Ventas"));
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *filtros = new QHBoxLayout;
    const QDate hoy = QDate::currentDate();
    // The period starts as the current month to date: opened on 17 May, it runs from 1 May to 17
    // May.
    DTPDesde = GrillasCaja::Fecha(QDate(hoy.year(), hoy.month(), 1), Cuerpo());
    DTPHasta = GrillasCaja::Fecha(hoy, Cuerpo());
    CBRecaudadora = new QComboBox(Cuerpo());
    CBMoneda = new QComboBox(Cuerpo());
    for (auto [rotulo, w] : {std::pair<const char *, QWidget *>{"Desde:", DTPDesde}, {"Hasta:", DTPHasta}, {"Recaudadora:", CBRecaudadora},
                             {"Moneda:", CBMoneda}}) {
        filtros->addWidget(new QLabel(QString::fromUtf8(rotulo), Cuerpo()));
        filtros->addWidget(w);
    }
    auto *procesar = new QPushButton(QStringLiteral("Procesar"), Cuerpo());
    auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), Cuerpo());
    filtros->addWidget(procesar);
    filtros->addWidget(imprimir);
    filtros->addStretch();
    raiz->addLayout(filtros);
    PCSolapas = new QTabWidget(Cuerpo());
    // `q` and `g` are references to the members, so this both builds a tab's list and grid and
    // assigns them. PCSolapas must exist by now because it is the grid's parent; the list belongs
    // to the window.
    const auto grilla = [this](TConsultaLista *&q, TDBSortGrid *&g, const QList<TColumnaGrilla> &columnas) {
        q = new TConsultaLista(this);
        g = new TDBSortGrid(PCSolapas);
        g->setModel(q);
        g->SetColumnas(columnas);
        return g;
    };
    PCSolapas->addTab(grilla(qPagosVenta, DBGPagos,
                             {{QStringLiteral("FechaPago"), QStringLiteral("Fecha"), 80, TTipoColumna::Fecha},
                              {QStringLiteral("descripcion"), QStringLiteral("Descripción Pago"), 200},
                              {QStringLiteral("descripcionInternaInmueble"), QStringLiteral("Descripción Inmueble"), 200},
                              {QStringLiteral("monto"), QStringLiteral("Monto"), 100, TTipoColumna::Importe},
                              {QStringLiteral("Honorarios"), QStringLiteral("Honorarios"), 100, TTipoColumna::Importe},
                              {QStringLiteral("Moneda"), QStringLiteral("Moneda"), 90}}),
                      QStringLiteral("Pagos provenientes de ventas"));
    PCSolapas->addTab(grilla(qPagosPendientes, DBGPendientes,
                             {{QStringLiteral("fechaVto"), QStringLiteral("Fecha Vto"), 80, TTipoColumna::Fecha},
                              {QStringLiteral("descripcion"), QStringLiteral("Descripción Pago"), 200},
                              {QStringLiteral("descripcionInternaInmueble"), QStringLiteral("Descripción Inmueble"), 200},
                              {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 100, TTipoColumna::Importe},
                              {QStringLiteral("Moneda"), QStringLiteral("Moneda"), 90}}),
                      QStringLiteral("Cobros pendientes"));
    raiz->addWidget(PCSolapas, 1);
    auto *totales = new QHBoxLayout;
    // The pairs carry the addresses of the model members, which CrearTotales fills in. The three
    // models are therefore unset until this loop has run, and the first read has to come after it.
    for (auto [titulo, modelo] : {std::pair<const char *, QStandardItemModel **>{"TOTAL PAGOS", &mTotalPagos},
                                  {"TOTAL COBROS PENDIENTES", &mTotalPendientes},
                                  {"TOTAL ESPERADO", &mTotalEsperado}}) {
        auto *caja = new QGroupBox(QString::fromUtf8(titulo), Cuerpo());
        auto *v = new QVBoxLayout(caja);
        v->addWidget(GrillasCaja::CrearTotales(caja, modelo));
        totales->addWidget(caja);
    }
    raiz->addLayout(totales);
    LlenarLista(CBRecaudadora, Caja::Recaudadoras());
    LlenarLista(CBMoneda, Caja::Monedas());
    auto *menuPagos = new QMenu(DBGPagos);
    menuPagos->addAction(QStringLiteral("Ver detalles de la venta"), this, [this] { AVerDetallesVentaExecute(); });
    menuPagos->addAction(QStringLiteral("Imprimir"), this, [this] { AImprimirExecute(); });
    menuPagos->addAction(QStringLiteral("Exportar pagos a Excel"), this, [this] { AExportarPagosExecute(); });
    auto *menuPendientes = new QMenu(DBGPendientes);
    menuPendientes->addAction(QStringLiteral("Ver Detalles"), this, [this] { AVerDetallesCobroPendienteExecute(); });
    menuPendientes->addAction(QStringLiteral("Exportar cobros pendientes a Excel"), this, [this] { AExportarCobrosExecute(); });
    for (auto [g, menu] : {std::pair{DBGPagos, menuPagos}, std::pair{DBGPendientes, menuPendientes}}) {
        // With this policy Qt emits customContextMenuRequested instead of handling the click
        // itself; without it the menus would not open.
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        // For a scroll area the signal gives the point in viewport coordinates, so it is mapped
        // from the viewport. Mapping from the grid would shift the menu by the height of the
        // header.
        connect(g, &QWidget::customContextMenuRequested, this, [g, menu](const QPoint &p) { menu->popup(g->viewport()->mapToGlobal(p)); });
    }
    connect(DBGPagos, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesVentaExecute(); });
    connect(DBGPendientes, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesCobroPendienteExecute(); });
    connect(procesar, &QPushButton::clicked, this, [this] { AProcesarExecute(); });
    connect(imprimir, &QPushButton::clicked, this, [this] { AImprimirExecute(); });
    // The first read is made by hand before the filters are connected. Had they been connected
    // before the combos were filled, adding the first entry to each would already have started a
    // read. From here on, a change of date, entity or currency reads again.
    AProcesarExecute();
    for (QDateEdit *d : {DTPDesde, DTPHasta}) connect(d, &QDateEdit::dateChanged, this, [this] { AProcesarExecute(); });
    for (QComboBox *c : {CBRecaudadora, CBMoneda}) connect(c, &QComboBox::currentIndexChanged, this, [this] { AProcesarExecute(); });
}

// AbrirCajaVentas has to go first, since it leaves in Caja the queries and totals that the next
// steps show. An EZupel from a step skips the ones after it, so the grids not yet reached keep
// their previous contents until a later read succeeds.
void TFCajaVentas::AProcesarExecute()
{
    try {
        Caja.AbrirCajaVentas(CBRecaudadora->currentData().toInt(), CBMoneda->currentData().toInt(), DTPDesde->date(), DTPHasta->date());
        GrillasCaja::Abrir(qPagosVenta, Caja.pagosVenta);
        GrillasCaja::Abrir(qPagosPendientes, Caja.pendientesVenta);
        GrillasCaja::MostrarTotales(mTotalPagos, Caja.totalesVentas);
        GrillasCaja::MostrarTotales(mTotalPendientes, Caja.totalesPendientes);
        GrillasCaja::MostrarTotales(mTotalEsperado, Caja.totalEsperado);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

// Serves both tabs, whose lists each have an idVenta field.
void TFCajaVentas::VerVenta(TConsultaLista *lista, TDBSortGrid *grilla)
{
    if (lista->EstaVacia()) return;
    // With no current row the first one is taken; the empty list was ruled out above, so row 0
    // exists.
    const int fila = std::max(0, grilla->FilaActual());
    const int idVenta = lista->Valor(fila, QStringLiteral("idVenta")).toInt();
    // An idVenta of -1 marks a payment with no sale behind it, so there is no tracking dialog to
    // open.
    if (idVenta == -1) {
        MensajeInformacion(QStringLiteral("El pago no corresponde a una venta, revise las reservas."));
        return;
    }
    // The position is saved before the dialog because the read that follows reopens the lists.
    // That read happens however the dialog was closed, as its result is not looked at.
    GuardarPosicion(grilla);
    RegistroVentanas::AbrirDialogo(DialogosVentas::SeguimientoDePagosVenta, this, TInicioSeguimientoDePagosVenta{idVenta});
    AProcesarExecute();
    RestaurarPosicion(grilla);
}

void TFCajaVentas::AVerDetallesVentaExecute() { VerVenta(qPagosVenta, DBGPagos); }
void TFCajaVentas::AVerDetallesCobroPendienteExecute() { VerVenta(qPagosPendientes, DBGPendientes); }

// Prints the rows and totals already loaded, without a new read; the dates and the entity's name
// in the printout come from the filter controls.
void TFCajaVentas::AImprimirExecute()
{
    try {
        TFImpresionCajaVentas r(*qPagosVenta, DTPDesde->date(), DTPHasta->date(), CBRecaudadora->currentText(), Caja.totalesVentas);
        Impresion::VistaPrevia(r.Preparar(), this);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

void TFCajaVentas::AExportarPagosExecute()
{
    // The result can be ignored because Exportar has already shown its own warning when the
    // writing fails.
    GrillasCaja::Exportar(qPagosVenta, DBGPagos, QStringLiteral("Detalle de movimientos "), QStringLiteral("Listado de Pagos de Ventas"));
}

void TFCajaVentas::AExportarCobrosExecute()
{
    GrillasCaja::Exportar(qPagosPendientes, DBGPendientes, QStringLiteral("Detalle de movimientos "),
                          QStringLiteral("Listado de Cobros pendientes de Ventas"));
}

// ---- Fee split ----
TFDivisionHonorarios::TFDivisionHonorarios(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("División de Honorarios"));
    SetTitulo(QStringLiteral("División de Honorarios"));
    auto *v = new QVBoxLayout(Cuerpo());
    auto *fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Honorarios a repartir"), Cuerpo()));
    LHonorarios = new QLabel(Cuerpo());
    fila->addWidget(LHonorarios);
    fila->addStretch();
    v->addLayout(fila);
    DBGDivision = new QTableView(Cuerpo());
    mDivision = new QStandardItemModel(0, 5, DBGDivision);
    mDivision->setHorizontalHeaderLabels(
        {QStringLiteral("Entidad"), QStringLiteral("Porcentaje"), QStringLiteral("Honorarios"), QStringLiteral("Descuento"), QStringLiteral("Saldo")});
    DBGDivision->setModel(mDivision);
    DBGDivision->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGDivision->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGDivision->verticalHeader()->hide();
    v->addWidget(DBGDivision, 1);
    BRetirarFondo = new QPushButton(QStringLiteral("Retirar Fondo"), Cuerpo());
    Escritura::Marcar(BRetirarFondo);
    auto *botones = new QHBoxLayout;
    botones->addWidget(BRetirarFondo);
    botones->addStretch();
    v->addLayout(botones);
    connect(BRetirarFondo, &QPushButton::clicked, this, [this] { ARetirarFondoExecute(); });
    // There is nothing to accept: a withdrawal is recorded through its own dialog, so the only
    // button left here closes.
    AAceptar->setVisible(false);
    ACancelar->setText(QStringLiteral("Cerrar"));
}

// Only the address of `caja` is kept, so it must outlive the dialog. The filter is taken from the
// balance it has open, which overwrites an earlier SetFiltros: call that one afterwards if other
// filters are wanted.
void TFDivisionHonorarios::Inicializar(const QString &totalTexto, TDMCaja &caja)
{
    LHonorarios->setText(totalTexto);
    m_caja = &caja;
    m_filtro = caja.filtroBalance;
    Mostrar();
}

// The entity and expense type are accepted but not used. Nothing is redrawn here; the filter takes
// effect when a withdrawal reopens the balance.
void TFDivisionHonorarios::SetFiltros(int, int, bool depositadoEnBanco, bool consideraFechas, const QDate &desde, const QDate &hasta)
{
    m_filtro = {depositadoEnBanco, consideraFechas, desde, hasta};
}

// Redraws from the division already in memory, without querying; before Inicializar the grid just
// stays empty.
void TFDivisionHonorarios::Mostrar()
{
    mDivision->removeRows(0, mDivision->rowCount());
    if (!m_caja) return;
    // A missing value gives a blank cell, which keeps it distinct from a zero amount.
    const auto importe = [](const std::optional<Currency> &c) {
        auto *i = new QStandardItem(c ? FormatearImporte(*c, 2) : QString());
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return i;
    };
    for (const Caja::TFilaDivision &d : m_caja->division) {
        auto *nombre = new QStandardItem(d.nombre);
        // The entity's id and unformatted balance ride on the first cell of the row.
        // ARetirarFondoExecute reads them from there, so it need not parse the displayed text.
        nombre->setData(d.idRecaudadora, Qt::UserRole);
        nombre->setData(d.saldo.ToVariant(), Qt::UserRole + 1);
        mDivision->appendRow({nombre, importe(d.porcentaje), importe(d.honorarios), importe(d.descuento), importe(d.saldo)});
    }
    BRetirarFondo->setEnabled(!Sesion::ModoLectura);
}

void TFDivisionHonorarios::ARetirarFondoExecute()
{
    // The method is public, so the read-only check is repeated here and does not rest on the
    // disabled button.
    if (Sesion::ModoLectura) return;
    TInicioEntradaSalidaABM inicio;
    inicio.modo = TModoEntradaSalidaABM::Alta;
    inicio.tipo = u'S';
    // Without a current row, the first entity is the one proposed.
    const int fila = DBGDivision->currentIndex().isValid() ? DBGDivision->currentIndex().row() : 0;
    // With no entities in the split, the dialog still opens, but as an ordinary entry with no
    // entity or amount filled in.
    if (mDivision->rowCount() > 0) {
        inicio.retiroDeFondo = true;
        inicio.idRecaudadora = mDivision->item(fila, 0)->data(Qt::UserRole).toInt();
        // The whole remaining balance is proposed: a row whose Saldo is 300.00 passes 300.00 to
        // the cash dialog.
        inicio.monto = Currency::FromVariant(mDivision->item(fila, 0)->data(Qt::UserRole + 1));
    }
    if (!RegistroVentanas::AbrirDialogo(DialogosCaja::EntradaSalidaABM, this, inicio)) return;
    try {
        // This reopens the balance inside the caller's own TDMCaja, so the caller's object also
        // holds the new figures once the dialog closes.
        m_caja->AbrirBalance(m_filtro);
        // The pool itself moves when the entity's exits count in the balance.
        LHonorarios->setText(FormatearImporte(m_caja->balance.Total(), 2));
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
    Mostrar();
    // The reread may return fewer rows: if row 2 was used and only two rows remain, nothing is
    // selected.
    if (fila < mDivision->rowCount()) DBGDivision->selectRow(fila);
}
