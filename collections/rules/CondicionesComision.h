#pragma once
// The commission terms a tenant payment carries from its contract on to the
// owner's payment and settlement: the agency's percentage, its adjustment,
// the billable percentage and the instalment's billable cap. The records that
// carry them take this as a base, so the four travel as one value:
// `destino.Comision() = origen;` hands them all on and nothing is left behind.
#include "base/Currency.h"

class TAlquiler;

struct TCondicionesComision {
    Currency porcComisionInmo, ajusteComision, porcComisionFacturable;
    Currency topeFacturable; // 0: no cap

    // The record's terms alone, to read or to assign as one.
    TCondicionesComision &Comision() { return *this; }
    const TCondicionesComision &Comision() const { return *this; }
};

// The contract's terms for one instalment (the cap is the instalment's own).
TCondicionesComision CondicionesComisionDelContrato(const TAlquiler &a, int nroPago);
