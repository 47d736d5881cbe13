/*
 * Lists stored owner settlements in two windows, one for the whole company with an owner filter
 * and one for a single owner's history, and holds the actions both share. Each window fills the
 * template of qInforme with the dates and the owner, opens it, and then asks the LP rules for a
 * total over that same template. Viewing and creating open the settlement window by name through
 * RegistroVentanas. Creating and deleting take a callback, with which the caller's rows are loaded
 * again after a change. Failures in loading owners, in deleting and in the total pass through
 * Intentar, which shows them and lets the window go on.
 */
#include "owners/windows/LiquidacionesPropietarios.h"
#include "base/Fallos.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/rules/ImpresionLiquidaciones.h"
#include "owners/rules/LiquidacionesPropietarios.h"
#include "contracts/rules/FiltrosAlquileres.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/ConsultaLista.h"
#include "db/FuncionesBD.h"
#include "session/Globales.h"
#include "widgets/DBSortGrid.h"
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
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace LP = LiquidacionesPropietarios;

namespace {

void MostrarFallo(const QString &texto) { Mensajes::Error(FalloDeOperacion(texto)); }

// Runs an action; a failure is shown and the window stays as it was.
bool Intentar(const std::function<void()> &accion)
{
    // EZupel has its own handler, placed first, so that its QString message is shown as it is.
    // Other standard exceptions only offer what(), which is read as UTF-8.
    try {
        accion();
        return true;
    } catch (const EZupel &e) {
        MostrarFallo(e.Mensaje());
    } catch (const std::exception &e) {
        MostrarFallo(QString::fromUtf8(e.what()));
    }
    return false;
}

// The history window picks entries 0, 1 and 3 of this list by position, which leaves out the
// owner. Adding or moving an entry here changes what that window shows.
const QList<TColumnaGrilla> ColumnasLista{{QStringLiteral("fecha"), QStringLiteral("Fecha"), 90, TTipoColumna::Fecha},
                                          {QStringLiteral("periodoLiquidacion"), QStringLiteral("Período Liquidado"), 260},
                                          {QStringLiteral("Propietario"), QStringLiteral("Propietario"), 260},
                                          {QStringLiteral("total"), QStringLiteral("Total"), 110, TTipoColumna::Importe}};
}

// ---- Shared actions

bool AccionesLiquidaciones::HayVentanaLiquidacion() { return RegistroVentanas::DialogoRegistrado(DialogosPropietarios::LiquidacionPropABM); }

void AccionesLiquidaciones::VerLiquidacion(QWidget *padre, int idLiquidacion)
{
    TInicioLiquidacionPropABM inicio;
    inicio.modo = TModoLiquidacionPropABM::Detalle;
    inicio.idLiquidacion = idLiquidacion;
    // The dialog's answer is dropped: looking at a settlement does not make the caller reload its
    // rows.
    RegistroVentanas::AbrirDialogo(DialogosPropietarios::LiquidacionPropABM, padre, inicio);
}

namespace {
// Common path of both ways to start a settlement. A read-only session stops before the window
// opens, and an empty answer from the dialog leaves the caller's rows untouched.
void AbrirNueva(QWidget *padre, const TInicioLiquidacionPropABM &inicio, const std::function<bool()> &recargar)
{
    if (Sesion::ModoLectura) return;
    const auto r = RegistroVentanas::AbrirDialogo(DialogosPropietarios::LiquidacionPropABM, padre, inicio);
    if (!r) return;
    // The reload stands first in the condition so that it runs after each accepted dialog, even
    // one that answers no id. The detail follows only when the reload reports rows and the id is
    // positive.
    if (recargar() && r->idLiquidacion > 0) AccionesLiquidaciones::VerLiquidacion(padre, r->idLiquidacion);
}
}

