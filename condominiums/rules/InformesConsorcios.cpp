/*
 * Builds the SQL behind two searchable condominium reports and works out a third, the debts, row
 * by row. The settlement and collection statements are only text here: a search template fills the
 * marker left in each WHERE, and the caller gives the named parameters. The debt report runs its
 * own statement and passes each charge through the shared balance rule, because the amount owed
 * depends on the date asked for. All three take a condominium id or the value for all, and the
 * condominium parameter appears in the text only when one is chosen, so whoever binds must follow
 * the same test.
 */
#include "condominiums/rules/InformesConsorcios.h"
#include "condominiums/rules/SaldoCargoUF.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/ErrorBD.h"
#include "db/DineroSql.h"
#include "session/Globales.h"
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Read from the session on each call, so a query takes the company of the user logged in at that
// moment.
int Empresa() { return Sesion::UsuarioActual.idEmpresa; }
}

QList<InformesConsorcios::TOpcionConsorcio> InformesConsorcios::OpcionesConsorcio()
{
    // The blank entry and the "all" entry carry the same id, so a selector left blank reads as all
    // condominiums.
    QList<TOpcionConsorcio> r{{QString(), Todos}, {QStringLiteral("-- TODOS LOS CONSORCIOS --"), Todos}};
    // The id breaks ties between condominiums of the same name, which keeps the list in a stable
    // order.
    TConsulta q(QStringLiteral("SELECT idConsorcio, nombre FROM CO_Consorcios WHERE idEmpresa = :e ORDER BY nombre, idConsorcio"));
    q.Bind(QStringLiteral("e"), Empresa()).Exec();
    while (q.Next()) r.append({ComoTexto(q.Valor(1)), q.Valor(0).toInt()});
    return r;
}

// ---- Settlements

QString LiquidacionesConsorcios::SQL(int idConsorcio)
{
    // With all condominiums the filter is empty and the text has no :idConsorcio. The filter ends
    // in a space because the next piece starts directly with AND. The search marker stands as a
    // condition of its own, so whatever replaces it must be a valid boolean expression.
    return QStringLiteral("SELECT L.idLiquidacion, L.idConsorcio, L.fecha, L.mes, L.anio, C.nombre AS nombreConsorcio, "
                          "C.direccion AS direccionConsorcio, L.fecInicioGastos, L.fecFinGastos FROM CO_Liquidaciones L "
                          "JOIN CO_Consorcios C ON C.idConsorcio = L.idConsorcio WHERE L.idEmpresa = :idEmpresa AND L.anio = :anio %1"
                          "AND %2 ORDER BY L.anio DESC, L.mes DESC, L.fecha DESC, L.idLiquidacion DESC")
        .arg(idConsorcio == InformesConsorcios::Todos ? QString() : QStringLiteral("AND L.idConsorcio = :idConsorcio "),
             TPlantillaSQL::Marcador);
}
QStringList LiquidacionesConsorcios::CamposBusqueda() { return {QStringLiteral("C.Nombre")}; }
QStringList LiquidacionesConsorcios::DescripcionesBusqueda() { return {QStringLiteral("Consorcio")}; }

// ---- Collections

QString DetallePagosConsorcios::SQL(int idConsorcio)
{
    // Both halves of the union name the condominium table C, so this one condition fits each of
    // them; the placeholder occurs twice and both are replaced.
    const QString uno = idConsorcio == InformesConsorcios::Todos ? QString() : QStringLiteral(" AND C.idConsorcio = :idConsorcio");
    // UNION ALL keeps equal rows, so two identical payments on the same day both count. The
    // credits have no unit, receipt or interest: they fill those columns with fixed values and put
    // their amount in total, leaving monto at 0. A credit of 500 thus shows monto 0 and total 500.
    // Both date limits are inclusive, and the left joins keep rows whose person is not found.
    return QStringLiteral(
               "SELECT X.* FROM (SELECT P.fecha, C.nombre AS consorcio, U.ubicacion, U.idUnidadFuncional, PE.Nombre AS propietario, "
               "U.idPropietario, M.concepto, P.monto, P.intereses, P.total, P.nroRecibo FROM CO_PagosMovimiento P "
               "JOIN CO_Movimientos M ON M.idMovimiento = P.idMovimiento "
               "JOIN CO_UnidadFuncional U ON U.idUnidadFuncional = M.idUnidadFuncional "
               "JOIN CO_Consorcios C ON C.idConsorcio = U.idConsorcio LEFT JOIN Personas PE ON PE.idPersona = U.idPropietario "
               "WHERE P.idEmpresa = :idEmpresa AND P.fecha >= :FechaDesde AND P.fecha <= :FechaHasta%1 "
               "UNION ALL SELECT K.fecha, C.nombre, '', -1, PE.Nombre, K.idPersona, 'Cta Cte - ' || K.concepto, 0, 0, K.monto, NULL "
               "FROM MovimientosCtaCte K JOIN CO_Consorcios C ON C.idConsorcio = K.idConsorcio "
               "LEFT JOIN Personas PE ON PE.idPersona = K.idPersona "
               "WHERE K.idEmpresa = :idEmpresa AND K.tipo = 'E' AND K.fecha >= :FechaDesde AND K.fecha <= :FechaHasta%1) X "
               "WHERE %2 ORDER BY X.fecha, X.consorcio, X.ubicacion")
        .arg(uno, TPlantillaSQL::Marcador);
}
QStringList DetallePagosConsorcios::CamposBusqueda()
{
    // The fields are qualified with X because the search marker sits in the outer WHERE, where the
    // aliases of the inner selects are out of scope.
    return {QStringLiteral("X.propietario"), QStringLiteral("X.consorcio"), QStringLiteral("X.ubicacion"), QStringLiteral("X.nroRecibo")};
}
QStringList DetallePagosConsorcios::DescripcionesBusqueda()
{
    return {QStringLiteral("Propietario"), QStringLiteral("Consorcio"), QStringLiteral("Unidad Funcional"), QStringLiteral("Nro Recibo")};
}

