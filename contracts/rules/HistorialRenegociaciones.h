#pragma once
// The economic terms of a running contract and their history: what the
// history window shows (the current terms and every superseded set with its
// commission figures) and the renegotiation itself, which replaces the terms
// in the contract row and in the property's rent operation and keeps the
// replaced ones as a history row, all in one transaction.
#include "base/Currency.h"
#include <QDate>
#include <QList>
#include <QString>

class TAlquiler;

namespace HistorialRenegociaciones {
// price x commission % / 100 + adjustment.
Currency MontoComision(Currency precio, Currency porcComision, Currency ajuste);
// The billable amount of a history row: the cap stands in for the price when
// it is above 0 and the price exceeds it; the adjustment is added.
Currency MontoAFacturar(Currency precio, Currency porcFacturable, Currency tope, Currency ajuste);

// The terms in force, as the history window heads them.
struct TTerminosActuales {
    Currency montoAlquiler; // base rent plus the step of the next payment's month
    QString moneda;
    Currency porcComision, porcFacturable, ajuste;
    Currency montoComision, totalComision;
    bool muestraTope = false; // the cap line is shown and used
    Currency tope;
    Currency montoAFacturar;
};
// From the contract as loaded; `aplicaTope` is the property type's cap rule.
TTerminosActuales TerminosActuales(const TAlquiler &alquiler, bool aplicaTope);

struct TFilaHistorial {
    int idRenegociacion = 0;
    QDate fecha; // the day those terms ended
    Currency precio;
    QString moneda;
    Currency porcComision, porcFacturable, ajuste, tope;
    Currency totalComision, totalAFacturar;
    QString obs;
};
// The contract's history, newest first.
QList<TFilaHistorial> Historial(int idAlquiler);

// New terms as the negotiation dialog gathers them.
struct TNegociacion {
    QDate fecha;
    Currency precio;
    int idMoneda = 0;
    Currency porcComision, ajuste, porcFacturable;
    Currency tope; // "Tope actual:"
    QString obs;
};
// Keeps the terms being replaced (read from the property's rent operation)
// as a history row dated with the negotiation, and writes the new ones into
// the contract and that operation, in one transaction. For a property type
// without the billable cap the cap written is 0, whatever the dialog held.
// Raises EZupel, leaving all three tables as they were.
void Renegociar(const TAlquiler &alquiler, const TNegociacion &nueva, bool aplicaTope);
// Drops one history row; the terms in force stay as they are.
void EliminarNegociacion(int idRenegociacion);
}
