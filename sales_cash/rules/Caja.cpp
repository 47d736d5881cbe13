/*
 * Turns a filter of dates, entity and currency into the SQL of the cash lists and into their
 * totals. The Filas functions return row queries with money scaled to ten-thousandths; Lista and
 * Detalle wrap such rows into a TConsultaCaja, which pairs a list query with its sum query, while
 * PorMoneda and Escalar run them at once. Building a list and its total from the same rows keeps
 * them in step. The balance adds the cash rows of each entity to computed commissions, and TDMCaja
 * keeps the results of one opening together.
 */
#include "sales_cash/rules/Caja.h"
#include "sales_cash/rules/SaldosVentas.h"
#include "base/Reparto.h"
#include "db/Consulta.h"
#include "db/DineroSql.h"
#include "db/PlantillaSQL.h"
#include "session/Catalogos.h"
#include "session/Globales.h"
#include <QMap>
#include <algorithm>

using namespace Caja;

namespace {
int Empresa() { return Sesion::UsuarioActual.idEmpresa; }
// Esc turns a money column into its scaled form, in which the SQL adds and compares; Dinero turns
// a scaled expression back into money for the visible column. Totals are taken on the scaled side
// and read with DineroSql::Leer.
QString Esc(const QString &e) { return DineroSql::EscaladoONulo(e); }
QString Dinero(const QString &escalado) { return DineroSql::ComoDinero(escalado); }

// Runs a text binding every parameter it names from the map (the company
// always).
class TLectura {
public:
    // Runs the query at once. Only names that occur in the SQL are bound, so a shared map may hold
    // more than a query needs; a name the map lacks gets an invalid QVariant. The company is
    // inserted last and replaces any idEmpresa the caller put in.
    TLectura(const QString &sql, QVariantMap p) : m_q(sql)
    {
        p.insert(QStringLiteral("idEmpresa"), Empresa());
        for (const QString &n : TPlantillaSQL::NombresDeParametros(sql)) m_q.Bind(n, p.value(n));
        m_q.Exec();
    }
    // The reference points into this object, so the TLectura must live as long as its rows are
    // being read.
    TConsulta &q() { return m_q; }

private:
    TConsulta m_q;
};

// A date condition on a column, or nothing when the dates are not considered.
QString Rango(const QString &columna, bool considera = true)
{
    // Both ends are included. A null date fails both comparisons, so undated rows drop out as soon
    // as dates are considered.
    return considera ? QStringLiteral(" AND %1 >= :desde AND %1 <= :hasta").arg(columna) : QString();
}
// An entity condition on a column (null is -1), or nothing for every entity.
QString Entidad(const QString &columna, int idRecaudadora)
{
    // Since -1 switches the condition off, asking for -1 gives the rows of every entity; the rows
    // without an entity cannot be asked for on their own.
    return idRecaudadora == -1 ? QString() : QStringLiteral(" AND COALESCE(%1, -1) = :idRecaudadora").arg(columna);
}
// Deposited collections left out unless included.
QString Banco(const QString &columna, bool incluidos)
{
    // A null flag counts as not deposited, so such rows stay in the list either way.
    return incluidos ? QString() : QStringLiteral(" AND COALESCE(%1, 0) = 0").arg(columna);
}
// The map holds no idEmpresa: TLectura adds it when it runs a sum or total, and whoever runs the
// list text of a TConsultaCaja has to supply it as well. The -1 defaults are harmless because a
// condition that would use them is not written into the SQL.
QVariantMap Parametros(const QDate &desde, const QDate &hasta, int idRecaudadora = -1, int idMoneda = -1)
{
    return {{QStringLiteral("desde"), desde}, {QStringLiteral("hasta"), hasta},
            {QStringLiteral("idRecaudadora"), idRecaudadora}, {QStringLiteral("idMoneda"), idMoneda}};
}

// A property's short text: "(" + code (n) + "- " + folder (4, null 0) + ")".
QString CodigoYCarpeta(int largoCodigo)
{
    // The aliases I (property) and A (contract) must exist in the query that takes this text. With
    // length 4, code ABC12 and folder 123456 give "(ABC1- 1234)". The COALESCE calls matter
    // because in SQL one null operand makes the whole concatenation null.
    return QStringLiteral("'(' || SUBSTR(COALESCE(I.codigo, ''), 1, %1) || '- ' || "
                          "SUBSTR(CAST(COALESCE(A.numCarpeta, 0) AS VARCHAR(20)), 1, 4) || ')'")
        .arg(largoCodigo);
}

// The joins every tenant collection needs: contract, property, type, tenant,
// owner and the rent operation (its currency), all of which must exist.
const QString JoinsContrato = QStringLiteral(
    " JOIN Alquileres A ON A.idAlquiler = P.idAlquiler JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
    "JOIN TiposDeInmuebles TI ON TI.idTipo = I.idTipoInmueble JOIN Personas INQ ON INQ.idPersona = A.idInquilino "
    "JOIN Personas PRO ON PRO.idPersona = I.idPropietario "
    "JOIN OperacionesDeInmueble O ON O.idInmueble = I.idInmueble AND O.idOperacion = 1");

// Rows (idMoneda, e) summed per currency name, by name.
QList<TTotalMoneda> PorMoneda(const QString &filas, const QVariantMap &p)
{
    // The rows must offer the columns idMoneda and e. The LEFT JOIN keeps amounts whose currency
    // is not in Monedas; they form a group of their own with a null name. Without rows the list is
    // empty, it does not hold a zero.
    TLectura l(QStringLiteral("SELECT M.Nombre, SUM(q.e) FROM (%1) q LEFT JOIN Monedas M ON M.idMoneda = q.idMoneda "
                              "GROUP BY M.Nombre ORDER BY M.Nombre")
                   .arg(filas),
               p);
    QList<TTotalMoneda> r;
    while (l.q().Next()) r.append({l.q().Valor(0).toString(), DineroSql::Leer(l.q().Valor(1))});
    return r;
}

// Tenant collections as (idMoneda, e) rows: the paid payments and the
// payments on account of paid payments; with `columnasDeLista` also each
// row's date, property, tenant and owner.
QString FilasInquilinos(const TFiltroCaja &f, bool conPagosACuenta, bool columnasDeLista = false)
{
    // The list columns are optional because the totals need only currency and amount. Both halves
    // of the UNION get them through the same function, each with its own date column, which keeps
    // their number and order equal.
    const auto columnas = [columnasDeLista](const QString &fecha) {
        if (!columnasDeLista) return QString();
        return QStringLiteral(", %1 AS fecha, '( ' || COALESCE(I.codigo, '') || ') ' || COALESCE(TI.Nombre, '') || ' En ' || "
                              "COALESCE(I.direccion, '') AS inmueble, INQ.Nombre AS Inquilino, PRO.Nombre AS Propietario")
            .arg(fecha);
    };
    // JoinsContrato expects the alias P with an idAlquiler. Its joins are inner ones, so a payment
    // whose property lacks an operation of type 1 is left out, and a second such operation would
    // repeat the payment. The entity is the contract's, not the payment's.
    QString s = QStringLiteral("SELECT O.idMoneda, %1 AS e%5 FROM PagosAlquilerEnc P%2 WHERE P.idEmpresa = :idEmpresa AND P.pagado = 1%3%4")
                    .arg(Esc(QStringLiteral("P.aCuenta")), JoinsContrato, Rango(QStringLiteral("P.fecha")),
                         Entidad(QStringLiteral("A.idRecaudadora"), f.idRecaudadora), columnas(QStringLiteral("P.fecha")));
    // Each payment on account is dated by its own C.fecha, so it can fall in the range while the
    // payment it belongs to does not. UNION ALL is needed: a plain UNION would merge two equal
    // amounts in the same currency into one and lower the total.
    if (conPagosACuenta)
        s += QStringLiteral(" UNION ALL SELECT O.idMoneda, %1 AS e%5 FROM PagosACuentaDePagoAlquiler C "
                            "JOIN PagosAlquilerEnc P ON P.idPago = C.idPagoAlquiler AND P.pagado = 1%2 "
                            "WHERE C.idEmpresa = :idEmpresa%3%4")
                 .arg(Esc(QStringLiteral("C.aCuenta")), JoinsContrato, Rango(QStringLiteral("C.fecha")),
                      Entidad(QStringLiteral("A.idRecaudadora"), f.idRecaudadora), columnas(QStringLiteral("C.fecha")));
    return s;
}

QString FilasCtaCte(QChar tipo, bool negativo)
{
    // `tipo` goes into the SQL as text and not as a parameter; the callers here pass E or S. There
    // is no entity condition, so these movements count in full whichever entity is chosen.
    return QStringLiteral("SELECT idMoneda, %1%2 AS e FROM MovimientosCtaCte WHERE idEmpresa = :idEmpresa AND tipo = '%3'%4")
        .arg(negativo ? QStringLiteral("-") : QString(), Esc(QStringLiteral("monto")), QString(tipo), Rango(QStringLiteral("fecha")));
}

// Owner payouts as (idMoneda, e) rows: what left for the owner (the total
// less the agency's fees), negative where it leaves the cash; with
// `columnasDeLista` also the payment, its date and its owner.
QString FilasPagosPropietarios(const TFiltroCaja &f, bool negativo = true, bool columnasDeLista = false)
{
    // With a total of 1000 and fees of 100, e is -900, or 900 when `negativo` is false. The minus
    // stands before the bracket, so it covers the whole difference.
    return QStringLiteral("SELECT PP.idMoneda, %1(%2 - %3) AS e%6 FROM PagosAlquilerPropEnc PP WHERE PP.idEmpresa = :idEmpresa%4%5")
        .arg(negativo ? QStringLiteral("-") : QString(), Esc(QStringLiteral("PP.total")), Esc(QStringLiteral("PP.honorariosInmo")),
             Rango(QStringLiteral("PP.fecha")), Entidad(QStringLiteral("PP.idRecaudadora"), f.idRecaudadora),
             columnasDeLista ? QStringLiteral(", PP.idPago AS idpago, PP.fecha AS fecha, PP.idPropietario AS idPropietario") : QString());
}
// Owner settlements' totals, negative, counted in currency 1 (no entity filter).
QString FilasLiquidaciones()
{
    // The literal 1 gives these rows the idMoneda that PorMoneda groups by.
    return QStringLiteral("SELECT 1 AS idMoneda, -%1 AS e FROM LiquidacionesPropietarios L WHERE L.idEmpresa = :idEmpresa%2")
        .arg(Esc(QStringLiteral("L.total")), Rango(QStringLiteral("L.fecha")));
}
// A settlement's net: its income lines less its expense lines, per
// settlement (neto, scaled), with its income lines alone (ingresos).
QString NetoLiquidaciones()
{
    // Each side is summed per settlement before the join. Joining the lines directly would pair
    // each income with each expense, and with three expenses every income would count three times.
    // Incomes of 1000 and 200 with an expense of 120 give ingresos 1200 and neto 1080; a missing
    // side counts as 0.
    return QStringLiteral("SELECT L.idLiquidacion, COALESCE(I.s, 0) - COALESCE(E.s, 0) AS neto, COALESCE(I.s, 0) AS ingresos "
                          "FROM LiquidacionesPropietarios L "
                          "LEFT JOIN (SELECT idLiquidacion, SUM(%1) AS s FROM IngresosLiquidacion GROUP BY idLiquidacion) I "
                          "ON I.idLiquidacion = L.idLiquidacion "
                          "LEFT JOIN (SELECT idLiquidacion, SUM(%2) AS s FROM EgresosLiquidacion GROUP BY idLiquidacion) E "
                          "ON E.idLiquidacion = L.idLiquidacion WHERE L.idEmpresa = :idEmpresa")
        .arg(Esc(QStringLiteral("monto")), Esc(QStringLiteral("monto")));
}

// The settlements dated in range with each of their expense lines (only the
// fee lines with `soloHonorarios`), their owner and their net: the rows of
// both settlement lists.
QString FilasLiquidacionesConEgresos(bool soloHonorarios)
{
    // One row per expense line: a settlement with three expenses appears three times with the same
    // totalEscalado, netoEscalado and ingresosEscalado, and one without expenses does not appear.
    // Only montoEscalado can therefore be added up over these rows.
    return QStringLiteral("SELECT L.idLiquidacion AS idLiquidacion, L.fecha AS fecha, L.hora AS hora, %1 AS totalEscalado, "
             "L.mesLiquidado AS mesLiquidado, L.anioLiquidado AS anioLiquidado, L.idPropietario AS idPropietario, "
             "E.idEgresoLiquidacion AS idEgresoLiquidacion, E.descripcion AS descripcionEgreso, %2 AS montoEscalado, "
             "'Liquidación' AS descripcion, PRO.Nombre AS Propietario, N.neto AS netoEscalado, N.ingresos AS ingresosEscalado "
             "FROM LiquidacionesPropietarios L JOIN EgresosLiquidacion E ON E.idLiquidacion = L.idLiquidacion "
             "JOIN (%3) N ON N.idLiquidacion = L.idLiquidacion LEFT JOIN Personas PRO ON PRO.idPersona = L.idPropietario "
             "WHERE L.idEmpresa = :idEmpresa%4%5")
        .arg(Esc(QStringLiteral("L.total")), Esc(QStringLiteral("E.monto")), NetoLiquidaciones(), Rango(QStringLiteral("L.fecha")),
             soloHonorarios ? QStringLiteral(" AND RTRIM(E.descripcion) = 'Honorarios'") : QString());
}

// ---- Sales ----
QString CondVenta(const TFiltroCaja &f, const QString &entidad, const QString &moneda)
{
    // The column names come from the caller because instalments and reservations keep entity and
    // currency in different tables. A chosen currency leaves out rows with a null one.
    return Entidad(entidad, f.idRecaudadora) + (f.idMoneda == -1 ? QString() : QStringLiteral(" AND %1 = :idMoneda").arg(moneda));
}
// The three kinds of sale collection with their columns.
QString FilasPagosVenta(const TFiltroCaja &f)
{
    // The three parts are instalments with a payment date, payments on account and reservation
    // deposits, which have no sale and carry -1. The instalment's fee is repeated on each of its
    // payments on account, so the fee column must not be summed here; TotalHonorariosVenta has
    // queries of its own for that. The first arg() call fills %1 to %9 and the second %10 and %11,
    // so text inserted by the first must not contain place markers.
    return QStringLiteral(
               "SELECT F.idVenta AS idVenta, F.fechapago AS FechaPago, F.descripcion AS descripcion, "
               "V.descripcionInternaInmueble AS descripcionInternaInmueble, %1 AS montoEscalado, %2 AS honorariosEscalado, "
               "F.idMoneda AS idMoneda FROM FormasDePagoVentas F JOIN Ventas V ON V.idVenta = F.idVenta "
               "WHERE F.idEmpresa = :idEmpresa AND F.fechapago IS NOT NULL%3%4 "
               "UNION ALL SELECT F.idVenta, C.fecha, 'Pago a Cuenta - ' || COALESCE(F.descripcion, ''), V.descripcionInternaInmueble, "
               "%5, %2, F.idMoneda FROM PagosACuentaDePagoVenta C JOIN FormasDePagoVentas F ON F.idFormaDePago = C.idPagoVenta "
               "JOIN Ventas V ON V.idVenta = F.idVenta WHERE C.idEmpresa = :idEmpresa%6%4 "
               "UNION ALL SELECT -1, R.fecha, '%7', R.descripcionInternaInmueble, %8, %9, R.idMonedaSenia "
               "FROM ReservasDeVenta R WHERE R.idEmpresa = :idEmpresa AND R.senia > 0%10%11")
        .arg(Esc(QStringLiteral("F.pagado")), Esc(QStringLiteral("F.honorariosInmo")), Rango(QStringLiteral("F.fechapago")),
             CondVenta(f, QStringLiteral("V.idRecaudadora"), QStringLiteral("F.idMoneda")), Esc(QStringLiteral("C.aCuenta")),
             Rango(QStringLiteral("C.fecha")), QStringLiteral("Seña de Reserva"), Esc(QStringLiteral("R.senia")),
             Esc(QStringLiteral("R.honorariosInmo")))
        .arg(Rango(QStringLiteral("R.fecha")), CondVenta(f, QStringLiteral("R.idRecaudadora"), QStringLiteral("R.idMonedaSenia")));
}

QString FilasPendientesVenta(const TFiltroCaja &f)
{
    // The range applies to the due date, so an instalment without one never appears. Sales marked
    // as cancelled are excluded, and the balance condition removes what is already settled. The
    // LEFT JOIN keeps instalments that have no payments yet.
    return QStringLiteral(
               "SELECT F.idVenta AS idVenta, F.idFormaDePago AS idFormaDePago, F.fechaVto AS fechaVto, F.descripcion AS descripcion, "
               "V.descripcionInternaInmueble AS descripcionInternaInmueble, %1 AS saldoEscalado, F.idMoneda AS idMoneda "
               "FROM FormasDePagoVentas F JOIN Ventas V ON V.idVenta = F.idVenta LEFT JOIN (%2) P ON P.idPagoVenta = F.idFormaDePago "
               "WHERE F.idEmpresa = :idEmpresa AND COALESCE(V.cancelado, 0) = 0%3%4 AND %1 > 0")
        .arg(SaldosVentas::ExpresionSaldo(), SaldosVentas::SQLPagosAgrupados(QStringLiteral("idEmpresa = :idEmpresa")),
             Rango(QStringLiteral("F.fechaVto")), CondVenta(f, QStringLiteral("V.idRecaudadora"), QStringLiteral("F.idMoneda")));
}

// ---- Balance ----
// The commission of each paid payment and of every payment on account, in
// whole units, halves away from zero.
QString FilasAdministracion(const TFiltroBalance &f)
{
    // The commission is rounded per row and then multiplied by 10000 to return to the scaled form:
    // 1250 at 5 percent is 62.5, which becomes 63 and then 630000. For payments on account the
    // penalty is taken off first, so 1000 with a penalty of 100 at 5 percent gives 45. The second
    // part does not ask for the payment to be marked as paid. The column aCta tells the two parts
    // apart for the detail's texts.
    return QStringLiteral(
               "SELECT P.fecha AS fecha, %1 AS e, P.idAlquiler AS idAlquiler, 0 AS aCta FROM PagosAlquilerEnc P "
               "WHERE P.idEmpresa = :idEmpresa AND P.pagado = 1%2%3 "
               "UNION ALL SELECT C.fecha, %4, P.idAlquiler, 1 FROM PagosACuentaDePagoAlquiler C "
               "JOIN PagosAlquilerEnc P ON P.idPago = C.idPagoAlquiler WHERE C.idEmpresa = :idEmpresa%5%6")
        .arg(DineroSql::PorcentajeEnUnidades(Esc(QStringLiteral("P.montoAlquilerCobrado")), Esc(QStringLiteral("P.porcComisionInmo")))
                 + QStringLiteral(" * 10000"),
             Rango(QStringLiteral("P.fecha"), f.consideraFechas), Banco(QStringLiteral("P.depositadoEnBanco"), f.depositadoEnBanco),
             DineroSql::PorcentajeEnUnidades(QStringLiteral("(%1 - %2)").arg(Esc(QStringLiteral("C.aCuenta")),
                                                                             Esc(QStringLiteral("C.moraAlaFecha"))),
                                             Esc(QStringLiteral("P.porcComisionInmo")))
                 + QStringLiteral(" * 10000"),
             Rango(QStringLiteral("C.fecha"), f.consideraFechas), Banco(QStringLiteral("C.depositadoEnBanco"), f.depositadoEnBanco));
}
QString FilasHonorariosContrato(const TFiltroBalance &f)
{
    // Takes contract expenses of type 1 that have a payment date, at the amount paid.
    return QStringLiteral("SELECT G.fechaPago AS fecha, %1 AS e, G.idAlquiler AS idAlquiler, G.descripcion AS descripcion "
                          "FROM GastosNuevoAlquiler G WHERE G.idEmpresa = :idEmpresa AND G.idTipoGastoContrato = 1 "
                          "AND G.fechaPago IS NOT NULL%2")
        .arg(Esc(QStringLiteral("G.montoPagado")), Rango(QStringLiteral("G.fechaPago"), f.consideraFechas));
}
QString FilasPunitorios(const TFiltroBalance &f)
{
    // Has the same columns and conditions as FilasAdministracion, with the penalty itself as the
    // amount. Rows with no penalty stay in; DetalleEntradas filters them out for its list.
    return QStringLiteral(
               "SELECT P.fecha AS fecha, %1 AS e, P.idAlquiler AS idAlquiler, 0 AS aCta FROM PagosAlquilerEnc P "
               "WHERE P.idEmpresa = :idEmpresa AND P.pagado = 1%2%3 "
               "UNION ALL SELECT C.fecha, %4, P.idAlquiler, 1 FROM PagosACuentaDePagoAlquiler C "
               "JOIN PagosAlquilerEnc P ON P.idPago = C.idPagoAlquiler WHERE C.idEmpresa = :idEmpresa%5%6")
        .arg(Esc(QStringLiteral("P.montoMora")), Rango(QStringLiteral("P.fecha"), f.consideraFechas),
             Banco(QStringLiteral("P.depositadoEnBanco"), f.depositadoEnBanco), Esc(QStringLiteral("C.moraAlaFecha")),
             Rango(QStringLiteral("C.fecha"), f.consideraFechas), Banco(QStringLiteral("C.depositadoEnBanco"), f.depositadoEnBanco));
}
// Each temporary-rental line's commission, to the ten-thousandth (0 when
// the line has none).
QString FilasAdmTemporales(const TFiltroBalance &f)
{
    // A null commission fails the comparison and falls to the ELSE, giving 0. Unlike
    // FilasAdministracion, decimals are kept: 333 at 10 percent gives 33.3.
    return QStringLiteral("SELECT D.fecha AS fecha, CASE WHEN D.comision > 0 THEN %1 ELSE 0 END AS e, T.idAlquiler AS idAlquilerTmp "
                          "FROM AlquilerTemporalDet D JOIN AlquilerTemporalEnc T ON T.idAlquiler = D.idAlquilerTmp "
                          "WHERE T.idEmpresa = :idEmpresa%2")
        .arg(DineroSql::PorcentajeEscalado(Esc(QStringLiteral("D.monto")), Esc(QStringLiteral("D.comision"))),
             Rango(QStringLiteral("D.fecha"), f.consideraFechas));
}
// Cash rows signed: entries plus, exits minus.
QString Firmado(const QString &alias)
{
    // Only S changes the sign; any other value, null included, keeps the amount as it is stored.
    return QStringLiteral("CASE WHEN %1.Movimiento = 'S' THEN -%2 ELSE %2 END").arg(alias, Esc(alias + QStringLiteral(".Monto")));
}

// The dates are passed even when the filter ignores them; Rango then leaves :desde and :hasta out
// of the SQL and TLectura does not bind them.
QVariantMap ParametrosBalance(const TFiltroBalance &f) { return Parametros(f.desde, f.hasta); }

Currency Escalar(const QString &sql, const QVariantMap &p)
{
    // Reads the first column of the first row, and gives zero when there is no row. A SUM over
    // nothing still returns one row, holding null, so that case goes through DineroSql::Leer.
    TLectura l(sql, p);
    return l.q().Next() ? DineroSql::Leer(l.q().Valor(0)) : Currency();
}

// The entities of the company with a flag set, by name: (id, name, percent).
struct TEntidad {
    int id;
    QString nombre;
    // Carried along to TFilaDivision; the shares themselves do not use it.
    Currency porcentaje;
};
// The company's entities by name with their three cash flags, read once.
struct TEntidades {
    // The lists can overlap: an entity is in each one whose flag it has.
    QList<TEntidad> suma, resta, divide;
};
TEntidades LeerEntidades()
{
    // The order by name, then id, is the order in which the balance shows its lines, since the
    // lists are filled in reading order.
    TLectura l(QStringLiteral("SELECT idRecaudadora, nombre, porcentajeGanancias, COALESCE(sumaComoEntrada, 0), COALESCE(restaComoSalida, 0), "
                              "COALESCE(divideGanancias, 0) FROM EntidadesRecaudadoras WHERE idEmpresa = :idEmpresa ORDER BY nombre, idRecaudadora"),
               {});
    TEntidades r;
    while (l.q().Next()) {
        const TEntidad e{l.q().Valor(0).toInt(), l.q().Valor(1).toString(), Currency::FromVariant(l.q().Valor(2))};
        if (l.q().Valor(3).toInt() == 1) r.suma.append(e);
        if (l.q().Valor(4).toInt() == 1) r.resta.append(e);
        if (l.q().Valor(5).toInt() == 1) r.divide.append(e);
    }
    return r;
}
bool Contiene(const QList<TEntidad> &l, int id)
{
    return std::any_of(l.cbegin(), l.cend(), [id](const TEntidad &e) { return e.id == id; });
}
// (entity, sum) rows read into a map: only the entities with rows.
QMap<int, Currency> PorEntidad(const QString &sql, const TFiltroBalance &f)
{
    TLectura l(sql, ParametrosBalance(f));
    // An entity without rows gets no key. That lets callers tell "no movements" (contains is
    // false) from "movements adding up to zero"; LineasEntradas and Division both depend on it.
    QMap<int, Currency> r;
    while (l.q().Next()) r.insert(l.q().Valor(0).toInt(), DineroSql::Leer(l.q().Valor(1)));
    return r;
}
// Per entity: the signed sum of its cash rows in range.
QMap<int, Currency> CajaPorEntidad(const TFiltroBalance &f)
{
    // Exits are already negative here, so callers add these sums and do not subtract them. Rows
    // without an entity are left out, as no balance line could show them.
    return PorEntidad(QStringLiteral("SELECT ES.idRecaudadora, SUM(%1) FROM ENTRADA_SALIDA ES WHERE ES.idEmpresa = :idEmpresa "
                                     "AND ES.idRecaudadora IS NOT NULL%2 GROUP BY ES.idRecaudadora")
                          .arg(Firmado(QStringLiteral("ES")), Rango(QStringLiteral("ES.Fecha"), f.consideraFechas)),
                      f);
}
// Per entity: the total of its quotes in cash in range.
QMap<int, Currency> PresupuestosPorEntidad(const TFiltroBalance &f)
{
    // Only quotes flagged to go into the cash count, and always as a positive entry, since Firmado
    // is not applied.
    return PorEntidad(QStringLiteral("SELECT PR.idRecaudadora, SUM(%1) FROM Presupuestos PR WHERE PR.idEmpresa = :idEmpresa "
                                     "AND PR.incluirEnCaja = 1 AND PR.idRecaudadora IS NOT NULL%2 GROUP BY PR.idRecaudadora")
                          .arg(Esc(QStringLiteral("PR.total")), Rango(QStringLiteral("PR.fecha"), f.consideraFechas)),
                      f);
}
QString FilasCajaEntidad(const TFiltroBalance &f)
{
    // The text must end inside the WHERE clause, because DetalleSalidas appends a further
    // condition to it. The parameter :codigo is supplied by Detalle.
    return QStringLiteral("SELECT ES.Fecha AS fecha, ES.Concepto AS concepto, %1 AS totalEscalado FROM ENTRADA_SALIDA ES "
                          "WHERE ES.idEmpresa = :idEmpresa AND ES.idRecaudadora = :codigo%2")
        .arg(Firmado(QStringLiteral("ES")), Rango(QStringLiteral("ES.Fecha"), f.consideraFechas));
}
// The amounts of detail rows that carry no joins of their own.
QString SumandosDe(const QString &filas) { return QStringLiteral("SELECT y.totalEscalado AS e FROM (%1) y").arg(filas); }

// A detail list over (fecha, concepto, totalEscalado) rows; its sum over
// `sumandos`, rows (e) of the same amounts without the texts.
TConsultaCaja Detalle(const QString &filas, const QString &sumandos, QVariantMap p, int codigo)
{
    // The code doubles as the entity's id in the queries that name :codigo; the fixed lines do not
    // name it.
    p.insert(QStringLiteral("codigo"), codigo);
    // __FILTRO_DE_BUSQUEDA__ stays in the list text as a marker to be replaced before the query
    // runs. The sum query has none, so the total covers the whole detail and not just the rows a
    // search leaves.
    return {QStringLiteral("SELECT d.fecha, d.concepto, %1 AS total, d.totalEscalado FROM (%2) d WHERE __FILTRO_DE_BUSQUEDA__ "
                           "ORDER BY d.fecha, d.concepto")
                .arg(Dinero(QStringLiteral("d.totalEscalado")), filas),
            p, QStringLiteral("SELECT SUM(s.e) FROM (%1) s").arg(sumandos)};
}
}