Currency DetallePagosConsorcios::Total(const TPlantillaSQL &plantilla, QSqlDatabase db)
{
    // The name must be that of the union's amount column, which holds the payment's total in the
    // first half and the credit's amount in the second.
    return DineroSql::Suma(plantilla, QStringLiteral("total"), db);
}

// ---- Debts

QString DeudasDeConsorcios::Consulta(int idConsorcio)
{
    // The charge is joined by its unit as well as by its key: under the
    // shared server's row policy a join condition holding a sub-select
    // cannot look the key up in an index, and the agency's login would read
    // every charge it holds.
    return QStringLiteral("SELECT C.idConsorcio AS idCons, C.nombre AS nombreCons, L.mes AS mesLiq, L.anio AS anioLiq, "
                          "PE.Nombre AS nombreProp, U.ubicacion AS ubicUF, U.idUnidadFuncional AS idUF, %1 "
                          "FROM CO_Liquidaciones L JOIN CO_Consorcios C ON C.idConsorcio = L.idConsorcio "
                          "JOIN CO_DetalleLiquidacion D ON D.idLiquidacion = L.idLiquidacion "
                          "JOIN CO_UnidadFuncional U ON U.idUnidadFuncional = D.idUnidadFuncional "
                          "LEFT JOIN Personas PE ON PE.idPersona = D.idPropietario "
                          "LEFT JOIN CO_Movimientos M ON M.idUnidadFuncional = D.idUnidadFuncional AND M.idMovimiento = "
                          "(SELECT MAX(M2.idMovimiento) FROM CO_Movimientos M2 WHERE M2.idUnidadFuncional = D.idUnidadFuncional) "
                          "WHERE C.idEmpresa = :e%2 AND L.idLiquidacion = (SELECT MAX(L2.idLiquidacion) FROM CO_Liquidaciones L2 "
                          "WHERE L2.idConsorcio = L.idConsorcio) "
                          "ORDER BY L.anio DESC, L.mes DESC, C.idConsorcio, D.numero, D.idDetalleLiquidacion")
        .arg(SaldoCargoUF::ColumnasCargo(),
             idConsorcio == InformesConsorcios::Todos ? QString() : QStringLiteral(" AND C.idConsorcio = :c"));
}

// Runs the statement once and decides in code which units owe, since interest up to `hoy` comes
// from the balance rule and not from a stored column. Three lines, one without a charge, one
// settled and one with a balance of -1500, give analizadas 3, a single row and a total of -1500.
DeudasDeConsorcios::TInforme DeudasDeConsorcios::Calcular(int idConsorcio, const QDate &hoy, QSqlDatabase db)
{
    // The default argument is an invalid connection, which stands for the application's own; a
    // caller with its own connection passes it in.
    if (!db.isValid()) db = TDM::Conexion();
    // Each line of each condominium's latest settlement with its unit's
    // latest charge (none: the unit owes nothing).
    TConsulta q(db, Consulta(idConsorcio));
    q.Bind(QStringLiteral("e"), Empresa());
    // The statement holds :c only under this same condition, so the two tests must change
    // together.
    if (idConsorcio != InformesConsorcios::Todos) q.Bind(QStringLiteral("c"), idConsorcio);
    q.Exec();
    // Read once before the loop, so every unit is worked out under the same setting for partial
    // payments.
    const bool parciales = Sesion::ParametrosEmpresa.interesPagosparcialesCO;
    TInforme r;
    while (q.Next()) {
        // Counted before the skips below, so units that owe nothing are included.
        ++r.analizadas;
        // The left join gives a null charge for a unit that has none yet; the line is counted but
        // there is no charge to work out.
        if (q.Valor(QStringLiteral("idMovimiento")).isNull()) continue;
        const SaldoCargoUF::TCargo c = SaldoCargoUF::CargoDeConsulta(q);
        // A charge marked as settled is left out without working out its balance.
        if (c.saldado) continue;
        const Currency deuda = SaldoCargoUF::CalcularSaldoCargo(c, hoy, true, parciales).saldo;
        // Debts are negative balances, so zero and balances in the unit's favour are dropped here.
        if (deuda >= Currency()) continue;
        TFila f;
        f.idConsorcio = q.Valor(QStringLiteral("idCons")).toInt();
        f.consorcio = ComoTexto(q.Valor(QStringLiteral("nombreCons")));
        f.mes = q.Valor(QStringLiteral("mesLiq")).toInt();
        f.anio = q.Valor(QStringLiteral("anioLiq")).toInt();
        f.nombreMes = MesEnLetras(f.mes);
        f.propietario = ComoTexto(q.Valor(QStringLiteral("nombreProp")));
        f.ubicacion = ComoTexto(q.Valor(QStringLiteral("ubicUF")));
        f.idUnidadFuncional = q.Valor(QStringLiteral("idUF")).toInt();
        f.deuda = deuda;
        // Adds negative amounts, so the total is negative too, or zero when no unit owes.
        r.total += deuda;
        r.filas << f;
    }
    return r;
}

QString DeudasDeConsorcios::Pregunta()
{
    return QStringLiteral("ATENCIÓN! Analizar la dueda de cada consorcio puede demorar varios minutos.\r¿ Desea ejecutar la operación y esperar a que "
             "finalice ?");
}
