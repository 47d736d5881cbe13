/*
 * Works out what the property editor may show, accept and open, from its arguments plus the
 * session's globals and the configuration; nothing is kept between calls. The checks answer with a
 * list of lines, empty when the row passes. The map functions write a search text and hand it to
 * one local helper, and an address that cannot be built comes back as an invalid QUrl, so the
 * caller must test isValid before opening it. The criteria for matching requests are read from the
 * editor's cached row and attribute rows.
 */
#include "clients/rules/InmuebleABM.h"
#include "base/Configuracion.h"
#include "base/Direcciones.h"
#include "base/Fabricante.h"
#include "base/Funciones.h"
#include "clients/rules/AtributoDinamicoDeInmueble.h"
#include "clients/rules/MDInmuebles.h"
#include "db/FilasEnCache.h"
#include "db/Registro.h"
#include "session/Globales.h"
#include <QUrlQuery>

QString InmuebleABM::Titulo(QChar modo)
{
    if (modo == u'A') return QStringLiteral("Carga de un nuevo Inmueble");
    if (modo == u'C') return QStringLiteral("Modificación del Inmueble ( INCLUIDO EN EL CONTRATO )");
    if (modo == u'D') return QStringLiteral("Detalle del Inmueble ( sólo lectura )");
    return QStringLiteral("Modificación del Inmueble");
}

bool InmuebleABM::ModificacionLimitada(QChar modo, std::optional<int> idEstado)
{
    // Only 'M' can be limited: the other modes answer false whatever the state is.
    return modo == u'M' && idEstado.value_or(Sesion::EstadosInmueble.Disponible) != Sesion::EstadosInmueble.Disponible;
}

bool InmuebleABM::MuestraVigencia(std::optional<int> tipoNegocio) { return tipoNegocio.value_or(1) != 1; }

QStringList InmuebleABM::Validar(QChar modo, const QVariantMap &filaDada)
{
    QVariantMap fila;
    // Keys are lowercased so that the lookups below do not depend on how the row spells them. If
    // two keys differ only in case, the later one in the map's order wins: "idPais" is overwritten
    // by "idpais".
    for (auto it = filaDada.cbegin(); it != filaDada.cend(); ++it) fila.insert(it.key().toLower(), it.value());
    // Null, empty, zero, negative and non-numeric values all count as missing, because toInt gives
    // 0 for text that is no number. An id of -1 is therefore refused like an empty box.
    auto falta = [&](const char *c) { return EsNuloOVacio(fila.value(QLatin1String(c))) || fila.value(QLatin1String(c)).toInt() <= 0; };
    QStringList l;
    if (falta("idtipoinmueble")) l << QStringLiteral("- Falta seleccionar el tipo de Inmueble.");
    if (falta("idpais")) l << QStringLiteral("- Falta seleccionar el país del Inmueble.");
    if (falta("idprovincia")) l << QStringLiteral("- Falta seleccionar la provincia del Inmueble.");
    if (falta("idlocalidad")) l << QStringLiteral("- Falta seleccionar la localidad del Inmueble.");
    if (ComoTexto(fila.value(QStringLiteral("direccion"))).trimmed().isEmpty())
        l << QStringLiteral("- Falta indicar la dirección del Inmueble. ( Datos Públicos )");
    if (falta("idpropietario")) l << QStringLiteral("- Falta seleccionar el propietario del Inmueble. ( Datos Privados )");
    const QString codigo = ComoTexto(fila.value(QStringLiteral("codigo")));
    // The code is checked only in 'A'. Both this line and the next may be added for the same code.
    if (modo == u'A' && codigo.size() > MDInmuebles::LargoCodigo) l << QStringLiteral("- ") + MDInmuebles::MensajeCodigoLargo(codigo);
    // The lookup stays limited to 'A' because a saved property would find its own code and be
    // refused as a repeat. An empty code is not looked up.
    if (modo == u'A' && !codigo.isEmpty() && TDM_Inmuebles::ExisteCodigo(codigo))
        l << QStringLiteral("- El código ") + codigo
                 + QStringLiteral(" ya fue generado desde otra PC y no se puede repetir. Por favor cancele el alta del inmueble y vuelva a ingresar.");
    return l;
}

QStringList InmuebleABM::AdvertenciaSinOperaciones()
{
    return {QStringLiteral("Atención! Usted no definió operaciones para el inmueble."),
            QStringLiteral("No podrá Alquilar ni Vender el inmueble hasta que no defina operaciones."),
            QStringLiteral("Podrá definirlas ingresando en modo modificación.")};
}

QStringList InmuebleABM::ErrorAlGrabar(const QString &detalle)
{
    const QString guiones(60, u'-');
    return {QStringLiteral("Ocurrió un error al grabar el Inmueble:"),
            QStringLiteral("Por favor intente cerrando la ventana de carga del inmueble e ingresando nuevamente."),
            guiones,
            guiones,
            QStringLiteral("Detalle técnico: ") + detalle,
            guiones,
            QString(),
            QStringLiteral("Si el error persiste, por favor comuníquese con Varentis:"),
            Fabricante::UrlWeb(),
            Fabricante::Mail(),
            Fabricante::NumeroMensajeria()};
}

