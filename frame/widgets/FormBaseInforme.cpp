/*
 * Wires a date range, a query and a grid into a report window, and hands the common list work to a
 * TListaEnGrilla. Inicializar sets the range, lets the subclass configure, and calls
 * AProcesarExecute, which binds the two dates and goes on to Abrir; the query's Abierta signal
 * then brings control to qInformeAfterOpen, which adjusts the grid and buttons. A search re-enters
 * at Abrir, a refresh at AProcesarExecute. The constructor's order matters: actions come before
 * the buttons and menu that use them, and widgets before the helpers that receive them.
 */
#include "widgets/ListadoDeVista.h"
#include "widgets/FormBaseInforme.h"
#include "report/BaseImpInformes.h"
#include "base/Funciones.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"
#include "base/Error.h"
#include "widgets/AyudaEscritorio.h"
#include "widgets/BusquedaEnGrillaInforme.h"
#include "widgets/Mensajes.h"
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>

TFFormBaseInforme::TFFormBaseInforme(QWidget *parent)
    : TFFormBaseMDI(parent), m_progreso(nullptr, nullptr), m_progresoExportacion(nullptr, nullptr)
{
    SetTitulo(QStringLiteral("Titulo Informe"));
    qInforme = new TConsultaLista(this);
    CrearAcciones();
    CrearContenido();
    // The initializer list could only give both gauges null pointers, because their widgets come
    // from CrearPie; the real ones replace them here.
    m_progreso = TProgreso(PProcesando, gProgresoInforme);
    m_progresoExportacion = TProgreso(pnProgres, bProgres);
    m_comun = std::make_unique<TListaEnGrilla>(this, qInforme, DBSGInforme, ExportarPlanilla::TVariante::Informe);
    // An empty sequence takes away the action's shortcut, so no key triggers ACerrar unless a
    // subclass gives it one.
    ACerrar->setShortcut(QKeySequence());
    connect(qInforme, &TConsultaLista::Abierta, this, [this] { qInformeAfterOpen(); });
    // The queued call lets the failed read return before the modal message starts its own event
    // loop.
    connect(qInforme, &TConsultaLista::ErrorAlLeer, this, [](const QString &m) { Mensajes::Error(m); }, Qt::QueuedConnection);
}

