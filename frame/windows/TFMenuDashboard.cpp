// TFMenu: the start screen's figures, the activation sequence, the notices
// and welcome dialogs, the day-events alarm, the forced update and the
// installation folder.
#include "base/Configuracion.h"
#include "base/Error.h"
#include "base/Fabricante.h"
#include "base/Funciones.h"
#include "base/Rutas.h"
#include "base/TIniFile.h"
#include "session/AvisosVarentis.h"
#include "session/Globales.h"
#include "widgets/Escritorio.h"
#include "widgets/FormBase.h"
#include "widgets/Mensajes.h"
#include "windows/AlarmaSonora.h"
#include "windows/Bienvenida.h"
#include "windows/MensajesDeVarentis.h"
#include "windows/RegistroVentanas.h"
#include "windows/TFMenu.h"
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Shown by each figure from its construction until a dashboard run fills it. If the first run
// fails, the text simply stays.
const QString Consultando = QStringLiteral("consultando ...");
const QString Verde = QStringLiteral("color: green;");
const QString Rojo = QStringLiteral("color: red;");

QString N(int x) { return FormatearEntero(x); }

// A count and what it counts, the noun (and the verb, when given) agreeing
// with the count: "1 persona", "3 personas"; "Se registró 1", "Se registraron 3".
QString Cuenta(int n, const QString &singular, const QString &plural) { return N(n) + u' ' + (n == 1 ? singular : plural); }
// The verb is chosen by the same test as the noun in Cuenta, so 0 takes the plural in both: n = 0
// with "persona "/"personas " gives "Se registraron 0 personas ".
QString SeRegistraron(int n, const QString &singular, const QString &plural)
{
    return (n == 1 ? QStringLiteral("Se registró ") : QStringLiteral("Se registraron ")) + Cuenta(n, singular, plural);
}
// Present-tense twin of SeRegistraron, for states that hold now (debts, pending events) rather
// than for records entered.
QString SeRegistran(int n, const QString &singular, const QString &plural)
{
    return (n == 1 ? QStringLiteral("Se registra ") : QStringLiteral("Se registran ")) + Cuenta(n, singular, plural);
}
// How long, in milliseconds, FormActivate takes an activation for the echo of its own dialog
// closing.
constexpr int EcoMs = 500;

// The style is written on every call, so leaving out estilo clears a colour set by an earlier run.
// The text is set even when the label ends up hidden.
void Poner(QLabel *l, const QString &texto, bool visible, const QString &estilo = {})
{
    l->setText(texto);
    l->setStyleSheet(estilo);
    l->setVisible(visible);
}
}

// The workers are created with this window as their parent and QObject deletes children after this
// body. Destroying a QThread that is still running aborts the program, so the wait has to come
// first.
TFMenu::~TFMenu() { EsperarDashboard(); }

// A figure opens the list it counts (MenuPrincipal::Cifras); whether it may
// is decided with the other entries (AplicarCifras).
QLabel *TFMenu::Cifra(const QString &panel, const char *nombre, bool visible)
{
    // The panel's layout must already be in m_cifras, because LayoutCifras gives nullptr for an
    // unknown panel and the result is used unchecked. The order of calls is the order of the lines
    // on the panel.
    auto *l = new TEtiquetaEnlace(Consultando, PVentanasMDI);
    l->setObjectName(QLatin1String(nombre));
    l->setVisible(visible);
    LayoutCifras(panel)->addWidget(l, 0, Qt::AlignLeft);
    // The object name is the key by which DashboardListo, AplicarCifras and the alarm find the
    // label again.
    m_elementos.insert(l->objectName(), l);
    // The rules are worked out at the click, not when the label is built, so a change of rights or
    // settings since then counts. The name is captured by copy because the parameter does not
    // outlive this call.
    connect(l, &TEtiquetaEnlace::Clic, this, [this, n = l->objectName()] { Ejecutar(Visibilidad().Accion(n)); });
    return l;
}

