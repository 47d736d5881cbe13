/*
 * Reads a unit's charges and payments and writes the changes to them. Reading the account and
 * paying a charge go through the same query and the same row builder, so the balance a payment is
 * checked against is computed just as the one on screen, at the payment's date. A payment travels
 * as a struct: it is filled from a row, validated without the database, then posted in a
 * transaction that locks the charge, reads it again, checks it and inserts. Balances are negative
 * while money is owed, and the checks and figures below depend on that sign. A throw before the
 * transaction is confirmed leaves nothing written.
 */
#include "condominiums/rules/MovimientosUFABM.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "clients/rules/Persona.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/FuncionesBD.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include "session/SeriesRecibo.h"

using namespace MovimientosUFABM;

namespace {
int Empresa() { return Sesion::UsuarioActual.idEmpresa; }

// The charges of the account with what the rule needs, the unit's
// condominium, the charge's latest payment and the unit's latest charge.
QString SQLCargos(const QString &condicion)
{
    // The condition goes into the text as it is, so callers pass a fixed fragment with
    // placeholders and bind its values and :e themselves. The unit's latest charge comes from a
    // subquery that ignores this condition; that is how a query for a single charge can still tell
    // whether it is the latest. Order is by id, not date, and SaldoTotal relies on it.
    return QStringLiteral("SELECT %1, M.fecha, M.concepto, M.idLiquidacion, U.idConsorcio, "
                          "(SELECT MAX(P2.idPagoMovimiento) FROM CO_PagosMovimiento P2 WHERE P2.idMovimiento = M.idMovimiento) "
                          "AS ultimoPago, (SELECT MAX(M2.idMovimiento) FROM CO_Movimientos M2 "
                          "WHERE M2.idUnidadFuncional = M.idUnidadFuncional) AS ultimoCargo "
                          "FROM CO_Movimientos M JOIN CO_UnidadFuncional U ON U.idUnidadFuncional = M.idUnidadFuncional "
                          "WHERE %2 AND M.idEmpresa = :e ORDER BY M.idMovimiento DESC")
        .arg(SaldoCargoUF::ColumnasCargo(), condicion);
}

// Expects the query to stand on a row of SQLCargos, since columns are read by the names given
// there. The balance is computed last because it takes the charge and the latest-charge flag set
// above it.
TFila FilaDeConsulta(const TConsulta &q, const QDate &fecha)
{
    TFila f;
    f.cargo = SaldoCargoUF::CargoDeConsulta(q);
    f.fecha = ComoFecha(q.Valor(QStringLiteral("fecha")));
    f.concepto = ComoTexto(q.Valor(QStringLiteral("concepto")));
    // A null link becomes 0, the value for a charge that no settlement created.
    f.idLiquidacion = NVL(q.Valor(QStringLiteral("idLiquidacion")), 0).toInt();
    f.esUltimo = f.cargo.idMovimiento == NVL(q.Valor(QStringLiteral("ultimoCargo")), 0).toInt();
    f.idUltimoPago = NVL(q.Valor(QStringLiteral("ultimoPago")), 0).toInt();
    f.calculo = SaldoCargoUF::CalcularSaldoCargo(f.cargo, fecha, f.esUltimo, Sesion::ParametrosEmpresa.interesPagosparcialesCO);
    return f;
}

struct TCargoVigente {
    TFila fila;
    int idConsorcio = 0;
};

// The charge as it stands, computed at the payment's date, with its row held
// until the commit: a second payment of it waits here for the first one to
// end and then reads the payments the first one wrote.
TCargoVigente CargoBloqueado(QSqlDatabase db, int idMovimiento, const QDate &fecha)
{
    // The lock is a statement of its own, run before the balance is read: reading first would give
    // figures from before the wait. It must run inside a transaction open on this same connection,
    // as both callers do, or the row would not stay held until the payment is written.
    TConsulta bloqueo(db, QStringLiteral("SELECT idMovimiento FROM CO_Movimientos WHERE idMovimiento = :m AND idEmpresa = :e") +
                              Dialecto::ParaActualizar(db));
    bloqueo.Bind(QStringLiteral("m"), idMovimiento).Bind(QStringLiteral("e"), Empresa());
    const QString noEsta = QStringLiteral("No se encontró el cargo %1.").arg(idMovimiento);
    if (!bloqueo.Escalar().isValid()) throw EZupel(noEsta);
    TConsulta q(db, SQLCargos(QStringLiteral("M.idMovimiento = :m")));
    q.Bind(QStringLiteral("m"), idMovimiento).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (!q.Next()) throw EZupel(noEsta);
    return {FilaDeConsulta(q, fecha), q.Valor(QStringLiteral("idConsorcio")).toInt()};
}

// What every payment checks on the held charge, in this order: that it is
// still open, that (a total payment) it is not paid beyond its balance at
// the payment's date, and that its payments are those the cashier's
// figures were read from.
void ControlarAbierto(const TCargoVigente &c)
{
    if (c.fila.cargo.saldado) throw EZupel(MensajeCargoSaldado());
}
// Comparing the latest payment's id is enough to notice a change. If the figures were read with
// payment 12 as the latest, a new payment 15 makes it 15, and deleting 12 makes it 9 or 0, since
// EliminarPago removes none but the latest.
void ControlarPagosLeidos(const TCargoVigente &c, int idUltimoPagoLeido)
{
    if (c.fila.idUltimoPago != idUltimoPagoLeido) throw EZupel(MensajePagosCambiaron());
}

QString SaldoAl(const TCargoVigente &c, const QDate &fecha)
{
    return QStringLiteral("el saldo del cargo al %1 es %2").arg(fecha.toString(QStringLiteral("dd/MM/yyyy")), FormatearImporte(c.fila.calculo.saldo, 2));
}

// Answers an empty text when numbering is off. The caller's connection is passed on so that the
// number is taken in the payment's own transaction.
QString TomarNumero(QSqlDatabase db, int idConsorcio)
{
    if (!Sesion::ParametrosEmpresa.generarNroReciboConsorcios) return {};
    const auto serie = Sesion::ParametrosEmpresa.nroReciboPorConsorcio ? SeriesRecibo::TSerie::DeConsorcio(idConsorcio, Empresa())
                                                                      : SeriesRecibo::TSerie::Inquilinos(Empresa());
    return SeriesRecibo::Tomar(serie, db);
}

// Shared by total and partial payments, which call it after their checks, so a refused payment
// never gets as far as taking a number. `base` is zero for a total payment and the debt still owed
// for a partial one.
QString InsertarPago(QSqlDatabase db, int idConsorcio, int idMovimiento, const QDate &fecha, Currency monto, Currency intereses,
                     Currency total, Currency base, int *idPago)
{
    const QString numero = TomarNumero(db, idConsorcio);
    static const QString sql = QStringLiteral(
        "INSERT INTO CO_PagosMovimiento (idMovimiento, fecha, monto, intereses, total, baseCalInteres, nroRecibo, fechaAlta, "
        "idUsuario, idEmpresa, estado) VALUES (:idMovimiento, :fecha, :monto, :intereses, :total, :base, :nroRecibo, :fechaAlta, "
        ":idUsuario, :idEmpresa, :estado) RETURNING idPagoMovimiento");
    // A payment without a number stores a null of text type, not an empty text. The audit columns
    // named in the insert are absent here, so SetCamposAuditoria has to run before the values are
    // bound.
    QVariantMap v{{QStringLiteral("idMovimiento"), idMovimiento},
                  {QStringLiteral("fecha"), FechaParaBD(fecha)},
                  {QStringLiteral("monto"), monto.ToVariant()},
                  {QStringLiteral("intereses"), intereses.ToVariant()},
                  {QStringLiteral("total"), total.ToVariant()},
                  {QStringLiteral("base"), base.ToVariant()},
                  {QStringLiteral("nroRecibo"), numero.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(numero)}};
    SetCamposAuditoria(v, u'A');
    TConsulta q(db, sql);
    Enlazar(q, sql, v);
    const int id = int(q.InsertarDevolviendo());
    // The id is handed out before the commit, so callers may use it only once the posting function
    // has returned normally.
    if (idPago) *idPago = id;
    return numero;
}
}

