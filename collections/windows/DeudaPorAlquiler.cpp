/*
 * Computes the debts of a filtered set of contracts on request and lists them in a sortable grid
 * with totals, a progress bar and row actions. AProcesarExecute asks for the filter, has the rules
 * fill m_filas and calls Mostrar, which rebuilds the item model from it. The grid looks at that
 * model through a sorting and filtering proxy, so a row on screen is not a position in m_filas;
 * FilaElegida translates it for the row actions. The owners' debts and their action come from a
 * registry read at construction and again when used, and their controls are hidden while nothing
 * is registered.
 */
#include "collections/windows/DeudaPorAlquiler.h"
#include "base/Fallos.h"
#include "collections/windows/AportesCobranzas.h"
#include "collections/windows/DetalleDeudaAlquiler.h"
#include "clients/rules/Dialogos.h"
#include "collections/rules/DialogosCobranzas.h"
#include "contracts/rules/Dialogos.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "widgets/LargoTexto.h"
#include "widgets/Acciones.h"
#include "widgets/DBSortGrid.h"
#include "widgets/Impresion.h"
#include "widgets/ListadoDeVista.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace DPA = DeudaPorAlquiler;

namespace {
const QString TituloInforme = QStringLiteral("Listado de deudas por alquiler");
const QString Aviso = QStringLiteral("ATENCIÓN! Analizar la dueda de cada alquiler puede demorar varios minutos.\r"
                        "¿ Desea ejecutar la operación y esperar a que finalice ?");
constexpr auto Hub = DialogosPosteriores::PagosAlquiler;

// The optional second value is the sort key, stored under Qt::UserRole, the role the proxy sorts
// by; the text is what is shown.
QStandardItem *Celda(const QString &texto, const QVariant &orden = {})
{
    auto *c = new QStandardItem(texto);
    c->setEditable(false);
    if (orden.isValid()) c->setData(orden, Qt::UserRole);
    return c;
}
QStandardItem *Importe(Currency v)
{
    // Sorting uses the number, since as text 900 would come after 1500. The double serves for
    // ordering alone: totals are computed from m_filas.
    QStandardItem *c = Celda(FormatearImporte(v, 2), v.ToDouble());
    c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}
}