// A figure whose list cannot be opened now (not built yet, no rights) looks
// as unusable as the other entries; one that opens looks like a link.
void TFMenu::AplicarCifras(const TVisibilidadMenu &v)
{
    for (const MenuPrincipal::TCifraPanel &c : MenuPrincipal::Cifras()) {
        auto *l = qobject_cast<TEtiquetaEnlace *>(Elemento(c.nombre));
        // A figure of the table that has no label on the screen is passed over.
        if (!l) continue;
        const bool abre = v.Habilitado(c.nombre);
        l->SetActivo(abre);
        l->setEnabled(abre);
        // font() gives a read-only reference, so the underline is changed on a copy and set back;
        // the other font attributes stay as they were.
        QFont f = l->font();
        f.setUnderline(abre);
        l->setFont(f);
    }
}

// Needs the panels and their layouts to exist, and must run before the first activation or
// dashboard result, since those use the labels without a null check. Figures created with false
// stay hidden until a run brings a count above zero.
void TFMenu::ConstruirCifras()
{
    const QString personas = QStringLiteral("PPersonasRegistradas"), inmuebles = QStringLiteral("PInmueblesRegistrados"),
                  alquileres = QStringLiteral("PAlquileresRegistrados"), ventas = QStringLiteral("PVentasRegistradas"),
                  alarmas = QStringLiteral("PAlarmas");
    Cifra(personas, "LPersonas", true);
    Cifra(personas, "LMorosos", false);
    Cifra(personas, "LCantSolicitudes", false);
    Cifra(inmuebles, "LInmuebles", true);
    Cifra(inmuebles, "LInmueblesDisponibles", true);
    Cifra(inmuebles, "LSincronizarImagenes", false);
    Cifra(alquileres, "LAlquileres", true);
    Cifra(alquileres, "LDeudasAlquileres", true);
    Cifra(alquileres, "LContratosAVencer", false);
    Cifra(ventas, "Lventas", true);
    Cifra(ventas, "LConsorcios", true);
    // The notices line: picture, counter and text; clicking any opens the notices.
    auto *fila = new QHBoxLayout;
    auto *imagen = new TEtiquetaEnlace(QStringLiteral("✉"), PVentanasMDI);
    imagen->setObjectName(QStringLiteral("IMensajesActivos"));
    auto *cant = new TEtiquetaEnlace(QString(), PVentanasMDI);
    cant->setObjectName(QStringLiteral("LCantMensajes"));
    cant->setStyleSheet(QStringLiteral("color: white; background: red; border-radius: 6px; padding: 0 4px;"));
    auto *texto = new TEtiquetaEnlace(Consultando, PVentanasMDI);
    texto->setObjectName(QStringLiteral("LMensajesActivos"));
    // These three are built without Cifra because they share one row. Their click opens the
    // notices dialog directly instead of going through an entry's name.
    for (TEtiquetaEnlace *e : {imagen, cant, texto}) {
        fila->addWidget(e);
        m_elementos.insert(e->objectName(), e);
        connect(e, &TEtiquetaEnlace::Clic, this, [this] { AVerMensajesVarentisExecute(); });
    }
    imagen->hide();
    cant->hide();
    fila->addStretch(1);
    LayoutCifras(alarmas)->addLayout(fila);
    Cifra(alarmas, "LEventosAnteriores", false);
    Cifra(alarmas, "LEventosDelDia", false);
    auto *de = new QLabel(QStringLiteral("De Varentis:"), PVentanasMDI);
    LayoutCifras(alarmas)->addWidget(de);

    // The notices badge of the title strip.
    m_badge = new QFrame(Panel2);
    m_badge->setObjectName(QStringLiteral("PMensajes"));
    // The #PMensajes selector keeps the red background and the rounding on the frame itself; the
    // second rule colours the counter inside it.
    m_badge->setStyleSheet(QStringLiteral("#PMensajes { background: red; border-radius: 4px; } QLabel { color: white; }"));
    auto *lb = new QHBoxLayout(m_badge);
    lb->setContentsMargins(6, 1, 6, 1);
    auto *header = new TEtiquetaEnlace(QString(), m_badge);
    header->setObjectName(QStringLiteral("LCantMensajesHeader"));
    connect(header, &TEtiquetaEnlace::Clic, this, [this] { AVerMensajesVarentisExecute(); });
    lb->addWidget(header);
    m_elementos.insert(header->objectName(), header);
    m_elementos.insert(m_badge->objectName(), m_badge);
    // Index 1 places the badge right after the first item of the title strip. With another kind of
    // layout it stays a plain child of Panel2.
    if (auto *tira = qobject_cast<QHBoxLayout *>(Panel2->layout())) tira->insertWidget(1, m_badge);
    m_badge->hide();
}

