// The cash book's queries on both engines: the administration commission
// rounded per payment, the entity lines signed, the exits and the fee
// split, the filters (bank deposits, dates, entity, contract expenses), the
// general totals equal to their sections, and only the company's rows.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCajaGeneral.h"
#include "sales_cash/rules/Caja.h"
#include "db/Consulta.h"
#include "base/Error.h"
#include <QTest>
#include <memory>

using namespace Caja;
namespace F = FixturaCajaGeneral;

namespace {
Currency M(const char *t) { return Currency::Parse(QLatin1String(t)); }
const QDate Dia(2025, 3, 10);
const QDate Desde(2025, 3, 1), Hasta(2025, 3, 31);

TFiltroBalance Marzo(bool banco = false) { return {banco, true, Desde, Hasta}; }
TFiltroBalance Historia() { return {true, false, Desde, Hasta}; }
TFiltroCaja CajaMarzo(int entidad = -1) { return {entidad, -1, Desde, Hasta}; }
TFiltroMovimientos Movs()
{
    TFiltroMovimientos f;
    f.desde = Desde;
    f.hasta = Hasta;
    return f;
}

Currency Linea(const QList<TLineaBalance> &l, int codigo)
{
    for (const TLineaBalance &x : l)
        if (x.codigo == codigo) return x.total;
    return M("-999999");
}
bool Tiene(const QList<TLineaBalance> &l, int codigo)
{
    return std::any_of(l.cbegin(), l.cend(), [&](const TLineaBalance &x) { return x.codigo == codigo; });
}
Currency Pesos(const QList<TTotalMoneda> &t)
{
    Currency s;
    for (const TTotalMoneda &x : t) s += x.total;
    return s;
}
int Filas(const TConsultaCaja &c)
{
    QString sql = c.sql;
    sql.replace(QStringLiteral("__FILTRO_DE_BUSQUEDA__"), QStringLiteral("(0=0)"));
    TConsulta q(QStringLiteral("SELECT COUNT(*) FROM (%1) t").arg(sql));
    QVariantMap p = c.parametros;
    p.insert(QStringLiteral("idEmpresa"), 1);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        if (sql.contains(u':' + it.key())) q.Bind(it.key(), it.value());
    return q.Escalar().toInt();
}
// One column of a list, row by row in the list's order, as text (money as
// Currency writes it).
QStringList Columna(const TConsultaCaja &c, const QString &columna, bool dinero = false)
{
    QString sql = c.sql;
    sql.replace(QStringLiteral("__FILTRO_DE_BUSQUEDA__"), QStringLiteral("(0=0)"));
    TConsulta q(sql);
    QVariantMap p = c.parametros;
    p.insert(QStringLiteral("idEmpresa"), 1);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        if (sql.contains(u':' + it.key())) q.Bind(it.key(), it.value());
    q.Exec();
    QStringList l;
    while (q.Next()) {
        const QVariant v = q.Valor(columna);
        l << (dinero ? Currency::FromVariant(v).ToString() : v.toString());
    }
    return l;
}

// A settlement of the owner dated `fecha` with its total, its income lines
// and its expense lines (description, amount); company `empresa`.
int Liquidacion(const QDate &fecha, int duenio, const char *total, const QList<std::pair<const char *, const char *>> &ingresos,
                const QList<std::pair<const char *, const char *>> &egresos, int empresa = 1)
{
    const int l = F::InsertarFila(QStringLiteral("LiquidacionesPropietarios"), QStringLiteral("idLiquidacion"),
                                  {{QStringLiteral("fecha"), fecha}, {QStringLiteral("idPropietario"), duenio},
                                   {QStringLiteral("total"), QLatin1String(total)}, {QStringLiteral("depositadoEnBanco"), 0},
                                   {QStringLiteral("idEmpresa"), empresa}});
    for (const auto &[tabla, lineas] : {std::pair{"IngresosLiquidacion", ingresos}, std::pair{"EgresosLiquidacion", egresos}})
        for (const auto &[desc, monto] : lineas)
            F::Insertar(QStringLiteral("INSERT INTO %1 (idLiquidacion, descripcion, monto) VALUES (:l, :d, :m) RETURNING idLiquidacion")
                            .arg(QLatin1String(tabla)),
                        {{QStringLiteral("l"), l}, {QStringLiteral("d"), QString::fromUtf8(desc)}, {QStringLiteral("m"), QLatin1String(monto)}});
    return l;
}
}

