/*
 * Builds the main window's menu, side bar and start page from the tables Items(), Grupos() and
 * Paneles(), and sends their clicks by action name to Ejecutar. An action is either one of the
 * window's own, held in m_propias, or a window opened through RegistroVentanas, with optional
 * steps before and after taken from m_pasos. The elements are stored by name in m_elementos, which
 * AplicarVisibilidad uses to show, hide or disable them by rights, settings and read-only mode.
 * They must therefore exist before that method first runs, at the end of the constructor.
 */
#include "windows/TFMenu.h"
#include "session/CopiaSeguridad.h"
#include "widgets/Escritorio.h"
#include "base/Fabricante.h"
#include "widgets/FormBase.h"
#include "session/Globales.h"
#include "windows/ImpresionGenerica.h"
#include "widgets/OutlookBar.h"
#include "windows/RegistroVentanas.h"
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

using namespace MenuPrincipal;

TFMenu::TFMenu(QWidget *parent) : TFModuleMain(parent)
{
    setObjectName(QStringLiteral("FMenu"));
    Image1->setVisible(false);
    ConstruirMenu();
    ConstruirBarraLateral();
    ConstruirPantallaInicial();
    m_elementos.insert(QStringLiteral("lbEmpresa"), lbEmpresa);
    m_elementos.insert(QStringLiteral("lbHora"), lbHora);
    m_elementos.insert(QStringLiteral("PAccesoDashboard"), PAccesoDashboard);
    // m_elementos holds what the visibility rules act on; m_clics holds the label whose click is
    // switched on or off instead of disabling the whole element.
    m_clics.insert(QStringLiteral("lbEmpresa"), lbEmpresa);
    m_clics.insert(QStringLiteral("lbHora"), lbHora);
    m_clics.insert(QStringLiteral("PAccesoDashboard"), PAccesoDashboard);
    m_elementos.insert(QStringLiteral("PSalir"), PSalir);
    connect(lbEmpresa, &TEtiquetaEnlace::Clic, this, [this] { Ejecutar(QStringLiteral("AParametros")); });
    DefinirPropias();
    DefinirPasos();
    // Actions no menu item shows; other windows and later menus run them.
    for (const char *nombre : {"ANuevoPagoAPropietario", "ACtaCteDeInquilino", "AAgendaMes", "AEventosPorVencer", "AActualizarMenu"}) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(nombre));
        connect(a, &QAction::triggered, this, [this, n = QString::fromLatin1(nombre)] { Ejecutar(n); });
        // These actions are not put in m_elementos, so the visibility rules leave them alone;
        // Ejecutar still checks that they are available.
        m_acciones.insert(a->objectName(), a);
    }
    ConstruirCifras();
    ConfigurarAlarmaEventos();
    // Comes last because it needs the elements, the own actions and the steps defined above.
    AplicarVisibilidad();
}

bool TFMenu::Iniciar()
{
    NuevaSesion();
    // If the base does not start, nothing else is done: no clean-up of temporary files and no
    // settings applied.
    if (!TFModuleMain::Iniciar()) return false;
    // Temporary files of a backup that was killed midway do not outlive it.
    CopiaSeguridad::LimpiarTemporales(CopiaSeguridad::CarpetaPorDefecto(ParametrosEmpresa));
    AplicarConfiguracion();
    return true;
}

void TFMenu::ConstruirMenu()
{
    // An item named as the parent of another becomes a menu; the others become plain entries or
    // separators.
    QSet<QString> padres;
    for (const TItem &i : Items()) padres.insert(i.padre);
    QHash<QString, QMenu *> menus;
    for (const TItem &i : Items()) {
        // Null for an item whose parent has no menu yet. Items() must therefore list a parent
        // before its children, and entries and separators must sit under a menu, since both use
        // this pointer directly.
        QMenu *padre = menus.value(i.padre);
        QAction *accion = nullptr;
        if (i.caption == QLatin1String("-")) {
            accion = padre->addSeparator();
        } else if (padres.contains(i.nombre)) {
            // An item without a parent menu goes on the menu bar itself.
            QMenu *m = padre ? padre->addMenu(i.caption) : menuBar()->addMenu(i.caption);
            m->setObjectName(i.nombre + QStringLiteral("Menu"));
            menus.insert(i.nombre, m);
            // The action that opens the submenu takes the item's name, and the menu a name ending
            // in "Menu", so the rules treat a submenu like any other entry.
            accion = m->menuAction();
        } else {
            accion = padre->addAction(i.caption);
            connect(accion, &QAction::triggered, this, [this, a = i.accion] { Ejecutar(a); });
            m_accionDe.insert(i.nombre, i.accion);
        }
        accion->setObjectName(i.nombre);
        m_elementos.insert(i.nombre, accion);
    }
    // Alt+F4 ends the program from this window only.
    if (QAction *salir = qobject_cast<QAction *>(Elemento(QStringLiteral("Salir1")))) {
        salir->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
        salir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The shortcut's context follows the widgets the action belongs to, so the window must own
        // it as well as the menu.
        addAction(salir);
    }
}

