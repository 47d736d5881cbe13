/*
 * Reads a company's recurring expenses and works out which are overdue. One query joins each
 * expense with the latest cash row naming it and computes the overdue flag; Listar turns its rows
 * into structs and Totales adds them up. The overdue rule and the display texts exist twice, as
 * C++ functions and as CASE expressions in SQLListado, so a change to one has to be repeated in
 * the other. Whoever runs SQLListado must first replace its search placeholder, then bind the
 * values of Parametros and, separately, idEmpresa.
 */
#include "sales_cash/rules/GastosFijosEmpresa.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "session/Globales.h"

namespace GFE = GastosFijosEmpresa;

// With a valid last payment the due day plays no part: on 15 March 2024 a payment of 28 February
// gives true and one of 1 March gives false. The year is compared too, so March 2023 does not
// cover March 2024.
bool GFE::Vencido(const QDate &hoy, const std::optional<QDate> &ultimoPago, const std::optional<int> &diaVto)
{
    if (ultimoPago && ultimoPago->isValid()) return ultimoPago->year() != hoy.year() || ultimoPago->month() != hoy.month();
    // The due day itself is not yet overdue: with day 10, the 10th gives false and the 11th true.
    // A missing day falls back to today's, and a number is never greater than itself.
    return hoy.day() > diaVto.value_or(hoy.day());
}

QString GFE::DescPeriodicidad(int periodicidad)
{
    if (periodicidad == 1) return QStringLiteral("Mensual");
    if (periodicidad == 2) return QStringLiteral("Trimestral");
    // Any value but 1 and 2 lands here, 0 included, as in the ELSE branch of the query.
    return QStringLiteral("Anual");
}

QString GFE::TextoUltimoPago(const std::optional<QDate> &ultimoPago)
{
    // An empty optional and an invalid date, such as one read from a NULL, are treated alike.
    if (!ultimoPago || !ultimoPago->isValid()) return QStringLiteral(" No existen pagos registrados ");
    return ultimoPago->toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" Clic derecho -> ver detalle de pagos");
}

QString GFE::SQLListado()
{
    // The date-to-text expression depends on the connection's SQL dialect, so it is built here and
    // put in place of %1 below.
    const QString texto = Dialecto::FechaComoTexto(TDM::Conexion(), QStringLiteral("U.ultima"));
    // The subquery groups by expense, so the join adds at most one payment row to each and no
    // expense is listed twice because of its payments. The LEFT JOINs keep expenses without a
    // collecting entity or a payment. A NULL cancelado counts as active. Listar reads the columns
    // by position, so adding or moving one means changing its indexes.
    return QStringLiteral(
               "SELECT G.idGastoFijo, G.descripcion, G.monto, G.periodicidad, G.diaVto, G.idRecaudadora, G.cancelado, "
               "R.nombre AS Recaudadora, CASE WHEN G.periodicidad = 1 THEN 'Mensual' WHEN G.periodicidad = 2 THEN 'Trimestral' "
               "ELSE 'Anual' END AS DescPeriocididad, U.ultima AS FechaUltimoPago, "
               "CASE WHEN U.ultima IS NULL THEN ' No existen pagos registrados ' "
               "ELSE %1 || ' Clic derecho -> ver detalle de pagos' END AS UltimoPago, "
               "CASE WHEN U.ultima IS NOT NULL THEN (CASE WHEN U.ultima >= :inicioMes AND U.ultima <= :finMes THEN 0 ELSE 1 END) "
               "WHEN :diaHoy > COALESCE(G.diaVto, :diaHoy) THEN 1 ELSE 0 END AS Vencido "
               "FROM GastosFijosEmpresa G LEFT JOIN EntidadesRecaudadoras R ON R.idRecaudadora = G.idRecaudadora "
               "LEFT JOIN (SELECT idGastoFijoEmpresa, MAX(Fecha) AS ultima FROM ENTRADA_SALIDA "
               "WHERE idEmpresa = :idEmpresa AND idGastoFijoEmpresa IS NOT NULL GROUP BY idGastoFijoEmpresa) U "
               "ON U.idGastoFijoEmpresa = G.idGastoFijo "
               "WHERE G.idEmpresa = :idEmpresa AND (:verCanceladas = 1 OR COALESCE(G.cancelado, 0) = 0) AND __FILTRO_DE_BUSQUEDA__ "
               "ORDER BY G.descripcion")
        .arg(texto);
}

