/*
 * Builds the query that lists owners by their last settlement, with the parameters and colours
 * that go with it. SQL writes the text and Parametros fills its values, so both have to be given
 * the same idPropietario. Vencimiento gives the due day that decides whether last month's
 * settlement is already late.
 */
#include "owners/rules/AgendaLiquidaciones.h"
#include "base/Funciones.h"
#include "db/FuncionesBD.h"
#include "session/Globales.h"
#include <algorithm>

namespace AgendaLiquidaciones {
namespace {
// These texts are pasted between single quotes in the SQL, so they cannot contain an apostrophe;
// the space that ends LiquidadoHasta separates it from the month.
const QString SinAlquileres = QStringLiteral("Sin alquiles activos");
const QString Pendientes = QStringLiteral("Tiene Liquidaciones pendientes");
const QString LiquidadoHasta = QStringLiteral("Liquidado hasta ");
const QString VerDetalles = QStringLiteral("Ver detalles para más información.");
}

QDate Vencimiento(const QDate &hoy, int diaVto)
{
    const QDate primero(hoy.year(), hoy.month(), 1);
    // The day is held within the month: 31 in a 30-day month gives the 30th, and 0 or less gives
    // the 1st.
    return primero.addDays(std::clamp(diaVto, 1, primero.daysInMonth()) - 1);
}

// R picks the owners with a settlement between the two dates, but F and U take the latest of all
// dates, so the state does not depend on the range asked for. U keeps the highest period of each
// date, so two settlements on one day still give one row per owner.
QString SQL(int idPropietario)
{
    // U.periodo: the last month settled as year × 12 + month; split back as
    // (periodo − 1) / 12 and (periodo − 1) % 12 + 1 (whole numbers on both engines).
    const QString pendiente = QStringLiteral("(U.periodo < :periodoActual - 1 OR (:vencido = 1 AND U.periodo < :periodoActual))");
    const QString activos = QStringLiteral("COALESCE(AC.activos, 0)");
    // Taking 1 off first keeps December in its year: 2024 x 12 + 12 = 24300 gives 24299 / 12 =
    // 2024 and 24299 % 12 + 1 = 12.
    const QString mes = QStringLiteral("((U.periodo - 1) % 12 + 1)"), anio = QStringLiteral("((U.periodo - 1) / 12)");
    const QString ultima = MesEnLetrasSQL(mes) + QStringLiteral(" || ' ' || CAST(") + anio + QStringLiteral(" AS VARCHAR(10))");
    // The first arg call fills %1 to %9 and the second %10 and %11, scanning the inserted texts
    // again, so those may hold no %n of their own. In both CASEs having no active contract wins
    // over being pending.
    return QStringLiteral(
               "SELECT R.idPropietario, PE.Nombre AS Propietario, R.UltimaFecha, %1 AS UltimaMesLiquidado, %2 AS UltimoAnioLiquidado, "
               "%3 AS UltimaLiquidacion, %4 AS AlquileresActivos, "
               "CASE WHEN %4 = 0 THEN 2 WHEN %5 THEN 0 ELSE 1 END AS Estado, "
               "CASE WHEN %4 = 0 THEN '%6' WHEN %5 THEN '%7' WHEN %4 = 1 THEN '%8' || %3 ELSE '%9' END AS DescLiquidacion, "
               "'Al día' AS LiquidacionesPendientes, 0 AS TotalAdeudado, ' ' AS Flag "
               "FROM (SELECT L.idPropietario, MAX(L.fecha) AS UltimaFecha FROM LiquidacionesPropietarios L "
               "JOIN Personas PE ON PE.idPersona = L.idPropietario "
               "WHERE L.idEmpresa = :idEmpresa AND L.fecha >= :FechaDesde AND L.fecha <= :FechaHasta%10 AND %11 "
               "GROUP BY L.idPropietario) R "
               "JOIN Personas PE ON PE.idPersona = R.idPropietario "
               "JOIN (SELECT M.idPropietario, MAX(M.fecha) AS fecha FROM LiquidacionesPropietarios M "
               "WHERE M.idEmpresa = :idEmpresa GROUP BY M.idPropietario) F ON F.idPropietario = R.idPropietario "
               "JOIN (SELECT D.idPropietario, D.fecha, "
               "MAX(COALESCE(D.anioLiquidadoHasta, D.anioLiquidado) * 12 + COALESCE(D.mesLiquidadoHasta, D.mesLiquidado)) AS periodo "
               "FROM LiquidacionesPropietarios D WHERE D.idEmpresa = :idEmpresa GROUP BY D.idPropietario, D.fecha) U "
               "ON U.idPropietario = F.idPropietario AND U.fecha = F.fecha "
               "LEFT JOIN (SELECT I.idPropietario, COUNT(*) AS activos FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
               "WHERE A.activo = 1 AND A.idEmpresa = :idEmpresa GROUP BY I.idPropietario) AC ON AC.idPropietario = R.idPropietario "
               "ORDER BY PE.Nombre, R.idPropietario")
        .arg(mes, anio, ultima, activos, pendiente, SinAlquileres, Pendientes, LiquidadoHasta, VerDetalles)
        .arg(idPropietario == Todos ? QString() : QStringLiteral(" AND L.idPropietario = :idPropietario"), TPlantillaSQL::Marcador);
}
// Subquery R joins Personas as PE so that this column can be named where Marcador stands.
QStringList CamposBusqueda() { return {QStringLiteral("PE.Nombre")}; }
QStringList DescripcionesBusqueda() { return {QStringLiteral("Propietario")}; }

void Parametros(TPlantillaSQL &p, const QDate &desde, const QDate &hasta, int idPropietario, const QDate &hoy, int diaVto)
{
    p.SetParametro(QStringLiteral("idEmpresa"), Sesion::UsuarioActual.idEmpresa);
    p.SetParametro(QStringLiteral("FechaDesde"), desde);
    p.SetParametro(QStringLiteral("FechaHasta"), hasta);
    p.SetParametro(QStringLiteral("idPropietario"), idPropietario);
    p.SetParametro(QStringLiteral("periodoActual"), Periodo(hoy.year(), hoy.month()));
    // The due day itself is not yet late. In March 2024 periodoActual is 24291: January (24289) is
    // pending either way, February (24290) only when vencido is 1.
    p.SetParametro(QStringLiteral("vencido"), hoy > Vencimiento(hoy, diaVto) ? 1 : 0);
}

QColor Color(TEstado estado)
{
    switch (estado) {
    case TEstado::Pendiente: return QColor(Qt::red);
    case TEstado::AlDia: return QColor(Qt::darkGreen);
    case TEstado::SinAlquileres: return QColor(Qt::blue);
    }
    return {};
}

QString MensajeSinPropietario() { return QStringLiteral("No seleccionó ningun propietario."); }
QString MensajeSinPropietarioNueva() { return QStringLiteral("No seleccionó ningún propietario."); }
}
