/*
 * Reads and writes the program's settings, with each getter supplying the default of its own key.
 * Every access goes through Archivo, which builds a new TIniFile, so no value is cached between
 * calls. The Config functions stay in one section, while the free functions take any section and
 * serve callers with keys of their own. The database password is the one getter here that may also
 * write, and Launcher.ini is only read.
 */
#include "base/Configuracion.h"
#include "base/Rutas.h"
#include "base/Secretos.h"
#include "base/TIniFile.h"

namespace {
TIniFile Archivo() { return TIniFile(Rutas::ArchivoConfiguracion()); }
QString Leer(const QString &clave, const QString &defecto) { return Archivo().ReadString(Config::Seccion, clave, defecto); }
bool LeerBool(const QString &clave, bool defecto) { return Archivo().ReadBool(Config::Seccion, clave, defecto); }
}

bool Config::BaseRemota() { return LeerBool(QStringLiteral("BaseRemota"), false); }
QString Config::Alias() { return Leer(QStringLiteral("Alias"), QStringLiteral("Varentis")); }
QString Config::AliasSecundario() { return Leer(QStringLiteral("AliasSecundario"), QStringLiteral("VarentisAlternativo")); }
QString Config::IpSecundario() { return Leer(QStringLiteral("IpSecundario"), QStringLiteral("127.0.0.1")); }
bool Config::AlertaActiva() { return LeerBool(QStringLiteral("alertaActiva"), false); }
// Text that is not a whole number gives 0, the same as the default, because toInt returns 0 on
// failure.
int Config::Intervalo() { return Leer(QStringLiteral("intervalo"), QStringLiteral("0")).toInt(); }
bool Config::RecordarCuenta() { return LeerBool(QStringLiteral("recordarCuenta"), false); }
QString Config::User() { return Leer(QStringLiteral("user"), QString()); }
// Callers get the stored text; RecuperarClaveRecordada turns it back into a password.
QString Config::Pass() { return Leer(QStringLiteral("pass"), QString()); }
bool Config::RegistraLogins() { return LeerBool(QStringLiteral("registraLogins"), true); }
bool Config::ControlMac() { return LeerBool(QStringLiteral("controlMac"), true); }
QString Config::UsuarioBD() { return Leer(QStringLiteral("UsuarioBD"), QStringLiteral("userWeb")); }
QString Config::UrlServidorImagenes() { return Leer(QStringLiteral("UrlServidorImagenes"), QString()); }
QString Config::UrlMapas() { return Leer(QStringLiteral("UrlMapas"), QString()); }
QString Config::UrlPortalWeb() { return Leer(QStringLiteral("UrlPortalWeb"), QString()); }
bool Config::PermitirSinTls() { return LeerBool(QStringLiteral("PermitirSinTls"), false); }

Config::TEsperasRed Config::EsperasRed()
{
    TEsperasRed e;
    // The field's initial value serves as the default text, so a missing key reads back unchanged.
    // For "EsperaConexion", "8" sets 8, while "0", "-3" and "abc" leave the 5 in place. A new wait
    // needs only a field with its default and a line below.
    const auto leer = [](const char *clave, int &valor) {
        bool ok = false;
        const int n = Leer(QString::fromLatin1(clave), QString::number(valor)).trimmed().toInt(&ok);
        if (ok && n > 0) valor = n;
    };
    leer("EsperaConexion", e.conexion);
    leer("KeepAliveInactividad", e.inactividad);
    leer("KeepAliveIntervalo", e.intervalo);
    leer("KeepAliveIntentos", e.intentos);
    leer("EsperaRespuesta", e.respuesta);
    return e;
}

QString Config::ClaveBD()
{
    const QString guardada = Leer(QStringLiteral("ClaveBD"), QString());
    // A value typed by hand is encrypted in the file and returned as read; the next call finds it
    // encrypted and takes the path below. Reading this setting can therefore rewrite the file. The
    // empty test keeps an unset password from being stored as if someone had typed it.
    if (!guardada.isEmpty() && !Secretos::EstaCifrado(guardada)) {
        GuardarClaveBD(guardada);
        return guardada;
    }
    return Secretos::Descifrar(guardada);
}

void Config::GuardarClaveBD(const QString &clave)
{
    // The clear text must be encrypted here, since WriteString is given exactly what goes to the
    // file.
    Archivo().WriteString(Seccion, QStringLiteral("ClaveBD"), Secretos::Cifrar(clave));
}

void LeerConfiguracion(const QString &seccion, const QString &clave, const QString &defecto, QString &valor)
{
    valor = Archivo().ReadString(seccion, clave, defecto);
}

QString LeerConfiguracion(const QString &seccion, const QString &clave, const QString &defecto)
{
    return Archivo().ReadString(seccion, clave, defecto);
}

void GuardarConfiguracion(const QString &seccion, const QString &clave, const QString &valor)
{
    Archivo().WriteString(seccion, clave, valor);
}

void LeerConfiguracionLauncher(const QString &seccion, const QString &clave, const QString &defecto, QString &valor)
{
    valor = LeerConfiguracionLauncher(seccion, clave, defecto);
}

QString LeerConfiguracionLauncher(const QString &seccion, const QString &clave, const QString &defecto)
{
    const TIniFile ini(Rutas::ArchivoLauncher());
    // This test separates a missing file from a missing key: only the latter gives the caller's
    // default.
    if (!ini.Existe()) return {};
    return ini.ReadString(seccion, clave, defecto);
}