TEncabezado MovimientosUFABM::Encabezado(int idUnidadFuncional)
{
    // Owner and locality are left joins, so a unit lacking either still gets its header, with
    // owner id 0 and empty texts. The company filter is on the condominium. Three of the columns
    // are called Nombre, which is why values are read by position: a new column belongs at the
    // end.
    TConsulta q(QStringLiteral("SELECT U.ubicacion, U.idConsorcio, U.idPropietario, P.Nombre, C.nombre, C.direccion, L.Nombre "
                               "FROM CO_UnidadFuncional U JOIN CO_Consorcios C ON C.idConsorcio = U.idConsorcio "
                               "LEFT JOIN Personas P ON P.idPersona = U.idPropietario "
                               "LEFT JOIN Localidades L ON L.idLocalidad = C.idLocalidad "
                               "WHERE U.idUnidadFuncional = :u AND C.idEmpresa = :e"));
    q.Bind(QStringLiteral("u"), idUnidadFuncional).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la unidad funcional %1.").arg(idUnidadFuncional));
    TEncabezado h;
    h.idUnidadFuncional = idUnidadFuncional;
    h.ubicacion = ComoTexto(q.Valor(0));
    h.idConsorcio = q.Valor(1).toInt();
    h.idPropietario = NVL(q.Valor(2), 0).toInt();
    h.propietario = ComoTexto(q.Valor(3));
    h.consorcio = ComoTexto(q.Valor(4));
    h.direccion = ComoTexto(q.Valor(5));
    h.localidad = ComoTexto(q.Valor(6)).trimmed();
    // The charges carry no currency: they are in the local one, the first.
    h.moneda = GetNombreMoneda(1);
    return h;
}

