/*
 * Finds the active requests that a property satisfies and composes the mail that offers it to an
 * applicant. Preparar matches in the opposite direction to a property search: the criteria
 * describe what the property has, and each request may leave a wish open. LinkAviso works apart
 * from the query, on an address, a name and a property code, and takes its texts from the settings
 * and the current company.
 */
#include "clients/rules/BuscarSolicitudes.h"
#include "base/Configuracion.h"
#include "base/Funciones.h"
#include "clients/rules/SolicitudABM.h"
#include "db/PlantillaSQL.h"
#include "session/Globales.h"

namespace {
// In type and place, a null or -1 in the request means that it accepts anything. A request with
// idProvincia 4 and no locality therefore meets every property of province 4. When the criteria
// themselves hold -1, only requests that leave that field open remain.
const char *const Lista =
    "SELECT S.idSolicitud AS IdSolicitud, S.fecha, P.Nombre, P.Telefonos AS telefonos, P.email, TI.Nombre AS TipoInmueble, "
    "PV.Nombre AS Provincia, L.Nombre AS Localidad, OP.operacion, U.Nombre AS Usuario "
    "FROM SL_Solicitudes S "
    "JOIN Personas P ON P.idPersona = S.idSolicitante "
    "LEFT JOIN TiposDeInmuebles TI ON TI.idTipo = S.idTipoInmueble "
    "LEFT JOIN Provincias PV ON PV.idProvincia = S.idProvincia "
    "LEFT JOIN Localidades L ON L.idLocalidad = S.idLocalidad "
    "LEFT JOIN Operaciones OP ON OP.idOperacion = S.idOperacion "
    "LEFT JOIN Usuarios U ON U.idUsuario = S.idUsuario "
    "WHERE S.activa = 1 AND S.idEmpresa = :idEmpresa AND __FILTRO_ATRIBUTOS_DINAMICOS__ "
    "AND (COALESCE(S.idTipoInmueble, -1) = -1 OR S.idTipoInmueble = :idTipo) "
    "AND (COALESCE(S.idPais, -1) = -1 OR S.idPais = :idPais) "
    "AND (COALESCE(S.idProvincia, -1) = -1 OR S.idProvincia = :idProvincia) "
    "AND (COALESCE(S.idLocalidad, -1) = -1 OR S.idLocalidad = :idLocalidad) "
    "__CARACTERISTICAS__"
    "ORDER BY S.fecha DESC, S.idSolicitud DESC";
}

void BuscarSolicitudes::Preparar(TPlantillaSQL &plantilla, const TFiltrosInmuebles &c)
{
    QVariantMap atributos;
    QString sql = QLatin1String(Lista);
    sql.replace(QStringLiteral("__FILTRO_ATRIBUTOS_DINAMICOS__"),
                GetFiltroAtributos(c.Atributos, TDuenioAtributo::Solicitud, QStringLiteral("S.idSolicitud"), atributos));
    // A request that wants a feature the property lacks is left out.
    QString caracteristicas;
    // The two feature lists are paired by position: entry i of the requests gives the column and
    // entry i of the properties gives the value. They must keep the same order, and the request
    // list needs at least as many entries, or wishes would be checked against the wrong feature.
    const auto &deSolicitud = SolicitudABM::Caracteristicas();
    const auto &deInmueble = TFiltrosInmuebles::Caracteristicas();
    for (size_t i = 0; i < deInmueble.size(); ++i) {
        const QString columna = QLatin1String(deSolicitud[int(i)].columna);
        // With the property lacking the feature (:t at 0), a request holding 1 fails both halves
        // and is dropped, while 0 or null passes. With :t at 1 every request passes.
        caracteristicas += QStringLiteral("AND (:t%1 = 1 OR COALESCE(S.%1, 0) = 0) ").arg(columna);
        plantilla.SetParametro(QStringLiteral("t") + columna, (c.*(deInmueble[i].campo)) ? 1 : 0);
    }
    sql.replace(QStringLiteral("__CARACTERISTICAS__"), caracteristicas);
    plantilla.SetSQL(sql);
    for (auto it = atributos.cbegin(); it != atributos.cend(); ++it) plantilla.SetParametro(it.key(), it.value());
    plantilla.SetParametro(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    plantilla.SetParametro(QStringLiteral("idTipo"), c.idTipoInmueble);
    plantilla.SetParametro(QStringLiteral("idPais"), c.idPais);
    plantilla.SetParametro(QStringLiteral("idProvincia"), c.idProvincia);
    plantilla.SetParametro(QStringLiteral("idLocalidad"), c.idLocalidad);
}

// Returns an empty URL when the address is refused, so callers must check it before opening the
// link.
QUrl BuscarSolicitudes::LinkAviso(const QString &email, const QString &nombre, const QString &codigoInmueble)
{
    const QString direccion = email.trimmed();
    // One plain address: no second recipient, no query of its own.
    if (!EmailValido(direccion) || direccion.contains(u',') || direccion.contains(u';') || direccion.contains(u'?')
        || direccion.contains(u'&') || direccion.contains(u'%'))
        return {};
    // A setting that is absent reads as empty text, which leaves a gap in the message but does not
    // stop it.
    const auto leer = [](const char *clave) {
        return LeerConfiguracion(Config::SeccionConfiguracion, QLatin1String(clave), QString());
    };
    const QString asunto = (EmpresaActual() ? EmpresaActual()->Nombre : QString()) + QStringLiteral(" | ") + leer("EmailSubject");
    // The code is appended directly to LinkFichaInmueble, so that setting has to end where the
    // code begins, including any separator.
    const QString cuerpo = QStringLiteral("Estimado ") + nombre + QStringLiteral(", \r\n")
                           + QStringLiteral("Le informamos que contamos con un nuevo inmueble que se ajusta a sus necesidades : \r\n")
                           + leer("LinkFichaInmueble") + codigoInmueble + QStringLiteral(" \r\n") + QStringLiteral(" \r\n")
                           + QStringLiteral(" \r\n") + QStringLiteral("Para más información, contactenos en ") + leer("WebSite");
    // Every character that could end a value or start another (& = ? % # and
    // the line breaks among them) is percent-encoded.
    const auto codificar = [](const QString &t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); };
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(direccion);
    // Only "subject=", "&body=" and the escapes themselves stay unencoded. Encoding each value on
    // its own, before joining, is what keeps an "&" in a company name inside the subject.
    url.setQuery(QStringLiteral("subject=") + codificar(asunto) + QStringLiteral("&body=") + codificar(cuerpo), QUrl::StrictMode);
    return url;
}
