// The owner-side deletes run from a contract's payments: a settlement made
// to an owner (its lines, owner payments, the guaranteed months it wrote and
// what they applied) and a fee invoice. Written whole or not at all, inside
// the caller's transaction when one is open, touching no other settlement.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "FallaInyectada.h"
#include "base/Error.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "collections/rules/GeneradorDePagos.h"
#include "collections/rules/PagosAlquiler.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace FixturaCobranzas;

namespace {
// A settlement of one contract: an income and an expense line; two owner
// payments with a line each (one applied an owner concept); the tenant's
// paid month it paid out; a guaranteed month it wrote (unpaid by the
// tenant) with a line, a current-account movement, and an advance, a
// scheduled concept and a contract expense applied to it.
struct TLiquidacion {
    // Ids of the rows Liquidacion() inserts, zero until then. propio1 paid out the tenant's paid
    // month and applied the owner concept; propio2 is the one tied to the guaranteed month.
    int idLiquidacion = 0, alquiler = 0, pagoInquilino = 0, garantizado = 0, propio1 = 0, propio2 = 0;
};

// Inserts parents before the rows that point at them: contract, settlement, owner payments, then
// the tenant payments that carry an owner payment's id. Each call makes a contract and settlement
// of its own, so a test can hold two and check that one survives the other's delete.
TLiquidacion Liquidacion()
{
    TLiquidacion l;
    l.alquiler = FixturaAlquiler::Contrato();
    l.idLiquidacion = Insertar(QStringLiteral("INSERT INTO LiquidacionesPropietarios (fecha, idEmpresa) VALUES ('2024-05-02', 1) "
                                              "RETURNING idLiquidacion"), {});
    const QVariantMap liq{{QStringLiteral("l"), l.idLiquidacion}};
    Insertar(QStringLiteral("INSERT INTO IngresosLiquidacion (idLiquidacion) VALUES (:l) RETURNING idIngresoLiquidacion"), liq);
    Insertar(QStringLiteral("INSERT INTO EgresosLiquidacion (idLiquidacion) VALUES (:l) RETURNING idEgresoLiquidacion"), liq);
    // One owner payment with one line, tied to both the contract and the settlement. The id is
    // returned because the tenant payments, the concept and the invoices refer to it.
    auto propio = [&] {
        const int id = Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, idLiquidacion, idEmpresa) "
                                               "VALUES (:a, :l, 1) RETURNING idPago"),
                                {{QStringLiteral("a"), l.alquiler}, {QStringLiteral("l"), l.idLiquidacion}});
        Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropDet (idPagoAlquilerProp) VALUES (:p) RETURNING idDetalle"),
                 {{QStringLiteral("p"), id}});
        return id;
    };
    l.propio1 = propio();
    l.propio2 = propio();
    // The concept exists independently of the settlement and is only marked by idPagoAplicado. The
    // delete has to clear that mark, not leave it pointing at an owner payment that is gone.
    Insertar(QStringLiteral("INSERT INTO ConceptosProgramadosPropietarios (idAlquiler, mes, anio, monto, idPagoAplicado, idEmpresa) "
                            "VALUES (:a, 3, 2024, 500, :p, 1) RETURNING idConcepto"),
             {{QStringLiteral("a"), l.alquiler}, {QStringLiteral("p"), l.propio1}});
    // This month was paid by the tenant, so the delete must keep the row and only empty
    // idPagoApropietario.
    l.pagoInquilino = Pago(l.alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("idPagoApropietario"), l.propio1}});
    // pagado 0 with an owner payment is what makes this month a guaranteed one: the owner received
    // it before the tenant paid. The settlement wrote it, so it goes with the settlement.
    l.garantizado = Pago(l.alquiler, {{QStringLiteral("NroPago"), 2}, {QStringLiteral("pagado"), 0},
                                      {QStringLiteral("idPagoApropietario"), l.propio2}});
    // The same two values are bound to every insert below: the contract and the guaranteed month
    // that collected each charge.
    const QVariantMap g{{QStringLiteral("a"), l.alquiler}, {QStringLiteral("g"), l.garantizado}};
    Linea(l.garantizado, QStringLiteral("1000:A:1:0:0"));
    // The person is looked up from the contract, so the movement belongs to that contract's own
    // tenant.
    Insertar(QStringLiteral("INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, monto, idPagoAlquiler, idEmpresa) "
                            "VALUES ('D', (SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a), :a, 300, :g, 1) "
                            "RETURNING idMovimiento"), g);
    Insertar(QStringLiteral("INSERT INTO AdelantosAlquiler (idAlquiler, monto, mes, anio, idPagoAplicado, idEmpresa) "
                            "VALUES (:a, 1500, 4, 2024, :g, 1) RETURNING idAdelanto"), g);
    Insertar(QStringLiteral("INSERT INTO ConceptosProgramadosInquilinos (idAlquiler, mes, anio, monto, idPagoAplicado, idEmpresa) "
                            "VALUES (:a, 4, 2024, 700, :g, 1) RETURNING idConcepto"), g);
    // An expense collected by a payment carries three marks: the payment, the date and the amount.
    // Undoing the collection has to clear all three for the expense to be due again.
    Insertar(QStringLiteral("INSERT INTO GastosNuevoAlquiler (idAlquiler, descripcion, monto, fechaPago, montoPagado, idPagoCobrado, "
                            "cobrarEnNroPago, idEmpresa) VALUES (:a, 'Sellado', 5000, '2024-04-10', 5000, :g, 2, 1) "
                            "RETURNING idGasto"), g);
    return l;
}

