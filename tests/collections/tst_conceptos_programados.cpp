// Scheduled concepts: the dialog's checks (the month the tenant paid last,
// the months settled to the owner), the list of one contract with its cash
// rows written in one transaction on accept, and the company's report over
// tenant and owner concepts.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "collections/rules/ConceptosProgramados.h"
#include "contracts/rules/Alquiler.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/PlantillaSQL.h"
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace CP = ConceptosProgramados;
using FixturaCobranzas::Escalar;

namespace {
// Takes a QString because the amounts come from the data rows as text, such as "0.004".
Currency D(const QString &t) { return Currency::Parse(t); }

// The defaults give a concept of May 2024 with no cash row and no collector; -1 stands for no
// collector, here and in the texts Guardados and Caja build.
CP::TDatosConcepto Concepto(const QString &descripcion, const QString &monto, int mes = 5, int anio = 2024, bool caja = false,
                            int recaudadora = -1)
{
    CP::TDatosConcepto d;
    d.descripcion = descripcion;
    d.monto = D(monto);
    d.mes = mes;
    d.anio = anio;
    d.incluirEnCaja = caja;
    d.idRecaudadora = recaudadora;
    return d;
}

// "nro:pagado:mes/anio[:mesHasta/anioHasta]", written in the order given
// (so the last one has the highest id).
void Pagos(int alquiler, const QStringList &pagos)
{
    // Example: "3-5:1:3/2024:5/2024" splits into number "3-5", paid 1, from March 2024 and up to
    // May 2024. The first three parts are required, and the fourth, when given, needs its slash.
    for (const QString &p : pagos) {
        const QStringList c = p.split(u':');
        const QStringList mes = c[2].split(u'/');
        // A range of payment numbers keeps its first one: "3-5" is stored as number 3.
        QVariantMap v{{QStringLiteral("NroPago"), c[0].section(u'-', 0, 0).toInt()},
                      {QStringLiteral("pagado"), c[1].toInt()},
                      {QStringLiteral("NroMesPagado"), mes[0].toInt()},
                      {QStringLiteral("AnioPagado"), mes[1].toInt()}};
        // Without a fourth part the two end columns are left out of the INSERT altogether.
        if (c.size() > 3) {
            const QStringList hasta = c[3].split(u'/');
            v[QStringLiteral("NroMesPagadoHasta")] = hasta[0].toInt();
            // "5/" splits into "5" and an empty text: the end month is 5 and the end year a null
            // that still carries the int type.
            v[QStringLiteral("AnioPagadoHasta")] = hasta[1].isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(hasta[1].toInt());
        }
        FixturaCobranzas::Pago(alquiler, v);
    }
}

// An owner payment "mes/anio[-mesHasta/[anioHasta]]" linked to a new tenant
// payment of the contract.
void PagoPropietario(int alquiler, const QString &periodo)
{
    // "11/2024-2/2025" gives a start of 11/2024 and an end of 2/2025. "3/2024" leaves both end
    // columns null, and "3/2024-5/" sets the end month 5 with a null year.
    const QStringList partes = periodo.split(u'-');
    const QStringList desde = partes[0].split(u'/');
    QVariant mesHasta(QMetaType::fromType<int>()), anioHasta(QMetaType::fromType<int>());
    if (partes.size() > 1) {
        const QStringList hasta = partes[1].split(u'/');
        mesHasta = hasta[0].toInt();
        if (!hasta.value(1).isEmpty()) anioHasta = hasta[1].toInt();
    }
    const int prop = FixturaCobranzas::Insertar(
        QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, mesPagado, anioPagado, mesPagadoHasta, anioPagadoHasta, idEmpresa) "
                       "VALUES (:a, :m, :y, :mh, :yh, 1) RETURNING idPago"),
        {{QStringLiteral("a"), alquiler}, {QStringLiteral("m"), desde[0].toInt()}, {QStringLiteral("y"), desde[1].toInt()},
         {QStringLiteral("mh"), mesHasta}, {QStringLiteral("yh"), anioHasta}});
    // The link lives in the tenant payment, which gets no month of its own. It is also the
    // contract's newest payment from here on, so a test that checks the tenant's last month too
    // has to call Pagos afterwards.
    FixturaCobranzas::Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("idPagoApropietario"), prop}});
}

// The collector belongs to company 1, as the payments of these tests do.
int Recaudadora(const QString &nombre)
{
    return FixturaCobranzas::Insertar(QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, idEmpresa) VALUES (:n, 1) "
                                                     "RETURNING idRecaudadora"), {{QStringLiteral("n"), nombre}});
}

int Contar(const QString &tabla, const QString &condicion = QStringLiteral("1 = 1"))
{
    // Both texts become part of the SQL and are not bound, so they have to be written by the test
    // itself, such as "idConcepto = 7".
    return Escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, condicion)).toInt();
}

