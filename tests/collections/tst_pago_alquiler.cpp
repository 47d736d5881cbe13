// What the tenant payment window decides, without the window: the lines a
// month gathers when it opens (first month, price step, end of contract,
// rescission, a range of months), the reasons a payment is refused in the
// order the user reads them, the amount paid compared at cents as shown,
// the credit offer, and the save: one transaction with the current-account
// debit, refused whole on any failure, and the guaranteed month that takes
// no receipt number.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "ledger/rules/MovimientoABM.h"
#include "collections/rules/PagoAlquilerABM.h"
#include "db/DM.h"
#include "session/Globales.h"
#include <QTest>

using namespace FixturaCobranzas;

namespace {
Currency D(const char *texto) { return Currency::Parse(QString::fromLatin1(texto)); }

int Contador() { return Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(); }

void Numeracion() { EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'")); }

QVariantMap Con(QVariantMap base, const QVariantMap &cambios)
{
    for (auto it = cambios.begin(); it != cambios.end(); ++it) base[it.key()] = it.value();
    return base;
}

QStringList Lineas(const TFDMPagoAlquiler &m)
{
    QStringList r;
    for (const TLineaPago &l : m.Lineas()) r << l.descripcion + u'|' + l.monto.ToString();
    return r;
}

// A contract from 01/01/2024 at 1,000 a month, due on the 10th: its first
// month has no proportional line.
QVariantMap ContratoMil()
{
    return {{QStringLiteral("fecha"), QDate(2024, 1, 1)}, {QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)},
            {QStringLiteral("montoAlquiler"), QStringLiteral("1000")}};
}

int Credito(int alquiler, const char *monto)
{
    MovimientoABM::TDatosMovimiento m;
    m.tipo = MovimientoABM::Credito;
    m.idPersona = Escalar(QStringLiteral("SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a"), {{QStringLiteral("a"), alquiler}}).toInt();
    m.idAlquiler = alquiler;
    m.fecha = QDate(2024, 1, 2);
    m.concepto = QStringLiteral("Saldo a favor");
    m.monto = D(monto);
    return MovimientoABM::Guardar(m);
}

const QDate Hoy(2024, 1, 5); // before the first due date: no late interest

// January 2024 of a contract at 800, recorded by the owner side as
// guaranteed and not yet paid by the tenant.
int MesGarantizado(int alquiler)
{
    return Pago(alquiler, {{QStringLiteral("pagado"), 0}, {QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 1},
                           {QStringLiteral("AnioPagado"), 2024}, {QStringLiteral("montoAlquiler"), QStringLiteral("800")},
                           {QStringLiteral("idMoneda"), 1}, {QStringLiteral("fechaProxVto"), QDate(2024, 2, 10)}});
}
}