// Runs the sum query on each call and keeps nothing, so a caller that needs the figure again
// should store it, as AbrirMovimientos does.
Currency Caja::Total(const TConsultaCaja &c) { return Escalar(c.suma, c.parametros); }

// The two ends of an open range, for callers that must pass dates but want no limit.
QDate Caja::PrimerDia() { return QDate(1900, 1, 1); }
QDate Caja::UltimoDia() { return QDate(9999, 12, 31); }

QList<TTotalMoneda> Caja::Sumar(const QList<TTotalMoneda> &a, const QList<TTotalMoneda> &b)
{
    // Currencies are matched by name, not by id, and QMap returns them sorted by it. Dólares 10
    // and Pesos 100 plus Pesos 50 give Dólares 10 and Pesos 150. A currency found in only one list
    // is kept.
    QMap<QString, Currency> m;
    for (const TTotalMoneda &t : a) m[t.moneda] += t.total;
    for (const TTotalMoneda &t : b) m[t.moneda] += t.total;
    QList<TTotalMoneda> r;
    for (auto i = m.cbegin(); i != m.cend(); ++i) r.append({i.key(), i.value()});
    return r;
}

Currency Caja::Suma(const QList<TLineaBalance> &lineas)
{
    Currency s;
    for (const TLineaBalance &l : lineas) s += l.total;
    return s;
}

