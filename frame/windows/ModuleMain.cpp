/*
 * Builds the main window, runs login and logout, and manages the child windows of the MDI area.
 * Iniciar must follow the constructor: it logs in and then fills the titles and status panels.
 * AbrirVentana opens a child and records its frame in m_abiertas; the event filter sees children
 * close by whatever route, and Sincronizar compares that list with the area and restores the start
 * screen once no child is left. Dialogs that come from outside are reached through the hooks in
 * Servicios().
 */
#include "widgets/VentanaPrincipal.h"
#include "windows/ModuleMain.h"
#include "widgets/ZupelHint.h"
#include "widgets/AyudaEscritorio.h"
#include "windows/AcercaDe.h"
#include "windows/Calendario.h"
#include "db/Consulta.h"
#include "session/CopiaSeguridad.h"
#include "db/DM.h"
#include "base/Error.h"
#include "widgets/Escritorio.h"
#include "base/Fabricante.h"
#include "widgets/FormBase.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "widgets/Mensajes.h"
#include "widgets/OutlookBar.h"
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The start screen: a quiet gradient behind the company name and panels.
class TPantallaInicial : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The gradient spans the current height, so both end colours stay at the edges after a
        // resize.
        QLinearGradient fondo(0, 0, 0, height());
        fondo.setColorAt(0, QColor(0xf4, 0xf4, 0xf4));
        fondo.setColorAt(1, QColor(0xc8, 0xcd, 0xd2));
        p.fillRect(rect(), fondo);
    }
};

QToolButton *BotonImagen(const QString &nombre, const QString &icono, const QString &hint, QWidget *padre)
{
    auto *b = new QToolButton(padre);
    // The name lets the button be found by findChild; the parent owns it.
    b->setObjectName(nombre);
    b->setIcon(QIcon(icono));
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    b->setToolTip(hint);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
}

// One set of hooks for the whole process, created at the first call. Callers in this class test a
// hook before running it, so an unset one turns its command into no action.
TFModuleMain::TServicios &TFModuleMain::Servicios()
{
    static TServicios s;
    return s;
}

// Gives nullptr when no main window is registered or when the registered one is of another class.
TFModuleMain *GetModuleMain() { return qobject_cast<TFModuleMain *>(GetVentanaPrincipal()); }

TFModuleMain::TFModuleMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FModuleMain"));
    TZupelHint::InstalarVentanaHint();
    setWindowTitle(QStringLiteral("Varentis"));
    resize(1024, 700);
    auto *raiz = new QWidget(this);
    auto *l = new QVBoxLayout(raiz);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // This must precede the Construir calls: they use centralWidget() as parent, and
    // ConstruirCuerpo adds to its layout.
    setCentralWidget(raiz);
    ConstruirTiraTitulo();
    l->addWidget(Panel2);
    ConstruirCuerpo();
    ConstruirBarraEstado();
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFModuleMain::Timer1Timer);
    Timer1->start();
    // From here on GetModuleMain() finds this window, with its widgets already built. The
    // destructor withdraws it.
    SetVentanaPrincipal(this);
    Mensajes::SetVentanaPadre(this);
}

TFModuleMain::~TFModuleMain()
{
    // The test keeps a window registered later from being removed by the end of an older one.
    if (GetVentanaPrincipal() == this) SetVentanaPrincipal(nullptr);
}