// A new login: the notices are read afresh, the welcome may show again, and
// a result of the previous session's workers is dropped.
void TFMenu::NuevaSesion()
{
    // Raising the number without starting a worker makes every run in progress stale: if run 7 is
    // still working, the current value becomes 8 and its result, or its error, is ignored.
    ++m_generacion;
    // No real count equals -1, so the first ContarAvisos of the login always sees a change and
    // opens the dialog if there are notices.
    m_avisos = -1;
    m_bienvenidaMostrada = false;
    m_eco = QDeadlineTimer(0);
}

void TFMenu::FormActivate()
{
    // Comes before every early return, so the read-only look is applied even with nobody logged
    // in, with the dashboard hidden, or on an echo.
    AplicarModoLectura();
    if (!Logueado() || OpcionesEmpresa.ocultarDashborad) return;
    // A dialog of this very sequence closing, or the activation that follows it.
    if (m_enSecuencia) return;
    if (!m_eco.hasExpired()) {
        // The deadline absorbs a single activation. Clearing it lets the next one run the full
        // sequence even if it comes within the same half second.
        m_eco = QDeadlineTimer(0);
        return;
    }
    m_enSecuencia = true;
    bool abrio = false;
    try {
        abrio = MostrarRecordatorios();
        // The call stands to the left of || so that it always runs; with abrio first, a shown
        // reminder would skip the count. The same holds for the welcome below.
        abrio = ContarAvisos() || abrio;
        abrio = MostrarBienvenida() || abrio;
    } catch (const EZupel &e) {
        Mensajes::Advertencia(e.Mensaje());
        // An error skips the remaining steps, but its warning box takes the activation away just
        // as a dialog does, so its closing must be absorbed too.
        abrio = true;
    }
    m_enSecuencia = false;
    // Runs after the count because DashboardListo reads m_avisos to decide on the alarm look, and
    // also after a failed step, so the figures load regardless.
    CargarDashboard();
    // The window system gives the activation back when the last dialog
    // closes: at once on some desktops (absorbed above), a moment later on
    // others, or not at all. An activation within this short while is that
    // echo; a person leaving the program and coming back takes longer.
    if (abrio && !isActiveWindow()) m_eco = QDeadlineTimer(EcoMs);
}

bool TFMenu::MostrarRecordatorios()
{
    return RegistroVentanas::Abrir(QStringLiteral("MostrarRecordatorios"), *this);
}

bool TFMenu::ContarAvisos()
{
    // Counts on the window's own thread, unlike the figures, because the result decides at once
    // whether a dialog opens.
    const int n = AvisosVarentis::Contar(UsuarioActual.idEmpresa);
    const bool cambio = n != m_avisos;
    // Stored before the dialog opens, so the same count is not taken as a change again. From -1, a
    // count of 3 opens the dialog; 3 again only refreshes the labels; 5, or a drop to 2, opens it
    // again; 0 never does.
    m_avisos = n;
    auto *texto = qobject_cast<QLabel *>(Elemento(QStringLiteral("LMensajesActivos")));
    auto *cant = qobject_cast<QLabel *>(Elemento(QStringLiteral("LCantMensajes")));
    auto *imagen = qobject_cast<QWidget *>(Elemento(QStringLiteral("IMensajesActivos")));
    auto *header = qobject_cast<QLabel *>(Elemento(QStringLiteral("LCantMensajesHeader")));
    auto *panel = qobject_cast<QWidget *>(Elemento(QStringLiteral("PAlarmas")));
    imagen->setVisible(n > 0);
    cant->setVisible(n > 0);
    m_badge->setVisible(n > 0);
    panel->setStyleSheet(QStringLiteral("#PAlarmas { background: %1; border: 1px solid #a0a0a0; border-radius: 4px; }")
                             .arg(n > 0 ? QStringLiteral("#ffd0d0") : QStringLiteral("white")));
    if (n == 0) {
        Poner(texto, QStringLiteral(" No se registran avisos para usted "), true, Verde);
        return false;
    }
    Poner(texto, QStringLiteral(" Usted tiene ") + Cuenta(n, QStringLiteral("mensaje de Varentis."), QStringLiteral("mensajes de Varentis.")), true, Rojo);
    cant->setText(N(n));
    header->setText(N(n));
    if (!cambio) return false;
    AVerMensajesVarentisExecute();
    return true;
}

