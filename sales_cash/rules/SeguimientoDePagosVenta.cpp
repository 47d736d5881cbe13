/*
 * Follows the payment of a sale's instalments, from reading them with their balances to recording,
 * changing and clearing what was paid. Reads share one query whose balance is computed from the
 * stored amounts and payments, so no balance column has to be kept in step on the instalment. An
 * instalment's fechapago marks that its initial payment exists: the menu rules and the guarded
 * updates both depend on it. Writes run in a transaction and throw before Confirmar when their
 * condition fails. The display, colour, total and menu functions work only on values already read.
 */
#include "sales_cash/rules/SeguimientoDePagosVenta.h"
#include "sales_cash/rules/SaldosVentas.h"
#include "sales_cash/rules/VentaABM.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/DineroSql.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include "session/SeriesRecibo.h"
#include <QTime>

namespace {
using namespace SeguimientoDePagosVenta;

// Zero or less means no reference and is bound as a NULL that still carries the integer type.
QVariant Id(int id) { return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>()); }
QVariant Fecha(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }
int Empresa() { return Sesion::UsuarioActual.idEmpresa; }
QString Hora() { return QTime::currentTime().toString(QStringLiteral("HH:mm")); }

// Both conditions use the same :id, the first on the instalments and the second inside the grouped
// payments, so they must select matching rows: payments left out by the second would make the
// balance too high. Instalments without a due date come first, and the id settles equal dates.
QString SQLCuotas(const QString &condicion, const QString &condicionPagos)
{
    return QStringLiteral("SELECT F.idFormaDePago, F.descripcion, F.fechaVto, F.fechapago, F.monto, F.pagado, "
                          "COALESCE(P.aCuenta, 0) AS aCuentaEscalado, %1 AS saldoEscalado, F.idMoneda, M.Nombre AS moneda, "
                          "F.liquidado, F.nroRecibo, F.interesMoraDiario, F.honorariosInmo "
                          "FROM FormasDePagoVentas F LEFT JOIN (%2) P ON P.idPagoVenta = F.idFormaDePago "
                          "LEFT JOIN Monedas M ON M.idMoneda = F.idMoneda WHERE %3 AND F.idEmpresa = :e "
                          "ORDER BY F.fechaVto NULLS FIRST, F.idFormaDePago")
        .arg(SaldosVentas::ExpresionSaldo(), SaldosVentas::SQLPagosAgrupados(condicionPagos), condicion);
}

// Reads by position, so the order must match the SELECT in SQLCuotas.
TCuota LeerCuota(TConsulta &q)
{
    TCuota c;
    c.idFormaDePago = q.Valor(0).toInt();
    c.descripcion = ComoTexto(q.Valor(1));
    c.fechaVto = ComoFecha(q.Valor(2));
    c.fechaPago = ComoFecha(q.Valor(3));
    c.monto = Currency::FromVariant(q.Valor(4));
    c.pagado = Currency::FromVariant(q.Valor(5));
    // This column and the next are scaled whole numbers, unlike the plain amounts around them, and
    // so need DineroSql::Leer.
    c.aCuenta = DineroSql::Leer(q.Valor(6));
    c.saldo = DineroSql::Leer(q.Valor(7));
    c.idMoneda = NVL(q.Valor(8), 0).toInt();
    c.moneda = ComoTexto(q.Valor(9));
    c.liquidado = ComoBool(NVL(q.Valor(10), false));
    c.nroRecibo = ComoTexto(q.Valor(11));
    c.interesMoraDiario = Currency::FromVariant(q.Valor(12));
    c.honorariosInmo = Currency::FromVariant(q.Valor(13));
    return c;
}

