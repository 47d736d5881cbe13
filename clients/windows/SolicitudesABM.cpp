/*
 * Shows the requests in a grid and opens the dialogs that act on them. The constructor puts a
 * filter bar above the inherited grid, and a change in it runs AProcesarExecute, which joins the
 * bar's values with the stored Filtros, has the rules prepare the query template and refreshes the
 * grid. Actions on a row ask IdActual for its number and stop on -1, the answer when there is no
 * row. A successful add, change, delete or filter queries again, while viewing details or adding a
 * follow-up only returns to the row.
 */
#include "clients/windows/SolicitudesABM.h"
#include "widgets/Escritura.h"
#include "base/Error.h"
#include "base/Fabricante.h"
#include "clients/windows/FiltrosSolicitudes.h"
#include "clients/windows/ImpresionSolicitudes.h"
#include "clients/windows/SolicitudABM.h"
#include "widgets/CombosCatalogo.h"
#include "session/Globales.h"
#include "session/MenuPrincipal.h"
#include "widgets/ControlSkin.h"
#include "widgets/Escritorio.h"
#include "widgets/EtiquetaEnlace.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace Reglas = SolicitudesABM;

TFSolicitudesABM::TFSolicitudesABM(QWidget *parent) : TFFormBaseABM(parent)
{
    auto *barra = new QWidget(Cuerpo());
    auto *h = new QHBoxLayout(barra);
    h->addWidget(new QLabel(QStringLiteral("Rango de Fechas  Desde:"), barra));
    dtpFechaDesde = new QDateEdit(QDate::currentDate().addDays(-365), barra);
    dtpFechaHasta = new QDateEdit(QDate::currentDate(), barra);
    for (QDateEdit *d : {dtpFechaDesde, dtpFechaHasta}) d->setCalendarPopup(true);
    h->addWidget(dtpFechaDesde);
    h->addWidget(new QLabel(QStringLiteral("Hasta:"), barra));
    h->addWidget(dtpFechaHasta);
    CB_soloActivas = new QCheckBox(QStringLiteral("Ver Solo Solicitudes Activas"), barra);
    CB_soloActivas->setChecked(true);
    h->addWidget(CB_soloActivas);
    DBLUsuarios = new QComboBox(barra);
    LlenarCombo(DBLUsuarios, Catalogos::Usuarios(), {{-1, QStringLiteral(" -- TODOS -- ")}});
    h->addWidget(DBLUsuarios);
    h->addStretch(1);
    auto *ayuda = new TEtiquetaEnlace(QStringLiteral("¿para qué sirve y cómo funciona el módulo de solicitudes?"), barra);
    connect(ayuda, &TEtiquetaEnlace::Clic, this, [this] {
        if (!Escritorio::AbrirEnlace(Fabricante::UrlWeb() + QStringLiteral("/Caracteristicas/solicitudes.html")))
            MensajeInformacion(QStringLiteral("No fue posible acceder al link relacionado, por favor ingrese a ") + Fabricante::UrlWeb()
                               + QStringLiteral(" para más información"));
    });
    h->addWidget(ayuda);
    // The bar takes position 0 and the text position 1, so whatever the base class laid out moves
    // below them. With any other kind of layout neither is inserted, and the text label is not
    // even created.
    if (auto *raiz = qobject_cast<QVBoxLayout *>(Cuerpo()->layout())) {
        raiz->insertWidget(0, barra);
        auto *info = new QLabel(QStringLiteral("Desde aquí podrá asentar cada unos de los pedidos de inmuebles y luego realizar seguimientos."),
                                Cuerpo());
        info->setObjectName(QStringLiteral("LInformacion"));
        raiz->insertWidget(1, info);
    }
    // Connected only now, after the dates, the tick and the user list have their first values, so
    // filling them in starts no query. dateChanged also fires when code sets a date, whereas
    // clicked and activated answer only to the user; changing both dates therefore queries twice.
    for (QDateEdit *d : {dtpFechaDesde, dtpFechaHasta}) connect(d, &QDateEdit::dateChanged, this, [this] { AProcesarExecute(); });
    connect(CB_soloActivas, &QCheckBox::clicked, this, [this] { AProcesarExecute(); });
    connect(DBLUsuarios, &QComboBox::activated, this, [this] { AProcesarExecute(); });

    AVerDetalles = new QAction(QStringLiteral("Ver Detalles"), this);
    ANuevoSeguimiento = new QAction(QStringLiteral("Nuevo Seguimiento"), this);
    AFiltrar = new QAction(QStringLiteral("Filtrar"), this);
    Escritura::Marcar(ANuevoSeguimiento);
    connect(AVerDetalles, &QAction::triggered, this, [this] { AVerDetallesExecute(); });
    connect(ANuevoSeguimiento, &QAction::triggered, this, [this] { ANuevoSeguimientoExecute(); });
    connect(AFiltrar, &QAction::triggered, this, [this] { AFiltrarExecute(); });
    // value(0) gives null for an empty menu, and insertAction with a null position appends, so the
    // details entry comes first in either case.
    PopupMenu->insertAction(PopupMenu->actions().value(0), AVerDetalles);
    PopupMenu->setDefaultAction(AVerDetalles);
    PopupMenu->addAction(ANuevoSeguimiento);
    PopupMenu->addAction(AFiltrar);
    addAction(AFiltrar);
    connect(DBSG, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesExecute(); });
    // Open requests in green, closed ones in red; the flag column shows the
    // list's picture of each.
    DBSG->ColorearCelda = [this](const QModelIndex &indice, QStyleOptionViewItem &opcion) {
        // The state is read from the row being painted, not from the current row, because this
        // runs for the cells one by one.
        const bool activa = QTabla->Valor(indice.row(), QStringLiteral("activa")).toBool();
        if (QTabla->CampoDeColumna(indice.column()).compare(QLatin1String("Flag"), Qt::CaseInsensitive) == 0) {
            opcion.icon = QIcon(MenuPrincipal::IconoBoton(activa ? 15 : 14));
            opcion.features |= QStyleOptionViewItem::HasDecoration;
        }
        // The current row keeps its own text and background colours while the grid has the focus,
        // so the selection stays visible. The icon is set before this exit, so that row still
        // shows its flag.
        if (DBSG->hasFocus() && indice.row() == DBSG->FilaActual()) return;
        opcion.palette.setColor(QPalette::Text, activa ? QColor(Qt::darkGreen) : QColor(Qt::red));
        opcion.backgroundBrush = ControlSkin::Colores().DBGRID_FONDO;
    };
}

