// The owner-side deletes run from a contract's payments: a settlement made
// to an owner (its lines, owner payments, the guaranteed months it wrote and
// what they applied) and a fee invoice. Written whole or not at all, inside
// the caller's transaction when one is open, touching no other settlement.
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "base/Error.h"
#include "collections/rules/PagosAlquiler.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include <QTest>

using namespace FixturaCobranzas;

namespace {
int Contar(const QString &tabla, const QString &condicion = QStringLiteral("1 = 1"))
{
    return Escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, condicion)).toInt();
}

// A settlement of one contract: an income and an expense line; two owner
// payments with a line each (one applied an owner concept); the tenant's
// paid month it paid out; a guaranteed month it wrote (unpaid by the
// tenant) with a line, a current-account movement, and an advance, a
// scheduled concept and a contract expense applied to it.
struct TLiquidacion {
    int idLiquidacion = 0, alquiler = 0, pagoInquilino = 0, garantizado = 0, propio1 = 0, propio2 = 0;
};

TLiquidacion Liquidacion()
{
    TLiquidacion l;
    l.alquiler = FixturaAlquiler::Contrato();
    l.idLiquidacion = Insertar(QStringLiteral("INSERT INTO LiquidacionesPropietarios (fecha, idEmpresa) VALUES ('2024-05-02', 1) "
                                              "RETURNING idLiquidacion"), {});
    const QVariantMap liq{{QStringLiteral("l"), l.idLiquidacion}};
    Insertar(QStringLiteral("INSERT INTO IngresosLiquidacion (idLiquidacion) VALUES (:l) RETURNING idIngresoLiquidacion"), liq);
    Insertar(QStringLiteral("INSERT INTO EgresosLiquidacion (idLiquidacion) VALUES (:l) RETURNING idEgresoLiquidacion"), liq);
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
    Insertar(QStringLiteral("INSERT INTO ConceptosProgramadosPropietarios (idAlquiler, mes, anio, monto, idPagoAplicado, idEmpresa) "
                            "VALUES (:a, 3, 2024, 500, :p, 1) RETURNING idConcepto"),
             {{QStringLiteral("a"), l.alquiler}, {QStringLiteral("p"), l.propio1}});
    l.pagoInquilino = Pago(l.alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("idPagoApropietario"), l.propio1}});
    l.garantizado = Pago(l.alquiler, {{QStringLiteral("NroPago"), 2}, {QStringLiteral("pagado"), 0},
                                      {QStringLiteral("idPagoApropietario"), l.propio2}});
    const QVariantMap g{{QStringLiteral("a"), l.alquiler}, {QStringLiteral("g"), l.garantizado}};
    Linea(l.garantizado, QStringLiteral("1000:A:1:0:0"));
    Insertar(QStringLiteral("INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, monto, idPagoAlquiler, idEmpresa) "
                            "VALUES ('D', (SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a), :a, 300, :g, 1) "
                            "RETURNING idMovimiento"), g);
    Insertar(QStringLiteral("INSERT INTO AdelantosAlquiler (idAlquiler, monto, mes, anio, idPagoAplicado, idEmpresa) "
                            "VALUES (:a, 1500, 4, 2024, :g, 1) RETURNING idAdelanto"), g);
    Insertar(QStringLiteral("INSERT INTO ConceptosProgramadosInquilinos (idAlquiler, mes, anio, monto, idPagoAplicado, idEmpresa) "
                            "VALUES (:a, 4, 2024, 700, :g, 1) RETURNING idConcepto"), g);
    Insertar(QStringLiteral("INSERT INTO GastosNuevoAlquiler (idAlquiler, descripcion, monto, fechaPago, montoPagado, idPagoCobrado, "
                            "cobrarEnNroPago, idEmpresa) VALUES (:a, 'Sellado', 5000, '2024-04-10', 5000, :g, 2, 1) "
                            "RETURNING idGasto"), g);
    return l;
}

