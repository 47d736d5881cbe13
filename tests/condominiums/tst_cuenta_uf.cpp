// A unit's account: the rows the charge rule computes, the buttons each row
// allows, total and partial payments with their refusals and their receipt
// numbers (the condominium's own series or the company's, none when the
// agency does not number them), what a payment stores, two cashiers paying
// one charge at once, the delete of a charge's latest payment and the
// settled flag of older charges.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "Carrera.h"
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

// The latest payment of the unit's latest charge, as the account reads it.
int UltimoPago(int idUnidad, const QDate &hoy) { return Cuenta(idUnidad, hoy).first().idUltimoPago; }

// A payment as a cashier records it: partial (the amount on account) or
// total (the amount paid), with the figures the account shows at its date.
struct TCobro {
    bool total = false;
    Currency importe;
};
QString Cobrar(const TFila &fila, const TCobro &c, const QDate &fecha)
{
    if (c.total) {
        TPagoTotal p = PagoTotal(fila, fecha);
        p.total = c.importe;
        return AsentarPagoTotal(p);
    }
    TPagoParcial p = PagoParcial(fila, fecha);
    p.aCuenta = c.importe;
    return AsentarPagoParcial(p);
}
// The same on the unit's latest charge as the account shows it at the date.
QString Cobrar(int idUnidad, const TCobro &c, const QDate &fecha) { return Cobrar(Cuenta(idUnidad, fecha).first(), c, fecha); }
}
Q_DECLARE_METATYPE(TCobro)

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
        Cargo(u.idUnidad, "-1000");
        if (pagarUltimo) Cobrar(u.idUnidad, {true, M("1000")}, F("05/03/2024"));
        const TBotones b = Botones(Cuenta(u.idUnidad, F("05/03/2024")), fila);
        QVERIFY(b.detallePagos);
        QCOMPARE(b.pagos, pagos);
        QCOMPARE(b.marcarSaldado, marcar);
        QCOMPARE(b.marcarNoSaldado, desmarcar);
        QVERIFY(!Botones({}, -1).detallePagos);
    }

    // A partial payment of 300 after the due date (1 000 and 30 of
    // interest owed) leaves a base of -730 that stands frozen; paid in full
    // it closes the charge.
    void pagoParcialYTotal()
    {
        const TUnidad u = NuevaUnidad(QStringLiteral("Parcial"));
        const int cargo = Cargo(u.idUnidad, "-1000");
        TPagoParcial p{cargo, F("20/03/2024"), M("-1030"), M("-30"), M("300")};
        QCOMPARE(p.Saldo(), M("-730"));
        AsentarPagoParcial(p);
        QVERIFY(!Saldado(cargo));
        QCOMPARE(Cuenta(u.idUnidad, F("20/06/2024"))[0].calculo.saldo, M("-730"));
        const TPagoTotal total{cargo, F("21/06/2024"), M("-730"), M("0"), M("730"), UltimoPago(u.idUnidad, F("21/06/2024"))};
        AsentarPagoTotal(total);
        QVERIFY(Saldado(cargo));
        QCOMPARE(Cuenta(u.idUnidad, F("20/07/2024"))[0].calculo.saldo, M("0"));
        // A stale second total payment is refused and writes nothing.
        QCOMPARE(Error([&] { AsentarPagoTotal(total); }), MensajeCargoSaldado());
        QCOMPARE(Pagos(cargo).size(), 2);
    }

    // What a payment stores is what the cashier was shown: a partial payment
    // the debt at its date with its interest (negative while owed), the
    // amount and the balance it leaves; a total payment the charge's balance
    // (or the base partial payments left) and the interest it pays. The
    // payments list reads them back as stored.
    void importesGuardados_data()
    {
        QTest::addColumn<bool>("parcialPrevio");
        QTest::addColumn<TCobro>("cobro");
        QTest::addColumn<Currency>("monto");
        QTest::addColumn<Currency>("intereses");
        QTest::addColumn<Currency>("base");
        QTest::newRow("parcial vencido") << false << TCobro{false, M("300")} << M("-1030") << M("-30") << M("-730");
        QTest::newRow("total vencido") << false << TCobro{true, M("1030")} << M("-1030") << M("30") << M("0");
        // 300 paid before the due date: the base -700 is "Saldo:", and one
        // month of interest runs on it.
        QTest::newRow("total tras un parcial") << true << TCobro{true, M("721")} << M("-700") << M("21") << M("0");
    }
    void importesGuardados()
    {
        QFETCH(bool, parcialPrevio);
        QFETCH(TCobro, cobro);
        QFETCH(Currency, monto);
        QFETCH(Currency, intereses);
        QFETCH(Currency, base);
        const TUnidad u = NuevaUnidad(QStringLiteral("Importes"));
        const int cargo = Cargo(u.idUnidad, "-1000");
        if (parcialPrevio) AsentarPagoParcial({cargo, F("05/03/2024"), M("-1000"), M("0"), M("300")});
        Cobrar(u.idUnidad, cobro, F("20/03/2024"));
        const TPago p = Pagos(cargo).first();
        QCOMPARE(p.fecha, F("20/03/2024"));
        QCOMPARE(p.monto, monto);
        QCOMPARE(p.intereses, intereses);
        QCOMPARE(p.total, cobro.importe);
        QCOMPARE(p.base, base);
        QCOMPARE(Saldado(cargo), cobro.total);
    }

    // A partial payment stores what its panel holds: the debt and interest
    // it read at the payment's date, or those the cashier typed ("Edición
    // manual"), the amount and the balance they leave, as the panel showed
    // them. The save checks the charge, not the figures: still open, with
    // the payments the panel read.
    void parcialGuardaLoDelPanel_data()
    {
        QTest::addColumn<Currency>("deuda");
        QTest::addColumn<Currency>("intereses");
        QTest::addColumn<Currency>("aCuenta");
        QTest::addColumn<Currency>("base");
        QTest::newRow("las del panel") << M("-1030") << M("-30") << M("300") << M("-730");
        QTest::newRow("a mano, menos deuda") << M("-500") << M("0") << M("400") << M("-100");
        QTest::newRow("a mano, sin intereses") << M("-1000") << M("0") << M("300") << M("-700");
        QTest::newRow("a mano, más deuda") << M("-1500") << M("-500") << M("1200") << M("-300");
    }
    void parcialGuardaLoDelPanel()
    {
        QFETCH(Currency, deuda);
        QFETCH(Currency, intereses);
        QFETCH(Currency, aCuenta);
        QFETCH(Currency, base);
        const TUnidad u = NuevaUnidad(QStringLiteral("Deuda"));
        const int cargo = Cargo(u.idUnidad, "-1000");
        AsentarPagoParcial({cargo, F("20/03/2024"), deuda, intereses, aCuenta});
        const TPago p = Pagos(cargo).first();
        QCOMPARE(p.monto, deuda);
        QCOMPARE(p.intereses, intereses);
        QCOMPARE(p.total, aCuenta);
        QCOMPARE(p.base, base);
        QVERIFY(!Saldado(cargo));
    }

    // Two cashiers collect the same charge of 1 000 at the same moment, each
    // on the figures the account showed before either saved. The first
    // stands; the second is checked against the charge as the first left it:
    // a total refused when it would pay beyond the balance, a partial
    // payment whatever its amount, since its debt and base were read before
    // the first payment.
    void cobrosALaVez_data()
    {
        QTest::addColumn<TCobro>("primero");
        QTest::addColumn<TCobro>("segundo");
        QTest::addColumn<QString>("rechazo");
        QTest::addColumn<Currency>("pagado");
        QTest::newRow("dos parciales de 600") << TCobro{false, M("600")} << TCobro{false, M("600")} << MensajePagosCambiaron()
                                              << M("600");
        QTest::newRow("parcial y total") << TCobro{false, M("600")} << TCobro{true, M("1000")}
                                         << QStringLiteral("El total a pagar (%1) supera la deuda").arg(FormatearImporte(M("1000"), 2))
                                         << M("600");
        QTest::newRow("dos totales") << TCobro{true, M("1000")} << TCobro{true, M("1000")} << MensajeCargoSaldado() << M("1000");
        QTest::newRow("dos parciales que caben") << TCobro{false, M("300")} << TCobro{false, M("300")} << MensajePagosCambiaron()
                                                 << M("300");
    }
    void cobrosALaVez()
    {
        QFETCH(TCobro, primero);
        QFETCH(TCobro, segundo);
        QFETCH(QString, rechazo);
        QFETCH(Currency, pagado);
        const TUnidad u = NuevaUnidad(QStringLiteral("A la vez"));
        const int cargo = Cargo(u.idUnidad, "-1000");
        const QDate hoy = F("05/03/2024");
        const TFila leida = Cuenta(u.idUnidad, hoy).first();
        const QString error = Carrera::SegundoUsuario([&] { Cobrar(leida, primero, hoy); }, [&] { Cobrar(leida, segundo, hoy); });
        QVERIFY2(error.startsWith(rechazo), qPrintable(error));
        QCOMPARE(Pagos(cargo).size(), 1);
        const TFila despues = Cuenta(u.idUnidad, hoy).first();
        QCOMPARE(despues.cargo.pagado, pagado);
        QCOMPARE(despues.calculo.saldo, M("-1000") + pagado);
    }

    // A payment after another was deleted, or on a charge paid since, is
    // checked against the payments as they stand.
    void pagosQueCambiaron()
    {
        const TUnidad u = NuevaUnidad(QStringLiteral("Cambiaron"));
        const int cargo = Cargo(u.idUnidad, "-1000");
        const QDate hoy = F("05/03/2024");
        Cobrar(u.idUnidad, {false, M("100")}, hoy);
        const TFila leida = Cuenta(u.idUnidad, hoy).first();
        EliminarPago(Pagos(cargo).first().idPagoMovimiento);
        QCOMPARE(Error([&] { Cobrar(leida, {false, M("100")}, hoy); }), MensajePagosCambiaron());
        QVERIFY(Pagos(cargo).isEmpty());
        // Read again, it goes through.
        Cobrar(u.idUnidad, {false, M("100")}, hoy);
        QCOMPARE(Pagos(cargo).first().base, M("-900"));
    }

    void rechazos_data()
    {
        QTest::addColumn<bool>("total");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("mensaje");
        const QString indique = QStringLiteral("- Por favor indique el monto a pagar");
        QTest::newRow("total en cero") << true << "0" << indique;
        QTest::newRow("parcial en cero") << false << "0" << indique;
        // Under half a cent is 0 as the cashier reads it.
        QTest::newRow("total de 0,004") << true << "0.004" << indique;
        QTest::newRow("parcial de 0,004") << false << "0.004" << indique;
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
        Cobrar(u.idUnidad, {false, M("100")}, F("05/03/2024"));
        Cobrar(u.idUnidad, {true, M("900")}, F("06/03/2024"));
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
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));
        const TUnidad u = NuevaUnidad(QStringLiteral("Numeración"));
        const TUnidad otra = NuevaUnidad(QStringLiteral("Otra"));
        const int cargo = Cargo(u.idUnidad, "-1000");
        QStringList obtenidos;
        obtenidos << Cobrar(u.idUnidad, {false, M("100")}, F("05/03/2024"));
        obtenidos << Cobrar(u.idUnidad, {true, M("900")}, F("06/03/2024"));
        QCOMPARE(obtenidos, numeros);
        QStringList guardados;
        for (const TPago &p : Pagos(cargo)) guardados.prepend(p.nroRecibo);
        QCOMPARE(guardados, numeros);
        const QVariantList serie = Serie(u.idConsorcio);
        QCOMPARE(serie[0].isNull() ? QVariant() : QVariant(serie[0].toInt()), serieConsorcio[0]);
        QCOMPARE(serie[1].isNull() ? QVariant() : QVariant(serie[1].toInt()), serieConsorcio[1]);
        QVERIFY(Serie(otra.idConsorcio)[1].isNull());
        QCOMPARE(Cantidad(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")), reciboEmpresa);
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

HALVORIN_PRUEBA_SIN_VENTANAS(TstCuentaUF)
#include "tst_cuenta_uf.moc"