// The marks and rows a settlement's delete clears, as one text to compare.
QString Estado(const TLiquidacion &l)
{
    // Two kinds of count are mixed here. For settlements, lines, owner payments, the guaranteed
    // month and movements, 0 means the rows are gone; for concepts, advances and expenses, 0 only
    // means that no row is marked as collected, and the rows themselves may remain.
    const QString a = QString::number(l.alquiler);
    // Each arg() fills the lowest place marker still left, so the calls must stay in the order of
    // the text. Lines of the owner payments and of the guaranteed month are counted by the
    // remembered ids, so a line left behind by a deleted header would still be seen.
    return QStringLiteral("liq %1 ing %2 egr %3 prop %4 propdet %5 conceptoProp %6 pagadoAlProp %7 garantizado %8 det %9 mov %10 "
                          "adelanto %11 concepto %12 gasto %13")
        .arg(Contar(QStringLiteral("LiquidacionesPropietarios"), QStringLiteral("idLiquidacion = %1").arg(l.idLiquidacion)))
        .arg(Contar(QStringLiteral("IngresosLiquidacion"), QStringLiteral("idLiquidacion = %1").arg(l.idLiquidacion)))
        .arg(Contar(QStringLiteral("EgresosLiquidacion"), QStringLiteral("idLiquidacion = %1").arg(l.idLiquidacion)))
        .arg(Contar(QStringLiteral("PagosAlquilerPropEnc"), QStringLiteral("idAlquiler = ") + a))
        .arg(Contar(QStringLiteral("PagosAlquilerPropDet"), QStringLiteral("idPagoAlquilerProp IN (%1, %2)").arg(l.propio1).arg(l.propio2)))
        .arg(Contar(QStringLiteral("ConceptosProgramadosPropietarios"), QStringLiteral("idPagoAplicado IS NOT NULL AND idAlquiler = ") + a))
        .arg(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idPagoApropietario IS NOT NULL AND pagado = 1 AND idAlquiler = ") + a))
        .arg(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("pagado = 0 AND idAlquiler = ") + a))
        .arg(Contar(QStringLiteral("PagosAlquilerDet"), QStringLiteral("idPagoAlquiler = %1").arg(l.garantizado)))
        .arg(Contar(QStringLiteral("MovimientosCtaCte"), QStringLiteral("idAlquiler = ") + a))
        .arg(Contar(QStringLiteral("AdelantosAlquiler"), QStringLiteral("idPagoAplicado IS NOT NULL AND idAlquiler = ") + a))
        .arg(Contar(QStringLiteral("ConceptosProgramadosInquilinos"), QStringLiteral("idPagoAplicado IS NOT NULL AND idAlquiler = ") + a))
        .arg(Contar(QStringLiteral("GastosNuevoAlquiler"),
                    QStringLiteral("(idPagoCobrado IS NOT NULL OR fechaPago IS NOT NULL OR montoPagado IS NOT NULL) AND idAlquiler = ") + a));
}

// The three texts are compared whole with what the service returns, the carriage return between
// their two sentences included; a change of wording in the rules has to be repeated here.
const QString RechazoSaldo = QStringLiteral(
    "ATENCIÓN! Antes de generar un nuevo pago debe cancelar los saldos pendientes.\r"
    "La forma de hacerlo es haciendo clic derecho sobe el mes con saldo e ingresar a Pagos a Cuenta del Inquilino.");
const QString RechazoGarantizado = QStringLiteral(
    "ATENCIÓN! Antes de generar un nuevo pago debe asentar los pagos garantizados pendientes.\r"
    "La forma de hacerlo es haciendo clic derecho sobe el mes e ingresar a Asentar pago del inquilino.");
// Differs from the previous text in naming the earlier months: it is the answer when a guaranteed
// month is to be settled while an older one is still open.
const QString RechazoPrevios = QStringLiteral(
    "ATENCIÓN! Antes de generar un nuevo pago debe asentar los pagos garantizados pendientes de los meses previos.\r"
    "La forma de hacerlo es haciendo clic derecho sobe el mes e ingresar a Asentar pago del inquilino.");

// Payments "nro/pagado/total/aCuenta[/propietario/ctacte]" separated by ";",
// due the 10th of the month after their number (from February 2024).
void Pagos(int alquiler, const QString &pagos)
{
    // Empty parts are skipped, so an empty text inserts nothing; the cases without payments and
    // those without later ones use this.
    for (const QString &p : pagos.split(u';', Qt::SkipEmptyParts)) {
        // Here the empty fields are kept, because the position gives the meaning: in
        // "1/1/1000/800//200" the owner field is empty and 200 is still read as the credit used.
        const QStringList c = p.split(u'/');
        const int nro = c[0].toInt();
        // Month and year follow from the number, with 1 being January 2024: number 12 gives month
        // 12 of 2024, and number 13 gives 12 % 12 + 1 = 1 and 2024 + 12 / 12 = 2025. The next due
        // date of number 1 is 10/02/2024.
        QVariantMap columnas{{QStringLiteral("NroPago"), nro}, {QStringLiteral("pagado"), c[1].toInt()},
                             {QStringLiteral("total"), c[2]}, {QStringLiteral("aCuenta"), c[3]},
                             {QStringLiteral("nroMesPagado"), (nro - 1) % 12 + 1}, {QStringLiteral("AnioPagado"), 2024 + (nro - 1) / 12},
                             {QStringLiteral("fecha"), QDate(2024, 1, 10).addMonths(nro - 1)},
                             {QStringLiteral("fechaProxVto"), QDate(2024, 2, 10).addMonths(nro - 1)}};
        // value() gives an empty text when the field was left out, so short entries are accepted.
        // The owner payment made here has no settlement, unlike those of Liquidacion().
        if (c.value(4) == QLatin1String("P"))
            columnas[QStringLiteral("idPagoApropietario")] = Insertar(
                QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, fecha, idEmpresa) VALUES (:a, '2024-06-01', 1) RETURNING idPago"),
                {{QStringLiteral("a"), alquiler}});
        // The column is left out when the field is missing but written when it is "0", so a stored
        // zero credit can be tested apart from no value at all.
        if (!c.value(5).isEmpty()) columnas[QStringLiteral("saldoUsadoCtaCte")] = c[5];
        Pago(alquiler, columnas);
    }
}

// What Estado gives for an untouched Liquidacion(): two owner payments with a line each, and one
// of everything else.
const QString Completa = QStringLiteral(
    "liq 1 ing 1 egr 1 prop 2 propdet 2 conceptoProp 1 pagadoAlProp 1 garantizado 1 det 1 mov 1 adelanto 1 concepto 1 gasto 1");
// The same text once the settlement is gone. It holds for the tenant's paid month too, since
// pagadoAlProp counts the owner mark and not the row.
const QString Eliminada = QStringLiteral(
    "liq 0 ing 0 egr 0 prop 0 propdet 0 conceptoProp 0 pagadoAlProp 0 garantizado 0 det 0 mov 0 adelanto 0 concepto 0 gasto 0");
}