QUrl InmuebleABM::LinkNavegable(const QString &link, QString &motivo)
{
    // A link typed without a scheme is completed to http here, so it passes the scheme test; a
    // local path becomes a file address and is refused below.
    const QUrl url = QUrl::fromUserInput(link.trimmed());
    const QString esquema = url.scheme().toLower();
    if (link.trimmed().isEmpty() || !url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))
        || url.host().isEmpty()) {
        // `motivo` is written only on refusal; after a valid link it still holds whatever the
        // caller had in it.
        motivo = QStringLiteral("El link de la publicación no es una dirección web (http o https): no se puede abrir.");
        return {};
    }
    return url;
}

namespace {
QUrl BuscarEnMapa(const QString &texto)
{
    QUrl url = Direcciones::UrlSegura(Config::UrlMapas(), Direcciones::TUso::Web);
    if (!url.isValid()) return {};
    // Trailing slashes go first so that the join has exactly one: a path of "/" or an empty one
    // gives "/maps", and "/x/" gives "/x/maps".
    QString ruta = url.path();
    while (ruta.endsWith(u'/')) ruta.chop(1);
    url.setPath(ruta + QStringLiteral("/maps"));
    // The order of the replacements below matters: "%" has to be escaped first. A "+" becomes
    // "%2B"; were "%" handled afterwards, that would turn into "%252B" and the search would show
    // the code instead of the plus sign.
    QUrlQuery q;
    // Encoded as a value: "#", "&" or "?" in an address stay text.
    q.addQueryItem(QStringLiteral("q"), QString(texto).replace(u'%', QStringLiteral("%25")).replace(u'+', QStringLiteral("%2B")).replace(u'&', QStringLiteral("%26"))
                                            .replace(u'#', QStringLiteral("%23")));
    url.setQuery(q);
    return url;
}
}

QUrl InmuebleABM::UrlMapaCoordenadas(const QVariant &latitud, const QVariant &longitud)
{
    if (latitud.isNull() || !latitud.isValid() || longitud.isNull() || !longitud.isValid()) return {};
    // The C locale's format: a point, never the machine's comma.
    auto n = [](const QVariant &v) { return QString::number(v.toDouble(), 'g', 15); };
    // Up to fifteen significant digits are written, without trailing zeros: -34.5 and -58.25 give
    // "-34.5,-58.25".
    return BuscarEnMapa(n(latitud) + u',' + n(longitud));
}

QUrl InmuebleABM::UrlMapaDireccion(const QString &direccion, const QString &pais, const QString &provincia, const QString &localidad)
{
    return BuscarEnMapa(direccion + QStringLiteral(", ") + pais + QStringLiteral(", ") + provincia + QStringLiteral(", ") + localidad);
}

QUrl InmuebleABM::UrlFichaWeb(int idInmueble)
{
    // The id is joined straight to the setting with no separator, so the setting must already end
    // with the character that goes before the id.
    return Direcciones::UrlSegura(ParametrosEmpresa.UrlFichaInmueble + QString::number(idInmueble), Direcciones::TUso::Web);
}

std::optional<TFiltrosInmuebles> InmuebleABM::CriteriosSolicitudes(const TDM_Inmuebles &dm)
{
    const TRegistro &r = *dm.qInmueble;
    // An empty box is a null (or a value never set): -1, "any".
    const auto id = [&r](const char *campo) {
        const QVariant v = r.Valor(QLatin1String(campo));
        return v.isNull() ? -1 : v.toInt();
    };
    // Without a type there is nothing to match on, so 0, a negative id and an empty box all end
    // here before any other column is read.
    if (id("idTipoInmueble") <= 0) return std::nullopt;
    TFiltrosInmuebles c;
    c.idTipoInmueble = id("idTipoInmueble");
    c.idPais = id("idPais");
    c.idProvincia = id("idProvincia");
    c.idLocalidad = id("idLocalidad");
    c.idPropietario = -1;
    c.idTipoInmueble2 = c.idTipoInmueble3 = 0;
    // Here 0 is the neutral value, while the list's query in InmueblesABM switches these same id
    // filters off with -1. A record built here cannot be passed to that query unchanged: idEstado
    // = 0 would ask for properties whose state is 0.
    c.idBarrio = c.idOperacion = c.idEstado = c.idMoneda = c.cantDormitorios = 0;
    // Each entry pairs a column name with a pointer to the member it fills, so a feature added to
    // that table is copied here without a change to this loop.
    for (const auto &caracteristica : TFiltrosInmuebles::Caracteristicas())
        c.*(caracteristica.campo) = ComoBool(r.Valor(QLatin1String(caracteristica.columna)));
    if (ParametrosEmpresa.verAtributosDinamicos) {
        for (int f = 0; f < dm.qAtributosDinamicos->Filas(); ++f) {
            // A new object for each row keeps one attribute's values from carrying over into the
            // next.
            TAtributoDinamicoDeInmueble valor;
            valor.CargarDesdeQuery(dm.qAtributosDinamicos->Fila(f));
            c.Atributos.push_back(valor);
        }
    }
    return c;
}