// ---- Rental family ----
namespace {
// A list over a subquery `filas` (alias q): its columns, its order, and the
// sum of its scaled money column.
TConsultaCaja Lista(const QString &columnas, const QString &filas, const QString &juntas, const QString &orden,
                    const QString &escalado, const QVariantMap &p)
{
    // The sum runs over `filas` without the joins in `juntas`. List and sum agree only while those
    // joins neither drop nor repeat a row, which is why they are LEFT JOINs on an id. `escalado`
    // must be a column of `filas`, given without the alias.
    return {QStringLiteral("SELECT %1 FROM (%2) q%3 WHERE __FILTRO_DE_BUSQUEDA__ ORDER BY %4").arg(columnas, filas, juntas, orden), p,
            QStringLiteral("SELECT SUM(q.%1) FROM (%2) q").arg(escalado, filas)};
}
const QString JuntaMoneda = QStringLiteral(" LEFT JOIN Monedas M ON M.idMoneda = q.idMoneda");
}

TConsultaCaja Caja::PagosInquilinos(const TFiltroCaja &f)
{
    // Payments on account are included here and in TotalesInquilinos, which uses the same rows
    // without the list columns; changing one flag alone would make list and totals disagree.
    return Lista(QStringLiteral("q.fecha AS FechaPago, q.inmueble AS Inmueble, q.Inquilino, q.Propietario, %1 AS Total, "
                                "M.Nombre AS moneda, q.idMoneda, q.e AS TotalEscalado")
                     .arg(Dinero(QStringLiteral("q.e"))),
                 FilasInquilinos(f, true, true), JuntaMoneda, QStringLiteral("q.fecha"), QStringLiteral("e"),
                 Parametros(f.desde, f.hasta, f.idRecaudadora));
}

