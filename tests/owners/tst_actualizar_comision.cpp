// The commission update without a window: the percentage a commission amount
// is of the rent (at the company's decimals, ties to even), the refusal of a
// rent of 0, the billable percentage saved with and without a billable
// commission, and the save touching the contract and the property's rent
// operation only, in one transaction, refusing a percentage outside 0-100.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../collections/FixturaCobranzas.h"
#include "base/Error.h"
#include "contracts/rules/Alquiler.h"
#include "owners/rules/ActualizarComision.h"
#include <QTest>

using namespace FixturaCobranzas;
namespace AC = ActualizarComision;

namespace {
// Amounts are written as decimal text and parsed, so the expected values in the tests are exact
// decimals and not floating literals.
Currency D(const QString &t) { return Currency::Parse(t); }

// The operations table is keyed by property, not by contract, so the tests go through this lookup
// to reach the rows that belong to a contract.
int Inmueble(int alquiler)
{
    return Escalar(QStringLiteral("SELECT idInmueble FROM Alquileres WHERE idAlquiler = :a"), {{QStringLiteral("a"), alquiler}}).toInt();
}

// One value is bound to both percentage columns, so an operation starts with them equal. A test
// that inserts 5 and later reads 3.5294 and 2.5 therefore knows that each column was written on
// its own.
void Operacion(int inmueble, int idOperacion, const QString &porc)
{
    EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, porcComisionInmo, "
                               "porcComisionFacturable) VALUES (:i, :o, 100000, :p, :p)"),
                {{QStringLiteral("i"), inmueble}, {QStringLiteral("o"), idOperacion}, {QStringLiteral("p"), porc}});
}

// The statement must name its single placeholder :id. The id may be a contract or a property,
// depending on the table that the text reads.
Currency Leer(const QString &sql, int id) { return Currency::FromVariant(Escalar(sql, {{QStringLiteral("id"), id}})); }
}

