// The property rules without windows: loading a property of the company,
// its texts, the month flags and the amount of a fixed expense, operations
// and the active contract, the type helpers, the type checks, re-entry, the
// state write inside a caller's transaction, and the catalogue of kinds of
// fixed expense with two writers at once.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaInmuebles.h"
#include "FixturaPersonas.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/Catalogos.h"
#include "session/Globales.h"
#include "clients/rules/GastosFijosGenericosABM.h"
#include "clients/rules/Inmueble.h"
#include "clients/rules/ReIngresoInmueble.h"
#include "clients/rules/TiposInmueblesABM.h"
#include <QSqlQuery>
#include <QTest>
#include <QThread>

using FixturaInmuebles::Columna;
using FixturaInmuebles::TDatos;

namespace {
// Keeps the order of the list, so comparing the result with an expected list checks the order of
// the expenses as well as their names.
QStringList Descripciones(const TGastosFijos &g)
{
    QStringList r;
    for (const TGastoFijo &x : g) r << x.descripcion;
    return r;
}
}

// Lets the enum be used as a column of test data in codigosDeReferencia. The declaration has to
// stand outside any namespace or class and before its first use there.
Q_DECLARE_METATYPE(TCodigoGastoGenerico)

class TstInmuebles : public QObject {
    Q_OBJECT

private slots:
    // The internal description shows the street number whether a floor is
    // set or not (an address already ending in it does not repeat it); the
    // floor and flat show with a floor.
    void descripciones_data()
    {
        // Number, floor and flat are QVariant so that a row can tell a column left null from one
        // holding an empty text. Both cases occur in real rows and must read the same.
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<QVariant>("numero");
        QTest::addColumn<QVariant>("piso");
        QTest::addColumn<QVariant>("dpto");
        QTest::addColumn<QString>("interna");
        QTest::addColumn<QString>("completa"); // the address whole
        const QString calle = QStringLiteral("San Martín 123");
        // The internal form starts with the code in brackets, the type and the address. CA1 and
        // Casa are what the fixture gives a property when the row sets neither.
        const QString base = QStringLiteral("(CA1) Casa En ") + calle;
        QTest::newRow("sin piso") << calle << QVariant() << QVariant() << QVariant() << base << calle;
        // The address already ends in 123, so the internal text adds nothing, and the flat is left
        // out because there is no floor. The whole address does not look at the ending: it adds "
        // - Nro:123 Dto:B" and skips the empty floor.
        QTest::newRow("piso vacío con número") << calle << QVariant("123") << QVariant("") << QVariant("B") << base
                                              << calle + QStringLiteral(" - Nro:123 Dto:B");
        QTest::newRow("piso de blancos") << calle << QVariant("123") << QVariant("   ") << QVariant("B") << base
                                         << calle + QStringLiteral(" - Nro:123 Dto:B");
        QTest::newRow("con piso") << calle << QVariant("123") << QVariant("4") << QVariant("B")
                                  << base + QStringLiteral(" - Nro:123 Piso:4 Dto:B") << calle + QStringLiteral(" - Nro:123 Piso:4 Dto:B");
        // Shows where the two texts part. Once there is a floor, the internal one writes the three
        // labels even when number and flat are missing, while the whole address writes just the
        // parts that have a value.
        QTest::newRow("con piso sin número ni dpto") << calle << QVariant() << QVariant("PB") << QVariant()
                                                     << base + QStringLiteral(" - Nro: Piso:PB Dto:") << calle + QStringLiteral(" - Piso:PB");
        QTest::newRow("solo el número") << calle << QVariant("1020") << QVariant() << QVariant() << base + QStringLiteral(" 1020")
                                        << calle + QStringLiteral(" - Nro:1020");
        // The address ends in a number, but 13 is not 1777, so the number is still added. The
        // comparison is with this property's number and not with whether the text ends in digits.
        QTest::newRow("calle y número, sin piso") << "Calle 13" << QVariant("1777") << QVariant() << QVariant()
                                                  << "(CA1) Casa En Calle 13 1777" << "Calle 13 - Nro:1777";
    }
    void descripciones()
    {
        QFETCH(QString, direccion);
        QFETCH(QVariant, numero);
        QFETCH(QVariant, piso);
        QFETCH(QVariant, dpto);
        QFETCH(QString, interna);
        QFETCH(QString, completa);
        // Each row gets its own database, created before the fixture inserts into it, so a
        // property from one row cannot be seen by the next.
        TBaseDePrueba base;
        TDatos d;
        d.direccion = direccion;
        d.numero = numero;
        d.piso = piso;
        d.dpto = dpto;
        TInmueble i;
        i.Cargar(FixturaInmuebles::Inmueble(d));
        QCOMPARE(i.GetDescripcionInterna(), interna);
        QCOMPARE(i.GetDireccionCompleta(), completa);
        // This text takes the address alone, so it stays the same across the rows that share an
        // address, whatever their number, floor or flat.
        QCOMPARE(i.GetTipoEnDireccion(), QStringLiteral("Casa En ") + direccion);
        QCOMPARE(i.GetNombreTipoInmueble(), QStringLiteral("Casa"));
    }

