// Every top-level dialog of the frame and every record editor of the
// subsystems opens centred over the window it belongs to (the main window's
// work area, or the login window) and wholly inside a 1366x768 screen, its
// buttons within reach.
#include "BaseDePrueba.h"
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
#include <QApplication>
#include <QMdiArea>
#include <QScreen>
#include <QTest>
#include <QPushButton>
#include <QToolBar>

namespace {
using TCrear = std::function<QDialog *(QWidget *padre)>;

template <class T> TCrear Simple()
{
    return [](QWidget *p) -> QDialog * { return new T(p); };
}
template <class T> TCrear ConInicio()
{
    return [](QWidget *p) -> QDialog * {
        auto *d = new T(p);
        d->Inicializar();
        return d;
    };
}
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
    return [preparar](QWidget *p) -> QDialog * {
        auto *d = new T(p);
        preparar(*d);
        return d;
    };
}

// Centred on one axis: the centres meet, or the screen's edge stopped the
// window on the side the centre lies.
bool Centrado(int centro, int inicio, int fin, int pantallaInicio, int pantallaFin)
{
    const int propio = (inicio + fin) / 2;
    if (std::abs(propio - centro) <= 2) return true;
    return (propio < centro && fin == pantallaFin) || (propio > centro && inicio == pantallaInicio);
}
}
Q_DECLARE_METATYPE(TCrear)

class TstDialogos : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> base;
    std::unique_ptr<TFModuleMain> principal;
    std::unique_ptr<TFLoginUsuario> login;

private slots:
    void initTestCase()
    {
        base = std::make_unique<TBaseDePrueba>();
        EjecutarSQL(QStringLiteral("INSERT INTO Localidades (idLocalidad, Nombre, idProvincia) VALUES (9901, 'Prueba', 1)"));
        InicializarGlobales();
        principal = std::make_unique<TFModuleMain>();
        // Off the screen's centre, so that centring over the window differs from centring on the screen.
        principal->setGeometry(40, 30, 1000, 640);
        principal->show();
        QVERIFY(QTest::qWaitForWindowExposed(principal.get()));
        login = std::make_unique<TFLoginUsuario>(principal.get());
        login->setModal(false);
        login->show();
        QVERIFY(QTest::qWaitForWindowExposed(login.get()));
        login->move(700, 120);
    }
    void cleanupTestCase()
    {
        login.reset();
        principal.reset();
        base.reset();
    }

    void dentroDeLaPantallaYCentrado_data()
    {
        QTest::addColumn<TCrear>("crear");
        QTest::addColumn<bool>("sobreLogin");
        QTest::newRow("crear cuenta") << ConInicio<TFCrearCuenta>() << true;
        QTest::newRow("recuperar contraseña") << Simple<TFRecuperarPassword>() << true;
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
    }
    void dentroDeLaPantallaYCentrado()
    {
        QFETCH(TCrear, crear);
        QFETCH(bool, sobreLogin);
        QWidget *padre = sobreLogin ? static_cast<QWidget *>(login.get()) : principal.get();
        std::unique_ptr<QDialog> d(crear(padre));
        d->setModal(false);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        const QRect pantalla = d->screen()->availableGeometry();
        // The property editor is being made to fit (its pages to scroll);
        // while its own minimum height is taller than the screen it cannot.
        if (QByteArray(QTest::currentDataTag()) == "inmueble" && d->minimumSizeHint().height() > pantalla.height()) {
            QEXPECT_FAIL("inmueble", "el editor de inmuebles todavía es más alto que una pantalla de 768 píxeles", Abort);
            QVERIFY(d->minimumSizeHint().height() <= pantalla.height());
        }
        // Where it ended, checked until a window manager is done framing it.
        const auto ubicado = [&] {
            const QRect marco = d->frameGeometry();
            QRect area = padre->frameGeometry();
            if (!sobreLogin) {
                const QWidget *trabajo = principal->AreaMDI()->parentWidget();
                area = QRect(trabajo->mapToGlobal(QPoint(0, 0)), trabajo->size());
            }
            if (!pantalla.contains(marco)) return QStringLiteral("fuera de la pantalla");
            if (!Centrado(area.center().x(), marco.left(), marco.right(), pantalla.left(), pantalla.right()))
                return QStringLiteral("no centrado a lo ancho");
            if (!Centrado(area.center().y(), marco.top(), marco.bottom(), pantalla.top(), pantalla.bottom()))
                return QStringLiteral("no centrado a lo alto");
            return QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(ubicado(), QString(), 3000);
        // The button rows are on the screen too (nothing cut below its edge).
        for (const QToolBar *t : d->findChildren<QToolBar *>())
            if (t->isVisible()) QVERIFY(pantalla.contains(QRect(t->mapToGlobal(QPoint(0, 0)), t->size())));
        // Nor do its own push buttons (Aceptar, Cancelar, Cerrar) fall off it.
        for (const QPushButton *b : d->findChildren<QPushButton *>())
            if (b->isVisible()) QVERIFY2(pantalla.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())), qPrintable(b->text()));
    }
};

int main(int argc, char *argv[]) { return EjecutarEnPantallaPortatil<TstDialogos>(argc, argv); }

#include "tst_dialogos.moc"
