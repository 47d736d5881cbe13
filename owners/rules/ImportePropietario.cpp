#include "owners/rules/ImportePropietario.h"
#include "clients/rules/Inmueble.h"
#include "contracts/rules/Alquiler.h"

using namespace FuncionesCobranzas;

namespace ImportePropietario {
namespace {
// The sums by kind of one tenant payment: its stored lines, or the lines in
// memory of a guaranteed month (every line of the list is the month's).
struct TSumas {
    const TPagoCobrado &p;
    const TAlquiler &a;
    const QSqlDatabase &db;
    bool EnMemoria() const { return p.lineas != nullptr; }
    const TLineasPago &L() const { return *p.lineas; }

    Currency EntregadosPagos() const { return EnMemoria() ? GetTotalGastosEntregadosPagosCDS(L(), -1) : GetTotalGastosEntregadosPagos(p.idPago, db); }
    Currency CodigoB() const
    {
        return EnMemoria() ? GetTotalDetallePorCodigoCDS(L(), -1, TCodigoGastoGenerico::B)
                           : GetTotalDetallePorCodigo(p.idPago, TCodigoGastoGenerico::B, db);
    }
    Currency Ticket() const { return EnMemoria() ? GetTotalGastosATrasladarATicketCDS(L(), -1) : GetTotalGastosATrasladarATicket(p.idPago, db); }
    Currency SinGenerico() const { return EnMemoria() ? GetTotalGastosSinGenericoCDS(L(), -1) : GetTotalGastosSinGenerico(p.idPago, db); }
    Currency H() const { return EnMemoria() ? GetTotalGastosHCDS(L(), -1) : GetTotalGastosH(p.idPago, db); }
    Currency HAFactura() const { return EnMemoria() ? GetTotalGastosHAFacturaCDS(L(), -1) : GetTotalGastosHAFactura(p.idPago, db); }
    Currency HNoAFactura() const { return EnMemoria() ? GetTotalGastosHNoAFacturaCDS(L(), -1) : GetTotalGastosHNoAFactura(p.idPago, db); }
    Currency NoEntregados() const { return EnMemoria() ? GetTotalGastosNoEntregadosCDS(L(), -1) : GetTotalGastosNoEntregados(p.idPago, db); }
    Currency EnComision() const { return EnMemoria() ? GetTotalGastosEnComisionCDS(L(), -1) : GetTotalGastosEnComision(p.idPago, db); }
    Currency NoEntregadosProporcionales() const
    {
        return EnMemoria() ? GetGastosNoEntregadosProporcionalesCDS(L(), a, -1, p.nroPago)
                           : GetGastosNoEntregadosProporcionales(p.idPago, p.nroPago, a, db);
    }
    Currency TicketProporcionales() const
    {
        return EnMemoria() ? GetGastosATicketProporcionalesCDS(L(), a, -1, p.nroPago)
                           : GetGastosATicketProporcionales(p.idPago, p.nroPago, a, db);
    }
};

bool EsMesParcial(const TPagoCobrado &p, const TAlquiler &a)
{
    return p.montoAlquilerConDesctos != p.montoAlquiler && !a.EmpiezaAjusteEnMes(p.nroPago);
}
}

int Meses(const TPagoCobrado &p) { return p.nroPagoHasta >= 1 ? p.nroPagoHasta - p.nroPago + 1 : 1; }

Currency ImporteCobrado(const TPagoCobrado &p, const TAlquiler &a, const QSqlDatabase &db)
{
    const TSumas s{p, a, db};
    Currency total = p.total - p.montoMora;
    if (p.saldoUsadoCtaCte > Currency()) total += p.saldoUsadoCtaCte;
    total = total - s.EntregadosPagos() - s.CodigoB() - s.Ticket() - s.SinGenerico();
    if (EsMesParcial(p, a))
        total = p.montoAlquilerConDesctos + s.NoEntregadosProporcionales() - s.HNoAFactura() - s.TicketProporcionales() + s.H();
    return total;
}

Currency GastosATicket(const TPagoCobrado &p, const TAlquiler &a, const QSqlDatabase &db)
{
    const TSumas s{p, a, db};
    return EsMesParcial(p, a) ? s.TicketProporcionales() + s.HNoAFactura() : s.Ticket();
}

Currency BaseComision(const TPagoCobrado &p, const TAlquiler &a, const QSqlDatabase &db)
{
    const TSumas s{p, a, db};
    return p.montoAlquilerConDesctos + s.EnComision();
}

TFila CalcularFila(const TPagoCobrado &p, const TAlquiler &a, const QSqlDatabase &db)
{
    const TSumas s{p, a, db};
    TFila f;
    f.meses = Meses(p);
    f.total = ImporteCobrado(p, a, db);
    if (p.topeFacturable > Currency() && AplicaTopeFacturableAlq(GetTipoInmuebleDeAlquiler(a.idAlquiler, db))) {
        f.tope = p.topeFacturable - CalcularDescuentoTopeProporcional(p.nroPago, p.nroMesPagado, p.anioPagado, a) + s.HAFactura();
        if (p.montoAlquilerConDesctos > f.tope) {
            const bool escalon = a.EmpiezaAjusteEnMes(p.nroPago);
            const Currency n = escalon ? s.NoEntregados() : s.NoEntregadosProporcionales();
            const Currency t = escalon ? s.Ticket() : s.TicketProporcionales();
            f.total = f.tope + (t > Currency() ? n - t : n);
        }
    }
    f.base = BaseComision(p, a, db);
    f.comisionFacturable = CalcularComisionFacturable(f.meses, p.ajusteComision, p.porcComisionFacturable, f.tope, f.base);
    return f;
}
}
