// The owner reports: best owners by the agency's commission (whole units,
// halves away from zero, alike on both engines; grouped by owner; the
// dates on the tenant payment; the search before grouping) and the tenants
// of each owner (the company's contracts only, the list text and its cut).
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../collections/FixturaCobranzas.h"
#include "db/DM.h"
#include "db/PlantillaSQL.h"
#include "owners/rules/InformeMejoresPropietarios.h"
#include "owners/rules/InquilinosPorPropietario.h"
#include "owners/rules/TotalesInforme.h"
#include "session/Globales.h"
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace FixturaCobranzas;
namespace IMP = InformeMejoresPropietarios;
namespace IPP = InquilinosPorPropietario;

namespace {
int PropietarioDe(int alquiler)
{
    return Escalar(QStringLiteral("SELECT I.idPropietario FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                  "WHERE A.idAlquiler = :a"), {{QStringLiteral("a"), alquiler}}).toInt();
}
void Renombrar(int persona, const QString &nombre)
{
    EjecutarSQL(QStringLiteral("UPDATE Personas SET Nombre = :n WHERE idPersona = :p"), {{QStringLiteral("n"), nombre}, {QStringLiteral("p"), persona}});
}
// A contract of the owner on a new property, for a tenant of that name.
int ContratoDe(int propietario, const QString &inquilino, const QVariantMap &cambios = {})
{
    // The fixture makes a property, an owner and a tenant of its own; afterwards the property is
    // handed to the owner given and the tenant renamed. Called several times with one owner, this
    // gives that owner several properties with one contract on each.
    const int a = FixturaAlquiler::Contrato(cambios);
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idPropietario = :p WHERE idInmueble = (SELECT idInmueble FROM Alquileres WHERE idAlquiler = :a)"),
                {{QStringLiteral("p"), propietario}, {QStringLiteral("a"), a}});
    EjecutarSQL(QStringLiteral("UPDATE Personas SET Nombre = :n WHERE idPersona = (SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a)"),
                {{QStringLiteral("n"), inquilino}, {QStringLiteral("a"), a}});
    return a;
}
// Adds a company at each call. It is called where a contract has to belong to someone other than
// company 1, the one the session is set to.
int OtraEmpresa() { return Insertar(QStringLiteral("INSERT INTO Empresa (Nombre, idPais) VALUES ('Otra', 1) RETURNING idEmpresa"), {}); }

// Amount and percentage are QVariant so that a test can pass null for either. The default date
// lies in March 2024, the range Mejores uses, so a payment made without a date counts with and
// without the range.
int Cobro(int alquiler, const QVariant &monto, const QVariant &porc, const QDate &fecha = QDate(2024, 3, 10))
{
    return Pago(alquiler, {{QStringLiteral("fecha"), fecha}, {QStringLiteral("montoAlquilerCobrado"), monto},
                           {QStringLiteral("porcComisionInmo"), porc}, {QStringLiteral("idMoneda"), 1}});
}
// A payment on account belongs to a tenant payment and has a date of its own; rangoYEmpresa relies
// on the two dates being set apart.
void ACuenta(int pago, const QVariant &aCuenta, const QVariant &mora, const QDate &fecha = QDate(2024, 3, 12))
{
    Insertar(QStringLiteral("INSERT INTO PagosACuentaDePagoAlquiler (idPagoAlquiler, fecha, aCuenta, moraAlaFecha, idEmpresa) "
                            "VALUES (:p, :f, :a, :m, 1) RETURNING idDetalle"),
             {{QStringLiteral("p"), pago}, {QStringLiteral("f"), fecha}, {QStringLiteral("a"), aCuenta}, {QStringLiteral("m"), mora}});
}

struct TFilaMejores {
    QString propietario;
    qint64 cantidad;
    Currency total;
    bool operator==(const TFilaMejores &o) const = default;
};
// QCOMPARE finds this by argument-dependent lookup and prints the differing row with it. Qt Test
// releases the text with delete[], hence qstrdup.
char *toString(const TFilaMejores &f)
{
    return qstrdup(qPrintable(QStringLiteral("%1 %2 %3").arg(f.propietario).arg(f.cantidad).arg(f.total.ToString())));
}

// The range is fixed at March 2024; fechas says whether the report applies it. The search goes to
// the first of the report's search fields, and an empty one leaves all owners in.
TPlantillaSQL Mejores(bool fechas, const QString &busqueda = {})
{
    TPlantillaSQL p;
    p.SetSQL(IMP::SQLInforme());
    const QVariantMap v = IMP::Parametros(fechas, QDate(2024, 3, 1), QDate(2024, 3, 31));
    for (auto it = v.begin(); it != v.end(); ++it) p.SetParametro(it.key(), it.value());
    p.SetBusqueda(IMP::CamposBusqueda().first(), busqueda);
    return p;
}
// The rows; `totales` gets the strip read from the totals every row carries
// (each row must carry the same).
QList<TFilaMejores> Filas(const TPlantillaSQL &p, QStringList *totales = nullptr)
{
    QSqlQuery q(TDM::Conexion());
    p.Preparar(q, p.TextoFiltrado());
    // A query that fails is logged and not raised: no rows are read and the list returned is
    // empty.
    if (!q.exec()) qWarning() << q.lastError().text();
    QList<TFilaMejores> r;
    QSet<QString> enFilas;
    TotalesInforme::TTotales t;
    while (q.next()) {
        r << TFilaMejores{q.value(QStringLiteral("Propietario")).toString(), q.value(QStringLiteral("cantidad")).toLongLong(),
                          Currency::FromVariant(q.value(QStringLiteral("total")))};
        t = TotalesInforme::EnLasFilas(q.value(QStringLiteral("totalGeneral")), q.value(QStringLiteral("cantidadGeneral")));
        // A set keeps one entry per distinct pair of total and count, so it ends with one element
        // when the rows agree. t itself keeps what the last row carried.
        enFilas << t.total.ToString() + u'/' + QString::number(t.cantidad);
    }
    if (enFilas.size() > 1) qWarning() << "rows carry different totals" << enFilas;
    if (totales) {
        // When the rows disagree the strip is made from empty totals and not from the last row, so
        // the result does not depend on which row came last. With no rows t is still empty too.
        const TotalesInforme::TTextos x = TotalesInforme::Textos(enFilas.size() > 1 ? TotalesInforme::TTotales{} : t);
        *totales = {x.total, x.cantidad, x.promedio};
    }
    return r;
}
}

Q_DECLARE_METATYPE(QList<TFilaMejores>)

class TstInformesPropietarios : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Sesion::UsuarioActual.idEmpresa = 1;
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    }

    // One owner's row: a tenant payment and, when given, a payment on account of it.
    void valoresPorFila_data()
    {
        QTest::addColumn<QVariant>("monto");
        QTest::addColumn<QVariant>("porc");
        QTest::addColumn<QVariant>("aCuenta"); // invalid: no payment on account
        QTest::addColumn<QVariant>("mora");
        QTest::addColumn<qint64>("cantidad");
        QTest::addColumn<QString>("total");
        const QVariant no;
        // Valid but null, unlike the invalid value above: this one is bound as NULL, the other
        // tells the test not to insert a payment on account.
        const QVariant nulo = QVariant(QMetaType::fromType<QString>());
        QTest::newRow("25 000 x 16.83 % = 4 207.5 -> 4 208") << QVariant("25000") << QVariant("16.83") << no << no << qint64(1) << "4208";
        // 24 999.9994 x 16.83 % = 4 207.49989902. Rounded straight to whole units it is 4 207;
        // rounded to cents first it would be 4 207.50 and then 4 208, so this row holds the report
        // to a single rounding.
        QTest::newRow("4 207.4999 stays 4 207") << QVariant("24999.9994") << QVariant("16.83") << no << no << qint64(1) << "4207";
        // Halves go away from zero on the negative side as well: rounding half up, or half to
        // even, would give 0 here.
        QTest::newRow("-10 x 5 % = -0.5 -> -1") << QVariant("-10") << QVariant("5") << no << no << qint64(1) << "-1";
        QTest::newRow("null amount is 0") << nulo << QVariant("5") << no << no << qint64(1) << "0";
        QTest::newRow("on account (10 000 - 100) x 5 % = 495") << nulo << QVariant("5") << QVariant("10000") << QVariant("100") << qint64(2)
                                                                << "495";
        QTest::newRow("on account null amount: 0, counted") << QVariant("1000") << QVariant("5") << nulo << QVariant("100") << qint64(2)
                                                              << "50";
        // With a null interest the row on account adds nothing at all, not 500 x 5 % = 25: the
        // total stays at the 50 of the tenant payment, while the count still goes to 2.
        QTest::newRow("on account null interest: 0, counted") << QVariant("1000") << QVariant("5") << QVariant("500") << nulo << qint64(2)
                                                                << "50";
    }
    void valoresPorFila()
    {
        QFETCH(QVariant, monto);
        QFETCH(QVariant, porc);
        QFETCH(QVariant, aCuenta);
        QFETCH(QVariant, mora);
        QFETCH(qint64, cantidad);
        QFETCH(QString, total);
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato();
        Renombrar(PropietarioDe(a), QStringLiteral("Dueño"));
        const int p = Cobro(a, monto, porc);
        if (aCuenta.isValid() || mora.isValid()) ACuenta(p, aCuenta, mora);
        QCOMPARE(Filas(Mejores(false)), (QList<TFilaMejores>{{QStringLiteral("Dueño"), cantidad, Currency::Parse(total)}}));
    }

    // Grouped by owner: two owners with one name stay two rows; highest
    // first; the totals strip over the rows.
    void agrupadoPorPropietario()
    {
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato(), b = FixturaAlquiler::Contrato(), c = FixturaAlquiler::Contrato();
        Renombrar(PropietarioDe(a), QStringLiteral("Pérez"));
        Renombrar(PropietarioDe(b), QStringLiteral("Pérez"));
        Renombrar(PropietarioDe(c), QStringLiteral("Gómez"));
        Cobro(a, QStringLiteral("1000"), QStringLiteral("10"));
        Cobro(a, QStringLiteral("1000"), QStringLiteral("10"));
        Cobro(b, QStringLiteral("5000"), QStringLiteral("10"));
        Cobro(c, QStringLiteral("3000"), QStringLiteral("10"));
        // Grouped by name the two owners called Pérez would come out as one row of 700 with three
        // payments. By owner the rows are 5 000 x 10 % = 500, 3 000 x 10 % = 300 and twice 1 000 x
        // 10 % = 200.
        const QList<TFilaMejores> esperado{{QStringLiteral("Pérez"), 1, Currency::FromInt(500)},
                                           {QStringLiteral("Gómez"), 1, Currency::FromInt(300)},
                                           {QStringLiteral("Pérez"), 2, Currency::FromInt(200)}};
        QStringList totales;
        QCOMPARE(Filas(Mejores(false), &totales), esperado);
        // The strip counts owners and not payments: 1 000 over 3 rows is 333,33, although four
        // payments were collected.
        QCOMPARE(totales, (QStringList{"1.000,00", "3", "333,33"}));
        // The same totals are asked for a second way, over the report as a whole instead of from
        // its rows, and the texts have to match.
        const TotalesInforme::TTextos t = TotalesInforme::Textos(TotalesInforme::Sobre(Mejores(false), QStringLiteral("total")));
        QCOMPARE((QStringList{t.total, t.cantidad, t.promedio}), totales);
        // The search narrows the owners, and the totals follow it.
        QCOMPARE(Filas(Mejores(false, QStringLiteral("gómez")), &totales), (QList<TFilaMejores>{esperado[1]}));
        QCOMPARE(totales, (QStringList{"300,00", "1", "300,00"}));
    }

    // The range applies to the tenant payment's date, also for its payments
    // on account; another company's contracts never count.
    void rangoYEmpresa()
    {
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato();
        Renombrar(PropietarioDe(a), QStringLiteral("Dueño"));
        // 31 March is the last day of the range and counts. Its payment on account of 5 April
        // counts with it, and the one of 5 March below does not, since that hangs from a payment
        // of 29 February.
        const int dentro = Cobro(a, QStringLiteral("1000"), QStringLiteral("10"), QDate(2024, 3, 31));
        ACuenta(dentro, QStringLiteral("100"), QStringLiteral("0"), QDate(2024, 4, 5));
        const int fuera = Cobro(a, QStringLiteral("2000"), QStringLiteral("10"), QDate(2024, 2, 29));
        ACuenta(fuera, QStringLiteral("1000"), QStringLiteral("0"), QDate(2024, 3, 5));
        // This contract passes to another company but gets the same owner: were the company not
        // checked, its 90 000 x 10 % = 9 000 would be added to this owner's row.
        const int ajeno = FixturaAlquiler::Contrato();
        EjecutarSQL(QStringLiteral("UPDATE Alquileres SET idEmpresa = :e WHERE idAlquiler = :a"),
                    {{QStringLiteral("e"), OtraEmpresa()}, {QStringLiteral("a"), ajeno}});
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idPropietario = :p WHERE idInmueble = (SELECT idInmueble FROM Alquileres WHERE idAlquiler = :a)"),
                    {{QStringLiteral("p"), PropietarioDe(a)}, {QStringLiteral("a"), ajeno}});
        Cobro(ajeno, QStringLiteral("90000"), QStringLiteral("10"));
        // In the range: 1 000 x 10 % + 100 x 10 % = 110 in two payments. Without it the February
        // pair adds 200 + 100, giving 410 in four.
        QCOMPARE(Filas(Mejores(true)), (QList<TFilaMejores>{{QStringLiteral("Dueño"), 2, Currency::FromInt(110)}}));
        QCOMPARE(Filas(Mejores(false)), (QList<TFilaMejores>{{QStringLiteral("Dueño"), 4, Currency::FromInt(410)}}));
    }

    void sinFilas()
    {
        TBaseDePrueba base;
        QVERIFY(Filas(Mejores(false)).isEmpty());
        const TotalesInforme::TTextos t = TotalesInforme::Textos(TotalesInforme::Sobre(Mejores(false), QStringLiteral("total")));
        QCOMPARE((QStringList{t.total, t.cantidad, t.promedio}), (QStringList{"0,00", "0", "0,00"}));
    }

    // ---- Tenants per owner ----
    void listaInquilinos_data()
    {
        QTest::addColumn<QStringList>("inquilinos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("three") << QStringList{"A", "B", "C"} << " 1 ) A 2 ) B 3 ) C";
        // " 1 ) " is five characters: 5 + 996 = 1 001, cut to 1 000.
        QTest::newRow("1 001 characters") << QStringList{QString(996, u'x')} << QStringLiteral(" 1 ) ") + QString(995, u'x');
        // Same text as the case above, reached without a cut: 5 + 995 is exactly the limit of 1
        // 000.
        QTest::newRow("1 000 characters") << QStringList{QString(995, u'x')} << QStringLiteral(" 1 ) ") + QString(995, u'x');
    }
    void listaInquilinos()
    {
        QFETCH(QStringList, inquilinos);
        QFETCH(QString, texto);
        QCOMPARE(IPP::ListaInquilinos(inquilinos), texto);
    }

    // The owners of the company's contracts by name, each with its tenants
    // in alphabetical order; inactive contracts only when asked; a property
    // of another company owned by the same person adds nothing.
    void inquilinosPorPropietario_data()
    {
        QTest::addColumn<bool>("soloActivos");
        QTest::addColumn<QString>("busqueda");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("active only") << true << "" << QStringList{"Ana| 1 ) A 2 ) B 3 ) C", "Beto| 1 ) E"};
        QTest::newRow("inactive too") << false << "" << QStringList{"Ana| 1 ) A 2 ) B 3 ) C 4 ) D", "Beto| 1 ) E"};
        // Three letters in lower case find Beto, so the search matches part of the name and
        // ignores case.
        QTest::newRow("searched") << true << "bet" << QStringList{"Beto| 1 ) E"};
    }
    void inquilinosPorPropietario()
    {
        QFETCH(bool, soloActivos);
        QFETCH(QString, busqueda);
        QFETCH(QStringList, filas);
        TBaseDePrueba base;
        // The tenants are entered as C, A, B and D, so the alphabetical order expected cannot come
        // from the order of the rows. Z stays out because its contract passes to another company
        // below.
        const int primero = ContratoDe(Insertar(QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) "
                                                               "VALUES ('Ana', 1, 'CF', 1) RETURNING idPersona"), {}), QStringLiteral("C"));
        const int ana = PropietarioDe(primero);
        ContratoDe(ana, QStringLiteral("A"));
        ContratoDe(ana, QStringLiteral("B"));
        ContratoDe(ana, QStringLiteral("D"), {{QStringLiteral("activo"), 0}});
        const int ajeno = ContratoDe(ana, QStringLiteral("Z"));
        EjecutarSQL(QStringLiteral("UPDATE Alquileres SET idEmpresa = :e WHERE idAlquiler = :a"),
                    {{QStringLiteral("e"), OtraEmpresa()}, {QStringLiteral("a"), ajeno}});
        const int beto = FixturaAlquiler::Persona(QStringLiteral("Beto"));
        ContratoDe(beto, QStringLiteral("E"));
        // An owner whose only contract is of another company is not listed.
        const int carla = FixturaAlquiler::Persona(QStringLiteral("Carla"));
        const int deCarla = ContratoDe(carla, QStringLiteral("F"));
        // The highest id is the company OtraEmpresa inserted a few lines above, so no second one
        // is needed.
        EjecutarSQL(QStringLiteral("UPDATE Alquileres SET idEmpresa = (SELECT MAX(idEmpresa) FROM Empresa) WHERE idAlquiler = :a"),
                    {{QStringLiteral("a"), deCarla}});
        QStringList r;
        for (const IPP::TFila &f : IPP::Listar(soloActivos, busqueda)) r << f.nombre + u'|' + f.listaInquilinos;
        QCOMPARE(r, filas);
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstInformesPropietarios)
#include "tst_informes_propietarios.moc"
