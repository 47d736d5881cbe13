// A condominium's settlement: the split of each class by the coefficients
// (adding up exactly), the carried debt and interest, the owner's credit, the
// previous month's balance, the posting (refused with unknown units,
// refused whole when another user settled an expense, rolled back whole
// when the owner's debit fails), the due dates the new-settlement dialog
// offers, and the delete of the latest settlement only.
#include "Prueba.h"
#include "base/Redondeo.h"
#include "BaseDePrueba.h"
#include "FixturaConsorcios.h"
#include "condominiums/rules/Consorcios.h"
#include "condominiums/rules/EgresosConsorciosABM.h"
#include "condominiums/rules/LiquidacionConsorcioABM.h"
#include "condominiums/rules/MovimientosUFABM.h"
#include "Carrera.h"
#include "condominiums/rules/NuevaLiquidacionConsorcio.h"
#include "condominiums/rules/SaldoAnteriorLiqConsorcio.h"
#include "condominiums/rules/SaldoCargoUF.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include <QRandomGenerator>
#include <QTest>
#include <memory>

using namespace LiquidacionConsorcioABM;
using namespace FixturaConsorcio;

namespace {
// Amounts are written as text and parsed, so none passes through a binary floating point literal.
// The raw value that FromRaw takes further down has four decimals: 1000000 is 100.0000 and 100 is
// one cent.
Currency M(const char *t) { return Currency::Parse(QLatin1String(t)); }
// A text that does not fit dd/MM/yyyy gives an invalid QDate and no error, so a mistyped literal
// only shows later, as a wrong period or a failed comparison.
QDate F(const char *t) { return QDate::fromString(QLatin1String(t), QStringLiteral("dd/MM/yyyy")); }

// Keeps the order of the texts, which matters because Prorratear pairs each share with its
// coefficient by position.
QList<Currency> Lista(const QStringList &textos)
{
    QList<Currency> l;
    for (const QString &t : textos) l << Currency::Parse(t);
    return l;
}

// Creates the unit through the fixture and then sets its share of the expenses with a direct
// UPDATE. The coefficient is a percentage with up to four decimals, so the units of a complete
// condominium should add up to 100.
int UnidadCon(int idConsorcio, int numero, int idPropietario, const char *coeficiente)
{
    const int u = Unidad(idConsorcio, numero, idPropietario);
    EjecutarSQL(QStringLiteral("UPDATE CO_UnidadFuncional SET coeficiente = :c WHERE idUnidadFuncional = :u"),
                {{QStringLiteral("c"), M(coeficiente).ToVariant()}, {QStringLiteral("u"), u}});
    return u;
}

// Parameters shared by most tests: expenses dated in May 2024, settled on the 31st, under the
// label of the following month (mes = 6). The charges therefore read "Junio de 2024" and fall due
// on 10/06/2024. No second due date is set, so the posted charge stores null there. Tests for a
// later month start from this and replace the dates, mes and primerVto together.
LiquidacionConsorcioABM::TParametros Mayo(int idConsorcio)
{
    LiquidacionConsorcioABM::TParametros p;
    p.idConsorcio = idConsorcio;
    p.fecha = F("31/05/2024");
    p.desde = F("01/05/2024");
    p.hasta = F("31/05/2024");
    p.mes = 6;
    p.anio = 2024;
    p.primerVto = F("10/06/2024");
    return p;
}

// The table and the condition are spliced into the SQL as text and only the id is bound. The
// condition may therefore hold more than a column, as long as it ends in the one compared with the
// id: "tipo = 'S' AND idPersona" becomes "tipo = 'S' AND idPersona = :id".
int Contar(const QString &tabla, const QString &condicion, int id)
{
    return Cantidad(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :id").arg(tabla, condicion), {{QStringLiteral("id"), id}});
}

// Writes an 'E' entry, money in the person's favour, tied to one condominium. The debits that a
// posting writes against it are of type 'S', which is how the tests tell the two apart when they
// count. The date, 01/05/2024, is before every settlement date used together with it.
void Credito(int idPersona, int idConsorcio, const char *monto)
{
    Insertar(QStringLiteral("INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, idConsorcio, fecha, concepto, monto, idMoneda, "
                            "idEmpresa) VALUES ('E', :p, -1, :c, :f, 'Saldo a favor', :m, 1, 1) RETURNING idMovimiento"),
             {{QStringLiteral("p"), idPersona}, {QStringLiteral("c"), idConsorcio}, {QStringLiteral("f"), F("01/05/2024")},
              {QStringLiteral("m"), M(monto).ToVariant()}});
}

// Inserts the payment row directly instead of going through MovimientosUFABM, so the date and
// amount are exactly those given and no receipt number is involved. The same value is bound to
// monto and total, with interest at zero.
void Pagar(int idMovimiento, const QDate &fecha, const char *total)
{
    Insertar(QStringLiteral("INSERT INTO CO_PagosMovimiento (idMovimiento, fecha, monto, intereses, total, baseCalInteres, idEmpresa) "
                            "VALUES (:m, :f, :t, '0', :t, '0', 1) RETURNING idPagoMovimiento"),
             {{QStringLiteral("m"), idMovimiento}, {QStringLiteral("f"), fecha}, {QStringLiteral("t"), M(total).ToVariant()}});
}
}

// The tests follow one path: the fixture creates condominium, units and expenses, Generar builds a
// settlement in memory, Asentar writes it, and the tables are then read back with SQL. Generar
// only sees what is stored when it runs, so the order of Gasto, Credito, Generar and Asentar
// inside a test is part of what it checks.
class TstLiquidacionConsorcio : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void init()
    {
        // Qt Test calls init before every test function and again for each of its data rows, so
        // each case starts with a new database and ids or settlements from one row cannot reach
        // the next.
        m_base = std::make_unique<TBaseDePrueba>();
        // These settings are global and outlive the database. A failed QCOMPARE returns from the
        // test at once and skips the line that restores them at its end, so both are put back here
        // before the next case.
        Sesion::ParametrosEmpresa.verSaldoCtaCteConsorcios = false;
        Sesion::ParametrosEmpresa.NoCapitalizarInteresesCO = false;
    }
    void cleanup() { m_base.reset(); }

