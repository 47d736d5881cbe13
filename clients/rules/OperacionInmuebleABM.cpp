/*
 * Turns what the operation dialog holds into amounts, error lines and storable terms, and moves
 * those terms to and from the property's cached operation rows. Calcular, PorcentajeDeMonto,
 * Validar and Terminos work only on their arguments. Leer reads a row back into terms, while
 * Agregar and Modificar both build their row through FilaOperacion, so new and changed rows share
 * one column mapping. The kind of operation matters in Terminos, where it decides which
 * percentages are kept.
 */
#include "clients/rules/OperacionInmuebleABM.h"
#include "base/Redondeo.h"
#include "clients/rules/MDInmuebles.h"
#include "base/Funciones.h"
#include "db/FilasEnCache.h"
#include "session/FuncionesSesion.h"

// With nothing chosen the id is -1, which counts as not a rental.
bool OperacionInmuebleABM::EsAlquiler(int idOperacion) { return idOperacion == 1 || idOperacion == 6 || idOperacion == 8; }

// Each share is worked from the price and rounded on its own. The adjustment enters only the total
// commission, never the invoiced amount.
OperacionInmuebleABM::TMontos OperacionInmuebleABM::Calcular(const TControles &c, bool aplicaTope)
{
    auto parte = [&](Currency porc) { return Centavos(Currency::Porcentaje(c.precio, porc)); };
    TMontos m;
    m.montoComision = parte(c.porcComision);
    m.montoVendedor = parte(c.porcVendedor);
    m.montoComprador = parte(c.porcComprador);
    m.totalComision = m.montoComision + c.ajuste;
    // The cap counts only when it is enabled, positive and below the price. With price 100000, cap
    // 80000 and 50 percent invoiceable the result is 40000; without the cap it is 50000.
    const bool sobreTope = aplicaTope && c.topeActual > Currency() && c.precio > c.topeActual;
    m.montoAFacturar = Centavos(Currency::Porcentaje(sobreTope ? c.topeActual : c.precio, c.porcFacturable));
    return m;
}

// Inverse of the commission calculation: an amount of 3000 on a price of 100000 gives 3. The zero
// check prevents a division by zero.
bool OperacionInmuebleABM::PorcentajeDeMonto(Currency precio, Currency monto, Currency &porcentaje)
{
    if (precio.EsCero()) return false;
    porcentaje = Currency::Escalar(monto, 100 * Currency::Escala, precio.Raw());
    return true;
}

// Gathers every failed check instead of stopping at the first; an empty list means the terms can
// be accepted. The repeat check runs only once an operation is chosen, so the two messages about
// it never appear together.
QStringList OperacionInmuebleABM::Validar(const TControles &c, QChar modo, bool yaAgregada)
{
    QStringList l;
    if (c.idOperacion <= 0) l << QStringLiteral("- Falta seleccionar la Operación.");
    else if (modo == u'A' && yaAgregada) l << QStringLiteral("- La operacion ya fue agregada, no puede repetirse.");
    if (c.precio <= Currency()) l << QStringLiteral("- Falta indicar el Precio de la operación.");
    if (c.idMoneda <= 0) l << QStringLiteral("- Falta seleccionar la Moneda.");
    // Zero passes here, unlike the price, which must be above zero.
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
    // Outside rentals the seller's percentage replaces both values set above, whatever
    // comisionFacturable says: with porcComision 6 and porcVendedor 3, both are stored as 3. This
    // line must therefore stay after those assignments.
    if (!EsAlquiler(c.idOperacion)) t.porcComisionInmo = t.porcComisionFacturable = c.porcVendedor;
    t.porcComComprador = c.porcComprador;
    t.ajuste = c.ajuste;
    // Notes made only of blanks become empty, which FilaOperacion then writes as null; any other
    // text keeps its outer spaces.
    t.obs = c.obs.trimmed().isEmpty() ? QString() : c.obs;
    t.obs2 = c.obs2.trimmed().isEmpty() ? QString() : c.obs2;
    // A disabled cap is stored as zero, the value Calcular also treats as no cap.
    t.topeFacturable = aplicaTope ? c.topeActual : Currency();
    t.precioAConsultarEnWeb = c.precioAConsultarEnWeb;
    return t;
}

