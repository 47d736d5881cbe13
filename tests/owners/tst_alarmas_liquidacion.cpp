// Settlement alarms without a window: which alarms are due for a month, a
// year and the contracts of a settlement (repeating ones compared as
// year*12+month), the contract ids bound one by one however many there are,
// the owner's list (inactive alarms listed too, the contract's text only once
// read back), the one-transaction accept and the missing-kind refusal.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../collections/FixturaCobranzas.h"
#include "base/Error.h"
#include "db/FilasEnCache.h"
#include "owners/rules/AlarmasDeLiquidacion.h"
#include <QTest>

using namespace FixturaCobranzas;
namespace AL = AlarmasDeLiquidacion;

namespace {
// The generic alarm kind must exist first, since each settlement alarm refers to one by id.
// RETURNING hands back the new id from the same statement.
int TipoDeAlarma(const QString &descripcion)
{
    return Insertar(QStringLiteral("INSERT INTO Alarmas (descripcion, idEmpresa) VALUES (:d, 1) RETURNING idAlarma"),
                    {{QStringLiteral("d"), descripcion}});
}

// The contract is a QVariant so that a null one can be stored as NULL, the mark of an alarm for
// all the owner's contracts. The row is written with plain SQL, independently of the rules under
// test, and its new id is returned for later checks.
int Alarma(int idPropietario, int idTipo, const QVariant &idAlquiler, int mes, int anio, bool repetir, bool activa,
           const QString &detalle = QStringLiteral("Revisar"))
{
    return Insertar(QStringLiteral("INSERT INTO AlarmasDeLiquidacion (idAlarma, descripcion, idPropietario, idAlquiler, mesInicial, "
                                   "anioInicial, repetir, activa) VALUES (:t, :d, :p, :a, :m, :y, :r, :ac) "
                                   "RETURNING idAlarmaLiquidacion"),
                    {{QStringLiteral("t"), idTipo}, {QStringLiteral("d"), detalle}, {QStringLiteral("p"), idPropietario},
                     {QStringLiteral("a"), idAlquiler}, {QStringLiteral("m"), mes}, {QStringLiteral("y"), anio},
                     {QStringLiteral("r"), repetir ? 1 : 0}, {QStringLiteral("ac"), activa ? 1 : 0}});
}
}

// Owners, contracts and the alarm kind are created once and shared by the tests, while the alarms
// themselves are deleted before each one. The tests insert alarms with the helper above, then ask
// the rules which are due, or load them into a row cache with Configurar followed by a load, edit
// the cache and apply it. Anything else a test changes in the shared rows it has to put back.
class TstAlarmasLiquidacion : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;
    int m_tipo = 0;
    // One owner with two contracts, called 5 and 7 in the cases; another owner.
    int m_propietario = 0, m_c5 = 0, m_c7 = 0, m_otro = 0;

    // Turns the short names of the data rows into real ids, which are known only once the fixture
    // has run. An empty text gives an empty list because empty parts are skipped, and "5,7" gives
    // both contracts. Any name other than 5 is taken as 7, so a new case must keep to these two.
    QList<int> Contratos(const QString &lista) const
    {
        QList<int> r;
        for (const QString &c : lista.split(u',', Qt::SkipEmptyParts)) r << (c == u"5" ? m_c5 : m_c7);
        return r;
    }

