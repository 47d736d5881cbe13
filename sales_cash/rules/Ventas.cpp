/*
 * Builds the query of the sales list, derives the state text, colour and permitted actions of a
 * row, and carries out the actions that change a sale's standing. The list pairs SQLListado with
 * Parametros, whose keys must match the names in the SQL. Each write action opens a transaction,
 * calls Leer to make sure the sale belongs to the session's company, runs its statements and
 * confirms at the end. Deleting, cancelling and re-enabling also move the property between sold
 * and available, while cancelling a deed leaves the property alone.
 */
#include "sales_cash/rules/Ventas.h"
#include "sales_cash/rules/SaldosVentas.h"
#include "sales_cash/rules/VentaABM.h"
#include "clients/rules/Inmueble.h"
#include "clients/rules/InmueblesABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DineroSql.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
#include "session/Globales.h"

namespace {
int Empresa() { return Sesion::UsuarioActual.idEmpresa; }

// What the write actions need to know of a sale before changing it; idInmueble 0 means it has no
// property, and the property steps are then skipped.
struct TVenta {
    int idInmueble = 0;
    bool cancelada = false;
};
// Doubles as the ownership check: a sale of another company gives no row and raises. NULL columns
// read as property 0 and not cancelled.
TVenta Leer(int idVenta)
{
    TConsulta q(QStringLiteral("SELECT idInmueble, cancelado FROM Ventas WHERE idVenta = :v AND idEmpresa = :e"));
    q.Bind(QStringLiteral("v"), idVenta).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la venta %1.").arg(idVenta));
    return {NVL(q.Valor(0), 0).toInt(), ComoBool(NVL(q.Valor(1), false))};
}

// Runs one statement whose sole parameter is :v. The statements passed in carry no company
// condition, so Leer has to have accepted the sale first.
void Ejecutar(const QString &sql, int idVenta)
{
    TConsulta(sql).Bind(QStringLiteral("v"), idVenta).Exec();
}
}