TFDeudaPorAlquiler::TFDeudaPorAlquiler(QWidget *parent) : TFFormBaseMDI(parent)
{
    setWindowTitle(TituloInforme);
    SetTitulo(TituloInforme);
    TituloListado = TituloInforme;
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *opciones = new QHBoxLayout;
    CBInquilinos = new QCheckBox(QStringLiteral("Incluir deudas inquilinos"), Cuerpo());
    CBInquilinos->setChecked(true);
    CBPropietarios = new QCheckBox(QStringLiteral("Incluir deudas propietarios"), Cuerpo());
    EBuscar = new QLineEdit(Cuerpo());
    LimitarTexto(EBuscar, 0); // a text searched for, stored nowhere
    EBuscar->setPlaceholderText(QStringLiteral("Buscar por propietario"));
    opciones->addWidget(CBInquilinos);
    opciones->addWidget(CBPropietarios);
    opciones->addStretch(1);
    opciones->addWidget(new QLabel(QStringLiteral("Propietario:"), Cuerpo()));
    opciones->addWidget(EBuscar);
    raiz->addLayout(opciones);

    m_modelo = new QStandardItemModel(0, 8, this);
    // The headings must follow the order of the column constants that Mostrar writes with
    // (FechaInicio, FechaFin and so on); moving one without the other puts values under the wrong
    // title.
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Fecha Inicio"), QStringLiteral("Fecha Fin"), QStringLiteral("Descripción Inmueble"), QStringLiteral("Inquilino"), QStringLiteral("Propietario"),
                                         QStringLiteral("Deuda del inquilino"), QStringLiteral("Deuda al propietario"), QStringLiteral("Prox. Monto Alquiler ")});
    m_filtro = new QSortFilterProxyModel(this);
    m_filtro->setSourceModel(m_modelo);
    m_filtro->setSortRole(Qt::UserRole);
    // The search compares the typed text with the owner column alone, in any position and ignoring
    // case. An empty text matches every row, so clearing the box brings the full list back.
    m_filtro->setFilterKeyColumn(Propietario);
    m_filtro->setFilterCaseSensitivity(Qt::CaseInsensitive);
    Grilla = new TDBSortGrid(Cuerpo());
    Grilla->setModel(m_filtro);
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grilla->setContextMenuPolicy(Qt::CustomContextMenu);
    raiz->addWidget(Grilla, 1);
    connect(EBuscar, &QLineEdit::textChanged, m_filtro, &QSortFilterProxyModel::setFilterFixedString);

    auto *pie = new QGridLayout;
    LProcesados = new QLabel(QStringLiteral("0"), Cuerpo());
    LDeudaInquilinos = new QLabel(FormatearImporte(Currency(), 2), Cuerpo());
    LDeudaPropietarios = new QLabel(FormatearImporte(Currency(), 2), Cuerpo());
    gProgreso = new QProgressBar(Cuerpo());
    // The range is 0 to 1 and not 0 to 0, because Qt shows a bar whose limits are both 0 as a
    // moving busy indicator.
    gProgreso->setRange(0, 1);
    gProgreso->setValue(0);
    pie->addWidget(new QLabel(QStringLiteral("Alquileres procesados"), Cuerpo()), 0, 0);
    pie->addWidget(LProcesados, 0, 1);
    pie->addWidget(new QLabel(QStringLiteral("Deuda de inquilinos"), Cuerpo()), 0, 2);
    pie->addWidget(LDeudaInquilinos, 0, 3);
    pie->addWidget(new QLabel(QStringLiteral("Deuda a propietarios"), Cuerpo()), 0, 4);
    pie->addWidget(LDeudaPropietarios, 0, 5);
    pie->addWidget(new QLabel(QStringLiteral("Progreso del análisis:"), Cuerpo()), 1, 0);
    pie->addWidget(gProgreso, 1, 1, 1, 5);
    raiz->addLayout(pie);

    AProcesar = CrearAccion(this, QStringLiteral("Procesar"), {}, [this] { AProcesarExecute(); });
    AImprimir = CrearAccion(this, QStringLiteral("Imprimir"), {}, [this] { AImprimirExecute(); });
    AVerDetallesAlquiler = CrearAccion(this, QStringLiteral("Ver detalles del alquiler"), {}, [this] { AVerDetallesAlquilerExecute(); });
    AVerDetalleDeuda = CrearAccion(this, QStringLiteral("Ver detalle de dueda del inquilino"), {}, [this] { AVerDetalleDeudaExecute(); });
    // The owner side's row action, contributed by the subsystem above.
    const auto &aportadas = AportesCobranzas::Registrados().deuda;
    // The first registered entry gives the title, and AVerDeudaPropietarioExecute runs that same
    // first entry. With none the action still exists, untitled, and is hidden further down, so the
    // menu can be built without special cases.
    AVerDeudaPropietario = CrearAccion(this, aportadas.empty() ? QString() : aportadas.front().titulo, {}, [this] { AVerDeudaPropietarioExecute(); });
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QAction *a : {AProcesar, AImprimir}) botones->addWidget(new TBotonAccion(a, Cuerpo()));
    raiz->addLayout(botones);
    // Owner-side entries stay out until the owners' subsystem answers them.
    const bool propietarios = bool(AportesCobranzas::Registrados().deudasPropietarios);
    // This explicit setVisible is what later isHidden() checks rely on, so it must come before the
    // MostrarColumnas() call below.
    CBPropietarios->setVisible(propietarios);
    LDeudaPropietarios->setVisible(propietarios);
    // The action is greyed out when no dialog is registered under the key that
    // AVerDetallesAlquilerExecute opens.
    AVerDetallesAlquiler->setEnabled(RegistroVentanas::DialogoRegistrado(Hub));
    AVerDeudaPropietario->setVisible(!AportesCobranzas::Registrados().deuda.empty());
    PMGrilla = new QMenu(this);
    PMGrilla->addActions({AVerDetalleDeuda, AVerDeudaPropietario, AVerDetallesAlquiler});
    connect(Grilla, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) { PMGrilla->popup(Grilla->viewport()->mapToGlobal(p)); });
    connect(Grilla, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesAlquilerExecute(); });
    connect(CBInquilinos, &QCheckBox::toggled, this, [this] { MostrarColumnas(); });
    connect(CBPropietarios, &QCheckBox::toggled, this, [this] { MostrarColumnas(); });
    MostrarColumnas();

    // Returns nothing when the dialog is cancelled, which AProcesarExecute takes as leaving the
    // current list alone. The filter last accepted is passed in so the dialog can start from it.
    ElegirFiltro = [this](const Alquileres::TFiltrosAlquileres &actual) -> std::optional<Alquileres::TFiltrosAlquileres> {
        const auto r = RegistroVentanas::AbrirDialogo(DialogosContratos::FiltrosAlquileres, this, {.filtro = actual});
        if (!r) return std::nullopt;
        return r->filtro;
    };
}