void TFMenu::ConstruirBarraLateral()
{
    for (const TGrupo &g : Grupos()) {
        m_elementos.insert(g.nombre, OutlookBar->AgregarGrupo(g.nombre, g.caption));
        for (const TBoton &b : g.botones) {
            m_elementos.insert(b.nombre, OutlookBar->AgregarBoton(g.nombre, b.nombre, QIcon(IconoBoton(b.icono)), b.hint));
            m_accionDe.insert(b.nombre, b.accion);
        }
    }
    // One connection serves all the buttons: the name of the pressed one is looked up in
    // m_accionDe. An unknown name gives an empty action, which Ejecutar ignores.
    connect(OutlookBar, &TOutlookBar::BotonPulsado, this, [this](const QString &boton) { Ejecutar(m_accionDe.value(boton)); });
}

void TFMenu::ConstruirPantallaInicial()
{
    auto *banner = new QFrame(PVentanasMDI);
    banner->setObjectName(QStringLiteral("P_ModoEmergencia"));
    // The selector by object name keeps the red background on the banner and off the widgets
    // inside it.
    banner->setStyleSheet(QStringLiteral("#P_ModoEmergencia { background: #b00000; border-radius: 4px; } QLabel { color: white; }"));
    auto *lb = new QVBoxLayout(banner);
    auto *titulo = new QLabel(QStringLiteral("¡ Aviso Importante !"), banner);
    titulo->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    auto *detalle = new TEtiquetaEnlace(QStringLiteral("El sistema funciona en modo de sólo lectura. Haga clic aquí para ver los detalles."), banner);
    detalle->setObjectName(QStringLiteral("Label8"));
    lb->addWidget(titulo);
    lb->addWidget(detalle);
    connect(detalle, &TEtiquetaEnlace::Clic, this, [this] { Ejecutar(QStringLiteral("AAvisoMantenimiento")); });
    m_elementos.insert(banner->objectName(), banner);
    // The rules show or hide the whole banner, but the click belongs to the detail label inside
    // it.
    m_clics.insert(banner->objectName(), detalle);
    // Position 0 puts the banner above whatever the page already holds.
    LayoutPantallaInicial()->insertWidget(0, banner);

    auto *grilla = new QGridLayout;
    grilla->setSpacing(16);
    const QList<TPanel> &paneles = Paneles();
    // Fills rows of three: panel 4, the fifth, lands in row 1, column 1.
    for (int i = 0; i < paneles.size(); ++i) grilla->addWidget(ConstruirPanel(paneles[i]), i / 3, i % 3);
    LayoutPantallaInicial()->addLayout(grilla);
    LayoutPantallaInicial()->addStretch(1);
}

QFrame *TFMenu::ConstruirPanel(const TPanel &panel)
{
    auto *p = new QFrame(PVentanasMDI);
    p->setObjectName(panel.nombre);
    // The panel's name is its style selector too, so it must be valid as an object name in a style
    // sheet.
    p->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #a0a0a0; border-radius: 4px; }").arg(panel.nombre));
    p->setMinimumWidth(240);
    auto *l = new QVBoxLayout(p);
    auto *titulo = new QLabel(panel.titulo, p);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; color: #505050;"));
    l->addWidget(titulo);
    auto *cifras = new QVBoxLayout;
    l->addLayout(cifras);
    // An empty layout reserved between the title and the links, kept under the panel's name so
    // figures can be added later.
    m_cifras.insert(panel.nombre, cifras);
    auto *enlaces = new QVBoxLayout;
    enlaces->setSpacing(2);
    for (const TEnlacePanel &e : panel.enlaces) {
        auto *enlace = new TEtiquetaEnlace(e.caption, p);
        enlace->setObjectName(e.nombre);
        enlace->setStyleSheet(QStringLiteral("TEtiquetaEnlace { color: #1a4f9c; text-decoration: underline; }"
                                             "TEtiquetaEnlace:disabled { color: #a0a0a0; }"));
        connect(enlace, &TEtiquetaEnlace::Clic, this, [this, a = e.accion] { Ejecutar(a); });
        enlaces->addWidget(enlace, 0, Qt::AlignLeft);
        m_elementos.insert(e.nombre, enlace);
        m_accionDe.insert(e.nombre, e.accion);
    }
    l->addLayout(enlaces);
    l->addStretch(1);
    m_elementos.insert(panel.nombre, p);
    return p;
}