// Assembles the text from one grouped subquery and several optional conditions. Payments are
// grouped per instalment before the join, otherwise an instalment of 100 with two payments would
// be summed as 200. The text ends in "AND", the search placeholder and the ORDER BY, so whatever
// replaces the placeholder must be a complete condition.
QString Ventas::SQLListado(bool soloConSaldo)
{
    // One pass over the company's instalments, with their payments on account
    // grouped once: the sums of the balance expression's terms per sale, so
    // the balance is the same sum V_SaldosVentas holds without a second pass.
    const QString montos = QStringLiteral(
        "SELECT F.idVenta, SUM(%1) AS monto, SUM(%2) AS pagado, SUM(COALESCE(P.aCuenta, 0)) AS aCuenta, "
        "SUM(COALESCE(P.mora, 0)) AS mora, SUM(CASE WHEN F.fechapago IS NULL THEN 1 ELSE 0 END) AS pendientes "
        "FROM FormasDePagoVentas F LEFT JOIN (%3) P ON P.idPagoVenta = F.idFormaDePago "
        "WHERE F.idEmpresa = :idEmpresa GROUP BY F.idVenta")
        .arg(DineroSql::EscaladoONulo(QStringLiteral("F.monto")), DineroSql::EscaladoONulo(QStringLiteral("F.pagado")),
             SaldosVentas::SQLPagosAgrupados(QStringLiteral("idEmpresa = :idEmpresa")));
    // For instalments of 1000, with 300 paid, 200 on account and 50 of mora, this gives 1000 - 300
    // - 200 + 50 = 550. A sale without instalments has no row in C, and the COALESCEs make its
    // balance 0, so soloConSaldo leaves it out.
    const QString saldo = QStringLiteral("(COALESCE(C.monto, 0) - COALESCE(C.pagado, 0) - COALESCE(C.aCuenta, 0) + COALESCE(C.mora, 0))");
    // The currency and price filters look at the property's operation rows
    // through EXISTS, so a property with several operations lists its sale
    // once.
    const QString operacion = QStringLiteral(
        "(:idOperacion = -1 OR EXISTS (SELECT 1 FROM OperacionesDeInmueble O WHERE O.idInmueble = V.idInmueble "
        "AND ((:idOperacion = -2 AND O.idOperacion IN (2, 3, 9)) OR O.idOperacion = :idOperacion)))");
    // Currency and price are tested inside one EXISTS, so a single operation row has to meet both.
    // A property priced 50 in currency 1 and 500 in currency 2 is not found by currency 1 with a
    // range of 400 to 600. With neither filter set the lookup is bypassed, so properties without
    // operation rows are still listed.
    const QString monedaYPrecio = QStringLiteral(
        "((:idMoneda = -1 AND :rangoDePrecios = 0) OR EXISTS (SELECT 1 FROM OperacionesDeInmueble O WHERE O.idInmueble = V.idInmueble "
        "AND (:idOperacion < 0 OR O.idOperacion = :idOperacion) AND (:idOperacion <> -2 OR O.idOperacion IN (2, 3, 9)) "
        "AND (:idMoneda = -1 OR O.idMoneda = :idMoneda) "
        "AND (:rangoDePrecios = 0 OR (O.precio >= :precioDesde AND O.precio <= :precioHasta))))");
    // The CASE must keep the same order and wording as Estado. The seven pieces go in through one
    // arg call, which replaces them in a single pass, so a percent sign inside an inserted piece
    // is not taken for a placeholder. Property and buyer are inner joins: a sale lacking either
    // row is not listed.
    return QStringLiteral(
               "SELECT V.idVenta, V.cancelado, V.idInmueble, V.fecha, I.codigo, TI.Nombre AS TipoInmueble, V.descripcionInternaInmueble, "
               "PC.Nombre AS NuevoPropietario, PC.Telefonos, V.montoTotalVenta AS MontoOriginal, %1 AS MontoTotal, %2 AS TotalPagado, "
               "%6 AS Saldo, M.Nombre AS Moneda, V.idEscriturizacion, "
               "CASE WHEN COALESCE(V.cancelado, 0) <> 0 THEN 'Venta Cancelada' "
               "WHEN V.idEscriturizacion IS NULL THEN 'Pendiente de Escriturización' "
               "WHEN COALESCE(C.pendientes, 0) > 0 THEN 'Con pagos pendientes' ELSE 'Finalizada' END AS Estado "
               "FROM Ventas V JOIN Inmuebles I ON I.idInmueble = V.idInmueble "
               "LEFT JOIN TiposDeInmuebles TI ON TI.idTipo = I.idTipoInmueble "
               "JOIN Personas PC ON PC.idPersona = V.idComprador "
               "LEFT JOIN Monedas M ON M.idMoneda = V.idMoneda "
               "LEFT JOIN (%3) C ON C.idVenta = V.idVenta "
               "WHERE V.idEmpresa = :idEmpresa%7 "
               "AND (:verCanceladas = 1 OR COALESCE(V.cancelado, 0) = 0) "
               "AND (:idTipoInmueble = -1 OR I.idTipoInmueble = :idTipoInmueble) AND (:idPais = -1 OR I.idPais = :idPais) "
               "AND (:idProvincia = -1 OR I.idProvincia = :idProvincia) AND (:idLocalidad = -1 OR I.idLocalidad = :idLocalidad) "
               "AND (:idPropietario = -1 OR I.idPropietario = :idPropietario) AND (:idEstado = -1 OR I.idEstado = :idEstado) "
               "AND (:cantDormitorios = -1 OR I.cantDormitorios = :cantDormitorios) AND %4 AND %5 AND ")
               .arg(DineroSql::ComoDinero(QStringLiteral("COALESCE(C.monto, 0)")),
                    DineroSql::ComoDinero(QStringLiteral("COALESCE(C.pagado, 0) + COALESCE(C.aCuenta, 0)")), montos, operacion,
                    monedaYPrecio, DineroSql::ComoDinero(saldo),
                    // The box shapes the text rather than a bound flag: the server then
                    // plans the filter it really runs.
                    soloConSaldo ? QStringLiteral(" AND %1 > 0").arg(saldo) : QString()) +
           TPlantillaSQL::Marcador + QStringLiteral(" ORDER BY V.fecha DESC, V.idVenta DESC");
}

