#pragma once
// The owner settlements saved, as the settlement list and an owner's
// history read them: one row per settlement with the owner's name and the
// period it settled as text, always of the current company (the history
// too: an agency never sees another's settlements), newest first.
//
// The period text: "Marzo de 2024" for one month; "Enero ... Marzo de 2024"
// for a range within a year; "Diciembre ... Enero de  2023 ... 2024" (two
// blanks after "de", the way the printed texts always had it) across years.
//
// Deleting a settlement goes through the one settlement delete of the
// tenant collections (PagosAlquiler::EliminarLiquidacion), in one
// transaction; a settlement whose fees were invoiced is refused.
#include "db/PlantillaSQL.h"
#include "base/Currency.h"
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace LiquidacionesPropietarios {
inline constexpr int Todos = -1;

// The period text of a settlement (mesHasta 0 or less: one month).
QString Periodo(int mes, int anio, int mesHasta, int anioHasta);
// The same as an SQL expression over the settlement's alias (its columns
// mesLiquidado, anioLiquidado, mesLiquidadoHasta, anioLiquidadoHasta).
QString PeriodoSQL(const QString &alias);

// The list: the company's settlements between :FechaDesde and :FechaHasta
// (both inclusive) of one owner (:idPropietario) unless `idPropietario` is
// Todos, with the search placeholder over the owner's name. Columns: every
// column of the settlement, Propietario and periodoLiquidacion.
QString SQL(int idPropietario);
QStringList CamposBusqueda();
QStringList DescripcionesBusqueda();
// The history of one owner: the same, without the search.
QString SQLHistorial();
// Binds the list's parameters on a template.
void Parametros(TPlantillaSQL &plantilla, const QDate &desde, const QDate &hasta, int idPropietario);

// Σ total over the template's rows, exact.
Currency Total(const TPlantillaSQL &plantilla, QSqlDatabase db = {});

// The texts the windows show.
QString PreguntaEliminar();
QString MensajeEliminada();
QString MensajeSinSeleccion();

// Deletes the settlement in one transaction (or the caller's). Returns the
// refusal shown to the user (invoiced fees) with nothing changed, or an
// empty text when deleted; raises EZupel on a database failure, everything
// rolled back.
QString Eliminar(int idLiquidacion, QSqlDatabase db = {});
}
