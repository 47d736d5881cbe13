// Fee invoices to owners: which owner payments a new invoice offers (each
// once, never one already billed or paid out only by cancelled contracts),
// the number proposed and taken again under two users, the refusal of a
// used number with nothing written, the delete that makes the payments
// billable again, and the list with its totals.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "Carrera.h"
#include "../collections/FixturaCobranzas.h"
#include "base/Error.h"
#include "collections/rules/PagosAlquiler.h"
#include "db/PlantillaSQL.h"
#include "owners/rules/FacturacionPropietarios.h"
#include "owners/rules/TotalesInforme.h"
#include "session/Globales.h"
#include <QTest>

using namespace FixturaCobranzas;
namespace FP = FacturacionPropietarios;

namespace {
// Reads the stored row each time, so after ContratoDe has moved a contract this gives its new
// property.
int InmuebleDe(int alquiler)
{
    return Escalar(QStringLiteral("SELECT idInmueble FROM Alquileres WHERE idAlquiler = :a"), {{QStringLiteral("a"), alquiler}}).toInt();
}
// The owner belongs to the property, so changing a property's owner changes the answer for every
// contract on it.
int PropietarioDe(int alquiler)
{
    return Escalar(QStringLiteral("SELECT I.idPropietario FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                  "WHERE A.idAlquiler = :a"), {{QStringLiteral("a"), alquiler}}).toInt();
}

// A contract of the owner on a property (a new one of the owner unless given).
int ContratoDe(int propietario, int inmueble = 0, const QVariantMap &cambios = {})
{
    const int a = FixturaAlquiler::Contrato(cambios);
    // With a property given, only the contract is moved: propietario is not used, and the owner is
    // whoever that property already has. With 0, the property the fixture created for the contract
    // is handed to propietario instead.
    if (inmueble) EjecutarSQL(QStringLiteral("UPDATE Alquileres SET idInmueble = :i WHERE idAlquiler = :a"),
                              {{QStringLiteral("i"), inmueble}, {QStringLiteral("a"), a}});
    else EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idPropietario = :p WHERE idInmueble = :i"),
                     {{QStringLiteral("p"), propietario}, {QStringLiteral("i"), InmuebleDe(a)}});
    return a;
}

// An owner payment with its fees, paying out one tenant payment of each contract given.
int PagoAPropietario(int propietario, const QString &honorarios, const QList<int> &alquileres, const QDate &fecha = QDate(2024, 3, 5),
                     int moneda = 1)
{
    // honorariosInmo is the amount an invoice bills, while the total of 1000 is fixed and plays no
    // part in the expected figures. The returned id is needed below to tie the tenant payments to
    // this owner payment.
    const int id = Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idPropietario, idMoneda, honorariosInmo, total, "
                                           "numRecibo, mesPagado, anioPagado, idEmpresa) VALUES (:f, :p, :m, :h, 1000, '0001-00000001', 2, 2024, 1) "
                                           "RETURNING idPago"),
                            {{QStringLiteral("f"), fecha}, {QStringLiteral("p"), propietario}, {QStringLiteral("m"), moneda},
                             {QStringLiteral("h"), honorarios}});
    // One tenant payment is made for each entry, so a repeated contract counts twice: {a, a} gives
    // two tenant payments under one owner payment. They are in currency 1 even when the owner
    // payment is in another, so the currency case differs in the owner payment alone.
    for (const int a : alquileres)
        Pago(a, {{QStringLiteral("fecha"), QDate(2024, 3, 1)}, {QStringLiteral("idPagoApropietario"), id}, {QStringLiteral("idMoneda"), 1}});
    return id;
}

// Keeps the order and any repeated id, so comparing the result with a list also checks sorting and
// duplicates.
QList<int> Ids(const QList<FP::TReciboFacturable> &r)
{
    QList<int> ids;
    for (const auto &f : r) ids << f.idPago;
    return ids;
}