// Fields not named here, such as propietarioFijo and mostrarRecaudadoras, keep the defaults of
// TInicioLiquidacionPropABM.
void AccionesLiquidaciones::NuevaLiquidacion(QWidget *padre, int idPropietario, const std::function<bool()> &recargar)
{
    AbrirNueva(padre, {.modo = TModoLiquidacionPropABM::Alta, .idPropietario = idPropietario}, recargar);
}

void AccionesLiquidaciones::NuevaLiquidacionConRecaudadoras(QWidget *padre, int idPropietario, const std::function<bool()> &recargar)
{
    // Whether the company has a fiscal entity is asked at each opening, so the answer is not kept
    // from an earlier one.
    AbrirNueva(padre,
               {.modo = TModoLiquidacionPropABM::Alta, .idPropietario = idPropietario, .propietarioFijo = false,
                .mostrarRecaudadoras = ExisteEnteFiscal(UsuarioActual.idEmpresa)},
               recargar);
}

// There are three outcomes after the question: an exception, shown by Intentar; a refusal,
// returned as text; and a deletion, which returns an empty text. The callback runs in the last
// case alone.
void AccionesLiquidaciones::Eliminar(int idLiquidacion, const std::function<void()> &recargar)
{
    if (Sesion::ModoLectura) return;
    if (!Mensajes::Confirmar(LP::PreguntaEliminar())) return;
    // Declared outside the action because Intentar only reports success or failure; the reason for
    // a refusal has to come out through the captured variable.
    QString rechazo;
    if (!Intentar([&] { rechazo = LP::Eliminar(idLiquidacion); })) return;
    if (!rechazo.isEmpty()) {
        Mensajes::Informacion(rechazo);
        return;
    }
    recargar();
    Mensajes::Informacion(LP::MensajeEliminada());
}

// ---- The list

TFLiquidacionesPropietarios::TFLiquidacionesPropietarios(QWidget *parent) : TFFormBaseInforme(parent)
{
    auto *filtros = new QGroupBox(Cuerpo());
    auto *f = new QHBoxLayout(filtros);
    f->addWidget(new QLabel(QStringLiteral("Propietario"), filtros));
    CBPropietario = new QComboBox(filtros);
    CBPropietario->setMinimumWidth(280);
    Intentar([&] {
        for (const FiltrosAlquileres::TOpcion &o : FiltrosAlquileres::Propietarios(Sesion::UsuarioActual.idEmpresa))
            CBPropietario->addItem(o.nombre, o.id);
    });
    f->addWidget(CBPropietario);
    auto *barra = new QToolBar(filtros);
    ANuevaLiquidacion = barra->addAction(QStringLiteral("Nueva Liquidación"), this, [this] { ANuevaLiquidacionExecute(); });
    f->addWidget(barra);
    f->addStretch(1);
    // Position 1 places the filters just after the first element of the base form's layout.
    if (auto *raiz = qobject_cast<QVBoxLayout *>(Cuerpo()->layout())) raiz->insertWidget(1, filtros);

    AVerDetalles = new QAction(QStringLiteral("Ver detalles"), this);
    connect(AVerDetalles, &QAction::triggered, this, [this] { AVerDetallesExecute(); });
    AEliminar = new QAction(QStringLiteral("Eliminar"), this);
    connect(AEliminar, &QAction::triggered, this, [this] { AEliminarExecute(); });
    // The two actions go before the first one the menu already has. On an empty menu value(0) is
    // null, and Qt then appends them.
    PMGrilla->insertActions(PMGrilla->actions().value(0), {AVerDetalles, AEliminar});
    PMGrilla->setDefaultAction(AVerDetalles);
    Escritura::Marcar({ANuevaLiquidacion, AEliminar});
    // Deleting goes straight to the rules without the settlement window, so AEliminar is not
    // switched off together with the other two.
    const bool ventana = AccionesLiquidaciones::HayVentanaLiquidacion();
    ANuevaLiquidacion->setEnabled(ventana);
    AVerDetalles->setEnabled(ventana);
    // Settlements are only made and looked at in their own window, and not printed from here.
    AImprimir->setVisible(false);
    TB_Imprimir->setVisible(false);
    // A double click calls the method directly and not through the action, so AVerDetallesExecute
    // has to check for itself whether the action is enabled.
    connect(DBSGInforme, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesExecute(); });
    // activated is emitted for a choice made by the user, even of the same entry, and not for
    // changes made by code. Picking the owner again therefore reloads the list.
    connect(CBPropietario, &QComboBox::activated, this, [this] { AProcesarExecute(); });
}

