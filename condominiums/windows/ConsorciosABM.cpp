/*
 * Lists the company's condominiums and starts the work on the selected one. The constructor adds
 * its own actions to the popup menu and toolbar of the base window, and AConfigurarABMExecute
 * supplies the query, the columns and the search field. The handlers that need a condominium take
 * its id from IdActual and stop when it is 0. Those that can change data call AProcesarExecute
 * only when their dialog or deletion reports success, and the ones that come back to an existing
 * row save and restore the grid position around it.
 */
#include "condominiums/windows/ConsorciosABM.h"
#include "condominiums/rules/Consorcios.h"
#include "condominiums/rules/Dialogos.h"
#include "condominiums/windows/ConsorcioABM.h"
#include "condominiums/windows/EgresosConsorciosABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/EstadoConexion.h"
#include "widgets/Guardado.h"
#include "widgets/AyudaEscritorio.h"
#include "widgets/EtiquetaEnlace.h"
#include "widgets/Escritura.h"
#include "windows/RegistroVentanas.h"
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {
constexpr auto NuevaLiquidacion = DialogosConsorcios::NuevaLiquidacionConsorcio;
}

TFConsorciosABM::TFConsorciosABM(QWidget *parent) : TFFormBaseABM(parent)
{
    AVerDetalles = new QAction(QStringLiteral("Detalles del Consorcio"), this);
    AEgresos = new QAction(QStringLiteral("Ver gastos del consorcio"), this);
    ANuevaLiquidacion = new QAction(QStringLiteral("Nueva Liquidación"), this);
    Escritura::Marcar(ANuevaLiquidacion);
    connect(AVerDetalles, &QAction::triggered, this, [this] { AVerDetallesExecute(); });
    connect(AEgresos, &QAction::triggered, this, [this] { AEgresosExecute(); });
    connect(ANuevaLiquidacion, &QAction::triggered, this, [this] { ANuevaLiquidacionExecute(); });
    // value(0) gives a null pointer if the menu is empty, and Qt then appends instead of
    // inserting, so both cases work. The separator ends up between the three new actions and the
    // inherited ones.
    QAction *primera = PopupMenu->actions().value(0);
    PopupMenu->insertActions(primera, {AVerDetalles, AEgresos, ANuevaLiquidacion});
    PopupMenu->insertSeparator(primera);
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { AplicarReglaPopup(); });
    // If the toolbar has no horizontal layout, the link is created on the window itself, so LAyuda
    // is set on both paths before the connect below uses it.
    if (auto *b = qobject_cast<QHBoxLayout *>(TBBotones->layout())) {
        auto *gastos = new QToolButton(TBBotones);
        // The button follows the action's text and enabled state, so when AplicarReglaPopup
        // disables AEgresos the button is greyed out too.
        gastos->setDefaultAction(AEgresos);
        gastos->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->addWidget(gastos);
        LAyuda = new TEtiquetaEnlace(QStringLiteral("¿Cómo funciona el módulo de administración de consorcios?"), TBBotones);
        b->addWidget(LAyuda);
    } else {
        LAyuda = new TEtiquetaEnlace(QStringLiteral("¿Cómo funciona el módulo de administración de consorcios?"), this);
    }
    connect(LAyuda, &TEtiquetaEnlace::Clic, this, [] { Ayuda::MostrarAyuda(QStringLiteral("CON01")); });
    // A double click shows the condominium (EnterEnGrillaModifica says no).
    connect(DBSG, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesExecute(); });
}

void TFConsorciosABM::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de consorcios"));
    SetTitulo(QStringLiteral("Listado de consorcios"));
    TituloListado = QStringLiteral("Listado de consorcios");
    QTabla->Plantilla().SetSQL(Consorcios::SQLListado());
    // idConsorcio has no heading and no width, but it must stay in the list of fields, because
    // IdActual reads it by name.
    DBSG->SetColumnas({{QStringLiteral("Nombre"), QStringLiteral("Nombre"), 220},
                       {QStringLiteral("Localidad"), QStringLiteral("Localidad"), 160},
                       {QStringLiteral("Direccion"), QStringLiteral("Dirección"), 240},
                       {QStringLiteral("idConsorcio"), QString(), 0, TTipoColumna::Automatico, false}});
    DBSG->defaultOrder = QStringLiteral("Nombre");
    // The prefix C is a table alias that the query from Consorcios::SQLListado has to define.
    CamposBusqueda = {QStringLiteral("C.Nombre")};
    DescripcionesBusqueda = {QStringLiteral("Consorcio")};
    CampoBusqueda = QStringLiteral("C.Nombre");
    TB_Imprimir->hide();
    AImprimir->setVisible(false);
}

