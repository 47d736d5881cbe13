// Finding properties without windows: the criteria record, the picker's
// conditions and attribute terms, the look-up by code, the property list's
// filters and actions (delete with its relation check, archive, mark sold,
// classified ads), and the price list with the mass adjustment.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaBusquedaInmuebles.h"
#include "FixturaPersonas.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include "clients/rules/BuscarInmueble.h"
#include "clients/rules/InmueblesABM.h"
#include "clients/rules/ListaDePreciosInmuebles.h"
#include "clients/rules/NuevoAtributoDinamico.h"
#include <QTest>
#include <algorithm>
#include <functional>

using FixturaBusqueda::Crear;
using FixturaBusqueda::Filas;
using FixturaBusqueda::Id;
using FixturaBusqueda::TProp;
using TCambio = std::function<void(TFiltrosInmuebles &)>;
// Test columns travel inside a QVariant, and Qt needs the type declared for that. The named alias
// also lets newRow take the lambda as exactly the column's type.
Q_DECLARE_METATYPE(TCambio)
using TPasos = QList<QPair<QString, bool>>; // percent, on the final price
using TPreparar = std::function<void(int)>;
Q_DECLARE_METATYPE(TPreparar)

namespace {
// Looks the type up by name because the tests fix just the id of the house, 1. A name that does
// not exist gives 0, so the property would then have an unknown type.
int Tipo(const char *nombre)
{
    return TConsulta(QStringLiteral("SELECT idTipo FROM TiposDeInmuebles WHERE Nombre = :n AND idEmpresa = 1"))
        .Bind(QStringLiteral("n"), QString::fromUtf8(nombre)).Escalar().toInt();
}

// Created in this order (the lists' order when nothing else decides):
// CA1 house for rent 100 and sale 1000, garage, 2 bedrooms, on the web;
// DE1 flat in pre-sale 500, featured; CA3 rented house 200; PH1 financed
// sale 800; CA5 house without operations; CA6 archived house for sale 300.
void Cartera()
{
    // The fields are code, type, state, pairs of operation and price, and further columns as SQL
    // assignments. Operation 1 is rent, 2 sale, 3 pre-sale and 9 financed sale; state 1 is
    // available, 3 rented and 6 archived.
    Crear({QStringLiteral("CA1"), 1, 1, {{1, "100"}, {2, "1000"}}, QStringLiteral("cochera = 1, cantDormitorios = 2, publicarEnWeb = 1")});
    Crear({QStringLiteral("DE1"), Tipo("Departamento"), 1, {{3, "500"}}, QStringLiteral("destacado = 1")});
    Crear({QStringLiteral("CA3"), 1, 3, {{1, "200"}}, {}});
    Crear({QStringLiteral("PH1"), Tipo("PH"), 1, {{9, "800"}}, {}});
    Crear({QStringLiteral("CA5"), 1, 1, {}, {}});
    // Archived in both ways, by state 6 and by the flag, as Archivar leaves a property. A filter
    // on the state and a filter on the flag can thus each leave it out.
    Crear({QStringLiteral("CA6"), 1, 6, {{2, "300"}}, QStringLiteral("archivado = 1")});
}

// Rows come as "code/operation", with one row per operation. This keeps the code and drops
// repetitions without changing the order, for tests where only the property matters.
QStringList Codigos(const QStringList &filas)
{
    QStringList r;
    for (const QString &f : filas) {
        const QString c = f.section(u'/', 0, 0);
        if (!r.contains(c)) r << c;
    }
    return r;
}

// Only the two ids are filled and the definition is not read from the database, so it can be used
// before a base exists.
TValorAtributoDinamico Valor(int idAtributo, int tipo)
{
    TValorAtributoDinamico v;
    v.AtributoDinamico.idAtributoDinamico = idAtributo;
    v.AtributoDinamico.TipoDeAtributo.idTipoAtributo = tipo;
    return v;
}

// The column is part of the SQL text because a name cannot be bound; the value is bound. The
// columns not named stay null.
void ValorDeInmueble(const QString &codigo, int atributo, const char *columna, const QVariant &valor)
{
    EjecutarSQL(QStringLiteral("INSERT INTO AtributosDinamicosDeInmueble (idInmueble, idAtributoDinamico, %1) VALUES (:i, :a, :v)")
                    .arg(QLatin1String(columna)),
                {{QStringLiteral("i"), Id(codigo)}, {QStringLiteral("a"), atributo}, {QStringLiteral("v"), valor}});
}

int AlquilerActivo(int idInmueble, int activo) { return FixturaInmuebles::Alquiler(idInmueble, activo); }

// A step adds its amount to the base price for the instalments between both numbers, ends
// included: 50.5 over a rent of 1000 gives 1050.5.
void Escalon(int alquiler, int desde, int hasta, const char *monto)
{
    EjecutarSQL(QStringLiteral("INSERT INTO AjustesDeAlquiler (idAlquiler, nroMesDesde, nroMesHasta, monto) VALUES (:a, :d, :h, :m)"),
                {{QStringLiteral("a"), alquiler}, {QStringLiteral("d"), desde}, {QStringLiteral("h"), hasta}, {QStringLiteral("m"), monto}});
}

int Venta(int idInmueble, int cancelado)
{
    TConsulta q(QStringLiteral("INSERT INTO Ventas (idInmueble, cancelado, idEmpresa) VALUES (:i, :c, 1) RETURNING idVenta"));
    return int(q.Bind(QStringLiteral("i"), idInmueble).Bind(QStringLiteral("c"), cancelado).InsertarDevolviendo());
}

// Unlike a step of a rental, the balance replaces the price of the sale instead of being added to
// it.
void AjusteVenta(int venta, const char *saldo)
{
    EjecutarSQL(QStringLiteral("INSERT INTO AjustesPrecioVenta (idVenta, saldoGenerado) VALUES (:v, :s)"),
                {{QStringLiteral("v"), venta}, {QStringLiteral("s"), saldo}});
}

// Reads what the table holds, not the computed current price, so the tests can tell a change in
// memory from one that was saved.
Currency PrecioGuardado(const QString &codigo, int operacion)
{
    return Currency::FromVariant(TConsulta(QStringLiteral("SELECT precio FROM OperacionesDeInmueble WHERE idInmueble = :i AND idOperacion = :o"))
                                     .Bind(QStringLiteral("i"), Id(codigo)).Bind(QStringLiteral("o"), operacion).Escalar());
}

Currency C(const char *t) { return Currency::Parse(QLatin1String(t)); }

// `n` available houses "P10001", "P10002"... (the list's order), each for
// rent at 100.25 + its id and for sale at 1000 + three times it: 2n rows
// in the price list, every one with a price of its own.
void Muchas(int n)
{
    // Numbers start at 10001 so that the codes have the same length while n stays below 90000; the
    // order of the text is then the order of the numbers, and the list's order is known
    // beforehand.
    EjecutarSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO Inmuebles (codigo, idTipoInmueble, idEstado, archivado, direccion, idPais, fechaIngreso, idEmpresa) "
                               "SELECT 'P' || (10000 + i), 1, 1, 0, 'Calle ' || i, 1, '2024-03-01', 1 FROM n").arg(n));
    // The price depends on the id, so a price written to the wrong property or operation shows up
    // as a difference.
    EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, idEmpresa) "
                               "SELECT idInmueble, 1, 100.25 + idInmueble, 1, 1 FROM Inmuebles"));
    EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, idEmpresa) "
                               "SELECT idInmueble, 2, 1000 + 3 * idInmueble, 1, 1 FROM Inmuebles"));
}

// Rows enough for two whole statements of the confirmation on the embedded
// engine and part of a third (the server writes them in one).
int PorSentencia() { return ListaDePreciosInmuebles::FilasPorSentencia(TDriverBD::SQLite); }
// The result is even, as each property gives two rows. If a statement held 100 rows this would be
// 2 * (100 + 20) = 240: two full statements and 40 rows of a third.
int FilasMuchas() { return 2 * (PorSentencia() + PorSentencia() / 5); }

using TClave = QPair<int, int>; // property, operation
// A picture of the whole table by key. Taken before and after a confirmation, it shows changed
// prices on any row, not just on those a test thinks of.
QHash<TClave, Currency> PreciosGuardados()
{
    QHash<TClave, Currency> r;
    TConsulta q(QStringLiteral("SELECT idInmueble, idOperacion, precio FROM OperacionesDeInmueble"));
    q.Exec();
    while (q.Next()) r.insert({q.Valor(0).toInt(), q.Valor(1).toInt()}, Currency::FromVariant(q.Valor(2)));
    return r;
}
}

