#pragma once
// The negotiation dialog's own rules: the figures it recomputes while the
// user types, and the checks of its accept.
#include "base/Currency.h"
#include <QStringList>

namespace RenegociacionABM {
struct TMontos {
    Currency montoComision;  // price x commission / 100
    Currency totalComision;  // that plus the adjustment
    Currency montoAFacturar; // no adjustment here, unlike the history's total
};
// `conTope`: the cap fields are shown (the property type applies the cap).
TMontos Calcular(Currency precio, Currency porcComision, Currency ajuste, Currency porcFacturable, Currency tope,
                 bool conTope);
// "- ..." lines in the order the user reads them; empty when it may be saved.
QStringList Validar(Currency precio, int idMoneda, Currency porcComision);
// The observation column's width.
constexpr int LargoMaximoObservacion = 200;
}