class TstPagoAlquiler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // ---- The lines a month gathers when it opens ----
    void apertura_data()
    {
        QTest::addColumn<QVariantMap>("contrato");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QStringList>("gastos"); // "descripcion:monto[:codigo entregado al propietario]"
        QTest::addColumn<QDate>("rescision");    // with instalment 3
        QTest::addColumn<bool>("garantizado");    // without notices
        QTest::addColumn<QList<int>>("mes");      // anio, mes, nroPago[, nroPagoHasta of a range]
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<int>("nroPago");        // GetNroPago
        QTest::addColumn<int>("nroGrabado");     // the instalment the save writes
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("conDesctos"); // the rent after discounts the owner side is paid on

        const QVariantMap base{{QStringLiteral("fecha"), QDate(2024, 1, 15)}, {QStringLiteral("montoAlquiler"), QStringLiteral("100000")}};
        const QString ajuste = QStringLiteral("Atención! este mes se produce un ajuste en el precio de : 100.000,00 a : 110.000,00\n"
                                              "Se generará la diferencia por proporcional de días automáticamente.");
        QTest::newRow("primer mes, empieza el 1")
            << QVariantMap{{QStringLiteral("fecha"), QDate(2024, 6, 1)}, {QStringLiteral("fechaPrimerVto"), QDate(2024, 6, 10)},
                           {QStringLiteral("montoAlquiler"), QStringLiteral("90000")}}
            << QStringList() << QStringList() << QDate() << false << QList<int>{2024, 6, 1} << QStringList() << QStringList() << 1 << 1
            << "90000.0000" << "90000";
        QTest::newRow("primer mes, empieza el 20")
            << QVariantMap{{QStringLiteral("fecha"), QDate(2024, 6, 20)}, {QStringLiteral("fechaPrimerVto"), QDate(2024, 6, 10)},
                           {QStringLiteral("montoAlquiler"), QStringLiteral("90000")}}
            << QStringList() << QStringList{"Luz:3000"} << QDate() << false << QList<int>{2024, 6, 1} << QStringList()
            << QStringList{"Luz|3000.0000", "Descuento por proporcional en 19 días|-58900.0000"} << 1 << 1 << "34100.0000" << "33000";
        QTest::newRow("mes de ajuste") << base << QStringList{"13-24:10000"} << QStringList() << QDate() << false
                                       << QList<int>{2025, 1, 13} << QStringList{ajuste}
                                       << QStringList{"Diferencia por Ajuste de Precios (14) días.|-4516.1300"} << 13 << 13
                                       << "105483.8700" << "105483.87";
        QTest::newRow("mes de ajuste, garantizado sin avisos")
            << base << QStringList{"13-24:10000"} << QStringList() << QDate() << true << QList<int>{2025, 1, 13} << QStringList()
            << QStringList{"Diferencia por Ajuste de Precios (14) días.|-4516.1300"} << 13 << 13 << "105483.8700" << "105483.87";
        QTest::newRow("último mes")
            << Con(base, {{QStringLiteral("fecha"), QDate(2024, 3, 15)}, {QStringLiteral("fechaPrimerVto"), QDate(2024, 3, 10)}})
            << QStringList() << QStringList() << QDate() << false << QList<int>{2026, 3, 25} << QStringList()
            << QStringList{"Descuento por proporcional fin de contrato|-54838.7100"} << 24 << 25 << "45161.2900" << "45161.29";
        // The end month of a one-month contract from the 15th is past its
        // only instalment: the days up to the end (14/04: 100,000 less 16/30,
        // 53,333.33), never its first month's days again.
        QTest::newRow("último mes de un contrato de un mes")
            << Con(base, {{QStringLiteral("fecha"), QDate(2024, 3, 15)}, {QStringLiteral("fechaPrimerVto"), QDate(2024, 3, 10)},
                          {QStringLiteral("duracionContrato"), 1}})
            << QStringList() << QStringList() << QDate() << false << QList<int>{2024, 4, 2} << QStringList()
            << QStringList{"Descuento por proporcional fin de contrato|-53333.3300"} << 1 << 2 << "46666.6700" << "46666.67";
        // A step starting at the last instalment was charged in its month:
        // the end month is 110,000 up to 14/01/2026 (less 17/31, 60,322.58).
        QTest::newRow("último mes tras un ajuste en la última cuota")
            << Con(base, {{QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)}}) << QStringList{"24-24:10000"} << QStringList() << QDate()
            << false << QList<int>{2026, 1, 25} << QStringList() << QStringList{"Descuento por proporcional fin de contrato|-60322.5800"}
            << 24 << 25 << "49677.4200" << "49677.42";
        QTest::newRow("mes de rescisión") << base << QStringList() << QStringList() << QDate(2024, 3, 20) << false
                                          << QList<int>{2024, 3, 3} << QStringList{TPagoAlquilerABM::AvisoRescision}
                                          << QStringList{"Descuento por proporcional rescisión|-35483.8700"} << 3 << 3 << "64516.1300"
                                          << "64516.13";
        QTest::newRow("rango de marzo a mayo")
            << Con(base, {{QStringLiteral("fecha"), QDate(2024, 3, 1)}, {QStringLiteral("fechaPrimerVto"), QDate(2024, 3, 10)}})
            << QStringList() << QStringList{"Agua:1000", "Expensas:2000:D"} << QDate() << false << QList<int>{2024, 3, 1, 3}
            << QStringList() << QStringList{"Agua|3000.0000", "Expensas|6000.0000"} << 1 << 1 << "309000.0000" << "100000";
        // A range across a year end charges every month's fixed expenses.
        QTest::newRow("rango de diciembre a enero")
            << QVariantMap{{QStringLiteral("fecha"), QDate(2024, 12, 1)}, {QStringLiteral("fechaPrimerVto"), QDate(2024, 12, 10)},
                           {QStringLiteral("montoAlquiler"), QStringLiteral("1005")}}
            << QStringList() << QStringList{"Expensas:1500", "Agua:800"} << QDate() << false << QList<int>{2024, 12, 1, 2} << QStringList()
            << QStringList{"Expensas|3000.0000", "Agua|1600.0000"} << 1 << 1 << "6610.0000" << "1005";
        // An ordinary month: the rent after discounts is the instalment's
        // rent (here a step's, above the contract's current one).
        QTest::newRow("mes común garantizado, precio de un ajuste")
            << base << QStringList{"13-24:10000"} << QStringList() << QDate() << true << QList<int>{2025, 2, 14} << QStringList()
            << QStringList() << 14 << 14 << "110000.0000" << "110000";
        // A step from instalment 1 that only sets a cap changes no price: no
        // notice and no difference line.
        QTest::newRow("tope desde la cuota 1")
            << base << QStringList{"1-12:0:77777.77"} << QStringList() << QDate() << false << QList<int>{2024, 1, 1} << QStringList()
            << QStringList{"Descuento por proporcional en 14 días|-45161.2900"} << 1 << 1 << "54838.7100" << "54838.71";
    }
    void apertura()
    {
        QFETCH(QVariantMap, contrato);
        QFETCH(QStringList, ajustes);
        QFETCH(QStringList, gastos);
        QFETCH(QDate, rescision);
        QFETCH(bool, garantizado);
        QFETCH(QList<int>, mes);
        QFETCH(QStringList, avisos);
        QFETCH(QStringList, lineas);
        QFETCH(int, nroPago);
        QFETCH(int, nroGrabado);
        QFETCH(QString, total);
        QFETCH(QString, conDesctos);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato(contrato);
        for (const QString &a : ajustes) FixturaAlquiler::Ajuste(alquiler, a);
        for (const QString &g : gastos) {
            const QStringList c = g.split(u':');
            QVariantMap otros;
            if (c.size() > 2)
                otros = {{QStringLiteral("entregaPagoAlProp"), 1}, {QStringLiteral("idGastoFijoGenerico"), IdGenerico(c[2])}};
            GastoFijo(alquiler, c[0], c[1], otros);
        }
        if (rescision.isValid())
            Insertar(QStringLiteral("INSERT INTO RescisionesAlquilerEnc (idAlquiler, fecha, motivo, nroPago) VALUES (:a, :f, 'Mudanza', 3) "
                                    "RETURNING idRescision"),
                     {{QStringLiteral("a"), alquiler}, {QStringLiteral("f"), rescision}});
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p(m);
        if (garantizado) p.SetModoGarantizado(false);
        QCOMPARE(p.InicializarMes(TModoPagoAlquilerABM::Alta, 0, mes[0], mes[1], mes[2], Hoy), avisos);
        if (mes.size() > 3) {
            p.CambiarRango(true);
            p.CambiarNroPagoHasta(mes[3]);
            QCOMPARE(p.MesHasta(), (mes[1] - 1 + mes[3] - mes[2]) % 12 + 1);
        }
        QCOMPARE(Lineas(m), lineas);
        QCOMPARE(p.GetNroPago(), nroPago);
        QCOMPARE(p.DatosGrabacion().nroPago, nroGrabado);
        QCOMPARE(p.TotalAPagar().ToString(), total);
        QCOMPARE(p.Pagado(), std::optional<Currency>(p.TotalAPagar()));
        QCOMPARE(p.EfectivizaRescision(), rescision.isValid());
        QCOMPARE(m.Encabezado().montoAlquilerConDesctos, Currency::Parse(conDesctos));
        QVERIFY(m.Encabezado().numRecibo.isEmpty());
    }

    // A new payment opens on the contract's next month with its provisional
    // number, and changing the month rebuilds the lines from that month's
    // fixed expenses: a line the user added is dropped.
    void nuevoPagoYCambioDeMes()
    {
        TBaseDePrueba base;
        Numeracion();
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        GastoFijo(alquiler, QStringLiteral("Agua"), QStringLiteral("100"), {}, QStringLiteral("2"));
        GastoFijo(alquiler, QStringLiteral("Gas"), QStringLiteral("40"), {}, QStringLiteral("3"));
        FixturaAlquiler::Pago(alquiler, QStringLiteral("1:1:1/2024:2024-02-10"));
        TFDMPagoAlquiler m;
        m.SetCalcularMora(true);
        m.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p(m);
        QVERIFY(p.Inicializar(TModoPagoAlquilerABM::Alta, 0, QDate(2024, 2, 8)).isEmpty());
        QCOMPARE(m.Encabezado().numRecibo, QStringLiteral("0003-00001250"));
        QCOMPARE(p.NroPago(), 2);
        QCOMPARE(p.Mes(), 2);
        QCOMPARE(p.FechaProxVto(), QDate(2024, 3, 10));
        QCOMPARE(Lineas(m), QStringList{"Agua|100.0000"});
        // An ordinary month: its rent after discounts is its rent.
        QCOMPARE(m.Encabezado().montoAlquilerConDesctos, D("1000"));
        p.AgregarLinea({QStringLiteral("Arreglo"), D("50")});
        QCOMPARE(p.TotalAPagar(), D("1150"));
        p.CambiarMes(3);
        QCOMPARE(Lineas(m), QStringList{"Gas|40.0000"});
        QCOMPARE(m.Encabezado().montoAlquilerConDesctos, D("1000"));
        QCOMPARE(p.FechaProxVto(), QDate(2024, 4, 10));
        QCOMPARE(p.TotalAPagar(), D("1040"));
        // Late interest follows the payment date: 21 days (from the 1st) of 0.5 % on 1,000.
        p.CambiarFecha(QDate(2024, 2, 21));
        QCOMPARE(p.Mora(), D("105"));
        QCOMPARE(p.TotalAPagar(), D("1145"));
        // Carried to the owner's settlement: an "MO" line, the total unchanged.
        p.TrasladarMora({QStringLiteral("Mora"), p.Mora(), true});
        QCOMPARE(m.Lineas().back().codigo, QStringLiteral("MO"));
        QCOMPARE(p.Mora(), Currency());
        QCOMPARE(p.TotalAPagar(), D("1145"));
        // "borrar" drops the interest a later date brought.
        p.CambiarFecha(QDate(2024, 2, 22));
        QCOMPARE(p.TotalAPagar(), D("1255"));
        p.BorrarMora();
        QCOMPARE(p.Mora(), Currency());
        QCOMPARE(p.TotalAPagar(), D("1145"));
    }

    // ---- Validation, in the order the user reads it ----
    void validar_data()
    {
        QTest::addColumn<QStringList>("acciones");
        QTest::addColumn<QStringList>("errores");
        const QString mayor = QStringLiteral("- El pago a cuenta dede ser menor o igual a: 1.000,01");
        const QString cero = QStringLiteral("- El pago a cuenta dede ser mayor a cero");
        QTest::newRow("pagado igual al total") << QStringList() << QStringList();
        QTest::newRow("1.000,01 sobre 1.000,01") << QStringList{"pagado:1000.01"} << QStringList();
        QTest::newRow("1.000,02 sobre 1.000,01") << QStringList{"pagado:1000.02"} << QStringList{mayor};
        QTest::newRow("pagado vacío") << QStringList{"vacio"} << QStringList{"- Por favor indique el importe pagago.", cero};
        QTest::newRow("pagado cero") << QStringList{"pagado:0"} << QStringList{cero};
        QTest::newRow("rango sin meses") << QStringList{"rango:1"}
            // (the range rebuilds the lines: the total is the rent alone)
                                         << QStringList{"- El mes de pago Hasta debe ser mayor al mes de pago Desde.",
                                                        "- El pago a cuenta dede ser menor o igual a: 1.000,00"};
        QTest::newRow("más allá de la duración")
            << QStringList{"nroPago:25"} << QStringList{"- No puede indicar un mes de pago mayor a la duración del contrato."};
        QTest::newRow("mes ya generado, pagado vacío")
            << QStringList{"generado", "vacio"}
            << QStringList{"- Está intentando asentar un mes que ya fue previamente generado, por favor verifique el historial de "
                           "pagos del contrato.",
                           "- Por favor indique el importe pagago.", cero};
    }
    void validar()
    {
        QFETCH(QStringList, acciones);
        QFETCH(QStringList, errores);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p(m);
        p.Inicializar(TModoPagoAlquilerABM::Alta, 0, Hoy);
        p.AgregarLinea({QStringLiteral("Redondeo"), D("0.0051")});
        // A line is in cents: 0.0051 is 0.01, and the total the sum of the lines.
        QCOMPARE(p.TotalAPagar(), D("1000.01"));
        for (const QString &a : acciones) {
            const QString valor = a.section(u':', 1);
            if (a.startsWith(QLatin1String("pagado:"))) p.SetPagado(Currency::Parse(valor));
            else if (a == QLatin1String("vacio")) p.SetPagado(std::nullopt);
            else if (a.startsWith(QLatin1String("rango:"))) {
                p.CambiarRango(true);
                p.CambiarNroPagoHasta(valor.toInt());
                p.SetPagado(D("1000.02")); // two rules at once keep their order
            } else if (a.startsWith(QLatin1String("nroPago:"))) p.SetNroPago(valor.toInt());
            else if (a == QLatin1String("generado")) FixturaAlquiler::Pago(alquiler, QStringLiteral("1:1:1/2024:2024-02-10"));
        }
        QCOMPARE(p.Validar(), errores);
    }

    // ---- The save ----
    // In full, and for less than the rent: saved, the rest owed as the
    // payment's balance; the counter advanced once; the contract expense of
    // the instalment marked paid.
    // And the save checks what was entered as the window does: reached
    // without it, a payment of 0, below 0 or above the total is refused with
    // the window's line, and nothing is written nor any number spent.
    void grabar_data()
    {
        QTest::addColumn<QString>("pagado");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QString>("error"); // empty: saved
        QTest::newRow("pagado el total") << "1300" << "0" << "";
        QTest::newRow("cubre los gastos, no el alquiler") << "700" << "600" << "";
        QTest::newRow("cero") << "0" << "" << "- El pago a cuenta dede ser mayor a cero";
        // Under half a cent is 0 as shown and printed: refused, no number spent.
        QTest::newRow("0,004") << "0.004" << "" << "- El pago a cuenta dede ser mayor a cero";
        QTest::newRow("negativo") << "-100" << "" << "- El pago a cuenta dede ser mayor a cero";
        QTest::newRow("sobre el total") << "1300.01" << "" << "- El pago a cuenta dede ser menor o igual a: 1.300,00";
    }
    void grabar()
    {
        QFETCH(QString, pagado);
        QFETCH(QString, saldo);
        QFETCH(QString, error);
        TBaseDePrueba base;
        Numeracion();
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        FixturaAlquiler::Gasto(alquiler, QStringLiteral(":300::1"));
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p(m);
        p.Inicializar(TModoPagoAlquilerABM::Alta, 0, Hoy);
        QCOMPARE(p.TotalAPagar(), D("1300"));
        p.SetPagado(Currency::Parse(pagado));
        if (!error.isEmpty()) {
            try {
                p.GrabarPago();
                QFAIL("el pago no debía grabarse");
            } catch (const EValidacion &e) {
                QVERIFY2(e.Mensaje().contains(error), qPrintable(e.Mensaje()));
            }
            QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 0);
            QCOMPARE(Contador(), 1249);
            return;
        }
        QVERIFY(p.Validar().isEmpty());
        QVERIFY(p.EsPagoCompleto());
        const int id = p.GrabarPago(QStringLiteral("09:15"));
        QCOMPARE(p.IdPago(), id);
        QCOMPARE(Contador(), 1250);
        const QVariantMap par{{QStringLiteral("p"), id}};
        QCOMPARE(Escalar(QStringLiteral("SELECT numRecibo FROM PagosAlquilerEnc WHERE idPago = :p"), par).toString(),
                 QStringLiteral("0003-00001250"));
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT aCuenta FROM PagosAlquilerEnc WHERE idPago = :p"), par)),
                 Currency::Parse(pagado));
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT saldo FROM V_SaldosPagosAlquiler WHERE idPago = :p"), par)),
                 Currency::Parse(saldo));
        QCOMPARE(Escalar(QStringLiteral("SELECT idPagoCobrado FROM GastosNuevoAlquiler WHERE idAlquiler = :a"),
                         {{QStringLiteral("a"), alquiler}}).toInt(), id);
        QVERIFY(!p.FinalizarContrato()); // not the contract's last month
        QCOMPARE(Escalar(QStringLiteral("SELECT activo FROM Alquileres WHERE idAlquiler = :a"), {{QStringLiteral("a"), alquiler}}).toInt(), 1);
    }

    // The schema step that mends the payments stored with their rent after
    // discounts at 0: each one not yet paid out gets the rent it stored
    // itself (its instalment's, with the step covering it), not the
    // contract's rent of today (a renegotiation rewrote it); a paid-out one,
    // a rent of 0, one already set and one left null stay as they are, and
    // so do the months the window always set (the first, a step's first, the
    // rescission's): a 0 there is not this fault's to mend.
    void reparacionDelAlquilerConDescuentos()
    {
        TBaseDePrueba base;
        const int mil = FixturaAlquiler::Contrato(ContratoMil());
        const int conAjuste = FixturaAlquiler::Contrato({{QStringLiteral("montoAlquiler"), QStringLiteral("100000")}});
        FixturaAlquiler::Ajuste(conAjuste, QStringLiteral("13-24:10000"));
        const int rescindido = FixturaAlquiler::Contrato(ContratoMil());
        Insertar(QStringLiteral("INSERT INTO RescisionesAlquilerEnc (idAlquiler, fecha, motivo, nroPago) VALUES (:a, :f, 'Mudanza', 3) "
                                "RETURNING idRescision"),
                 {{QStringLiteral("a"), rescindido}, {QStringLiteral("f"), QDate(2024, 3, 1)}});
        // Paid at 1,000 a month, renegotiated to 1,300 since.
        const int renegociado = FixturaAlquiler::Contrato(Con(ContratoMil(), {{QStringLiteral("montoAlquiler"), QStringLiteral("1300")}}));
        const auto Fila = [](int alquiler, int nro, const QVariant &alquilerDelMes, const QVariant &conDesctos, const QVariant &prop = {}) {
            return Pago(alquiler, {{QStringLiteral("NroPago"), nro}, {QStringLiteral("NroMesPagado"), nro}, {QStringLiteral("AnioPagado"), 2024},
                                   {QStringLiteral("montoAlquiler"), alquilerDelMes}, {QStringLiteral("montoAlquilerConDesctos"), conDesctos},
                                   {QStringLiteral("idPagoApropietario"), prop}});
        };
        const QList<QPair<int, QVariant>> esperado{
            {Fila(mil, 2, QStringLiteral("1000"), QStringLiteral("0")), QStringLiteral("1000")},
            {Fila(conAjuste, 14, QStringLiteral("110000"), QStringLiteral("0")), QStringLiteral("110000")},
            {Fila(renegociado, 2, QStringLiteral("1000"), QStringLiteral("0")), QStringLiteral("1000")},
            {Fila(renegociado, 3, QStringLiteral("1000"), QStringLiteral("0")), QStringLiteral("1000")},
            {Fila(mil, 3, QStringLiteral("1000"), QStringLiteral("0"), FixturaAlquiler::PagoPropietario(mil)), QStringLiteral("0")},
            {Fila(mil, 4, QStringLiteral("0"), QStringLiteral("0")), QStringLiteral("0")},
            {Fila(conAjuste, 1, QStringLiteral("100000"), QStringLiteral("54838.71")), QStringLiteral("54838.71")},
            {Fila(mil, 5, QStringLiteral("1000"), QVariant()), QVariant()},
            {Fila(mil, 1, QStringLiteral("1000"), QStringLiteral("0")), QStringLiteral("0")},
            {Fila(conAjuste, 13, QStringLiteral("110000"), QStringLiteral("0")), QStringLiteral("0")},
            {Fila(rescindido, 2, QStringLiteral("1000"), QStringLiteral("0")), QStringLiteral("1000")},
            {Fila(rescindido, 3, QStringLiteral("1000"), QStringLiteral("0")), QStringLiteral("0")}};
        AplicarPaso(409);
        for (const auto &[pago, valor] : esperado) {
            const QVariant guardado = Escalar(QStringLiteral("SELECT montoAlquilerConDesctos FROM PagosAlquilerEnc WHERE idPago = :p"),
                                              {{QStringLiteral("p"), pago}});
            QCOMPARE(guardado.isNull(), valor.isNull());
            if (!valor.isNull()) QCOMPARE(Currency::FromVariant(guardado), Currency::Parse(valor.toString()));
        }
    }

    // A database that took the earlier form of that step has a
    // renegotiated contract's ordinary months valued at the rent of the day
    // the step ran: the step after it gives each month not yet paid out its
    // own stored rent again. What it leaves: a month paid out at the wrong
    // figure (the owner was paid on it), the months that carry a
    // proportional part (the first from the 15th, a price step's first, the
    // rescission's, the end month past the duration), and a rent of 0.
    void reparacionDeLaReparacion()
    {
        TBaseDePrueba base;
        const QVariantMap desdeEl15{{QStringLiteral("fecha"), QDate(2024, 1, 15)}, {QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)},
                                    {QStringLiteral("duracionContrato"), 12}, {QStringLiteral("montoAlquiler"), QStringLiteral("1300")}};
        const int renegociado = FixturaAlquiler::Contrato(desdeEl15);
        FixturaAlquiler::Ajuste(renegociado, QStringLiteral("6-12:200"));
        const int rescindido = FixturaAlquiler::Contrato(desdeEl15);
        Insertar(QStringLiteral("INSERT INTO RescisionesAlquilerEnc (idAlquiler, fecha, motivo, nroPago) VALUES (:a, :f, 'Mudanza', 4) "
                                "RETURNING idRescision"),
                 {{QStringLiteral("a"), rescindido}, {QStringLiteral("f"), QDate(2024, 4, 20)}});
        const auto Fila = [](int alquiler, int nro, const char *alquilerDelMes, const char *conDesctos, const QVariant &prop = {}) {
            return Pago(alquiler, {{QStringLiteral("NroPago"), nro}, {QStringLiteral("NroMesPagado"), (nro - 1) % 12 + 1},
                                   {QStringLiteral("AnioPagado"), 2024 + (nro - 1) / 12},
                                   {QStringLiteral("montoAlquiler"), QString::fromLatin1(alquilerDelMes)},
                                   {QStringLiteral("montoAlquilerConDesctos"), QString::fromLatin1(conDesctos)},
                                   {QStringLiteral("idPagoApropietario"), prop}});
        };
        const QList<QPair<int, const char *>> esperado{
            {Fila(renegociado, 2, "1000", "1300"), "1000"},
            {Fila(renegociado, 7, "1200", "1500"), "1200"},
            {Fila(renegociado, 3, "1000", "1000"), "1000"},
            {Fila(renegociado, 4, "1000", "1300", FixturaAlquiler::PagoPropietario(renegociado)), "1300"},
            {Fila(renegociado, 1, "1000", "548.39"), "548.39"},
            {Fila(renegociado, 6, "1200", "1154.84"), "1154.84"},
            {Fila(renegociado, 13, "1200", "541.94"), "541.94"},
            {Fila(renegociado, 8, "0", "1300"), "1300"},
            {Fila(rescindido, 4, "1000", "612.90"), "612.90"},
            {Fila(rescindido, 3, "1000", "1300"), "1000"}};
        AplicarPaso(412);
        for (const auto &[pago, valor] : esperado)
            QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT montoAlquilerConDesctos FROM PagosAlquilerEnc WHERE idPago = :p"),
                                                   {{QStringLiteral("p"), pago}})),
                     D(valor));
    }

    // Below the charges the payment is not complete: the window offers an
    // advance instead of saving.
    void pagoIncompleto()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        FixturaAlquiler::Gasto(alquiler, QStringLiteral(":300::1"));
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p(m);
        p.Inicializar(TModoPagoAlquilerABM::Alta, 0, Hoy);
        p.SetPagado(D("299.99"));
        QVERIFY(p.Validar().isEmpty());
        QVERIFY(!p.EsPagoCompleto());
    }

    // A failure on the lines writes nothing: no header, no number, no
    // marks; the same payment saved again after the fix takes the number
    // the failed save had taken.
    void fallaEnLasLineas()
    {
        TBaseDePrueba base;
        Numeracion();
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        FixturaAlquiler::Gasto(alquiler, QStringLiteral(":300::1"));
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p(m);
        p.Inicializar(TModoPagoAlquilerABM::Alta, 0, Hoy);
        m.AgregarLinea(QStringLiteral("Rota"), 9999, false, false, false, false, D("10"));
        p.CalcularTotal();
        QVERIFY_THROWS_EXCEPTION(EZupel, p.GrabarPago());
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 0);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerDet")), 0);
        QCOMPARE(Contador(), 1249);
        QCOMPARE(Contar(QStringLiteral("GastosNuevoAlquiler"), QStringLiteral("idPagoCobrado IS NOT NULL")), 0);
        QCOMPARE(m.Encabezado().idPago, 0);
        QCOMPARE(p.IdPago(), 0);
        p.EliminarLinea(int(m.Lineas().size()) - 1);
        const int id = p.GrabarPago();
        QCOMPARE(Escalar(QStringLiteral("SELECT numRecibo FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), id}}).toString(),
                 QStringLiteral("0003-00001250"));
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerDet")), 1);
    }

    // Two windows on the same new month: the second save is refused inside
    // its transaction and spends no number.
    void mesGeneradoEnOtraVentana()
    {
        TBaseDePrueba base;
        Numeracion();
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        TFDMPagoAlquiler m1, m2;
        m1.GetAlquiler().Cargar(alquiler);
        m2.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p1(m1), p2(m2);
        p1.Inicializar(TModoPagoAlquilerABM::Alta, 0, Hoy);
        p2.Inicializar(TModoPagoAlquilerABM::Alta, 0, Hoy);
        QVERIFY(p2.Validar().isEmpty());
        p1.GrabarPago();
        QCOMPARE(Contador(), 1250);
        try {
            p2.GrabarPago();
            QFAIL("el segundo pago del mismo mes no debía grabarse");
        } catch (const EZupel &e) {
            QVERIFY2(e.Mensaje().contains(QStringLiteral("Otro usuario ya registró el pago")), qPrintable(e.Mensaje()));
        }
        QCOMPARE(Contador(), 1250);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 1);
        QVERIFY(!p2.Validar().isEmpty());
    }

    // The end month: the save writes instalment duration + 1, and the end
    // step then makes the contract inactive and its property available.
    void finDeContrato()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 3, 15)},
                                                        {QStringLiteral("fechaPrimerVto"), QDate(2024, 3, 10)},
                                                        {QStringLiteral("montoAlquiler"), QStringLiteral("100000")}});
        Pago(alquiler, {{QStringLiteral("NroPago"), 24}, {QStringLiteral("NroMesPagado"), 2}, {QStringLiteral("AnioPagado"), 2026},
                        {QStringLiteral("fechaProxVto"), QDate(2026, 3, 10)}});
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p(m);
        p.Inicializar(TModoPagoAlquilerABM::Alta, 0, QDate(2026, 3, 2));
        QCOMPARE(p.Mes(), 3);
        QVERIFY(p.EsUltimoMes());
        QCOMPARE(p.GetNroPago(), 24);
        const int id = p.GrabarPago();
        QCOMPARE(Escalar(QStringLiteral("SELECT NroPago FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), id}}).toInt(), 25);
        const QVariantMap a{{QStringLiteral("a"), alquiler}};
        QCOMPARE(Escalar(QStringLiteral("SELECT activo FROM Alquileres WHERE idAlquiler = :a"), a).toInt(), 1);
        QVERIFY(p.FinalizarContrato());
        QCOMPARE(Escalar(QStringLiteral("SELECT activo FROM Alquileres WHERE idAlquiler = :a"), a).toInt(), 0);
        QCOMPARE(Escalar(QStringLiteral("SELECT I.idEstado FROM Inmuebles I JOIN Alquileres A ON A.idInmueble = I.idInmueble "
                                        "WHERE A.idAlquiler = :a"), a).toInt(), 1);
    }

    // The rescission's instalment ends the contract inside the save; the end
    // step does nothing in a month that is not the contract's last.
    void mesDeRescision()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        Insertar(QStringLiteral("INSERT INTO RescisionesAlquilerEnc (idAlquiler, fecha, motivo, nroPago) VALUES (:a, :f, 'Mudanza', 2) "
                                "RETURNING idRescision"),
                 {{QStringLiteral("a"), alquiler}, {QStringLiteral("f"), QDate(2024, 2, 20)}});
        FixturaAlquiler::Pago(alquiler, QStringLiteral("1:1:1/2024:2024-02-10"));
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p(m);
        QCOMPARE(p.Inicializar(TModoPagoAlquilerABM::Alta, 0, QDate(2024, 2, 5)), QStringList{TPagoAlquilerABM::AvisoRescision});
        QVERIFY(p.EfectivizaRescision());
        p.GrabarPago();
        const QVariantMap a{{QStringLiteral("a"), alquiler}};
        QCOMPARE(Escalar(QStringLiteral("SELECT activo FROM Alquileres WHERE idAlquiler = :a"), a).toInt(), 0);
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = 3"));
        QVERIFY(!p.FinalizarContrato());
        QCOMPARE(Escalar(QStringLiteral("SELECT I.idEstado FROM Inmuebles I JOIN Alquileres A ON A.idInmueble = I.idInmueble "
                                        "WHERE A.idAlquiler = :a"), a).toInt(), 3);
    }

    // ---- A guaranteed month the tenant settles, with credit ----
    void creditoOfrecido_data()
    {
        QTest::addColumn<QString>("credito");
        QTest::addColumn<bool>("usar");
        QTest::addColumn<QString>("usado");
        QTest::newRow("saldo 500 de 800") << "500" << true << "500";
        QTest::newRow("saldo 1.000 de 800") << "1000" << true << "800";
        QTest::newRow("no lo usa") << "500" << false << "0";
    }
    void creditoOfrecido()
    {
        QFETCH(QString, credito);
        QFETCH(bool, usar);
        QFETCH(QString, usado);
        TBaseDePrueba base;
        Numeracion();
        const int alquiler = FixturaAlquiler::Contrato(Con(ContratoMil(), {{QStringLiteral("montoAlquiler"), QStringLiteral("800")}}));
        Credito(alquiler, credito.toLatin1().constData());
        const int garantizado = MesGarantizado(alquiler);
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p(m);
        p.Inicializar(TModoPagoAlquilerABM::AsentarGarantizado, garantizado, Hoy);
        QCOMPARE(p.TotalAPagar(), D("800"));
        QCOMPARE(p.SaldoCtaCteDisponible(), Currency::Parse(credito));
        p.UsarSaldoCtaCte(p.SaldoCtaCteDisponible(), usar);
        QCOMPARE(p.SaldoUsadoCtaCte(), Currency::Parse(usado));
        QCOMPARE(p.TotalAPagar(), D("800") - Currency::Parse(usado));
        if (p.TotalAPagar() == Currency()) p.SetPagado(Currency());
        QVERIFY2(p.Validar().isEmpty(), qPrintable(p.Validar().join(u'\n')));
        p.GrabarPago();
        const QVariantMap g{{QStringLiteral("p"), garantizado}};
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT saldoUsadoCtaCte FROM PagosAlquilerEnc WHERE idPago = :p"), g)),
                 Currency::Parse(usado));
        QCOMPARE(Escalar(QStringLiteral("SELECT numRecibo FROM PagosAlquilerEnc WHERE idPago = :p"), g).toString(),
                 QStringLiteral("0003-00001250"));
        const QString debito = QStringLiteral("tipo = 'S' AND idPagoAlquiler = %1 AND idAlquiler = %2").arg(garantizado).arg(alquiler);
        if (usar) {
            QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT monto FROM MovimientosCtaCte WHERE ") + debito)),
                     Currency::Parse(usado));
            QCOMPARE(Escalar(QStringLiteral("SELECT concepto FROM MovimientosCtaCte WHERE ") + debito).toString(),
                     QStringLiteral("Pago del alquiler: ") + m.GetAlquiler().Inmueble.GetDescripcionInterna());
        } else {
            QCOMPARE(Contar(QStringLiteral("MovimientosCtaCte"), debito), 0);
        }
    }

    // A failure after the debit was written takes the debit back too.
    void creditoRevertidoConElPago()
    {
        TBaseDePrueba base;
        Numeracion();
        const int alquiler = FixturaAlquiler::Contrato(Con(ContratoMil(), {{QStringLiteral("montoAlquiler"), QStringLiteral("800")}}));
        Credito(alquiler, "500");
        const int garantizado = MesGarantizado(alquiler);
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p(m);
        p.Inicializar(TModoPagoAlquilerABM::AsentarGarantizado, garantizado, Hoy);
        p.UsarSaldoCtaCte(p.SaldoCtaCteDisponible(), true);
        // The movement refuses a tenant that is not there: the whole save goes.
        m.GetAlquiler().Inquilino.idPersona = -1;
        QVERIFY_THROWS_EXCEPTION(EZupel, p.GrabarPago());
        QCOMPARE(Contar(QStringLiteral("MovimientosCtaCte"), QStringLiteral("tipo = 'S'")), 0);
        QCOMPARE(Contador(), 1249);
        QVERIFY(Escalar(QStringLiteral("SELECT numRecibo FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), garantizado}})
                    .isNull());
    }

    // ---- Guaranteed months for the owner side ----
    void pagoGarantizado()
    {
        TBaseDePrueba base;
        Numeracion();
        const int alquiler = FixturaAlquiler::Contrato(Con(ContratoMil(), {{QStringLiteral("porcComisionFacturable"), QStringLiteral("5")}}));
        GastoFijo(alquiler, QStringLiteral("Expensas"), QStringLiteral("200"),
                  {{QStringLiteral("entregaPagoAlProp"), 1}, {QStringLiteral("idGastoFijoGenerico"), IdGenerico(QStringLiteral("D"))}});
        const TPagoGarantizado g = TPagoAlquilerABM::GenerarPagoGarantizado(alquiler, 2024, 3, 3, Hoy);
        QCOMPARE(g.nroPago, 3);
        QCOMPARE(g.nroMesPagado, 3);
        QCOMPARE(g.total, D("1200"));
        QVERIFY(g.numRecibo.isEmpty());
        QCOMPARE(int(g.lineas.size()), 1);
        QCOMPARE(g.lineas[0].codigo, QStringLiteral("D"));
        QCOMPARE(g.lineas[0].entregaPagoAlProp, std::optional<bool>(true));
        QCOMPARE(Contador(), 1249);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 0);
        QCOMPARE(g.lineas[0].descripcion, QStringLiteral("Expensas"));
        QCOMPARE(g.montoAlquilerConDesctos, D("1000"));
        // A month already recorded is refused with the window's reason.
        FixturaAlquiler::Pago(alquiler, QStringLiteral("3:1:3/2024:"));
        try {
            TPagoAlquilerABM::GenerarPagoGarantizado(alquiler, 2024, 3, 3, Hoy);
            QFAIL("un mes ya generado no debía prepararse");
        } catch (const EValidacion &e) {
            QVERIFY(e.Lineas().value(0).startsWith(QStringLiteral("- Está intentando asentar un mes que ya fue previamente generado")));
        }
        // As the owner windows open the tenant window (guaranteed mode, a new
        // payment): the next, ordinary month carries its rent after discounts.
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p(m);
        p.SetModoGarantizado(true);
        p.Inicializar(TModoPagoAlquilerABM::Alta, 0, Hoy);
        QCOMPARE(p.NroPago(), 4);
        QCOMPARE(p.AsentarPagoGarantizado().montoAlquilerConDesctos, D("1000"));
    }

    // A stored partial payment opened to be corrected keeps what was
    // received; only a new or settled payment follows the total.
    void modificacionConservaLoPagado()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p(m);
        p.Inicializar(TModoPagoAlquilerABM::Alta, 0, Hoy);
        p.SetPagado(D("400"));
        const int id = p.GrabarPago();
        TFDMPagoAlquiler m2;
        m2.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p2(m2);
        p2.Inicializar(TModoPagoAlquilerABM::Modificacion, id, Hoy);
        QCOMPARE(p2.TotalAPagar(), D("1000"));
        QCOMPARE(p2.Pagado(), std::optional<Currency>(D("400")));
        p2.AgregarLinea({QStringLiteral("Arreglo"), D("20")});
        QCOMPARE(p2.Pagado(), std::optional<Currency>(D("400")));
        p2.GrabarPago();
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT aCuenta FROM PagosAlquilerEnc WHERE idPago = :p"),
                                               {{QStringLiteral("p"), id}})), D("400"));
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT total FROM PagosAlquilerEnc WHERE idPago = :p"),
                                               {{QStringLiteral("p"), id}})), D("1020"));
    }

    // The payment's audit column keeps the letter of the mode it was written
    // in: 'A' for a new payment, 'M' once corrected, 'P' for a guaranteed
    // month the tenant settled.
    void letraDeAuditoria()
    {
        TBaseDePrueba base;
        Numeracion();
        const auto estado = [](int id) {
            return Escalar(QStringLiteral("SELECT estado FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), id}})
                .toString()
                .trimmed();
        };
        const auto grabar = [](int alquiler, TModoPagoAlquilerABM modo, int idPago) {
            TFDMPagoAlquiler m;
            m.GetAlquiler().Cargar(alquiler);
            TPagoAlquilerABM p(m);
            p.Inicializar(modo, idPago, Hoy);
            return p.GrabarPago();
        };
        const int alquiler = FixturaAlquiler::Contrato(ContratoMil());
        const int id = grabar(alquiler, TModoPagoAlquilerABM::Alta, 0);
        QCOMPARE(estado(id), QStringLiteral("A"));
        grabar(alquiler, TModoPagoAlquilerABM::Modificacion, id);
        QCOMPARE(estado(id), QStringLiteral("M"));
        const int otro = FixturaAlquiler::Contrato(Con(ContratoMil(), {{QStringLiteral("montoAlquiler"), QStringLiteral("800")}}));
        const int garantizado = MesGarantizado(otro);
        grabar(otro, TModoPagoAlquilerABM::AsentarGarantizado, garantizado);
        QCOMPARE(estado(garantizado), QStringLiteral("P"));
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstPagoAlquiler)
#include "tst_pago_alquiler.moc"