// The cash rows as "Movimiento:Monto:Concepto:idRecaudadora" (-1 none), by id.
QStringList Caja()
{
    // Reads the whole cash book without a filter, so it relies on the fresh database of each test.
    TConsulta q(QStringLiteral("SELECT Movimiento, Monto, Concepto, idRecaudadora, Fecha, Hora FROM ENTRADA_SALIDA ORDER BY idEntradaSalida"));
    q.Exec();
    QStringList r;
    while (q.Next()) {
        // A charge reads "E:1500.0000:Alquiler ( C123 - 7 ) Arreglo caldera:-1": Currency gives
        // four decimals, and a null collector turns into -1.
        r << QStringLiteral("%1:%2:%3:%4").arg(ComoTexto(q.Valor(0)), Currency::FromVariant(q.Valor(1)).ToString(),
                                                ComoTexto(q.Valor(2)), QString::number(NVL(q.Valor(3), -1).toInt()));
        // Booked today at the current time.
        if (ComoFecha(q.Valor(4)) != QDate::currentDate()) r << QStringLiteral("fecha %1").arg(ComoTexto(q.Valor(4)));
        // A wrong date or time adds an entry to the list instead of stopping here, so the caller's
        // comparison fails and shows the value. "09:05" passes; "24:00" or "9:05" does not.
        if (!QRegularExpression(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$")).match(ComoTexto(q.Valor(5))).hasMatch())
            r << QStringLiteral("hora %1").arg(ComoTexto(q.Valor(5)));
    }
    return r;
}

// The contract's concepts as "descripcion:monto:mes/anio:incluirEnCaja:idRecaudadora", by id.
QStringList Guardados(int alquiler)
{
    TConsulta q(QStringLiteral("SELECT descripcion, monto, mes, anio, incluirEnCaja, idRecaudadora FROM ConceptosProgramadosInquilinos "
                               "WHERE idAlquiler = :a ORDER BY idConcepto"));
    q.Bind(QStringLiteral("a"), alquiler);
    q.Exec();
    QStringList r;
    // A null cash flag reads as 0 and a null collector as -1. Rows written by ConceptoEn, which
    // sets neither column, therefore end in ":0:-1", as in "Viejo:10.0000:6/2024:0:-1".
    while (q.Next())
        r << QStringLiteral("%1:%2:%3/%4:%5:%6").arg(ComoTexto(q.Valor(0)), Currency::FromVariant(q.Valor(1)).ToString())
                 .arg(q.Valor(2).toInt()).arg(q.Valor(3).toInt()).arg(NVL(q.Valor(4), 0).toInt()).arg(NVL(q.Valor(5), -1).toInt());
    return r;
}

// A stored concept of a table ("Inquilinos" or "Propietarios") dated mes/anio.
int ConceptoEn(const QString &lado, int alquiler, const QString &descripcion, const QString &monto, int mes, int anio,
               const QVariant &aplicado = {}, int empresa = 1)
{
    // The side completes the table's name. The applied payment has to come from the matching
    // table: a tenant payment for "Inquilinos", an owner payment for "Propietarios". Without one a
    // typed null is bound and the concept stays pending.
    return FixturaCobranzas::Insertar(
        QStringLiteral("INSERT INTO ConceptosProgramados%1 (idAlquiler, descripcion, monto, mes, anio, idPagoAplicado, idEmpresa) "
                       "VALUES (:a, :d, :m, :mes, :anio, :p, :e) RETURNING idConcepto").arg(lado),
        {{QStringLiteral("a"), alquiler}, {QStringLiteral("d"), descripcion}, {QStringLiteral("m"), monto},
         {QStringLiteral("mes"), mes}, {QStringLiteral("anio"), anio}, {QStringLiteral("e"), empresa},
         {QStringLiteral("p"), aplicado.isValid() ? aplicado : QVariant(QMetaType::fromType<int>())}});
}

// A tenant concept of June 2024 without a cash movement.
int ConceptoGuardado(int alquiler, const QString &descripcion, const QString &monto, const QVariant &aplicado = {})
{
    return ConceptoEn(QStringLiteral("Inquilinos"), alquiler, descripcion, monto, 6, 2024, aplicado);
}

// Loads the contract to get the text that Agregar and Modificar receive, the one that leads the
// concept of the cash row.
QString DescripcionAlquiler(int alquiler)
{
    TAlquiler a;
    a.Cargar(alquiler);
    return a.GetDescripcionAlquiler();
}

// A failure of the server on every new cash row.
class TFallaEnCaja {
public:
    TFallaEnCaja()
    {
        // PostgreSQL needs the function before the trigger that calls it, so the order of the list
        // matters; SQLite carries the body in the trigger itself. SQLite's ABORT undoes just the
        // failing statement and leaves the transaction open, so undoing the earlier rows remains
        // the work of the code under test.
        const QStringList sql = TBaseDePrueba::EsPostgres()
            ? QStringList{QStringLiteral("CREATE FUNCTION rechazar_caja() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'caja rechazada'; "
                                         "END $$ LANGUAGE plpgsql"),
                          QStringLiteral("CREATE TRIGGER rechazar_caja BEFORE INSERT ON ENTRADA_SALIDA FOR EACH ROW "
                                         "EXECUTE FUNCTION rechazar_caja()")}
            : QStringList{QStringLiteral("CREATE TRIGGER rechazar_caja BEFORE INSERT ON ENTRADA_SALIDA "
                                         "BEGIN SELECT RAISE(ABORT, 'caja rechazada'); END")};
        QSqlQuery ddl(TDM::Conexion());
        // Stops the whole run if the trigger can't be created: without it the cash row would be
        // accepted and the test would be checking nothing.
        for (const QString &s : sql)
            if (!ddl.exec(s)) qFatal("%s", qPrintable(ddl.lastError().text()));
    }
    ~TFallaEnCaja()
    {
        // The trigger goes first, because PostgreSQL refuses to drop a function a trigger still
        // depends on. SQLite's DROP TRIGGER takes no table name.
        QSqlQuery ddl(TDM::Conexion());
        if (TBaseDePrueba::EsPostgres()) {
            ddl.exec(QStringLiteral("DROP TRIGGER rechazar_caja ON ENTRADA_SALIDA"));
            ddl.exec(QStringLiteral("DROP FUNCTION rechazar_caja()"));
        } else {
            ddl.exec(QStringLiteral("DROP TRIGGER rechazar_caja"));
        }
    }
};
}

// Works on the rules and the list's model without opening a window. Tests that write rows create
// their own database, which is why many counts below are over a whole table.
class TstConceptosProgramados : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. Expected texts such as "-99.999.999,00" are in Argentine form,
    // so the locale can't be left to the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    void esPeriodoPosterior_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<bool>("posterior");
        // Reference March 2024.
        QTest::newRow("mes siguiente") << 4 << 2024 << true;
        // The comparison is strict: the reference month itself does not count as later.
        QTest::newRow("mismo mes") << 3 << 2024 << false;
        QTest::newRow("mes anterior") << 2 << 2024 << false;
        // These two rows tell the year from the month: 1/2025 is later although 1 is less than 3,
        // and 12/2023 is earlier although 12 is more than 3. Comparing months alone would get both
        // wrong.
        QTest::newRow("año siguiente, mes menor") << 1 << 2025 << true;
        QTest::newRow("año anterior, mes mayor") << 12 << 2023 << false;
    }
    void esPeriodoPosterior()
    {
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(bool, posterior);
        QCOMPARE(CP::EsPeriodoPosterior(mes, anio, 3, 2024), posterior);
    }

    void mesPagadoInquilino_data()
    {
        QTest::addColumn<QStringList>("pagos");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<bool>("rechazado");
        // Three paid months in id order, so the limit is March 2024: 4/2024 passes, while 3/2024
        // and 1/2024 are refused.
        const QStringList marzo{QStringLiteral("1:1:1/2024"), QStringLiteral("2:1:2/2024"), QStringLiteral("3:1:3/2024")};
        QTest::newRow("mes siguiente al último pagado") << marzo << 4 << 2024 << false;
        QTest::newRow("el último mes pagado") << marzo << 3 << 2024 << true;
        QTest::newRow("un mes anterior") << marzo << 1 << 2024 << true;
        QTest::newRow("año siguiente") << marzo << 1 << 2025 << false;
        // With no payments there is no limit, however old the month.
        QTest::newRow("sin pagos") << QStringList() << 1 << 2020 << false;
        // The newest payment is a guaranteed month the tenant has not paid.
        QTest::newRow("el más nuevo impago") << (marzo + QStringList{QStringLiteral("4:0:4/2024")}) << 3 << 2024 << false;
        // The payment with the highest id rules, not the highest number.
        QTest::newRow("mayor id con menor número")
            << QStringList{QStringLiteral("5:1:5/2024"), QStringLiteral("3:1:3/2024")} << 4 << 2024 << false;
        // The same two payments as the row above in the opposite order. Now May's has the highest
        // id and April 2024 is refused; above, March's was the newest and April passed.
        QTest::newRow("mayor id con mayor número")
            << QStringList{QStringLiteral("3:1:3/2024"), QStringLiteral("5:1:5/2024")} << 4 << 2024 << true;
        // A payment of several months paid up to its last one.
        QTest::newRow("dentro de un rango pagado") << QStringList{QStringLiteral("3-5:1:3/2024:5/2024")} << 4 << 2024 << true;
        // The range ends in May 2024, so June is the first free month.
        QTest::newRow("después de un rango pagado") << QStringList{QStringLiteral("3-5:1:3/2024:5/2024")} << 6 << 2024 << false;
        // The limit is February 2025, so January 2025 is refused even though its month number is
        // below the range's starting 11.
        QTest::newRow("rango que cruza el año") << QStringList{QStringLiteral("11-14:1:11/2024:2/2025")} << 1 << 2025 << true;
        // An end month without a year is taken in the starting year, so the limit is May 2024. If
        // the end were ignored, the limit would be March and May would pass.
        QTest::newRow("rango sin año final") << QStringList{QStringLiteral("3-5:1:3/2024:5/")} << 5 << 2024 << true;
    }
    void mesPagadoInquilino()
    {
        QFETCH(QStringList, pagos);
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(bool, rechazado);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        Pagos(alquiler, pagos);
        const CP::TDatosConcepto d = Concepto(QStringLiteral("Arreglo"), QStringLiteral("100"), mes, anio);
        // One check is asked for by name and the other keeps its default. The whole list is
        // compared, so an unexpected extra message fails as well.
        const QStringList r = CP::Validar(d, alquiler, {.mesPagadoInquilino = true});
        QCOMPARE(r, rechazado ? QStringList{CP::MesPagadoInquilino} : QStringList());
        // Off by default: nothing checked.
        QCOMPARE(CP::Validar(d, alquiler, {}), QStringList());
    }

    void mesLiquidadoPropietario_data()
    {
        QTest::addColumn<QStringList>("liquidados");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<bool>("rechazado");
        // A settled range over the turn of the year, with both ends included: November 2024 and
        // February 2025 are refused, and so is January 2025 between them.
        const QStringList cruce{QStringLiteral("11/2024-2/2025")};
        QTest::newRow("enero dentro de nov-feb") << cruce << 1 << 2025 << true;
        QTest::newRow("junio antes de nov-feb") << cruce << 6 << 2024 << false;
        QTest::newRow("noviembre, el primero") << cruce << 11 << 2024 << true;
        QTest::newRow("febrero, el último") << cruce << 2 << 2025 << true;
        QTest::newRow("marzo, después") << cruce << 3 << 2025 << false;
        // Here the two checks differ: a month before the settled range is free, while the tenant's
        // check refuses whatever is not after the last paid month.
        QTest::newRow("octubre, antes") << cruce << 10 << 2024 << false;
        QTest::newRow("un solo mes") << QStringList{QStringLiteral("3/2024")} << 3 << 2024 << true;
        // Without an end, the payment covers its own month and no other.
        QTest::newRow("el mes siguiente a uno solo") << QStringList{QStringLiteral("3/2024")} << 4 << 2024 << false;
        // The missing end year is taken from the start, so "3/2024-5/" covers March to May 2024
        // and April is refused.
        QTest::newRow("hasta sin año") << QStringList{QStringLiteral("3/2024-5/")} << 4 << 2024 << true;
        QTest::newRow("varios pagos") << QStringList{QStringLiteral("1/2024"), QStringLiteral("6/2024-7/2024")} << 7 << 2024 << true;
        QTest::newRow("sin pagos al propietario") << QStringList() << 3 << 2024 << false;
    }
    void mesLiquidadoPropietario()
    {
        QFETCH(QStringList, liquidados);
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(bool, rechazado);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        // The two payments added after these cover January 2020 to December 2030. If either one
        // counted, the cases expected to pass would be refused, since their months all fall
        // inside.
        for (const QString &p : liquidados) PagoPropietario(alquiler, p);
        // Another contract's settled months never count.
        PagoPropietario(FixturaAlquiler::Contrato(), QStringLiteral("1/2020-12/2030"));
        // Nor does an owner payment of the contract no tenant payment leads to.
        FixturaCobranzas::Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, mesPagado, anioPagado, mesPagadoHasta, "
                                                  "anioPagadoHasta, idEmpresa) VALUES (:a, 1, 2020, 12, 2030, 1) RETURNING idPago"),
                                   {{QStringLiteral("a"), alquiler}});
        const CP::TDatosConcepto d = Concepto(QStringLiteral("Arreglo"), QStringLiteral("100"), mes, anio);
        QCOMPARE(CP::Validar(d, alquiler, {.mesLiquidadoPropietario = true}),
                 rechazado ? QStringList{CP::MesLiquidadoPropietario} : QStringList());
        QCOMPARE(CP::Validar(d, alquiler, {}), QStringList());
    }

    void validar_data()
    {
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("lineas");
        // The expected lines are the rule's own constants; the length and range messages are
        // written out in their rows.
        const QString pagado = CP::MesPagadoInquilino, liquidado = CP::MesLiquidadoPropietario, concepto = CP::FaltaConcepto,
                      monto = CP::FaltaMonto;
        // The tenant paid up to March 2024 and the owner was settled March.
        QTest::newRow("completo") << "Arreglo caldera" << "1500" << 4 << QStringList();
        // A negative amount is a credit and is accepted; what is refused is zero.
        QTest::newRow("crédito") << "Bonificación" << "-250" << 4 << QStringList();
        QTest::newRow("monto 0") << "Arreglo" << "0" << 4 << QStringList{monto};
        // Four decimals would keep 0.004 apart from zero, but in cents it is 0.00, so it gets the
        // same message as a plain 0.
        QTest::newRow("monto 0,004: cero en centavos") << "Arreglo" << "0.004" << 4 << QStringList{monto};
        // Three spaces count as no concept.
        QTest::newRow("concepto en blanco") << "   " << "10" << 4 << QStringList{concepto};
        // The one row with month 3, which both month checks refuse. It fixes the order of the
        // messages: paid month, settled month, concept, amount.
        QTest::newRow("todo a la vez, en su orden") << "" << "0" << 3 << QStringList{pagado, liquidado, concepto, monto};
        // The limit is inclusive: 100 characters pass and 101 don't.
        QTest::newRow("100 caracteres") << QString(100, u'x') << "10" << 4 << QStringList();
        QTest::newRow("101 caracteres") << QString(101, u'x') << "10" << 4
                                         << QStringList{QStringLiteral("- El concepto no puede superar 100 caracteres.")};
        // One hundred million below zero is just past the lower bound of -99.999.999,00. The range
        // isn't symmetric: the upper bound has one digit more.
        QTest::newRow("monto fuera del rango") << "Arreglo" << "-100000000" << 4
                                               << QStringList{QStringLiteral("- El monto debe estar entre -99.999.999,00 y 999.999.999,00.")};
    }
    void validar()
    {
        QFETCH(QString, descripcion);
        QFETCH(QString, monto);
        QFETCH(int, mes);
        QFETCH(QStringList, lineas);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        // The owner's payment first: the tenant's newest payment is then March's.
        PagoPropietario(alquiler, QStringLiteral("3/2024"));
        Pagos(alquiler, {QStringLiteral("3:1:3/2024")});
        // Both month checks are on, so a row that expects an empty list passes all the checks at
        // once.
        QCOMPARE(CP::Validar(Concepto(descripcion, monto, mes, 2024), alquiler, {true, true}), lineas);
    }

    // "Agregar": the concept waits with its cash row, and the accept writes
    // both; the cash row books the amount by its sign.
    void agregarConCaja_data()
    {
        QTest::addColumn<QString>("monto");
        QTest::addColumn<bool>("caja");
        QTest::addColumn<bool>("conRecaudadora");
        QTest::addColumn<QString>("movimiento"); // "" none
        // A charge of 1500 is booked as an entry, "E", with its own amount.
        QTest::newRow("cargo con caja") << "1500" << true << false << "E:1500.0000";
        // A credit of -300 is booked as an exit, "S", of 300: the letter carries the sign and the
        // amount stays positive.
        QTest::newRow("crédito con caja: salida del monto positivo") << "-300" << true << true << "S:300.0000";
        // The collector is saved with the concept even when no cash row is asked for.
        QTest::newRow("sin caja") << "1500" << false << true << "";
    }
    void agregarConCaja()
    {
        QFETCH(QString, monto);
        QFETCH(bool, caja);
        QFETCH(bool, conRecaudadora);
        QFETCH(QString, movimiento);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({}, QStringLiteral("C123"));
        const int recaudadora = conRecaudadora ? Recaudadora(QStringLiteral("Cobro Express")) : -1;
        CP::TConceptosDeAlquiler l;
        l.Cargar(alquiler, true);
        // The spaces around the concept are deliberate: it has to be saved as "Arreglo caldera".
        // Agregar returns the row the new concept took in the model.
        const int fila = l.Agregar(Concepto(QStringLiteral(" Arreglo caldera "), monto, 7, 2024, caja, recaudadora),
                                   DescripcionAlquiler(alquiler));
        // Column 4 is the state and column 5 tells whether the concept generates a cash movement.
        QCOMPARE(l.Modelo().data(l.Modelo().index(fila, 4)).toString(), CP::NoAplicado);
        QCOMPARE(l.Modelo().data(l.Modelo().index(fila, 5)).toString(), caja ? QString::fromUtf8("Sí") : QStringLiteral("No"));
        // The cash row is already prepared by Agregar, but it waits in the list together with its
        // concept.
        QCOMPARE(l.MovimientosPendientes().size(), caja ? 1 : 0);
        // Nothing reaches the database before the accept.
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosInquilinos")), 0);
        l.Guardar();
        // The concept keeps the sign of its amount, "-300.0000" for the credit, unlike its cash
        // row, which holds 300.
        QCOMPARE(Guardados(alquiler), QStringList{QStringLiteral("Arreglo caldera:%1:7/2024:%2:%3")
                                                      .arg(D(monto).ToString()).arg(caja ? 1 : 0).arg(recaudadora)});
        const QString concepto = QStringLiteral("Alquiler ( C123 - 7 ) Arreglo caldera");
        // Joins the expected start with the text and the collector's id. The text begins with the
        // contract's description and ends with the trimmed concept.
        QCOMPARE(Caja(), movimiento.isEmpty() ? QStringList()
                                               : QStringList{movimiento + u':' + concepto + u':' + QString::number(recaudadora)});
        // Saved: nothing waits, and a second accept writes nothing more.
        QVERIFY(!l.HayCambios());
        l.Guardar();
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosInquilinos")), 1);
        QCOMPARE(Contar(QStringLiteral("ENTRADA_SALIDA")), caja ? 1 : 0);
    }

    // "Eliminar": an applied concept is refused; one whose cash movement is
    // in the cash book asks and leaves the movement; others just go.
    void eliminar_data()
    {
        // The enum travels as an int, so the column needs no metatype of its own.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("baja");
        QTest::addColumn<int>("conceptosQuedan");
        QTest::addColumn<int>("cajaQueda");
        QTest::newRow("aplicado") << "aplicado" << int(CP::TConceptosDeAlquiler::TBaja::Aplicado) << 1 << 0;
        // The concept goes and its cash row stays: none left of the first, one of the second.
        QTest::newRow("con movimiento de caja") << "caja" << int(CP::TConceptosDeAlquiler::TBaja::ConMovimientoDeCaja) << 0 << 1;
        QTest::newRow("sin movimiento") << "simple" << int(CP::TConceptosDeAlquiler::TBaja::Permitida) << 0 << 0;
        // Added and deleted before the accept: its cash row is never written.
        QTest::newRow("nuevo con caja pendiente") << "nuevo" << int(CP::TConceptosDeAlquiler::TBaja::Permitida) << 0 << 0;
    }
    void eliminar()
    {
        QFETCH(QString, caso);
        QFETCH(int, baja);
        QFETCH(int, conceptosQuedan);
        QFETCH(int, cajaQueda);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        CP::TConceptosDeAlquiler l;
        if (caso == QStringLiteral("nuevo")) {
            l.Cargar(alquiler, false);
            // Left unsaved here, so both the concept and its cash row exist just in the list when
            // Eliminar runs.
            l.Agregar(Concepto(QStringLiteral("Arreglo"), QStringLiteral("100"), 5, 2024, true), DescripcionAlquiler(alquiler));
        } else if (caso == QStringLiteral("caja")) {
            // Written through the list, so its cash row is really there.
            l.Cargar(alquiler, false);
            l.Agregar(Concepto(QStringLiteral("Arreglo"), QStringLiteral("100"), 5, 2024, true), DescripcionAlquiler(alquiler));
            l.Guardar();
            // Read again so that the row comes from the database with its stored movement, and is
            // no longer a new one of this session.
            l.Cargar(alquiler, false);
        } else {
            // An empty payment is enough, since just its id is used. The invalid variant of the
            // "simple" case leaves the concept pending.
            const QVariant pago = caso == QStringLiteral("aplicado") ? QVariant(FixturaCobranzas::Pago(alquiler, {})) : QVariant();
            ConceptoGuardado(alquiler, QStringLiteral("Arreglo"), QStringLiteral("100"), pago);
            // False lists the applied concepts too; with the pending filter the "aplicado" case
            // would find no row to work on.
            l.Cargar(alquiler, false);
        }
        QCOMPARE(l.Filas(), 1);
        // Baja tells which case the row is in and removes nothing, so the question to the user can
        // come between it and Eliminar.
        QCOMPARE(int(l.Baja(0)), baja);
        if (baja == int(CP::TConceptosDeAlquiler::TBaja::Aplicado)) {
            // Eliminar refuses an applied row by itself, without relying on the caller having
            // asked Baja. The same row can't be modified either.
            QVERIFY_THROWS_EXCEPTION(EZupel, l.Eliminar(0));
            QCOMPARE(l.MotivoNoModificable(0), CP::NoModificarAplicado);
        } else {
            l.Eliminar(0);
        }
        // Also run after the refusal, where it shows that no deletion was left queued.
        l.Guardar();
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosInquilinos")), conceptosQuedan);
        QCOMPARE(Contar(QStringLiteral("ENTRADA_SALIDA")), cajaQueda);
    }

    // "Modificar": a stored movement is kept as it is; a concept without one
    // that now asks for it gets its cash row on accept.
    void modificar_data()
    {
        QTest::addColumn<bool>("teniaCaja");
        QTest::addColumn<bool>("pideCaja");
        QTest::addColumn<QStringList>("concepto");
        QTest::addColumn<QStringList>("caja");
        // The 7 belongs to the contract's description and is not the concept's month, which is 5
        // at first and 8 after the change.
        const QString desc = QStringLiteral("Alquiler ( C9 - 7 ) ");
        // The box is cleared, yet the concept is saved with its flag at 1, and the cash row keeps
        // the old 100 and the old text although the concept is now "Caldera nueva" for -80.
        QTest::newRow("con movimiento: queda como estaba")
            << true << false << QStringList{QStringLiteral("Caldera nueva:-80.0000:8/2024:1:-1")}
            << QStringList{QStringLiteral("E:100.0000:") + desc + QStringLiteral("Arreglo:-1")};
        // The new cash row is built from the changed data: -80 gives an exit, "S", of 80 with the
        // new text.
        QTest::newRow("sin movimiento, ahora lo pide")
            << false << true << QStringList{QStringLiteral("Caldera nueva:-80.0000:8/2024:1:-1")}
            << QStringList{QStringLiteral("S:80.0000:") + desc + QStringLiteral("Caldera nueva:-1")};
        QTest::newRow("sin movimiento y sin pedirlo")
            << false << false << QStringList{QStringLiteral("Caldera nueva:-80.0000:8/2024:0:-1")} << QStringList();
    }
    void modificar()
    {
        QFETCH(bool, teniaCaja);
        QFETCH(bool, pideCaja);
        QFETCH(QStringList, concepto);
        QFETCH(QStringList, caja);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({}, QStringLiteral("C9"));
        CP::TConceptosDeAlquiler l;
        l.Cargar(alquiler, false);
        // The first version is saved and read again, so the change is made on a stored concept and
        // not on one still waiting.
        l.Agregar(Concepto(QStringLiteral("Arreglo"), QStringLiteral("100"), 5, 2024, teniaCaja), DescripcionAlquiler(alquiler));
        l.Guardar();
        l.Cargar(alquiler, false);
        QVERIFY(l.MotivoNoModificable(0).isEmpty());
        l.Modificar(0, Concepto(QStringLiteral("Caldera nueva"), QStringLiteral("-80"), 8, 2024, pideCaja), DescripcionAlquiler(alquiler));
        // The flag that results is the old one or the new one: true with false still gives true,
        // because a stored movement can't be taken back by clearing the box.
        QCOMPARE(l.Datos(0).incluirEnCaja, teniaCaja || pideCaja);
        l.Guardar();
        QCOMPARE(Guardados(alquiler), concepto);
        QCOMPARE(Caja(), caja);
    }

    // The accept is one transaction: a cash row the server refuses leaves
    // neither the concepts nor any cash row, and everything still waits, so
    // the next accept writes it all.
    void fallaEnLaCajaNoDejaNada()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        // The id is kept to check later that the row left is this very one and not a copy inserted
        // again.
        const int borrar = ConceptoGuardado(alquiler, QStringLiteral("Viejo"), QStringLiteral("10"));
        CP::TConceptosDeAlquiler l;
        l.Cargar(alquiler, false);
        l.Eliminar(0);
        // The accept has three kinds of work waiting: a deletion, a concept without cash and one
        // with it. The refusal hits the cash row, and the other writes have to be undone with it.
        l.Agregar(Concepto(QStringLiteral("Sin caja"), QStringLiteral("50"), 6, 2024, false), DescripcionAlquiler(alquiler));
        l.Agregar(Concepto(QStringLiteral("Con caja"), QStringLiteral("70"), 6, 2024, true), DescripcionAlquiler(alquiler));
        {
            // The trigger lives in this block alone, so the second accept below finds the cash
            // book working again.
            TFallaEnCaja falla;
            try {
                l.Guardar();
                QFAIL("la caja rechazada debía deshacer todo");
            } catch (const EZupel &e) {
                // Looks for the trigger's own text, so an error of another kind can't pass for the
                // injected one.
                QVERIFY2(e.Mensaje().contains(QStringLiteral("caja rechazada")), qPrintable(e.Mensaje()));
            }
        }
        QCOMPARE(Guardados(alquiler), QStringList{QStringLiteral("Viejo:10.0000:6/2024:0:-1")});
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosInquilinos"), QStringLiteral("idConcepto = %1").arg(borrar)), 1);
        QCOMPARE(Contar(QStringLiteral("ENTRADA_SALIDA")), 0);
        // The failed accept must not mark anything as saved; otherwise the retry would write
        // nothing.
        QVERIFY(l.HayCambios());
        l.Guardar();
        // The retry does the whole work: "Viejo" is gone, the two new concepts are stored in the
        // order they were added, and a single cash row exists.
        QCOMPARE(Guardados(alquiler), (QStringList{QStringLiteral("Sin caja:50.0000:6/2024:0:-1"), QStringLiteral("Con caja:70.0000:6/2024:1:-1")}));
        QCOMPARE(Contar(QStringLiteral("ENTRADA_SALIDA")), 1);
    }

    // A concept another user's payment applied after the list was read is
    // neither changed nor deleted: the whole accept is refused.
    void aplicadoMientrasTanto_data()
    {
        QTest::addColumn<bool>("eliminar");
        QTest::newRow("modificar") << false;
        QTest::newRow("eliminar") << true;
    }
    void aplicadoMientrasTanto()
    {
        QFETCH(bool, eliminar);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        const int id = ConceptoGuardado(alquiler, QStringLiteral("Arreglo"), QStringLiteral("100"));
        CP::TConceptosDeAlquiler l;
        l.Cargar(alquiler, true);
        // A new concept that has nothing to do with the conflict waits as well, to show that the
        // refusal holds it back too.
        l.Agregar(Concepto(QStringLiteral("Otro"), QStringLiteral("5"), 7, 2024), DescripcionAlquiler(alquiler));
        const int pago = FixturaCobranzas::Pago(alquiler, {});
        // Applied behind the list's back. In memory the concept is still pending, so Eliminar and
        // Modificar accept the row, and the conflict comes out when Guardar meets the database.
        EjecutarSQL(QStringLiteral("UPDATE ConceptosProgramadosInquilinos SET idPagoAplicado = :p WHERE idConcepto = :c"),
                    {{QStringLiteral("p"), pago}, {QStringLiteral("c"), id}});
        if (eliminar) l.Eliminar(0);
        else l.Modificar(0, Concepto(QStringLiteral("Cambiado"), QStringLiteral("1"), 6, 2024), DescripcionAlquiler(alquiler));
        try {
            l.Guardar();
            QFAIL("el concepto aplicado no debía cambiar");
        } catch (const EZupel &e) {
            // The message depends on what was attempted, a deletion or a change.
            QCOMPARE(e.Mensaje(), eliminar ? CP::NoEliminarAplicado : CP::NoModificarAplicado);
        }
        // The concept keeps its old text and amount, and "Otro" was not stored.
        QCOMPARE(Guardados(alquiler), QStringList{QStringLiteral("Arreglo:100.0000:6/2024:0:-1")});
    }

    void lista_data()
    {
        QTest::addColumn<bool>("soloPendientes");
        QTest::addColumn<QStringList>("filas");
        // The latest period comes first, by year and then month: January 2025 goes before December
        // 2024, which sorting by month alone would reverse.
        QTest::newRow("solo pendientes") << true << QStringList{QStringLiteral("C:Enero:2025"), QStringLiteral("A:Diciembre:2024")};
        QTest::newRow("todos") << false
                               << QStringList{QStringLiteral("C:Enero:2025"), QStringLiteral("A:Diciembre:2024"),
                                              QStringLiteral("B:Marzo:2024")};
    }
    void lista()
    {
        QFETCH(bool, soloPendientes);
        QFETCH(QStringList, filas);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        const int pago = FixturaCobranzas::Pago(alquiler, {});
        const QString inq = QStringLiteral("Inquilinos");
        // The concepts go in as A, B, C, while the full list expects C, A, B. Neither the id order
        // nor its reverse could give that result. B is the one applied, so the pending list leaves
        // it out.
        ConceptoEn(inq, alquiler, QStringLiteral("A"), QStringLiteral("1"), 12, 2024);
        ConceptoEn(inq, alquiler, QStringLiteral("B"), QStringLiteral("2"), 3, 2024, pago);
        ConceptoEn(inq, alquiler, QStringLiteral("C"), QStringLiteral("3"), 1, 2025);
        // Another contract's concept never shows.
        ConceptoGuardado(FixturaAlquiler::Contrato(), QStringLiteral("Ajeno"), QStringLiteral("9"));
        CP::TConceptosDeAlquiler l;
        l.Cargar(alquiler, soloPendientes);
        QStringList r;
        // The first three columns are the concept, the month's name and the year.
        for (int f = 0; f < l.Filas(); ++f)
            r << QStringLiteral("%1:%2:%3").arg(l.Modelo().data(l.Modelo().index(f, 0)).toString(),
                                                l.Modelo().data(l.Modelo().index(f, 1)).toString(),
                                                l.Modelo().data(l.Modelo().index(f, 2)).toString());
        QCOMPARE(r, filas);
        QCOMPARE(l.Modelo().headerData(5, Qt::Horizontal).toString(), QString::fromUtf8("Generó mov. caja"));
    }

    // The report: tenant and owner concepts of the company, latest first,
    // with the month's name and the total.
    void informe_data()
    {
        QTest::addColumn<int>("corresponde");
        QTest::addColumn<bool>("soloPendientes");
        QTest::addColumn<bool>("aplicableEn");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QString>("total");
        // Each text holds the side, the contract's folder number, the concept, the month's name,
        // the year and the state. Folder 7 has the two pending concepts of March 2025 and folder 8
        // the two applied ones of 2024.
        const QString i1 = QStringLiteral("Inquilino:7:Gas:Marzo:2025:Aún no aplicado"),
                      p1 = QStringLiteral("Propietario:7:Pintura:Marzo:2025:Aún no aplicado"),
                      i2 = QStringLiteral("Inquilino:8:Bonif:Diciembre:2024:Aplicado"),
                      p2 = QStringLiteral("Propietario:8:Luz:Enero:2024:Aplicado");
        // 100.5 + 1000 - 300 + 400 = 1200.5. Within March 2025 the tenant's row goes before the
        // owner's.
        QTest::newRow("todos") << int(CP::TCorrespondeA::Todos) << false << false << QStringList{i1, p1, i2, p2} << "1200.5000";
        // The credit outweighs the charge, 100.5 - 300, so the total is allowed to be negative.
        QTest::newRow("solo inquilinos") << int(CP::TCorrespondeA::Inquilinos) << false << false << QStringList{i1, i2} << "-199.5000";
        QTest::newRow("solo propietarios") << int(CP::TCorrespondeA::Propietarios) << false << false << QStringList{p1, p2} << "1400.0000";
        QTest::newRow("solo pendientes") << int(CP::TCorrespondeA::Todos) << true << false << QStringList{i1, p1} << "1100.5000";
        QTest::newRow("aplicable en marzo 2025") << int(CP::TCorrespondeA::Todos) << false << true << QStringList{i1, p1} << "1100.5000";
        // The three filters narrow together: of the two concepts of March 2025, the owner's alone
        // is left.
        QTest::newRow("propietarios pendientes de marzo") << int(CP::TCorrespondeA::Propietarios) << true << true << QStringList{p1}
                                                          << "1000.0000";
    }
    void informe()
    {
        QFETCH(int, corresponde);
        QFETCH(bool, soloPendientes);
        QFETCH(bool, aplicableEn);
        QFETCH(QStringList, filas);
        QFETCH(QString, total);
        TBaseDePrueba base;
        const int a7 = FixturaAlquiler::Contrato({{QStringLiteral("numCarpeta"), 7}});
        const int a8 = FixturaAlquiler::Contrato({{QStringLiteral("numCarpeta"), 8}});
        const int pago = FixturaCobranzas::Pago(a8, {});
        // An owner concept is applied by an owner payment, so "Luz" needs a row of this table and
        // can't use the tenant payment above.
        const int pagoProp = FixturaCobranzas::Insertar(
            QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, idEmpresa) VALUES (:a, 1) RETURNING idPago"),
            {{QStringLiteral("a"), a8}});
        const QString inq = QStringLiteral("Inquilinos"), prop = QStringLiteral("Propietarios");
        ConceptoEn(inq, a7, QStringLiteral("Gas"), QStringLiteral("100.5"), 3, 2025);
        ConceptoEn(inq, a8, QStringLiteral("Bonif"), QStringLiteral("-300"), 12, 2024, pago);
        ConceptoEn(prop, a7, QStringLiteral("Pintura"), QStringLiteral("1000"), 3, 2025);
        ConceptoEn(prop, a8, QStringLiteral("Luz"), QStringLiteral("400"), 1, 2024, pagoProp);
        // Another company's concepts never show.
        EjecutarSQL(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre) VALUES (2, 'Otra')"));
        // Pending and of March 2025, so apart from its company it meets the filters of the cases
        // that include tenants. A missing company filter would add both a row and 5 to the total.
        ConceptoEn(inq, FixturaAlquiler::Contrato(), QStringLiteral("Ajeno"), QStringLiteral("5"), 3, 2025, {}, 2);
        CP::TFiltroInforme f;
        f.correspondeA = CP::TCorrespondeA(corresponde);
        f.soloPendientes = soloPendientes;
        f.aplicableEn = aplicableEn;
        f.mes = 3;
        f.anio = 2025;
        const CP::TInforme r = CP::Informe(f);
        QStringList obtenidas;
        for (const CP::TFilaInforme &x : r.filas)
            obtenidas << QStringLiteral("%1:%2:%3:%4:%5:%6").arg(x.correspondeA).arg(x.numCarpeta).arg(x.descripcion, x.nombreMes)
                             .arg(x.anio).arg(x.aplicado ? CP::Aplicado : CP::NoAplicado);
        // Compared as an ordered list, so a wrong order fails as much as a missing row.
        QCOMPARE(obtenidas, filas);
        QCOMPARE(r.total.ToString(), total);
    }

    // The grid's state column and the total follow the search, as the
    // window shows them.
    void informeConBusqueda()
    {
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato();
        // Amounts of 0.1 and 0.2 are there because a sum of doubles would not give exactly 0.3.
        ConceptoGuardado(a, QStringLiteral("Gas de marzo"), QStringLiteral("0.1"));
        ConceptoGuardado(a, QStringLiteral("GAS de abril"), QStringLiteral("0.2"));
        ConceptoGuardado(a, QStringLiteral("Pintura"), QStringLiteral("1000"));
        TPlantillaSQL p;
        // The filter is left at its defaults, which let the three concepts through: 0.1 + 0.2 +
        // 1000 = 1000.3.
        const CP::TFiltroInforme f;
        p.SetSQL(CP::SQLInforme(f));
        const QVariantMap parametros = CP::ParametrosInforme(f);
        // The SQL and its parameters come apart, so each value has to be set on the template
        // before a total is asked of it.
        for (auto it = parametros.begin(); it != parametros.end(); ++it) p.SetParametro(it.key(), it.value());
        QCOMPARE(CP::TotalInforme(p).ToString(), QStringLiteral("1000.3000"));
        // The search ignores case: "gas" finds both "Gas de marzo" and "GAS de abril". "Pintura"
        // drops out and the total falls to 0.3.
        p.SetBusqueda(CP::CamposBusquedaInforme().first(), QStringLiteral("gas"));
        QCOMPARE(CP::TotalInforme(p).ToString(), QStringLiteral("0.3000"));
        QSqlQuery q(TDM::Conexion());
        // Prepared from the filtered text, so the query carries the search that the total above
        // also followed.
        p.Preparar(q, p.TextoFiltrado());
        QVERIFY(q.exec());
        QStringList estados;
        while (q.next()) estados << q.value(q.record().indexOf(QStringLiteral("estado"))).toString();
        // The state comes from the query as finished text. Two entries, not three, confirm that
        // the rows follow the search as well.
        QCOMPARE(estados, (QStringList{CP::NoAplicado, CP::NoAplicado}));
    }
};

// Registered in the form for tests that open no windows, as everything here goes through the rules
// and the model.
HALVORIN_PRUEBA_SIN_VENTANAS(TstConceptosProgramados)
#include "tst_conceptos_programados.moc"
