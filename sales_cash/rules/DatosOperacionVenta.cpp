/*
 * Moves the deal data shared by reservations and sales between a query row and its struct, and
 * from the struct to bind values. Leer overwrites every field of the struct from the row the query
 * stands on; Valores builds the map an insert or update binds. The two mirror each other except
 * for the property's code, which is read for showing and never bound. An absent person, currency
 * or entity is 0 in the struct and null when bound, and Id makes that change.
 */
#include "sales_cash/rules/DatosOperacionVenta.h"
#include "base/Funciones.h"
#include "db/Consulta.h"

void DatosOperacionVenta::Leer(TDatosOperacionVenta &d, const TConsulta &q)
{
    // Names are looked up without regard to case (the server folds them).
    const auto v = [&](const char *c) { return q.Valor(QString::fromLatin1(c)); };
    // A null id or deed term becomes 0 here, the value the struct uses for none.
    const auto entero = [&](const char *c) { return NVL(v(c), 0).toInt(); };
    d.idInmueble = entero("idInmueble");
    d.codigoInmueble = ComoTexto(v("codigoInmueble"));
    d.descripcionInmueble = ComoTexto(v("descripcionInternaInmueble"));
    d.propietarioAlaFecha = ComoTexto(v("propietarioAlaFecha"));
    d.idComprador = entero("idComprador");
    d.idMartillero = entero("idMartillero");
    d.idEscribano = entero("idEscribano");
    d.idMonedaSenia = entero("idMonedaSenia");
    d.montoTotalVenta = Currency::FromVariant(v("montoTotalVenta"));
    d.idMoneda = entero("idMoneda");
    d.porcComisionInmo = Currency::FromVariant(v("porcComisionInmo"));
    d.ajusteComision = Currency::FromVariant(v("ajusteComision"));
    d.obsOperacion = ComoTexto(v("obsOperacion"));
    d.plazoEscriturizacionDesde = entero("plazoEscriturizacionDesde");
    d.plazoEscriturizacionHasta = entero("plazoEscriturizacionHasta");
    d.idRecaudadora = entero("idRecaudadora");
}

// The null keeps the int type, so the parameter is still bound as an integer: 7 gives 7, while 0
// and -1 give null.
QVariant DatosOperacionVenta::Id(int id) { return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>()); }

QVariantMap DatosOperacionVenta::Valores(const TDatosOperacionVenta &d, int largoObsOperacion)
{
    // The property's id is bound as it stands, without passing through Id, so a 0 would go as 0
    // and not as null. Amounts go through ToVariant, the counterpart of the FromVariant used in
    // Leer.
    return {{QStringLiteral("idInmueble"), d.idInmueble},
            {QStringLiteral("idComprador"), Id(d.idComprador)},
            {QStringLiteral("idMartillero"), Id(d.idMartillero)},
            {QStringLiteral("idEscribano"), Id(d.idEscribano)},
            {QStringLiteral("descripcionInternaInmueble"), d.descripcionInmueble.left(100)},
            {QStringLiteral("propietarioAlaFecha"), d.propietarioAlaFecha.left(50)},
            {QStringLiteral("idMonedaSenia"), Id(d.idMonedaSenia)},
            {QStringLiteral("montoTotalVenta"), d.montoTotalVenta.ToVariant()},
            {QStringLiteral("idMoneda"), Id(d.idMoneda)},
            {QStringLiteral("porcComisionInmo"), d.porcComisionInmo.ToVariant()},
            {QStringLiteral("ajusteComision"), d.ajusteComision.ToVariant()},
            {QStringLiteral("obsOperacion"), largoObsOperacion < 0 ? d.obsOperacion : d.obsOperacion.left(largoObsOperacion)},
            {QStringLiteral("plazoEscriturizacionDesde"), d.plazoEscriturizacionDesde},
            {QStringLiteral("plazoEscriturizacionHasta"), d.plazoEscriturizacionHasta},
            {QStringLiteral("idRecaudadora"), Id(d.idRecaudadora)}};
}
