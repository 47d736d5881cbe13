#pragma once
// The settlement agenda: one row per owner of the company with a settlement
// in the date range, with the latest settlement date in the range, the last
// month settled, the owner's active contracts and whether a settlement is
// overdue, all in one grouped query.
//
// The last month settled comes from every settlement of the owner dated on
// the owner's latest settlement date (in the range or not): the greatest
// year × 12 + month of each one's last month (its "hasta" month when it has
// one), so December 2023 and January 2024 on the same day give January 2024.
//
// Overdue: with L that period, C = this year × 12 + this month and the due
// date this month's due day (clamped to the month's last day), pending when
// L < C − 1, or when today is past the due date and L < C.
//
// State text (Estado / DescLiquidacion): no active contract: "Sin alquiles
// activos" (blue, even when pending); pending: "Tiene Liquidaciones
// pendientes" (red); up to date with one active contract: "Liquidado hasta "
// + month + " " + year (green); up to date with more: "Ver detalles para más
// información." (green).
#include "db/PlantillaSQL.h"
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

namespace AgendaLiquidaciones {
inline constexpr int Todos = -1;
inline constexpr int DiaVtoInicial = 10;

enum class TEstado { Pendiente = 0, AlDia = 1, SinAlquileres = 2 };

// Year × 12 + month.
constexpr int Periodo(int anio, int mes) { return anio * 12 + mes; }
// The due date of the month of `hoy`: its day `diaVto` (1 to 31), or the
// month's last day when shorter.
QDate Vencimiento(const QDate &hoy, int diaVto);

// The grouped query (columns idPropietario, Propietario, UltimaFecha,
// UltimaMesLiquidado, UltimoAnioLiquidado, UltimaLiquidacion,
// AlquileresActivos, Estado, DescLiquidacion, LiquidacionesPendientes,
// TotalAdeudado, Flag), with :FechaDesde, :FechaHasta, :idEmpresa, the
// owner (:idPropietario, unless Todos) and the search over the owner's name.
QString SQL(int idPropietario);
QStringList CamposBusqueda();
QStringList DescripcionesBusqueda();
// Binds the parameters, the overdue rule's among them for `hoy` and `diaVto`.
void Parametros(TPlantillaSQL &plantilla, const QDate &desde, const QDate &hasta, int idPropietario, const QDate &hoy, int diaVto);

// The font colour of a row in its state.
QColor Color(TEstado estado);

// The window's texts.
QString MensajeSinPropietario();      // detail and alarms with no rows
QString MensajeSinPropietarioNueva(); // new settlement and owner details with no rows
}