QList<TTotalMoneda> Caja::TotalesInquilinos(const TFiltroCaja &f)
{
    return PorMoneda(FilasInquilinos(f, true), Parametros(f.desde, f.hasta, f.idRecaudadora));
}

TConsultaCaja Caja::PagosAPropietarios(const TFiltroCaja &f)
{
    // Amounts are positive here, as the list shows what was paid to owners. TotalesAlquileres uses
    // the same rows with the minus sign.
    return Lista(QStringLiteral("q.idpago, q.fecha, PRO.Nombre AS Propietario, %1 AS Total, M.Nombre AS Moneda, q.idMoneda, "
                                "q.e AS TotalEscalado")
                     .arg(Dinero(QStringLiteral("q.e"))),
                 FilasPagosPropietarios(f, false, true),
                 JuntaMoneda + QStringLiteral(" LEFT JOIN Personas PRO ON PRO.idPersona = q.idPropietario"),
                 QStringLiteral("q.fecha, q.idpago"), QStringLiteral("e"), Parametros(f.desde, f.hasta, f.idRecaudadora));
}

QList<TTotalMoneda> Caja::TotalesPropietarios(const TFiltroCaja &f)
{
    return PorMoneda(FilasPagosPropietarios(f, false), Parametros(f.desde, f.hasta, f.idRecaudadora));
}

TConsultaCaja Caja::LiquidacionesAPropietarios(const TFiltroCaja &f)
{
    // In this list TotalLiquidacion is the net, incomes less expenses; in HonorariosLiquidaciones
    // the same column name holds the incomes alone. The sum adds up the expense lines, not the
    // settlements' totals, which repeat on each line.
    return Lista(QStringLiteral("q.idLiquidacion, q.fecha, q.hora, %1 AS total, q.mesLiquidado, q.anioLiquidado, q.idPropietario, "
                                "q.idEgresoLiquidacion, q.descripcionEgreso, %2 AS monto, q.descripcion, q.Propietario, "
                                "%3 AS TotalLiquidacion, q.montoEscalado")
                     .arg(Dinero(QStringLiteral("q.totalEscalado")), Dinero(QStringLiteral("q.montoEscalado")),
                          Dinero(QStringLiteral("q.netoEscalado"))),
                 FilasLiquidacionesConEgresos(false), QString(),
                 QStringLiteral("q.fecha DESC, q.Propietario, q.idLiquidacion, q.idEgresoLiquidacion"), QStringLiteral("montoEscalado"),
                 Parametros(f.desde, f.hasta));
}

QList<TTotalMoneda> Caja::TotalesLiquidacionesAPropietarios(const TFiltroCaja &f)
{
    // Summed straight from the settlements, because the list's rows repeat each total once per
    // expense line and omit settlements without any.
    const Currency total = Escalar(QStringLiteral("SELECT SUM(%1) FROM LiquidacionesPropietarios L WHERE L.idEmpresa = :idEmpresa%2")
                                       .arg(Esc(QStringLiteral("L.total")), Rango(QStringLiteral("L.fecha"))),
                                   Parametros(f.desde, f.hasta));
    return {{QStringLiteral("Pesos"), total}};
}

TConsultaCaja Caja::HonorariosPagosPropietarios(const TFiltroCaja &f)
{
    // The amount summed, e, is the fee; the payment's total is only carried along for display.
    const QString filas = QStringLiteral("SELECT PP.idPago AS idpago, PP.fecha AS fecha, PP.idPropietario AS idPropietario, "
                                         "PP.idMoneda AS idMoneda, %1 AS totalEscalado, %2 AS e FROM PagosAlquilerPropEnc PP "
                                         "WHERE PP.idEmpresa = :idEmpresa%3%4")
                              .arg(Esc(QStringLiteral("PP.total")), Esc(QStringLiteral("PP.honorariosInmo")), Rango(QStringLiteral("PP.fecha")),
                                   Entidad(QStringLiteral("PP.idRecaudadora"), f.idRecaudadora));
    return Lista(QStringLiteral("q.idpago, q.fecha, PRO.Nombre AS Propietario, %1 AS Total, %2 AS Honorarios, M.Nombre AS Moneda, "
                                "q.idMoneda, q.e AS HonorariosEscalado")
                     .arg(Dinero(QStringLiteral("q.totalEscalado")), Dinero(QStringLiteral("q.e"))),
                 filas, JuntaMoneda + QStringLiteral(" LEFT JOIN Personas PRO ON PRO.idPersona = q.idPropietario"),
                 QStringLiteral("q.fecha, q.idpago"), QStringLiteral("e"), Parametros(f.desde, f.hasta, f.idRecaudadora));
}

