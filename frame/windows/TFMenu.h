#pragma once
// TFMenu: the program's main window over the frame TFModuleMain. It fills the
// frame with the main menu, the side-bar groups and the start-screen panels
// (all from the tables of MenuPrincipal.h), runs every entry, and applies the
// visibility that the group's rights, the company settings and the
// read-only mode give them (TVisibilidadMenu).
#include "base/CapaVentanas.h"
#include "session/DatosDashboard.h"
#include "windows/ModuleMain.h"
#include <QDeadlineTimer>
#include <QHash>
#include <QPointer>

class QMenu;
class QFrame;
class QTimer;

class TFMenu : public TFModuleMain {
    Q_OBJECT
public:
    explicit TFMenu(QWidget *parent = nullptr);
    // Waits for the dashboard workers still running: none outlives the window.
    ~TFMenu() override;

    // The creation sequence: the frame's (login, rights), then the settings.
    bool Iniciar() override;

    void AplicarPermisos() override;
    void AplicarConfiguracion();
    void AplicarModoLectura();
    void RefrescarAccesos();

    // Runs an entry by name (MenuPrincipal's action names).
    void Ejecutar(const QString &accion);
    // Whether an entry has something to open now.
    bool Disponible(const QString &accion) const;
    // The rules as they stand now (rights of this login, current settings).
    TVisibilidadMenu Visibilidad() const;
    // The menu item, button, panel or label of that name (nullptr if none).
    QObject *Elemento(const QString &nombre) const { return m_elementos.value(nombre); }
    // The window's actions that no menu item shows (ANuevoPagoAPropietario...).
    QAction *Accion(const QString &nombre) const { return m_acciones.value(nombre); }
    // Where the dashboard puts its figures on a start-screen panel.
    QVBoxLayout *LayoutCifras(const QString &panel) const { return m_cifras.value(panel); }

    // The start screen. Each activation of the window (FormActivate) applies
    // the read-only look and, unless the company hides the dashboard, shows
    // the due follow-up reminders, the maker's notices when their count
    // changed, the welcome dialog once per login, and starts a new worker
    // for the figures. Closing one of those dialogs re-activates the window;
    // that is not a new cause and shows nothing again.
    void FormActivate();
    bool MostrarRecordatorios(); // true when the reminders were shown
    bool ContarAvisos();         // true when the notices dialog was opened
    bool MostrarBienvenida();    // true when the welcome dialog was shown
    void ActualizarDashboard() override;
    void CargarDashboard();
    void AVerMensajesVarentisExecute();
    void ABienvenidaExecute();
    void AForzarActualizacionExecute();
    void AAbrirCarpetaInstalacionExecute();
    // The day-events alarm: the timer of the settings alertaActiva and
    // intervalo (milliseconds; 0 never ticks), and one tick of it.
    void ConfigurarAlarmaEventos();
    void TimerEventosTimer();
    QTimer *TimerEventos;
    // The generation of the newest dashboard run; a result of any other is dropped.
    quint64 GeneracionDashboard() const { return m_generacion; }
    // Blocks until every worker started so far has ended (program end, tests).
    void EsperarDashboard();
    // The notices count as last read.
    int CantAvisos() const { return m_avisos; }

signals:
    // The figures of run `generacion` are on the screen.
    void DashboardAplicado(quint64 generacion);

protected:
    void AParametrosExecute() override;
    void ABackupExecute() override;
    void lbHoraClick() override;
    void PAccesoDashboardClick() override;
    void Image8Click() override;
    void changeEvent(QEvent *e) override;

private:
    struct TPropia {
        std::function<void()> ejecutar;
        std::function<bool()> disponible;
    };
    struct TPasos {
        std::function<void()> antes;   // start filters
        std::function<void()> despues; // after a modal dialog saved
    };
    void ConstruirMenu();
    void ConstruirBarraLateral();
    void ConstruirPantallaInicial();
    QFrame *ConstruirPanel(const MenuPrincipal::TPanel &panel);
    void DefinirPropias();
    void DefinirPasos();
    void AplicarVisibilidad();
    void AplicarA(QObject *elemento, const QString &nombre, const TVisibilidadMenu &v);
    void AbrirSiPuede(const QString &item);
    void CerrarSesin1Click();
    void AConctactoExecute();
    void AGeneradorDeComprobantesExecute();
    void AbrirDireccion(const QString &direccion);
    static bool AlgunaUsable(QMenu *menu);
    // A maker's address: when it is not set, says which setting gives it.
    void AbrirDelFabricante(const QString &direccion, const QString &que, const QString &clave);
    void OutlookButton9Click();
    void ConstruirCifras();
    QLabel *Cifra(const QString &panel, const char *nombre, bool visible);
    void AplicarCifras(const TVisibilidadMenu &v);
    void DashboardListo(quint64 generacion, const TCifrasDashboard &c);
    void DashboardFallo(quint64 generacion, const QString &error);
    void NuevaSesion();

    QHash<QString, QPointer<QObject>> m_elementos;
    QHash<QString, QAction *> m_acciones;
    QHash<QString, QString> m_accionDe; // element -> entry
    QHash<QString, TPropia> m_propias;
    QHash<QString, TPasos> m_pasos;
    QHash<QString, QVBoxLayout *> m_cifras;
    QHash<QString, TEtiquetaEnlace *> m_clics; // elements whose click follows the rules, not their look
    std::function<bool(const QString &)> m_acceso;

    quint64 m_generacion = 0;
    QList<QPointer<TTDatosDashboard>> m_trabajadores;
    int m_avisos = -1;                 // -1: not read in this login yet
    bool m_bienvenidaMostrada = false; // in this login
    bool m_enSecuencia = false;        // the activation sequence is running
    // Until this deadline an activation is the echo of our own dialog closing.
    QDeadlineTimer m_eco{0};
    bool m_alarmaAbierta = false;      // the day-events box is on screen
    QFrame *m_badge = nullptr;
};
