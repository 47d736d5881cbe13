/*
 * Answers what is owed by querying the views. The per-payment functions share one SELECT and one
 * row decoder, which computes the interest even when the caller leaves it out; the contract total
 * uses neither. An invalid db, such as the default argument, means TDM's connection.
 */
#include "collections/rules/Saldos.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"

namespace Saldos {
namespace {
QSqlDatabase Con(const QSqlDatabase &db) { return db.isValid() ? db : TDM::Conexion(); }

// Leer takes these columns by position, 0 to 5, so the two must change together; each caller
// appends its own WHERE.
const QString SQLSaldos = QStringLiteral(
    "SELECT S.idPago, S.fechaProxVto, S.saldo, A.diaInicialCalculoMora, A.porcMoraDiario, A.fecha "
    "FROM V_SaldosPagosAlquiler S JOIN Alquileres A ON A.idAlquiler = S.idAlquiler ");

TSaldoPago Leer(TConsulta &q, const QDate &hoy)
{
    TSaldoPago s;
    s.idPago = q.Valor(0).toInt();
    s.fechaProxVto = ComoFecha(q.Valor(1));
    s.saldo = Currency::FromVariant(q.Valor(2));
    // A null first interest day counts as day 1.
    const int dia = NVL(q.Valor(3), 1).toInt();
    // Interest is reckoned from the date VencimientoDelPago gives, not from fechaProxVto directly.
    s.mora = MoraDeSaldo(s.saldo, VencimientoDelPago(s.fechaProxVto), hoy, dia, Currency::FromVariant(q.Valor(4)),
                         ComoFecha(q.Valor(5)));
    return s;
}
}

Currency SaldoDePago(int idPago, bool conMora, const QDate &hoy, const QSqlDatabase &db)
{
    TConsulta q(Con(db), SQLSaldos + QStringLiteral("WHERE S.idPago = :id"));
    q.Bind(QStringLiteral("id"), idPago).Exec();
    if (!q.Next()) return {};
    const TSaldoPago s = Leer(q, hoy);
    return conMora ? s.ConMora() : s.saldo;
}

QList<TSaldoPago> SaldosDePagos(int idAlquiler, const QDate &hoy, const QSqlDatabase &db)
{
    TConsulta q(Con(db), SQLSaldos + QStringLiteral("WHERE S.idAlquiler = :id ORDER BY S.idPago"));
    q.Bind(QStringLiteral("id"), idAlquiler).Exec();
    QList<TSaldoPago> r;
    while (q.Next()) r << Leer(q, hoy);
    return r;
}

Currency SaldoDeAlquiler(int idAlquiler, const QSqlDatabase &db)
{
    TConsulta q(Con(db), QStringLiteral("SELECT saldo FROM V_SaldosAlquileres WHERE idAlquiler = :id"));
    q.Bind(QStringLiteral("id"), idAlquiler);
    return Currency::FromVariant(q.Escalar());
}
}
