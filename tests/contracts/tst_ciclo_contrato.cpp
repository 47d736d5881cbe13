// A contract after it is signed: renegotiation of its terms, rescission,
// cancellation, the change of its monthly days, and its alarms. Each case
// builds its own contract in one database shared by the suite.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaAlquileres.h"
#include "FixturaCicloContrato.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/FilasEnCache.h"
#include "contracts/rules/AlarmasDeAlquiler.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/CancelarContrato.h"
#include "contracts/rules/HistorialRenegociaciones.h"
#include "contracts/rules/RenegociacionABM.h"
#include "contracts/rules/RescisionesABM.h"
#include <QTest>
#include <memory>
#include <optional>

using namespace FixturaCiclo;
namespace H = HistorialRenegociaciones;

namespace {
// Parsing from text keeps the decimals exactly as written, so 12345.67 does not pass through a
// double on its way to a Currency.
Currency M(const QString &texto) { return Currency::Parse(texto); }
Currency Dinero(const QString &sql, int id) { return Currency::FromVariant(Valor(sql, id)); }

// Reads the contract afresh on each call, so calling it after an operation gives an object whose
// plain fields, such as activo or fechaCancelacion, show what was written.
TAlquiler Cargado(int id)
{
    TAlquiler a;
    a.Cargar(id);
    return a;
}

// Runs a save as a window does; the error text, empty when it saved.
template <class F> QString Error(F &&f)
{
    // Only EZupel becomes text. Another kind of exception leaves this helper and fails the running
    // case, so a programming error is not mistaken for a refused save.
    try {
        f();
    } catch (const EZupel &e) {
        return e.Mensaje();
    }
    return {};
}

// The terms of the contract row and of its property's rent operation, as text.
QString TerminosContrato(int id)
{
    // The columns are selected in the same order as in TerminosOperacion, so the two texts can be
    // compared with each other and with one expected string. Change the order in both or in
    // neither.
    TConsulta q(QStringLiteral("SELECT montoAlquiler, porcComisionInmo, ajusteComision, obsOperacion, topeFacturable, "
                               "porcComisionFacturable FROM Alquileres WHERE idAlquiler = :id"));
    q.Bind(QStringLiteral("id"), id).Exec();
    q.Next();
    // Amounts go through Currency to get one format with four decimals, so 60000 reads as
    // 60000.0000 whichever table it came from. The arg overload with several texts substitutes
    // them in one pass, so a percent sign in the remarks is not taken for a placeholder.
    return QStringLiteral("%1 %2 %3 %4 %5 %6").arg(Currency::FromVariant(q.Valor(0)).ToString(), Currency::FromVariant(q.Valor(1)).ToString(),
                                                   Currency::FromVariant(q.Valor(2)).ToString(), ComoTexto(q.Valor(3)),
                                                   Currency::FromVariant(q.Valor(4)).ToString(), Currency::FromVariant(q.Valor(5)).ToString());
}
QString TerminosOperacion(int idAlquiler)
{
    // The contract id is first turned into its property's id, because the operation hangs from the
    // property. Operation 1 is the rent one; without that condition another operation of the same
    // property could be read.
    TConsulta q(QStringLiteral("SELECT precio, porcComisionInmo, ajuste, obs, topeFacturable, porcComisionFacturable "
                               "FROM OperacionesDeInmueble WHERE idInmueble = :id AND idOperacion = 1"));
    q.Bind(QStringLiteral("id"), InmuebleDe(idAlquiler)).Exec();
    q.Next();
    return QStringLiteral("%1 %2 %3 %4 %5 %6").arg(Currency::FromVariant(q.Valor(0)).ToString(), Currency::FromVariant(q.Valor(1)).ToString(),
                                                   Currency::FromVariant(q.Valor(2)).ToString(), ComoTexto(q.Valor(3)),
                                                   Currency::FromVariant(q.Valor(4)).ToString(), Currency::FromVariant(q.Valor(5)).ToString());
}
}