Currency MovimientosUFABM::SaldoCtaCte(const TEncabezado &unidad)
{
    // The person is not loaded; the id is the one field set before asking for the balance.
    TPersona p;
    p.idPersona = unidad.idPropietario;
    return p.GetSaldoCtaCteDeConsorcio(unidad.idConsorcio);
}

QList<TFila> MovimientosUFABM::Cuenta(int idUnidadFuncional, const QDate &hoy)
{
    TConsulta q(SQLCargos(QStringLiteral("M.idUnidadFuncional = :u")));
    q.Bind(QStringLiteral("u"), idUnidadFuncional).Bind(QStringLiteral("e"), Empresa()).Exec();
    QList<TFila> filas;
    while (q.Next()) filas << FilaDeConsulta(q, hoy);
    return filas;
}

// Takes the first row and not a sum, so the list must keep the order Cuenta gives it. With a
// latest charge at -500 and an older one at -300 the answer is -500. A settlement's line already
// includes the unit's carried debt, and adding the older charges could count it twice.
Currency MovimientosUFABM::SaldoTotal(const QList<TFila> &filas) { return filas.isEmpty() ? Currency() : filas.first().calculo.saldo; }

TBotones MovimientosUFABM::Botones(const QList<TFila> &filas, int fila)
{
    TBotones b;
    b.detallePagos = !filas.isEmpty();
    // A row out of range, such as -1 for no selection, leaves just the payments detail, which
    // depends on the account having charges and not on the row.
    if (fila < 0 || fila >= filas.size()) return b;
    const TFila &f = filas[fila];
    // Payments are offered on the latest charge while its balance is not zero; the settled marks
    // are for older charges, and one of the two applies according to the flag. The latest charge
    // never gets a mark.
    b.pagos = f.esUltimo && f.calculo.saldo != Currency();
    b.marcarSaldado = !f.esUltimo && !f.cargo.saldado;
    b.marcarNoSaldado = !f.esUltimo && f.cargo.saldado;
    return b;
}

// Without numbering the charge's concept stays as it is. With a series per condominium the
// building's name goes before it; with the company's series the text also says that the money is
// to be handed to the administrator, and gives the address.
QString MovimientosUFABM::ConceptoRecibo(const QString &concepto, const QString &consorcio, const QString &direccion)
{
    if (!Sesion::ParametrosEmpresa.generarNroReciboConsorcios) return concepto;
    if (Sesion::ParametrosEmpresa.nroReciboPorConsorcio) return QStringLiteral("Expensas ") + consorcio + QStringLiteral(". ") + concepto;
    return QStringLiteral("Expensas ") + consorcio + QStringLiteral(". Para entregar al ADM. del Consorcio : ") + direccion +
           QStringLiteral(". ") + concepto;
}

QString MovimientosUFABM::ConceptoReciboParcial(const QString &concepto) { return QStringLiteral("Pago Parcial: ") + concepto; }

QString MovimientosUFABM::DomicilioRecibo(const TEncabezado &unidad)
{
    // Both parts are trimmed first, so one made of blanks counts as missing and leaves no stray
    // separator.
    const QString calle = unidad.direccion.trimmed(), ubicacion = unidad.ubicacion.trimmed();
    if (calle.isEmpty()) return ubicacion;
    return ubicacion.isEmpty() ? calle : calle + QStringLiteral(" - ") + ubicacion;
}

