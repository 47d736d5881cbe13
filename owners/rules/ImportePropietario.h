#pragma once
// What a collected tenant payment gives its owner. One rule for every place a
// tenant payment is paid out: the owner payment (picked from the list or
// added one by one) and the owner settlement, so the same tenant payment
// never pays the owner two different amounts.
//
// The amount starts from what the tenant paid: total - late interest + the
// tenant's credit used. The lines the owner does not receive come off: those
// already handed over paid, the "B" lines, the lines moved to the invoice
// ticket and the lines without a generic expense. A month paid in part
// (rent after discounts differs from the rent, and no price step begins at
// the instalment) is figured again from the rent after discounts and the
// proportional parts of its lines.
//
// A stored tenant payment is summed from its stored lines; a guaranteed month
// not written yet from its lines in memory. What happens above the billable
// cap differs by engine and is left to each (CalcularFila below is the owner
// payment's).
#include "base/Currency.h"
#include "collections/rules/CondicionesComision.h"
#include "collections/rules/FuncionesCobranzas.h"
#include <QSqlDatabase>
#include <optional>

class TAlquiler;

namespace ImportePropietario {
struct TPagoCobrado : TCondicionesComision { // porcComisionInmo is not used by the owner's amount
    int idPago = 0; // the tenant payment (stored); ignored when `lineas` is given
    int nroPago = 0, nroPagoHasta = 0, nroMesPagado = 0, anioPagado = 0;
    Currency total, montoMora, saldoUsadoCtaCte, montoAlquiler, montoAlquilerConDesctos;
    const TLineasPago *lineas = nullptr; // a guaranteed month: its lines, not yet stored
    // A stored payment's lines already read (a set of payments read
    // together); null: each rule reads them once, by idPago.
    const TLineasPago *guardadas = nullptr;
    // Whether the property's type applies the billable cap, when already
    // read (a set of payments read together); unset: read when the cap counts.
    std::optional<bool> aplicaTope;
};

// Instalments covered: nroPagoHasta - nroPago + 1 when nroPagoHasta >= 1, else 1.
int Meses(const TPagoCobrado &p);

// The owner's amount before any cap (see above).
Currency ImporteCobrado(const TPagoCobrado &p, const TAlquiler &alquiler, const QSqlDatabase &db = {});

// The lines passed to a settlement instead of its invoice: the ticket
// lines; in a partial month their proportional part plus the "H" lines not
// carried to the invoice.
Currency GastosATicket(const TPagoCobrado &p, const TAlquiler &alquiler, const QSqlDatabase &db = {});

// The commission base: rent after discounts plus the lines that enter the
// commission (a guaranteed month: its lines in memory flagged so).
Currency BaseComision(const TPagoCobrado &p, const TAlquiler &alquiler, const QSqlDatabase &db = {});

// A row of an owner payment: the amount, the effective cap and the billable
// commission. The cap applies only when the property's type applies one
// and the instalment's cap is above 0 (a cap of 0 means none): the cap less
// the part a partial month does not cover, plus the "H" lines carried to the
// invoice; rent after discounts above it pays the cap plus the extras (lines
// not handed over, less the ticket lines when there are any).
struct TFila {
    int meses = 1;
    Currency total;              // to the owner
    Currency tope;               // effective cap, 0: none applied
    Currency base;               // commission base: rent after discounts + lines in the commission
    Currency comisionFacturable; // billable commission of the row
};
TFila CalcularFila(const TPagoCobrado &p, const TAlquiler &alquiler, const QSqlDatabase &db = {});

// A stored row of an owner payment figured again for its detail, from the
// payment's lines as they stand: a month whose rent after discounts differs
// from the rent is figured again (at or above the effective cap: the cap
// plus the extras, and the commission on the cap for one month; without a
// cap: the partial month's amount, or when a price step begins at the
// instalment the rent after discounts with the lines not handed over, less
// the ticket lines, plus the "H" lines), and lines that enter the
// commission raise its base and a positive cap alike. What is not figured
// again is left unset: the row keeps its stored value.
struct TRecalculo {
    std::optional<Currency> total, comisionFacturable;
};
TRecalculo RecalcularFila(const TPagoCobrado &p, const TAlquiler &alquiler, const QSqlDatabase &db = {});
}
