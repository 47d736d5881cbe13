// The main window headless: entries and their windows, MDI children with
// and without Shift, the start screen, "Cerrar sesión", the rules applied to
// the real widgets, help links, the calculator, the backup policy and the
// about box, on the embedded database and on PostgreSQL.
#include "Prueba.h"
#include "windows/AcercaDe.h"
#include "windows/Bienvenida.h"
#include "BaseDePrueba.h"
#include "windows/Calendario.h"
#include "base/Configuracion.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/DM_Login.h"
#include "db/Dialecto.h"
#include "widgets/Escritorio.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "windows/ImpresionGenerica.h"
#include "MensajesGuionados.h"
#include "widgets/OutlookBar.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include "windows/ServiciosPrograma.h"
#include "base/Rutas.h"
#include "windows/TFMenu.h"
#include "base/TIniFile.h"
#include <QApplication>
#include <QFormLayout>
#include <QTableView>
#include <QScopeGuard>
#include <QGraphicsEffect>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// A module window as small as can be; it may refuse to close.
class TVentanaPrueba : public QWidget {
public:
    explicit TVentanaPrueba(const QString &titulo) { setWindowTitle(titulo); }
    // While set, closeEvent() ignores the event, so close() returns false and the window stays
    // open; cerrarSesion() uses it to play a child that resists being closed.
    bool rechazarCierre = false;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        if (rechazarCierre) e->ignore();
        else e->accept();
    }
};

// The main window with its outward effects replaced by fields the tests can set or read: Shift
// comes from a flag instead of the keyboard, and a dashboard refresh or a program exit is only
// counted, so the test process goes on after an exit.
class TFMenuPrueba : public TFMenu {
public:
    // Read at the moment a window is opened, so a test may switch it between two calls of
    // Ejecutar() on the same window.
    bool shift = false;
    int dashboard = 0;
    int salidas = 0;
    bool ShiftPresionado() const override { return shift; }
    void ActualizarDashboard() override { ++dashboard; }

protected:
    void SalirDeLaAplicacion() override { ++salidas; }
};

// Registers a test window under a class name the main window asks for.
void RegistrarPrueba(const QString &clase, const QString &titulo, bool rechaza = false)
{
    // The opener runs long after this function has returned, so it captures the title and the flag
    // by value. It answers false, which means a plain window with nothing accepted;
    // nuevoRegistroYSuLista() registers one that answers true and expects the success message and
    // the list.
    RegistroVentanas::Registrar(clase, [titulo, rechaza](TFModuleMain &p) {
        // The cast relies on AbrirVentana() handing back the very widget built by the factory
        // passed to it, which is a TVentanaPrueba.
        auto *v = static_cast<TVentanaPrueba *>(p.AbrirVentana([titulo](QWidget *) { return new TVentanaPrueba(titulo); }));
        v->rechazarCierre = rechaza;
        return false;
    });
}

// Makes sure the help table exists on whichever engine the test runs. The DDL is written once in
// the program's neutral dialect, translated for the driver of the current connection and run
// statement by statement. QVERIFY2 returns from this helper alone: a failure is recorded, but the
// calling test goes on.
void CrearAyudaSiFalta()
{
    QSqlQuery q(TDM::Conexion());
    // The condition is false for every row, so the query reads no data and fails just when the
    // table cannot be queried; success means there is nothing to create.
    if (q.exec(QStringLiteral("SELECT 1 FROM Ayuda WHERE 1 = 0"))) return;
    const QString ddl = QStringLiteral("CREATE TABLE Ayuda (idAyuda IDENTIDAD, codigo VARCHAR(10), Descripcion VARCHAR(100), link VARCHAR(100));");
    for (const QString &s : Dialecto::SepararSentencias(Dialecto::TraducirDDL(ddl, Dialecto::DriverDe(TDM::Conexion()))))
        QVERIFY2(q.exec(s), qPrintable(q.lastError().text()));
}

// The captions of the open children, in the order VentanasHijas() gives them; the tests recognise
// a window by its caption, since the test windows share one class.
QStringList Titulos(const TFModuleMain &m)
{
    QStringList l;
    for (QWidget *w : m.VentanasHijas()) l << w->windowTitle();
    return l;
}

// Looks an element up by name and casts it to the type the test expects. The cast yields null for
// an element of another type, so a caller that dereferences the result at once also asserts that
// the name and the type are right.
template <class T> T *Buscar(const TFMenu &m, const char *nombre) { return qobject_cast<T *>(m.Elemento(QLatin1String(nombre))); }
}

// Takes the links handed to the desktop.
struct TEnlaces {
    QList<QUrl> abiertos;
    TEnlaces()
    {
        // The opener keeps a pointer to this object, so a TEnlaces has to stay where it was built
        // while links may be opened. Answering true tells the caller that the desktop took the
        // link.
        Escritorio::InstalarAbridor([this](const QUrl &url) {
            abiertos << url;
            return true;
        });
    }
    // Replaces the opener that points to this object with an empty one, so that no later link is
    // written into a destroyed list.
    ~TEnlaces() { Escritorio::InstalarAbridor({}); }
};

