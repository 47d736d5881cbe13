#pragma once
// The rules every address of the program goes through, whatever it came
// from (the database, the settings, a typed field):
// - a host is a name of letters, digits, '-' and '.' (no leading or
//   trailing '-' in a label) or an IPv4 address, or an IPv6 address between
//   brackets, optionally followed by ":port" (1..65535);
// - a link handed to the desktop or fetched is http or https with a host,
//   or, where mail is allowed, a mailto address with a recipient.
#include <QString>
#include <QUrl>

namespace Direcciones {
struct THost {
    QString nombre; // as written, brackets of an IPv6 address included
    int puerto = 0; // 0 when the text named none
};

// "nombre", "nombre:puerto" or "[v6]:puerto"; nothing else.
bool EsHostValido(const QString &texto);
// The host and port of a text; an empty nombre when the text is not valid.
THost LeerHost(const QString &texto);

enum class TUso { Web, WebOMail };
// The address a link text stands for: trimmed, with "http://" in front when
// it names no scheme ("www.ejemplo.com"). Invalid (empty QUrl) when it is
// not an http or https address with a valid host, or (TUso::WebOMail) a
// mailto address with a recipient.
QUrl UrlSegura(const QString &enlace, TUso uso = TUso::WebOMail);
// Only the scheme check: http or https, in any case.
bool EsEsquemaWeb(const QString &esquema);
}