void TFModuleMain::ConstruirTiraTitulo()
{
    Panel2 = new QFrame(centralWidget());
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setStyleSheet(QStringLiteral("#Panel2 { background: #D3D3D3; border: 1px solid black; }"));
    auto *l = new QHBoxLayout(Panel2);
    l->setContentsMargins(6, 2, 6, 2);
    auto *titulo = new TEtiquetaRecortada(QStringLiteral("Titulo Ventana"), Panel2);
    titulo->SetRecortar(true);
    Panel3 = titulo;
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setStyleSheet(QStringLiteral("font-weight: bold;"));
    PAccesoDashboard = new TEtiquetaEnlace(QStringLiteral("Ver pantalla inicial"), Panel2);
    PAccesoDashboard->setObjectName(QStringLiteral("PAccesoDashboard"));
    PAccesoDashboard->setStyleSheet(QStringLiteral("background: white; color: black; padding: 3px 8px;"));
    lbHora = new TEtiquetaEnlace(QStringLiteral("00:00:00"), Panel2);
    lbHora->setObjectName(QStringLiteral("lbHora"));
    lbHora->setToolTip(QStringLiteral("Click para ver el calendario."));
    lbHora->setStyleSheet(QStringLiteral("font-weight: bold; padding: 0 8px;"));
    // The filter catches the pointer entering the clock, where the tooltip is replaced by the
    // current date.
    lbHora->installEventFilter(this);
    Image1 = new TEtiquetaEnlace(QString(), Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QIcon(QStringLiteral(":/iconos/help-about.png")).pixmap(20, 20));
    Image1->setToolTip(QStringLiteral("Desarrollado por Pendravik"));
    PSalir = new QWidget(Panel2);
    PSalir->setObjectName(QStringLiteral("PSalir"));
    auto *ls = new QHBoxLayout(PSalir);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->addWidget(BotonImagen(QStringLiteral("Image8"), QStringLiteral(":/iconos/window-close.png"),
                              QStringLiteral("Cerrar Varentis"), PSalir));
    l->addWidget(Panel3, 1);
    l->addWidget(PAccesoDashboard);
    l->addWidget(lbHora);
    l->addWidget(Image1);
    l->addWidget(PSalir);
    connect(PAccesoDashboard, &TEtiquetaEnlace::Clic, this, [this] { PAccesoDashboardClick(); });
    connect(lbHora, &TEtiquetaEnlace::Clic, this, [this] { lbHoraClick(); });
    connect(Image1, &TEtiquetaEnlace::Clic, this, &TFModuleMain::Image1Click);
    // BotonImagen's result was not kept, so the button is looked up; it is the one child of its
    // type in PSalir.
    connect(PSalir->findChild<QToolButton *>(), &QToolButton::clicked, this, [this] { Image8Click(); });
}

void TFModuleMain::ConstruirCuerpo()
{
    auto *cuerpo = new QWidget(centralWidget());
    auto *h = new QHBoxLayout(cuerpo);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    // Side bar column: the toggle strip above the bar itself.
    auto *lateral = new QWidget(cuerpo);
    auto *v = new QVBoxLayout(lateral);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    Panel16 = new QWidget(lateral);
    Panel16->setObjectName(QStringLiteral("Panel16"));
    auto *lt = new QHBoxLayout(Panel16);
    lt->setContentsMargins(2, 2, 2, 2);
    AShowHideAccesos = new QAction(QStringLiteral("Mostrar u ocultar accesos directos"), this);
    AShowHideAccesos->setObjectName(QStringLiteral("AShowHideAccesos"));
    connect(AShowHideAccesos, &QAction::triggered, this, &TFModuleMain::AShowHideAccesosExecute);
    auto *mostrar = BotonImagen(QStringLiteral("ImShowAccesos"), QStringLiteral(":/iconos/go-next.png"),
                                QStringLiteral("Mostrar accesos directos"), Panel16);
    auto *ocultar = BotonImagen(QStringLiteral("ImHideAccesos"), QStringLiteral(":/iconos/go-previous.png"),
                                QStringLiteral("Ocultar accesos directos"), Panel16);
    // Both arrows fire the same action, which works out the direction from which arrow is present.
    connect(mostrar, &QToolButton::clicked, AShowHideAccesos, &QAction::trigger);
    connect(ocultar, &QToolButton::clicked, AShowHideAccesos, &QAction::trigger);
    ImShowAccesos = mostrar;
    ImHideAccesos = ocultar;
    // The bar starts open, so the arrow that would open it starts hidden. AShowHideAccesosExecute
    // relies on this pairing.
    ImShowAccesos->setVisible(false);
    lt->addStretch(1);
    lt->addWidget(mostrar);
    lt->addWidget(ocultar);
    PAccesosDirectos = new QScrollArea(lateral);
    PAccesosDirectos->setObjectName(QStringLiteral("PAccesosDirectos"));
    OutlookBar = new TOutlookBar;
    auto *scroll = static_cast<QScrollArea *>(PAccesosDirectos);
    // OutlookBar was created without a parent; setWidget makes the scroll area its owner.
    scroll->setWidget(OutlookBar);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(140);
    v->addWidget(Panel16);
    v->addWidget(PAccesosDirectos, 1);
    h->addWidget(lateral);
    // Work area: the start screen while no child window is open.
    m_centro = new QStackedWidget(cuerpo);
    PVentanasMDI = new TPantallaInicial(m_centro);
    PVentanasMDI->setObjectName(QStringLiteral("PVentanasMDI"));
    m_layoutInicio = new QVBoxLayout(PVentanasMDI);
    m_layoutInicio->setContentsMargins(24, 16, 24, 16);
    m_layoutInicio->setSpacing(12);
    LNombreModulo = new QLabel(PVentanasMDI);
    LNombreModulo->setObjectName(QStringLiteral("LNombreModulo"));
    LNombreModulo->setVisible(false);
    ILogoEmpresa = new QLabel(PVentanasMDI);
    ILogoEmpresa->setObjectName(QStringLiteral("ILogoEmpresa"));
    ILogoEmpresa->setVisible(false);
    lbEmpresa = new TEtiquetaEnlace(QString(), PVentanasMDI);
    lbEmpresa->setObjectName(QStringLiteral("lbEmpresa"));
    lbEmpresa->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: bold; color: #3c3c3c;"));
    lbEmpresa->SetRecortar(true);
    m_layoutInicio->addWidget(LNombreModulo);
    m_layoutInicio->addWidget(ILogoEmpresa);
    m_layoutInicio->addWidget(lbEmpresa);
    m_area = new QMdiArea(m_centro);
    m_area->setObjectName(QStringLiteral("AreaMDI"));
    // The first page added to a QStackedWidget becomes the current one, so the start screen has to
    // go in before the MDI area.
    m_centro->addWidget(PVentanasMDI);
    m_centro->addWidget(m_area);
    h->addWidget(m_centro, 1);
    // The cast relies on the QVBoxLayout made in the constructor. Panel2 is already in it, so the
    // body goes below and takes the spare height.
    static_cast<QVBoxLayout *>(centralWidget()->layout())->addWidget(cuerpo, 1);
    // The signal also comes with a null pointer when no child is active any more; the text is then
    // left as it is.
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        if (sub && sub->widget()) VentanaActivada(sub->widget()->windowTitle());
    });
}