    void prorrateo_data()
    {
        QTest::addColumn<QStringList>("coeficientes");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("partes");
        // Each unit is charged in cents: the cents the split leaves go to the
        // shares that lost the most (the earlier one on a tie).
        QTest::newRow("suman 100") << QStringList{"33.3333", "33.3333", "33.3334"} << "1000"
                                   << QStringList{"333.33", "333.33", "333.34"};
        // The coefficients add up to 99.9999, which is still taken as a full register. Three
        // shares of 333.33 make 999.99, and the missing cent goes to the first unit because all
        // three lost the same.
        QTest::newRow("generados 3") << QStringList{"33.3333", "33.3333", "33.3333"} << "1000"
                                     << QStringList{"333.34", "333.33", "333.33"};
        // A negative total mirrors the positive one: the same unit takes the odd cent, with the
        // sign turned.
        QTest::newRow("generados 3, negativo") << QStringList{"33.3333", "33.3333", "33.3333"} << "-1000"
                                               << QStringList{"-333.34", "-333.33", "-333.33"};
        QTest::newRow("mitades") << QStringList{"50", "50"} << "0.01" << QStringList{"0.01", "0"};
        // The exact shares are 0.00015 and 0.02985. The small unit pays nothing and the large one
        // carries the whole 0.03, so the sum still matches the total.
        QTest::newRow("0.5 y 99.5, 0.03") << QStringList{"0.5", "99.5"} << "0.03" << QStringList{"0", "0.03"};
        QTest::newRow("0.5 y 99.5, 0.01") << QStringList{"0.5", "99.5"} << "0.01" << QStringList{"0", "0.01"};
        // A total of 0.0002 is zero once taken to cents, so there is no cent to hand out and each
        // unit gets zero.
        QTest::newRow("menos de un centavo") << QStringList{"25", "25", "25", "25"} << "0.0002"
                                             << QStringList{"0", "0", "0", "0"};
        // An exact share is 142.857. Seven times 142.86 would make 1000.02, two cents too many, so
        // two units stay at 142.85 and the sum is 714.30 + 285.70 = 1000.
        QTest::newRow("generados 7") << QStringList{"14.2857", "14.2857", "14.2857", "14.2857", "14.2857", "14.2857", "14.2857"}
                                     << "1000"
                                     << QStringList{"142.85", "142.85", "142.86", "142.86", "142.86", "142.86", "142.86"};
        // Coefficients that add up to 50 are too far from 100 to be rounding. Each share is then
        // taken over 100, 25% of 1000 = 250, and the other 500 stays uncharged instead of being
        // spread over the units present.
        QTest::newRow("registro incompleto") << QStringList{"25", "25"} << "1000" << QStringList{"250", "250"};
        // With a coefficient sum of zero nothing can be split, and the result is still one zero
        // share per unit, not an empty list.
        QTest::newRow("sin coeficientes") << QStringList{"0", "0"} << "1000" << QStringList{"0", "0"};
    }
    void prorrateo()
    {
        QFETCH(QStringList, coeficientes);
        QFETCH(QString, total);
        QFETCH(QStringList, partes);
        QCOMPARE(Prorratear(Currency::Parse(total), Lista(coeficientes)), Lista(partes));
    }

    // Random registers: the shares are cents, add up to the target and each
    // is within 1.5 cents of total x coefficient / 100.
    void prorrateoAzar()
    {
        // The fixed seed makes the 300 rounds the same on every run, so a failure can be
        // reproduced.
        QRandomGenerator azar(5103);
        for (int vuelta = 0; vuelta < 300; ++vuelta) {
            // The upper bound of bounded is exclusive, so a register has 1 to 59 units.
            const int n = int(azar.bounded(1, 60));
            QList<Currency> coef;
            // Drawing up to twice 1000000 / n gives an average close to 1000000 / n, so the sums
            // fall on both sides of 100.0000 and registers below, near and above it are tried.
            for (int i = 0; i < n; ++i) coef << Currency::FromRaw(qint64(azar.bounded(0, 1000000 / n * 2)));
            const Currency total = Currency::FromRaw(qint64(azar.bounded(-1000000000, 1000000000)));
            const QList<Currency> partes = Prorratear(total, coef);
            qint64 suma = 0;
            for (const Currency &c : coef) suma += c.Raw();
            // A register counts as complete when its sum is off 100.0000 by no more than half a
            // unit of the fourth decimal per coefficient, which is what rounding each one can
            // cause. With three times 33.3333 the sum is 999999 raw: 2 * 1 <= 3, complete. With 25
            // and 25 it is 500000, far outside.
            const bool completo = suma > 0 && 2 * std::abs(suma - 1000000) <= n;
            // A complete register is split over its own sum, so the shares can reach the whole
            // total. Any other is split over 100, and the shares add up to less or more than the
            // total.
            const qint64 base = completo ? suma : 1000000;
            Currency acumulado;
            for (int i = 0; i < n; ++i) {
                acumulado += partes[i];
                // The share and its exact value are compared after multiplying both by the base,
                // so no division rounds the error that is being measured.
                const __int128 error = __int128(partes[i].Raw()) * base - __int128(total.Raw()) * coef[i].Raw();
                // Dividing both sides by twice the base leaves an error of at most 150 raw units,
                // which is 1.5 cents.
                QVERIFY((error < 0 ? -error : error) * 2 <= __int128(base) * 300);
                QCOMPARE(partes[i].Raw() % 100, 0);
            }
            // Only a complete register has to add up, and then to the total taken to cents, since
            // the random total may carry a fraction of a cent that no unit can be charged.
            if (completo) QCOMPARE(acumulado, Centavos(total));
        }
    }

