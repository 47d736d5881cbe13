#include "clients/rules/OperacionInmuebleABM.h"
#include "clients/rules/MDInmuebles.h"

bool OperacionInmuebleABM::EsAlquiler(int idOperacion) { return idOperacion == 1 || idOperacion == 6 || idOperacion == 8; }

OperacionInmuebleABM::TMontos OperacionInmuebleABM::Calcular(const TControles &c, bool aplicaTope)
{
    auto parte = [&](Currency porc) { return MDInmuebles::Redondear(Currency::Porcentaje(c.precio, porc), 2); };
    TMontos m;
    m.montoComision = parte(c.porcComision);
    m.montoVendedor = parte(c.porcVendedor);
    m.montoComprador = parte(c.porcComprador);
    m.totalComision = m.montoComision + c.ajuste;
    const bool sobreTope = aplicaTope && c.topeActual > Currency() && c.precio > c.topeActual;
    m.montoAFacturar = MDInmuebles::Redondear(Currency::Porcentaje(sobreTope ? c.topeActual : c.precio, c.porcFacturable), 2);
    return m;
}

bool OperacionInmuebleABM::PorcentajeDeMonto(Currency precio, Currency monto, Currency &porcentaje)
{
    if (precio.EsCero()) return false;
    porcentaje = Currency::Escalar(monto, 100 * Currency::Escala, precio.Raw());
    return true;
}

QStringList OperacionInmuebleABM::Validar(const TControles &c, QChar modo, bool yaAgregada)
{
    QStringList l;
    if (c.idOperacion <= 0) l << QStringLiteral("- Falta seleccionar la Operación.");
    else if (modo == u'A' && yaAgregada) l << QStringLiteral("- La operacion ya fue agregada, no puede repetirse.");
    if (c.precio <= Currency()) l << QStringLiteral("- Falta indicar el Precio de la operación.");
    if (c.idMoneda <= 0) l << QStringLiteral("- Falta seleccionar la Moneda.");
    if (c.porcComision < Currency()) l << QStringLiteral("- Falta indicar la Comisión de la operación.");
    return l;
}

OperacionInmuebleABM::TTerminos OperacionInmuebleABM::Terminos(const TControles &c, bool aplicaTope, bool comisionFacturable)
{
    TTerminos t;
    t.idOperacion = c.idOperacion;
    t.idMoneda = c.idMoneda;
    t.precio = c.precio;
    t.precioCierre = c.precioCierre;
    t.porcComisionInmo = c.porcComision;
    t.porcComisionFacturable = comisionFacturable ? c.porcFacturable : c.porcComision;
    if (!EsAlquiler(c.idOperacion)) t.porcComisionInmo = t.porcComisionFacturable = c.porcVendedor;
    t.porcComComprador = c.porcComprador;
    t.ajuste = c.ajuste;
    t.obs = c.obs.trimmed().isEmpty() ? QString() : c.obs;
    t.obs2 = c.obs2.trimmed().isEmpty() ? QString() : c.obs2;
    t.topeFacturable = aplicaTope ? c.topeActual : Currency();
    t.precioAConsultarEnWeb = c.precioAConsultarEnWeb;
    return t;
}