TConsultaCaja Caja::HonorariosLiquidaciones(const TFiltroCaja &f)
{
    // Limited to the expense lines described as Honorarios, so a settlement without such a line is
    // absent.
    return Lista(QStringLiteral("q.idLiquidacion, q.fecha, q.hora, %1 AS total, q.idPropietario, q.Propietario, q.idEgresoLiquidacion, "
                                "q.descripcionEgreso, %2 AS Honorarios, %3 AS TotalLiquidacion, q.montoEscalado")
                     .arg(Dinero(QStringLiteral("q.totalEscalado")), Dinero(QStringLiteral("q.montoEscalado")),
                          Dinero(QStringLiteral("q.ingresosEscalado"))),
                 FilasLiquidacionesConEgresos(true), QString(),
                 QStringLiteral("q.fecha DESC, q.Propietario, q.idLiquidacion, q.idEgresoLiquidacion"), QStringLiteral("montoEscalado"),
                 Parametros(f.desde, f.hasta));
}

QList<TTotalMoneda> Caja::MovimientosCtaCte(const TFiltroCaja &f, QChar tipo)
{
    // S movements are shown as negative amounts and other types as positive, the same signs
    // TotalesAlquileres uses.
    return PorMoneda(FilasCtaCte(tipo, tipo == u'S'), Parametros(f.desde, f.hasta));
}

QList<TTotalMoneda> Caja::TotalesAlquileres(const TFiltroCaja &f)
{
    // The rows are already signed, so one SUM per currency gives the result. Collections of 1000,
    // payouts of 900, entries of 50 and exits of 20 leave 130. The parts must share the column
    // order idMoneda, e.
    return PorMoneda(QStringList{FilasInquilinos(f, true), FilasPagosPropietarios(f), FilasCtaCte(u'E', false), FilasCtaCte(u'S', true)}
                         .join(QStringLiteral(" UNION ALL ")),
                     Parametros(f.desde, f.hasta, f.idRecaudadora));
}

QList<TTotalMoneda> Caja::TotalesLiquidacion(const TFiltroCaja &f)
{
    // Differs from TotalesAlquileres in two parts: payments on account are left out, and owner
    // settlements take the place of owner payouts.
    return PorMoneda(QStringList{FilasInquilinos(f, false), FilasLiquidaciones(), FilasCtaCte(u'E', false), FilasCtaCte(u'S', true)}
                         .join(QStringLiteral(" UNION ALL ")),
                     Parametros(f.desde, f.hasta, f.idRecaudadora));
}

QList<TTotalMoneda> Caja::TotalHonorariosAlquileres(const TFiltroCaja &f, bool alternativa)
{
    // The two ways read different tables: the fees stored on owner payouts, split by currency and
    // limited to the entity, or the fee lines of settlements, which give a single amount and do
    // not look at the entity.
    if (!alternativa)
        return PorMoneda(QStringLiteral("SELECT PP.idMoneda, %1 AS e FROM PagosAlquilerPropEnc PP WHERE PP.idEmpresa = :idEmpresa%2%3")
                             .arg(Esc(QStringLiteral("PP.honorariosInmo")), Rango(QStringLiteral("PP.fecha")),
                                  Entidad(QStringLiteral("PP.idRecaudadora"), f.idRecaudadora)),
                         Parametros(f.desde, f.hasta, f.idRecaudadora));
    // The settlements' fee lines, whatever trailing blanks their description has.
    const Currency total = Escalar(QStringLiteral("SELECT SUM(%1) FROM EgresosLiquidacion E JOIN LiquidacionesPropietarios L "
                                                  "ON L.idLiquidacion = E.idLiquidacion WHERE L.idEmpresa = :idEmpresa%2 "
                                                  "AND RTRIM(E.descripcion) = 'Honorarios'")
                                       .arg(Esc(QStringLiteral("E.monto")), Rango(QStringLiteral("L.fecha"))),
                                   Parametros(f.desde, f.hasta));
    // Sumar matches by this text when TotalHonorariosGeneral adds the sales fees, so the two
    // amounts share a row only if Monedas has exactly this name.
    return {{QStringLiteral("Pesos"), total}};
}

// ---- Sales family ----
TConsultaCaja Caja::PagosVenta(const TFiltroCaja &f)
{
    // FilasPagosVenta appears in both the list and its sum, so any condition added inside it
    // reaches both; one added only to the outer text would not reach the sum.
    return {QStringLiteral("SELECT v.idVenta, v.FechaPago, v.descripcion, v.descripcionInternaInmueble, %1 AS monto, "
                           "%2 AS Honorarios, M.Nombre AS Moneda, v.idMoneda, v.montoEscalado FROM (%3) v "
                           "LEFT JOIN Monedas M ON M.idMoneda = v.idMoneda WHERE __FILTRO_DE_BUSQUEDA__ ORDER BY v.FechaPago")
                .arg(Dinero(QStringLiteral("v.montoEscalado")), Dinero(QStringLiteral("v.honorariosEscalado")), FilasPagosVenta(f)),
            Parametros(f.desde, f.hasta, f.idRecaudadora, f.idMoneda),
            QStringLiteral("SELECT SUM(v.montoEscalado) FROM (%1) v").arg(FilasPagosVenta(f))};
}

TConsultaCaja Caja::PagosPendientesVenta(const TFiltroCaja &f)
{
    // Here the dates select by due date, while in PagosVenta they select by payment date.
    return {QStringLiteral("SELECT v.idVenta, v.idFormaDePago, v.fechaVto, v.descripcion, v.descripcionInternaInmueble, %1 AS Saldo, "
                           "M.Nombre AS Moneda, v.saldoEscalado FROM (%2) v LEFT JOIN Monedas M ON M.idMoneda = v.idMoneda "
                           "WHERE __FILTRO_DE_BUSQUEDA__ ORDER BY v.fechaVto")
                .arg(Dinero(QStringLiteral("v.saldoEscalado")), FilasPendientesVenta(f)),
            Parametros(f.desde, f.hasta, f.idRecaudadora, f.idMoneda),
            QStringLiteral("SELECT SUM(v.saldoEscalado) FROM (%1) v").arg(FilasPendientesVenta(f))};
}

QList<TTotalMoneda> Caja::TotalesVentas(const TFiltroCaja &f)
{
    return PorMoneda(QStringLiteral("SELECT idMoneda, montoEscalado AS e FROM (%1) v").arg(FilasPagosVenta(f)),
                     Parametros(f.desde, f.hasta, f.idRecaudadora, f.idMoneda));
}

QList<TTotalMoneda> Caja::TotalesPendientesVenta(const TFiltroCaja &f)
{
    return PorMoneda(QStringLiteral("SELECT idMoneda, saldoEscalado AS e FROM (%1) v").arg(FilasPendientesVenta(f)),
                     Parametros(f.desde, f.hasta, f.idRecaudadora, f.idMoneda));
}

QList<TTotalMoneda> Caja::TotalHonorariosVenta(const TFiltroCaja &f)
{
    const QVariantMap p = Parametros(f.desde, f.hasta, f.idRecaudadora, f.idMoneda);
    // An instalment's fee counts once, when the instalment has its payment date; payments on
    // account add nothing to it.
    QList<TTotalMoneda> cuotas = PorMoneda(
        QStringLiteral("SELECT F.idMoneda, %1 AS e FROM FormasDePagoVentas F JOIN Ventas V ON V.idVenta = F.idVenta "
                       "WHERE F.idEmpresa = :idEmpresa AND F.fechapago IS NOT NULL%2%3")
            .arg(Esc(QStringLiteral("F.honorariosInmo")), Rango(QStringLiteral("F.fechapago")),
                 CondVenta(f, QStringLiteral("V.idRecaudadora"), QStringLiteral("F.idMoneda"))),
        p);
    // Removes currencies whose instalment fees add up to zero or less. Done before Sumar, so such
    // a currency still appears if a reservation brings a fee in it.
    cuotas.removeIf([](const TTotalMoneda &t) { return !(t.total > Currency()); });
    // Reservations are filtered row by row instead, each needing a fee above zero.
    const QList<TTotalMoneda> reservas = PorMoneda(
        QStringLiteral("SELECT R.idMonedaSenia AS idMoneda, %1 AS e FROM ReservasDeVenta R WHERE R.idEmpresa = :idEmpresa "
                       "AND R.honorariosInmo > 0%2%3")
            .arg(Esc(QStringLiteral("R.honorariosInmo")), Rango(QStringLiteral("R.fecha")),
                 CondVenta(f, QStringLiteral("R.idRecaudadora"), QStringLiteral("R.idMonedaSenia"))),
        p);
    return Sumar(cuotas, reservas);
}

