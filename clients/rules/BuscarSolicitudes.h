#pragma once
// The request finder: the open requests of the company whose wishes a
// property meets (type, place, wanted features, attribute values; the
// operation, currency, price and bedrooms of a request are not compared),
// and the mail link that tells an applicant about the property.
#include "clients/rules/FiltrosInmuebles.h"
#include <QUrl>

class TPlantillaSQL;

namespace BuscarSolicitudes {
// The list's SQL and its parameters for a property's criteria and the
// current company. Columns: IdSolicitud, fecha, Nombre, telefonos, email,
// TipoInmueble, Provincia, Localidad, operacion, Usuario.
void Preparar(TPlantillaSQL &plantilla, const TFiltrosInmuebles &criterios);

// "mailto:" + the address, with the subject (company name + " | " +
// EmailSubject) and the body (greeting, the property's sheet link
// LinkFichaInmueble + code, WebSite) as percent-encoded query items, from
// the section "Configuración" of the settings. Invalid when the address is
// not one mail address: a name or an address can then add no recipient or
// header to the link.
QUrl LinkAviso(const QString &email, const QString &nombre, const QString &codigoInmueble);
}
