#include "Escritorio.h"
#include "Configuracion.h"
#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

QUrl Escritorio::UrlSegura(const QString &enlace)
{
    QString texto = enlace.trimmed();
    if (texto.isEmpty()) return {};
    const bool esMail = texto.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    if (!esMail && !texto.contains(QLatin1String("://"))) texto.prepend(QStringLiteral("http://"));
    const QUrl url(texto, QUrl::StrictMode);
    if (!url.isValid()) return {};
    const QString esquema = url.scheme().toLower();
    if (esquema == QLatin1String("mailto")) return url.path().contains(u'@') ? url : QUrl();
    if (esquema != QLatin1String("http") && esquema != QLatin1String("https")) return {};
    return url.host().isEmpty() ? QUrl() : url;
}

bool Escritorio::AbrirEnlace(const QString &enlace)
{
    const QUrl url = UrlSegura(enlace);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool Escritorio::EscribirA(const QString &direccion)
{
    const QString d = direccion.trimmed();
    if (d.isEmpty() || d.contains(u'?') || d.contains(u'&')) return false;
    return AbrirEnlace(QStringLiteral("mailto:") + d);
}

QStringList Escritorio::CalculadorasConocidas()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk")};
}

QString Escritorio::BuscarCalculadora()
{
    for (const QString &nombre : CalculadorasConocidas()) {
        const QString ruta = QStandardPaths::findExecutable(nombre);
        if (!ruta.isEmpty()) return ruta;
    }
    return {};
}

bool Escritorio::IniciarCalculadora()
{
    const QString programa = BuscarCalculadora();
    return !programa.isEmpty() && QProcess::startDetached(programa, {});
}

namespace {
QString Direccion(const char *clave) { return LeerConfiguracion(Config::Seccion, QLatin1String(clave), QString()).trimmed(); }
}

QString Fabricante::Web() { return Direccion("WebFabricante"); }
QString Fabricante::Mail() { return Direccion("MailFabricante"); }
QString Fabricante::EstadoServicios() { return Direccion("UrlEstadoServicios"); }
QString Fabricante::Portal() { return Config::UrlPortalWeb().trimmed(); }

QStringList Fabricante::MailsSoporte()
{
    QStringList lista;
    for (const QString &m : Direccion("MailSoporte").split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        if (!m.trimmed().isEmpty()) lista << m.trimmed();
    return lista;
}
