#pragma once
// The login checks and the group rights, without windows.
//
// TDM_Login exists while a login window exists (or while the main window
// registers its menu). The rights it loads stay in Accesos for the whole
// session: the one rule every menu item, side-bar button and shortcut asks
// before it lets the user reach a place.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QSqlRecord;

// One item of the main menu: its component name and caption ("-" for a
// separator), with its sub-items.
struct TItemMenu {
    QString nombre;
    QString caption;
    QList<TItemMenu> hijos;
};

namespace Accesos {
inline const QString MenuPrincipal = QStringLiteral("Menu Principal");

// Loads the entries the group may reach in the module (an administrators'
// group: all).
void Cargar(int idGrupo, const QString &modulo);
void Limpiar();
// May the logged-in user reach this entry? Names match without regard to
// case; an administrators' group reaches everything; other groups only the items that
// Menu_Items lists and Grupos_Menu_Items grants them.
bool TieneAcceso(const QString &menuItemName);
}

class TDM_Login {
public:
    // `modulo` is the program's module name in the rights tables; by default
    // the file name of the running executable.
    explicit TDM_Login(const QString &modulo = {});

    const QString &Modulo() const { return m_modulo; }

    // The login check: e-mail (matched without regard to case) and password,
    // module access, the maintenance notice or the journal, the allowed
    // computers. false leaves UsuarioActual as it was; Mensaje() then says
    // why, for the window to show (empty when the user chose to leave).
    bool ValidarUsuario(const QString &email, const QString &password);
    const QString &Mensaje() const { return m_mensaje; }
    // Set when the user chose to leave at the maintenance notice.
    bool Salir() const { return m_salir; }
    // Set when the login used a recovery's temporary password: the password
    // must be changed before the session begins.
    bool UsoClaveTemporal() const { return m_usoClaveTemporal; }

    void CargarUsuario(const QSqlRecord &fila);
    bool TieneAccesoModulo(int idGrupo);
    // false: the user chose to wait (the program must end).
    bool VerificarServidor();
    void RegistrarLogin();
    bool ValidarMac();
    static bool RegistraLogins(); // "registraLogins", "1"
    static bool ControlaMac();    // "controlMac", "1"

    // The registration itself (raises EZupel); joins an open transaction.
    void RegistrarMenu(const TItemMenu &raiz);

    // The maintenance notice, shown by the login window (true: go on; unset:
    // the user cannot be asked, so the login waits like "wait" was chosen),
    // and the computer's network-card addresses.
    std::function<bool()> AvisoMantenimiento;
    std::function<QStringList()> DireccionesMAC;

private:
    int IdModulo();
    bool ClaveCorrecta(const QSqlRecord &fila, const QString &password, bool &rehacer);
    void ActualizarClaveGuardada(int idUsuario, const QString &password, bool rehacer);

    QString m_modulo;
    bool m_salir = false;
    bool m_usoClaveTemporal = false;
    QString m_mensaje;
};

// The computer's network-card addresses as "00-1A-2B-3C-4D-5E", in the
// system's order, without loopback and all-zero ones.
QStringList GetDireccionesMAC();
// The first of them; empty when there is none.
QString GetDireccionMAC();
// An address written any usual way ("00:1a:2b...", "001A2B...") as
// "00-1A-2B-3C-4D-5E"; empty when it is not six bytes.
QString NormalizarMAC(const QString &direccion);
