/*
 * Lists a contract's tenant payments, decides which actions a listed row allows, and carries out
 * the deletes that undo payments, owner settlements and fee invoices. CargarPagos joins each
 * payment with its owner payment and its balance, and the refusal functions judge that in-memory
 * list without touching the database. The deletes work on stored rows by id inside a transaction,
 * and EliminarPago applies the list's refusal rule again to fresh values. EliminarTodosLosPagos
 * chains the deletes per row as invoice, settlement, payment, because each step clears what would
 * stop or outlive the next. The remaining functions prepare settlement data for a caller's
 * callback and reactivate a contract.
 */
#include "collections/rules/PagosAlquiler.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "clients/rules/Inmueble.h"
#include "collections/rules/Saldos.h"
#include "db/Dialecto.h"
#include "db/FuncionesBD.h"
#include <QHash>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>

namespace PagosAlquiler {
namespace {
// An invalid connection, which is what the default argument gives, means the application's own.
// Each public function resolves it once and passes the result on, so its statements and its
// transaction share one connection.
QSqlDatabase Con(const QSqlDatabase &db) { return db.isValid() ? db : TDM::Conexion(); }

// Runs each statement with the one parameter :id, in order.
void Ejecutar(const QSqlDatabase &db, const QStringList &sentencias, int id)
{
    // No transaction is opened here: the caller must hold one, or a failure halfway would leave
    // the earlier statements stored. The order of the list matters, since later statements delete
    // rows that earlier ones still look up.
    for (const QString &sql : sentencias) {
        TConsulta q(db, sql);
        q.Bind(QStringLiteral("id"), id).Exec();
    }
}
}

void EliminarLiquidacion(int idLiquidacion, const QSqlDatabase &db)
{
    const QSqlDatabase c = Con(db);
    // The settlement's owner payments, and the guaranteed months among the
    // tenant payments they paid out (written unpaid by the settlement).
    const QString propios = QStringLiteral("SELECT idPago FROM PagosAlquilerPropEnc WHERE idLiquidacion = :id");
    // Both subqueries are evaluated again in each statement that embeds them, so the rows they
    // read must survive until their last use. With an owner payment 40 covering tenant payments 7
    // (pagado 1) and 8 (pagado 0), this one yields only 8.
    const QString garantizados = QStringLiteral("SELECT idPago FROM PagosAlquilerEnc WHERE pagado = 0 AND idPagoApropietario IN (")
                                 + propios + u')';
    TTransaccion t(c);
    // Both refusals run inside the transaction and before the first write, so a refused settlement
    // leaves nothing to undo.
    if (LiquidacionFacturada(idLiquidacion, c)) throw EZupel(MensajeLiquidacionFacturada());
    // What the tenant paid on account of a guaranteed month is money taken
    // in: it is never deleted with the settlement that wrote the month.
    TConsulta aCuenta(c, QStringLiteral("SELECT COUNT(*) FROM PagosACuentaDePagoAlquiler WHERE idPagoAlquiler IN (") + garantizados + u')');
    if (aCuenta.Bind(QStringLiteral("id"), idLiquidacion).Escalar().toInt() > 0) throw EZupel(MensajeGarantizadoConPagosACuenta());
    // Releases come first, then dependent lines, then headers. Clearing idPagoApropietario only
    // where pagado = 1 keeps the unpaid months linked, so the deletes after it still find them.
    // PagosAlquilerPropEnc goes near the end because both subqueries read it; removed earlier, the
    // later statements would match nothing and leave orphans.
    Ejecutar(c, {QStringLiteral("DELETE FROM IngresosLiquidacion WHERE idLiquidacion = :id"),
                 QStringLiteral("DELETE FROM EgresosLiquidacion WHERE idLiquidacion = :id"),
                 QStringLiteral("UPDATE ConceptosProgramadosPropietarios SET idPagoAplicado = NULL WHERE idPagoAplicado IN (") + propios + u')',
                 QStringLiteral("UPDATE ConceptosProgramadosInquilinos SET idPagoAplicado = NULL WHERE idPagoAplicado IN (") + garantizados + u')',
                 QStringLiteral("UPDATE AdelantosAlquiler SET idPagoAplicado = NULL WHERE idPagoAplicado IN (") + garantizados + u')',
                 QStringLiteral("UPDATE GastosNuevoAlquiler SET fechaPago = NULL, montoPagado = NULL, idPagoCobrado = NULL "
                                "WHERE idPagoCobrado IN (") + garantizados + u')',
                 QStringLiteral("UPDATE PagosAlquilerEnc SET idPagoApropietario = NULL WHERE pagado = 1 AND idPagoApropietario IN (")
                     + propios + u')',
                 QStringLiteral("DELETE FROM MovimientosCtaCte WHERE idPagoAlquiler IN (") + garantizados + u')',
                 QStringLiteral("DELETE FROM PagosAlquilerDet WHERE idPagoAlquiler IN (") + garantizados + u')',
                 QStringLiteral("DELETE FROM ComprobantesPagoAlquiler WHERE idPagoAlquiler IN (") + garantizados + u')',
                 QStringLiteral("DELETE FROM PagosAlquilerEnc WHERE idPago IN (") + garantizados + u')',
                 QStringLiteral("DELETE FROM PagosAlquilerPropDet WHERE idPagoAlquilerProp IN (") + propios + u')',
                 QStringLiteral("DELETE FROM PagosAlquilerPropEnc WHERE idLiquidacion = :id"),
                 QStringLiteral("DELETE FROM LiquidacionesPropietarios WHERE idLiquidacion = :id")},
             idLiquidacion);
    t.Confirmar();
}

bool LiquidacionFacturada(int idLiquidacion, const QSqlDatabase &db)
{
    // One invoiced owner payment is enough to make the whole settlement count as invoiced. A
    // settlement that does not exist counts 0 and gives false.
    TConsulta q(Con(db), QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerPropEnc WHERE idLiquidacion = :id AND idFacturacion IS NOT NULL"));
    return q.Bind(QStringLiteral("id"), idLiquidacion).Escalar().toInt() > 0;
}

QString MensajeGarantizadoConPagosACuenta()
{
    return QString::fromUtf8("No se puede eliminar la liquidación porque el inquilino hizo pagos a cuenta de un mes garantizado que "
                             "ella generó.");
}

QString MensajeLiquidacionFacturada()
{
    return QString::fromUtf8("No se puede eliminar la liquidación porque posee honorarios facturados.");
}

void EliminarFacturacion(int idFactura, const QSqlDatabase &db)
{
    const QSqlDatabase c = Con(db);
    TTransaccion t(c);
    // The owner payments stay and only lose their invoice mark, so EntradasDe offers to invoice
    // them again. An id already deleted matches no row and passes quietly, which
    // EliminarTodosLosPagos needs when several listed rows carry the same invoice.
    Ejecutar(c, {QStringLiteral("DELETE FROM FacturasPropietariosDet WHERE idFactura = :id"),
                 QStringLiteral("UPDATE PagosAlquilerPropEnc SET idFacturacion = NULL WHERE idFacturacion = :id"),
                 QStringLiteral("DELETE FROM FacturasPropietariosEnc WHERE idFactura = :id")},
             idFactura);
    t.Confirmar();
}
}

// The contract's payments window: the list, the refusals of its actions and
// its deletes.
namespace {
// The leading dash makes each text one line of a list: EliminarPago joins the refusals with line
// breaks into a single message.
const QString NoPagadoAlPropietario = QStringLiteral("- No se puede eliminar un pago de alquiler cuando este fue pagado al propietario.");
const QString SoloElUltimo = QStringLiteral("- Solo puede eliminar el último pago registrado.");

// NULL becomes 0, the value the row's fields use for "none", as in an owner payment or invoice id.
int Entero(const QVariant &v) { return v.isNull() ? 0 : v.toInt(); }

// Finds a column by name, so the SELECT's order can change without touching the reader. A name
// that is not in the result gives -1.
int Posicion(const QSqlRecord &r, const char *campo) { return r.indexOf(QLatin1String(campo)); }
}

QString TFilaPagoAlquiler::PagadoAlProp() const
{
    // The date comes from the joined owner payment, for example "Pagado el: 05/03/2024". With a
    // null date the text ends after the colon.
    if (!PagadoAlPropietario()) return QStringLiteral("No Pagado");
    return QStringLiteral("Pagado el: ") + fechaPagoProp.toString(QStringLiteral("dd/MM/yyyy"));
}

namespace PagosAlquiler {
QList<TFilaPagoAlquiler> CargarPagos(int idAlquiler, const QDate &hoy, const QSqlDatabase &db)
{
    const QSqlDatabase c = Con(db);
    // Balances are figured for the whole contract at once and matched to the rows by idPago,
    // instead of one calculation per row.
    QHash<int, Currency> saldos;
    for (const Saldos::TSaldoPago &s : Saldos::SaldosDePagos(idAlquiler, hoy, c)) saldos.insert(s.idPago, s.ConMora());
    // The LEFT JOIN keeps payments that have no owner payment; their PP columns arrive NULL and
    // become 0 or a null date. PP.fecha needs its alias because P.fecha is in the same result. The
    // descending NroPago order is relied on by RechazoNuevoPago, which looks only at the first
    // row.
    TConsulta q(c, QStringLiteral(
        "SELECT P.idPago, P.fecha, P.fechaProxVto, P.NroPago, P.NroPagoHasta, P.nroMesPagado, P.nroMesPagadoHasta, "
        "P.AnioPagado, P.AnioPagadoHasta, P.idMoneda, P.idPagoApropietario, P.saldoUsadoCtaCte, P.numRecibo, P.aCuenta, "
        "P.total, P.pagado, PP.fecha AS fechaPagoProp, PP.idFacturacion, PP.idPropietario, PP.idLiquidacion "
        "FROM PagosAlquilerEnc P LEFT JOIN PagosAlquilerPropEnc PP ON PP.idPago = P.idPagoApropietario "
        "WHERE P.idAlquiler = :id ORDER BY P.NroPago DESC, P.fecha DESC, P.idPago DESC"));
    q.Bind(QStringLiteral("id"), idAlquiler).Exec();
    const QSqlRecord r = q.Registro();
    // Positions are looked up once before the loop, so reading a row costs no search by name.
    const int iId = Posicion(r, "idPago"), iFecha = Posicion(r, "fecha"), iProx = Posicion(r, "fechaProxVto"),
              iNro = Posicion(r, "NroPago"), iNroH = Posicion(r, "NroPagoHasta"), iMes = Posicion(r, "nroMesPagado"),
              iMesH = Posicion(r, "nroMesPagadoHasta"), iAnio = Posicion(r, "AnioPagado"), iAnioH = Posicion(r, "AnioPagadoHasta"),
              iMon = Posicion(r, "idMoneda"), iProp = Posicion(r, "idPagoApropietario"), iCta = Posicion(r, "saldoUsadoCtaCte"),
              iRec = Posicion(r, "numRecibo"), iACuenta = Posicion(r, "aCuenta"), iTotal = Posicion(r, "total"),
              iPagado = Posicion(r, "pagado"), iFProp = Posicion(r, "fechaPagoProp"), iFact = Posicion(r, "idFacturacion"),
              iPropietario = Posicion(r, "idPropietario"), iLiq = Posicion(r, "idLiquidacion");
    QHash<int, QString> monedas;
    QList<TFilaPagoAlquiler> filas;
    while (q.Next()) {
        TFilaPagoAlquiler f;
        f.idPago = q.Valor(iId).toInt();
        f.fecha = q.Valor(iFecha).toDate();
        f.fechaProxVto = q.Valor(iProx).toDate();
        f.nroPago = Entero(q.Valor(iNro));
        f.nroPagoHasta = Entero(q.Valor(iNroH));
        f.nroMesPagado = Entero(q.Valor(iMes));
        f.nroMesPagadoHasta = Entero(q.Valor(iMesH));
        f.anioPagado = Entero(q.Valor(iAnio));
        f.anioPagadoHasta = Entero(q.Valor(iAnioH));
        f.idMoneda = Entero(q.Valor(iMon));
        f.idPagoApropietario = Entero(q.Valor(iProp));
        f.saldoUsadoCtaCte = Currency::FromVariant(q.Valor(iCta));
        f.numRecibo = q.Valor(iRec).toString();
        f.aCuenta = Currency::FromVariant(q.Valor(iACuenta));
        f.total = Currency::FromVariant(q.Valor(iTotal));
        // Anything but 1, NULL included, counts as not yet paid by the tenant, which is how a
        // guaranteed month appears.
        f.pagadoPorInq = Entero(q.Valor(iPagado)) == 1;
        f.fechaPagoProp = q.Valor(iFProp).toDate();
        f.idFacturacion = Entero(q.Valor(iFact));
        f.idPropietario = Entero(q.Valor(iPropietario));
        f.idLiquidacion = Entero(q.Valor(iLiq));
        // Credit used from the current account counts as collected: a total of 900 with 100 of
        // credit gives 1000.
        f.cobrado = f.total + f.saldoUsadoCtaCte;
        // A payment with no entry in the balances gets a default Currency, the same value
        // SaldoTotal starts from.
        f.saldo = saldos.value(f.idPago);
        // A month number outside 1 to 12, such as the 0 that stands for NULL, leaves the name
        // empty instead of reaching MesEnLetras.
        f.mesPagado = f.nroMesPagado >= 1 && f.nroMesPagado <= 12 ? MesEnLetras(f.nroMesPagado) : QString();
        filas << f;
    }
    // Named once the list is read: a look-up must not run while it is open.
    for (TFilaPagoAlquiler &f : filas) {
        // The hash keeps names already found, so each distinct currency is looked up once however
        // many rows use it.
        auto m = monedas.find(f.idMoneda);
        if (m == monedas.end()) m = monedas.insert(f.idMoneda, GetNombreMoneda(f.idMoneda));
        f.moneda = *m;
    }
    return filas;
}

Currency SaldoTotal(const QList<TFilaPagoAlquiler> &pagos)
{
    Currency t;
    for (const TFilaPagoAlquiler &p : pagos) t += p.saldo;
    return t;
}

QString RechazoNuevoPago(const QList<TFilaPagoAlquiler> &pagos)
{
    // Balances come before guaranteed months: while the sum is above zero, only the first message
    // is given.
    if (SaldoTotal(pagos) > Currency())
        return QStringLiteral("ATENCIÓN! Antes de generar un nuevo pago debe cancelar los saldos pendientes.\r"
                              "La forma de hacerlo es haciendo clic derecho sobe el mes con saldo e ingresar a Pagos a Cuenta del Inquilino.");
    // Needs the list as CargarPagos orders it, where the first row has the highest NroPago. An
    // empty list passes, so a contract's first payment is allowed.
    if (!pagos.isEmpty() && !pagos.first().pagadoPorInq)
        return QStringLiteral("ATENCIÓN! Antes de generar un nuevo pago debe asentar los pagos garantizados pendientes.\r"
                              "La forma de hacerlo es haciendo clic derecho sobe el mes e ingresar a Asentar pago del inquilino.");
    return {};
}

QString RechazoAsentarPago(const QList<TFilaPagoAlquiler> &pagos, int fila)
{
    // The condition is the one RechazoNuevoPago tests first, so its message about pending balances
    // is what comes back.
    if (SaldoTotal(pagos) > Currency()) return RechazoNuevoPago(pagos);
    // Guaranteed months must be settled from the oldest on: with 4 and 5 unpaid, row 4 is allowed
    // and row 5 refused. The starting 9999 stays when nothing is unpaid, and a row with an
    // ordinary number is then refused too.
    int menor = 9999;
    for (const TFilaPagoAlquiler &p : pagos)
        if (!p.pagadoPorInq) menor = std::min(menor, p.nroPago);
    if (fila < 0 || fila >= pagos.size() || pagos[fila].nroPago != menor)
        return QStringLiteral("ATENCIÓN! Antes de generar un nuevo pago debe asentar los pagos garantizados pendientes de los meses previos.\r"
                              "La forma de hacerlo es haciendo clic derecho sobe el mes e ingresar a Asentar pago del inquilino.");
    return {};
}

QString RechazoModificarPago(const QList<TFilaPagoAlquiler> &pagos, int fila)
{
    // The row bounds are checked before the list is indexed, so -1 for no selection is a valid
    // argument.
    if (fila < 0 || fila >= pagos.size()) return QStringLiteral("No se seleccionó ningún pago.");
    const TFilaPagoAlquiler &p = pagos[fila];
    if (p.PagadoAlPropietario()) return QStringLiteral("No se puede modificar un pago de alquiler cuando este fue pagado al propietario.");
    if (p.saldoUsadoCtaCte != Currency())
        return QStringLiteral("No se puede modificar un pago de alquiler cuando tiene imputaciones en Cta Cte.");
    return {};
}

QStringList RechazosEliminarPago(const TFilaPagoAlquiler &pago, int proximoNroPago)
{
    QStringList r;
    // A payment covering several months ends at nroPagoHasta. One for months 5 to 7 may go when
    // the next number is 8; if payment 8 exists, the next is 9 and the delete is refused.
    const int ultimo = pago.nroPagoHasta != 0 ? pago.nroPagoHasta : pago.nroPago;
    // The two refusals are independent, so a row can collect both and the user sees every reason
    // at once.
    if (proximoNroPago != ultimo + 1) r << SoloElUltimo;
    if (pago.PagadoAlPropietario()) r << NoPagadoAlPropietario;
    return r;
}

TEntradasPago EntradasDe(const TFilaPagoAlquiler *pago)
{
    TEntradasPago e;
    // A null pointer means no row is selected: every entry stays disabled, hayFilas included.
    if (!pago) return e;
    e.hayFilas = true;
    e.asentar = !pago->pagadoPorInq;
    e.verPagoPropietario = pago->PagadoAlPropietario();
    // Invoicing needs a payment already made to the owner and not yet billed, while liquidar needs
    // the opposite of the first condition, so the two are never enabled together.
    e.facturar = pago->PagadoAlPropietario() && !pago->Facturado();
    e.liquidar = !pago->PagadoAlPropietario();
    e.verLiquidacion = e.eliminarLiquidacion = pago->PagadoAlPropietario() && pago->idLiquidacion != 0;
    return e;
}

namespace {
// The payment's delete, inside the open transaction.
void BorrarPago(int idPago, const QSqlDatabase &c)
{
    // Expenses, concepts and advances are released rather than deleted, so they can be charged
    // again. Unlike EliminarLiquidacion, this removes the payments on account without asking. It
    // makes no checks and opens no transaction; both belong to the caller.
    Ejecutar(c, {QStringLiteral("UPDATE GastosNuevoAlquiler SET fechaPago = NULL, montoPagado = NULL, idPagoCobrado = NULL "
                                "WHERE idPagoCobrado = :id"),
                 QStringLiteral("UPDATE ConceptosProgramadosInquilinos SET idPagoAplicado = NULL WHERE idPagoAplicado = :id"),
                 QStringLiteral("UPDATE AdelantosAlquiler SET idPagoAplicado = NULL WHERE idPagoAplicado = :id"),
                 QStringLiteral("DELETE FROM MovimientosCtaCte WHERE idPagoAlquiler = :id"),
                 QStringLiteral("DELETE FROM PagosAlquilerDet WHERE idPagoAlquiler = :id"),
                 QStringLiteral("DELETE FROM ComprobantesPagoAlquiler WHERE idPagoAlquiler = :id"),
                 QStringLiteral("DELETE FROM PagosACuentaDePagoAlquiler WHERE idPagoAlquiler = :id"),
                 QStringLiteral("DELETE FROM PagosAlquilerEnc WHERE idPago = :id")},
             idPago);
}

// The contract of a payment, its row locked for the rest of the transaction;
// 0 when the payment is gone.
int BloquearContratoDePago(int idPago, const QSqlDatabase &c)
{
    // This first read only finds which contract to lock. The payment may change before the lock is
    // granted, so EliminarPago reads it again afterwards.
    TConsulta q(c, QStringLiteral("SELECT idAlquiler FROM PagosAlquilerEnc WHERE idPago = :id"));
    const QVariant alquiler = q.Bind(QStringLiteral("id"), idPago).Escalar();
    if (!alquiler.isValid()) return 0;
    // The contract row serves as the common lock for its payments: two deletes on the same
    // contract that both pass through here wait for one another.
    TConsulta bloqueo(c, QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idAlquiler = :id") + Dialecto::ParaActualizar(c));
    bloqueo.Bind(QStringLiteral("id"), alquiler).Exec();
    if (!bloqueo.Next()) throw EZupel(QStringLiteral("El alquiler ya no existe: otro usuario lo eliminó."));
    return alquiler.toInt();
}
}

void EliminarPago(int idPago, const QSqlDatabase &db)
{
    const QSqlDatabase c = Con(db);
    TTransaccion t(c);
    // The lock must come before the checks below; taken later, the highest payment number could
    // change between reading it and deleting.
    const int alquiler = BloquearContratoDePago(idPago, c);
    if (alquiler == 0) throw EZupel(QStringLiteral("El pago ya no existe: otro usuario lo eliminó."));
    // Another user may have added a later payment or paid this one to the
    // owner since the list was read.
    TConsulta q(c, QStringLiteral("SELECT P.NroPago, P.NroPagoHasta, P.idPagoApropietario, "
                                  "(SELECT MAX(CASE WHEN COALESCE(O.NroPagoHasta, 0) > COALESCE(O.NroPago, 0) "
                                  "THEN O.NroPagoHasta ELSE COALESCE(O.NroPago, 0) END) "
                                  "FROM PagosAlquilerEnc O WHERE O.idAlquiler = :a) AS maximo "
                                  "FROM PagosAlquilerEnc P WHERE P.idPago = :id"));
    // The subquery takes the last month of each payment, using NroPago when NroPagoHasta is NULL
    // or lower. Payments 5 to 7 and 8 give a maximum of 8, so the next number passed on is 9.
    q.Bind(QStringLiteral("id"), idPago).Bind(QStringLiteral("a"), alquiler).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("El pago ya no existe: otro usuario lo eliminó."));
    // Only the three fields RechazosEliminarPago reads are filled; a new rule there that uses
    // another field needs it added to this query as well.
    TFilaPagoAlquiler p;
    p.nroPago = Entero(q.Valor(0));
    p.nroPagoHasta = Entero(q.Valor(1));
    p.idPagoApropietario = Entero(q.Valor(2));
    const QStringList rechazos = RechazosEliminarPago(p, Entero(q.Valor(3)) + 1);
    if (!rechazos.isEmpty()) throw EZupel(rechazos.join(u'\n'));
    BorrarPago(idPago, c);
    t.Confirmar();
}

void EliminarTodosLosPagos(const QList<TFilaPagoAlquiler> &pagos, const std::function<void(const QString &)> &alFallar,
                           const std::function<void(int)> &alAvanzar, const QSqlDatabase &db)
{
    const QSqlDatabase c = Con(db);
    int hechos = 0;
    for (const TFilaPagoAlquiler &p : pagos) {
        // Each row has its own try with the transaction inside it, so the transaction has ended
        // before alFallar is called and the next row starts afresh.
        try {
            TTransaccion t(c);
            // A guaranteed month goes with the settlement of an earlier row.
            const int alquiler = BloquearContratoDePago(p.idPago, c);
            // A row already gone counts as progress, not as a failure. Nothing has been written at
            // this point, so leaving without Confirmar loses nothing.
            if (alquiler == 0) {
                if (alAvanzar) alAvanzar(++hechos);
                continue;
            }
            // The invoice has to go first, because EliminarLiquidacion refuses a settlement that
            // still has an invoiced owner payment. If another owner payment of that settlement
            // carries a different invoice, the refusal stands and this row is undone whole,
            // invoice included.
            if (p.Facturado()) EliminarFacturacion(p.idFacturacion, c);
            if (p.PagadoAlPropietario() && p.idLiquidacion != 0) {
                // Every payment of this contract goes, its payments on
                // account with it; the settlement keeps those of others.
                TConsulta aCuenta(c, QStringLiteral(
                    "DELETE FROM PagosACuentaDePagoAlquiler WHERE idPagoAlquiler IN (SELECT idPago FROM PagosAlquilerEnc "
                    "WHERE pagado = 0 AND idAlquiler = :a AND idPagoApropietario IN "
                    "(SELECT idPago FROM PagosAlquilerPropEnc WHERE idLiquidacion = :l))"));
                // This must run before EliminarLiquidacion, which refuses when any guaranteed
                // month of the settlement holds payments on account. After it, only those of other
                // contracts can cause that refusal, and the exception then brings these back.
                aCuenta.Bind(QStringLiteral("a"), alquiler).Bind(QStringLiteral("l"), p.idLiquidacion).Exec();
                // The list is not read again, so a later row of the same settlement still carries
                // its id; the second call then matches no rows.
                EliminarLiquidacion(p.idLiquidacion, c);
            }
            // When the row was a guaranteed month, the settlement's delete has already removed it
            // and these statements match nothing.
            BorrarPago(p.idPago, c);
            t.Confirmar();
        } catch (const EZupel &e) {
            if (alFallar) alFallar(e.Mensaje());
        } catch (const std::exception &e) {
            if (alFallar) alFallar(QString::fromUtf8(e.what()));
        }
        // Failed rows are counted too, so the count reaches the size of the list at the end of the
        // walk.
        if (alAvanzar) alAvanzar(++hechos);
    }
}

TInicioLiquidacionPrevia InicioLiquidacion(const TFilaPagoAlquiler &p, int idPropietario, int idRecaudadora)
{
    // Shares every other value with the previous settlement, but the payment's own date is cleared
    // to a null date.
    TInicioLiquidacionPrevia i = InicioLiquidacionPrevia(p, idPropietario, idRecaudadora);
    i.fecha = {};
    return i;
}

TInicioLiquidacionPrevia InicioLiquidacionPrevia(const TFilaPagoAlquiler &p, int idPropietario, int idRecaudadora)
{
    TInicioLiquidacionPrevia i;
    i.idPropietario = idPropietario;
    i.idPagoAlquiler = p.idPago;
    i.mes = p.nroMesPagado;
    i.anio = p.anioPagado;
    i.mesHasta = p.nroMesPagadoHasta;
    i.anioHasta = p.anioPagadoHasta;
    i.fecha = p.fecha;
    // Zero and negative ids all become -1, so the receiver has a single value for "no collecting
    // entity".
    i.idRecaudadora = idRecaudadora > 0 ? idRecaudadora : -1;
    return i;
}

void GenerarLiquidacionesPrevias(const QList<TFilaPagoAlquiler> &pagos, int idPropietario, int idRecaudadora,
                                 const std::function<void(const TInicioLiquidacionPrevia &)> &liquidar,
                                 const std::function<void(int)> &alAvanzar)
{
    int hechos = 0;
    for (const TFilaPagoAlquiler &p : pagos) {
        // The test uses the rows as loaded, so the list should be fresh. No exception is caught
        // here: one from liquidar leaves at once, and the failing row is not counted.
        if (!p.PagadoAlPropietario()) liquidar(InicioLiquidacionPrevia(p, idPropietario, idRecaudadora));
        if (alAvanzar) alAvanzar(++hechos);
    }
}

void HabilitarContrato(int idAlquiler, const QSqlDatabase &db)
{
    const QSqlDatabase c = Con(db);
    TTransaccion t(c);
    // The three flags are set together, so whichever state the contract was in, it ends active and
    // nothing else.
    TConsulta q(c, QStringLiteral("UPDATE Alquileres SET activo = 1, archivado = 0, cancelado = 0 WHERE idAlquiler = :id"));
    q.Bind(QStringLiteral("id"), idAlquiler).Exec();
    // A count other than 1 is taken as a contract that is gone, and raising here stops before the
    // property is touched.
    if (q.FilasAfectadas() != 1) throw EZupel(QStringLiteral("El alquiler ya no existe: otro usuario lo eliminó."));
    TConsulta i(c, QStringLiteral("SELECT idInmueble FROM Alquileres WHERE idAlquiler = :id"));
    // The property's state is written on the same connection before the commit, so a failure there
    // also takes back the contract's reactivation.
    GuardarEstadoInmueble(i.Bind(QStringLiteral("id"), idAlquiler).Escalar().toInt(), 3, c);
    t.Confirmar();
}
}