bool TFMenu::MostrarBienvenida()
{
    if (m_bienvenidaMostrada || !EmpresaActual() || !EmpresaActual()->mostrarBienvenida) return false;
    // Set before the dialog runs, so no activation during or after it can show it twice. When
    // there is no current company the flag stays false and the welcome can still come later in
    // this login.
    m_bienvenidaMostrada = true;
    ABienvenidaExecute();
    return true;
}

void TFMenu::AVerMensajesVarentisExecute()
{
    TFMensajesDeVarentis d(this);
    d.Inicializar();
    d.exec();
}

void TFMenu::ABienvenidaExecute()
{
    TFBienvenida d(this);
    d.exec();
}

void TFMenu::ActualizarDashboard()
{
    // CargarDashboard does not look at this setting itself; its callers here, this method and
    // FormActivate, do.
    if (!OpcionesEmpresa.ocultarDashborad) CargarDashboard();
}

void TFMenu::CargarDashboard()
{
    Panel3->setText(QStringLiteral("Varentis - Software para Inmobiliarias"));
    // The request is filled on the window's thread with the session's values of this moment, and
    // handed to the worker as a whole.
    TPedidoDashboard p;
    p.idEmpresa = UsuarioActual.idEmpresa;
    p.idUsuario = UsuarioActual.idUsuario;
    p.fecha = QDate::currentDate();
    p.mesesAviso = ParametrosEmpresa.cantMesesAvisoVtoContrato;
    // An older worker is not stopped; the new number only makes its result stale. With run 4 still
    // working, starting run 5 means that 4 is dropped whenever it arrives.
    auto *w = new TTDatosDashboard(++m_generacion, p, this);
    // Queued, so the slots run in the window's event loop and not on the worker's thread: widgets
    // may only be touched from there.
    connect(w, &TTDatosDashboard::Listo, this, &TFMenu::DashboardListo, Qt::QueuedConnection);
    connect(w, &TTDatosDashboard::Fallo, this, &TFMenu::DashboardFallo, Qt::QueuedConnection);
    connect(w, &QThread::finished, w, &QObject::deleteLater);
    // Each worker deletes itself once finished, which turns its QPointer null. Removing those
    // entries keeps the list from growing with every refresh.
    m_trabajadores.removeAll(nullptr);
    m_trabajadores << w;
    w->start();
}

void TFMenu::EsperarDashboard()
{
    // A worker already deleted is a null pointer and is skipped; wait() returns at once for one
    // that has ended. Results are not applied here, as the queued signals need the event loop.
    for (const QPointer<TTDatosDashboard> &w : std::as_const(m_trabajadores))
        if (w) w->wait();
}

