#pragma once
// Date rules of a rental contract that do not need the contract object, and
// the few reads and writes of single facts of a contract row. Month
// arithmetic is done here, in C++, because the two database engines disagree
// on it (one rolls 31/01 + 1 month into March, the other clamps).
#include "base/Currency.h"
#include "ledger/rules/GuardarFila.h" // FechaParaBD, Enlazar
#include <QDate>
#include <QVariant>
#include <QVariantMap>

class TConsulta;

// Calendar months from desde to hasta: the difference of year*12 + month,
// plus one when the day of desde is smaller than the day of hasta; 0 when
// desde is later than hasta.
int CalcularMesesEntreFechas(const QDate &desde, const QDate &hasta);

// The start plus the duration in months (the day kept, or the last day of the
// target month when it has fewer days), one day less when asked. Every end
// date of a contract comes from here.
QDate CalcularFechaFinContrato(const QDate &inicio, int duracionMeses, bool restarUnDia);

// The first due date: the start's year and month with the due day, or the
// start itself when that day comes before it (a contract is not due, nor in
// debt, before it begins). A due day the month lacks (30 in February) raises
// EZupel instead of giving an invalid date that would be written as null.
QDate CalcularFechaPrimerVto(const QDate &inicio, int diaVto);
// `fecha`, or `inicio` when `fecha` comes before it (either null: `fecha`):
// no due date, debt or interest of a contract runs before its start.
QDate NoAntesDelInicio(const QDate &fecha, const QDate &inicio);

// The activo flag of the contract row, read now (null counts as active, as
// the load reads it). Raises EZupel when there is no such contract.
bool EsAlquilerActivo(int idAlquiler);

// Writes the contract's fechaFinContrato from its start and duration (null
// when the duration is 0, a contract without limit). Every save of a
// contract row calls it inside its transaction, after the row is written.
void GuardarFechaFinContrato(int idAlquiler);

// Late interest of a payment's balance at `fecha`: nothing until `fecha` is
// after the due date; then the days from the interest start of the due date's
// month (its first day plus diaInicialCalculoMora - 1 days) to `fecha`,
// without sign, plus one, at porcMoraDiario percent a day, rounded once to
// 1/10000 with ties to even. A balance of 0 or less (settled, or in the
// tenant's favour) bears none; a null due date bears none. Given the
// contract's start, no day before it counts.
Currency MoraDeSaldo(Currency saldo, const QDate &vencimiento, const QDate &fecha, int diaInicialCalculoMora,
                     Currency porcMoraDiario, const QDate &inicioContrato);
// The due date a payment's balance runs late from: its fechaProxVto one
// month earlier (the day clamped to that month's end); null stays null.
QDate VencimientoDelPago(const QDate &fechaProxVto);
