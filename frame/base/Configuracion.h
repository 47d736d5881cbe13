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
QString UrlMapas();            // "UrlMapas", empty: no map service configured
// Mail and file transfers that log in go only over TLS unless this is on
// (for a server that cannot speak TLS): "PermitirSinTls", "0".
bool PermitirSinTls();
// How long the connection to the database server waits on a network that
// stops answering before it is taken as lost, in seconds: to connect,
// "EsperaConexion" ("5"); idle, a TCP keep-alive probe after
// "KeepAliveInactividad" ("5") and then every "KeepAliveIntervalo" ("2"),
// lost after "KeepAliveIntentos" ("3") unanswered; with data sent and not
// acknowledged, "EsperaRespuesta" ("15"). A value that is not a whole
// number above 0 takes the default.
struct TEsperasRed {
    int conexion = 5;
    int inactividad = 5;
    int intervalo = 2;
    int intentos = 3;
    int respuesta = 15;
};
TEsperasRed EsperasRed();
}

void LeerConfiguracion(const QString &seccion, const QString &clave, const QString &defecto, QString &valor);
QString LeerConfiguracion(const QString &seccion, const QString &clave, const QString &defecto);
void GuardarConfiguracion(const QString &seccion, const QString &clave, const QString &valor);
// Launcher.ini: the key's text, the default when the key is missing, and an
// empty text when the file itself does not exist.
void LeerConfiguracionLauncher(const QString &seccion, const QString &clave, const QString &defecto, QString &valor);
QString LeerConfiguracionLauncher(const QString &seccion, const QString &clave, const QString &defecto);
