/*
 * Builds a list window: a grid over QTabla with its actions, buttons, popup menu and "no records"
 * label, plus default handlers for a concrete list to replace. Inicializar runs once, configures
 * the list through AConfigurarABMExecute and opens the query; later refreshes reopen it through
 * AbrirTabla. Whenever QTabla signals Abierta, QTablaAfterOpen works out the state of the actions
 * afresh. Work such as searching, exporting and zooming is handed to m_comun.
 */
#include "widgets/ListadoDeVista.h"
#include "widgets/FormBaseABM.h"
#include "widgets/Escritura.h"
#include "report/BaseImp.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"
#include "base/Error.h"
#include "widgets/AyudaEscritorio.h"
#include "widgets/BusquedaEnGrillaABM.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include "widgets/Mensajes.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStyle>

TFFormBaseABM::TFFormBaseABM(QWidget *parent) : TFFormBaseMDI(parent), m_progreso(nullptr, nullptr)
{
    // The order of these steps matters: the grid takes QTabla as its model, and the buttons and
    // menu made in CrearContenido take the actions.
    QTabla = new TConsultaLista(this);
    CrearAcciones();
    CrearContenido();
    // PProcesando and gProgreso exist only once CrearContenido has run, so the null pair given in
    // the initialiser list is replaced here.
    m_progreso = TProgreso(PProcesando, gProgreso);
    m_comun = std::make_unique<TListaEnGrilla>(this, QTabla, DBSG, ExportarPlanilla::TVariante::Lista);
    // The list's close action has no key: Esc does not close a list window.
    ACerrar->setShortcut(QKeySequence());
    connect(QTabla, &TConsultaLista::Abierta, this, [this] { QTablaAfterOpen(); });
    // Queued, so the message appears from the event loop once the read that failed has returned,
    // not in the middle of it.
    connect(QTabla, &TConsultaLista::ErrorAlLeer, this, [](const QString &m) { Mensajes::Error(m); }, Qt::QueuedConnection);
}

