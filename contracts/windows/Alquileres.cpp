/*
 * Builds the contract list window: a filtered grid of contracts on top and the payments of the
 * current contract below. Each load goes through AProcesarExecute, which writes Filtro into the
 * query template and opens it; qInformeAfterOpen then sets the count, the enabled actions and the
 * payments, and a change of current row reloads the payments alone. The actions share one pattern:
 * read the current row through ValorActual, stop if there is none, open a registered dialog or
 * call a rule, then reload. The constructor must create the actions before the toolbar and menu,
 * which take their pointers.
 */
#include "contracts/windows/Alquileres.h"
#include "base/Fallos.h"
#include "widgets/Escritura.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/EstadoConexion.h"
#include "session/Globales.h"
#include "widgets/ControlSkin.h"
#include "widgets/Impresion.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"
#include "contracts/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include "contracts/windows/AlquileresImp.h"
#include "contracts/windows/FiltrosAlquileres.h"
#include "contracts/windows/FiltrosImpresionAlquileres.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Alquileres;

namespace {
using namespace DialogosContratos;
// Keys of the dialogs in the window registry. The same key decides whether an action is enabled
// and opens the dialog, so both uses must change together.
constexpr auto Editor = AlquilerABM;
constexpr auto Hub = DialogosPosteriores::PagosAlquiler;
constexpr auto DialogoCancelar = CancelarContrato;
constexpr auto DialogoHistorial = HistorialRenegociaciones;
constexpr auto DialogoDiaVto = ModificarDiaVtoContrato;
constexpr auto DialogoAlarmas = AlarmasDeAlquiler;
// Prefix for the messages of a failed delete, archive or cancel. It is filled during static
// initialisation, so the function behind it must not need the application object.
const QString ErrorOperacion = FalloDeOperacion();

// The state icons are drawn by the program: a rounded square of the state's colour.
QIcon IconoEstado(TEstadoFila estado)
{
    // Built on the first call and kept afterwards. It has to stay inside the function, because a
    // QPixmap cannot be created before the GUI application exists.
    static const QHash<int, QIcon> iconos = [] {
        QHash<int, QIcon> h;
        const QList<QPair<TEstadoFila, QColor>> colores{{TEstadoFila::AlDia, QColor(0, 160, 0)},
                                                        {TEstadoFila::ConDeuda, QColor(220, 0, 0)},
                                                        {TEstadoFila::Finalizado, QColor(0, 0, 220)}};
        for (const auto &[e, c] : colores) {
            QPixmap p(16, 16);
            p.fill(Qt::transparent);
            QPainter pintor(&p);
            pintor.setRenderHint(QPainter::Antialiasing);
            pintor.setBrush(c);
            pintor.setPen(c.darker());
            // The outline is one pixel wide and centred on the edge: a square from 1.5 to 14.5
            // paints from 1 to 15, which leaves a clear pixel on each side of the 16.
            pintor.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
            h.insert(int(e), QIcon(p));
        }
        return h;
    }();
    // A state without an entry in the table gives a null icon, which draws nothing.
    return iconos.value(int(estado));
}

QColor ColorDe(TColorFila c)
{
    // There is no default branch, so the compiler can warn when a colour is added to the enum.
    // Green leaves the switch and shares the final return, which also gives any other value a
    // result.
    switch (c) {
    case TColorFila::Azul: return QColor(0, 0, 255);
    case TColorFila::Rojo: return QColor(255, 0, 0);
    case TColorFila::Verde: break;
    }
    return QColor(0, 128, 0);
}

QLabel *Rotulo(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
}

TFAlquileres::TFAlquileres(QWidget *parent) : TFFormBaseInforme(parent)
{
    // The session options only seed the filter. From here on Filtro is the one record that the
    // list, the payments and the printout read, and AFiltrarExecute replaces it whole.
    Filtro = FiltroInicial(Sesion::FiltroInicialMesesVencimiento, Sesion::FiltroInicialConDeuda);
    // The contracts of every date: the report base's range, totals and
    // process button do not apply here.
    if (auto *rango = dtpFechaDesde->parentWidget()) rango->hide();
    PTotales->hide();
    TB_Procesar->hide();
    AAgregar = CrearAccion(this, QStringLiteral("Nuevo Contrato"), {}, [this] { AAgregarExecute(); });
    AModificar = CrearAccion(this, QStringLiteral("Modificar"), {}, [this] { AModificarExecute(); });
    // The only action created here with a key of its own; the others pass an empty shortcut list.
    AEliminar = CrearAccion(this, QStringLiteral("Eliminar"), {Qt::Key_Delete}, [this] { AEliminarExecute(); });
    APagosDelAlquiler = CrearAccion(this, QStringLiteral("Detalle de pagos del Contrato"), {}, [this] { APagosDelAlquilerExecute(); });
    AVerDetalle = CrearAccion(this, QStringLiteral("Detalle del Contrato"), {}, [this] { AVerDetalleExecute(); });
    AArchivarContrato = CrearAccion(this, QStringLiteral("Archivar Contrato ( No aparecerá en el listado )"), {},
                                    [this] { AArchivarContratoExecute(); });
    ACancelarContrato = CrearAccion(this, QStringLiteral("Cancelar Contrato"), {}, [this] { ACancelarContratoExecute(); });
    ARenovarContrato = CrearAccion(this, QStringLiteral("Renovar Contrato"), {}, [this] { ARenovarContratoExecute(); });
    AFiltrar = CrearAccion(this, QStringLiteral("Filtrar"), {}, [this] { AFiltrarExecute(); });
    ARenegociar = CrearAccion(this, QStringLiteral("Renegociación del Contrato"), {}, [this] { ARenegociarExecute(); });
    AModificarDiaVto = CrearAccion(this, QStringLiteral("Modificar día de vencimiento"), {}, [this] { AModificarDiaVtoExecute(); });
    AAlarmas = CrearAccion(this, QStringLiteral("Alarmas del Alquiler"), {}, [this] { AAlarmasExecute(); });
    // The renegotiation and alarm actions are not in this list: AplicarSoloLectura also leaves
    // them enabled in read-only mode when there is a row and their dialog is registered.
    Escritura::Marcar({AAgregar, AModificar, AEliminar, AArchivarContrato, ACancelarContrato, ARenovarContrato, AModificarDiaVto});
    // AGuardar is a second name for the base form's PDF action, not a new object, so the text set
    // here changes that action wherever it appears.
    AGuardar = AGuardarPDF;
    AGuardar->setText(QStringLiteral("Guardar"));
    Escritura::NoEscribe(AGuardar); // the listing as a PDF file
    AAyuda->setVisible(true);
    connect(AAyuda, &QAction::triggered, this, [this] { MostrarAyuda(QStringLiteral("ALQ01")); });
    CrearBarra();
    CrearPagos();
    CrearMenu();
    Pintar();
    connect(DBSGInforme, &QAbstractItemView::doubleClicked, this, [this] { APagosDelAlquilerExecute(); });
}

// Puts the toolbar, the warning and the heading at positions 0, 1 and 2 of the body, which pushes
// the base form's own content down. The body's layout must be a QVBoxLayout, since the insertions
// go through that cast.
void TFAlquileres::CrearBarra()
{
    auto *barra = new QToolBar(Cuerpo());
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addAction(AAgregar);
    barra->addSeparator();
    barra->addActions({AModificar, AEliminar});
    barra->addSeparator();
    barra->addAction(APagosDelAlquiler);
    barra->addSeparator();
    barra->addActions({AFiltrar, AImprimir, AGuardar, AShowBusqueda});
    auto *raiz = qobject_cast<QVBoxLayout *>(Cuerpo()->layout());
    raiz->insertWidget(0, barra);
    PAviso = Rotulo(QString(), Cuerpo());
    PAviso->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    // Stays hidden until AProcesarExecute finds that the filter has a warning to show.
    PAviso->hide();
    raiz->insertWidget(1, PAviso);
    raiz->insertWidget(2, Rotulo(QStringLiteral("CONTRATOS DE ALQUILER"), Cuerpo()));
}

// Adds the lower half of the window: footer, heading, and a container where the payments grid and
// the label for no payments take turns. It also connects the contract grid's row change to
// AbrirPagos.
void TFAlquileres::CrearPagos()
{
    auto *raiz = qobject_cast<QVBoxLayout *>(Cuerpo()->layout());
    // Under the contracts: the count, the legend, then the payments.
    auto *pie = new QHBoxLayout;
    lbCantidad = new QLabel(Cuerpo());
    pie->addWidget(lbCantidad);
    // A count that failed shows the rows read, as before it was asked.
    connect(qInforme, &TConsultaLista::Contadas, this,
            [this](int cantidad) { MostrarCantidad(cantidad >= 0 ? cantidad : qInforme->FilasLeidas()); });
    pie->addStretch(1);
    pie->addWidget(new QLabel(QStringLiteral("Estados:"), Cuerpo()));
    // The legend takes its icons from IconoEstado, the same source as the grid's first column, so
    // the two cannot drift apart.
    for (const auto &[e, texto] : QList<QPair<TEstadoFila, QString>>{{TEstadoFila::AlDia, QStringLiteral("Al día")},
                                                                      {TEstadoFila::ConDeuda, QStringLiteral("Con deuda")},
                                                                      {TEstadoFila::Finalizado, QStringLiteral("Finalizado")}}) {
        auto *icono = new QLabel(Cuerpo());
        icono->setPixmap(IconoEstado(e).pixmap(16, 16));
        pie->addWidget(icono);
        pie->addWidget(new QLabel(texto, Cuerpo()));
    }
    // Positions are counted from the contract grid's container. If that sits at 3, the footer goes
    // to 4, the heading to 5 and the payments to 6. The container must be a direct item of this
    // layout: otherwise indexOf gives -1 and everything lands at the top.
    int indice = raiz->indexOf(DBSGInforme->parentWidget()) + 1;
    raiz->insertLayout(indice++, pie);
    raiz->insertWidget(indice++, Rotulo(QStringLiteral("PAGOS REGISTRADOS DEL ALQUILER"), Cuerpo()));
    auto *contenedor = new QWidget(Cuerpo());
    auto *g = new QGridLayout(contenedor);
    g->setContentsMargins(0, 0, 0, 0);
    qPagos = new TConsultaLista(this);
    qPagos->Plantilla().SetSQL(SQLPagos());
    DBSGPagos = new TDBSortGrid(contenedor);
    DBSGPagos->setModel(qPagos);
    LSinPagos = new QLabel(QStringLiteral("No se registran pagos para el alquiler seleccionado"), contenedor);
    LSinPagos->setAlignment(Qt::AlignCenter);
    // Label and grid share cell 0,0 of the layout. AbrirPagos shows exactly one of them, so the
    // area does not jump when the row changes.
    g->addWidget(LSinPagos, 0, 0);
    g->addWidget(DBSGPagos, 0, 0);
    raiz->insertWidget(indice, contenedor, 1);
    // "Pagado el: dd/mm/aaaa" whole, also in the current row's bold.
    QFont negrita = DBSGPagos->font();
    negrita.setBold(true);
    // The column shows a text composed while painting, so its width is measured from a sample of
    // that text with a two-digit day and month, and is never below 140.
    const int anchoPagado = std::max(140, AnchoDeTitulo(QFontMetrics(negrita), TextoPagadoAlPropietario(QDate(2000, 12, 31))));
    qPagos->SetColumnas({{QStringLiteral("fecha"), QStringLiteral("Fecha"), 80, TTipoColumna::Fecha},
                         {QStringLiteral("NroPago"), QStringLiteral("Nro Pago"), 60, TTipoColumna::Entero},
                         {QStringLiteral("De"), QStringLiteral("De"), 40, TTipoColumna::Entero},
                         {QStringLiteral("NroMesPagado"), QStringLiteral("Mes del Pago"), 90, TTipoColumna::Texto},
                         {QStringLiteral("AnioPagado"), QStringLiteral("Año"), 50, TTipoColumna::Entero},
                         {QStringLiteral("TotalACobrar"), QStringLiteral("Total a Cobrar"), 100, TTipoColumna::Importe},
                         {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 90, TTipoColumna::Importe},
                         {QStringLiteral("Moneda"), QStringLiteral("Moneda"), 80},
                         {QStringLiteral("fechaPagoPropietario"), QStringLiteral("Pagado al Propietario"), anchoPagado, TTipoColumna::Texto},
                         {QStringLiteral("HonorariosFacturados"), QStringLiteral("Honorarios Facturados"), 90},
                         {QStringLiteral("NroReciboInq"), QStringLiteral("Nro de Recibo Inq"), 110},
                         {QStringLiteral("NroReciboProp"), QStringLiteral("Nro de Recibo Prop."), 110}});
    DBSGPagos->SetColumnas(qPagos->Columnas());
    // Replaces the text of the columns for which TextoDePago returns one; an empty result leaves
    // the text the grid already had. The inner function lets the rule read other fields of the
    // same row.
    DBSGPagos->ColorearCelda = [this](const QModelIndex &i, QStyleOptionViewItem &o) {
        const auto texto = TextoDePago(qPagos->CampoDeColumna(i.column()), [&](const QString &c) { return qPagos->Valor(i.row(), c); },
                                       QDate::currentDate());
        if (texto) o.text = *texto;
    };
    // A double click on a payment opens the hub of the whole contract; the payment clicked is not
    // passed on.
    connect(DBSGPagos, &QAbstractItemView::doubleClicked, this, [this] { APagosDelAlquilerExecute(); });
    DBSGPagos->setContextMenuPolicy(Qt::CustomContextMenu);
    // The payments grid reuses the contract grid's menu, so its actions apply to the current
    // contract. The position arrives in viewport coordinates and must be mapped from the viewport.
    connect(DBSGPagos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PMGrilla->popup(DBSGPagos->viewport()->mapToGlobal(p)); });
    DBSGPagos->hide();
    // The connection belongs to the selection model the grid has now. Giving the grid another
    // model later would replace that object, and the payments would stop following the row.
    connect(DBSGInforme->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { AbrirPagos(); });
}

