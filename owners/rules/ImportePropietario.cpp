/*
 * Works out what an owner receives from one collected tenant payment, and the commission that can
 * be billed on it. TSumas adds up the payment's lines by kind, hiding whether they are in memory
 * or stored, and the amount, ticket and base functions combine those sums. CalcularFila and
 * RecalcularFila fetch the stored lines once and pass them on, because each function they call
 * builds its own TSumas.
 */
#include "owners/rules/ImportePropietario.h"
#include "clients/rules/Inmueble.h"
#include "contracts/rules/Alquiler.h"

using namespace FuncionesCobranzas;

namespace ImportePropietario {
namespace {
// The sums by kind of one tenant payment: its stored lines (read once, or
// given already read), or the lines in memory of a guaranteed month (every
// line of the list is the month's).
class TSumas {
public:
    // Keeps references to the payment and the contract, so both must outlive the object.
    TSumas(const TPagoCobrado &p, const TAlquiler &a, const QSqlDatabase &db) : p(p), a(a)
    {
        // Reads the database only when the payment brings no lines of either sort.
        if (!p.lineas && !p.guardadas) m_leidas = LineasDePago(p.idPago, db);
    }
    Currency EntregadosPagos() const { return EnMemoria() ? GetTotalGastosEntregadosPagosCDS(L(), -1) : Guardadas::EntregadosPagos(G()); }
    Currency CodigoB() const
    {
        return EnMemoria() ? GetTotalDetallePorCodigoCDS(L(), -1, TCodigoGastoGenerico::B) : Guardadas::PorCodigo(G(), TCodigoGastoGenerico::B);
    }
    Currency Ticket() const { return EnMemoria() ? GetTotalGastosATrasladarATicketCDS(L(), -1) : Guardadas::ATrasladarATicket(G()); }
    Currency SinGenerico() const { return EnMemoria() ? GetTotalGastosSinGenericoCDS(L(), -1) : Guardadas::SinGenerico(G()); }
    Currency H() const { return EnMemoria() ? GetTotalGastosHCDS(L(), -1) : Guardadas::H(G()); }
    Currency HAFactura() const { return EnMemoria() ? GetTotalGastosHAFacturaCDS(L(), -1) : Guardadas::HAFactura(G()); }
    Currency HNoAFactura() const { return EnMemoria() ? GetTotalGastosHNoAFacturaCDS(L(), -1) : Guardadas::HNoAFactura(G()); }
    Currency NoEntregados() const { return EnMemoria() ? GetTotalGastosNoEntregadosCDS(L(), -1) : Guardadas::NoEntregados(G()); }
    Currency EnComision() const { return EnMemoria() ? GetTotalGastosEnComisionCDS(L(), -1) : Guardadas::EnComision(G()); }
    Currency NoEntregadosProporcionales() const
    {
        return EnMemoria() ? GetGastosNoEntregadosProporcionalesCDS(L(), a, -1, p.nroPago)
                           : Guardadas::NoEntregadosProporcionales(G(), p.nroPago, a);
    }
    Currency TicketProporcionales() const
    {
        return EnMemoria() ? GetGastosATicketProporcionalesCDS(L(), a, -1, p.nroPago) : Guardadas::ATicketProporcionales(G(), p.nroPago, a);
    }

