// The owner payment engine: what each tenant payment gives the owner (the
// amount, the billable cap, the billable commission, the commission by the
// company's setting), the stored rows shown in a detail, and the save: one
// transaction with the owner receipt number, the guaranteed months written
// as tenant payments still owed, the marks, and nothing left behind when any
// part fails or another user paid the same rent out first.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "Carrera.h"
#include "../collections/FixturaCobranzas.h"
#include "base/Error.h"
#include "collections/rules/PagoAlquilerABM.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/HistorialRenegociaciones.h"
#include "owners/rules/DeudaPropietario.h"
#include "owners/rules/AlquileresNoPagosAprop.h"
#include "owners/rules/ImportePropietario.h"
#include "owners/rules/MDPagoAPropietario.h"
#include "db/DM.h"
#include "session/Globales.h"
#include <QMap>
#include <QSqlQuery>
#include <QTest>

using namespace FixturaCobranzas;

namespace {
// Amounts enter as text so that expected values such as 25.13 are exact Currency figures and never
// pass through a floating point literal.
Currency D(const QString &texto) { return Currency::Parse(texto); }

// A contract from 01/01/2024 (its first instalment has no days before the
// start) whose property type applies the billable cap when asked.
int ContratoDesdeEnero(const QString &renta, const QVariant &tope, bool tipoAplicaTope)
{
    // The flag belongs to the property type, so this changes every contract whose property is of
    // type 1, not just the one created below. A test that needs two contracts with different cap
    // rules cannot get them by calling this helper twice.
    EjecutarSQL(QStringLiteral("UPDATE TiposDeInmuebles SET aplicaTopeFacturableAlq = :t WHERE idTipo = 1"),
                {{QStringLiteral("t"), tipoAplicaTope ? 1 : 0}});
    // Starting on the 1st keeps the first month whole, so the expected figures need no
    // proportional part. Compare mesParcial, which starts on the 16th.
    return FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)},
                                      {QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)},
                                      {QStringLiteral("montoAlquiler"), renta},
                                      {QStringLiteral("topeFacturable"), tope}});
}

// A collected payment of the contract with the given columns (the rest: instalment 1, January 2024).
int Cobrado(int alquiler, const QVariantMap &columnas)
{
    // These defaults name instalment 1 and January separately. A test that collects a later month
    // must override both NroPago and NroMesPagado, as pendientes does, or the row keeps January as
    // its month.
    QVariantMap c{{QStringLiteral("fecha"), QDate(2024, 1, 10)}, {QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 1},
                  {QStringLiteral("AnioPagado"), 2024}, {QStringLiteral("idMoneda"), 1}};
    // Assigning through the key lets a caller's column replace a default or add a new one. Passing
    // NroPago 3 turns the 1 above into 3 and leaves the other defaults alone.
    for (auto it = columnas.begin(); it != columnas.end(); ++it) c[it.key()] = it.value();
    return Pago(alquiler, c);
}

// The header data of an owner payment for January 2024, dated 5 February. The total is taken as
// given, so the caller works it out from the rows and deductions it added: one rent of 1,000 with
// a deduction of 100 is passed as 900.
TDMPagoAPropietario::TDatosPago Datos(int propietario, Currency total)
{
    TDMPagoAPropietario::TDatosPago d;
    d.idPropietario = propietario;
    d.fecha = QDate(2024, 2, 5);
    d.mes = 1;
    d.anio = 2024;
    d.total = total;
    return d;
}
}

