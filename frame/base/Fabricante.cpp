/*
 * Reads the maker's addresses from the program's settings on every call and keeps nothing between
 * calls, so a caller gets whatever the settings answer at that moment. Texts come back trimmed,
 * and blanks alone count as not set. Indicacion checks the web address itself, while NoConfigurado
 * only builds the words: its caller has already found the value missing.
 */
#include "base/Fabricante.h"
#include "base/Configuracion.h"
#include <QRegularExpression>

namespace {
QString Leer(const char *clave) { return LeerConfiguracion(Config::Seccion, QLatin1String(clave), QString()).trimmed(); }
}

QString Fabricante::UrlWeb() { return Leer("UrlFabricante"); }
QString Fabricante::UrlEstadoServicio() { return Leer("UrlEstadoServicio"); }
QString Fabricante::UrlContacto() { return Leer("UrlContacto"); }
QString Fabricante::UrlMensajeria() { return Leer("UrlMensajeria"); }
QString Fabricante::NumeroMensajeria() { return Leer("NumeroMensajeria"); }
QString Fabricante::NombreMensajeria() { return Leer("NombreMensajeria"); }
QString Fabricante::Mail() { return Leer("EmailFabricante"); }
QString Fabricante::Telefono() { return Leer("TelefonoFabricante"); }
QString Fabricante::Portal() { return Config::UrlPortalWeb().trimmed(); }

QStringList Fabricante::MailsSoporte()
{
    QStringList lista;
    // SkipEmptyParts drops only truly empty pieces, so blanks are tested here: "uno; ,dos" gives
    // "uno" and "dos".
    for (const QString &m : Leer("MailSoporte").split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        if (!m.trimmed().isEmpty()) lista << m.trimmed();
    return lista;
}

QString Fabricante::NoConfigurado(const QString &que, const QString &clave)
{
    // One arg call fills the three places in a single pass, so a "%1" inside `que` is not replaced
    // again.
    return QStringLiteral("Falta configurar %1 en esta instalación: se indica con el valor «%2» de la sección [%3] "
                          "del archivo Halvorin.ini, junto al programa.").arg(que, clave, Config::Seccion);
}

QString Fabricante::Indicacion(const QString &conWeb)
{
    const QString web = UrlWeb();
    if (!web.isEmpty()) return conWeb.arg(web);
    return QStringLiteral("la dirección web del fabricante no está configurada (valor «UrlFabricante» de la sección [%1] "
                          "del archivo Halvorin.ini).").arg(Config::Seccion);
}