void TFAlquileres::CrearMenu()
{
    // Everything is inserted before the menu's first existing action, so the contract actions come
    // first in the order written. With an empty menu this is null, and Qt then appends, which
    // gives the same order.
    QAction *primera = PMGrilla->actions().value(0);
    PMGrilla->insertActions(primera, {APagosDelAlquiler, AVerDetalle});
    PMGrilla->insertSeparator(primera);
    PMGrilla->insertActions(primera, {AAgregar, AModificar, AEliminar});
    PMGrilla->insertSeparator(primera);
    PMGrilla->insertActions(primera, {ARenegociar, AModificarDiaVto, AAlarmas});
    PMGrilla->insertSeparator(primera);
    PMGrilla->insertActions(primera, {AArchivarContrato, ACancelarContrato, ARenovarContrato});
    PMGrilla->insertSeparator(primera);
    // Shown in bold, and the same action that a double click runs.
    PMGrilla->setDefaultAction(APagosDelAlquiler);
    connect(PMGrilla, &QMenu::aboutToShow, this, [this] { AplicarReglaPopup(); });
}

void TFAlquileres::Pintar()
{
    // Runs for every cell painted, so it must stay cheap and free of queries. The row's texts,
    // state and colour come from one VistaDeFila call, which keeps the columns consistent with
    // each other.
    DBSGInforme->ColorearCelda = [this](const QModelIndex &i, QStyleOptionViewItem &o) {
        const TVistaFila v = VistaDeFila(qInforme->Fila(i.row()), QDate::currentDate());
        const QString campo = qInforme->CampoDeColumna(i.column());
        if (campo == QLatin1String("VencimientoContrato")) o.text = v.fechaFin;
        else if (campo == QLatin1String("duracionContrato")) o.text = v.duracion;
        else if (campo == QLatin1String("ProxVto")) o.text = v.proxVto;
        else if (campo == QLatin1String("iconoEstado")) {
            o.icon = IconoEstado(v.estado);
            // The icon follows the row height less two pixels: a 20 pixel row gives 18 by 18.
            o.decorationSize = QSize(o.rect.height() - 2, o.rect.height() - 2);
            // Without this flag the style ignores the icon set above.
            o.features |= QStyleOptionViewItem::HasDecoration;
            o.text.clear();
        }
        // The state colours are left off the current row, and off selected rows while the grid has
        // the focus, so the highlight stays readable. Without the focus, a selected row that is
        // not current gets its state colour again.
        const bool elegida = DBSGInforme->hasFocus() && DBSGInforme->selectionModel()->isRowSelected(i.row(), {});
        if (!elegida && i.row() != DBSGInforme->FilaActual()) {
            o.palette.setColor(QPalette::Text, ColorDe(v.color));
            o.backgroundBrush = ControlSkin::Colores().DBGRID_FONDO;
        }
    };
}

