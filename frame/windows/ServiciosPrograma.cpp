/*
 * Fills the hooks that the main window calls for login, rights, settings, backup, mail and
 * notices, so that TFModuleMain need not know the dialogs behind them. Most hooks build their
 * dialog on the stack, run it modally and return whether it was accepted. Two more hooks go to
 * TFParametros, for adding a province or a locality.
 */
#include "windows/ServiciosPrograma.h"
#include "widgets/AccesosMenu.h"
#include "windows/AgregarUbicacion.h"
#include "windows/AvisoMantenimientoServer.h"
#include "windows/Backup.h"
#include "windows/CambioClave.h"
#include "db/DM.h"
#include "session/DM_Login.h"
#include "windows/LoginUsuario.h"
#include "windows/ModuleMain.h"
#include "windows/Parametros.h"
#include "windows/ParametrosProyecto.h"
#include "windows/SendMail.h"
#include <QCoreApplication>
#include <QMenuBar>

void ServiciosPrograma::Instalar()
{
    TFModuleMain::TServicios &s = TFModuleMain::Servicios();
    // The command line's e-mail and password serve the first login only:
    // after "Cerrar sesión" the next user types their own.
    s.Login = [primera = true](QWidget *principal) mutable {
        TFLoginUsuario login(principal);
        // The login gets a menu bar only when its parent really is a QMainWindow; for another
        // widget or null the cast gives null.
        if (auto *ventana = qobject_cast<QMainWindow *>(principal)) login.SetMenu(ventana->menuBar());
        login.Inicializar(primera ? QCoreApplication::arguments() : QStringList());
        // Set before the dialog runs, so even a cancelled first login uses up the arguments. The
        // flag lives inside the stored lambda.
        primera = false;
        return login.exec() == QDialog::Accepted;
    };
    s.Accesos = [] { return [](const QString &item) { return Accesos::TieneAcceso(item); }; };
    s.RegistrarMenu = [](const TItemMenu &arbol) {
        TDM_Login login;
        ActualizarMenu(login, arbol);
    };
    s.CambiarClave = [](QWidget *principal) {
        TFCambioClave d(principal);
        d.Inicializar();
        return d.exec() == QDialog::Accepted;
    };
    s.Parametros = [](QWidget *principal) { return TFParametrosProyecto::Abrir(principal); };
    // The settings dialog adds a province or locality through the shared dialogs.
    TFParametros::AgregarProvincia = [](int idPais) {
        bool ok = false;
        int id = -1;
        if (DM) AgregarProvincia(*DM, idPais, ok, id);
        // Answers -1 both when there is no DM and when the dialog did not confirm, so the caller
        // tests a single value.
        return ok ? id : -1;
    };
    TFParametros::AgregarLocalidad = [](int idProvincia) {
        bool ok = false;
        int id = -1;
        if (DM) AgregarLocalidad(*DM, idProvincia, ok, id);
        return ok ? id : -1;
    };
    s.Backup = [](QWidget *principal) { TFBackup::Abrir(principal); };
    s.MailContacto = [](QWidget *principal, const TMailContacto &mail) {
        TFSendMail d(principal);
        // The dialog has one recipient field, so the list is joined with "; " and split again when
        // the mail is validated.
        d.Inicializar(mail.destinatarios.join(QStringLiteral("; ")), mail.asunto, mail.cuerpo);
        d.SetTitulo(mail.titulo);
        d.ModoContacto();
        return d.exec() == QDialog::Accepted;
    };
    s.AvisoMantenimiento = [](QWidget *principal) {
        TFAvisoMantenimientoServer d(principal);
        d.Inicializar();
        return d.exec() == QDialog::Accepted;
    };
    s.DireccionMAC = [] { return GetDireccionMAC(); };
}