QList<TTotalMoneda> Caja::TotalRecaudacionGeneral(const TFiltroCaja &f, bool alternativa)
{
    TFiltroCaja todas = f;
    // The rental queries take no currency condition, so the sales side is opened to every currency
    // too; otherwise the general total would mix all rentals with the sales of one currency.
    todas.idMoneda = -1;
    return Sumar(alternativa ? TotalesLiquidacion(todas) : TotalesAlquileres(todas), TotalesVentas(todas));
}

QList<TTotalMoneda> Caja::TotalHonorariosGeneral(const TFiltroCaja &f, bool alternativa)
{
    TFiltroCaja todas = f;
    // As in TotalRecaudacionGeneral, the currency choice is dropped so that both sides cover the
    // same currencies.
    todas.idMoneda = -1;
    return Sumar(TotalHonorariosAlquileres(todas, alternativa), TotalHonorariosVenta(todas));
}

// ---- The extra cash entries and exits ----
TConsultaCaja Caja::EntradasYSalidas(const TFiltroCaja &f)
{
    // Two amounts per row: montoEscalado as stored, for the visible column, and firmadoEscalado
    // for the sum. An entry of 100 and an exit of 30 are listed as 100 and 30, and the sum is 70.
    const QString filas = QStringLiteral("SELECT ES.idEntradaSalida, ES.Fecha AS fecha, ES.Hora, ES.Movimiento, ES.Concepto, "
                                         "%1 AS montoEscalado, %2 AS firmadoEscalado, ES.idRecaudadora, ES.idCierre, ES.idGastoFijoEmpresa "
                                         "FROM ENTRADA_SALIDA ES WHERE ES.idEmpresa = :idEmpresa%3%4")
                              .arg(Esc(QStringLiteral("ES.Monto")), Firmado(QStringLiteral("ES")), Rango(QStringLiteral("ES.Fecha")),
                                   Entidad(QStringLiteral("ES.idRecaudadora"), f.idRecaudadora));
    return Lista(QStringLiteral("q.idEntradaSalida, q.fecha AS Fecha, q.Hora, q.Movimiento, CASE WHEN q.Movimiento = 'E' THEN 'Entrada' "
                                "ELSE 'Salida' END AS Tipo, q.Concepto, %1 AS Monto, q.idRecaudadora, q.idCierre, q.idGastoFijoEmpresa, "
                                "q.firmadoEscalado")
                     .arg(Dinero(QStringLiteral("q.montoEscalado"))),
                 filas, QString(), QStringLiteral("q.fecha, q.Hora, q.idEntradaSalida"), QStringLiteral("firmadoEscalado"),
                 Parametros(f.desde, f.hasta, f.idRecaudadora));
}

// ---- Every movement ----
TConsultaCaja Caja::Movimientos(const TFiltroMovimientos &f)
{
    // Applied to every part, so either all of them are limited to the dates or none is.
    const bool fechas = f.consideraFechas;
    const QString ent = QStringLiteral("A.idRecaudadora");
    const QString inmueble = QStringLiteral(" || ' ' || COALESCE(I.direccion, '')");
    // Each part must select the same seven columns in the same order (date, time, movement,
    // detail, scaled amount, currency, user), because UNION ALL matches by position. Parts that
    // have no currency put -1, and parts that have no time put an empty text.
    QStringList partes;
    if (f.incluirAlquileres) {
        partes << QStringLiteral("SELECT P.fecha AS Fecha, COALESCE(P.hora, '') AS Hora, 'Cobro de Alquiler ' AS Movimiento, "
                                 "%1%2 || ' - Inq:  ' || COALESCE(INQ.Nombre, '') AS Detalle, %3 AS TotalEscalado, "
                                 "O.idMoneda AS idMoneda, P.idUsuario AS idUsuario FROM PagosAlquilerEnc P%4 "
                                 "WHERE P.idEmpresa = :idEmpresa AND P.pagado = 1%5%6%7")
                      .arg(CodigoYCarpeta(4), inmueble, Esc(QStringLiteral("P.aCuenta")), JoinsContrato,
                           Rango(QStringLiteral("P.fecha"), fechas), Entidad(ent, f.idRecaudadora),
                           Banco(QStringLiteral("P.depositadoEnBanco"), f.depositadoEnBanco));
        // The payment on account is filtered by its own date and deposit flag, but the payment it
        // belongs to must be marked as paid.
        partes << QStringLiteral("SELECT C.fecha, COALESCE(C.hora, ''), 'Pago a Cuenta ', %1%2 || ' - Inq:  ' || COALESCE(INQ.Nombre, ''), "
                                 "%3, O.idMoneda, C.idUsuario FROM PagosACuentaDePagoAlquiler C "
                                 "JOIN PagosAlquilerEnc P ON P.idPago = C.idPagoAlquiler AND P.pagado = 1%4 "
                                 "WHERE C.idEmpresa = :idEmpresa%5%6%7")
                      .arg(CodigoYCarpeta(4), inmueble, Esc(QStringLiteral("C.aCuenta")), JoinsContrato,
                           Rango(QStringLiteral("C.fecha"), fechas), Entidad(ent, f.idRecaudadora),
                           Banco(QStringLiteral("C.depositadoEnBanco"), f.depositadoEnBanco));
        // The table takes the alias P because JoinsContrato refers to P.idAlquiler. The deposit
        // filter is not applied to these rows.
        partes << QStringLiteral("SELECT P.fecha, '', 'Adelanto de Alquiler ', %1%2 || ' - Inq: ' || COALESCE(INQ.Nombre, ''), "
                                 "%3, O.idMoneda, P.idUsuario FROM AdelantosAlquiler P%4 WHERE P.idEmpresa = :idEmpresa%5%6")
                      .arg(CodigoYCarpeta(4), inmueble, Esc(QStringLiteral("P.monto")), JoinsContrato,
                           Rango(QStringLiteral("P.fecha"), fechas), Entidad(ent, f.idRecaudadora));
    }
    // A temporary rental names no entity: its lines count as having none.
    if (f.incluirAlquileresTmp && f.idRecaudadora == -1)
        partes << QStringLiteral("SELECT D.fecha, COALESCE(D.hora, ''), 'Cobro Alquiler Temporal', '(Ref. ' || "
                                 "CAST(COALESCE(T.idAlquiler, 0) AS VARCHAR(20)) || ') ' || COALESCE(I.direccion, '') || ' - Desc: ' || "
                                 "COALESCE(D.descripcion, ''), %1, T.idMoneda, D.idUsuario FROM AlquilerTemporalDet D "
                                 "JOIN AlquilerTemporalEnc T ON T.idAlquiler = D.idAlquilerTmp "
                                 "LEFT JOIN Inmuebles I ON I.idInmueble = T.idInmueble WHERE T.idEmpresa = :idEmpresa%2")
                      .arg(Esc(QStringLiteral("D.monto")), Rango(QStringLiteral("D.fecha"), fechas));
    // Here the currency is the contract's own A.idMoneda, so no operation on the property is
    // needed, and an expense whose tenant is missing still appears. An expense type of -1 means
    // all types. With soloGastosFueraDeMes only rows holding 0 in cobrarEnNroPago remain; a null
    // does not match.
    if (f.incluirGastos)
        partes << QStringLiteral("SELECT G.fechaPago, '', 'Gasto de Contrato ', COALESCE(G.descripcion, '') || %1%2 || ' Inq: ' || "
                                 "COALESCE(INQ.Nombre, ''), %3, A.idMoneda, G.idUsuario FROM GastosNuevoAlquiler G "
                                 "JOIN Alquileres A ON A.idAlquiler = G.idAlquiler JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                 "LEFT JOIN Personas INQ ON INQ.idPersona = A.idInquilino "
                                 "WHERE G.idEmpresa = :idEmpresa AND G.fechaPago IS NOT NULL%4%5%6%7")
                      .arg(CodigoYCarpeta(4), inmueble, Esc(QStringLiteral("G.montoPagado")), Rango(QStringLiteral("G.fechaPago"), fechas),
                           Entidad(ent, f.idRecaudadora),
                           f.idTipoGastoContrato == -1 ? QString() : QStringLiteral(" AND G.idTipoGastoContrato = :idTipoGasto"),
                           f.soloGastosFueraDeMes ? QStringLiteral(" AND G.cobrarEnNroPago = 0") : QString());
    // Uses Firmado, so exits lower the sum of the whole list.
    if (f.incluirES)
        partes << QStringLiteral("SELECT ES.Fecha, COALESCE(ES.Hora, ''), CASE WHEN ES.Movimiento = 'S' THEN 'Mov. de Salida' "
                                 "ELSE 'Mov. de Entrada' END, COALESCE(ES.Concepto, ''), %1, -1, ES.idUsuario FROM ENTRADA_SALIDA ES "
                                 "WHERE ES.idEmpresa = :idEmpresa%2%3")
                      .arg(Firmado(QStringLiteral("ES")), Rango(QStringLiteral("ES.Fecha"), fechas),
                           Entidad(QStringLiteral("ES.idRecaudadora"), f.idRecaudadora));
    // The amount is the settlement's net with the sign turned: incomes of 1200 and expenses of 120
    // appear as -1080. The stored total of the settlement is not used.
    if (f.incluirLiquidaciones)
        partes << QStringLiteral("SELECT L.fecha, COALESCE(L.hora, ''), 'Liquidación a Propietario ', 'Liquidación a ' || "
                    "COALESCE(PRO.Nombre, ''), -N.neto, -1, L.idUsuario FROM LiquidacionesPropietarios L "
                    "JOIN (%1) N ON N.idLiquidacion = L.idLiquidacion LEFT JOIN Personas PRO ON PRO.idPersona = L.idPropietario "
                    "WHERE L.idEmpresa = :idEmpresa%2%3%4")
                      .arg(NetoLiquidaciones(), Rango(QStringLiteral("L.fecha"), fechas),
                           Entidad(QStringLiteral("L.idRecaudadora"), f.idRecaudadora),
                           Banco(QStringLiteral("L.depositadoEnBanco"), f.depositadoEnBanco));
    if (f.incluirPresupuestos)
        partes << QStringLiteral("SELECT PR.fecha, '', 'Presupuesto o Cobro ', SUBSTR(COALESCE(PR.detalle, ''), 1, 300), %1, -1, "
                                 "PR.idUsuario FROM Presupuestos PR WHERE PR.idEmpresa = :idEmpresa AND PR.incluirEnCaja = 1%2%3")
                      .arg(Esc(QStringLiteral("PR.total")), Rango(QStringLiteral("PR.fecha"), fechas),
                           Entidad(QStringLiteral("PR.idRecaudadora"), f.idRecaudadora));
    // A part with no rows names the columns, whichever parts follow.
    partes.prepend(QStringLiteral("SELECT CAST(NULL AS DATE) AS Fecha, '' AS Hora, '' AS Movimiento, '' AS Detalle, "
                                  "CAST(0 AS BIGINT) AS TotalEscalado, -1 AS idMoneda, 0 AS idUsuario FROM Monedas WHERE 1 = 0"));
    // With every option switched off, the empty first part still makes a valid query that returns
    // no rows, and the sum still finds its TotalEscalado column.
    QVariantMap p = Parametros(f.desde, f.hasta, f.idRecaudadora);
    // Inserted even when it is -1; the condition that names it is written only for a chosen type.
    p.insert(QStringLiteral("idTipoGasto"), f.idTipoGastoContrato);
    // The list and its sum join the same parts, so the total matches the unfiltered list. The
    // amounts of all currencies go into that one sum.
    return {QStringLiteral("SELECT m.Fecha, m.Hora, m.Movimiento, m.Detalle, %1 AS Total, COALESCE(MO.Nombre, '') AS moneda, "
                           "U.Nombre AS Usuario, m.TotalEscalado FROM (%2) m LEFT JOIN Monedas MO ON MO.idMoneda = m.idMoneda "
                           "LEFT JOIN Usuarios U ON U.idUsuario = m.idUsuario WHERE __FILTRO_DE_BUSQUEDA__ ORDER BY m.Fecha, m.Hora")
                .arg(Dinero(QStringLiteral("m.TotalEscalado")), partes.join(QStringLiteral(" UNION ALL "))),
            p, QStringLiteral("SELECT SUM(m.TotalEscalado) FROM (%1) m").arg(partes.join(QStringLiteral(" UNION ALL ")))};
}