void TFAlquileres::AConfigurarInformeExecute()
{
    setWindowTitle(QStringLiteral("Listado de Alquileres"));
    SetTitulo(QStringLiteral("Listado de Alquileres"));
    TituloListado = QStringLiteral("Listado de alquileres");
    // Prepares the query template once; AProcesarExecute later applies the filter to this same
    // template on each load.
    PrepararLista(qInforme->Plantilla());
    // The first column is no result column: it shows the state icon.
    DBSGInforme->SetColumnas({{QStringLiteral("iconoEstado"), SinTitulo, 28},
                              {QStringLiteral("fecha"), QStringLiteral("Fecha Inicio"), 85, TTipoColumna::Fecha},
                              {QStringLiteral("VencimientoContrato"), QStringLiteral("Fecha Fin"), 85, TTipoColumna::Fecha},
                              {QStringLiteral("DescripcionInterna"), QStringLiteral("Descripción Inmueble"), 280},
                              {QStringLiteral("codigo"), QStringLiteral("Cod. Inmueble"), 80, TTipoColumna::Texto, false},
                              {QStringLiteral("TipoInmueble"), QStringLiteral("Tipo de Inmueble"), 100, TTipoColumna::Texto, false},
                              {QStringLiteral("direccion"), QStringLiteral("Dirección"), 160, TTipoColumna::Texto, false},
                              {QStringLiteral("Inquilino"), QStringLiteral("Inquilino"), 170},
                              {QStringLiteral("Propietario"), QStringLiteral("Propietario"), 170},
                              {QStringLiteral("ProxVto"), QStringLiteral("Prox. Vto."), 85, TTipoColumna::Fecha},
                              {QStringLiteral("numCarpeta"), QStringLiteral("Nº de Carpeta"), 80, TTipoColumna::Entero},
                              {QStringLiteral("duracionContrato"), QStringLiteral("Duración Contrato"), 100, TTipoColumna::Texto},
                              {QStringLiteral("ProxMontoAlq"), QStringLiteral("Prox. Monto Alq."), 100, TTipoColumna::Importe, false}});
    DBSGInforme->defaultOrder = QStringLiteral("fecha");
    LSinRegistros->setText(QStringLiteral("No se encontraron alquileres"));
    CamposBusqueda = Alquileres::CamposBusqueda();
    DescripcionesBusqueda = Alquileres::DescripcionesBusqueda();
    // The user's search field and column order are optional comforts: if reading either fails, the
    // error is shown and the window still opens. A failure in the columns also resets the search
    // field to the default.
    try {
        CampoBusqueda = CampoBusquedaDelUsuario(UsuarioActual.idUsuario, OpcionesEmpresa.configurarBuscadorEntidad);
        AplicarColumnasDelUsuario();
    } catch (const EZupel &e) {
        CampoBusqueda = CampoPorDefecto();
        Mensajes::Error(e.Mensaje());
    }
}