void TFLiquidacionesPropietarios::AConfigurarInformeExecute()
{
    {
        // The blocker lives only in this inner block: setting the starting date must not set off
        // whatever listens to the date box, while later edits by the user must.
        const QSignalBlocker b(dtpFechaDesde);
        dtpFechaDesde->setDate(QDate::currentDate().addDays(-360));
    }
    setWindowTitle(QStringLiteral("Liquidaciones a Propietarios"));
    SetTitulo(QStringLiteral("Liquidaciones a Propietarios"));
    TituloListado = QStringLiteral("Liquidaciones a Propietarios");
    // A starting statement for every owner; AProcesarExecute replaces it with the one for the
    // owner chosen.
    qInforme->Plantilla().SetSQL(LP::SQL(LP::Todos));
    DBSGInforme->SetColumnas(ColumnasLista);
    CamposBusqueda = LP::CamposBusqueda();
    DescripcionesBusqueda = LP::DescripcionesBusqueda();
    // first() needs a list with at least one element, so LP::CamposBusqueda must not come back
    // empty.
    CampoBusqueda = CamposBusqueda.first();
}

int TFLiquidacionesPropietarios::PropietarioElegido() const
{
    const QVariant v = CBPropietario->currentData();
    return v.isValid() ? v.toInt() : LP::Todos;
}

void TFLiquidacionesPropietarios::AProcesarExecute()
{
    // The owner is read once, so the statement and its parameters agree. The statement's text
    // depends on that owner and is set before its parameters are filled in.
    const int p = PropietarioElegido();
    qInforme->Plantilla().SetSQL(LP::SQL(p));
    LP::Parametros(qInforme->Plantilla(), dtpFechaDesde->date(), dtpFechaHasta->date(), p);
    Abrir();
    // The total comes from the rules and not from adding up the grid. If it fails, the label keeps
    // its previous text while the rows just opened stay.
    Intentar([&] { lbTotal->setText(FormatearImporte(LP::Total(qInforme->Plantilla()), 2)); });
}

void TFLiquidacionesPropietarios::AVerDetallesExecute()
{
    if (!AVerDetalles->isEnabled()) return;
    const int fila = DBSGInforme->FilaActual();
    if (qInforme->EstaVacia() || fila < 0) {
        Mensajes::Informacion(LP::MensajeSinSeleccion());
        return;
    }
    // The place in the grid is noted before the detail opens and put back afterwards, as the user
    // may go through several settlements in a row.
    GuardarPosicion(DBSGInforme);
    AccionesLiquidaciones::VerLiquidacion(this, qInforme->Valor(fila, QStringLiteral("idLiquidacion")).toInt());
    RestaurarPosicion(DBSGInforme);
}

void TFLiquidacionesPropietarios::ANuevaLiquidacionExecute()
{
    if (!ANuevaLiquidacion->isEnabled()) return;
    // The 0 starts the window without an owner, whatever the filter shows. The callback reloads
    // with the filters in force and answers from those rows, so an empty filtered list means that
    // no detail is opened.
    AccionesLiquidaciones::NuevaLiquidacionConRecaudadoras(this, 0, [this] {
        AProcesarExecute();
        return !qInforme->EstaVacia();
    });
}