void TFFormBaseABM::CrearAcciones()
{
    AAgregar = CrearAccion(this, QStringLiteral("Agregar"), {Qt::Key_Insert}, [this] { AAgregarExecute(); });
    AModificar = CrearAccion(this, QStringLiteral("Modificar"), {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
                             [this] { AModificarExecute(); });
    AEliminar = CrearAccion(this, QStringLiteral("Eliminar"), {QKeySequence(Qt::CTRL | Qt::Key_Delete)}, [this] { AEliminarExecute(); });
    // Marked before any enabling code runs: in read-only mode Escritura turns a marked action off
    // again as soon as something enables it.
    Escritura::Marcar({AAgregar, AModificar, AEliminar});
    AImprimir = CrearAccion(this, QStringLiteral("Imprimir"), {}, [this] { AImprimirExecute(); });
    AExportar = CrearAccion(this, QStringLiteral("Exportar datos a Excel"), {}, [this] { AExportarExecute(); });
    AProcesar = CrearAccion(this, QStringLiteral("Procesar"), {}, [this] { AProcesarExecute(); });
    AShowBusqueda = CrearAccion(this, QStringLiteral("Buscar"), {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { AShowBusquedaExecute(); });
    AAumentarZoom = CrearAccion(this, QStringLiteral("Aumentar Zoom"), {QKeySequence(Qt::CTRL | Qt::Key_K)}, [this] { AAumentarZoomExecute(); });
    AReducirZoom = CrearAccion(this, QStringLiteral("Reducir Zoom"), {QKeySequence(Qt::CTRL | Qt::Key_L)}, [this] { AReducirZoomExecute(); });
    AZoomDefault = CrearAccion(this, QStringLiteral("Zoom Default"), {QKeySequence(Qt::CTRL | Qt::Key_M)}, [this] { AZoomDefaultExecute(); });
    AActualizar = CrearAccion(this, QStringLiteral("Actualizar Grilla"), {Qt::Key_F5}, [this] { AActualizarExecute(); });
    AConfigurarABM = CrearAccion(this, QStringLiteral("Configurarción del ABM"), {}, [this] { AConfigurarABMExecute(); });
    AAyuda = CrearAccion(this, QStringLiteral("Ayuda"), {Qt::Key_F1}, [] {});
    AAyuda->setVisible(false);
    // Tags every action attached to the window so far, including those of the base classes; one
    // added after this loop does not get the tag here.
    for (QAction *a : actions()) a->setData(QStringLiteral("Genericos"));
}

void TFFormBaseABM::CrearContenido()
{
    auto *raiz = new QVBoxLayout(Cuerpo());
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->addWidget(CrearGrilla(), 1);
    raiz->addLayout(CrearPie());
    CrearMenu();
}

QWidget *TFFormBaseABM::CrearGrilla()
{
    PContenedorGrilla = new QWidget(Cuerpo());
    auto *g = new QGridLayout(PContenedorGrilla);
    g->setContentsMargins(0, 0, 0, 0);
    LSinRegistros = new QLabel(QStringLiteral("No se encontraron registros"), PContenedorGrilla);
    LSinRegistros->setAlignment(Qt::AlignCenter);
    DBSG = new TDBSortGrid(PContenedorGrilla);
    DBSG->setModel(QTabla);
    DBSG->SelectedTitleColor = QColor(0x80, 0x80, 0x80);
    DBSG->setToolTip(QStringLiteral("Presionando el Botón Derecho del mouse usted contará con diversas opciones."));
    DBSG->setContextMenuPolicy(Qt::CustomContextMenu);
    // Label and grid share one cell, so either can be shown in the same area without moving the
    // rest of the window.
    g->addWidget(LSinRegistros, 0, 0);
    g->addWidget(DBSG, 0, 0);
    connect(DBSG, &QAbstractItemView::doubleClicked, this, [this] { ModificarDesdeGrilla(); });
    connect(DBSG, &TDBSortGrid::EnterPresionado, this, [this] { ModificarDesdeGrilla(); });
    return PContenedorGrilla;
}

QLayout *TFFormBaseABM::CrearPie()
{
    auto *pie = new QHBoxLayout;
    TBBotones = new QWidget(Cuerpo());
    auto *b = new QHBoxLayout(TBBotones);
    b->setContentsMargins(0, 0, 0, 0);
    TB_Agregar = new TBotonAccion(AAgregar, TBBotones);
    TB_Modificar = new TBotonAccion(AModificar, TBBotones);
    TB_Eliminar = new TBotonAccion(AEliminar, TBBotones);
    TB_Imprimir = new TBotonAccion(AImprimir, TBBotones);
    auto *separador = new QFrame(TBBotones);
    separador->setFrameShape(QFrame::VLine);
    for (QWidget *w : std::initializer_list<QWidget *>{TB_Agregar, TB_Modificar, TB_Eliminar, separador, TB_Imprimir}) b->addWidget(w);
    pie->addWidget(TBBotones);
    PProcesando = new QWidget(Cuerpo());
    auto *pp = new QHBoxLayout(PProcesando);
    pp->setContentsMargins(0, 0, 0, 0);
    gProgreso = new QProgressBar(PProcesando);
    gProgreso->setToolTip(QStringLiteral("Aguarde por favor ..."));
    pp->addWidget(gProgreso);
    PProcesando->setVisible(false);
    pie->addWidget(PProcesando, 1);
    pie->addStretch(1);
    IInformation = new QLabel(Cuerpo());
    IInformation->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
    IInformation->setToolTip(QStringLiteral("Atención!! Filtro aplicado."));
    IInformation->setVisible(false);
    // QLabel has no double-click signal, so the icon's events are watched in eventFilter, which
    // then shows the pattern in use.
    IInformation->installEventFilter(this);
    pie->addWidget(IInformation);
    return pie;
}

void TFFormBaseABM::CrearMenu()
{
    PopupMenu = new QMenu(this);
    PopupMenu->addActions({AAgregar, AModificar, AEliminar});
    PopupMenu->addSeparator();
    PopupMenu->addActions({AShowBusqueda, AExportar, AImprimir, AActualizar});
    PopupMenu->addSeparator();
    PopupMenu->addActions({AAumentarZoom, AReducirZoom, AZoomDefault});
    PopupMenu->addSeparator();
    PopupMenu->addAction(AAyuda);
    // For a scroll area the point arrives in viewport coordinates. Mapping it from DBSG itself
    // would shift the menu by the size of the headers.
    connect(DBSG, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) { PopupMenu->popup(DBSG->viewport()->mapToGlobal(p)); });
}

void TFFormBaseABM::ModificarDesdeGrilla()
{
    // The handler is called directly, which bypasses the action's own disabled state, so that
    // state is checked here. Without it, a double click would modify where permissions or
    // read-only mode forbid it.
    if (EnterEnGrillaModifica() && AModificar->isEnabled()) AModificarExecute();
}

bool TFFormBaseABM::eventFilter(QObject *o, QEvent *e)
{
    if (o == IInformation && e->type() == QEvent::MouseButtonDblClick) {
        MensajeInformacion(QStringLiteral("¡Atención! Los datos están siendo filtrados por el Patrón: ") + PatronBusqueda
                           + QStringLiteral(" (Ctrl + F)"));
        return true;
    }
    return TFFormBaseMDI::eventFilter(o, e);
}

void TFFormBaseABM::Inicializar()
{
    // FormShowPrimeraVez calls this too, so a window already initialised by its caller does not
    // open its query a second time when shown.
    if (m_inicializada) return;
    m_inicializada = true;
    ControlarPermisos = true;
    // Runs after ControlarPermisos gets its default, so the configuration can turn it off, and
    // before SQLOriginal is taken, so that the saved text is the configured query.
    AConfigurarABMExecute();
    SQLOriginal = QTabla->Plantilla().SQL();
    // Cleared after the configuration, so the first opening has no search pattern even if one was
    // set there.
    PatronBusqueda.clear();
    AplicarFiltro();
}

void TFFormBaseABM::FormShowPrimeraVez()
{
    Inicializar();
    TFFormBaseMDI::FormShowPrimeraVez();
}

void TFFormBaseABM::AbrirTabla()
{
    // An EZupel raised here is left to the caller: AplicarFiltro only reports it, while
    // RefrescarGrilla must also stop before it touches the rows.
    m_comun->Abrir(CampoBusqueda, PatronBusqueda, FiltraPorEmpresa());
}

void TFFormBaseABM::AplicarFiltro()
{
    try {
        AbrirTabla();
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
    }
}

void TFFormBaseABM::RefrescarGrilla()
{
    // Taken before the table is reopened, since the grid's current row may not survive that.
    const int fila = DBSG->FilaActual();
    try {
        AbrirTabla();
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
        return;
    }
    // Rows are read as needed, so the table is asked to reach the old position before it is
    // selected.
    QTabla->LeerHasta(fila);
    // If the list became shorter, the last row is chosen: with row 9 saved and 5 rows left, min(9,
    // 4) gives 4. An empty list gives -1.
    DBSG->IrAFila(std::min(fila, QTabla->rowCount() - 1));
}

// Looks for the first row whose field has the same text as valor, reading further rows only as the
// search reaches them. Comparing as text lets a number match a field that holds it as a string.
bool TFFormBaseABM::Ubicar(const QString &campo, const QVariant &valor)
{
    const QString buscado = valor.toString();
    for (int f = 0;; ++f) {
        QTabla->LeerHasta(f);
        // Row f is still missing after asking for it, so the list is exhausted. This is the way
        // out when nothing matches.
        if (f >= QTabla->FilasLeidas()) return false;
        // A null valor matches no row, not even one whose field is empty text.
        if (!valor.isNull() && QTabla->Valor(f, campo).toString() == buscado) {
            DBSG->IrAFila(f);
            return true;
        }
    }
}

void TFFormBaseABM::QTablaAfterOpen()
{
    const bool hay = m_comun->MostrarFilas(LSinRegistros);
    // Everything is turned on first and the later steps only take away, so nothing lingers from
    // the previous opening. A new restriction belongs after this line.
    for (QAction *a : {AAgregar, AModificar, AEliminar}) a->setEnabled(true);
    HabilitarBotones(hay);
    if (ControlarPermisos) AplicarPermisos();
    AplicarModoLectura();
    IInformation->setVisible(!PatronBusqueda.trimmed().isEmpty());
}

void TFFormBaseABM::HabilitarBotones(bool habilitado)
{
    // Agregar is left out, so that a first record can be added to an empty list.
    for (TBotonAccion *b : {TB_Modificar, TB_Eliminar, TB_Imprimir}) b->SetHabilitadoPropio(habilitado);
}

void TFFormBaseABM::AplicarPermisos()
{
    if (!UsuarioActual.permiteAlta) AAgregar->setEnabled(false);
    if (!UsuarioActual.permiteModificacion) AModificar->setEnabled(false);
    if (!UsuarioActual.permiteBaja) AEliminar->setEnabled(false);
}

// Called whatever ControlarPermisos says, so a list that skips the permission check still loses
// its write actions in read-only mode.
void TFFormBaseABM::AplicarModoLectura()
{
    if (!Sesion::ModoLectura) return;
    for (QAction *a : {AAgregar, AModificar, AEliminar}) a->setEnabled(false);
}

bool TFFormBaseABM::GrillaHabilitada() const { return m_comun->GrillaHabilitada(); }

void TFFormBaseABM::MostrarAyuda(const QString &codigo) { Ayuda::MostrarAyuda(codigo); }

// Empty by default: the button, menu entry and shortcut exist in every list, but do nothing until
// a concrete list gives the handler a body.
void TFFormBaseABM::AAgregarExecute() {}
void TFFormBaseABM::AModificarExecute() {}
void TFFormBaseABM::AImprimirExecute() {}

void TFFormBaseABM::ImprimirListado(const QList<int> &columnasASumar)
{
    // The listing is built and prepared inside the wrapper too, so an error at that stage gets the
    // same treatment as one in the preview.
    Impresion::ConAvisoDeError([&] {
        Impresion::VistaPrevia(ListadoDeVista(DBSG, GetTituloListado(), columnasASumar)->Preparar(), this);
    });
}
void TFFormBaseABM::AProcesarExecute() { RefrescarGrilla(); }
void TFFormBaseABM::AConfigurarABMExecute() {}
QString TFFormBaseABM::GetTextoConfirmarEliminacion() { return QStringLiteral("¿Confirma que desea eliminar el item seleccionado?"); }
QString TFFormBaseABM::GetTextoEliminado() { return QStringLiteral("Se eliminó correctamente el Item."); }
bool TFFormBaseABM::FiltraPorEmpresa() { return true; }

// Binds each parameter named in SQLEliminarGenerico by its own name. With parameters id and
// idEmpresa, id comes from ValorActual("id"), while idEmpresa takes the user's company if
// FiltraPorEmpresa() is true and ValorActual otherwise. A parameter name must therefore be one
// that ValorActual can resolve.
void TFFormBaseABM::SetParametrosEliminacion(TConsulta &consulta)
{
    for (const QString &nombre : TPlantillaSQL::NombresDeParametros(SQLEliminarGenerico))
        consulta.Bind(nombre, nombre.compare(QLatin1String("idEmpresa"), Qt::CaseInsensitive) == 0 && FiltraPorEmpresa()
                                  ? QVariant(UsuarioActual.idEmpresa) : ValorActual(nombre));
}

void TFFormBaseABM::AEliminarExecute()
{
    // On an empty list only the button is turned off, not AEliminar, so Ctrl+Delete or the menu
    // can arrive here with no row to delete.
    if (!GrillaHabilitada() || QTabla->EstaVacia() || FilaActual() < 0) return;
    if (!Confirmar(GetTextoConfirmarEliminacion())) return;
    try {
        TConsulta q(SQLEliminarGenerico);
        SetParametrosEliminacion(q);
        q.Exec();
        // Reloads before the emptiness check below, so that deleting the last row hides the grid.
        // RefrescarGrilla reports its own EZupel, so a failed reload does not show up as a refused
        // deletion.
        AProcesarExecute();
        DBSG->setVisible(!QTabla->EstaVacia());
        MensajeInformacion(GetTextoEliminado());
    } catch (const EZupel &e) {
        MensajeAdvertencia(QStringLiteral("No se puede eliminar el item ya que tiene relaciones con otras entidades del sistema.\n\n")
                           + e.Mensaje());
    }
}

void TFFormBaseABM::AExportarExecute() { m_comun->Exportar(TituloListado); }

void TFFormBaseABM::AShowBusquedaExecute()
{
    // The dialog lives only for this call, so MostrarBusqueda must be done with it when it
    // returns.
    TFBusquedaEnGrillaABM dlg(this);
    m_comun->MostrarBusqueda(dlg, this, CamposBusqueda, DescripcionesBusqueda, CampoBusqueda, PatronBusqueda);
}

void TFFormBaseABM::AActualizarExecute() { m_comun->Actualizar([this] { RefrescarGrilla(); }); }
void TFFormBaseABM::AAumentarZoomExecute() { m_comun->AumentarZoom(); }
void TFFormBaseABM::AReducirZoomExecute() { m_comun->ReducirZoom(); }
void TFFormBaseABM::AZoomDefaultExecute() { m_comun->ZoomNormal(); }

void TFFormBaseABM::FormClose(QCloseEvent *e)
{
    // The base handles the event first, so AlCerrar receives it as the base left it, accepted or
    // ignored.
    TFFormBaseMDI::FormClose(e);
    m_comun->AlCerrar(e);
}
