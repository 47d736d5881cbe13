// What the agency owes the owner of a contract: the month table, the months
// paid out, the owed rule and the contracts the debt window lists.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../collections/FixturaCobranzas.h"
#include "base/Funciones.h"
#include "collections/rules/DeudaPorAlquiler.h"
#include "owners/rules/DeudaPropietario.h"
#include "session/Globales.h"
#include <QMap>
#include <QScopeGuard>
#include <QTest>

using namespace FixturaCobranzas;

namespace {
// The "mes/anio" of the rows shown.
QString Mostrados(const std::vector<TMesDeudaProp> &meses)
{
    QStringList r;
    for (const TMesDeudaProp &m : meses)
        if (m.mostrar) r << QStringLiteral("%1/%2").arg(m.nroMes).arg(m.anio);
    return r.join(u' ');
}

// The rows of the tables a valuation must leave alone.
QString Filas()
{
    QStringList r;
    for (const char *t : {"PagosAlquilerEnc", "PagosAlquilerDet", "PagosAlquilerPropEnc", "LiquidacionesPropietarios",
                          "IngresosLiquidacion", "EgresosLiquidacion", "MovimientosCtaCte"})
        r << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(Escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt());
    return r.join(u' ');
}

std::vector<TMesDeudaProp> Tabla(int alquiler, const QDate &hoy)
{
    TAlquiler a;
    a.Cargar(alquiler);
    return DeudaPropietario::ArmarMeses(a, DeudaPropietario::CargarPagos(alquiler), hoy);
}

// A payment "nro[-hasta]:mes/anio[-mesHasta/anioHasta]:pagado[:P]"; P: paid
// out to the owner by a plain owner payment.
int PagoDe(int alquiler, const QString &texto)
{
    const QStringList c = texto.split(u':');
    const QStringList nros = c[0].split(u'-');
    const QStringList meses = c[1].split(u'-');
    const QStringList desde = meses[0].split(u'/');
    QVariantMap columnas{{QStringLiteral("NroPago"), nros[0].toInt()}, {QStringLiteral("nroMesPagado"), desde[0].toInt()},
                         {QStringLiteral("AnioPagado"), desde[1].toInt()}, {QStringLiteral("pagado"), c[2].toInt()},
                         {QStringLiteral("total"), QStringLiteral("100000")}, {QStringLiteral("aCuenta"), QStringLiteral("100000")},
                         {QStringLiteral("idMoneda"), 1}};
    if (nros.size() > 1) columnas[QStringLiteral("NroPagoHasta")] = nros[1].toInt();
    if (meses.size() > 1) {
        const QStringList hasta = meses[1].split(u'/');
        columnas[QStringLiteral("nroMesPagadoHasta")] = hasta[0].toInt();
        columnas[QStringLiteral("AnioPagadoHasta")] = hasta[1].toInt();
    }
    if (c.value(3) == QLatin1String("P"))
        columnas[QStringLiteral("idPagoApropietario")] =
            FixturaAlquiler::Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, fecha, idEmpresa) "
                                                     "VALUES (:a, '2024-06-01', 1) RETURNING idPago"),
                                      {{QStringLiteral("a"), alquiler}});
    return Pago(alquiler, columnas);
}
}

