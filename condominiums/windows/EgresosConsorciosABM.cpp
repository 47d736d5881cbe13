/*
 * Shows one condominium's expenses in a grid with running totals and lets the user add, change,
 * delete or bulk-load them. The rows live in m_lista, which the grid displays and from which the
 * totals and the chosen expense are read. Inicializar must run before the actions, because they
 * take the condominium from m_filtro; it reads the heading, resets the filter and has Recargar
 * fill the list and the totals. Writes pass through Escribir, which reports failures and records
 * success in m_cambios. Afterwards the list is reloaded, except after a modification, which
 * patches its row in place.
 */
#include "condominiums/windows/EgresosConsorciosABM.h"
#include "condominiums/windows/EgresoConsorcioABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/EstadoConexion.h"
#include "widgets/DBSortGrid.h"
#include "widgets/Escritura.h"
#include "widgets/EsquemaColores.h"
#include <QStyle>
#include "widgets/Guardado.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace Reglas = EgresosConsorciosABM;

namespace {
QString Texto(Currency c) { return FormatearImporte(c, 2); }
}

// The list is created in the initialiser so that the grid can take it as its model here. It holds
// no expenses of a condominium until Inicializar runs.
TFEgresosConsorciosABM::TFEgresosConsorciosABM(QWidget *parent) : TFFormBase(parent), m_lista(Reglas::NuevaLista())
{
    setWindowTitle(QStringLiteral("Gastos del consorcio"));
    SetTitulo(QStringLiteral("Detalle de gastos del consorcio"));
    resize(820, 560);
    auto *v = new QVBoxLayout(Cuerpo());
    auto *cab = new QFormLayout;
    LConsorcio = new QLabel(Cuerpo());
    LDireccion = new QLabel(Cuerpo());
    cab->addRow(QStringLiteral("Consorcio:"), LConsorcio);
    cab->addRow(QStringLiteral("Dirección:"), LDireccion);
    v->addLayout(cab);
    CBSoloNoLiquidados = new QCheckBox(QStringLiteral("Ver solo gastos no liquidados"), Cuerpo());
    CBSoloNoLiquidados->setChecked(true);
    // clicked fires on a user's click and not on setChecked, so the line above does not start a
    // load while the window is still being built without a condominium.
    connect(CBSoloNoLiquidados, &QCheckBox::clicked, this, [this] { Inicializar(m_modo, m_filtro.idConsorcio); });
    v->addWidget(CBSoloNoLiquidados);
    DBGGastos = new TDBSortGrid(Cuerpo());
    DBGGastos->setModel(m_lista.get());
    DBGGastos->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGGastos->horizontalHeader()->setStretchLastSection(true);
    DBGGastos->setContextMenuPolicy(Qt::CustomContextMenu);
    // Excluded expenses are written in red on the scheme's grid background.
    DBGGastos->ColorearCelda = [this](const QModelIndex &i, QStyleOptionViewItem &o) {
        // A row past the end of the list has no value to read, so its cell keeps the style it came
        // with.
        if (i.row() >= m_lista->Filas()) return;
        // A null excluido counts as false, so the expense is written in black.
        const bool excluido = ComoBool(NVL(m_lista->Valor(i.row(), QStringLiteral("excluido")), false));
        o.palette.setColor(QPalette::Text, excluido ? Qt::red : Qt::black);
        // The background is left alone for a selected cell while the grid has focus, so that the
        // selection keeps its own look.
        if (!(o.state & QStyle::State_Selected) || !DBGGastos->hasFocus()) o.backgroundBrush = ControlSkin::Colores().DBGRID_FONDO;
    };
    connect(DBGGastos, &QAbstractItemView::doubleClicked, this, [this] { AModificarExecute(); });
    v->addWidget(DBGGastos, 1);
    auto *barra = new QToolBar(Cuerpo());
    AAgregar = barra->addAction(QStringLiteral("Agregar"), this, [this] { AAgregarExecute(); });
    AModificar = barra->addAction(QStringLiteral("Modificar"), this, [this] { AModificarExecute(); });
    AEliminar = barra->addAction(QStringLiteral("Eliminar"), this, [this] { AEliminarExecute(); });
    // These two act on many expenses at once and are placed in the context menu, not on the
    // toolbar.
    AEliminarTodos = new QAction(QStringLiteral("Eliminar todos los gastos no liquidados"), this);
    ACargarUltima = new QAction(QStringLiteral("Cargar todos los gastos de la última liquidación"), this);
    connect(AEliminarTodos, &QAction::triggered, this, [this] { AEliminarTodosExecute(); });
    connect(ACargarUltima, &QAction::triggered, this, [this] { ACargarUltimaExecute(); });
    Escritura::Marcar({AAgregar, AModificar, AEliminar, AEliminarTodos, ACargarUltima});
    PopupMenu = new QMenu(DBGGastos);
    PopupMenu->addActions({AAgregar, AModificar, AEliminar});
    PopupMenu->addSeparator();
    PopupMenu->addActions({AEliminarTodos, ACargarUltima});
    // The grid is a scroll area, so Qt gives the point in viewport coordinates; mapping it from
    // the grid itself would shift the menu by the header and frame.
    connect(DBGGastos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu->popup(DBGGastos->viewport()->mapToGlobal(p)); });
    auto *pie = new QHBoxLayout;
    pie->addWidget(barra);
    pie->addStretch();
    auto *totales = new QGridLayout;
    // Adds a caption and its amount label on the given row and returns the amount label, so that
    // CalcularTotales can rewrite it later.
    const auto total = [&](const QString &titulo, int fila) {
        auto *l = new QLabel(QStringLiteral("0,00"), Cuerpo());
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totales->addWidget(new QLabel(titulo, Cuerpo()), fila, 0);
        totales->addWidget(l, fila, 1);
        return l;
    };
    LTotalComunes = total(QStringLiteral("Total Comunes:"), 0);
    LTotalExtra = total(QStringLiteral("Total Extra:"), 1);
    LTotalFondo = total(QStringLiteral("Total Fondo:"), 2);
    LTotalOtros = total(QStringLiteral("Total Otros:"), 3);
    LTotalGastos = total(QStringLiteral("Total Gastos:"), 4);
    pie->addLayout(totales);
    v->addLayout(pie);
    auto *cerrar = new QToolBar(Cuerpo());
    ACerrar->setText(QStringLiteral("Cerrar"));
    cerrar->addAction(ACerrar);
    v->addWidget(cerrar, 0, Qt::AlignRight);
}