// ---- Balance ----
namespace {
// Takes the cash rows and entities from the caller so that Balance can use one reading for all its
// parts. The fixed lines are present even at zero. Their codes share one number space with the
// entity ids, because DetalleEntradas receives either in the same argument, so a fixed code must
// not equal an entity's id.
QList<TLineaBalance> LineasEntradas(const TFiltroBalance &f, const QMap<int, Currency> &caja, const TEntidades &entidades)
{
    const QVariantMap p = ParametrosBalance(f);
    QList<TLineaBalance> r;
    const auto suma = [&](const QString &filas) { return Escalar(QStringLiteral("SELECT SUM(x.e) FROM (%1) x").arg(filas), p); };
    r.append({CodAdministracion, QStringLiteral("Total Administración"), suma(FilasAdministracion(f))});
    r.append({CodHonorarios, QStringLiteral("Total Honorarios"), suma(FilasHonorariosContrato(f))});
    r.append({CodPunitorios, QStringLiteral("Total Punitorios"), suma(FilasPunitorios(f))});
    r.append({CodAdmTemporales, QStringLiteral("Total Administración Alq. Temporales"), suma(FilasAdmTemporales(f))});
    const QMap<int, Currency> presupuestos = PresupuestosPorEntidad(f);
    for (const TEntidad &e : entidades.suma) {
        const bool conFilas = caja.contains(e.id) || presupuestos.contains(e.id);
        // Within a date range, entities without any row are skipped, while one whose rows add up
        // to zero stays. Without a range, every entity in the list is shown, at zero if need be.
        if (f.consideraFechas && !conFilas) continue;
        // value() gives a zero Currency for a missing key, so an entity with only cash rows or
        // only quotes needs no special case.
        r.append({e.id, e.nombre, caja.value(e.id) + presupuestos.value(e.id)});
    }
    return r;
}

QList<TLineaBalance> LineasSalidas(const QMap<int, Currency> &caja, const QList<TEntidad> &entidades)
{
    QList<TLineaBalance> r;
    // Unlike the entries, every entity gets a line, even without rows. The amounts keep their
    // sign, so a net exit is negative.
    for (const TEntidad &e : entidades) r.append({e.id, e.nombre, caja.value(e.id)});
    return r;
}

QList<TFilaDivision> Division(const QMap<int, Currency> &caja, const QList<TEntidad> &entidades, Currency pozo)
{
    // Each partner's share is an amount paid out: in cents, the shares adding
    // up to the pool.
    const QList<Currency> partes = RepartirExacto(pozo, QList<qint64>(entidades.size(), 1), entidades.size(), 2);
    // All weights are 1, so partners share equally. Rounding each share alone would not do: 100
    // over three at 33.33 adds up to 99.99, so the split is left to RepartirExacto.
    QList<TFilaDivision> r;
    for (int i = 0; i < entidades.size(); ++i) {
        const TEntidad &e = entidades.at(i);
        // Both the share and the balance start at the partner's part, and the discount starts
        // empty, which means no cash rows and not a discount of zero.
        TFilaDivision d{e.id, e.nombre, e.porcentaje, std::nullopt, partes.at(i), partes.at(i)};
        if (caja.contains(e.id)) {
            d.descuento = caja.value(e.id);
            // The discount is added because exits are already negative: a share of 500 with exits
            // of 120 has a discount of -120 and a balance of 380.
            d.saldo += *d.descuento;
        }
        r.append(d);
    }
    return r;
}
}

QList<TLineaBalance> Caja::Entradas(const TFiltroBalance &f) { return LineasEntradas(f, CajaPorEntidad(f), LeerEntidades()); }

