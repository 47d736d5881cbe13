/*
 * Recomputes a negotiation's commission and billable amount from plain values and lists what keeps
 * it from being accepted, without touching the database or keeping state.
 */
#include "contracts/rules/RenegociacionABM.h"

RenegociacionABM::TMontos RenegociacionABM::Calcular(Currency precio, Currency porcComision, Currency ajuste,
                                                     Currency porcFacturable, Currency tope, bool conTope)
{
    TMontos m;
    m.montoComision = Currency::Porcentaje(precio, porcComision);
    m.totalComision = m.montoComision + ajuste;
    // With conTope false, a cap left in the arguments is ignored: price 1000, cap 800 and 50 %
    // give 500, against 400 with it.
    const bool usaTope = conTope && tope > Currency() && precio > tope;
    m.montoAFacturar = Currency::Porcentaje(usaTope ? tope : precio, porcFacturable);
    return m;
}

QStringList RenegociacionABM::Validar(Currency precio, int idMoneda, Currency porcComision)
{
    QStringList lineas;
    if (precio <= Currency()) lineas << QStringLiteral("- Falta indicar el Precio de la operación.");
    if (idMoneda <= 0) lineas << QStringLiteral("- Falta seleccionar la Moneda.");
    if (porcComision <= Currency()) lineas << QStringLiteral("- Falta indicar la Comisión de la operación.");
    return lineas;
}
