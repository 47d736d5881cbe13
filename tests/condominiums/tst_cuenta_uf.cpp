// A unit's account: the rows the charge rule computes, the buttons each row
// allows, total and partial payments with their refusals and their receipt
// numbers (the condominium's own series or the company's, none when the
// agency does not number them), the delete of a charge's latest payment and
// the settled flag of older charges.
#include "BaseDePrueba.h"
#include "FixturaConsorcios.h"
#include "condominiums/rules/MovimientosUFABM.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include <QTest>
#include <memory>

using namespace MovimientosUFABM;
using namespace FixturaConsorcio;

namespace {
Currency M(const char *t) { return Currency::Parse(QLatin1String(t)); }
QDate F(const char *t) { return QDate::fromString(QLatin1String(t), QStringLiteral("dd/MM/yyyy")); }

// A charge of the unit due 10/03/2024 at 3 % (5 % after 15/03 when asked).
int Cargo(int idUnidad, const char *monto, const QDate &fecha = F("01/03/2024"), bool vto2 = false)
{
    return Insertar(QStringLiteral("INSERT INTO CO_Movimientos (idUnidadFuncional, fecha, concepto, monto, montoSinMora, primerVto, "
                                   "segundoVto, interes, interesVto2, aplicaVto2, saldado, noCapitalizarInteresesCO, idEmpresa) "
                                   "VALUES (:u, :f, 'Liquidación Marzo de 2024', :m, :m, :v1, :v2, '3', '5', :a2, 0, 0, 1) "
                                   "RETURNING idMovimiento"),
                    {{QStringLiteral("u"), idUnidad},
                     {QStringLiteral("f"), fecha},
                     {QStringLiteral("m"), M(monto).ToVariant()},
                     {QStringLiteral("v1"), fecha.addDays(9)},
                     {QStringLiteral("v2"), fecha.addDays(14)},
                     {QStringLiteral("a2"), vto2 ? 1 : 0}});
}

struct TUnidad {
    int idConsorcio, idUnidad;
};
TUnidad NuevaUnidad(const QString &nombre)
{
    const int c = Consorcio(nombre);
    return {c, Unidad(c, 1, Persona(QStringLiteral("Dueño de ") + nombre))};
}

QVariantList Serie(int idConsorcio)
{
    TConsulta q(QStringLiteral("SELECT NroSucursal, NroRecibo FROM CO_Consorcios WHERE idConsorcio = :c"));
    q.Bind(QStringLiteral("c"), idConsorcio).Exec();
    q.Next();
    return {q.Valor(0), q.Valor(1)};
}

bool Saldado(int idMovimiento)
{
    return Cantidad(QStringLiteral("SELECT saldado FROM CO_Movimientos WHERE idMovimiento = :m"), {{QStringLiteral("m"), idMovimiento}}) != 0;
}
}