OperacionInmuebleABM::TTerminos OperacionInmuebleABM::Leer(const TDM_Inmuebles &dm, int fila)
{
    auto v = [&](const char *c) { return dm.qOperaciones->Valor(fila, QLatin1String(c)); };
    auto imp = [&](const char *c) { return Currency::FromVariant(v(c)); };
    OperacionInmuebleABM::TTerminos t;
    t.idOperacion = v("idOperacion").toInt();
    // A null currency becomes -1, the same value the dialog's controls use for no choice.
    t.idMoneda = NVL(v("idMoneda"), -1).toInt();
    t.precio = imp("precio");
    t.precioCierre = imp("precioCierre");
    t.porcComisionInmo = imp("porcComisionInmo");
    t.porcComComprador = imp("porcComComprador");
    t.ajuste = imp("ajuste");
    t.porcComisionFacturable = imp("porcComisionFacturable");
    t.topeFacturable = imp("topeFacturable");
    t.obs = ComoTexto(v("obs"));
    t.obs2 = ComoTexto(v("obs2"));
    t.precioAConsultarEnWeb = ComoBool(v("precioAConsultarEnWeb"));
    return t;
}

namespace {
// Builds the whole list row, display names included. The invoiced amount is taken as the dialog
// gave it, while the commission is worked out again here from the stored terms.
QVariantMap FilaOperacion(QChar modo, const OperacionInmuebleABM::TElegida &o)
{
    const OperacionInmuebleABM::TTerminos &r = o.terminos;
    QVariantMap f = {{QStringLiteral("idOperacion"), r.idOperacion},
                     {QStringLiteral("Operacion"), o.operacion},
                     {QStringLiteral("idMoneda"), r.idMoneda},
                     {QStringLiteral("Moneda"), o.moneda},
                     {QStringLiteral("precio"), r.precio.ToVariant()},
                     {QStringLiteral("precioCierre"), r.precioCierre.ToVariant()},
                     {QStringLiteral("porcComisionInmo"), r.porcComisionInmo.ToVariant()},
                     {QStringLiteral("porcComComprador"), r.porcComComprador.ToVariant()},
                     {QStringLiteral("porcComisionFacturable"), r.porcComisionFacturable.ToVariant()},
                     {QStringLiteral("topeFacturable"), r.topeFacturable.ToVariant()},
                     {QStringLiteral("ajuste"), r.ajuste.ToVariant()},
                     {QStringLiteral("obs"), r.obs.isEmpty() ? QVariant() : QVariant(r.obs)},
                     {QStringLiteral("obs2"), r.obs2.isEmpty() ? QVariant() : QVariant(r.obs2)},
                     {QStringLiteral("precioAConsultarEnWeb"), r.precioAConsultarEnWeb ? 1 : 0},
                     {QStringLiteral("MontoAFacturar"), o.montoAFacturar.ToVariant()}};
    const Currency comision = Currency::Porcentaje(r.precio, r.porcComisionInmo);
    // For a price of 1240 at 3 percent, a new row shows 37.20 and a changed one 37.
    f.insert(QStringLiteral("MontoComision"), Redondear(comision, modo == u'A' ? 2 : 0).ToVariant());
    SetCamposAuditoria(f, modo);
    return f;
}
}

void OperacionInmuebleABM::Agregar(TDM_Inmuebles &dm, const TElegida &operacion) { dm.qOperaciones->Agregar(FilaOperacion(u'A', operacion)); }

void OperacionInmuebleABM::Modificar(TDM_Inmuebles &dm, int fila, const TElegida &operacion)
{
    QVariantMap f = FilaOperacion(u'M', operacion);
    // Dropped after the audit fields are set, so that a change never carries a creation date over
    // the one the row already has.
    f.remove(QStringLiteral("fechaAlta"));
    dm.qOperaciones->Modificar(fila, f);
}