class TstDeudaPropietario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // The table: the duration from the start month, one more when the
    // contract starts after the 1st; open-ended, up to the highest paid
    // instalment (a range's end counts); nothing paid, nothing.
    void tablaDeMeses_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<int>("duracion");
        QTest::addColumn<QString>("pagos");
        QTest::addColumn<int>("filas");
        QTest::addColumn<QString>("ultimo");
        QTest::newRow("empieza el 15") << QDate(2023, 3, 15) << 12 << "" << 13 << "3/2024";
        QTest::newRow("empieza el 1") << QDate(2023, 3, 1) << 12 << "" << 12 << "2/2024";
        QTest::newRow("cruza el año") << QDate(2023, 11, 1) << 3 << "" << 3 << "1/2024";
        QTest::newRow("sin límite, hasta lo pagado") << QDate(2024, 1, 15) << 0 << "1:1/2024:1;2-4:2/2024-4/2024:1;5:5/2024:0" << 4
                                                     << "4/2024";
        QTest::newRow("sin límite sin pagos") << QDate(2024, 1, 15) << 0 << "" << 0 << "";
    }
    void tablaDeMeses()
    {
        QFETCH(QDate, inicio);
        QFETCH(int, duracion);
        QFETCH(QString, pagos);
        QFETCH(int, filas);
        QFETCH(QString, ultimo);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), inicio}, {QStringLiteral("duracionContrato"), duracion},
                                                        {QStringLiteral("sinLimite"), duracion == 0 ? 1 : 0}});
        for (const QString &p : pagos.split(u';', Qt::SkipEmptyParts)) PagoDe(alquiler, p);
        const std::vector<TMesDeudaProp> t = Tabla(alquiler, QDate(2024, 1, 1));
        QCOMPARE(int(t.size()), filas);
        if (filas == 0) return;
        QCOMPARE(t.front().nroPago, 1);
        QCOMPARE(QStringLiteral("%1/%2").arg(t.front().nroMes).arg(t.front().anio),
                 QStringLiteral("%1/%2").arg(inicio.month()).arg(inicio.year()));
        QCOMPARE(QStringLiteral("%1/%2").arg(t.back().nroMes).arg(t.back().anio), ultimo);
        QCOMPARE(t.back().nroPago, filas);
        QCOMPARE(t.back().mes, MesEnLetras(t.back().nroMes));
    }

    // The owed rule: a month the tenant paid is owed; in a guaranteed
    // contract an unpaid month is owed from the day after the owner's due
    // day (its own, else the tenant's; a day the month lacks is its last),
    // in any other never.
    void adeudado_data()
    {
        QTest::addColumn<bool>("garantizado");
        QTest::addColumn<QVariant>("diaVtoPropietario");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QString>("mostrados");
        // Start 01/01/2024, the tenant's due day 10; January paid by the tenant.
        QTest::newRow("garantizado, el día del vto") << true << QVariant(12) << QDate(2024, 2, 12) << "1/2024";
        QTest::newRow("garantizado, el día siguiente") << true << QVariant(12) << QDate(2024, 2, 13) << "1/2024 2/2024";
        QTest::newRow("garantizado, día del inquilino") << true << QVariant() << QDate(2024, 2, 11) << "1/2024 2/2024";
        QTest::newRow("garantizado, día 31 en febrero") << true << QVariant(31) << QDate(2024, 2, 29) << "1/2024";
        QTest::newRow("garantizado, día 31 pasado febrero") << true << QVariant(31) << QDate(2024, 3, 1) << "1/2024 2/2024";
        QTest::newRow("no garantizado, nunca") << false << QVariant(12) << QDate(2025, 6, 1) << "1/2024";
    }
    void adeudado()
    {
        QFETCH(bool, garantizado);
        QFETCH(QVariant, diaVtoPropietario);
        QFETCH(QDate, hoy);
        QFETCH(QString, mostrados);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)}, {QStringLiteral("duracionContrato"), 3},
                                                        {QStringLiteral("AlquilerGarantizado"), garantizado ? 1 : 0},
                                                        {QStringLiteral("diaVtoPropietario"), diaVtoPropietario}});
        PagoDe(alquiler, QStringLiteral("1:1/2024:1"));
        const std::vector<TMesDeudaProp> t = Tabla(alquiler, hoy);
        QCOMPARE(Mostrados(t), mostrados);
        for (const TMesDeudaProp &m : t) {
            QCOMPARE(m.estado, QStringLiteral("Pendiente"));
            if (m.mostrar) QCOMPARE(m.idPagoAlquiler != 0, m.nroMes == 1); // February is a guaranteed month
        }
    }

    // A payment is one unit over its months: paid out, every month of it is
    // "Pagado"; collected and not paid out, it is owed once, on its first
    // month; in a guaranteed contract no month of it is a guaranteed month.
    void rangos_data()
    {
        QTest::addColumn<bool>("garantizado");
        QTest::addColumn<QString>("pagos");
        QTest::addColumn<QString>("pagados");
        QTest::addColumn<QString>("mostrados");
        QTest::newRow("rango pagado al propietario") << false << "1-3:1/2024-3/2024:1:P" << "1/2024 2/2024 3/2024" << "";
        QTest::newRow("rango garantizado pagado al propietario") << true << "1-3:1/2024-3/2024:1:P" << "1/2024 2/2024 3/2024"
                                                                  << "4/2024 5/2024 6/2024";
        QTest::newRow("rango cobrado") << false << "1-3:1/2024-3/2024:1" << "" << "1/2024";
        QTest::newRow("rango cobrado, garantizado") << true << "1-3:1/2024-3/2024:1" << "" << "1/2024 4/2024 5/2024 6/2024";
        QTest::newRow("un mes pagado, otro cobrado") << false << "1:1/2024:1:P;2:2/2024:1" << "1/2024" << "2/2024";
    }
    void rangos()
    {
        QFETCH(bool, garantizado);
        QFETCH(QString, pagos);
        QFETCH(QString, pagados);
        QFETCH(QString, mostrados);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)}, {QStringLiteral("duracionContrato"), 6},
                                                        {QStringLiteral("AlquilerGarantizado"), garantizado ? 1 : 0}});
        QList<int> ids;
        for (const QString &p : pagos.split(u';')) ids << PagoDe(alquiler, p);
        const std::vector<TMesDeudaProp> t = Tabla(alquiler, QDate(2024, 12, 1));
        QStringList vistos;
        for (const TMesDeudaProp &m : t)
            if (m.estado == QLatin1String("Pagado")) vistos << QStringLiteral("%1/%2").arg(m.nroMes).arg(m.anio);
        QCOMPARE(vistos.join(u' '), pagados);
        QCOMPARE(Mostrados(t), mostrados);
        for (const TMesDeudaProp &m : t)
            if (m.mostrar && m.nroMes <= 3) QVERIFY(ids.contains(m.idPagoAlquiler)); // through its payment
    }

    // A month is valued as a one-rent settlement's "Total a Cobrar":
    // 100 000 collected at 5 % (both commissions) leaves 95 000 without VAT;
    // with VAT of 21 % on the billable fees, 93 950. Nothing is written.
    void valorDeUnMesCobrado_data()
    {
        QTest::addColumn<bool>("iva");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sin IVA") << false << "95.000,00";
        QTest::newRow("IVA 21 %") << true << "93.950,00";
    }
    void valorDeUnMesCobrado()
    {
        QFETCH(bool, iva);
        QFETCH(QString, esperado);
        TBaseDePrueba base;
        Sesion::EmpresaActual->facturaIva = iva;
        Sesion::EmpresaActual->porcIva = Currency::FromInt(21);
        const auto restaurar = qScopeGuard([] { Sesion::EmpresaActual->facturaIva = false; });
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)}, {QStringLiteral("duracionContrato"), 3},
                                                        {QStringLiteral("montoAlquiler"), QStringLiteral("100000")}});
        Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("nroMesPagado"), 1}, {QStringLiteral("AnioPagado"), 2024},
                        {QStringLiteral("fecha"), QDate(2024, 1, 10)}, {QStringLiteral("idMoneda"), 1},
                        {QStringLiteral("montoAlquiler"), QStringLiteral("100000")},
                        {QStringLiteral("montoAlquilerConDesctos"), QStringLiteral("100000")},
                        {QStringLiteral("porcComisionInmo"), QStringLiteral("5")},
                        {QStringLiteral("porcComisionFacturable"), QStringLiteral("5")},
                        {QStringLiteral("total"), QStringLiteral("100000")}, {QStringLiteral("aCuenta"), QStringLiteral("100000")}});
        const QString antes = Filas();
        const TDeudaPropietario d = DeudaPropietario::Calcular(alquiler, QDate(2024, 2, 1));
        const std::vector<TMesDeudaProp> owed = d.Mostrados();
        QCOMPARE(int(owed.size()), 1);
        QCOMPARE(FormatearImporte(owed.front().total, 2), esperado);
        QCOMPARE(FormatearImporte(d.total, 2), esperado);
        QCOMPARE(DeudaPropietario::DeudaTotal(alquiler, QDate(2024, 2, 1)), d.total);
        QCOMPARE(Filas(), antes);
    }

    // A guaranteed month owed is valued through the month the tenant side
    // prepares without a window: neither receipt counter moves and nothing
    // is written.
    void mesGarantizadoSinNumeros()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = CASE tipo WHEN 'I' THEN 40 ELSE 70 END "
                                   "WHERE idEmpresa = 1"));
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)}, {QStringLiteral("duracionContrato"), 3},
                                                        {QStringLiteral("AlquilerGarantizado"), 1}});
        const QString antes = Filas();
        const TDeudaPropietario d = DeudaPropietario::Calcular(alquiler, QDate(2024, 1, 11));
        const std::vector<TMesDeudaProp> owed = d.Mostrados();
        QCOMPARE(int(owed.size()), 1);
        QCOMPARE(owed.front().idPagoAlquiler, 0);
        // 50 000 of rent less 5 % of fees.
        QCOMPARE(FormatearImporte(d.total, 2), QStringLiteral("47.500,00"));
        QCOMPARE(Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(), 40);
        QCOMPARE(Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'P'")).toInt(), 70);
        QCOMPARE(Filas(), antes);
    }

    // A contract without duration and nothing paid: no months, nothing owed.
    void sinMeses()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("duracionContrato"), 0}, {QStringLiteral("sinLimite"), 1},
                                                        {QStringLiteral("AlquilerGarantizado"), 1}});
        const TDeudaPropietario d = DeudaPropietario::Calcular(alquiler, QDate(2026, 1, 1));
        QVERIFY(d.meses.empty());
        QCOMPARE(d.total, Currency());
    }

    // The owner column of the debt report reads a whole set of contracts at
    // once: for every kind of contract its result is, to the cent, what the
    // one-contract computation gives (each contract's own reads), and no
    // contract's figures leak into another's.
    void conjuntoIgualAUnoPorUno()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE TiposDeInmuebles SET aplicaTopeFacturableAlq = 1 WHERE idTipo = 1"));
        const QDate hoy(2024, 6, 20);
        const auto contrato = [](const QVariantMap &cambios) {
            QVariantMap c{{QStringLiteral("fecha"), QDate(2024, 1, 1)}, {QStringLiteral("duracionContrato"), 12},
                          {QStringLiteral("montoAlquiler"), QStringLiteral("100000")}, {QStringLiteral("porcComisionFacturable"), QStringLiteral("5")}};
            for (auto it = cambios.begin(); it != cambios.end(); ++it) c[it.key()] = it.value();
            return FixturaAlquiler::Contrato(c);
        };
        // A collected month: rent, fees of 5 %, total = rent + lines + interest.
        const auto cobrado = [](int alquiler, int nro, int mes, const QString &total, const QVariantMap &otros = {}) {
            QVariantMap c{{QStringLiteral("NroPago"), nro}, {QStringLiteral("nroMesPagado"), mes}, {QStringLiteral("AnioPagado"), 2024},
                          {QStringLiteral("fecha"), QDate(2024, mes, 10)}, {QStringLiteral("idMoneda"), 1},
                          {QStringLiteral("montoAlquiler"), QStringLiteral("100000")},
                          {QStringLiteral("montoAlquilerConDesctos"), QStringLiteral("100000")},
                          {QStringLiteral("porcComisionInmo"), QStringLiteral("5")}, {QStringLiteral("porcComisionFacturable"), QStringLiteral("5")},
                          {QStringLiteral("total"), total}, {QStringLiteral("aCuenta"), total}};
            for (auto it = otros.begin(); it != otros.end(); ++it) c[it.key()] = it.value();
            return Pago(alquiler, c);
        };
        QMap<int, QString> casos;
        {
            // Lines to the owner, carried to the invoice, to the ticket, without a
            // generic expense, and late interest.
            const int a = contrato({});
            const int p = cobrado(a, 1, 1, QStringLiteral("104600"), {{QStringLiteral("montoMora"), QStringLiteral("500")}});
            for (const char *l : {"2000:A:1:0:0", "1000:H:0:1:0", "800:C:0:0:1", "300::::"}) Linea(p, QString::fromLatin1(l));
            casos.insert(a, QStringLiteral("líneas y mora"));
        }
        {
            const int a = contrato({});
            cobrado(a, 1, 1, QStringLiteral("300000"), {{QStringLiteral("NroPagoHasta"), 3}, {QStringLiteral("nroMesPagadoHasta"), 3},
                                                        {QStringLiteral("AnioPagadoHasta"), 2024}});
            casos.insert(a, QStringLiteral("un pago de varios meses"));
        }
        {
            const int a = contrato({{QStringLiteral("AlquilerGarantizado"), 1}});
            cobrado(a, 1, 1, QStringLiteral("100000"));
            casos.insert(a, QStringLiteral("garantizado con meses impagos"));
        }
        {
            const int a = contrato({{QStringLiteral("topeFacturable"), QStringLiteral("60000")}});
            cobrado(a, 1, 1, QStringLiteral("100000"));
            casos.insert(a, QStringLiteral("tope facturable"));
        }
        {
            const int a = contrato({{QStringLiteral("ajusteComision"), QStringLiteral("1500")}});
            cobrado(a, 1, 1, QStringLiteral("100000"), {{QStringLiteral("ajusteComision"), QStringLiteral("1500")}});
            casos.insert(a, QStringLiteral("ajuste de comisión"));
        }
        {
            const int a = contrato({{QStringLiteral("duracionContrato"), 0}, {QStringLiteral("sinLimite"), 1}});
            cobrado(a, 1, 1, QStringLiteral("100000"));
            cobrado(a, 2, 2, QStringLiteral("100000"));
            casos.insert(a, QStringLiteral("sin límite"));
        }
        {
            const int a = contrato({{QStringLiteral("duracionContrato"), 1}});
            PagoDe(a, QStringLiteral("1:1/2024:1:P"));
            casos.insert(a, QStringLiteral("nada adeudado"));
        }
        {
            const int a = contrato({});
            cobrado(a, 1, 1, QStringLiteral("100000"));
            EjecutarSQL(QStringLiteral("INSERT INTO ConceptosProgramadosPropietarios (idAlquiler, descripcion, mes, anio, monto, idEmpresa) "
                                       "VALUES (:a, 'Arreglo', 1, 2024, -5000, 1)"), {{QStringLiteral("a"), a}});
            casos.insert(a, QStringLiteral("concepto del propietario"));
        }
        {
            // Started on the 15th: the first month is paid in part, its lines in proportion.
            const int a = contrato({{QStringLiteral("fecha"), QDate(2024, 1, 15)}, {QStringLiteral("topeFacturable"), QStringLiteral("40000")}});
            const int p = cobrado(a, 1, 1, QStringLiteral("55000"), {{QStringLiteral("montoAlquilerConDesctos"), QStringLiteral("54838.71")}});
            for (const char *l : {"3100:C:0:0:0", "1000:E:0:0:1"}) Linea(p, QString::fromLatin1(l));
            casos.insert(a, QStringLiteral("mes parcial"));
        }
        const QString antes = Filas();
        const int ninguno = casos.lastKey() + 1000; // no contract: left out
        const QHash<int, Currency> conjunto = DeudaPropietario::DeudasTotales(QList<int>(casos.keys()) << ninguno, hoy);
        QVERIFY(!conjunto.contains(ninguno));
        int conDeuda = 0;
        for (auto it = casos.begin(); it != casos.end(); ++it) {
            QVERIFY2(conjunto.contains(it.key()), qPrintable(it.value()));
            const Currency uno = DeudaPropietario::DeudaTotal(it.key(), hoy);
            QVERIFY2(conjunto.value(it.key()) == uno, qPrintable(QStringLiteral("%1: %2 en conjunto, %3 solo")
                                                                   .arg(it.value(), conjunto.value(it.key()).ToString(), uno.ToString())));
            if (uno > Currency()) ++conDeuda;
        }
        QCOMPARE(conDeuda, casos.size() - 1);
        // The report's chunks read the same set by its criterion and a range
        // of ids instead of a list: the same figures.
        QHash<int, Currency> porCriterio;
        for (const DeudaPorAlquiler::TTramo &t : DeudaPorAlquiler::Tramos({}, QList<int>(casos.keys()) << ninguno))
            porCriterio.insert(DeudaPropietario::DeudasTotales(t.criterio, t.parametros, t.ids, hoy));
        QCOMPARE(porCriterio, conjunto);
        QCOMPARE(Filas(), antes);
    }

    // The owner's contracts of this company, inactive ones too; another
    // company's contract on a property of the same person is not listed.
    void alquileresDelPropietario()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({}, QStringLiteral("P-1"));
        const int propietario =
            Escalar(QStringLiteral("SELECT I.idPropietario FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                   "WHERE A.idAlquiler = :a"), {{QStringLiteral("a"), alquiler}}).toInt();
        const int inmueble = FixturaAlquiler::Inmueble(propietario, QStringLiteral("P-2"), QStringLiteral("Sarmiento 20"));
        const int inactivo = FixturaAlquiler::Contrato({{QStringLiteral("activo"), 0}, {QStringLiteral("fecha"), QDate(2024, 2, 1)}});
        // Another company's contract on the same person's property.
        const int otro = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 3, 1)}});
        for (int a : {inactivo, otro})
            EjecutarSQL(QStringLiteral("UPDATE Alquileres SET idInmueble = :i WHERE idAlquiler = :a"),
                        {{QStringLiteral("i"), inmueble}, {QStringLiteral("a"), a}});
        EjecutarSQL(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre) VALUES (2, 'Otra')"));
        EjecutarSQL(QStringLiteral("UPDATE Alquileres SET idEmpresa = 2 WHERE idAlquiler = :a"), {{QStringLiteral("a"), otro}});
        const QList<TAlquilerDeudaProp> lista = DeudaPropietario::AlquileresDePropietario(propietario);
        QCOMPARE(lista.size(), 2);
        QCOMPARE(lista[0].idAlquiler, alquiler);
        QVERIFY2(lista[0].inmueble.startsWith(QStringLiteral("( P-1) ")) && lista[0].inmueble.contains(QStringLiteral(" En ")),
                 qPrintable(lista[0].inmueble));
        QCOMPARE(lista[1].idAlquiler, inactivo);
        QVERIFY(lista[1].inmueble.endsWith(QStringLiteral(" En Sarmiento 20")));
    }
};

HALVORIN_PRUEBA(TstDeudaPropietario)
#include "tst_deuda_propietario.moc"
