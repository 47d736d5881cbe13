#pragma once
// The rules of the user account, without windows: sign-up of a new agency
// (company, settings, first user, property types), password change and
// password recovery.
#include <QString>
#include <QStringList>
#include <functional>

namespace Cuentas {
// ---- Sign-up ----
struct TDatosCuenta {
    QString nombre;       // the user's name
    QString inmobiliaria; // the agency's name
    QString email;
    QString clave;
    int idPais = 0;       // 0: none chosen
    int idProvincia = 0;
    int idLocalidad = 0;
};
struct TCuentaCreada {
    int idEmpresa = 0;
    int idUsuario = 0;
    // On the shared server: the agency's own database login, its password
    // (handed back once, kept only encrypted), and whether this installation
    // signed up through the sign-up login and so takes the new login over.
    QString rol;
    QString claveRol;
    bool adoptarLogin = false;
};
// The longest name and e-mail the company and user columns hold.
inline constexpr int LargoMaximo = 100;
// The validation lines ("- ..."), in order; empty when the data may be saved.
// Country, province and locality are required and must exist, each inside
// the one above it. Raises EZupel on the shared server when the connection
// is not the sign-up login (an installation already working as an agency).
QStringList ValidarAlta(const TDatosCuenta &d);
// Writes the company, its settings row (copied from the template company 1,
// without its mail and file-transfer accounts), the first user (group 1)
// and the property types of company 1, in one transaction (joining an open
// one). Raises EZupel (also for a country, province or locality that does
// not exist); on failure nothing is left behind. On the shared server all
// of it, and the agency's login, is the server's sign-up function.
TCuentaCreada CrearCuenta(const TDatosCuenta &d);
// After the commit: when adoptarLogin, the primary alias names the agency's
// login and its password goes to the encrypted setting; true when it did
// (the caller reconnects).
bool GuardarLoginEmpresa(const TCuentaCreada &c);
// Another computer of the agency: the primary alias takes the agency's
// database login (when one is given) and its password goes, encrypted with
// this installation's key, to the settings (a copied encrypted value cannot
// be read by another installation). Raises EZupel (no alias, empty password).
void GuardarLoginBD(const QString &rol, const QString &clave);

// ---- Password change (the logged-in user) ----
// Every failing check adds its line.
QStringList ValidarCambio(const QString &actual, const QString &nueva, const QString &confirmacion);
// Stores the new password and drops any pending temporary one; when the
// login remembers this user, the remembered password becomes the new one.
void CambiarClave(const QString &nueva);
// The current password is right: the stored one, or a pending temporary
// password that has not expired.
bool ClaveActualCorrecta(const QString &actual);

// ---- Recovery ----
inline constexpr int HorasVigenciaTemporal = 24;
enum class TRecuperacion { EmailInvalido, NoRegistrado, Enviada, FalloEnvio };
struct TMailRecuperacion {
    QString para;
    QString asunto;
    QStringList cuerpo;
};
// Sends the mail; an empty text when sent, otherwise the reason.
using TEnviador = std::function<QString(const TMailRecuperacion &)>;
// Mails a new temporary password. The stored password keeps working; the
// temporary one is stored (as a hash, valid HorasVigenciaTemporal hours)
// before the mail goes, and put back as it was when the mail fails; no
// transaction is open while sending. Raises EZupel when it cannot be stored
// (nothing is mailed then).
TRecuperacion RecuperarClave(const QString &email, const TEnviador &enviar, QString *error = nullptr);
}