QVariantMap GFE::Parametros(bool verCanceladas, const QDate &hoy)
{
    // The month's end is the day before the next month's first, which handles every length: for
    // February 2024, 1 February becomes 1 March and then 29 February.
    const QDate inicio(hoy.year(), hoy.month(), 1);
    return {{QStringLiteral("verCanceladas"), verCanceladas ? 1 : 0},
            {QStringLiteral("inicioMes"), inicio},
            {QStringLiteral("finMes"), inicio.addMonths(1).addDays(-1)},
            {QStringLiteral("diaHoy"), hoy.day()}};
}

QList<GFE::TGastoFijo> GFE::Listar(bool verCanceladas, const QDate &hoy)
{
    QString sql = SQLListado();
    // The placeholder stands after an AND, so with no search it needs a condition that is true for
    // each row; an empty text would break the SQL.
    sql.replace(QStringLiteral("__FILTRO_DE_BUSQUEDA__"), QStringLiteral("1 = 1"));
    TConsulta q(sql);
    const QVariantMap p = Parametros(verCanceladas, hoy);
    for (auto i = p.cbegin(); i != p.cend(); ++i) q.Bind(i.key(), i.value());
    q.Bind(QStringLiteral("idEmpresa"), Sesion::UsuarioActual.idEmpresa).Exec();
    QList<TGastoFijo> r;
    // Index 11 is Vencido, the last column of the SELECT; 0, 1 and 2 are the id, the description
    // and the amount.
    while (q.Next())
        r.append({q.Valor(0).toInt(), q.Valor(1).toString(), Currency::FromVariant(q.Valor(2)), q.Valor(11).toInt() != 0});
    return r;
}

// The debt is a part of the total, not an addition to it: 100 overdue and 50 up to date give a
// total of 150 and a debt of 100. Amounts go in whole, whatever their periodicity.
GFE::TTotales GFE::Totales(const QList<TGastoFijo> &filas)
{
    TTotales t;
    for (const TGastoFijo &g : filas) {
        t.total += g.monto;
        if (g.vencido) t.deuda += g.monto;
    }
    return t;
}

// Tests only that both texts hold something besides blanks; whether the amount is a number is not
// looked at here. The final trim drops the last line break.
QString GFE::Validar(const QString &descripcion, const QString &montoTexto)
{
    QString m;
    if (descripcion.trimmed().isEmpty()) m += QStringLiteral("- Por favor indique la descripción del gasto\n");
    if (montoTexto.trimmed().isEmpty()) m += QStringLiteral("- Por favor indique el monto del gasto\n");
    return m.trimmed();
}

// The key is bound as :OLD_idGastoFijo, and the company in the WHERE makes an id of another
// company match no row. The insert alone writes fechaAlta and the update alone fechaMod, while
// idUsuario is overwritten by each update.
TSentenciasActualizacion GFE::Sentencias()
{
    return {QStringLiteral("INSERT INTO GastosFijosEmpresa (descripcion, monto, periodicidad, diaVto, idRecaudadora, cancelado, "
                           "fechaAlta, idUsuario, idEmpresa, estado) VALUES (:descripcion, :monto, :periodicidad, :diaVto, :idRecaudadora, "
                           ":cancelado, :fechaAlta, :idUsuario, :idEmpresa, :estado)"),
            QStringLiteral("UPDATE GastosFijosEmpresa SET descripcion = :descripcion, monto = :monto, periodicidad = :periodicidad, "
                           "diaVto = :diaVto, idRecaudadora = :idRecaudadora, cancelado = :cancelado, fechaMod = :fechaMod, "
                           "idUsuario = :idUsuario, estado = :estado WHERE idGastoFijo = :OLD_idGastoFijo AND idEmpresa = :idEmpresa"),
            QStringLiteral("DELETE FROM GastosFijosEmpresa WHERE idGastoFijo = :OLD_idGastoFijo AND idEmpresa = :idEmpresa")};
}

bool GFE::TienePagos(int idGastoFijo)
{
    // One matching row is enough to answer, hence the constant column and LIMIT 1; with no row
    // there is no valid scalar.
    TConsulta q(QStringLiteral("SELECT 1 FROM ENTRADA_SALIDA WHERE idGastoFijoEmpresa = :g AND idEmpresa = :e LIMIT 1"));
    return q.Bind(QStringLiteral("g"), idGastoFijo).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Escalar().isValid();
}

QString GFE::SQLPagos()
{
    // The id settles the order of payments with the same date and hour, so the list does not shift
    // between readings.
    return QStringLiteral("SELECT idEntradaSalida, Fecha, Hora, Concepto, Monto FROM ENTRADA_SALIDA "
                          "WHERE idGastoFijoEmpresa = :idGastoFijo AND idEmpresa = :idEmpresa ORDER BY Fecha DESC, Hora DESC, idEntradaSalida DESC");
}