// Gives each own action what it runs and a test of whether it is available. The tests look at the
// services when asked, through a reference to the shared set, so a hook installed or removed later
// is taken into account.
void TFMenu::DefinirPropias()
{
    const auto siempre = [] { return true; };
    const TServicios &s = Servicios();
    auto agregar = [this](const char *nombre, std::function<void()> ejecutar, std::function<bool()> disponible) {
        m_propias.insert(QLatin1String(nombre), {std::move(ejecutar), std::move(disponible)});
    };
    agregar("APanelDeControl", [this] { MostrarPantallaInicial(); }, siempre);
    agregar("AParametros", [this] { AParametrosExecute(); }, [&s] { return bool(s.Parametros); });
    agregar("ACambiarContrasena", [this] { CambiarMiContrasea1Click(); }, [&s] { return bool(s.CambiarClave); });
    agregar("ACerrarSesion", [this] { CerrarSesin1Click(); }, [&s] { return bool(s.Login); });
    agregar("ASalir", [this] { Salir1Click(); }, siempre);
    agregar("ACerrarVarentis", [this] { close(); }, siempre);
    agregar("ACalculadora", [this] { Calculadoradewindows1Click(); }, siempre);
    agregar("ACalendario", [this] { Calendario1Click(); }, siempre);
    agregar("AAcercaDe", [this] { AcercadePendravikClick(); }, siempre);
    agregar("ABackup", [this] { ABackupExecute(); }, [&s] { return bool(s.Backup); });
    agregar("AConctacto", [this] { AConctactoExecute(); }, [&s] { return bool(s.MailContacto); });
    agregar("AEstadosServicios", [this] {
        AbrirDelFabricante(Fabricante::UrlEstadoServicio(), QStringLiteral("la página del estado de los servicios"),
                           QStringLiteral("UrlEstadoServicio"));
    }, siempre);
    agregar("APortalWeb", [this] {
        AbrirDelFabricante(Fabricante::Portal(), QStringLiteral("el portal web"), QStringLiteral("UrlPortalWeb"));
    }, siempre);
    agregar("AWebEmpresa", [this] { OutlookButton9Click(); }, siempre);
    // A false answer from the notice ends the program, so it is more than a message to read.
    agregar("AAvisoMantenimiento", [this, &s] { if (!s.AvisoMantenimiento(this)) TerminarPrograma(); },
            [&s] { return bool(s.AvisoMantenimiento); });
    agregar("AActualizarMenu", [this, &s] {
        // The rights are read again after the menu tree is registered, so the elements follow the
        // result at once.
        s.RegistrarMenu(Arbol());
        AplicarPermisos();
    }, [&s] { return bool(s.RegistrarMenu); });
    agregar("AGeneradorDeComprobantes", [this] { AGeneradorDeComprobantesExecute(); }, siempre);
    agregar("ABienvenida", [this] { ABienvenidaExecute(); }, siempre);
    agregar("AForzarActualizacion", [this] { AForzarActualizacionExecute(); }, siempre);
    agregar("AAbrirCarpetaInstalacion", [this] { AAbrirCarpetaInstalacionExecute(); }, siempre);
    // "Caja Alquileres" opens nothing.
    agregar("ACajaAlquileres", [] {}, [] { return false; });
    // The code is part of the action's name: PER01 is run by AAyudaPER01. Each lambda keeps its
    // own copy of the code.
    for (const char *codigo : {"PER01", "CAR01", "WEB01", "ALQ01", "INM01", "SOP01", "SOP02", "LIQ01", "HELP01"})
        m_propias.insert(QStringLiteral("AAyuda") + QLatin1String(codigo),
                         {[this, c = QString::fromLatin1(codigo)] { MostrarAyuda(c); }, siempre});
}