// Must run after SetColumnas, because the moves are asked for with the header's current number of
// sections.
void TFAlquileres::AplicarColumnasDelUsuario()
{
    QHeaderView *h = DBSGInforme->horizontalHeader();
    for (const auto &[columna, posicion] :
         MovimientosDeColumnas(UsuarioActual.idUsuario, OpcionesEmpresa.configurarColumnasEntidad, h->count()))
        h->moveSection(h->visualIndex(columna), posicion);
}

void TFAlquileres::AProcesarExecute()
{
    // Closes the payments first, so those of the former row do not stay open while the contracts
    // are read again.
    qPagos->Cerrar();
    // Applied on each load with today's date, so a window left open overnight filters by the new
    // day at its next reload.
    Alquileres::AplicarFiltro(qInforme->Plantilla(), Filtro, UsuarioActual.idEmpresa, QDate::currentDate());
    const QString aviso = TextoAviso(Filtro);
    PAviso->setText(aviso);
    PAviso->setVisible(!aviso.isEmpty());
    Abrir();
}

void TFAlquileres::qInformeAfterOpen()
{
    TFFormBaseInforme::qInformeAfterOpen();
    // A list longer than its first page is counted in the list's thread:
    // the rows show at once, whatever the agency holds, and the count
    // follows.
    if (qInforme->canFetchMore()) {
        // Said while it runs, so a bare label is never taken for no rows.
        lbCantidad->setText(QStringLiteral("Contratos filtrados: contando…"));
        qInforme->ContarAparte();
    } else {
        // With nothing left to fetch, the rows read are the full count, and no counting query is
        // needed.
        MostrarCantidad(qInforme->FilasLeidas());
    }
    // Must follow the opening, since several actions depend on whether the list has rows.
    AplicarSoloLectura();
    // Called explicitly because an empty list makes no row current, and the payments area must
    // still be brought up to date.
    AbrirPagos();
}

