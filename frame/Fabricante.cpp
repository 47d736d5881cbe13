/*
 * Reads the maker's web addresses and messaging details from the configuration on each call,
 * keeping no copy here; values are trimmed, and an empty string is passed as the default.
 */
#include "Fabricante.h"
#include "Configuracion.h"

namespace {
QString Leer(const char *clave) { return LeerConfiguracion(Config::Seccion, QLatin1String(clave), QString()).trimmed(); }
}

QString Fabricante::UrlWeb() { return Leer("UrlFabricante"); }
QString Fabricante::UrlEstadoServicio() { return Leer("UrlEstadoServicio"); }
QString Fabricante::UrlContacto() { return Leer("UrlContacto"); }
QString Fabricante::UrlMensajeria() { return Leer("UrlMensajeria"); }
QString Fabricante::NumeroMensajeria() { return Leer("NumeroMensajeria"); }
QString Fabricante::NombreMensajeria() { return Leer("NombreMensajeria"); }
