/*
 * Checks host names and links before they are used. LeerHost is the base: it splits a host from
 * its optional port and returns an empty name on refusal, which EsHostValido tests. UrlSegura
 * completes and parses a link, then passes its host through the same check.
 */
#include "base/Direcciones.h"
#include <QRegularExpression>

namespace {
const QRegularExpression &ReHost()
{
    // Each label has 1 to 63 characters (1 + 61 + 1) and no hyphen at either end. IPv6 needs its
    // brackets, so that its colons are not taken for the port's.
    static const QRegularExpression re(QStringLiteral(
        R"(^((?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*|\[[0-9A-Fa-f:.]+\])(?::([0-9]{1,5}))?$)"));
    return re;
}
}

Direcciones::THost Direcciones::LeerHost(const QString &texto)
{
    // Leaves room for the longest name with its port, 253 + 6 characters, and bounds the work of
    // the expression.
    if (texto.size() > 260) return {};
    const auto m = ReHost().match(texto);
    if (!m.hasMatch()) return {};
    THost h;
    h.nombre = m.captured(1);
    if (!m.captured(2).isEmpty()) {
        h.puerto = m.captured(2).toInt();
        // Five digits can still spell 99999, and 0 is refused too.
        if (h.puerto < 1 || h.puerto > 65535) return {};
    }
    if (h.nombre.isEmpty() || h.nombre.size() > 253) return {};
    return h;
}

bool Direcciones::EsHostValido(const QString &texto) { return !LeerHost(texto).nombre.isEmpty(); }

bool Direcciones::EsEsquemaWeb(const QString &esquema)
{
    return esquema.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
           || esquema.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

QUrl Direcciones::UrlSegura(const QString &enlace, TUso uso)
{
    QString texto = enlace.trimmed();
    if (texto.isEmpty()) return {};
    // Tested before the "://" completion, which would otherwise turn a mail link into a web
    // address.
    const bool esMail = texto.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    if (esMail) {
        if (uso != TUso::WebOMail) return {};
        const QUrl url(texto, QUrl::StrictMode);
        return url.isValid() && url.path().contains(u'@') ? url : QUrl();
    }
    if (!texto.contains(QLatin1String("://"))) texto.prepend(QStringLiteral("http://"));
    const QUrl url(texto, QUrl::StrictMode);
    if (!url.isValid() || !EsEsquemaWeb(url.scheme())) return {};
    // The encoded form is ASCII, so an international name can match the expression.
    const QString host = url.host(QUrl::FullyEncoded);
    if (host.isEmpty()) return {};
    // QUrl gives an IPv6 host without brackets, but the expression requires them.
    const bool v6 = host.contains(u':');
    return EsHostValido(v6 ? u'[' + host + u']' : host) ? url : QUrl();
}
