// Every top-level dialog of the frame, every record editor of the
// subsystems and the money windows (tenant and owner payments, the
// settlement, a contract's payments, the condominium windows) open centred
// over the window they belong to (the main window's work area, or the login
// window) and wholly inside a 1366x768 screen, their buttons within reach;
// and so does a message box, over its window or, with none shown, the screen.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../contracts/FixturaAlquileres.h"
#include "../condominiums/FixturaConsorcios.h"
#include "MensajesGuionados.h"
#include "PantallaPortatil.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include "widgets/TFMensajes.h"
#include "windows/AcercaDe.h"
#include "windows/AvisoMantenimientoServer.h"
#include "windows/Backup.h"
#include "windows/Calendario.h"
#include "windows/CambioClave.h"
#include "windows/CrearCuenta.h"
#include "windows/ImpresionGenerica.h"
#include "windows/LoginUsuario.h"
#include "windows/ModuleMain.h"
#include "windows/NuevaLocalidad.h"
#include "windows/NuevaProvincia.h"
#include "windows/NuevoBarrio.h"
#include "windows/ParametrosProyecto.h"
#include "windows/RecuperarPassword.h"
#include "windows/SendMail.h"
#include "clients/windows/AtributoDinamicoABM.h"
#include "clients/windows/EventoABM.h"
#include "clients/windows/EventoAgendaABM.h"
#include "clients/windows/GastoFijoDeInmuebleABM.h"
#include "clients/windows/InmuebleABM.h"
#include "clients/windows/NuevoAtributoDinamico.h"
#include "clients/windows/OperacionInmuebleABM.h"
#include "clients/windows/PersonaABM.h"
#include "clients/windows/PublicacionInmuebleABM.h"
#include "clients/windows/ReIngresoInmueble.h"
#include "clients/windows/SeguimientoDePersonaABM.h"
#include "clients/windows/SeguimientoDeSolicitudABM.h"
#include "clients/windows/SolicitudABM.h"
#include "contracts/windows/AjusteABM.h"
#include "contracts/windows/AlarmaAlquilerABM.h"
#include "contracts/windows/AlquilerABM.h"
#include "contracts/windows/AlquilerTemporalABM.h"
#include "contracts/windows/CancelarContrato.h"
#include "contracts/windows/GaranteABM.h"
#include "contracts/windows/GastoContratoABM.h"
#include "contracts/windows/PagoAlquilerTmpABM.h"
#include "contracts/windows/RenegociacionABM.h"
#include "contracts/windows/ReservaDeAlquilerABM.h"
#include "contracts/windows/TitularidadDeServicios.h"
#include "collections/windows/PagoAlquilerABM.h"
#include "collections/windows/PagosAlquiler.h"
#include "owners/windows/LiquidacionPropABM.h"
#include "owners/windows/PagoAPropietarioABM.h"
#include "condominiums/windows/ConsorcioABM.h"
#include "condominiums/windows/EgresosConsorciosABM.h"
#include "condominiums/windows/LiquidacionConsorcioABM.h"
#include "condominiums/windows/MovimientosUFABM.h"
#include "condominiums/windows/NuevaLiquidacionConsorcio.h"
#include "condominiums/windows/UnidadFuncionalABM.h"
#include "widgets/Mensajes.h"
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>
#include <QApplication>
#include <QMdiArea>
#include <QScreen>
#include <QTest>
#include <QPushButton>
#include <QToolBar>