// Tests with a database build a new TBaseDePrueba and usually fill it with Cartera. The expected
// rows are written as "code/operation", with "-" for a property that has no operations.
class TstBusquedaInmuebles : public QObject {
    Q_OBJECT

private slots:
    void criteriosPorDefecto()
    {
        // The defaults of a search and the plain initialisation below differ on purpose in this
        // test: the first asks for available properties (state 1), the second for any state (-1).
        const TFiltrosInmuebles p = GetCriteriosPorDefecto();
        QCOMPARE(p.idTipoInmueble, -1);
        QCOMPARE(p.idTipoInmueble2, -2);
        QCOMPARE(p.idEstado, 1);
        QCOMPARE(p.idBarrio, 0);
        QVERIFY(p.Atributos.empty() && !p.garaje && !p.rangoDePrecios);
        TFiltrosInmuebles s;
        // One attribute is put in first, so that the check of an empty list proves that the
        // initialisation cleared it.
        s.Atributos.push_back(Valor(1, 1));
        InicializarFiltrosInmuebles(s);
        QCOMPARE(s.idTipoInmueble2, 0);
        QCOMPARE(s.idTipoInmueble3, 0);
        QCOMPARE(s.idEstado, -1);
        QVERIFY(s.Atributos.empty());
        // A copy owns its attribute list.
        TFiltrosInmuebles a;
        a.Atributos.push_back(Valor(1, 1));
        TFiltrosInmuebles b = a;
        a.Atributos.clear();
        QCOMPARE(int(b.Atributos.size()), 1);
    }

    void selector_data()
    {
        QTest::addColumn<TCambio>("cambio");
        QTest::addColumn<QStringList>("filas");
        // CA5 appears although it has no operations, so the join must keep properties without
        // them. CA3 is rented and CA6 archived, and their states leave them out.
        const QStringList disponibles = {"CA1/1", "CA1/2", "DE1/3", "PH1/9", "CA5/-"};
        QTest::newRow("por defecto: disponibles, una fila por operación") << TCambio([](TFiltrosInmuebles &) {}) << disponibles;
        // CA6 comes too: with any state the picker does not look at the archived flag, unlike the
        // property list.
        QTest::newRow("cualquier estado") << TCambio([](TFiltrosInmuebles &c) { c.idEstado = -1; })
                                          << QStringList{"CA1/1", "CA1/2", "DE1/3", "CA3/1", "PH1/9", "CA5/-", "CA6/2"};
        // In the picker -2 means operations 2 and 3, so the financed sale of PH1 (9) stays out.
        // The operation chooses properties, not rows: CA1 has a sale, so its rental row is listed
        // as well.
        QTest::newRow("venta y preventa: todas sus filas")
            << TCambio([](TFiltrosInmuebles &c) { c.idOperacion = -2; }) << QStringList{"CA1/1", "CA1/2", "DE1/3"};
        QTest::newRow("alquiler") << TCambio([](TFiltrosInmuebles &c) { c.idOperacion = 1; }) << QStringList{"CA1/1", "CA1/2"};
        // The two conditions act on different things. CA1 qualifies because it has a rental, and
        // the range then picks its rows: the rent of 100 is out and the sale of 1000 is in.
        QTest::newRow("alquiler con rango: también otra fila en rango") << TCambio([](TFiltrosInmuebles &c) {
            c.idOperacion = 1;
            c.rangoDePrecios = true;
            c.precioDesde = C("500");
            c.precioHasta = C("1000");
        }) << QStringList{"CA1/2"};
        // Both ends count: the rent of 100 and the pre-sale of 500 are in. A property without
        // operations has no price to compare, so CA5 drops out.
        QTest::newRow("rango inclusivo sin operación") << TCambio([](TFiltrosInmuebles &c) {
            c.rangoDePrecios = true;
            c.precioDesde = C("100");
            c.precioHasta = C("500");
        }) << QStringList{"CA1/1", "DE1/3"};
        QTest::newRow("rango apagado ignora los precios") << TCambio([](TFiltrosInmuebles &c) {
            c.precioDesde = C("1");
            c.precioHasta = C("2");
        }) << disponibles;
        // Tipo queries the database, and no base exists while the rows are being declared. Inside
        // the lambda it runs later, when the test has created it.
        QTest::newRow("tipo") << TCambio([](TFiltrosInmuebles &c) { c.idTipoInmueble = Tipo("Departamento"); }) << QStringList{"DE1/3"};
        // The alternative types add to the first one: houses or PH. The third type is used here,
        // while the second keeps its default of -2.
        QTest::newRow("tipo y alternativa") << TCambio([](TFiltrosInmuebles &c) {
            c.idTipoInmueble = 1;
            c.idTipoInmueble3 = Tipo("PH");
        }) << QStringList{"CA1/1", "CA1/2", "PH1/9", "CA5/-"};
        // If the default -2 of the second type were taken as "any", this search would list
        // everything and not just PH1.
        QTest::newRow("alternativa -2 no cuenta") << TCambio([](TFiltrosInmuebles &c) { c.idTipoInmueble = Tipo("PH"); })
                                                  << QStringList{"PH1/9"};
        QTest::newRow("garaje es la cochera") << TCambio([](TFiltrosInmuebles &c) { c.garaje = true; }) << QStringList{"CA1/1", "CA1/2"};
        // No property has this feature, so an empty result shows that the condition is applied and
        // not ignored.
        QTest::newRow("característica que nadie tiene") << TCambio([](TFiltrosInmuebles &c) { c.cocina = true; }) << QStringList{};
        QTest::newRow("dormitorios") << TCambio([](TFiltrosInmuebles &c) { c.cantDormitorios = 2; }) << QStringList{"CA1/1", "CA1/2"};
        // CA5 has no operation and therefore no currency, so it is left out together with the
        // priced rows.
        QTest::newRow("moneda") << TCambio([](TFiltrosInmuebles &c) { c.idMoneda = 2; }) << QStringList{};
    }
    void selector()
    {
        QFETCH(TCambio, cambio);
        QFETCH(QStringList, filas);
        TBaseDePrueba base;
        Cartera();
        TFiltrosInmuebles c = GetCriteriosPorDefecto();
        // The change is applied over the default criteria, after Cartera has run, so a lambda can
        // look up ids in the base.
        cambio(c);
        TPlantillaSQL p;
        BuscarInmueble::Preparar(p, c);
        QCOMPARE(Filas(p), filas);
        // The typed search narrows within the criteria.
        p.SetBusqueda(QStringLiteral("TI.Nombre"), QStringLiteral("depar"));
        // DE1 is the only flat and the only code with a D, so the expected rows are those of the
        // case filtered by that letter. In the cases without DE1 the result must be empty: the
        // search cannot bring back what the criteria left out.
        QStringList soloDepto;
        for (const QString &f : filas)
            if (f.startsWith(u'D')) soloDepto << f;
        QCOMPARE(Filas(p), soloDepto);
    }

    void operacionesDeVenta()
    {
        TBaseDePrueba base;
        Cartera();
        TFiltrosInmuebles c = GetCriteriosPorDefecto();
        TPlantillaSQL p;
        // The third argument limits the rows themselves to the sale operations 2, 3 and 9. The
        // rental row of CA1 and the property without operations disappear, which the operation
        // criterion alone does not do.
        BuscarInmueble::Preparar(p, c, true);
        QCOMPARE(Filas(p), (QStringList{"CA1/2", "DE1/3", "PH1/9"}));
        c.idOperacion = -2;
        // The same template is prepared again, so Preparar has to replace the earlier conditions.
        // With -2 the financed sale goes too, since that value covers just 2 and 3.
        BuscarInmueble::Preparar(p, c, true);
        QCOMPARE(Filas(p), (QStringList{"CA1/2", "DE1/3"}));
    }