TFEgresosConsorciosABM::~TFEgresosConsorciosABM() = default;

// A failure in Inicializar is shown and returns false before the window appears. Otherwise the
// result depends on successful writes and not on how the window was closed.
bool TFEgresosConsorciosABM::Abrir(QWidget *padre, TModoEgresosConsorciosABM modo, int idConsorcio)
{
    TFEgresosConsorciosABM d(padre);
    try {
        d.Inicializar(modo, idConsorcio);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return false;
    }
    d.exec();
    return d.HuboCambios();
}

void TFEgresosConsorciosABM::Inicializar(TModoEgresosConsorciosABM modo, int idConsorcio)
{
    m_modo = modo;
    // The heading is read before the filter is touched: if it raises, m_filtro and the listed rows
    // are still those of the previous load.
    const Reglas::TEncabezado e = Reglas::Encabezado(idConsorcio);
    LConsorcio->setText(e.nombre);
    LDireccion->setText(e.direccion);
    // Resetting the filter also drops a period set by FiltrarPorPeriodo. The handlers pass
    // m_filtro.idConsorcio itself, which works because the parameter is a copy taken before this
    // reset.
    m_filtro = {};
    m_filtro.idConsorcio = idConsorcio;
    Recargar();
}

// Keeps the condominium and narrows the list; the period lasts until the next Inicializar, for
// example after an expense is added.
void TFEgresosConsorciosABM::FiltrarPorPeriodo(const QDate &desde, const QDate &hasta)
{
    m_filtro.periodo = std::make_pair(desde, hasta);
    Recargar();
}

