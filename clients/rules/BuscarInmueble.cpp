/*
 * Builds the parameterised list of a company's properties and resolves a typed code to one
 * property and operation. For the list, Preparar expands two placeholders of the SQL text, leaves
 * the search placeholder in it and sets the values on the template. For a code, PorCodigo tries up
 * to three comparisons through BuscarCon and then, when a deal is asked, swaps the operation for
 * one of that deal or refuses the property. Both paths take the company from the session's current
 * user, and -1 in an id criterion lifts that restriction.
 */
#include "clients/rules/BuscarInmueble.h"
#include "db/Consulta.h"
#include "db/Dialecto.h"
#include "session/Globales.h"

namespace {
// Location and owner are outer joins: a property saved without them must
// still be found, or nobody could rent or sell it.
const QString SQLLista = QStringLiteral(
    "SELECT I.idInmueble, I.codigo, I.fechaIngreso, I.idTipoInmueble, I.idPais, I.idProvincia, I.idLocalidad, I.idEstado, "
    "I.direccion, TI.Nombre AS TipoInmueble, TI.diaInicialCalculoMora, PA.Nombre AS Pais, PR.Nombre AS Provincia, "
    "L.Nombre AS Localidad, I.direccion AS dir, I.calle AS Calle, I.numero AS Numero, I.piso AS Piso, I.dpto, "
    "I.idPropietario, I.cantDormitorios, I.idDerivador, ' ... ' AS descripcion, P.Nombre AS Propietario, "
    "E.descripcion AS Estado, OI.precio, M.Nombre AS moneda, OI.idOperacion AS idoperacion, O.operacion "
    "FROM Inmuebles I "
    "INNER JOIN TiposDeInmuebles TI ON TI.idTipo = I.idTipoInmueble "
    "INNER JOIN Estados E ON E.idEstado = I.idEstado "
    "LEFT JOIN Paises PA ON PA.idPais = I.idPais "
    "LEFT JOIN Provincias PR ON PR.idProvincia = I.idProvincia "
    "LEFT JOIN Localidades L ON L.idLocalidad = I.idLocalidad "
    "LEFT JOIN Personas P ON P.idPersona = I.idPropietario "
    "LEFT JOIN OperacionesDeInmueble OI ON OI.idInmueble = I.idInmueble "
    "LEFT JOIN Operaciones O ON O.idOperacion = OI.idOperacion "
    "LEFT JOIN Monedas M ON M.idMoneda = OI.idMoneda "
    "WHERE __FILTRO_DE_BUSQUEDA__ AND __FILTRO_ATRIBUTOS_DINAMICOS__ "
    "AND I.idEmpresa = :idEmpresa "
    "AND (:idEstado = -1 OR I.idEstado = :idEstado) "
    "AND ((:idTipo = -1 OR I.idTipoInmueble = :idTipo) OR (:idTipo2 <> -2 AND I.idTipoInmueble = :idTipo2) "
    "     OR (:idTipo3 <> -2 AND I.idTipoInmueble = :idTipo3)) "
    "AND (:idPais = -1 OR I.idPais = :idPais) AND (:idProvincia = -1 OR I.idProvincia = :idProvincia) "
    "AND (:idLocalidad = -1 OR I.idLocalidad = :idLocalidad) AND (:idPropietario = -1 OR I.idPropietario = :idPropietario) "
    "AND (:idMoneda = -1 OR OI.idMoneda = :idMoneda) "
    "AND (:cantDormitorios = -1 OR I.cantDormitorios = :cantDormitorios) "
    "AND (:rangoDePrecios = 0 OR OI.precio BETWEEN :precioDesde AND :precioHasta) "
    "AND (:idOperacion = -1 OR EXISTS (SELECT 1 FROM OperacionesDeInmueble X WHERE X.idInmueble = I.idInmueble "
    "     AND (X.idOperacion = :idOperacion OR (:idOperacion = -2 AND X.idOperacion IN (2, 3))))) "
    "AND (:soloVentas = 0 OR OI.idOperacion IN (2, 3, 9)) "
    "__CARACTERISTICAS__"
    "ORDER BY I.fechaIngreso, I.idInmueble, OI.idOperacion");

// Writes one switchable term per feature: with its :q parameter at 0 the term is true for every
// property, with 1 the column must be 1. The parameter names must match the ones Preparar sets,
// and the space that ends each term keeps it apart from the ORDER BY that follows in the list.
QString CondicionCaracteristicas()
{
    QString s;
    for (const auto &c : TFiltrosInmuebles::Caracteristicas())
        s += QStringLiteral("AND (:q%1 = 0 OR I.%1 = 1) ").arg(QLatin1String(c.columna));
    return s;
}
}