    void atributos_data()
    {
        // The second number is a position in the ids array of the test, not an id of the database,
        // which does not exist yet at this point.
        QTest::addColumn<QList<QVariantList>>("terminos"); // tipo, atributo (0 texto, 1 entero, 2 sí/no, 3 importe), valor
        QTest::addColumn<QStringList>("codigos");
        const QStringList todos = {"CA1", "DE1", "PH1", "CA5"};
        QTest::newRow("sin términos no restringe") << QList<QVariantList>{} << todos;
        QTest::newRow("texto contenido") << QList<QVariantList>{{1, 0, "mar"}} << QStringList{"CA1"};
        // The text is trimmed and compared without regard to case: "  FRENTE " finds "Frente a
        // lo'b".
        QTest::newRow("texto sin mayúsculas y recortado") << QList<QVariantList>{{1, 0, "  FRENTE "}} << QStringList{"DE1"};
        // As a wildcard this would match any text and bring DE1 too; taken literally it is found
        // only in "Al 100% mar_azul".
        QTest::newRow("% literal") << QList<QVariantList>{{1, 0, "%"}} << QStringList{"CA1"};
        QTest::newRow("_ literal") << QList<QVariantList>{{1, 0, "r_a"}} << QStringList{"CA1"};
        QTest::newRow("comilla literal") << QList<QVariantList>{{1, 0, "o'b"}} << QStringList{"DE1"};
        QTest::newRow("entero") << QList<QVariantList>{{2, 1, 4}} << QStringList{"PH1"};
        QTest::newRow("sí") << QList<QVariantList>{{4, 2, true}} << QStringList{"DE1"};
        // No property has a stored 0. A property without the attribute is not a "no", so nothing
        // is found.
        QTest::newRow("no") << QList<QVariantList>{{4, 2, false}} << QStringList{};
        // The terms are joined with OR: DE1 matches the text and CA1 the number 3, and neither
        // matches both.
        QTest::newRow("cualquiera de los términos") << QList<QVariantList>{{1, 0, "frente"}, {2, 1, 3}} << QStringList{"CA1", "DE1"};
        // Amounts cannot be searched, so such a term counts as true. As the terms are joined with
        // OR, that frees the whole search, even beside a text that nobody has.
        QTest::newRow("un importe no restringe") << QList<QVariantList>{{1, 0, "zzz"}, {3, 3, 0}} << todos;
        QTest::newRow("rango no restringe") << QList<QVariantList>{{5, 3, 0}} << todos;
        QTest::newRow("sin coincidencias") << QList<QVariantList>{{1, 0, "zzz"}} << QStringList{};
    }
    void atributos()
    {
        QFETCH(QList<QVariantList>, terminos);
        QFETCH(QStringList, codigos);
        TBaseDePrueba base;
        Cartera();
        // The order of this array is the numbering used by the terms: 0 text, 1 integer, 2 yes/no,
        // 3 amount.
        const int ids[] = {NuevoAtributoDinamico::Insertar(QStringLiteral("Vista"), 1),
                           NuevoAtributoDinamico::Insertar(QStringLiteral("Ambientes"), 2),
                           NuevoAtributoDinamico::Insertar(QStringLiteral("Pileta"), 4),
                           NuevoAtributoDinamico::Insertar(QStringLiteral("Expensas"), 3)};
        ValorDeInmueble(QStringLiteral("CA1"), ids[0], "valorTexto", QStringLiteral("Al 100% mar_azul"));
        ValorDeInmueble(QStringLiteral("CA1"), ids[1], "valorNumerico", 3);
        ValorDeInmueble(QStringLiteral("DE1"), ids[0], "valorTexto", QStringLiteral("Frente a lo'b"));
        ValorDeInmueble(QStringLiteral("DE1"), ids[2], "valorBoolean", 1);
        ValorDeInmueble(QStringLiteral("PH1"), ids[1], "valorNumerico", 4);
        TFiltrosInmuebles c = GetCriteriosPorDefecto();
        // The same third element is put in the three value fields; the type of the term decides
        // which one the search uses. A 4 thus also leaves a text and a true behind, and these must
        // not matter.
        for (const QVariantList &t : terminos) {
            TValorAtributoDinamico v = Valor(ids[t[1].toInt()], t[0].toInt());
            v.valorTexto = t[2].toString();
            v.valorNumerico = t[2].toInt();
            v.valorBoolean = t[2].toBool();
            c.Atributos.push_back(v);
        }
        TPlantillaSQL p;
        BuscarInmueble::Preparar(p, c);
        QCOMPARE(Codigos(Filas(p)), codigos);
        // The typed texts must travel as parameters. If they were pasted into the statement, the
        // quote in "o'b" would end the literal.
        QVERIFY(!p.SQL().contains(QStringLiteral("o'b")) && !p.SQL().contains(QStringLiteral("FRENTE")));
    }