// The tests share one database, opened before the first and released after the last. The
// arithmetic tests call the rules directly and store nothing. The saving tests ask the fixture for
// a contract in each data row, add operations to its property, call Guardar and then read the
// tables with plain SQL, so that a mistake in the rules' own reading cannot hide one in their
// writing.
class TstActualizarComision : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    void cleanupTestCase() { m_base.reset(); }

    void porcentajeDeMonto_data()
    {
        QTest::addColumn<QString>("alquiler");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("porcentaje");
        QTest::newRow("85 000 y 3 000, 4 decimales") << "85000" << "3000" << 4 << "3.5294";
        QTest::newRow("85 000 y 3 000, 2 decimales") << "85000" << "3000" << 2 << "3.53";
        QTest::newRow("exacto") << "1000" << "125" << 1 << "12.5";
        // 1 of 800 is exactly 0.125 %, halfway between 0.12 and 0.13. The tie goes to the even
        // last digit, 2. The next row is 0.375 %, where the even neighbour is above, giving 0.38.
        // Plain rounding up of halves would pass the second row and fail this one.
        QTest::newRow("empate al par, abajo") << "800" << "1" << 2 << "0.12";
        QTest::newRow("empate al par, arriba") << "800" << "3" << 2 << "0.38";
        QTest::newRow("sin decimales") << "3000" << "100" << 0 << "3";
        QTest::newRow("centavos") << "45678.90" << "1234.56" << 4 << "2.7027";
    }
    // The closing check uses fixed values and is the same for each row: 3.5294 % of 85000 is
    // 2999.99, one cent less than the 3000 it came from. Rounding the percentage to four decimals
    // loses that cent, so the two conversions are not exact inverses.
    void porcentajeDeMonto()
    {
        QFETCH(QString, alquiler);
        QFETCH(QString, monto);
        QFETCH(int, decimales);
        QFETCH(QString, porcentaje);
        QCOMPARE(AC::PorcentajeDeMonto(D(alquiler), D(monto), decimales), D(porcentaje));
        // And back: the percentage of the rent at four decimals.
        QCOMPARE(AC::Monto(D("85000"), D("3.5294")), D("2999.99"));
    }

    // The default Currency serves as the rent of 0. The call has to end in an EZupel carrying the
    // message for the user, before any division by the rent can give a result.
    void sinPrecio()
    {
        try {
            AC::PorcentajeDeMonto(Currency(), D("3000"), 4);
            QFAIL("aceptó un alquiler de 0");
        } catch (const EZupel &e) {
            QCOMPARE(e.Mensaje(), QStringLiteral("Por favor indique un precio"));
        }
    }

    // The contract and the rent operation take both percentages (the
    // billable one is the commission itself without a billable commission);
    // the sale operation of the same property keeps its own.
    void guardar_data()
    {
        QTest::addColumn<bool>("comisionFacturable");
        QTest::addColumn<QString>("facturableGuardado");
        // Here 2.5 is still passed to Guardar as the billable percentage, but it has to be ignored
        // and 3.5294 stored in both columns.
        QTest::newRow("sin comisión facturable") << false << "3.5294";
        QTest::newRow("con comisión facturable") << true << "2.5";
    }
    void guardar()
    {
        QFETCH(bool, comisionFacturable);
        QFETCH(QString, facturableGuardado);
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("montoAlquiler"), QStringLiteral("85000")}});
        const int inmueble = Inmueble(alquiler);
        // Operation 1 is the rent and 2 the sale. Their starting values, 5 and 3, differ from each
        // other and from the values saved, so an update that misses the first or reaches the
        // second shows up in the comparisons below.
        Operacion(inmueble, 1, QStringLiteral("5"));
        Operacion(inmueble, 2, QStringLiteral("3"));
        AC::Guardar(alquiler, D("3.5294"), D("2.5"), comisionFacturable);
        QCOMPARE(Leer(QStringLiteral("SELECT porcComisionInmo FROM Alquileres WHERE idAlquiler = :id"), alquiler), D("3.5294"));
        QCOMPARE(Leer(QStringLiteral("SELECT porcComisionFacturable FROM Alquileres WHERE idAlquiler = :id"), alquiler),
                 D(facturableGuardado));
        QCOMPARE(Leer(QStringLiteral("SELECT porcComisionInmo FROM OperacionesDeInmueble WHERE idOperacion = 1 AND idInmueble = :id"),
                      inmueble), D("3.5294"));
        QCOMPARE(Leer(QStringLiteral("SELECT porcComisionFacturable FROM OperacionesDeInmueble WHERE idOperacion = 1 "
                                     "AND idInmueble = :id"), inmueble), D(facturableGuardado));
        QCOMPARE(Leer(QStringLiteral("SELECT porcComisionInmo FROM OperacionesDeInmueble WHERE idOperacion = 2 AND idInmueble = :id"),
                      inmueble), D("3"));
        QCOMPARE(Leer(QStringLiteral("SELECT porcComisionFacturable FROM OperacionesDeInmueble WHERE idOperacion = 2 "
                                     "AND idInmueble = :id"), inmueble), D("3"));
        // The contract is loaded again after the save, because Cargar takes the commission from a
        // loaded TAlquiler. The rent must still be 85000, as saving percentages does not alter it.
        TAlquiler a;
        a.Cargar(alquiler);
        const AC::TComision c = AC::Cargar(a);
        QCOMPARE(c.montoAlquiler, D("85000"));
        QCOMPARE(c.porcComision, D("3.5294"));
        QCOMPARE(c.porcFacturable, D(facturableGuardado));
    }

    // A percentage outside 0-100 (the billable one counts only when billed)
    // writes nothing.
    void fueraDeRango_data()
    {
        QTest::addColumn<QString>("comision");
        QTest::addColumn<QString>("facturable");
        QTest::addColumn<bool>("comisionFacturable");
        // Each row breaks one rule only. Here and in the next row the billable 2 is valid, so the
        // refusal must come from the commission; in the last row the commission 5 is valid and the
        // billable 150 is billed.
        QTest::newRow("comisión negativa") << "-1" << "2" << true;
        // 100.0001 exceeds the limit by one unit of the fourth decimal, so a check made after
        // rounding to two decimals would let it through.
        QTest::newRow("comisión sobre 100") << "100.0001" << "2" << false;
        QTest::newRow("facturable sobre 100") << "5" << "150" << true;
    }
    void fueraDeRango()
    {
        QFETCH(QString, comision);
        QFETCH(QString, facturable);
        QFETCH(bool, comisionFacturable);
        // The contract is created without overrides, and the check after the refusal relies on the
        // fixture giving it a commission of 5.
        const int alquiler = FixturaAlquiler::Contrato();
        const int inmueble = Inmueble(alquiler);
        Operacion(inmueble, 1, QStringLiteral("5"));
        try {
            AC::Guardar(alquiler, D(comision), D(facturable), comisionFacturable);
            QFAIL("guardó un porcentaje fuera de rango");
        } catch (const EZupel &e) {
            QCOMPARE(e.Mensaje(), AC::PorcentajeFueraDeRango);
        }
        QCOMPARE(Leer(QStringLiteral("SELECT porcComisionInmo FROM Alquileres WHERE idAlquiler = :id"), alquiler), D("5"));
        // No operation is named in this query because the test inserted a single one for the
        // property. Its 5 must survive, just like the contract's.
        QCOMPARE(Leer(QStringLiteral("SELECT porcComisionInmo FROM OperacionesDeInmueble WHERE idInmueble = :id"), inmueble), D("5"));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included at the end,
// after the class definition.
HALVORIN_PRUEBA_SIN_VENTANAS(TstActualizarComision)
#include "tst_actualizar_comision.moc"