void TFSolicitudesABM::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de Solicitudes"));
    TituloListado = QStringLiteral("Solicitudes");
    Reglas::TFiltroLista f;
    f.desde = dtpFechaDesde->date();
    f.hasta = dtpFechaHasta->date();
    // Only the dates are filled in here. The tick, the user and Filtros enter when
    // AProcesarExecute prepares the same template again.
    Reglas::Preparar(QTabla->Plantilla(), f);
    DBSG->SetColumnas({{QStringLiteral("Flag"), QString(), 22},
                       {QStringLiteral("fecha"), QStringLiteral("Fecha"), 80},
                       {QStringLiteral("Solicitante"), QStringLiteral("Solicitante ( Interesado en propiedad )"), 200},
                       {QStringLiteral("telefonos"), QStringLiteral("Teléfonos"), 110},
                       {QStringLiteral("TipoInmueble"), QStringLiteral("Inmueble"), 110},
                       {QStringLiteral("Provincia"), QStringLiteral("Provincia"), 100},
                       {QStringLiteral("Localidad"), QStringLiteral("Localidad"), 100},
                       {QStringLiteral("operacion"), QStringLiteral("Operación"), 90},
                       {QStringLiteral("precioDesde"), QStringLiteral("Precio Desde"), 90},
                       {QStringLiteral("precioHasta"), QStringLiteral("Precio Hasta"), 90},
                       {QStringLiteral("Moneda"), QStringLiteral("Moneda"), 70},
                       {QStringLiteral("Usuario"), QStringLiteral("Atendido por"), 110}});
    CamposBusqueda = Reglas::CamposBusqueda();
    DescripcionesBusqueda = Reglas::DescripcionesBusqueda();
    // first() needs a list that is not empty, so the rules must offer at least one search field.
    CampoBusqueda = CamposBusqueda.first();
}

void TFSolicitudesABM::AProcesarExecute()
{
    Reglas::TFiltroLista f;
    f.desde = dtpFechaDesde->date();
    f.hasta = dtpFechaHasta->date();
    f.soloActivas = CB_soloActivas->isChecked();
    f.idUsuario = DBLUsuarios->currentData().toInt();
    f.filtros = Filtros;
    Reglas::Preparar(QTabla->Plantilla(), f);
    // Has to follow Preparar, since it copies the text that call has just left in the template;
    // taken earlier it would hold the previous filter.
    SQLOriginal = QTabla->Plantilla().SQL();
    RefrescarGrilla();
}