private slots:
    void initTestCase()
    {
        m_base = std::make_unique<TBaseDePrueba>();
        m_tipo = TipoDeAlarma(QStringLiteral("Aumento de expensas"));
        m_c5 = FixturaAlquiler::Contrato({}, QStringLiteral("A5"));
        m_c7 = FixturaAlquiler::Contrato({}, QStringLiteral("A7"));
        m_propietario = Propietario(m_c5);
        // The fixture gives the second contract's property its own owner, so it is moved to the
        // first contract's owner to have two contracts under one. The address is fixed here
        // because the list and the dialog options are later compared with "Belgrano 77".
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idPropietario = :p, direccion = 'Belgrano 77' WHERE idInmueble = "
                                   "(SELECT idInmueble FROM Alquileres WHERE idAlquiler = :a)"),
                    {{QStringLiteral("p"), m_propietario}, {QStringLiteral("a"), m_c7}});
        m_otro = Propietario(FixturaAlquiler::Contrato());
    }
    void cleanupTestCase() { m_base.reset(); }
    // This runs before each data row too, so a due alarm found by a row can only be the one that
    // row inserted.
    void init() { EjecutarSQL(QStringLiteral("DELETE FROM AlarmasDeLiquidacion")); }

    // The due rule: contract, month and year, repetition, activity, owner.
    void vencimiento_data()
    {
        QTest::addColumn<QString>("alquiler"); // "" every contract, "5" or "7"
        QTest::addColumn<int>("mesInicial");
        QTest::addColumn<int>("anioInicial");
        QTest::addColumn<bool>("repetir");
        QTest::addColumn<bool>("activa");
        QTest::addColumn<bool>("deOtroPropietario");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<QString>("contratos"); // the settlement's contracts
        QTest::addColumn<bool>("vence");
        QTest::newRow("todos, marzo 2024") << "" << 3 << 2024 << false << true << false << 3 << 2024 << "5" << true;
        // An alarm for all contracts is due even when the settlement holds none. The row "contrato
        // 7, sin contratos" is the opposite: an alarm tied to a contract needs that contract in
        // the list, and an empty list must not be read as no filter.
        QTest::newRow("todos, sin contratos") << "" << 3 << 2024 << false << true << false << 3 << 2024 << "" << true;
        QTest::newRow("contrato 7, liquida 5") << "7" << 3 << 2024 << false << true << false << 3 << 2024 << "5" << false;
        QTest::newRow("contrato 7, liquida 5 y 7") << "7" << 3 << 2024 << false << true << false << 3 << 2024 << "5,7" << true;
        QTest::newRow("contrato 7, sin contratos") << "7" << 3 << 2024 << false << true << false << 3 << 2024 << "" << false;
        // Without repetition, month and year must both match. This settlement is for February,
        // before the alarm's March, and the next row has the right month in the wrong year.
        QTest::newRow("no repite, desde febrero") << "" << 3 << 2024 << false << true << false << 2 << 2024 << "5" << false;
        QTest::newRow("no repite, otro año") << "" << 3 << 2024 << false << true << false << 3 << 2025 << "5" << false;
        QTest::newRow("repite junio 2024, junio 2024") << "" << 6 << 2024 << true << true << false << 6 << 2024 << "5" << true;
        QTest::newRow("repite junio 2024, julio 2024") << "" << 6 << 2024 << true << true << false << 7 << 2024 << "5" << true;
        QTest::newRow("repite junio 2024, junio 2025") << "" << 6 << 2024 << true << true << false << 6 << 2025 << "5" << true;
        // The month alone would mislead here, as 5 is less than 6. As year*12+month, June 2024 is
        // 24294 and May 2025 is 24305, so the alarm is due. May 2024 gives 24293, one below the
        // start, and is not.
        QTest::newRow("repite junio 2024, mayo 2025") << "" << 6 << 2024 << true << true << false << 5 << 2025 << "5" << true;
        QTest::newRow("repite junio 2024, enero 2025") << "" << 6 << 2024 << true << true << false << 1 << 2025 << "5" << true;
        QTest::newRow("repite junio 2024, mayo 2024") << "" << 6 << 2024 << true << true << false << 5 << 2024 << "5" << false;
        // Crossing the year end: November 2023 is 24287 and January 2024 is 24289, so the alarm is
        // due although its starting month number is the larger.
        QTest::newRow("repite noviembre 2023, enero 2024") << "" << 11 << 2023 << true << true << false << 1 << 2024 << "" << true;
        QTest::newRow("inactiva") << "" << 3 << 2024 << false << false << false << 3 << 2024 << "5" << false;
        QTest::newRow("inactiva que repite") << "" << 1 << 2024 << true << false << false << 3 << 2024 << "5,7" << false;
        // The alarm would be due in everything but its owner, so this row fails if the query
        // forgets to filter by owner.
        QTest::newRow("de otro propietario") << "" << 3 << 2024 << false << true << true << 3 << 2024 << "5" << false;
    }
    void vencimiento()
    {
        QFETCH(QString, alquiler);
        QFETCH(int, mesInicial);
        QFETCH(int, anioInicial);
        QFETCH(bool, repetir);
        QFETCH(bool, activa);
        QFETCH(bool, deOtroPropietario);
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(QString, contratos);
        QFETCH(bool, vence);
        // A QVariant built from the int type alone is null but still typed, so it is bound as
        // NULL. Taking the first element is valid in the other branch because a non-empty name
        // always yields one id.
        const QVariant idAlquiler = alquiler.isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(Contratos(alquiler).first());
        Alarma(deOtroPropietario ? m_otro : m_propietario, m_tipo, idAlquiler, mesInicial, anioInicial, repetir, activa);
        // The question is put for the main owner in all rows, even when the alarm was given to the
        // other one.
        QCOMPARE(AL::HayAlarmasActivas(m_propietario, mes, anio, Contratos(contratos)), vence);
        // The banner lists exactly what the check answers.
        TFilasEnCache filas;
        AL::Configurar(filas);
        AL::CargarActivas(filas, m_propietario, mes, anio, Contratos(contratos));
        QCOMPARE(filas.Filas() > 0, vence);
    }

    // However many contracts a settlement holds, each id is a bound value:
    // the text carries only placeholders.
    void quinientosContratos()
    {
        Alarma(m_propietario, m_tipo, m_c7, 4, 2024, false, true);
        // These 499 ids, from 7000000 to 7000498, stand for contracts without alarms, so the first
        // check must be false. Adding the real contract last makes 500 and must turn it true,
        // which shows that the final value of a long list is bound as well.
        QList<int> ids;
        for (int i = 0; i < 499; ++i) ids << 7000000 + i;
        QVERIFY(!AL::HayAlarmasActivas(m_propietario, 4, 2024, ids));
        ids << m_c7;
        QVERIFY(AL::HayAlarmasActivas(m_propietario, 4, 2024, ids));
        TFilasEnCache filas;
        AL::Configurar(filas);
        AL::CargarActivas(filas, m_propietario, 4, 2024, ids);
        QCOMPARE(filas.Filas(), 1);
        const QString sql = AL::SQLActivas(int(ids.size()));
        QVERIFY(sql.contains(QStringLiteral(":alquiler0,")));
        // With 500 ids the placeholders run from 0 to 499. The closing parenthesis in the searched
        // text shows that the list ends there, with no trailing comma or extra placeholder.
        QVERIFY(sql.contains(QStringLiteral(":alquiler499)")));
        QVERIFY(!sql.contains(QStringLiteral("7000000")));
    }

    // Every alarm of the owner is listed, inactive ones too; the contract's
    // text is read with the rows.
    void lista()
    {
        Alarma(m_propietario, m_tipo, m_c7, 3, 2024, false, false, QStringLiteral("Renovar seguro"));
        Alarma(m_propietario, m_tipo, QVariant(QMetaType::fromType<int>()), 5, 2024, true, true);
        // The third alarm belongs to the other owner and must stay out, which is why two rows are
        // expected below.
        Alarma(m_otro, m_tipo, QVariant(QMetaType::fromType<int>()), 5, 2024, true, true);
        TFilasEnCache filas;
        AL::Configurar(filas);
        AL::Cargar(filas, m_propietario);
        QCOMPARE(filas.Filas(), 2);
        const auto celda = [&](int fila, int columna) { return filas.data(filas.index(fila, columna)).toString(); };
        QCOMPARE(filas.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Alquiler"));
        QCOMPARE(celda(0, 0), QStringLiteral("Aumento de expensas"));
        QCOMPARE(celda(0, 1), QStringLiteral("Renovar seguro"));
        QCOMPARE(celda(0, 2), QStringLiteral("No"));
        // The contract text joins the contract's code, padded inside the parentheses, and the
        // property address set in initTestCase.
        QCOMPARE(celda(0, 3), QStringLiteral("( A7)Belgrano 77"));
        QCOMPARE(celda(1, 3), AL::TextoTodos);
        const AL::TAlarma a = AL::Alarma(filas, 0);
        QCOMPARE(a.idAlquiler, m_c7);
        QVERIFY(!a.activa);
        QCOMPARE(AL::Alarma(filas, 1).idAlquiler, AL::TodosLosAlquileres);
    }

    // The accept writes every change at once: "every contract" as NULL, the
    // added row's contract text empty until the list is read again.
    void aceptar()
    {
        const int quitada = Alarma(m_propietario, m_tipo, m_c5, 1, 2024, false, true);
        const int cambiada = Alarma(m_propietario, m_tipo, m_c5, 2, 2024, false, true);
        TFilasEnCache filas;
        AL::Configurar(filas);
        AL::Cargar(filas, m_propietario);
        AL::TAlarma nueva;
        nueva.idAlarma = m_tipo;
        nueva.descTipo = QStringLiteral("Aumento de expensas");
        // The detail is deliberately long: 300 characters go in, and after the accept the stored
        // text must be exactly LargoDetalle characters.
        nueva.detalle = QString(300, u'x');
        nueva.mesInicial = 8;
        nueva.anioInicial = 2024;
        nueva.repetir = true;
        // The contract of the new alarm was left at its default, which has to mean all contracts
        // and be stored as NULL, as checked further down.
        const int fila = filas.Agregar(AL::Fila(m_propietario, nueva));
        QCOMPARE(filas.data(filas.index(fila, 3)).toString(), QString());
        // Row 1 is the alarm for February and row 0 the one for January. The removal of row 0 is
        // left for last so that index 1 still points at the intended row when it is modified.
        AL::TAlarma c = AL::Alarma(filas, 1);
        c.idAlquiler = m_c7;
        c.activa = false;
        filas.Modificar(1, AL::Fila(m_propietario, c));
        // Row 1 had a contract text when it was loaded. Rebuilding the row with another contract
        // clears it, so the old contract's text is not left beside the new id.
        QCOMPARE(filas.data(filas.index(1, 3)).toString(), QString());
        filas.Eliminar(0);
        AL::Aplicar(filas);
        // Once applied, the cache must hold nothing pending, or a second accept would write the
        // same changes again.
        QVERIFY(!filas.HayCambios());
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM AlarmasDeLiquidacion WHERE idAlarmaLiquidacion = :i"),
                         {{QStringLiteral("i"), quitada}}).toInt(), 0);
        QCOMPARE(Escalar(QStringLiteral("SELECT idAlquiler FROM AlarmasDeLiquidacion WHERE idAlarmaLiquidacion = :i"),
                         {{QStringLiteral("i"), cambiada}}).toInt(), m_c7);
        QCOMPARE(Escalar(QStringLiteral("SELECT activa FROM AlarmasDeLiquidacion WHERE idAlarmaLiquidacion = :i"),
                         {{QStringLiteral("i"), cambiada}}).toInt(), 0);
        QVERIFY(Escalar(QStringLiteral("SELECT idAlquiler FROM AlarmasDeLiquidacion WHERE mesInicial = 8")).isNull());
        QCOMPARE(Escalar(QStringLiteral("SELECT descripcion FROM AlarmasDeLiquidacion WHERE mesInicial = 8")).toString(),
                 QString(AL::LargoDetalle, u'x'));
        // The new alarm repeats from August 2024, so it is due in September even with no
        // contracts. The changed one cannot be the cause, being inactive.
        QVERIFY(AL::HayAlarmasActivas(m_propietario, 9, 2024, {}));
        // Reading the list again fills the texts that were empty: row 0 now shows the contract it
        // was moved to, and row 1 the text for all contracts.
        AL::Cargar(filas, m_propietario);
        QCOMPARE(filas.data(filas.index(0, 3)).toString(), QStringLiteral("( A7)Belgrano 77"));
        QCOMPARE(filas.data(filas.index(1, 3)).toString(), AL::TextoTodos);
    }

    // A failure in the middle of the accept writes nothing and leaves every
    // change pending.
    void aceptarFallido()
    {
        const int cambiada = Alarma(m_propietario, m_tipo, m_c5, 2, 2024, false, true);
        TFilasEnCache filas;
        AL::Configurar(filas);
        AL::Cargar(filas, m_propietario);
        AL::TAlarma c = AL::Alarma(filas, 0);
        // This change is valid on its own. It is paired with an insert that fails, so finding
        // month 2 in the table afterwards shows that the valid change was not kept without the
        // other.
        c.mesInicial = 9;
        filas.Modificar(0, AL::Fila(m_propietario, c));
        AL::TAlarma mala;
        mala.idAlarma = m_tipo;
        mala.idAlquiler = 99999999; // no such contract: the foreign key refuses it
        filas.Agregar(AL::Fila(m_propietario, mala));
        QVERIFY_THROWS_EXCEPTION(EZupel, AL::Aplicar(filas));
        // The pending changes must outlive the failure, so that the user can correct the wrong row
        // and accept again without retyping the rest.
        QVERIFY(filas.HayCambios());
        QCOMPARE(Contar(QStringLiteral("AlarmasDeLiquidacion")), 1);
        QCOMPARE(Escalar(QStringLiteral("SELECT mesInicial FROM AlarmasDeLiquidacion WHERE idAlarmaLiquidacion = :i"),
                         {{QStringLiteral("i"), cambiada}}).toInt(), 2);
    }

    void contratosDelDialogo()
    {
        EjecutarSQL(QStringLiteral("UPDATE Alquileres SET activo = 0 WHERE idAlquiler = :a"), {{QStringLiteral("a"), m_c5}});
        const auto opciones = AL::AlquileresDelPropietario(m_propietario);
        // The contract is made active again before any comparison. A failed QCOMPARE leaves the
        // function at once, and the shared contract would otherwise stay inactive for the tests
        // that follow.
        EjecutarSQL(QStringLiteral("UPDATE Alquileres SET activo = 1 WHERE idAlquiler = :a"), {{QStringLiteral("a"), m_c5}});
        // The inactive contract is left out, so the options are the entry for all contracts, which
        // comes first, and A7.
        QCOMPARE(opciones.size(), 2);
        QCOMPARE(opciones.at(0).first, AL::TodosLosAlquileres);
        QCOMPARE(opciones.at(0).second, QStringLiteral("  -- APLICA A TODOS SUS ALQUILERES --"));
        QCOMPARE(opciones.at(1).first, m_c7);
        // Only the start and the end of the text are checked, the code and the address. What lies
        // between them comes from the fixture's contract data.
        QVERIFY2(opciones.at(1).second.startsWith(QStringLiteral("( A7) ")), qPrintable(opciones.at(1).second));
        QVERIFY(opciones.at(1).second.endsWith(QStringLiteral(" En Belgrano 77")));
    }

    void faltaTipo()
    {
        AL::TAlarma a;
        // Validar answers with the message to show, and an empty text means that the alarm can be
        // accepted. A default alarm lacks its kind; setting just that is enough to pass, so the
        // remaining defaults must be acceptable values.
        QCOMPARE(AL::Validar(a), QString::fromUtf8("Debe seleccionar un tipo de alarma.\rPara definir un tipo de alarma debe "
                                                   "ingresar en el menú Alquileres -> Alarmas genéricas."));
        a.idAlarma = m_tipo;
        QVERIFY(AL::Validar(a).isEmpty());
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstAlarmasLiquidacion)
#include "tst_alarmas_liquidacion.moc"