TConsultaCaja Caja::DetalleEntradas(const TFiltroBalance &f, int codigo)
{
    // For each code the detail is built from the same row query that LineasEntradas summed, so a
    // change in those rows reaches the balance line and its detail alike.
    const QVariantMap p = ParametrosBalance(f);
    const QString propietario = QStringLiteral(" || '- ' || COALESCE(PRO.Nombre, '')");
    // These joins only supply texts, and the sum queries leave them out. The two agree as long as
    // each row has its contract and property; a missing owner is tolerated by the LEFT JOIN.
    const QString contrato = QStringLiteral(" JOIN Alquileres A ON A.idAlquiler = x.idAlquiler JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                            "LEFT JOIN Personas PRO ON PRO.idPersona = I.idPropietario");
    switch (codigo) {
    case CodAdministracion:
        return Detalle(QStringLiteral("SELECT x.fecha AS fecha, CASE WHEN x.aCta = 1 THEN 'Adm. Alquiler pago a Cta. ' "
                                      "ELSE 'Adm. Alquiler ' END || %1%2 AS concepto, x.e AS totalEscalado FROM (%3) x%4")
                           .arg(CodigoYCarpeta(5), propietario, FilasAdministracion(f), contrato),
                       FilasAdministracion(f), p, codigo);
    case CodHonorarios:
        return Detalle(QStringLiteral("SELECT x.fecha AS fecha, COALESCE(x.descripcion, '') || ' ' || %1 AS concepto, x.e AS totalEscalado "
                                      "FROM (%2) x JOIN Alquileres A ON A.idAlquiler = x.idAlquiler "
                                      "JOIN Inmuebles I ON I.idInmueble = A.idInmueble")
                           .arg(CodigoYCarpeta(5), FilasHonorariosContrato(f)),
                       FilasHonorariosContrato(f), p, codigo);
    case CodPunitorios:
        // Rows without a penalty would only add empty lines, so the list keeps amounts above zero,
        // and the sum repeats the condition to cover the same rows.
        return Detalle(QStringLiteral("SELECT x.fecha AS fecha, CASE WHEN x.aCta = 1 THEN 'Punitorios pago a Cta. ' "
                                      "ELSE 'Punitorios alquiler ' END || ' ' || %1 AS concepto, x.e AS totalEscalado FROM (%2) x "
                                      "JOIN Alquileres A ON A.idAlquiler = x.idAlquiler JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                      "WHERE x.e > 0")
                           .arg(CodigoYCarpeta(5), FilasPunitorios(f)),
                       QStringLiteral("SELECT x.e FROM (%1) x WHERE x.e > 0").arg(FilasPunitorios(f)), p, codigo);
    case CodAdmTemporales:
        return Detalle(QStringLiteral("SELECT x.fecha AS fecha, 'Adm. Alquiler Tmp. (Ref - ' || CAST(COALESCE(x.idAlquilerTmp, 0) AS "
                                      "VARCHAR(20)) || ')' AS concepto, x.e AS totalEscalado FROM (%1) x")
                           .arg(FilasAdmTemporales(f)),
                       FilasAdmTemporales(f), p, codigo);
    default:
        // Any other code is taken as an entity id and handled below the switch.
        break;
    }
    // An entity's line: its cash rows signed and its quotes in cash.
    const QString filas = FilasCajaEntidad(f) + QStringLiteral(" UNION ALL SELECT PR.fecha, 'presupuesto', %1 FROM Presupuestos PR "
                                                               "WHERE PR.idEmpresa = :idEmpresa AND PR.incluirEnCaja = 1 "
                                                               "AND PR.idRecaudadora = :codigo%2")
                                                    .arg(Esc(QStringLiteral("PR.total")), Rango(QStringLiteral("PR.fecha"), f.consideraFechas));
    // SumandosDe only renames totalEscalado to e, so the sum uses exactly the listed rows.
    return Detalle(filas, SumandosDe(filas), p, codigo);
}

QList<TLineaBalance> Caja::Salidas(const TFiltroBalance &f)
{
    const QMap<int, Currency> caja = CajaPorEntidad(f);
    const TEntidades e = LeerEntidades();
    // Entities that subtract come first, then those that share the profits; one with both flags is
    // listed twice.
    return LineasSalidas(caja, e.resta) + LineasSalidas(caja, e.divide);
}

TConsultaCaja Caja::DetalleSalidas(const TFiltroBalance &f, int codigo)
{
    QStringList partes;
    // The flags decide whether the entity has a detail at all. One with both flags contributes its
    // rows twice, in line with its two lines in Salidas.
    const TEntidades e = LeerEntidades();
    if (Contiene(e.resta, codigo)) partes << FilasCajaEntidad(f);
    if (Contiene(e.divide, codigo)) partes << FilasCajaEntidad(f);
    // An entity with neither flag still needs a valid query with the same columns, so the usual
    // rows are taken with a condition that is never true.
    if (partes.isEmpty()) partes << FilasCajaEntidad(f) + QStringLiteral(" AND 1 = 0");
    const QString filas = partes.join(QStringLiteral(" UNION ALL "));
    return Detalle(filas, SumandosDe(filas), ParametrosBalance(f), codigo);
}

// Only the entities that subtract; those that share the profits are left to Salidas and
// DivisionHonorarios.
QList<TLineaBalance> Caja::TotalSalidas(const TFiltroBalance &f) { return LineasSalidas(CajaPorEntidad(f), LeerEntidades().resta); }

QList<TFilaDivision> Caja::DivisionHonorarios(const TFiltroBalance &f, Currency pozo)
{
    // The pool comes from the caller; Balance with a division passes its own total instead.
    return Division(CajaPorEntidad(f), LeerEntidades().divide, pozo);
}

TBalance Caja::Balance(const TFiltroBalance &f) { return Balance(f, nullptr); }

TBalance Caja::Balance(const TFiltroBalance &f, QList<TFilaDivision> *division)
{
    // The entities and their cash rows are read once for every part.
    const QMap<int, Currency> caja = CajaPorEntidad(f);
    const TEntidades e = LeerEntidades();
    TBalance b;
    // The three calls share `caja` and `e`, so a cash movement saved while this runs cannot count
    // in one part and be absent from another.
    b.entradas = LineasEntradas(f, caja, e);
    b.totalSalidas = LineasSalidas(caja, e.resta);
    // totalSalidas holds only the entities that subtract, and salidas adds the sharing partners
    // after them; the partners' exits also show up as discounts in the division.
    b.salidas = b.totalSalidas + LineasSalidas(caja, e.divide);
    // Comes last because the pool is the balance's own total, which needs the lists above filled.
    // A null pointer skips the division.
    if (division) *division = Division(caja, e.divide, b.Total());
    return b;
}

namespace {
QList<QPair<int, QString>> ConTodos(int idTodos, const QString &todos, const TOpciones &opciones)
{
    // The entry for all comes first. The callers give it -1, the value that the filters read as no
    // condition.
    QList<QPair<int, QString>> r{{idTodos, todos}};
    for (const TOpcion &o : opciones) r.append({o.id.toInt(), o.texto});
    return r;
}
}

QList<QPair<int, QString>> Caja::Recaudadoras()
{
    return ConTodos(-1, QStringLiteral("-- Generalizado --"), Catalogos::Recaudadoras(Catalogos::TRecaudadoras::Todas));
}

QList<QPair<int, QString>> Caja::Monedas() { return ConTodos(-1, QStringLiteral("-- Todas las Monedas --"), Catalogos::Monedas()); }

QList<QPair<int, QString>> Caja::TiposGastoContrato()
{
    return ConTodos(-1, QStringLiteral("-- TODOS --"), Catalogos::TiposDeGastoContrato());
}

// ---- The data module ----
void TDMCaja::AbrirCajaAlquileres(int idRecaudadora, const QDate &desde, const QDate &hasta)
{
    // The -1 leaves the currency open. The list queries are only built here, while the totals run
    // at once, so errors in a total show up now and those in a list when it is opened.
    const TFiltroCaja f{idRecaudadora, -1, desde, hasta};
    pagosInquilinos = Caja::PagosInquilinos(f);
    totalesInquilinos = Caja::TotalesInquilinos(f);
    pagosAPropietarios = Caja::PagosAPropietarios(f);
    totalesPropietarios = Caja::TotalesPropietarios(f);
    liquidacionesAPropietarios = Caja::LiquidacionesAPropietarios(f);
    totalesLiquidacionesAPropietarios = Caja::TotalesLiquidacionesAPropietarios(f);
    movimientosE = Caja::MovimientosCtaCte(f, u'E');
    movimientosS = Caja::MovimientosCtaCte(f, u'S');
    honorariosPagosPropietarios = Caja::HonorariosPagosPropietarios(f);
    honorariosLiquidaciones = Caja::HonorariosLiquidaciones(f);
    totalesAlquileres = Caja::TotalesAlquileres(f);
    totalesLiquidacion = Caja::TotalesLiquidacion(f);
    // Both ways of counting fees and both collection totals are loaded, so a screen can switch
    // between them without another query.
    honorariosAlquileres = Caja::TotalHonorariosAlquileres(f, false);
    honorariosLiquidacion = Caja::TotalHonorariosAlquileres(f, true);
}

void TDMCaja::AbrirCajaVentas(int idRecaudadora, int idMoneda, const QDate &desde, const QDate &hasta)
{
    // Unlike the rental side, the chosen currency is kept and applies to collections, pending
    // balances and fees.
    const TFiltroCaja f{idRecaudadora, idMoneda, desde, hasta};
    pagosVenta = Caja::PagosVenta(f);
    pendientesVenta = Caja::PagosPendientesVenta(f);
    totalesVentas = Caja::TotalesVentas(f);
    totalesPendientes = Caja::TotalesPendientesVenta(f);
    // Collected plus still pending, per currency. It uses the two results just above, so it must
    // stay after them.
    totalEsperado = Caja::Sumar(totalesVentas, totalesPendientes);
    honorariosVenta = Caja::TotalHonorariosVenta(f);
}

void TDMCaja::AbrirMovimientos(const Caja::TFiltroMovimientos &f)
{
    // The filter is stored before the queries run, so it is already the new one if a query raises.
    filtroMovimientos = f;
    movimientos = Caja::Movimientos(f);
    totalMovimientos = Caja::Total(movimientos);
    // Set only after the sum has run; an exception before this leaves the flag as it was.
    movimientosAbiertos = true;
    // The balance opens from the same filter, which replaces the one left by an earlier
    // AbrirBalance.
    AbrirBalance(f);
}

void TDMCaja::AbrirBalance(const Caja::TFiltroBalance &f)
{
    filtroBalance = f;
    // Balance and division are filled by one call so that both rest on the same reading of
    // entities and cash rows.
    balance = Caja::Balance(f, &division);
}