void BuscarInmueble::Preparar(TPlantillaSQL &plantilla, const TFiltrosInmuebles &c, bool soloOperacionesDeVenta)
{
    QVariantMap atributos;
    QString sql = SQLLista;
    // This call both returns the condition's text and collects the values of its parameters in
    // `atributos`, so it has to run before the loop that sets them.
    sql.replace(QStringLiteral("__FILTRO_ATRIBUTOS_DINAMICOS__"),
                GetFiltroAtributos(c.Atributos, TDuenioAtributo::Inmueble, QStringLiteral("I.idInmueble"), atributos),
                Qt::CaseInsensitive);
    sql.replace(QStringLiteral("__CARACTERISTICAS__"), CondicionCaracteristicas());
    plantilla.SetSQL(sql);
    for (auto it = atributos.cbegin(); it != atributos.cend(); ++it) plantilla.SetParametro(it.key(), it.value());
    // The second and third types are off at -2 and only widen the first: idTipo 3, idTipo2 5 and
    // idTipo3 -2 list types 3 and 5, while idTipo -1 already admits them all. idOperacion -2
    // stands for operation 2 or 3. That test picks properties and keeps all their operation rows,
    // whereas soloVentas drops rows. With the price range on, a property without operations has a
    // null price and falls out.
    const QList<QPair<const char *, QVariant>> p = {
        {"idEmpresa", UsuarioActual.idEmpresa}, {"idEstado", c.idEstado},          {"idTipo", c.idTipoInmueble},
        {"idTipo2", c.idTipoInmueble2},         {"idTipo3", c.idTipoInmueble3},    {"idPais", c.idPais},
        {"idProvincia", c.idProvincia},         {"idLocalidad", c.idLocalidad},    {"idPropietario", c.idPropietario},
        {"idMoneda", c.idMoneda},               {"cantDormitorios", c.cantDormitorios},
        {"rangoDePrecios", c.rangoDePrecios ? 1 : 0}, {"precioDesde", c.precioDesde.ToVariant()},
        {"precioHasta", c.precioHasta.ToVariant()},   {"idOperacion", c.idOperacion},
        {"soloVentas", soloOperacionesDeVenta ? 1 : 0}};
    for (const auto &x : p) plantilla.SetParametro(QLatin1String(x.first), x.second);
    for (const auto &f : TFiltrosInmuebles::Caracteristicas())
        plantilla.SetParametro(QStringLiteral("q") + QLatin1String(f.columna), (c.*(f.campo)) ? 1 : 0);
}

// Same order as DescripcionesBusqueda, entry by entry: the second field, TI.Nombre, is the one
// shown as "Tipo de Inmueble". Change both lists together.
QStringList BuscarInmueble::CamposBusqueda() { return {QStringLiteral("I.direccion"), QStringLiteral("TI.Nombre"), QStringLiteral("P.nombre")}; }
QStringList BuscarInmueble::DescripcionesBusqueda()
{
    return {QStringLiteral("Dirección"), QStringLiteral("Tipo de Inmueble"), QStringLiteral("Propietario")};
}

