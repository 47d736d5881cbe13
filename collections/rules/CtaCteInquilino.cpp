/*
 * Reads a person's current account from MovimientosCtaCte, as dated rows or as a signed sum, and
 * supplies the contract list and currency name that go with it. Movements and both balances share
 * one filter text and one binding routine, so they select the same rows apart from the dates.
 * Every account or contract-list query is also limited to the company of the current user, taken
 * from the session and not from the caller.
 */
#include "collections/rules/CtaCteInquilino.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/Globales.h"

namespace {
using namespace CtaCteInquilino;
// The default {} argument is an invalid connection, so a caller that passes none gets
// TDM::Conexion().
QSqlDatabase Conexion(QSqlDatabase db) { return db.isValid() ? db : TDM::Conexion(); }

// The filters of the window as one condition. The parameters are always the
// same (an unused one is neutralised by its own test), so one prepared text
// serves every choice.
const QString Filtro = QStringLiteral(
    "idPersona = :idPersona AND idEmpresa = :idEmpresa AND (:idAlquiler = -1 OR idAlquiler = :idAlquiler) "
    "AND ((:sinConsorcio = 1 AND idConsorcio IS NULL) OR idConsorcio = :idConsorcio)");

// Binds every placeholder of Filtro; the dates are left to the caller. A null idConsorcio sends
// sinConsorcio 1 and idConsorcio -1, matching rows with no condominium; a value of 7 sends 0 and
// 7, matching only that one.
void Enlazar(TConsulta &q, const TFiltro &f)
{
    q.Bind(QStringLiteral("idPersona"), f.idPersona)
        .Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa)
        .Bind(QStringLiteral("idAlquiler"), f.idAlquiler)
        .Bind(QStringLiteral("sinConsorcio"), f.idConsorcio.isNull() ? 1 : 0)
        .Bind(QStringLiteral("idConsorcio"), f.idConsorcio.isNull() ? -1 : f.idConsorcio.toInt());
}

// The operator is spliced into the text because SQL cannot bind one; both callers pass a fixed
// literal. With a credit of 100 on the 1st and a debit of 30 on the 5th, "<=" the 5th gives 70 and
// "<" gives 100.
Currency Saldo(const TFiltro &f, const QDate &fecha, const QString &comparacion, QSqlDatabase db)
{
    TConsulta q(Conexion(db), QStringLiteral("SELECT SUM(CASE WHEN tipo = 'E' THEN monto ELSE -monto END) FROM MovimientosCtaCte "
                                             "WHERE %1 AND fecha %2 :fecha").arg(Filtro, comparacion));
    Enlazar(q, f);
    q.Bind(QStringLiteral("fecha"), FechaParaBD(fecha));
    return Currency::FromVariant(q.Escalar());
}
}

QList<TFilaMovimiento> CtaCteInquilino::Movimientos(const TFiltro &f, const QDate &desde, const QDate &hasta, QSqlDatabase db)
{
    // Columns are read below by position, so their order must match indexes 0 to 5. idMovimiento
    // settles the order of movements that share a date.
    TConsulta q(Conexion(db), QStringLiteral("SELECT idMovimiento, fecha, concepto, idPagoAlquiler, "
                                             "CASE WHEN tipo = 'E' THEN monto ELSE -monto END AS importe, idLiquidacionCO "
                                             "FROM MovimientosCtaCte WHERE %1 AND fecha >= :desde AND fecha <= :hasta "
                                             "ORDER BY fecha, idMovimiento").arg(Filtro));
    Enlazar(q, f);
    q.Bind(QStringLiteral("desde"), FechaParaBD(desde)).Bind(QStringLiteral("hasta"), FechaParaBD(hasta));
    q.Exec();
    QList<TFilaMovimiento> filas;
    while (q.Next()) {
        TFilaMovimiento m;
        m.idMovimiento = q.Valor(0).toInt();
        m.fecha = ComoFecha(q.Valor(1));
        m.concepto = ComoTexto(q.Valor(2));
        // A null id stays an empty QVariant; toInt alone would turn it into 0.
        m.idPagoAlquiler = q.Valor(3).isNull() ? QVariant() : QVariant(q.Valor(3).toInt());
        m.importe = Currency::FromVariant(q.Valor(4));
        m.idLiquidacionCO = q.Valor(5).isNull() ? QVariant() : QVariant(q.Valor(5).toInt());
        filas << m;
    }
    return filas;
}

Currency CtaCteInquilino::GetSaldoAFecha(const TFiltro &f, const QDate &fecha, QSqlDatabase db)
{
    return Saldo(f, fecha, QStringLiteral("<="), db);
}

Currency CtaCteInquilino::GetSaldoAnterior(const TFiltro &f, const QDate &fecha, QSqlDatabase db)
{
    // The strict comparison leaves the day itself out, so this balance at desde plus the importes
    // of Movimientos from desde to hasta equals GetSaldoAFecha at hasta.
    return Saldo(f, fecha, QStringLiteral("<"), db);
}

QList<TAlquilerActivo> CtaCteInquilino::AlquileresActivos(int idInquilino, QSqlDatabase db)
{
    // The LEFT JOIN keeps a contract whose property has no type.
    TConsulta q(Conexion(db), QStringLiteral("SELECT A.idAlquiler, I.codigo, T.Nombre, I.direccion FROM Alquileres A "
                                             "JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                             "LEFT JOIN TiposDeInmuebles T ON T.idTipo = I.idTipoInmueble "
                                             "WHERE A.idInquilino = :idInquilino AND A.idEmpresa = :idEmpresa AND A.activo = 1 "
                                             "ORDER BY A.idAlquiler"));
    q.Bind(QStringLiteral("idInquilino"), idInquilino).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    QList<TAlquilerActivo> lista;
    while (q.Next())
        lista << TAlquilerActivo{q.Valor(0).toInt(), QStringLiteral("( %1) %2 En %3").arg(ComoTexto(q.Valor(1)), ComoTexto(q.Valor(2)),
                                                                                             ComoTexto(q.Valor(3)))};
    return lista;
}

QString CtaCteInquilino::NombreArchivoComprobante(const QString &nombrePersona)
{
    return QStringLiteral("ReciboCtaCte_") + NombreDeArchivoLimpio(nombrePersona);
}

QString CtaCteInquilino::NombreMoneda(int idAlquiler, QSqlDatabase db)
{
    // -1 stands for every contract, which has no single currency, so no query is run.
    if (idAlquiler == -1) return QStringLiteral("......");
    TConsulta q(Conexion(db), QStringLiteral("SELECT M.Nombre FROM Alquileres A JOIN Monedas M ON M.idMoneda = A.idMoneda "
                                             "WHERE A.idAlquiler = :id"));
    q.Bind(QStringLiteral("id"), idAlquiler);
    return ComoTexto(q.Escalar());
}
