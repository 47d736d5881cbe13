#pragma once
// Money arithmetic inside SQL, written so SQLite and PostgreSQL give the same
// answer to the ten-thousandth.
//
// SQLite keeps a whole NUMERIC value as an INTEGER and a fractional one as a
// binary REAL: `monto * porc / 100` divides as integers when both are whole
// (1050 * 1 / 100 = 10, where PostgreSQL says 10.5), and a fractional product
// can land just below a tie. So money is first turned into whole
// ten-thousandths (a BIGINT), and everything after that is integer
// arithmetic: +, -, *, / and % on integers, ABS and CASE, which both engines
// evaluate alike. A sum of scaled values is read back with Leer().
//
// Bound: a product of two scaled values must stay under 9.2e18, i.e. an
// amount times a percent under 9.2e10 per row (a payment of 900 million at
// 100 %). Past that SQLite turns the product into REAL and PostgreSQL stops
// with an overflow error.
#include "base/Currency.h"
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class TPlantillaSQL;

namespace DineroSql {
// Whole ten-thousandths of a money expression (null stays null).
QString Escalado(const QString &expresion);
// The same with null read as zero.
QString EscaladoONulo(const QString &expresion);
// A scaled value back as money, exact on both engines: "<escalado> / 10000.0"
// (SQLite answers a REAL that Currency::FromVariant rounds back to four
// decimals; PostgreSQL an exact NUMERIC).
QString ComoDinero(const QString &escalado);
// monto * porcentaje / 100 in whole units, halves away from zero (10.5 -> 11,
// -10.5 -> -11); both arguments already scaled. Answers whole units.
QString PorcentajeEnUnidades(const QString &montoEscalado, const QString &porcentajeEscalado);
// monto * porcentaje / 100 to 1/10000, halves to the even neighbour, as
// Currency::Porcentaje; both arguments scaled, the answer scaled.
QString PorcentajeEscalado(const QString &montoEscalado, const QString &porcentajeEscalado);
// A scaled value read from a query (null gives zero).
Currency Leer(const QVariant &escalado);
// Σ of a money column over the rows of a list's template as it stands (its
// search in place, its values bound), exact; the program's connection
// unless one is given. Raises EZupel.
Currency Suma(const TPlantillaSQL &plantilla, const QString &columna, QSqlDatabase db = {});
}