void TFLiquidacionesPropietarios::AEliminarExecute()
{
    const int fila = DBSGInforme->FilaActual();
    // Without a row the action ends silently, unlike AVerDetallesExecute, which tells the user to
    // select one.
    if (qInforme->EstaVacia() || fila < 0) return;
    AccionesLiquidaciones::Eliminar(qInforme->Valor(fila, QStringLiteral("idLiquidacion")).toInt(), [this] { AProcesarExecute(); });
}

// ---- One owner's history

TFHistorialLiquidaciones::TFHistorialLiquidaciones(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Historial de Liquidaciones"));
    SetTitulo(QStringLiteral("Historial de Liquidaciones"));
    resize(720, 480);
    AAceptar->setVisible(false);
    ACancelar->setText(QStringLiteral("Cerrar"));
    // The same action under a second name, not a copy: enabling or hiding one affects the other.
    ACerrar = ACancelar;
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Propietario:"), Cuerpo()));
    LPropietario = new QLabel(Cuerpo());
    arriba->addWidget(LPropietario, 1);
    raiz->addLayout(arriba);
    auto *fechas = new QHBoxLayout;
    dtpFechaDesde = new QDateEdit(Cuerpo());
    dtpFechaHasta = new QDateEdit(Cuerpo());
    for (QDateEdit *d : {dtpFechaDesde, dtpFechaHasta}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    fechas->addWidget(new QLabel(QStringLiteral("Fecha Desde:"), Cuerpo()));
    fechas->addWidget(dtpFechaDesde);
    fechas->addWidget(new QLabel(QStringLiteral("Fecha Hasta:"), Cuerpo()));
    fechas->addWidget(dtpFechaHasta);
    AProcesar = new QAction(QStringLiteral("Procesar"), this);
    connect(AProcesar, &QAction::triggered, this, [this] { AProcesarExecute(); });
    auto *procesar = new QPushButton(QStringLiteral("Procesar"), Cuerpo());
    // The button triggers the action rather than calling the method, so disabling AProcesar would
    // stop the button too.
    connect(procesar, &QPushButton::clicked, AProcesar, &QAction::trigger);
    fechas->addWidget(procesar);
    fechas->addStretch(1);
    raiz->addLayout(fechas);

    qInforme = new TConsultaLista(this);
    // The statement is set once, because this window always filters by owner; each run changes
    // only the parameters.
    qInforme->Plantilla().SetSQL(LP::SQLHistorial());
    DBSGInforme = new TDBSortGrid(Cuerpo());
    DBSGInforme->setModel(qInforme);
    DBSGInforme->setContextMenuPolicy(Qt::CustomContextMenu);
    raiz->addWidget(DBSGInforme, 1);
    auto *totales = new QHBoxLayout;
    totales->addStretch(1);
    totales->addWidget(new QLabel(QStringLiteral("Total:"), Cuerpo()));
    lbTotal = new QLabel(FormatearImporte(Currency(), 2), Cuerpo());
    QFont negrita = lbTotal->font();
    negrita.setBold(true);
    lbTotal->setFont(negrita);
    totales->addWidget(lbTotal);
    AImprimir = new QAction(QStringLiteral("Imprimir"), this);
    connect(AImprimir, &QAction::triggered, this, [this] { AImprimirExecute(); });
    auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), Cuerpo());
    connect(imprimir, &QPushButton::clicked, AImprimir, &QAction::trigger);
    totales->addWidget(imprimir);
    raiz->addLayout(totales);

    AVerDetalles = new QAction(QStringLiteral("Ver Detalles"), this);
    connect(AVerDetalles, &QAction::triggered, this, [this] { AVerDetallesExecute(); });
    ANuevaLiquidacion = new QAction(QStringLiteral("Nueva Liquidación"), this);
    connect(ANuevaLiquidacion, &QAction::triggered, this, [this] { ANuevaLiquidacionExecute(); });
    AEliminar = new QAction(QStringLiteral("Eliminar Liquidación"), this);
    connect(AEliminar, &QAction::triggered, this, [this] { AEliminarExecute(); });
    PMGrilla = new QMenu(this);
    PMGrilla->addActions({AVerDetalles, ANuevaLiquidacion, AEliminar});
    PMGrilla->setDefaultAction(AVerDetalles);
    Escritura::Marcar({ANuevaLiquidacion, AEliminar});
    const bool ventana = AccionesLiquidaciones::HayVentanaLiquidacion();
    AVerDetalles->setEnabled(ventana);
    ANuevaLiquidacion->setEnabled(ventana);
    // The point arrives in coordinates of the grid's viewport, so the viewport is what maps it to
    // the screen; mapping from the grid itself would shift the menu by the headers.
    connect(DBSGInforme, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PMGrilla->popup(DBSGInforme->viewport()->mapToGlobal(p)); });
    connect(DBSGInforme, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesExecute(); });
}