    // An excluded expense is linked and marked but charges nothing; the
    // charges carry the line totals and the due dates of the dialog.
    void generarYAsentar()
    {
        const int c = Consorcio(QStringLiteral("Torre"));
        const int a = UnidadCon(c, 1, Persona(QStringLiteral("Ana")), "60");
        const int b = UnidadCon(c, 2, Persona(QStringLiteral("Beto")), "40");
        const int gasto = Gasto(c, QStringLiteral("Limpieza"), QStringLiteral("1000"));
        const int excluido = Gasto(c, QStringLiteral("Excluido"), QStringLiteral("500"));
        EjecutarSQL(QStringLiteral("UPDATE CO_Egresos SET excluido = 1 WHERE idEgreso = :e"), {{QStringLiteral("e"), excluido}});
        // Dated one day after the period ends, this expense checks that hasta is a real limit: it
        // must stay out of the settlement and keep a null idLiquidacion for the next one.
        const int fuera = Gasto(c, QStringLiteral("Junio"), QStringLiteral("70"), F("01/06/2024"));
        TLiquidacion l = Generar(Mayo(c));
        // The excluded expense is in the list along with the charged one. Only the 1000 is split,
        // so the units get 600 and 400; had the 500 counted, they would be 900 and 600.
        QCOMPARE(l.egresos.size(), 2);
        QCOMPARE(l.lineas[0].idUnidadFuncional, a);
        QCOMPARE(l.lineas[0].comunes, M("600"));
        QCOMPARE(l.lineas[1].idUnidadFuncional, b);
        QCOMPARE(l.lineas[1].total, M("400"));
        // The notes are set between Generar and Asentar, as a user would do, and read back through
        // Cargar below to show that the edited settlement is the one stored.
        l.notas = QStringLiteral("Pintura en julio");
        const int id = Asentar(l);
        QCOMPARE(Valor(QStringLiteral("SELECT idLiquidacion FROM CO_Egresos WHERE idEgreso = :e"), {{QStringLiteral("e"), excluido}}).toInt(), id);
        QCOMPARE(Valor(QStringLiteral("SELECT idLiquidacion FROM CO_Egresos WHERE idEgreso = :e"), {{QStringLiteral("e"), gasto}}).toInt(), id);
        QVERIFY(Valor(QStringLiteral("SELECT idLiquidacion FROM CO_Egresos WHERE idEgreso = :e"), {{QStringLiteral("e"), fuera}}).isNull());
        TConsulta q(QStringLiteral("SELECT concepto, monto, montoSinMora, primerVto, segundoVto, interes FROM CO_Movimientos "
                                   "WHERE idUnidadFuncional = :u"));
        q.Bind(QStringLiteral("u"), a).Exec();
        QVERIFY(q.Next());
        QCOMPARE(q.Valor(0).toString(), QStringLiteral("Liquidación Junio de 2024"));
        // Charges are stored as negative amounts, so a line total of 600 becomes -600. With no
        // carried interest, montoSinMora has the same value.
        QCOMPARE(Currency::FromVariant(q.Valor(1)), M("-600"));
        QCOMPARE(Currency::FromVariant(q.Valor(2)), M("-600"));
        QCOMPARE(q.Valor(3).toDate(), F("10/06/2024"));
        QVERIFY(q.Valor(4).isNull());
        QCOMPARE(Currency::FromVariant(q.Valor(5)), M("3"));
        const TLiquidacion leida = Cargar(id);
        QCOMPARE(leida.notas, QStringLiteral("Pintura en julio"));
        QCOMPARE(leida.lineas[1].total, M("400"));
        QCOMPARE(leida.egresos.size(), 2);
    }

