#pragma once
// Splitting an amount in shares by weights so the shares add up exactly to
// the amount split: each share starts as its exact value rounded once, half
// to even, to the step of the split (the ten-thousandth, or the cent for
// shares a person pays), and the few steps the rounding lost or gained
// altogether are moved one at a time to (or from) the shares whose rounding
// lost (or gained) the most (largest remainder). Every share stays within
// one step of its exact value, and a tie goes to the earlier share, so
// callers pass the shares in the order that should win ties.
#include "base/Currency.h"
#include <QList>

// Share i is total * pesos[i] / base, to `decimales` places (4 or 2); the
// shares add up to total * Σpesos / base at four decimals (half to even),
// rounded to those places as `Redondear` of base/Redondeo.h does (halves
// away from zero): total itself when base is Σpesos and total has no finer
// part. Negative
// weights count as 0; a base of 0 or less gives every share 0.
QList<Currency> RepartirExacto(Currency total, const QList<qint64> &pesos, qint64 base, int decimales = 4);