// The tests share process-wide state: the service table, the window registry, the session globals
// and the read-only flag. QtTest calls init() and cleanup() around every test function and every
// data row, which is what keeps one test's services and windows out of the next.
class TstMenu : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Empties every service, so entries that depend on one start disabled and a test installs
        // just those it needs. It also drops lambdas left by the previous test, which may hold
        // references to locals that are gone.
        TFModuleMain::Servicios() = {};
        // Covers the destinations the menu knows. A test that registers any other name, as the
        // dialog tests do, has to remove it itself.
        for (const MenuPrincipal::TDestino &d : MenuPrincipal::Destinos()) RegistroVentanas::Quitar(d.destino);
    }
    // Runs after a failed test too, so a check that stops reglasEnLaVentana() midway does not
    // leave the following windows in read-only mode.
    void cleanup() { Sesion::ModoLectura = false; }

    // Every entry of another part of the program shows its caption and stays
    // disabled until its window is registered; then it opens it.
    // A dialog of another part receives its start values and hands back its
    // answer; an unregistered or cancelled one answers nothing.
    // The same name declared with other start or answer types is refused,
    // never opened with values it cannot read.
    void dialogoConValoresDeInicio()
    {
        struct TInicio {
            int id = 0;
            bool cancelar = false;
        };
        struct TRespuesta {
            int id = 0;
        };
        constexpr TIdDialogo<TInicio, TRespuesta> dialogo{"TFDialogoDePrueba"};
        // The same name with another start type: the registry has to tell the two apart by their
        // types, because the text alone is identical.
        constexpr TIdDialogo<TSinDatos, TRespuesta> otroTipo{"TFDialogoDePrueba"};
        // Nothing is registered under this name yet, so the call has to come back empty instead of
        // failing.
        QVERIFY(!RegistroVentanas::AbrirDialogo(dialogo, nullptr).has_value());
        // The opener adds one to the id it receives. Starting from 41, an answer of 42 shows that
        // the start value went in and that the answer came out; an untouched default would give 1.
        RegistroVentanas::RegistrarDialogo(dialogo, [](QWidget *, const TInicio &inicio) -> std::optional<TRespuesta> {
            if (inicio.cancelar) return std::nullopt;
            return TRespuesta{inicio.id + 1};
        });
        QVERIFY(RegistroVentanas::DialogoRegistrado(dialogo));
        // Asking by name alone finds the registration, while asking through otroTipo further down
        // must not, since that question includes the types.
        QVERIFY(RegistroVentanas::DialogoRegistrado(dialogo.Clase()));
        const auto respuesta = RegistroVentanas::AbrirDialogo(dialogo, nullptr, {.id = 41});
        QVERIFY(respuesta.has_value());
        QCOMPARE(respuesta->id, 42);
        QVERIFY(!RegistroVentanas::AbrirDialogo(dialogo, nullptr, {.id = 41, .cancelar = true}).has_value());
        QVERIFY(!RegistroVentanas::DialogoRegistrado(otroTipo));
        QVERIFY(!RegistroVentanas::AbrirDialogo(otroTipo, nullptr).has_value());
        RegistroVentanas::Quitar(dialogo.Clase());
        QVERIFY(!RegistroVentanas::DialogoRegistrado(dialogo));
    }

    // What became of a dialog, told apart: accepted (the answer), cancelled,
    // not registered (nor under other start types), failed. A failure inside
    // the window is shown once as every failed action is, its reason kept in
    // the answer, and never leaves through the window that asked; a rules
    // service's failure is raised to its caller (whose transaction it joins),
    // not shown.
    void desenlaceDelDialogo_data()
    {
        // The columns are: how the name is registered, what the opener does, the expected outcome,
        // the reason kept in the answer, and the text shown to the user. An empty last column
        // means no message may appear.
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("abridor");
        QTest::addColumn<int>("desenlace");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("mostrado");
        // The outcomes travel as int to match the column type; the test converts the real outcome
        // in the same way before comparing.
        const int aceptado = int(TDesenlace::Aceptado), cancelado = int(TDesenlace::Cancelado);
        const int noRegistrado = int(TDesenlace::NoRegistrado), fallo = int(TDesenlace::Fallo);
        // The shown text is a general sentence, a carriage return and the reason. The answer keeps
        // the reason alone, so the motivo column repeats just the second part.
        const QString error = QStringLiteral("No se pudo realizar la operación.\rEl contrato ya no existe.");
        QTest::newRow("aceptado") << "dialogo" << "acepta" << aceptado << "" << "";
        QTest::newRow("cancelado") << "dialogo" << "cancela" << cancelado << "" << "";
        QTest::newRow("no registrado") << "ninguno" << "acepta" << noRegistrado << "" << "";
        QTest::newRow("registrado con otros tipos") << "otrosTipos" << "acepta" << noRegistrado << "" << "";
        QTest::newRow("la ventana falla") << "dialogo" << "lanza" << fallo << "El contrato ya no existe." << error;
        // Throws a std::runtime_error instead of the program's own EZupel: the text of the
        // exception has to reach both the answer and the message in the same form.
        QTest::newRow("la ventana falla fuera del programa") << "dialogo" << "lanzaOtro" << fallo << "disco lleno"
                                                             << "No se pudo realizar la operación.\rdisco lleno";
    }
    void desenlaceDelDialogo()
    {
        QFETCH(QString, registro);
        QFETCH(QString, abridor);
        QFETCH(int, desenlace);
        QFETCH(QString, motivo);
        QFETCH(QString, mostrado);
        struct TInicio {
            int id = 0;
        };
        struct TRespuesta {
            int id = 0;
        };
        constexpr TIdDialogo<TInicio, TRespuesta> dialogo{"TFDesenlaceDePrueba"};
        constexpr TIdDialogo<TSinDatos, TRespuesta> otroTipo{"TFDesenlaceDePrueba"};
        // A failed check returns from the test early, and the guard still removes the
        // registration. Both identifiers carry the same name, so one removal serves either kind of
        // row.
        const auto alFinal = qScopeGuard([&] { RegistroVentanas::Quitar(dialogo.Clase()); });
        // One opener for all the rows: the abridor text chooses between cancelling, throwing
        // either kind of exception, and answering with the start id plus one.
        const auto abrir = [abridor](QWidget *, const TInicio &inicio) -> std::optional<TRespuesta> {
            if (abridor == u"cancela") return std::nullopt;
            if (abridor == u"lanza") throw EZupel(QStringLiteral("El contrato ya no existe."));
            if (abridor == u"lanzaOtro") throw std::runtime_error("disco lleno");
            return TRespuesta{inicio.id + 1};
        };
        // With "ninguno" neither condition holds, so the name stays unregistered and the opener is
        // not reached.
        if (registro == u"dialogo") RegistroVentanas::RegistrarDialogo(dialogo, abrir);
        // This opener would answer 7. If a mismatch of types were let through, the comparison with
        // -1 further down would meet that 7 and fail.
        if (registro == u"otrosTipos")
            RegistroVentanas::RegistrarDialogo(otroTipo, [](QWidget *, const TSinDatos &) { return std::optional<TRespuesta>(TRespuesta{7}); });
        TGuion g;
        // The expectation has to be queued before the dialog is opened, because the error is
        // reported while AbrirDialogo() is still running.
        if (!mostrado.isEmpty()) g.s().Esperar(IServicioMensajes::TTipo::Error, mostrado);
        const auto r = RegistroVentanas::AbrirDialogo(dialogo, nullptr, {.id = 41});
        QCOMPARE(int(r.Desenlace()), desenlace);
        QCOMPARE(r.Motivo(), motivo);
        // The ways of asking for the answer must agree. An accepted dialog has a value, converts
        // to true and gives 42; the cancelled, unregistered and failed ones have none, convert to
        // false and fall back to the -1 passed to value_or().
        QCOMPARE(r.has_value(), desenlace == int(TDesenlace::Aceptado));
        QCOMPARE(bool(r), r.has_value());
        QCOMPARE(r.value_or(TRespuesta{-1}).id, r ? 42 : -1);
        // The arrow is used only behind the check, since the other outcomes hold no answer to
        // point to.
        if (r) QCOMPARE(r->id, 42);
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + g.s().mostrados.join(u'|')));
        // Compares the whole list, so an error shown twice fails as well as one that is missing,
        // and rows without an expected text must have shown nothing.
        QCOMPARE(g.s().mostrados, mostrado.isEmpty() ? QStringList() : QStringList{mostrado});
    }
    // A window of the main window that fails to open says so once and is
    // taken as not opened: its failure never leaves through the menu.
    void ventanaQueFallaAlAbrir()
    {
        // Declared before the window in this and the other tests: locals are destroyed in reverse
        // order, so the window goes away while its database still exists.
        TBaseDePrueba base;
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        // The return type is written out because the body only throws; without it the lambda would
        // be deduced as returning void and would not fit an opener that answers bool.
        RegistroVentanas::Registrar(QStringLiteral("TFListadoPersonasABM"), [](TFModuleMain &) -> bool {
            throw EZupel(QStringLiteral("La tabla de personas no se pudo leer."));
        });
        const auto alFinal = qScopeGuard([] { RegistroVentanas::Quitar(QStringLiteral("TFListadoPersonasABM")); });
        TGuion g;
        g.s().Esperar(IServicioMensajes::TTipo::Error, QStringLiteral("No se pudo realizar la operación.\rLa tabla de personas no se pudo leer."));
        // Two things are checked here: the answer is false, and the exception thrown by the opener
        // does not reach this line, where it would end the test.
        QVERIFY(!RegistroVentanas::Abrir(QStringLiteral("TFListadoPersonasABM"), m));
        QVERIFY(g.s().Completo());
    }

    // Starts from the empty registry and service table left by init(), checks which entries are
    // disabled in that state, and then registers one window to see its menu entry and its side-bar
    // button come alive together.
    void entradasSinVentanaDeshabilitadas()
    {
        TBaseDePrueba base;
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        for (const MenuPrincipal::TItem &i : MenuPrincipal::Items()) {
            // The Latin-1 copy is a temporary that lives until the end of this full expression,
            // long enough for the lookup to read it.
            auto *a = Buscar<QAction>(m, i.nombre.toLatin1().constData());
            QVERIFY2(a, qPrintable(i.nombre));
            // Entries without a destination are served by the main window itself or by a service,
            // so they are left to the two lists of names below.
            if (!MenuPrincipal::DestinoDe(i.accion).isEmpty()) QVERIFY2(!a->isEnabled(), qPrintable(i.nombre));
            // A caption of "-" marks a separator, whose action is not expected to carry that text.
            if (i.caption != QLatin1String("-")) QCOMPARE(a->text(), i.caption);
        }
        // These stay disabled because init() emptied the service table; the names in the next list
        // need neither a service nor a registered window.
        for (const char *sinServicio : {"Parametros1", "CambiarMiContrasea1", "CerrarSesin1", "Contacto1", "CajaAlquileres1"})
            QVERIFY2(!Buscar<QAction>(m, sinServicio)->isEnabled(), sinServicio);
        for (const char *propio : {"Calendario1", "AcercadePendravik", "PanelDeControl1", "Salir1", "GestionPersonas1"})
            QVERIFY2(Buscar<QAction>(m, propio)->isEnabled(), propio);
        // The side bar follows the same rule as the menu: the button and the link that lead to the
        // people list are disabled along with its entry.
        QVERIFY(!Buscar<QToolButton>(m, "OBPersonasABM")->isEnabled());
        QVERIFY(!Buscar<QWidget>(m, "LVerPersonas")->isEnabled());

        RegistrarPrueba(QStringLiteral("TFListadoPersonasABM"), QStringLiteral("Personas"));
        // The window was started before the registration, so its entries have to be evaluated
        // again; noConstruidosSeVenApagados() gets the same effect through AplicarPermisos().
        m.AplicarConfiguracion();
        QVERIFY(Buscar<QAction>(m, "AltasBajasPersonas1")->isEnabled());
        auto *boton = Buscar<QToolButton>(m, "OBPersonasABM");
        QVERIFY(boton->isEnabled());
        // Follows the whole path from the side-bar button through the registry to the test opener,
        // which adds the child and so hides the start screen.
        boton->click();
        QCOMPARE(Titulos(m), QStringList{QStringLiteral("Personas")});
        QVERIFY(!m.PantallaInicialVisible());
    }

    // Without Shift the new window replaces the current one; with Shift both
    // stay, tiled in horizontal strips; closing one maximises the other,
    // closing the last shows the start screen.
    void abrirConYSinShift()
    {
        TBaseDePrueba base;
        // Registered before Iniciar(), so the entries are already usable when the window starts
        // and no refresh is needed.
        RegistrarPrueba(QStringLiteral("TFListadoPersonasABM"), QStringLiteral("Personas"));
        RegistrarPrueba(QStringLiteral("TFProfesionesABM"), QStringLiteral("Profesiones"));
        RegistrarPrueba(QStringLiteral("TFTiposInmueblesABM"), QStringLiteral("Tipos"));
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        // The window must really be on screen: the tiling and the maximised state checked below
        // depend on an MDI viewport with its final size.
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QVERIFY(m.PantallaInicialVisible());
        m.Ejecutar(QStringLiteral("AVerPersonas"));
        m.Ejecutar(QStringLiteral("AProfesiones"));
        // Shift is not set, so the second window took the place of the first: one caption is left,
        // not two.
        QCOMPARE(Titulos(m), QStringList{QStringLiteral("Profesiones")});
        QCOMPARE(m.CantVentanas(), 1);
        QCOMPARE(m.TextoBarraEstado(2), QStringLiteral("Ventana activa: Profesiones"));

        m.shift = true;
        m.Ejecutar(QStringLiteral("ATiposInmuebles"));
        QCOMPARE(m.CantVentanas(), 2);
        // In its default order the list follows creation, so index 0 is the older window,
        // "Profesiones", and index 1 is "Tipos".
        const QList<QMdiSubWindow *> subs = m.AreaMDI()->subWindowList();
        QCOMPARE(subs.size(), 2);
        // Horizontal strips share the height and not the width, so each frame has to be exactly as
        // wide as the viewport.
        const int ancho = m.AreaMDI()->viewport()->width();
        for (QMdiSubWindow *s : subs) {
            QVERIFY(!s->isMaximized());
            QCOMPARE(s->width(), ancho);
        }
        // The strips must not overlap, whichever of them is on top. With one strip covering rows 0
        // to 299 and the other starting at 300, 299 < 300 holds; a shared row would fail both
        // halves.
        QVERIFY(subs[0]->geometry().bottom() < subs[1]->geometry().top() || subs[1]->geometry().bottom() < subs[0]->geometry().top());

        // Closed by its own frame: the other one is maximised.
        subs[0]->close();
        // The count must drop as soon as close() returns, while the frame may leave the MDI area
        // later through the event loop; hence the waiting checks that follow. The list is read
        // again there, because the closed frame's old pointer may no longer be valid.
        QCOMPARE(m.CantVentanas(), 1);
        QTRY_VERIFY(m.AreaMDI()->subWindowList().size() == 1);
        QTRY_VERIFY(m.AreaMDI()->subWindowList().first()->isMaximized());
        QVERIFY(!m.PantallaInicialVisible());
        // The last one closes itself (Esc, its own button): its frame goes too.
        m.VentanasHijas().first()->close();
        QTRY_COMPARE(m.CantVentanas(), 0);
        QTRY_VERIFY(m.PantallaInicialVisible());
        QTRY_VERIFY(m.AreaMDI()->subWindowList().isEmpty());
        // With no child left, the panel that named the active window goes back to the text of
        // Panel3.
        QCOMPARE(m.TextoBarraEstado(2), m.Panel3->text());
    }

    // "Ver pantalla inicial" closes the active child and refreshes the
    // dashboard; with no child open it does nothing.
    void pantallaInicial()
    {
        TBaseDePrueba base;
        RegistrarPrueba(QStringLiteral("TFListadoPersonasABM"), QStringLiteral("Personas"));
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        // There is no child to close yet, so the counter has to stay at 0; the same action counts
        // once when it runs with a window open.
        m.Ejecutar(QStringLiteral("APanelDeControl"));
        QCOMPARE(m.dashboard, 0);
        m.Ejecutar(QStringLiteral("AVerPersonas"));
        m.Ejecutar(QStringLiteral("APanelDeControl"));
        QCOMPARE(m.dashboard, 1);
        QCOMPARE(m.CantVentanas(), 0);
        QVERIFY(m.PantallaInicialVisible());
    }

    // The start-up may show the login before the main window exists: the
    // window then takes that session without asking again (and refuses to
    // open without one); a later "Cerrar sesión" asks as always.
    void sesionIniciadaAntesDeLaVentana_data()
    {
        QTest::addColumn<bool>("conUsuario");
        QTest::newRow("con la sesión iniciada") << true;
        QTest::newRow("sin sesión") << false;
    }
    void sesionIniciadaAntesDeLaVentana()
    {
        QFETCH(bool, conUsuario);
        // The flag decides whether the fixture leaves a user in the session, which is the only
        // difference between the two rows.
        TBaseDePrueba base(conUsuario);
        int logins = 0;
        // This login would accept. In the row without a session, a refusal from Iniciar() together
        // with a count of 0 shows that the window did not fall back on asking.
        TFModuleMain::Servicios().Login = [&](QWidget *) {
            ++logins;
            return true;
        };
        TFMenuPrueba m;
        // Has to come before Iniciar(), which is where the window would otherwise ask for the
        // login.
        m.TomarSesionIniciada();
        QCOMPARE(m.Iniciar(), conUsuario);
        QCOMPARE(logins, 0);
        // Without a session the window refused to start, so there is nothing more to check in that
        // row.
        if (!conUsuario) return;
        QCOMPARE(m.TextoBarraEstado(1), QStringLiteral("Usuario: Prueba"));
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        Buscar<QAction>(m, "CerrarSesin1")->trigger();
        QCOMPARE(logins, 1);
    }

    // "Cerrar sesión" leaves no child open, those opened with Shift and one
    // that refuses to close included; a cancelled login ends the program.
    void cerrarSesion()
    {
        TBaseDePrueba base;
        RegistrarPrueba(QStringLiteral("TFListadoPersonasABM"), QStringLiteral("Personas"));
        // The third argument makes this window refuse to close, so a polite close request is not
        // enough to get rid of it when the session ends.
        RegistrarPrueba(QStringLiteral("TFProfesionesABM"), QStringLiteral("Profesiones"), true);
        int logins = 0;
        bool acepta = true;
        bool trabajoVisible = false;
        // The service holds references to the three locals above. The window is declared after
        // them and is destroyed first, and init() drops the lambda before the next test.
        TFModuleMain::Servicios().Login = [&](QWidget *p) {
            ++logins;
            // The cast relies on the login receiving the main window as its parent. Each call
            // overwrites the flag, so the check further down sees the value from the login that
            // followed "Cerrar sesión", when the work area had to be hidden.
            trabajoVisible = static_cast<TFModuleMain *>(p)->centralWidget()->isVisible();
            return acepta;
        };
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        QCOMPARE(logins, 1);
        // With Shift both children stay open, so closing the session has to deal with more than
        // the active one.
        m.shift = true;
        m.Ejecutar(QStringLiteral("AVerPersonas"));
        m.Ejecutar(QStringLiteral("AProfesiones"));
        QCOMPARE(m.CantVentanas(), 2);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        Buscar<QAction>(m, "CerrarSesin1")->trigger();
        QCOMPARE(m.CantVentanas(), 0);
        // The children no longer count at once, but their frames may be deleted later by the event
        // loop, so this check waits.
        QTRY_VERIFY(m.AreaMDI()->subWindowList().isEmpty());
        QVERIFY(m.PantallaInicialVisible());
        QCOMPARE(logins, 2);
        QVERIFY(!trabajoVisible);
        QVERIFY(m.centralWidget()->isVisible());
        QVERIFY(m.Logueado());
        QCOMPARE(m.TextoBarraEstado(1), QStringLiteral("Usuario: Prueba"));

        m.Ejecutar(QStringLiteral("AVerPersonas"));
        // The lambda reads this variable by reference, so the service already installed starts
        // refusing from here on.
        acepta = false;
        m.Ejecutar(QStringLiteral("ACerrarSesion"));
        QCOMPARE(m.CantVentanas(), 0);
        QVERIFY(!m.Logueado());
        // The exit is counted by the overridden SalirDeLaAplicacion(): a refused login after
        // closing the session asks for it exactly once, and the status bar no longer names a user.
        QCOMPARE(m.salidas, 1);
        QCOMPARE(m.TextoBarraEstado(1), QStringLiteral("Usuario: "));
    }

    // Entries of modules not built yet look unusable alike: menu entries,
    // menus holding only such entries, and side-bar buttons.
    void noConstruidosSeVenApagados()
    {
        TBaseDePrueba base;
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        QVERIFY(!Buscar<QAction>(m, "TodasLiquidaciones1")->isEnabled());
        QVERIFY(!Buscar<QAction>(m, "Liquidaciones1")->isEnabled());
        QVERIFY(!Buscar<QAction>(m, "Presupuestos1")->isEnabled());
        QVERIFY(Buscar<QAction>(m, "DatosGenerales1")->isEnabled());
        auto *boton = Buscar<QToolButton>(m, "OBPersonasABM");
        QVERIFY(!boton->isEnabled());
        // A disabled button also carries an active graphics effect and a note in its tooltip, so
        // its look and its state are checked together.
        QVERIFY(boton->graphicsEffect() && boton->graphicsEffect()->isEnabled());
        QVERIFY(boton->toolTip().endsWith(QStringLiteral("(no disponible)")));
        RegistrarPrueba(QStringLiteral("TFListadoPersonasABM"), QStringLiteral("Personas"));
        m.AplicarPermisos();
        QVERIFY(boton->isEnabled());
        // The effect object stays on the button and is merely switched off, which is why it can be
        // dereferenced here without a null check.
        QVERIFY(!boton->graphicsEffect()->isEnabled());
        RegistroVentanas::Quitar(QStringLiteral("TFListadoPersonasABM"));
    }

    // A company name of any length leaves the window no wider than the screen.
    void nombreLargoDeEmpresa()
    {
        TBaseDePrueba base;
        // A wide letter repeated 169 times. The database row takes the first 100; the full length
        // goes straight into EmpresaActual() below, so the titles are tried with a name longer
        // than the stored one.
        const QString largo = QString(169, u'M');
        EjecutarSQL(QStringLiteral("UPDATE Empresa SET Nombre = :n WHERE idEmpresa = 1"), {{QStringLiteral("n"), largo.left(100)}});
        // Reads the company again, so the name just written to the database is the one the window
        // starts with.
        InicializarGlobales();
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        QCOMPARE(m.lbEmpresa->text(), largo.left(100));
        EmpresaActual()->Nombre = largo;
        m.ActualizarTitulos();
        // A label that demanded room for its whole text would push the minimum width of the window
        // past 1024.
        QVERIFY(m.minimumSizeHint().width() < 1024);
        // Clears any maximised state first; otherwise the size requested on the next line would
        // not be the one the window takes.
        m.setWindowState(Qt::WindowNoState);
        m.resize(1024, 700);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        // Qt does not let a window be narrower than its minimum, so a width of exactly 1024 shows
        // that the long name did not widen it. The next check makes sure that PSalir was not
        // pushed beyond the right edge of its panel.
        QCOMPARE(m.width(), 1024);
        QVERIFY(m.PSalir->geometry().right() < m.Panel2->width());
    }

    // The creation sequence fills titles and status bar; a refused login
    // stops it.
    void creacion()
    {
        TBaseDePrueba base;
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        QCOMPARE(m.Panel3->text(), QStringLiteral("Empresa modelo - Módulo de : Halvorin"));
        QCOMPARE(m.lbEmpresa->text(), QStringLiteral("Empresa modelo"));
        // Only the beginning is compared, so whatever the panel adds after the date does not
        // matter.
        QVERIFY(m.TextoBarraEstado(0).startsWith(FechaLarga(QDate::currentDate())));
        QCOMPARE(m.TextoBarraEstado(1), QStringLiteral("Usuario: Prueba"));
        QCOMPARE(m.TextoBarraEstado(2), QStringLiteral("Módulo de : Halvorin"));
        QCOMPARE(m.TextoBarraEstado(3), QStringLiteral("Inmobiliaria : Empresa modelo"));
        QCOMPARE(m.OutlookBar->GrupoAbierto(), QStringLiteral("Header1"));
        // The window is not shown in this test, so isVisible() would be false for all its
        // children. isHidden() tells whether the widget itself was hidden, which is what the
        // toggle changes.
        QVERIFY(m.Image1->isHidden());
        // The side-bar toggle.
        m.AShowHideAccesos->trigger();
        QVERIFY(m.PAccesosDirectos->isHidden());
        QVERIFY(!m.ImShowAccesos->isHidden());
        m.AShowHideAccesos->trigger();
        QVERIFY(!m.PAccesosDirectos->isHidden());
        QVERIFY(m.ImShowAccesos->isHidden());

        // Replaces the login for the second window only; the first one has already started and
        // keeps its session.
        TFModuleMain::Servicios().Login = [](QWidget *) { return false; };
        TFMenuPrueba otra;
        QVERIFY(!otra.Iniciar());
        QVERIFY(!otra.Logueado());
    }

    // The rules reach the real widgets: rights from the login service,
    // settings from the settings dialog, read-only on activation.
    void reglasEnLaVentana()
    {
        TBaseDePrueba base;
        // Set after the fixture has prepared its user and before Iniciar(), where the rights are
        // first applied.
        UsuarioActual.idGrupo = 2;
        int parametros = 0;
        // The service does not answer about one item: it returns the function that does, called
        // with each item's name. Here it denies two names and allows the rest.
        TFModuleMain::Servicios().Accesos = [] {
            return [](const QString &item) { return item != QLatin1String("Cuentas1") && item != QLatin1String("Parametros1"); };
        };
        // Stands in for the settings dialog: it changes the stored settings and answers true, as
        // if the user had accepted. The window then has to read them again, which the check on
        // verADVentas proves.
        TFModuleMain::Servicios().Parametros = [&](QWidget *) {
            ++parametros;
            EjecutarSQL(QStringLiteral("UPDATE Parametros SET verADVentas = 0, verCajaVentas = 0 WHERE idEmpresa = 1"));
            return true;
        };
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        // The denied name is that of the menu entry, yet the matching side-bar group has to
        // disappear with it.
        QVERIFY(m.OutlookBar->Grupo(QStringLiteral("HCuentas"))->isHidden());
        QVERIFY(!Buscar<QAction>(m, "Cuentas1")->isVisible());
        QVERIFY(!m.OutlookBar->Grupo(QStringLiteral("HVentas"))->isHidden());
        // The company name does not open the settings without their right.
        QTest::mouseClick(m.lbEmpresa, Qt::LeftButton);
        QCOMPARE(parametros, 0);

        // Replacing the service changes nothing by itself; the window asks for the new function in
        // AplicarPermisos().
        TFModuleMain::Servicios().Accesos = [] { return [](const QString &item) { return item != QLatin1String("Cuentas1"); }; };
        m.AplicarPermisos();
        QTest::mouseClick(m.lbEmpresa, Qt::LeftButton);
        QCOMPARE(parametros, 1);
        QVERIFY(!ParametrosEmpresa.verADVentas);
        // HVentas is now hidden by the setting and HCuentas still by the missing right: applying
        // the new settings must not bring back what the rights took away.
        QVERIFY(m.OutlookBar->Grupo(QStringLiteral("HVentas"))->isHidden());
        QVERIFY(m.OutlookBar->Grupo(QStringLiteral("HCuentas"))->isHidden());

        auto *banner = Buscar<QWidget>(m, "P_ModoEmergencia");
        QVERIFY(banner->isHidden());
        Sesion::ModoLectura = true;
        // Called directly, because setting the flag alone does not touch the widgets.
        m.AplicarModoLectura();
        QVERIFY(!banner->isHidden());
        // Read-only mode treats the elements differently: links that add data and the exit panel
        // are hidden, the menu entry stays visible but disabled, and the link that only consults
        // remains.
        QVERIFY(Buscar<QWidget>(m, "LAgregarPersona")->isHidden());
        QVERIFY(Buscar<QWidget>(m, "PSalir")->isHidden());
        QVERIFY(!Buscar<QAction>(m, "NuevoContrato1")->isEnabled());
        QVERIFY(Buscar<QAction>(m, "NuevoContrato1")->isVisible());
        QVERIFY(!Buscar<QWidget>(m, "LVerPersonas")->isHidden());
    }

    // The menu registered in the rights catalogue and a group that may reach
    // part of it: the window shows exactly that, and what follows it.
    void derechosDelCatalogo()
    {
        TBaseDePrueba base;
        // The rights catalogue knows this program by its executable's name.
        const qint64 modulo = TConsulta(QStringLiteral("INSERT INTO Modulos_Exe (ExeName) VALUES (:n) RETURNING idModuloExe"))
                                  .Bind(QStringLiteral("n"), QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                                  .InsertarDevolviendo();
        // Fills in the real services that init() emptied. The login is replaced afterwards,
        // because in the opposite order the real one would take its place and ask for a user.
        ServiciosPrograma::Instalar();
        TFModuleMain::Servicios().Login = [](QWidget *) { return true; };
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        {
            // The script lives in its own block, so it covers the update message and nothing that
            // comes later.
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("El menú se actualizó correctamente."));
            m.Accion(QStringLiteral("AActualizarMenu"))->trigger();
        }
        int items = 1; // the root
        // The comparison counts as 0 or 1, so separators add nothing. With three items of which
        // one is a separator, the total is 1 + 2 = 3.
        for (const MenuPrincipal::TItem &i : MenuPrincipal::Items()) items += i.caption != QLatin1String("-");
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(*) FROM Menu_Items WHERE idModuloExe = :m")).Bind(QStringLiteral("m"), modulo).Escalar().toInt(),
                 items);

        const qint64 grupo = TConsulta(QStringLiteral("INSERT INTO Grupos (Grupo) VALUES ('Ventas') RETURNING idGrupo")).InsertarDevolviendo();
        // The list entry is granted in lower case on purpose of the check below, which expects
        // ListadoVentas1 to be visible: names from the catalogue have to match without regard to
        // case.
        for (const char *item : {"Ventas1", "listadoventas1", "Alquileres2", "Utiles1", "Calendario1"})
            EjecutarSQL(QStringLiteral("INSERT INTO Grupos_Menu_Items (idGrupo, idModuloExe, MenuItemName) VALUES (:g, :m, :n)"),
                        {{QStringLiteral("g"), grupo}, {QStringLiteral("m"), modulo}, {QStringLiteral("n"), QLatin1String(item)}});
        UsuarioActual.idGrupo = int(grupo);
        // Loads the group's rights into the shared state first; AplicarPermisos() on the next line
        // then brings them to the window.
        Accesos::Cargar(int(grupo), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        m.AplicarPermisos();
        // Menu elements are actions and side-bar elements are widgets, so the question differs.
        // The window is not shown in this test, and isHidden() still gives each widget's own
        // state.
        auto visible = [&](const char *n) {
            QObject *o = m.Elemento(QLatin1String(n));
            if (auto *a = qobject_cast<QAction *>(o)) return a->isVisible();
            return !qobject_cast<QWidget *>(o)->isHidden();
        };
        // HVentas, OBVentas, Header1 and HUtiles were not granted by name: they are expected
        // because they follow from the entries that were.
        for (const char *n : {"Ventas1", "ListadoVentas1", "Alquileres2", "HVentas", "OBVentas", "Header1", "HUtiles", "Calendario1"})
            QVERIFY2(visible(n), n);
        // Having a menu does not grant what is inside it: Ventas1 is allowed, but NuevaVenta1 and
        // its button stay hidden.
        for (const char *n : {"NuevaVenta1", "OBNuevaVenta", "DatosGenerales1", "OBPersonasABM", "OBAlquileres", "HCuentas",
                              "OB_Agenda", "N1", "PPersonasRegistradas"})
            QVERIFY2(!visible(n), n);
        // The loaded rights are shared by the whole process, and init() does not reset them.
        Accesos::Limpiar();
    }

    // On the secondary server: read-only look, and the about box says so.
    void servidorSecundario()
    {
        if (TBaseDePrueba::EsPostgres()) QSKIP("El secundario de PostgreSQL lo prueba tst_fallback_pg; aquí, la copia embebida");
        QTemporaryDir dir;
        // Has to be set before the first TDM connects, so that the database, the aliases and the
        // settings of this test stay in the temporary folder.
        qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
        {
            // Creates the primary database with a user in it. The block destroys this TDM before
            // the file is copied, so the copy is not taken under an open connection.
            TDM dm;
            dm.Conectar();
            EjecutarSQL(QStringLiteral("INSERT INTO Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa) VALUES ('Ana', 'ana@ejemplo.com', '', 1, 1)"));
        }
        QFile::copy(dir.filePath(QStringLiteral("Halvorin.db")), dir.filePath(QStringLiteral("copia.db")));
        TAlias roto = TArchivoAlias::AliasEmbebido(QStringLiteral("Varentis"));
        // Points the primary at a folder that does not exist, so it cannot be opened and the
        // connection has to go on to the secondary, the copy made above.
        roto.baseDeDatos = QStringLiteral("no/existe/Halvorin.db");
        TArchivoAlias().Guardar(roto);
        GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), QStringLiteral("copia.db"));
        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Secundario);
        // TBaseDePrueba is not used here, so the session is filled in by hand. The company id has
        // to be in place before InicializarGlobales() loads what depends on it.
        UsuarioActual = {};
        UsuarioActual.idUsuario = 1;
        UsuarioActual.idGrupo = 1;
        UsuarioActual.idEmpresa = 1;
        UsuarioActual.Nombre = QStringLiteral("Ana");
        InicializarGlobales();
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        QVERIFY(!Buscar<QWidget>(m, "P_ModoEmergencia")->isHidden());
        QVERIFY(Buscar<QToolButton>(m, "OBNuevaVenta")->isHidden());
        QVERIFY(!Buscar<QAction>(m, "NuevaVenta1")->isEnabled());
        TFAcercaDe a;
        a.show();
        QCOMPARE(a.LServidor->text(), QStringLiteral("Secundario - copia.db"));
        // Undoes the session set up by hand, since no fixture does it in this test.
        UsuarioActual = {};
        Sesion::EmpresaActual.reset();
    }

    void acercaDe()
    {
        TBaseDePrueba base;
        TIniFile(Rutas::ArchivoLauncher()).WriteString(QStringLiteral("Launcher"), QStringLiteral("Version"), QStringLiteral("1.2.3.4"));
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlFabricante"), QStringLiteral("https://fabricante.ejemplo"));
        InicializarGlobales();
        TFModuleMain::Servicios().DireccionMAC = [] { return QStringLiteral("00-1A-2B-3C-4D-5E"); };
        TEnlaces enlaces;
        TFAcercaDe a;
        // Assigned after the dialog is built and before it is shown, so the address has to be
        // requested when it is shown and not in the constructor.
        a.DireccionMAC = TFModuleMain::Servicios().DireccionMAC;
        QCOMPARE(a.windowTitle(), QStringLiteral("Acerca de Varentis"));
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        QCOMPARE(a.LServidor->text(), QStringLiteral("Primario - Varentis"));
        QCOMPARE(a.lbVersion->text(), QStringLiteral("No detectada"));
        QCOMPARE(a.LVersionExe->text(), QStringLiteral("1.2.3.4"));
        QCOMPARE(a.LMac->text(), QStringLiteral("00-1A-2B-3C-4D-5E"));
        // Every value has its name.
        auto *form = a.findChild<QFormLayout *>();
        QCOMPARE(qobject_cast<QLabel *>(form->labelForField(a.LMac))->text(), QStringLiteral("Dirección MAC:"));
        QCOMPARE(qobject_cast<QLabel *>(form->labelForField(a.LWeb))->text(), QStringLiteral("Web:"));
        // No mail address set: neither the link nor its name is shown.
        QVERIFY(form->labelForField(a.LMail)->isHidden());
        // Without the Launcher's record the version is the program's own.
        const QString propia = TFAcercaDe::VersionPrograma(QStringLiteral("0.0.0.0"));
        QVERIFY(!propia.isEmpty() && propia != QLatin1String("0.0.0.0"));
        QVERIFY(a.LMail->isHidden());
        // A click on the link has to open the address and leave the dialog open; the click on the
        // image further down is what closes it.
        QTest::mouseClick(a.LWeb, Qt::LeftButton);
        QCOMPARE(enlaces.abiertos, QList<QUrl>{QUrl(QStringLiteral("https://fabricante.ejemplo"))});
        QVERIFY(a.isVisible());
        QTest::mouseClick(a.Imagen, Qt::LeftButton);
        QVERIFY(!a.isVisible());
    }

    void calendario()
    {
        TFCalendario c;
        QCOMPARE(c.Titulo(), QStringLiteral("Calendario"));
        QCOMPARE(c.dtpCalendario->selectedDate(), QDate::currentDate());
        // The calendar has nothing to accept: the shared accept action is hidden, and the cancel
        // action becomes "Cerrar" and closes the window.
        QVERIFY(!c.AAceptar->isVisible());
        QCOMPARE(c.ACancelar->text(), QStringLiteral("Cerrar"));
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        c.ACancelar->trigger();
        QVERIFY(!c.isVisible());
    }

    // The day headings fit their columns, in the program's locale and in English.
    void cabecerasDelCalendario_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("es_AR") << "es_AR";
        QTest::newRow("C") << "C";
    }
    void cabecerasDelCalendario()
    {
        QFETCH(QString, locale);
        // Set before the calendar is built, because a widget takes the default locale when it is
        // created. The guard restores the C locale even if a check fails.
        QLocale::setDefault(QLocale(locale));
        const auto restaurar = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        TFCalendario c;
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        auto *tabla = c.dtpCalendario->findChild<QTableView *>();
        QVERIFY(tabla);
        // Measures in bold, which needs at least as much room as the usual weight, so a heading
        // that passes also fits when drawn normally.
        QFont negrita = c.dtpCalendario->font();
        negrita.setBold(true);
        const QFontMetrics fm(negrita);
        // Column 0 of that table is reserved for the week numbers, so the seven days are in
        // columns 1 to 7.
        for (int columna = 1; columna <= 7; ++columna) {
            // Row 0 of the calendar's own table holds the headings.
            const QString dia = tabla->model()->data(tabla->model()->index(0, columna)).toString();
            QVERIFY(!dia.isEmpty());
            // A heading 30 pixels wide needs a column of at least 38.
            QVERIFY2(fm.horizontalAdvance(dia) + 8 <= tabla->columnWidth(columna), qPrintable(dia)); // the cell keeps a margin each side
        }
    }

    // Help by code: only web and mail links reach the desktop.
    void ayuda_data()
    {
        // The link as stored in the table and the address expected to reach the desktop; an empty
        // second column means that nothing may be opened.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("abierto");
        QTest::newRow("https") << "https://ayuda.ejemplo.com/personas" << "https://ayuda.ejemplo.com/personas";
        QTest::newRow("sin esquema") << "  www.ejemplo.com/soporte " << "http://www.ejemplo.com/soporte";
        QTest::newRow("correo") << "mailto:soporte@ejemplo.com" << "mailto:soporte@ejemplo.com";
        QTest::newRow("archivo local") << "file:///etc/passwd" << "";
        QTest::newRow("programa") << "C:\\Windows\\System32\\calc.exe" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("vacio") << "" << "";
    }
    void ayuda()
    {
        QFETCH(QString, link);
        QFETCH(QString, abierto);
        TBaseDePrueba base;
        CrearAyudaSiFalta();
        // The link is bound as a parameter, so backslashes and any other characters are stored
        // exactly as the row gives them.
        EjecutarSQL(QStringLiteral("INSERT INTO Ayuda (codigo, Descripcion, link) VALUES ('PER01', 'Personas', :link)"),
                    {{QStringLiteral("link"), link}});
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlFabricante"), QStringLiteral("www.fabricante.ejemplo"));
        TEnlaces enlaces;
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        TGuion g;
        // A message is expected only when nothing can be opened, and it depends on the reason: an
        // empty link says that the topic has no page yet and names its code, while a refused one
        // sends the user to the manufacturer's address.
        if (abierto.isEmpty())
            g.s().Esperar(IServicioMensajes::TTipo::Informacion,
                          link.isEmpty() ? QStringLiteral("Todavía no hay una página de ayuda para este tema (código «PER01»).")
                                         : QStringLiteral("No fue posible acceder a la ayuda, por favor ingrese a www.fabricante.ejemplo para más información"));
        // The action's name ends in the help code: AAyudaPER01 looks up PER01, the row inserted
        // above.
        m.Ejecutar(QStringLiteral("AAyudaPER01"));
        QCOMPARE(enlaces.abiertos.size(), abierto.isEmpty() ? 0 : 1);
        // first() needs a list with an element, so the address is compared only in the rows that
        // open one.
        if (!abierto.isEmpty()) QCOMPARE(enlaces.abiertos.first(), QUrl(abierto));
    }

    void ayudaSinFilaOSinTabla()
    {
        TBaseDePrueba base;
        CrearAyudaSiFalta();
        TEnlaces enlaces;
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        TGuion g;
        // No row: said, not silent; no maker address either: which setting gives it.
        g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("Todavía no hay una página de ayuda para este tema (código «XXX01»)."));
        m.MostrarAyuda(QStringLiteral("XXX01"));
        // Without the table the lookup itself fails, which is a different case from a missing row.
        // No manufacturer's address is configured here, so the message has to name the setting.
        QVERIFY(QSqlQuery(TDM::Conexion()).exec(QStringLiteral("DROP TABLE Ayuda")));
        g.s().Esperar(IServicioMensajes::TTipo::Informacion,
                      QStringLiteral("No fue posible acceder a la ayuda, la dirección web del fabricante no está configurada (valor «UrlFabricante»"));
        m.MostrarAyuda(QStringLiteral("PER01"));
        QVERIFY(enlaces.abiertos.isEmpty());
    }

    // The desktop's calculator when one is installed, else the message.
    void calculadora()
    {
        TBaseDePrueba base;
        const QByteArray path = qgetenv("PATH");
        QTemporaryDir con, sin;
        const QString marca = con.filePath(QStringLiteral("iniciada"));
        QFile script(con.filePath(QStringLiteral("galculator")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QByteArrayLiteral("#!/bin/sh\n/usr/bin/touch \"") + marca.toUtf8() + QByteArrayLiteral("\"\n"));
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        // A search path with a single empty folder: no calculator can be found, whatever the
        // machine has installed.
        qputenv("PATH", sin.path().toUtf8());
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("No se pudo ejecutar la calculadora"));
            m.Ejecutar(QStringLiteral("ACalculadora"));
        }
        qputenv("PATH", con.path().toUtf8());
        m.Ejecutar(QStringLiteral("ACalculadora"));
        // Restored before the wait, so a failure there does not leave the later tests with the
        // reduced path. The program was already launched and does not need it.
        qputenv("PATH", path);
        // The calculator runs as a separate process, so its file may appear some time after
        // Ejecutar() has returned.
        QTRY_VERIFY(QFile::exists(marca));
    }

    // Closing the window applies the policy; "Salir" does not; the backup
    // dialog opens only in offline mode.
    void backupAlCerrar()
    {
        TBaseDePrueba base;
        int backups = 0;
        TFModuleMain::Servicios().Backup = [&](QWidget *) { ++backups; };
        // Makes a backup due: the reminder is set to 7 days and the last backup was 10 days ago.
        // It is applied after Iniciar() in each block, so that the start-up does not replace these
        // values; only the offline flag varies.
        auto preparar = [](bool offline) {
            ParametrosEmpresa.opcionBackup = 2;
            ParametrosEmpresa.diasRecordatorioBackup = 7;
            ParametrosEmpresa.fechaUltBackup = QDateTime::currentDateTime().addDays(-10);
            ParametrosEmpresa.modoOffline = offline;
        };
        {
            TFMenuPrueba m;
            QVERIFY(m.Iniciar());
            preparar(true);
            // Closes through the window's own button, and the backup that is due has to be offered
            // once.
            m.findChild<QToolButton *>(QStringLiteral("Image8"))->click();
            QCOMPARE(backups, 1);
        }
        {
            TFMenuPrueba m;
            QVERIFY(m.Iniciar());
            preparar(true);
            m.show();
            Buscar<QAction>(m, "Salir1")->trigger();
            // Still 1: the count comes from the first block, so "Salir" offered no backup although
            // one was due.
            QCOMPARE(backups, 1);
            QCOMPARE(m.salidas, 1);
            QVERIFY(!m.isVisible());
        }
        {
            TFMenuPrueba m;
            QVERIFY(m.Iniciar());
            preparar(false);
            m.AplicarConfiguracion();
            m.close();
            // The backup is just as overdue as before, but outside offline mode closing does not
            // offer it, and the menu entry is hidden as well.
            QCOMPARE(backups, 1);
            QVERIFY(!Buscar<QAction>(m, "Backup1")->isVisible());
        }
    }

    // "Generador de comprobantes": a blank receipt dated today, date and
    // amount editable, the blank-data option offered.
    void generadorDeComprobantes()
    {
        TBaseDePrueba base;
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        QVERIFY(Buscar<QToolButton>(m, "OBGeneradorDeComprobantes")->isEnabled());
        bool visto = false;
        // Queued before the action is triggered, because the dialog is modal and trigger() does
        // not return until it closes. The timer fires inside the dialog's own event loop, where it
        // can be inspected.
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<TFImpresionGenerica *>(QApplication::activeModalWidget());
            QVERIFY(d);
            visto = true;
            QVERIFY(d->MEConcepto->toPlainText().isEmpty());
            QVERIFY(d->MESenior->text().isEmpty());
            QCOMPARE(d->DTPFecha->date(), QDate::currentDate());
            QVERIFY(d->DTPFecha->isEnabled());
            QVERIFY(d->MFEMonto->isEnabled());
            QVERIFY(!d->CB_DatosEnBlanco->isHidden());
            // Ends the modal loop; without this the trigger() below would not return.
            d->reject();
        });
        Buscar<QAction>(m, "GeneradorDeComprobantes1")->trigger();
        // The checks inside the timer count only if it ran and found the dialog, which this flag
        // confirms.
        QVERIFY(visto);
    }

    // Addresses of the company and the maker open only as web addresses.
    void sitiosWeb()
    {
        TBaseDePrueba base;
        TEnlaces enlaces;
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        TGuion g;
        // The four messages are queued in the order of the calls below: no site set, no status
        // page, an address that is not a web one, and no portal. The two calls that succeed show
        // nothing and fall between them.
        g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("Usted no indicó su web site, puede hacerlo desde parámetros"))
            .Esperar(IServicioMensajes::TTipo::Informacion,
                     QStringLiteral("Falta configurar la página del estado de los servicios en esta instalación: se indica con el valor «UrlEstadoServicio»"))
            .Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("No fue posible acceder al portal"))
            .Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("Falta configurar el portal web en esta instalación"));
        m.Ejecutar(QStringLiteral("AWebEmpresa"));
        EmpresaActual()->web = QStringLiteral("  www.inmobiliaria.ejemplo  ");
        m.Ejecutar(QStringLiteral("AWebEmpresa"));
        m.Ejecutar(QStringLiteral("AEstadosServicios")); // not set
        EmpresaActual()->web = QStringLiteral("file:///bin/sh");
        m.Ejecutar(QStringLiteral("AWebEmpresa"));
        m.Ejecutar(QStringLiteral("APortalWeb")); // not set
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlEstadoServicio"), QStringLiteral("https://estado.ejemplo/"));
        m.Ejecutar(QStringLiteral("AEstadosServicios"));
        QCOMPARE(enlaces.abiertos, (QList<QUrl>{QUrl(QStringLiteral("http://www.inmobiliaria.ejemplo")),
                                                QUrl(QStringLiteral("https://estado.ejemplo/"))}));
    }

    // The welcome's videos are pages of the maker's site: without its address
    // the user is told which setting is missing, never sent to an empty one.
    void videosDeBienvenida()
    {
        TBaseDePrueba base;
        TEnlaces enlaces;
        TFBienvenida b;
        const QString ruta = TFBienvenida::RutasVideos().value(1);
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Informacion,
                          QStringLiteral("Falta configurar la dirección de los videos de ayuda en esta instalación: se indica con el valor «UrlFabricante»"));
            b.AbrirVideo(ruta);
        }
        QVERIFY(enlaces.abiertos.isEmpty());
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlFabricante"), QStringLiteral("https://fabricante.ejemplo"));
        // The same object is used before and after the setting is stored, so AbrirVideo() has to
        // read the address on each call and not when the window is built.
        b.AbrirVideo(ruta);
        QCOMPARE(enlaces.abiertos, QList<QUrl>{QUrl(QStringLiteral("https://fabricante.ejemplo") + ruta)});
    }

    // The support mail is prepared for the mail dialog service.
    void contacto()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE Empresa SET email = 'info@inmo.ejemplo' WHERE idEmpresa = 1"));
        InicializarGlobales();
        // Two mailboxes separated by a semicolon and a space; the mail has to list them as two
        // recipients without the space.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("MailSoporte"), QStringLiteral("uno@fab.ejemplo; dos@fab.ejemplo"));
        TMailContacto recibido;
        TFModuleMain::Servicios().MailContacto = [&](QWidget *, const TMailContacto &mail) {
            recibido = mail;
            // Answers as if the user had sent the mail, which is what brings the message of thanks
            // with the company's own address.
            return true;
        };
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        TGuion g;
        g.s().Esperar(IServicioMensajes::TTipo::Informacion,
                      QStringLiteral("Gracias por contactarnos!\nA la brevedad le enviaremos una respuesta al mail : info@inmo.ejemplo"));
        Buscar<QAction>(m, "Contacto1")->trigger();
        QCOMPARE(recibido.destinatarios, (QStringList{QStringLiteral("uno@fab.ejemplo"), QStringLiteral("dos@fab.ejemplo")}));
        QCOMPARE(recibido.asunto, QStringLiteral("Empresa modelo | Contacto con Varentis desde el sistema "));
        QCOMPARE(recibido.cuerpo.value(2), QStringLiteral("Empresa: Empresa modelo"));
        QCOMPARE(recibido.cuerpo.value(3), QStringLiteral("Email: info@inmo.ejemplo"));
        QCOMPARE(recibido.titulo, QStringLiteral("Contacto con Varentis"));
        // No support mailbox set: said, and no mail without a recipient.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("MailSoporte"), QString());
        // Cleared so that an empty title at the end proves the mail service was not called again.
        recibido = {};
        g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("Falta configurar el correo de soporte en esta instalación"));
        Buscar<QAction>(m, "Contacto1")->trigger();
        QVERIFY(recibido.titulo.isEmpty());
    }

    // A new record from the main window: on OK the message, then its list
    // (only where the list's own right allows it).
    void nuevoRegistroYSuLista()
    {
        TBaseDePrueba base;
        // Opens no window and answers true, as a form closed with OK would; that answer is what
        // sets off the message and the list.
        RegistroVentanas::Registrar(QStringLiteral("TFVentaABM"), [](TFModuleMain &) { return true; });
        RegistrarPrueba(QStringLiteral("TFVentas"), QStringLiteral("Ventas"));
        bool listaPermitida = true;
        UsuarioActual.idGrupo = 2;
        // The inner function refers to listaPermitida instead of copying it, so changing the
        // variable and calling AplicarPermisos() is enough to withdraw the right.
        TFModuleMain::Servicios().Accesos = [&] {
            return [&listaPermitida](const QString &item) { return listaPermitida || item != QLatin1String("ListadoVentas1"); };
        };
        TFMenuPrueba m;
        QVERIFY(m.Iniciar());
        TGuion g;
        // The message is expected twice, because the record is created both times; the missing
        // right only keeps its list from opening.
        g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("Se generó correctamente la nueva venta."))
            .Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("Se generó correctamente la nueva venta."));
        Buscar<QToolButton>(m, "OBNuevaVenta")->click();
        QCOMPARE(Titulos(m), QStringList{QStringLiteral("Ventas")});
        // Closes the list opened by the first record, so a count of 0 at the end means that the
        // second one did not open it again.
        m.Ejecutar(QStringLiteral("APanelDeControl"));
        listaPermitida = false;
        m.AplicarPermisos();
        Buscar<QAction>(m, "NuevaVenta1")->trigger();
        QCOMPARE(m.CantVentanas(), 0);
    }

};

// TstMenu declares Q_OBJECT in a source file and not in a header, so the code generated by moc has
// to be included here, after the class.
HALVORIN_PRUEBA(TstMenu)
#include "tst_menu.moc"