// Most slots insert a known contract, call one service function and then read the tables back,
// often through Estado. Where a failure is expected they check both that EZupel came out and that
// the rows are as before, because the exception alone would not show a half-done delete.
class TstPagosAlquiler : public QObject {
    Q_OBJECT
private slots:
    // The whole settlement goes, in its own transaction or the caller's;
    // the tenant's paid month stays, payable to the owner again, and the
    // charges the guaranteed month collected are due again.
    void eliminarLiquidacion_data()
    {
        QTest::addColumn<bool>("enTransaccionDelLlamador");
        QTest::newRow("transacción propia") << false;
        QTest::newRow("transacción del llamador") << true;
    }
    void eliminarLiquidacion()
    {
        QFETCH(bool, enTransaccionDelLlamador);
        TBaseDePrueba base;
        // The second settlement has the same shape under other ids, so a delete that filtered too
        // widely would change its text.
        const TLiquidacion l = Liquidacion(), otra = Liquidacion();
        QCOMPARE(Estado(l), Completa);
        if (enTransaccionDelLlamador) {
            // The service has to notice this open transaction and work inside it. The inner block
            // ends before the checks, so they read what was really committed.
            TTransaccion t;
            PagosAlquiler::EliminarLiquidacion(l.idLiquidacion);
            QVERIFY(TTransaccion::HayAbierta(TDM::Conexion())); // joined, not committed by the service
            t.Confirmar();
        } else {
            PagosAlquiler::EliminarLiquidacion(l.idLiquidacion);
        }
        QCOMPARE(Estado(l), Eliminada);
        // Estado only shows that the owner mark is gone; this separate count proves that the
        // tenant's payment itself was not deleted.
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idPago = %1").arg(l.pagoInquilino)), 1);
        QCOMPARE(Estado(otra), Completa);
    }

    // A failure anywhere leaves every row and mark as it was: a caller that
    // rolls back, or an invoiced owner payment the database will not let go.
    void eliminarLiquidacionTodoONada_data()
    {
        QTest::addColumn<bool>("facturada");
        QTest::newRow("el llamador deshace") << false;
        QTest::newRow("pago al propietario facturado") << true;
    }
    void eliminarLiquidacionTodoONada()
    {
        QFETCH(bool, facturada);
        TBaseDePrueba base;
        const TLiquidacion l = Liquidacion();
        if (facturada) {
            const int factura = Insertar(QStringLiteral("INSERT INTO FacturasPropietariosEnc (idEmpresa) VALUES (1) RETURNING idFactura"), {});
            // The line alone is enough to hold the owner payment in the database. It points at
            // propio2, so work already done on other rows when the refusal comes has to be undone.
            EjecutarSQL(QStringLiteral("INSERT INTO FacturasPropietariosDet (idFactura, idPagoAPropietario) VALUES (:f, :p)"),
                        {{QStringLiteral("f"), factura}, {QStringLiteral("p"), l.propio2}});
            // The refusal must arrive as EZupel, the type the rest of the program catches,
            // whatever the database layer reported.
            QVERIFY_THROWS_EXCEPTION(EZupel, PagosAlquiler::EliminarLiquidacion(l.idLiquidacion));
        } else {
            // Here the service succeeds and the caller changes its mind. Everything comes back
            // only if the service left the commit to the owner of the transaction.
            TTransaccion t;
            PagosAlquiler::EliminarLiquidacion(l.idLiquidacion);
            t.Deshacer();
        }
        // After a failure the connection must not keep a transaction open, or the next operation
        // would join it without knowing.
        QVERIFY(!TTransaccion::HayAbierta(TDM::Conexion()));
        QCOMPARE(Estado(l), Completa);
    }

    // A fee invoice goes with its lines, and the owner payments it billed
    // lose the mark; another invoice stays.
    void eliminarFacturacion()
    {
        TBaseDePrueba base;
        const TLiquidacion l = Liquidacion();
        int facturas[2];
        // Invoice 0 bills propio1 and invoice 1 bills propio2, so deleting the first can be
        // checked against the second.
        for (int i = 0; i < 2; ++i) {
            facturas[i] = Insertar(QStringLiteral("INSERT INTO FacturasPropietariosEnc (idEmpresa) VALUES (1) RETURNING idFactura"), {});
            const int propio = i == 0 ? l.propio1 : l.propio2;
            // Billing is recorded twice, as an invoice line and as idFacturacion on the owner
            // payment. The delete has to undo both sides.
            EjecutarSQL(QStringLiteral("INSERT INTO FacturasPropietariosDet (idFactura, idPagoAPropietario) VALUES (:f, :p)"),
                        {{QStringLiteral("f"), facturas[i]}, {QStringLiteral("p"), propio}});
            EjecutarSQL(QStringLiteral("UPDATE PagosAlquilerPropEnc SET idFacturacion = :f WHERE idPago = :p"),
                        {{QStringLiteral("f"), facturas[i]}, {QStringLiteral("p"), propio}});
        }
        PagosAlquiler::EliminarFacturacion(facturas[0]);
        QCOMPARE(Contar(QStringLiteral("FacturasPropietariosEnc")), 1);
        QCOMPARE(Contar(QStringLiteral("FacturasPropietariosDet"), QStringLiteral("idFactura = %1").arg(facturas[0])), 0);
        QCOMPARE(Contar(QStringLiteral("FacturasPropietariosDet"), QStringLiteral("idFactura = %1").arg(facturas[1])), 1);
        // The mark must be NULL; toInt() would turn NULL into 0 and hide the difference.
        QVERIFY(Escalar(QStringLiteral("SELECT idFacturacion FROM PagosAlquilerPropEnc WHERE idPago = :p"),
                        {{QStringLiteral("p"), l.propio1}}).isNull());
        QCOMPARE(Escalar(QStringLiteral("SELECT idFacturacion FROM PagosAlquilerPropEnc WHERE idPago = :p"),
                         {{QStringLiteral("p"), l.propio2}}).toInt(), facturas[1]);
        // The settlement can go once its invoice is gone.
        QVERIFY_THROWS_EXCEPTION(EZupel, PagosAlquiler::EliminarLiquidacion(l.idLiquidacion));
        // While this second invoice exists it still holds propio2, which is why the attempt just
        // before fails and the one after it succeeds.
        PagosAlquiler::EliminarFacturacion(facturas[1]);
        PagosAlquiler::EliminarLiquidacion(l.idLiquidacion);
        QCOMPARE(Estado(l), Eliminada);
    }