void TFModuleMain::ConstruirBarraEstado()
{
    // The panels hold, in order, the date, the user, the module or active window, and the company.
    // Panel 2 takes the spare width.
    for (int i = 0; i < 4; ++i) {
        // Module and company names of any length stay inside the window.
        auto *panel = new TEtiquetaRecortada(QString(), this);
        panel->SetRecortar(i >= 2);
        panel->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i));
        statusBar()->addWidget(panel, i == 2 ? 1 : 0);
        m_estado << panel;
    }
}

// value() gives nullptr for an index out of range, negative ones included, so such a panel reads
// as empty text.
QString TFModuleMain::TextoBarraEstado(int panel) const { return m_estado.value(panel) ? m_estado[panel]->text() : QString(); }

bool TFModuleMain::Iniciar()
{
    // Everything below depends on the session that Login loads, so a refused login leaves before
    // any of it.
    if (!Login()) return false;
    // The colour scheme is loaded by the login.
    ControlSkin::AplicarEsquemaColores(this);
    setWindowState(windowState() | Qt::WindowMaximized);
    ActualizarTitulos();
    LNombreModulo->setText(QStringLiteral("Módulo de : ") + Sesion::NombreModulo);
    m_estado[0]->setText(FechaLarga(QDate::currentDate()) + QStringLiteral("   "));
    m_estado[2]->setText(QStringLiteral("Módulo de : ") + Sesion::NombreModulo);
    if (!OutlookBar->Grupos().isEmpty()) OutlookBar->AbrirGrupo(OutlookBar->Grupos().first());
    return true;
}

bool TFModuleMain::Login()
{
    if (m_logueado) return true;
    // Set before the hook runs, since a login dialog has its own event loop and a second call
    // meanwhile must not open another. A failure sets it back to false.
    m_logueado = true;
    const TServicios &s = Servicios();
    const bool previa = m_sesionIniciada;
    m_sesionIniciada = false;
    // A session started beforehand is used once: m_sesionIniciada is cleared above, so the next
    // login asks again. With that flag set, or without a hook, a user id of 7 and a loaded company
    // pass, while id 0 fails.
    const bool ok = s.Login && !previa ? s.Login(this) : (UsuarioActual.idUsuario > 0 && EmpresaActual());
    if (!ok) {
        m_logueado = false;
        return false;
    }
    m_estado[1]->setText(QStringLiteral("Usuario: ") + UsuarioActual.Nombre);
    AplicarPermisos();
    return true;
}