    // Loads one property with owner, state and expense and checks the parts that come from other
    // tables. The same property then serves to check a copy and a state that does not exist.
    void cargar()
    {
        TBaseDePrueba base;
        TDatos d;
        d.idPropietario = Fixtura::Persona(QStringLiteral("Dueña"));
        // State 3 reads as "Alquilado" further down, and a property in it must not count as
        // available.
        d.idEstado = 3;
        const int id = FixturaInmuebles::Inmueble(d);
        FixturaInmuebles::GastoFijo(id, QStringLiteral("Agua"), QStringLiteral("120.5"), {1, 2});
        TInmueble i;
        i.Cargar(id);
        QCOMPARE(i.GetCodigo(), QStringLiteral("CA1"));
        QCOMPARE(i.GetEstado().GetIdEstado(), 3);
        QCOMPARE(i.GetEstado().GetDescripcion(), QStringLiteral("Alquilado"));
        QVERIFY(!i.EstaDisponible());
        QCOMPARE(i.GetPropietario().Nombre.trimmed(), QStringLiteral("Dueña"));
        QVERIFY(!i.TieneDerivador());
        QCOMPARE(i.diaInicialCalculoMora, 1);
        QCOMPARE(i.fechaIngreso, QDate(2024, 3, 1));
        QCOMPARE(Descripciones(i.GastosFijos), QStringList{QStringLiteral("Agua")});
        // The expense was added without tying it to a generic kind, and that absence is read as
        // -1, not as 0.
        QCOMPARE(i.GastosFijos.first().idGastoFijoGenerico, -1);

        // A copy owns its own expenses: dropping the source leaves them.
        TInmueble copia;
        {
            // The source is both emptied and destroyed before the copy is looked at, so a copy
            // that merely pointed at the source's expenses would be caught.
            TInmueble fuente;
            fuente.Cargar(id);
            copia.Asignar(fuente);
            fuente.GastosFijos.clear();
        }
        QCOMPARE(copia.GastosFijos.first().monto, Currency::Parse(QStringLiteral("120.5")));

        // A state id that Estados does not know: id 0, empty text, no error.
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = 77 WHERE idInmueble = :id"), {{QStringLiteral("id"), id}});
        // Loading again into the same object has to replace the state 3 it held. If the old state
        // were kept when the lookup finds nothing, this would still give "Alquilado".
        i.Cargar(id);
        QCOMPARE(i.GetEstado().GetIdEstado(), 0);
        QCOMPARE(i.GetEstado().GetDescripcion(), QString());
        QCOMPARE(TEstadoInmueble(77).GetIdEstado(), 0);
    }

    void cargarFueraDeLaEmpresa_data()
    {
        QTest::addColumn<bool>("deOtraEmpresa");
        QTest::newRow("inmueble de otra empresa") << true;
        QTest::newRow("id inexistente") << false;
    }
    void cargarFueraDeLaEmpresa()
    {
        QFETCH(bool, deOtraEmpresa);
        TBaseDePrueba base;
        TDatos d;
        if (deOtraEmpresa) d.empresa = Fixtura::Empresa(QStringLiteral("Otra"));
        // The database has just been created, so no property has the id 9999. The other row uses a
        // property that does exist, under a second company, and both must fail with the same
        // message.
        const int id = deOtraEmpresa ? FixturaInmuebles::Inmueble(d) : 9999;
        TInmueble i;
        try {
            i.Cargar(id);
            // Reached if Cargar returned without an exception. The start of the message is checked
            // in the catch, so an EZupel raised for another reason fails as well.
            QFAIL("cargó un inmueble que no es de la empresa");
        } catch (const EZupel &e) {
            QVERIFY(e.Mensaje().startsWith(QStringLiteral("No se encontró el inmueble")));
        }
    }

