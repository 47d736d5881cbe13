/*
 * Connects the main window to the dialogs and services it uses, by filling the function slots of
 * TFModuleMain::Servicios() and TFParametros. Instalar only stores the functions; the dialogs are
 * created when a slot is called. They live on the stack, run modally with exec(), and mostly
 * report whether the user accepted.
 */
#include "ServiciosPrograma.h"
#include "AvisoMantenimientoServer.h"
#include "Backup.h"
#include "CambioClave.h"
#include "DM.h"
#include "DM_Login.h"
#include "LoginUsuario.h"
#include "ModuleMain.h"
#include "Parametros.h"
#include "ParametrosProyecto.h"
#include "SendMail.h"
#include <QCoreApplication>
#include <QMenuBar>

void ServiciosPrograma::Instalar()
{
    TFModuleMain::TServicios &s = TFModuleMain::Servicios();
    // The command line's e-mail and password serve the first login only:
    // after "Cerrar sesión" the next user types their own.
    s.Login = [primera = true](QWidget *principal) mutable {
        TFLoginUsuario login(principal);
        if (auto *ventana = qobject_cast<QMainWindow *>(principal)) login.SetMenu(ventana->menuBar());
        login.Inicializar(primera ? QCoreApplication::arguments() : QStringList());
        // Cleared before the dialog runs, so even a cancelled first login uses up the command
        // line's data.
        primera = false;
        return login.exec() == QDialog::Accepted;
    };
    // The outer function hands back the checker itself, and each check then asks
    // Accesos::TieneAcceso at that moment.
    s.Accesos = [] { return [](const QString &item) { return Accesos::TieneAcceso(item); }; };
    s.RegistrarMenu = [](const TItemMenu &arbol) { TDM_Login().ActualizarMenu(arbol); };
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
        // Without a DM nothing is shown and ok stays false, so the caller gets -1, as it does when
        // the add is not completed.
        if (DM) DM->AgregarProvincia(idPais, ok, id);
        return ok ? id : -1;
    };
    TFParametros::AgregarLocalidad = [](int idProvincia) {
        bool ok = false;
        int id = -1;
        if (DM) DM->AgregarLocalidad(idProvincia, ok, id);
        return ok ? id : -1;
    };
    s.Backup = [](QWidget *principal) { TFBackup::Abrir(principal); };
    s.MailContacto = [](QWidget *principal, const TMailContacto &mail) {
        TFSendMail d(principal);
        // Several recipients are joined into one text with "; " between them.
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