// Holds the instalment's row until the transaction ends.
void BloquearCuota(int idFormaDePago)
{
    // Call it inside an open transaction, since the row is held only as long as that lasts. The
    // same connection is used for the query and for choosing the locking clause, which depends on
    // the engine.
    const QSqlDatabase db = TDM::Conexion();
    TConsulta q(db, QStringLiteral("SELECT idFormaDePago FROM FormasDePagoVentas WHERE idFormaDePago = :id AND idEmpresa = :e") +
                        Dialecto::ParaActualizar(db));
    q.Bind(QStringLiteral("id"), idFormaDePago).Bind(QStringLiteral("e"), Empresa()).Exec();
    // An instalment of another company also ends here. EliminarPagos and AgregarPagoACuenta count
    // on this, because their later statements on the payments or the balance do not all filter by
    // company.
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la cuota %1.").arg(idFormaDePago));
}
}

TCabecera SeguimientoDePagosVenta::Cabecera(int idVenta)
{
    // The LEFT JOINs keep the sale readable when its buyer, town or currency is absent. The values
    // are read by position below, so a new column belongs at the end.
    TConsulta q(QStringLiteral("SELECT V.idInmueble, V.idComprador, P.Nombre, V.descripcionInternaInmueble, V.propietarioAlaFecha, "
                               "V.seniaReserva, V.cancelado, V.fecha, V.montoTotalVenta, M.Nombre, MS.Nombre, "
                               "CASE WHEN EXISTS (SELECT 1 FROM ReservasDeVenta R WHERE R.idVenta = V.idVenta) THEN 1 ELSE 0 END, "
                               "P.Direccion, L.Nombre "
                               "FROM Ventas V LEFT JOIN Personas P ON P.idPersona = V.idComprador "
                               "LEFT JOIN Localidades L ON L.idLocalidad = P.idLocalidad "
                               "LEFT JOIN Monedas M ON M.idMoneda = V.idMoneda LEFT JOIN Monedas MS ON MS.idMoneda = V.idMonedaSenia "
                               "WHERE V.idVenta = :id AND V.idEmpresa = :e"));
    q.Bind(QStringLiteral("id"), idVenta).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la venta %1.").arg(idVenta));
    TCabecera c;
    c.idVenta = idVenta;
    c.idInmueble = NVL(q.Valor(0), 0).toInt();
    c.idComprador = NVL(q.Valor(1), 0).toInt();
    c.comprador = ComoTexto(q.Valor(2));
    c.descripcionInmueble = ComoTexto(q.Valor(3));
    c.propietarioAlaFecha = ComoTexto(q.Valor(4));
    c.seniaReserva = Currency::FromVariant(q.Valor(5));
    c.cancelado = ComoBool(NVL(q.Valor(6), false));
    c.fecha = ComoFecha(q.Valor(7));
    c.montoOriginal = Currency::FromVariant(q.Valor(8));
    c.moneda = ComoTexto(q.Valor(9));
    c.monedaSenia = ComoTexto(q.Valor(10));
    // Passes the raw column, where NULL can still be told from zero, together with whether a
    // reservation points at this sale.
    c.conSenia = VentaABM::TieneSenia(q.Valor(5), q.Valor(11).toInt() == 1);
    c.domicilioComprador = ComoTexto(q.Valor(12));
    c.localidadComprador = ComoTexto(q.Valor(13));
    return c;
}

// A sale without instalments, or an unknown one, gives an empty list, whereas Cuota throws when it
// finds no row.
QList<TCuota> SeguimientoDePagosVenta::Cuotas(int idVenta)
{
    TConsulta q(SQLCuotas(QStringLiteral("F.idVenta = :id"),
                          QStringLiteral("idPagoVenta IN (SELECT idFormaDePago FROM FormasDePagoVentas WHERE idVenta = :id)")));
    q.Bind(QStringLiteral("id"), idVenta).Bind(QStringLiteral("e"), Empresa()).Exec();
    QList<TCuota> l;
    while (q.Next()) l << LeerCuota(q);
    return l;
}

TCuota SeguimientoDePagosVenta::Cuota(int idFormaDePago)
{
    TConsulta q(SQLCuotas(QStringLiteral("F.idFormaDePago = :id"), QStringLiteral("idPagoVenta = :id")));
    q.Bind(QStringLiteral("id"), idFormaDePago).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la cuota %1.").arg(idFormaDePago));
    return LeerCuota(q);
}