void TFModuleMain::CerrarSesion()
{
    // Nothing of the previous user stays on screen: every child goes,
    // those opened beside the others with Shift and those that refuse too.
    for (QMdiSubWindow *sub : m_area->subWindowList()) CerrarHija(sub);
    // The list is a fresh copy, so removing frames while walking it is allowed. removeSubWindow
    // leaves a frame without a parent, hence the explicit deletion, put off until pending events
    // are done with it.
    for (QMdiSubWindow *sub : m_area->subWindowList()) {
        sub->hide();
        m_area->removeSubWindow(sub);
        sub->deleteLater();
    }
    // The frames removed by the second loop did not pass through CerrarHija, so m_abiertas is
    // brought up to date here.
    Sincronizar();
    // Without this, Login would return true at once and the old session would go on.
    m_logueado = false;
    m_estado[1]->setText(QStringLiteral("Usuario: "));
    // Behind the login window the work area stays empty.
    centralWidget()->setVisible(false);
    if (!Login()) return TerminarPrograma();
    centralWidget()->setVisible(true);
    // The new user may belong to another company.
    ActualizarTitulos();
}

void TFModuleMain::TerminarPrograma()
{
    // closeEvent reads this flag and skips the backup, so leaving by this route does not run it.
    m_sinPoliticaBackup = true;
    close();
    SalirDeLaAplicacion();
}

// Queued, the quit waits until control is back in the event loop. A direct quit() before exec()
// has begun would have no effect.
void TFModuleMain::SalirDeLaAplicacion() { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); }

QWidget *TFModuleMain::AbrirVentana(const std::function<QWidget *(QWidget *)> &crear)
{
    // A new window replaces the current one; with Shift held both stay and are tiled. A child that
    // refuses to close stays as well.
    if (QMdiSubWindow *activa = m_area->currentSubWindow(); activa && !activa->isHidden() && !ShiftPresionado())
        CerrarHija(activa);
    QWidget *ventana = crear(this);
    // If nothing was created, the previous child may already be gone: it is closed before crear
    // runs.
    if (!ventana) return nullptr;
    auto *sub = qobject_cast<QMdiSubWindow *>(ventana->parentWidget());
    // crear may already have put the window in this area; wrapping it again would give it two
    // frames.
    if (!sub || sub->mdiArea() != m_area) sub = m_area->addSubWindow(ventana);
    // Closing the frame destroys it with its content, and the QPointers that watch it turn null.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    SeguirHija(sub, ventana);
    // Closing the previous child may have brought back the start screen, so the area is made
    // current again.
    m_centro->setCurrentWidget(m_area);
    ventana->show();
    sub->showMaximized();
    // Recorded after the frame is shown, because Sincronizar takes a hidden frame for a closed
    // one.
    m_abiertas << sub;
    m_area->setActiveSubWindow(sub);
    OrganizarVentanas();
    return ventana;
}

// Watches both frame and content, as either can be closed by itself. The signal for a destroyed
// content is queued, so RevisarHija runs once the destruction is over, and the QPointer is null if
// the frame has gone too.
void TFModuleMain::SeguirHija(QMdiSubWindow *sub, QWidget *ventana)
{
    sub->installEventFilter(this);
    ventana->installEventFilter(this);
    // A child deleted without closing takes its frame along.
    connect(ventana, &QObject::destroyed, this, [this, marco = QPointer<QMdiSubWindow>(sub)] { RevisarHija(marco); },
            Qt::QueuedConnection);
}

void TFModuleMain::CerrarHija(QMdiSubWindow *sub)
{
    if (!sub) return;
    sub->close();
    // Settles the closing at once instead of waiting for the event filter's timer. A frame that
    // refused to close is still visible, so it stays in the list.
    Sincronizar();
}

// Notices the children that closed since the last look (by the frame, by
// their own frame button, by themselves) and then does what a closing child
// asks of the main window.
void TFModuleMain::Sincronizar()
{
    // A child counts as closed when its frame was deleted, is hidden, perhaps waiting for
    // deletion, or has left the area.
    const auto cerrada = [this](const QPointer<QMdiSubWindow> &s) {
        return !s || s->isHidden() || !m_area->subWindowList().contains(s.data());
    };
    const qsizetype antes = m_abiertas.size();
    m_abiertas.removeIf(cerrada);
    // One call covers any number of closings: from three children to one, VentanaCerrada runs
    // once, and with no change it does not run.
    if (m_abiertas.size() != antes) VentanaCerrada();
}

// Closes the frame of a child that closed itself (Esc, its own button) or
// was deleted; a minimised or shaded child is only out of sight.
void TFModuleMain::RevisarHija(const QPointer<QMdiSubWindow> &marco)
{
    if (!marco || marco->isHidden() || marco->isMinimized() || marco->isShaded()) return;
    // A visible frame with no content, or with hidden content, is an empty shell left by a child
    // that closed itself.
    if (!marco->widget() || marco->widget()->isHidden()) CerrarHija(marco);
}

