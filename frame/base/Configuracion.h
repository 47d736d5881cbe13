#pragma once
// The program's settings file (Halvorin.ini beside the program) and the
// reader of Launcher.ini. Each access opens the file, reads or writes one key
// and lets it go, so two programs sharing the folder always see fresh values.
#include <QString>

// Section "Halvorin" and its keys with their defaults.
namespace Config {
inline const QString Seccion = QStringLiteral("Halvorin");
inline const QString SeccionConfiguracion = QStringLiteral("Configuración");

bool BaseRemota();            // "BaseRemota", "0"
QString Alias();              // "Alias", "Varentis"
QString AliasSecundario();    // "AliasSecundario", "VarentisAlternativo"
QString IpSecundario();       // "IpSecundario", "127.0.0.1"
bool AlertaActiva();          // "alertaActiva", "0"
int Intervalo();              // "intervalo", "0"
bool RecordarCuenta();        // "recordarCuenta", "0"
QString User();               // "user", ""
QString Pass();               // "pass", "" (kept encrypted, returned as stored)
bool RegistraLogins();        // "registraLogins", "1"
bool ControlMac();            // "controlMac", "1"
// The database login: name "UsuarioBD" ("userWeb") and password "ClaveBD",
// which has no default and is kept encrypted; a value typed in the clear is
// encrypted in place on first read.
QString UsuarioBD();
QString ClaveBD();
void GuardarClaveBD(const QString &clave);
// Base address of the image server and of the listing portal.
QString UrlServidorImagenes(); // "UrlServidorImagenes", ""
QString UrlPortalWeb();        // "UrlPortalWeb", ""
// The web map service the property editor opens (scheme and host).
QString UrlMapas();            // "UrlMapas", "https://www.google.com"
// Mail and file transfers that log in go only over TLS unless this is on
// (for a server that cannot speak TLS): "PermitirSinTls", "0".
bool PermitirSinTls();
}

void LeerConfiguracion(const QString &seccion, const QString &clave, const QString &defecto, QString &valor);
QString LeerConfiguracion(const QString &seccion, const QString &clave, const QString &defecto);
void GuardarConfiguracion(const QString &seccion, const QString &clave, const QString &valor);
// Launcher.ini: the key's text, the default when the key is missing, and an
// empty text when the file itself does not exist.
void LeerConfiguracionLauncher(const QString &seccion, const QString &clave, const QString &defecto, QString &valor);
QString LeerConfiguracionLauncher(const QString &seccion, const QString &clave, const QString &defecto);