// The pay date wins even when part of the amount is still owed. An instalment due on the 10th is
// "Pendiente" on the 10th and "Vencido" from the 11th.
QString SeguimientoDePagosVenta::DisplayFechaPago(const TCuota &c, const QDate &hoy)
{
    if (c.fechaPago.isValid()) return c.fechaPago.toString(QStringLiteral("dd/MM/yyyy"));
    if (c.fechaVto.isValid() && c.fechaVto < hoy) return QStringLiteral("Vencido");
    return QStringLiteral("Pendiente");
}

// Goes by the balance and not by the pay date, so an overdue instalment of 1000 with 300 paid
// shows its pay date but is still red.
TColor SeguimientoDePagosVenta::Color(const TCuota &c, const QDate &hoy)
{
    if (c.saldo <= Currency()) return TColor::Verde;
    const QDate vto = c.fechaVto.isValid() ? c.fechaVto : hoy;
    return vto < hoy ? TColor::Rojo : TColor::Negro;
}

// The deposit enters the total but neither the paid sum nor the balance, and late charges enter
// only the balance, so total less paid need not equal saldo. One instalment of 1000 with 300 paid,
// 500 on account and 50 of late charges, plus a deposit of 200, gives total 1200, paid 800 and
// balance 250.
TTotales SeguimientoDePagosVenta::Totales(const QList<TCuota> &cuotas, Currency seniaReserva)
{
    TTotales t;
    for (const TCuota &c : cuotas) {
        t.total += c.monto;
        t.pagado += c.TotalPagado();
        t.saldo += c.saldo;
    }
    t.total += seniaReserva;
    t.senia = seniaReserva;
    t.mostrarSenia = seniaReserva != Currency();
    return t;
}

// Without an instalment everything stays off. The ver flags decide which owner entry is shown, and
// liquidar and deshacerLiquidacion whether it can be used, which also needs an initial payment. An
// unpaid, unsettled instalment therefore shows "Liquidar" disabled. Here pagada means that a pay
// date exists, not that the balance is zero.
TMenu SeguimientoDePagosVenta::Menu(const TCuota *c, bool generarNroReciboVentas)
{
    TMenu m;
    if (!c) return m;
    m.verLiquidar = generarNroReciboVentas && !c->liquidado;
    m.verDeshacerLiquidacion = generarNroReciboVentas && c->liquidado;
    const bool pagada = c->fechaPago.isValid();
    m.asentarPago = m.modificarPago = !pagada;
    m.pagosACuenta = m.eliminarPagos = m.imprimirRecibo = pagada;
    if (generarNroReciboVentas) {
        m.liquidar = pagada && !c->liquidado;
        m.deshacerLiquidacion = pagada && c->liquidado;
    }
    return m;
}

QString SeguimientoDePagosVenta::MensajeYaAsentado()
{
    return QStringLiteral("Ya se ha asentado el pago inicial, para cancelar saldos haga clic derecho e ingrese a \"Pagos a cuenta\".");
}