    // The next settlement carries the unpaid charge with its interest at the
    // settlement date; with interest not capitalised the carried interest
    // stays apart from the debt.
    void deudaYMora_data()
    {
        QTest::addColumn<bool>("sinCapitalizar");
        QTest::addColumn<Currency>("deuda");
        QTest::addColumn<Currency>("mora");
        QTest::newRow("capitalizado") << false << M("1000") << M("30");
        QTest::newRow("sin capitalizar") << true << M("1000") << M("30");
    }
    void deudaYMora()
    {
        QFETCH(bool, sinCapitalizar);
        QFETCH(Currency, deuda);
        QFETCH(Currency, mora);
        // Set before Generar because the setting has to hold both when the May charge is posted
        // and when June is built and posted.
        Sesion::ParametrosEmpresa.NoCapitalizarInteresesCO = sinCapitalizar;
        const int c = Consorcio(QStringLiteral("Deudas"));
        UnidadCon(c, 1, Persona(QStringLiteral("Ana")), "100");
        Gasto(c, QStringLiteral("Mayo"), QStringLiteral("1000"));
        TLiquidacion mayo = Generar(Mayo(c));
        // May has to be posted before June is generated. The debt of the June line comes from the
        // stored charge, not from the TLiquidacion in memory.
        Asentar(mayo);
        LiquidacionConsorcioABM::TParametros junio = Mayo(c);
        junio.fecha = F("30/06/2024");
        junio.desde = F("01/06/2024");
        junio.hasta = F("30/06/2024");
        junio.mes = 7;
        junio.primerVto = F("10/07/2024");
        Gasto(c, QStringLiteral("Junio"), QStringLiteral("200"), F("15/06/2024"));
        TLiquidacion l = Generar(junio);
        QCOMPARE(l.lineas[0].comunes, M("200"));
        QCOMPARE(l.lineas[0].deuda, deuda);
        QCOMPARE(l.lineas[0].mora, mora);
        // 200 of June expenses + 1000 unpaid + 30 interest, the charge's 3% on 1000, since 30/06
        // is past the due date of 10/06. Both rows expect the same total; the setting does not
        // alter what is owed here.
        QCOMPARE(l.lineas[0].total, M("1230"));
        Asentar(l);
        // The second charge's principal leaves the carried interest out.
        const QVariant sinMora = Valor(QStringLiteral("SELECT montoSinMora FROM CO_Movimientos WHERE idLiquidacion = :l"),
                                       {{QStringLiteral("l"), l.idLiquidacion}});
        // 200 + 1000 = 1200, without the 30. If the interest were part of this amount, a later
        // settlement could charge interest on interest. Asentar also fills l.idLiquidacion, which
        // the query above relies on.
        QCOMPARE(Currency::FromVariant(sinMora), M("-1200"));
        Sesion::ParametrosEmpresa.NoCapitalizarInteresesCO = false;
    }

    // The owner's credit pays the lines in unit order until it runs out; a
    // line with nothing to pay uses none.
    void creditoDelPropietario()
    {
        Sesion::ParametrosEmpresa.verSaldoCtaCteConsorcios = true;
        const int c = Consorcio(QStringLiteral("Credito"));
        const int duena = Persona(QStringLiteral("Dueña"));
        const int otro = Persona(QStringLiteral("Otro"));
        UnidadCon(c, 1, duena, "30");
        UnidadCon(c, 2, otro, "30");
        UnidadCon(c, 3, duena, "40");
        Gasto(c, QStringLiteral("Expensas"), QStringLiteral("200"));
        Credito(duena, c, "100");
        // This credit belongs to another condominium. It must not touch unit 2, whose total below
        // stays at its full 60.
        Credito(otro, Consorcio(QStringLiteral("Otro consorcio")), "500");
        TLiquidacion l = Generar(Mayo(c));
        // The 200 splits into 60, 60 and 80. The credit of 100 pays the 60 of unit 1 in full,
        // shown as -60 in otros, and the remaining 40 goes to unit 3, which still owes 80 - 40 =
        // 40.
        QCOMPARE(l.lineas[0].total, M("0"));
        QCOMPARE(l.lineas[0].otros, M("-60"));
        QCOMPARE(l.lineas[1].total, M("60"));
        QCOMPARE(l.lineas[2].total, M("40"));
        // One withdrawal per line that used credit, so two for the same owner, and together they
        // equal the 100 available. Asentar turns each into a debit on the owner's account.
        QCOMPARE(l.retiros.size(), 2);
        QCOMPARE(l.retiros[0].monto, M("60"));
        QCOMPARE(l.retiros[1].monto, M("40"));
        const int id = Asentar(l);
        TConsulta q(QStringLiteral("SELECT tipo, monto, concepto, idConsorcio FROM MovimientosCtaCte WHERE idLiquidacionCO = :l "
                                   "ORDER BY idMovimiento"));
        q.Bind(QStringLiteral("l"), id).Exec();
        QStringList debitos;
        while (q.Next())
            debitos << q.Valor(0).toString() + u' ' + FormatearImporte(Currency::FromVariant(q.Valor(1)), 2) + u' ' +
                           q.Valor(2).toString() + u' ' + QString::number(q.Valor(3).toInt() == c);
        // The final 1 is the result of comparing idConsorcio with c, so each expected text also
        // checks that the debit names this condominium. The amounts on both sides go through
        // FormatearImporte, so its number format does not matter.
        const QString resto = QStringLiteral(" Liq. consorcio: UF %1 - Correspondiente al mes de Junio de 2024 1");
        QCOMPARE(debitos, (QStringList{QStringLiteral("S ") + FormatearImporte(M("60"), 2) + resto.arg(1),
                                       QStringLiteral("S ") + FormatearImporte(M("40"), 2) + resto.arg(3)}));
        Sesion::ParametrosEmpresa.verSaldoCtaCteConsorcios = false;
    }

