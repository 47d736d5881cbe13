/*
 * Rebuilds a stored owner payment as a value record and lays it out as a receipt. DatosDelPago
 * gathers the header, owner, rents and items, then runs the payment engine over the stored rows
 * for the commission and what each rent brought the owner. TGeneradorReciboProp::Crear picks the
 * layout through CrearFormatoPagoProp and fills it from that record, and Impresiones turns the
 * filled layout into the documents to print. Crear must therefore come before Impresiones. The
 * queries are limited to the current company, and the format and number of copies come from its
 * settings.
 */
#include "owners/rules/ArmadoReciboProp.h"
#include "owners/rules/MDPagoAPropietario.h"
#include "owners/rules/ReciboPropDoble.h"
#include "owners/rules/ReciboPropMembrete.h"
#include "owners/rules/ReciboPropSimple.h"
#include "clients/rules/Persona.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/FuncionesBD.h"
#include "report/ComprobanteGenerico.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"

namespace ReciboPropietario {
// Format 11 with one rent is such a page; format 11 with several rents, or format 5 with one, is
// not. The range must agree with the cases of CrearFormatoPagoProp that look at unSoloAlquiler.
bool EsDeUnSoloAlquiler(int idFormato, bool unSoloAlquiler) { return unSoloAlquiler && idFormato >= 10 && idFormato <= 12; }

std::unique_ptr<TFImpresionPagoPropBase> CrearFormatoPagoProp(int idFormato, bool unSoloAlquiler)
{
    // Only 10, 11 and 12 have a separate layout for a single rent; with several rents, 12 shares
    // the layout of 10. Values with no case, such as 6 and 9, reach the default, so a layout is
    // always returned.
    switch (idFormato) {
    case 1: return std::make_unique<TFImpresionPagoPropFA>();
    case 2: return std::make_unique<TFImpresionPagoPropFB>();
    case 3: return std::make_unique<TFImpresionPagoPropFC>();
    case 4: return std::make_unique<TFImpresionPagoPropFD>();
    case 5: return std::make_unique<TFImpresionPagoPropFE>();
    case 7: return std::make_unique<TFImpresionPagoPropFF>();
    case 8: return std::make_unique<TFImpresionPagoPropFG>();
    case 10:
        if (unSoloAlquiler) return std::make_unique<TFImpresionPagoPropGenericoDobleUnificado>();
        return std::make_unique<TFImpresionPagoPropGenericoDoble>();
    case 11:
        if (unSoloAlquiler) return std::make_unique<TFImpresionPagoPropDobleFAUnificado>();
        return std::make_unique<TFImpresionPagoPropDobleFA>();
    case 12:
        if (unSoloAlquiler) return std::make_unique<TFImpresionPagoPropGenerico2>();
        return std::make_unique<TFImpresionPagoPropGenericoDoble>();
    default: return std::make_unique<TFImpresionPagoPropGenerico>();
    }
}

std::vector<TAlquilerPagadoProp> AlquileresDelPago(int idPagoProp)
{
    // The columns are read below by position, and the sum of the payment's lines is the last one,
    // 19. The date order with idPago as tie-break keeps reprints in the same sequence.
    TConsulta q(QStringLiteral(
        "SELECT P.idPago, P.idAlquiler, P.fecha, P.NroPago, P.NroPagoHasta, P.NroMesPagado, P.AnioPagado, P.NroMesPagadoHasta, "
        "P.AnioPagadoHasta, P.total, P.montoAlquiler, P.montoAlquilerConDesctos, P.montoMora, P.topeFacturable, "
        "P.porcComisionFacturable, P.ajusteComision, I.direccion, T.Nombre, I.idTipoInmueble, "
        "(SELECT SUM(D.monto) FROM PagosAlquilerDet D WHERE D.idPagoAlquiler = P.idPago) AS lineas "
        "FROM PagosAlquilerEnc P JOIN Alquileres A ON A.idAlquiler = P.idAlquiler JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
        "LEFT JOIN Personas T ON T.idPersona = A.idInquilino "
        "WHERE P.idPagoApropietario = :id AND P.idEmpresa = :idEmpresa ORDER BY P.fecha, P.idPago"));
    q.Bind(QStringLiteral("id"), idPagoProp);
    SetParamEmpresa(q);
    q.Exec();
    std::vector<TAlquilerPagadoProp> r;
    const auto M = [&](int i) { return Currency::FromVariant(q.Valor(i)); };
    const auto N = [&](int i) { return NVL(q.Valor(i), 0).toInt(); };
    while (q.Next()) {
        TAlquilerPagadoProp a;
        a.idPagoAlquiler = N(0);
        a.idAlquiler = N(1);
        a.fecha = q.Valor(2).toDate();
        a.nroPago = N(3);
        a.nroPagoHasta = N(4);
        a.mes = N(5);
        a.anio = N(6);
        a.mesHasta = N(7);
        a.anioHasta = N(8);
        // The total here leaves out the payment's detail lines, which are carried apart in
        // `lineas`: a stored total of 1300 with lines adding up to 300 gives 1000.
        a.total = M(9) - M(19);
        a.montoAlquiler = M(10);
        a.montoAlquilerConDesctos = M(11);
        a.montoMora = M(12);
        a.topeFacturable = M(13);
        a.porcComisionFacturable = M(14);
        a.ajusteComision = M(15);
        a.inmueble = ComoTexto(q.Valor(16));
        a.inquilino = ComoTexto(q.Valor(17));
        // A property without a type gets -1, while the other missing numbers become 0.
        a.idTipoInmueble = NVL(q.Valor(18), -1).toInt();
        r.push_back(a);
    }
    // Runs one query per payment, after the result above has been read to its end.
    for (TAlquilerPagadoProp &a : r) a.lineas = FuncionesCobranzas::LineasDePago(a.idPagoAlquiler);
    return r;
}

TDatosReciboProp DatosDelPago(int idPagoProp, const QString &letra)
{
    TDatosReciboProp d;
    // Kept outside the block because the totals can be corrected only after the items have been
    // read.
    bool deLiquidacion = false;
    {
        TConsulta q(QStringLiteral(
            "SELECT E.fecha, E.numRecibo, E.mesPagado, E.anioPagado, E.mesPagadoHasta, E.anioPagadoHasta, E.honorariosInmo, E.total, "
            "M.Nombre, E.detalleLibre, E.obs, E.idCondIVA, E.idRecaudadora, E.idPropietario, E.idLiquidacion "
            "FROM PagosAlquilerPropEnc E LEFT JOIN Monedas M ON M.idMoneda = E.idMoneda "
            "WHERE E.idPago = :id AND E.idEmpresa = :idEmpresa"));
        q.Bind(QStringLiteral("id"), idPagoProp);
        SetParamEmpresa(q);
        q.Exec();
        // The query also filters by company, so another company's payment raises the same error as
        // one that does not exist.
        if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el pago al propietario %1.").arg(idPagoProp));
        const auto M = [&](int i) { return q.Valor(i).isNull() ? Currency() : Currency::FromVariant(q.Valor(i)); };
        const auto N = [&](int i) { return NVL(q.Valor(i), 0).toInt(); };
        d.idPago = idPagoProp;
        d.fecha = ComoFecha(q.Valor(0));
        d.nroRecibo = ComoTexto(q.Valor(1));
        d.mes = N(2);
        d.anio = N(3);
        d.periodo = TextoPeriodoPago(d.mes, d.anio, N(4), N(5));
        d.honorarios = M(6);
        // Provisional for a payment made by a settlement, which is worked out again once the items
        // are loaded. Otherwise 900 stored with fees of 100 gives a receipt total of 1000.
        d.pagarAProp = M(7);
        // The engine stores what the owner is paid (rents + items - fees).
        d.total = d.pagarAProp + d.honorarios;
        // With no currency name found, the record keeps its initial value.
        if (!q.Valor(8).isNull()) d.moneda = ComoTexto(q.Valor(8));
        d.detalleLibre = N(9) != 0;
        d.obs = ComoTexto(q.Valor(10));
        d.idCondIVA = ComoTexto(q.Valor(11)).trimmed();
        d.idRecaudadora = NVL(q.Valor(12), -1).toInt();
        d.idPropietario = N(13);
        // A settlement id on the payment changes what its stored total means; see the correction
        // further down.
        deLiquidacion = !q.Valor(14).isNull();
    }
    d.letraRecibo = letra;
    // The owner's name, address and tax data are read from the register at the time of printing,
    // not from the payment. Without an owner id they stay as the record starts.
    if (d.idPropietario > 0) {
        TPersona p;
        p.Cargar(d.idPropietario);
        d.propietario.Nombre = p.Nombre;
        d.propietario.Direccion = p.Direccion;
        if (p.idLocalidad > 0) d.propietario.Localidad = GetNombreLocalidad(p.idLocalidad);
        if (p.idProvincia > 0) d.propietario.Provincia = GetNombreProvincia(p.idProvincia);
        d.propietario.CUIT = p.CUIT;
        d.propietario.CondicionIva = p.idCondIVA.trimmed();
    }
    d.alquileres = AlquileresDelPago(idPagoProp);
    {
        // The item rows are joined to their header because the company filter is on the header.
        // Ordering by idDetalle keeps them in a fixed sequence.
        TConsulta q(QStringLiteral("SELECT D.descripcion, D.monto FROM PagosAlquilerPropDet D "
                                   "JOIN PagosAlquilerPropEnc E ON E.idPago = D.idPagoAlquilerProp "
                                   "WHERE D.idPagoAlquilerProp = :id AND E.idEmpresa = :idEmpresa ORDER BY D.idDetalle"));
        q.Bind(QStringLiteral("id"), idPagoProp);
        SetParamEmpresa(q);
        q.Exec();
        while (q.Next())
            d.items.push_back({ComoTexto(q.Valor(0)), q.Valor(1).isNull() ? Currency() : Currency::FromVariant(q.Valor(1))});
    }
    // Must follow the loading of the items, since TotalItems adds them up. With 1000 stored, items
    // of -150 and fees of 80, the total becomes 850 and the owner's amount 770.
    if (deLiquidacion) {
        // A settlement's invoice stores what it invoiced (its rents), not
        // what the owner is paid: the receipt's total adds its items and
        // the owner is paid that less the fees.
        d.total = d.pagarAProp + d.TotalItems();
        d.pagarAProp = d.total - d.honorarios;
    }
    // The commission the several-rents layout 1 subtracts, worked out from
    // the stored rows as the engine works it out.
    TDMPagoAPropietario motor;
    // The calls on the engine go in this order: open the payment's rents, recalculate them, then
    // read the totals.
    motor.AbrirAlquileres(idPagoProp);
    // Each rent as the engine figures it, a month paid in part from its rent
    // after discounts: what the owner was paid for it.
    motor.RecalcularAlquileres();
    // The way of working out the commission is the company's present setting, so a reprint follows
    // that setting and not one kept with the payment.
    d.totalComision = motor.GetTotalComision(ParametrosEmpresa.CalculoComisionAlq);
    d.totalAlquileresProp = motor.TotalAlquileres();
    // The rows are matched by payment id, not by position, so the two lists need not share an
    // order. A rent the engine does not have keeps its initial totalProp.
    for (TAlquilerPagadoProp &a : d.alquileres)
        for (const TFilaPagoProp &f : motor.Alquileres())
            if (f.idPago == a.idPagoAlquiler) a.totalProp = f.total;
    return d;
}
}