// Qt Test runs each slot ending in _data first and then its namesake once per row. The names in
// QFETCH must match the columns added there, with the same types, or the case stops. Rows leave
// their contracts in the shared database, so checks look up their own ids instead of counting
// whole tables.
class TstCicloContrato : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    // Built once for the whole suite, before the first case; the fixtures called later work on
    // this database.
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    // Releases the database at the end of the run, without waiting for the test object's
    // destruction.
    void cleanupTestCase() { m_base.reset(); }
    // Qt Test calls this after each data row, also after a failed one, so a row cannot pass this
    // shared setting on to the next.
    void cleanup() { TipoConTope(false); }

    // ---- Renegotiation ----

    // The history's figures: the cap replaces the price only when it is
    // above 0 and below the price; a missing figure counts as 0.
    void montosHistorial_data()
    {
        // The figures travel as QVariant so that a row can bind a real NULL, which a text or
        // Currency column could not express.
        QTest::addColumn<QVariant>("precio");
        QTest::addColumn<QVariant>("tope");
        QTest::addColumn<QVariant>("ajuste");
        QTest::addColumn<QString>("totalComision");
        QTest::addColumn<QString>("totalAFacturar");
        // Worked with 5% commission and 50% billable: 50000 gives 2500 + 100 = 2600 and 25000 +
        // 100 = 25100. The adjustment is added to both totals here.
        QTest::newRow("sin tope") << QVariant("50000") << QVariant("0") << QVariant("100") << "2600.0000" << "25100.0000";
        // The cap changes only the billable side: 50% of 40000 is 20000, plus 100. The commission
        // still comes from the full 50000.
        QTest::newRow("tope menor al precio") << QVariant("50000") << QVariant("40000") << QVariant("100") << "2600.0000" << "20100.0000";
        QTest::newRow("precio igual al tope") << QVariant("40000") << QVariant("40000") << QVariant("100") << "2100.0000" << "20100.0000";
        QTest::newRow("tope mayor al precio") << QVariant("50000") << QVariant("60000") << QVariant("0") << "2500.0000" << "25000.0000";
        QTest::newRow("tope y ajuste nulos") << QVariant("50000") << QVariant() << QVariant() << "2500.0000" << "25000.0000";
        // The totals keep four decimals and are not rounded to cents: 5% of 12345.67 is 617.2835,
        // plus 0.01 gives 617.2935; 50% is 6172.8350, plus 0.01 gives 6172.8450.
        QTest::newRow("centavos") << QVariant("12345.67") << QVariant("0") << QVariant("0.01") << "617.2935" << "6172.8450";
    }
    void montosHistorial()
    {
        QFETCH(QVariant, precio);
        QFETCH(QVariant, tope);
        QFETCH(QVariant, ajuste);
        QFETCH(QString, totalComision);
        QFETCH(QString, totalAFacturar);
        const int id = FixturaAlquiler::Contrato();
        // The row is written directly, without going through Renegociar, so the case fixes the
        // stored figures itself and tests only what Historial computes from them.
        EjecutarSQL(QStringLiteral("INSERT INTO HistorialRenegociaciones (idAlquiler, fecha, precio, idMoneda, porcComisionInmo, "
                                   "porcComisionFacturable, topeFacturable, ajuste) VALUES (:id, :f, :p, 1, '5', '50', :t, :a)"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("f"), QDate(2024, 6, 30)}, {QStringLiteral("p"), precio},
                     {QStringLiteral("t"), tope}, {QStringLiteral("a"), ajuste}});
        // The contract is new, so its history holds just this row. Calling value(0) on an empty
        // list gives a default row, which fails the comparisons below instead of crashing.
        const auto filas = H::Historial(id);
        QCOMPARE(filas.value(0).moneda, QStringLiteral("Pesos"));
        QCOMPARE(filas.value(0).totalComision.ToString(), totalComision);
        QCOMPARE(filas.value(0).totalAFacturar.ToString(), totalAFacturar);
    }

    // The current terms: the cap line only for a type with the cap whose cap
    // of the next month is above 0 and below the rent.
    void terminosActuales_data()
    {
        QTest::addColumn<bool>("aplicaTope");
        QTest::addColumn<QString>("tope");
        // Written as months, increase and cap: 1-12:10000:30000 covers months 1 to 12, raises the
        // rent from 50000 to 60000 and sets a cap of 30000.
        QTest::addColumn<QString>("paso"); // a step over month 1 with its own cap
        QTest::addColumn<bool>("muestraTope");
        QTest::addColumn<QString>("aFacturar");
        // The contract has a cap of 40000, but its type does not use one, so 50% of the whole
        // 50000 is billable.
        QTest::newRow("tipo sin tope") << false << "40000" << "" << false << "25000.0000";
        QTest::newRow("tope del contrato") << true << "40000" << "" << true << "20000.0000";
        QTest::newRow("tope 0: todo el alquiler") << true << "0" << "" << false << "25000.0000";
        QTest::newRow("tope sobre el alquiler") << true << "60000" << "" << false << "25000.0000";
        // The step's cap replaces the contract's: 50% of 30000 is 15000, although the rent is now
        // 60000 and the contract says 40000.
        QTest::newRow("el paso sube el alquiler y fija tope") << true << "40000" << "1-12:10000:30000" << true << "15000.0000";
        // A cap of 0 in the step is a value of its own and does not fall back to the contract's
        // 40000, so 50% of the raised 60000 is billable.
        QTest::newRow("paso con tope 0 quita el tope") << true << "40000" << "1-12:10000:0" << false << "30000.0000";
    }
    void terminosActuales()
    {
        QFETCH(bool, aplicaTope);
        QFETCH(QString, tope);
        QFETCH(QString, paso);
        QFETCH(bool, muestraTope);
        QFETCH(QString, aFacturar);
        // The fixture's own defaults supply the rest of the terms used below: a rent of 50000 and
        // a commission of 5%.
        const int id = FixturaAlquiler::Contrato({{"topeFacturable", tope}, {"porcComisionFacturable", "50"}, {"ajusteComision", "100"}});
        if (!paso.isEmpty()) FixturaAlquiler::Ajuste(id, paso);
        const auto t = H::TerminosActuales(Cargado(id), aplicaTope);
        const Currency alquiler = paso.isEmpty() ? M("50000") : M("60000");
        QCOMPARE(t.montoAlquiler, alquiler);
        // The commission is taken on the full rent even when a cap applies: 50000 gives 2500 + 100
        // = 2600, and 60000 gives 3000 + 100 = 3100.
        QCOMPARE(t.totalComision, Currency::Porcentaje(alquiler, M("5")) + M("100"));
        QCOMPARE(t.muestraTope, muestraTope);
        // Unlike the history's total, this amount leaves the adjustment out: with 100 of
        // adjustment, 50% of 50000 stays at 25000.
        QCOMPARE(t.montoAFacturar.ToString(), aFacturar);
    }

    // The dialog's live figures add no adjustment to the billable amount, and
    // use the cap only while its fields are shown.
    void montosDialogo_data()
    {
        QTest::addColumn<QString>("tope");
        QTest::addColumn<bool>("conTope");
        QTest::addColumn<QString>("aFacturar");
        QTest::newRow("tope aplicado") << "40000" << true << "20000.0000";
        // The same cap of 40000 is passed in but must be ignored, giving 50% of 50000 instead of
        // 20000.
        QTest::newRow("campos de tope ocultos") << "40000" << false << "25000.0000";
        QTest::newRow("tope 0") << "0" << true << "25000.0000";
        QTest::newRow("precio igual al tope") << "50000" << true << "25000.0000";
    }
    void montosDialogo()
    {
        QFETCH(QString, tope);
        QFETCH(bool, conTope);
        QFETCH(QString, aFacturar);
        // The arguments are price, commission percentage, adjustment, billable percentage, cap and
        // whether the cap fields are shown. No contract is needed, as the figures come from the
        // arguments alone.
        const auto m = RenegociacionABM::Calcular(M("50000"), M("5"), M("100"), M("50"), M(tope), conTope);
        // The commission is reported twice, before the adjustment (2500) and after it (2600).
        QCOMPARE(m.montoComision, M("2500"));
        QCOMPARE(m.totalComision, M("2600"));
        QCOMPARE(m.montoAFacturar.ToString(), aFacturar);
    }

    // Each missing term adds its own line, in the order price, currency, commission, and an empty
    // list means the terms can be saved. A currency of 0 means none was chosen.
    void validarNegociacion_data()
    {
        QTest::addColumn<QString>("precio");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<QString>("comision");
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("completa") << "1" << 1 << "0.01" << QStringList();
        QTest::newRow("todo falta, en orden")
            << "0" << 0 << "0"
            << QStringList{"- Falta indicar el Precio de la operación.", "- Falta seleccionar la Moneda.",
                           "- Falta indicar la Comisión de la operación."};
        // A negative price gets the same message as a price of 0; the other terms are filled in,
        // so exactly one line is expected.
        QTest::newRow("precio negativo") << "-5" << 1 << "3" << QStringList{"- Falta indicar el Precio de la operación."};
    }
    void validarNegociacion()
    {
        QFETCH(QString, precio);
        QFETCH(int, moneda);
        QFETCH(QString, comision);
        QFETCH(QStringList, lineas);
        QCOMPARE(RenegociacionABM::Validar(M(precio), moneda, M(comision)), lineas);
    }

    // Contract, rent operation and history change together or not at all;
    // a type without the cap gets cap 0 whatever the dialog held.
    void renegociar_data()
    {
        QTest::addColumn<bool>("aplicaTope");
        // Chooses the failure to provoke: a write error on the operation's table, or a connection
        // that refuses writes. An empty text lets the save go through.
        QTest::addColumn<QString>("falla"); // "", "operacion", "lectura"
        QTest::addColumn<QString>("topeEscrito");
        QTest::newRow("tipo con tope") << true << "" << "45000.0000";
        // The negotiation carries a cap of 45000 in each row; this type must still store 0, in the
        // contract and in the operation alike.
        QTest::newRow("tipo sin tope escribe 0") << false << "" << "0.0000";
        QTest::newRow("falla al escribir la operación") << true << "operacion" << "";
        QTest::newRow("servidor de solo lectura") << true << "lectura" << "";
    }
    void renegociar()
    {
        QFETCH(bool, aplicaTope);
        QFETCH(QString, falla);
        QFETCH(QString, topeEscrito);
        const int id = FixturaAlquiler::Contrato({{"topeFacturable", "40000"}, {"porcComisionFacturable", "50"},
                                                  {"ajusteComision", "100"}, {"obsOperacion", "Original"}});
        // The operation row has to exist before the texts below are taken, since it is one of the
        // two places that the renegotiation rewrites.
        OperacionAlquiler(id);
        const QString contratoAntes = TerminosContrato(id), operacionAntes = TerminosOperacion(id);
        const TAlquiler a = Cargado(id);
        // Positional: date, price, currency, commission percentage, adjustment, billable
        // percentage, cap and remarks. The amounts all differ from the old terms, so a field left
        // unwritten shows up in the comparison.
        H::TNegociacion n{QDate(2024, 6, 30), M("60000"), 1, M("6"), M("200"), M("40"), M("45000"), QStringLiteral("Nueva")};
        QString error;
        {
            // The optionals build a failure only for the rows that ask for it. Leaving the block
            // ends it, so the checks that follow run under normal conditions.
            std::optional<TFallaAlModificar> f;
            std::optional<TSoloLectura> l;
            if (falla == u"operacion") f.emplace(QStringLiteral("OperacionesDeInmueble"));
            if (falla == u"lectura") l.emplace();
            error = Error([&] { H::Renegociar(a, n, aplicaTope); });
        }
        if (!falla.isEmpty()) {
            QVERIFY(!error.isEmpty());
            // The failing table is the operation's, yet the contract must also read as before:
            // this is what shows that the changes are undone as one.
            QCOMPARE(TerminosContrato(id), contratoAntes);
            QCOMPARE(TerminosOperacion(id), operacionAntes);
            QVERIFY(!a.FueRenegociado());
            return;
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString nuevos = QStringLiteral("60000.0000 6.0000 200.0000 Nueva %1 40.0000").arg(topeEscrito);
        QCOMPARE(TerminosContrato(id), nuevos);
        QCOMPARE(TerminosOperacion(id), nuevos);
        QVERIFY(a.FueRenegociado());
        // The history keeps the terms replaced, dated with the negotiation.
        const auto h = H::Historial(id).value(0);
        QCOMPARE(h.fecha, QDate(2024, 6, 30));
        // The fields are put in the order of TerminosOperacion, so the saved row can be compared
        // with the text taken before the change.
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6").arg(h.precio.ToString(), h.porcComision.ToString(), h.ajuste.ToString(), h.obs,
                                                         h.tope.ToString(), h.porcFacturable.ToString()),
                 operacionAntes);
        // Deleting the row leaves the new terms in force.
        H::EliminarNegociacion(h.idRenegociacion);
        // The object was loaded before the renegotiation and the deletion received only a row id,
        // so this answer has to come from the database, not from a value kept at loading.
        QVERIFY(!a.FueRenegociado());
        QCOMPARE(TerminosContrato(id), nuevos);
    }

    // The operation exists and the new terms are complete, so the refusal can only come from the
    // contract being inactive. The message must say that an active contract is required.
    void renegociarInactivo()
    {
        const int id = FixturaAlquiler::Contrato({{"activo", 0}});
        OperacionAlquiler(id);
        H::TNegociacion n{QDate(2024, 6, 30), M("60000"), 1, M("6"), M("0"), M("0"), M("0"), QString()};
        QVERIFY(Error([&] { H::Renegociar(Cargado(id), n, false); }).contains(QStringLiteral("contrato activo")));
    }

    // ---- Rescission ----

    void proponerNroPago_data()
    {
        QTest::addColumn<QDate>("rescision");
        QTest::addColumn<int>("nroPago");
        // The contract starts on 15/01/2024; months of 30.4375 days from 01/01/2024.
        QTest::newRow("171 días, 5.62 meses") << QDate(2024, 6, 20) << 6;
        // The proposal is the whole months elapsed plus 1. Here 30 days / 30.4375 = 0.99, which
        // truncates to 0 and gives 1; in the row above, 5.62 gives 5 + 1 = 6.
        QTest::newRow("31/01") << QDate(2024, 1, 31) << 1;
        QTest::newRow("01/02") << QDate(2024, 2, 1) << 2;
        // The average month explains the lag: 60 days / 30.4375 = 1.97, so 1 + 1 = 2, though March
        // is the third calendar month. The day before counts as 59 days and also gives 2.
        QTest::newRow("01/03 queda un mes atrás") << QDate(2024, 3, 1) << 2;
        // The distance is taken without its sign: 61 days back is 2.004 months, so 2 + 1 = 3.
        QTest::newRow("antes del inicio, sin signo") << QDate(2023, 11, 1) << 3;
        QTest::newRow("el mismo primer día") << QDate(2024, 1, 1) << 1;
    }
    void proponerNroPago()
    {
        QFETCH(QDate, rescision);
        QFETCH(int, nroPago);
        // The start is passed as the 15th, while the counts above begin on the 1st: the day of the
        // start date is dropped before measuring.
        QCOMPARE(RescisionesABM::ProponerNroPago(QDate(2024, 1, 15), rescision), nroPago);
    }

    // A number already paid would never end the contract: it needs a confirmation.
    void advertenciaNroPago_data()
    {
        // Each payment is written as month number or range, paid flag, period and next due date;
        // the last two stay empty here because the warning depends only on the numbers paid.
        QTest::addColumn<QStringList>("pagos");
        QTest::addColumn<int>("nroPago");
        QTest::addColumn<bool>("advierte");
        QTest::newRow("sin pagos") << QStringList() << 1 << false;
        // A range counts up to its end: 3-5 makes 5 the last paid number, so 5 still warns and 6,
        // two rows below, does not.
        QTest::newRow("el último pago del rango") << QStringList{"1:1::", "2:1::", "3-5:1::"} << 5 << true;
        QTest::newRow("uno ya pagado") << QStringList{"1:1::", "2:1::"} << 1 << true;
        QTest::newRow("el siguiente") << QStringList{"1:1::", "2:1::", "3-5:1::"} << 6 << false;
        // The row exists with its paid flag at 0, so number 1 is still open and may end the
        // contract.
        QTest::newRow("un mes garantizado sin pagar no cuenta") << QStringList{"1:0::"} << 1 << false;
    }
    void advertenciaNroPago()
    {
        QFETCH(QStringList, pagos);
        QFETCH(int, nroPago);
        QFETCH(bool, advierte);
        const int id = FixturaAlquiler::Contrato();
        for (const QString &p : pagos) FixturaAlquiler::Pago(id, p);
        const QString aviso = RescisionesABM::AdvertenciaNroPago(Cargado(id), nroPago);
        QCOMPARE(!aviso.isEmpty(), advierte);
        if (advierte) QVERIFY(aviso.startsWith(QStringLiteral("ATENCIÓN!")));
    }

    // Header and charges in one transaction; one rescission per contract.
    void rescindir_data()
    {
        QTest::addColumn<bool>("lectura");
        QTest::newRow("servidor principal") << false;
        QTest::newRow("servidor de solo lectura") << true;
    }
    void rescindir()
    {
        QFETCH(bool, lectura);
        const int id = FixturaAlquiler::Contrato();
        const TAlquiler a = Cargado(id);
        RescisionesABM::TRescision r;
        r.fecha = QDate(2024, 6, 20);
        r.motivo = QStringLiteral("Traslado laboral");
        r.nroPago = 6;
        r.cargos = {{QStringLiteral("Pintura"), M("15000")}, {QStringLiteral("Limpieza"), M("5000.50")}};
        QString error;
        {
            std::optional<TSoloLectura> l;
            if (lectura) l.emplace();
            error = Error([&] { RescisionesABM::Guardar(a, r); });
        }
        if (lectura) {
            QVERIFY(!error.isEmpty());
            // -1 stands for no rescission. The header must not survive a refused save.
            QCOMPARE(a.GetIdRescision(), -1);
            return;
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const auto guardada = RescisionesABM::Cargar(id);
        QCOMPARE(guardada.idRescision, a.GetIdRescision());
        QCOMPARE(guardada.fecha, QDate(2024, 6, 20));
        QCOMPARE(guardada.motivo, QStringLiteral("Traslado laboral"));
        QCOMPARE(a.GetNroPagoRescision(), 6);
        // Pintura was entered first but Limpieza comes back first, so callers cannot rely on the
        // order of entry.
        QCOMPARE(guardada.cargos.value(0).descripcion, QStringLiteral("Limpieza"));
        QCOMPARE(RescisionesABM::Total(guardada.cargos), M("20000.50"));
        // A second one is refused with words, and the first stays as it was.
        r.nroPago = 9;
        QCOMPARE(Error([&] { RescisionesABM::Guardar(a, r); }), QStringLiteral("El contrato ya tiene una rescisión registrada."));
        QCOMPARE(a.GetNroPagoRescision(), 6);

        // Cancelling it removes the charges and the header, and only this
        // contract's; a new one may then be recorded.
        const int otro = FixturaAlquiler::Contrato();
        // The reused record now carries number 9 and the same two charges. This second contract
        // shows whether the deletion below reaches beyond its own.
        RescisionesABM::Guardar(Cargado(otro), r);
        RescisionesABM::Eliminar(id);
        QCOMPARE(RescisionesABM::Cargar(id).idRescision, -1);
        QCOMPARE(a.GetIdRescision(), -1);
        QCOMPARE(RescisionesABM::Cargar(otro).cargos.size(), 2);
        // The empty text means it saved: a cancelled rescission no longer blocks a new one.
        QCOMPARE(Error([&] { RescisionesABM::Guardar(a, r); }), QString());
    }

    // ---- Due day and first late-fee day ----

    void diasDelContrato_data()
    {
        QTest::addColumn<QStringList>("pagos");
        QTest::addColumn<int>("dia");
        QTest::addColumn<bool>("lectura");
        QTest::addColumn<QString>("error");      // part of the message; empty: saved
        QTest::addColumn<QStringList>("proxVtos"); // the payments' next due dates afterwards
        QTest::newRow("sin pagos: solo el día") << QStringList() << 15 << false << "" << QStringList();
        // Only the latest payment's next due date is still pending, so 10 March becomes 15 March,
        // while the first payment's 10 February stays as history.
        QTest::newRow("el pago pendiente sigue al nuevo día")
            << QStringList{"1:1:1/2024:2024-02-10", "2:1:2/2024:2024-03-10"} << 15 << false << ""
            << QStringList{"2024-02-10", "2024-03-15"};
        // The pending date falls in February 2024, which has 29 days. The change is refused as a
        // whole instead of moving the date to the 29th or into March.
        QTest::newRow("día 30 con vencimiento en febrero")
            << QStringList{"1:1:1/2024:2024-02-10"} << 30 << false << "no existe en febrero de 2024" << QStringList{"2024-02-10"};
        // With two payments sharing the latest due date there is no single pending one to move, so
        // nothing is changed.
        QTest::newRow("dos pagos con el mismo vencimiento")
            << QStringList{"1:1:1/2024:2024-02-10", "2:1:1/2024:2024-02-10"} << 15 << false << "Hay 2 pagos"
            << QStringList{"2024-02-10", "2024-02-10"};
        QTest::newRow("servidor de solo lectura") << QStringList{"1:1:1/2024:2024-02-10"} << 15 << true << "read" << QStringList{"2024-02-10"};
        // Day 31 is refused by range even without payments, unlike 30, which fails above only
        // because of February.
        QTest::newRow("día 31") << QStringList() << 31 << false << "entre 1 y 30" << QStringList();
    }
    void diasDelContrato()
    {
        QFETCH(QStringList, pagos);
        QFETCH(int, dia);
        QFETCH(bool, lectura);
        QFETCH(QString, error);
        QFETCH(QStringList, proxVtos);
        // The late-fee day starts at 3 and the due day at the fixture's 10, so both differ from
        // the new values and a partial save would be noticed.
        const int id = FixturaAlquiler::Contrato({{"diaInicialCalculoMora", 3}});
        QList<int> idPagos;
        for (const QString &p : pagos) idPagos << FixturaAlquiler::Pago(id, p);
        QString mensaje;
        {
            std::optional<TSoloLectura> l;
            if (lectura) l.emplace();
            mensaje = Error([&] { ModificarDiasDelContrato(Cargado(id), dia, 5); });
        }
        if (error.isEmpty()) QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        else QVERIFY2(mensaje.contains(error, Qt::CaseInsensitive), qPrintable(mensaje));
        const bool guardo = error.isEmpty();
        // Both days are checked in refused rows too: they must still be 10 and 3, not just one of
        // them.
        QCOMPARE(Valor(QStringLiteral("SELECT diaVto FROM Alquileres WHERE idAlquiler = :id"), id).toInt(), guardo ? dia : 10);
        QCOMPARE(Valor(QStringLiteral("SELECT diaInicialCalculoMora FROM Alquileres WHERE idAlquiler = :id"), id).toInt(), guardo ? 5 : 3);
        // The first due date of the contract is never moved.
        QCOMPARE(ComoFecha(Valor(QStringLiteral("SELECT fechaPrimerVto FROM Alquileres WHERE idAlquiler = :id"), id)), QDate(2024, 1, 10));
        QStringList vtos;
        for (int p : idPagos)
            vtos << ComoFecha(Valor(QStringLiteral("SELECT fechaProxVto FROM PagosAlquilerEnc WHERE idPago = :id"), p)).toString(Qt::ISODate);
        QCOMPARE(vtos, proxVtos);
    }

    // ---- Cancellation ----

    void cancelar_data()
    {
        QTest::addColumn<int>("largoMotivo");
        QTest::addColumn<bool>("lectura");
        QTest::addColumn<bool>("guarda");
        // The boundary of the reason's length: 50 characters are stored whole, and 51 are refused
        // rather than cut.
        QTest::newRow("motivo de 50") << 50 << false << true;
        QTest::newRow("motivo de 51") << 51 << false << false;
        QTest::newRow("servidor de solo lectura") << 10 << true << false;
    }
    void cancelar()
    {
        QFETCH(int, largoMotivo);
        QFETCH(bool, lectura);
        QFETCH(bool, guarda);
        const int id = FixturaAlquiler::Contrato();
        const QString motivo(largoMotivo, u'm');
        QString error;
        {
            std::optional<TSoloLectura> l;
            if (lectura) l.emplace();
            error = Error([&] { CancelarContrato::Cancelar(id, QDate(2024, 5, 31), motivo); });
        }
        QCOMPARE(error.isEmpty(), guarda);
        const TAlquiler a = Cargado(id);
        QCOMPARE(a.EstaCancelado(), guarda);
        QCOMPARE(a.activo, !guarda);
        // The property moves from state 3 to state 1 along with the cancellation. A refused one
        // must leave it in 3, or the property would disagree with a contract still active.
        QCOMPARE(Valor(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), a.Inmueble.idInmueble).toInt(),
                 guarda ? 1 : 3);
        if (!guarda) return;
        QCOMPARE(a.fechaCancelacion, QDate(2024, 5, 31));
        QCOMPARE(ComoTexto(Valor(QStringLiteral("SELECT motivoCancelacion FROM Alquileres WHERE idAlquiler = :id"), id)), motivo);
        // The ended contract keeps the owner and property as they were.
        EjecutarSQL(QStringLiteral("UPDATE Personas SET Nombre = 'Otro dueño' WHERE idPersona = :id"),
                    {{QStringLiteral("id"), a.Inmueble.idPropietario}});
        // The person was renamed after the cancellation, so getting the old name proves that the
        // contract reads its own copy and not the current row.
        QCOMPARE(Cargado(id).GetNombrePropietario(), QStringLiteral("Dueño"));
        QCOMPARE(Cargado(id).GetDescripcionInmueble(), a.Inmueble.GetDescripcionInterna());
    }

    // ---- Alarms ----

    // Deactivating writes the other pending changes too; only active alarms
    // come back at payment time.
    void desactivarAlarma()
    {
        const int id = FixturaAlquiler::Contrato();
        const int tipo = TipoAlarma(QStringLiteral("Deuda de expensas"));
        const int primera = Alarma(id, tipo, QStringLiteral("Pedir comprobante"), true);
        Alarma(id, tipo, QStringLiteral("Llamar al garante"), true);
        TFilasEnCache filas;
        // The cache is configured before it is loaded. The last argument of Cargar chooses between
        // all alarms (false) and active ones only (true).
        AlarmasDeAlquiler::Configurar(filas);
        AlarmasDeAlquiler::Cargar(filas, id, false);
        // Row 1 is the second alarm created. This edit stays in the cache until something applies
        // it.
        filas.Modificar(1, {{QStringLiteral("descripcion"), QStringLiteral("Llamar al garante el lunes")}});
        filas.Agregar(AlarmasDeAlquiler::Fila(id, tipo, QStringLiteral("Deuda de expensas"), QStringLiteral("Nueva"), false));
        QVERIFY(AlarmasDeAlquiler::EstaActiva(filas, 0));
        // Deactivating row 0 sends the whole cache, so the edit of row 1 and the added row are
        // saved too, and no pending changes remain.
        AlarmasDeAlquiler::Desactivar(filas, 0);
        QVERIFY(!filas.HayCambios());
        QCOMPARE(Valor(QStringLiteral("SELECT activa FROM AlarmasDeAlquiler WHERE idAlarma = :id"), primera).toInt(), 0);
        TFilasEnCache activas;
        AlarmasDeAlquiler::Configurar(activas);
        AlarmasDeAlquiler::Cargar(activas, id, true);
        QStringList detalles;
        for (int i = 0; i < activas.Filas(); ++i) detalles << activas.Valor(i, QStringLiteral("descripcion")).toString();
        // Of the three alarms, the first was just deactivated and the added one was created
        // inactive, so only the edited one is left.
        QCOMPARE(detalles, QStringList{QStringLiteral("Llamar al garante el lunes")});
        QCOMPARE(activas.Valor(0, QStringLiteral("descAlarmaGenerica")).toString(), QStringLiteral("Deuda de expensas"));
    }

    // A failed write (the standby server) keeps every change pending.
    void alarmasEnSoloLectura()
    {
        const int id = FixturaAlquiler::Contrato();
        const int alarma = Alarma(id, TipoAlarma(QStringLiteral("Aviso")), QStringLiteral("Uno"), true);
        TFilasEnCache filas;
        AlarmasDeAlquiler::Configurar(filas);
        AlarmasDeAlquiler::Cargar(filas, id, true);
        {
            TSoloLectura l;
            // The guard lives only in this block; the retry further down needs it gone in order to
            // write.
            QVERIFY_THROWS_EXCEPTION(EZupel, AlarmasDeAlquiler::Desactivar(filas, 0));
        }
        // The database still says active while the cache holds the deactivation, so the user's
        // change is not lost and can be applied again without repeating it.
        QVERIFY(filas.HayCambios());
        QCOMPARE(Valor(QStringLiteral("SELECT activa FROM AlarmasDeAlquiler WHERE idAlarma = :id"), alarma).toInt(), 1);
        // Retried on a writable connection, the same change goes through.
        AlarmasDeAlquiler::Aplicar(filas);
        QCOMPARE(Valor(QStringLiteral("SELECT activa FROM AlarmasDeAlquiler WHERE idAlarma = :id"), alarma).toInt(), 0);
    }

    // A type id of 0 means that none was selected, and the message tells the user where to define
    // one. An empty text means valid.
    void validarAlarma()
    {
        QVERIFY(AlarmaAlquilerABM::Validar(3).isEmpty());
        QCOMPARE(AlarmaAlquilerABM::Validar(0),
                 QStringLiteral("Debe seleccionar un tipo de alarma.\rPara definir un tipo de alarma debe ingresar en el menú "
                                "Alquileres -> Alarmas genéricas."));
    }

    // The report: active alarms of the company's contracts only, by folder.
    void informeAlarmas()
    {
        // The report spans contracts, so alarms left by earlier cases would appear in it; this is
        // the one case that has to clear the table first.
        EjecutarSQL(QStringLiteral("DELETE FROM AlarmasDeAlquiler"));
        const int tipo = TipoAlarma(QStringLiteral("General"));
        // Folder 20 is created before folder 3, so creation order gives the wrong result. The pair
        // also tells numeric from text order, in which 20 would come before 3.
        const int segundo = FixturaAlquiler::Contrato({{"numCarpeta", 20}});
        const int primero = FixturaAlquiler::Contrato({{"numCarpeta", 3}});
        // Folder 1 would head the list if the company filter let this contract through.
        const int ajeno = FixturaAlquiler::Contrato({{"numCarpeta", 1}});
        EjecutarSQL(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre) VALUES (2, 'Otra')"));
        EjecutarSQL(QStringLiteral("UPDATE Alquileres SET idEmpresa = 2 WHERE idAlquiler = :id"), {{QStringLiteral("id"), ajeno}});
        Alarma(segundo, tipo, QStringLiteral("B"), true);
        Alarma(primero, tipo, QStringLiteral("A"), true);
        Alarma(primero, tipo, QStringLiteral("apagada"), false);
        Alarma(ajeno, tipo, QStringLiteral("de otra empresa"), true);
        // The query text carries a marker where the search window's condition goes; it must be
        // replaced before running, and 1 = 1 lets every row pass.
        TConsulta q(InformeAlarmasAlquiler::SQLInforme().replace(QStringLiteral("__FILTRO_DE_BUSQUEDA__"), QStringLiteral("1 = 1")));
        q.Bind(QStringLiteral("idEmpresa"), 1).Exec();
        QStringList filas;
        while (q.Next())
            filas << QStringLiteral("%1 %2 %3 %4").arg(q.Valor(QStringLiteral("Numcarpeta")).toString(),
                                                       q.Valor(QStringLiteral("Inquilino")).toString(),
                                                       q.Valor(QStringLiteral("Alarma")).toString(),
                                                       q.Valor(QStringLiteral("Descripcion")).toString());
        QCOMPARE(filas, (QStringList{"3 Inquilino General A", "20 Inquilino General B"}));
    }
};

// The class uses Q_OBJECT inside a .cpp, so the generated .moc has to be included after it;
// without that include its meta-object code would be missing at link time.
HALVORIN_PRUEBA_SIN_VENTANAS(TstCicloContrato)
#include "tst_ciclo_contrato.moc"