// Closes that do not go through the frame (a child's own frame button, the
// child itself) are noticed here and settled once the events are through.
bool TFModuleMain::eventFilter(QObject *o, QEvent *e)
{
    if (o == lbHora && e->type() == QEvent::Enter) lbHora->setToolTip(FechaLarga(QDate::currentDate()));
    if (e->type() != QEvent::Close && e->type() != QEvent::Hide) return QMainWindow::eventFilter(o, e);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(o)) {
        // A Hide event also arrives when a parent is hidden or the stack changes page, but
        // isHidden() is then false, so those are ignored. The flag joins several events into one
        // pending check.
        if (!m_sincronizar && (e->type() == QEvent::Close || sub->isHidden())) {
            m_sincronizar = true;
            // At a Close event the child can still refuse, so the result is looked at in the next
            // turn of the event loop.
            QTimer::singleShot(0, this, [this] {
                m_sincronizar = false;
                Sincronizar();
            });
        }
    } else if (auto *w = qobject_cast<QWidget *>(o); w && qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        // The frame may be deleted before the timer fires; the QPointer is then null and
        // RevisarHija returns at once.
        QTimer::singleShot(0, this, [this, marco = QPointer<QMdiSubWindow>(qobject_cast<QMdiSubWindow *>(w->parentWidget()))] {
            RevisarHija(marco);
        });
    }
    return QMainWindow::eventFilter(o, e);
}

QList<QWidget *> TFModuleMain::VentanasHijas() const
{
    // Returns the contents and not their frames. Minimised children are included, since they are
    // not hidden.
    QList<QWidget *> l;
    for (QMdiSubWindow *sub : m_area->subWindowList())
        if (!sub->isHidden() && sub->widget()) l << sub->widget();
    return l;
}

int TFModuleMain::CantVentanas() const { return int(VentanasHijas().size()); }

bool TFModuleMain::PantallaInicialVisible() const { return m_centro->currentWidget() == PVentanasMDI; }

void TFModuleMain::VentanaCerrada()
{
    // Panel 2 may still name the child that closed, so it goes back to the title of the top strip.
    m_estado[2]->setText(Panel3->text());
    m_centro->setCurrentWidget(CantVentanas() == 0 ? PVentanasMDI : static_cast<QWidget *>(m_area));
    OrganizarVentanas();
}

void TFModuleMain::VentanaActivada(const QString &titulo)
{
    m_estado[2]->setText(QStringLiteral("Ventana activa: ") + titulo);
}

// Several children: each at its normal size, tiled in horizontal strips.
// One: maximised.
void TFModuleMain::OrganizarVentanas()
{
    QList<QMdiSubWindow *> abiertas;
    for (QMdiSubWindow *sub : m_area->subWindowList())
        if (!sub->isHidden()) abiertas << sub;
    if (abiertas.size() == 1) {
        // Maximised again, since a child left alone may still have the strip size from an earlier
        // tiling.
        abiertas.first()->showMaximized();
        return;
    }
    if (abiertas.size() < 2) return;
    const QRect zona = m_area->viewport()->rect();
    // With 1000 pixels and three children each strip is 333 high, at y = 0, 333 and 666, and one
    // pixel stays free. The minimum of 1 keeps the height positive when there are more children
    // than pixels.
    const int alto = std::max(zona.height() / int(abiertas.size()), 1);
    for (int i = 0; i < abiertas.size(); ++i) {
        // A maximised child must return to its normal state before its strip geometry is set.
        abiertas[i]->showNormal();
        abiertas[i]->setGeometry(0, i * alto, zona.width(), alto);
    }
}

void TFModuleMain::MostrarPantallaInicial()
{
    QMdiSubWindow *activa = m_area->currentSubWindow();
    if (!activa || activa->isHidden()) return;
    // Closes just the current child. If others are open, VentanaCerrada keeps the work area in
    // front instead of the start screen.
    CerrarHija(activa);
    ActualizarDashboard();
}

// Asks the system for the keys held right now; keyboardModifiers() would give the state at the
// last event received.
bool TFModuleMain::ShiftPresionado() const { return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier; }