class TstCuentaUF : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void init()
    {
        m_base = std::make_unique<TBaseDePrueba>();
        Sesion::ParametrosEmpresa.generarNroReciboConsorcios = false;
        Sesion::ParametrosEmpresa.nroReciboPorConsorcio = false;
        Sesion::ParametrosEmpresa.interesPagosparcialesCO = false;
    }
    void cleanup() { m_base.reset(); }

    // The rule through the account's rows: the latest charge counts its
    // months, an older one carries one.
    void filas_data()
    {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<bool>("vto2");
        QTest::addColumn<Currency>("intereses");
        QTest::addColumn<Currency>("saldo");
        QTest::addColumn<int>("meses");
        QTest::newRow("un mes") << F("11/03/2024") << false << M("-30") << M("-1030") << 1;
        QTest::newRow("dos meses") << F("11/04/2024") << false << M("-60") << M("-1060") << 2;
        QTest::newRow("segundo vencimiento") << F("16/03/2024") << true << M("-50") << M("-1050") << 1;
        QTest::newRow("sin vencer") << F("05/03/2024") << false << M("0") << M("-1000") << 0;
    }
    void filas()
    {
        QFETCH(QDate, hoy);
        QFETCH(bool, vto2);
        QFETCH(Currency, intereses);
        QFETCH(Currency, saldo);
        QFETCH(int, meses);
        const TUnidad u = NuevaUnidad(QStringLiteral("Filas"));
        Cargo(u.idUnidad, "-500", F("01/02/2024"));
        Cargo(u.idUnidad, "-1000", F("01/03/2024"), vto2);
        const QList<TFila> filas = Cuenta(u.idUnidad, hoy);
        QCOMPARE(filas.size(), 2);
        QCOMPARE(filas[0].calculo.intereses, intereses);
        QCOMPARE(filas[0].calculo.saldo, saldo);
        QCOMPARE(filas[0].calculo.meses, meses);
        QCOMPARE(SaldoTotal(filas), saldo);
        QCOMPARE(filas[1].calculo.meses, 1);
        QCOMPARE(filas[1].calculo.saldo, M("-515"));
    }

    // Payments only on the latest charge with something owed; the flags
    // only on older charges, by their state.
    void botones_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<bool>("pagarUltimo");
        QTest::addColumn<bool>("pagos");
        QTest::addColumn<bool>("marcar");
        QTest::addColumn<bool>("desmarcar");
        QTest::newRow("último con saldo") << 0 << false << true << false << false;
        QTest::newRow("último saldado") << 0 << true << false << false << false;
        QTest::newRow("anterior abierto") << 1 << false << false << true << false;
    }
    void botones()
    {
        QFETCH(int, fila);
        QFETCH(bool, pagarUltimo);
        QFETCH(bool, pagos);
        QFETCH(bool, marcar);
        QFETCH(bool, desmarcar);
        const TUnidad u = NuevaUnidad(QStringLiteral("Botones"));
        Cargo(u.idUnidad, "-500", F("01/02/2024"));
        const int ultimo = Cargo(u.idUnidad, "-1000");
        if (pagarUltimo) AsentarPagoTotal({ultimo, F("05/03/2024"), M("1000"), M("0"), M("1000")});
        const TBotones b = Botones(Cuenta(u.idUnidad, F("05/03/2024")), fila);
        QVERIFY(b.detallePagos);
        QCOMPARE(b.pagos, pagos);
        QCOMPARE(b.marcarSaldado, marcar);
        QCOMPARE(b.marcarNoSaldado, desmarcar);
        QVERIFY(!Botones({}, -1).detallePagos);
    }

    // A partial payment of 300 after the due date leaves a base of -700 that
    // stands frozen; paid in full it closes the charge.
    void pagoParcialYTotal()
    {
        const TUnidad u = NuevaUnidad(QStringLiteral("Parcial"));
        const int cargo = Cargo(u.idUnidad, "-1000");
        TPagoParcial p{cargo, F("20/03/2024"), M("-1000"), M("0"), M("300")};
        QCOMPARE(p.Saldo(), M("-700"));
        AsentarPagoParcial(p);
        QVERIFY(!Saldado(cargo));
        QCOMPARE(Cuenta(u.idUnidad, F("20/06/2024"))[0].calculo.saldo, M("-700"));
        AsentarPagoTotal({cargo, F("21/06/2024"), M("700"), M("0"), M("700")});
        QVERIFY(Saldado(cargo));
        QCOMPARE(Cuenta(u.idUnidad, F("20/07/2024"))[0].calculo.saldo, M("0"));
        // A stale second total payment is refused and writes nothing.
        QCOMPARE(Error([&] { AsentarPagoTotal({cargo, F("21/06/2024"), M("700"), M("0"), M("700")}); }), MensajeCargoSaldado());
        QCOMPARE(Pagos(cargo).size(), 2);
    }

    void rechazos_data()
    {
        QTest::addColumn<bool>("total");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("mensaje");
        const QString indique = QStringLiteral("- Por favor indique el monto a pagar");
        QTest::newRow("total en cero") << true << "0" << indique;
        QTest::newRow("parcial en cero") << false << "0" << indique;
        QTest::newRow("parcial igual a la deuda")
            << false << "1000"
            << QStringLiteral("- No puede registrar un pago parcial con monto mayor o igual a la deuda. Si desea asentar la totalidad "
                              "del pago, por favor ingrese a la opción asentar pago total.");
    }
    void rechazos()
    {
        QFETCH(bool, total);
        QFETCH(QString, monto);
        QFETCH(QString, mensaje);
        const TUnidad u = NuevaUnidad(QStringLiteral("Rechazos"));
        const int cargo = Cargo(u.idUnidad, "-1000");
        const Currency m = Currency::Parse(monto);
        const QString error = Error([&] {
            if (total) AsentarPagoTotal({cargo, F("05/03/2024"), m, M("0"), m});
            else AsentarPagoParcial({cargo, F("05/03/2024"), M("-1000"), M("0"), m});
        });
        QCOMPARE(error, mensaje);
        QVERIFY(Pagos(cargo).isEmpty());
        QVERIFY(!Saldado(cargo));
    }

    // Deleting the only payment of a settled charge reopens it; only the
    // latest payment of a charge can go; the counter stays where it was.
    void eliminarPago()
    {
        Sesion::ParametrosEmpresa.generarNroReciboConsorcios = true;
        Sesion::ParametrosEmpresa.nroReciboPorConsorcio = true;
        const TUnidad u = NuevaUnidad(QStringLiteral("Eliminar"));
        const int cargo = Cargo(u.idUnidad, "-1000");
        AsentarPagoParcial({cargo, F("05/03/2024"), M("-1000"), M("0"), M("100")});
        AsentarPagoTotal({cargo, F("06/03/2024"), M("900"), M("0"), M("900")});
        const QList<TPago> pagos = Pagos(cargo);
        QCOMPARE(pagos[0].nroRecibo, QStringLiteral("0001-00000002"));
        QCOMPARE(Error([&] { EliminarPago(pagos[1].idPagoMovimiento); }), MensajePagosPrevios());
        QVERIFY(Saldado(cargo));
        EliminarPago(pagos[0].idPagoMovimiento);
        QVERIFY(!Saldado(cargo));
        EliminarPago(pagos[1].idPagoMovimiento);
        QVERIFY(Pagos(cargo).isEmpty());
        QCOMPARE(Serie(u.idConsorcio), (QVariantList{1, 2}));
    }

    // Numbered per condominium from an empty counter; from the company's
    // series otherwise; no number and no counter change when not numbering.
    void numeracion_data()
    {
        QTest::addColumn<bool>("numerar");
        QTest::addColumn<bool>("porConsorcio");
        QTest::addColumn<QStringList>("numeros");
        QTest::addColumn<QVariantList>("serieConsorcio");
        QTest::addColumn<int>("reciboEmpresa");
        QTest::newRow("por consorcio") << true << true << QStringList{"0001-00000001", "0001-00000002"} << QVariantList{1, 2} << 1249;
        QTest::newRow("de la empresa") << true << false << QStringList{"0003-00001250", "0003-00001251"} << QVariantList{{}, {}}
                                       << 1251;
        QTest::newRow("sin numerar") << false << true << QStringList{"", ""} << QVariantList{{}, {}} << 1249;
    }
    void numeracion()
    {
        QFETCH(bool, numerar);
        QFETCH(bool, porConsorcio);
        QFETCH(QStringList, numeros);
        QFETCH(QVariantList, serieConsorcio);
        QFETCH(int, reciboEmpresa);
        Sesion::ParametrosEmpresa.generarNroReciboConsorcios = numerar;
        Sesion::ParametrosEmpresa.nroReciboPorConsorcio = porConsorcio;
        EjecutarSQL(QStringLiteral("UPDATE Parametros SET NumSucursalInq = 3, NumReciboInq = 1249 WHERE idEmpresa = 1"));
        const TUnidad u = NuevaUnidad(QStringLiteral("Numeración"));
        const TUnidad otra = NuevaUnidad(QStringLiteral("Otra"));
        const int cargo = Cargo(u.idUnidad, "-1000");
        QStringList obtenidos;
        obtenidos << AsentarPagoParcial({cargo, F("05/03/2024"), M("-1000"), M("0"), M("100")});
        obtenidos << AsentarPagoTotal({cargo, F("06/03/2024"), M("900"), M("0"), M("900")});
        QCOMPARE(obtenidos, numeros);
        QStringList guardados;
        for (const TPago &p : Pagos(cargo)) guardados.prepend(p.nroRecibo);
        QCOMPARE(guardados, numeros);
        const QVariantList serie = Serie(u.idConsorcio);
        QCOMPARE(serie[0].isNull() ? QVariant() : QVariant(serie[0].toInt()), serieConsorcio[0]);
        QCOMPARE(serie[1].isNull() ? QVariant() : QVariant(serie[1].toInt()), serieConsorcio[1]);
        QVERIFY(Serie(otra.idConsorcio)[1].isNull());
        QCOMPARE(Cantidad(QStringLiteral("SELECT NumReciboInq FROM Parametros WHERE idEmpresa = 1")), reciboEmpresa);
    }

    void conceptoRecibo_data()
    {
        QTest::addColumn<bool>("numerar");
        QTest::addColumn<bool>("porConsorcio");
        QTest::addColumn<QString>("concepto");
        QTest::newRow("sin numerar") << false << false << "Liquidación Marzo de 2024";
        QTest::newRow("por consorcio") << true << true << "Expensas Torre. Liquidación Marzo de 2024";
        QTest::newRow("de la empresa") << true << false
                                       << "Expensas Torre. Para entregar al ADM. del Consorcio : Mitre 100. Liquidación Marzo de 2024";
    }
    void conceptoRecibo()
    {
        QFETCH(bool, numerar);
        QFETCH(bool, porConsorcio);
        QFETCH(QString, concepto);
        Sesion::ParametrosEmpresa.generarNroReciboConsorcios = numerar;
        Sesion::ParametrosEmpresa.nroReciboPorConsorcio = porConsorcio;
        QCOMPARE(ConceptoRecibo(QStringLiteral("Liquidación Marzo de 2024"), QStringLiteral("Torre"), QStringLiteral("Mitre 100")), concepto);
    }

    void marcarSaldado()
    {
        const TUnidad u = NuevaUnidad(QStringLiteral("Marcar"));
        const int viejo = Cargo(u.idUnidad, "-500", F("01/02/2024"));
        Cargo(u.idUnidad, "-1000");
        MarcarSaldado(viejo, true);
        QVERIFY(Saldado(viejo));
        QCOMPARE(Cuenta(u.idUnidad, F("05/03/2024"))[1].calculo.saldo, M("0"));
        MarcarSaldado(viejo, false);
        QVERIFY(!Saldado(viejo));
    }
};

QTEST_GUILESS_MAIN(TstCuentaUF)
#include "tst_cuenta_uf.moc"
