// The settlements as the list, an owner's history and the agenda read them
// (the period texts, the last settled month, the overdue rule with its due
// day, the state texts and colours, each agency's own rows only) and the
// settlement delete: refused when invoiced, whole otherwise, nothing changed
// when any part fails. Settlements are written here by SQL, as saved ones.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../collections/FixturaCobranzas.h"
#include "../collections/FallaInyectada.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "collections/rules/PagosAlquiler.h"
#include "owners/rules/AgendaLiquidaciones.h"
#include "owners/rules/LiquidacionesPropietarios.h"
#include "owners/rules/PeriodoEnLetras.h"
#include "db/ConsultaLista.h"
#include "db/DM.h"
#include "session/Globales.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace FixturaCobranzas;
namespace LP = LiquidacionesPropietarios;
namespace AL = AgendaLiquidaciones;

namespace {
// Runs a statement whose result is not needed; values are bound by name from the map.
void Sql(const QString &sql, const QVariantMap &valores = {})
{
    TConsulta q(sql);
    q.Bind(valores);
    q.Exec();
}
// A saved settlement of the owner (mesHasta 0: one month).
int Liquidacion(int propietario, const QDate &fecha, int mes, int anio, int mesHasta = 0, int anioHasta = 0,
                const QString &total = QStringLiteral("100"), int empresa = 1)
{
    // An end month or year of 0 is stored as a typed NULL, which is how a one-month settlement is
    // saved. Each is tested separately, so pass both or neither: 12, 2023, 1, 2024 gives a range,
    // while 3, 2024 leaves both end columns NULL.
    return Insertar(QStringLiteral("INSERT INTO LiquidacionesPropietarios (idPropietario, fecha, mesLiquidado, anioLiquidado, "
                                   "mesLiquidadoHasta, anioLiquidadoHasta, total, idEmpresa) VALUES (:p, :f, :m, :a, :mh, :ah, :t, :e) "
                                   "RETURNING idLiquidacion"),
                    {{QStringLiteral("p"), propietario}, {QStringLiteral("f"), fecha}, {QStringLiteral("m"), mes},
                     {QStringLiteral("a"), anio}, {QStringLiteral("mh"), mesHasta > 0 ? QVariant(mesHasta) : QVariant(QMetaType(QMetaType::Int))},
                     {QStringLiteral("ah"), anioHasta > 0 ? QVariant(anioHasta) : QVariant(QMetaType(QMetaType::Int))},
                     {QStringLiteral("t"), total}, {QStringLiteral("e"), empresa}});
}

// An owner with the given number of active contracts (and one ended one).
int Propietario(const QString &nombre, int activos)
{
    const int p = FixturaAlquiler::Persona(nombre);
    // The loop runs activos + 1 times and the last contract is the ended one. With activos = 2 the
    // contracts get 1, 1, 0; with 0 the owner has just the ended contract.
    for (int i = 0; i <= activos; ++i) {
        const int a = FixturaAlquiler::Contrato({{QStringLiteral("activo"), i < activos ? 1 : 0}});
        // The fixture gives the contract a property, and the owner is reached through that
        // property, so moving the property to p is what makes the contract this owner's.
        Sql(QStringLiteral("UPDATE Inmuebles SET idPropietario = :p WHERE idInmueble = (SELECT idInmueble FROM Alquileres WHERE idAlquiler = :a)"),
            {{QStringLiteral("p"), p}, {QStringLiteral("a"), a}});
    }
    return p;
}

// The rows of a template, each as column -> value (names lower-cased).
QList<QVariantMap> Filas(const TPlantillaSQL &plantilla)
{
    TConsultaLista lista;
    lista.Plantilla() = plantilla;
    lista.Abrir();
    // Asks for up to 1,048,576 rows, far more than a test writes, so the loop below goes over the
    // full result and the size checks count all of it.
    lista.LeerHasta(1 << 20);
    QList<QVariantMap> r;
    for (int i = 0; i < lista.FilasLeidas(); ++i) {
        QVariantMap fila;
        const QVariantMap f = lista.Fila(i);
        // Lower-cased names let the tests look columns up in one way, whatever case the engine
        // returns for them.
        for (auto it = f.begin(); it != f.end(); ++it) fila.insert(it.key().toLower(), it.value());
        r << fila;
    }
    return r;
}

// Reads the list through the same SQL and parameters as the rules give. The owner goes to both
// calls because the SQL text depends on it as well as the values.
QList<QVariantMap> Lista(const QDate &desde, const QDate &hasta, int propietario = LP::Todos)
{
    TPlantillaSQL p;
    p.SetSQL(LP::SQL(propietario));
    LP::Parametros(p, desde, hasta, propietario);
    return Filas(p);
}
// The history has one SQL text for any owner, so here the owner travels in the parameters alone.
QList<QVariantMap> Historial(int propietario, const QDate &desde, const QDate &hasta)
{
    TPlantillaSQL p;
    p.SetSQL(LP::SQLHistorial());
    LP::Parametros(p, desde, hasta, propietario);
    return Filas(p);
}
// Today's date and the due day come in as arguments, so the overdue cases give the same result on
// whatever day the tests run.
QList<QVariantMap> Agenda(const QDate &desde, const QDate &hasta, const QDate &hoy, int diaVto, int propietario = AL::Todos)
{
    TPlantillaSQL p;
    p.SetSQL(AL::SQL(propietario));
    AL::Parametros(p, desde, hasta, propietario, hoy, diaVto);
    return Filas(p);
}

// Wide enough to hold the settlement dates written by the tests that use it, so in those tests the
// range leaves nothing out.
const QDate Desde(2000, 1, 1), Hasta(2030, 12, 31);

// A settlement of an owner's contract that ended with the guaranteed month
// the settlement wrote: the tenant's real payment it paid out, the
// guaranteed month (unpaid by the tenant) with a line, a current-account
// debit and an advance applied, and the owner payments with their lines.
struct TLiquidacionGarantizada {
    // Two pairs: propioReal is the owner payment that paid out pagoReal, and propioGarantizado the
    // one that paid out garantizado. The ids are kept here because after the delete the rows can
    // no longer be found through the settlement.
    int idLiquidacion = 0, alquiler = 0, pagoReal = 0, garantizado = 0, propioReal = 0, propioGarantizado = 0, adelanto = 0;
};
// Writes the rows in the order of their references: the settlement, the owner payments that point
// to it, the tenant payments that point to those, and finally what hangs from the guaranteed
// month.
TLiquidacionGarantizada ConGarantizado()
{
    TLiquidacionGarantizada l;
    l.alquiler = FixturaAlquiler::Contrato({{QStringLiteral("activo"), 0}});
    // The fixture chose the owner, so it is read back through the property and used for the
    // settlement and its owner payments alike.
    const int propietario = Escalar(QStringLiteral("SELECT I.idPropietario FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                                   "WHERE A.idAlquiler = :a"), {{QStringLiteral("a"), l.alquiler}}).toInt();
    // A range from March to April 2024: April is the guaranteed month, the same one the advance
    // below belongs to.
    l.idLiquidacion = Liquidacion(propietario, QDate(2024, 5, 2), 3, 2024, 4, 2024);
    const QVariantMap liq{{QStringLiteral("l"), l.idLiquidacion}};
    Insertar(QStringLiteral("INSERT INTO IngresosLiquidacion (idLiquidacion) VALUES (:l) RETURNING idIngresoLiquidacion"), liq);
    Insertar(QStringLiteral("INSERT INTO EgresosLiquidacion (idLiquidacion) VALUES (:l) RETURNING idEgresoLiquidacion"), liq);
    // Called twice, once for each month of the settlement. Each owner payment gets one detail
    // line, so a whole delete has to remove two headers and two lines.
    auto propio = [&] {
        const int id = Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, idPropietario, idLiquidacion, idEmpresa) "
                                               "VALUES (:a, :p, :l, 1) RETURNING idPago"),
                                {{QStringLiteral("a"), l.alquiler}, {QStringLiteral("p"), propietario}, {QStringLiteral("l"), l.idLiquidacion}});
        Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropDet (idPagoAlquilerProp) VALUES (:p) RETURNING idDetalle"),
                 {{QStringLiteral("p"), id}});
        return id;
    };
    l.propioReal = propio();
    l.propioGarantizado = propio();
    l.pagoReal = Pago(l.alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("idPagoApropietario"), l.propioReal}});
    // pagado = 0 is what sets this payment apart from the real one: the tenant has not paid it,
    // although the owner has already been paid for it.
    l.garantizado = Pago(l.alquiler, {{QStringLiteral("NroPago"), 2}, {QStringLiteral("pagado"), 0},
                                      {QStringLiteral("idPagoApropietario"), l.propioGarantizado}});
    // Shared by the two inserts below, which both tie their row to the guaranteed month.
    const QVariantMap g{{QStringLiteral("a"), l.alquiler}, {QStringLiteral("g"), l.garantizado}};
    Linea(l.garantizado, QStringLiteral("1000:A:1:0:0"));
    Insertar(QStringLiteral("INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, monto, idPagoAlquiler, idEmpresa) "
                            "VALUES ('D', (SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a), :a, 300, :g, 1) "
                            "RETURNING idMovimiento"), g);
    // The advance is tied to the guaranteed month by idPagoAplicado, the column that Estado looks
    // at.
    l.adelanto = Insertar(QStringLiteral("INSERT INTO AdelantosAlquiler (idAlquiler, monto, mes, anio, idPagoAplicado, idEmpresa) "
                                         "VALUES (:a, 1500, 4, 2024, :g, 1) RETURNING idAdelanto"), g);
    return l;
}