    // A line whose imported unit or owner was not found stops the posting
    // before anything is written; corrected, it posts.
    void lineaSinUnidad_data()
    {
        QTest::addColumn<bool>("sinUnidad");
        QTest::newRow("sin unidad") << true;
        QTest::newRow("sin propietario") << false;
    }
    void lineaSinUnidad()
    {
        QFETCH(bool, sinUnidad);
        const int c = Consorcio(QStringLiteral("Importada"));
        UnidadCon(c, 1, Persona(QStringLiteral("Ana")), "100");
        const int g = Gasto(c, QStringLiteral("Mayo"));
        TLiquidacion l = Generar(Mayo(c));
        // The bad line is a copy added after a good one, so the test also shows that the valid
        // line is not posted on its own.
        TLinea mala = l.lineas[0];
        (sinUnidad ? mala.idUnidadFuncional : mala.idPropietario) = -1;
        l.lineas << mala;
        QCOMPARE(Error([&] { Asentar(l); }), MensajeLineasSinUnidad());
        QCOMPARE(Contar(QStringLiteral("CO_Liquidaciones"), QStringLiteral("idConsorcio"), c), 0);
        QVERIFY(Valor(QStringLiteral("SELECT idLiquidacion FROM CO_Egresos WHERE idEgreso = :id"), {{QStringLiteral("id"), g}}).isNull());
        // The same object is used again: the refused call must leave the settlement in a state
        // that posts once the bad line is removed.
        l.lineas.removeLast();
        QCOMPARE(Error([&] { Asentar(l); }), QString());
    }

    // A settlement built before another user settled the same expenses is
    // refused whole.
    void gastosLiquidadosPorOtro()
    {
        const int c = Consorcio(QStringLiteral("Dos usuarios"));
        const int u = UnidadCon(c, 1, Persona(QStringLiteral("Ana")), "100");
        Gasto(c, QStringLiteral("Mayo"));
        TLiquidacion primera = Generar(Mayo(c));
        // Both settlements are generated before either is posted, so both list the same expense.
        // Asentar must look at the stored expense again and not trust the list in memory.
        TLiquidacion segunda = Generar(Mayo(c));
        Asentar(primera);
        QCOMPARE(Error([&] { Asentar(segunda); }), MensajeGastosYaLiquidados());
        QCOMPARE(Contar(QStringLiteral("CO_Liquidaciones"), QStringLiteral("idConsorcio"), c), 1);
        QCOMPARE(Contar(QStringLiteral("CO_Movimientos"), QStringLiteral("idUnidadFuncional"), u), 1);
    }

    // Two users post settlements of one condominium at the same moment, each
    // built before the other posted: the second waits for the first and is
    // refused whole, with the expense, the carried debt and the owner's
    // credit left to the first alone.
    void asentarALaVez_data()
    {
        QTest::addColumn<bool>("mismoGasto");
        QTest::newRow("el mismo gasto") << true;
        QTest::newRow("otro periodo") << false;
    }
    void asentarALaVez()
    {
        QFETCH(bool, mismoGasto);
        Sesion::ParametrosEmpresa.verSaldoCtaCteConsorcios = true;
        const int c = Consorcio(QStringLiteral("A la vez"));
        const int duena = Persona(QStringLiteral("Ana"));
        const int a = UnidadCon(c, 1, duena, "50");
        const int b = UnidadCon(c, 2, Persona(QStringLiteral("Beto")), "50");
        Credito(duena, c, "30");
        const int mayo = Gasto(c, QStringLiteral("Mayo"));
        // Dated in June, this expense is outside the first settlement in both rows and is only
        // picked up by the second when that one covers June.
        const int junio = Gasto(c, QStringLiteral("Junio"), QStringLiteral("100"), F("10/06/2024"));
        TLiquidacion primera = Generar(Mayo(c));
        LiquidacionConsorcioABM::TParametros p = Mayo(c);
        if (!mismoGasto) {
            p.fecha = F("30/06/2024");
            p.desde = F("01/06/2024");
            p.hasta = F("30/06/2024");
            p.mes = 7;
            p.primerVto = F("10/07/2024");
        }
        TLiquidacion segunda = Generar(p);
        // The string returned is the error of the second user's call. An error is expected in both
        // rows, but for different reasons: the shared expense in one, and in the other a
        // settlement of the same condominium that was posted meanwhile.
        const QString error = Carrera::SegundoUsuario([&] { Asentar(primera); }, [&] { Asentar(segunda); });
        QCOMPARE(error, mismoGasto ? MensajeGastosYaLiquidados() : MensajeOtraLiquidacion());
        QCOMPARE(Contar(QStringLiteral("CO_Liquidaciones"), QStringLiteral("idConsorcio"), c), 1);
        QCOMPARE(Contar(QStringLiteral("CO_DetalleLiquidacion"), QStringLiteral("idLiquidacion"), primera.idLiquidacion), 2);
        // Counted without a filter on purpose: together with the line above it shows that the only
        // two detail rows in the database belong to the first settlement.
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_DetalleLiquidacion")), 2);
        QCOMPARE(Contar(QStringLiteral("CO_Movimientos"), QStringLiteral("idUnidadFuncional"), a), 1);
        QCOMPARE(Contar(QStringLiteral("CO_Movimientos"), QStringLiteral("idUnidadFuncional"), b), 1);
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_EgresosLiquidacion")), 1);
        QCOMPARE(Valor(QStringLiteral("SELECT idLiquidacion FROM CO_Egresos WHERE idEgreso = :e"), {{QStringLiteral("e"), mayo}}).toInt(),
                 primera.idLiquidacion);
        QVERIFY(Valor(QStringLiteral("SELECT idLiquidacion FROM CO_Egresos WHERE idEgreso = :e"), {{QStringLiteral("e"), junio}}).isNull());
        // Both settlements had planned to use the same credit of 30. One debit means it was spent
        // once.
        QCOMPARE(Contar(QStringLiteral("MovimientosCtaCte"), QStringLiteral("tipo = 'S' AND idPersona"), duena), 1);
        // Built again, the later month carries the first one's charges.
        TLiquidacion otra = Generar(p);
        if (!mismoGasto) {
            QCOMPARE(Error([&] { Asentar(otra); }), QString());
            // Unit 2 is checked because its owner has no credit: its debt is the whole May charge,
            // 50% of 100. The settlement refused before was built without this debt, which is why
            // it could not simply be posted late.
            QCOMPARE(otra.lineas[1].deuda, M("50"));
        }
        Sesion::ParametrosEmpresa.verSaldoCtaCteConsorcios = false;
    }