    void gastosDelMes_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("gastos");
        const char *const meses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                     "Septiembre", "Octubre", "Noviembre", "Diciembre"};
        // Expense Gn (amount n) is flagged in month n only, except March,
        // which has none; the voucher-only percentage expense "Todos" (1000)
        // is flagged in every month but March and still counts its amount.
        for (int n = 1; n <= 12; ++n) {
            const QString nombre = QLatin1String(meses[n - 1]);
            if (n == 3) QTest::newRow("Marzo") << nombre << "0" << QStringList{};
            else
                QTest::newRow(meses[n - 1]) << nombre << QString::number(1000 + n)
                                            << QStringList{QStringLiteral("G%1").arg(n), QStringLiteral("Todos")};
        }
        // The last two rows show that case and surrounding blanks do not matter: " DICIEMBRE "
        // finds the same expenses as "Diciembre", 12 + 1000 = 1012.
        QTest::newRow("minúsculas") << "septiembre" << "1009" << QStringList{"G9", "Todos"};
        QTest::newRow("mayúsculas y blancos") << " DICIEMBRE " << "1012" << QStringList{"G12", "Todos"};
    }
    void gastosDelMes()
    {
        QFETCH(QString, mes);
        QFETCH(QString, total);
        QFETCH(QStringList, gastos);
        TBaseDePrueba base;
        const int id = FixturaInmuebles::Inmueble(TDatos());
        for (int n = 1; n <= 12; ++n)
            if (n != 3) FixturaInmuebles::GastoFijo(id, QStringLiteral("G%1").arg(n), QString::number(n), {n});
        // Leaves out month 3 so that March has nothing at all. The total still counts its full
        // 1000, unlike CargoDelMes, which charges nothing for an expense that asks for a voucher.
        FixturaInmuebles::GastoFijo(id, QStringLiteral("Todos"), QStringLiteral("1000"), {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true, true, 10);
        TInmueble i;
        i.Cargar(id);
        QCOMPARE(i.GetTotalGastosFijosDelMes(mes), Currency::Parse(total));
        QCOMPARE(Descripciones(i.GetGastosFijosDelMes(mes)), gastos);
    }

    void mesNoValido_data()
    {
        // The flags live in one column per month, and a column name cannot be bound like a value.
        // Text that is not one of the twelve month names must therefore be refused, including a
        // real column name and the other spelling of September.
        QTest::addColumn<QString>("mes");
        QTest::newRow("vacío") << "";
        QTest::newRow("nombre de columna") << "aplicaEnero";
        QTest::newRow("texto con SQL") << "Enero = 1 OR 1";
        QTest::newRow("otra grafía") << "Setiembre";
    }
    void mesNoValido()
    {
        QFETCH(QString, mes);
        TBaseDePrueba base;
        TInmueble i;
        i.Cargar(FixturaInmuebles::Inmueble(TDatos()));
        QVERIFY_THROWS_EXCEPTION(EZupel, i.GetTotalGastosFijosDelMes(mes));
        QVERIFY_THROWS_EXCEPTION(EZupel, i.GetGastosFijosDelMes(mes));
        // These two checks do not depend on the row. Month numbers run from 1 to 12, so 13 is
        // refused, and 9 gives the column for September.
        QVERIFY_THROWS_EXCEPTION(EZupel, ColumnaMes(13));
        QCOMPARE(ColumnaMes(9), QStringLiteral("aplicaSeptiembre"));
    }

    void cargoDelMes_data()
    {
        // The expected charge is worked out on a rent of 1234.56. The rows cover the order in
        // which the rules apply: voucher first, then percentage, then fixed amount.
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("porcentaje");
        QTest::addColumn<bool>("calculaPorcentaje");
        QTest::addColumn<bool>("comprobante");
        QTest::addColumn<bool>("pideComprobante");
        QTest::addColumn<QString>("cargo");
        QTest::newRow("monto fijo") << "150" << "0" << false << false << false << "150";
        // A percentage of 10 is stored but its flag is off, so the fixed 150 is charged. The next
        // row is the reverse, flag on and percentage zero, and also falls back to the amount.
        QTest::newRow("porcentaje sin marcar") << "150" << "10" << false << false << false << "150";
        QTest::newRow("porcentaje cero cobra el monto") << "150" << "0" << true << false << false << "150";
        // 5 % of 1234.56 is 61.728. The percentage takes the place of the 150 and is not added to
        // it.
        QTest::newRow("porcentaje del alquiler") << "150" << "5" << true << false << false << "61.728";
        // 1234.56 × 3.3333 / 100 is 41.15158848, kept to four decimals as 41.1516. The other rows
        // come out exact, so this is the one that checks the rounding.
        QTest::newRow("porcentaje redondeado") << "0" << "3.3333" << true << false << false << "41.1516";
        // The voucher flag wins over both amount and percentage: the charge is zero and the result
        // says that a voucher is requested.
        QTest::newRow("comprobante no cobra") << "150" << "5" << true << true << true << "0";
    }
    void cargoDelMes()
    {
        QFETCH(QString, monto);
        QFETCH(QString, porcentaje);
        QFETCH(bool, calculaPorcentaje);
        QFETCH(bool, comprobante);
        QFETCH(bool, pideComprobante);
        QFETCH(QString, cargo);
        // The expense is built in memory, since the calculation needs nothing but the expense and
        // the rent. No database is created for these rows.
        TGastoFijo g;
        g.monto = Currency::Parse(monto);
        g.porcentaje = Currency::Parse(porcentaje);
        g.calculaPorcentaje = calculaPorcentaje;
        g.solicitarComprobante = comprobante;
        const TCargoGastoFijo c = CargoDelMes(g, Currency::Parse(QStringLiteral("1234.56")));
        QCOMPARE(c.pideComprobante, pideComprobante);
        QCOMPARE(c.monto, Currency::Parse(cargo));
    }

    void operacionesYAlquiler()
    {
        TBaseDePrueba base;
        const int id = FixturaInmuebles::Inmueble(TDatos());
        FixturaInmuebles::Operacion(id, int(TIdOperacion::Venta), QStringLiteral("90000"));
        // The price column is null here, and the checks below expect it to read as zero, with
        // empty notes, instead of failing.
        FixturaInmuebles::Operacion(id, int(TIdOperacion::Alquiler), QVariant()); // a price never set
        TInmueble i;
        i.Cargar(id);
        const TOperacion venta = i.GetOperacion(int(TIdOperacion::Venta));
        QCOMPARE(venta.precio, Currency::Parse(QStringLiteral("90000")));
        QCOMPARE(venta.idMoneda, 1);
        QCOMPARE(venta.topeFacturable, Currency());
        const TOperacion alquiler = i.GetOperacionAlquiler();
        QCOMPARE(alquiler.precio, Currency());
        QCOMPARE(alquiler.Obs, QString());
        // An operation the property does not offer: the zeroed terms.
        const TOperacion temporal = i.GetOperacionAlquilerTemporal();
        // For an operation that is not offered the ids are still filled in, while price and
        // currency are zero. A zero price is therefore no proof of absence, because the rental
        // above has one too; TieneOperacion is what tells them apart.
        QCOMPARE(temporal.idInmueble, id);
        QCOMPARE(temporal.idOperacion, int(TIdOperacion::AlquilerTemporal));
        QCOMPARE(temporal.precio, Currency());
        QCOMPARE(temporal.idMoneda, 0);
        QVERIFY(!temporal.precioAConsultarEnWeb);
        QVERIFY(i.TieneOperacion(int(TIdOperacion::Venta)));
        QVERIFY(!i.TieneOperacion(int(TIdOperacion::AlquilerTemporal)));

        // Zero stands for no active contract. The contract inserted next is inactive, and the last
        // check shows that it is passed over.
        QCOMPARE(GetAlquilerActivoDeInmueble(id), 0);
        FixturaInmuebles::Alquiler(id, 0);
        const int primero = FixturaInmuebles::Alquiler(id, 1);
        // With two active contracts the one inserted first is returned, so a second one does not
        // change the answer.
        FixturaInmuebles::Alquiler(id, 1);
        QCOMPARE(GetAlquilerActivoDeInmueble(id), primero);
    }

    void ayudasDelTipo_data()
    {
        // Each helper has a default for a null column: 10 for the due day, 5 for the printed one,
        // 10 for the owner's, 1 for the start of arrears and false for the cap. The filled row
        // uses four different days, so a helper that read the wrong column would fail.
        QTest::addColumn<QVariantList>("valores"); // diaVto, diaVtoImpresion, diaVtoProp, diaInicialCalculoMora, tope
        QTest::addColumn<bool>("deOtraEmpresa");
        QTest::addColumn<QList<int>>("dias"); // vto, impresión, propietario, mora
        QTest::addColumn<bool>("tope");
        QTest::newRow("columnas nulas") << QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()} << false
                                        << QList<int>{10, 5, 10, 1} << false;
        QTest::newRow("columnas con valor") << QVariantList{15, 12, 20, 6, 1} << false << QList<int>{15, 12, 20, 6} << true;
        // The same filled columns under another company give the defaults again: a foreign type is
        // treated as if it had no values, without an error.
        QTest::newRow("tipo de otra empresa") << QVariantList{15, 12, 20, 6, 1} << true << QList<int>{10, 5, 10, 1} << false;
    }
    void ayudasDelTipo()
    {
        QFETCH(QVariantList, valores);
        QFETCH(bool, deOtraEmpresa);
        QFETCH(QList<int>, dias);
        QFETCH(bool, tope);
        TBaseDePrueba base;
        // Company 1 is the one the tests run as, so a type saved under the new company is outside
        // the session's reach.
        const int empresa = deOtraEmpresa ? Fixtura::Empresa(QStringLiteral("Otra")) : 1;
        TConsulta q(QStringLiteral("INSERT INTO TiposDeInmuebles (Nombre, Sigla, diaVto, diaVtoImpresion, diaVtoProp, "
                                   "diaInicialCalculoMora, aplicaTopeFacturableAlq, idEmpresa) "
                                   "VALUES ('Prueba', 'PR', :a, :b, :c, :d, :t, :e) RETURNING idTipo"));
        q.Bind(QStringLiteral("a"), valores[0]).Bind(QStringLiteral("b"), valores[1]).Bind(QStringLiteral("c"), valores[2])
            .Bind(QStringLiteral("d"), valores[3]).Bind(QStringLiteral("t"), valores[4]).Bind(QStringLiteral("e"), empresa);
        const int tipo = int(q.InsertarDevolviendo());
        // The second argument chooses the column: false reads the due day and true the day that is
        // printed.
        QCOMPARE(GetDiaVtoTipoInmueble(tipo, false), dias[0]);
        QCOMPARE(GetDiaVtoTipoInmueble(tipo, true), dias[1]);
        QCOMPARE(GetDiaVtoPropTipoInmueble(tipo), dias[2]);
        QCOMPARE(GetDiaInicialCalculoMoraTipoInmueble(tipo), dias[3]);
        QCOMPARE(AplicaTopeFacturableAlq(tipo), tope);
    }

    void verificarTipo_data()
    {
        // Values arrive as the texts a user would type. Each rejected row breaks a single rule, so
        // the start of the message tells which check refused it.
        QTest::addColumn<QString>("sigla");
        QTest::addColumn<QString>("indice");
        QTest::addColumn<QString>("diaVto");
        QTest::addColumn<bool>("otraEmpresa");
        QTest::addColumn<bool>("nuevo");
        QTest::addColumn<QString>("error"); // the start of the message; empty: accepted
        const QString sigla = QStringLiteral("La sigla ya está registrada");
        QTest::newRow("sigla nueva") << "ZZ" << "0" << "10" << false << true << "";
        // Relies on company 1 already having a type with the code CA. The two rows after it show
        // that the comparison ignores case and surrounding blanks.
        QTest::newRow("sigla de la empresa") << "CA" << "0" << "10" << false << true << sigla;
        QTest::newRow("sigla en minúsculas") << "ca" << "0" << "10" << false << true << sigla;
        QTest::newRow("sigla con blancos") << " Ca" << "0" << "10" << false << true << sigla;
        // Codes have to be unique within a company, not across companies, so CA is free for the
        // newly created one.
        QTest::newRow("sigla de otra empresa") << "CA" << "0" << "10" << true << true << "";
        // The uniqueness check runs for new types. On a change the type's own code is already
        // stored, and looking it up would make the type clash with itself.
        QTest::newRow("modificación no revisa la sigla") << "CA" << "0" << "10" << false << false << "";
        QTest::newRow("sigla vacía") << "  " << "0" << "10" << false << true << "¡Debe completar obligatoriamente";
        QTest::newRow("índice vacío") << "ZZ" << "" << "10" << false << true << "¡Debe completar obligatoriamente";
        QTest::newRow("índice no entero") << "ZZ" << "1,5" << "10" << false << true << "El valor de «Indice» debe ser un número entero";
        QTest::newRow("día no entero") << "ZZ" << "0" << "diez" << false << true << "El valor de «Día Vto Inq.» debe ser un número entero";
        // An empty day is allowed and becomes null, which is what makes the helpers above use
        // their defaults. An empty index is refused instead.
        QTest::newRow("día vacío queda nulo") << "ZZ" << "0" << "" << false << true << "";
    }
    void verificarTipo()
    {
        QFETCH(QString, sigla);
        QFETCH(QString, indice);
        QFETCH(QString, diaVto);
        QFETCH(bool, otraEmpresa);
        QFETCH(bool, nuevo);
        QFETCH(QString, error);
        TBaseDePrueba base;
        const int empresa = otraEmpresa ? Fixtura::Empresa(QStringLiteral("Otra")) : 1;
        // The name has a blank at each end on purpose: the accepted rows check that it comes back
        // trimmed.
        const QVariantMap valores{{QStringLiteral("Nombre"), QStringLiteral(" Casa quinta ")}, {QStringLiteral("Sigla"), sigla},
                                  {QStringLiteral("indice"), indice}, {QStringLiteral("diaVto"), diaVto}};
        try {
            const QVariantMap r = TiposInmueblesABM::Verificar(valores, nuevo, empresa);
            // Getting here means the values were accepted, so a row that names an error fails at
            // this point. The catch does the opposite and fails a row that names none, showing the
            // message received.
            QVERIFY2(error.isEmpty(), "se aceptó lo que debía rechazarse");
            QCOMPARE(r.value(QStringLiteral("Nombre")).toString(), QStringLiteral("Casa quinta"));
            QCOMPARE(r.value(QStringLiteral("Sigla")).toString(), sigla.trimmed());
            // Accepted numbers come back as integers, no longer as the text typed, ready to be
            // bound to their columns.
            QCOMPARE(r.value(QStringLiteral("indice")), QVariant(indice.toInt()));
            QCOMPARE(r.value(QStringLiteral("diaVto")), diaVto.isEmpty() ? QVariant() : QVariant(diaVto.toInt()));
        } catch (const EZupel &e) {
            QVERIFY2(!error.isEmpty() && e.Mensaje().startsWith(error), qPrintable(e.Mensaje()));
        }
    }

    void tipoEnUso_data()
    {
        // An archived property still keeps its type in use, so archiving is not enough to free the
        // type. Use by another company does not count.
        QTest::addColumn<int>("archivado");
        QTest::addColumn<bool>("deOtraEmpresa");
        QTest::addColumn<bool>("enUso");
        QTest::newRow("inmueble activo") << 0 << false << true;
        QTest::newRow("inmueble archivado") << 1 << false << true;
        QTest::newRow("solo en otra empresa") << 0 << true << false;
    }
    void tipoEnUso()
    {
        QFETCH(int, archivado);
        QFETCH(bool, deOtraEmpresa);
        QFETCH(bool, enUso);
        TBaseDePrueba base;
        TDatos d;
        d.archivado = archivado;
        if (deOtraEmpresa) d.empresa = Fixtura::Empresa(QStringLiteral("Otra"));
        FixturaInmuebles::Inmueble(d);
        // The property was created with the fixture's default type, and the question is asked for
        // company 1, whichever company owns the property.
        QCOMPARE(TiposInmueblesABM::TipoEnUso(d.idTipo, 1), enUso);
    }

    void reIngreso_data()
    {
        // The starting states differ, but the end is the same for each row: state 1, not archived
        // and one re-entry recorded. What varies is whether the operations remain.
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("archivado");
        QTest::addColumn<bool>("eliminarOperaciones");
        QTest::newRow("alquilado, conserva operaciones") << 3 << 0 << false;
        QTest::newRow("alquilado, elimina operaciones") << 3 << 0 << true;
        QTest::newRow("archivado") << 6 << 1 << false;
        QTest::newRow("vendido") << 2 << 0 << true;
    }
    void reIngreso()
    {
        QFETCH(int, estado);
        QFETCH(int, archivado);
        QFETCH(bool, eliminarOperaciones);
        TBaseDePrueba base;
        TDatos d;
        d.codigo = QStringLiteral("DE7");
        d.idEstado = estado;
        d.archivado = archivado;
        const int id = FixturaInmuebles::Inmueble(d);
        FixturaInmuebles::Operacion(id, 1, QStringLiteral("5000"));
        const int contrato = FixturaInmuebles::Alquiler(id, 1);
        // The stored code is DE7 and the search is for "de7", so the lookup by code ignores case.
        QCOMPARE(ReIngresoInmueble::BuscarPorCodigo(QStringLiteral("de7")), id);
        ReIngresoInmueble::ReIngresar(id, QDate(2024, 6, 10), QStringLiteral("Vuelve"), eliminarOperaciones);
        QCOMPARE(Columna(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), id).toInt(), 1);
        QCOMPARE(Columna(QStringLiteral("SELECT archivado FROM Inmuebles WHERE idInmueble = :id"), id).toInt(), 0);
        // The re-entry leaves a record with the date and the notes it was given, not with the
        // current date.
        QCOMPARE(ComoFecha(Columna(QStringLiteral("SELECT fecha FROM ReingresosDeInmuebles WHERE idInmueble = :id"), id)), QDate(2024, 6, 10));
        QCOMPARE(Columna(QStringLiteral("SELECT obs FROM ReingresosDeInmuebles WHERE idInmueble = :id"), id).toString(), QStringLiteral("Vuelve"));
        // The query returns a row if an operation is left. It must do so exactly when the caller
        // did not ask to delete them.
        QCOMPARE(Columna(QStringLiteral("SELECT 1 FROM OperacionesDeInmueble WHERE idInmueble = :id"), id).isValid(), !eliminarOperaciones);
        // The contract was active before and stays so: re-entering a property does not close its
        // rental.
        QCOMPARE(Columna(QStringLiteral("SELECT activo FROM Alquileres WHERE idAlquiler = :id"), contrato).toInt(), 1);
    }

    void reIngresoFallido_data()
    {
        // Two ways to fail: one step of the work cannot be written, or the property belongs to
        // another company. The first leaves the property's own tables in place, so a partial write
        // would show.
        QTest::addColumn<bool>("deOtraEmpresa");
        QTest::newRow("falla un paso") << false;
        QTest::newRow("inmueble de otra empresa") << true;
    }
    void reIngresoFallido()
    {
        QFETCH(bool, deOtraEmpresa);
        TBaseDePrueba base;
        TDatos d;
        d.idEstado = 3;
        if (deOtraEmpresa) d.empresa = Fixtura::Empresa(QStringLiteral("Otra"));
        const int id = FixturaInmuebles::Inmueble(d);
        FixturaInmuebles::Operacion(id, 1, QStringLiteral("5000"));
        // A property of another company is not found by its code and gives 0. ReIngresar is still
        // called with its real id below, because it must refuse on its own account and not depend
        // on the search.
        if (deOtraEmpresa) QCOMPARE(ReIngresoInmueble::BuscarPorCodigo(d.codigo), 0);
        // The record of re-entries cannot be written: nothing else may be.
        else QVERIFY(QSqlQuery(TDM::Conexion()).exec(QStringLiteral("DROP TABLE ReingresosDeInmuebles")));
        // Deleting the operations is requested so that there is a change to undo. State 3 and the
        // operation must both be there afterwards, whichever step failed first.
        QVERIFY_THROWS_EXCEPTION(EZupel, ReIngresoInmueble::ReIngresar(id, QDate(2024, 6, 10), QString(), true));
        QCOMPARE(Columna(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), id).toInt(), 3);
        QVERIFY(Columna(QStringLiteral("SELECT 1 FROM OperacionesDeInmueble WHERE idInmueble = :id"), id).isValid());
    }

    void guardarEstadoEnTransaccion_data()
    {
        // The two writes open no lasting work of their own: whether they stay depends on the
        // transaction of the caller.
        QTest::addColumn<bool>("confirmar");
        QTest::newRow("confirmada") << true;
        QTest::newRow("deshecha por quien llama") << false;
    }
    void guardarEstadoEnTransaccion()
    {
        QFETCH(bool, confirmar);
        TBaseDePrueba base;
        TDatos d;
        d.idEstado = 6;
        d.archivado = 1;
        const int id = FixturaInmuebles::Inmueble(d);
        const int persona = Fixtura::Persona(QStringLiteral("Comprador"));
        {
            // Leaving the block without Confirmar undoes what was written inside it. The checks
            // come after the block because the outcome is settled when t is destroyed.
            TTransaccion t;
            GuardarEstadoInmueble(id, 2);
            GuardarPropietarioInmueble(id, persona);
            if (confirmar) t.Confirmar();
        }
        QCOMPARE(Columna(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), id).toInt(), confirmar ? 2 : 6);
        // Moving from state 6 to state 2 also takes the property out of the archive, although the
        // call names just the state. When undone, both return together to 6 and 1.
        QCOMPARE(Columna(QStringLiteral("SELECT archivado FROM Inmuebles WHERE idInmueble = :id"), id).toInt(), confirmar ? 0 : 1);
        QCOMPARE(Columna(QStringLiteral("SELECT idPropietario FROM Inmuebles WHERE idInmueble = :id"), id).isNull(), !confirmar);
    }

    void codigoDeGastoGenerico_data()
    {
        // The code is taken from the first five characters and trimmed afterwards. "  Agua
        // corriente" gives "  Agu" and then "Agu"; trimming first would have kept the second "a".
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("aceptado");
        QTest::newRow("cinco primeros") << "Expensas extraordinarias" << "Expen" << true;
        QTest::newRow("blancos al frente") << "  Agua corriente" << "Agu" << true;
        QTest::newRow("corta") << "Gas" << "Gas" << true;
        // The first five characters are blanks, so the code comes out empty and the kind is
        // refused, even though a word follows.
        QTest::newRow("cinco blancos") << "     Luz" << "" << false;
        QTest::newRow("código de referencia") << "MO" << "MO" << false;
        // The code keeps the case that was typed, but it is compared with the reference codes
        // without regard to case, so "mo" clashes with MO.
        QTest::newRow("referencia en minúsculas") << "mo" << "mo" << false;
        // Cut to five characters and trimmed, this becomes B, a reference code. Mostrador is
        // accepted because its code is the whole "Mostr": sharing the first letters is not a
        // clash.
        QTest::newRow("referencia con blancos") << "B    x" << "B" << false;
        QTest::newRow("empieza como referencia") << "Mostrador" << "Mostr" << true;
    }
    void codigoDeGastoGenerico()
    {
        QFETCH(QString, descripcion);
        QFETCH(QString, codigo);
        QFETCH(bool, aceptado);
        TBaseDePrueba base;
        QCOMPARE(GastosFijosGenericosABM::CodigoDeDescripcion(descripcion), codigo);
        if (!aceptado) {
            QVERIFY_THROWS_EXCEPTION(EZupel, GastosFijosGenericosABM::Insertar(descripcion));
            // The reference kinds take ids 1 to 8, so a row above 8 would mean that the refused
            // kind had been saved.
            QVERIFY(!Columna(QStringLiteral("SELECT 1 FROM GastosFijosGenericos WHERE idGastoFijoGenerico > :id"), 8).isValid());
            return;
        }
        const int id = GastosFijosGenericosABM::Insertar(descripcion);
        QCOMPARE(id, 9); // after the eight reference kinds
        QCOMPARE(Columna(QStringLiteral("SELECT codigo FROM GastosFijosGenericos WHERE idGastoFijoGenerico = :id"), id).toString(), codigo);
        // Numbers go up by one, and two new kinds may share a code. Uniqueness is required just
        // against the reference codes.
        QCOMPARE(GastosFijosGenericosABM::Insertar(descripcion), 10); // the same prefix again is allowed
    }

    // Each code the engines look up names one reference row of the fresh
    // database, and no new kind can take it.
    void codigosDeReferencia_data()
    {
        QTest::addColumn<TCodigoGastoGenerico>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("F") << TCodigoGastoGenerico::F << "F";
        QTest::newRow("H") << TCodigoGastoGenerico::H << "H";
        QTest::newRow("MO") << TCodigoGastoGenerico::MO << "MO";
        QTest::newRow("B") << TCodigoGastoGenerico::B << "B";
        QTest::newRow("A") << TCodigoGastoGenerico::A << "A";
        QTest::newRow("C") << TCodigoGastoGenerico::C << "C";
        QTest::newRow("D") << TCodigoGastoGenerico::D << "D";
        QTest::newRow("E") << TCodigoGastoGenerico::E << "E";
    }
    void codigosDeReferencia()
    {
        QFETCH(TCodigoGastoGenerico, codigo);
        QFETCH(QString, texto);
        TBaseDePrueba base;
        QCOMPARE(GastosFijosGenericosABM::Codigo(codigo), texto);
        TConsulta q(QStringLiteral("SELECT idGastoFijoGenerico FROM GastosFijosGenericos WHERE codigo = :c"));
        q.Bind(QStringLiteral("c"), texto).Exec();
        // The two calls together require exactly one row: the first fails if the code is missing,
        // the second if it is repeated.
        QVERIFY2(q.Next(), qPrintable(texto));
        QVERIFY2(!q.Next(), qPrintable(texto));
        // The text is passed in lower case, so this also covers the comparison without regard to
        // case for each reference code.
        QVERIFY_THROWS_EXCEPTION(EZupel, GastosFijosGenericosABM::Verificar(texto.toLower()));
    }

    // The kinds the payments write on their own lines are not offered to a
    // property's fixed expense, and one that arrives anyway is refused.
    void codigosDeLosPagos_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("permitido");
        QTest::newRow("F") << "F" << false;
        QTest::newRow("H") << "H" << false;
        QTest::newRow("MO") << "MO" << false;
        QTest::newRow("B") << "B" << true;
        QTest::newRow("A") << "A" << true;
    }
    void codigosDeLosPagos()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, permitido);
        TBaseDePrueba base;
        TConsulta q(QStringLiteral("SELECT idGastoFijoGenerico FROM GastosFijosGenericos WHERE codigo = :c"));
        q.Bind(QStringLiteral("c"), codigo);
        const int id = q.Escalar().toInt();
        // A code that is not found would give 0. Without this check a missing kind would look the
        // same as one correctly left out of the list.
        QVERIFY(id > 0);
        bool ofrecido = false;
        // Goes through the whole list offered to the user, so the check does not depend on the
        // order or position of the options.
        for (const TOpcion &o : Catalogos::GastosFijosGenericos()) ofrecido = ofrecido || o.id.toInt() == id;
        QCOMPARE(ofrecido, permitido);
        // There is nothing to compare for a permitted kind: returning normally is the result
        // wanted, and an exception would fail the row.
        if (permitido) GastosFijosGenericosABM::VerificarGastoFijo(id);
        else QVERIFY_THROWS_EXCEPTION(EZupel, GastosFijosGenericosABM::VerificarGastoFijo(id));
    }

    // One user has added a kind and not yet committed when a second one adds
    // another: both are saved, with different numbers.
    void gastosGenericosConcurrentes()
    {
        TBaseDePrueba base;
        int idA = 0, idB = 0;
        QString errorB;
        {
            QSqlDatabase a = TDM::ClonarConexion(QStringLiteral("escritorA"));
            // The transaction is opened on the cloned connection and not on the main one. The
            // insert that follows is given the same connection, so it stays uncommitted until
            // Confirmar.
            TTransaccion t(a);
            idA = GastosFijosGenericosABM::Insertar(QStringLiteral("Seguridad"), a);
            // The lambda works on idB and errorB by reference. They are read further down, after
            // wait() has confirmed that the thread ended.
            QThread *otro = QThread::create([&] {
                {
                    // Qt requires a connection to be used in the thread that created it, so the
                    // clone is made here, by name, and not passed in from outside.
                    QSqlDatabase b = QSqlDatabase::cloneDatabase(TDM::NombreConexion, QStringLiteral("escritorB"));
                    try {
                        // A failure to open is raised as EZupel so that it reaches the same catch
                        // and ends up in errorB, where the main thread can report it. An exception
                        // must not leave the thread.
                        if (!b.open()) throw EZupel(QStringLiteral("sin conexión"));
                        idB = GastosFijosGenericosABM::Insertar(QStringLiteral("Jardinería"), b);
                    } catch (const EZupel &e) {
                        errorB = e.Mensaje();
                    }
                    b.close();
                }
                // The inner braces have destroyed b by now. Qt warns and may leave queries
                // unusable if a connection is removed while a QSqlDatabase still refers to it.
                QSqlDatabase::removeDatabase(QStringLiteral("escritorB"));
            });
            otro->start();
            // The pause gives the other thread time to reach its insert. If it were slower than
            // that, it would insert after the commit and the checks would still hold, but the two
            // writers would not have overlapped.
            QThread::msleep(400); // the second writer is now waiting on the first
            // The commit has to come before wait(): the second writer may be held back by this
            // transaction, and waiting for it first would keep both stopped until a time limit.
            t.Confirmar();
            const bool termino = otro->wait(20000);
            delete otro;
            a.close();
            // Checked after the connection is closed, because a failed check returns at once and
            // would skip whatever cleanup was left.
            QVERIFY(termino);
        }
        // Stands outside the block so that a and the transaction on it are gone before the
        // connection's name is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("escritorA"));
        QVERIFY2(errorB.isEmpty(), qPrintable(errorB));
        QVERIFY(idA != idB);
        // Both kinds are read through the main connection, which took part in neither insert, so
        // finding them shows that the two were really committed.
        QCOMPARE(Columna(QStringLiteral("SELECT descripcion FROM GastosFijosGenericos WHERE idGastoFijoGenerico = :id"), idA).toString(),
                 QStringLiteral("Seguridad"));
        QCOMPARE(Columna(QStringLiteral("SELECT descripcion FROM GastosFijosGenericos WHERE idGastoFijoGenerico = :id"), idB).toString(),
                 QStringLiteral("Jardinería"));
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstInmuebles)
#include "tst_inmuebles.moc"