    const TPagoCobrado &p;
    const TAlquiler &a;

private:
    // Lines in memory win over `guardadas` when both are given.
    bool EnMemoria() const { return p.lineas != nullptr; }
    const TLineasPago &L() const { return *p.lineas; }
    const TLineasPago &G() const { return p.guardadas ? *p.guardadas : m_leidas; }
    TLineasPago m_leidas;
};

// The payment with its stored lines read once, into `leidas`, for every
// rule a row runs.
TPagoCobrado ConLineasLeidas(const TPagoCobrado &dado, TLineasPago &leidas, const QSqlDatabase &db)
{
    // Works on a copy, whose `guardadas` may point at the caller's `leidas`; that variable must
    // live as long as the payment returned.
    TPagoCobrado p = dado;
    if (!p.lineas && !p.guardadas) {
        leidas = LineasDePago(p.idPago, db);
        p.guardadas = &leidas;
    }
    return p;
}

// A rent of 1000 that is 600 after discounts is a partial month, unless a price step begins at the
// instalment: then the difference is not treated as one.
bool EsMesParcial(const TPagoCobrado &p, const TAlquiler &a)
{
    return p.montoAlquilerConDesctos != p.montoAlquiler && !a.EmpiezaCambioDePrecioEnMes(p.nroPago);
}

bool AplicaTope(const TPagoCobrado &p, const TAlquiler &a, const QSqlDatabase &db)
{
    // Checked first, so a payment without a cap costs no query for the property's type.
    if (p.topeFacturable <= Currency()) return false;
    return p.aplicaTope ? *p.aplicaTope : AplicaTopeFacturableAlq(GetTipoInmuebleDeAlquiler(a.idAlquiler, db));
}

// The cap less the part a partial month does not cover, plus the "H" lines
// carried to the invoice.
Currency TopeEfectivo(const TSumas &s)
{
    // With a cap of 1000, 400 off for the days not covered and 50 of "H" lines to the invoice, the
    // result is 650.
    const TPagoCobrado &p = s.p;
    return p.topeFacturable - CalcularDescuentoTopeProporcional(p.nroPago, p.nroMesPagado, p.anioPagado, s.a) + s.HAFactura();
}

// What a row above the cap pays besides the cap: the lines not handed over,
// less the ticket lines when there are any (their proportional parts in a
// partial month).
Currency ExtrasSobreTope(const TSumas &s)
{
    const bool escalon = s.a.EmpiezaCambioDePrecioEnMes(s.p.nroPago);
    const Currency n = escalon ? s.NoEntregados() : s.NoEntregadosProporcionales();
    const Currency t = escalon ? s.Ticket() : s.TicketProporcionales();
    // Lines of 300 with 100 of ticket leave 200. The test matters when the ticket sum is negative:
    // subtracting it would raise the extras.
    return t > Currency() ? n - t : n;
}
}

// Instalments 5 to 7 give 3.
int Meses(const TPagoCobrado &p) { return p.nroPagoHasta >= 1 ? p.nroPagoHasta - p.nroPago + 1 : 1; }

Currency ImporteCobrado(const TPagoCobrado &p, const TAlquiler &a, const QSqlDatabase &db)
{
    const TSumas s{p, a, db};
    Currency total = p.total - p.montoMora;
    // Only a positive balance counts; a negative one does not lower the amount.
    if (p.saldoUsadoCtaCte > Currency()) total += p.saldoUsadoCtaCte;
    total = total - s.EntregadosPagos() - s.CodigoB() - s.Ticket() - s.SinGenerico();
    // This replaces the figure above instead of correcting it, so late interest and credit used
    // have no effect on a partial month.
    if (EsMesParcial(p, a))
        total = p.montoAlquilerConDesctos + s.NoEntregadosProporcionales() - s.HNoAFactura() - s.TicketProporcionales() + s.H();
    return total;
}

Currency GastosATicket(const TPagoCobrado &p, const TAlquiler &a, const QSqlDatabase &db)
{
    const TSumas s{p, a, db};
    // Matches what ImporteCobrado takes off for the same payment: the proportional ticket and "H"
    // lines in a partial month, the whole ticket lines otherwise. Change both together.
    return EsMesParcial(p, a) ? s.TicketProporcionales() + s.HNoAFactura() : s.Ticket();
}

Currency BaseComision(const TPagoCobrado &p, const TAlquiler &a, const QSqlDatabase &db)
{
    const TSumas s{p, a, db};
    return p.montoAlquilerConDesctos + s.EnComision();
}

TFila CalcularFila(const TPagoCobrado &dado, const TAlquiler &a, const QSqlDatabase &db)
{
    // Declared before `p`, which may point to it until the end of the function.
    TLineasPago leidas;
    const TPagoCobrado p = ConLineasLeidas(dado, leidas, db);
    const TSumas s{p, a, db};
    TFila f;
    f.meses = Meses(p);
    f.total = ImporteCobrado(p, a, db);
    if (AplicaTope(p, a, db)) {
        f.tope = TopeEfectivo(s);
        // With an effective cap of 1000, a rent of 1200 and extras of 80, the owner gets 1080. A
        // rent of exactly 1000 keeps the amount of ImporteCobrado, though the cap still goes into
        // the commission.
        if (p.montoAlquilerConDesctos > f.tope) f.total = f.tope + ExtrasSobreTope(s);
    }
    f.base = BaseComision(p, a, db);
    f.comisionFacturable = CalcularComisionFacturable(f.meses, p.ajusteComision, p.porcComisionFacturable, f.tope, f.base);
    return f;
}

TRecalculo RecalcularFila(const TPagoCobrado &dado, const TAlquiler &a, const QSqlDatabase &db)
{
    TLineasPago leidas;
    const TPagoCobrado p = ConLineasLeidas(dado, leidas, db);
    const TSumas s{p, a, db};
    TRecalculo r;
    // Tests only the difference in rent, not EsMesParcial, because a month where a price step
    // begins has its own branch below.
    if (p.montoAlquilerConDesctos != p.montoAlquiler) {
        if (AplicaTope(p, a, db)) {
            const Currency tope = TopeEfectivo(s);
            // Below the cap nothing is set, so the row keeps its stored total.
            if (p.montoAlquilerConDesctos >= tope) {
                r.total = tope + ExtrasSobreTope(s);
                r.comisionFacturable = CalcularComisionFacturable(1, p.ajusteComision, p.porcComisionFacturable, tope, p.montoAlquilerConDesctos);
            }
        } else if (a.EmpiezaCambioDePrecioEnMes(p.nroPago)) {
            r.total = p.montoAlquilerConDesctos + s.NoEntregados() - s.Ticket() + s.H();
        } else {
            r.total = ImporteCobrado(p, a, db); // the partial month's amount
        }
    }
    // Runs last on purpose: its commission replaces the one set above. It starts from the
    // instalment's own cap, not the effective one. With a cap of 1000, a rent of 1500 and lines of
    // 200, the cap becomes 1200 and the base 1700; a cap of 0 stays 0, since raising it would
    // create a cap where there is none.
    const Currency enComision = s.EnComision();
    if (enComision != Currency()) {
        const Currency tope = p.topeFacturable > Currency() ? p.topeFacturable + enComision : p.topeFacturable;
        r.comisionFacturable = CalcularComisionFacturable(Meses(p), p.ajusteComision, p.porcComisionFacturable, tope,
                                                          p.montoAlquilerConDesctos + enComision);
    }
    return r;
}
}