namespace {
// Runs one comparison of the code and returns at most one row: the earliest fechaIngreso, then the
// lowest operation id. `condicionCodigo` becomes part of the SQL text, so it must be a fixed
// expression that names :codigo; the typed code itself travels only as a bound value.
BuscarInmueble::TEncontrado BuscarCon(const QString &condicionCodigo, const QString &codigo, const BuscarInmueble::TBusquedaPorCodigo &b)
{
    // A null state never equals the one asked, so without COALESCE such a property would be
    // dropped from any search by state. With it, the null is compared as the available state.
    const QString estado = b.sinEstadoEsDisponible ? QStringLiteral("COALESCE(I.idEstado, :disponible)") : QStringLiteral("I.idEstado");
    TConsulta q(QStringLiteral(
        "SELECT I.idInmueble, OI.idOperacion FROM Inmuebles I "
        "LEFT JOIN OperacionesDeInmueble OI ON OI.idInmueble = I.idInmueble "
        "WHERE I.idEmpresa = :idEmpresa AND %1 "
        "AND (:idEstado = -1 OR %2 = :idEstado) "
        "AND (:idOperacion = -1 OR EXISTS (SELECT 1 FROM OperacionesDeInmueble X WHERE X.idInmueble = I.idInmueble "
        "     AND X.idOperacion = :idOperacion)) "
        "ORDER BY I.fechaIngreso, OI.idOperacion LIMIT 1").arg(condicionCodigo, estado));
    q.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa)
        .Bind(QStringLiteral("codigo"), codigo)
        .Bind(QStringLiteral("idEstado"), b.idEstado)
        .Bind(QStringLiteral("idOperacion"), b.idOperacion);
    // Bound only when the COALESCE above has put :disponible into the text.
    if (b.sinEstadoEsDisponible) q.Bind(QStringLiteral("disponible"), Sesion::EstadosInmueble.Disponible);
    q.Exec();
    BuscarInmueble::TEncontrado r;
    if (!q.Next()) return r;
    r.encontrado = true;
    r.idInmueble = q.Valor(0).toInt();
    // The outer join gives null for a property without operations; toInt alone would turn that
    // into 0 instead of the -1 that callers test.
    r.idOperacion = q.Valor(1).isNull() ? -1 : q.Valor(1).toInt();
    return r;
}


// The operations a deal takes, in the order it prefers them.
QList<int> OperacionesDelTrato(BuscarInmueble::TTrato t)
{
    using BuscarInmueble::TTrato;
    switch (t) {
    case TTrato::Alquiler: return {int(TIdOperacion::Alquiler)};
    case TTrato::AlquilerTemporario: return {int(TIdOperacion::AlquilerTemporal)};
    case TTrato::Venta: return {int(TIdOperacion::Venta), int(TIdOperacion::PreVenta), int(TIdOperacion::VentaFinanciada)};
    case TTrato::Cualquiera: break;
    }
    // An empty list means that the deal sets no limit, not that nothing fits; OperacionDelTrato
    // and OperacionDelSelector both rely on this.
    return {};
}

// Typing "c12" tries "c12", then "C12", then the comparison without case, stopping at the first
// hit. Typing "C12" skips the second step, since capitals change nothing. State and operation
// limits apply in each try, so a code that exists in another state counts as a miss and goes on to
// the next one.
BuscarInmueble::TEncontrado BuscarPorCodigoSinTrato(const QString &c, const BuscarInmueble::TBusquedaPorCodigo &busqueda)
{
    // Codes are typed as stored almost always: the exact match uses the
    // code index; only a miss pays for the comparison without case.
    BuscarInmueble::TEncontrado r = BuscarCon(QStringLiteral("I.codigo = :codigo"), c, busqueda);
    if (busqueda.soloExacto) return r;
    // The program writes codes in capitals (the type's prefix and a number).
    if (!r.encontrado && c != c.toUpper()) r = BuscarCon(QStringLiteral("I.codigo = :codigo"), c.toUpper(), busqueda);
    if (!r.encontrado)
        r = BuscarCon(Dialecto::IgualSinMayusculas(QStringLiteral("I.codigo"), QStringLiteral(":codigo")), c, busqueda);
    return r;
}
}