int TFSolicitudesABM::IdActual() const
{
    // The condition groups as (empty or no row) ? -1 : id, so the cell is read only when there is
    // a row to read.
    return QTabla->EstaVacia() || FilaActual() < 0 ? -1 : ValorActual(QStringLiteral("idSolicitud")).toInt();
}

void TFSolicitudesABM::AAgregarExecute()
{
    TFSolicitudABM d(this);
    // Mode 'A' goes with number 0, as the request has no number yet; the other modes pass the
    // number of the selected row.
    d.Inicializar(u'A', 0);
    if (d.exec() != QDialog::Accepted) return;
    // The new request appears in the grid only if it meets the filters in force, for instance the
    // date range.
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se agregó correctamente la nueva solicitud de inmueble."));
}

void TFSolicitudesABM::AModificarExecute()
{
    // The number is kept before the dialog opens because AProcesarExecute reloads the grid; Ubicar
    // then uses it to find the same request again.
    const int id = IdActual();
    if (id < 0) return;
    TFSolicitudABM d(this);
    d.Inicializar(u'M', id);
    if (d.exec() != QDialog::Accepted) return;
    AProcesarExecute();
    Ubicar(QStringLiteral("idSolicitud"), id);
}

void TFSolicitudesABM::AVerDetallesExecute()
{
    const int id = IdActual();
    if (id < 0) return;
    // The result is declared outside the block so that it outlives the dialog. The block destroys
    // the details dialog before AModificarExecute opens its own.
    int r = 0;
    {
        TFSolicitudABM d(this);
        d.Inicializar(u'D', id);
        r = d.exec();
    }
    // Must come before the modify step, because AModificarExecute asks IdActual again and would
    // otherwise act on whatever row is current. mrRetry is the details dialog's way of asking to
    // go on to editing.
    Ubicar(QStringLiteral("idSolicitud"), id);
    if (r == TFSolicitudABM::mrRetry) AModificarExecute();
}

void TFSolicitudesABM::ANuevoSeguimientoExecute()
{
    const int id = IdActual();
    if (id < 0) return;
    TFSolicitudABM d(this);
    d.Inicializar(u'M', id);
    // The dialog opens as a modification of the selected request and is told to begin with a new
    // follow-up. Its result is not looked at: whether accepted or cancelled, the grid is not
    // queried again.
    d.IniciarConNuevoSeguimiento();
    d.exec();
    Ubicar(QStringLiteral("idSolicitud"), id);
}

QString TFSolicitudesABM::GetTextoConfirmarEliminacion() { return QStringLiteral("¿Confirma que desea eliminar la Solicitud seleccionada ?"); }

// The request goes with its values and follow-ups, in one transaction.
void TFSolicitudesABM::AEliminarExecute()
{
    const int id = IdActual();
    // The order matters: the question comes last, so the user is asked only when the grid is
    // enabled and a row is selected.
    if (!GrillaHabilitada() || id < 0 || !Confirmar(GetTextoConfirmarEliminacion())) return;
    try {
        Reglas::Eliminar(id);
    } catch (const EZupel &e) {
        // Leaves before the refresh and the success message, so the grid stays as it was. Only
        // EZupel is handled here; other exceptions pass on to the caller.
        return MensajeAdvertencia(QStringLiteral("No se puede eliminar el item ya que tiene relaciones con otras entidades del sistema.\n\n")
                                  + e.Mensaje());
    }
    AProcesarExecute();
    MensajeInformacion(GetTextoEliminado());
}

void TFSolicitudesABM::AFiltrarExecute()
{
    TFFiltrosSolicitudes d(this);
    d.Inicializar(Filtros);
    if (d.exec() != QDialog::Accepted) return;
    // The filters stay in the window, so later refreshes keep applying them and the dialog opens
    // with them next time. Cancelling leaves the old ones in force.
    Filtros = d.Filtros();
    AProcesarExecute();
}

// Only the period and the open flag apply to the printout.
void TFSolicitudesABM::AImprimirExecute()
{
    Impresion::ConAvisoDeError([&] {
        Impresion::VistaPrevia(ImpresionSolicitudes::Lista(CB_soloActivas->isChecked(), dtpFechaDesde->date(), dtpFechaHasta->date())->Preparar(),
                               this);
    });
}