std::unique_ptr<TFImpresionPagoPropBase> TGeneradorReciboProp::Crear(int idFormato, const TDatosReciboProp &datos)
{
    auto r = ReciboPropietario::CrearFormatoPagoProp(idFormato, datos.UnSoloAlquiler());
    r->nombreArchivo = ReciboPropietario::NombrePdf(datos);
    // The context exists only until this method returns, so Armar has to take all it needs from
    // it. Logos are asked for through m_logos, which is what lets later receipts from this
    // generator reuse them.
    const TContextoReciboProp c(datos, [this](const QString &ruta, const QString &url) { return m_logos.Obtener(ruta, url); });
    r->Armar(c);
    return r;
}

std::unique_ptr<TFImpresionPagoPropBase> TGeneradorReciboProp::Crear(const TDatosReciboProp &datos)
{
    // The setting is read on each call, so a changed format applies from the next receipt.
    return Crear(ParametrosEmpresa.idFormatoImpPagoProp, datos);
}

std::vector<TDocumentoImp> TGeneradorReciboProp::Impresiones(TFImpresionPagoPropBase &layout, bool conCopias, bool unSoloAlquiler)
{
    std::vector<TDocumentoImp> r;
    // A one-rent page ignores the request for copies and goes out once through Imprimir, the same
    // as a print without copies.
    if (!conCopias || ReciboPropietario::EsDeUnSoloAlquiler(layout.Formato(), unSoloAlquiler)) {
        r.push_back(layout.Imprimir());
        return r;
    }
    // With CantCopiasReciboProp at 2 the result is three documents: the original and two
    // duplicates. At 0 it is the original alone.
    r.push_back(layout.ImprimirOriginal());
    for (int i = 0; i < ParametrosEmpresa.CantCopiasReciboProp; ++i) r.push_back(layout.ImprimirDuplicado());
    return r;
}
