/*
 * Runs a per-owner report whose query is rebuilt from the filters: AProcesarExecute gives
 * qInforme's template the SQL for the chosen owner, sets the dates, owner, reference day and due
 * day, and calls Abrir. The row commands start from FilaElegida, which gives -1 on an empty
 * result, and take the owner's id and name from that row. Making a settlement receives
 * AProcesarExecute inside a callback, and editing the owner reruns it afterwards, so the grid
 * follows the change. SQL, state colours and messages come from the AgendaLiquidaciones rules, and
 * optional dialogs are opened by name through RegistroVentanas.
 */
#include "owners/windows/AgendaLiquidaciones.h"
#include "owners/windows/LiquidacionesPropietarios.h"
#include "owners/rules/AgendaLiquidaciones.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/rules/ImpresionLiquidaciones.h"
#include "clients/rules/Dialogos.h"
#include "contracts/rules/FiltrosAlquileres.h"
#include "base/Error.h"
#include "db/ConsultaLista.h"
#include "session/Globales.h"
#include "widgets/DBSortGrid.h"
#include "widgets/EsquemaColores.h"
#include "widgets/Escritura.h"
#include "widgets/Impresion.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"
#include "windows/RegistroVentanas.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace AL = AgendaLiquidaciones;

namespace {

// The square shown in the state column, in the row's colour.
QIcon Cuadrado(const QColor &color)
{
    QPixmap p(12, 12);
    // A new pixmap starts with undefined pixels, so it is cleared before painting; the margin
    // around the square stays transparent.
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.fillRect(QRect(1, 1, 10, 10), color);
    pintor.setPen(Qt::black);
    // A one-pixel outline covers one pixel more than the rectangle's size, so 9 by 9 reaches
    // pixels 1 to 10, exactly the edge of the 10 by 10 fill above.
    pintor.drawRect(QRect(1, 1, 9, 9));
    return QIcon(p);
}
}

TFAgendaLiquidaciones::TFAgendaLiquidaciones(QWidget *parent) : TFFormBaseInforme(parent)
{
    auto *filtros = new QGroupBox(Cuerpo());
    auto *f = new QHBoxLayout(filtros);
    f->addWidget(new QLabel(QStringLiteral("Propietario"), filtros));
    CBPropietario = new QComboBox(filtros);
    CBPropietario->setMinimumWidth(280);
    // A failed read of the owners is shown and the window still opens. The combo is then empty,
    // and PropietarioElegido falls back to all owners.
    try {
        for (const FiltrosAlquileres::TOpcion &o : FiltrosAlquileres::Propietarios(Sesion::UsuarioActual.idEmpresa))
            CBPropietario->addItem(o.nombre, o.id);
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
    }
    f->addWidget(CBPropietario);
    f->addWidget(new QLabel(QStringLiteral("Día Vto:"), filtros));
    seDiaVto = new QSpinBox(filtros);
    seDiaVto->setRange(1, 31);
    // Set before valueChanged is connected further down, so giving the initial day runs no query.
    seDiaVto->setValue(AL::DiaVtoInicial);
    f->addWidget(seDiaVto);
    auto *barra = new QToolBar(filtros);
    ANuevaLiquidacion = barra->addAction(QStringLiteral("Nueva Liquidación"), this, [this] { ANuevaLiquidacionExecute(); });
    f->addWidget(barra);
    f->addStretch(1);
    // Index 1 puts the filters just after the first item of the base form's own layout.
    if (auto *raiz = qobject_cast<QVBoxLayout *>(Cuerpo()->layout())) raiz->insertWidget(1, filtros);

    // Builds an action owned by the window that calls the given member function, so the context
    // menu entries below share one way of being connected.
    auto accion = [this](const QString &texto, void (TFAgendaLiquidaciones::*metodo)()) {
        auto *a = new QAction(texto, this);
        connect(a, &QAction::triggered, this, [this, metodo] { (this->*metodo)(); });
        return a;
    };
    AVerDetalles = accion(QStringLiteral("Ver detalles"), &TFAgendaLiquidaciones::AVerDetallesExecute);
    ANuevaLiquidacionPropietario = accion(QStringLiteral("Nueva Liquidación"), &TFAgendaLiquidaciones::ANuevaLiquidacionPropietarioExecute);
    AAlarmas = accion(QStringLiteral("Alarmas de liquidación"), &TFAgendaLiquidaciones::AAlarmasExecute);
    ADetallesPropietario = accion(QStringLiteral("Detalles del Propietario"), &TFAgendaLiquidaciones::ADetallesPropietarioExecute);
    ADeudaPropietario = accion(QStringLiteral("Ver detalle de deuda al propietario"), &TFAgendaLiquidaciones::ADeudaPropietarioExecute);
    // The new entries go before the menu's first one. On an empty menu value(0) is null, and Qt
    // then appends them.
    PMGrilla->insertActions(PMGrilla->actions().value(0),
                            {AVerDetalles, ANuevaLiquidacionPropietario, AAlarmas, ADetallesPropietario, ADeudaPropietario});
    // The five inserted entries now hold positions 0 to 4, so position 5 is the first entry the
    // menu had before, and the separator lands between the two groups.
    PMGrilla->insertSeparator(PMGrilla->actions().value(5));
    PMGrilla->setDefaultAction(AVerDetalles);
    // The owner's details only open the person, whose own editor saves.
    Escritura::Marcar({ANuevaLiquidacion, ANuevaLiquidacionPropietario});
    Escritura::NoEscribe(ADetallesPropietario);
    // Entries whose window is not registered stay hidden.
    AAlarmas->setVisible(RegistroVentanas::DialogoRegistrado(DialogosPropietarios::AlarmasDeLiquidacion));
    ADeudaPropietario->setVisible(RegistroVentanas::DialogoRegistrado(DialogosPropietarios::DetalleDuedaPropietario));
    ADetallesPropietario->setVisible(RegistroVentanas::DialogoRegistrado(DialogosClientes::PersonaABM));
    HabilitarNuevaLiquidacion();

    // The colour depends on the row's Estado field and not on the cell being painted, so every
    // column of a row gets the same text colour. A row without a valid state keeps the default
    // look.
    DBSGInforme->ColorearCelda = [this](const QModelIndex &i, QStyleOptionViewItem &o) {
        const QVariant estado = qInforme->Valor(i.row(), QStringLiteral("Estado"));
        if (!estado.isValid()) return;
        const QColor color = AL::Color(AL::TEstado(estado.toInt()));
        o.backgroundBrush = ControlSkin::Colores().DBGRID_FONDO;
        o.palette.setColor(QPalette::Text, color);
        // Only the Flag column, whose title is blank, also gets the square. The field name is
        // compared, not the column number, so the columns can be moved.
        if (qInforme->CampoDeColumna(i.column()).compare(QStringLiteral("Flag"), Qt::CaseInsensitive) == 0) {
            o.features |= QStyleOptionViewItem::HasDecoration;
            o.icon = Cuadrado(color);
            o.decorationAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
    };
    connect(DBSGInforme, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesExecute(); });
    // QComboBox::activated comes only from a user's choice, so filling the combo in code runs
    // nothing.
    connect(CBPropietario, &QComboBox::activated, this, [this] { AProcesarExecute(); });
    // valueChanged also fires when code sets the day, so the query is rerun only while
    // GrillaHabilitada holds.
    connect(seDiaVto, &QSpinBox::valueChanged, this, [this] {
        if (GrillaHabilitada()) AProcesarExecute();
    });
}

