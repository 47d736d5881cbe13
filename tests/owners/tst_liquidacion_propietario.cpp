// The owner settlement engine: the rents, the invoices of at most N rents,
// the billable cap's complement lines, the VAT on the fees, the owner
// concepts, the income and expense lines and the save: one transaction with
// the invoice numbers of the right series, the guaranteed months written as
// tenant payments still owed, the marks, and nothing left behind when any
// part fails or another user paid a rent out first. Also the settlement
// saved without a window through the registry.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../collections/FixturaCobranzas.h"
#include "../frame/VentanasDePrueba.h"
#include "base/Error.h"
#include "collections/windows/AportesCobranzas.h"
#include "collections/rules/PagoAlquilerABM.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "owners/rules/MDLiquidacionPropABM.h"
#include "owners/rules/MDPagoAPropietario.h"
#include "owners/windows/RegistroPropietarios.h"
#include "session/Globales.h"
#include "windows/RegistroVentanas.h"
#include <QTest>

using namespace FixturaCobranzas;

namespace {
// Amounts are written as text and parsed, so the expected values are exact decimals and do not
// pass through a double.
Currency D(const QString &texto) { return Currency::Parse(texto); }

// Both counters are QVariant because an entity may have none. numReciboProp holds the last number
// given: with 7 the next invoice gets 8.
int Recaudadora(const QVariant &sucursal, const QVariant &recibo)
{
    return Insertar(QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, enteFiscal, numSucursalProp, numReciboProp, idEmpresa) "
                                   "VALUES ('Cobranzas del Sur', 1, :s, :r, 1) RETURNING idRecaudadora"),
                    {{QStringLiteral("s"), sucursal}, {QStringLiteral("r"), recibo}});
}

// Changes the current company in memory, not in the database, and that object outlives the test. A
// test that turns VAT on therefore ends with Iva(false); left on, it would alter the fees the next
// tests expect.
void Iva(bool factura, const QString &porcentaje = QStringLiteral("21"))
{
    EmpresaActual()->facturaIva = factura;
    EmpresaActual()->porcIva = D(porcentaje);
}

// The contract's property passes to that owner.
void DeDueno(int alquiler, int propietario)
{
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idPropietario = :p WHERE idInmueble = "
                               "(SELECT idInmueble FROM Alquileres WHERE idAlquiler = :a)"),
                {{QStringLiteral("p"), propietario}, {QStringLiteral("a"), alquiler}});
}

// A contract from 01/01/2024 (its first instalment has no days before the
// start); the houses' type applies the billable cap when asked.
int ContratoDesdeEnero(const QString &renta, const QVariant &tope, const QString &codigo = {}, const QVariantMap &otros = {})
{
    // The cap works through two settings, the type's flag and the contract's topeFacturable. The
    // flag is switched on at each call, so a contract goes uncapped by passing 0.
    EjecutarSQL(QStringLiteral("UPDATE TiposDeInmuebles SET aplicaTopeFacturableAlq = 1 WHERE idTipo = 1"));
    QVariantMap c{{QStringLiteral("fecha"), QDate(2024, 1, 1)},
                  {QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)},
                  {QStringLiteral("montoAlquiler"), renta},
                  {QStringLiteral("topeFacturable"), tope}};
    // Copied last, so a caller's value wins over a default of the same name; names not listed
    // above, such as duracionContrato, are simply added.
    for (auto it = otros.begin(); it != otros.end(); ++it) c[it.key()] = it.value();
    return FixturaAlquiler::Contrato(c, codigo);
}

// A collected payment of the rent given (after discounts the same unless
// told), 5 % billable and 6 % full commission; instalment 1, January 2024.
int Cobrado(int alquiler, const QString &renta, const QString &total, const QVariantMap &otros = {})
{
    // total is a separate argument because it includes the lines charged with the rent: a rent of
    // 80000 with a line of 3000 is collected as 83000. The lines themselves are not written here,
    // the caller adds them with Linea. As in ContratoDesdeEnero, otros overrides the defaults.
    QVariantMap c{{QStringLiteral("fecha"), QDate(2024, 1, 10)}, {QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 1},
                  {QStringLiteral("AnioPagado"), 2024}, {QStringLiteral("idMoneda"), 1},
                  {QStringLiteral("montoAlquiler"), renta}, {QStringLiteral("montoAlquilerConDesctos"), renta},
                  {QStringLiteral("porcComisionFacturable"), QStringLiteral("5")}, {QStringLiteral("porcComisionInmo"), QStringLiteral("6")},
                  {QStringLiteral("total"), total}};
    for (auto it = otros.begin(); it != otros.end(); ++it) c[it.key()] = it.value();
    return Pago(alquiler, c);
}

// A negative amount is taken from the owner, and aplicado left null means that no owner payment
// has used the concept yet.
int ConceptoProp(int alquiler, int mes, int anio, const QString &monto, const QString &descripcion, const QVariant &aplicado = {})
{
    return Insertar(QStringLiteral("INSERT INTO ConceptosProgramadosPropietarios (idAlquiler, mes, anio, monto, descripcion, "
                                   "idPagoAplicado, idEmpresa) VALUES (:a, :m, :y, :v, :d, :p, 1) RETURNING idConcepto"),
                    {{QStringLiteral("a"), alquiler}, {QStringLiteral("m"), mes}, {QStringLiteral("y"), anio},
                     {QStringLiteral("v"), monto}, {QStringLiteral("d"), descripcion}, {QStringLiteral("p"), aplicado}});
}

