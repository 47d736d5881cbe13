#include "condominiums/windows/InformesConsorcios.h"
#include "condominiums/rules/Dialogos.h"
#include "condominiums/rules/LiquidacionConsorcioABM.h"
#include "condominiums/windows/AccionesConsorcios.h"
#include "widgets/GrillaDeLectura.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "report/BaseImp.h"
#include "session/Globales.h"
#include "widgets/Escritura.h"
#include "widgets/Impresion.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"
#include "windows/RegistroVentanas.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace AccionesConsorcios;
namespace IC = InformesConsorcios;

namespace {

// Puts the filter panel above what the base class already laid out. If the body has no vertical
// box layout the cast gives null and nothing is inserted.
void InsertarArriba(QWidget *cuerpo, QWidget *w)
{
    if (auto *raiz = qobject_cast<QVBoxLayout *>(cuerpo->layout())) raiz->insertWidget(0, w);
}

// The month column holds the month's number (it sorts by it) and shows its name.
class TDelegadoMesConsorcio : public TDelegadoGrilla {
public:
    using TDelegadoGrilla::TDelegadoGrilla;
    // A value that does not convert to a number, null included, gives an empty cell instead of a
    // wrong month name. A stored 3 is passed on as MesEnLetras(3).
    QString displayText(const QVariant &valor, const QLocale &) const override
    {
        bool ok = false;
        const int mes = valor.toInt(&ok);
        return ok ? MesEnLetras(mes) : QString();
    }
};

// The unit's account by name; the registered window shows its own failures.
void AbrirCuenta(QWidget *padre, int idUnidadFuncional)
{
    // Unit ids are positive. A null id reads as 0 through toInt, so a row without a unit opens
    // nothing.
    if (idUnidadFuncional <= 0) return;
    RegistroVentanas::AbrirDialogo(DialogosConsorcios::MovimientosUFABM, padre, {idUnidadFuncional});
}
}

// Each entry carries its condominium id as item data, which ConsorcioElegido reads back. The
// loading runs inside Intentar, so a failure there still returns a combo, possibly an empty one.
QComboBox *InformesConsorciosVentanas::FiltroConsorcio(QWidget *padre)
{
    auto *c = new QComboBox(padre);
    c->setMinimumWidth(260);
    Intentar([&] {
        for (const IC::TOpcionConsorcio &o : IC::OpcionesConsorcio()) c->addItem(o.nombre, o.id);
    });
    // Selects the second entry, the one for all condominiums, after the blank one. The minimum
    // covers short lists: one entry gives index 0, and an empty combo gives -1, which Qt takes as
    // no selection.
    c->setCurrentIndex(std::min(1, c->count() - 1));
    return c;
}

// With no current entry, as in a combo that could not be filled, currentData is invalid and the
// choice counts as all condominiums.
int InformesConsorciosVentanas::ConsorcioElegido(const QComboBox *c)
{
    const QVariant v = c->currentData();
    return v.isValid() ? v.toInt() : IC::Todos;
}

// ---- Settlements

TFLiquidacionesConsorcios::TFLiquidacionesConsorcios(QWidget *parent) : TFFormBaseInforme(parent)
{
    // This report goes by year, so the base class's date range is hidden along with the widget
    // that holds it.
    if (auto *rango = dtpFechaDesde->parentWidget()) rango->hide();
    auto *filtros = new QGroupBox(Cuerpo());
    auto *f = new QHBoxLayout(filtros);
    f->addWidget(new QLabel(QStringLiteral("Consorcio"), filtros));
    CBConsorcio = InformesConsorciosVentanas::FiltroConsorcio(filtros);
    f->addWidget(CBConsorcio);
    f->addWidget(new QLabel(QStringLiteral("Año"), filtros));
    SEAnio = new QSpinBox(filtros);
    // The range must be set before the value: a spin box stops at 99 by default and would cut the
    // current year down to that.
    SEAnio->setRange(2010, 2030);
    SEAnio->setValue(QDate::currentDate().year());
    f->addWidget(SEAnio);
    auto *barra = new QToolBar(filtros);
    ANuevaLiquidacion = barra->addAction(QStringLiteral("Nueva Liquidación"), this, [this] { ANuevaLiquidacionExecute(); });
    f->addWidget(barra);
    f->addStretch(1);
    auto *ayuda = new QLabel(QStringLiteral("<a href=\"#\">¿Cómo funciona el módulo de administración de consorcios?</a>"), filtros);
    connect(ayuda, &QLabel::linkActivated, this, [this] { MostrarAyuda(QStringLiteral("CON01")); });
    f->addWidget(ayuda);
    InsertarArriba(Cuerpo(), filtros);
    AVerDetalles = new QAction(QStringLiteral("Ver detalles de la liquidación"), this);
    connect(AVerDetalles, &QAction::triggered, this, [this] { AVerDetallesExecute(); });
    AEliminar = new QAction(QStringLiteral("Eliminar Liquidación"), this);
    connect(AEliminar, &QAction::triggered, this, [this] { AEliminarExecute(); });
    // value(0) gives null when the menu is empty, and Qt then appends the actions instead of
    // inserting them before the first one.
    PMGrilla->insertActions(PMGrilla->actions().value(0), {AVerDetalles, AEliminar});
    PMGrilla->setDefaultAction(AVerDetalles);
    Escritura::Marcar({ANuevaLiquidacion, AEliminar});
    connect(DBSGInforme, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesExecute(); });
    // These connections come after the combo and the year have their starting values, because
    // valueChanged also fires on setValue and would run the report during construction. activated
    // fires on a user's choice alone.
    connect(CBConsorcio, &QComboBox::activated, this, [this] { AProcesarExecute(); });
    connect(SEAnio, &QSpinBox::valueChanged, this, [this] { AProcesarExecute(); });
}