int BuscarInmueble::OperacionDelTrato(int idInmueble, TTrato trato)
{
    const QList<int> ops = OperacionesDelTrato(trato);
    QString sql = QStringLiteral("SELECT MIN(idOperacion) FROM OperacionesDeInmueble WHERE idInmueble = :id");
    QStringList marcas;
    // One placeholder per operation, numbered by position: a sale gives :op0, :op1 and :op2, and
    // the loop below binds them under the same numbers.
    for (int i = 0; i < ops.size(); ++i) marcas << QStringLiteral(":op%1").arg(i);
    // Left out for an empty list, so that MIN then runs over all the property's operations.
    if (!ops.isEmpty()) sql += QStringLiteral(" AND idOperacion IN (%1)").arg(marcas.join(QStringLiteral(", ")));
    TConsulta q(sql);
    q.Bind(QStringLiteral("id"), idInmueble);
    for (int i = 0; i < ops.size(); ++i) q.Bind(QStringLiteral("op%1").arg(i), ops.at(i));
    // MIN over no rows still returns one row holding null, which becomes -1. For a property with
    // operations 3 and 9, a sale gives 3.
    const QVariant v = q.Escalar();
    return v.isNull() ? -1 : v.toInt();
}

// A sale covers three operations and the selector takes just one, so it answers -1 here and needs
// SoloVentaEnSelector to narrow the rows. TTrato::Cualquiera also gives -1, but without that
// narrowing.
int BuscarInmueble::OperacionDelSelector(TTrato trato)
{
    // The sale rows are kept by the row filter; the operation selects the rest.
    const QList<int> ops = OperacionesDelTrato(trato);
    return ops.size() == 1 ? ops.first() : -1;
}

bool BuscarInmueble::SoloVentaEnSelector(TTrato trato) { return trato == TTrato::Venta; }

QString BuscarInmueble::MensajeSinOperacion(const QString &codigo, TTrato trato)
{
    QString trata;
    switch (trato) {
    case TTrato::Alquiler: trata = QStringLiteral("en alquiler"); break;
    case TTrato::AlquilerTemporario: trata = QStringLiteral("en alquiler temporario"); break;
    case TTrato::Venta: trata = QStringLiteral("en venta"); break;
    case TTrato::Cualquiera: trata = QStringLiteral("en ninguna operación"); break;
    }
    // Both texts go in through one call to arg, so a typed code that happens to contain "%2" is
    // shown as it is and not replaced.
    return QStringLiteral("El inmueble %1 no está ofrecido %2: agregue la operación en la ficha del inmueble o elija otro.").arg(codigo.trimmed(), trata);
}

BuscarInmueble::TEncontrado BuscarInmueble::PorCodigo(const QString &codigo, const TBusquedaPorCodigo &busqueda)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty()) return {};
    TEncontrado r = BuscarPorCodigoSinTrato(c, busqueda);
    // Without a deal the operation of the row found is kept, which may be -1.
    if (!r.encontrado || busqueda.trato == TTrato::Cualquiera) return r;
    // The lookup reports the property's lowest operation, which may belong to another deal. A
    // property with operations 1 and 2 comes back with 1; asked for a sale, it is changed to 2
    // here.
    r.idOperacion = OperacionDelTrato(r.idInmueble, busqueda.trato);
    if (r.idOperacion == -1) {
        // idInmueble stays filled in, so a caller must test `encontrado` before using it;
        // sinOperacion tells this refusal from an unknown code.
        r.encontrado = false;
        r.sinOperacion = true;
    }
    return r;
}

BuscarInmueble::TEncontrado BuscarInmueble::BuscarPorCodigo(const QString &codigo, int idEstado, QChar modo, int idOperacion)
{
    TBusquedaPorCodigo b;
    // Mode 'A' overrides the state passed in. The remaining options keep their defaults: no deal
    // is required, a null state does not count as available, and the looser comparisons are tried.
    b.idEstado = modo == u'A' ? 1 : idEstado;
    b.idOperacion = idOperacion;
    return PorCodigo(codigo, b);
}