void TFMenu::DashboardListo(quint64 generacion, const TCifrasDashboard &c)
{
    // The login test covers a result that arrives after the session was closed without a newer run
    // having started.
    if (generacion != m_generacion || !Logueado()) return;
    // Poner uses the pointer unchecked, so each name asked for here must be one that
    // ConstruirCifras registered. The LAyuda labels are optional and are tested for null.
    auto label = [this](const char *nombre) { return qobject_cast<QLabel *>(Elemento(QLatin1String(nombre))); };
    Poner(label("LPersonas"), SeRegistraron(c.cantPersonas, QStringLiteral("persona "), QStringLiteral("personas ")), true);
    Poner(label("LMorosos"), SeRegistran(c.morosos, QStringLiteral("inquilino con deuda "), QStringLiteral("inquilinos con deuda ")), c.morosos > 0);
    Poner(label("LCantSolicitudes"), SeRegistran(c.cantSolicitudes, QStringLiteral("solicitud activa "), QStringLiteral("solicitudes activas ")),
          c.cantSolicitudes > 0);
    // The help text shows only while nothing is registered yet; the same goes for those of
    // properties and rentals below.
    if (auto *w = qobject_cast<QWidget *>(Elemento(QStringLiteral("LAyudaPersonas")))) w->setVisible(c.cantPersonas == 0);
    Poner(label("LInmuebles"), SeRegistraron(c.cantInmuebles, QStringLiteral("Inmueble "), QStringLiteral("Inmuebles ")), true);
    Poner(label("LInmueblesDisponibles"),
          SeRegistran(c.cantInmueblesDisponibles, QStringLiteral("Inmueble disponible "), QStringLiteral("Inmuebles disponibles ")),
          c.cantInmueblesDisponibles > 0);
    Poner(label("LSincronizarImagenes"), QStringLiteral("Por favor sincronice sus imágenes"), c.cantImgNoSincronizadas > 0);
    Poner(label("LContratosAVencer"), SeRegistran(c.contratosAVencer, QStringLiteral("contrato próximo a finalizar "),
                      QStringLiteral("contratos próximos a finalizar ")),
          c.contratosAVencer > 0);
    if (auto *w = qobject_cast<QWidget *>(Elemento(QStringLiteral("LAyudaInmuebles")))) w->setVisible(c.cantInmuebles == 0);
    Poner(label("LAlquileres"), SeRegistraron(c.cantAlquileres, QStringLiteral("contrato de alquiler activo"), QStringLiteral("contratos de alquiler activos")), true);
    // This line never hides: no debt is stated in green, any debt in red. Zero therefore needs its
    // own wording instead of "Se registran 0".
    if (c.cantAlquileresConDueda != 0)
        Poner(label("LDeudasAlquileres"), SeRegistran(c.cantAlquileresConDueda, QStringLiteral("contrato con deuda"), QStringLiteral("contratos con deuda")),
              true, Rojo);
    else
        Poner(label("LDeudasAlquileres"), QStringLiteral("No se registran contratos con deudas"), true, Verde);
    if (auto *w = qobject_cast<QWidget *>(Elemento(QStringLiteral("LAyudaAlquileres")))) w->setVisible(c.cantAlquileres == 0);
    Poner(label("Lventas"), SeRegistraron(c.cantVentas, QStringLiteral("venta de inmueble "), QStringLiteral("ventas de inmuebles ")), true);
    Poner(label("LConsorcios"), SeRegistraron(c.cantConsorcios, QStringLiteral("consorcio "), QStringLiteral("consorcios ")), true);
    Poner(label("LEventosAnteriores"), SeRegistran(c.cantEventosAnteriores, QStringLiteral("evento pendiente vencido"), QStringLiteral("eventos pendientes vencidos")),
          c.cantEventosAnteriores >= 1);
    Poner(label("LEventosDelDia"), SeRegistran(c.cantEventos, QStringLiteral("evento pendiente para hoy"), QStringLiteral("eventos pendientes para hoy")),
          c.cantEventos > 0);
    // m_avisos comes from ContarAvisos, not from this run. Its -1, not read yet, counts as no
    // notices. One overdue event alone is enough to turn the access bar red.
    const bool alarma = c.cantEventosAnteriores >= 1 || c.cantEventos > 0 || m_avisos > 0;
    PAccesoDashboard->setText(alarma ? QStringLiteral("Usted tiene Alarmas y Avisos activos !") : QStringLiteral("Ver pantalla inicial"));
    PAccesoDashboard->setStyleSheet(alarma ? QStringLiteral("background: red; color: white; padding: 3px 8px;")
                                           : QStringLiteral("background: white; color: black; padding: 3px 8px;"));
    // Emitted last, so a listener finds all the labels already updated. Dropped and failed runs do
    // not emit it.
    emit DashboardAplicado(generacion);
}