// The marks and rows a settlement's delete clears, as one text to compare.
QString Estado(const TLiquidacion &l)
{
    const QString a = QString::number(l.alquiler);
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

const QString Completa = QStringLiteral(
    "liq 1 ing 1 egr 1 prop 2 propdet 2 conceptoProp 1 pagadoAlProp 1 garantizado 1 det 1 mov 1 adelanto 1 concepto 1 gasto 1");
const QString Eliminada = QStringLiteral(
    "liq 0 ing 0 egr 0 prop 0 propdet 0 conceptoProp 0 pagadoAlProp 0 garantizado 0 det 0 mov 0 adelanto 0 concepto 0 gasto 0");
}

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
        const TLiquidacion l = Liquidacion(), otra = Liquidacion();
        QCOMPARE(Estado(l), Completa);
        if (enTransaccionDelLlamador) {
            TTransaccion t;
            PagosAlquiler::EliminarLiquidacion(l.idLiquidacion);
            QVERIFY(TTransaccion::HayAbierta(TDM::Conexion())); // joined, not committed by the service
            t.Confirmar();
        } else {
            PagosAlquiler::EliminarLiquidacion(l.idLiquidacion);
        }
        QCOMPARE(Estado(l), Eliminada);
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
            EjecutarSQL(QStringLiteral("INSERT INTO FacturasPropietariosDet (idFactura, idPagoAPropietario) VALUES (:f, :p)"),
                        {{QStringLiteral("f"), factura}, {QStringLiteral("p"), l.propio2}});
            QVERIFY_THROWS_EXCEPTION(EZupel, PagosAlquiler::EliminarLiquidacion(l.idLiquidacion));
        } else {
            TTransaccion t;
            PagosAlquiler::EliminarLiquidacion(l.idLiquidacion);
            t.Deshacer();
        }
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
        for (int i = 0; i < 2; ++i) {
            facturas[i] = Insertar(QStringLiteral("INSERT INTO FacturasPropietariosEnc (idEmpresa) VALUES (1) RETURNING idFactura"), {});
            const int propio = i == 0 ? l.propio1 : l.propio2;
            EjecutarSQL(QStringLiteral("INSERT INTO FacturasPropietariosDet (idFactura, idPagoAPropietario) VALUES (:f, :p)"),
                        {{QStringLiteral("f"), facturas[i]}, {QStringLiteral("p"), propio}});
            EjecutarSQL(QStringLiteral("UPDATE PagosAlquilerPropEnc SET idFacturacion = :f WHERE idPago = :p"),
                        {{QStringLiteral("f"), facturas[i]}, {QStringLiteral("p"), propio}});
        }
        PagosAlquiler::EliminarFacturacion(facturas[0]);
        QCOMPARE(Contar(QStringLiteral("FacturasPropietariosEnc")), 1);
        QCOMPARE(Contar(QStringLiteral("FacturasPropietariosDet"), QStringLiteral("idFactura = %1").arg(facturas[0])), 0);
        QCOMPARE(Contar(QStringLiteral("FacturasPropietariosDet"), QStringLiteral("idFactura = %1").arg(facturas[1])), 1);
        QVERIFY(Escalar(QStringLiteral("SELECT idFacturacion FROM PagosAlquilerPropEnc WHERE idPago = :p"),
                        {{QStringLiteral("p"), l.propio1}}).isNull());
        QCOMPARE(Escalar(QStringLiteral("SELECT idFacturacion FROM PagosAlquilerPropEnc WHERE idPago = :p"),
                         {{QStringLiteral("p"), l.propio2}}).toInt(), facturas[1]);
        // The settlement can go once its invoice is gone.
        QVERIFY_THROWS_EXCEPTION(EZupel, PagosAlquiler::EliminarLiquidacion(l.idLiquidacion));
        PagosAlquiler::EliminarFacturacion(facturas[1]);
        PagosAlquiler::EliminarLiquidacion(l.idLiquidacion);
        QCOMPARE(Estado(l), Eliminada);
    }
};

QTEST_GUILESS_MAIN(TstPagosAlquiler)
#include "tst_pagos_alquiler.moc"