class TstCaja : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void init()
    {
        m_base = std::make_unique<TBaseDePrueba>();
        EjecutarSQL(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre, idPais, idProvincia, idLocalidad) VALUES (2, 'Otra', 1, -1, -1)"));
    }
    void cleanup() { m_base.reset(); }

    // The administration commission is rounded to whole units, halves away
    // from zero, per payment before summing, on both engines alike.
    void administracionPorPago_data()
    {
        QTest::addColumn<QStringList>("cobrados"); // rent collected at 5 %
        QTest::addColumn<QString>("total");
        QTest::newRow("10,4 + 10,4") << QStringList{"208", "208"} << "20";
        QTest::newRow("10,5") << QStringList{"210"} << "11";
        QTest::newRow("-10,5") << QStringList{"-210"} << "-11";
        QTest::newRow("ninguno") << QStringList{} << "0";
    }
    void administracionPorPago()
    {
        QFETCH(QStringList, cobrados);
        QFETCH(QString, total);
        const int a = F::Contrato();
        for (const QString &c : cobrados) F::Pago(a, Dia, c, c, QStringLiteral("5"));
        const TBalance b = Balance(Marzo());
        QCOMPARE(Linea(b.entradas, CodAdministracion), Currency::Parse(total));
        QCOMPARE(Total(DetalleEntradas(Marzo(), CodAdministracion)), Currency::Parse(total));
    }

    // A temporary rental's commission is exact to the ten-thousandth on
    // SQLite too (1050 at 1 % is 10.5, where plain SQL divides to 10).
    void comisionTemporal()
    {
        F::LineaTemporal(Dia, QStringLiteral("1050"), QStringLiteral("1"));
        F::LineaTemporal(Dia, QStringLiteral("500"), QStringLiteral("0"));
        QCOMPARE(Linea(Entradas(Marzo()), CodAdmTemporales), M("10.5"));
        QCOMPARE(Total(DetalleEntradas(Marzo(), CodAdmTemporales)), M("10.5"));
        QCOMPARE(Filas(DetalleEntradas(Marzo(), CodAdmTemporales)), 2);
    }

    // A payment on account of an unpaid payment is no collection, but its
    // commission and late charge count in the balance.
    void pagoACuentaDePagoIncompleto()
    {
        const int a = F::Contrato();
        const int p = F::Pago(a, Dia, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("0"), 0, 0);
        F::PagoACuenta(p, Dia, QStringLiteral("1100"), QStringLiteral("100"));
        QCOMPARE(Pesos(TotalesInquilinos(CajaMarzo())), Currency());
        QCOMPARE(Pesos(TotalesAlquileres(CajaMarzo())), Currency());
        QCOMPARE(Filas(Movimientos(Movs())), 0);
        const TBalance b = Balance(Marzo());
        QCOMPARE(Linea(b.entradas, CodAdministracion), M("100"));
        QCOMPARE(Linea(b.entradas, CodPunitorios), M("100"));
        // Paid: now a collection too.
        EjecutarSQL(QStringLiteral("UPDATE PagosAlquilerEnc SET pagado = 1"));
        QCOMPARE(Pesos(TotalesAlquileres(CajaMarzo())), M("1100"));
        QCOMPARE(Filas(Movimientos(Movs())), 2);
    }

    // An entity that adds as an entry: its exits count negative and its
    // quotes in cash add; the line's rows add up to it.
    void lineaDeEntidad()
    {
        const int e = F::Entidad(QStringLiteral("Socio A"), true, false, false);
        F::Caja(u'E', "500", e, Dia);
        F::Caja(u'S', "200", e, Dia);
        F::Presupuesto(Dia, QStringLiteral("100"), true, e);
        F::Presupuesto(Dia, QStringLiteral("70"), false, e);
        const QList<TLineaBalance> b1 = Entradas(Marzo());
        QCOMPARE(Linea(b1, e), M("400"));
        QCOMPARE(Total(DetalleEntradas(Marzo(), e)), M("400"));
        QCOMPARE(Filas(DetalleEntradas(Marzo(), e)), 3);
        // A month without rows leaves the line out; the whole history lists
        // every such entity, those without rows at 0.
        const int vacia = F::Entidad(QStringLiteral("Sin movimientos"), true, false, false);
        QVERIFY(!Tiene(Entradas({false, true, QDate(2025, 5, 1), QDate(2025, 5, 31)}), e));
        const QList<TLineaBalance> todo = Entradas(Historia());
        QCOMPARE(Linea(todo, e), M("400"));
        QCOMPARE(Linea(todo, vacia), Currency());
        for (int c : {CodAdministracion, CodHonorarios, CodPunitorios, CodAdmTemporales}) QVERIFY(Tiene(todo, c));
    }

    // The exits: an entity with both flags has two lines and its rows twice
    // in the detail; only the subtracting lines count in the balance.
    void salidas()
    {
        const int ambas = F::Entidad(QStringLiteral("Ambas"), false, true, true);
        const int resta = F::Entidad(QStringLiteral("Resta"), false, true, false);
        F::Caja(u'S', "50", ambas, Dia);
        F::Caja(u'E', "20", ambas, Dia);
        F::Caja(u'S', "30", resta, Dia);
        const TBalance b = Balance(Marzo());
        QCOMPARE(std::count_if(b.salidas.cbegin(), b.salidas.cend(), [&](const TLineaBalance &l) { return l.codigo == ambas; }), 2);
        QCOMPARE(Linea(b.salidas, ambas), M("-30"));
        QCOMPARE(Filas(DetalleSalidas(Marzo(), ambas)), 4);
        QCOMPARE(Total(DetalleSalidas(Marzo(), ambas)), M("-60"));
        QCOMPARE(b.TotalSalidas(), M("-60"));
        QCOMPARE(b.Total(), b.TotalEntradas() + M("-60"));
    }

    // The fee split adds up to the pool exactly, in equal shares in cents by
    // name (the cent left over to the first); an entity's exits lower its balance.
    void division_data()
    {
        QTest::addColumn<QString>("pozo");
        QTest::addColumn<QStringList>("honorarios");
        QTest::addColumn<QStringList>("saldos");
        QTest::newRow("900") << "900" << QStringList{"300", "300", "300"} << QStringList{"250", "300", "300"};
        QTest::newRow("1000") << "1000" << QStringList{"333.34", "333.33", "333.33"} << QStringList{"283.34", "333.33", "333.33"};
    }
    void division()
    {
        QFETCH(QString, pozo);
        QFETCH(QStringList, honorarios);
        QFETCH(QStringList, saldos);
        const int a = F::Entidad(QStringLiteral("A socio"), false, false, true);
        F::Entidad(QStringLiteral("B socio"), false, false, true);
        F::Entidad(QStringLiteral("C socio"), false, false, true);
        F::Caja(u'S', "50", a, Dia);
        const QList<TFilaDivision> d = DivisionHonorarios(Marzo(), Currency::Parse(pozo));
        QCOMPARE(d.size(), 3);
        Currency suma;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(d[i].honorarios, Currency::Parse(honorarios[i]));
            QCOMPARE(d[i].saldo, Currency::Parse(saldos[i]));
            suma += d[i].honorarios;
        }
        QCOMPARE(suma, Currency::Parse(pozo));
        QCOMPARE(d[0].descuento.value_or(M("1")), M("-50"));
        QVERIFY(!d[1].descuento.has_value());
    }
    void divisionSinEntidades() { QVERIFY(DivisionHonorarios(Marzo(), M("900")).isEmpty()); }

    // A sharing entity flagged neither way withdraws its whole balance inside
    // the range: its balance becomes 0 and the others keep theirs; dated
    // outside the range, nothing changes.
    void retiroDeFondo_data()
    {
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QString>("saldoA");
        QTest::newRow("dentro") << Dia << "0";
        QTest::newRow("fuera") << QDate(2025, 4, 2) << "300";
    }
    void retiroDeFondo()
    {
        QFETCH(QDate, fecha);
        QFETCH(QString, saldoA);
        const int suma = F::Entidad(QStringLiteral("Caja"), true, false, false);
        const int a = F::Entidad(QStringLiteral("A socio"), false, false, true);
        F::Entidad(QStringLiteral("B socio"), false, false, true);
        F::Entidad(QStringLiteral("C socio"), false, false, true);
        F::Caja(u'E', "900", suma, Dia);
        TDMCaja dm;
        dm.AbrirBalance(Marzo());
        QCOMPARE(dm.division[0].saldo, M("300"));
        F::Caja(u'S', "300", a, fecha);
        dm.AbrirBalance(Marzo());
        QCOMPARE(dm.division[0].saldo, Currency::Parse(saldoA));
        QCOMPARE(dm.division[1].saldo, M("300"));
        QCOMPARE(dm.division[2].saldo, M("300"));
    }

    // Deposited collections are left out unless included.
    void depositosEnBanco()
    {
        const int a = F::Contrato();
        F::Pago(a, Dia, QStringLiteral("1000"), QStringLiteral("1000"), QStringLiteral("10"), QStringLiteral("0"), 1);
        F::Pago(a, Dia, QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("10"));
        QCOMPARE(Linea(Entradas(Marzo(false)), CodAdministracion), M("50"));
        QCOMPARE(Linea(Entradas(Marzo(true)), CodAdministracion), M("150"));
        TFiltroMovimientos f = Movs();
        QCOMPARE(Total(Movimientos(f)), M("500"));
        f.depositadoEnBanco = true;
        QCOMPARE(Total(Movimientos(f)), M("1500"));
    }

    // Every movement: exits negative, quotes only in cash, each part only
    // with its flag, an entity narrowing each part, contract expenses
    // outside the month's payment only when asked.
    void movimientos()
    {
        try { movimientosCuerpo(); } catch (const EZupel &e) { QFAIL(qPrintable(e.Mensaje())); }
    }
    void movimientosCuerpo()
    {
        const int e = F::Entidad(QStringLiteral("Caja"), true, false, false);
        const int a = F::Contrato(e);
        F::Pago(a, Dia, QStringLiteral("1000"));
        F::Caja(u'E', "300", -1, Dia);
        F::Caja(u'S', "120", e, Dia);
        F::Presupuesto(Dia, QStringLiteral("80"), true, e);
        F::Presupuesto(Dia, QStringLiteral("999"), false, e);
        F::GastoContrato(a, Dia, QStringLiteral("40"), 1, 0);
        F::GastoContrato(a, Dia, QStringLiteral("60"), 1, 3);
        F::Presupuesto(Dia, QStringLiteral("5000"), true, -1, 2); // another company's
        TFiltroMovimientos f = Movs();
        QCOMPARE(Total(Movimientos(f)), M("1360"));
        QCOMPARE(Filas(Movimientos(f)), 6);
        f.soloGastosFueraDeMes = true;
        QCOMPARE(Total(Movimientos(f)), M("1300"));
        f.idRecaudadora = e;
        QCOMPARE(Total(Movimientos(f)), M("1000")); // the entry of 300 without entity is out
        f.incluirAlquileres = false;
        QCOMPARE(Total(Movimientos(f)), M("0"));
        f.incluirES = f.incluirPresupuestos = f.incluirGastos = f.incluirAlquileresTmp = f.incluirLiquidaciones = false;
        QCOMPARE(Filas(Movimientos(f)), 0);
        // Dates not considered: the whole history.
        F::Caja(u'E', "7", -1, QDate(2019, 1, 1));
        TFiltroMovimientos h = Movs();
        h.consideraFechas = false;
        QCOMPARE(Total(Movimientos(h)), M("1367"));
    }

    // An entity narrows the tenant collections only: every current-account
    // movement stays in the rental totals.
    void totalesAlquileres()
    {
        const int e = F::Entidad(QStringLiteral("Caja"), true, false, false);
        const int otra = F::Entidad(QStringLiteral("Otra"), true, false, false);
        F::Pago(F::Contrato(e), Dia, QStringLiteral("1000"));
        F::Pago(F::Contrato(otra), Dia, QStringLiteral("700"));
        F::MovimientoCtaCte(u'E', Dia, QStringLiteral("50"));
        F::MovimientoCtaCte(u'S', Dia, QStringLiteral("20"));
        QCOMPARE(Pesos(TotalesAlquileres(CajaMarzo())), M("1730"));
        QCOMPARE(Pesos(TotalesAlquileres(CajaMarzo(e))), M("1030"));
        QCOMPARE(Pesos(MovimientosCtaCte(CajaMarzo(e), u'S')), M("-20"));
    }

    // The owner side: payouts net of fees leave the ordinary rental total,
    // settlements' totals the alternative one, whatever entity is chosen;
    // a settlement is a movement of minus its net; the fee lines count
    // however many blanks trail "Honorarios".
    void propietarios()
    {
        const int e = F::Entidad(QStringLiteral("Caja"), true, false, false);
        const int a = F::Contrato(e);
        F::Pago(a, Dia, QStringLiteral("1000"));
        const int duenio = FixturaAlquiler::Persona(QStringLiteral("Dueño"));
        F::InsertarFila(QStringLiteral("PagosAlquilerPropEnc"), QStringLiteral("idPago"),
                        {{QStringLiteral("fecha"), Dia}, {QStringLiteral("idAlquiler"), a}, {QStringLiteral("idPropietario"), duenio},
                         {QStringLiteral("total"), QStringLiteral("900")}, {QStringLiteral("honorariosInmo"), QStringLiteral("50")},
                         {QStringLiteral("idMoneda"), 1}, {QStringLiteral("idRecaudadora"), e}});
        const int l = F::InsertarFila(QStringLiteral("LiquidacionesPropietarios"), QStringLiteral("idLiquidacion"),
                                      {{QStringLiteral("fecha"), Dia}, {QStringLiteral("idPropietario"), duenio},
                                       {QStringLiteral("total"), QStringLiteral("700")}, {QStringLiteral("depositadoEnBanco"), 0}});
        for (const auto &[tabla, desc, monto] : {std::tuple{"IngresosLiquidacion", "Alquiler", "1000"},
                                                 std::tuple{"EgresosLiquidacion", "Honorarios  ", "80"},
                                                 std::tuple{"EgresosLiquidacion", "Expensas", "220"}})
            F::Insertar(QStringLiteral("INSERT INTO %1 (idLiquidacion, descripcion, monto) VALUES (:l, :d, :m) RETURNING idLiquidacion")
                            .arg(QLatin1String(tabla)),
                        {{QStringLiteral("l"), l}, {QStringLiteral("d"), QLatin1String(desc)}, {QStringLiteral("m"), QLatin1String(monto)}});
        const int otra = F::Entidad(QStringLiteral("Otra"), true, false, false);
        QCOMPARE(Pesos(TotalesAlquileres(CajaMarzo())), M("150"));
        QCOMPARE(Pesos(TotalesLiquidacion(CajaMarzo())), M("300"));
        QCOMPARE(Pesos(TotalesLiquidacion(CajaMarzo(otra))), M("-700"));
        QCOMPARE(Pesos(TotalHonorariosAlquileres(CajaMarzo(), false)), M("50"));
        QCOMPARE(TotalHonorariosAlquileres(CajaMarzo(), true), (QList<TTotalMoneda>{{QStringLiteral("Pesos"), M("80")}}));
        TFiltroMovimientos f = Movs();
        f.incluirAlquileres = false;
        QCOMPARE(Total(Movimientos(f)), M("-700"));
        f.incluirLiquidaciones = false;
        QCOMPARE(Filas(Movimientos(f)), 0);
    }

    // The rental family's lists and totals, each on the fixture below: the
    // tenant collections (a payment and a payment on account of it), the
    // owner payouts and their fees, and the settlements, listed once per
    // expense line (one without expense lines absent, another company's
    // absent), with their fee lines apart.
    void familiaAlquileres_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("total");
        QTest::newRow("cobros") << "inquilinos" << "Total" << QStringList{"1000.0000", "200.0000"} << "1200";
        QTest::newRow("cobros, inquilino") << "inquilinos" << "Inquilino" << QStringList{"Inquilino", "Inquilino"} << "1200";
        QTest::newRow("pagos a propietarios") << "propietarios" << "Total" << QStringList{"850.0000"} << "850";
        QTest::newRow("liquidaciones, una por egreso") << "liquidaciones" << "descripcionEgreso" << QStringList{"Honorarios  ", "Expensas"}
                                                       << "300";
        QTest::newRow("liquidaciones, su neto") << "liquidaciones" << "TotalLiquidacion" << QStringList{"700.0000", "700.0000"} << "300";
        QTest::newRow("honorarios de pagos") << "honorariosPagos" << "Honorarios" << QStringList{"50.0000"} << "50";
        QTest::newRow("honorarios de liquidaciones") << "honorariosLiquidaciones" << "Honorarios" << QStringList{"80.0000"} << "80";
        QTest::newRow("honorarios de liquidaciones, sus ingresos") << "honorariosLiquidaciones" << "TotalLiquidacion"
                                                                   << QStringList{"1000.0000"} << "80";
    }
    void familiaAlquileres()
    {
        QFETCH(QString, lista);
        QFETCH(QString, columna);
        QFETCH(QStringList, valores);
        QFETCH(QString, total);
        const int a = F::Contrato();
        EjecutarSQL(QStringLiteral("UPDATE Personas SET Nombre = 'Inquilino' WHERE idPersona = (SELECT idInquilino FROM Alquileres "
                                   "WHERE idAlquiler = :a)"), {{QStringLiteral("a"), a}});
        const int pago = F::Pago(a, Dia, QStringLiteral("1000"));
        F::PagoACuenta(pago, Dia.addDays(1), QStringLiteral("200"));
        const int duenio = FixturaAlquiler::Persona(QStringLiteral("Dueño"));
        F::InsertarFila(QStringLiteral("PagosAlquilerPropEnc"), QStringLiteral("idPago"),
                        {{QStringLiteral("fecha"), Dia}, {QStringLiteral("idAlquiler"), a}, {QStringLiteral("idPropietario"), duenio},
                         {QStringLiteral("total"), QStringLiteral("900")}, {QStringLiteral("honorariosInmo"), QStringLiteral("50")},
                         {QStringLiteral("idMoneda"), 1}});
        Liquidacion(Dia, duenio, "700", {{"Alquiler", "1000"}}, {{"Honorarios  ", "80"}, {"Expensas", "220"}});
        Liquidacion(Dia.addDays(-1), duenio, "500", {{"Alquiler", "500"}}, {});
        Liquidacion(Dia, duenio, "900", {{"Alquiler", "900"}}, {{"Honorarios", "90"}}, 2);
        Liquidacion(Desde.addDays(-1), duenio, "400", {{"Alquiler", "400"}}, {{"Honorarios", "40"}});
        TDMCaja dm;
        dm.AbrirCajaAlquileres(-1, Desde, Hasta);
        const QMap<QString, TConsultaCaja> listas{{QStringLiteral("inquilinos"), dm.pagosInquilinos},
                                                  {QStringLiteral("propietarios"), dm.pagosAPropietarios},
                                                  {QStringLiteral("liquidaciones"), dm.liquidacionesAPropietarios},
                                                  {QStringLiteral("honorariosPagos"), dm.honorariosPagosPropietarios},
                                                  {QStringLiteral("honorariosLiquidaciones"), dm.honorariosLiquidaciones}};
        const TConsultaCaja c = listas.value(lista);
        const bool dinero = columna == QStringLiteral("Total") || columna == QStringLiteral("Honorarios")
                            || columna == QStringLiteral("TotalLiquidacion");
        QCOMPARE(Columna(c, columna, dinero), valores);
        QCOMPARE(Total(c), Currency::Parse(total));
        // The totals of the same family agree with their lists.
        QCOMPARE(dm.totalesInquilinos, (QList<TTotalMoneda>{{QStringLiteral("Pesos"), M("1200")}}));
        QCOMPARE(dm.totalesPropietarios, (QList<TTotalMoneda>{{QStringLiteral("Pesos"), M("850")}}));
        QCOMPARE(dm.totalesLiquidacionesAPropietarios, (QList<TTotalMoneda>{{QStringLiteral("Pesos"), M("1200")}}));
    }

    // The extra entries and exits listed together with their kind; the total
    // is the entries less the exits; an entity keeps its own rows.
    void entradasYSalidas()
    {
        const int e = F::Entidad(QStringLiteral("Caja"), false, false, false);
        F::Caja(u'E', "100", -1, Dia);
        F::Caja(u'S', "30", -1, Dia.addDays(1));
        F::Caja(u'S', "5", e, Dia.addDays(2));
        F::Caja(u'E', "7", -1, Desde.addDays(-1));
        QCOMPARE(Columna(EntradasYSalidas(CajaMarzo()), QStringLiteral("Tipo")),
                 (QStringList{QStringLiteral("Entrada"), QStringLiteral("Salida"), QStringLiteral("Salida")}));
        QCOMPARE(Total(EntradasYSalidas(CajaMarzo())), M("65"));
        QCOMPARE(Columna(EntradasYSalidas(CajaMarzo(e)), QStringLiteral("Monto"), true), QStringList{QStringLiteral("5.0000")});
    }

    // "TOTAL RECAUDACIÓN" per currency is the rental total plus the sales
    // total, in both views.
    void totalRecaudacion()
    {
        F::Pago(F::Contrato(), Dia, QStringLiteral("1000"));
        const int p = FixturaAlquiler::Persona(QStringLiteral("Comprador"));
        const int inm = FixturaAlquiler::Inmueble(p, QStringLiteral("V1"), QStringLiteral("Belgrano 5"));
        const int v = F::InsertarFila(QStringLiteral("Ventas"), QStringLiteral("idVenta"),
                                      {{QStringLiteral("fecha"), Dia}, {QStringLiteral("idInmueble"), inm}, {QStringLiteral("idComprador"), p},
                                       {QStringLiteral("cancelado"), 0}});
        F::InsertarFila(QStringLiteral("FormasDePagoVentas"), QStringLiteral("idFormaDePago"),
                        {{QStringLiteral("idVenta"), v}, {QStringLiteral("fechapago"), Dia}, {QStringLiteral("monto"), QStringLiteral("300")},
                         {QStringLiteral("pagado"), QStringLiteral("250")}, {QStringLiteral("idMoneda"), 2},
                         {QStringLiteral("honorariosInmo"), QStringLiteral("15")}, {QStringLiteral("fechaVto"), Dia}});
        for (bool alternativa : {false, true}) {
            const QList<TTotalMoneda> general = TotalRecaudacionGeneral(CajaMarzo(), alternativa);
            const QList<TTotalMoneda> partes =
                Sumar(alternativa ? TotalesLiquidacion(CajaMarzo()) : TotalesAlquileres(CajaMarzo()), TotalesVentas(CajaMarzo()));
            QCOMPARE(general, partes);
            QCOMPARE(general.size(), 2);
        }
        QCOMPARE(Pesos(TotalesVentas(CajaMarzo())), M("250"));
        QCOMPARE(Pesos(TotalesPendientesVenta(CajaMarzo())), M("50"));
        QCOMPARE(Pesos(TotalHonorariosVenta(CajaMarzo())), M("15"));
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstCaja)
#include "tst_caja.moc"