void TFAlquileres::MostrarCantidad(int cantidad)
{
    lbCantidad->setText(QStringLiteral("Contratos filtrados: %1").arg(cantidad));
}

// Reloads the payments of the current contract, or closes them when there is none, and then
// chooses between the grid and the label from the state of the query.
void TFAlquileres::AbrirPagos()
{
    const QVariant id = ValorActual(QStringLiteral("idAlquiler"));
    if (!id.isValid()) {
        qPagos->Cerrar();
    } else {
        qPagos->Plantilla().SetParametro(QStringLiteral("idAlquiler"), id);
        // The payments obey the same filter record as the contracts, so both halves of the window
        // must be reloaded after Filtro changes.
        AplicarFiltroPagos(qPagos->Plantilla(), Filtro, QDate::currentDate());
        try {
            qPagos->Abrir();
        } catch (const EZupel &e) {
            Mensajes::Error(e.Mensaje());
        }
    }
    const bool hay = qPagos->Activa() && !qPagos->EstaVacia();
    DBSGPagos->setVisible(hay);
    LSinPagos->setVisible(!hay);
    // The De column is hidden for contracts whose sinLimite is 1. This needs a current row, hence
    // the test on the id.
    if (id.isValid())
        DBSGPagos->setColumnHidden(qPagos->ColumnaDeCampo(QStringLiteral("De")), ValorActual(QStringLiteral("sinLimite")).toInt() == 1);
}