// Prepares the titles, columns and search fields, with the statement for all condominiums as the
// starting SQL. AProcesarExecute replaces that SQL on each run according to the filter.
void TFLiquidacionesConsorcios::AConfigurarInformeExecute()
{
    setWindowTitle(QStringLiteral("Liquidaciones de consorcios"));
    SetTitulo(QStringLiteral("Liquidaciones de consorcios"));
    TituloListado = QStringLiteral("Listado de Consorcios");
    qInforme->Plantilla().SetSQL(LiquidacionesConsorcios::SQL(IC::Todos));
    DBSGInforme->SetColumnas({{QStringLiteral("fecha"), QStringLiteral("Fecha"), 90, TTipoColumna::Fecha},
                              {QStringLiteral("mes"), QStringLiteral("Mes"), 90, TTipoColumna::Entero},
                              {QStringLiteral("anio"), QStringLiteral("Año"), 60, TTipoColumna::Entero},
                              {QStringLiteral("nombreConsorcio"), QStringLiteral("Nombre Consorcio"), 220},
                              {QStringLiteral("direccionConsorcio"), QStringLiteral("Dirección Consorcio"), 220},
                              {QStringLiteral("fecInicioGastos"), QStringLiteral("Fec. Inicio Gastos"), 110, TTipoColumna::Fecha},
                              {QStringLiteral("fecFinGastos"), QStringLiteral("Fec. Fin Gastos"), 110, TTipoColumna::Fecha}});
    // Index 1 is the place of mes in the list above, so moving that column means changing this
    // number. The view does not take ownership of a column delegate; giving it the grid as parent
    // is what frees it.
    DBSGInforme->setItemDelegateForColumn(1, new TDelegadoMesConsorcio(DBSGInforme));
    CamposBusqueda = LiquidacionesConsorcios::CamposBusqueda();
    DescripcionesBusqueda = LiquidacionesConsorcios::DescripcionesBusqueda();
    // first() needs a non-empty list, so the rules must supply at least one search field.
    CampoBusqueda = CamposBusqueda.first();
}

// The SQL depends on the condominium, so it is chosen before the parameters are filled in. With
// all condominiums and 2024, anio alone is set; with condominium 7, idConsorcio is set to 7 as
// well. It then calls Abrir directly instead of the base class's AProcesarExecute.
void TFLiquidacionesConsorcios::AProcesarExecute()
{
    const int c = InformesConsorciosVentanas::ConsorcioElegido(CBConsorcio);
    qInforme->Plantilla().SetSQL(LiquidacionesConsorcios::SQL(c));
    qInforme->Plantilla().SetParametro(QStringLiteral("anio"), SEAnio->value());
    if (c != IC::Todos) qInforme->Plantilla().SetParametro(QStringLiteral("idConsorcio"), c);
    Abrir();
}

// Does nothing without rows or without a current one. The settlement is passed by its id, read
// from the query and not from a visible column.
void TFLiquidacionesConsorcios::AVerDetallesExecute()
{
    const int fila = DBSGInforme->FilaActual();
    if (qInforme->EstaVacia() || fila < 0) return;
    const int id = qInforme->Valor(fila, QStringLiteral("idLiquidacion")).toInt();
    RegistroVentanas::AbrirDialogo(DialogosConsorcios::LiquidacionConsorcioABM, this, {id});
}