    // What the payments window refuses, on the list as it reads it (highest
    // number first) with the interest at the day given.
    void rechazosDelDetalle_data()
    {
        QTest::addColumn<QString>("pagos");
        QTest::addColumn<QString>("accion");
        // An index into the loaded list, which runs from the highest number down: with payments 1,
        // 2 and 3, row 0 is number 3 and row 1 is number 2.
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sin pagos: nuevo") << "" << "nuevo" << 0 << "";
        QTest::newRow("todo saldado: nuevo") << "1/1/1000/1000;2/1/1000/1000" << "nuevo" << 0 << "";
        // Both obstacles are present and the balance of payment 1 is the one reported, so the
        // order of the checks in the rules matters.
        QTest::newRow("saldo viejo con garantizado al final") << "1/1/1000/900;2/0/1000/0" << "nuevo" << 0 << RechazoSaldo;
        // The guaranteed month owes its whole 1,000, yet that does not count as a pending balance;
        // it gets the message of its own.
        QTest::newRow("garantizado al final") << "1/1/1000/1000;2/0/1000/0" << "nuevo" << 0 << RechazoGarantizado;
        // The 0.0049 left over stays below half a cent. The list is read at 20/12/2024, when
        // interest on it would be enough to make a cent, so the remainder must be ignored before
        // interest.
        QTest::newRow("medio centavo no es saldo") << "1/1/1000/999.9951" << "nuevo" << 0 << "";
        // Row 1 is number 2, the lowest guaranteed month, so nothing earlier is in its way, even
        // though number 3 is also open.
        QTest::newRow("asentar el menor garantizado") << "1/1/1000/1000;2/0/1000/0;3/0/1000/0" << "asentar" << 1 << "";
        // The same payments, but row 0 is number 3: number 2 has to be settled first.
        QTest::newRow("asentar uno posterior") << "1/1/1000/1000;2/0/1000/0;3/0/1000/0" << "asentar" << 0 << RechazoPrevios;
        // The guaranteed month is the lowest one, but payment 1 still owes 500, and that balance
        // blocks the settling as it blocks a new payment.
        QTest::newRow("asentar con saldo") << "1/1/1000/500;2/0/1000/0" << "asentar" << 0 << RechazoSaldo;
        QTest::newRow("modificar sin pagos") << "" << "modificar" << 0 << "No se seleccionó ningún pago.";
        QTest::newRow("modificar pagado al propietario") << "1/1/1000/1000/P" << "modificar" << 0
                                                         << "No se puede modificar un pago de alquiler cuando este fue pagado al propietario.";
        // The double slash leaves the owner field empty, so the credit of 200 is the only reason
        // left for the refusal.
        QTest::newRow("modificar con cuenta corriente") << "1/1/1000/800//200" << "modificar" << 0
                                                        << "No se puede modificar un pago de alquiler cuando tiene imputaciones en Cta Cte.";
        // A credit stored as 0 is no use of the current account, so the payment can still be
        // changed.
        QTest::newRow("modificar libre") << "1/1/1000/1000//0" << "modificar" << 0 << "";
    }
    void rechazosDelDetalle()
    {
        QFETCH(QString, pagos);
        QFETCH(QString, accion);
        QFETCH(int, fila);
        QFETCH(QString, esperado);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        Pagos(alquiler, pagos);
        // The date lies after the due dates of all the payments in the table, so a true balance is
        // seen with its interest.
        const QList<TFilaPagoAlquiler> lista = PagosAlquiler::CargarPagos(alquiler, QDate(2024, 12, 20));
        // The last branch takes any other action, so a misspelt name in the table would run as
        // "modificar".
        const QString r = accion == QLatin1String("nuevo")     ? PagosAlquiler::RechazoNuevoPago(lista)
                          : accion == QLatin1String("asentar") ? PagosAlquiler::RechazoAsentarPago(lista, fila)
                                                               : PagosAlquiler::RechazoModificarPago(lista, fila);
        QCOMPARE(r, esperado);
    }