// Turns the sign of interest and total, while `monto` keeps its own. A balance of -650 with
// interest of -50 over a base of -600 gives monto -600, intereses 50 and total 650. With no base,
// monto would be -650.
MovimientosUFABM::TPagoTotal MovimientosUFABM::PagoTotal(const TFila &fila, const QDate &fecha)
{
    // "Saldo:" is the charge's balance, or the base its partial payments left.
    const bool conBase = fila.cargo.baseCalIntereses != Currency();
    return {fila.cargo.idMovimiento, fecha, conBase ? fila.cargo.baseCalIntereses : fila.calculo.saldo, -fila.calculo.intereses,
            -fila.calculo.saldo, fila.idUltimoPago};
}

MovimientosUFABM::TPagoParcial MovimientosUFABM::PagoParcial(const TFila &fila, const QDate &fecha)
{
    // Unlike PagoTotal, debt and interest keep their negative sign. The amount starts at zero,
    // which ValidarParcial refuses until one is typed.
    return {fila.cargo.idMovimiento, fecha, fila.calculo.saldo, fila.calculo.intereses, Currency(), fila.idUltimoPago};
}

QStringList MovimientosUFABM::ValidarTotal(const TPagoTotal &p)
{
    if (!PositivoEnCentavos(p.total)) return {QStringLiteral("- Por favor indique el monto a pagar")};
    return {};
}

QString MovimientosUFABM::AsentarPagoTotal(const TPagoTotal &p, int *idPago)
{
    const QStringList faltas = ValidarTotal(p);
    if (!faltas.isEmpty()) throw EValidacion(faltas);
    QSqlDatabase db = TDM::Conexion();
    TTransaccion t(db);
    const TCargoVigente c = CargoBloqueado(db, p.idMovimiento, p.fecha);
    ControlarAbierto(c);
    // With a balance of -1100, a total of 1100 passes and 1100.01 is refused. A smaller total
    // passes too, and the charge is settled all the same. This runs before the check on payments,
    // so an excess is reported first.
    if (p.total > -c.fila.calculo.saldo)
        throw EZupel(QStringLiteral("El total a pagar (%1) supera la deuda: %2. No se registró el pago.")
                         .arg(FormatearImporte(p.total, 2), SaldoAl(c, p.fecha)));
    ControlarPagosLeidos(c, p.idUltimoPago);
    // Updates the charge only while it is still open; no affected row means it was already
    // settled, and the throw abandons the transaction before a number is taken.
    TConsulta saldar(db, QStringLiteral("UPDATE CO_Movimientos SET saldado = 1 WHERE idMovimiento = :m AND idEmpresa = :e AND saldado = 0"));
    saldar.Bind(QStringLiteral("m"), p.idMovimiento).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (saldar.FilasAfectadas() == 0) throw EZupel(MensajeCargoSaldado());
    const QString numero = InsertarPago(db, c.idConsorcio, p.idMovimiento, p.fecha, p.monto, p.intereses, p.total, Currency(), idPago);
    t.Confirmar();
    return numero;
}

QStringList MovimientosUFABM::ValidarParcial(const TPagoParcial &p)
{
    if (!PositivoEnCentavos(p.aCuenta)) return {QStringLiteral("- Por favor indique el monto a pagar")};
    // The amount must stay below the debt: for -1000, 999.99 is accepted and 1000 is sent to the
    // total payment. The balance left is therefore always negative, so the stored base is never
    // zero, the value PagoTotal takes to mean that there is no base.
    if (p.aCuenta >= -p.deuda)
        return {QStringLiteral("- No puede registrar un pago parcial con monto mayor o igual a la deuda. Si desea asentar la totalidad del pago, "
                  "por favor ingrese a la opción asentar pago total.")};
    return {};
}

QString MovimientosUFABM::AsentarPagoParcial(const TPagoParcial &p, int *idPago)
{
    const QStringList faltas = ValidarParcial(p);
    if (!faltas.isEmpty()) throw EValidacion(faltas);
    QSqlDatabase db = TDM::Conexion();
    TTransaccion t(db);
    const TCargoVigente c = CargoBloqueado(db, p.idMovimiento, p.fecha);
    // The panel's figures are stored as the cashier saw them (by hand too,
    // "Edición manual"); what the save checks is that they were read from
    // the charge as it stands: still open, with the same payments.
    ControlarAbierto(c);
    ControlarPagosLeidos(c, p.idUltimoPago);
    // The debt goes into `monto`, the amount paid into `total` and what remains into the base:
    // paying 400 of -1000 stores -1000, 400 and -600. Interest is stored negative here but
    // positive by a total payment, which matters to code that reads both.
    const QString numero = InsertarPago(db, c.idConsorcio, p.idMovimiento, p.fecha, p.deuda, p.intereses, p.aCuenta, p.Saldo(), idPago);
    t.Confirmar();
    return numero;
}

