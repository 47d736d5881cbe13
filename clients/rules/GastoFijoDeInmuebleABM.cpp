/*
 * Keeps the boxes of the expense dialog consistent and converts them to and from the stored
 * record. Desde fills the boxes, the two Cambiado functions adjust them after a click, and
 * Registro builds the record from their final state.
 */
#include "clients/rules/GastoFijoDeInmuebleABM.h"

GastoFijoDeInmuebleABM::TCajas GastoFijoDeInmuebleABM::Nuevo()
{
    TCajas c;
    c.meses.fill(true);
    return c;
}

GastoFijoDeInmuebleABM::TCajas GastoFijoDeInmuebleABM::Desde(const TGastoFijoDeInmueble &g)
{
    TCajas c;
    c.idGastoFijoGenerico = g.idGastoFijoGenerico;
    c.descripcion = g.descripcion;
    c.monto = g.monto;
    c.pagado = g.entregaPagoAlProp;
    c.trasladarMontoVisible = !g.entregaPagoAlProp;
    c.trasladarMonto = !g.entregaPagoAlProp && g.trasladaMontoAFactura;
    // Derived from the same three flags that Registro masks with this box: any one of them ticks
    // it.
    c.trasladar = g.trasladaMontoAFactura || g.entregaPagoAlProp || g.incluirEnComision;
    c.incluirEnComision = g.incluirEnComision;
    c.calculaPorcentaje = g.calculaPorcentaje;
    c.porcentaje = g.porcentaje;
    c.solicitarComprobante = g.solicitarComprobante;
    c.meses = g.meses;
    return c;
}

void GastoFijoDeInmuebleABM::PagadoCambiado(TCajas &c)
{
    // Paid to the owner and "transfer the amount" are never both on.
    c.trasladarMontoVisible = !c.pagado;
    // Unticking paid therefore ticks this box again, whatever it held before.
    c.trasladarMonto = !c.pagado;
}

void GastoFijoDeInmuebleABM::TrasladarCambiado(TCajas &c)
{
    // Turning transfer off changes nothing here: the other boxes keep their state, and Registro
    // drops their flags when it builds the record.
    if (c.trasladar && !c.pagado) c.trasladarMonto = true;
}

void GastoFijoDeInmuebleABM::TodosLosMeses(TCajas &c) { c.meses.fill(true); }

TGastoFijoDeInmueble GastoFijoDeInmuebleABM::Registro(const TCajas &c)
{
    TGastoFijoDeInmueble g;
    g.idGastoFijoGenerico = c.idGastoFijoGenerico;
    g.descripcion = c.descripcion;
    g.monto = c.monto;
    g.entregaPagoAlProp = c.trasladar && c.pagado;
    g.trasladaMontoAFactura = c.trasladar && c.trasladarMonto;
    g.incluirEnComision = c.trasladar && c.incluirEnComision;
    g.calculaPorcentaje = c.calculaPorcentaje;
    g.solicitarComprobante = c.solicitarComprobante;
    g.porcentaje = c.porcentaje;
    g.meses = c.meses;
    return g;
}
