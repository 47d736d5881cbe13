/*
 * Builds the query of the request list, deletes a request with its children, and reads the
 * printout either as two whole lists or in chunks. The printout's requests and the follow-ups of a
 * whole period share one FROM and WHERE text and one set of period values, so both pick the same
 * requests. Filas runs the printout queries, except the forward read of requests, and returns rows
 * as maps with lower-case keys. In the chunked reading, Tanda takes requests from a forward reader
 * and then attaches their follow-ups by request id.
 */
#include "clients/rules/SolicitudesABM.h"
#include "db/Consulta.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
#include "db/LecturaAdelante.h"
#include "session/Globales.h"
#include <QSqlRecord>

namespace {
// Every join that a value of "any" (-1 / -2) would miss is a left join: such
// a request must still be listed, opened, changed, deleted and printed.
const char *const Lista =
    "SELECT '' AS Flag, SL.idSolicitud, SL.fecha, SL.activa, P.Nombre AS Solicitante, P.Telefonos AS telefonos, "
    "TI.Nombre AS TipoInmueble, PV.Nombre AS Provincia, L.Nombre AS Localidad, OP.operacion, M.Nombre AS Moneda, "
    "SL.precioDesde, SL.precioHasta, U.Nombre AS Usuario "
    "FROM SL_Solicitudes SL "
    "JOIN Personas P ON P.idPersona = SL.idSolicitante "
    "LEFT JOIN TiposDeInmuebles TI ON TI.idTipo = SL.idTipoInmueble "
    "LEFT JOIN Provincias PV ON PV.idProvincia = SL.idProvincia "
    "LEFT JOIN Localidades L ON L.idLocalidad = SL.idLocalidad "
    "LEFT JOIN Operaciones OP ON OP.idOperacion = SL.idOperacion "
    "LEFT JOIN Monedas M ON M.idMoneda = SL.idMoneda "
    "LEFT JOIN Usuarios U ON U.idUsuario = SL.idUsuario "
    "WHERE __FILTRO_DE_BUSQUEDA__ AND SL.idEmpresa = :idEmpresa AND SL.fecha BETWEEN :Fini AND :Ffin "
    "AND (:activa = 0 OR SL.activa = 1) "
    "AND (:idInmueble = -1 OR EXISTS (SELECT 1 FROM SL_SeguimientosDeSolicitud SI WHERE SI.idSolicitud = SL.idSolicitud "
    "     AND SI.idInmueble = :idInmueble AND (:idUsuario = -1 OR SI.idUsuario = :idUsuario))) "
    "AND (:idUsuario = -1 OR SL.idUsuario = :idUsuario) "
    "AND (:idUsuarioSeguimiento = -1 OR EXISTS (SELECT 1 FROM SL_SeguimientosDeSolicitud SU "
    "     WHERE SU.idSolicitud = SL.idSolicitud AND SU.idUsuario = :idUsuarioSeguimiento)) "
    "ORDER BY SL.fecha DESC, SL.idSolicitud DESC";

// Starts at FROM so that it can follow the column list of the requests or close the subquery that
// picks their follow-ups. A change to a join or condition here therefore affects both. The
// trailing space matters, since ORDER BY is appended directly.
const char *const Impresion =
    "FROM SL_Solicitudes SL "
    "JOIN Personas P ON P.idPersona = SL.idSolicitante "
    "LEFT JOIN TiposDeInmuebles TI ON TI.idTipo = SL.idTipoInmueble "
    "LEFT JOIN Localidades L ON L.idLocalidad = SL.idLocalidad "
    "LEFT JOIN Operaciones OP ON OP.idOperacion = SL.idOperacion "
    "WHERE SL.idEmpresa = :empresa AND SL.fecha BETWEEN :Fini AND :Ffin AND (:activa = 0 OR SL.activa = 1) ";

// A property with code A1 and address Mitre 10 reads "( A1 )Mitre 10". Concatenating a null would
// make the whole text null, hence the COALESCE on each part; a follow-up without a property gives
// an empty text.
const char *const ColumnasSeguimiento =
    "S.idSeguimiento, S.idSolicitud, S.fecha, S.detalle, S.respuesta, E.Descripcion AS Estado, U.Nombre AS AtendidoPor, "
    "CASE WHEN I.idInmueble IS NULL THEN '' ELSE '( ' || COALESCE(I.codigo, '') || ' )' || COALESCE(I.direccion, '') END AS Inmueble ";
// Left joins, so a follow-up with no state, user or property is still read, with those columns
// null or empty.
const char *const JoinsSeguimiento =
    "FROM SL_SeguimientosDeSolicitud S "
    "LEFT JOIN SL_EstadosSeguimiento E ON E.idEstadoSeguimiento = S.idEstado "
    "LEFT JOIN Usuarios U ON U.idUsuario = S.idUsuario "
    "LEFT JOIN Inmuebles I ON I.idInmueble = S.idInmueble ";

// Runs the query itself, so every value must be bound before the call. Column names become
// lower-case keys, which is why callers ask for "idsolicitud" however the engine spells it. If two
// columns share a name, the later one replaces the earlier.
QList<QVariantMap> Filas(TConsulta &q)
{
    q.Exec();
    QList<QVariantMap> r;
    const QSqlRecord rec = q.Registro();
    while (q.Next()) {
        QVariantMap f;
        for (int i = 0; i < rec.count(); ++i) f.insert(rec.fieldName(i).toLower(), q.Valor(i));
        r << f;
    }
    return r;
}

// The values of the four placeholders in Impresion, as a map because the forward reader takes them
// that way; the overload below binds the same map to a query. With activa at 0 the condition
// passes every request, with 1 only the active ones.
QVariantMap Periodo(bool soloActivas, const QDate &desde, const QDate &hasta)
{
    return {{QStringLiteral("empresa"), UsuarioActual.idEmpresa}, {QStringLiteral("Fini"), desde}, {QStringLiteral("Ffin"), hasta},
            {QStringLiteral("activa"), soloActivas ? 1 : 0}};
}

void Periodo(TConsulta &q, bool soloActivas, const QDate &desde, const QDate &hasta)
{
    const QVariantMap v = Periodo(soloActivas, desde, hasta);
    for (auto it = v.cbegin(); it != v.cend(); ++it) q.Bind(it.key(), it.value());
}

// Newest date first, with the id settling equal dates, the same order as the list. The type and
// locality are left joined, so a null is replaced by an empty text: a type Casa with no locality
// reads "Casa en ".
QString SQLSolicitudesImpresion()
{
    return QStringLiteral("SELECT SL.*, P.Nombre AS Solicitante, P.Telefonos, "
                          "COALESCE(TI.Nombre, '') || ' en ' || COALESCE(L.Nombre, '') AS Inmueble, OP.operacion ")
           + QLatin1String(Impresion) + QStringLiteral("ORDER BY SL.fecha DESC, SL.idSolicitud DESC");
}

// The condition goes into the SQL as it is, so it must be written against alias S and carry its
// values as placeholders. Within a request the rows run oldest first; Tanda appends them in this
// order and does not sort again.
QString SQLSeguimientos(const QString &donde)
{
    return QStringLiteral("SELECT ") + QLatin1String(ColumnasSeguimiento) + QLatin1String(JoinsSeguimiento) + QStringLiteral("WHERE ")
           + donde + QStringLiteral(" ORDER BY S.idSolicitud, S.fecha, S.idSeguimiento");
}
}