// numero is the number to save and propuesto the one that was offered. When they are equal the
// user kept the proposal, and the save may take the next number if it is gone; when they differ
// the number was typed, and it is either kept or refused.
FP::TNuevaFactura Nueva(int propietario, int inmueble, const QList<int> &pagos, int numero, int propuesto)
{
    FP::TNuevaFactura f;
    f.fecha = QDate(2024, 3, 20);
    f.idPropietario = propietario;
    f.idInmueble = inmueble;
    f.idMoneda = 1;
    f.nroSucursal = 1;
    f.nroComprobante = numero;
    f.numeroPropuesto = propuesto;
    f.pagos = pagos;
    return f;
}

// Reads the number actually stored, which can differ from the one asked for when a proposal was
// already taken.
int NumeroDe(int idFactura)
{
    return Escalar(QStringLiteral("SELECT nroComprobante FROM FacturasPropietariosEnc WHERE idFactura = :f"),
                   {{QStringLiteral("f"), idFactura}}).toInt();
}
}

// Each test that writes opens its own TBaseDePrueba, so proposed numbers start at 1 and the table
// counts cover only the rows of that test.
class TstFacturacionPropietarios : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Matches the idEmpresa 1 that PagoAPropietario writes. The FP calls receive no company as
        // an argument.
        Sesion::UsuarioActual.idEmpresa = 1;
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    }

    // What a new invoice of the owner, the property and pesos up to
    // 31/03/2024 offers.
    void recibosAFacturar_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("ofrecido");
        // Both tenant payments lead to the same owner payment. Listed once per tenant payment, it
        // would be billed at 300.50 and not at 150.25.
        QTest::newRow("two tenant payments of the property: once") << "dos pagos" << true;
        QTest::newRow("already invoiced") << "facturado" << false;
        QTest::newRow("only a cancelled contract on the property") << "cancelado" << false;
        // One current contract among those paid out is enough for the payment to be offered.
        QTest::newRow("a cancelled and a current contract") << "cancelado y vigente" << true;
        QTest::newRow("dated after the limit") << "posterior" << false;
        QTest::newRow("another currency") << "moneda" << false;
        QTest::newRow("another property of the owner") << "otro inmueble" << false;
    }
    void recibosAFacturar()
    {
        QFETCH(QString, caso);
        QFETCH(bool, ofrecido);
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato();
        const int prop = PropietarioDe(a), inm = InmuebleDe(a);
        int pago = 0;
        if (caso == u"dos pagos") {
            pago = PagoAPropietario(prop, QStringLiteral("150.25"), {a, a});
        } else if (caso == u"facturado") {
            pago = PagoAPropietario(prop, QStringLiteral("150.25"), {a});
            // Saving an invoice is what marks the payment as billed, so the case goes through the
            // real save and not through an UPDATE.
            FP::Guardar(Nueva(prop, inm, {pago}, 1, 1));
        } else if (caso == u"cancelado" || caso == u"cancelado y vigente") {
            // The cancelled contract is put on the same property as the current one. The property
            // filter therefore lets both through, and only the cancellation can decide the result.
            const int c = ContratoDe(prop, inm, {{QStringLiteral("cancelado"), 1}});
            pago = PagoAPropietario(prop, QStringLiteral("150.25"), caso == u"cancelado" ? QList<int>{c} : QList<int>{c, a});
        } else if (caso == u"posterior") {
            // One day after the limit of 31/03/2024 used in the query below.
            pago = PagoAPropietario(prop, QStringLiteral("150.25"), {a}, QDate(2024, 4, 1));
        } else if (caso == u"moneda") {
            pago = PagoAPropietario(prop, QStringLiteral("150.25"), {a}, QDate(2024, 3, 5), 2);
        } else {
            // The new contract brings a second property of the same owner, while the query asks
            // for the first. Any caso not matched above also ends here, so a new data row needs
            // its own branch.
            pago = PagoAPropietario(prop, QStringLiteral("150.25"), {ContratoDe(prop)});
        }
        const auto recibos = FP::RecibosAFacturar(prop, inm, 1, QDate(2024, 3, 31));
        // The ids show that the right payment is offered and only once; the total below shows that
        // its fee is not multiplied either.
        QCOMPARE(Ids(recibos), ofrecido ? QList<int>{pago} : QList<int>{});
        QCOMPARE(FP::TotalAFacturar(recibos), ofrecido ? Currency::Parse(QStringLiteral("150.25")) : Currency());
    }

    // A save bills the listed payments once; the delete (the one fee-invoice
    // delete of the payments side) makes them billable again.
    void guardarYEliminar()
    {
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato();
        const int prop = PropietarioDe(a), inm = InmuebleDe(a);
        // p1 pays out two tenant payments and p2 one, with dates in the order the lists are
        // expected to follow.
        const int p1 = PagoAPropietario(prop, QStringLiteral("100"), {a, a}, QDate(2024, 3, 2));
        const int p2 = PagoAPropietario(prop, QStringLiteral("20.5"), {a}, QDate(2024, 3, 4));
        const int propuesto = FP::NumeroPropuesto();
        // With no invoice saved yet, numbering starts at 1.
        QCOMPARE(propuesto, 1);
        const auto recibos = FP::RecibosAFacturar(prop, inm, 1, QDate(2024, 3, 31));
        const int id = FP::Guardar(Nueva(prop, inm, Ids(recibos), propuesto, propuesto));
        QVERIFY(FP::RecibosAFacturar(prop, inm, 1, QDate(2024, 3, 31)).isEmpty());
        const FP::TFacturaGuardada f = FP::Leer(id);
        // 100 + 20.5 = 120.5. The fee of p1 enters once although two tenant payments hang from it.
        QCOMPARE(f.total, Currency::Parse(QStringLiteral("120.5")));
        QCOMPARE(f.comprobante, QStringLiteral("0001-00000001"));
        QCOMPARE(f.fecha, QDate(2024, 3, 20));
        QCOMPARE(Ids(FP::RecibosFacturados(id)), (QList<int>{p1, p2}));
        // One detail row per owner payment: two here, not the three tenant payments.
        QCOMPARE(Contar(QStringLiteral("FacturasPropietariosDet")), 2);
        QCOMPARE(FP::NumeroPropuesto(), 2);

        // The header and its details must both go, and the owner payments must stay but lose their
        // link to the invoice. Otherwise the last check would not find them on offer again.
        PagosAlquiler::EliminarFacturacion(id);
        QCOMPARE(Contar(QStringLiteral("FacturasPropietariosEnc")), 0);
        QCOMPARE(Contar(QStringLiteral("FacturasPropietariosDet")), 0);
        QCOMPARE(Ids(FP::RecibosAFacturar(prop, inm, 1, QDate(2024, 3, 31))), (QList<int>{p1, p2}));
    }

    // A typed number already used is refused before anything is written;
    // a typed free number is kept as typed.
    void numeroUsado_data()
    {
        QTest::addColumn<int>("sucursal");
        QTest::addColumn<bool>("rechazado");
        // A number is taken only within its branch: 27 in branch 1 blocks another 27 there and
        // leaves 27 free in branch 2.
        QTest::newRow("same branch and number") << 1 << true;
        QTest::newRow("same number, another branch") << 2 << false;
    }
    void numeroUsado()
    {
        QFETCH(int, sucursal);
        QFETCH(bool, rechazado);
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato();
        const int prop = PropietarioDe(a), inm = InmuebleDe(a);
        // Typed 27 against a proposal of 1, so the number is kept as typed.
        FP::Guardar(Nueva(prop, inm, {PagoAPropietario(prop, QStringLiteral("10"), {a})}, 27, 1));
        const int otro = PagoAPropietario(prop, QStringLiteral("10"), {a});
        FP::TNuevaFactura f = Nueva(prop, inm, {otro}, 27, FP::NumeroPropuesto());
        f.nroSucursal = sucursal;
        // Validar reports the repeated number as a line of text, which lets a caller show it
        // before trying to save.
        QCOMPARE(FP::Validar(f).contains(FP::NumeroRepetido), rechazado);
        if (rechazado) {
            // Guardar has to refuse the number by itself, whether or not the caller has run
            // Validar. QFAIL is reached only if nothing was thrown.
            try {
                FP::Guardar(f);
                QFAIL("a used number was saved");
            } catch (const EZupel &e) {
                QCOMPARE(e.Mensaje(), FP::NumeroRepetido);
            }
            // These counts belong to the first invoice: one header, one detail row and one linked
            // payment. A second of any of them would mean that the refused save left something
            // behind.
            QCOMPARE(Contar(QStringLiteral("FacturasPropietariosEnc")), 1);
            QCOMPARE(Contar(QStringLiteral("FacturasPropietariosDet")), 1);
            QCOMPARE(Contar(QStringLiteral("PagosAlquilerPropEnc"), QStringLiteral("idFacturacion IS NOT NULL")), 1);
        } else {
            QCOMPARE(NumeroDe(FP::Guardar(f)), 27);
        }
    }

    // The rest of the validation lines.
    void validar_data()
    {
        QTest::addColumn<bool>("propietario");
        QTest::addColumn<bool>("inmueble");
        QTest::addColumn<bool>("recibos");
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("complete") << true << true << true << QStringList{};
        QTest::newRow("no owner") << false << true << true << QStringList{FP::FaltaPropietario};
        QTest::newRow("no property") << true << false << true << QStringList{FP::FaltaInmueble};
        QTest::newRow("no receipts") << true << true << false << QStringList{FP::SinRecibos};
    }
    void validar()
    {
        QFETCH(bool, propietario);
        QFETCH(bool, inmueble);
        QFETCH(bool, recibos);
        QFETCH(QStringList, lineas);
        TBaseDePrueba base;
        // 5, 7 and 3 are arbitrary ids for which the test creates no rows: what is checked is that
        // a value was given. A 0 or an empty list stands for the missing one, and each case lacks
        // a single thing so that exactly one line is expected.
        const FP::TNuevaFactura f = Nueva(propietario ? 5 : 0, inmueble ? 7 : 0, recibos ? QList<int>{3} : QList<int>{}, 1, 1);
        QCOMPARE(FP::Validar(f), lineas);
    }

    // An owner payment billed by someone else after it was listed undoes
    // the whole invoice.
    void reciboYaFacturado()
    {
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato();
        const int prop = PropietarioDe(a), inm = InmuebleDe(a);
        const int p1 = PagoAPropietario(prop, QStringLiteral("10"), {a});
        const int p2 = PagoAPropietario(prop, QStringLiteral("10"), {a});
        // Bills p2 first, so the next invoice mixes a free payment with one already taken.
        FP::Guardar(Nueva(prop, inm, {p2}, 1, 1));
        // The free payment comes before the billed one in the list, so the check also covers a
        // save that has linked p1 by the time it fails on p2.
        QVERIFY_THROWS_EXCEPTION(EZupel, FP::Guardar(Nueva(prop, inm, {p1, p2}, 2, 2)));
        QCOMPARE(Contar(QStringLiteral("FacturasPropietariosEnc")), 1);
        // The payment left without an invoice is p1: its link must have been undone along with the
        // header.
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerPropEnc"), QStringLiteral("idFacturacion IS NULL")), 1);
    }

    // Two users keep the proposed number 1 and save at once: 1 and 2.
    void numeroBajoDosUsuarios()
    {
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato();
        const int prop = PropietarioDe(a), inm = InmuebleDe(a);
        const int p1 = PagoAPropietario(prop, QStringLiteral("10"), {a});
        const int p2 = PagoAPropietario(prop, QStringLiteral("10"), {a});
        // Read once and given to both saves, so the two users start from the same number and are
        // bound to collide.
        const int propuesto = FP::NumeroPropuesto();
        int f1 = 0, f2 = 0;
        // Each save writes its own variable. A failure in either comes back as text and not as an
        // exception, so it has to be checked before the ids are used.
        const QString error = Carrera::SegundoUsuario([&] { f1 = FP::Guardar(Nueva(prop, inm, {p1}, propuesto, propuesto)); },
                                                      [&] { f2 = FP::Guardar(Nueva(prop, inm, {p2}, propuesto, propuesto)); });
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The first save keeps the proposed 1. The second finds it taken and must move on to 2
        // without an error, because its user had not typed a number.
        QCOMPARE(NumeroDe(f1), 1);
        QCOMPARE(NumeroDe(f2), 2);
    }

    // The list of a range: its rows (the company's, within the dates), the
    // number text and the totals strip.
    void lista_data()
    {
        QTest::addColumn<QStringList>("totales");
        QTest::addColumn<QStringList>("esperado"); // total, count, average
        // With no rows the average must come out as 0,00 and not as a division by zero.
        QTest::newRow("empty range") << QStringList{} << QStringList{"0,00", "0", "0,00"};
        // 300.01 / 3 = 100.00333, shown with two decimals as 100,00.
        QTest::newRow("100,0033 average") << QStringList{"100", "100", "100.01"} << QStringList{"300,01", "3", "100,00"};
        QTest::newRow("one") << QStringList{"1234.5"} << QStringList{"1.234,50", "1", "1.234,50"};
    }
    void lista()
    {
        QFETCH(QStringList, totales);
        QFETCH(QStringList, esperado);
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato();
        const int prop = PropietarioDe(a), inm = InmuebleDe(a);
        int numero = 26;
        // Each total becomes an owner payment and an invoice of its own, numbered from 27 up:
        // three totals give 27, 28 and 29. The proposal of 0 matches none of them, so they count
        // as typed numbers.
        for (const QString &t : totales) FP::Guardar(Nueva(prop, inm, {PagoAPropietario(prop, t, {a})}, ++numero, 0));
        // Outside the range: not listed.
        FP::TNuevaFactura fuera = Nueva(prop, inm, {PagoAPropietario(prop, QStringLiteral("999"), {a})}, 500, 0);
        // One day past the end of the range. If it slipped in, its 999 would alter the totals and
        // its number 500 would head the list.
        fuera.fecha = QDate(2024, 4, 1);
        FP::Guardar(fuera);
        TPlantillaSQL p;
        p.SetSQL(FP::SQLLista());
        const QVariantMap v = FP::ParametrosLista(QDate(2024, 3, 1), QDate(2024, 3, 31));
        // The range reaches the query as named parameters, and they must all be set before the
        // template is used for the totals or for the rows.
        for (auto it = v.begin(); it != v.end(); ++it) p.SetParametro(it.key(), it.value());
        // The totals are worked out over the same list query, on its Total column, so they cover
        // the rows the list shows.
        const TotalesInforme::TTextos t = TotalesInforme::Textos(TotalesInforme::Sobre(p, QStringLiteral("Total")));
        QCOMPARE((QStringList{t.total, t.cantidad, t.promedio}), esperado);
        if (!totales.isEmpty()) {
            // Newest number first: the last one saved, branch 1.
            QSqlQuery q(base.Db());
            // The same template, with the same parameters, now fetches the rows themselves.
            p.Preparar(q, p.TextoFiltrado());
            QVERIFY(q.exec() && q.next());
            // The number is padded with zeros to eight digits: with three totals, 26 + 3 = 29
            // gives 0001-00000029.
            QCOMPARE(q.value(QStringLiteral("Comprobante")).toString(), QStringLiteral("0001-%1").arg(26 + totales.size(), 8, 10, QChar(u'0')));
        }
    }

    // The voucher text joins the branch in four digits and the number in eight. Here 27 is typed
    // while 1 was proposed, so the first invoice need not be number 1.
    void comprobanteDelPrimero()
    {
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato();
        const int prop = PropietarioDe(a), inm = InmuebleDe(a);
        QCOMPARE(FP::Leer(FP::Guardar(Nueva(prop, inm, {PagoAPropietario(prop, QStringLiteral("1"), {a})}, 27, 1))).comprobante,
                 QStringLiteral("0001-00000027"));
    }

    // Only an https address with a host opens the tax authority's site.
    void urlAfip_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("valida");
        QTest::newRow("https") << "https://auth.afip.gob.ar/contribuyente_/login.xhtml" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("http") << "http://auth.afip.gob.ar/" << false;
        QTest::newRow("a file") << "file:///etc/passwd" << false;
        // The scheme is right but there is no host, so a check of the scheme alone would accept
        // it.
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("a script") << "javascript:alert(1)" << false;
    }
    void urlAfip()
    {
        QFETCH(QString, url);
        QFETCH(bool, valida);
        // Only the validation is called: the test opens no browser and needs no network.
        QCOMPARE(FP::UrlAfipValida(url), valida);
    }
};

// As the class is declared in this .cpp with Q_OBJECT, the moc output must be included after its
// definition.
HALVORIN_PRUEBA_SIN_VENTANAS(TstFacturacionPropietarios)
#include "tst_facturacion_propietarios.moc"