// 0 stands for an empty list, no current row or a null id, so callers need just one test, id > 0.
int TFConsorciosABM::IdActual() const
{
    if (QTabla->EstaVacia() || FilaActual() < 0) return 0;
    return ValorActual(QStringLiteral("idConsorcio")).toInt();
}

void TFConsorciosABM::AplicarReglaPopup()
{
    const bool hay = IdActual() > 0;
    AVerDetalles->setEnabled(hay);
    AEgresos->setEnabled(hay);
    // The settlement dialog is opened through the registry, so the action also needs it to be
    // registered.
    ANuevaLiquidacion->setEnabled(hay && RegistroVentanas::DialogoRegistrado(NuevaLiquidacion));
}

void TFConsorciosABM::AAgregarExecute()
{
    if (!TFConsorcioABM::Abrir(this, TModoConsorcioABM::Alta, 0)) return;
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se agregó correctamente el Consorcio."));
}

void TFConsorciosABM::AModificarExecute()
{
    const int id = IdActual();
    if (id <= 0) return;
    // The position is saved before the dialog because the refresh can move the current row. It is
    // restored after a cancel as well, and before the message, so the grid is already settled
    // behind it.
    GuardarPosicion(DBSG);
    const bool ok = TFConsorcioABM::Abrir(this, TModoConsorcioABM::Modificacion, id);
    if (ok) AProcesarExecute();
    RestaurarPosicion(DBSG);
    if (ok) MensajeInformacion(QStringLiteral("Se modificó correctamente el Consorcio."));
}

void TFConsorciosABM::AVerDetallesExecute()
{
    // The result is ignored: Detalle hides the accept action, so there is nothing to refresh.
    if (const int id = IdActual(); id > 0) TFConsorcioABM::Abrir(this, TModoConsorcioABM::Detalle, id);
}

void TFConsorciosABM::AEgresosExecute()
{
    const int id = IdActual();
    if (id <= 0) return;
    GuardarPosicion(DBSG);
    if (TFEgresosConsorciosABM::Abrir(this, TModoEgresosConsorciosABM::Detalle, id)) AProcesarExecute();
    RestaurarPosicion(DBSG);
}

void TFConsorciosABM::ANuevaLiquidacionExecute()
{
    const int id = IdActual();
    // The read-only session is tested here because AplicarReglaPopup does not look at it when it
    // enables the action.
    if (id <= 0 || Sesion::ModoLectura) return;
    GuardarPosicion(DBSG);
    if (RegistroVentanas::AbrirDialogo(NuevaLiquidacion, this, {.idConsorcio = id})) AProcesarExecute();
    RestaurarPosicion(DBSG);
}

void TFConsorciosABM::AEliminarExecute()
{
    const int id = IdActual();
    if (id <= 0 || !GrillaHabilitada()) return;
    if (!Confirmar(Consorcios::TextoConfirmarEliminacion(ComoTexto(ValorActual(QStringLiteral("Nombre")))))) return;
    bool conRelaciones = false;
    // The check for relations and the deletion run inside the same Guardar call. This gives three
    // outcomes: false means the operation failed, true with conRelaciones set means nothing was
    // deleted, and true without it means the condominium is gone.
    const bool eliminado = Guardado::Guardar(
        [&] {
            conRelaciones = Consorcios::TieneRelaciones(id);
            if (!conRelaciones) Consorcios::Eliminar(id);
        });
    if (!eliminado) return;
    // A building still in use is kept, and the user is told why.
    if (conRelaciones) return MensajeInformacion(Consorcios::MensajeConRelaciones());
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se eliminó correctamente el Consorcio."));
}
