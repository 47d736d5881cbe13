#pragma once
// What the program asks of the desktop: a web or mail link opened in the
// user's own programs, and the desktop's calculator. Links come from the
// database and from settings, so only http, https and mailto addresses are
// ever handed to the desktop, and nothing is run as a command.
#include <QString>
#include <QStringList>

class QUrl;

namespace Escritorio {
// The address a link text stands for: trimmed, with "http://" in front when
// it names no scheme ("www.ejemplo.com"). Invalid when it is not an http or
// https address with a host, or a mailto address with a recipient.
QUrl UrlSegura(const QString &enlace);
// Opens the link with the desktop; false when the link is refused (above) or
// the desktop could not open it.
bool AbrirEnlace(const QString &enlace);
// A new mail to the address in the user's mail program.
bool EscribirA(const QString &direccion);

// The calculators looked for, in order, in the folders of PATH.
QStringList CalculadorasConocidas();
// The first one found (full path), or empty.
QString BuscarCalculadora();
// Starts it on its own (no shell); false when none is installed or it did
// not start.
bool IniciarCalculadora();
}

// The maker's addresses: settings of the installation (section "Halvorin" of
// Halvorin.ini), empty unless set there.
namespace Fabricante {
QString Web();              // "WebFabricante": the maker's web site
QString Mail();             // "MailFabricante": the mail address of the about box
QStringList MailsSoporte(); // "MailSoporte": support mailboxes, separated by ';' or ','
QString EstadoServicios();  // "UrlEstadoServicios": the service-status page
QString Portal();           // "UrlPortalWeb": the listing portal
}