    // Two users take payments of two units of one condominium at the same
    // moment: each gets its own number from the condominium's series.
    void pagosALaVez()
    {
        // Both settings are needed: one has the receipt numbers generated, the other draws them
        // from a series for each condominium.
        Sesion::ParametrosEmpresa.generarNroReciboConsorcios = true;
        Sesion::ParametrosEmpresa.nroReciboPorConsorcio = true;
        const int c = Consorcio(QStringLiteral("Cobros"));
        UnidadCon(c, 1, Persona(QStringLiteral("Ana")), "50");
        UnidadCon(c, 2, Persona(QStringLiteral("Beto")), "50");
        Gasto(c, QStringLiteral("Mayo"));
        TLiquidacion l = Generar(Mayo(c));
        Asentar(l);
        const QList<int> cargos = [&] {
            QList<int> r;
            TConsulta q(QStringLiteral("SELECT idMovimiento FROM CO_Movimientos WHERE idLiquidacion = :l ORDER BY idMovimiento"));
            q.Bind(QStringLiteral("l"), l.idLiquidacion).Exec();
            while (q.Next()) r << q.Valor(0).toInt();
            return r;
        }();
        QCOMPARE(cargos.size(), 2);
        QString primero, segundo;
        const QString error = Carrera::SegundoUsuario(
            [&] { primero = MovimientosUFABM::AsentarPagoTotal({cargos[0], F("05/06/2024"), M("-50"), M("0"), M("50")}); },
            [&] { segundo = MovimientosUFABM::AsentarPagoTotal({cargos[1], F("05/06/2024"), M("-50"), M("0"), M("50")}); });
        QCOMPARE(error, QString());
        // Compared as sets, so the test does not depend on which user gets number 1. Two equal
        // numbers would shrink the first set to one element and fail.
        QCOMPARE(QSet<QString>({primero, segundo}), QSet<QString>({QStringLiteral("0001-00000001"), QStringLiteral("0001-00000002")}));
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(DISTINCT nroRecibo) FROM CO_PagosMovimiento")), 2);
        Sesion::ParametrosEmpresa.generarNroReciboConsorcios = false;
        Sesion::ParametrosEmpresa.nroReciboPorConsorcio = false;
    }

    // The owner's debit fails (its person is gone from the line's data): no
    // header, line, link, mark, charge or debit stays.
    void falloEnElDebito()
    {
        Sesion::ParametrosEmpresa.verSaldoCtaCteConsorcios = true;
        const int c = Consorcio(QStringLiteral("Falla"));
        const int duena = Persona(QStringLiteral("Dueña"));
        const int u = UnidadCon(c, 1, duena, "100");
        const int g = Gasto(c, QStringLiteral("Mayo"));
        Credito(duena, c, "30");
        TLiquidacion l = Generar(Mayo(c));
        QCOMPARE(l.retiros.size(), 1);
        // Id 0 matches no person, so the failure comes at the owner's debit. The zero counts below
        // cover the tables the posting writes to and show that it is all one transaction.
        l.retiros[0].idPropietario = 0;
        QVERIFY(!Error([&] { Asentar(l); }).isEmpty());
        QCOMPARE(Contar(QStringLiteral("CO_Liquidaciones"), QStringLiteral("idConsorcio"), c), 0);
        QCOMPARE(Contar(QStringLiteral("CO_DetalleLiquidacion"), QStringLiteral("idUnidadFuncional"), u), 0);
        QCOMPARE(Contar(QStringLiteral("CO_EgresosLiquidacion"), QStringLiteral("idEgreso"), g), 0);
        QCOMPARE(Contar(QStringLiteral("CO_Movimientos"), QStringLiteral("idUnidadFuncional"), u), 0);
        QCOMPARE(Contar(QStringLiteral("MovimientosCtaCte"), QStringLiteral("tipo = 'S' AND idPersona"), duena), 0);
        QVERIFY(Valor(QStringLiteral("SELECT idLiquidacion FROM CO_Egresos WHERE idEgreso = :id"), {{QStringLiteral("id"), g}}).isNull());
        Sesion::ParametrosEmpresa.verSaldoCtaCteConsorcios = false;
    }