// Callers use isValid() to ask whether there is a current row. That only works because a column
// without a value in an existing row comes back as a valid variant holding a null string.
QVariant TFAlquileres::ValorActual(const QString &campo) const
{
    const int fila = DBSGInforme->FilaActual();
    if (!qInforme->Activa() || qInforme->EstaVacia() || fila < 0) return {};
    const QVariant v = qInforme->Valor(fila, campo);
    return v.isValid() ? v : QVariant(QString());
}

// Sets the actions from what holds for the whole list: read-only mode, presence of rows and
// registered dialogs. Archive, cancel and renew do not look at the rows here, so their methods
// check the row themselves.
void TFAlquileres::AplicarSoloLectura()
{
    const bool lectura = Sesion::ModoLectura;
    const bool hay = qInforme->Activa() && !qInforme->EstaVacia();
    const bool editor = RegistroVentanas::DialogoRegistrado(Editor);
    AAgregar->setEnabled(!lectura && editor);
    AModificar->setEnabled(!lectura && hay && editor);
    AEliminar->setEnabled(!lectura && hay);
    AArchivarContrato->setEnabled(!lectura);
    ACancelarContrato->setEnabled(!lectura && RegistroVentanas::DialogoRegistrado(DialogoCancelar));
    ARenovarContrato->setEnabled(!lectura && editor);
    AVerDetalle->setEnabled(editor);
    // The payments hub comes with the tenant collections.
    APagosDelAlquiler->setEnabled(RegistroVentanas::DialogoRegistrado(Hub));
    ARenegociar->setEnabled(hay && RegistroVentanas::DialogoRegistrado(DialogoHistorial));
    AModificarDiaVto->setEnabled(!lectura && hay && RegistroVentanas::DialogoRegistrado(DialogoDiaVto));
    AAlarmas->setEnabled(hay && RegistroVentanas::DialogoRegistrado(DialogoAlarmas));
}

void TFAlquileres::AplicarReglaPopup()
{
    // Sets the base state first. The detail and payments actions are not touched again below and
    // keep the value given here.
    AplicarSoloLectura();
    const QVariant activo = ValorActual(QStringLiteral("activo"));
    // The second argument says whether there is a row, the third whether its contract is active. A
    // row whose activo is 0 gives true and false.
    const THabilitacion h = Habilitacion(Sesion::ModoLectura, activo.isValid(), activo.isNull() || activo.toInt() != 0);
    const bool editor = RegistroVentanas::DialogoRegistrado(Editor);
    AAgregar->setEnabled(h.agregar && editor);
    AModificar->setEnabled(h.modificar && editor);
    AEliminar->setEnabled(h.eliminar);
    AArchivarContrato->setEnabled(h.archivar);
    ACancelarContrato->setEnabled(h.cancelar && RegistroVentanas::DialogoRegistrado(DialogoCancelar));
    ARenovarContrato->setEnabled(h.renovar && editor);
    // The history of an ended contract stays readable; its due day and its
    // alarms change only while it runs, and never on the read-only server.
    const bool activoFila = activo.isValid() && (activo.isNull() || activo.toInt() != 0);
    ARenegociar->setEnabled(activo.isValid() && RegistroVentanas::DialogoRegistrado(DialogoHistorial));
    AModificarDiaVto->setEnabled(!Sesion::ModoLectura && activoFila && RegistroVentanas::DialogoRegistrado(DialogoDiaVto));
    AAlarmas->setEnabled(activo.isValid() && RegistroVentanas::DialogoRegistrado(DialogoAlarmas));
}

// The position must be saved before the reload, which replaces the rows, and restored after it.
void TFAlquileres::RecargarEnLaFila()
{
    GuardarPosicion(DBSGInforme);
    AProcesarExecute();
    RestaurarPosicion(DBSGInforme);
}