void TFFormBaseInforme::CrearAcciones()
{
    AProcesar = CrearAccion(this, QStringLiteral("Procesar"), {}, [this] { AProcesarExecute(); });
    AExportar = CrearAccion(this, QStringLiteral("Exportar"), {}, [this] { AExportarExecute(); });
    AImprimir = CrearAccion(this, QStringLiteral("Imprimir"), {}, [this] { AImprimirExecute(); });
    AShowBusqueda = CrearAccion(this, QStringLiteral("Buscar"), {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { AShowBusquedaExecute(); });
    AActualizar = CrearAccion(this, QStringLiteral("Actualizar Grilla"), {Qt::Key_F5}, [this] { AActualizarExecute(); });
    AAumentarZoom = CrearAccion(this, QStringLiteral("Aumentar Zoom"), {QKeySequence(Qt::CTRL | Qt::Key_K)}, [this] { AAumentarZoomExecute(); });
    AReducirZoom = CrearAccion(this, QStringLiteral("Reducir Zoom"), {QKeySequence(Qt::CTRL | Qt::Key_L)}, [this] { AReducirZoomExecute(); });
    AZoomDefault = CrearAccion(this, QStringLiteral("Zoom Default"), {QKeySequence(Qt::CTRL | Qt::Key_M)}, [this] { AZoomDefaultExecute(); });
    AConfigurarInforme = CrearAccion(this, QStringLiteral("Configurar Informe"), {}, [this] { AConfigurarInformeExecute(); });
    AAyuda = CrearAccion(this, QStringLiteral("Ayuda "), {Qt::Key_F1}, [] {});
    AAyuda->setVisible(false);
    AGuardarPDF = CrearAccion(this, QStringLiteral("Descargar como PDF"), {}, [this] { AGuardarPDFExecute(); });
}

void TFFormBaseInforme::CrearContenido()
{
    auto *raiz = new QVBoxLayout(Cuerpo());
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->addLayout(CrearRango());
    raiz->addWidget(CrearGrilla(), 1);
    raiz->addWidget(CrearTotales());
    raiz->addLayout(CrearPie());
    CrearMenu();
}

QLayout *TFFormBaseInforme::CrearRango()
{
    auto *rango = new QGroupBox(QStringLiteral("Rango de Fechas"), Cuerpo());
    auto *r = new QHBoxLayout(rango);
    dtpFechaDesde = new QDateEdit(rango);
    dtpFechaHasta = new QDateEdit(rango);
    for (QDateEdit *d : {dtpFechaDesde, dtpFechaHasta}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    r->addWidget(new QLabel(QStringLiteral("Desde:"), rango));
    r->addWidget(dtpFechaDesde);
    r->addWidget(new QLabel(QStringLiteral("Hasta:"), rango));
    r->addWidget(dtpFechaHasta);
    auto *arriba = new QHBoxLayout;
    arriba->addWidget(rango);
    arriba->addStretch(1);
    return arriba;
}

QWidget *TFFormBaseInforme::CrearGrilla()
{
    auto *contenedor = new QWidget(Cuerpo());
    auto *g = new QGridLayout(contenedor);
    g->setContentsMargins(0, 0, 0, 0);
    LSinRegistros = new QLabel(QStringLiteral("No se encontraron registros"), contenedor);
    LSinRegistros->setAlignment(Qt::AlignCenter);
    DBSGInforme = new TDBSortGrid(contenedor);
    DBSGInforme->setModel(qInforme);
    DBSGInforme->setToolTip(QStringLiteral("Presionando el Botón Derecho del mouse usted contará con diversas opciones."));
    DBSGInforme->setContextMenuPolicy(Qt::CustomContextMenu);
    g->addWidget(LSinRegistros, 0, 0);
    g->addWidget(DBSGInforme, 0, 0);
    return contenedor;
}

QWidget *TFFormBaseInforme::CrearTotales()
{
    PTotales = new QFrame(Cuerpo());
    auto *t = new QHBoxLayout(PTotales);
    t->addStretch(1);
    t->addWidget(new QLabel(QStringLiteral("Total ->"), PTotales));
    lbTotal = new QLabel(FormatearImporte(Currency(), 2), PTotales);
    lbTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont negrita = lbTotal->font();
    negrita.setBold(true);
    lbTotal->setFont(negrita);
    t->addWidget(lbTotal);
    return PTotales;
}

QLayout *TFFormBaseInforme::CrearPie()
{
    auto *pie = new QHBoxLayout;
    TBBotones = new QWidget(Cuerpo());
    auto *b = new QHBoxLayout(TBBotones);
    b->setContentsMargins(0, 0, 0, 0);
    TB_Procesar = new TBotonAccion(AProcesar, TBBotones);
    TB_Exportar = new TBotonAccion(AExportar, TBBotones);
    TB_Imprimir = new TBotonAccion(AImprimir, TBBotones);
    auto *separador = new QFrame(TBBotones);
    separador->setFrameShape(QFrame::VLine);
    // The element type is spelled out because the list mixes button and frame pointers, from which
    // it could not be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{TB_Procesar, TB_Exportar, separador, TB_Imprimir}) b->addWidget(w);
    pie->addWidget(TBBotones);
    pnProgres = new QWidget(Cuerpo());
    auto *pe = new QHBoxLayout(pnProgres);
    pe->addWidget(new QLabel(QStringLiteral("Procesando, aguarde por favor ..."), pnProgres));
    bProgres = new QProgressBar(pnProgres);
    pe->addWidget(bProgres);
    pnProgres->setVisible(false);
    pie->addWidget(pnProgres, 1);
    PProcesando = new QWidget(Cuerpo());
    auto *pp = new QHBoxLayout(PProcesando);
    gProgresoInforme = new QProgressBar(PProcesando);
    gProgresoInforme->setToolTip(QStringLiteral("Aguarde por favor ..."));
    pp->addWidget(gProgresoInforme);
    PProcesando->setVisible(false);
    pie->addWidget(PProcesando, 1);
    // Hidden panels take no room, so this stretch alone keeps the buttons at the left; with one
    // panel showing, the factors 1 and 1 divide the spare width between them.
    pie->addStretch(1);
    return pie;
}

void TFFormBaseInforme::CrearMenu()
{
    PMGrilla = new QMenu(this);
    PMGrilla->addActions({AShowBusqueda, AImprimir});
    PMGrilla->addAction(QStringLiteral("Exportar datos a Excel"), this, [this] { AExportarExecute(); });
    PMGrilla->addActions({AGuardarPDF, AActualizar});
    PMGrilla->addSeparator();
    PMGrilla->addActions({AAumentarZoom, AReducirZoom, AZoomDefault});
    PMGrilla->addSeparator();
    PMGrilla->addAction(AAyuda);
    // The grid reports the point in viewport coordinates, as scroll areas do, so the viewport and
    // not the grid converts it to a screen position.
    connect(DBSGInforme, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PMGrilla->popup(DBSGInforme->viewport()->mapToGlobal(p)); });
}

void TFFormBaseInforme::Inicializar()
{
    if (m_inicializada) return;
    // Set before the work starts, so a call made during the configuration or the first run returns
    // at once instead of starting over.
    m_inicializada = true;
    // Set ahead of the configuration, which may therefore replace the range. Opened on the 31st,
    // the report starts from the 1st of the same month: 31 - 30 = 1.
    dtpFechaDesde->setDate(QDate::currentDate().addDays(-30));
    dtpFechaHasta->setDate(QDate::currentDate());
    AConfigurarInformeExecute();
    SQLOriginal = qInforme->Plantilla().SQL();
    // The first run starts with an empty pattern even if the configuration set one; CampoBusqueda
    // keeps its value.
    PatronBusqueda.clear();
    AProcesarExecute();
}

void TFFormBaseInforme::FormShowPrimeraVez()
{
    Inicializar();
    TFFormBaseMDI::FormShowPrimeraVez();
}

void TFFormBaseInforme::Abrir()
{
    try {
        m_comun->Abrir(CampoBusqueda, PatronBusqueda, true);
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
    }
}

void TFFormBaseInforme::AProcesarExecute()
{
    qInforme->Plantilla().SetParametro(QStringLiteral("FechaDesde"), dtpFechaDesde->date());
    qInforme->Plantilla().SetParametro(QStringLiteral("FechaHasta"), dtpFechaHasta->date());
    Abrir();
}

// Leaves the bound dates alone: a range changed in the editors has no effect on a search until
// AProcesarExecute runs.
void TFFormBaseInforme::AplicarFiltro() { Abrir(); }

void TFFormBaseInforme::qInformeAfterOpen()
{
    const bool hay = m_comun->MostrarFilas(LSinRegistros);
    TB_Exportar->SetHabilitadoPropio(hay);
    TB_Imprimir->SetHabilitadoPropio(hay);
}

bool TFFormBaseInforme::GrillaHabilitada() const { return m_comun->GrillaHabilitada(); }

void TFFormBaseInforme::MostrarAyuda(const QString &codigo) { Ayuda::MostrarAyuda(codigo); }

void TFFormBaseInforme::AImprimirExecute() {}

void TFFormBaseInforme::ImprimirListado(const QList<int> &columnasASumar)
{
    Impresion::ConAvisoDeError([&] {
        Impresion::VistaPrevia(InformeDeVista(DBSGInforme, GetTituloListado(), dtpFechaDesde->date(),
                                                             dtpFechaHasta->date(), columnasASumar)->Preparar(), this);
    });
}
void TFFormBaseInforme::AConfigurarInformeExecute() {}

void TFFormBaseInforme::AGuardarPDFExecute()
{
    MensajeInformacion(QStringLiteral("Al generar el reporte de impresión, usted contará con la opción para guardar sus alquileres como PDF."));
    // No file is written here; this goes through the virtual print, so the PDF depends on what the
    // subclass's AImprimirExecute opens.
    AImprimirExecute();
}

// Uses the export's own gauge. IniciarProgreso and its companions move the other one, so a
// subclass's processing and an export do not disturb each other's bar.
void TFFormBaseInforme::AExportarExecute() { m_comun->Exportar(TituloListado, &m_progresoExportacion); }

void TFFormBaseInforme::AShowBusquedaExecute()
{
    // The dialog lives on the stack, so MostrarBusqueda must have finished with it on returning;
    // the fields and pattern handed over are this window's own.
    TFBusquedaEnGrillaInforme dlg(this);
    m_comun->MostrarBusqueda(dlg, this, CamposBusqueda, DescripcionesBusqueda, CampoBusqueda, PatronBusqueda);
}

// The lambda calls the virtual method, so a refresh also binds whatever parameters a subclass adds
// in its override.
void TFFormBaseInforme::AActualizarExecute() { m_comun->Actualizar([this] { AProcesarExecute(); }); }
void TFFormBaseInforme::AAumentarZoomExecute() { m_comun->AumentarZoom(); }
void TFFormBaseInforme::AReducirZoomExecute() { m_comun->ReducirZoom(); }
void TFFormBaseInforme::AZoomDefaultExecute() { m_comun->ZoomNormal(); }

void TFFormBaseInforme::FormClose(QCloseEvent *e)
{
    // The base accepts the event, so it must go first: after it AlCerrar can still ignore the
    // event and keep the window open, whereas the reverse order would overwrite that refusal.
    // closeEvent emits Cerrada only if the event ends up accepted.
    TFFormBaseMDI::FormClose(e);
    m_comun->AlCerrar(e);
}