    // A condominium without units: header and links only.
    void sinUnidades()
    {
        const int c = Consorcio(QStringLiteral("Vacío"));
        const int g = Gasto(c, QStringLiteral("Mayo"));
        TLiquidacion l = Generar(Mayo(c));
        QVERIFY(l.lineas.isEmpty());
        const int id = Asentar(l);
        QCOMPARE(Contar(QStringLiteral("CO_EgresosLiquidacion"), QStringLiteral("idLiquidacion"), id), 1);
        QCOMPARE(Valor(QStringLiteral("SELECT idLiquidacion FROM CO_Egresos WHERE idEgreso = :id"), {{QStringLiteral("id"), g}}).toInt(), id);
    }

    // January looks back to December of the year before: payments of the
    // condominium's charges dated in that settlement's period, less its
    // expenses, plus its own carried balance.
    void saldoAnterior()
    {
        const int c = Consorcio(QStringLiteral("Anterior"));
        const int u = UnidadCon(c, 1, Persona(QStringLiteral("Ana")), "100");
        Gasto(c, QStringLiteral("Diciembre"), QStringLiteral("800"), F("10/12/2023"));
        LiquidacionConsorcioABM::TParametros p = Mayo(c);
        p.fecha = F("31/12/2023");
        p.desde = F("01/12/2023");
        p.hasta = F("31/12/2023");
        p.mes = 12;
        p.anio = 2023;
        p.primerVto = F("10/12/2023");
        TLiquidacion dic = Generar(p);
        // The carried balance is not computed by Generar here; it is set by hand before posting so
        // that Calcular has an amount to carry forward.
        dic.saldoAnterior = M("50");
        Asentar(dic);
        const int cargo = Valor(QStringLiteral("SELECT idMovimiento FROM CO_Movimientos WHERE idUnidadFuncional = :u"),
                                {{QStringLiteral("u"), u}}).toInt();
        Pagar(cargo, F("20/12/2023"), "300");
        // Paid in January, after the period ended on 31/12, so it does not count as December
        // income although it pays the December charge.
        Pagar(cargo, F("02/01/2024"), "100");
        const auto s = SaldoAnteriorLiqConsorcio::Calcular(c, 1, 2024);
        QCOMPARE(s.mes, 12);
        QCOMPARE(s.anio, 2023);
        QVERIFY(s.hayLiquidacion);
        QCOMPARE(s.egresos, M("800"));
        QCOMPARE(s.ingresos, M("300"));
        // 300 collected - 800 spent + 50 carried = -450.
        QCOMPARE(s.saldo, M("-450"));
        // March looks for a February settlement, and there is none. The flag lets the caller tell
        // that apart from a balance of zero.
        QVERIFY(!SaldoAnteriorLiqConsorcio::Calcular(c, 3, 2024).hayLiquidacion);
    }

    // Only the latest settlement goes; with it its payments, its debits and
    // its expense marks, and the previous charge is the unit's latest again.
    void eliminar()
    {
        Sesion::ParametrosEmpresa.verSaldoCtaCteConsorcios = true;
        const int c = Consorcio(QStringLiteral("Eliminar"));
        const int duena = Persona(QStringLiteral("Dueña"));
        const int u = UnidadCon(c, 1, duena, "100");
        Gasto(c, QStringLiteral("Mayo"), QStringLiteral("1000"));
        TLiquidacion mayo = Generar(Mayo(c));
        const int primera = Asentar(mayo);
        const int g = Gasto(c, QStringLiteral("Junio"), QStringLiteral("500"), F("15/06/2024"));
        // Entered after May was posted, so only the June settlement can use it. That gives the
        // delete a debit to remove.
        Credito(duena, c, "100");
        LiquidacionConsorcioABM::TParametros junio = Mayo(c);
        junio.fecha = F("30/06/2024");
        junio.desde = F("01/06/2024");
        junio.hasta = F("30/06/2024");
        junio.mes = 7;
        junio.primerVto = F("10/07/2024");
        TLiquidacion l = Generar(junio);
        const int segunda = Asentar(l);
        const int cargo = Valor(QStringLiteral("SELECT idMovimiento FROM CO_Movimientos WHERE idLiquidacion = :l"),
                                {{QStringLiteral("l"), segunda}}).toInt();
        Pagar(cargo, F("05/07/2024"), "200");

        QVERIFY(!EsLaUltima(primera));
        // Each charge includes the debt of the ones before it, so removing an earlier settlement
        // would leave later charges built on rows that no longer exist.
        QCOMPARE(Error([&] { Eliminar(primera); }), MensajeSoloLaUltima());
        QCOMPARE(Contar(QStringLiteral("CO_Liquidaciones"), QStringLiteral("idConsorcio"), c), 2);

        Eliminar(segunda);
        QCOMPARE(Contar(QStringLiteral("CO_Liquidaciones"), QStringLiteral("idLiquidacion"), segunda), 0);
        QCOMPARE(Contar(QStringLiteral("CO_PagosMovimiento"), QStringLiteral("idMovimiento"), cargo), 0);
        QCOMPARE(Contar(QStringLiteral("CO_Movimientos"), QStringLiteral("idLiquidacion"), segunda), 0);
        QCOMPARE(Contar(QStringLiteral("MovimientosCtaCte"), QStringLiteral("idLiquidacionCO"), segunda), 0);
        QCOMPARE(Contar(QStringLiteral("CO_DetalleLiquidacion"), QStringLiteral("idLiquidacion"), segunda), 0);
        QVERIFY(Valor(QStringLiteral("SELECT idLiquidacion FROM CO_Egresos WHERE idEgreso = :id"), {{QStringLiteral("id"), g}}).isNull());
        // The May charge is the latest again: the June balance is its own.
        const auto saldos = SaldoCargoUF::SaldosUnidades(c, F("30/06/2024"));
        // 1000 of May + 30 interest at 30/06. The payment of 200 was made on the June charge and
        // went with it, so it does not reduce this balance.
        QCOMPARE(saldos[u].saldo, M("-1030"));
        QVERIFY(EsLaUltima(primera));
        Sesion::ParametrosEmpresa.verSaldoCtaCteConsorcios = false;
    }