// Returns 0 only when the dialog gave no answer. An accepted dialog gives at least 1, even if its
// answer carries an id of 0, so callers can test the result as a yes or no.
int TFAlquileres::AbrirEditor(const TInicioAlquilerABM &inicio)
{
    const auto respuesta = RegistroVentanas::AbrirDialogo(Editor, this, inicio);
    if (!respuesta) return 0;
    return std::max(1, respuesta->idAlquiler);
}

void TFAlquileres::AbrirHub(int idAlquiler)
{
    const auto respuesta = RegistroVentanas::AbrirDialogo(Hub, this, {.idAlquiler = idAlquiler});
    // Closing the hub without changes leaves the list alone, which spares a query and keeps the
    // rows in place.
    if (respuesta && respuesta->huboCambios) RecargarEnLaFila();
}

void TFAlquileres::AAgregarExecute()
{
    const int id = AbrirEditor({});
    if (!id) return;
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se generó correctamente el nuevo contrato de alquiler."));
    // Uses the id the editor returned, not the current row: the new contract need not be selected
    // after the reload, nor pass the current filter.
    AbrirHub(id);
}

void TFAlquileres::AModificarExecute()
{
    const QVariant id = ValorActual(QStringLiteral("idAlquiler"));
    if (!id.isValid()) return;
    // With payments the property, tenant and duration can no longer change.
    const TInicioAlquilerABM inicio{
        .modo = TModoAlquilerABM::Modificacion, .idAlquiler = id.toInt(), .bloquearPartes = TieneAlgunPago(id.toInt())};
    // Saved before the editor opens and restored whether or not it was accepted. On acceptance the
    // reload goes in between, so the user returns to the same place before the message appears.
    GuardarPosicion(DBSGInforme);
    const bool guardado = AbrirEditor(inicio) != 0;
    if (guardado) AProcesarExecute();
    RestaurarPosicion(DBSGInforme);
    if (guardado) MensajeInformacion(QStringLiteral("Se modificó correctamente el contrato de alquiler."));
}

void TFAlquileres::AVerDetalleExecute()
{
    const QVariant id = ValorActual(QStringLiteral("idAlquiler"));
    if (!id.isValid()) return;
    RegistroVentanas::AbrirDialogo(Editor, this, {.modo = TModoAlquilerABM::Detalle, .idAlquiler = id.toInt()});
}

void TFAlquileres::APagosDelAlquilerExecute()
{
    // Double clicks on both grids call this method directly and bypass the action, so its enabled
    // state has to be checked here.
    if (!APagosDelAlquiler->isEnabled()) return;
    const QVariant id = ValorActual(QStringLiteral("idAlquiler"));
    if (!id.isValid()) {
        MensajeInformacion(QStringLiteral("No se seleccionó ningún alquiler."));
        return;
    }
    AbrirHub(id.toInt());
}

