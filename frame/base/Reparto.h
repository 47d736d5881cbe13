#pragma once
// Splitting an amount in shares by weights so the shares add up exactly to
// the amount split: each share starts as its exact value rounded once, half
// to even, to the ten-thousandth, and the few ten-thousandths the rounding
// lost or gained altogether are moved one at a time to (or from) the shares
// whose rounding lost (or gained) the most. Every share stays within one
// ten-thousandth of its exact value, and a tie goes to the earlier share, so
// callers pass the shares in the order that should win ties.
#include "base/Currency.h"
#include <QList>

// Share i is total * pesos[i] / base; the shares add up to total * Σpesos /
// base rounded half to even (total itself when base is Σpesos). Negative
// weights count as 0; a base of 0 or less gives every share 0.
QList<Currency> RepartirExacto(Currency total, const QList<qint64> &pesos, qint64 base);
