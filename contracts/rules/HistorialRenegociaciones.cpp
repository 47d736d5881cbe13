/*
 * Works out the commission and billable figures of a rental contract, lists its superseded terms
 * and replaces the terms in force. The current figures come from the loaded contract; the past
 * ones come from history rows run through MontoComision and MontoAFacturar. A renegotiation saves
 * the rent operation's terms as a history row and then writes the new terms to both the contract
 * and that operation, so the next renegotiation finds them there as the ones to keep. Refusals are
 * raised as EZupel before the transaction opens.
 */
#include "contracts/rules/HistorialRenegociaciones.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "db/Consulta.h"
#include "db/Transaccion.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include <QSqlRecord>

namespace H = HistorialRenegociaciones;

Currency H::MontoComision(Currency precio, Currency porcComision, Currency ajuste)
{
    // The adjustment is a flat amount added after the percentage, so it does not scale with the
    // price: 1000 at 5 % with an adjustment of -10 gives 50 - 10 = 40.
    return Currency::Porcentaje(precio, porcComision) + ajuste;
}

Currency H::MontoAFacturar(Currency precio, Currency porcFacturable, Currency tope, Currency ajuste)
{
    // A cap of 0 means no cap; without the first test it would replace every positive price. Price
    // 1000, cap 800, 50 % and adjustment 20 give 400 + 20 = 420, while a price of 700 stays the
    // base and gives 370.
    const Currency base = (tope > Currency() && precio > tope) ? tope : precio;
    return Currency::Porcentaje(base, porcFacturable) + ajuste;
}

H::TTerminosActuales H::TerminosActuales(const TAlquiler &alquiler, bool aplicaTope)
{
    TTerminosActuales t;
    t.montoAlquiler = alquiler.GetMontoAlquilerActual();
    t.moneda = alquiler.GetMoneda();
    t.porcComision = alquiler.GetPorcComisionInmo();
    t.porcFacturable = alquiler.GetPorcComisionFacturable();
    t.ajuste = alquiler.GetAjusteComision();
    t.montoComision = Currency::Porcentaje(t.montoAlquiler, t.porcComision);
    t.totalComision = t.montoComision + t.ajuste;
    if (aplicaTope) {
        const Currency tope = alquiler.GetTopeFacturableDelMes(alquiler.GetProximoNroPago(false));
        // The comparison is strict: a cap equal to the rent changes nothing, so it is not shown
        // and t.tope keeps its default.
        t.muestraTope = tope > Currency() && tope < t.montoAlquiler;
        if (t.muestraTope) t.tope = tope;
    }
    // Unlike the total of a history row, this amount leaves the adjustment out: rent 1000, cap 800
    // and 50 % give 400 whatever t.ajuste holds.
    t.montoAFacturar = Currency::Porcentaje(t.muestraTope ? t.tope : t.montoAlquiler, t.porcFacturable);
    return t;
}

QList<H::TFilaHistorial> H::Historial(int idAlquiler)
{
    // The LEFT JOIN keeps rows without a matching currency, and the id settles the order of rows
    // that share a date.
    TConsulta q(QStringLiteral(
        "SELECT H.idRenegociacion, H.fecha, H.precio, M.Nombre AS Moneda, H.porcComisionInmo, H.porcComisionFacturable, "
        "H.ajuste, H.topeFacturable, H.obs FROM HistorialRenegociaciones H LEFT JOIN Monedas M ON M.idMoneda = H.idMoneda "
        "WHERE H.idAlquiler = :id ORDER BY H.fecha DESC, H.idRenegociacion DESC"));
    q.Bind(QStringLiteral("id"), idAlquiler).Exec();
    QList<TFilaHistorial> filas;
    while (q.Next()) {
        TFilaHistorial f;
        // Columns are read by position, so the SELECT list and these indexes must change together.
        f.idRenegociacion = q.Valor(0).toInt();
        f.fecha = ComoFecha(q.Valor(1));
        // A missing figure counts as 0, as the amounts have always been shown.
        f.precio = Currency::FromVariant(q.Valor(2));
        f.moneda = ComoTexto(q.Valor(3));
        f.porcComision = Currency::FromVariant(q.Valor(4));
        f.porcFacturable = Currency::FromVariant(q.Valor(5));
        f.ajuste = Currency::FromVariant(q.Valor(6));
        f.tope = Currency::FromVariant(q.Valor(7));
        f.obs = ComoTexto(q.Valor(8));
        // Both totals use the figures stored in the row, so they do not move when the terms in
        // force change.
        f.totalComision = MontoComision(f.precio, f.porcComision, f.ajuste);
        f.totalAFacturar = MontoAFacturar(f.precio, f.porcFacturable, f.tope, f.ajuste);
        filas << f;
    }
    return filas;
}