    // The register's parts that read settlements: the delete guard and the
    // concepts of the latest settlement loaded again.
    void registro()
    {
        const int c = Consorcio(QStringLiteral("Registro"));
        UnidadCon(c, 1, Persona(QStringLiteral("Ana")), "100");
        Gasto(c, QStringLiteral("Luz"));
        Gasto(c, QStringLiteral("Agua"));
        TLiquidacion l = Generar(Mayo(c));
        Asentar(l);
        // Two concepts, Luz and Agua. The result is optional, and value_or(-1) turns an empty one
        // into a number that fails the comparison.
        QCOMPARE(EgresosConsorciosABM::CargarConceptosUltimaLiquidacion(c).value_or(-1), 2);
        // A condominium with a settlement and no expense is not deleted.
        const int soloLiquidado = Consorcio(QStringLiteral("Solo liquidado"));
        // With no units and no expenses, Generar and Asentar still produce a header, and that row
        // alone must be enough to block the delete.
        TLiquidacion vacia = Generar(Mayo(soloLiquidado));
        Asentar(vacia);
        QVERIFY(Consorcios::TieneRelaciones(soloLiquidado));
        QCOMPARE(Error([&] { Consorcios::Eliminar(soloLiquidado); }), Consorcios::MensajeConRelaciones());
    }

    // The dialog's due dates lie in the month settled; a day the month lacks
    // gives the 10th (first) or the month's last day (second).
    void vencimientos_data()
    {
        QTest::addColumn<int>("diaPrimero");
        QTest::addColumn<int>("diaSegundo");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QDate>("primero");
        QTest::addColumn<QDate>("segundo");
        QTest::newRow("junio") << 10 << 15 << 6 << F("10/06/2024") << F("15/06/2024");
        // 2024 is a leap year, so the last day offered for February is the 29th. The same day 31
        // gives two different results because the first due date falls back to the 10th.
        QTest::newRow("día que febrero no tiene") << 31 << 31 << 2 << F("10/02/2024") << F("29/02/2024");
    }
    void vencimientos()
    {
        QFETCH(int, diaPrimero);
        QFETCH(int, diaSegundo);
        QFETCH(int, mes);
        QFETCH(QDate, primero);
        QFETCH(QDate, segundo);
        const int c = Consorcio(QStringLiteral("Vencimientos"));
        EjecutarSQL(QStringLiteral("UPDATE CO_Consorcios SET primerVto = :p, segundoVto = :s, aplicaVto2 = 1 WHERE idConsorcio = :c"),
                    {{QStringLiteral("p"), diaPrimero}, {QStringLiteral("s"), diaSegundo}, {QStringLiteral("c"), c}});
        const auto e = NuevaLiquidacionConsorcio::AlElegir(c, mes, 2024);
        QCOMPARE(e.primerVto, primero);
        QCOMPARE(e.segundoVto, segundo);
        // The test does not set this address; it comes from the condominium the fixture creates.
        QCOMPARE(e.direccion, QStringLiteral("Mitre 100"));
    }

    // The initial period runs from the first of the month to the given day, and the settlement is
    // labelled with the following month. December is the edge case: mes wraps to 1 and anio moves
    // on to 2025.
    void inicialesYValidacion()
    {
        const auto d = NuevaLiquidacionConsorcio::Iniciales(F("20/12/2024"));
        QCOMPARE(d.desde, F("01/12/2024"));
        QCOMPARE(d.hasta, F("20/12/2024"));
        QCOMPARE(d.mes, 1);
        QCOMPARE(d.anio, 2025);
        NuevaLiquidacionConsorcio::TDatos sin = d;
        // The initial data has no condominium chosen, and the exact list shows that this is the
        // only message given.
        QCOMPARE(NuevaLiquidacionConsorcio::Validar(sin), QStringList{QStringLiteral("Debe seleccionar un consorcio")});
        const int c = Consorcio(QStringLiteral("Fechas"));
        UnidadCon(c, 1, Persona(QStringLiteral("Ana")), "100");
        TLiquidacion l = Generar(Mayo(c));
        Asentar(l);
        NuevaLiquidacionConsorcio::TDatos atrasada = d;
        atrasada.idConsorcio = c;
        atrasada.fecha = F("30/05/2024");
        QCOMPARE(NuevaLiquidacionConsorcio::Validar(atrasada),
                 QStringList{QStringLiteral("- La fecha de la liquidación no puede ser anterior a la de la última liquidación del consorcio.")});
        // The limit is inclusive: the last settlement is dated 31/05/2024, so the 30th is refused
        // and the same day is accepted.
        atrasada.fecha = F("31/05/2024");
        QVERIFY(NuevaLiquidacionConsorcio::Validar(atrasada).isEmpty());
    }
};

// The class is declared in this .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
HALVORIN_PRUEBA_SIN_VENTANAS(TstLiquidacionConsorcio)
#include "tst_liquidacion_consorcio.moc"