// The flags travel as 1 or 0 because the SQL compares them with numbers. The two price limits are
// supplied even when the range is off, as the text names them regardless.
QVariantMap Ventas::Parametros(bool verCanceladas, const TFiltrosInmuebles &f)
{
    return {{QStringLiteral("verCanceladas"), verCanceladas ? 1 : 0},
            {QStringLiteral("idTipoInmueble"), f.idTipoInmueble},
            {QStringLiteral("idPais"), f.idPais},
            {QStringLiteral("idProvincia"), f.idProvincia},
            {QStringLiteral("idLocalidad"), f.idLocalidad},
            {QStringLiteral("idPropietario"), f.idPropietario},
            {QStringLiteral("idEstado"), f.idEstado},
            {QStringLiteral("cantDormitorios"), f.cantDormitorios},
            {QStringLiteral("idOperacion"), f.idOperacion},
            {QStringLiteral("idMoneda"), f.idMoneda},
            {QStringLiteral("rangoDePrecios"), f.rangoDePrecios ? 1 : 0},
            {QStringLiteral("precioDesde"), f.precioDesde.ToVariant()},
            {QStringLiteral("precioHasta"), f.precioHasta.ToVariant()}};
}

// With -1 in both fields the state and operation conditions hold for each row; the other fields
// keep the record's own defaults.
TFiltrosInmuebles Ventas::FiltroInicial()
{
    TFiltrosInmuebles f;
    f.idEstado = -1;
    f.idOperacion = -1;
    return f;
}

// The first match wins, so a cancelled sale with a deed still reads as cancelled, and unpaid
// instalments are mentioned only once there is a deed.
QString Ventas::Estado(bool cancelada, bool conEscritura, bool conPagosPendientes)
{
    if (cancelada) return QStringLiteral("Venta Cancelada");
    if (!conEscritura) return QStringLiteral("Pendiente de Escriturización");
    if (conPagosPendientes) return QStringLiteral("Con pagos pendientes");
    return QStringLiteral("Finalizada");
}

// The balance is looked at before the cancellation: a cancelled sale that owes nothing, or was
// overpaid, is green. With 100 still owed it is red if cancelled and black if in force.
Ventas::TColor Ventas::Color(bool cancelada, Currency saldo)
{
    if (saldo <= Currency()) return TColor::Verde;
    return cancelada ? TColor::Rojo : TColor::Negro;
}

// Without a row everything stays false. The two deed actions exclude each other, and a cancelled
// sale, with or without a deed, offers nothing but re-enabling.
Ventas::TAcciones Ventas::Acciones(bool hayFila, bool cancelada, bool conEscritura)
{
    TAcciones a;
    if (!hayFila) return a;
    a.verEscritura = conEscritura && !cancelada;
    a.asentarEscritura = !conEscritura && !cancelada;
    a.escrituracion = a.modificar = a.eliminar = a.cancelar = !cancelada;
    a.rehabilitar = cancelada;
    return a;
}

QString Ventas::MensajeNoModificable()
{
    return QStringLiteral("La venta fué efectivizada( se completó la escriturización ), NO se puede modificar");
}

QString Ventas::PreguntaEliminar(const QString &comprador)
{
    return QStringLiteral("¿Confirma que desea ELIMINAR la venta del comprador ") + comprador + QStringLiteral(" ?");
}

// Works from the dependent rows towards the sale, since several deletes find their rows through a
// table that is emptied just after them.
void Ventas::Eliminar(int idVenta)
{
    TTransaccion t;
    // Read up front because the property's id is gone once the sale is deleted, and to refuse
    // another company's sale before any unfiltered statement runs.
    const TVenta v = Leer(idVenta);
    // Clearing the link makes the reservation usable again: CargarDesdeReserva and Guardar accept
    // only one without a sale.
    Ejecutar(QStringLiteral("UPDATE ReservasDeVenta SET idVenta = NULL WHERE idVenta = :v"), idVenta);
    // The detail lines are located through AjustesPrecioVenta, so they must go before the
    // adjustments do. The payments on account depend on the instalments in the same way.
    Ejecutar(QStringLiteral("DELETE FROM AjustesPrecioVentaDet WHERE idAjuste IN (SELECT idAjuste FROM AjustesPrecioVenta WHERE idVenta = :v)"),
             idVenta);
    Ejecutar(QStringLiteral("DELETE FROM AjustesPrecioVenta WHERE idVenta = :v"), idVenta);
    Ejecutar(QStringLiteral("DELETE FROM PagosACuentaDePagoVenta WHERE idPagoVenta IN "
                            "(SELECT idFormaDePago FROM FormasDePagoVentas WHERE idVenta = :v)"), idVenta);
    Ejecutar(QStringLiteral("DELETE FROM FormasDePagoVentas WHERE idVenta = :v"), idVenta);
    Ejecutar(QStringLiteral("DELETE FROM EscriturizacionesVentas WHERE idVenta = :v"), idVenta);
    TConsulta d(QStringLiteral("DELETE FROM Ventas WHERE idVenta = :v AND idEmpresa = :e"));
    d.Bind(QStringLiteral("v"), idVenta).Bind(QStringLiteral("e"), Empresa()).Exec();
    // Applies only if the property is marked sold; one that has since moved to another state keeps
    // it.
    if (v.idInmueble > 0)
        CambiarEstadoInmuebleSi(v.idInmueble, {Sesion::EstadosInmueble.Vendido}, Sesion::EstadosInmueble.Disponible);
    t.Confirmar();
}

