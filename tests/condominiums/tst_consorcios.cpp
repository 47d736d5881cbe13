// The condominium register: defaults, checks, the unit generator, the save
// of the condominium with its units and the owners an import left pending
// (one transaction: a failed save leaves nothing and a retry writes it all),
// the delete guard and the owner-to-units lookup.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaConsorcios.h"
#include "base/Error.h"
#include "condominiums/rules/BuscarUnidadesFuncionales.h"
#include "condominiums/rules/ConsorcioABM.h"
#include "condominiums/rules/Consorcios.h"
#include "condominiums/rules/ImportarUnidades.h"
#include "report/LectorPlanilla.h"
#include "session/Globales.h"
#include <QTest>
#include <memory>

using namespace ConsorcioABM;
using namespace FixturaConsorcio;

namespace {
// Amounts are parsed from decimal text, so an expected value such as 12.5 never passes through a
// double.
Currency M(const char *t) { return Currency::Parse(QLatin1String(t)); }

// The defaults plus a name and an address, the two texts Validar asks for, so a test that saves
// this data is refused only for what it changes itself.
TDatosConsorcio Datos(const QString &nombre)
{
    TDatosConsorcio d = DatosNuevos();
    d.nombre = nombre;
    d.direccion = QStringLiteral("Rivadavia 1200");
    return d;
}

TUnidad UnidadCon(int numero, int idPropietario)
{
    // An idPropietario of 0 means no owner. The owner's name is filler for the grid: once saved
    // and loaded again the unit shows the name of the person it points to, as guardarYModificar
    // checks with "Ana".
    TUnidad u;
    u.numero = numero;
    u.ubicacion = QStringLiteral("Piso %1").arg(numero);
    u.coeficiente = M("12.5");
    u.idPropietario = idPropietario;
    u.propietario = QStringLiteral("Dueño");
    return u;
}

// A unit whose owner is still to be created (as an import leaves it).
int AgregarPendiente(TFilasEnCache &unidades, const QString &codigo, const QString &nombre)
{
    // The number follows the row count: 1 in an empty grid, 3 after Generar has made two units.
    TUnidad u = UnidadCon(unidades.Filas() + 1, 0);
    QVariantMap f = FilaUnidad(TModoUnidadFuncionalABM::Alta, u);
    // These three cells make the owner pending. The id stays at 0, yet Validar accepts the unit,
    // and Guardar later creates or finds the person from the code and the name.
    f.insert(QStringLiteral("propietarioNuevo"), 1);
    f.insert(QStringLiteral("nombreNuevo"), nombre);
    f.insert(QStringLiteral("codigoNuevo"), codigo);
    return unidades.Agregar(f);
}

// Counts the whole table, which also holds persons from other tests, so callers compare it with a
// count taken beforehand.
int Personas() { return Cantidad(QStringLiteral("SELECT COUNT(*) FROM Personas")); }
}

