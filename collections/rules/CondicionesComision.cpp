/*
 * Copies the commission terms out of a contract; only the billable cap is asked for by instalment
 * number, through nroPago.
 */
#include "collections/rules/CondicionesComision.h"
#include "contracts/rules/Alquiler.h"

TCondicionesComision CondicionesComisionDelContrato(const TAlquiler &a, int nroPago)
{
    TCondicionesComision c;
    c.porcComisionInmo = a.GetPorcComisionInmo();
    c.ajusteComision = a.GetAjusteComision();
    c.porcComisionFacturable = a.GetPorcComisionFacturable();
    c.topeFacturable = a.GetTopeFacturableDelMes(nroPago);
    return c;
}