void TFAgendaLiquidaciones::HabilitarNuevaLiquidacion()
{
    // AProcesarExecute repeats this check on each run, so both actions follow the window's
    // presence without reopening the agenda.
    const bool ventana = AccionesLiquidaciones::HayVentanaLiquidacion();
    ANuevaLiquidacion->setEnabled(ventana);
    ANuevaLiquidacionPropietario->setEnabled(ventana);
}

void TFAgendaLiquidaciones::AConfigurarInformeExecute()
{
    {
        // The blocker keeps the date change from reaching the picker's listeners while the report
        // is still being configured; the braces end it right after. addMonths keeps the date
        // valid: 31 May gives the last day of February.
        const QSignalBlocker b(dtpFechaDesde);
        dtpFechaDesde->setDate(QDate::currentDate().addMonths(-3));
    }
    setWindowTitle(QStringLiteral("Liquidaciones por Propietario"));
    SetTitulo(QStringLiteral("Liquidaciones por Propietario"));
    TituloListado = QStringLiteral("Listado de liquidaciones");
    // Gives the template a query for all owners from the start; AProcesarExecute replaces it with
    // the one for the chosen owner.
    qInforme->Plantilla().SetSQL(AL::SQL(AL::Todos));
    DBSGInforme->SetColumnas({{QStringLiteral("Flag"), QStringLiteral(" "), 24},
                              {QStringLiteral("UltimaFecha"), QStringLiteral("Fecha"), 90, TTipoColumna::Fecha},
                              {QStringLiteral("Propietario"), QStringLiteral("Propietario"), 260},
                              {QStringLiteral("UltimaLiquidacion"), QStringLiteral("Ultima Liquidación"), 130},
                              {QStringLiteral("DescLiquidacion"), QStringLiteral("Estado liquidación"), 260},
                              {QStringLiteral("AlquileresActivos"), QStringLiteral("Alquileres Activos"), 110, TTipoColumna::Entero},
                              {QStringLiteral("TotalAdeudado"), QStringLiteral("Total Adeudado"), 110, TTipoColumna::Importe, false}});
    PTotales->setVisible(false);
    CamposBusqueda = AL::CamposBusqueda();
    DescripcionesBusqueda = AL::DescripcionesBusqueda();
    // first() needs a list that is not empty, so the rules must supply at least one search field.
    CampoBusqueda = CamposBusqueda.first();
}

int TFAgendaLiquidaciones::PropietarioElegido() const
{
    // currentData is invalid when the combo has no current entry.
    const QVariant v = CBPropietario->currentData();
    return v.isValid() ? v.toInt() : AL::Todos;
}