// Takes the check box's state at each load, so m_filtro never has to be kept in step with it. A
// load failure is shown here, and the totals are still recomputed from whatever the list holds.
void TFEgresosConsorciosABM::Recargar()
{
    m_filtro.soloNoLiquidados = CBSoloNoLiquidados->isChecked();
    try {
        Reglas::Cargar(*m_lista, m_filtro);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
    CalcularTotales();
}

void TFEgresosConsorciosABM::CalcularTotales()
{
    const Reglas::TTotales t = Reglas::Totales(*m_lista);
    LTotalComunes->setText(Texto(t.comunes));
    LTotalExtra->setText(Texto(t.extra));
    LTotalFondo->setText(Texto(t.fondo));
    LTotalOtros->setText(Texto(t.otros));
    LTotalGastos->setText(Texto(t.Total()));
}

// Falls back to the first row when the grid has no valid current one, and gives -1 for an empty
// list. With three rows and none current it returns 0, so Modificar and Eliminar act on the first
// expense.
int TFEgresosConsorciosABM::FilaActual() const
{
    const QModelIndex i = DBGGastos->currentIndex();
    if (i.isValid() && i.row() < m_lista->Filas()) return i.row();
    return m_lista->Filas() > 0 ? 0 : -1;
}

// Handlers are tried in order, so a validation failure shows its separate lines before the general
// handler can take it. m_cambios is set after the write returns, and a failed write leaves it as
// it was.
bool TFEgresosConsorciosABM::Escribir(const std::function<void()> &escribir)
{
    try {
        escribir();
    } catch (const EValidacion &e) {
        MostrarErrores(e.Lineas());
        return false;
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return false;
    }
    m_cambios = true;
    return true;
}

void TFEgresosConsorciosABM::AAgregarExecute()
{
    TFEgresoConsorcioABM d(this);
    d.Inicializar(TModoEgresoConsorcioABM::Alta);
    if (d.exec() != QDialog::Accepted) return;
    if (Escribir([&] { Reglas::Agregar(m_filtro.idConsorcio, d.Gasto()); })) Inicializar(m_modo, m_filtro.idConsorcio);
}

void TFEgresosConsorciosABM::AModificarExecute()
{
    const int f = FilaActual();
    if (f < 0) return;
    const Reglas::TGasto g = Reglas::Gasto(*m_lista, f);
    // A settled expense is refused before the dialog opens, so nobody edits values that cannot be
    // saved.
    if (g.liquidado) {
        MensajeInformacion(Reglas::MensajeNoModificable());
        return;
    }
    TFEgresoConsorcioABM d(this);
    d.Inicializar(TModoEgresoConsorcioABM::Modificacion, g);
    if (d.exec() != QDialog::Accepted) return;
    // One copy serves both the write and the list, so the row shows exactly what was sent.
    const Reglas::TGasto nuevo = d.Gasto();
    if (!Escribir([&] { Reglas::Modificar(nuevo); })) return;
    // Updates the row in place once the write has succeeded, which avoids a reload and keeps the
    // period filter. The names must match the list's fields; excluido goes in as 1 or 0, the value
    // the cell colouring reads.
    m_lista->Modificar(f, {{QStringLiteral("fecha"), nuevo.fecha},
                           {QStringLiteral("concepto"), nuevo.concepto},
                           {QStringLiteral("montoComunes"), nuevo.comunes.ToVariant()},
                           {QStringLiteral("montoExtra"), nuevo.extra.ToVariant()},
                           {QStringLiteral("montoFondo"), nuevo.fondo.ToVariant()},
                           {QStringLiteral("montoOtros"), nuevo.otros.ToVariant()},
                           {QStringLiteral("excluido"), nuevo.excluido ? 1 : 0}});
    CalcularTotales();
}

void TFEgresosConsorciosABM::AEliminarExecute()
{
    const int f = FilaActual();
    if (f < 0) return;
    if (!Confirmar(QStringLiteral("¿ Confirma ELIMINAR el gasto ?"))) return;
    const Reglas::TGasto g = Reglas::Gasto(*m_lista, f);
    if (g.liquidado) {
        MensajeInformacion(Reglas::MensajeNoEliminable());
        return;
    }
    if (Escribir([&] { Reglas::Eliminar(g.idEgreso); })) Inicializar(m_modo, m_filtro.idConsorcio);
}

// Works on the rows now loaded, so expenses hidden by the filter are not touched. With five rows,
// two of them settled, three ids are sent. The list is reloaded even if the write fails, to show
// what is really stored.
void TFEgresosConsorciosABM::AEliminarTodosExecute()
{
    if (m_lista->Filas() == 0) return;
    if (!Confirmar(QStringLiteral("¿ Confirma ELIMINAR TODOS los gastos ?"))) return;
    QList<int> ids;
    for (int i = 0; i < m_lista->Filas(); ++i) {
        const Reglas::TGasto g = Reglas::Gasto(*m_lista, i);
        if (!g.liquidado) ids << g.idEgreso;
    }
    Escribir([&] { Reglas::EliminarNoLiquidados(ids); });
    Inicializar(m_modo, m_filtro.idConsorcio);
}

void TFEgresosConsorciosABM::ACargarUltimaExecute()
{
    // Empty means there was no earlier settlement to copy from, which gets its own message. A
    // count of 0 is still a result and reloads the list.
    std::optional<int> cargados;
    if (!Escribir([&] { cargados = Reglas::CargarConceptosUltimaLiquidacion(m_filtro.idConsorcio); })) return;
    if (!cargados) {
        MensajeInformacion(Reglas::MensajeSinLiquidaciones());
        return;
    }
    Inicializar(m_modo, m_filtro.idConsorcio);
}