// Records the date and amount of the first payment and, if asked, gives it a receipt number. Later
// payments go through AgregarPagoACuenta. A missing pay date becomes today.
QString SeguimientoDePagosVenta::AsentarPago(int idFormaDePago, const FormaDePagoVentaABM::TItemPlan &pago, bool numerar)
{
    TTransaccion t;
    QVariantMap v{{QStringLiteral("id"), idFormaDePago},
                  {QStringLiteral("fechaPago"), Fecha(pago.fechaPago.isValid() ? pago.fechaPago : QDate::currentDate())},
                  {QStringLiteral("pagado"), pago.pagado.ToVariant()},
                  {QStringLiteral("hora"), Hora()}};
    // Adds the audit values that the statement names but the map above does not hold, so it has to
    // run before Enlazar.
    SetCamposAuditoria(v, u'M');
    // The test on fechapago is part of the update itself: if two users record the first payment at
    // once, the second finds no matching row and gets the message below instead of overwriting the
    // first.
    const QString sqlq = QStringLiteral("UPDATE FormasDePagoVentas SET fechapago = :fechaPago, pagado = :pagado, hora = :hora, "
                               "fechaMod = :fechaMod, idUsuario = :idUsuario WHERE idFormaDePago = :id AND idEmpresa = :idEmpresa "
                               "AND fechapago IS NULL");
    TConsulta q(sqlq);
    Enlazar(q, sqlq, v);
    q.Exec();
    if (q.FilasAfectadas() == 0) throw EZupel(MensajeYaAsentado());
    QString numero;
    if (numerar) {
        // After the instalment's own guarded write: a refused payment takes
        // no number.
        numero = SeriesRecibo::Tomar(SeriesRecibo::TSerie::Inquilinos(Empresa()), TDM::Conexion());
        // A null number means the series gave none; the payment is still committed, with nroRecibo
        // left as it was.
        if (!numero.isNull()) {
            TConsulta n(QStringLiteral("UPDATE FormasDePagoVentas SET nroRecibo = :n WHERE idFormaDePago = :id"));
            n.Bind(QStringLiteral("n"), numero).Bind(QStringLiteral("id"), idFormaDePago).Exec();
        }
    }
    // The payment and its number are committed together, so a failure between the two steps leaves
    // neither half recorded.
    t.Confirmar();
    return numero;
}

// Rewrites the terms of an instalment that has no initial payment yet. If the item brings a pay
// date, this same update records that payment, and from then on the instalment can no longer be
// changed here until EliminarPagos clears it.
void SeguimientoDePagosVenta::ModificarFormaDePago(int idFormaDePago, const FormaDePagoVentaABM::TItemPlan &item)
{
    const QStringList faltas = FormaDePagoVentaABM::Validar(item);
    if (!faltas.isEmpty()) throw EValidacion(faltas);
    TTransaccion t;
    // The description is cut to 100 characters. A paid amount without a pay date is stored as 0,
    // so an item with 300 paid and no date does not lower the balance while the instalment still
    // counts as unpaid.
    QVariantMap v{{QStringLiteral("id"), idFormaDePago},
                  {QStringLiteral("descripcion"), item.descripcion.left(100)},
                  {QStringLiteral("monto"), item.monto.ToVariant()},
                  {QStringLiteral("fechaPago"), Fecha(item.fechaPago)},
                  {QStringLiteral("pagado"), (item.fechaPago.isValid() ? item.pagado : Currency()).ToVariant()},
                  {QStringLiteral("interes"), item.interesMoraDiario.ToVariant()},
                  {QStringLiteral("honorarios"), item.honorariosInmo.ToVariant()},
                  {QStringLiteral("idMoneda"), Id(item.idMoneda)},
                  {QStringLiteral("fechaVto"), Fecha(item.fechaVto)}};
    SetCamposAuditoria(v, u'M');
    // The WHERE clause looks at fechapago as stored before this update, so setting a date in the
    // same statement does not block it.
    const QString sqlq = QStringLiteral("UPDATE FormasDePagoVentas SET descripcion = :descripcion, monto = :monto, fechapago = :fechaPago, "
                               "pagado = :pagado, interesMoraDiario = :interes, honorariosInmo = :honorarios, idMoneda = :idMoneda, "
                               "fechaVto = :fechaVto, fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
                               "WHERE idFormaDePago = :id AND idEmpresa = :idEmpresa AND fechapago IS NULL");
    TConsulta q(sqlq);
    Enlazar(q, sqlq, v);
    q.Exec();
    if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No es posible modificar una cuota con pagos imputados"));
    t.Confirmar();
}