// Qt Test runs each slot once per row of the slot with the same name plus _data, or once when
// there is none. Slots that touch the database declare their own TBaseDePrueba first, and the
// fixtures then write into it, so contracts, series counters and dropped tables are set up again
// for each row. Q_OBJECT in a .cpp is why the .moc is included at the end.
class TstPagoPropietario : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots. The receipt series and the contracts these tests insert by
    // hand belong to company 1, so the session has to be in that company too.
    void initTestCase() { Sesion::UsuarioActual.idEmpresa = 1; }

    // Months and commissions of one collected row.
    void comisiones_data()
    {
        QTest::addColumn<int>("nroPagoHasta");
        QTest::addColumn<QString>("porcComisionInmo");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("facturable");
        QTest::addColumn<QString>("comisionA");
        QTest::addColumn<QString>("comisionOtra");
        // Three months at a rent of 100,000. Billable: 3 x (5 % of 100,000 + 200 of adjustment) =
        // 15,600. By the row's amount: 6 % of 300,000 + 200 = 18,200, the adjustment counted once.
        // By the rent times the months: 3 x (6,000 + 200) = 18,600, the adjustment counted in each
        // month.
        QTest::newRow("instalments 3-5") << 5 << "6" << "300000" << "15600" << "18200" << "18600";
        // The rate is rounded to four decimals before it is applied, with halves going to the even
        // digit: 0.03325 becomes 0.0332, so the commission is 3,320 + 200 = 3,520. The unrounded
        // rate would give 3,525.
        QTest::newRow("3.325 % held as 0.0332") << 0 << "3.325" << "100000" << "5200" << "3520" << "3520";
        // The other side of the same rounding: 0.03335 goes up to the even 0.0334, giving 3,340 +
        // 200 = 3,540. The two rows together tell halves to even from halves always up or always
        // down.
        QTest::newRow("3.335 % held as 0.0334") << 0 << "3.335" << "100000" << "5200" << "3540" << "3540";
    }
    void comisiones()
    {
        QFETCH(int, nroPagoHasta);
        QFETCH(QString, porcComisionInmo);
        QFETCH(QString, total);
        QFETCH(QString, facturable);
        QFETCH(QString, comisionA);
        QFETCH(QString, comisionOtra);
        TBaseDePrueba base;
        const int a = ContratoDesdeEnero(QStringLiteral("100000"), 0, false);
        // A 0 in the data table stands for a payment of a single instalment and is stored as a
        // null NroPagoHasta. With 5 the payment runs from instalment 3 to 5, both included.
        const int p = Cobrado(a, {{QStringLiteral("NroPago"), 3}, {QStringLiteral("NroPagoHasta"), nroPagoHasta ? QVariant(nroPagoHasta) : QVariant()},
                                  {QStringLiteral("montoAlquiler"), QStringLiteral("100000")},
                                  {QStringLiteral("montoAlquilerConDesctos"), QStringLiteral("100000")},
                                  {QStringLiteral("porcComisionFacturable"), QStringLiteral("5")},
                                  {QStringLiteral("porcComisionInmo"), porcComisionInmo},
                                  {QStringLiteral("ajusteComision"), QStringLiteral("200")},
                                  {QStringLiteral("total"), total}});
        TDMPagoAPropietario m;
        m.AgregarPagoAlquiler(p);
        // Both ends count, so 3 to 5 is 5 - 3 + 1 = 3 months. The billable commission and the
        // commission by rent multiply by this figure, so an error here would show in those checks
        // as well.
        QCOMPARE(m.Alquileres().at(0).mesesPagados, nroPagoHasta ? 3 : 1);
        QCOMPARE(m.Alquileres().at(0).totalComisionFacturable, D(facturable));
        // The "A" setting takes each row's amount, the other the rent times the months.
        QCOMPARE(m.GetTotalComision(QStringLiteral("A")), D(comisionA));
        QCOMPARE(m.GetTotalComision(QStringLiteral("R")), D(comisionOtra));
    }

    // The billable cap of a row (a cap of 0 is no cap).
    void tope_data()
    {
        QTest::addColumn<QString>("renta");
        QTest::addColumn<QString>("tope");
        QTest::addColumn<bool>("tipoAplica");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("facturable");
        // A line is written as amount, D or H, whether it was handed over paid, whether it goes to
        // the owner, and whether it enters the commission. Here 5,000 goes to the owner and 3,000
        // does not.
        const QStringList nt{QStringLiteral("5000:D:0:1:"), QStringLiteral("3000:D:0:0:")};
        // The tenant paid 120,000 + 5,000 + 3,000 = 128,000. The owner gets the rent up to the cap
        // plus only the line meant for him, 100,000 + 5,000 = 105,000, and the commission is 5 %
        // of the capped 100,000.
        QTest::newRow("N 8000, T 3000") << "120000" << "100000" << true << nt << "105000" << "5000";
        QTest::newRow("T 0") << "120000" << "100000" << true << QStringList{"8000:D:0:1:"} << "108000" << "5000";
        // The H line adds to what the owner gets, 100,000 + 8,000 + 1,500 = 109,500, and also to
        // the base of the commission: 5 % of 101,500 is 5,075. The D line of 8,000 leaves the
        // commission untouched.
        QTest::newRow("H to the invoice") << "120000" << "100000" << true << QStringList{"8000:D:0:1:", "1500:H:0:1:"} << "109500"
                                          << "5075";
        // The limit itself is not cut: a rent equal to the cap passes whole, and the next row
        // shows that a lower rent is not raised to it.
        QTest::newRow("rent at the cap") << "100000" << "100000" << true << QStringList{} << "100000" << "5000";
        QTest::newRow("rent below the cap") << "90000" << "100000" << true << QStringList{} << "90000" << "4500";
        QTest::newRow("cap 0 is no cap") << "120000" << "0" << true << QStringList{} << "120000" << "6000";
        // The contract has a cap of 100,000 that would bind, but its property type does not apply
        // caps, so the whole 120,000 is paid and 5 % of it, 6,000, is billed. Both the type's flag
        // and a cap other than 0 are needed.
        QTest::newRow("type without cap") << "120000" << "100000" << false << QStringList{} << "120000" << "6000";
    }
    void tope()
    {
        QFETCH(QString, renta);
        QFETCH(QString, tope);
        QFETCH(bool, tipoAplica);
        QFETCH(QStringList, lineas);
        QFETCH(QString, total);
        QFETCH(QString, facturable);
        TBaseDePrueba base;
        const int a = ContratoDesdeEnero(renta, tope, tipoAplica);
        Currency suma = D(renta);
        // The amount is the first field of the text. D and H lines are both added, so the
        // collected total agrees with the lines stored below and whatever the owner does not get
        // has to be taken off by the engine.
        for (const QString &l : lineas) suma += D(l.section(u':', 0, 0));
        const int p = Cobrado(a, {{QStringLiteral("montoAlquiler"), renta}, {QStringLiteral("montoAlquilerConDesctos"), renta},
                                  {QStringLiteral("porcComisionFacturable"), QStringLiteral("5")}, {QStringLiteral("total"), suma.ToVariant()}});
        // The lines must be stored before AgregarPagoAlquiler, which receives only the payment's
        // id and figures the row at that moment from what the database holds.
        for (const QString &l : lineas) Linea(p, l);
        TDMPagoAPropietario m;
        m.AgregarPagoAlquiler(p);
        QCOMPARE(m.Alquileres().at(0).total, D(total));
        QCOMPARE(m.Alquileres().at(0).totalComisionFacturable, D(facturable));
    }

    // Picked from the list or added one by one, a tenant payment gives the
    // owner the same amount, and so does the rule a settlement uses.
    void mismoImporte()
    {
        TBaseDePrueba base;
        const int a = ContratoDesdeEnero(QStringLiteral("80000"), 0, false);
        const int p = Cobrado(a, {{QStringLiteral("montoAlquiler"), QStringLiteral("80000")},
                                  {QStringLiteral("montoAlquilerConDesctos"), QStringLiteral("80000")},
                                  {QStringLiteral("total"), QStringLiteral("83000")}});
        // A line that does not go to the owner: all three ways of figuring the payment must bring
        // the 83,000 collected down to 80,000.
        Linea(p, QStringLiteral("3000:D:0:0:"));
        TDMPagoAPropietario uno, lista;
        uno.AgregarPagoAlquiler(p);
        // The same id is passed twice on purpose. A repeated payment must give one row, or the
        // owner would be paid the same rent twice.
        lista.AgregarAlquileresSeleccionados({p, p});
        QCOMPARE(lista.Alquileres().size(), size_t(1));
        QCOMPARE(uno.Alquileres().at(0).total, D("80000"));
        QCOMPARE(lista.Alquileres().at(0).total, D("80000"));
        TAlquiler alq;
        alq.Cargar(a);
        // The rule is called directly, with the payment described by hand instead of loaded by the
        // engine. The 3,000 line is not among the fields set here; only idPago ties this record to
        // it.
        ImportePropietario::TPagoCobrado c;
        c.idPago = p;
        c.nroPago = 1;
        c.total = D("83000");
        c.montoAlquiler = c.montoAlquilerConDesctos = D("80000");
        QCOMPARE(ImportePropietario::ImporteCobrado(c, alq), D("80000"));
    }

    // A first month from the 16th: the rent after discounts plus the
    // proportional part of a line not handed over.
    void mesParcial()
    {
        TBaseDePrueba base;
        // From 16 to 30 April there are 15 days of 30, so the first month is worth half: a rent of
        // 30,000 becomes the 15,000 stored below as the rent after discounts.
        const int a = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 4, 16)},
                                                 {QStringLiteral("fechaPrimerVto"), QDate(2024, 5, 10)},
                                                 {QStringLiteral("montoAlquiler"), QStringLiteral("30000")}});
        const int p = Cobrado(a, {{QStringLiteral("NroMesPagado"), 4}, {QStringLiteral("montoAlquiler"), QStringLiteral("30000")},
                                  {QStringLiteral("montoAlquilerConDesctos"), QStringLiteral("15000")},
                                  {QStringLiteral("total"), QStringLiteral("18000")}});
        Linea(p, QStringLiteral("3000:D:0:1:"));
        TDMPagoAPropietario m;
        m.AgregarPagoAlquiler(p);
        // The stored 15,000 is already proportional and is taken as it is, while the line of 3,000
        // is halved here: 15,000 + 1,500 = 16,500. Halving both would give 9,000, and halving
        // neither 18,000.
        QCOMPARE(m.Alquileres().at(0).total, D("16500"));
    }

    // A contract of 1,000 a month from 01/03/2024 (6 % commission, 2.5 %
    // billed), its months 1 to 3 collected, 2 and 3 stored with their rent
    // after discounts at 0 as an older payment window left them, then
    // renegotiated to 1,300. Once the schema steps run, on a database that
    // had not run the repair and on one that ran its earlier form (which
    // valued both months at the new 1,300), each month is valued at the
    // 1,000 it was collected at. By hand: the owner payment of month 2
    // offers 1,000.00 with fees of 2.5 % of it, 25.00, and pays 975.00; the
    // owner is owed each month less its 6 % commission, 3 x (1,000.00 -
    // 60.00) = 2,820.00.
    void renegociadoDespuesDeCobrar_data()
    {
        QTest::addColumn<bool>("reparacionAnterior");
        QTest::newRow("sin la reparación aplicada") << false;
        QTest::newRow("con la reparación anterior aplicada") << true;
    }
    void renegociadoDespuesDeCobrar()
    {
        QFETCH(bool, reparacionAnterior);
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 3, 1)}, {QStringLiteral("fechaPrimerVto"), QDate(2024, 3, 10)},
                                                 {QStringLiteral("duracionContrato"), 12}, {QStringLiteral("montoAlquiler"), QStringLiteral("1000")},
                                                 {QStringLiteral("porcComisionInmo"), QStringLiteral("6")},
                                                 {QStringLiteral("porcComisionFacturable"), QStringLiteral("2.5")}});
        QList<int> pagos;
        for (int n = 1; n <= 3; ++n) {
            // Month 1 is right from the start in both rows of the table. For months 2 and 3 the
            // 1,300 is written by hand to reproduce what the earlier repair left, and the 0 is the
            // state before any repair.
            const char *conDesctos = n == 1 ? "1000" : reparacionAnterior ? "1300" : "0";
            // The contract starts in March, so instalment n is month n + 2, collected on the 10th,
            // with the next due date one month later. The rent column keeps the 1,000 actually
            // charged in both cases; only the rent after discounts is wrong.
            pagos << Cobrado(a, {{QStringLiteral("NroPago"), n}, {QStringLiteral("NroMesPagado"), n + 2},
                                 {QStringLiteral("fecha"), QDate(2024, n + 2, 10)}, {QStringLiteral("fechaProxVto"), QDate(2024, n + 3, 10)},
                                 {QStringLiteral("montoAlquiler"), QStringLiteral("1000")},
                                 {QStringLiteral("montoAlquilerConDesctos"), QString::fromLatin1(conDesctos)},
                                 {QStringLiteral("total"), QStringLiteral("1000")}, {QStringLiteral("aCuenta"), QStringLiteral("1000")},
                                 {QStringLiteral("porcComisionInmo"), QStringLiteral("6")},
                                 {QStringLiteral("porcComisionFacturable"), QStringLiteral("2.5")}});
        }
        // The property is looked up through the contract, so this priced operation belongs to the
        // same property that is renegotiated next, at the terms in force before the change.
        EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo, "
                                   "porcComisionFacturable, idEmpresa) SELECT idInmueble, 1, '1000', 1, '6', '2.5', 1 FROM Alquileres "
                                   "WHERE idAlquiler = :a"),
                    {{QStringLiteral("a"), a}});
        TAlquiler contrato;
        contrato.Cargar(a);
        // The new rent is agreed on 20 May, after the third instalment was collected on the 10th.
        // The order matters: the schema steps below then run with the contract already at 1,300,
        // which is the value they must not give to months collected at 1,000.
        HistorialRenegociaciones::Renegociar(contrato, {QDate(2024, 5, 20), D("1300"), 1, D("6"), {}, D("2.5"), {}, QString()}, false);
        // Step 409 is skipped when its earlier form is taken as already run, because a database
        // does not run a step again. Step 412 runs in both cases and has to bring either starting
        // point to the same 1,000.
        if (!reparacionAnterior) AplicarPaso(409);
        AplicarPaso(412);
        // Month 1 is checked along with the others: a value that was already right must come
        // through the steps unchanged.
        for (int p : pagos)
            QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT montoAlquilerConDesctos FROM PagosAlquilerEnc WHERE idPago = :p"),
                                                   {{QStringLiteral("p"), p}})),
                     D("1000"));
        TDMPagoAPropietario m;
        // Position 1 is instalment 2, one of the two that were stored wrong. The figures that
        // follow depend on the value corrected by the steps, not on the contract's present rent.
        m.AgregarPagoAlquiler(pagos[1]);
        QCOMPARE(m.TotalAlquileres(), D("1000"));
        QCOMPARE(m.TotalComisionFacturable(), D("25"));
        QCOMPARE(m.APagar(m.TotalComisionFacturable()), D("975"));
        // The owner payment above is never saved, so month 2 has not been marked as paid out and
        // still counts among the three months owed.
        QCOMPARE(DeudaPropietario::DeudaTotal(a, QDate(2024, 6, 1)), D("2820"));
    }

    // A guaranteed contract of 1,000 a month from 01/01/2024, 1,240 from its
    // third instalment; the tenant paid the first. One owner payment of the
    // guaranteed months 2 and 3 pays the owner 1,000.00 + 1,240.00 =
    // 2,240.00, and each month is stored with its own rent: when the tenant
    // later settles month 3, the tenant is charged 1,240.00, and month 2
    // 1,000.00.
    void garantizadosConAjuste()
    {
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)}, {QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)},
                                                 {QStringLiteral("montoAlquiler"), QStringLiteral("1000")},
                                                 {QStringLiteral("AlquilerGarantizado"), 1}});
        // From instalment 3 to 24 the rent rises by 240, so instalment 2 stays at 1,000 and
        // instalment 3 is 1,240. The two guaranteed months fall on either side of the change,
        // which is what shows whether each keeps its own rent.
        FixturaAlquiler::Ajuste(a, QStringLiteral("3-24:240"));
        Cobrado(a, {{QStringLiteral("montoAlquiler"), QStringLiteral("1000")}, {QStringLiteral("montoAlquilerConDesctos"), QStringLiteral("1000")},
                    {QStringLiteral("total"), QStringLiteral("1000")}, {QStringLiteral("aCuenta"), QStringLiteral("1000")},
                    {QStringLiteral("fechaProxVto"), QDate(2024, 2, 10)}});
        TDMPagoAPropietario m;
        // The contract starts in January, so the month and the instalment have the same number and
        // n serves for both. The two months are generated before anything is saved, so the second
        // cannot lean on a stored row of the first.
        for (int n : {2, 3}) m.AgregarAlquilerGarantizado(TPagoAlquilerABM::GenerarPagoGarantizado(a, 2024, n, n, QDate(2024, 3, 20)));
        QCOMPARE(m.TotalAlquileres(), D("2240"));
        // Until this call the guaranteed months exist only in memory. Saving writes each one as a
        // tenant payment still owed, and the queries in the loop find those rows by instalment.
        m.Guardar(Datos(Propietario(a), m.TotalAlquileres()));
        const QMap<int, const char *> alquilerDeCuota{{2, "1000"}, {3, "1240"}};
        for (auto it = alquilerDeCuota.begin(); it != alquilerDeCuota.end(); ++it) {
            const int pago = Escalar(QStringLiteral("SELECT idPago FROM PagosAlquilerEnc WHERE idAlquiler = :a AND NroPago = :n"),
                                     {{QStringLiteral("a"), a}, {QStringLiteral("n"), it.key()}}).toInt();
            // The stored rent is checked apart from the amount charged later. A total of 2,240
            // split as 1,120 and 1,120 would pass the check on the owner payment and fail here.
            QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT montoAlquiler FROM PagosAlquilerEnc WHERE idPago = :p"),
                                                   {{QStringLiteral("p"), pago}})),
                     D(it.value()));
            // A new data module for each instalment, so nothing loaded while settling month 2 is
            // carried into month 3.
            TFDMPagoAlquiler dm;
            dm.GetAlquiler().Cargar(a);
            TPagoAlquilerABM p(dm);
            // Opens the stored month by its payment id, as when the tenant comes to settle it, on
            // the same date it was generated for. The charge must come out at that month's own
            // rent.
            p.Inicializar(TModoPagoAlquilerABM::AsentarGarantizado, pago, QDate(2024, 3, 20));
            QCOMPARE(p.TotalAPagar(), D(it.value()));
        }
    }

    // The rents an owner is paid out show their property's address whole,
    // number, floor and flat: in the list to choose from, in the payment's
    // rows and among the owner's contracts.
    void direccionEntera()
    {
        TBaseDePrueba base;
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0, false);
        // Number, floor and flat are all filled in, since a property without one of them could not
        // show that the part had been dropped from the text.
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET direccion = 'Calle 50', numero = '1020', piso = '3', dpto = 'B' "
                                   "WHERE idInmueble = (SELECT idInmueble FROM Alquileres WHERE idAlquiler = :a)"),
                    {{QStringLiteral("a"), a}});
        const int p = Cobrado(a, {{QStringLiteral("total"), QStringLiteral("1000")}});
        // Compared with endsWith, so the text that comes before the address is free to vary. The
        // three lists must all end in this same wording.
        const QString direccion = QStringLiteral(" En Calle 50 - Nro:1020 Piso:3 Dto:B");
        const auto pendientes = AlquileresNoPagosAprop::Listar(Propietario(a), -1);
        QCOMPARE(int(pendientes.size()), 1);
        QVERIFY2(pendientes.front().Inmueble.endsWith(direccion), qPrintable(pendientes.front().Inmueble));
        TDMPagoAPropietario m;
        m.AgregarPagoAlquiler(p);
        QVERIFY2(m.Alquileres().at(0).Inmueble.endsWith(direccion), qPrintable(m.Alquileres().at(0).Inmueble));
        // Here -1 puts no limit on the list in either filter, so the one contract must appear
        // whatever its currency or guarantee.
        const auto contratos = AlquileresDePropietario::Listar(Propietario(a), -1, -1);
        QCOMPARE(int(contratos.size()), 1);
        QVERIFY2(contratos.front().Inmueble.endsWith(direccion), qPrintable(contratos.front().Inmueble));
    }

    // A row's billable commission is a line in cents, halves away from zero,
    // whether the row is new or stored.
    void filaGuardada_data()
    {
        QTest::addColumn<QString>("renta");
        QTest::addColumn<QString>("mostrada");
        QTest::addColumn<QString>("nueva");
        // 2.5 % of 1,005 is 25.125, an exact half of a cent. Away from zero it is 25.13; halves to
        // even would give 25.12.
        QTest::newRow("1005") << "1005" << "25.13" << "25.13";
        // The negative amount tells away from zero from simply upwards: -25.125 must be -25.13,
        // while rounding up would give -25.12.
        QTest::newRow("-1005") << "-1005" << "-25.13" << "-25.13";
    }
    void filaGuardada()
    {
        QFETCH(QString, renta);
        QFETCH(QString, mostrada);
        QFETCH(QString, nueva);
        TBaseDePrueba base;
        SerieProp(1, 41);
        const int a = ContratoDesdeEnero(renta, 0, false);
        const int p = Cobrado(a, {{QStringLiteral("montoAlquiler"), renta}, {QStringLiteral("montoAlquilerConDesctos"), renta},
                                  {QStringLiteral("porcComisionFacturable"), QStringLiteral("2.5")}, {QStringLiteral("total"), renta}});
        TDMPagoAPropietario m;
        m.AgregarPagoAlquiler(p);
        QCOMPARE(m.Alquileres().at(0).totalComisionFacturable, D(nueva));
        const int id = m.Guardar(Datos(Propietario(a), m.TotalAlquileres()));
        // A second module reads the payment back, so the figures compared come from the database
        // and not from what m still holds in memory. The header is opened first and its rows after
        // it, both by the owner payment's id.
        TDMPagoAPropietario d;
        d.AbrirPago(id);
        d.AbrirAlquileres(id);
        QCOMPARE(d.Alquileres().at(0).totalComisionFacturable, D(mostrada));
        QCOMPARE(d.Encabezado().total, D(renta));
    }

    // The detail of a stored payment figures its rows again from the
    // payment's lines, so it shows the rows as they were paid: a partial
    // month, a rent above the cap in part, a line that enters the commission.
    void detalleRecalculado_data()
    {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QString>("tope");
        QTest::addColumn<QString>("conDesctos");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("filaTotal");
        QTest::addColumn<QString>("filaComision");
        // Half of April: the stored 15,000 plus half of the 3,000 line is 16,500. The line does
        // not enter the commission, so that is 5 % of 15,000, 750.
        QTest::newRow("partial month") << QDate(2024, 4, 16) << "0" << "15000" << "3000:D:0:1:" << "18000" << "16500" << "750";
        // The rent after discounts, 27,500, is cut to the cap of 25,000, and the 2,000 line is
        // added on top: 27,000. The commission is 5 % of the capped 25,000, 1,250. The 2,500 over
        // the cap goes into neither figure.
        QTest::newRow("above the cap, in part") << QDate(2024, 1, 1) << "25000" << "27500" << "2000:D:0:1:" << "29500" << "27000"
                                                << "1250";
        // The last field of the line is 1, so it enters the commission: 5 % of 30,000 + 2,000 is
        // 1,600 and not 1,500.
        QTest::newRow("line in the commission") << QDate(2024, 1, 1) << "0" << "30000" << "2000:D:0:1:1" << "32000" << "32000"
                                                << "1600";
    }
    void detalleRecalculado()
    {
        QFETCH(QDate, desde);
        QFETCH(QString, tope);
        QFETCH(QString, conDesctos);
        QFETCH(QString, linea);
        QFETCH(QString, total);
        QFETCH(QString, filaTotal);
        QFETCH(QString, filaComision);
        TBaseDePrueba base;
        SerieProp(1, 41);
        // Caps are switched on for the type in all three rows of the table. The two rows without a
        // cap depend on a cap of 0 meaning none.
        EjecutarSQL(QStringLiteral("UPDATE TiposDeInmuebles SET aplicaTopeFacturableAlq = 1 WHERE idTipo = 1"));
        // 24 days after 16 April is 10 May, the same dates as in mesParcial. From 1 January the
        // first due date falls on the 25th, and the month is whole.
        const int a = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), desde},
                                                 {QStringLiteral("fechaPrimerVto"), desde.addDays(24)},
                                                 {QStringLiteral("montoAlquiler"), QStringLiteral("30000")},
                                                 {QStringLiteral("topeFacturable"), tope}});
        const int p = Cobrado(a, {{QStringLiteral("NroMesPagado"), desde.month()}, {QStringLiteral("montoAlquiler"), QStringLiteral("30000")},
                                  {QStringLiteral("montoAlquilerConDesctos"), conDesctos},
                                  {QStringLiteral("porcComisionFacturable"), QStringLiteral("5")}, {QStringLiteral("total"), total}});
        Linea(p, linea);
        TDMPagoAPropietario m;
        m.AgregarPagoAlquiler(p);
        QCOMPARE(m.Alquileres().at(0).total, D(filaTotal));
        QCOMPARE(m.Alquileres().at(0).totalComisionFacturable, D(filaComision));
        const int id = m.Guardar(Datos(Propietario(a), m.TotalAlquileres()));
        TDMPagoAPropietario d;
        d.AbrirPago(id);
        d.AbrirAlquileres(id);
        // It has to come after both openings: it figures the loaded rows again from the tenant
        // payment's lines. The row's total and commission must match what m showed before saving,
        // while the header keeps the amount that was paid.
        d.RecalcularAlquileres();
        QCOMPARE(d.Alquileres().at(0).total, D(filaTotal));
        QCOMPARE(d.Alquileres().at(0).totalComisionFacturable, D(filaComision));
        QCOMPARE(d.Encabezado().total, D(filaTotal)); // the stored figure stays
    }

    // The number of the company's owner series.
    void numero_data()
    {
        QTest::addColumn<QVariant>("sucursal");
        QTest::addColumn<QVariant>("contador");
        QTest::addColumn<QVariant>("numero");
        QTest::addColumn<QVariant>("despues");
        // The counter holds the last number used: 41 gives receipt 42, and 42 is stored back. The
        // printed form pads the branch to four digits and the number to eight.
        QTest::newRow("branch 1, counter 41") << QVariant(1) << QVariant(41) << QVariant(QStringLiteral("0001-00000042")) << QVariant(42);
        // A series without a counter does not stop the payment: it is saved with no receipt
        // number, and the counter stays null instead of starting at 1.
        QTest::newRow("counter null") << QVariant(1) << QVariant() << QVariant() << QVariant();
    }
    void numero()
    {
        QFETCH(QVariant, sucursal);
        QFETCH(QVariant, contador);
        QFETCH(QVariant, numero);
        QFETCH(QVariant, despues);
        TBaseDePrueba base;
        SerieProp(sucursal, contador);
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0, false);
        const int p = Cobrado(a, {{QStringLiteral("total"), QStringLiteral("1000")}});
        TDMPagoAPropietario m;
        m.AbrirPago(0);
        m.AgregarPagoAlquiler(p);
        m.SetMoneda(1);
        // Deductions are entered as negative amounts, so the total passed to the save is 1,000 -
        // 100 = 900.
        m.AgregarDeduccion(QStringLiteral("Arreglo"), D("-100"));
        const int id = m.Guardar(Datos(Propietario(a), D("900")));
        const QVariantMap par{{QStringLiteral("id"), id}};
        const QVariant guardado = Escalar(QStringLiteral("SELECT numRecibo FROM PagosAlquilerPropEnc WHERE idPago = :id"), par);
        // Whether it is null is compared first, because a null turned into text or into a number
        // looks like an empty value or a 0. The value itself is only compared when one is
        // expected.
        QCOMPARE(guardado.isNull(), numero.isNull());
        if (!numero.isNull()) QCOMPARE(guardado.toString(), numero.toString());
        QCOMPARE(ContadorProp().isNull(), despues.isNull());
        if (!despues.isNull()) QCOMPARE(ContadorProp().toInt(), despues.toInt());
        // This mark on the tenant payment is what records the rent as paid out. It holds the id of
        // the owner payment, and later saves and the picker go by it.
        QCOMPARE(Escalar(QStringLiteral("SELECT idPagoApropietario FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), p}}).toInt(), id);
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerPropDet WHERE idPagoAlquilerProp = :id"), par).toInt(), 1);
    }

    // A guaranteed month is written as a tenant payment still owed, linked to
    // the owner payment, with no tenant number; removed before saving it
    // leaves nothing.
    void garantizado_data()
    {
        QTest::addColumn<bool>("quitar");
        QTest::newRow("saved") << false;
        QTest::newRow("removed before saving") << true;
    }
    void garantizado()
    {
        QFETCH(bool, quitar);
        TBaseDePrueba base;
        SerieProp(1, 41);
        // The tenant series is given a known counter so the test can show that writing a
        // guaranteed month does not use up a tenant receipt number: 1249 must still be there at
        // the end.
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0, false);
        const int cobrado = Cobrado(a, {{QStringLiteral("total"), QStringLiteral("1000")}});
        // An expense of 200 on instalment 2, the guaranteed one. The tenant owes it but the owner
        // does not receive it, so the month's total and the owner's amount differ.
        FixturaAlquiler::Gasto(a, QStringLiteral(":200::2"));
        TPagoGarantizado g = TPagoAlquilerABM::GenerarPagoGarantizado(a, 2024, 2, 2, QDate(2024, 2, 20));
        QVERIFY(!g.lineas.empty());
        // Counted after the guaranteed month has been generated, so the difference checked later
        // is only what the save adds.
        const int pagosAntes = Contar(QStringLiteral("PagosAlquilerEnc"));
        TDMPagoAPropietario m;
        m.AgregarPagoAlquiler(cobrado);
        m.AgregarAlquilerGarantizado(g);
        // A guaranteed month that is not saved yet has no row in the database and carries a
        // negative id, which cannot be mistaken for a real payment. The save replaces it with the
        // stored one.
        QVERIFY(m.Alquileres().at(1).idPago < 0);
        // A whole month keeps its rent; the contract expense's line has no
        // generic expense: the owner does not receive it.
        QCOMPARE(g.montoAlquilerConDesctos, g.montoAlquiler);
        QCOMPARE(m.Alquileres().at(1).total, g.total - D("200"));
        // Position 1 is the guaranteed month, added after the collected one. The collected rent
        // stays, so there is still a payment to save.
        if (quitar) m.EliminarAlquiler(1);
        const int id = m.Guardar(Datos(Propietario(a), m.TotalAlquileres()));
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), pagosAntes + (quitar ? 0 : 1));
        QCOMPARE(Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(), 1249);
        // The owner receipt is numbered 42 in both rows of the table, since the owner is paid with
        // or without the guaranteed month.
        QCOMPARE(ContadorProp().toInt(), 42);
        if (quitar) return;
        // The same row now has the id of the tenant payment just written, so the engine's rows
        // agree with the database after the save.
        const int nuevo = m.Alquileres().at(1).idPago;
        QVERIFY(nuevo > 0);
        TConsulta q(QStringLiteral("SELECT pagado, idPagoApropietario, numRecibo, total FROM PagosAlquilerEnc WHERE idPago = :p"));
        q.Bind(QStringLiteral("p"), nuevo).Exec();
        QVERIFY(q.Next());
        // Not paid, linked to the owner payment, and without a receipt number: the owner has been
        // paid for the month while the tenant still owes it.
        QCOMPARE(q.Valor(0).toInt(), 0);
        QCOMPARE(q.Valor(1).toInt(), id);
        QVERIFY(q.Valor(2).isNull());
        // The stored total is the whole debt of the tenant, the 200 of the expense included, and
        // not the smaller amount given to the owner.
        QCOMPARE(Currency::FromVariant(q.Valor(3)), g.total);
        const TLineasPago escritas = FuncionesCobranzas::LineasDePago(nuevo);
        // A failed QCOMPARE leaves the test, so the loop below can index both lists with the same
        // i.
        QCOMPARE(escritas.size(), g.lineas.size());
        for (size_t i = 0; i < escritas.size(); ++i) {
            QCOMPARE(escritas[i].monto, g.lineas[i].monto);
            QCOMPARE(escritas[i].idGastoFijoGenerico, g.lineas[i].idGastoFijoGenerico);
            QCOMPARE(escritas[i].entregaPagoAlProp, g.lineas[i].entregaPagoAlProp);
            QCOMPARE(escritas[i].incluirEnComision, g.lineas[i].incluirEnComision);
            QCOMPARE(escritas[i].idGastoContrato, g.lineas[i].idGastoContrato);
        }
    }

    // Any failure leaves every table and the counter as they were, and the
    // engine ready to save again; a rent another user paid out first is
    // refused, and one whose tenant payment another user deleted meanwhile
    // is refused saying so.
    void fallas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("items table missing") << "items";
        // The table is dropped after the rows have been loaded, so the engine gets as far as
        // writing and fails in the middle of the save, not before it.
        QTest::newRow("paid out by another user") << "otro";
        QTest::newRow("tenant payment deleted by another user") << "eliminado";
    }
    void fallas()
    {
        QFETCH(QString, caso);
        TBaseDePrueba base;
        SerieProp(1, 41);
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0, false);
        const int p = Cobrado(a, {{QStringLiteral("total"), QStringLiteral("1000")}});
        FixturaAlquiler::Gasto(a, QStringLiteral(":200::2"));
        const TPagoGarantizado g = TPagoAlquilerABM::GenerarPagoGarantizado(a, 2024, 2, 2, QDate(2024, 2, 20));
        TDMPagoAPropietario m;
        m.AgregarPagoAlquiler(p);
        // With a collected rent, a guaranteed month and a deduction, the save has to mark a row,
        // insert a tenant payment and write a detail. Each must be undone if another fails.
        m.AgregarAlquilerGarantizado(g);
        m.AgregarDeduccion(QStringLiteral("Arreglo"), D("-100"));
        int primero = 0;
        // The second module saves after m has loaded the same rent, so m works from a row that is
        // out of date. The save must look at the database again and not rely on what was loaded.
        if (caso == QLatin1String("otro")) {
            TDMPagoAPropietario otro;
            otro.AgregarPagoAlquiler(p);
            primero = otro.Guardar(Datos(Propietario(a), D("1000")));
        } else if (caso == QLatin1String("eliminado")) {
            EjecutarSQL(QStringLiteral("DELETE FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), p}});
        } else {
            QSqlQuery ddl(TDM::Conexion());
            QVERIFY(ddl.exec(QStringLiteral("DROP TABLE PagosAlquilerPropDet")));
        }
        // The counts are taken once the case has been set up. In the case of the other user they
        // already include his payment, which must survive the failed save.
        const int pagos = Contar(QStringLiteral("PagosAlquilerEnc")), encabezados = Contar(QStringLiteral("PagosAlquilerPropEnc"));
        const int contador = ContadorProp().toInt();
        try {
            // 1,000 of the collected rent, 1,000 of the guaranteed month without its 200 expense,
            // and 100 less for the deduction: 1,900.
            m.Guardar(Datos(Propietario(a), D("1900")));
            QFAIL("the save went through");
        } catch (const EZupel &e) {
            // The text is checked in the two cases caused by another user, where it has to name
            // the month and tell the user what happened. For the missing table it is enough that
            // an EZupel arrives.
            if (caso == QLatin1String("otro"))
                QCOMPARE(e.Mensaje(), QStringLiteral("Otro usuario ya le pagó al propietario el alquiler del mes Enero de 2024."));
            if (caso == QLatin1String("eliminado"))
                QCOMPARE(e.Mensaje(), QStringLiteral("Otro usuario eliminó el pago del inquilino del mes Enero de 2024: ese alquiler ya "
                                                     "no está cobrado y no se le paga al propietario. Cierre la ventana y vuelva a "
                                                     "abrirla para ver los alquileres cobrados."));
        }
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), pagos);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerPropEnc")), encabezados);
        QCOMPARE(ContadorProp().toInt(), contador);
        // In the case of the other user his own payment took number 42; in the rest no receipt was
        // issued and the counter stays at 41. A failed save must not leave a gap in the numbering.
        QCOMPARE(contador, caso == QLatin1String("otro") ? 42 : 41);
        // The mark is the first user's payment or nothing. When the tenant payment was deleted no
        // row is found, and that too reads as 0, the initial value of primero.
        QCOMPARE(Escalar(QStringLiteral("SELECT idPagoApropietario FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), p}}).toInt(),
                 primero);
        // The guaranteed month must be back to its temporary negative id. If it kept the id of the
        // row that was undone, a second attempt would take it for a stored payment that does not
        // exist.
        QVERIFY(m.Alquileres().at(1).idPago < 0);
        QCOMPARE(m.Garantizados().size(), size_t(1));
    }

    // Two users pay out the same collected rent at the same moment, each on
    // a connection of its own: the second reads that it was paid out, and the
    // rent, the owner payments and the receipt counter hold only the first.
    void mismoAlquilerALaVez()
    {
        TBaseDePrueba base;
        SerieProp(1, 41);
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0, false);
        const int p = Cobrado(a, {{QStringLiteral("total"), QStringLiteral("1000")}});
        // Both modules load the rent while it is still free, so neither can tell from its own rows
        // that the other is about to pay it.
        TDMPagoAPropietario uno, otro;
        uno.AgregarPagoAlquiler(p);
        otro.AgregarPagoAlquiler(p);
        const int encabezados = Contar(QStringLiteral("PagosAlquilerPropEnc"));
        int primero = 0;
        // The first action is the save that must win and the second the one that must be refused;
        // the text that comes back is the error of the second.
        const QString error = Carrera::SegundoUsuario([&] { primero = uno.Guardar(Datos(Propietario(a), D("1000"))); },
                                                      [&] { otro.Guardar(Datos(Propietario(a), D("1000"))); });
        QCOMPARE(error, QStringLiteral("Otro usuario ya le pagó al propietario el alquiler del mes Enero de 2024."));
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerPropEnc")), encabezados + 1);
        // One number was used, 41 to 42. A 43 would mean that the refused payment had also taken a
        // receipt.
        QCOMPARE(ContadorProp().toInt(), 42);
        QCOMPARE(Escalar(QStringLiteral("SELECT idPagoApropietario FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), p}}).toInt(),
                 primero);
    }

    // The picker lists what was collected and not paid out, in the currency asked.
    void pendientes_data()
    {
        QTest::addColumn<int>("moneda");
        QTest::addColumn<int>("listados");
        // Three instalments are collected and the third is paid out, which leaves the first in
        // currency 1 and the second in currency 2. Passing -1 sets no limit by currency.
        QTest::newRow("any currency") << -1 << 2;
        QTest::newRow("currency 2") << 2 << 1;
        QTest::newRow("currency 1") << 1 << 1;
    }
    void pendientes()
    {
        QFETCH(int, moneda);
        QFETCH(int, listados);
        TBaseDePrueba base;
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0, false);
        const int prop = Propietario(a);
        Cobrado(a, {{QStringLiteral("total"), QStringLiteral("1000")}});
        // The unified total adds the balance used from the account, 700 + 30 = 730. The amount for
        // the owner takes off the late fee, 700 - 50 = 650, and does not add the balance.
        const int dos = Cobrado(a, {{QStringLiteral("NroPago"), 2}, {QStringLiteral("NroMesPagado"), 2}, {QStringLiteral("idMoneda"), 2},
                                    {QStringLiteral("total"), QStringLiteral("700")}, {QStringLiteral("montoMora"), QStringLiteral("50")},
                                    {QStringLiteral("saldoUsadoCtaCte"), QStringLiteral("30")}});
        const int pagado = Cobrado(a, {{QStringLiteral("NroPago"), 3}, {QStringLiteral("NroMesPagado"), 3}, {QStringLiteral("total"), QStringLiteral("1000")}});
        // The third instalment is paid out through the engine and not by writing the mark by hand,
        // so the test also covers that what Guardar marks is what the picker leaves out.
        TDMPagoAPropietario m;
        m.AgregarPagoAlquiler(pagado);
        m.Guardar(Datos(prop, D("1000")));
        const auto lista = AlquileresNoPagosAprop::Listar(prop, moneda);
        QCOMPARE(int(lista.size()), listados);
        for (const auto &p : lista) {
            QVERIFY(p.idPagoAlquiler != pagado);
            // When only currency 1 is asked for, this payment is not in the list and its amounts
            // are not checked; the count above covers that row.
            if (p.idPagoAlquiler == dos) {
                QCOMPARE(p.TotalUnificado, D("730"));
                QCOMPARE(p.ApagarAProp, D("650"));
            }
        }
        // An owner id that has no contracts gives an empty list and not an error.
        QVERIFY(AlquileresNoPagosAprop::Listar(prop + 1000, -1).empty());
    }

    // Marked rows (or every row) must share one currency; it becomes the picker's.
    void marcar_data()
    {
        QTest::addColumn<QList<int>>("marcadas");
        QTest::addColumn<bool>("todos");
        QTest::addColumn<bool>("dosMonedas");
        QTest::addColumn<QStringList>("errores");
        QTest::addColumn<int>("moneda");
        const QString ninguno = QStringLiteral("- No ha seleccionado ningún alquiler."),
                      distinta = QStringLiteral("- No puede seleccionar alquileres con distinta moneda.");
        // With nothing marked and without asking for all, there is an error and the currency is
        // left at -1, the same value the picker takes as no limit.
        QTest::newRow("nothing marked") << QList<int>{} << false << false << QStringList{ninguno} << -1;
        QTest::newRow("two currencies marked") << QList<int>{0, 1} << false << true << QStringList{distinta} << -1;
        // The list holds two currencies, but only the marked rows are compared, so marking
        // position 1 alone is valid and gives its currency, 1.
        QTest::newRow("one marked") << QList<int>{1} << false << true << QStringList{} << 1;
        // Asking for all ignores the empty list of marks and compares every row, so here the mixed
        // currencies are an error.
        QTest::newRow("all over two currencies") << QList<int>{} << true << true << QStringList{distinta} << -1;
        QTest::newRow("all over one currency") << QList<int>{} << true << false << QStringList{} << 2;
    }
    void marcar()
    {
        QFETCH(QList<int>, marcadas);
        QFETCH(bool, todos);
        QFETCH(bool, dosMonedas);
        QFETCH(QStringList, errores);
        QFETCH(int, moneda);
        std::vector<TPagoNoPagadoAProp> lista(2);
        lista[0].idMoneda = 2;
        lista[1].idMoneda = dosMonedas ? 1 : 2;
        // Starts at 0, which no row of the table expects, so the -1 of the error cases can only
        // have been written by Validar.
        int elegida = 0;
        QCOMPARE(AlquileresNoPagosAprop::Validar(lista, marcadas, todos, elegida), errores);
        QCOMPARE(elegida, moneda);
    }

    // Texts for the instalments, months and years a payment covers, starting at instalment 3. The
    // later end is written first, as in "5 ... 3".
    void rangos_data()
    {
        QTest::addColumn<int>("hasta");
        QTest::addColumn<int>("mesDesde");
        QTest::addColumn<int>("anioDesde");
        QTest::addColumn<int>("mesHasta");
        QTest::addColumn<int>("anioHasta");
        QTest::addColumn<QStringList>("textos");
        // January to March of the same year: the months form a range, but the year is shown once
        // because both ends are equal.
        QTest::newRow("one year") << 5 << 1 << 2015 << 3 << 2015 << QStringList{"5 ... 3", "Marzo ... Enero", "2015"};
        // December 2014 to February 2015. The order follows the dates and not the month numbers,
        // so Febrero comes before Diciembre and 2015 before 2014.
        QTest::newRow("two years") << 5 << 12 << 2014 << 2 << 2015 << QStringList{"5 ... 3", "Febrero ... Diciembre", "2015 ... 2014"};
        // A 0 as the last instalment means a single payment. Its final month and year are also 0
        // and must not appear in the texts.
        QTest::newRow("one payment") << 0 << 1 << 2015 << 0 << 0 << QStringList{"3", "Enero", "2015"};
    }
    void rangos()
    {
        QFETCH(int, hasta);
        QFETCH(int, mesDesde);
        QFETCH(int, anioDesde);
        QFETCH(int, mesHasta);
        QFETCH(int, anioHasta);
        QFETCH(QStringList, textos);
        TPagoNoPagadoAProp p;
        p.nroPago = 3;
        p.nroPagoHasta = hasta;
        p.nroMesPagado = mesDesde;
        p.anioPagado = anioDesde;
        p.nroMesPagadoHasta = mesHasta;
        p.anioPagadoHasta = anioHasta;
        // Fills the three texts in the same record it reads the numbers from, so all the numbers
        // have to be set before the call.
        AlquileresNoPagosAprop::TextosDeRango(p);
        // The extra parentheses keep the commas inside the braces from being read as more
        // arguments of the macro.
        QCOMPARE((QStringList{p.nrosPago, p.mesesPago, p.aniosPago}), textos);
    }

    // The selection carries the instalment's cap and the lines handed over paid.
    void copia()
    {
        TBaseDePrueba base;
        // The type does not apply caps here, yet the selection must still carry the contract's
        // 800: it passes the figure on without deciding whether it binds.
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), QStringLiteral("800"), false);
        const int prop = Propietario(a);
        const int p = Cobrado(a, {{QStringLiteral("total"), QStringLiteral("1300")}});
        // The third field is 1 in this line and the next, so they count as handed over paid, 200 +
        // 100 = 300. The line of 50 has a 0 there and stays out of that sum.
        Linea(p, QStringLiteral("200:D:1::"));
        Linea(p, QStringLiteral("100:D:1::"));
        Linea(p, QStringLiteral("50:D:0::"));
        const auto lista = AlquileresNoPagosAprop::Listar(prop, -1);
        // Copiar takes positions in the list, while SeleccionarPago further down takes a payment
        // id. An id that is not in the list gives an empty selection.
        const auto sel = AlquileresNoPagosAprop::Copiar(lista, {0});
        QCOMPARE(sel.size(), size_t(1));
        QCOMPARE(sel[0].totalGastosEntregadosPagos, D("300"));
        QCOMPARE(sel[0].topeFacturable, D("800"));
        QCOMPARE(sel[0].monto, D("1300"));
        QCOMPARE(AlquileresNoPagosAprop::SeleccionarPago(lista, p).size(), size_t(1));
        QVERIFY(AlquileresNoPagosAprop::SeleccionarPago(lista, p + 99).empty());
    }

    // The contracts picker: active contracts of the owner, guaranteed only when asked.
    void contratos_data()
    {
        QTest::addColumn<int>("garantizado");
        QTest::addColumn<int>("listados");
        // Here -1 asks for every active contract, 1 for the guaranteed ones and 0 for the rest.
        QTest::newRow("all") << -1 << 2;
        QTest::newRow("guaranteed") << 1 << 1;
        QTest::newRow("not guaranteed") << 0 << 1;
    }
    void contratos()
    {
        QFETCH(int, garantizado);
        QFETCH(int, listados);
        TBaseDePrueba base;
        const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0, false);
        const int prop = Propietario(a);
        const int inmueble = FixturaAlquiler::Inmueble(prop, QStringLiteral("G1"), QStringLiteral("Belgrano 5"));
        // A null guarantee must count as not guaranteed. A plain comparison with 0 in SQL would
        // lose this contract, since null is equal to nothing.
        EjecutarSQL(QStringLiteral("UPDATE Alquileres SET AlquilerGarantizado = NULL WHERE idAlquiler = :a"), {{QStringLiteral("a"), a}});
        Insertar(QStringLiteral("INSERT INTO Alquileres (idInmueble, idInquilino, fecha, activo, AlquilerGarantizado, idMoneda, idEmpresa) "
                                "VALUES (:i, :q, '2024-03-01', 1, 1, 1, 1) RETURNING idAlquiler"),
                 {{QStringLiteral("i"), inmueble}, {QStringLiteral("q"), FixturaAlquiler::Persona(QStringLiteral("Otro"))}});
        // The same property with an earlier contract that is guaranteed but not active. No row of
        // the table may count it; if it were listed, "all" would give 3 and "guaranteed" 2.
        Insertar(QStringLiteral("INSERT INTO Alquileres (idInmueble, idInquilino, fecha, activo, AlquilerGarantizado, idMoneda, idEmpresa) "
                                "VALUES (:i, :q, '2023-03-01', 0, 1, 1, 1) RETURNING idAlquiler"),
                 {{QStringLiteral("i"), inmueble}, {QStringLiteral("q"), FixturaAlquiler::Persona(QStringLiteral("Viejo"))}});
        QCOMPARE(int(AlquileresDePropietario::Listar(prop, -1, garantizado).size()), listados);
        QVERIFY(AlquileresDePropietario::Listar(prop, 2, -1).empty());
    }

    // The checks made before a payment is saved: owner, rows and month. Each of the first three
    // cases breaks one condition and leaves the other two in order.
    void validacion_data()
    {
        QTest::addColumn<int>("propietario");
        QTest::addColumn<bool>("filas");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("lineas");
        const QString p = QStringLiteral("- Debe indicar el propietario."),
                      f = QStringLiteral("- Debe seleccionar los alquileres que le desea abonar al propietario."),
                      m = QStringLiteral("- Debe indicar el mes del pago.");
        QTest::newRow("no owner") << 0 << true << 1 << QStringList{p};
        QTest::newRow("no rows") << 1 << false << 1 << QStringList{f};
        QTest::newRow("no month") << 1 << true << 0 << QStringList{m};
        // The messages are gathered and returned together, in a fixed order, so the user sees
        // everything that is missing at once and not one error per attempt.
        QTest::newRow("all three") << 0 << false << 0 << QStringList{p, f, m};
        QTest::newRow("complete") << 1 << true << 12 << QStringList{};
    }
    void validacion()
    {
        QFETCH(int, propietario);
        QFETCH(bool, filas);
        QFETCH(int, mes);
        QFETCH(QStringList, lineas);
        TBaseDePrueba base;
        TDMPagoAPropietario m;
        // Without rows no contract is created either, since the check looks at the module's own
        // list, which starts empty.
        if (filas) {
            const int a = ContratoDesdeEnero(QStringLiteral("1000"), 0, false);
            m.AgregarPagoAlquiler(Cobrado(a, {{QStringLiteral("total"), QStringLiteral("1000")}}));
        }
        // Date, year and total are left as they come, so the complete case also shows that Validar
        // does not ask for them.
        TDMPagoAPropietario::TDatosPago d;
        d.idPropietario = propietario;
        d.mes = mes;
        QCOMPARE(m.Validar(d), lineas);
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstPagoPropietario)
#include "tst_pago_propietario.moc"
