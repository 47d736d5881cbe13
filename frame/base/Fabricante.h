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

// No message sends the user to an empty address. `conWeb` is what to say
// when the maker's web address is set, with %1 where it goes ("por favor
// ingrese a %1 para más información"); when it is not set, the words say so
// and name the setting that gives it.
QString Indicacion(const QString &conWeb);
// "Falta configurar <que> en esta instalación: ..." naming the setting
// `clave` of Halvorin.ini that gives it; for an entry whose address is missing.
QString NoConfigurado(const QString &que, const QString &clave);
}