// Pairs an action with what runs before its window opens, mostly start filters in the Sesion
// globals, and what runs after the window reports success. Either half may be empty.
void TFMenu::DefinirPasos()
{
    auto inmuebles = [](int estado, bool soloWeb) {
        return [estado, soloWeb] {
            Sesion::FiltroInicialEstadoInmueble = estado;
            // All three filters are set each time, so a value left by an earlier action does not
            // leak into this list.
            Sesion::FiltroInicialOperacionInmueble = -1;
            Sesion::FiltroInicialSoloWeb = soloWeb;
        };
    };
    auto alquileres = [](bool conDeuda, bool aVencer = false) {
        return [conDeuda, aVencer] {
            Sesion::FiltroInicialConDeuda = conDeuda;
            // The number of months is read when the action runs, so a change in the settings
            // counts from the next click. -1 is stored when expiry does not matter.
            Sesion::FiltroInicialMesesVencimiento = aVencer ? ParametrosEmpresa.cantMesesAvisoVtoContrato : -1;
        };
    };
    // The lambda keeps only the pointers, so both texts must be literals or live as long as the
    // window.
    auto informar = [this](const char *texto, const char *luego = nullptr) {
        return [this, texto, luego] {
            TFFormBase::MensajeInformacion(QString::fromUtf8(texto));
            if (luego) AbrirSiPuede(QLatin1String(luego));
        };
    };
    auto conDashboard = [this](std::function<void()> f = {}) {
        return [this, f] {
            // The dashboard is refreshed before the optional step, so its figures are current
            // while the message is on screen.
            ActualizarDashboard();
            if (f) f();
        };
    };
    m_pasos = {
        {QStringLiteral("AVerInmuebles"), {inmuebles(-1, false), {}}},
        {QStringLiteral("AInmueblesDisponibles"), {inmuebles(Sesion::EstadosInmueble.Disponible, false), {}}},
        {QStringLiteral("AInmueblesPublicados"), {inmuebles(1, true), {}}},
        {QStringLiteral("AVerAlquileres"), {alquileres(false), {}}},
        {QStringLiteral("AVerAlquileresConDueda"), {alquileres(true), {}}},
        {QStringLiteral("AContratosAVencer"), {alquileres(false, true), {}}},
        {QStringLiteral("AAgendaMes"), {[] { Sesion::ModoInicialAgenda = 1; }, {}}},
        {QStringLiteral("AEventosPorVencer"), {[] { Sesion::ModoInicialAgenda = 3; }, {}}},
        {QStringLiteral("ANuevaPersona"), {{}, conDashboard()}},
        {QStringLiteral("ANuevoInmueble"), {{}, conDashboard(informar("Se agregó correctamente el Inmueble."))}},
        {QStringLiteral("ANuevoContratoDeAlquiler"),
         {{}, conDashboard(informar("Se generó correctamente el nuevo contrato de alquiler."))}},
        {QStringLiteral("ANuevaReserva"), {{}, informar("Se generó correctamente la nueva reserva de venta.", "ListadoReservas1")}},
        {QStringLiteral("ANuevaVenta"), {{}, informar("Se generó correctamente la nueva venta.", "ListadoVentas1")}},
        {QStringLiteral("ANuevaSolicitud"),
         {{}, informar("Se agregó correctamente la nueva solicitud de inmueble.", "ListadoSolicitudes1")}},
    };
}

// An own action wins over a registered window: when the name is in m_propias, its test decides and
// the registry is not asked.
bool TFMenu::Disponible(const QString &accion) const
{
    const auto propia = m_propias.constFind(accion);
    if (propia != m_propias.cend()) return propia->disponible();
    return RegistroVentanas::Registrada(DestinoDe(accion));
}

// The single way to run an action. An empty or unavailable name is ignored without a message, so
// callers need not check first.
void TFMenu::Ejecutar(const QString &accion)
{
    if (accion.isEmpty() || !Disponible(accion)) return;
    const auto propia = m_propias.constFind(accion);
    // Own actions return here, so a step in m_pasos under the same name would not run.
    if (propia != m_propias.cend()) return propia->ejecutar();
    // An action without an entry gets two empty functions, which the tests below skip.
    const TPasos pasos = m_pasos.value(accion);
    if (pasos.antes) pasos.antes();
    // The follow-up depends on the opener's true, given when a modal dialog saved. Windows
    // registered with RegistrarMDI return false, so nothing follows them.
    if (RegistroVentanas::Abrir(DestinoDe(accion), *this) && pasos.despues) pasos.despues();
}