namespace {
using TCrear = std::function<QDialog *(QWidget *padre)>;

// For dialogs that are ready as soon as they are built. The caller owns the returned dialog,
// although it also has a Qt parent.
template <class T> TCrear Simple()
{
    return [](QWidget *p) -> QDialog * { return new T(p); };
}
// For dialogs that need a second step after construction. T must offer an Inicializar() that can
// be called without arguments.
template <class T> TCrear ConInicio()
{
    return [](QWidget *p) -> QDialog * {
        auto *d = new T(p);
        d->Inicializar();
        return d;
    };
}
// The province, locality and district dialogs share one Inicializar signature, so a single factory
// with fixed arguments serves the three rows.
template <class T> TCrear Ubicacion()
{
    return [](QWidget *p) -> QDialog * {
        auto *d = new T(p);
        d->Inicializar(u'A', 1, -1);
        return d;
    };
}

// A record editor created as a new record ('A') with the call that prepares it.
template <class T, class F> TCrear Editor(F preparar)
{
    // The callable is captured by value because the returned factory outlives this call: it sits
    // in the test table until its row runs. Preparation therefore happens when the row executes,
    // with the database and both windows already up, and not while the table is being filled.
    return [preparar](QWidget *p) -> QDialog * {
        auto *d = new T(p);
        preparar(*d);
        return d;
    };
}

// A contract with a month to pay; a condominium with one unit.
int Contrato()
{
    // The counter survives between calls, so each contract gets its own text: DLG1 for the first
    // row that asks for one, DLG2 for the next.
    static int n = 0;
    // Both dates lie one month back, so a month has already fallen due. On 15 March they are 15
    // February; on 31 March addMonths(-1) stops at the last day of February.
    return FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate::currentDate().addMonths(-1)},
                                      {QStringLiteral("fechaPrimerVto"), QDate::currentDate().addMonths(-1)}},
                                     QStringLiteral("DLG%1").arg(++n));
}
// Creates a new condominium on each call and returns its id, so rows that use it do not share data
// even though the name repeats.
int Consorcio()
{
    const int c = FixturaConsorcio::Consorcio(QStringLiteral("Torre Sur"));
    FixturaConsorcio::Unidad(c, 1, FixturaConsorcio::Persona(QStringLiteral("Propietaria")));
    return c;
}
// Expects a condominium that already has a unit. For one made by Consorcio(), which has a single
// unit, MIN picks exactly that one.
int Unidad(int consorcio)
{
    return FixturaConsorcio::Valor(QStringLiteral("SELECT MIN(idUnidadFuncional) FROM CO_UnidadFuncional WHERE idConsorcio = :c"),
                                   {{QStringLiteral("c"), consorcio}})
        .toInt();
}

// Centred on one axis: the centres meet, or the screen's edge stopped the
// window on the side the centre lies.
bool Centrado(int centro, int inicio, int fin, int pantallaInicio, int pantallaFin)
{
    // The midpoint is an integer division over inclusive edges, so it can be a pixel off; the
    // tolerance of 2 absorbs that. A window from 340 to 739 has its midpoint at 539 and passes for
    // a centre of 540.
    const int propio = (inicio + fin) / 2;
    if (std::abs(propio - centro) <= 2) return true;
    // Example on a screen from 0 to 1365: a window 1000 wide meant for centre 900 would end at
    // 1399, so it is pushed back to 366..1365. Its midpoint, 865, is left of 900 and its right
    // edge touches the screen's, which is accepted. Touching the opposite edge is not, since
    // nothing there kept it from reaching the centre.
    return (propio < centro && fin == pantallaFin) || (propio > centro && inicio == pantallaInicio);
}
}
// Lets the factory type travel as a column of the test table. It has to stand outside the
// anonymous namespace, because it specialises a Qt template, and before the first use of TCrear as
// a column.
Q_DECLARE_METATYPE(TCrear)

class TstDialogos : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> base;
    // Owns the main window, which is also the Qt parent of login. The login must be destroyed
    // first: otherwise the parent would delete it and its unique_ptr would delete it again.
    std::unique_ptr<TFModuleMain> principal;
    std::unique_ptr<TFLoginUsuario> login;