void TFMenu::DashboardFallo(quint64 generacion, const QString &error)
{
    // Same test as for a result: the error of a replaced run or of a closed session is not shown.
    // The figures already on the screen are left as they are.
    if (generacion != m_generacion || !Logueado()) return;
    const QString guiones(96, u'-');
    TFFormBase::MostrarErrores({QStringLiteral("Ocurrió un error al cargar los datos en el dashboard:"), guiones, guiones,
                                QStringLiteral("Detalle técnico: ") + error, guiones, QString(),
                                QStringLiteral("Si el error persiste, por favor comuníquese con Varentis:"), Fabricante::UrlWeb(),
                                Fabricante::Mail(), Fabricante::Telefono()});
}

void TFMenu::ConfigurarAlarmaEventos()
{
    TimerEventos = new QTimer(this);
    TimerEventos->setObjectName(QStringLiteral("TimerEventos"));
    connect(TimerEventos, &QTimer::timeout, this, &TFMenu::TimerEventosTimer);
    const int intervalo = Config::Intervalo();
    TimerEventos->setInterval(intervalo);
    // A period of 0 would tick on every pass of the event loop: it means off.
    if (Config::AlertaActiva() && intervalo > 0) TimerEventos->start();
}

void TFMenu::TimerEventosTimer()
{
    // The tick queries nothing: it relies on the label as the last dashboard run left it.
    // isHidden() asks whether the label itself was hidden, so the alarm also sounds while the
    // window is minimised.
    auto *hoy = qobject_cast<QLabel *>(Elemento(QStringLiteral("LEventosDelDia")));
    // While the box is open the ticks go on; none stacks a second box.
    if (m_alarmaAbierta || !hoy || hoy->isHidden()) return;
    m_alarmaAbierta = true;
    AlarmaSonora::Iniciar(QCoreApplication::applicationDirPath() + QStringLiteral("/Alarma.wav"));
    // The destructor stops the sound and lets later ticks through again, on a normal close of the
    // box and also if showing it throws.
    struct TAlCerrar {
        TFMenu *m;
        ~TAlCerrar()
        {
            AlarmaSonora::Detener();
            m->m_alarmaAbierta = false;
        }
    } alCerrar{this};
    Mensajes::Informacion(QStringLiteral("¡AVISO DE EVENTOS DEL DÍA!\n") + hoy->text());
}

void TFMenu::AForzarActualizacionExecute()
{
    if (!TFFormBase::Confirmar(QStringLiteral("¿ Realmente desea forzar a la actualización de Varentis ?"))) return;
    // Tested before writing, so a missing launcher file ends in a message and the program goes on
    // running.
    if (!QFile::exists(Rutas::ArchivoLauncher()))
        return TFFormBase::MensajeInformacion(QStringLiteral("No fué posible forzar la actualización.\nPor favor, contactesé con nuestro soporte técnico."));
    // Nothing is downloaded here: the step only overwrites the version noted in the launcher's
    // file and then ends the program, which the user has to start again.
    TIniFile(Rutas::ArchivoLauncher()).WriteString(QStringLiteral("Launcher"), QStringLiteral("Version"), QStringLiteral("0.0.0.0"));
    TFFormBase::MensajeInformacion(QStringLiteral("Por favor ingrese nuevamente a Varentis"));
    TerminarPrograma();
}

// The desktop's file manager on the installation folder, the program inside it.
void TFMenu::AAbrirCarpetaInstalacionExecute()
{
    // fromLocalFile turns the path into a proper file URL, including drive letters and spaces. The
    // message names the folder so that the user can open it by hand.
    if (!Escritorio::AbrirUrl(QUrl::fromLocalFile(Rutas::CarpetaInstalacion())))
        TFFormBase::MensajeInformacion(QStringLiteral("No fue posible abrir la carpeta de instalación: ") + Rutas::CarpetaInstalacion());
}