// Brings the instalment back to its unpaid state: with no payments left and pagado at 0, its
// balance is the full amount again, and AsentarPago and ModificarFormaDePago accept it once more.
void SeguimientoDePagosVenta::EliminarPagos(int idFormaDePago)
{
    TTransaccion t;
    // Held before anything is deleted, so AgregarPagoACuenta, which takes the same row first,
    // cannot add a payment between the two statements below.
    BloquearCuota(idFormaDePago);
    TConsulta d(QStringLiteral("DELETE FROM PagosACuentaDePagoVenta WHERE idPagoVenta = :id"));
    d.Bind(QStringLiteral("id"), idFormaDePago).Exec();
    QVariantMap v{{QStringLiteral("id"), idFormaDePago}};
    SetCamposAuditoria(v, u'M');
    const QString sqlq = QStringLiteral("UPDATE FormasDePagoVentas SET fechapago = NULL, pagado = 0, nroRecibo = NULL, nroReciboProp = NULL, "
                               "liquidado = 0, fechaMod = :fechaMod, idUsuario = :idUsuario WHERE idFormaDePago = :id "
                               "AND idEmpresa = :idEmpresa");
    TConsulta q(sqlq);
    Enlazar(q, sqlq, v);
    // The row count needs no check, since BloquearCuota has already thrown if the instalment does
    // not exist for this company.
    q.Exec();
    t.Confirmar();
}

void SeguimientoDePagosVenta::SetLiquidado(int idFormaDePago, bool liquidado)
{
    TTransaccion t;
    QVariantMap v{{QStringLiteral("id"), idFormaDePago}, {QStringLiteral("liquidado"), liquidado ? 1 : 0}};
    SetCamposAuditoria(v, u'M');
    // nroReciboProp is cleared both when the mark is set and when it is removed.
    const QString sqlq = QStringLiteral("UPDATE FormasDePagoVentas SET liquidado = :liquidado, nroReciboProp = NULL, fechaMod = :fechaMod, "
                               "idUsuario = :idUsuario, estado = :estado WHERE idFormaDePago = :id AND idEmpresa = :idEmpresa");
    TConsulta q(sqlq);
    Enlazar(q, sqlq, v);
    q.Exec();
    if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró la cuota %1.").arg(idFormaDePago));
    t.Confirmar();
}

// Ordered by id, so the last element is the one payment that EliminarPagoACuenta accepts. The
// amounts are read unscaled here, as stored.
QList<TPagoACuenta> SeguimientoDePagosVenta::PagosACuenta(int idFormaDePago)
{
    TConsulta q(QStringLiteral("SELECT idDetalle, fecha, hora, saldoAlafecha, moraAlafecha, aCuenta, saldoUnificado, "
                               "COALESCE(depositadoEnBanco, 0) FROM PagosACuentaDePagoVenta WHERE idPagoVenta = :id AND idEmpresa = :e ORDER BY idDetalle"));
    q.Bind(QStringLiteral("id"), idFormaDePago).Bind(QStringLiteral("e"), Empresa()).Exec();
    QList<TPagoACuenta> l;
    while (q.Next()) {
        TPagoACuenta p;
        p.idDetalle = q.Valor(0).toInt();
        p.fecha = ComoFecha(q.Valor(1));
        p.hora = ComoTexto(q.Valor(2));
        p.saldoAlafecha = Currency::FromVariant(q.Valor(3));
        p.moraAlafecha = Currency::FromVariant(q.Valor(4));
        p.aCuenta = Currency::FromVariant(q.Valor(5));
        p.saldoUnificado = Currency::FromVariant(q.Valor(6));
        p.depositadoEnBanco = q.Valor(7).toInt() != 0;
        l << p;
    }
    return l;
}

bool SeguimientoDePagosVenta::PuedePagarACuenta(Currency saldo) { return saldo > Currency(); }

// With 700 owed, 50 of late charges and 500 paid, 250 remains. SaldoDePago reaches the same figure
// from the stored rows, so it is also the starting balance of the next payment.
Currency SeguimientoDePagosVenta::SaldoUnificado(Currency saldo, Currency mora, Currency aCuenta) { return saldo + mora - aCuenta; }