    void buscarPorCodigo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QChar>("modo");
        QTest::addColumn<int>("operacion");
        // A property with several operations gives one of them; the cases below expect the first,
        // so CA1 comes with its rental.
        QTest::addColumn<QString>("encontrado"); // "code/operation" or empty
        QTest::newRow("cualquier estado") << "CA1" << -1 << QChar(u'X') << -1 << "CA1/1";
        // The spaces around the code are dropped and the case is ignored.
        QTest::newRow("sin mayúsculas") << " ca1 " << -1 << QChar(u'X') << -1 << "CA1/1";
        QTest::newRow("estado pedido") << "CA3" << 3 << QChar(u'X') << -1 << "CA3/1";
        QTest::newRow("otro estado") << "CA3" << 1 << QChar(u'X') << -1 << "";
        // Mode A fixes the state to available and ignores the argument. CA3 is rented, so it is
        // not found even though its own state, 3, was given.
        QTest::newRow("modo A solo disponibles") << "CA3" << 3 << QChar(u'A') << -1 << "";
        QTest::newRow("modo A ignora el estado dado") << "CA1" << 3 << QChar(u'A') << -1 << "CA1/1";
        // The operation asked for is a condition on the property and not the one returned: CA1 is
        // found because it has a sale (2), and its first operation, 1, comes back.
        QTest::newRow("con la operación") << "CA1" << -1 << QChar(u'X') << 2 << "CA1/1";
        QTest::newRow("sin la operación") << "CA1" << -1 << QChar(u'X') << 3 << "";
        QTest::newRow("sin operaciones") << "CA5" << -1 << QChar(u'X') << -1 << "CA5/-";
        // The property exists in the base, but under another company, so to this user it is the
        // same as an unknown code.
        QTest::newRow("de otra empresa") << "OT1" << -1 << QChar(u'X') << -1 << "";
        QTest::newRow("inexistente") << "ZZ9" << -1 << QChar(u'X') << -1 << "";
    }
    void buscarPorCodigo()
    {
        QFETCH(QString, codigo);
        QFETCH(int, estado);
        QFETCH(QChar, modo);
        QFETCH(int, operacion);
        QFETCH(QString, encontrado);
        TBaseDePrueba base;
        Cartera();
        // Added to each case, so that the search for OT1 fails because of the company and not
        // because the property is missing.
        FixturaInmuebles::TDatos otra;
        otra.codigo = QStringLiteral("OT1");
        otra.empresa = Fixtura::Empresa(QStringLiteral("Otra"));
        FixturaInmuebles::Inmueble(otra);
        const BuscarInmueble::TEncontrado r = BuscarInmueble::BuscarPorCodigo(codigo, estado, modo, operacion);
        // The flag is checked first; the ids are compared only when something was found.
        QCOMPARE(r.encontrado, !encontrado.isEmpty());
        if (r.encontrado) {
            QCOMPARE(r.idInmueble, Id(encontrado.section(u'/', 0, 0)));
            const QString op = encontrado.section(u'/', 1);
            // A property without operations is reported as operation -1.
            QCOMPARE(r.idOperacion, op == QLatin1String("-") ? -1 : op.toInt());
        }
    }

    // The one lookup by code: the options the contract and event dialogs ask
    // for (the code only as typed; a property with no state as available).
    void porCodigo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("soloExacto");
        QTest::addColumn<bool>("sinEstadoEsDisponible");
        QTest::addColumn<QString>("encontrado");
        QTest::newRow("exacto, como está guardado") << "CA1" << -1 << true << false << "CA1";
        QTest::newRow("exacto, en minúsculas") << "ca1" << -1 << true << false << "";
        // Exact refers to the case of the letters alone: the spaces around are still removed.
        QTest::newRow("exacto, con espacios alrededor") << " CA1 " << -1 << true << false << "CA1";
        QTest::newRow("sin exacto, en minúsculas") << "ca1" << -1 << false << false << "CA1";
        QTest::newRow("exacto, en otro estado") << "CA3" << 1 << true << false << "";
        // The option adds the properties whose state is null to those in the state asked for.
        // Without it the comparison with null is never true, as the next case shows.
        QTest::newRow("sin estado, cuenta como disponible") << "CA5" << 1 << false << true << "CA5";
        QTest::newRow("sin estado, no cuenta") << "CA5" << 1 << false << false << "";
        QTest::newRow("sin estado, cualquier estado") << "CA5" << -1 << false << false << "CA5";
        // The option concerns null states only, so CA3, which has state 3, is still refused.
        QTest::newRow("otro estado, con la opción") << "CA3" << 1 << false << true << "";
        // A blank code finds nothing, even with any state accepted and the widest options.
        QTest::newRow("vacío") << "  " << -1 << false << true << "";
    }
    void porCodigo()
    {
        QFETCH(QString, codigo);
        QFETCH(int, estado);
        QFETCH(bool, soloExacto);
        QFETCH(bool, sinEstadoEsDisponible);
        QFETCH(QString, encontrado);
        TBaseDePrueba base;
        Cartera();
        // Done with SQL in each case, so CA5 is the property with no state in this table, although
        // Cartera makes it available.
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = NULL WHERE codigo = :c"), {{QStringLiteral("c"), QStringLiteral("CA5")}});
        // The options not set here, such as an operation, keep the defaults of the structure.
        BuscarInmueble::TBusquedaPorCodigo b;
        b.idEstado = estado;
        b.soloExacto = soloExacto;
        b.sinEstadoEsDisponible = sinEstadoEsDisponible;
        const BuscarInmueble::TEncontrado r = BuscarInmueble::PorCodigo(codigo, b);
        QCOMPARE(r.encontrado, !encontrado.isEmpty());
        // The id stays at 0 when nothing was found, so a caller that reads it does not get the id
        // of another property.
        QCOMPARE(r.idInmueble, encontrado.isEmpty() ? 0 : Id(encontrado));
    }

    void listado_data()
    {
        QTest::addColumn<TCambio>("cambio");
        QTest::addColumn<QStringList>("filas");
        // The starting criteria take any state but leave out the archived ones by their flag. CA3
        // therefore appears here, while the picker hides it by default.
        QTest::newRow("inicial: sin archivados") << TCambio([](TFiltrosInmuebles &) {})
                                                 << QStringList{"CA1/1", "CA1/2", "DE1/3", "CA3/1", "PH1/9", "CA5/-"};
        QTest::newRow("con archivados") << TCambio([](TFiltrosInmuebles &c) { c.archivados = true; })
                                        << QStringList{"CA1/1", "CA1/2", "DE1/3", "CA3/1", "PH1/9", "CA5/-", "CA6/2"};
        QTest::newRow("disponibles") << TCambio([](TFiltrosInmuebles &c) { c.idEstado = 1; })
                                     << QStringList{"CA1/1", "CA1/2", "DE1/3", "PH1/9", "CA5/-"};
        // Here -2 covers the financed sale too, so PH1 is listed; in the picker the same value
        // stops at 2 and 3. As there, the properties are chosen and all their rows shown.
        QTest::newRow("todas las ventas: 2, 3 y 9") << TCambio([](TFiltrosInmuebles &c) { c.idOperacion = -2; })
                                                    << QStringList{"CA1/1", "CA1/2", "DE1/3", "PH1/9"};
        QTest::newRow("una operación") << TCambio([](TFiltrosInmuebles &c) { c.idOperacion = 3; }) << QStringList{"DE1/3"};
        // The filter belongs to the property, so both operations of CA1 are listed.
        QTest::newRow("solo web") << TCambio([](TFiltrosInmuebles &c) { c.soloWeb = true; }) << QStringList{"CA1/1", "CA1/2"};
        QTest::newRow("destacados") << TCambio([](TFiltrosInmuebles &c) { c.destacados = true; }) << QStringList{"DE1/3"};
        QTest::newRow("dormitorios") << TCambio([](TFiltrosInmuebles &c) { c.cantDormitorios = 2; }) << QStringList{"CA1/1", "CA1/2"};
        QTest::newRow("tipo") << TCambio([](TFiltrosInmuebles &c) { c.idTipoInmueble = Tipo("PH"); }) << QStringList{"PH1/9"};
        // The upper end counts: DE1 at 500 is in and CA3 at 200 too. CA1 has 100 and 1000, so
        // neither of its rows fits, although the range lies between them.
        QTest::newRow("rango") << TCambio([](TFiltrosInmuebles &c) {
            c.rangoDePrecios = true;
            c.precioDesde = C("150");
            c.precioHasta = C("500");
        }) << QStringList{"DE1/3", "CA3/1"};
    }
    void listado()
    {
        QFETCH(TCambio, cambio);
        QFETCH(QStringList, filas);
        TBaseDePrueba base;
        Cartera();
        // The case's change is made on top of the criteria the window opens with, not on those of
        // the picker.
        TFiltrosInmuebles c = InmueblesABM::CriteriosIniciales(-1, -1, false);
        cambio(c);
        TPlantillaSQL p;
        InmueblesABM::Preparar(p, c, base.Db());
        QCOMPARE(Filas(p, QStringLiteral("idOperacion")), filas);
    }

    // The list read a page at a time: its first page and the rest come in
    // the owner's name order, rows of equal names split by the owner's key
    // and then the property's and the operation's (or, sorted by the user,
    // by the property's and the operation's in the chosen direction), the
    // properties without an owner first (where there are any); every row of
    // the agency once, none of another agency's.
    void ordenPorPaginas_data()
    {
        // The cases without null owners have their own rows because nulls sort differently between
        // engines, and so the list may need to treat them apart.
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("descendente");
        QTest::addColumn<bool>("sinDuenio");
        QTest::newRow("todos") << -1 << false << true;
        QTest::newRow("todos con dueño") << -1 << false << false;
        QTest::newRow("disponibles") << 1 << false << true;
        QTest::newRow("dueño descendente") << -1 << true << true;
    }
    void ordenPorPaginas()
    {
        QFETCH(int, estado);
        QFETCH(bool, descendente);
        QFETCH(bool, sinDuenio);
        TBaseDePrueba base;
        // 60 owners under 9 names (some blank), 1200 properties with no,
        // one or two operations, every 23rd without an owner (or none); and
        // another agency's property.
        const auto serie = [](int n) { return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n); };
        // Five of the 60 owners get a blank name and the rest share nine, so many rows tie on the
        // name and the later keys of the order are put to work.
        EjecutarSQL(serie(60) + QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) "
                                               "SELECT CASE WHEN i % 11 = 0 THEN '' ELSE 'Dueño ' || (i % 9) END, 1, 'CF', 1 FROM n"));
        // The owners were inserted in one statement, and the properties count on from the lowest
        // id.
        const int primera = TConsulta(QStringLiteral("SELECT MIN(idPersona) FROM Personas WHERE idEmpresa = 1")).Escalar().toInt();
        // As 7 and 60 share no factor, (i * 7) % 60 reaches all 60 owners, and neighbouring
        // properties fall to different ones. A third of the properties is available, and 52 lose
        // their owner when :s is 1. The cast gives the parameter a definite type in the sum.
        EjecutarSQL(serie(1200) + QStringLiteral(
                        "INSERT INTO Inmuebles (codigo, idTipoInmueble, idEstado, idPropietario, idPais, fechaIngreso, idEmpresa) "
                        "SELECT 'L' || i, 1, CASE WHEN i % 3 = 0 THEN 1 ELSE 3 END, CASE WHEN :s = 1 AND i % 23 = 0 THEN NULL "
                        "ELSE CAST(:p AS INTEGER) + (i * 7) % 60 END, 1, '2024-03-01', 1 FROM n"),
                    {{QStringLiteral("p"), primera}, {QStringLiteral("s"), sinDuenio ? 1 : 0}});
        // Even ids get a rental and multiples of 3 a sale. A multiple of 6 has both and takes two
        // rows, and the rest without either still take one, so 1200 properties give 1400 rows.
        EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, idEmpresa) "
                                   "SELECT idInmueble, 1, 100, 1, 1 FROM Inmuebles WHERE idInmueble % 2 = 0"));
        EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, idEmpresa) "
                                   "SELECT idInmueble, 2, 1000, 1, 1 FROM Inmuebles WHERE idInmueble % 3 = 0"));
        const int otra = Fixtura::Empresa(QStringLiteral("Otra"));
        // The other agency's owner has a name that is also used here, so a missing company
        // condition would put the stranger in the middle of the list and not at its end.
        Fixtura::Inmueble(Fixtura::Persona(QStringLiteral("Dueño 1"), otra), otra);

        struct TFila {
            QVariant nombre, propietario;
            int inmueble;
            QVariant operacion;
        };
        QList<TFila> esperadas;
        // The expected rows are read with a plain query and no ORDER BY. The order is then made in
        // C++, so the list is not compared with its own SQL.
        TConsulta q(QStringLiteral("SELECT P.Nombre, I.idPropietario, I.idInmueble, OI.idOperacion FROM Inmuebles I "
                                   "LEFT JOIN Personas P ON P.idPersona = I.idPropietario "
                                   "LEFT JOIN OperacionesDeInmueble OI ON OI.idInmueble = I.idInmueble "
                                   "WHERE I.idEmpresa = 1 AND (:e = -1 OR I.idEstado = :e)"));
        q.Bind(QStringLiteral("e"), estado).Exec();
        while (q.Next()) esperadas << TFila{q.Valor(0), q.Valor(1), q.Valor(2).toInt(), q.Valor(3)};
        // Nulls first going up, last going down; names compared as the
        // engines compare them (byte by byte).
        const auto cmp = [](const QVariant &a, const QVariant &b) {
            // Gives -1 when only a is null, 1 when only b is, and 0 when both are, so two nulls
            // tie and the next key decides.
            if (a.isNull() || b.isNull()) return int(b.isNull()) - int(a.isNull());
            // The bytes of the UTF-8 text are compared, since a comparison by locale could place
            // the "ñ" or the blank names elsewhere than the database does.
            if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
                return a.toString().toUtf8().compare(b.toString().toUtf8());
            return a.toLongLong() < b.toLongLong() ? -1 : a.toLongLong() > b.toLongLong() ? 1 : 0;
        };
        // Descending order is the same comparison with the two rows swapped, which also sends the
        // nulls to the end. The owner's key is missing there: an order chosen by the user is
        // completed with the property and the operation only.
        std::sort(esperadas.begin(), esperadas.end(), [&](const TFila &a, const TFila &b) {
            const QList<QPair<QVariant, QVariant>> claves =
                descendente ? QList<QPair<QVariant, QVariant>>{{b.nombre, a.nombre}, {b.inmueble, a.inmueble}, {b.operacion, a.operacion}}
                            : QList<QPair<QVariant, QVariant>>{{a.nombre, b.nombre}, {a.propietario, b.propietario},
                                                               {a.inmueble, b.inmueble}, {a.operacion, b.operacion}};
            // The first key that differs decides. Full equality returns false, as std::sort
            // requires of its comparison.
            for (const auto &[x, y] : claves)
                if (const int c = cmp(x, y)) return c < 0;
            return false;
        });
        QStringList filas;
        for (const TFila &f : esperadas) filas << QStringLiteral("%1/%2").arg(f.inmueble).arg(f.operacion.isNull() ? QStringLiteral("-") : f.operacion.toString());
        // Guards the test itself: with fewer rows than this, the first page could hold nearly
        // everything and the reading by pages would prove little.
        QVERIFY(filas.size() > 2 * TConsultaLista::PaginaInicial);

        TConsultaLista lista;
        TFiltrosInmuebles c = InmueblesABM::CriteriosIniciales(estado, -1, false);
        InmueblesABM::Preparar(lista.Plantilla(), c, base.Db());
        // Set after Preparar, so that it takes the place of the order the list starts with.
        if (descendente) lista.Plantilla().SetOrden({QStringLiteral("Propietario")}, true);
        // Reads the rows that are in memory at the moment of the call, so the same lambda serves
        // after the first page and after the whole reading.
        const auto leidas = [&] {
            QStringList r;
            for (int f = 0; f < lista.FilasLeidas(); ++f) {
                const QVariant op = lista.Valor(f, QStringLiteral("idOperacion"));
                r << QStringLiteral("%1/%2").arg(lista.Valor(f, QStringLiteral("idInmueble")).toInt())
                         .arg(op.isNull() ? QStringLiteral("-") : op.toString());
            }
            return r;
        };
        lista.Abrir();
        // The first page must be the exact beginning of the expected list. The next line makes
        // sure that it is not empty or short, since an empty page would pass this comparison.
        QCOMPARE(leidas(), filas.mid(0, lista.FilasLeidas()));
        QVERIFY(lista.FilasLeidas() >= TConsultaLista::PaginaInicial);
        // The limit is far above the number of rows, so the list is read to its end. A row
        // repeated or skipped where two pages meet would break the comparison.
        lista.LeerHasta(100000);
        QCOMPARE(leidas(), filas);
    }

    void columnasDelListado()
    {
        TBaseDePrueba base;
        // The values are longer than the short forms allow, so the cut is visible: floor 12345
        // becomes 12 and flat ABCD becomes ABC.
        Crear({QStringLiteral("CA1"), 1, 1, {{1, "100"}},
               QStringLiteral("piso = '12345', numero = '98765', dpto = 'ABCD', tipoNegocio = 2, fechaVtoNegocio = '2000-01-01', "
                              "publicarEnDiario = 1, titulo = 'Casa linda'")});
        TPlantillaSQL p;
        InmueblesABM::Preparar(p, InmueblesABM::CriteriosIniciales(-1, -1, false), base.Db());
        // A plain query is used because the test looks at computed columns by name, and Filas
        // gives just the code and the operation.
        QSqlQuery q(base.Db());
        p.Preparar(q, p.TextoFiltrado());
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        // The street number whole; floor and flat keep their short forms.
        QCOMPARE(q.value(QStringLiteral("Direccion")).toString(), QStringLiteral("San Martín 123 - Nro:98765 Piso:12 Dto:ABC"));
        QCOMPARE(q.value(QStringLiteral("Exclusividad")).toString(), QStringLiteral("Sí"));
        // The business date is 2000-01-01, long past, so the exclusivity is expired on any day the
        // test runs.
        QCOMPARE(q.value(QStringLiteral("SituacionExc")).toString(), QStringLiteral("Vencida"));
        QCOMPARE(q.value(QStringLiteral("PublicadoEnDiario")).toString(), QStringLiteral("Sí"));
        // The fixture's entry date is 2024-03-01. The expected days are counted up to today, as
        // the column grows daily and cannot be a fixed number.
        QCOMPARE(q.value(QStringLiteral("DiasDeAlta")).toInt(), int(QDate(2024, 3, 1).daysTo(QDate::currentDate())));
    }

    void titulo_data()
    {
        QTest::addColumn<bool>("web");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("todos") << false << -1 << "Listado de inmuebles";
        QTest::newRow("web") << true << -1 << "Listado de inmuebles publicados en Internet";
        // State 1 decides before the web flag. Other states have no title of their own, so 3 falls
        // back on the general one.
        QTest::newRow("disponibles gana") << true << 1 << "Listado de inmuebles disponibles";
        QTest::newRow("otro estado") << false << 3 << "Listado de inmuebles";
    }
    void titulo()
    {
        QFETCH(bool, web);
        QFETCH(int, estado);
        QFETCH(QString, titulo);
        QCOMPARE(InmueblesABM::Titulo(web, estado), titulo);
    }

    void habilitacion_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("operacion");
        // One digit per action, in the order given here; "110011" allows renting, reserving,
        // marking as sold and archiving.
        QTest::addColumn<QString>("habilitadas"); // alquilar reservar contrato reingreso vendido archivar
        QTest::newRow("disponible en alquiler") << 1 << "Alquiler" << "110011";
        // Renting and reserving need the rental operation besides the available state. Selling and
        // archiving depend on the state alone, so they stay on even without an operation.
        QTest::newRow("disponible en venta") << 1 << "Venta" << "000011";
        QTest::newRow("disponible sin operación") << 1 << "" << "000011";
        QTest::newRow("vendido") << 2 << "Venta" << "000100";
        QTest::newRow("alquilado") << 3 << "Alquiler" << "001000";
        // A reserved property allows none of the six actions.
        QTest::newRow("reservado") << 5 << "Alquiler" << "000000";
        QTest::newRow("archivado") << 6 << "Alquiler" << "000100";
    }
    void habilitacion()
    {
        QFETCH(int, estado);
        QFETCH(QString, operacion);
        QFETCH(QString, habilitadas);
        const InmueblesABM::THabilitacion h = InmueblesABM::Habilitacion(estado, operacion);
        QString r;
        // The order of this list must match the digits of the table, since the comparison is by
        // position.
        for (bool b : {h.alquilar, h.reservar, h.irAlContrato, h.reIngreso, h.marcarVendido, h.archivar}) r += b ? u'1' : u'0';
        QCOMPARE(r, habilitadas);
    }

    void campoDeBusqueda_data()
    {
        QTest::addColumn<bool>("configurada");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("inicial");
        // The saved field is compared without regard to case, and the list's own spelling is
        // returned, not the saved one.
        QTest::newRow("configurada con un campo propio") << true << "i.codigo" << "I.codigo";
        QTest::newRow("configurada sin fila") << true << "" << "I.direccion";
        // The field ends up as part of the search condition, so only a name from the list's own
        // fields is taken; any other text gives the address.
        QTest::newRow("configurada con otro texto") << true << "1=1) OR (1=1" << "I.direccion";
        QTest::newRow("campo que no es de esta lista") << true << "P.nombre" << "I.direccion";
        // The saved field is valid, but the configuration is off, so it is not used.
        QTest::newRow("sin configurar") << false << "I.codigo" << "I.direccion";
    }
    void campoDeBusqueda()
    {
        QFETCH(bool, configurada);
        QFETCH(QString, guardado);
        QFETCH(QString, inicial);
        TBaseDePrueba base;
        // With an empty value no row is inserted, which is how a company that never saved its
        // choice looks. Entity 2 is the one this list reads.
        if (!guardado.isEmpty())
            EjecutarSQL(QStringLiteral("INSERT INTO ConfiguracionBuscadorEntidad (campoDeBusqueda, idEntidad, idEmpresa) VALUES (:c, 2, 1)"),
                        {{QStringLiteral("c"), guardado}});
        const InmueblesABM::TBusqueda b = InmueblesABM::Busqueda(configurada, InmueblesABM::CampoDeBusquedaDeLaEmpresa());
        QCOMPARE(b.campoInicial, inicial);
        // The two lists are parallel: a description belongs to the field at the same position, so
        // a new field needs both.
        QCOMPARE(b.campos.size(), b.descripciones.size());
    }

    void columnasDeLaEmpresa()
    {
        TBaseDePrueba base;
        const QStringList campos = {"codigo", "titulo", "Vendedor"};
        // Without configuration the result is empty and not the full list of columns, so the
        // caller can tell that nothing was configured.
        QVERIFY(InmueblesABM::ColumnasDeLaEmpresa(campos).isEmpty());
        // The rows are inserted out of order on purpose. Vendedor has a null in visible and
        // noExiste is not among the given fields, so both are dropped and two remain, sorted by
        // position: codigo, then titulo.
        for (const auto &f : QList<QVariantList>{{"titulo", "Título", 2, 1}, {"codigo", "Cód.", 1, 1}, {"Vendedor", "V", 3, QVariant()},
                                                 {"noExiste", "X", 4, 1}})
            EjecutarSQL(QStringLiteral("INSERT INTO ConfiguracionColumnasEntidad (nombreColumna, nombreVisible, posicion, visible, ancho, "
                                       "idEntidad, idEmpresa) VALUES (:n, :t, :p, :v, 80, 2, 1)"),
                        {{QStringLiteral("n"), f[0]}, {QStringLiteral("t"), f[1]}, {QStringLiteral("p"), f[2]}, {QStringLiteral("v"), f[3]}});
        const auto c = InmueblesABM::ColumnasDeLaEmpresa(campos);
        QCOMPARE(c.size(), 2);
        QCOMPARE(c[0].campo, QStringLiteral("codigo"));
        QCOMPARE(c[0].titulo, QStringLiteral("Cód."));
        QCOMPARE(c[1].campo, QStringLiteral("titulo"));
        QCOMPARE(c[1].ancho, 80);
    }

    void eliminarRechazado_data()
    {
        QTest::addColumn<QString>("tabla");
        // One case per table that blocks a deletion. The name doubles as the expected answer of
        // TablaRelacionada.
        for (const char *t : {"Alquileres", "ReservasDeVenta", "ReservasDeAlquiler", "Ventas", "ReIngresosDeInmuebles",
                              "SL_SeguimientosDeSolicitud", "Eventos", "AlquilerTemporalEnc"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void eliminarRechazado()
    {
        QFETCH(QString, tabla);
        TBaseDePrueba base;
        const int id = Crear({QStringLiteral("CA1"), 1, 1, {{1, "100"}}, {}});
        // Checked before the related row exists: the property's own price is not a relation that
        // blocks the deletion.
        QCOMPARE(InmueblesABM::TablaRelacionada(id), QString());
        if (tabla == QLatin1String("AlquilerTemporalEnc")) { // a stay always has its guest
            EjecutarSQL(QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) VALUES ('Huésped', 1, 'CF', 1)"));
            EjecutarSQL(QStringLiteral("INSERT INTO AlquilerTemporalEnc (idInmueble, idInquilino) "
                                       "VALUES (:i, (SELECT MAX(idPersona) FROM Personas))"),
                        {{QStringLiteral("i"), id}});
        } else {
            // A table name cannot be bound, so it is put into the text; the id is bound. The other
            // seven tables accept a row with just the property.
            EjecutarSQL(QStringLiteral("INSERT INTO %1 (idInmueble) VALUES (:i)").arg(tabla), {{QStringLiteral("i"), id}});
        }
        QCOMPARE(InmueblesABM::TablaRelacionada(id), tabla);
        try {
            InmueblesABM::Eliminar(id);
            // QFAIL returns from the test and throws nothing, so the catch below sees only what
            // Eliminar raised.
            QFAIL("eliminó un inmueble con relaciones");
        } catch (const EZupel &e) {
            QCOMPARE(e.Mensaje(), InmueblesABM::TextoTieneRelaciones);
        }
        // The refusal must come before any deletion: the property keeps its id and its price is
        // still there.
        QCOMPARE(Id(QStringLiteral("CA1")), id);
        QVERIFY(PrecioGuardado(QStringLiteral("CA1"), 1) == C("100"));
    }

    void eliminarCompleto_data()
    {
        QTest::addColumn<bool>("falla");
        QTest::newRow("borra las ocho tablas") << false;
        QTest::newRow("una falla deshace todo") << true;
    }
    void eliminarCompleto()
    {
        QFETCH(bool, falla);
        TBaseDePrueba base;
        const int id = Crear({QStringLiteral("CA1"), 1, 1, {{1, "100"}, {2, "200"}}, {}});
        const int atributo = NuevoAtributoDinamico::Insertar(QStringLiteral("Vista"), 1);
        // The second name is a text column that receives an 'x', so the row is accepted. With the
        // property, its operations and its attributes these five make the eight tables.
        const QList<QPair<QString, QString>> hijos = {
            {"Imagenes", "titulo"}, {"Documentos", "ruta"}, {"GastosFijosDeInmueble", "descripcion"},
            {"PublicacionesDeInmueble", "portal"}, {"InmueblesComparables", "direccion"}};
        for (const auto &h : hijos)
            EjecutarSQL(QStringLiteral("INSERT INTO %1 (idInmueble, %2) VALUES (:i, 'x')").arg(h.first, h.second), {{QStringLiteral("i"), id}});
        ValorDeInmueble(QStringLiteral("CA1"), atributo, "valorTexto", QStringLiteral("mar"));
        if (falla) {
            // A row elsewhere that the engine will not let go of.
            // DDL runs unprepared: PostgreSQL does not prepare it.
            QVERIFY(QSqlQuery(base.Db()).exec(QStringLiteral("CREATE TABLE Ancla (idInmueble INTEGER REFERENCES Inmuebles(idInmueble))")));
            EjecutarSQL(QStringLiteral("INSERT INTO Ancla (idInmueble) VALUES (:i)"), {{QStringLiteral("i"), id}});
            // The deletion has to fail as an EZupel, the type the callers handle, and leave the
            // eight tables as they were.
            QVERIFY_THROWS_EXCEPTION(EZupel, InmueblesABM::Eliminar(id));
        } else {
            InmueblesABM::Eliminar(id);
        }
        QStringList tablas = {"Inmuebles", "OperacionesDeInmueble", "AtributosDinamicosDeInmueble"};
        for (const auto &h : hijos) tablas << h.first;
        for (const QString &t : tablas) {
            const int n = TConsulta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idInmueble = :i").arg(t))
                              .Bind(QStringLiteral("i"), id).Escalar().toInt();
            // One condition serves both cases: after a failure each table must still have rows,
            // and after a success none may.
            QVERIFY2((n > 0) == falla, qPrintable(t));
        }
    }

    void cambiosDeEstado()
    {
        TBaseDePrueba base;
        const int disponible = Crear({QStringLiteral("CA1"), 1, 1, {}, {}});
        const int alquilado = Crear({QStringLiteral("CA2"), 1, 3, {}, {}});
        try {
            // Archiving checks the current state and throws before writing; the rented property is
            // used again below with its state intact.
            InmueblesABM::Archivar(alquilado);
            QFAIL("archivó un inmueble alquilado");
        } catch (const EZupel &e) {
            QCOMPARE(e.Mensaje(), QStringLiteral("Solo se puede archivar un inmueble disponible."));
        }
        InmueblesABM::Archivar(disponible);
        // Packs both columns into one number: state 6 with the flag set gives 61, and state 2
        // without it gives 20.
        const QString sql = QStringLiteral("SELECT idEstado * 10 + archivado FROM Inmuebles WHERE idInmueble = :id");
        QCOMPARE(FixturaInmuebles::Columna(sql, disponible).toInt(), 61);
        // Marking as sold does not ask for an available property: this one is rented, and it
        // passes to state 2 without being archived.
        InmueblesABM::MarcarVendido(alquilado);
        QCOMPARE(FixturaInmuebles::Columna(sql, alquilado).toInt(), 20);
    }

    void ventasSinFinalizar_data()
    {
        QTest::addColumn<bool>("escriturada");
        QTest::addColumn<QList<bool>>("cuotasPagas");
        QTest::addColumn<bool>("sinFinalizar");
        QTest::addColumn<bool>("cancelada");
        // Paid in full but without a deed still counts as unfinished.
        QTest::newRow("sin escritura") << false << QList<bool>{true} << true << false;
        // A cancellation settles the matter, even without a deed and with an instalment unpaid.
        QTest::newRow("cancelada sin escritura") << false << QList<bool>{false} << false << true;
        QTest::newRow("escriturada y paga") << true << QList<bool>{true, true} << false << false;
        // The deed alone is not enough: a single unpaid instalment keeps the sale open.
        QTest::newRow("escriturada con una cuota impaga") << true << QList<bool>{true, false} << true << false;
    }
    void ventasSinFinalizar()
    {
        QFETCH(bool, escriturada);
        QFETCH(QList<bool>, cuotasPagas);
        QFETCH(bool, sinFinalizar);
        QFETCH(bool, cancelada);
        TBaseDePrueba base;
        const int id = Crear({QStringLiteral("CA1"), 1, 2, {}, {}});
        QVERIFY(!InmueblesABM::TieneVentasSinFinalizar(id));
        const int venta = Venta(id, 0);
        // Stays as an invalid variant when there is no deed, and is then stored as a null
        // reference.
        QVariant escritura;
        if (escriturada)
            escritura = TConsulta(QStringLiteral("INSERT INTO EscriturizacionesVentas (idVenta, fecha) VALUES (:v, :f) "
                                                 "RETURNING idEscriturizacion"))
                            .Bind(QStringLiteral("v"), venta).Bind(QStringLiteral("f"), QDate(2024, 2, 1)).InsertarDevolviendo();
        EjecutarSQL(QStringLiteral("UPDATE Ventas SET idEscriturizacion = :e, cancelado = :c WHERE idVenta = :v"),
                    {{QStringLiteral("e"), escritura}, {QStringLiteral("c"), cancelada ? 1 : 0}, {QStringLiteral("v"), venta}});
        // An instalment without a payment date is an unpaid one.
        for (bool paga : cuotasPagas)
            EjecutarSQL(QStringLiteral("INSERT INTO FormasDePagoVentas (idVenta, fechapago) VALUES (:v, :f)"),
                        {{QStringLiteral("v"), venta}, {QStringLiteral("f"), paga ? QVariant(QDate(2024, 1, 1)) : QVariant()}});
        QCOMPARE(InmueblesABM::TieneVentasSinFinalizar(id), sinFinalizar);
        // The sale itself left aside: nothing else stands.
        QVERIFY(!InmueblesABM::TieneVentasSinFinalizar(id, venta));
    }

    void clasificados()
    {
        TBaseDePrueba base;
        Crear({QStringLiteral("CA1"), 1, 1, {}, QStringLiteral("publicarEnDiario = 1, titulo = 'B', aviso = 'Casa <B>'")});
        Crear({QStringLiteral("CA2"), 1, 1, {}, QStringLiteral("publicarEnDiario = 0, titulo = 'A', aviso = 'No va'")});
        // Published but with no text: its notice is null and must come out as an empty text
        // instead of being skipped.
        Crear({QStringLiteral("CA3"), 1, 1, {}, QStringLiteral("publicarEnDiario = 1, titulo = 'A'")});
        const QStringList avisos = InmueblesABM::AvisosClasificados();
        // The notices are in order of title, so CA3 ("A") comes before CA1 ("B") although it was
        // created later. CA2 is not published, and its title "A" would have put it near the front.
        QCOMPARE(avisos, (QStringList{QString(), QStringLiteral("Casa <B>")}));
        const QString doc = QString::fromUtf8(InmueblesABM::DocumentoClasificados(avisos));
        QVERIFY(doc.contains(QStringLiteral("Courier New")) && doc.contains(QStringLiteral("Avisos Clasificados ")));
        // The notice is plain text inside an HTML document, so its angle brackets have to be
        // escaped or they would be read as a tag.
        QVERIFY(doc.contains(QStringLiteral("<td>Casa &lt;B&gt;</td>")));
    }

    void precioActual_data()
    {
        QTest::addColumn<int>("operacion");
        // Receives the id of the property and adds the contract or sale of the case. It is a
        // function because the property does not exist yet when the rows are declared.
        QTest::addColumn<TPreparar>("preparar");
        QTest::addColumn<QString>("actual");
        using P = std::function<void(int)>;
        QTest::newRow("alquiler sin contrato") << 1 << P([](int) {}) << "1000";
        // Without payments the instalment due is the first, which falls in the step from 1 to 12,
        // so 1000 + 50.5 is the price.
        QTest::newRow("alquiler sin pagos: cuota 1") << 1 << P([](int i) { Escalon(AlquilerActivo(i, 1), 1, 12, "50.5"); }) << "1050.5";
        // The highest payment number is 12, so the next instalment is 13 and the second step
        // applies: 1000 + 80. Counting the payments instead would give 2 and the first step.
        QTest::newRow("alquiler con pagos: la cuota siguiente") << 1 << P([](int i) {
            const int a = AlquilerActivo(i, 1);
            Escalon(a, 1, 12, "50");
            Escalon(a, 13, 24, "80");
            for (int n : {11, 12})
                EjecutarSQL(QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago) VALUES (:a, :n)"),
                            {{QStringLiteral("a"), a}, {QStringLiteral("n"), n}});
        }) << "1080";
        // Instalment 1 comes before the step that starts at 2, so the base price stands.
        QTest::newRow("alquiler con el escalón fuera de la cuota") << 1 << P([](int i) { Escalon(AlquilerActivo(i, 1), 2, 12, "50"); })
                                                                   << "1000";
        // The step would apply, but the contract is not active and is ignored.
        QTest::newRow("contrato inactivo") << 1 << P([](int i) { Escalon(AlquilerActivo(i, 0), 1, 12, "50"); }) << "1000";
        // The steps are inserted in the opposite order to the contracts, so the result shows that
        // the contract's number decides and not the order of the steps.
        QTest::newRow("dos contratos activos: el de número menor") << 1 << P([](int i) {
            const int primero = AlquilerActivo(i, 1), segundo = AlquilerActivo(i, 1);
            Escalon(segundo, 1, 12, "70");
            Escalon(primero, 1, 12, "50");
        }) << "1050";
        // The last adjustment replaces the earlier one; they are not added up.
        QTest::newRow("venta: el último ajuste") << 2 << P([](int i) {
            const int v = Venta(i, 0);
            AjusteVenta(v, "900");
            AjusteVenta(v, "950.25");
        }) << "950.25";
        QTest::newRow("venta cancelada no cuenta") << 2 << P([](int i) { AjusteVenta(Venta(i, 1), "900"); }) << "1000";
        // A null must be read as not cancelled. A plain comparison with 0 would lose this sale,
        // since a comparison with null is not true.
        QTest::newRow("venta sin marca de cancelada cuenta") << 2 << P([](int i) {
            const int v = Venta(i, 0);
            EjecutarSQL(QStringLiteral("UPDATE Ventas SET cancelado = NULL WHERE idVenta = :v"), {{QStringLiteral("v"), v}});
            AjusteVenta(v, "900");
        }) << "900";
        QTest::newRow("venta financiada") << 9 << P([](int i) { AjusteVenta(Venta(i, 0), "700"); }) << "700";
        // A pre-sale does not follow the sale's adjustments, unlike operations 2 and 9, so the
        // balance of 700 is ignored.
        QTest::newRow("preventa: su precio") << 3 << P([](int i) { AjusteVenta(Venta(i, 0), "700"); }) << "1000";
    }
    void precioActual()
    {
        QFETCH(int, operacion);
        QFETCH(TPreparar, preparar);
        QFETCH(QString, actual);
        TBaseDePrueba base;
        const int id = Crear({QStringLiteral("CA1"), 1, 1, {{operacion, "1000"}}, {}});
        preparar(id);
        TPlantillaSQL p;
        ListaDePreciosInmuebles::Preparar(p, ListaDePreciosInmuebles::CriteriosIniciales());
        QSqlQuery q(base.Db());
        p.Preparar(q, p.TextoFiltrado());
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(Currency::FromVariant(q.value(QStringLiteral("PrecioActual"))), Currency::Parse(actual));
        QCOMPARE(Currency::FromVariant(q.value(QStringLiteral("PrecioOriginal"))), C("1000"));
        // Exactly one row: the contracts, payments or adjustments of a case must not multiply the
        // row of the operation.
        QVERIFY(!q.next());
        TAjustesPreciosInmuebles a;
        a.Cargar(ListaDePreciosInmuebles::CriteriosIniciales());
        // The mass adjustment must start from the same current price the list shows, so both are
        // checked with the same data.
        QCOMPARE(a.Filas().first().PrecioActual, Currency::Parse(actual));
    }

    void filasDeLaListaDePrecios_data()
    {
        QTest::addColumn<int>("operacion");
        QTest::addColumn<QStringList>("filas");
        // Sorted by the name of the type and then by code, so the houses come before the flat
        // although CA3 to CA6 were created later. CA6 is included because the test asks for
        // archived ones.
        QTest::newRow("todas: por tipo y código") << -1 << QStringList{"CA1/1", "CA1/2", "CA3/1", "CA5/-", "CA6/2", "DE1/1", "DE1/3", "PH1/9"};
        // Here -2 selects rows: CA1 shows its sale but not its rental, unlike the property list
        // with the same value.
        QTest::newRow("todas las ventas") << -2 << QStringList{"CA1/2", "CA6/2", "DE1/3", "PH1/9"};
        QTest::newRow("alquiler: sus filas") << 1 << QStringList{"CA1/1", "CA3/1", "DE1/1"};
        QTest::newRow("preventa: todas las filas de esas") << 3 << QStringList{"DE1/3"};
        QTest::newRow("venta financiada") << 9 << QStringList{"PH1/9"};
    }
    void filasDeLaListaDePrecios()
    {
        QFETCH(int, operacion);
        QFETCH(QStringList, filas);
        TBaseDePrueba base;
        Cartera();
        // DE1 needs a second operation that is not a sale, so that choosing properties and
        // choosing rows give different results.
        FixturaInmuebles::Operacion(Id(QStringLiteral("DE1")), 1, QStringLiteral("50"));
        TFiltrosInmuebles c = ListaDePreciosInmuebles::CriteriosIniciales();
        c.archivados = true;
        c.idOperacion = operacion;
        TPlantillaSQL p;
        ListaDePreciosInmuebles::Preparar(p, c);
        QStringList esperadas = filas;
        // For a pre-sale the operation chooses the property and then all its rows are listed, so
        // the added rental of DE1 is expected too, and it replaces the list given in the table.
        if (operacion == 3) esperadas = QStringList{"DE1/1", "DE1/3"};
        QCOMPARE(Filas(p, QStringLiteral("idOperacion")), esperadas);
        // The adjustment takes only the available ones among them.
        TAjustesPreciosInmuebles a;
        // Loaded with the same criteria, but the adjustment adds a condition of its own: CA3 is
        // rented and CA6 archived, and a mass change must not reach their prices.
        a.Cargar(c);
        QStringList disponibles;
        // A row without a price belongs to a property with no operation and is written with "-",
        // as Filas does.
        for (const auto &f : a.Filas()) disponibles << f.codigo + u'/' + (f.conPrecio ? QString::number(f.idOperacion) : QStringLiteral("-"));
        QStringList esperadasDisponibles;
        for (const QString &f : esperadas)
            if (!f.startsWith(QLatin1String("CA3")) && !f.startsWith(QLatin1String("CA6"))) esperadasDisponibles << f;
        QCOMPARE(disponibles, esperadasDisponibles);
    }

    void ajustes_data()
    {
        QTest::addColumn<TPasos>("pasos");
        QTest::addColumn<QString>("final");
        QTest::addColumn<qint64>("ajuste");
        // Each step is taken on the current price, which does not move: 100 + 10 + 10 = 120.
        QTest::newRow("10 % dos veces sobre el actual") << TPasos{{"10", false}, {"10", false}} << "120" << qint64(20);
        // Each step is taken on the result of the one before: 100, then 110, then 121.
        QTest::newRow("10 % dos veces sobre el final") << TPasos{{"10", true}, {"10", true}} << "121" << qint64(21);
        // The price keeps its decimals while Ajuste is a whole percentage: -12.75 is shown as -13.
        QTest::newRow("negativo") << TPasos{{"-12.75", false}} << "87.25" << qint64(-13);
        // The price does not change, but the row is marked as modified all the same, so Confirmar
        // will write it.
        QTest::newRow("cero marca igual") << TPasos{{"0", false}} << "100" << qint64(0);
        QTest::newRow("0,33 % de 100") << TPasos{{"0.33", false}} << "100.33" << qint64(0);
        // A half goes to the even neighbour, so 12.5 becomes 12 and not 13.
        QTest::newRow("medio al par") << TPasos{{"12.5", false}} << "112.5" << qint64(12);
        // 100 becomes 133.33, and 33.33 % of that is 44.438889, which gives 177.7689 with four
        // decimals. The 77 agrees with rounding each step by itself, 33 + 44; rounding the total
        // of 77.7689 once would give 78.
        QTest::newRow("redondeo del dinero") << TPasos{{"33.33", true}, {"33.33", true}} << "177.7689" << qint64(77);
    }
    void ajustes()
    {
        QFETCH(TPasos, pasos);
        QFETCH(QString, final);
        QFETCH(qint64, ajuste);
        TBaseDePrueba base;
        Crear({QStringLiteral("CA1"), 1, 1, {{2, "100"}}, {}});
        // A property without operations also gets a row in the adjustment. It has no price, so the
        // steps must pass over it without marking it.
        Crear({QStringLiteral("CA5"), 1, 1, {}, {}});
        TAjustesPreciosInmuebles a;
        a.Cargar(ListaDePreciosInmuebles::CriteriosIniciales());
        for (const auto &p : pasos) a.Aplicar(Currency::Parse(p.first), p.second);
        const auto &f = a.Filas();
        QCOMPARE(f[0].PrecioFinal, Currency::Parse(final));
        QCOMPARE(f[0].Ajuste, ajuste);
        QVERIFY(f[0].modificada && !f[1].modificada && !f[1].conPrecio);
        // Aplicar works in memory: the table still holds 100 until Confirmar runs.
        QCOMPARE(PrecioGuardado(QStringLiteral("CA1"), 2), C("100"));
        a.Confirmar();
        QCOMPARE(PrecioGuardado(QStringLiteral("CA1"), 2), Currency::Parse(final));
        // A confirmed row is no longer pending, so confirming again would not count it as a
        // change.
        QVERIFY(!a.Filas()[0].modificada);
    }

    void resetEscribeElPrecioActual()
    {
        TBaseDePrueba base;
        const int id = Crear({QStringLiteral("CA1"), 1, 1, {{2, "1000"}, {1, "100"}}, {}});
        // The current prices differ from the stored ones in both operations: the sale is at 950 by
        // its adjustment, and the rental at 100 + 20 by its step.
        AjusteVenta(Venta(id, 0), "950");
        Escalon(AlquilerActivo(id, 1), 1, 6, "20");
        TAjustesPreciosInmuebles a;
        a.Cargar(ListaDePreciosInmuebles::CriteriosIniciales());
        a.Aplicar(C("10"), false);
        // Takes back the 10 % and leaves the current price as the final one.
        a.Reset();
        QCOMPARE(a.Filas()[0].Ajuste, 0);
        // The rows are still written after the reset. What is saved is the current price, so 100
        // becomes 120 and 1000 becomes 950; the originally stored prices do not come back.
        a.Confirmar();
        QCOMPARE(PrecioGuardado(QStringLiteral("CA1"), 1), C("120"));
        QCOMPARE(PrecioGuardado(QStringLiteral("CA1"), 2), C("950"));
    }

    void confirmarQueFalla()
    {
        TBaseDePrueba base;
        Crear({QStringLiteral("CA1"), 1, 1, {{2, "100"}}, {}});
        Crear({QStringLiteral("CA2"), 1, 1, {{2, "200"}}, {}});
        TAjustesPreciosInmuebles a;
        a.Cargar(ListaDePreciosInmuebles::CriteriosIniciales());
        a.Aplicar(C("10"), false);
        // Another user removes the second operation before the confirmation.
        EjecutarSQL(QStringLiteral("DELETE FROM OperacionesDeInmueble WHERE idInmueble = :i"), {{QStringLiteral("i"), Id(QStringLiteral("CA2"))}});
        // The change to CA2 finds no operation to update. That must be an error, as the user would
        // otherwise believe that both prices were saved.
        QVERIFY_THROWS_EXCEPTION(EZupel, a.Confirmar());
        // CA1 was a valid change, but the confirmation is all or nothing, so its price goes back
        // to 100.
        QCOMPARE(PrecioGuardado(QStringLiteral("CA1"), 2), C("100"));
        // The rows in memory stay pending with their new prices, so the work is not lost and can
        // be confirmed again.
        QVERIFY(a.Filas()[0].modificada && a.Filas()[1].modificada);
        QCOMPARE(a.Filas()[0].PrecioFinal, C("110"));
    }

    // More rows than one statement writes: every row gets its own price; an
    // operation removed anywhere is named (the first one, in the list's
    // order) and undoes the statements already run before it.
    void confirmarMuchasFilas_data()
    {
        QTest::addColumn<QList<int>>("quitadas"); // rows whose operation another user removes
        // The positions depend on how many rows a statement holds, so the cases stay in the
        // statement they are meant for if that number changes.
        const int t = PorSentencia();
        QTest::newRow("todas se escriben") << QList<int>{};
        QTest::newRow("quitada al principio") << QList<int>{5};
        // Row t + 67 falls in the second statement as long as one holds more than 67 rows, so the
        // first one has already run when the gap is found.
        QTest::newRow("quitada más adelante: lo anterior se deshace") << QList<int>{t + 67};
        QTest::newRow("quitada la última") << QList<int>{FilasMuchas() - 1};
        // The later row is given first, so the row named in the message must come from the order
        // of the list and not from the order of removal. Row 2t + 30 exists while t is at least
        // 80.
        QTest::newRow("dos quitadas: se nombra la primera") << QList<int>{2 * t + 30, t + 17};
    }
    void confirmarMuchasFilas()
    {
        QFETCH(QList<int>, quitadas);
        TBaseDePrueba base;
        // Half as many properties as rows, since each one has a rental and a sale.
        Muchas(FilasMuchas() / 2);
        TAjustesPreciosInmuebles a;
        a.Cargar(ListaDePreciosInmuebles::CriteriosIniciales());
        // A reference and not a copy, so after Confirmar it shows the final state of the rows.
        const auto &filas = a.Filas();
        QCOMPARE(filas.size(), FilasMuchas());
        // Taken before the removals, so it has the original price of each operation, including
        // those about to disappear.
        const QHash<TClave, Currency> antes = PreciosGuardados();
        a.Aplicar(C("10"), false);
        // The numbers are positions in the loaded list, so the rows are removed after Cargar and
        // keep their place in memory.
        for (int r : quitadas)
            EjecutarSQL(QStringLiteral("DELETE FROM OperacionesDeInmueble WHERE idInmueble = :i AND idOperacion = :o"),
                        {{QStringLiteral("i"), filas[r].idInmueble}, {QStringLiteral("o"), filas[r].idOperacion}});
        QString mensaje;
        try {
            a.Confirmar();
        } catch (const EZupel &e) {
            mensaje = e.Mensaje();
        }
        const QHash<TClave, Currency> despues = PreciosGuardados();
        if (quitadas.isEmpty()) {
            QCOMPARE(mensaje, QString());
            for (const auto &f : filas) {
                QCOMPARE(despues.value({f.idInmueble, f.idOperacion}), f.PrecioFinal);
                // A 10 % rise is the stored price times 11/10, computed from the earlier picture
                // of the table. The rental and the sale of a property have different prices, so a
                // swap between them would be noticed.
                QCOMPARE(f.PrecioFinal, Currency::Escalar(antes.value({f.idInmueble, f.idOperacion}), 11, 10));
                QVERIFY(!f.modificada);
            }
            return;
        }
        // The lowest position is the first missing row in the list's order, the one the message
        // must name.
        const auto &primera = filas[*std::min_element(quitadas.cbegin(), quitadas.cend())];
        QCOMPARE(mensaje, QStringLiteral("El inmueble de código %1 ya no ofrece la operación %2.").arg(primera.codigo, primera.operacion));
        // The walk goes over the rows that are left, since the removed ones are in the earlier
        // picture alone. Any price written before the failure would differ from it.
        for (auto it = despues.cbegin(); it != despues.cend(); ++it) QCOMPARE(it.value(), antes.value(it.key()));
        for (const auto &f : filas) QVERIFY(f.modificada);
        // The last row is a sale, operation 2. Its new price stays in memory after the failure,
        // even when its statement was never reached.
        QCOMPARE(filas.last().PrecioFinal, Currency::Escalar(antes.value({filas.last().idInmueble, 2}), 11, 10));
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstBusquedaInmuebles)
#include "tst_busqueda_inmuebles.moc"