// Leer separates an unknown sale from one already cancelled, so each case raises its own message.
void Ventas::Cancelar(int idVenta, const QDate &fecha, const QString &motivo)
{
    TTransaccion t;
    const TVenta v = Leer(idVenta);
    // Requiring a sale still in force means a second cancellation matches no row and cannot
    // overwrite the first date and reason.
    TConsulta q(QStringLiteral("UPDATE Ventas SET cancelado = 1, fechaCancelacion = :f, motivoCancelacion = :m "
                               "WHERE idVenta = :v AND idEmpresa = :e AND COALESCE(cancelado, 0) = 0"));
    // A missing or invalid date is replaced by today, so a cancelled sale has a cancellation date.
    q.Bind(QStringLiteral("f"), fecha.isValid() ? QVariant(fecha) : QVariant(QDate::currentDate()))
        .Bind(QStringLiteral("m"), motivo).Bind(QStringLiteral("v"), idVenta).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("La venta ya fue cancelada."));
    if (v.idInmueble > 0)
        CambiarEstadoInmuebleSi(v.idInmueble, {Sesion::EstadosInmueble.Vendido}, Sesion::EstadosInmueble.Disponible);
    t.Confirmar();
}

QString Ventas::PreguntaRehabilitar() { return QStringLiteral("¿ Realmente desea RE HABILITAR la venta ?"); }

QString Ventas::MensajeRehabilitarConOtraVenta()
{
    return QStringLiteral("No se puede re habilitar la venta: el inmueble tiene otra venta vigente sin finalizar.");
}

// The check for another unfinished sale must come after the property is locked and before the flag
// changes; otherwise a new sale could slip in between. The sale's own id is passed so that the
// question concerns the others.
void Ventas::Rehabilitar(int idVenta)
{
    TTransaccion t;
    const TVenta v = Leer(idVenta);
    // With the property's row held, as a new sale checks it.
    if (v.idInmueble > 0) {
        BloquearInmueble(v.idInmueble);
        if (InmueblesABM::TieneVentasSinFinalizar(v.idInmueble, idVenta)) throw EZupel(MensajeRehabilitarConOtraVenta());
    }
    // fechaCancelacion receives the day of re-enabling, so a date in that column does not tell
    // that a sale is cancelled; cancelado does.
    TConsulta q(QStringLiteral("UPDATE Ventas SET cancelado = 0, fechaCancelacion = :f, motivoCancelacion = '' "
                               "WHERE idVenta = :v AND idEmpresa = :e"));
    q.Bind(QStringLiteral("f"), QDate::currentDate()).Bind(QStringLiteral("v"), idVenta).Bind(QStringLiteral("e"), Empresa()).Exec();
    // A property that is not available at this moment, for instance one reserved for another
    // buyer, is not turned into sold.
    if (v.idInmueble > 0)
        CambiarEstadoInmuebleSi(v.idInmueble, {Sesion::EstadosInmueble.Disponible}, Sesion::EstadosInmueble.Vendido);
    t.Confirmar();
}

QString Ventas::PreguntaCancelarEscritura() { return QStringLiteral("¿ Realmente desea CANCELAR la escriturización de la venta ?"); }

// Leer is called for its check alone and its result is dropped. Afterwards the sale shows as
// pending a deed again, and a new one can be recorded.
void Ventas::CancelarEscrituracion(int idVenta)
{
    TTransaccion t;
    Leer(idVenta);
    // The link is cleared before the deed rows go, so at no step does the sale point to a deleted
    // deed.
    Ejecutar(QStringLiteral("UPDATE Ventas SET idEscriturizacion = NULL WHERE idVenta = :v"), idVenta);
    Ejecutar(QStringLiteral("DELETE FROM EscriturizacionesVentas WHERE idVenta = :v"), idVenta);
    t.Confirmar();
}