void TFLiquidacionesConsorcios::ANuevaLiquidacionExecute()
{
    // Checked here too because the method is public and can be called without going through the
    // action. The report runs again only if the dialog reports success.
    if (Sesion::ModoLectura) return;
    if (RegistroVentanas::AbrirDialogo(DialogosConsorcios::NuevaLiquidacionConsorcio, this, {0})) AProcesarExecute();
}

// The id is taken before the confirmation, so the question and the deletion concern the same row.
// If the deletion fails, Intentar returns false and neither the reload nor the success message
// follows. On success the grid is refreshed first, so the settlement is already gone from it when
// the message appears.
void TFLiquidacionesConsorcios::AEliminarExecute()
{
    const int fila = DBSGInforme->FilaActual();
    if (Sesion::ModoLectura || qInforme->EstaVacia() || fila < 0) return;
    const int id = qInforme->Valor(fila, QStringLiteral("idLiquidacion")).toInt();
    if (!Confirmar(LiquidacionConsorcioABM::ConfirmarEliminar())) return;
    if (!Intentar([&] { LiquidacionConsorcioABM::Eliminar(id); })) return;
    AProcesarExecute();
    MensajeInformacion(LiquidacionConsorcioABM::MensajeEliminada());
}

// ---- Collections

TFDetallePagosConsorcios::TFDetallePagosConsorcios(QWidget *parent) : TFFormBaseInforme(parent)
{
    auto *filtros = new QGroupBox(Cuerpo());
    auto *v = new QVBoxLayout(filtros);
    v->addWidget(new QLabel(QStringLiteral("Detalle de los cobros registrados para los siguientes filtros:"), filtros));
    auto *f = new QHBoxLayout;
    f->addWidget(new QLabel(QStringLiteral("Consorcio"), filtros));
    CBConsorcio = InformesConsorciosVentanas::FiltroConsorcio(filtros);
    f->addWidget(CBConsorcio);
    f->addStretch(1);
    v->addLayout(f);
    InsertarArriba(Cuerpo(), filtros);
    AVerCuenta = new QAction(QStringLiteral("Ver detalles"), this);
    connect(AVerCuenta, &QAction::triggered, this, [this] { AVerCuentaExecute(); });
    PMGrilla->insertAction(PMGrilla->actions().value(0), AVerCuenta);
    connect(DBSGInforme, &QAbstractItemView::doubleClicked, this, [this] { AVerCuentaExecute(); });
    connect(CBConsorcio, &QComboBox::activated, this, [this] { AProcesarExecute(); });
    // dateChanged also fires when code sets a date, so changes are ignored until the grid is
    // enabled. After that, changing either end of the range runs the report again.
    for (QDateEdit *d : {dtpFechaDesde, dtpFechaHasta})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (GrillaHabilitada()) AProcesarExecute();
        });
}

void TFDetallePagosConsorcios::AConfigurarInformeExecute()
{
    const QDate hoy = QDate::currentDate();
    {
        // Both date edits are silenced while the default period is set, so no run starts with just
        // one end changed. The blockers release them at the end of the block. Opened on 17 May,
        // the window covers 1 May to 17 May.
        const QSignalBlocker b1(dtpFechaDesde), b2(dtpFechaHasta);
        dtpFechaDesde->setDate(QDate(hoy.year(), hoy.month(), 1));
        dtpFechaHasta->setDate(hoy);
    }
    setWindowTitle(QStringLiteral("Detalle de pagos de  consorcios"));
    SetTitulo(QStringLiteral("Detalle de pagos de  consorcios"));
    TituloListado = QStringLiteral("Detalle de pagos de consorcios");
    qInforme->Plantilla().SetSQL(DetallePagosConsorcios::SQL(IC::Todos));
    // The order matters outside this method: monto, intereses and total sit at positions 5, 6 and
    // 7, which AImprimirExecute passes by number.
    DBSGInforme->SetColumnas({{QStringLiteral("fecha"), QStringLiteral("Fecha"), 90, TTipoColumna::Fecha},
                              {QStringLiteral("consorcio"), QStringLiteral("Consorcio"), 180},
                              {QStringLiteral("ubicacion"), QStringLiteral("Unidad Funcional"), 120},
                              {QStringLiteral("propietario"), QStringLiteral("Propietario"), 180},
                              {QStringLiteral("concepto"), QStringLiteral("Concepto"), 240},
                              {QStringLiteral("monto"), QStringLiteral("Monto"), 100, TTipoColumna::Importe},
                              {QStringLiteral("intereses"), QStringLiteral("Intereses"), 100, TTipoColumna::Importe},
                              {QStringLiteral("total"), QStringLiteral("Total"), 100, TTipoColumna::Importe},
                              {QStringLiteral("nroRecibo"), QStringLiteral("Nro Recibo"), 110}});
    CamposBusqueda = DetallePagosConsorcios::CamposBusqueda();
    DescripcionesBusqueda = DetallePagosConsorcios::DescripcionesBusqueda();
    CampoBusqueda = CamposBusqueda.first();
}