void TFAlquileres::AEliminarExecute()
{
    const QVariant id = ValorActual(QStringLiteral("idAlquiler"));
    if (!id.isValid()) return;
    try {
        // Checked before asking, so the user is not made to confirm a deletion that would be
        // refused. The success message is reached only if EliminarAlquiler returns without
        // throwing.
        if (TieneAlgunPago(id.toInt())) {
            MensajeInformacion(MsgConPagos);
            return;
        }
        if (!Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR el Alquiler seleccionado ?"))) return;
        EliminarAlquiler(id.toInt());
    } catch (const EZupel &e) {
        MensajeAdvertencia(ErrorOperacion + e.Mensaje());
        return;
    }
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se eliminó correctamente el contrato de alquiler."));
}

void TFAlquileres::AArchivarContratoExecute()
{
    const QVariant id = ValorActual(QStringLiteral("idAlquiler"));
    if (!id.isValid()) return;
    const QVariant activo = ValorActual(QStringLiteral("activo"));
    // Only a contract whose activo reads 0 goes on to the confirmation; a 1, for example, stops
    // here with a message.
    if (activo.isNull() || activo.toInt() != 0) {
        MensajeInformacion(MsgArchivarActivo);
        return;
    }
    if (!Confirmar(QStringLiteral("¿ Realmente desea ARCHIVAR el Contrato de Alquiler seleccionado ?"))) return;
    try {
        ArchivarAlquiler(id.toInt());
    } catch (const EZupel &e) {
        MensajeAdvertencia(ErrorOperacion + e.Mensaje());
        return;
    }
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se Archivó correctamente el contrato de alquiler.\nPara volver a visualizarlo utilice la opción Filtrar."));
}

void TFAlquileres::ACancelarContratoExecute()
{
    const QVariant id = ValorActual(QStringLiteral("idAlquiler"));
    if (!id.isValid()) return;
    // The dialog gathers the date and the reason; the list writes them.
    const auto respuesta = RegistroVentanas::AbrirDialogo(DialogoCancelar, this, {.idAlquiler = id.toInt(), .soloDatos = true});
    if (!respuesta) return;
    try {
        CancelarAlquiler(id.toInt(), respuesta->fecha, respuesta->motivo);
    } catch (const EZupel &e) {
        MensajeAdvertencia(ErrorOperacion + e.Mensaje());
        return;
    }
    MensajeInformacion(QStringLiteral("Se canceló correctamente el contrato de alquiler."));
    AProcesarExecute();
}

void TFAlquileres::ARenovarContratoExecute()
{
    const QVariant id = ValorActual(QStringLiteral("idAlquiler"));
    if (!id.isValid()) return;
    // A renewal opens the editor as a new contract does, with no mode or contract id given, but
    // with the property code and tenant of the current row. Nothing is written here to the former
    // contract.
    const int nuevo = AbrirEditor({.codigoInmueble = ValorActual(QStringLiteral("codigo")).toString(),
                                   .idInquilino = ValorActual(QStringLiteral("idInquilino")).toInt()});
    if (!nuevo) return;
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se renovó correctamente el contrato de alquiler."));
    AbrirHub(nuevo);
}

// Common frame for the dialogs of one contract. The position is saved before the dialog and
// restored after it in every case, while the reload happens only if abrir reports a change or the
// caller demands it.
void TFAlquileres::AbrirDialogoDelContrato(const std::function<bool(int idAlquiler)> &abrir, bool recargarSiempre)
{
    const QVariant id = ValorActual(QStringLiteral("idAlquiler"));
    if (!id.isValid()) {
        MensajeInformacion(QStringLiteral("No se seleccionó ningún alquiler."));
        return;
    }
    GuardarPosicion(DBSGInforme);
    const bool cambio = abrir(id.toInt());
    if (cambio || recargarSiempre) AProcesarExecute();
    RestaurarPosicion(DBSGInforme);
}

void TFAlquileres::ARenegociarExecute()
{
    // The history window only closes: a negotiation made there changed the
    // terms whatever its answer, so the list reloads.
    AbrirDialogoDelContrato([this](int id) {
        return RegistroVentanas::AbrirDialogo(DialogoHistorial, this, {id, Sesion::ModoLectura}).has_value();
    }, true);
}

void TFAlquileres::AModificarDiaVtoExecute()
{
    // Any answer from the dialog counts as a change and reloads the list; dismissing it gives no
    // value and skips the reload.
    AbrirDialogoDelContrato([this](int id) { return RegistroVentanas::AbrirDialogo(DialogoDiaVto, this, {id}).has_value(); });
}

void TFAlquileres::AAlarmasExecute()
{
    AbrirDialogoDelContrato([this](int id) { return RegistroVentanas::AbrirDialogo(DialogoAlarmas, this, {.idAlquiler = id}).has_value(); });
}

void TFAlquileres::AFiltrarExecute()
{
    try {
        TFFiltrosAlquileres d(this);
        d.Inicializar(Filtro);
        if (d.exec() != QDialog::Accepted) return;
        // Filtro is replaced only on acceptance. Cancelling, or an error while the dialog is
        // prepared, keeps the former filter and does not reload.
        Filtro = d.Filtro;
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
        return;
    }
    AProcesarExecute();
}

void TFAlquileres::AImprimirExecute()
{
    // The printout is built from the query of the open list, so without one there is nothing to
    // print.
    if (!qInforme->Activa()) return;
    TFFiltrosImpresionAlquileres opciones(this);
    if (opciones.exec() != QDialog::Accepted) return;
    const bool detalle = opciones.chkDetallePagos->isChecked();
    Impresion::ConAvisoDeError([&] {
        // Read once and given to both the reader and the listing, so they agree on the day even if
        // printing crosses midnight.
        const QDate hoy = QDate::currentDate();
        // The listing takes ownership of the reader, which works from the list's own template,
        // result fields and filter.
        TFAlquileresImp listado(std::make_unique<TLecturaListado>(qInforme->Plantilla(), qInforme->CamposResultado(), Filtro, hoy, detalle),
                                hoy);
        if (const TEmpresa *e = EmpresaActual()) listado.SetEmpresa(e->Nombre, e->telefonos, e->email);
        listado.SetDetalleDePagos(detalle);
        // The warning on screen becomes the title of the printout, so the paper carries the same
        // notice about the filter.
        if (PAviso->isVisible()) listado.SetTitulo(PAviso->text());
        Impresion::VistaPrevia(listado.Preparar(), this);
    });
}