QList<TPago> MovimientosUFABM::Pagos(int idMovimiento)
{
    // The first payment listed is the one EliminarPago accepts. A charge without payments, or one
    // of another company, gives an empty list.
    TConsulta q(QStringLiteral("SELECT idPagoMovimiento, fecha, monto, intereses, total, baseCalInteres, nroRecibo FROM CO_PagosMovimiento "
                               "WHERE idMovimiento = :m AND idEmpresa = :e ORDER BY idPagoMovimiento DESC"));
    q.Bind(QStringLiteral("m"), idMovimiento).Bind(QStringLiteral("e"), Empresa()).Exec();
    QList<TPago> pagos;
    while (q.Next()) {
        TPago p;
        p.idPagoMovimiento = q.Valor(0).toInt();
        p.fecha = ComoFecha(q.Valor(1));
        p.monto = Currency::FromVariant(q.Valor(2));
        p.intereses = Currency::FromVariant(q.Valor(3));
        p.total = Currency::FromVariant(q.Valor(4));
        p.base = Currency::FromVariant(q.Valor(5));
        p.nroRecibo = ComoTexto(q.Valor(6));
        pagos << p;
    }
    return pagos;
}

void MovimientosUFABM::EliminarPago(int idPagoMovimiento)
{
    QSqlDatabase db = TDM::Conexion();
    TTransaccion t(db);
    // This is where the company is checked; the two statements that follow rely on the charge id
    // found here.
    TConsulta c(db, QStringLiteral("SELECT idMovimiento FROM CO_PagosMovimiento WHERE idPagoMovimiento = :p AND idEmpresa = :e"));
    c.Bind(QStringLiteral("p"), idPagoMovimiento).Bind(QStringLiteral("e"), Empresa());
    const QVariant idMovimiento = c.Escalar();
    if (!idMovimiento.isValid() || idMovimiento.isNull()) throw EZupel(QStringLiteral("No se encontró el pago %1.").arg(idPagoMovimiento));
    // The charge is updated before the delete so that its row is taken first, as a payment does; a
    // payment in progress on it then ends before the latest one is looked up. If the delete is
    // refused, the reopening is undone with it.
    TConsulta reabrir(db, QStringLiteral("UPDATE CO_Movimientos SET saldado = 0 WHERE idMovimiento = :m"));
    reabrir.Bind(QStringLiteral("m"), idMovimiento).Exec();
    // The latest-payment rule is part of the delete itself. With payments 7 and 9 on the charge,
    // asking for 7 matches no row and is refused, while 9 is deleted.
    TConsulta d(db, QStringLiteral("DELETE FROM CO_PagosMovimiento WHERE idPagoMovimiento = :p AND idPagoMovimiento = "
                                   "(SELECT MAX(P2.idPagoMovimiento) FROM CO_PagosMovimiento P2 WHERE P2.idMovimiento = :m)"));
    d.Bind(QStringLiteral("p"), idPagoMovimiento).Bind(QStringLiteral("m"), idMovimiento).Exec();
    if (d.FilasAfectadas() == 0) throw EZupel(MensajePagosPrevios());
    t.Confirmar();
}

// Changes just the flag: no payment is written and no receipt number taken, so the charge's
// payments stay as they were.
void MovimientosUFABM::MarcarSaldado(int idMovimiento, bool saldado)
{
    TTransaccion t;
    TConsulta q(QStringLiteral("UPDATE CO_Movimientos SET saldado = :s WHERE idMovimiento = :m AND idEmpresa = :e"));
    q.Bind(QStringLiteral("s"), saldado ? 1 : 0).Bind(QStringLiteral("m"), idMovimiento).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró el cargo %1.").arg(idMovimiento));
    t.Confirmar();
}

QString MovimientosUFABM::MensajeCargoSaldado() { return QStringLiteral("El cargo ya fue saldado."); }
QString MovimientosUFABM::MensajePagosPrevios() { return QStringLiteral("No puede eliminar el pago. Antes debe eliminar los pagos previos"); }
QString MovimientosUFABM::MensajePagosCambiaron()
{
    return QStringLiteral("Otro usuario registró o eliminó un pago de este cargo mientras tanto; no se registró el pago. Vuelva a asentarlo "
             "sobre el saldo actual del cargo.");
}