// One TBaseDePrueba serves all the tests of the class and no test removes the rows it wrote. A new
// test therefore has to filter by the key it created or compare with a count taken before, and
// must not expect empty tables.
class TstConsorcios : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    void cleanupTestCase() { m_base.reset(); }

    void nuevoTomaLaEmpresaYLosValoresPorDefecto()
    {
        const TDatosConsorcio d = DatosNuevos();
        // Compared with the session's company rather than with fixed ids, so the check holds
        // whichever company the test database starts with.
        QCOMPARE(d.idPais, EmpresaActual()->idPais);
        QCOMPARE(d.idProvincia, EmpresaActual()->idProvincia);
        QCOMPARE(d.idLocalidad, EmpresaActual()->idLocalidad);
        QCOMPARE(d.primerVto, std::optional<int>(10));
        QCOMPARE(d.interesVto, std::optional<Currency>(M("3")));
        // The second due date starts disabled but already carries a day and an interest, so
        // enabling it does not by itself make the data incomplete. validar has to clear both
        // values to get their lines.
        QVERIFY(!d.aplicaVto2);
        QCOMPARE(d.segundoVto, std::optional<int>(15));
        QCOMPARE(d.interesVto2, std::optional<Currency>(M("5")));
        QCOMPARE(d.decimalesCoef, 2);
    }

    // Generated units: 100 / N at the four decimals a coefficient is stored
    // with, the ten-thousandths left over one each to the first units, so
    // they add up to exactly 100; no owner; a count of 0 only empties the grid.
    void generar_data()
    {
        QTest::addColumn<int>("cantidad");
        QTest::addColumn<QStringList>("coeficientes");
        QTest::addColumn<QString>("suma");
        QTest::newRow("3") << 3 << QStringList{"33.3334", "33.3333", "33.3333"} << "100";
        // 7 x 14.2857 is 99.9999, so a single ten-thousandth is left and the first unit takes it:
        // 14.2858. With 8 units 12.5 divides exactly and nothing is left over.
        QTest::newRow("7") << 7 << QStringList{"14.2858", "14.2857", "14.2857", "14.2857", "14.2857", "14.2857", "14.2857"} << "100";
        QTest::newRow("8") << 8 << QStringList(8, QStringLiteral("12.5")) << "100";
        QTest::newRow("ninguna") << 0 << QStringList() << "0";
    }
    void generar()
    {
        QFETCH(int, cantidad);
        QFETCH(QStringList, coeficientes);
        QFETCH(QString, suma);
        auto unidades = NuevasUnidades();
        // A unit is already there before generating, so the row count shows that Generar replaces
        // the grid instead of adding to it; with a count of 0 the grid goes from one row to none.
        unidades->Agregar(FilaUnidad(TModoUnidadFuncionalABM::Alta, UnidadCon(1, 0)));
        Generar(*unidades, cantidad);
        // Checked before the loop because the loop indexes coeficientes by row: a failed QCOMPARE
        // returns from the test, so a surplus row never reads past the end of the list.
        QCOMPARE(unidades->Filas(), cantidad);
        Currency total;
        for (int i = 0; i < unidades->Filas(); ++i) {
            // With a grid and a row index, Unidad reads a unit back from the grid; the fixture's
            // function of the same name takes three ints and inserts a row in the database.
            const TUnidad u = Unidad(*unidades, i);
            QCOMPARE(u.numero, i + 1);
            QCOMPARE(u.ubicacion, QStringLiteral("Dpto %1").arg(i + 1));
            QCOMPARE(u.coeficiente, Currency::Parse(coeficientes.at(i)));
            QCOMPARE(u.idPropietario, 0);
            // A unit without an owner holds id 0 together with the SinPropietario text, so both
            // are checked.
            QCOMPARE(u.propietario, SinPropietario);
            total += u.coeficiente;
        }
        QCOMPARE(total, Currency::Parse(suma));
    }

    void numeroSiguienteDeUnaGrillaDeSiete()
    {
        auto unidades = NuevasUnidades();
        Generar(*unidades, 7);
        // Generar numbers its units from 1 to 7, so the next one is 8.
        QCOMPARE(NumeroSiguiente(*unidades), 8);
    }

    void formatoDelCoeficiente_data()
    {
        QTest::addColumn<QVariant>("decimales");
        QTest::addColumn<QString>("formato");
        // A null number of decimals falls back to 2, the same value a new condominium gets from
        // DatosNuevos.
        QTest::newRow("nulo") << QVariant() << "#,##0.00";
        QTest::newRow("2") << QVariant(2) << "#,##0.00";
        QTest::newRow("5") << QVariant(5) << "#,##0.00000";
        QTest::newRow("9") << QVariant(9) << "#,##0.000000000";
    }
    void formatoDelCoeficiente()
    {
        QFETCH(QVariant, decimales);
        QFETCH(QString, formato);
        QCOMPARE(FormatoCoeficiente(DecimalesValidos(decimales)), formato);
    }

    // The lines in the order the user reads them; the second due date's only
    // while it is enabled; a unit with a pending owner has one.
    void validar_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<bool>("sinInteres");
        QTest::addColumn<bool>("sinDia");
        QTest::addColumn<bool>("vto2");
        QTest::addColumn<QStringList>("lineas");
        const QStringList todo{QStringLiteral("- Por favor indique el nombre del consorcio."),
                               QStringLiteral("- Por favor indique la dirección del consorcio."),
                               QStringLiteral("- Por favor indique el interés mensual del primer vencimiento."),
                               QStringLiteral("- Por favor indique el día del primer vencimiento.")};
        // The test leaves the second unit without an owner in all the cases, so this line closes
        // each expected list, after those of the condominium itself.
        const QString sinDueno = QStringLiteral("- Por favor indique el propietario de la unidad: Dpto 2");
        QTest::newRow("completo") << "Torre" << "Mitre 1" << false << false << false << QStringList{sinDueno};
        // The name here is two spaces: a name made of blanks counts as missing, just as the empty
        // address does.
        QTest::newRow("todo vacío") << "  " << "" << true << true << false << (todo + QStringList{sinDueno});
        QTest::newRow("segundo sin datos")
            << "Torre" << "Mitre 1" << false << false << true
            << QStringList{QStringLiteral("- Por favor indique el interés mensual del segundo vencimiento."),
                           QStringLiteral("- Por favor indique el día del segundo vencimiento."), sinDueno};
    }
    void validar()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, direccion);
        QFETCH(bool, sinInteres);
        QFETCH(bool, sinDia);
        QFETCH(bool, vto2);
        QFETCH(QStringList, lineas);
        TDatosConsorcio d = DatosNuevos();
        d.nombre = nombre;
        d.direccion = direccion;
        if (sinInteres) d.interesVto.reset();
        if (sinDia) d.primerVto.reset();
        d.aplicaVto2 = vto2;
        // Cleared in all the cases, not just in the one that enables the second due date: the
        // cases with vto2 false then prove that missing values are ignored while it is disabled.
        d.segundoVto.reset();
        d.interesVto2.reset();
        auto unidades = NuevasUnidades();
        Generar(*unidades, 2);
        // Three units, three situations: the first gets an owner id, the second keeps none, the
        // third has a pending owner. Only "Dpto 2" may be reported. The 5 need not be a real
        // person, as nothing is saved here.
        unidades->Modificar(0, {{QStringLiteral("idPropietario"), 5}});
        AgregarPendiente(*unidades, QString(), QStringLiteral("Nadie"));
        QCOMPARE(Validar(d, *unidades), lineas);
    }

    // A new condominium with its units, read back; then modified: a unit
    // changed, one deleted, one added, all in the one save.
    void guardarYModificar()
    {
        const int dueno = Persona(QStringLiteral("Ana"));
        TDatosConsorcio d = Datos(QStringLiteral("Edificio Sol"));
        d.aplicaVto2 = true;
        d.decimalesCoef = 4;
        d.plantillaNotas = QStringLiteral("Notas");
        auto unidades = NuevasUnidades();
        unidades->Agregar(FilaUnidad(TModoUnidadFuncionalABM::Alta, UnidadCon(1, dueno)));
        unidades->Agregar(FilaUnidad(TModoUnidadFuncionalABM::Alta, UnidadCon(2, dueno)));
        const int id = Guardar(TModoConsorcioABM::Alta, d, *unidades);
        QVERIFY(id > 0);
        // Guardar returns the new key and also writes it into the data it was given, so the caller
        // can go on using d for the saved condominium.
        QCOMPARE(d.idConsorcio, id);
        const TDatosConsorcio leido = CargarDatos(id);
        QCOMPARE(leido.nombre, QStringLiteral("Edificio Sol"));
        QCOMPARE(leido.direccion, QStringLiteral("Rivadavia 1200"));
        QVERIFY(leido.aplicaVto2);
        QCOMPARE(leido.decimalesCoef, 4);
        QCOMPARE(leido.interesVto, std::optional<Currency>(M("3")));
        QCOMPARE(leido.plantillaNotas, QStringLiteral("Notas"));
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_UnidadFuncional WHERE idConsorcio = :c AND idEmpresa = 1"),
                          {{QStringLiteral("c"), id}}),
                 2);

        // Loaded into a fresh grid, so the checks see what the database holds and not what the
        // first grid still has in memory.
        auto cargadas = NuevasUnidades();
        CargarUnidades(*cargadas, id);
        QCOMPARE(cargadas->Filas(), 2);
        QCOMPARE(Unidad(*cargadas, 0).propietario, QStringLiteral("Ana"));
        QCOMPARE(Unidad(*cargadas, 1).coeficiente, M("12.5"));
        TUnidad cambiada = Unidad(*cargadas, 0);
        cambiada.ubicacion = QStringLiteral("PB");
        // FilaUnidad is given the Modificacion mode so that the save updates this unit's row; the
        // unit added below goes in with Alta.
        cargadas->Modificar(0, FilaUnidad(TModoUnidadFuncionalABM::Modificacion, cambiada));
        cargadas->Eliminar(1);
        cargadas->Agregar(FilaUnidad(TModoUnidadFuncionalABM::Alta, UnidadCon(3, dueno)));
        TDatosConsorcio m = leido;
        m.direccion = QStringLiteral("Sarmiento 5");
        // A modification returns the key it was given, so callers can treat both modes alike.
        QCOMPARE(Guardar(TModoConsorcioABM::Modificacion, m, *cargadas), id);
        QCOMPARE(CargarDatos(id).direccion, QStringLiteral("Sarmiento 5"));
        auto otra = NuevasUnidades();
        CargarUnidades(*otra, id);
        // Two loaded units, less the deleted one, plus the added one. The second row now being
        // number 3 shows that unit 2 is the one that went.
        QCOMPARE(otra->Filas(), 2);
        QCOMPARE(Unidad(*otra, 0).ubicacion, QStringLiteral("PB"));
        QCOMPARE(Unidad(*otra, 1).numero, 3);
    }

    // The audit columns keep the letter of the mode each row was written in:
    // 'A' for a new condominium or unit, 'M' once changed.
    void letraDeAuditoria()
    {
        const int dueno = Persona(QStringLiteral("Eva"));
        TDatosConsorcio d = Datos(QStringLiteral("Edificio Luna"));
        auto unidades = NuevasUnidades();
        unidades->Agregar(FilaUnidad(TModoUnidadFuncionalABM::Alta, UnidadCon(1, dueno)));
        const int id = Guardar(TModoConsorcioABM::Alta, d, *unidades);
        // Table and condition are put into the text because SQL cannot bind them as parameters;
        // the key is still bound. Filtering by this condominium keeps rows of other tests out of
        // the counts.
        const auto filas = [id](const char *tabla, const char *condicion) {
            return Cantidad(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idConsorcio = :c AND %2")
                                .arg(QLatin1String(tabla), QLatin1String(condicion)),
                            {{QStringLiteral("c"), id}});
        };
        QCOMPARE(filas("CO_Consorcios", "estado = 'A'"), 1);
        QCOMPARE(filas("CO_UnidadFuncional", "estado = 'A'"), 1);
        auto cargadas = NuevasUnidades();
        CargarUnidades(*cargadas, id);
        // The unit is written back with the same values, so its letter can change only because of
        // the mode it is saved in.
        cargadas->Modificar(0, FilaUnidad(TModoUnidadFuncionalABM::Modificacion, Unidad(*cargadas, 0)));
        cargadas->Agregar(FilaUnidad(TModoUnidadFuncionalABM::Alta, UnidadCon(2, dueno)));
        TDatosConsorcio m = CargarDatos(id);
        Guardar(TModoConsorcioABM::Modificacion, m, *cargadas);
        QCOMPARE(filas("CO_Consorcios", "estado = 'M'"), 1);
        QCOMPARE(filas("CO_UnidadFuncional", "numero = 1 AND estado = 'M'"), 1);
        // The condominium was saved as a modification, yet the unit added in that save gets 'A':
        // the letter follows the unit's own mode and not that of the condominium.
        QCOMPARE(filas("CO_UnidadFuncional", "numero = 2 AND estado = 'A'"), 1);
    }

    // Pending owners: created in the save, one per external code, an
    // existing code reused, a blank code always a new person.
    void propietariosPendientes()
    {
        const int existente = Persona(QStringLiteral("Ya estaba"), QStringLiteral("X1"));
        const int antes = Personas();
        auto unidades = NuevasUnidades();
        AgregarPendiente(*unidades, QStringLiteral("P7"), QStringLiteral("Pedro"));
        AgregarPendiente(*unidades, QStringLiteral("P7"), QStringLiteral("Pedro"));
        // The code is what identifies the person: X1 belongs to "Ya estaba", and the different
        // name given here does not lead to a new one.
        AgregarPendiente(*unidades, QStringLiteral("X1"), QStringLiteral("Otro nombre"));
        AgregarPendiente(*unidades, QString(), QStringLiteral(" Sin Definir "));
        AgregarPendiente(*unidades, QString(), QStringLiteral(" Sin Definir "));
        TDatosConsorcio d = Datos(QStringLiteral("Importado"));
        Guardar(TModoConsorcioABM::Alta, d, *unidades);
        // Five pending units add three persons: one for the two P7 rows, none for X1, and one for
        // each of the two rows with a blank code, although their names are equal.
        QCOMPARE(Personas(), antes + 3);
        // The save writes the owner keys back into the grid, so the rows can be compared without
        // loading them again.
        QCOMPARE(Unidad(*unidades, 0).idPropietario, Unidad(*unidades, 1).idPropietario);
        QCOMPARE(Unidad(*unidades, 2).idPropietario, existente);
        QVERIFY(Unidad(*unidades, 3).idPropietario != Unidad(*unidades, 4).idPropietario);
        // The name is stored as it came, with its leading and trailing space; trimming it would
        // break this check.
        QCOMPARE(ComoTexto(Valor(QStringLiteral("SELECT Nombre FROM Personas WHERE idPersona = :p"),
                                 {{QStringLiteral("p"), Unidad(*unidades, 3).idPropietario}})),
                 QStringLiteral(" Sin Definir "));
        // The pending row carries no tax condition; the save supplies 'CF' for the person it
        // creates.
        QCOMPARE(ComoTexto(Valor(QStringLiteral("SELECT idCondIva FROM Personas WHERE idPersona = :p"),
                                 {{QStringLiteral("p"), Unidad(*unidades, 0).idPropietario}})),
                 QStringLiteral("CF"));
        QCOMPARE(ComoTexto(Valor(QStringLiteral("SELECT codExterno FROM Personas WHERE idPersona = :p"),
                                 {{QStringLiteral("p"), Unidad(*unidades, 0).idPropietario}})),
                 QStringLiteral("P7"));
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_UnidadFuncional WHERE idConsorcio = :c AND idPropietario IS NOT NULL"),
                          {{QStringLiteral("c"), d.idConsorcio}}),
                 5);
    }

    // A save that fails after creating the owners leaves no person and no
    // unit; the retry creates them again.
    void guardadoFallidoNoDejaNada()
    {
        // Both counts are taken over whole tables, because a person or a unit left behind by the
        // failed save could not be found by a key the test knows.
        const int antes = Personas();
        const int unidadesAntes = Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_UnidadFuncional"));
        auto unidades = NuevasUnidades();
        AgregarPendiente(*unidades, QStringLiteral("F1"), QStringLiteral("Fallido"));
        TDatosConsorcio d = Datos(QStringLiteral("No existe"));
        d.idConsorcio = 999999; // a condominium nobody has: the row's update finds nothing
        QVERIFY(!Error([&] { Guardar(TModoConsorcioABM::Modificacion, d, *unidades); }).isEmpty());
        QCOMPARE(Personas(), antes);
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_UnidadFuncional")), unidadesAntes);
        // The grid has to be undone along with the database: if it kept the key of the person that
        // was rolled back, the retry would point the unit to somebody who does not exist.
        QVERIFY(unidades->Valor(0, QStringLiteral("idPropietario")).isNull());
        // The changes must still count as unsaved after the failure; the retry below writes from
        // this same grid, and once it succeeds there are none left.
        QVERIFY(unidades->HayCambios());
        // The retry saves as a new condominium, so the key that belonged to nobody is cleared
        // first.
        d.idConsorcio = 0;
        const int id = Guardar(TModoConsorcioABM::Alta, d, *unidades);
        QCOMPARE(Personas(), antes + 1);
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_UnidadFuncional WHERE idConsorcio = :c"), {{QStringLiteral("c"), id}}), 1);
        QVERIFY(!unidades->HayCambios());
    }

    void validacionNoEscribe()
    {
        const int consorcios = Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_Consorcios"));
        auto unidades = NuevasUnidades();
        // Generated units have no owner, which is enough for a refusal. The text comes out of
        // Guardar itself, so a caller that skipped Validar still gets the check before anything is
        // written.
        Generar(*unidades, 2);
        TDatosConsorcio d = Datos(QStringLiteral("Sin dueños"));
        // Only the start is compared, since the line goes on with the unit's name.
        QVERIFY(Error([&] { Guardar(TModoConsorcioABM::Alta, d, *unidades); }).startsWith(QStringLiteral("- Por favor indique el propietario")));
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_Consorcios")), consorcios);
    }

    // Delete: refused while an expense points to the condominium; otherwise
    // the units and the row go together.
    void eliminar_data()
    {
        QTest::addColumn<bool>("conGasto");
        QTest::newRow("con gastos") << true;
        QTest::newRow("sin relaciones") << false;
    }
    void eliminar()
    {
        QFETCH(bool, conGasto);
        const int c = Consorcio(QStringLiteral("A borrar"));
        const int dueno = Persona(QStringLiteral("Dueño"));
        Unidad(c, 1, dueno);
        Unidad(c, 2, dueno);
        if (conGasto) Gasto(c, QStringLiteral("Limpieza"));
        const QVariantMap id{{QStringLiteral("c"), c}};
        // Both cases have two units and only the one with an expense counts as related, so a
        // condominium's own units do not prevent its deletion.
        QCOMPARE(Consorcios::TieneRelaciones(c), conGasto);
        QCOMPARE(Error([&] { Consorcios::Eliminar(c); }), conGasto ? Consorcios::MensajeConRelaciones() : QString());
        // A refused delete must leave the condominium and both units in place; an accepted one
        // leaves neither the row nor units pointing to a condominium that is gone.
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_Consorcios WHERE idConsorcio = :c"), id), conGasto ? 1 : 0);
        QCOMPARE(Cantidad(QStringLiteral("SELECT COUNT(*) FROM CO_UnidadFuncional WHERE idConsorcio = :c"), id), conGasto ? 2 : 0);
    }

    // The receipt counter typed in the dialog is written only when changed,
    // and only while nobody advanced it meanwhile; an unchanged one is never
    // written back over a receipt saved in between.
    void contador_data()
    {
        QTest::addColumn<QVariant>("otro");   // what another save leaves after the dialog read 5
        QTest::addColumn<QVariant>("tipeado"); // what the user leaves in the box (invalid: untouched)
        QTest::addColumn<bool>("rechazado");
        QTest::addColumn<QVariant>("final");
        QTest::newRow("sin tocar, otro avanzó") << QVariant(8) << QVariant() << false << QVariant(8);
        QTest::newRow("cambiado sin competencia") << QVariant() << QVariant(100) << false << QVariant(100);
        // The dialog read 5, another save left 8 and the user typed 100: writing 100 would hide
        // the receipts saved in between, so the save is refused and 8 stays.
        QTest::newRow("cambiado, otro avanzó") << QVariant(8) << QVariant(100) << true << QVariant(8);
        // A QVariant built from a type alone is valid but null. That is how an emptied box differs
        // from an untouched one, which is an invalid QVariant.
        QTest::newRow("vaciado") << QVariant() << QVariant(QMetaType::fromType<int>()) << false << QVariant();
        // Going from 5 down to 2 is accepted: what matters is that the stored counter is still the
        // one that was read, not that the new one is higher.
        QTest::newRow("bajado a propósito") << QVariant() << QVariant(2) << false << QVariant(2);
    }
    void contador()
    {
        QFETCH(QVariant, otro);
        QFETCH(QVariant, tipeado);
        QFETCH(bool, rechazado);
        QFETCH(QVariant, final);
        const int c = Consorcio(QStringLiteral("Con contador"));
        const QVariantMap id{{QStringLiteral("c"), c}};
        EjecutarSQL(QStringLiteral("UPDATE CO_Consorcios SET NroSucursal = 3, NroRecibo = 5 WHERE idConsorcio = :c"),
                    {{QStringLiteral("c"), c}});
        TDatosConsorcio d = CargarDatos(c);
        QCOMPARE(d.nroRecibo.toInt(), 5);
        // The provisional number is the stored counter plus one, 5 + 1 = 6, padded to eight digits
        // after the branch padded to four.
        QCOMPARE(ReciboProvisional(c), QStringLiteral("0003-00000006"));
        // This has to come after CargarDatos: d must still hold the 5 while the table already has
        // the other save's value, or there would be no conflict to detect.
        if (otro.isValid())
            EjecutarSQL(QStringLiteral("UPDATE CO_Consorcios SET NroRecibo = :n WHERE idConsorcio = :c"),
                        {{QStringLiteral("n"), otro}, {QStringLiteral("c"), c}});
        if (tipeado.isValid()) d.nroRecibo = tipeado.isNull() ? QVariant() : tipeado;
        // Changed in all the cases, so the name read back at the end tells whether the save went
        // through. When the counter is refused the old name must remain, which shows that the rest
        // of the row is not written either.
        d.nombre = QStringLiteral("Renombrado");
        auto unidades = NuevasUnidades();
        QCOMPARE(Error([&] { Guardar(TModoConsorcioABM::Modificacion, d, *unidades); }), rechazado ? MensajeContadorCambiado() : QString());
        const QVariant guardado = Valor(QStringLiteral("SELECT NroRecibo FROM CO_Consorcios WHERE idConsorcio = :c"), id);
        // Nullness is compared first because a null converts to 0 and would otherwise pass for a
        // counter of 0.
        QCOMPARE(guardado.isNull(), final.isNull());
        if (!final.isNull()) QCOMPARE(guardado.toInt(), final.toInt());
        QCOMPARE(ComoTexto(Valor(QStringLiteral("SELECT nombre FROM CO_Consorcios WHERE idConsorcio = :c"), id)),
                 rechazado ? QStringLiteral("Con contador") : QStringLiteral("Renombrado"));
        QCOMPARE(Valor(QStringLiteral("SELECT NroSucursal FROM CO_Consorcios WHERE idConsorcio = :c"), id).toInt(), 3);
    }

    void nuevoConContador()
    {
        TDatosConsorcio d = Datos(QStringLiteral("Nuevo con contador"));
        d.nroSucursal = 4;
        d.nroRecibo = 10;
        auto unidades = NuevasUnidades();
        // A new condominium has no earlier counter to compete with, so the 10 is stored as typed
        // and the next receipt is 11.
        const int id = Guardar(TModoConsorcioABM::Alta, d, *unidades);
        QCOMPARE(ReciboProvisional(id), QStringLiteral("0004-00000011"));
    }

    // A sheet mapped to unit rows (the reader's own cases are its test's).
    void importar_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("unidades"); // numero|ubicacion|coeficiente|propietario|codigo
        const QByteArray larga(60, 'L');
        QTest::newRow("solo encabezado") << QByteArray("a;b;c;d;e;f;g\n") << QStringList{};
        // The header line is skipped. The fields are the unit's code, the owner's code, three
        // parts that form the location, the coefficient and the owner's name. Here "10,5" is read
        // with a decimal comma as 10.5000 and the missing name becomes " Sin Definir ".
        QTest::newRow("nombre vacío") << QByteArray("h\nU1;P1;Torre;A;3;10,5;\n")
                                      << QStringList{"1|Torre - A 3|10.5000| Sin Definir |P1"};
        // "3,7" becomes 3 in the location, cut and not rounded to 4, and an empty coefficient is
        // read as zero instead of being refused.
        QTest::newRow("número truncado, sin coeficiente")
            << QByteArray("h\nU1;;T;B;3,7;;Ana\n") << QStringList{"1|T - B 3|0.0000|Ana|"};
        // The location is cut at 50 characters. The building's name alone has 60, so the " - A 1"
        // that would follow it is lost.
        QTest::newRow("ubicación larga") << QByteArray("h\nU1;;" + larga + ";A;1;1;Ana\n")
                                         << QStringList{"1|" + QString(50, u'L') + "|1.0000|Ana|"};
        // The blank row gives no unit and does not end the reading either: the row after it is
        // still imported, with number 3. Its coefficient shows that a decimal point works as well
        // as a comma.
        QTest::newRow("fila vacía en el medio") << QByteArray("h\nU1;;T;A;1;1;X\n;;;;;;\nU3;;T;C;3;1.25;Y\n")
                                                << QStringList{"1|T - A 1|1.0000|X|", "3|T - C 3|1.2500|Y|"};
    }
    void importar()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, unidades);
        auto grilla = NuevasUnidades();
        // The two generated units must be gone afterwards; in the case with just a header the grid
        // ends up empty.
        Generar(*grilla, 2);
        ImportarUnidades::Reemplazar(*grilla, ImportarUnidades::Filas(LectorPlanilla::LeerCsv(csv, QStringLiteral("u.csv")),
                                                                        QStringLiteral("u.csv")));
        QStringList leidas;
        for (int i = 0; i < grilla->Filas(); ++i) {
            const TUnidad u = Unidad(*grilla, i);
            // The sheets in the data are written so that the code is U plus the unit's number; a
            // new case has to keep to that.
            QCOMPARE(u.codExterno, QStringLiteral("U%1").arg(u.numero));
            // The unit is flattened to one text in the order of the expected rows. The coefficient
            // is written with four decimals, which is why those rows say 1.0000 and not 1.
            leidas << QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(u.numero)
                          .arg(u.ubicacion, u.coeficiente.ToString(), ComoTexto(grilla->Valor(i, QStringLiteral("nombreNuevo"))),
                               ComoTexto(grilla->Valor(i, QStringLiteral("codigoNuevo"))));
        }
        QCOMPARE(leidas, unidades);
    }

    void importarCoeficienteInvalido()
    {
        auto grilla = NuevasUnidades();
        Generar(*grilla, 2);
        const QString error = Error([&] {
            // The rows are built as an argument, before Reemplazar is entered, so a sheet that
            // cannot be read is refused while the grid is still whole.
            ImportarUnidades::Reemplazar(*grilla, ImportarUnidades::Filas(
                LectorPlanilla::LeerCsv("h\nU1;;T;A;1;abc;X\n", QStringLiteral("u.csv")), QStringLiteral("u.csv")));
        });
        // Rows are counted as the user sees them in the sheet, with the header as row 1, so the
        // first unit is row 2.
        QCOMPARE(error, QStringLiteral("No se pudo leer la planilla u.csv:\rel coeficiente de la fila 2 no es un número: «abc»"));
        // The two generated units are still there: a failed import must not cost the user the
        // grid.
        QCOMPARE(grilla->Filas(), 2);
    }

    void unidadesDeUnPropietario()
    {
        const int dueno = Persona(QStringLiteral("Multipropietario"));
        const int otro = Persona(QStringLiteral("Otro"));
        // B is created before A, so its key is the lower one; finding "A Torre" first shows that
        // the list is ordered by name and not by key.
        const int b = Consorcio(QStringLiteral("B Torre"));
        const int a = Consorcio(QStringLiteral("A Torre"));
        Unidad(b, 1, dueno);
        Unidad(a, 2, dueno);
        // A unit of somebody else in the same condominium, which must not show up in the list.
        Unidad(a, 1, otro);
        auto lista = BuscarUnidadesFuncionales::NuevaLista();
        BuscarUnidadesFuncionales::Cargar(*lista, dueno);
        QCOMPARE(lista->Filas(), 2);
        QCOMPARE(ComoTexto(lista->Valor(0, QStringLiteral("Consorcio"))), QStringLiteral("A Torre"));
        QCOMPARE(ComoTexto(lista->Valor(0, QStringLiteral("UnidadFuncional"))), QStringLiteral("UF 2"));
        QCOMPARE(ComoTexto(lista->Valor(1, QStringLiteral("Consorcio"))), QStringLiteral("B Torre"));
        // Loading again replaces the earlier rows, and an owner of 0 matches no unit, so the list
        // ends up empty.
        BuscarUnidadesFuncionales::Cargar(*lista, 0);
        QCOMPARE(lista->Filas(), 0);
    }
};

// The Q_OBJECT class is defined in this .cpp, so the generated .moc file has to be included here,
// after the class; without it the class's meta-object would be undefined at link time.
HALVORIN_PRUEBA_SIN_VENTANAS(TstConsorcios)
#include "tst_consorcios.moc"
