#pragma once
// TFModuleMain: the frame of the main window. A maximised MDI parent with a
// title strip, a collapsible side bar, a start screen shown while no child
// window is open, a status bar (date, user, module, company), a main menu and
// a clock. It runs the login when the window is started and again on
// "Cerrar sesión", opens module windows as MDI children (one at a time unless
// Shift is held), tiles them when there are several, opens help pages by
// code and applies the backup policy when it closes. The concrete main
// window TFMenu fills the side bar, the menus and the start screen.
//
// The services it calls but other units own (login, rights, password change,
// settings, backup, mail) are hooks in TFModuleMain::Servicios(), set by the
// program at start-up; an entry whose service is missing stays disabled.
#include "base/CapaVentanas.h"
#include "widgets/EtiquetaEnlace.h"
#include "session/MenuPrincipal.h"
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QFrame;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class TOutlookBar;

// The support mail the main window asks the mail dialog to prepare.
struct TMailContacto {
    QStringList destinatarios;
    QString asunto;
    QStringList cuerpo; // lines
    QString titulo;     // the dialog's title; the dialog goes to support-contact mode
};

class TFModuleMain : public QMainWindow {
    Q_OBJECT
public:
    struct TServicios {
        // Shows the login window modally; true when a user logged in (the
        // session is filled). Missing: the session already open is taken,
        // and there is none, the login fails.
        std::function<bool(QWidget *principal)> Login;
        // After each login: the rights of the user's group, by menu item
        // name. Missing: group 1 reaches everything, other groups nothing.
        std::function<std::function<bool(const QString &item)>()> Accesos;
        // Writes the main menu into the rights catalogue.
        std::function<void(const TItemMenu &arbol)> RegistrarMenu;
        std::function<bool(QWidget *principal)> CambiarClave; // true: changed
        std::function<bool(QWidget *principal)> Parametros;   // project settings; true: saved
        std::function<void(QWidget *principal)> Backup;       // the backup dialog
        std::function<bool(QWidget *principal, const TMailContacto &mail)> MailContacto; // true: sent
        // The server-maintenance notice; false: the user prefers to wait (the program ends).
        std::function<bool(QWidget *principal)> AvisoMantenimiento;
        std::function<QString()> DireccionMAC;
    };
    static TServicios &Servicios();
    // The support mail of the current company ("Contacto con Varentis").
    static TMailContacto MailSoporte();

    explicit TFModuleMain(QWidget *parent = nullptr);
    ~TFModuleMain() override;

    // The creation sequence: login (false when it did not succeed: the
    // program must end), titles, status bar, the first side-bar group open.
    virtual bool Iniciar();
    // The login; nothing happens when a user is already logged in.
    bool Login();
    // The start-up showed the login before this window existed: the first
    // Login() takes that session instead of asking again.
    void TomarSesionIniciada() { m_sesionIniciada = true; }

    // Opens a module window as a child: closes the active child first unless
    // Shift is held. `crear` builds the window with the given owner.
    QWidget *AbrirVentana(const std::function<QWidget *(QWidget *principal)> &crear);
    template <class T> T *AbrirVentana()
    {
        return static_cast<T *>(AbrirVentana([](QWidget *p) -> QWidget * { return new T(p); }));
    }

    // Child windows report here (the frame also tracks them itself, so a
    // report more or less does no harm).
    Q_INVOKABLE void VentanaCerrada();
    Q_INVOKABLE void VentanaActivada(const QString &titulo);
    void OrganizarVentanas();
    void MostrarPantallaInicial();
    virtual bool ShiftPresionado() const;
    void ActualizarTitulos();
    void Reinicializar();
    void MostrarAyuda(const QString &codigo);
    // The backup policy of the company settings (CopiaSeguridad::CorrespondeAlCerrar):
    // when it is due, the main window's backup action runs.
    void AplicarPoliticaBackup();
    // "Cerrar sesión": every child window closes, then a new login.
    void CerrarSesion();

    int CantVentanas() const;
    bool Logueado() const { return m_logueado; }
    QMdiArea *AreaMDI() const { return m_area; }
    QList<QWidget *> VentanasHijas() const;
    bool PantallaInicialVisible() const;
    QString TextoBarraEstado(int panel) const; // 0 date, 1 user, 2 module, 3 company

    // Visible for the main window and the tests.
    QFrame *Panel2;           // title strip
    QLabel *Panel3;           // title text
    TEtiquetaEnlace *Image1;  // maker's logo
    TEtiquetaEnlace *lbHora;  // clock
    TEtiquetaEnlace *PAccesoDashboard;
    QWidget *PSalir;          // close picture of the title strip
    QWidget *PAccesosDirectos;
    TOutlookBar *OutlookBar;
    QWidget *Panel16;
    QAction *AShowHideAccesos;
    QWidget *ImShowAccesos;
    QWidget *ImHideAccesos;
    QWidget *PVentanasMDI;    // start screen
    QLabel *LNombreModulo;
    QLabel *ILogoEmpresa;
    TEtiquetaEnlace *lbEmpresa;
    QTimer *Timer1;

    virtual void AplicarPermisos() {}
    virtual void ActualizarDashboard() {}

protected:
    // Where the main window lays out its start-screen content.
    QVBoxLayout *LayoutPantallaInicial() const { return m_layoutInicio; }
    // Frame entries; the main window runs them from its menu and buttons.
    void Calendario1Click();
    void Calculadoradewindows1Click();
    void AcercadePendravikClick();
    void CambiarMiContrasea1Click();
    void Salir1Click();          // ends the program without the backup policy
    void Image1Click();
    virtual void lbHoraClick() { Calendario1Click(); }
    virtual void PAccesoDashboardClick() { MostrarPantallaInicial(); }
    virtual void Image8Click() { close(); }  // closes with the backup policy
    virtual void AParametrosExecute();
    virtual void ABackupExecute() {}
    // Ends the program ("Salir", a cancelled login): the window closes
    // without the backup policy and the application leaves its loop.
    void TerminarPrograma();
    virtual void SalirDeLaAplicacion();

    void closeEvent(QCloseEvent *e) override;

private:
    void ConstruirTiraTitulo();
    void ConstruirCuerpo();
    void ConstruirBarraEstado();
    void Timer1Timer();
    void AShowHideAccesosExecute();
    void SeguirHija(QMdiSubWindow *sub, QWidget *ventana);
    void CerrarHija(QMdiSubWindow *sub);
    void RevisarHija(const QPointer<QMdiSubWindow> &marco);
    void Sincronizar();
    bool eventFilter(QObject *o, QEvent *e) override;

    QMdiArea *m_area;
    QStackedWidget *m_centro;
    QVBoxLayout *m_layoutInicio;
    QList<QLabel *> m_estado;
    bool m_logueado = false;
    bool m_sesionIniciada = false;
    bool m_sinPoliticaBackup = false;
    bool m_sincronizar = false;
    QList<QPointer<QMdiSubWindow>> m_abiertas; // the children opened and not yet seen closing
};

// The main window, when it is a TFModuleMain.
TFModuleMain *GetModuleMain();