void TFDeudaPorAlquiler::MostrarColumnas()
{
    Grilla->setColumnHidden(DeudaInquilino, !CBInquilinos->isChecked());
    Grilla->setColumnHidden(MontoAlquiler, !CBInquilinos->isChecked());
    // Uses isHidden() and not isVisible(): this runs from the constructor, when the window is not
    // on screen yet and isVisible() would be false even for a check box that is going to be shown.
    Grilla->setColumnHidden(DeudaPropietario, !CBPropietarios->isChecked() || CBPropietarios->isHidden());
}

void TFDeudaPorAlquiler::AProcesarExecute()
{
    // The computation pumps no messages; this only refuses a second press
    // reaching the slot from a queued event.
    if (m_procesando) return;
    // Asked before the flag is set and the button disabled, so a refusal can return without
    // restoring anything.
    if (!Mensajes::Confirmar(Aviso)) return;
    m_procesando = true;
    AProcesar->setEnabled(false);
    try {
        const std::optional<Alquileres::TFiltrosAlquileres> filtro = ElegirFiltro(Filtro);
        if (filtro) {
            Filtro = *filtro;
            // Rows are cleared and shown empty once the filter is accepted. If the computation
            // then throws, the list stays empty with zero totals and does not show the old
            // contracts under the new filter.
            m_filas.clear();
            Mostrar();
            DPA::TOpciones o;
            o.inquilinos = CBInquilinos->isChecked();
            // The same test as in MostrarColumnas, so owners' debts are computed exactly when
            // their column is due to be shown.
            o.propietarios = CBPropietarios->isChecked() && !CBPropietarios->isHidden();
            // The owner side answers a chunk of contracts at a time, set-based;
            // the bar repaints itself as each chunk ends.
            DPA::TDeudasPropietarios propietarios;
            // Stays an empty function when owners' debts are not requested.
            if (o.propietarios) propietarios = AportesCobranzas::Registrados().deudasPropietarios;
            const DPA::TAvance avance = [this](int hechos, int total) {
                // The limit is kept at 1 or more: with a total of 0 the bar goes from 0 to 1 and
                // stands at 0, and with 40 contracts of which 10 are done it stands at a quarter.
                gProgreso->setRange(0, std::max(1, total));
                gProgreso->setValue(hechos);
            };
            // m_filas is replaced when the whole result is back, so an error midway leaves no
            // partial list.
            m_filas = DPA::Calcular(Filtro, o, QDate::currentDate(), propietarios, avance);
            Mostrar();
        }
    } catch (const std::exception &e) {
        Mensajes::Error(FalloDeOperacion(e));
    }
    // Reached after a finished run, a cancelled filter and a reported error alike. Returning early
    // from inside the block above would leave the button disabled and the flag set, and later
    // presses would be ignored.
    AProcesar->setEnabled(true);
    m_procesando = false;
}