// Sets the condominium part of the query and leaves the rest of the run to the base class.
// idConsorcio is given only when one condominium is chosen, matching the SQL picked for that case.
void TFDetallePagosConsorcios::AProcesarExecute()
{
    const int c = InformesConsorciosVentanas::ConsorcioElegido(CBConsorcio);
    qInforme->Plantilla().SetSQL(DetallePagosConsorcios::SQL(c));
    if (c != IC::Todos) qInforme->Plantilla().SetParametro(QStringLiteral("idConsorcio"), c);
    TFFormBaseInforme::AProcesarExecute();
}

// The total is obtained through the query's template and connection, not by adding up the grid's
// cells. If that fails the label is cleared, so that a total from an earlier run is not read as
// belonging to the new rows.
void TFDetallePagosConsorcios::qInformeAfterOpen()
{
    TFFormBaseInforme::qInformeAfterOpen();
    try {
        lbTotal->setText(FormatearImporte(DetallePagosConsorcios::Total(qInforme->Plantilla(), qInforme->Conexion()), 2));
    } catch (const EZupel &e) {
        lbTotal->clear();
        Mensajes::Error(e.Mensaje());
    }
}

// Positions of monto, intereses and total in the column list of AConfigurarInformeExecute; keep
// both in step.
void TFDetallePagosConsorcios::AImprimirExecute() { ImprimirListado({5, 6, 7}); }

// Takes the unit from the current row's idUnidadFuncional. Where that is null or 0, AbrirCuenta
// returns without opening a window.
void TFDetallePagosConsorcios::AVerCuentaExecute()
{
    const int fila = DBSGInforme->FilaActual();
    if (qInforme->EstaVacia() || fila < 0) return;
    AbrirCuenta(this, qInforme->Valor(fila, QStringLiteral("idUnidadFuncional")).toInt());
}

// ---- Debts

TFDeudasDeConsorcios::TFDeudasDeConsorcios(QWidget *parent) : TFFormBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Deudas de consorcios"));
    SetTitulo(QStringLiteral("Deudas de consorcios"));
    TituloListado = QStringLiteral("Listado de deudas de consorcios");
    auto *v = new QVBoxLayout(Cuerpo());
    v->addWidget(new QLabel(QStringLiteral("Listado de deudas de consorcios ( se considera la úlima liquidación)"), Cuerpo()));
    auto *f = new QHBoxLayout;
    f->addWidget(new QLabel(QStringLiteral("Consorcio"), Cuerpo()));
    CBConsorcio = InformesConsorciosVentanas::FiltroConsorcio(Cuerpo());
    f->addWidget(CBConsorcio);
    auto *barra = new QToolBar(Cuerpo());
    AProcesar = barra->addAction(QStringLiteral("Procesar"), this, [this] { AProcesarExecute(); });
    AImprimir = barra->addAction(QStringLiteral("Imprimir"), this, [this] { AImprimirExecute(); });
    f->addWidget(barra);
    f->addStretch(1);
    v->addLayout(f);
    auto *g = new QHBoxLayout;
    g->addWidget(new QLabel(QStringLiteral("Progreso del análisis:"), Cuerpo()));
    PBProgreso = new QProgressBar(Cuerpo());
    // A range of 0 to 1 with value 0 draws an empty bar; Qt would show a range of 0 to 0 as a
    // moving busy indicator.
    PBProgreso->setRange(0, 1);
    PBProgreso->setValue(0);
    g->addWidget(PBProgreso, 1);
    v->addLayout(g);
    // Mostrar fills these six columns by number and AImprimirExecute treats number 5, the debt,
    // specially, so their order must be kept in all three places.
    TWDeudas = NuevaGrillaDeLectura(Cuerpo(), {QStringLiteral("Consorcio"), QStringLiteral("Unidad Funcional"), QStringLiteral("Propietario"),
                                     QStringLiteral("Mes"), QStringLiteral("Año"), QStringLiteral("Deuda")});
    TWDeudas->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(TWDeudas, 1);
    auto *t = new QHBoxLayout;
    t->addStretch(1);
    t->addWidget(new QLabel(QStringLiteral("Deuda Total:"), Cuerpo()));
    LDeudaTotal = new QLabel(Texto(Currency()), Cuerpo());
    t->addWidget(LDeudaTotal);
    v->addLayout(t);
    AVerDetalles = new QAction(QStringLiteral("Ver detalles"), this);
    connect(AVerDetalles, &QAction::triggered, this, [this] { AVerDetallesExecute(); });
    auto *menu = new QMenu(TWDeudas);
    menu->addAction(AVerDetalles);
    menu->setDefaultAction(AVerDetalles);
    connect(TWDeudas, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(TWDeudas->viewport()->mapToGlobal(p)); });
    connect(TWDeudas, &QTableWidget::cellDoubleClicked, this, [this] { AVerDetallesExecute(); });
    connect(CBConsorcio, &QComboBox::activated, this, [this] { AProcesarExecute(); });
}

