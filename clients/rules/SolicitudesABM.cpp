#include "clients/rules/SolicitudesABM.h"
#include "db/Consulta.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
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

const char *const Impresion =
    "FROM SL_Solicitudes SL "
    "JOIN Personas P ON P.idPersona = SL.idSolicitante "
    "LEFT JOIN TiposDeInmuebles TI ON TI.idTipo = SL.idTipoInmueble "
    "LEFT JOIN Localidades L ON L.idLocalidad = SL.idLocalidad "
    "LEFT JOIN Operaciones OP ON OP.idOperacion = SL.idOperacion "
    "WHERE SL.idEmpresa = :empresa AND SL.fecha BETWEEN :Fini AND :Ffin AND (:activa = 0 OR SL.activa = 1) ";

const char *const ColumnasSeguimiento =
    "S.idSeguimiento, S.idSolicitud, S.fecha, S.detalle, S.respuesta, E.Descripcion AS Estado, U.Nombre AS AtendidoPor, "
    "CASE WHEN I.idInmueble IS NULL THEN '' ELSE '( ' || COALESCE(I.codigo, '') || ' )' || COALESCE(I.direccion, '') END AS Inmueble ";
const char *const JoinsSeguimiento =
    "FROM SL_SeguimientosDeSolicitud S "
    "LEFT JOIN SL_EstadosSeguimiento E ON E.idEstadoSeguimiento = S.idEstado "
    "LEFT JOIN Usuarios U ON U.idUsuario = S.idUsuario "
    "LEFT JOIN Inmuebles I ON I.idInmueble = S.idInmueble ";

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

void Periodo(TConsulta &q, bool soloActivas, const QDate &desde, const QDate &hasta)
{
    q.Bind(QStringLiteral("empresa"), UsuarioActual.idEmpresa).Bind(QStringLiteral("Fini"), desde)
        .Bind(QStringLiteral("Ffin"), hasta).Bind(QStringLiteral("activa"), soloActivas ? 1 : 0);
}
}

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

void SolicitudesABM::Eliminar(int idSolicitud)
{
    TTransaccion t;
    for (const char *tabla : {"SL_AtributosDinamicosDeSolicitud", "SL_SeguimientosDeSolicitud", "SL_Solicitudes"})
        EjecutarSQL(QStringLiteral("DELETE FROM %1 WHERE idSolicitud = :idSolicitud").arg(QLatin1String(tabla)),
                    {{QStringLiteral("idSolicitud"), idSolicitud}});
    t.Confirmar();
}

QList<QVariantMap> SolicitudesABM::SolicitudesImpresion(bool soloActivas, const QDate &desde, const QDate &hasta)
{
    TConsulta q(QStringLiteral("SELECT SL.*, P.Nombre AS Solicitante, P.Telefonos, "
                               "COALESCE(TI.Nombre, '') || ' en ' || COALESCE(L.Nombre, '') AS Inmueble, OP.operacion ")
                + QLatin1String(Impresion) + QStringLiteral("ORDER BY SL.fecha DESC, SL.idSolicitud DESC"));
    Periodo(q, soloActivas, desde, hasta);
    return Filas(q);
}

QList<QVariantMap> SolicitudesABM::SeguimientosImpresion(bool soloActivas, const QDate &desde, const QDate &hasta)
{
    TConsulta q(QStringLiteral("SELECT ") + QLatin1String(ColumnasSeguimiento) + QLatin1String(JoinsSeguimiento)
                + QStringLiteral("WHERE S.idSolicitud IN (SELECT SL.idSolicitud ") + QLatin1String(Impresion)
                + QStringLiteral(") ORDER BY S.idSolicitud, S.fecha, S.idSeguimiento"));
    Periodo(q, soloActivas, desde, hasta);
    return Filas(q);
}

QList<QVariantMap> SolicitudesABM::SeguimientosDeSolicitud(int idSolicitud)
{
    TConsulta q(QStringLiteral("SELECT ") + QLatin1String(ColumnasSeguimiento) + QLatin1String(JoinsSeguimiento)
                + QStringLiteral("WHERE S.idSolicitud = :id ORDER BY S.fecha, S.idSeguimiento"));
    q.Bind(QStringLiteral("id"), idSolicitud);
    return Filas(q);
}