void TFHistorialLiquidaciones::reject() { QDialog::reject(); } // a look at the rows, nothing to discard

void TFHistorialLiquidaciones::Inicializar(int idPropietario, const QString &nombre, const QDate &desde, const QDate &hasta)
{
    // The owner and both dates must be in place before AProcesarExecute, which reads them.
    // Changing the date boxes does not load anything here, so the query runs once.
    m_idPropietario = idPropietario;
    LPropietario->setText(nombre);
    dtpFechaDesde->setDate(desde);
    dtpFechaHasta->setDate(hasta);
    AProcesarExecute();
}

void TFHistorialLiquidaciones::AProcesarExecute()
{
    LP::Parametros(qInforme->Plantilla(), dtpFechaDesde->date(), dtpFechaHasta->date(), m_idPropietario);
    Intentar([&] {
        // Opening comes first: if it fails, the columns and the total stay as they were.
        qInforme->Abrir();
        // The owner's column is left out because the label at the top already names the only owner
        // shown.
        DBSGInforme->SetColumnas({ColumnasLista[0], ColumnasLista[1], ColumnasLista[3]});
        lbTotal->setText(FormatearImporte(LP::Total(qInforme->Plantilla()), 2));
    });
}

void TFHistorialLiquidaciones::AVerDetallesExecute()
{
    if (!AVerDetalles->isEnabled()) return;
    const int fila = DBSGInforme->FilaActual();
    if (qInforme->EstaVacia() || fila < 0) {
        Mensajes::Informacion(LP::MensajeSinSeleccion());
        return;
    }
    AccionesLiquidaciones::VerLiquidacion(this, qInforme->Valor(fila, QStringLiteral("idLiquidacion")).toInt());
}

void TFHistorialLiquidaciones::ANuevaLiquidacionExecute()
{
    if (!ANuevaLiquidacion->isEnabled()) return;
    AccionesLiquidaciones::NuevaLiquidacion(this, 0, [this] {
        AProcesarExecute();
        return !qInforme->EstaVacia();
    });
}

void TFHistorialLiquidaciones::AEliminarExecute()
{
    const int fila = DBSGInforme->FilaActual();
    if (qInforme->EstaVacia() || fila < 0) return;
    AccionesLiquidaciones::Eliminar(qInforme->Valor(fila, QStringLiteral("idLiquidacion")).toInt(), [this] { AProcesarExecute(); });
}

void TFHistorialLiquidaciones::AImprimirExecute()
{
    Impresion::ConAvisoDeError([this] {
        TFImpresionHistorialLiquidaciones imp(qInforme, 0, 1, 2);
        imp.SetPeriodo(dtpFechaDesde->date(), dtpFechaHasta->date());
        // The owner and the total are printed from the labels, so the sheet carries the total of
        // the last load.
        imp.SetEncabezado(LPropietario->text(), lbTotal->text());
        Impresion::VistaPrevia(imp.Preparar(), this);
    });
}