private slots:
    void initTestCase()
    {
        // The order matters: the database comes first, then the locality row, then the globals,
        // and only then the windows.
        base = std::make_unique<TBaseDePrueba>();
        EjecutarSQL(QStringLiteral("INSERT INTO Localidades (idLocalidad, Nombre, idProvincia) VALUES (9901, 'Prueba', 1)"));
        InicializarGlobales();
        // On a 1366x768 screen the geometry below puts the window's centre near 540,350 while the
        // screen's is near 683,384. The gap is far wider than the 2 pixels Centrado() forgives, so
        // the two references cannot be confused.
        principal = std::make_unique<TFModuleMain>();
        // Off the screen's centre, so that centring over the window differs from centring on the screen.
        principal->setGeometry(40, 30, 1000, 640);
        principal->show();
        QVERIFY(QTest::qWaitForWindowExposed(principal.get()));
        login = std::make_unique<TFLoginUsuario>(principal.get());
        // Not modal, so that it can stay open beside the main window while the rows open dialogs
        // over one or the other.
        login->setModal(false);
        login->show();
        QVERIFY(QTest::qWaitForWindowExposed(login.get()));
        // Moved only once it is exposed, so that placement done while showing cannot undo it. Here
        // its centre differs from the main window's, which tells the two parents apart.
        login->move(700, 120);
    }
    void cleanupTestCase()
    {
        // Reverse order of creation: the login is a child of the main window, and the database
        // outlives both.
        login.reset();
        principal.reset();
        base.reset();
    }

    // Each row holds a factory and the window to open over: true for the login, false for the main
    // window's work area. No dialog is created here; the test body calls the factory with the
    // chosen parent.
    void dentroDeLaPantallaYCentrado_data()
    {
        QTest::addColumn<TCrear>("crear");
        QTest::addColumn<bool>("sobreLogin");
        QTest::newRow("crear cuenta") << ConInicio<TFCrearCuenta>() << true;
        QTest::newRow("recuperar contraseña") << Simple<TFRecuperarPassword>() << true;
        // A second login window, opened over the main window while the one from initTestCase()
        // stays open. The lambda is wrapped in TCrear because the value streamed into a row must
        // have exactly the column's type.
        QTest::newRow("login") << TCrear([](QWidget *p) -> QDialog * { return new TFLoginUsuario(p); }) << false;
        QTest::newRow("parámetros") << ConInicio<TFParametrosProyecto>() << false;
        QTest::newRow("cambio de contraseña") << ConInicio<TFCambioClave>() << false;
        QTest::newRow("acerca de") << Simple<TFAcercaDe>() << false;
        QTest::newRow("calendario") << Simple<TFCalendario>() << false;
        QTest::newRow("backup") << ConInicio<TFBackup>() << false;
        QTest::newRow("mail") << TCrear([](QWidget *p) -> QDialog * {
            auto *m = new TFSendMail(p);
            m->Inicializar(QString(), QStringLiteral("Asunto"), {QStringLiteral("Texto")});
            return m;
        }) << false;
        QTest::newRow("lista de errores") << TCrear([](QWidget *p) -> QDialog * {
            auto *m = new TFMensajes(p);
            // The message goes in before the dialog is shown, so it is measured with content in
            // its list.
            m->AgregarMensajes({QStringLiteral("- Falta el nombre")}, true);
            return m;
        }) << false;
        QTest::newRow("comprobante genérico") << Simple<TFImpresionGenerica>() << false;
        QTest::newRow("nueva provincia") << Ubicacion<TFNuevaProvincia>() << false;
        QTest::newRow("nueva localidad") << Ubicacion<TFNuevaLocalidad>() << false;
        QTest::newRow("nuevo barrio") << Ubicacion<TFNuevoBarrio>() << false;
        QTest::newRow("aviso de mantenimiento") << ConInicio<TFAvisoMantenimientoServer>() << false;

        // The record editors of persons, properties, requests and the agenda.
        QTest::newRow("persona") << Editor<TFPersonaABM>([](TFPersonaABM &d) { d.Inicializar(u'A', 0, QStringLiteral("Persona")); }) << false;
        QTest::newRow("seguimiento de persona")
            << Editor<TFSeguimientoDePersonaABM>([](TFSeguimientoDePersonaABM &d) { d.Inicializar(u'A', QStringLiteral("Ana")); }) << false;
        QTest::newRow("inmueble") << Editor<TFInmuebleABM>([](TFInmuebleABM &d) { d.Inicializar(u'A', 0); }) << false;
        QTest::newRow("operación del inmueble") << Editor<TFOperacionInmuebleABM>([](TFOperacionInmuebleABM &d) {
            d.Inicializar(u'A', 0, {}, true);
        }) << false;
        // This editor is prepared through PrepararNuevo() where its neighbours take an
        // Inicializar() with a mode.
        QTest::newRow("gasto fijo del inmueble")
            << Editor<TFGastoFijoDeInmuebleABM>([](TFGastoFijoDeInmuebleABM &d) { d.PrepararNuevo(); }) << false;
        QTest::newRow("publicación") << Editor<TFPublicacionInmuebleABM>([](TFPublicacionInmuebleABM &d) { d.Inicializar(u'A', 0); })
                                     << false;
        QTest::newRow("reingreso de inmueble") << Simple<TFReIngresoInmueble>() << false;
        QTest::newRow("atributo del inmueble")
            << Editor<TFAtributoDinamicoDeInmuebleABM>([](TFAtributoDinamicoDeInmuebleABM &d) { d.Inicializar(u'A'); }) << false;
        QTest::newRow("nuevo atributo") << Simple<TFNuevoAtributoDinamico>() << false;
        QTest::newRow("solicitud") << Editor<TFSolicitudABM>([](TFSolicitudABM &d) { d.Inicializar(u'A', 0); }) << false;
        QTest::newRow("seguimiento de solicitud")
            << Editor<TFSeguimientoDeSolicitudABM>([](TFSeguimientoDeSolicitudABM &d) { d.Inicializar(u'A'); }) << false;
        QTest::newRow("evento de la agenda") << Editor<TFEventoAgendaABM>([](TFEventoAgendaABM &d) { d.Inicializar(u'A', 0); }) << false;
        QTest::newRow("evento simple") << Editor<TFEventoABM>([](TFEventoABM &d) { d.Inicializar(u'A'); }) << false;

        // The record editors of contracts, reservations and stays.
        QTest::newRow("contrato") << Editor<TFAlquilerABM>([](TFAlquilerABM &d) { d.Inicializar(u'A', 0); }) << false;
        QTest::newRow("garante") << Editor<TFGaranteABM>([](TFGaranteABM &d) { d.Inicializar(u'A'); }) << false;
        QTest::newRow("ajuste") << Editor<TFAjusteABM>([](TFAjusteABM &d) { d.Inicializar(u'A', 24); }) << false;
        QTest::newRow("gasto del contrato") << Editor<TFGastoContratoABM>([](TFGastoContratoABM &d) { d.Inicializar(u'A'); }) << false;
        QTest::newRow("titularidad de servicio") << Editor<TFTitularidadABM>([](TFTitularidadABM &d) { d.Inicializar(u'A'); }) << false;
        QTest::newRow("renegociación") << Editor<TFRenegociacionABM>([](TFRenegociacionABM &d) { d.Inicializar(u'A', 1, true); })
                                       << false;
        QTest::newRow("cancelar contrato") << Simple<TFCancelarContrato>() << false;
        QTest::newRow("alarma del contrato") << Editor<TFAlarmaAlquilerABM>([](TFAlarmaAlquilerABM &d) {
            d.Inicializar(u'A', 0, QString(), true);
        }) << false;
        QTest::newRow("reserva") << Editor<TFReservaDeAlquilerABM>([](TFReservaDeAlquilerABM &d) { d.Inicializar(u'A', 0); }) << false;
        QTest::newRow("alquiler temporal") << Editor<TFAlquilerTemporalABM>([](TFAlquilerTemporalABM &d) { d.Inicializar(u'A', 0); })
                                           << false;
        QTest::newRow("pago de alquiler temporal")
            << Editor<TFPagoAlquilerTmpABM>([](TFPagoAlquilerTmpABM &d) { d.Inicializar(u'A'); }) << false;

        // The money windows, on a contract with a month to pay and a condominium with a unit.
        QTest::newRow("pago del inquilino")
            << Editor<TFPagoAlquilerABM>([](TFPagoAlquilerABM &d) { d.Inicializar(TModoPagoAlquilerABM::Alta, 0, Contrato()); }) << false;
        QTest::newRow("pagos del contrato") << Editor<TFPagosAlquiler>([](TFPagosAlquiler &d) { d.Inicializar(Contrato()); }) << false;
        QTest::newRow("pago al propietario")
            << Editor<TFPagoAPropietarioABM>([](TFPagoAPropietarioABM &d) { d.Inicializar(TModoPagoAPropietarioABM::Alta, 0); }) << false;
        QTest::newRow("liquidación al propietario")
            << Editor<TFLiquidacionPropABM>([](TFLiquidacionPropABM &d) { d.Inicializar(TModoLiquidacionPropABM::Alta, 0); }) << false;
        // Opened for modification on a condominium created just before, so the window has a record
        // and a unit to load.
        QTest::newRow("consorcio") << Editor<TFConsorcioABM>([](TFConsorcioABM &d) { d.Inicializar(TModoConsorcioABM::Modificacion, Consorcio()); }) << false;
        QTest::newRow("gastos del consorcio")
            << Editor<TFEgresosConsorciosABM>([](TFEgresosConsorciosABM &d) { d.Inicializar(TModoEgresosConsorciosABM::Modificacion, Consorcio()); }) << false;
        QTest::newRow("nueva liquidación de consorcio")
            << Editor<TFNuevaLiquidacionConsorcio>([](TFNuevaLiquidacionConsorcio &d) { d.Inicializar(Consorcio()); }) << false;
        QTest::newRow("liquidación de consorcio") << Editor<TFLiquidacionConsorcioABM>([](TFLiquidacionConsorcioABM &d) {
            const QDate hoy = QDate::currentDate();
            // The dates all derive from one reading of today, so they agree even if midnight
            // passes. On 15 March the period runs from 15 February to 15 March, the month is 3 and
            // the first due date is 25 March.
            d.InicializarAlta({.idConsorcio = Consorcio(), .fecha = hoy, .desde = hoy.addMonths(-1), .hasta = hoy, .mes = hoy.month(),
                               .anio = hoy.year(), .primerVto = hoy.addDays(10)});
        }) << false;
        QTest::newRow("cuenta de la unidad")
            << Editor<TFMovimientosUFABM>([](TFMovimientosUFABM &d) { d.Inicializar(Unidad(Consorcio())); }) << false;
        QTest::newRow("unidad funcional") << Editor<TFUnidadFuncionalABM>([](TFUnidadFuncionalABM &d) {
            // The unit is filled in memory, not read from the database: this editor receives the
            // record itself where the others above take an id.
            ConsorcioABM::TUnidad u;
            u.numero = 1;
            u.ubicacion = QStringLiteral("UF 1");
            d.Inicializar(TModoUnidadFuncionalABM::Modificacion, u, 2);
        }) << false;
    }
    void dentroDeLaPantallaYCentrado()
    {
        QFETCH(TCrear, crear);
        QFETCH(bool, sobreLogin);
        // The cast gives both branches a common type; pointers to two unrelated window classes
        // would not combine in a conditional expression.
        QWidget *padre = sobreLogin ? static_cast<QWidget *>(login.get()) : principal.get();
        TGuion guion; // a box nobody expected fails the case instead of waiting for a click
        // Declared after the script, so the dialog is destroyed before it, also when a check
        // returns early. Deleting it here detaches it from its parent, which outlives the row.
        std::unique_ptr<QDialog> d(crear(padre));
        // Checked before showing, to catch a box raised by the constructor or by the preparation
        // call and report its text.
        QVERIFY2(guion.s().fallo.isEmpty(), qPrintable(guion.s().fallo));
        d->setModal(false);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        const QRect pantalla = d->screen()->availableGeometry();
        // A layout that needs more height than the screen offers can't be placed properly wherever
        // it goes, so it is reported by its cause before any position is looked at.
        QVERIFY2(d->minimumSizeHint().height() <= pantalla.height(), "más alto que la pantalla");
        // Where it ended, checked until a window manager is done framing it.
        const auto ubicado = [&] {
            // The frame includes the title bar and borders, so a title bar pushed off the top
            // counts as outside.
            const QRect marco = d->frameGeometry();
            QRect area = padre->frameGeometry();
            if (!sobreLogin) {
                // Under the main window the reference is the widget that holds the MDI area, not
                // the whole frame. Its position is relative to its own parent, so it is mapped to
                // global coordinates to compare with the dialog's frame.
                const QWidget *trabajo = principal->AreaMDI()->parentWidget();
                area = QRect(trabajo->mapToGlobal(QPoint(0, 0)), trabajo->size());
            }
            // Comes first because Centrado() looks only at centres and edges: a window larger than
            // the screen could be perfectly centred and still stick out on both sides.
            if (!pantalla.contains(marco)) return QStringLiteral("fuera de la pantalla");
            if (!Centrado(area.center().x(), marco.left(), marco.right(), pantalla.left(), pantalla.right()))
                return QStringLiteral("no centrado a lo ancho");
            if (!Centrado(area.center().y(), marco.top(), marco.bottom(), pantalla.top(), pantalla.bottom()))
                return QStringLiteral("no centrado a lo alto");
            return QString();
        };
        // The lambda is called again on each try and reads fresh geometry, while events keep being
        // processed. An empty text means well placed; after 3 seconds the last reason becomes the
        // failure message.
        QTRY_COMPARE_WITH_TIMEOUT(ubicado(), QString(), 3000);
        // The button rows are on the screen too (nothing cut below its edge).
        for (const QToolBar *t : d->findChildren<QToolBar *>())
            if (t->isVisible()) QVERIFY(pantalla.contains(QRect(t->mapToGlobal(QPoint(0, 0)), t->size())));
        // Nor do its own push buttons (Aceptar, Cancelar, Cerrar) fall off it.
        for (const QPushButton *b : d->findChildren<QPushButton *>())
            if (b->isVisible()) QVERIFY2(pantalla.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())), qPrintable(b->text()));
        // Its title bar shows its title whole: the title in bold beside the
        // window's picture and its three buttons.
        QFont negrita = QApplication::font();
        negrita.setBold(true);
        // The 140 pixels are set aside for the picture and the buttons. A title 200 pixels wide in
        // bold thus needs a frame of at least 340.
        QVERIFY2(QFontMetrics(negrita).horizontalAdvance(d->windowTitle()) + 140 <= d->frameGeometry().width(),
                 qPrintable(d->windowTitle() + QStringLiteral(" en %1 px").arg(d->frameGeometry().width())));
    }

    // A box of the message service opens as the dialogs do: over the login
    // that is open (the welcome after signing up), or, when the window it
    // belongs to is not shown (the main window before anyone logged in),
    // in the middle of the screen, not in its corner.
    void cajaDeMensajes_data()
    {
        QTest::addColumn<bool>("sobreLogin");
        QTest::newRow("sobre el login") << true;
        QTest::newRow("sin ventana a la vista") << false;
    }
    void cajaDeMensajes()
    {
        QFETCH(bool, sobreLogin);
        // Takes out the handler in place, so that a real QMessageBox opens, and keeps it to be put
        // back afterwards.
        const auto previo = Mensajes::Instalar(nullptr);
        QWidget principalSinMostrar;
        // The service's parent is now a widget that is not shown. It lives on the stack, so the
        // service must be pointed elsewhere before this function ends; the guard below, declared
        // later, runs before the widget is destroyed.
        Mensajes::SetVentanaPadre(&principalSinMostrar);
        login->hide();
        principal->hide();
        if (sobreLogin) {
            // Set while the window is hidden, because Qt applies a change of modality only at the
            // next show.
            login->setWindowModality(Qt::ApplicationModal);
            login->show();
            QVERIFY(QTest::qWaitForWindowExposed(login.get()));
            login->move(700, 120);
        }
        // Puts back the state the other tests count on: handler, parent window, both windows
        // visible and the login at 700,120. The login is hidden before its modality changes, for
        // the same reason as above.
        const auto restaurar = qScopeGuard([&] {
            Mensajes::Instalar(previo);
            Mensajes::SetVentanaPadre(principal.get());
            login->hide();
            login->setWindowModality(Qt::NonModal);
            principal->show();
            login->show();
            login->move(700, 120);
        });
        // Starts out as a failure and is cleared only when a box was found and well placed, so a
        // box that does not appear fails the case.
        QString donde = QStringLiteral("no se mostró");
        // Armed before the box opens, because Informacion() holds this function until the box is
        // closed; the timer fires inside the box's own event loop. The 400 ms leave it time to be
        // placed. Capturing locals by reference works because they are still alive during that
        // wait.
        QTimer::singleShot(400, this, [&] {
            auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // In the first case the login is modal too, so the active modal window may be the
            // login and not a box. The cast then gives null and the initial failure text stands.
            if (!caja) return;
            const QRect pantalla = caja->screen()->availableGeometry();
            // With no window in view the screen itself is the reference, so the same centring
            // check serves both cases.
            const QRect area = sobreLogin ? login->frameGeometry() : pantalla;
            const QRect marco = caja->frameGeometry();
            if (!pantalla.contains(marco)) donde = QStringLiteral("fuera de la pantalla");
            else if (!Centrado(area.center().x(), marco.left(), marco.right(), pantalla.left(), pantalla.right())
                     || !Centrado(area.center().y(), marco.top(), marco.bottom(), pantalla.top(), pantalla.bottom()))
                donde = QStringLiteral("no centrada: %1,%2 %3x%4").arg(marco.x()).arg(marco.y()).arg(marco.width()).arg(marco.height());
            else donde.clear();
            // Clicked whatever the verdict, since without it the call below would not return. It
            // comes last because the box may be gone once it closes.
            caja->button(QMessageBox::Ok)->click();
        });
        Mensajes::Informacion(QStringLiteral("Felicitaciones! ya puede ingresar al sistema con los datos proporcionados."));
        // Reached once the box has closed, so the timer has already left its verdict; the text
        // says where the box was if it was misplaced.
        QCOMPARE(donde, QString());
    }
};

// Gives the template instance a plain function name with the signature of main, which is what the
// macro below is handed.
static int CorrerDialogos(int argc, char *argv[]) { return EjecutarEnPantallaPortatil<TstDialogos>(argc, argv); }

HALVORIN_PRUEBA_PROPIA(CorrerDialogos)

#include "tst_dialogos.moc"