// A follow-up (the list after a new record) obeys the rules of its menu item.
void TFMenu::AbrirSiPuede(const QString &item)
{
    const TVisibilidadMenu v = Visibilidad();
    if (v.Visible(item) && v.Habilitado(item)) Ejecutar(v.Accion(item));
}

// Gathers the rights, settings, options and read-only mode of this moment. It is built anew for
// each use, so the result should not be kept across a change in any of them.
TVisibilidadMenu TFMenu::Visibilidad() const
{
    TEntradaVisibilidad e;
    e.acceso = m_acceso;
    e.parametros = ParametrosEmpresa;
    e.opciones = OpcionesEmpresa;
    e.modoLectura = Sesion::ModoLectura;
    e.disponible = [this](const QString &accion) { return Disponible(accion); };
    return TVisibilidadMenu(std::move(e));
}

void TFMenu::AplicarPermisos()
{
    const TServicios &s = Servicios();
    if (s.Accesos) {
        m_acceso = s.Accesos();
    } else {
        // Without a rights service, group 1 may do everything and the other groups nothing. The
        // group is read here, so this must run again when the user changes.
        const bool todo = UsuarioActual.idGrupo == 1;
        m_acceso = [todo](const QString &) { return todo; };
    }
    AplicarVisibilidad();
}

void TFMenu::AplicarConfiguracion() { AplicarVisibilidad(); }
void TFMenu::AplicarModoLectura() { AplicarVisibilidad(); }

void TFMenu::RefrescarAccesos()
{
    // Only asks for a repaint; names that are not present or are not widgets are skipped by the
    // cast.
    for (const char *boton : {"OBPersonasABM", "OBInmueblesABM", "OBInmueblesABMVentas", "OBAlquileres", "OBMispagos", "OBBuscarAlquiler"})
        if (auto *w = qobject_cast<QWidget *>(Elemento(QLatin1String(boton)))) w->update();
}

// The three rules are applied together: each of AplicarPermisos,
// AplicarConfiguracion and AplicarModoLectura brings every element up to
// date with the rights of this login, the current settings and the mode.
void TFMenu::AplicarVisibilidad()
{
    // One set of rules serves the whole pass, so all the elements are judged by the same state.
    const TVisibilidadMenu v = Visibilidad();
    for (const QString &nombre : TVisibilidadMenu::Elementos())
        if (QObject *o = Elemento(nombre)) AplicarA(o, nombre, v);
    AplicarCifras(v);
    // The menus come after their entries, because a menu's state is worked out from theirs.
    // AlgunaUsable stands first in the test so that it runs, and updates the submenus, even when
    // this menu is already disabled.
    for (QAction *a : menuBar()->actions())
        if (QMenu *m = a->menu()) a->setEnabled(AlgunaUsable(m) && a->isEnabled());
}

// A menu none of whose entries can be used (a module not built yet) looks
// as unusable as its entries do, at every level.
bool TFMenu::AlgunaUsable(QMenu *menu)
{
    bool alguna = false;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        if (QMenu *sub = a->menu()) {
            const bool hijas = AlgunaUsable(sub);
            // Can only take away: a submenu the rules disabled stays so whatever it holds.
            // AplicarA has to set the state first, or a submenu disabled here earlier would not
            // come back.
            a->setEnabled(hijas && a->isEnabled());
        }
        alguna = alguna || a->isEnabled();
    }
    return alguna;
}

// Applies the rules to one element according to its kind: a menu action, a group of the side bar
// or a widget. The caller passes only objects that exist.
void TFMenu::AplicarA(QObject *elemento, const QString &nombre, const TVisibilidadMenu &v)
{
    if (auto *accion = qobject_cast<QAction *>(elemento)) {
        accion->setVisible(v.Visible(nombre));
        accion->setEnabled(v.Habilitado(nombre));
        return;
    }
    // A group is hidden through the bar that owns it, not directly; only its visibility follows
    // the rules.
    if (OutlookBar->Grupo(nombre) == elemento) return OutlookBar->SetGrupoVisible(nombre, v.Visible(nombre));
    auto *w = qobject_cast<QWidget *>(elemento);
    if (!w) return;
    w->setVisible(v.Visible(nombre));
    // Labels and the banner keep their look; only their click follows the rules.
    if (TEtiquetaEnlace *clic = m_clics.value(nombre)) clic->SetActivo(v.Habilitado(nombre));
    else w->setEnabled(v.Habilitado(nombre));
}

