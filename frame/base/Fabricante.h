#pragma once
// Addresses of the program's maker, settings of section "Halvorin" of
// Halvorin.ini (empty unless set): its web site, its service-status page,
// its contact page and the messaging service of the support-contact mode,
// the mail addresses of the about box and of the support contact, and the
// listing portal.
#include <QString>
#include <QStringList>

namespace Fabricante {
QString UrlWeb();             // "UrlFabricante"
QString UrlEstadoServicio();  // "UrlEstadoServicio"
QString UrlContacto();        // "UrlContacto"
QString UrlMensajeria();      // "UrlMensajeria": web client of the messaging service
QString NumeroMensajeria();   // "NumeroMensajeria": the support contact number
QString NombreMensajeria();   // "NombreMensajeria": the messaging service's name
QString Mail();               // "EmailFabricante": the maker's mail address
QString Telefono();           // "TelefonoFabricante": the maker's phone
QStringList MailsSoporte();   // "MailSoporte": support mailboxes, separated by ';' or ','
QString Portal();             // "UrlPortalWeb": the listing portal
}