// What the delete touches, as one text to compare.
QString Estado(const TLiquidacionGarantizada &l)
{
    // The counts use the ids saved in l and not joins from the settlement, so rows left behind by
    // an incomplete delete would still be counted.
    const QString a = QString::number(l.alquiler);
    // The adelanto figure counts the advance while it is applied, so it drops to 0 whether the row
    // is released or removed. The real figure says that the tenant's payment still exists and
    // libre that it is no longer tied to an owner payment.
    return QStringLiteral("liq %1 lineas %2 propios %3 propdet %4 garantizado %5 det %6 mov %7 adelanto %8 real %9 libre %10 activo %11")
        .arg(Contar(QStringLiteral("LiquidacionesPropietarios"), QStringLiteral("idLiquidacion = %1").arg(l.idLiquidacion)))
        .arg(Contar(QStringLiteral("IngresosLiquidacion"), QStringLiteral("idLiquidacion = %1").arg(l.idLiquidacion))
             + Contar(QStringLiteral("EgresosLiquidacion"), QStringLiteral("idLiquidacion = %1").arg(l.idLiquidacion)))
        .arg(Contar(QStringLiteral("PagosAlquilerPropEnc"), QStringLiteral("idAlquiler = ") + a))
        .arg(Contar(QStringLiteral("PagosAlquilerPropDet"), QStringLiteral("idPagoAlquilerProp IN (%1, %2)").arg(l.propioReal).arg(l.propioGarantizado)))
        .arg(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idPago = %1").arg(l.garantizado)))
        .arg(Contar(QStringLiteral("PagosAlquilerDet"), QStringLiteral("idPagoAlquiler = %1").arg(l.garantizado)))
        .arg(Contar(QStringLiteral("MovimientosCtaCte"), QStringLiteral("idAlquiler = ") + a))
        .arg(Contar(QStringLiteral("AdelantosAlquiler"), QStringLiteral("idPagoAplicado IS NOT NULL AND idAdelanto = %1").arg(l.adelanto)))
        .arg(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idPago = %1").arg(l.pagoReal)))
        .arg(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idPagoApropietario IS NULL AND idPago = %1").arg(l.pagoReal)))
        .arg(Escalar(QStringLiteral("SELECT activo FROM Alquileres WHERE idAlquiler = ") + a).toInt());
}
// lineas 2 is one income plus one expense, and propios and propdet are 2 for the real and the
// guaranteed month. libre is 0 because the real payment is paid out.
const QString Completa = QStringLiteral("liq 1 lineas 2 propios 2 propdet 2 garantizado 1 det 1 mov 1 adelanto 1 real 1 libre 0 activo 0");
// What must remain is the tenant's real payment, now free (real 1, libre 1). activo stays 0: the
// delete does not reopen the contract.
const QString Eliminada = QStringLiteral("liq 0 lineas 0 propios 0 propdet 0 garantizado 0 det 0 mov 0 adelanto 0 real 1 libre 1 activo 0");
}

// The tests write settlements with the helpers above and read them back through the rules' own
// SQL. Each one that needs data opens its own TBaseDePrueba, so the whole-result counts are exact.
class TstLiquidacionesPropietarios : public QObject {
    Q_OBJECT
private slots:
    // Liquidacion writes for agency 1 unless told otherwise, so the session has to belong to that
    // agency for its rows to show.
    void initTestCase() { Sesion::UsuarioActual.idEmpresa = 1; }

    // The one period text every owner text takes, in each form they print:
    // what joins the year, and what comes before the years of a range
    // across years (nothing in a settlement's rents, listed last month first).
    void periodoEnLetras_data()
    {
        // The four numbers go to PeriodoEnLetras in this order. A single month gives 0 for the end
        // and false for rango.
        QTest::addColumn<QList<int>>("meses"); // mes, anio, mesHasta, anioHasta
        QTest::addColumn<bool>("rango");
        QTest::addColumn<QString>("deAnio");
        QTest::addColumn<QString>("deAnios");
        QTest::addColumn<QString>("texto");
        QTest::newRow("un mes") << QList<int>{3, 2024, 0, 0} << false << " de " << " de " << "Marzo de 2024";
        QTest::newRow("un mes, con espacio") << QList<int>{3, 2024, 0, 0} << false << " " << " " << "Marzo 2024";
        // Both ends fall in 2024, so the year is printed once and joined with deAnio. deAnios is
        // empty here and its absence does not show.
        QTest::newRow("meses de un año") << QList<int>{1, 2024, 3, 2024} << true << " de " << "" << "Enero ... Marzo de 2024";
        // With different years deAnios is what joins: "Noviembre ... Enero" + " de " + "2014 ...
        // 2015".
        QTest::newRow("entre años") << QList<int>{11, 2014, 1, 2015} << true << " de " << " de " << "Noviembre ... Enero de 2014 ... 2015";
        // The empty deAnios leaves the month and the year together, as in "Noviembre2024". The
        // range runs from February 2024 back to November 2023 and is printed in the order given,
        // without sorting.
        QTest::newRow("entre años, pegados") << QList<int>{2, 2024, 11, 2023} << true << " de " << "" << "Febrero ... Noviembre2024 ... 2023";
        QTest::newRow("entre años, doble espacio") << QList<int>{12, 2023, 1, 2024} << true << " de " << " de  "
                                                   << "Diciembre ... Enero de  2023 ... 2024";
        QTest::newRow("entre años, con espacio") << QList<int>{12, 2023, 2, 2024} << true << " " << " "
                                                 << "Diciembre ... Febrero 2023 ... 2024";
    }
    void periodoEnLetras()
    {
        QFETCH(QList<int>, meses);
        QFETCH(bool, rango);
        QFETCH(QString, deAnio);
        QFETCH(QString, deAnios);
        QFETCH(QString, texto);
        QCOMPARE(PeriodoEnLetras(meses[0], meses[1], meses[2], meses[3], rango, {deAnio, deAnios}), texto);
    }

    // The period text, in the rule and in the list's column on the engine.
    void periodo_data()
    {
        // Each row is checked twice, against the rule in C++ and against the column the engine
        // builds, so a change to one of the two texts has to be made in both.
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<int>("mesHasta");
        QTest::addColumn<int>("anioHasta");
        QTest::addColumn<QString>("texto");
        QTest::newRow("un mes") << 3 << 2024 << 0 << 0 << "Marzo de 2024";
        QTest::newRow("meses de un año") << 1 << 2024 << 3 << 2024 << "Enero ... Marzo de 2024";
        // The two spaces after "de" are part of the expected text for ranges across years; the
        // comparison is exact.
        QTest::newRow("fin de año") << 12 << 2023 << 1 << 2024 << "Diciembre ... Enero de  2023 ... 2024";
        QTest::newRow("noviembre a febrero") << 11 << 2023 << 2 << 2024 << "Noviembre ... Febrero de  2023 ... 2024";
    }
    void periodo()
    {
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(int, mesHasta);
        QFETCH(int, anioHasta);
        QFETCH(QString, texto);
        // The rule needs no database, so it is checked before one is opened. A single month
        // reaches it as 0 and 0, while Liquidacion stores NULL for the list to read.
        QCOMPARE(LP::Periodo(mes, anio, mesHasta, anioHasta), texto);
        TBaseDePrueba base;
        const int p = FixturaAlquiler::Persona(QStringLiteral("Ana"));
        // The settlement date has nothing to do with the month settled: the list's range filters
        // by fecha, so one date serves all the periods.
        Liquidacion(p, QDate(2024, 4, 2), mes, anio, mesHasta, anioHasta);
        const QList<QVariantMap> filas = Lista(Desde, Hasta);
        // The size is checked before filas[0] is read; QCOMPARE leaves the test here if the list
        // is empty.
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas[0].value(QStringLiteral("periodoliquidacion")).toString(), texto);
        QCOMPARE(filas[0].value(QStringLiteral("propietario")).toString(), QStringLiteral("Ana"));
    }

    // The list: the range (both ends inclusive), the owner, newest first, and the exact total.
    void lista()
    {
        TBaseDePrueba base;
        const int ana = FixturaAlquiler::Persona(QStringLiteral("Ana")), beto = FixturaAlquiler::Persona(QStringLiteral("Beto"));
        // l1 is on the first day of the range and l2 and l3 on the last, so an exclusive
        // comparison at either end would lose a row.
        const int l1 = Liquidacion(ana, QDate(2024, 3, 1), 2, 2024, 0, 0, QStringLiteral("1000.1250"));
        const int l2 = Liquidacion(beto, QDate(2024, 3, 31), 2, 2024, 0, 0, QStringLiteral("0.0050"));
        const int l3 = Liquidacion(ana, QDate(2024, 3, 31), 3, 2024, 0, 0, QStringLiteral("10"));
        // This settlement and the next are one day outside the range on each side: 1 April and 29
        // February, 2024 being a leap year.
        Liquidacion(ana, QDate(2024, 4, 1), 3, 2024);
        Liquidacion(ana, QDate(2024, 2, 29), 1, 2024);
        QList<int> ids;
        for (const QVariantMap &f : Lista(QDate(2024, 3, 1), QDate(2024, 3, 31))) ids << f.value(QStringLiteral("idliquidacion")).toInt();
        // l3 and l2 have the same date, so between them the one saved later comes first.
        QCOMPARE(ids, (QList<int>{l3, l2, l1}));
        ids.clear();
        for (const QVariantMap &f : Lista(QDate(2024, 3, 1), QDate(2024, 3, 31), ana)) ids << f.value(QStringLiteral("idliquidacion")).toInt();
        QCOMPARE(ids, (QList<int>{l3, l1}));
        TPlantillaSQL p;
        p.SetSQL(LP::SQL(LP::Todos));
        LP::Parametros(p, QDate(2024, 3, 1), QDate(2024, 3, 31), LP::Todos);
        // 1000.1250 + 0.0050 + 10 = 1010.1300. The amounts use the fourth decimal range on purpose
        // of the comparison: rounding each to two decimals would change the sum's parts.
        QCOMPARE(LP::Total(p), Currency::Parse(QStringLiteral("1010.1300")));
        // The search becomes part of the template, so the total follows it: "bet" finds Beto in
        // spite of the capital letter and leaves his 0.0050 alone.
        p.SetBusqueda(LP::CamposBusqueda().first(), QStringLiteral("bet"));
        QCOMPARE(LP::Total(p), Currency::Parse(QStringLiteral("0.0050")));
    }

    // Another agency's settlements never show, in the list or in an owner's history.
    void soloLaEmpresa()
    {
        TBaseDePrueba base;
        const int otra = Insertar(QStringLiteral("INSERT INTO Empresa (Nombre, idPais) VALUES ('Otra', 1) RETURNING idEmpresa"), {});
        const int ana = FixturaAlquiler::Persona(QStringLiteral("Ana"));
        const int propia = Liquidacion(ana, QDate(2024, 3, 1), 2, 2024);
        // Same owner and same month as the settlement above, so the agency is what must keep it
        // out.
        Liquidacion(ana, QDate(2024, 3, 2), 2, 2024, 0, 0, QStringLiteral("5"), otra);
        // The three reads are made while the session is in agency 1: the history, the full list
        // and the list of one owner, which use different SQL.
        for (const QList<QVariantMap> &filas : {Historial(ana, Desde, Hasta), Lista(Desde, Hasta), Lista(Desde, Hasta, ana)}) {
            QCOMPARE(filas.size(), 1);
            QCOMPARE(filas[0].value(QStringLiteral("idliquidacion")).toInt(), propia);
        }
        // The agenda has one row for each owner, so this checks that Ana is listed once, not how
        // many settlements she has.
        QCOMPARE(Agenda(Desde, Hasta, QDate(2024, 3, 5), 10).size(), 1);
        Sesion::UsuarioActual.idEmpresa = otra;
        // The same history read from the other agency. value(0) on an empty list gives an empty
        // map and so an id of 0, which the last check rejects, instead of reading past the end.
        const int deOtra = Historial(ana, Desde, Hasta).value(0).value(QStringLiteral("idliquidacion")).toInt();
        // The session is global, so it goes back to 1 before the check: a failing QVERIFY returns
        // at once and would leave the other agency set for the tests that follow.
        Sesion::UsuarioActual.idEmpresa = 1;
        QVERIFY(deOtra != propia && deOtra > 0);
    }

    // The overdue rule: this month and last, the due day (clamped to the
    // month's end), and months compared with their years.
    void vencida_data()
    {
        // The rows place the last settled month against today's by year × 12 + month. On
        // 15/05/2024 today is 24293: April (24292) is one behind and the due day decides, March is
        // two behind and is pending whatever the due day, and May or later is up to date.
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<int>("diaVto");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<bool>("pendiente");
        QTest::newRow("abril pasado el vencimiento") << QDate(2024, 5, 15) << 10 << 4 << 2024 << true;
        QTest::newRow("abril antes del vencimiento") << QDate(2024, 5, 15) << 20 << 4 << 2024 << false;
        QTest::newRow("marzo, vencimiento el 1") << QDate(2024, 5, 15) << 1 << 3 << 2024 << true;
        QTest::newRow("marzo, vencimiento el 31") << QDate(2024, 5, 15) << 31 << 3 << 2024 << true;
        // January 2024 is 24289 and December 2023 is 24288, one month apart, so the due day
        // decides here as well. Comparing month numbers alone would put December after January.
        QTest::newRow("diciembre antes del vencimiento de enero") << QDate(2024, 1, 5) << 10 << 12 << 2023 << false;
        QTest::newRow("diciembre pasado el vencimiento de enero") << QDate(2024, 1, 15) << 10 << 12 << 2023 << true;
        QTest::newRow("noviembre en enero") << QDate(2024, 1, 5) << 10 << 11 << 2023 << true;
        QTest::newRow("el mismo mes") << QDate(2024, 5, 15) << 10 << 5 << 2024 << false;
        // February is a smaller month number than May, but its year is later, so nothing is
        // pending.
        QTest::newRow("un año posterior") << QDate(2024, 5, 15) << 10 << 2 << 2025 << false;
        // The due day 31 becomes 30 in April. Today is that very day, and the due day itself is
        // not yet overdue.
        QTest::newRow("vencimiento 31 en abril: el 30") << QDate(2024, 4, 30) << 31 << 3 << 2024 << false;
        QTest::newRow("vencimiento 31 en febrero bisiesto: el 29") << QDate(2024, 2, 29) << 31 << 1 << 2024 << false;
        // With a due day of 10, the 10th is still in time and the 11th, in the next row, is
        // pending.
        QTest::newRow("el día del vencimiento no vence") << QDate(2024, 5, 10) << 10 << 4 << 2024 << false;
        QTest::newRow("un día después") << QDate(2024, 5, 11) << 10 << 4 << 2024 << true;
    }
    void vencida()
    {
        QFETCH(QDate, hoy);
        QFETCH(int, diaVto);
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(bool, pendiente);
        TBaseDePrueba base;
        // One active contract, because the text depends on the number of them: with none or with
        // several, an up-to-date owner gets another text.
        const int p = Propietario(QStringLiteral("Ana"), 1);
        // Dated three days before today to fall inside the range. What the rule looks at is the
        // month and year settled, not this date.
        Liquidacion(p, hoy.addDays(-3), mes, anio);
        const QList<QVariantMap> filas = Agenda(Desde, Hasta, hoy, diaVto);
        QCOMPARE(filas.size(), 1);
        // The state comes from the engine as a number, so the enum is turned into int to compare.
        QCOMPARE(filas[0].value(QStringLiteral("estado")).toInt(), int(pendiente ? AL::TEstado::Pendiente : AL::TEstado::AlDia));
        QCOMPARE(filas[0].value(QStringLiteral("descliquidacion")).toString(),
                 pendiente ? QStringLiteral("Tiene Liquidaciones pendientes")
                           : QStringLiteral("Liquidado hasta %1 %2").arg(MesEnLetras(mes)).arg(anio));
    }

    // The state texts and colours by active contracts, pending or not.
    void estados_data()
    {
        // Today is 05/05/2024 and the due day 10, so month 4 is one behind and still in time,
        // while month 1 is four behind and pending.
        QTest::addColumn<int>("activos");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("estado");
        QTest::newRow("sin alquileres, al día") << 0 << 4 << "Sin alquiles activos" << int(AL::TEstado::SinAlquileres);
        // Having no active contract comes before the overdue rule: January would be pending, yet
        // the owner shows as without rentals.
        QTest::newRow("sin alquileres, pendiente") << 0 << 1 << "Sin alquiles activos" << int(AL::TEstado::SinAlquileres);
        QTest::newRow("uno al día") << 1 << 4 << "Liquidado hasta Abril 2024" << int(AL::TEstado::AlDia);
        QTest::newRow("uno pendiente") << 1 << 1 << "Tiene Liquidaciones pendientes" << int(AL::TEstado::Pendiente);
        // With several contracts up to date no single month is named; the text sends the user to
        // the details.
        QTest::newRow("tres al día") << 3 << 4 << QString::fromUtf8("Ver detalles para más información.") << int(AL::TEstado::AlDia);
        // Pending takes precedence over the number of contracts, so the text is the same as with
        // one.
        QTest::newRow("tres pendientes") << 3 << 1 << "Tiene Liquidaciones pendientes" << int(AL::TEstado::Pendiente);
    }
    void estados()
    {
        QFETCH(int, activos);
        QFETCH(int, mes);
        QFETCH(QString, texto);
        QFETCH(int, estado);
        TBaseDePrueba base;
        const int p = Propietario(QStringLiteral("Ana"), activos);
        Liquidacion(p, QDate(2024, 5, 3), mes, 2024);
        const QList<QVariantMap> filas = Agenda(Desde, Hasta, QDate(2024, 5, 5), 10);
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas[0].value(QStringLiteral("descliquidacion")).toString(), texto);
        QCOMPARE(filas[0].value(QStringLiteral("estado")).toInt(), estado);
        // Propietario also adds an ended contract, so this would be one too many if the agenda
        // counted contracts without looking at activo.
        QCOMPARE(filas[0].value(QStringLiteral("alquileresactivos")).toInt(), activos);
        // Blue is left for the third state, an owner without active rentals.
        const QColor esperado = estado == int(AL::TEstado::Pendiente) ? QColor(Qt::red)
                              : estado == int(AL::TEstado::AlDia)     ? QColor(Qt::darkGreen)
                                                                      : QColor(Qt::blue);
        QCOMPARE(AL::Color(AL::TEstado(estado)), esperado);
    }

    // The last month settled: the greatest year × 12 + month among the
    // settlements of the owner's latest date, in the range or not; an owner
    // without a settlement in the range is not listed.
    void ultimoMes_data()
    {
        // desde also selects the end of the range further down; ultima is the last month expected
        // and fecha the latest settlement date inside the range.
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("diciembre y enero el mismo día") << QDate(2024, 1, 1) << "Enero 2024" << QDate(2024, 2, 3);
        // The range ends on 31/12/2023, so the February settlements are outside it. The owner is
        // listed for the one of 20 December, which gives the date shown, but the last month still
        // comes from February: Enero 2024.
        QTest::newRow("la última fecha fuera del rango") << QDate(2023, 1, 1) << "Enero 2024" << QDate(2023, 12, 20);
    }
    void ultimoMes()
    {
        QFETCH(QDate, desde);
        QFETCH(QString, ultima);
        QFETCH(QDate, fecha);
        TBaseDePrueba base;
        const int ana = Propietario(QStringLiteral("Ana"), 1), beto = Propietario(QStringLiteral("Beto"), 1);
        // An earlier date with a later month does not count.
        Liquidacion(ana, QDate(2023, 12, 20), 6, 2024);
        // Three settlements on the owner's latest date, by year × 12 + month of their end: 24288
        // for December 2023, 24289 for the range ending in January 2024, and 24286 for October.
        // January wins, although 12 is the greater month number. June 2024, 24294, is left out by
        // its earlier date.
        Liquidacion(ana, QDate(2024, 2, 3), 12, 2023);
        Liquidacion(ana, QDate(2024, 2, 3), 11, 2023, 1, 2024);
        Liquidacion(ana, QDate(2024, 2, 3), 10, 2023);
        // Outside both ranges, so Beto must not be listed even though he has an active contract
        // and a settlement.
        Liquidacion(beto, QDate(2022, 5, 1), 4, 2022);
        const QDate hasta = desde.year() == 2024 ? QDate(2024, 2, 28) : QDate(2023, 12, 31);
        // On 5 February with due day 10, January is one month behind and not yet due, so the text
        // is "Liquidado hasta" and not the pending one.
        const QList<QVariantMap> filas = Agenda(desde, hasta, QDate(2024, 2, 5), 10);
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas[0].value(QStringLiteral("idpropietario")).toInt(), ana);
        QCOMPARE(filas[0].value(QStringLiteral("ultimaliquidacion")).toString(), ultima);
        QCOMPARE(filas[0].value(QStringLiteral("ultimamesliquidado")).toInt(), 1);
        QCOMPARE(filas[0].value(QStringLiteral("ultimoanioliquidado")).toInt(), 2024);
        QCOMPARE(filas[0].value(QStringLiteral("ultimafecha")).toDate(), fecha);
        QCOMPARE(filas[0].value(QStringLiteral("descliquidacion")).toString(), QStringLiteral("Liquidado hasta Enero 2024"));
    }

    // The delete: whole, in its own transaction or the caller's; the
    // guaranteed month and what it applied gone, the real payment free to be
    // settled again, the contract it ended still ended.
    void eliminar()
    {
        TBaseDePrueba base;
        // Two equal sets of rows: the second shows that the delete keeps to the settlement it was
        // given.
        const TLiquidacionGarantizada l = ConGarantizado(), otra = ConGarantizado();
        // Checked before deleting, so the zeros expected afterwards mean that rows went away and
        // not that they were missing from the start.
        QCOMPARE(Estado(l), Completa);
        // An empty text means deleted. A refusal for invoiced fees comes back as a message, while
        // other failures are thrown as EZupel.
        QCOMPARE(LP::Eliminar(l.idLiquidacion), QString());
        QCOMPARE(Estado(l), Eliminada);
        QCOMPARE(Estado(otra), Completa);
    }

    // Refused or failing, nothing changes: an invoiced owner payment (the
    // mark alone, no invoice lines the database would protect), the tenant's
    // payments on account of the guaranteed month, a failure on the owner
    // payments or on the settlement itself.
    void eliminarSinCambios_data()
    {
        // Besides naming the case, caso is the table where the failure is injected in the two rows
        // that carry a table name.
        QTest::addColumn<QString>("caso");
        QTest::newRow("facturada") << "facturada";
        QTest::newRow("falla en los pagos al propietario") << "PagosAlquilerPropEnc";
        QTest::newRow("falla en la liquidación") << "LiquidacionesPropietarios";
        QTest::newRow("pagos a cuenta del mes garantizado") << "aCuenta";
    }
    void eliminarSinCambios()
    {
        QFETCH(QString, caso);
        TBaseDePrueba base;
        const TLiquidacionGarantizada l = ConGarantizado();
        if (caso == QLatin1String("facturada")) {
            const int factura = Insertar(QStringLiteral("INSERT INTO FacturasPropietariosEnc (idEmpresa) VALUES (1) RETURNING idFactura"), {});
            // One of the two owner payments is marked, the guaranteed month's. A single invoiced
            // payment is enough to refuse the whole settlement.
            Sql(QStringLiteral("UPDATE PagosAlquilerPropEnc SET idFacturacion = :f WHERE idPago = :p"),
                {{QStringLiteral("f"), factura}, {QStringLiteral("p"), l.propioGarantizado}});
            // This refusal is returned as text for the user, with no exception; the shared delete
            // below has no such return and throws.
            QCOMPARE(LP::Eliminar(l.idLiquidacion), QStringLiteral("No se puede eliminar la liquidación porque posee honorarios facturados."));
            // The shared delete refuses it too, whoever calls it.
            QVERIFY_THROWS_EXCEPTION(EZupel, PagosAlquiler::EliminarLiquidacion(l.idLiquidacion));
        } else if (caso == QLatin1String("aCuenta")) {
            PagoACuenta(l.garantizado, QStringLiteral("100"), QStringLiteral("0"));
            QVERIFY_THROWS_EXCEPTION(EZupel, LP::Eliminar(l.idLiquidacion));
            // Estado does not count payments on account, so the one written above is checked here
            // on its own.
            QCOMPARE(Contar(QStringLiteral("PagosACuentaDePagoAlquiler"), QStringLiteral("idPagoAlquiler = %1").arg(l.garantizado)), 1);
        } else {
            // The injected failure lives until the end of this block, so the state is read after
            // it is gone. The row for LiquidacionesPropietarios fails on the settlement itself,
            // which shows that what was removed before it is restored.
            TFalla falla(caso);
            QVERIFY_THROWS_EXCEPTION(EZupel, LP::Eliminar(l.idLiquidacion));
        }
        // Common to the four cases: refused or failed, the rows are the same as before the call.
        QCOMPARE(Estado(l), Completa);
    }
};

// These tests work on rules and SQL and open no window, hence the variant of the macro without
// them.
HALVORIN_PRUEBA_SIN_VENTANAS(TstLiquidacionesPropietarios)
#include "tst_liquidaciones_propietarios.moc"