void H::Renegociar(const TAlquiler &alquiler, const TNegociacion &n, bool aplicaTope)
{
    if (!EsAlquilerActivo(alquiler.idAlquiler))
        throw EZupel(QStringLiteral("Solo se puede renegociar un contrato activo."));
    const TInmueble &inmueble = alquiler.Inmueble;
    if (!inmueble.TieneOperacion(int(TIdOperacion::Alquiler)))
        throw EZupel(QStringLiteral("El inmueble %1 no tiene la operación de alquiler.").arg(inmueble.Codigo));
    // A type without the cap gets none, so no later reader can apply a cap
    // the dialog never showed.
    const Currency tope = aplicaTope ? n.tope : Currency();
    TTransaccion t;
    // Taken ahead of the updates below, so the history row gets the terms being replaced and not
    // the new ones.
    const TOperacion anterior = inmueble.GetOperacionAlquiler();
    TConsulta h(QStringLiteral(
        "INSERT INTO HistorialRenegociaciones (idAlquiler, fecha, precio, idMoneda, porcComisionInmo, porcComisionFacturable, "
        "topeFacturable, ajuste, obs) VALUES (:id, :fecha, :precio, :moneda, :comision, :facturable, :tope, :ajuste, :obs) "
        "RETURNING idRenegociacion"));
    // Only the date comes from the new negotiation; the other terms are those of the old
    // operation. A currency id of 0 or less is stored as null, which the join in Historial
    // accepts.
    h.Bind(QStringLiteral("id"), alquiler.idAlquiler)
        .Bind(QStringLiteral("fecha"), FechaParaBD(n.fecha))
        .Bind(QStringLiteral("precio"), anterior.precio.ToVariant())
        .Bind(QStringLiteral("moneda"), anterior.idMoneda > 0 ? QVariant(anterior.idMoneda) : QVariant())
        .Bind(QStringLiteral("comision"), anterior.porcComisionInmo.ToVariant())
        .Bind(QStringLiteral("facturable"), anterior.porcComisionFacturable.ToVariant())
        .Bind(QStringLiteral("tope"), anterior.topeFacturable.ToVariant())
        .Bind(QStringLiteral("ajuste"), anterior.ajuste.ToVariant())
        .Bind(QStringLiteral("obs"), anterior.Obs);
    h.InsertarDevolviendo();
    const QList<QPair<QString, QVariant>> valores{
        {QStringLiteral("precio"), n.precio.ToVariant()},      {QStringLiteral("moneda"), n.idMoneda},
        {QStringLiteral("comision"), n.porcComision.ToVariant()}, {QStringLiteral("ajuste"), n.ajuste.ToVariant()},
        {QStringLiteral("obs"), n.obs},                        {QStringLiteral("tope"), tope.ToVariant()},
        {QStringLiteral("facturable"), n.porcFacturable.ToVariant()}};
    // Appends to a copy, so the :id of the first update does not reach the second, which is keyed
    // by :inmueble instead.
    auto con = [&valores](const QString &nombre, const QVariant &valor) {
        auto v = valores;
        v.append({nombre, valor});
        return v;
    };
    EjecutarSQL(QStringLiteral("UPDATE Alquileres SET montoAlquiler = :precio, idMoneda = :moneda, porcComisionInmo = :comision, "
                               "ajusteComision = :ajuste, obsOperacion = :obs, topeFacturable = :tope, "
                               "porcComisionFacturable = :facturable WHERE idAlquiler = :id"),
                con(QStringLiteral("id"), alquiler.idAlquiler));
    EjecutarSQL(QStringLiteral("UPDATE OperacionesDeInmueble SET precio = :precio, idMoneda = :moneda, porcComisionInmo = :comision, "
                               "ajuste = :ajuste, obs = :obs, topeFacturable = :tope, porcComisionFacturable = :facturable "
                               "WHERE idInmueble = :inmueble AND idOperacion = 1"),
                con(QStringLiteral("inmueble"), inmueble.idInmueble));
    // An exception in any statement above skips this call, so the history row and the two updates
    // are kept together or not at all.
    t.Confirmar();
}

void H::EliminarNegociacion(int idRenegociacion)
{
    EjecutarSQL(QStringLiteral("DELETE FROM HistorialRenegociaciones WHERE idRenegociacion = :id"),
                {{QStringLiteral("id"), idRenegociacion}});
}