void TFDeudaPorAlquiler::Mostrar()
{
    // Old rows are removed first, which destroys their items, and then as many empty rows as
    // m_filas has are created and filled.
    m_modelo->removeRows(0, m_modelo->rowCount());
    m_modelo->setRowCount(int(m_filas.size()));
    for (int i = 0; i < int(m_filas.size()); ++i) {
        const DPA::TFila &f = m_filas[size_t(i)];
        // The date itself is the sort key: as text 02/01/2025 would come before 15/12/2024, as a
        // date it comes after.
        QStandardItem *inicio = Celda(f.fechaInicio.toString(QStringLiteral("dd/MM/yyyy")), f.fechaInicio);
        inicio->setData(i, Qt::UserRole + 1); // the row of Filas()
        m_modelo->setItem(i, FechaInicio, inicio);
        m_modelo->setItem(i, FechaFin, Celda(f.fechaFin));
        m_modelo->setItem(i, Inmueble, Celda(f.inmueble));
        m_modelo->setItem(i, Inquilino, Celda(f.inquilino));
        m_modelo->setItem(i, Propietario, Celda(f.propietario));
        m_modelo->setItem(i, DeudaInquilino, Importe(f.deudaInquilino));
        m_modelo->setItem(i, DeudaPropietario, Importe(f.deudaPropietario));
        m_modelo->setItem(i, MontoAlquiler, Importe(f.montoAlquiler));
    }
    // Totals and count cover all of m_filas. Typing an owner in the search box narrows the grid
    // without changing them.
    const DPA::TTotales t = DPA::Totales(m_filas);
    LProcesados->setText(QString::number(m_filas.size()));
    LDeudaInquilinos->setText(FormatearImporte(t.inquilinos, 2));
    LDeudaPropietarios->setText(FormatearImporte(t.propietarios, 2));
    // After a run the bar ends full, for instance 40 of 40; with no rows the range is 0 to 1 and
    // the value 0, so it is empty.
    gProgreso->setRange(0, std::max(1, int(m_filas.size())));
    gProgreso->setValue(int(m_filas.size()));
}

// Gives the position in m_filas of the current grid row, or -1 when there is none; callers must
// check for the negative value before indexing.
int TFDeudaPorAlquiler::FilaElegida() const
{
    const QModelIndex i = Grilla->currentIndex();
    if (!i.isValid() || m_filas.empty()) return -1;
    // The proxy's row depends on the sorting and the search. If sorting brings the eighth contract
    // to the top, grid row 0 maps back to model row 7, and the number stored there is 7.
    const QModelIndex origen = m_filtro->mapToSource(i);
    // The number is stored in the FechaInicio cell, so it is read from that column whichever cell
    // of the row is current.
    return m_modelo->item(origen.row(), FechaInicio)->data(Qt::UserRole + 1).toInt();
}

void TFDeudaPorAlquiler::AVerDetallesAlquilerExecute()
{
    const int fila = FilaElegida();
    if (fila < 0) return;
    RegistroVentanas::AbrirDialogo(Hub, this, {.idAlquiler = m_filas[size_t(fila)].idAlquiler});
}

void TFDeudaPorAlquiler::AVerDetalleDeudaExecute()
{
    const int fila = FilaElegida();
    if (fila < 0) return;
    TFDetalleDeudaAlquiler d(this);
    // The debt is computed again for this contract with today's date, so it can differ from the
    // figure in the list if data changed since the list was processed.
    d.Inicializar(m_filas[size_t(fila)].idAlquiler);
    d.exec();
}

void TFDeudaPorAlquiler::AVerDeudaPropietarioExecute()
{
    const int fila = FilaElegida();
    // The visibility test repeats the condition set at construction, so a direct call does nothing
    // when the action is not offered.
    if (fila < 0 || !AVerDeudaPropietario->isVisible()) return;
    const auto &aportadas = AportesCobranzas::Registrados().deuda;
    // The function is tested as well as the list, because an entry may carry a title and no
    // function, and calling an empty std::function throws.
    if (!aportadas.empty() && aportadas.front().ejecutar) aportadas.front().ejecutar(this, m_filas[size_t(fila)]);
}

void TFDeudaPorAlquiler::AImprimirExecute()
{
    // Checks the computed rows and not those the search leaves in view, so it stops printing just
    // when nothing has been processed or the result was empty.
    if (m_filas.empty()) return;
    Impresion::ConAvisoDeError([this] {
        // The listing is built from the grid itself, with the two debt columns passed along and
        // the next rent amount left out of them. It is prepared inside the guarded lambda, so
        // errors there are handled like those of the preview.
        Impresion::VistaPrevia(ListadoDeVista(Grilla, TituloInforme, {DeudaInquilino, DeudaPropietario})->Preparar(), this);
    });
}