void TFMenu::PAccesoDashboardClick() { Ejecutar(QStringLiteral("APanelDeControl")); }
void TFMenu::Image8Click() { Ejecutar(QStringLiteral("ACerrarVarentis")); }

// The action behind the clock depends on the current rules, so it is looked up at each click and
// not fixed when the label is built.
void TFMenu::lbHoraClick() { Ejecutar(Visibilidad().Accion(QStringLiteral("lbHora"))); }

void TFMenu::changeEvent(QEvent *e)
{
    TFModuleMain::changeEvent(e);
    // Qt sends this event both when the window gains and when it loses activation; the second test
    // keeps only the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TFMenu::AParametrosExecute()
{
    const TServicios &s = Servicios();
    // Nothing is reloaded when the dialog was cancelled.
    if (!s.Parametros || !s.Parametros(this)) return;
    // The new settings are loaded first; the dashboard, rights and visibility that follow are
    // worked out from them.
    Reinicializar();
    ActualizarDashboard();
    AplicarPermisos();
    AplicarConfiguracion();
    RefrescarAccesos();
    AplicarModoLectura();
}

void TFMenu::ABackupExecute()
{
    const TServicios &s = Servicios();
    // Goes on only in offline mode; otherwise the action ends without a message.
    if (ParametrosEmpresa.modoOffline && s.Backup) s.Backup(this);
}

void TFMenu::CerrarSesin1Click()
{
    NuevaSesion();
    CerrarSesion();
    // Applies the settings only if somebody is logged in once CerrarSesion returns.
    if (Logueado()) AplicarConfiguracion();
}

// A receipt for any concept: blank recipient, today, no amount yet.
void TFMenu::AGeneradorDeComprobantesExecute()
{
    TFImpresionGenerica d(this);
    d.SetDestinatario(QString(), QString(), QString());
    d.SetDatos(QString(), QDate::currentDate(), Currency());
    // The date and amount given above are starting values: the calls from here on offer the blank
    // option and let the user change both.
    d.MostrarOpcionEnBlanco();
    d.HabilitarFecha(true);
    d.HabilitarMonto(true);
    d.exec();
}

void TFMenu::AbrirDireccion(const QString &direccion)
{
    if (!Escritorio::AbrirEnlace(direccion))
        TFFormBase::MensajeInformacion(QStringLiteral("No fue posible acceder al portal, ")
                                       + Fabricante::Indicacion(QStringLiteral("por favor ingrese a %1 para más información")));
}

// Tells an address that was never set from one that does not open: the first message is built from
// the description and the name of the setting, for example UrlPortalWeb.
void TFMenu::AbrirDelFabricante(const QString &direccion, const QString &que, const QString &clave)
{
    if (direccion.isEmpty()) return TFFormBase::MensajeInformacion(Fabricante::NoConfigurado(que, clave));
    AbrirDireccion(direccion);
}

void TFMenu::OutlookButton9Click()
{
    // There may be no current company, and a web address made only of spaces counts as missing.
    const QString web = EmpresaActual() ? EmpresaActual()->web.trimmed() : QString();
    if (web.isEmpty()) return TFFormBase::MensajeInformacion(QStringLiteral("Usted no indicó su web site, puede hacerlo desde parámetros"));
    AbrirDireccion(web);
}

void TFMenu::AConctactoExecute()
{
    const TMailContacto mail = MailSoporte();
    if (mail.destinatarios.isEmpty())
        return TFFormBase::MensajeInformacion(Fabricante::NoConfigurado(QStringLiteral("el correo de soporte"), QStringLiteral("MailSoporte")));
    // The hook is called without a test because ABackup's neighbour AConctacto counts as available
    // only when it is set, and Ejecutar checks that first. The thanks appear only when the dialog
    // was accepted.
    if (Servicios().MailContacto(this, mail))
        TFFormBase::MensajeInformacion(QStringLiteral("Gracias por contactarnos!\nA la brevedad le enviaremos una respuesta al mail : ")
                                       + (EmpresaActual() ? EmpresaActual()->email : QString()));
}