void TFModuleMain::ActualizarTitulos()
{
    const QString nombre = EmpresaActual() ? EmpresaActual()->Nombre : QString();
    Panel3->setText(nombre + QStringLiteral(" - Módulo de : ") + Sesion::NombreModulo);
    lbEmpresa->setText(nombre);
    m_estado[3]->setText(QStringLiteral("Inmobiliaria : ") + nombre);
    // The company names the main window only: as the application's display
    // name it would be appended to every dialog's caption, and cut them.
    setWindowTitle(nombre);
}

void TFModuleMain::Reinicializar()
{
    // The globals come first because ActualizarTitulos reads the company and module names from
    // them.
    InicializarGlobales();
    ActualizarTitulos();
}

void TFModuleMain::MostrarAyuda(const QString &codigo) { Ayuda::MostrarAyuda(codigo); }

void TFModuleMain::AplicarPoliticaBackup()
{
    if (CopiaSeguridad::CorrespondeAlCerrar(ParametrosEmpresa, QDate::currentDate())) ABackupExecute();
}

void TFModuleMain::closeEvent(QCloseEvent *e)
{
    // The backup runs before the window accepts the close, and only with a user logged in.
    // TerminarPrograma sets the flag that skips it.
    if (!m_sinPoliticaBackup && m_logueado) AplicarPoliticaBackup();
    QMainWindow::closeEvent(e);
}

void TFModuleMain::Timer1Timer() { lbHora->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); }

void TFModuleMain::AShowHideAccesosExecute()
{
    // The show arrow is present exactly while the bar is hidden, so its state says what to do:
    // arrow present means open the bar and swap the arrows. isHidden() gives this answer even
    // before the window is on screen.
    const bool mostrar = !ImShowAccesos->isHidden();
    ImShowAccesos->setVisible(!mostrar);
    ImHideAccesos->setVisible(mostrar);
    PAccesosDirectos->setVisible(mostrar);
    // The bar changes the width left to the children, so they are arranged again.
    OrganizarVentanas();
}

void TFModuleMain::Calendario1Click()
{
    TFCalendario d(this);
    d.exec();
}

void TFModuleMain::Calculadoradewindows1Click()
{
    if (!Escritorio::IniciarCalculadora()) TFFormBase::MensajeInformacion(QStringLiteral("No se pudo ejecutar la calculadora"));
}

void TFModuleMain::AcercadePendravikClick()
{
    TFAcercaDe a(this);
    a.DireccionMAC = Servicios().DireccionMAC;
    a.exec();
}

void TFModuleMain::CambiarMiContrasea1Click()
{
    const TServicios &s = Servicios();
    if (s.CambiarClave && s.CambiarClave(this))
        TFFormBase::MensajeInformacion(QStringLiteral("Su Contraseña se modificó correctamente."));
}

// Goes through TerminarPrograma, so this way out makes no backup.
void TFModuleMain::Salir1Click() { TerminarPrograma(); }

void TFModuleMain::Image1Click()
{
    const QString web = Fabricante::UrlWeb();
    // Without a configured address the user gets a message that names the missing setting, and no
    // link is opened.
    if (web.isEmpty())
        return TFFormBase::MensajeInformacion(Fabricante::NoConfigurado(QStringLiteral("la web del fabricante"), QStringLiteral("UrlFabricante")));
    Escritorio::AbrirEnlace(web);
}

void TFModuleMain::AParametrosExecute()
{
    const TServicios &s = Servicios();
    // The globals are reloaded only when the dialog's hook returns true; a cancelled one leaves
    // the session untouched.
    if (s.Parametros && s.Parametros(this)) Reinicializar();
}

TMailContacto TFModuleMain::MailSoporte()
{
    // Without a company, name and e-mail are empty and the mail is still built, so the contact
    // form works in that case too.
    const QString nombre = EmpresaActual() ? EmpresaActual()->Nombre : QString();
    const QString email = EmpresaActual() ? EmpresaActual()->email : QString();
    TMailContacto mail;
    mail.destinatarios = Fabricante::MailsSoporte();
    mail.asunto = nombre + QStringLiteral(" | Contacto con Varentis desde el sistema ");
    // Each entry is a line of the body and QString() is a blank one; the last two leave room below
    // the place for the user's text.
    mail.cuerpo = {QStringLiteral("Contacto con Varentis desde el Sistema,"), QString(), QStringLiteral("Empresa: ") + nombre,
                   QStringLiteral("Email: ") + email, QString(), QStringLiteral("<< ESCRIBA SU MENSAJE AQUÍ >>"), QString(), QString()};
    mail.titulo = QStringLiteral("Contacto con Varentis");
    return mail;
}