// The checks are independent and both messages can appear. With 700 owed and 50 of late charges,
// paying 750 is accepted because it leaves exactly 0, while 751 is refused.
QStringList SeguimientoDePagosVenta::ValidarPagoACuenta(Currency saldo, Currency mora, Currency aCuenta)
{
    QStringList l;
    if (SaldoUnificado(saldo, mora, aCuenta) < Currency()) l << QStringLiteral("- El Saldo no puede ser negativo.");
    if (!PositivoEnCentavos(aCuenta)) l << QStringLiteral("- El monto a cuenta debe ser mayor que cero.");
    return l;
}

int SeguimientoDePagosVenta::AgregarPagoACuenta(int idFormaDePago, const QDate &fecha, Currency mora, Currency aCuenta, bool depositadoEnBanco)
{
    TTransaccion t;
    // The order matters: hold the row, read the balance, then validate. If the balance were read
    // first, two users could each pay 250 against the same 250 owed, and both would pass.
    BloquearCuota(idFormaDePago);
    // The balance as it stands now, not as the window read it.
    const Currency saldo = SaldosVentas::SaldoDePago(idFormaDePago);
    const QStringList faltas = ValidarPagoACuenta(saldo, mora, aCuenta);
    if (!faltas.isEmpty()) throw EValidacion(faltas);
    // Both balances are stored as a record of that moment. SaldoDePago does not read them back; it
    // uses only aCuenta and moraAlafecha.
    QVariantMap v{{QStringLiteral("idPagoVenta"), idFormaDePago},
                  {QStringLiteral("fecha"), Fecha(fecha.isValid() ? fecha : QDate::currentDate())},
                  {QStringLiteral("hora"), Hora()},
                  {QStringLiteral("saldoAlafecha"), saldo.ToVariant()},
                  {QStringLiteral("moraAlafecha"), mora.ToVariant()},
                  {QStringLiteral("aCuenta"), aCuenta.ToVariant()},
                  {QStringLiteral("saldoUnificado"), SaldoUnificado(saldo, mora, aCuenta).ToVariant()},
                  {QStringLiteral("depositadoEnBanco"), depositadoEnBanco ? 1 : 0}};
    SetCamposAuditoria(v, u'A');
    const QString sqlq = QStringLiteral("INSERT INTO PagosACuentaDePagoVenta (idPagoVenta, fecha, hora, saldoAlafecha, moraAlafecha, aCuenta, "
                               "saldoUnificado, depositadoEnBanco, fechaAlta, idUsuario, idEmpresa, estado) VALUES (:idPagoVenta, "
                               ":fecha, :hora, :saldoAlafecha, :moraAlafecha, :aCuenta, :saldoUnificado, :depositadoEnBanco, :fechaAlta, :idUsuario, "
                               ":idEmpresa, :estado) RETURNING idDetalle");
    TConsulta q(sqlq);
    Enlazar(q, sqlq, v);
    // Runs the INSERT and takes the new idDetalle from its RETURNING clause.
    const int id = int(q.InsertarDevolviendo());
    t.Confirmar();
    return id;
}

// Later payments store balances that were computed from the earlier ones, so removing one from the
// middle would leave those figures wrong. With payments 7 and 9 on the instalment, 7 is refused
// and 9 can go, after which 7 becomes the last. The initial payment is not touched.
void SeguimientoDePagosVenta::EliminarPagoACuenta(int idFormaDePago, int idDetalle)
{
    TTransaccion t;
    // The search for the highest id is part of the DELETE, so a payment that is no longer the last
    // when the statement runs matches no row and is refused below.
    TConsulta q(QStringLiteral("DELETE FROM PagosACuentaDePagoVenta WHERE idDetalle = :d AND idPagoVenta = :p AND idEmpresa = :e "
                               "AND idDetalle = (SELECT MAX(X.idDetalle) FROM PagosACuentaDePagoVenta X WHERE X.idPagoVenta = :p)"));
    q.Bind(QStringLiteral("d"), idDetalle).Bind(QStringLiteral("p"), idFormaDePago).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("Solo puede eliminar el último pago registrado."));
    t.Confirmar();
}
