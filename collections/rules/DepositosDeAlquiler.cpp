/*
 * Builds the report of contract deposits to be returned: its SQL, the values it binds, the fields
 * it can be searched by and its totals. The filter options travel as bound parameters, so the SQL
 * text stays the same whatever the user picks, and the search condition replaces a marker in it.
 * The totals are summed over that same filtered text, so they follow the grid.
 */
#include "collections/rules/DepositosDeAlquiler.h"
#include "base/Error.h"
#include "db/DM.h"
#include "db/DineroSql.h"
#include "db/ErrorBD.h"
#include "db/PlantillaSQL.h"
#include "session/Globales.h"
#include <QSqlError>
#include <QSqlQuery>

namespace DepositosDeAlquiler {
namespace {
constexpr int TipoDeposito = 7;
}

TFiltro FiltroInicial(const QDate &hoy)
{
    TFiltro f;
    // Covers the whole month of the given day: 15 February 2024 gives the 1st to the 29th.
    f.desde = QDate(hoy.year(), hoy.month(), 1);
    f.hasta = QDate(hoy.year(), hoy.month(), hoy.daysInMonth());
    return f;
}

QString SQLInforme()
{
    // Each option has an "off" value of 0 that makes its condition true for every row. Balances
    // are negative while money is owed: -1000 with -400 paid leaves -600, which counts as pending.
    // A NULL retieneInmobiliaria is read as 1 both in the column and in the filter, and the two
    // must stay alike. The LEFT JOINs keep deposits whose people or expense type are missing.
    return QStringLiteral(
        "SELECT G.idGasto, G.idAlquiler, G.fechaVto AS Vencimiento, T.descripcion AS TipoGasto, G.descripcion AS Descripcion, "
        "G.monto AS ADevolver, COALESCE(G.montoPagado, 0) AS Devuelto, "
        "G.monto - COALESCE(G.montoPagado, 0) AS Saldo, G.fechaVto AS FechaDevolucion, "
        "CASE WHEN G.monto - COALESCE(G.montoPagado, 0) = 0 THEN '%1' ELSE '%2' END AS Estado, "
        "PProp.Nombre AS Propietario, Pinq.Nombre AS Inquilino, G.fechaPago AS FechaPago, A.numCarpeta AS NroCarpeta, "
        "I.codigo AS CodigoInmueble, I.direccion AS Direccion, "
        "CASE WHEN COALESCE(G.retieneInmobiliaria, 1) = 1 THEN 'Inmobiliaria' ELSE 'Propietario' END AS RetenidoPor "
        "FROM GastosNuevoAlquiler G "
        "JOIN Alquileres A ON A.idAlquiler = G.idAlquiler "
        "JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
        "LEFT JOIN Personas PProp ON PProp.idPersona = I.idPropietario "
        "LEFT JOIN Personas Pinq ON Pinq.idPersona = A.idInquilino "
        "LEFT JOIN TiposDeGastoContrato T ON T.idTipoGasto = G.idTipoGastoContrato "
        "WHERE __FILTRO_DE_BUSQUEDA__ AND A.idEmpresa = :idEmpresa AND G.idTipoGastoContrato = %3 "
        "AND (:rango = 0 OR (G.fechaVto >= :desde AND G.fechaVto <= :hasta)) "
        "AND (:soloPendientes = 0 OR G.monto - COALESCE(G.montoPagado, 0) < 0) "
        "AND (:retenido = 0 OR (:retenido = 1 AND COALESCE(G.retieneInmobiliaria, 1) = 1) "
        "OR (:retenido = 2 AND COALESCE(G.retieneInmobiliaria, 1) = 0)) "
        "ORDER BY G.fechaVto, G.idGasto")
        .arg(Devuelto, Pendiente)
        .arg(TipoDeposito);
}

QVariantMap ParametrosInforme(const TFiltro &f)
{
    // The names must match the placeholders in SQLInforme. The dates are bound even when rango is
    // 0, and the number behind retenido is compared with 0, 1 and 2 there.
    return {{QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa},
            {QStringLiteral("rango"), f.rangoFechas ? 1 : 0},
            {QStringLiteral("desde"), f.desde},
            {QStringLiteral("hasta"), f.hasta},
            {QStringLiteral("soloPendientes"), f.soloPendientes ? 1 : 0},
            {QStringLiteral("retenido"), int(f.retenido)}};
}

QStringList CamposBusqueda()
{
    // Same order as DescripcionesBusqueda, entry by entry, so a change in one list needs the same
    // change in the other. The folder number is cast so that it can be searched as text.
    return {QStringLiteral("I.codigo"), QStringLiteral("I.direccion"), QStringLiteral("Pinq.Nombre"), QStringLiteral("PProp.Nombre"),
            QStringLiteral("CAST(A.numCarpeta AS VARCHAR(20))")};
}

QStringList DescripcionesBusqueda()
{
    return {QString::fromUtf8("Código Inmueble"), QString::fromUtf8("Dirección"), QStringLiteral("Inquilino"),
            QStringLiteral("Propietario"), QStringLiteral("Nro de Carpeta")};
}

TTotales Totales(const TPlantillaSQL &plantilla, QSqlDatabase db)
{
    QSqlQuery q(db.isValid() ? db : TDM::Conexion());
    q.setForwardOnly(true);
    const QString texto = plantilla.TextoFiltrado();
    // The report's own text, its order left in place: a total over it sums
    // exactly the rows the grid shows.
    plantilla.Preparar(q, QStringLiteral("SELECT SUM(%1), SUM(%2) FROM (%3) T")
                              .arg(DineroSql::EscaladoONulo(QStringLiteral("T.ADevolver")),
                                   DineroSql::EscaladoONulo(QStringLiteral("T.Devuelto")), texto));
    // A SUM without grouping returns one row even when nothing matches, so an empty report does
    // not raise here.
    if (!q.exec() || !q.next()) throw EZupel(MensajeErrorBD(q.lastError()));
    TTotales t;
    // The sums were taken over the expressions EscaladoONulo produces, so they have to be read
    // back through Leer.
    t.aDevolver = DineroSql::Leer(q.value(0));
    t.devuelto = DineroSql::Leer(q.value(1));
    // Equals the sum of the Saldo column, since the query already turns a NULL paid amount into 0.
    t.saldo = t.aDevolver - t.devuelto;
    return t;
}
}