// Null until an owner payment includes the rent. Read with toInt() a null gives 0, which fallas
// uses to compare both of its cases with one line.
QVariant Marca(int pago)
{
    return Escalar(QStringLiteral("SELECT idPagoApropietario FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), pago}});
}

// A settlement of January 2024 for the owner, dated 05/02/2024.
void Preparar(TFDMLiquidacionPropABM &m, int propietario, int porFactura = 10)
{
    // Inicializar starts the engine afresh, so the same object can be prepared again after a
    // refusal. The owner, the period and the number of rents per invoice have to be in place
    // before rents are added and invoices generated.
    m.Inicializar(TModoLiquidacionPropABM::Alta, 0);
    m.SetPropietario(propietario);
    // Month and year, then the month and year the period runs to; zeros there mean a single month,
    // which is saved with a null mesPagadoHasta.
    m.SetPeriodo({1, 2024, 0, 0});
    m.SetFecha(QDate(2024, 2, 5));
    m.SetAlquileresPorFactura(porFactura);
}

// The worked example: three rents of one owner, two per invoice.
struct TEjemplo {
    // r1 to r3 are the tenant payments to settle, a1 and a3 the contracts of the first and the
    // third, and concepto the owner concept charged to a1.
    int propietario = 0, r1 = 0, r2 = 0, r3 = 0, a1 = 0, a3 = 0, concepto = 0;
};
TEjemplo Ejemplo()
{
    TEjemplo e;
    e.a1 = ContratoDesdeEnero(QStringLiteral("100000"), 0, QStringLiteral("R1"));
    const int a2 = ContratoDesdeEnero(QStringLiteral("80000"), 0, QStringLiteral("R2"));
    // The one contract with a cap: of its 120000, 90000 can be invoiced and 30000 becomes the
    // complement. The other two pass 0.
    e.a3 = ContratoDesdeEnero(QStringLiteral("120000"), QStringLiteral("90000"), QStringLiteral("R3"));
    e.propietario = Propietario(e.a1);
    // The fixture gives each contract its own owner, and the engine refuses rents of another
    // owner, so the second and third properties are moved to the first owner before anything is
    // collected.
    DeDueno(a2, e.propietario);
    DeDueno(e.a3, e.propietario);
    e.r1 = Cobrado(e.a1, QStringLiteral("100000"), QStringLiteral("100000"));
    e.r2 = Cobrado(a2, QStringLiteral("80000"), QStringLiteral("83000"));
    Linea(e.r2, QStringLiteral("3000:A:0:0:")); // passed to the settlement's ticket
    e.r3 = Cobrado(e.a3, QStringLiteral("120000"), QStringLiteral("120000"));
    e.concepto = ConceptoProp(e.a1, 1, 2024, QStringLiteral("-500"), QStringLiteral("Arreglo"));
    return e;
}

void AgregarEjemplo(TFDMLiquidacionPropABM &m, const TEjemplo &e)
{
    Preparar(m, e.propietario, 2);
    // At two per invoice and in this order, r1 and r2 go to invoice 1 and r3 to invoice 2; the
    // expected amounts of ejemplo depend on it.
    m.AgregarPagosAlquiler({e.r1, e.r2, e.r3});
}

// idFactura is the invoice's number for an invoice line and 0 for the others, such as moved
// expenses and complements.
struct TLinea {
    QString descripcion;
    Currency monto;
    int idFactura;
};
QList<TLinea> Ingresos(const TFDMLiquidacionPropABM &m)
{
    QList<TLinea> r;
    for (const TIngresoLiquidacion &i : m.Ingresos()) r.push_back({i.descripcion, i.monto, i.idFactura});
    return r;
}

QString Texto(const QList<TLinea> &lineas)
{
    QStringList r;
    // One text for all lines, such as Factura 1=1000.0000#1, lets a single comparison check order,
    // wording, amount and invoice, and shows the full list when it fails.
    for (const TLinea &l : lineas) r << QStringLiteral("%1=%2#%3").arg(l.descripcion, l.monto.ToString()).arg(l.idFactura);
    return r.join(QStringLiteral(" | "));
}

QString TextoEgresos(const TFDMLiquidacionPropABM &m)
{
    QStringList r;
    for (const TEgresoLiquidacion &e : m.Egresos()) r << QStringLiteral("%1=%2").arg(e.descripcion, e.monto.ToString());
    return r.join(QStringLiteral(" | "));
}

// The counts of every table a settlement writes, and the counters it moves.
struct TFoto {
    // Equality is the compiler's default, member by member, so one comparison before and after a
    // refused save covers the rows, the marks and both counters.
    QList<int> cuentas;
    QVariant contadorProp, contadorInq;
    bool operator==(const TFoto &) const = default;
};
TFoto Foto()
{
    TFoto f;
    // EgresosLiquidacion is left out of the counts: fallas drops that table before it takes its
    // picture, and counting it there would fail. That test counts the expense lines itself, after
    // the save that succeeds.
    for (const char *t : {"LiquidacionesPropietarios", "IngresosLiquidacion", "PagosAlquilerPropEnc", "PagosAlquilerPropDet",
                          "PagosAlquilerEnc", "PagosAlquilerDet", "MovimientosCtaCte"})
        f.cuentas << Contar(QLatin1String(t));
    // Row counts alone would not show a rent or concept marked as paid, nor a contract closed,
    // since those change a row in place; these three counts look at the marks themselves.
    f.cuentas << Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerEnc WHERE idPagoApropietario IS NOT NULL")).toInt();
    f.cuentas << Escalar(QStringLiteral("SELECT COUNT(*) FROM ConceptosProgramadosPropietarios WHERE idPagoAplicado IS NOT NULL")).toInt();
    f.cuentas << Escalar(QStringLiteral("SELECT COUNT(*) FROM Alquileres WHERE activo = 1")).toInt();
    f.contadorProp = ContadorProp();
    f.contadorInq = Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'"));
    return f;
}

// Everything a settlement shows and pays, rent by rent and line by line.
QString Volcado(const TFDMLiquidacionPropABM &m)
{
    // Amounts go in with their four decimals, so two settlements that differ in the smallest unit
    // give different texts. Settlements built in different ways are compared through it as one
    // string.
    QStringList r;
    for (const TAlquilerLiquidacion &a : m.Alquileres())
        r << QStringLiteral("%1 %2 %3 %4 m=%5 f=%6 c=%7 cf=%8 t=%9 e=%10 tope=%11/%12 meses=%13 moneda=%14 factura=%15")
                 .arg(a.idPagoAlquiler).arg(a.Locatario, a.Inmueble, a.periodo, a.monto.ToString(), a.TotalAFacturar.ToString(),
                      a.totalComision.ToString(), a.totalComisionFacturable.ToString(), a.totalGastosATrasladarATicket.ToString())
                 .arg(a.totalGastosEntregadosPagos.ToString(), a.topeCuota.ToString())
                 .arg(a.aplicaTope)
                 .arg(a.meses)
                 .arg(a.idMoneda)
                 .arg(a.idFactura);
    for (const TDeduccionLiquidacion &d : m.Deducciones()) r << QStringLiteral("%1=%2#%3").arg(d.descripcion, d.monto.ToString()).arg(d.idFactura);
    r << Texto(Ingresos(m)) << TextoEgresos(m) << m.GetTotalACobrar().ToString();
    return r.join(u'\n');
}

// The owner payment engine has its own row type, so it gets its own dump; the same name lets the
// test treat both alike.
QString Volcado(const TDMPagoAPropietario &m)
{
    QStringList r;
    for (const TFilaPagoProp &f : m.Alquileres())
        r << QStringLiteral("%1 %2 %3 t=%4 cf=%5 tope=%6 meses=%7 moneda=%8")
                 .arg(f.idPago)
                 .arg(f.Inquilino, f.Inmueble, f.total.ToString(), f.totalComisionFacturable.ToString(), f.topeFacturable.ToString())
                 .arg(f.mesesPagados)
                 .arg(f.idMoneda);
    return r.join(u'\n');
}
}

class TstLiquidacionPropietario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Sesion::UsuarioActual.idEmpresa = 1; }

    // The lines of the worked example, in order, with and without VAT.
    void ejemplo_data()
    {
        QTest::addColumn<bool>("conIva");
        QTest::addColumn<QString>("honorarios");
        QTest::addColumn<QString>("honorarios1");
        QTest::addColumn<QString>("honorarios2");
        QTest::addColumn<QString>("iva1");
        QTest::addColumn<QString>("iva2");
        QTest::addColumn<QString>("aCobrar");
        // Invoice 1: 5 % of 180000 = 9000, VAT 1890, together 10890. Invoice 2: 5 % of the capped
        // 90000 = 4500, VAT 945, together 5445. The owner's fees are 6 % of the full 300000 =
        // 18000 plus the VAT of both invoices, 2835, so 20835. Income is 179500 + 3000 + 90000 +
        // 30000 = 302500, and 302500 - 20835 = 281665. Without VAT it is 302500 - 18000 = 284500.
        QTest::newRow("company invoices VAT at 21") << true << "20835" << "10890" << "5445" << "1890" << "945" << "281665";
        QTest::newRow("no VAT") << false << "18000" << "9000" << "4500" << "0" << "0" << "284500";
    }
    void ejemplo()
    {
        QFETCH(bool, conIva);
        QFETCH(QString, honorarios);
        QFETCH(QString, honorarios1);
        QFETCH(QString, honorarios2);
        QFETCH(QString, iva1);
        QFETCH(QString, iva2);
        QFETCH(QString, aCobrar);
        TBaseDePrueba base;
        Iva(conIva);
        SerieProp(1, 41);
        const TEjemplo e = Ejemplo();
        TFDMLiquidacionPropABM m;
        AgregarEjemplo(m, e);
        QCOMPARE(m.GetPorcIva(), conIva ? D("21") : Currency());
        m.GenerarLiquidacion();

        // The concept of -500 lowers the income line of invoice 1 from 180000 to 179500, while the
        // invoice's own total stays at 180000 and the concept is kept apart as a deduction. The
        // last two lines are one rent split at its cap: 90000 invoiced, 30000 as complement.
        const QList<TLinea> esperados{{QStringLiteral("Factura 1"), D("179500"), 1},
                                      {QStringLiteral("Total Gastos trasladados de Factura 1"), D("3000"), 0},
                                      {QStringLiteral("Factura 2"), D("90000"), 2},
                                      {QStringLiteral("Complemento  En San Martín 100"), D("30000"), 0}};
        QCOMPARE(Texto(Ingresos(m)), Texto(esperados));
        QCOMPARE(TextoEgresos(m), QStringLiteral("Honorarios =%1").arg(D(honorarios).ToString()));
        QCOMPARE(m.GetTotalACobrar(), D(aCobrar));
        QCOMPARE(m.Facturas().size(), size_t(2));
        QCOMPARE(m.Facturas()[0].total, D("180000"));
        QCOMPARE(m.Facturas()[0].honorariosInmo, D(honorarios1));
        QCOMPARE(m.Facturas()[0].ivaHonorarios, D(iva1));
        QCOMPARE(m.Facturas()[1].total, D("90000"));
        QCOMPARE(m.Facturas()[1].honorariosInmo, D(honorarios2));
        QCOMPARE(m.Facturas()[1].ivaHonorarios, D(iva2));
        QCOMPARE(m.GetTotalDeduccionesDeFactura(1), D("-500"));
        QCOMPARE(m.GetTotalDeduccionesDeFactura(2), Currency());

        const int id = m.AsentarLiquidacion();
        QVERIFY(id > 0);
        // Two invoices took two numbers, 42 and 43; the counter keeps the last one given.
        QCOMPARE(ContadorProp().toInt(), 43);
        // Ordered by invoice so that row k can be checked against entry k of the lists below; the
        // ids read are collected in pagos for the marks checked afterwards.
        TConsulta q(QStringLiteral("SELECT idPago, idFactura, numRecibo, total, honorariosInmo, ivaHonorarios, idMoneda, "
                                   "mesPagado, anioPagado, mesPagadoHasta, detalleLibre "
                                   "FROM PagosAlquilerPropEnc WHERE idLiquidacion = :l ORDER BY idFactura"));
        q.Bind(QStringLiteral("l"), id).Exec();
        QList<int> pagos;
        const QStringList numeros{QStringLiteral("0001-00000042"), QStringLiteral("0001-00000043")};
        const QStringList totales{QStringLiteral("180000"), QStringLiteral("90000")};
        const QStringList fees{honorarios1, honorarios2}, ivas{iva1, iva2};
        while (q.Next()) {
            const int k = pagos.size();
            pagos << q.Valor(0).toInt();
            QCOMPARE(q.Valor(1).toInt(), k + 1);
            QCOMPARE(q.Valor(2).toString(), numeros[k]);
            QCOMPARE(Currency::FromVariant(q.Valor(3)), D(totales[k]));
            QCOMPARE(Currency::FromVariant(q.Valor(4)), D(fees[k]));
            QCOMPARE(Currency::FromVariant(q.Valor(5)), D(ivas[k]));
            QCOMPARE(q.Valor(6).toInt(), 1);
            QCOMPARE(q.Valor(7).toInt(), 1);
            QCOMPARE(q.Valor(8).toInt(), 2024);
            QVERIFY(q.Valor(9).isNull());
            QVERIFY(q.Valor(10).isNull());
        }
        QCOMPARE(pagos.size(), 2);
        // A rent is marked with the payment row of its own invoice and not with the settlement's
        // id, so the first two share a mark and the third has another.
        QCOMPARE(Marca(e.r1).toInt(), pagos[0]);
        QCOMPARE(Marca(e.r2).toInt(), pagos[0]);
        QCOMPARE(Marca(e.r3).toInt(), pagos[1]);
        QCOMPARE(Escalar(QStringLiteral("SELECT idPagoAplicado FROM ConceptosProgramadosPropietarios WHERE idConcepto = :c"),
                         {{QStringLiteral("c"), e.concepto}}).toInt(),
                 pagos[0]);
        TConsulta item(QStringLiteral("SELECT idPagoAlquilerProp, descripcion, monto FROM PagosAlquilerPropDet"));
        item.Exec();
        QVERIFY(item.Next());
        QCOMPARE(item.Valor(0).toInt(), pagos[0]);
        QCOMPARE(item.Valor(1).toString(), QStringLiteral("Arreglo"));
        QCOMPARE(Currency::FromVariant(item.Valor(2)), D("-500"));
        // The concept is the single item written: moved expenses, complements and fees are lines
        // of the settlement and leave no row here.
        QVERIFY(!item.Next());

        // Read back as the window's detail shows it.
        TFDMLiquidacionPropABM d;
        // A second engine loads the saved settlement by its id, so nothing checked on it comes
        // from the memory of the first. Where nothing was chosen it gives plain numbers: 0 for the
        // month the period runs to and -1 for the collecting entity.
        d.Inicializar(TModoLiquidacionPropABM::Detalle, id);
        QCOMPARE(d.Encabezado().total, D(aCobrar));
        QCOMPARE(d.Encabezado().periodo.mes, 1);
        QCOMPARE(d.Encabezado().periodo.mesHasta, 0);
        QCOMPARE(d.Encabezado().porcIva, conIva ? D("21") : Currency());
        QCOMPARE(d.Encabezado().idRecaudadora, -1);
        QCOMPARE(Texto(Ingresos(d)), Texto(esperados));
        QCOMPARE(TextoEgresos(d), TextoEgresos(m));
        QCOMPARE(d.GetTotalACobrar(), D(aCobrar));
        QCOMPARE(d.Facturas().size(), size_t(2));
        QCOMPARE(d.Facturas()[1].numRecibo, numeros[1]);
        QCOMPARE(d.GetIdPagoPropDeFactura(id, 2), pagos[1]);
        // An invoice that does not exist gives 0 and not an exception.
        QCOMPARE(d.GetIdPagoPropDeFactura(id, 3), 0);
        Iva(false);
    }

    // n rents, at most N per invoice, in the list's order.
    void facturas_data()
    {
        QTest::addColumn<int>("rentas");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QList<int>>("porFactura");
        QTest::newRow("25 rents") << 25 << false << QList<int>{10, 10, 5};
        QTest::newRow("20 rents") << 20 << false << QList<int>{10, 10};
        QTest::newRow("1 rent") << 1 << false << QList<int>{1};
        // Preparar leaves the limit at 10, and manual detail overrides it: the 25 rents share one
        // invoice.
        QTest::newRow("manual detail") << 25 << true << QList<int>{25};
    }
    void facturas()
    {
        QFETCH(int, rentas);
        QFETCH(bool, manual);
        QFETCH(QList<int>, porFactura);
        TBaseDePrueba base;
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0);
        QList<int> pagos;
        // All payments are of one contract, told apart by their instalment number; the ids are
        // kept in order for the checks on where an invoice starts.
        for (int i = 1; i <= rentas; ++i)
            pagos << Cobrado(a, QStringLiteral("1000"), QStringLiteral("1000"), {{QStringLiteral("NroPago"), i}});
        TFDMLiquidacionPropABM m;
        Preparar(m, Propietario(a));
        m.SetDetalleManual(manual);
        m.AgregarPagosAlquiler(pagos);
        m.AgregarPagoAlquiler(pagos.first()); // already listed
        QCOMPARE(int(m.Alquileres().size()), rentas);
        m.GenerarLiquidacion();
        QCOMPARE(int(m.Facturas().size()), porFactura.size());
        // desde runs along the list: with 25 rents the invoices must start at pagos[0], pagos[10]
        // and pagos[20]. Checking the first rent as well as the count shows that the order of the
        // list is kept.
        int desde = 0;
        for (int k = 1; k <= porFactura.size(); ++k) {
            const auto de = m.AlquileresDeFactura(k);
            QCOMPARE(int(de.size()), porFactura[k - 1]);
            QCOMPARE(de.front().idPagoAlquiler, pagos[desde]);
            desde += porFactura[k - 1];
            QCOMPARE(m.Facturas()[size_t(k - 1)].total, D("1000") * porFactura[k - 1]);
        }
    }

    // The VAT of an invoice is figured once on its fees, the fee line's per
    // rent; each in cents, halves away from zero. Two rents of 200.60 at 5 %
    // billable and 6 % full commission, VAT 21 %:
    //   billable fees per rent   5 % of 200.60 = 10.03
    //   full commission per rent 6 % of 200.60 = 12.036 -> 12.04
    //   VAT per rent            21 % of 10.03  = 2.1063 -> 2.11
    //   VAT once on the invoice 21 % of 20.06  = 4.2126 -> 4.21 (not 2 x 2.11 = 4.22)
    //   invoice fees  20.06 + 4.21 = 24.27
    //   owner's fees  2 x 12.04 + 2 x 2.11 = 28.30
    void redondeoIva()
    {
        TBaseDePrueba base;
        Iva(true);
        const int a = ContratoDesdeEnero(QStringLiteral("200.60"), 0);
        const int p1 = Cobrado(a, QStringLiteral("200.60"), QStringLiteral("200.60"));
        // Both rents fit on one invoice, as ten are allowed. On two invoices the VAT would be 2.11
        // each and the two ways of rounding could not be told apart.
        const int p2 = Cobrado(a, QStringLiteral("200.60"), QStringLiteral("200.60"), {{QStringLiteral("NroPago"), 2}});
        TFDMLiquidacionPropABM m;
        Preparar(m, Propietario(a));
        m.AgregarPagosAlquiler({p1, p2});
        QCOMPARE(m.Alquileres()[0].totalComisionFacturable, D("10.03"));
        QCOMPARE(m.Alquileres()[0].totalComision, D("12.04"));
        m.GenerarLiquidacion();
        QCOMPARE(m.Facturas()[0].ivaHonorarios, D("4.21"));
        QCOMPARE(m.Facturas()[0].honorariosInmo, D("24.27"));
        // The owner pays the full commission, 24.08, plus the 4.22 of VAT figured rent by rent, so
        // this is neither the invoice's fee nor a sum that contains its 4.21.
        QCOMPARE(m.GetHonorarios(), D("28.30"));
        Iva(false);
    }

    // Through a collecting entity: no VAT, the entity's series, the company's untouched.
    void recaudadora_data()
    {
        QTest::addColumn<QVariant>("sucursal");
        QTest::addColumn<QVariant>("contador");
        QTest::addColumn<QVariant>("numero");
        QTest::addColumn<QVariant>("despues");
        QTest::newRow("branch 2, counter 7") << QVariant(2) << QVariant(7) << QVariant(QStringLiteral("0002-00000008")) << QVariant(8);
        // With null counters the invoice is saved without a number and the counter stays null; it
        // does not start at 1.
        QTest::newRow("null counters") << QVariant() << QVariant() << QVariant() << QVariant();
    }
    void recaudadora()
    {
        QFETCH(QVariant, sucursal);
        QFETCH(QVariant, contador);
        QFETCH(QVariant, numero);
        QFETCH(QVariant, despues);
        TBaseDePrueba base;
        Iva(true);
        SerieProp(1, 41);
        const int r = Recaudadora(sucursal, contador);
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0);
        const int p = Cobrado(a, QStringLiteral("1000"), QStringLiteral("1000"));
        TFDMLiquidacionPropABM m;
        Preparar(m, Propietario(a));
        // The company invoices VAT here, so the zero rate checked next can only come from choosing
        // the entity.
        QCOMPARE(m.GetPorcIva(), D("21"));
        m.SetRecaudadora(r);
        QCOMPARE(m.GetPorcIva(), Currency());
        m.AgregarPagoAlquiler(p);
        // GenerarLiquidacion is not called before: the save prepares the invoices itself when that
        // has not been done.
        const int id = m.AsentarLiquidacion();
        TConsulta q(QStringLiteral("SELECT numRecibo, porcIva, ivaHonorarios, idRecaudadora FROM PagosAlquilerPropEnc WHERE idLiquidacion = :l"));
        q.Bind(QStringLiteral("l"), id).Exec();
        QVERIFY(q.Next());
        // Null is compared first, since toString() turns a null into an empty text and toInt()
        // into 0, and either would hide it.
        QCOMPARE(q.Valor(0).isNull(), numero.isNull());
        if (!numero.isNull()) QCOMPARE(q.Valor(0).toString(), numero.toString());
        QCOMPARE(Currency::FromVariant(q.Valor(1)), Currency());
        QCOMPARE(Currency::FromVariant(q.Valor(2)), Currency());
        QCOMPARE(q.Valor(3).toInt(), r);
        const QVariant ahora = Escalar(QStringLiteral("SELECT numReciboProp FROM EntidadesRecaudadoras WHERE idRecaudadora = :r"),
                                       {{QStringLiteral("r"), r}});
        QCOMPARE(ahora.isNull(), despues.isNull());
        if (!despues.isNull()) QCOMPARE(ahora.toInt(), despues.toInt());
        QCOMPARE(ContadorProp().toInt(), 41);
        QCOMPARE(Escalar(QStringLiteral("SELECT idRecaudadora FROM LiquidacionesPropietarios WHERE idLiquidacion = :l"),
                         {{QStringLiteral("l"), id}}).toInt(),
                 r);
        // "Sin definir " goes back to the company's rate.
        m.SetRecaudadora(-1);
        QCOMPARE(m.GetPorcIva(), D("21"));
        Iva(false);
    }

    // Above a positive cap the rent goes to a complement line; a cap of 0 is no cap.
    void tope_data()
    {
        QTest::addColumn<QString>("renta");
        QTest::addColumn<QVariant>("tope");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("factura");
        QTest::addColumn<QString>("complemento");
        QTest::addColumn<QString>("facturable");
        // 120000 against a cap of 90000: 90000 is invoiced, 30000 goes to the complement and the
        // billable fee is 5 % of 90000 = 4500. Were the cap ignored it would be 6000, as in the
        // next case.
        QTest::newRow("above the cap") << "120000" << QVariant(QStringLiteral("90000")) << "" << "90000" << "30000" << "4500";
        QTest::newRow("cap 0 is no cap") << "120000" << QVariant(0) << "" << "120000" << "" << "6000";
        // The cap is measured against the rent alone: 5000 of expenses bring the invoice to 95000
        // and still cause no complement, and the fee stays at 5 % of 90000.
        QTest::newRow("at the cap, expenses on the invoice") << "90000" << QVariant(QStringLiteral("90000")) << "5000:D:0:1:" << "95000"
                                                             << "" << "4500";
        QTest::newRow("below the cap") << "80000" << QVariant(QStringLiteral("90000")) << "" << "80000" << "" << "4000";
    }
    void tope()
    {
        QFETCH(QString, renta);
        QFETCH(QVariant, tope);
        QFETCH(QString, linea);
        QFETCH(QString, factura);
        QFETCH(QString, complemento);
        QFETCH(QString, facturable);
        TBaseDePrueba base;
        const int a = ContratoDesdeEnero(renta, tope, QStringLiteral("T1"));
        Currency total = D(renta);
        // The first field of the line is its amount. It is added to the total collected so that
        // the payment and its lines agree: 90000 + 5000 = 95000.
        if (!linea.isEmpty()) total += D(linea.section(u':', 0, 0));
        const int p = Cobrado(a, renta, total.ToString());
        if (!linea.isEmpty()) Linea(p, linea);
        TFDMLiquidacionPropABM m;
        Preparar(m, Propietario(a));
        m.AgregarPagoAlquiler(p);
        m.GenerarLiquidacion();
        QCOMPARE(m.Facturas()[0].total, D(factura));
        QCOMPARE(m.Alquileres()[0].totalComisionFacturable, D(facturable));
        QCOMPARE(m.Complementos().size(), size_t(complemento.isEmpty() ? 0 : 1));
        if (!complemento.isEmpty()) {
            QCOMPARE(m.Ingresos().back().descripcion, QStringLiteral("Complemento  En San Martín 100"));
            QCOMPARE(m.Ingresos().back().monto, D(complemento));
        }
    }

    // Owner concepts: only those not applied yet, in the period, once, on
    // the first invoice that holds a rent of their contract.
    void conceptos()
    {
        TBaseDePrueba base;
        SerieProp(1, 41);
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0);
        const int enero = Cobrado(a, QStringLiteral("1000"), QStringLiteral("1000"));
        const int febrero = Cobrado(a, QStringLiteral("1000"), QStringLiteral("1000"),
                                    {{QStringLiteral("NroPago"), 2}, {QStringLiteral("NroMesPagado"), 2}});
        const int previo = Cobrado(a, QStringLiteral("1000"), QStringLiteral("1000"), {{QStringLiteral("NroPago"), 3}});
        TDMPagoAPropietario otro;
        // A third rent is paid out first through the owner payment engine, to have a real payment
        // id for the concept that counts as already applied.
        otro.AgregarPagoAlquiler(previo);
        TDMPagoAPropietario::TDatosPago d;
        d.idPropietario = Propietario(a);
        d.fecha = QDate(2024, 1, 20);
        d.mes = 1;
        d.anio = 2024;
        d.total = D("1000");
        const int pagoPrevio = otro.Guardar(d);
        const int aplicado = ConceptoProp(a, 1, 2024, QStringLiteral("-300"), QStringLiteral("Ya cobrado"), pagoPrevio);
        const int nuevo = ConceptoProp(a, 2, 2024, QStringLiteral("-200"), QStringLiteral("Pintura"));
        const int fuera = ConceptoProp(a, 3, 2024, QStringLiteral("-100"), QStringLiteral("Marzo"));
        TFDMLiquidacionPropABM m;
        // One rent per invoice gives January and February an invoice each. The period set next
        // covers both months, which lets the February concept in and leaves the March one out.
        Preparar(m, Propietario(a), 1);
        m.SetPeriodo({1, 2024, 2, 2024});
        m.AgregarPagosAlquiler({enero, febrero});
        m.GenerarLiquidacion();
        QCOMPARE(m.Deducciones().size(), size_t(1));
        QCOMPARE(m.Deducciones()[0].idConceptoProgramado, nuevo);
        // The concept is of February, yet it goes on invoice 1 with the January rent: the contract
        // decides and not the month. Hence 1000 - 200 = 800 there and an untouched 1000 on invoice
        // 2.
        QCOMPARE(m.Deducciones()[0].idFactura, 1);
        QCOMPARE(m.Ingresos()[0].monto, D("800"));
        QCOMPARE(m.Ingresos()[1].monto, D("1000"));
        const int id = m.AsentarLiquidacion();
        const auto aplicadoA = [](int concepto) {
            return Escalar(QStringLiteral("SELECT idPagoAplicado FROM ConceptosProgramadosPropietarios WHERE idConcepto = :c"),
                           {{QStringLiteral("c"), concepto}});
        };
        QCOMPARE(aplicadoA(aplicado).toInt(), pagoPrevio);
        QCOMPARE(aplicadoA(nuevo).toInt(), m.GetIdPagoPropDeFactura(id, 1));
        QVERIFY(aplicadoA(fuera).isNull());
        QCOMPARE(Escalar(QStringLiteral("SELECT mesPagadoHasta FROM PagosAlquilerPropEnc WHERE idLiquidacion = :l AND idFactura = 2"),
                         {{QStringLiteral("l"), id}}).toInt(),
                 2);
    }

    // Two settlements prepared at once with the same owner concept: the
    // second to save is refused whole, so the concept is charged once.
    void conceptoConcurrente()
    {
        TBaseDePrueba base;
        SerieProp(1, 41);
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0);
        const int p1 = Cobrado(a, QStringLiteral("1000"), QStringLiteral("1000"));
        const int p2 = Cobrado(a, QStringLiteral("1000"), QStringLiteral("1000"), {{QStringLiteral("NroPago"), 2}});
        const int concepto = ConceptoProp(a, 1, 2024, QStringLiteral("-250"), QStringLiteral("Pintura"));
        TFDMLiquidacionPropABM primera, segunda;
        Preparar(primera, Propietario(a));
        Preparar(segunda, Propietario(a));
        primera.AgregarPagoAlquiler(p1);
        segunda.AgregarPagoAlquiler(p2);
        // Both are generated before either is saved, so each holds the concept as still free. The
        // clash can only be found at the save, which has to look at the mark again.
        primera.GenerarLiquidacion();
        segunda.GenerarLiquidacion();
        QCOMPARE(segunda.Deducciones().size(), size_t(1));
        const int id = primera.AsentarLiquidacion();
        // Taken after the first save: the second has to leave the database as the first left it,
        // with the counter not moved and p2 still free to settle.
        const TFoto antes = Foto();
        try {
            segunda.AsentarLiquidacion();
            QFAIL("the concept was charged twice");
        } catch (const EZupel &e) {
            QCOMPARE(e.Mensaje(), QStringLiteral("Otro usuario ya aplicó el concepto \"Pintura\" a un pago al propietario."));
        }
        QVERIFY(Foto() == antes);
        QVERIFY(Marca(p2).isNull());
        QCOMPARE(Escalar(QStringLiteral("SELECT idPagoAplicado FROM ConceptosProgramadosPropietarios WHERE idConcepto = :c"),
                         {{QStringLiteral("c"), concepto}}).toInt(),
                 primera.GetIdPagoPropDeFactura(id, 1));
    }

    // Lines moved to the settlement's ticket: positive an income, negative an expense, none at 0.
    void trasladados_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("ingresos");
        QTest::addColumn<QString>("egresos");
        QTest::newRow("none") << "" << "Factura 1=1000.0000#1" << "Honorarios =60.0000";
        // -700 comes out as a positive expense of 700 ahead of the fees, and the invoice line
        // keeps its 1000. The fees are 6 % of 1000 = 60 in all three cases, so the moved line does
        // not enter the commission.
        QTest::newRow("-700") << "-700:D:0:0:" << "Factura 1=1000.0000#1"
                              << "Total Gastos trasladados de Factura 1=700.0000 | Honorarios =60.0000";
        QTest::newRow("2500") << "2500:D:0:0:" << "Factura 1=1000.0000#1 | Total Gastos trasladados de Factura 1=2500.0000#0"
                              << "Honorarios =60.0000";
    }
    void trasladados()
    {
        QFETCH(QString, linea);
        QFETCH(QString, ingresos);
        QFETCH(QString, egresos);
        TBaseDePrueba base;
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0);
        Currency total = D("1000");
        if (!linea.isEmpty()) total += D(linea.section(u':', 0, 0));
        const int p = Cobrado(a, QStringLiteral("1000"), total.ToString());
        if (!linea.isEmpty()) Linea(p, linea);
        TFDMLiquidacionPropABM m;
        Preparar(m, Propietario(a));
        m.AgregarPagoAlquiler(p);
        m.GenerarLiquidacion();
        QCOMPARE(Texto(Ingresos(m)), ingresos);
        QCOMPARE(TextoEgresos(m), egresos);
    }

    // A tenant payment of instalments 3 to 5 counts three months in both commissions.
    void rango()
    {
        TBaseDePrueba base;
        const int a = ContratoDesdeEnero(QStringLiteral("100000"), 0);
        // The rent is given for one month and the total for three. Instalments 3 to 5 make 5 - 3 +
        // 1 = 3 months, so the commissions are 3 x 5000 = 15000 and 3 x 6000 = 18000.
        const int p = Cobrado(a, QStringLiteral("100000"), QStringLiteral("300000"),
                              {{QStringLiteral("NroPago"), 3}, {QStringLiteral("NroPagoHasta"), 5}, {QStringLiteral("NroMesPagado"), 1},
                               {QStringLiteral("NroMesPagadoHasta"), 3},
                               {QStringLiteral("AnioPagadoHasta"), 2024}});
        TFDMLiquidacionPropABM m;
        Preparar(m, Propietario(a));
        m.AgregarPagoAlquiler(p);
        QCOMPARE(m.Alquileres()[0].meses, 3);
        QCOMPARE(m.Alquileres()[0].totalComisionFacturable, D("15000"));
        QCOMPARE(m.Alquileres()[0].totalComision, D("18000"));
        QCOMPARE(m.Alquileres()[0].periodo, QStringLiteral("Marzo ... Enero de 2024"));
    }

    // A guaranteed month is written as a tenant payment still owed, with its
    // lines whole; the credit used posts a debit; the contract's last month ends it.
    void garantizado_data()
    {
        QTest::addColumn<QString>("credito");
        QTest::addColumn<bool>("ultimoMes");
        QTest::newRow("no credit") << "0" << false;
        QTest::newRow("credit used") << "150" << false;
        QTest::newRow("the contract's last month") << "0" << true;
    }
    void garantizado()
    {
        QFETCH(QString, credito);
        QFETCH(bool, ultimoMes);
        TBaseDePrueba base;
        SerieProp(1, 41);
        // Gives the tenants' receipt series a known counter. The month is still owed and gets no
        // receipt number, so 1249 must be found again after the save.
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));
        // The contract begins in January 2024. With a duration of 2, February is its last month;
        // with 24 it goes on.
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0, {}, {{QStringLiteral("duracionContrato"), ultimoMes ? 2 : 24}});
        FixturaAlquiler::Gasto(a, QStringLiteral(":200::2"));
        TPagoGarantizado g = TPagoAlquilerABM::GenerarPagoGarantizado(a, 2024, 2, 2, QDate(2024, 2, 20));
        QVERIFY(!g.lineas.empty());
        // The credit is set before the month is handed over. The rent's amount in the settlement
        // is the total plus this credit, so what the tenant's account covers still reaches the
        // owner.
        g.saldoUsadoCtaCte = D(credito);
        const int movimientos = Contar(QStringLiteral("MovimientosCtaCte"));
        TFDMLiquidacionPropABM m;
        Preparar(m, Propietario(a));
        m.SetPeriodo({2, 2024, 0, 0});
        // No tenant payment exists yet, so the month gets a negative key that cannot collide with
        // a real id. The save inserts the payment and puts its id in the key's place, which is why
        // nuevo is read only afterwards.
        const int clave = m.AgregarAlquilerGarantizado(g);
        QVERIFY(clave < 0);
        QVERIFY(m.Alquileres()[0].esGarantizadoImpago);
        QCOMPARE(m.Alquileres()[0].monto, g.total + D(credito));
        QCOMPARE(m.GetEncabezadoGarantizado(clave).lineas.size(), g.lineas.size());
        const int id = m.AsentarLiquidacion();
        const int nuevo = m.Alquileres()[0].idPagoAlquiler;
        QVERIFY(nuevo > 0);
        TConsulta q(QStringLiteral("SELECT pagado, idPagoApropietario, numRecibo, total, saldoUsadoCtaCte, porcComisionFacturable "
                                   "FROM PagosAlquilerEnc WHERE idPago = :p"));
        q.Bind(QStringLiteral("p"), nuevo).Exec();
        QVERIFY(q.Next());
        // Owed by the tenant and settled with the owner at once: pagado is 0 while the mark
        // already names the owner payment.
        QCOMPARE(q.Valor(0).toInt(), 0);
        QCOMPARE(q.Valor(1).toInt(), m.GetIdPagoPropDeFactura(id, 1));
        QVERIFY(q.Valor(2).isNull());
        QCOMPARE(Currency::FromVariant(q.Valor(3)), g.total);
        QCOMPARE(Currency::FromVariant(q.Valor(4)), D(credito));
        QCOMPARE(Currency::FromVariant(q.Valor(5)), g.porcComisionFacturable);
        QCOMPARE(Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(), 1249);
        const TLineasPago escritas = FuncionesCobranzas::LineasDePago(nuevo);
        QCOMPARE(escritas.size(), g.lineas.size());
        // Compared in order with the lines handed over: the amount, the links to the expenses and
        // the three flags that say where a line goes and whether it earns commission.
        for (size_t i = 0; i < escritas.size(); ++i) {
            QCOMPARE(escritas[i].monto, g.lineas[i].monto);
            QCOMPARE(escritas[i].idGastoFijoGenerico, g.lineas[i].idGastoFijoGenerico);
            QCOMPARE(escritas[i].entregaPagoAlProp, g.lineas[i].entregaPagoAlProp);
            QCOMPARE(escritas[i].trasladaMontoAFactura, g.lineas[i].trasladaMontoAFactura);
            QCOMPARE(escritas[i].incluirEnComision, g.lineas[i].incluirEnComision);
            QCOMPARE(escritas[i].idGastoContrato, g.lineas[i].idGastoContrato);
        }
        // A credit of 0 posts no movement; 150 posts one, for the contract's account.
        const bool conCredito = D(credito) > Currency();
        QCOMPARE(Contar(QStringLiteral("MovimientosCtaCte")), movimientos + (conCredito ? 1 : 0));
        if (conCredito) {
            TConsulta mv(QStringLiteral("SELECT tipo, monto, idAlquiler FROM MovimientosCtaCte WHERE idPagoAlquiler = :p"));
            mv.Bind(QStringLiteral("p"), nuevo).Exec();
            QVERIFY(mv.Next());
            QCOMPARE(mv.Valor(0).toString(), QStringLiteral("S"));
            QCOMPARE(Currency::FromVariant(mv.Valor(1)), D(credito));
            QCOMPARE(mv.Valor(2).toInt(), a);
        }
        // In the last month the save also closes the contract and leaves its property in state 1;
        // otherwise the contract stays active and the property in state 3.
        QCOMPARE(Escalar(QStringLiteral("SELECT activo FROM Alquileres WHERE idAlquiler = :a"), {{QStringLiteral("a"), a}}).toInt(),
                 ultimoMes ? 0 : 1);
        QCOMPARE(Escalar(QStringLiteral("SELECT I.idEstado FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                        "WHERE A.idAlquiler = :a"), {{QStringLiteral("a"), a}}).toInt(),
                 ultimoMes ? 1 : 3);
    }

    // Any failure leaves every table and both counters as they were, and the
    // engine ready to save again; a rent another user paid out first is refused.
    void fallas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("expense lines table missing") << "egresos";
        QTest::newRow("paid out by another user") << "otro";
    }
    void fallas()
    {
        QFETCH(QString, caso);
        TBaseDePrueba base;
        SerieProp(1, 41);
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));
        const TEjemplo e = Ejemplo();
        const int ag = ContratoDesdeEnero(QStringLiteral("1000"), 0, QStringLiteral("G1"), {{QStringLiteral("duracionContrato"), 2}});
        DeDueno(ag, e.propietario);
        FixturaAlquiler::Gasto(ag, QStringLiteral(":200::2"));
        TPagoGarantizado g = TPagoAlquilerABM::GenerarPagoGarantizado(ag, 2024, 2, 2, QDate(2024, 2, 20));
        g.saldoUsadoCtaCte = D("150");
        TFDMLiquidacionPropABM m;
        AgregarEjemplo(m, e);
        // The period is widened to February because the guaranteed month is of February. That
        // month is added last, which is why the checks find it with back(). Four rents at two per
        // invoice still make two invoices.
        m.SetPeriodo({1, 2024, 2, 2024});
        m.AgregarAlquilerGarantizado(g);
        m.GenerarLiquidacion();
        // The typed lines can be added only to a generated settlement's lists; they give the save
        // lines that come from no rent, to be written or undone with the rest.
        m.AgregarIngreso(QStringLiteral("Reintegro"), D("10"));
        m.AgregarEgreso(QStringLiteral("Gastos bancarios"), D("5"));
        int primero = 0;
        if (caso == QLatin1String("otro")) {
            // Plays the other user: r2 is paid out through the other engine after this settlement
            // was generated, so the engine under test still holds it as owed. That payment takes
            // number 42.
            TDMPagoAPropietario otro;
            otro.AgregarPagoAlquiler(e.r2);
            TDMPagoAPropietario::TDatosPago d;
            d.idPropietario = e.propietario;
            d.fecha = QDate(2024, 2, 1);
            d.mes = 1;
            d.anio = 2024;
            d.total = D("80000");
            primero = otro.Guardar(d);
        } else {
            Prueba::Ejecutar(QStringLiteral("DROP TABLE EgresosLiquidacion;\n"));
        }
        // Taken after the other user's payment or the dropped table, so it holds what the failed
        // save must leave and not the state at the start.
        const TFoto antes = Foto();
        try {
            m.AsentarLiquidacion();
            QFAIL("the save went through");
        } catch (const EZupel &ex) {
            // The text is checked for the rent paid out first; for the dropped table any EZupel
            // will do.
            if (caso == QLatin1String("otro"))
                QCOMPARE(ex.Mensaje(), QStringLiteral("Otro usuario ya le pagó al propietario el alquiler del mes Enero de 2024."));
        }
        QVERIFY(Foto() == antes);
        // 42 is the other user's payment; in the other case the counter is back at 41. The mark of
        // r2 follows suit: the other payment's id, or null read as 0.
        QCOMPARE(ContadorProp().toInt(), caso == QLatin1String("otro") ? 42 : 41);
        QCOMPARE(Marca(e.r2).toInt(), primero);
        QCOMPARE(m.GetIdLiquidacion(), 0);
        // The guaranteed month has its negative key back. Had it kept the id of the undone insert,
        // the next save would point to a row that does not exist.
        QVERIFY(m.Alquileres().back().idPagoAlquiler < 0);
        if (caso == QLatin1String("otro")) return;

        // The table back, the same engine writes everything, with no number skipped.
        Prueba::Ejecutar(QStringLiteral("CREATE TABLE EgresosLiquidacion (idEgresoLiquidacion IDENTIDAD, idLiquidacion INTEGER NOT NULL "
                                        "REFERENCES LiquidacionesPropietarios(idLiquidacion), descripcion VARCHAR(150), monto NUMERIC(19,4));\n"));
        const int id = m.AsentarLiquidacion();
        QCOMPARE(m.GetIdLiquidacion(), id);
        // 41 to 43 with two invoices: the failed attempt gave back any number it had taken, so
        // invoice 1 gets 42.
        QCOMPARE(ContadorProp().toInt(), 43);
        QCOMPARE(Escalar(QStringLiteral("SELECT numRecibo FROM PagosAlquilerPropEnc WHERE idLiquidacion = :l AND idFactura = 1"),
                         {{QStringLiteral("l"), id}}).toString(),
                 QStringLiteral("0001-00000042"));
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM EgresosLiquidacion WHERE idLiquidacion = :l"), {{QStringLiteral("l"), id}}).toInt(),
                 int(m.Egresos().size()));
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT total FROM LiquidacionesPropietarios WHERE idLiquidacion = :l"),
                                               {{QStringLiteral("l"), id}})),
                 m.GetTotalACobrar());
        const int nuevo = m.Alquileres().back().idPagoAlquiler;
        QVERIFY(nuevo > 0);
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM MovimientosCtaCte WHERE idPagoAlquiler = :p"), {{QStringLiteral("p"), nuevo}}).toInt(),
                 1);
        QCOMPARE(Escalar(QStringLiteral("SELECT activo FROM Alquileres WHERE idAlquiler = :a"), {{QStringLiteral("a"), ag}}).toInt(), 0);
        QVERIFY(!Marca(e.r1).isNull());
        // Saved once: a second save is refused.
        QVERIFY_THROWS_EXCEPTION(EValidacion, m.AsentarLiquidacion());
    }

    // What cannot be saved is said, and nothing is written.
    void validacion()
    {
        TBaseDePrueba base;
        TFDMLiquidacionPropABM m;
        m.Inicializar(TModoLiquidacionPropABM::Alta, 0);
        // Generating needs rents; with none it raises instead of making an empty settlement.
        QVERIFY_THROWS_EXCEPTION(EZupel, m.GenerarLiquidacion());
        try {
            m.AsentarLiquidacion();
            QFAIL("saved without owner or rents");
        } catch (const EValidacion &e) {
            // Both problems are reported in one exception, in this order, so the user sees them
            // together.
            QCOMPARE(e.Lineas(), (QStringList{QStringLiteral("- Debe seleccionar el propietario."),
                                              QStringLiteral("- Debe seleccionar los alquileres pagos que desea liquidarle al propietario.")}));
        }
        QCOMPARE(Contar(QStringLiteral("LiquidacionesPropietarios")), 0);

        // Another owner's rent is refused; once generated, the rents stay as they are.
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0);
        const int otroDueno = ContratoDesdeEnero(QStringLiteral("1000"), 0);
        const int p = Cobrado(a, QStringLiteral("1000"), QStringLiteral("1000"));
        const int ajeno = Cobrado(otroDueno, QStringLiteral("1000"), QStringLiteral("1000"));
        Preparar(m, Propietario(a));
        // A refused rent is not added to the list, so the engine can go on with a valid one.
        QVERIFY_THROWS_EXCEPTION(EZupel, m.AgregarPagoAlquiler(ajeno));
        QVERIFY(!m.HayAlquileres());
        m.AgregarPagoAlquiler(p);
        m.GenerarLiquidacion();
        // A rent of the same owner, which would have been accepted before. It is refused because
        // the invoices are already made; removing a rent or changing the owner would also leave
        // them out of step.
        const int otro = Cobrado(a, QStringLiteral("1000"), QStringLiteral("1000"), {{QStringLiteral("NroPago"), 2}});
        QVERIFY_THROWS_EXCEPTION(EZupel, m.AgregarPagoAlquiler(otro));
        QVERIFY_THROWS_EXCEPTION(EZupel, m.EliminarAlquiler(0));
        QVERIFY_THROWS_EXCEPTION(EZupel, m.SetPropietario(Propietario(otroDueno)));
        QCOMPARE(m.Alquileres().size(), size_t(1));
        QCOMPARE(m.AlquileresDeFactura(1).size(), size_t(1));
    }

    // Lines and items edited after generating; an invoice's line stays.
    void lineas()
    {
        TBaseDePrueba base;
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0);
        const int p = Cobrado(a, QStringLiteral("1000"), QStringLiteral("1000"));
        TFDMLiquidacionPropABM m;
        Preparar(m, Propietario(a));
        m.AgregarPagoAlquiler(p);
        m.GenerarLiquidacion();
        const int item = m.AgregarDeduccion(QStringLiteral("Plomero"), 1, D("-150"));
        m.AgregarDeduccion(QStringLiteral("Reintegro"), 1, D("50"));
        // This call brings the invoice's line up to date and is made after each round of changes
        // to its items: 1000 - 150 + 50 = 900, and once the first item is gone 1000 + 50 = 1050.
        m.AplicarDeduccionesAFactura(1);
        QCOMPARE(m.Ingresos()[0].monto, D("900"));
        m.EliminarDeduccion(item);
        m.AplicarDeduccionesAFactura(1);
        QCOMPARE(m.Ingresos()[0].monto, D("1050"));
        QCOMPARE(m.CargarDeduccionesDeFactura(1).size(), size_t(1));
        m.AgregarIngreso(QStringLiteral("Reintegro de gastos"), D("40"));
        m.AgregarEgreso(QStringLiteral("Gastos bancarios"), D("15"));
        // 1050 + 40 = 1090 of income, against 60 of fees (6 % of 1000) and 15 of bank costs,
        // leaves 1015.
        QCOMPARE(m.GetIngresos(), D("1090"));
        QCOMPARE(m.GetEgresos(), D("75"));
        QCOMPARE(m.GetTotalACobrar(), D("1015"));
        try {
            m.EliminarIngreso(0);
            QFAIL("an invoice line was deleted");
        } catch (const EZupel &e) {
            QCOMPARE(e.Mensaje(), QStringLiteral("No puede eliminar una factura."));
        }
        // Position 0 holds the invoice in one list and the fees in the other, so 1 is the line
        // typed above in both. What remains is 1050 - 60 = 990.
        m.EliminarIngreso(1);
        m.EliminarEgreso(1);
        QCOMPARE(m.GetTotalACobrar(), D("990"));
        m.SetFechaFacturas(QDate(2024, 2, 9));
        QCOMPARE(m.Facturas()[0].fecha, QDate(2024, 2, 9));
    }

    // Manual detail: one invoice, the typed total and fees and the text (255 at most).
    void detalleManual()
    {
        TBaseDePrueba base;
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0);
        const int p1 = Cobrado(a, QStringLiteral("1000"), QStringLiteral("1000"));
        const int p2 = Cobrado(a, QStringLiteral("1000"), QStringLiteral("1000"), {{QStringLiteral("NroPago"), 2}});
        TFDMLiquidacionPropABM m;
        Preparar(m, Propietario(a), 1);
        // Set before generating: it makes one invoice for both rents although the limit is one per
        // invoice. The proposal is 2000 with 5 % of it, 100, as the invoice's fees.
        m.SetDetalleManual(true);
        m.AgregarPagosAlquiler({p1, p2});
        m.GenerarLiquidacion();
        QCOMPARE(m.Facturas().size(), size_t(1));
        QCOMPARE(m.GetTotalFactura(), D("2000"));
        QCOMPARE(m.GetHonorariosFactura(), D("100"));
        m.SetTextoDetalleLibre(QString(300, u'x'));
        QCOMPARE(m.GetTextoDetalleLibre().size(), 255);
        // Fees come first and the total second. The typed values replace the figured ones in the
        // invoice and in the settlement's lines alike: the fee line becomes 90, not the 6 % of
        // 2000 = 120.
        m.SetTotalesDetalleLibre(D("90"), D("1950"), 0, 0);
        QCOMPARE(m.Ingresos()[0].monto, D("1950"));
        QCOMPARE(m.Egresos()[0].monto, D("90"));
        const int id = m.AsentarLiquidacion();
        TConsulta q(QStringLiteral("SELECT total, honorariosInmo, detalleLibre, obs FROM PagosAlquilerPropEnc WHERE idLiquidacion = :l"));
        q.Bind(QStringLiteral("l"), id).Exec();
        QVERIFY(q.Next());
        QCOMPARE(Currency::FromVariant(q.Valor(0)), D("1950"));
        QCOMPARE(Currency::FromVariant(q.Valor(1)), D("90"));
        // detalleLibre is 1 here and null for an invoice made without manual detail; the text
        // itself goes to obs.
        QCOMPARE(q.Valor(2).toInt(), 1);
        QCOMPARE(q.Valor(3).toString(), QString(255, u'x'));
    }

    // The payments window's settlement of one payment: no window, no box;
    // inside the caller's transaction it goes when that one rolls back.
    // Added together (their payments, lines and contracts read at once) or
    // one by one, the same rents give the same settlement and the same owner
    // payment rows, to the cent: a rent with lines of every kind and an owner
    // concept, one above its cap, a month paid in part, two instalments in
    // dollars with late interest; and a rent of another owner is refused alike.
    void juntosYUnoPorUno()
    {
        TBaseDePrueba base;
        const int a1 = ContratoDesdeEnero(QStringLiteral("100000"), 0, QStringLiteral("J1"));
        const int a2 = ContratoDesdeEnero(QStringLiteral("120000"), QStringLiteral("90000"), QStringLiteral("J2"));
        // The contract starts on 16 January, so its first month is charged in part: 15000 of 30000
        // after discounts, plus a line of 3000, gives the 18000 collected.
        const int a3 = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 16)},
                                                  {QStringLiteral("fechaPrimerVto"), QDate(2024, 2, 10)},
                                                  {QStringLiteral("montoAlquiler"), QStringLiteral("30000")}},
                                                 QStringLiteral("J3"));
        const int a4 = ContratoDesdeEnero(QStringLiteral("50000"), 0, QStringLiteral("J4"), {{QStringLiteral("idMoneda"), 2}});
        const int ajeno = ContratoDesdeEnero(QStringLiteral("70000"), 0, QStringLiteral("J5"));
        const int propietario = Propietario(a1);
        for (int a : {a2, a3, a4}) DeDueno(a, propietario);
        // The four lines below add up to 6000, which is the difference between the rent and the
        // total.
        const int r1 = Cobrado(a1, QStringLiteral("100000"), QStringLiteral("106000"));
        for (const char *l : {"3000:D:0:0:", "1500:A:1:0:", "1000:H:0:1:", "500:B:0:0:"}) Linea(r1, QLatin1String(l));
        ConceptoProp(a1, 1, 2024, QStringLiteral("-500"), QStringLiteral("Arreglo"));
        const int r2 = Cobrado(a2, QStringLiteral("120000"), QStringLiteral("120000"));
        const int r3 = Cobrado(a3, QStringLiteral("30000"), QStringLiteral("18000"), {{QStringLiteral("montoAlquilerConDesctos"), QStringLiteral("15000")}});
        Linea(r3, QStringLiteral("3000:D:0:1:"));
        // Two instalments of 50000 and 700 of late interest make 100700, in currency 2.
        const int r4 = Cobrado(a4, QStringLiteral("50000"), QStringLiteral("100700"),
                               {{QStringLiteral("idMoneda"), 2}, {QStringLiteral("NroPagoHasta"), 2}, {QStringLiteral("NroMesPagadoHasta"), 2},
                                {QStringLiteral("AnioPagadoHasta"), 2024}, {QStringLiteral("montoMora"), QStringLiteral("700")}});
        const int r5 = Cobrado(ajeno, QStringLiteral("70000"), QStringLiteral("70000"));
        const QList<int> pagos{r1, r2, r3, r4};

        TFDMLiquidacionPropABM uno, juntos;
        Preparar(uno, propietario, 2);
        Preparar(juntos, propietario, 2);
        for (int p : pagos) uno.AgregarPagoAlquiler(p);
        juntos.AgregarPagoAlquiler(r1); // one already listed is not added again
        juntos.AgregarPagosAlquiler(pagos);
        uno.GenerarLiquidacion();
        juntos.GenerarLiquidacion();
        // Checked before the two are compared, to make sure the data reached these branches: one
        // rent above its cap and one concept. Two settlements equally without them would also
        // match.
        QCOMPARE(juntos.Complementos().size(), size_t(1));
        QCOMPARE(juntos.Deducciones().size(), size_t(1));
        QCOMPARE(Volcado(juntos), Volcado(uno));

        TDMPagoAPropietario pagoUno, pagoJuntos;
        for (int p : pagos) pagoUno.AgregarPagoAlquiler(p);
        pagoJuntos.AgregarAlquileresSeleccionados(pagos);
        QCOMPARE(Volcado(pagoJuntos), Volcado(pagoUno));

        TFDMLiquidacionPropABM otro;
        Preparar(otro, propietario);
        QString unoASolas, todos;
        try {
            otro.AgregarPagoAlquiler(r5);
        } catch (const EZupel &e) {
            unoASolas = e.Mensaje();
        }
        // Prepared again so that both attempts start from an empty list.
        Preparar(otro, propietario);
        try {
            otro.AgregarPagosAlquiler({r1, r5});
        } catch (const EZupel &e) {
            todos = e.Mensaje();
        }
        // Without this check two empty texts would be equal, and the test would pass if neither
        // attempt were refused.
        QVERIFY(!unoASolas.isEmpty());
        QCOMPARE(todos, unoASolas);
    }

    void liquidacionPrevia_data()
    {
        QTest::addColumn<bool>("deshacer");
        QTest::newRow("saved") << false;
        QTest::newRow("caller rolls back") << true;
    }
    void liquidacionPrevia()
    {
        QFETCH(bool, deshacer);
        TBaseDePrueba base;
        // Puts the settlement function in the registry the call below goes through; it has to run
        // before Registrados() is asked for it.
        RegistroPropietarios::Registrar();
        SerieProp(1, 41);
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0);
        const int p = Cobrado(a, QStringLiteral("1000"), QStringLiteral("1000"));
        TInicioLiquidacionPrevia inicio;
        inicio.idPropietario = Propietario(a);
        inicio.idPagoAlquiler = p;
        inicio.mes = 1;
        inicio.anio = 2024;
        inicio.fecha = QDate(2024, 2, 5);
        // Declared outside the block so that the answer can still be read after the transaction
        // has ended.
        std::optional<TRespuestaLiquidacionPrevia> r;
        {
            // The caller's transaction. Leaving the block without Confirmar() rolls it back, and
            // the settlement saved inside goes with it even though the call had returned a valid
            // id.
            TTransaccion t;
            r = AportesCobranzas::Registrados().liquidacionPrevia(inicio);
            if (!deshacer) t.Confirmar();
        }
        QVERIFY(r.has_value());
        QVERIFY(r->idLiquidacion > 0);
        const QVariantMap l{{QStringLiteral("l"), r->idLiquidacion}};
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM LiquidacionesPropietarios WHERE idLiquidacion = :l"), l).toInt(),
                 deshacer ? 0 : 1);
        QCOMPARE(ContadorProp().toInt(), deshacer ? 41 : 42);
        QCOMPARE(Marca(p).isNull(), deshacer);
        if (deshacer) return;
        QCOMPARE(Escalar(QStringLiteral("SELECT mesLiquidado FROM LiquidacionesPropietarios WHERE idLiquidacion = :l"), l).toInt(), 1);
        QCOMPARE(Escalar(QStringLiteral("SELECT numRecibo FROM PagosAlquilerPropEnc WHERE idLiquidacion = :l"), l).toString(),
                 QStringLiteral("0001-00000042"));
        // Paid out already: raised, nothing written.
        const int liquidaciones = Contar(QStringLiteral("LiquidacionesPropietarios"));
        // The same request again: its rent now has an owner payment, so it is refused.
        QVERIFY_THROWS_EXCEPTION(EZupel, AportesCobranzas::Registrados().liquidacionPrevia(inicio));
        QCOMPARE(Contar(QStringLiteral("LiquidacionesPropietarios")), liquidaciones);
    }
};

HALVORIN_PRUEBA(TstLiquidacionPropietario)
#include "tst_liquidacion_propietario.moc"