// Answering No redraws the last result from m_informe. On Yes, m_informe is assigned only once
// Calcular has returned, so a failure keeps the previous result and skips Mostrar, leaving the
// table and total in agreement with it.
void TFDeudasDeConsorcios::AProcesarExecute()
{
    if (!Confirmar(DeudasDeConsorcios::Pregunta())) {
        Mostrar();
        return;
    }
    const int c = InformesConsorciosVentanas::ConsorcioElegido(CBConsorcio);
    Intentar([&] {
        m_informe = DeudasDeConsorcios::Calcular(c, m_hoy);
        Mostrar();
    });
}

// Table row i always shows m_informe.filas[i], and AVerDetallesExecute relies on that to find the
// unit. Reordering the table without the list would open the wrong account.
void TFDeudasDeConsorcios::Mostrar()
{
    TWDeudas->setRowCount(int(m_informe.filas.size()));
    for (int i = 0; i < m_informe.filas.size(); ++i) {
        const DeudasDeConsorcios::TFila &f = m_informe.filas[i];
        PonerCelda(TWDeudas, i, 0, f.consorcio);
        PonerCelda(TWDeudas, i, 1, f.ubicacion);
        PonerCelda(TWDeudas, i, 2, f.propietario);
        PonerCelda(TWDeudas, i, 3, f.nombreMes);
        PonerCelda(TWDeudas, i, 4, QString::number(f.anio));
        PonerCelda(TWDeudas, i, 5, Texto(f.deuda));
        // item() is null for a cell that has none, so the alignment has to come after PonerCelda
        // has filled the cell.
        TWDeudas->item(i, 5)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Making the first row current lets the details action work without a click; an empty result
    // has no cell to choose.
    if (!m_informe.filas.isEmpty()) TWDeudas->setCurrentCell(0, 0);
    LDeudaTotal->setText(Texto(m_informe.total));
    // The maximum is kept at 1 or more so that an analysis of nothing still draws a full bar. With
    // 25 analysed the range is 0 to 25 and the value 25; with none it is 0 to 1 and the value 1.
    PBProgreso->setRange(0, std::max(1, m_informe.analizadas));
    PBProgreso->setValue(std::max(1, m_informe.analizadas)); // the gauge ends full
}

void TFDeudasDeConsorcios::AVerDetallesExecute()
{
    const int f = TWDeudas->currentRow();
    // currentRow is -1 when nothing is selected, and the upper check keeps the index inside the
    // result's rows.
    if (f < 0 || f >= m_informe.filas.size()) return;
    AbrirCuenta(this, m_informe.filas[f].idUnidadFuncional);
}

// Prints from the table's own model, so the listing has the rows and texts now on screen. One
// column entry is made per table column, and the debt column at 5 receives the total already
// computed in m_informe instead of a new sum. An empty result prints nothing.
void TFDeudasDeConsorcios::AImprimirExecute()
{
    if (m_informe.filas.isEmpty()) return;
    Impresion::ConAvisoDeError([&] {
        QList<TColumnaImp> columnas;
        for (int c = 0; c < TWDeudas->columnCount(); ++c) columnas.append({c, QString(), 0, 0, c == 5, QString(), {}});
        columnas[5].total = Texto(m_informe.total);
        Impresion::VistaPrevia(TQBaseImp::DesdeModelo(TWDeudas->model(), TituloListado, columnas)->Preparar(), this);
    });
}