// Leaves __FILTRO_DE_BUSQUEDA__ in the text for the template to fill. An id of -1 switches its own
// condition off. With idInmueble 7 and idUsuario 3, a request must be attended by user 3 and have
// a follow-up of property 7 by that same user; idUsuarioSeguimiento is tested apart and may be met
// by another follow-up.
void SolicitudesABM::Preparar(TPlantillaSQL &plantilla, const TFiltroLista &f)
{
    plantilla.SetSQL(QLatin1String(Lista));
    plantilla.SetParametro(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    plantilla.SetParametro(QStringLiteral("Fini"), f.desde);
    plantilla.SetParametro(QStringLiteral("Ffin"), f.hasta);
    plantilla.SetParametro(QStringLiteral("activa"), f.soloActivas ? 1 : 0);
    plantilla.SetParametro(QStringLiteral("idInmueble"), f.filtros.idInmueble);
    plantilla.SetParametro(QStringLiteral("idUsuario"), f.idUsuario);
    plantilla.SetParametro(QStringLiteral("idUsuarioSeguimiento"), f.filtros.idUsuarioSeguimiento);
}

// These go into the WHERE of Lista, so they use its table aliases and not its column captions.
// DescripcionesBusqueda matches them by position: a field added here needs its caption at the same
// place there.
QStringList SolicitudesABM::CamposBusqueda()
{
    return {QStringLiteral("P.Nombre"), QStringLiteral("TI.Nombre"), QStringLiteral("PV.Nombre"), QStringLiteral("L.Nombre"),
            QStringLiteral("OP.operacion"), QStringLiteral("M.Nombre")};
}

QStringList SolicitudesABM::DescripcionesBusqueda()
{
    return {QStringLiteral("Solicitante"), QStringLiteral("Inmueble"), QStringLiteral("Provincia"), QStringLiteral("Localidad"),
            QStringLiteral("Operación"), QStringLiteral("Moneda")};
}

// The children go first and the request last, so no child row is left pointing at a deleted
// request at any step. The table name is put in by text because a placeholder can only stand for a
// value.
void SolicitudesABM::Eliminar(int idSolicitud)
{
    TTransaccion t;
    for (const char *tabla : {"SL_AtributosDinamicosDeSolicitud", "SL_SeguimientosDeSolicitud", "SL_Solicitudes"})
        EjecutarSQL(QStringLiteral("DELETE FROM %1 WHERE idSolicitud = :idSolicitud").arg(QLatin1String(tabla)),
                    {{QStringLiteral("idSolicitud"), idSolicitud}});
    // A DELETE that raises skips this line, so nothing is committed unless all three have run.
    t.Confirmar();
}

QList<QVariantMap> SolicitudesABM::SolicitudesImpresion(bool soloActivas, const QDate &desde, const QDate &hasta)
{
    TConsulta q(SQLSolicitudesImpresion());
    Periodo(q, soloActivas, desde, hasta);
    return Filas(q);
}

// The period's requests are picked by a subquery on the server, so no list of ids is sent. The
// bound names are those inside Impresion.
QList<QVariantMap> SolicitudesABM::SeguimientosImpresion(bool soloActivas, const QDate &desde, const QDate &hasta)
{
    TConsulta q(SQLSeguimientos(QStringLiteral("S.idSolicitud IN (SELECT SL.idSolicitud ") + QLatin1String(Impresion) + QStringLiteral(")")));
    Periodo(q, soloActivas, desde, hasta);
    return Filas(q);
}

// A chunk size below 1 becomes 1: with 0, Tanda would read nothing and its empty result would look
// like the end of the printout.
SolicitudesABM::TLecturaImpresion::TLecturaImpresion(bool soloActivas, const QDate &desde, const QDate &hasta, int porTanda)
    : m_porTanda(std::max(1, porTanda))
{
    // Every chunk sends the same text (a short last one fills its places
    // with no request): one statement, planned once.
    QStringList ids;
    // A size of 3 gives ":s0, :s1, :s2", the names that Tanda binds.
    for (int i = 0; i < m_porTanda; ++i) ids << QStringLiteral(":s%1").arg(i);
    m_sqlSeguimientos = SQLSeguimientos(QStringLiteral("S.idSolicitud IN (%1)").arg(ids.join(QStringLiteral(", "))));
    m_solicitudes = std::make_unique<TLecturaAdelante>(SQLSolicitudesImpresion(), Periodo(soloActivas, desde, hasta),
                                                       QStringLiteral("No se pudieron leer las solicitudes"));
}

// Defined here because the header only declares TLecturaAdelante, and unique_ptr needs the
// complete type to delete it.
SolicitudesABM::TLecturaImpresion::~TLecturaImpresion() = default;

// Each call continues where the last one stopped. With 1200 requests and chunks of 500, the calls
// return 500, 500, 200 and then none; callers go on until the empty one.
QList<SolicitudesABM::TSolicitudImpresa> SolicitudesABM::TLecturaImpresion::Tanda()
{
    QList<TSolicitudImpresa> tanda;
    QHash<int, int> posicion; // request id -> its place in the chunk
    while (tanda.size() < m_porTanda && m_solicitudes->Siguiente()) {
        tanda.append({m_solicitudes->Fila(), {}});
        posicion.insert(tanda.constLast().solicitud.value(QStringLiteral("idsolicitud")).toInt(), int(tanda.size()) - 1);
    }
    // Past the last request there is nothing to look up, so the follow-up query is not run.
    if (tanda.isEmpty()) return tanda;
    TConsulta q(m_sqlSeguimientos);
    // Every placeholder needs a value, even in a short chunk: with 200 requests out of 500, s200
    // to s499 are bound to -1.
    for (int i = 0; i < m_porTanda; ++i)
        q.Bind(QStringLiteral("s%1").arg(i), i < tanda.size() ? tanda[i].solicitud.value(QStringLiteral("idsolicitud")) : QVariant(-1));
    // The query asks only for ids of this chunk, so each follow-up finds its request in posicion.
    // The lookup would otherwise give 0 and put it under the first request.
    for (const QVariantMap &s : Filas(q)) tanda[posicion.value(s.value(QStringLiteral("idsolicitud")).toInt())].seguimientos << s;
    return tanda;
}

// Uses the printout's columns and joins, so the rows have the same keys as those of
// SeguimientosImpresion.
QList<QVariantMap> SolicitudesABM::SeguimientosDeSolicitud(int idSolicitud)
{
    TConsulta q(QStringLiteral("SELECT ") + QLatin1String(ColumnasSeguimiento) + QLatin1String(JoinsSeguimiento)
                + QStringLiteral("WHERE S.idSolicitud = :id ORDER BY S.fecha, S.idSeguimiento"));
    q.Bind(QStringLiteral("id"), idSolicitud);
    return Filas(q);
}