    // The list: highest number first, the amount collected with the credit
    // used, the balance with interest, the owner columns.
    void listaDePagos()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        // Payment 1 was collected as 1,000 plus 200 of credit and never paid to the owner; payment
        // 2 collected nothing of its 40,000 but was paid to the owner by a plain payment.
        Pagos(alquiler, QStringLiteral("1/1/1000/1000//200;2/1/40000/0/P"));
        const QList<TFilaPagoAlquiler> lista = PagosAlquiler::CargarPagos(alquiler, QDate(2024, 2, 11));
        QCOMPARE(lista.size(), 2);
        QCOMPARE(lista[0].nroPago, 2);
        QCOMPARE(lista[0].mesPagado, QStringLiteral("Febrero"));
        QCOMPARE(lista[0].PagadoAlProp(), QStringLiteral("Pagado el: 01/06/2024"));
        // 40 000 due 10/02 at 0.5 % a day from the 1st: 11 days.
        QCOMPARE(lista[0].saldo, Currency::FromInt(42200));
        // What the tenant handed over and the credit used are added up: 1,000 + 200 = 1,200. The
        // balance stays at zero, so the credit does not turn into an overpayment.
        QCOMPARE(lista[1].cobrado, Currency::FromInt(1200));
        QCOMPARE(lista[1].PagadoAlProp(), QStringLiteral("No Pagado"));
        QCOMPARE(lista[1].saldo, Currency::FromInt(0));
        // Payment 2 was already paid to the owner, so it can be viewed and invoiced but not
        // settled again. It counts as paid by the tenant, so there is nothing to enter for a
        // guaranteed month either.
        const TEntradasPago e = PagosAlquiler::EntradasDe(&lista[0]);
        QVERIFY(e.verPagoPropietario && e.facturar && !e.liquidar && !e.asentar);
        // With no row at hand the caller passes a null pointer, and the answer must say that there
        // are no rows.
        QVERIFY(!PagosAlquiler::EntradasDe(nullptr).hayFilas);
    }

    // The owner entries of the grid's menu by row: a row paid out by a
    // plain owner payment has no settlement, so neither its detail nor its
    // delete is offered (a delete there would delete nothing).
    void entradasDelPropietario_data()
    {
        QTest::addColumn<QString>("propietario");
        QTest::addColumn<QString>("esperado");
        // The flags print as 0 or 1, so one text compares the five owner entries at once. A month
        // not yet paid out offers only the settling.
        QTest::newRow("sin pagar al propietario") << "" << "ver 0 liq 0 eliminar 0 facturar 0 liquidar 1";
        // Paying the owner closes the settling and opens the view and the invoice, with no
        // settlement needed for either.
        QTest::newRow("pago simple al propietario") << "simple" << "ver 1 liq 0 eliminar 0 facturar 1 liquidar 0";
        QTest::newRow("liquidado") << "liquidacion" << "ver 1 liq 1 eliminar 1 facturar 1 liquidar 0";
    }
    void entradasDelPropietario()
    {
        QFETCH(QString, propietario);
        QFETCH(QString, esperado);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        QVariantMap columnas{{QStringLiteral("NroPago"), 1}, {QStringLiteral("nroMesPagado"), 1}, {QStringLiteral("AnioPagado"), 2024}};
        if (!propietario.isEmpty()) {
            const int propio = Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, fecha, idEmpresa) "
                                                       "VALUES (:a, '2024-06-01', 1) RETURNING idPago"),
                                        {{QStringLiteral("a"), alquiler}});
            if (propietario == QLatin1String("liquidacion")) {
                const int liquidacion = Insertar(QStringLiteral("INSERT INTO LiquidacionesPropietarios (fecha, idEmpresa) "
                                                                "VALUES ('2024-05-02', 1) RETURNING idLiquidacion"), {});
                // This id is the only difference between the two paid cases, so it alone has to
                // switch on the settlement's detail and its delete.
                EjecutarSQL(QStringLiteral("UPDATE PagosAlquilerPropEnc SET idLiquidacion = :l WHERE idPago = :p"),
                            {{QStringLiteral("l"), liquidacion}, {QStringLiteral("p"), propio}});
            }
            // Left out entirely when the owner was not paid, so the column stays without a value
            // for the first case.
            columnas[QStringLiteral("idPagoApropietario")] = propio;
        }
        Pago(alquiler, columnas);
        const QList<TFilaPagoAlquiler> lista = PagosAlquiler::CargarPagos(alquiler, QDate(2024, 2, 11));
        // The contract has a single payment, so the first row is the one under test.
        const TEntradasPago e = PagosAlquiler::EntradasDe(&lista.first());
        QCOMPARE(QStringLiteral("ver %1 liq %2 eliminar %3 facturar %4 liquidar %5")
                     .arg(e.verPagoPropietario).arg(e.verLiquidacion).arg(e.eliminarLiquidacion).arg(e.facturar).arg(e.liquidar),
                 esperado);
    }

    // Only the contract's last payment goes: a range 3-5 while nothing
    // follows 5; not once 6 exists, nor when paid to the owner.
    void eliminarSoloElUltimo_data()
    {
        QTest::addColumn<QString>("otros");
        QTest::addColumn<bool>("alPropietario");
        QTest::addColumn<QStringList>("rechazos");
        QTest::newRow("rango al final") << "" << false << QStringList{};
        // Number 6 follows the end of the range, so the range is no longer the last payment.
        QTest::newRow("rango con uno posterior") << "6/1/1000/1000" << false
                                                 << QStringList{QStringLiteral("- Solo puede eliminar el último pago registrado.")};
        QTest::newRow("pagado al propietario") << "" << true
                                               << QStringList{QStringLiteral("- No se puede eliminar un pago de alquiler cuando este fue pagado al propietario.")};
    }
    void eliminarSoloElUltimo()
    {
        QFETCH(QString, otros);
        QFETCH(bool, alPropietario);
        QFETCH(QStringList, rechazos);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        Pagos(alquiler, QStringLiteral("1/1/1000/1000;2/1/1000/1000"));
        // One row stands for instalments 3, 4 and 5. Whether something follows has to be judged
        // from NroPagoHasta: by NroPago alone, the next expected number would be 4.
        QVariantMap rango{{QStringLiteral("NroPago"), 3}, {QStringLiteral("NroPagoHasta"), 5}, {QStringLiteral("total"), 3000},
                          {QStringLiteral("aCuenta"), 3000}, {QStringLiteral("nroMesPagado"), 3}, {QStringLiteral("AnioPagado"), 2024}};
        if (alPropietario)
            rango[QStringLiteral("idPagoApropietario")] = Insertar(
                QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, idEmpresa) VALUES (:a, 1) RETURNING idPago"),
                {{QStringLiteral("a"), alquiler}});
        const int idRango = Pago(alquiler, rango);
        // Inserted after the range, so in the second case the range is no longer first in the
        // list.
        Pagos(alquiler, otros);
        TAlquiler a;
        // The contract is loaded once all payments are stored, since its next number is compared
        // with the end of the range below.
        a.Cargar(alquiler);
        const QList<TFilaPagoAlquiler> lista = PagosAlquiler::CargarPagos(alquiler, QDate(2024, 1, 1));
        // The row is searched by id because its position changes with the case. The search finds
        // it, as the payment was inserted just above for this same contract.
        const auto fila = std::find_if(lista.begin(), lista.end(), [&](const TFilaPagoAlquiler &f) { return f.idPago == idRango; });
        // The check takes the row and the contract's next number as arguments, so it works on what
        // the window has loaded; EliminarPago below is given only the id and has to look for
        // itself.
        QCOMPARE(PagosAlquiler::RechazosEliminarPago(*fila, a.GetProximoNroPago(false)), rechazos);
        if (rechazos.isEmpty()) {
            PagosAlquiler::EliminarPago(idRango);
            QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idPago = %1").arg(idRango)), 0);
        } else {
            // Checked again inside the delete, whatever the window read.
            QVERIFY_THROWS_EXCEPTION(EZupel, PagosAlquiler::EliminarPago(idRango));
            QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idPago = %1").arg(idRango)), 1);
        }
    }

    // The delete of one payment is whole or nothing: a failure on its header
    // leaves every mark and row; without it, all goes and the charges it
    // collected are due again.
    void eliminarPagoTodoONada()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        Pagos(alquiler, QStringLiteral("1/1/1000/1000"));
        // The contract has just this one payment, so the query without a number is enough to get
        // its id.
        const int pago = Escalar(QStringLiteral("SELECT idPago FROM PagosAlquilerEnc WHERE idAlquiler = :a"),
                                 {{QStringLiteral("a"), alquiler}}).toInt();
        const QVariantMap g{{QStringLiteral("a"), alquiler}, {QStringLiteral("g"), pago}};
        // From here on the payment gets one of each thing its delete has to handle: a line, a
        // payment on account and a movement, which are removed, and an advance, a concept and an
        // expense, which only lose their marks.
        Linea(pago, QStringLiteral("1000:A:1:0:0"));
        PagoACuenta(pago, QStringLiteral("100"), QStringLiteral("0"));
        Insertar(QStringLiteral("INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, monto, idPagoAlquiler, idEmpresa) "
                                "VALUES ('D', (SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a), :a, 300, :g, 1) "
                                "RETURNING idMovimiento"), g);
        Insertar(QStringLiteral("INSERT INTO AdelantosAlquiler (idAlquiler, monto, mes, anio, idPagoAplicado, idEmpresa) "
                                "VALUES (:a, 1500, 1, 2024, :g, 1) RETURNING idAdelanto"), g);
        Insertar(QStringLiteral("INSERT INTO ConceptosProgramadosInquilinos (idAlquiler, mes, anio, monto, idPagoAplicado, idEmpresa) "
                                "VALUES (:a, 1, 2024, 700, :g, 1) RETURNING idConcepto"), g);
        Insertar(QStringLiteral("INSERT INTO GastosNuevoAlquiler (idAlquiler, descripcion, monto, fechaPago, montoPagado, idPagoCobrado, "
                                "cobrarEnNroPago, idEmpresa) VALUES (:a, 'Sellado', 5000, '2024-01-10', 5000, :g, 1, 1) "
                                "RETURNING idGasto"), g);
        const QString a = QString::number(alquiler), p = QString::number(pago);
        // The counts are run again at each call, so the same lambda describes the rows before the
        // delete, after the failed one and after the good one.
        const auto estado = [&] {
            return QStringLiteral("pago %1 det %2 aCuenta %3 mov %4 adelanto %5 concepto %6 gasto %7")
                .arg(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idAlquiler = ") + a))
                .arg(Contar(QStringLiteral("PagosAlquilerDet"), QStringLiteral("idPagoAlquiler = ") + p))
                .arg(Contar(QStringLiteral("PagosACuentaDePagoAlquiler"), QStringLiteral("idPagoAlquiler = ") + p))
                .arg(Contar(QStringLiteral("MovimientosCtaCte"), QStringLiteral("idAlquiler = ") + a))
                .arg(Contar(QStringLiteral("AdelantosAlquiler"), QStringLiteral("idPagoAplicado IS NOT NULL AND idAlquiler = ") + a))
                .arg(Contar(QStringLiteral("ConceptosProgramadosInquilinos"), QStringLiteral("idPagoAplicado IS NOT NULL AND idAlquiler = ") + a))
                .arg(Contar(QStringLiteral("GastosNuevoAlquiler"),
                            QStringLiteral("(idPagoCobrado IS NOT NULL OR fechaPago IS NOT NULL OR montoPagado IS NOT NULL) AND idAlquiler = ") + a));
        };
        const QString antes = QStringLiteral("pago 1 det 1 aCuenta 1 mov 1 adelanto 1 concepto 1 gasto 1");
        QCOMPARE(estado(), antes);
        {
            // The injected failure strikes the header table, by which time dependent rows may
            // already have been dealt with. The block matters: the failure is lifted when falla
            // goes out of scope, and the delete after it can then succeed.
            TFalla falla(QStringLiteral("PagosAlquilerEnc"));
            QVERIFY_THROWS_EXCEPTION(EZupel, PagosAlquiler::EliminarPago(pago));
        }
        QVERIFY(!TTransaccion::HayAbierta(TDM::Conexion()));
        QCOMPARE(estado(), antes);
        PagosAlquiler::EliminarPago(pago);
        QCOMPARE(estado(), QStringLiteral("pago 0 det 0 aCuenta 0 mov 0 adelanto 0 concepto 0 gasto 0"));
        // The advance is still there without its mark. The tenant's money is not lost with the
        // payment; it waits for another one to use it.
        QCOMPARE(Contar(QStringLiteral("AdelantosAlquiler"), QStringLiteral("idAlquiler = ") + a), 1);
    }

    // Deleting every payment: an invoiced row takes its invoice, a row paid
    // to the owner its settlement (and the guaranteed month it wrote); a row
    // the database refuses stays whole, is reported, and the walk goes on.
    void eliminarTodosSigueTrasUnFallo()
    {
        TBaseDePrueba base;
        const TLiquidacion l = Liquidacion();
        // Liquidacion() already made payments 1 and 2, so these two bring the contract to four.
        Pagos(l.alquiler, QStringLiteral("3/1/1000/1000;4/1/1000/1000"));
        const int factura = Insertar(QStringLiteral("INSERT INTO FacturasPropietariosEnc (idEmpresa) VALUES (1) RETURNING idFactura"), {});
        // propio2 is tied to the guaranteed month, number 2. That row can only go once the invoice
        // has been deleted, and then its settlement.
        EjecutarSQL(QStringLiteral("INSERT INTO FacturasPropietariosDet (idFactura, idPagoAPropietario) VALUES (:f, :p)"),
                    {{QStringLiteral("f"), factura}, {QStringLiteral("p"), l.propio2}});
        EjecutarSQL(QStringLiteral("UPDATE PagosAlquilerPropEnc SET idFacturacion = :f WHERE idPago = :p"),
                    {{QStringLiteral("f"), factura}, {QStringLiteral("p"), l.propio2}});
        const QList<TFilaPagoAlquiler> lista = PagosAlquiler::CargarPagos(l.alquiler, QDate(2024, 1, 1));
        QCOMPARE(lista.size(), 4);
        QStringList fallas;
        int avance = 0;
        {
            // The payment numbered 3 refuses to go.
            TFalla falla(QStringLiteral("ComprobantesPagoAlquiler"));
            Insertar(QStringLiteral("INSERT INTO ComprobantesPagoAlquiler (idPagoAlquiler, idEmpresa) VALUES "
                                    "((SELECT idPago FROM PagosAlquilerEnc WHERE idAlquiler = :a AND NroPago = 3), 1) "
                                    "RETURNING idDetalle"),
                     {{QStringLiteral("a"), l.alquiler}});
            // The first callback receives the text of each failure and the second the progress.
            // The errors are collected and not thrown, which lets the walk reach the payments
            // after number 3.
            PagosAlquiler::EliminarTodosLosPagos(
                lista, [&](const QString &t) { fallas << t; }, [&](int n) { avance = n; });
        }
        QCOMPARE(fallas.size(), 1);
        // Shows that the reported failure is the injected one and not some other error of the
        // walk.
        QVERIFY2(fallas[0].contains(QStringLiteral("fila rechazada")), qPrintable(fallas[0]));
        // The progress reaches the size of the list even though one row failed, so a progress bar
        // driven by it would end full.
        QCOMPARE(avance, 4);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idAlquiler = %1").arg(l.alquiler)), 1);
        // The survivor is the very payment that was refused, not just any one of the four.
        QCOMPARE(Escalar(QStringLiteral("SELECT NroPago FROM PagosAlquilerEnc WHERE idAlquiler = :a"),
                         {{QStringLiteral("a"), l.alquiler}}).toInt(), 3);
        // Payments 1 and 2 share one settlement, so the walk meets a settlement that an earlier
        // step already deleted and must carry on without reporting it.
        QCOMPARE(Estado(l), Eliminada);
        QCOMPARE(Contar(QStringLiteral("FacturasPropietariosEnc")), 0);
    }

    // What the tenant paid on account of a guaranteed month is never lost
    // to a settlement's delete, which refuses; deleting every payment of
    // the contract takes them, and the settlement, whole.
    void pagosACuentaDelGarantizado()
    {
        TBaseDePrueba base;
        const TLiquidacion l = Liquidacion();
        // An amount the tenant paid towards the guaranteed month, which the settlement did not
        // write and so must not remove on its own.
        PagoACuenta(l.garantizado, QStringLiteral("100"), QStringLiteral("0"));
        try {
            PagosAlquiler::EliminarLiquidacion(l.idLiquidacion);
            QFAIL("se eliminó la liquidación con pagos a cuenta");
        } catch (const EZupel &e) {
            // The text comes from the service's own function, so this checks which refusal was
            // given and leaves its wording free to change.
            QCOMPARE(e.Mensaje(), PagosAlquiler::MensajeGarantizadoConPagosACuenta());
        }
        // Estado does not count payments on account, hence the separate check on the line below.
        QCOMPARE(Estado(l), Completa);
        QCOMPARE(Contar(QStringLiteral("PagosACuentaDePagoAlquiler"), QStringLiteral("idPagoAlquiler = %1").arg(l.garantizado)), 1);
        QStringList fallas;
        // The progress callback is left out here; only the failures matter. The same settlement
        // that was refused above now has to go, together with the payment on account.
        PagosAlquiler::EliminarTodosLosPagos(PagosAlquiler::CargarPagos(l.alquiler, QDate(2024, 1, 1)),
                                             [&](const QString &t) { fallas << t; });
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(u'|')));
        QCOMPARE(Estado(l), Eliminada);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idAlquiler = %1").arg(l.alquiler)), 0);
        QCOMPARE(Contar(QStringLiteral("PagosACuentaDePagoAlquiler"), QStringLiteral("1 = 1")), 0);
    }

    // The generator's range: within the contract's months, "Hasta" above
    // "Desde"; an open-ended contract takes any instalment up to 100.
    void rangoDelGenerador_data()
    {
        QTest::addColumn<int>("duracion");
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hasta");
        QTest::addColumn<QStringList>("errores");
        const QString mayor = QStringLiteral("- No puede indicar un mes de pago mayor a la duración del contrato.");
        const QString orden = QStringLiteral("- El mes de pago Hasta debe ser mayor al mes de pago Desde.");
        // "Hasta" must be strictly above "Desde": 5 to 5 is refused even though it lies inside the
        // 24 months.
        QTest::newRow("un solo mes") << 24 << 5 << 5 << QStringList{orden};
        QTest::newRow("pasado el fin") << 24 << 24 << 25 << QStringList{mayor};
        // Both rules are broken, since 26 is past 24 and 3 is below 26. The errors are listed
        // together, with the duration first.
        QTest::newRow("al revés y pasado") << 24 << 26 << 3 << QStringList{mayor, orden};
        QTest::newRow("dentro del contrato") << 24 << 1 << 24 << QStringList{};
        // A duration of 0 would put every instalment past the end, so the limit of 24 months gives
        // way to the fixed one of 100.
        QTest::newRow("sin límite hasta 100") << 0 << 1 << 100 << QStringList{};
    }
    void rangoDelGenerador()
    {
        QFETCH(int, duracion);
        QFETCH(int, desde);
        QFETCH(int, hasta);
        QFETCH(QStringList, errores);
        // The contract is filled in by hand and never loaded, so this slot needs no database. In
        // the table a duration of 0 marks the open-ended case.
        TAlquiler a;
        a.duracionContrato = duracion;
        a.sinLimite = duracion == 0;
        QCOMPARE(GeneradorDePagos::ValidarRango(a, desde, hasta), errores);
    }

    // November 2024 plus three instalments: "Hasta" is February 2025, and the
    // generated rows go on in January; an injected failure on the third row
    // writes none, and the retry writes all.
    void generadorTodoONada()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 11, 10)},
                                                        {QStringLiteral("fechaPrimerVto"), QDate(2024, 11, 10)}});
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        GeneradorDePagos::TRango r = GeneradorDePagos::RangoInicial(m.GetAlquiler());
        QCOMPARE(r.mesDesde, 11);
        QCOMPARE(r.anioDesde, 2024);
        // Instalment 1 is November 2024, so instalment 4 falls three months later, in February
        // 2025.
        r.nroHasta = 4;
        QCOMPARE(GeneradorDePagos::MesHasta(r), QDate(2025, 2, 5));
        // A reference to the rows m keeps. Grabar takes them from m, so GenerarPagos has to come
        // before it.
        const auto &g = m.GenerarPagos(1, 4, 2024, 11);
        QCOMPARE(int(g.size()), 4);
        // Index 2 is the third instalment: November, December, January. The month goes back to 1
        // and the year moves on.
        QCOMPARE(g[2].nroMesPagado, 1);
        QCOMPARE(g[2].anioPagado, 2025);
        const QString a = QString::number(alquiler);
        {
            // The condition limits the failure to instalment 3, so the first two have been
            // inserted when it strikes and must be taken back. The column name is spelt for each
            // database engine.
            TFalla falla(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("INSERT"),
                         TBaseDePrueba::EsPostgres() ? QStringLiteral("NEW.nropago = 3") : QStringLiteral("NEW.NroPago = 3"));
            QVERIFY_THROWS_EXCEPTION(EZupel, GeneradorDePagos::Grabar(m));
        }
        QVERIFY(!TTransaccion::HayAbierta(TDM::Conexion()));
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idAlquiler = ") + a), 0);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerDet"), QStringLiteral("idPagoAlquiler IN (SELECT idPago FROM PagosAlquilerEnc)")), 0);
        // The same rows in m are saved again without generating them anew, so the failed attempt
        // must not have altered them.
        GeneradorDePagos::Grabar(m);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("pagado = 1 AND idAlquiler = ") + a), 4);
        // A second save of the same months is refused inside the transaction.
        QVERIFY_THROWS_EXCEPTION(EZupel, GeneradorDePagos::Grabar(m));
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idAlquiler = ") + a), 4);
    }

    // The generator writes instalments no stored payment of the contract
    // holds, by month (a month inside a stored range counts) or by number.
    void generadorCuotasOcupadas_data()
    {
        QTest::addColumn<QString>("guardado"); // "nro[-hasta]:mes/anio[-mes/anio]"
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("rechazo"); // empty: written
        // Numbers 4 and 5 are free, but the months start in February, which lies inside the stored
        // January to March range although the row names only its ends.
        QTest::newRow("un mes dentro de un rango") << "1-3:1/2024-3/2024" << 4 << 2 << "el pago de Febrero de 2024";
        // The other way round: February is free, but number 1 is already used by the January
        // payment.
        QTest::newRow("una cuota ya usada") << "1:1/2024" << 1 << 2 << "la cuota 1 de este alquiler";
        QTest::newRow("libres") << "1:1/2024" << 2 << 2 << "";
    }
    void generadorCuotasOcupadas()
    {
        QFETCH(QString, guardado);
        QFETCH(int, desde);
        QFETCH(int, mes);
        QFETCH(QString, rechazo);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)},
                                                        {QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)}});
        // "1-3:1/2024-3/2024" splits into the numbers "1-3" and the months "1/2024-3/2024", and
        // each of these at the dash. A single instalment gives lists of one element.
        const QStringList c = guardado.split(u':'), nros = c[0].split(u'-'), meses = c[1].split(u'-');
        QVariantMap v{{QStringLiteral("NroPago"), nros[0].toInt()}, {QStringLiteral("NroMesPagado"), meses[0].section(u'/', 0, 0).toInt()},
                      {QStringLiteral("AnioPagado"), meses[0].section(u'/', 1, 1).toInt()}};
        // The end columns are written only for a range, so a single instalment is stored without
        // them.
        if (nros.size() > 1) {
            v[QStringLiteral("NroPagoHasta")] = nros[1].toInt();
            v[QStringLiteral("NroMesPagadoHasta")] = meses[1].section(u'/', 0, 0).toInt();
            v[QStringLiteral("AnioPagadoHasta")] = meses[1].section(u'/', 1, 1).toInt();
        }
        Pago(alquiler, v);
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        // Two instalments are generated in each case, the second one in the following month.
        m.GenerarPagos(desde, desde + 1, 2024, mes);
        const QString a = QString::number(alquiler);
        try {
            GeneradorDePagos::Grabar(m);
            QVERIFY2(rechazo.isEmpty(), "written over a stored payment");
            // The stored payment plus the two generated ones.
            QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idAlquiler = ") + a), 3);
        } catch (const EZupel &e) {
            QVERIFY2(!rechazo.isEmpty() && e.Mensaje().contains(rechazo), qPrintable(e.Mensaje()));
            // Only the stored payment remains: the refusal covers both instalments, even when just
            // one of them is occupied.
            QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idAlquiler = ") + a), 1);
        }
    }

    // Enabling a finished contract: active, not archived nor cancelled, its
    // property rented.
    void habilitarContrato()
    {
        TBaseDePrueba base;
        // The contract starts with all three flags opposite to what is expected, so each one has
        // to be changed by the call.
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("activo"), 0}, {QStringLiteral("cancelado"), 1},
                                                        {QStringLiteral("archivado"), 1}});
        PagosAlquiler::HabilitarContrato(alquiler);
        // The three flags are packed into one number: 0 + 10 + 100 = 110 before the call, and 1
        // only when the contract is active and neither archived nor cancelled.
        QCOMPARE(Escalar(QStringLiteral("SELECT activo + 10 * archivado + 100 * cancelado FROM Alquileres WHERE idAlquiler = :a"),
                         {{QStringLiteral("a"), alquiler}}).toInt(), 1);
        // The property is reached through the contract; state 3 is the rented one.
        QCOMPARE(Escalar(QStringLiteral("SELECT I.idEstado FROM Inmuebles I JOIN Alquileres A ON A.idInmueble = I.idInmueble "
                                        "WHERE A.idAlquiler = :a"), {{QStringLiteral("a"), alquiler}}).toInt(), 3);
    }
};

// As in any test class declared in a .cpp, the .moc include below must stay after the class, or
// its slots would have no meta-object code.
HALVORIN_PRUEBA_SIN_VENTANAS(TstPagosAlquiler)
#include "tst_pagos_alquiler.moc"
