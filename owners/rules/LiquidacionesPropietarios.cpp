/*
 * Builds the SQL texts for the settlement list and the history, fills their parameters, totals
 * them and deletes a settlement. SQL and SQLHistorial share one column list, so both give the same
 * fields and the same period text. A caller takes one of these texts into a template, sets its
 * values with Parametros and can pass that template to Total. The period wording exists twice, in
 * C++ and as an SQL expression, and the two must change together.
 */
#include "owners/rules/LiquidacionesPropietarios.h"
#include "owners/rules/PeriodoEnLetras.h"
#include "collections/rules/PagosAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/FuncionesBD.h"
#include "db/DM.h"
#include "db/DineroSql.h"
#include "db/Transaccion.h"
#include "session/Globales.h"

namespace LiquidacionesPropietarios {
namespace {
// The year is cast to text so that it can be joined with || to the words around it.
QString Anio(const QString &columna) { return QStringLiteral("CAST(%1 AS VARCHAR(10))").arg(columna); }

QString Columnas()
{
    return QStringLiteral("L.idLiquidacion, L.idPropietario, L.fecha, L.hora, L.total, L.mesLiquidado, L.anioLiquidado, "
                          "L.mesLiquidadoHasta, L.anioLiquidadoHasta, L.idCondIVA, L.depositadoEnBanco, L.porcIva, L.idRecaudadora, "
                          "L.idUsuario, L.fechaAlta, L.fechaMod, L.estado, L.idEmpresa, PE.Nombre AS Propietario, ")
        + PeriodoSQL(QStringLiteral("L")) + QStringLiteral(" AS periodoLiquidacion");
}
}

// The same text as PeriodoSQL (two spaces before the years of a range across years).
QString Periodo(int mes, int anio, int mesHasta, int anioHasta)
{
    // mesHasta above 0 is what makes it a range, the same test as the first branch of PeriodoSQL.
    return PeriodoEnLetras(mes, anio, mesHasta, anioHasta, mesHasta > 0, {.deAnios = QStringLiteral(" de  ")});
}

QString PeriodoSQL(const QString &a)
{
    const QString mes = MesEnLetrasSQL(a + QStringLiteral(".mesLiquidado")), hasta = MesEnLetrasSQL(a + QStringLiteral(".mesLiquidadoHasta"));
    const QString anio = Anio(a + QStringLiteral(".anioLiquidado")), anioHasta = Anio(a + QStringLiteral(".anioLiquidadoHasta"));
    // The order of the branches matters: a missing end month is settled first, so the later ones
    // can assume a range. From 12/2023 to 1/2024 the years differ and both are written; from
    // 1/2024 to 3/2024 the ELSE writes the year once. A null end year makes the comparison
    // unknown, so it also falls to the ELSE and shows the start year.
    return QStringLiteral("CASE WHEN %1.mesLiquidadoHasta IS NULL OR %1.mesLiquidadoHasta <= 0 THEN %2 || ' de ' || %3 "
                          "WHEN %1.anioLiquidadoHasta <> %1.anioLiquidado THEN %2 || ' ... ' || %4 || ' de  ' || %3 || ' ... ' || %5 "
                          "ELSE %2 || ' ... ' || %4 || ' de ' || %3 END")
        .arg(a, mes, anio, hasta, anioHasta);
}

QString SQL(int idPropietario)
{
    return QStringLiteral("SELECT %1 FROM LiquidacionesPropietarios L JOIN Personas PE ON PE.idPersona = L.idPropietario "
                          "WHERE L.idEmpresa = :idEmpresa AND L.fecha >= :FechaDesde AND L.fecha <= :FechaHasta%2 AND %3 "
                          "ORDER BY L.fecha DESC, PE.Nombre, L.idLiquidacion DESC")
        .arg(Columnas(), idPropietario == Todos ? QString() : QStringLiteral(" AND L.idPropietario = :idPropietario"),
             TPlantillaSQL::Marcador);
}
QStringList CamposBusqueda() { return {QStringLiteral("PE.Nombre")}; }
QStringList DescripcionesBusqueda() { return {QStringLiteral("Propietario")}; }

QString SQLHistorial()
{
    return QStringLiteral("SELECT %1 FROM LiquidacionesPropietarios L JOIN Personas PE ON PE.idPersona = L.idPropietario "
                          "WHERE L.idEmpresa = :idEmpresa AND L.idPropietario = :idPropietario "
                          "AND L.fecha >= :FechaDesde AND L.fecha <= :FechaHasta ORDER BY L.fecha DESC, L.idLiquidacion DESC")
        .arg(Columnas());
}

void Parametros(TPlantillaSQL &p, const QDate &desde, const QDate &hasta, int idPropietario)
{
    p.SetParametro(QStringLiteral("idEmpresa"), Sesion::UsuarioActual.idEmpresa);
    p.SetParametro(QStringLiteral("FechaDesde"), desde);
    p.SetParametro(QStringLiteral("FechaHasta"), hasta);
    p.SetParametro(QStringLiteral("idPropietario"), idPropietario);
}

Currency Total(const TPlantillaSQL &plantilla, QSqlDatabase db) { return DineroSql::Suma(plantilla, QStringLiteral("total"), db); }

QString PreguntaEliminar() { return QStringLiteral("¿ Realmente desea ELIMINAR la liquidación seleccionada ?"); }
QString MensajeEliminada() { return QStringLiteral("Se eliminó correctamente la liquidación al propietario."); }
QString MensajeSinSeleccion() { return QStringLiteral("No seleccinó ninguna liquidación."); }

QString Eliminar(int idLiquidacion, QSqlDatabase db)
{
    if (!db.isValid()) db = TDM::Conexion();
    TTransaccion t(db);
    // Checked inside the transaction and before anything is deleted, so the refusal returns with
    // no change made and without reaching Confirmar. The deletion is kept only once Confirmar
    // runs; an exception from EliminarLiquidacion skips it.
    if (PagosAlquiler::LiquidacionFacturada(idLiquidacion, db)) return PagosAlquiler::MensajeLiquidacionFacturada();
    PagosAlquiler::EliminarLiquidacion(idLiquidacion, db);
    t.Confirmar();
    return {};
}
}
