/*
 * Checks the database after a soak with read-only queries and answers one `TControl` per rule. The
 * SQL is put together from small pieces that take the table's alias, and the pair conditions
 * expect the aliases P and Q. `Pares` looks for clashing payments, `FueraDePaso` and `Serie` for
 * broken numbering, `Filas` for rows that should not exist, and `Caja` and `Guardados` compare the
 * tables with what the clients confirmed. The clients must have finished, or a save made in
 * between would show up as a difference.
 */
#include "CargaControles.h"
#include "CargaBase.h"
#include "base/Currency.h"
#include "db/Consulta.h"
#include <QHash>
#include <QSet>
#include <cstdlib>

namespace Carga {
namespace {
constexpr int MaxEjemplos = 5;

// A payment's first and last month as one number (year * 12 + month - 1),
// and its last instalment; a range covers every month in between.
QString Ini(const char *t) { return QStringLiteral("(%1.AnioPagado * 12 + %1.NroMesPagado - 1)").arg(QLatin1String(t)); }
// A payment of a single month has no end month: zero or NULL fails the `> 0` test and the end
// falls back to the start.
QString Fin(const char *t)
{
    return QStringLiteral("(CASE WHEN %1.NroMesPagadoHasta > 0 THEN %1.AnioPagadoHasta * 12 + %1.NroMesPagadoHasta - 1 "
                          "ELSE %1.AnioPagado * 12 + %1.NroMesPagado - 1 END)").arg(QLatin1String(t));
}
// The same fallback for instalments: a payment without a last instalment ends at its first.
QString CuotaFin(const char *t)
{
    return QStringLiteral("(CASE WHEN %1.NroPagoHasta > 0 THEN %1.NroPagoHasta ELSE %1.NroPago END)").arg(QLatin1String(t));
}
// These five columns, in this order, are what `Pago` reads back; change both together.
QString Columnas(const char *t)
{
    return QStringLiteral("%1.idPago, %1.NroPago, %2, %3, %4").arg(QLatin1String(t), CuotaFin(t), Ini(t), Fin(t));
}
// Two ranges touch when each starts no later than the other ends. Months 5-6 and 6-8 do, as 5 <= 8
// and 6 <= 6; months 5-6 and 7-8 do not, as 7 <= 6 fails.
const QString MesesSeTocan = Ini("P") + QStringLiteral(" <= ") + Fin("Q") + QStringLiteral(" AND ") + Ini("Q") + QStringLiteral(" <= ") + Fin("P");
const QString CuotasSeTocan = QStringLiteral("P.NroPago <= ") + CuotaFin("Q") + QStringLiteral(" AND Q.NroPago <= ") + CuotaFin("P");

// The payments the clients wrote, not the agency's past (LlenarHistoria:
// months before the contracts the clients pay start).
QString DeLaCarga(const char *t)
{
    // Begins with AND, so it has to follow a condition already in the WHERE. Comparing the year
    // alone is enough while the contracts start in January.
    return QStringLiteral(" AND %1.AnioPagado >= %2").arg(QLatin1String(t)).arg(InicioContratos.year());
}

// Turns the month number back into text: 24316 gives 24316 % 12 + 1 = 5 and 24316 / 12 = 2026,
// "5/2026".
QString Mes(int indice) { return QStringLiteral("%1/%2").arg(indice % 12 + 1).arg(indice / 12); }

// "pago 17 (cuotas 5-6, meses 5/2026-6/2026)" from the five columns at `desde`.
QString Pago(const TConsulta &q, int desde)
{
    return QStringLiteral("pago %1 (cuotas %2-%3, meses %4-%5)")
        .arg(q.Valor(desde).toInt()).arg(q.Valor(desde + 1).toInt()).arg(q.Valor(desde + 2).toInt())
        .arg(Mes(q.Valor(desde + 3).toInt()), Mes(q.Valor(desde + 4).toInt()));
}

// Every failure is counted, but only the first `MaxEjemplos` keep their text, so a badly broken
// run stays readable.
void Anotar(TControl &c, const QString &ejemplo)
{
    if (++c.fallas <= MaxEjemplos) c.ejemplos << ejemplo;
}

// Pairs of payments of one contract that meet the condition.
TControl Pares(const QString &nombre, const QString &condicion, int empresa)
{
    TControl c(nombre);
    // `Q.idPago > P.idPago` gives each pair once and keeps a payment from being paired with
    // itself. The condition must name the aliases P and Q.
    TConsulta q(QStringLiteral("SELECT P.idAlquiler, ") + Columnas("P") + QStringLiteral(", ") + Columnas("Q") +
                QStringLiteral(" FROM PagosAlquilerEnc P JOIN PagosAlquilerEnc Q ON Q.idAlquiler = P.idAlquiler AND Q.idPago > P.idPago "
                               "WHERE P.idEmpresa = :e") + DeLaCarga("P") + QStringLiteral(" AND ") + condicion);
    q.Bind(QStringLiteral("e"), empresa).Exec();
    // Column 0 is the contract, 1 to 5 describe P and 6 to 10 describe Q.
    while (q.Next())
        Anotar(c, QStringLiteral("alquiler %1: %2 y %3").arg(q.Valor(0).toInt()).arg(Pago(q, 1), Pago(q, 6)));
    return c;
}

// Instalment n of a contract is the n-th month from its start, and a range
// has as many instalments as months.
TControl FueraDePaso(int empresa)
{
    TControl c(QStringLiteral("Cuotas en paso con los meses"));
    // Two tests in one: the first month must fit the first instalment, and the range must span as
    // many instalments as months. A range of instalments 5-6 over months 5/2026-7/2026 fails the
    // second, 2 against 1.
    TConsulta q(QStringLiteral("SELECT P.idAlquiler, ") + Columnas("P") + QStringLiteral(" FROM PagosAlquilerEnc P WHERE P.idEmpresa = :e") +
                DeLaCarga("P") + QStringLiteral(" AND (") +
                Ini("P") + QStringLiteral(" - P.NroPago <> :desfase OR ") + Fin("P") + QStringLiteral(" - ") + Ini("P") +
                QStringLiteral(" <> ") + CuotaFin("P") + QStringLiteral(" - P.NroPago)"));
    // The month number minus the instalment is the same for the whole contract. Starting in 1/2026
    // it is 2026 * 12 + 1 - 2 = 24311: instalment 1 falls on 24312 (1/2026) and instalment 5 on
    // 24316 (5/2026).
    q.Bind(QStringLiteral("e"), empresa)
        .Bind(QStringLiteral("desfase"), InicioContratos.year() * 12 + InicioContratos.month() - 2)
        .Exec();
    while (q.Next()) Anotar(c, QStringLiteral("alquiler %1: %2").arg(q.Valor(0).toInt()).arg(Pago(q, 1)));
    return c;
}

// A series' numbers (branch 1) are exactly 1 .. the counter, each once.
TControl Serie(const QString &nombre, const QString &numeros, const QString &tipo, int empresa)
{
    TConsulta k(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = :e AND tipo = '%1'").arg(tipo));
    k.Bind(QStringLiteral("e"), empresa);
    // The counter is the last number given out, so it is the upper limit for the receipts as well
    // as the number of them expected.
    const qint64 avance = k.Escalar().toLongLong();
    TControl c(QStringLiteral("%1 (el contador avanzó %2)").arg(nombre).arg(avance));
    TConsulta q(numeros);
    q.Bind(QStringLiteral("e"), empresa);
    // The tenants' query joins two tables and names the agency twice, under two parameters; the
    // owners' has only the first.
    if (numeros.contains(QLatin1String(":e2"))) q.Bind(QStringLiteral("e2"), empresa);
    q.Exec();
    QSet<qint64> vistos;
    while (q.Next()) {
        const QString texto = q.Valor(0).toString();
        // What follows "0001-" is the number. Text that is not a number gives 0 and so falls
        // outside the series.
        const qint64 n = texto.mid(5).toLongLong();
        if (!texto.startsWith(QLatin1String("0001-")) || n < 1 || n > avance) Anotar(c, QStringLiteral("fuera de la serie: ") + texto);
        else if (vistos.contains(n)) Anotar(c, QStringLiteral("repetido: ") + texto);
        else vistos.insert(n);
    }
    // Finds the gaps: with the counter at 3 and receipts 1 and 3, number 2 is reported. A receipt
    // rejected above was not put in `vistos`, so it does not cover its number.
    for (qint64 n = 1; n <= avance; ++n)
        if (!vistos.contains(n)) Anotar(c, QStringLiteral("sin recibo: el número %1").arg(n));
    return c;
}

// Rows that should not exist, by their key.
TControl Filas(const QString &nombre, const QString &sql, int empresa)
{
    // Each row the statement returns is a failure, and its first column must be the numeric key
    // shown as the example.
    TControl c(nombre);
    TConsulta q(sql);
    q.Bind(QStringLiteral("e"), empresa).Exec();
    while (q.Next()) Anotar(c, QString::number(q.Valor(0).toInt()));
    return c;
}

TControl Caja(const QList<TMovimientoGuardado> &guardados, int empresa)
{
    TControl c(QStringLiteral("Filas de caja = movimientos confirmados"));
    // Rows by id. Each confirmed movement takes its own out, so whatever remains at the end was
    // never confirmed by a client.
    QHash<int, TMovimientoGuardado> filas;
    TConsulta q(QStringLiteral("SELECT idEntradaSalida, Movimiento, Monto FROM ENTRADA_SALIDA WHERE idEmpresa = :e"));
    q.Bind(QStringLiteral("e"), empresa).Exec();
    while (q.Next())
        filas.insert(q.Valor(0).toInt(), {q.Valor(0).toInt(), q.Valor(1).toString().at(0), Currency::FromVariant(q.Valor(2)).ToString()});
    for (const TMovimientoGuardado &m : guardados) {
        // An id confirmed twice fails here the second time, because its row has already been taken
        // out.
        const auto f = filas.constFind(m.id);
        if (f == filas.cend()) Anotar(c, QStringLiteral("confirmado sin fila: %1").arg(m.id));
        else if (f->tipo != m.tipo || Currency::Parse(f->monto) != Currency::Parse(m.monto))
            Anotar(c, QStringLiteral("fila %1 distinta: %2 %3, confirmado %4 %5").arg(m.id).arg(f->tipo).arg(f->monto).arg(m.tipo).arg(m.monto));
        // Done for a row that differs too, so that it is not reported again as unconfirmed. `f`
        // must not be used after this.
        filas.remove(m.id);
    }
    for (const TMovimientoGuardado &f : filas) Anotar(c, QStringLiteral("fila sin confirmar: %1").arg(f.id));
    return c;
}

// Each committed save is in the database once, and nothing else is.
TControl Guardados(const TConfirmado &g, int empresa)
{
    TControl c(QStringLiteral("Filas = guardados confirmados"));
    // `pagado` separates tenant payments (1) from guaranteed months (0), and `idLiquidacion`
    // separates direct owner payments (NULL) from settlement invoices. The names in `que` follow
    // the same order.
    const std::pair<const char *, int> cuentas[] = {
        {"SELECT COUNT(*) FROM PagosAlquilerEnc P WHERE idEmpresa = :e AND pagado = 1", g.guardados[TipoPagoInquilino]},
        {"SELECT COUNT(*) FROM PagosAlquilerEnc P WHERE idEmpresa = :e AND pagado = 0", g.garantizados},
        {"SELECT COUNT(*) FROM PagosAlquilerPropEnc WHERE idEmpresa = :e AND idLiquidacion IS NULL", g.guardados[TipoPagoPropietario]},
        {"SELECT COUNT(*) FROM LiquidacionesPropietarios WHERE idEmpresa = :e", g.guardados[TipoLiquidacion]},
        {"SELECT COUNT(*) FROM PagosAlquilerPropEnc WHERE idEmpresa = :e AND idLiquidacion IS NOT NULL", g.facturas}};
    const char *const que[] = {"pagos de inquilino", "meses garantizados", "pagos a propietario", "liquidaciones", "facturas de liquidación"};
    for (int i = 0; i < 5; ++i) {
        // Only the first two statements read the table that also holds the agency's history, and
        // only they define the alias P that the filter needs.
        TConsulta q(QString::fromUtf8(cuentas[i].first) + (i < 2 ? DeLaCarga("P") : QString()));
        q.Bind(QStringLiteral("e"), empresa);
        const int filas = q.Escalar().toInt();
        if (filas == cuentas[i].second) continue;
        // The difference counts in either direction: 98 rows or 102 rows for 100 confirmed saves
        // are both 2 failures.
        c.fallas += std::abs(filas - cuentas[i].second);
        c.ejemplos << QStringLiteral("%1: %2 filas, %3 confirmados").arg(QString::fromUtf8(que[i])).arg(filas).arg(cuentas[i].second);
    }
    return c;
}
}

QList<TControl> Controlar(int empresa, const TConfirmado &confirmado)
{
    // The second check leaves out pairs whose months overlap, since the first already reports
    // them; the parentheses after NOT are needed because the condition joins two comparisons. The
    // owner check repeats the month test on payments that both belong to an owner payment.
    return {Pares(QStringLiteral("Ningún mes de un contrato cubierto dos veces"), MesesSeTocan, empresa),
            Pares(QStringLiteral("Ninguna cuota repetida para meses distintos"),
                  CuotasSeTocan + QStringLiteral(" AND NOT (") + MesesSeTocan + u')', empresa),
            FueraDePaso(empresa),
            Serie(QStringLiteral("Recibos de inquilinos"),
                  QStringLiteral("SELECT numRecibo FROM PagosAlquilerEnc WHERE idEmpresa = :e AND numRecibo IS NOT NULL "
                                 "UNION ALL SELECT nroRecibo FROM PagosACuentaDePagoAlquiler WHERE idEmpresa = :e2 AND nroRecibo IS NOT NULL"),
                  QStringLiteral("I"), empresa),
            Serie(QStringLiteral("Recibos de propietarios"),
                  QStringLiteral("SELECT numRecibo FROM PagosAlquilerPropEnc WHERE idEmpresa = :e AND numRecibo IS NOT NULL"),
                  QStringLiteral("P"), empresa),
            Pares(QStringLiteral("Ningún mes pagado dos veces al propietario"),
                  MesesSeTocan + QStringLiteral(" AND P.idPagoApropietario IS NOT NULL AND Q.idPagoApropietario IS NOT NULL"), empresa),
            Filas(QStringLiteral("Pagos a propietario con alquileres"),
                  QStringLiteral("SELECT E.idPago FROM PagosAlquilerPropEnc E WHERE E.idEmpresa = :e AND NOT EXISTS "
                                 "(SELECT 1 FROM PagosAlquilerEnc P WHERE P.idPagoApropietario = E.idPago)"), empresa),
            Filas(QStringLiteral("Liquidaciones con ingresos y facturas"),
                  QStringLiteral("SELECT L.idLiquidacion FROM LiquidacionesPropietarios L WHERE L.idEmpresa = :e AND ("
                                 "NOT EXISTS (SELECT 1 FROM IngresosLiquidacion I WHERE I.idLiquidacion = L.idLiquidacion) OR "
                                 "NOT EXISTS (SELECT 1 FROM PagosAlquilerPropEnc F WHERE F.idLiquidacion = L.idLiquidacion))"), empresa),
            Caja(confirmado.caja, empresa),
            Guardados(confirmado, empresa)};
}
}