void TFAgendaLiquidaciones::AProcesarExecute()
{
    HabilitarNuevaLiquidacion();
    const int p = PropietarioElegido();
    // The text and the parameters are built from the same p, so they match each other. Both must
    // be in place before Abrir runs the query.
    qInforme->Plantilla().SetSQL(AL::SQL(p));
    AL::Parametros(qInforme->Plantilla(), dtpFechaDesde->date(), dtpFechaHasta->date(), p, m_hoy, seDiaVto->value());
    Abrir();
}

int TFAgendaLiquidaciones::FilaElegida() const
{
    const int fila = DBSGInforme->FilaActual();
    // The grid's row counts only while the query has rows. Callers test for a negative value
    // before using it.
    return qInforme->EstaVacia() ? -1 : fila;
}
// There is no range check here or in Nombre: pass only a row of 0 or more obtained from
// FilaElegida.
int TFAgendaLiquidaciones::IdPropietario(int fila) const { return qInforme->Valor(fila, QStringLiteral("idPropietario")).toInt(); }
QString TFAgendaLiquidaciones::Nombre(int fila) const { return qInforme->Valor(fila, QStringLiteral("Propietario")).toString(); }

void TFAgendaLiquidaciones::AVerDetallesExecute()
{
    const int fila = FilaElegida();
    if (fila < 0) {
        Mensajes::Informacion(AL::MensajeSinPropietario());
        return;
    }
    GuardarPosicion(DBSGInforme);
    TFHistorialLiquidaciones d(this);
    d.Inicializar(IdPropietario(fila), Nombre(fila), dtpFechaDesde->date(), dtpFechaHasta->date());
    d.exec();
    RestaurarPosicion(DBSGInforme);
}

void TFAgendaLiquidaciones::ANuevaLiquidacionExecute()
{
    // A disabled action does not trigger, but this method is public and can be called directly, so
    // the state is tested again.
    if (!ANuevaLiquidacion->isEnabled()) return;
    // The owner of the row the user stands on, who may still be changed.
    const int fila = FilaElegida();
    // Without a row it goes on with owner 0 instead of stopping, unlike the row command below. The
    // callback reloads the agenda and reports whether it has rows.
    AccionesLiquidaciones::NuevaLiquidacionConRecaudadoras(this, fila < 0 ? 0 : IdPropietario(fila), [this] {
        AProcesarExecute();
        return !qInforme->EstaVacia();
    });
}

void TFAgendaLiquidaciones::ANuevaLiquidacionPropietarioExecute()
{
    if (!ANuevaLiquidacionPropietario->isEnabled()) return;
    const int fila = FilaElegida();
    if (fila < 0) {
        Mensajes::Informacion(AL::MensajeSinPropietarioNueva());
        return;
    }
    // The id is read before the call, so the reload inside the callback cannot switch the
    // operation to another owner.
    AccionesLiquidaciones::NuevaLiquidacion(this, IdPropietario(fila), [this] {
        AProcesarExecute();
        return !qInforme->EstaVacia();
    });
}

void TFAgendaLiquidaciones::AAlarmasExecute()
{
    const int fila = FilaElegida();
    if (fila < 0) {
        Mensajes::Informacion(AL::MensajeSinPropietario());
        return;
    }
    RegistroVentanas::AbrirDialogo(DialogosPropietarios::AlarmasDeLiquidacion, this, {IdPropietario(fila), Nombre(fila)});
}

void TFAgendaLiquidaciones::ADetallesPropietarioExecute()
{
    if (!ADetallesPropietario->isEnabled()) return;
    const int fila = FilaElegida();
    if (fila < 0) {
        Mensajes::Informacion(AL::MensajeSinPropietarioNueva());
        return;
    }
    // The position is saved before the dialog and restored after the possible reload, so the user
    // returns to the same place in the grid.
    GuardarPosicion(DBSGInforme);
    const auto r = RegistroVentanas::AbrirDialogo(DialogosClientes::PersonaABM, this,
                                                  {TModoPersonaABM::Modificacion, IdPropietario(fila), QStringLiteral("Propietario")});
    // An empty result means there is nothing new to show, so the query is not repeated.
    if (r) AProcesarExecute();
    RestaurarPosicion(DBSGInforme);
}

void TFAgendaLiquidaciones::ADeudaPropietarioExecute()
{
    const int fila = FilaElegida();
    if (fila < 0) return;
    RegistroVentanas::AbrirDialogo(DialogosPropietarios::DetalleDuedaPropietario, this, {IdPropietario(fila), Nombre(fila), 0});
}

void TFAgendaLiquidaciones::AImprimirExecute()
{
    // No query is run here: the listing is built from qInforme as it was last opened.
    Impresion::ConAvisoDeError([this] {
        TFImpresionAgendaLiquidaciones imp(qInforme, {1, 2, 3, 4, 5});
        imp.SetPeriodo(dtpFechaDesde->date(), dtpFechaHasta->date());
        Impresion::VistaPrevia(imp.Preparar(), this);
    });
}
