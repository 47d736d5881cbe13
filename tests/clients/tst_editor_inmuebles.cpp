// The property editor's rules without windows: the amounts of an operation,
// the fixed-expense boxes, the property codes (counter, width, two writers),
// the checks of the accept, what requests are matched on, and the save of a
// property with all its child rows in one transaction, whole or not at all.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FilasDePrueba.h"
#include "FixturaInmuebles.h"
#include "FixturaPersonas.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/FilasEnCache.h"
#include "db/Registro.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include "clients/rules/AtributoDinamicoDeInmueble.h"
#include "clients/rules/GastoFijoDeInmuebleABM.h"
#include "clients/rules/InmuebleABM.h"
#include "clients/rules/MDInmuebles.h"
#include "clients/rules/OperacionInmuebleABM.h"
#include <QSqlQuery>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

using FixturaInmuebles::Columna;
using GastoFijoDeInmuebleABM::TCajas;
using OperacionInmuebleABM::TControles;

namespace {
// Amounts are written as text with a decimal point and parsed, so a row such as 0.3333 doesn't
// pass through a double first.
Currency C(const char *t) { return Currency::Parse(QString::fromLatin1(t)); }

// A new property of type "Casa" ready to save: owner, address, location.
void PrepararAlta(TDM_Inmuebles &dm, const QString &direccion = QStringLiteral("Belgrano 55"))
{
    // The new row is started before the reference to qInmueble is taken and its columns are set.
    // The caller needs a TBaseDePrueba alive, since the code preview reads the type's counter from
    // the database.
    dm.NuevoInmueble();
    TRegistro &r = *dm.qInmueble;
    r.SetValor(QStringLiteral("idTipoInmueble"), 1);
    // This code is a preview taken from the counter without reserving it. Two modules prepared one
    // after the other both get "CA1"; the insert in Guardar settles the final one.
    r.SetValor(QStringLiteral("codigo"), TDM_Inmuebles::SiguienteCodigo(1));
    r.SetValor(QStringLiteral("idPais"), 1);
    r.SetValor(QStringLiteral("idProvincia"), 1);
    r.SetValor(QStringLiteral("idLocalidad"), 1);
    r.SetValor(QStringLiteral("direccion"), direccion);
    r.SetValor(QStringLiteral("idPropietario"), Fixtura::Persona(QStringLiteral("Dueño")));
}

// Builds a pending row for qOperaciones with currency and company fixed at 1. In topeFacturable a
// "0" means no cap, so the invoiced amount is taken on the price, while "-1" leaves the operation
// without an invoiced amount.
QVariantMap Operacion(int idOperacion, const char *precio, const char *porc, const char *tope, const char *facturable)
{
    return {{QStringLiteral("idOperacion"), idOperacion},  {QStringLiteral("idMoneda"), 1},
            {QStringLiteral("precio"), C(precio).ToVariant()}, {QStringLiteral("porcComisionInmo"), C(porc).ToVariant()},
            {QStringLiteral("topeFacturable"), C(tope).ToVariant()},
            {QStringLiteral("porcComisionFacturable"), C(facturable).ToVariant()}, {QStringLiteral("idEmpresa"), 1}};
}

// Counts the child rows stored for one property. The table name is pasted in with arg because a
// placeholder can't stand for a table; the key is still bound. This also lets a test count in a
// table it has renamed.
int Filas(const QString &tabla, int idInmueble)
{
    return Columna(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idInmueble = :id").arg(tabla), idInmueble).toInt();
}

// Inserts a dynamic attribute under the fixed key 900 and returns that key. It is called once per
// test database, before the TAtributoDinamico that refers to it is built.
int Atributo()
{
    EjecutarSQL(QStringLiteral("INSERT INTO AtributosDinamicos (idAtributoDinamico, descAtributo, idTipoAtributo) VALUES (900, 'Vista', 1)"));
    return 900;
}
}

// The pure rule tests run without a database. Those that need one create their own TBaseDePrueba,
// so rows and counters start afresh in each data row. ParametrosEmpresa is global and outlives a
// test: whoever turns verAtributosDinamicos on also turns it off.
class TstEditorInmuebles : public QObject {
    Q_OBJECT

private slots:
    // The percentage is applied to the price when the cap is 0, and to the lower of price and cap
    // when the cap is positive. With price 1000, cap 800 and 5 % the result is 40; with price 700
    // under the same cap it is 35.
    void montoAFacturar_data()
    {
        QTest::addColumn<Currency>("precio");
        QTest::addColumn<Currency>("tope");
        QTest::addColumn<Currency>("porc");
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("sin tope: sobre el precio") << C("1000") << C("0") << C("5") << QVariant(C("50").ToVariant());
        QTest::newRow("tope igual al precio: sobre el tope") << C("800") << C("800") << C("5") << QVariant(C("40").ToVariant());
        QTest::newRow("precio sobre el tope") << C("1000") << C("800") << C("5") << QVariant(C("40").ToVariant());
        QTest::newRow("precio bajo el tope") << C("700") << C("800") << C("5") << QVariant(C("35").ToVariant());
        // A negative cap gives a null variant, which is not the same as an amount of zero: the
        // list then has no amount to show.
        QTest::newRow("tope negativo: ninguno") << C("1000") << C("-1") << C("5") << QVariant();
        // 5 % of 1010 is 50.5, and the result is a whole amount, so the half goes up to 51.
        QTest::newRow("medio redondea hacia arriba") << C("1010") << C("0") << C("5") << QVariant(C("51").ToVariant());
    }
    // The comparison is between variants rather than amounts, so a null result can't pass for a
    // zero.
    void montoAFacturar()
    {
        QFETCH(Currency, precio);
        QFETCH(Currency, tope);
        QFETCH(Currency, porc);
        QFETCH(QVariant, esperado);
        QCOMPARE(MDInmuebles::MontoAFacturar(precio, tope, porc), esperado);
    }

    // The dialog's amounts as the user types, and the terms it hands back.
    void operacion_data()
    {
        // aplicaTope and comisionFacturable are given by the row instead of being worked out from
        // idOperacion. The operation number still matters: 2 and 9 behave as sales and take the
        // seller's percentage, 1 and 8 take the commission percentage.
        QTest::addColumn<int>("idOperacion");
        QTest::addColumn<Currency>("precio");
        QTest::addColumn<Currency>("tope");
        QTest::addColumn<bool>("aplicaTope");
        QTest::addColumn<bool>("comisionFacturable");
        QTest::addColumn<Currency>("montoAFacturar");
        QTest::addColumn<Currency>("porcInmo");
        QTest::addColumn<Currency>("porcFacturable");
        QTest::addColumn<Currency>("topeGuardado");
        // commission 3 %, invoiced 5 %, seller 4 %
        QTest::newRow("alquiler con tope aplicado") << 1 << C("1000") << C("800") << true << true << C("40") << C("3") << C("5") << C("800");
        QTest::newRow("precio igual al tope") << 1 << C("800") << C("800") << true << true << C("40") << C("3") << C("5") << C("800");
        QTest::newRow("tope cero") << 1 << C("1000") << C("0") << true << true << C("50") << C("3") << C("5") << C("0");
        // With the cap switched off, the 800 left in the box is ignored: 5 % of 1000 gives 50, and
        // the stored cap becomes 0 so that the unused value isn't kept.
        QTest::newRow("tipo sin tope guarda cero") << 1 << C("1000") << C("800") << false << true << C("50") << C("3") << C("5") << C("0");
        // Without invoiceable commission the invoiced percentage handed back falls to the
        // commission's 3, yet the amount shown is still 50. Calcular isn't told about
        // comisionFacturable and keeps using the 5 typed in the box.
        QTest::newRow("sin comisión facturable") << 8 << C("1000") << C("0") << true << false << C("50") << C("3") << C("3") << C("0");
        // A sale hands back the seller's 4 in both percentages, replacing the 3 and the 5, while
        // the amount to invoice is still worked out with 5 %.
        QTest::newRow("venta: el % del vendedor") << 2 << C("1000") << C("0") << false << true << C("50") << C("4") << C("4") << C("0");
        QTest::newRow("venta sin comisión facturable") << 9 << C("1000") << C("0") << false << false << C("50") << C("4") << C("4") << C("0");
    }
    void operacion()
    {
        QFETCH(int, idOperacion);
        QFETCH(Currency, precio);
        QFETCH(Currency, tope);
        QFETCH(bool, aplicaTope);
        QFETCH(bool, comisionFacturable);
        QFETCH(Currency, montoAFacturar);
        QFETCH(Currency, porcInmo);
        QFETCH(Currency, porcFacturable);
        QFETCH(Currency, topeGuardado);
        TControles c;
        c.idOperacion = idOperacion;
        c.idMoneda = 1;
        c.precio = precio;
        c.topeActual = tope;
        // The four percentages differ from one another (3, 5, 4 and 2), so a rule that reads the
        // wrong box gives a wrong number instead of passing by chance.
        c.porcComision = C("3");
        c.porcFacturable = C("5");
        c.porcVendedor = C("4");
        c.porcComprador = C("2");
        c.ajuste = C("10");
        const auto m = OperacionInmuebleABM::Calcular(c, aplicaTope);
        QCOMPARE(m.montoAFacturar, montoAFacturar);
        // The commission shown uses the 3 % box in the sale rows too, although those store 4. For
        // a price of 1000 it is 30, the adjustment of 10 makes the total 40, and the buyer's share
        // is 20.
        QCOMPARE(m.montoComision, Currency::Porcentaje(precio, C("3")));
        QCOMPARE(m.totalComision, m.montoComision + C("10"));
        QCOMPARE(m.montoComprador, Currency::Porcentaje(precio, C("2")));
        const auto t = OperacionInmuebleABM::Terminos(c, aplicaTope, comisionFacturable);
        QCOMPARE(t.porcComisionInmo, porcInmo);
        QCOMPARE(t.porcComisionFacturable, porcFacturable);
        QCOMPARE(t.topeFacturable, topeGuardado);
        // The buyer's percentage comes back as typed, whatever the operation, the cap or the
        // invoicing.
        QCOMPARE(t.porcComComprador, C("2"));
    }

    // The reverse of applying a percentage: amount divided by price, times 100, kept to four
    // decimals, so 1 out of 300 gives 0.3333. A price of zero can't be divided by, so the function
    // reports false.
    void porcentajeDeMonto_data()
    {
        QTest::addColumn<Currency>("precio");
        QTest::addColumn<Currency>("monto");
        QTest::addColumn<bool>("calculado");
        QTest::addColumn<Currency>("porcentaje");
        QTest::newRow("50 de 1000") << C("1000") << C("50") << true << C("5");
        QTest::newRow("un tercio") << C("300") << C("1") << true << C("0.3333");
        QTest::newRow("sin precio") << C("0") << C("50") << false << C("7");
    }
    void porcentajeDeMonto()
    {
        QFETCH(Currency, precio);
        QFETCH(Currency, monto);
        QFETCH(bool, calculado);
        QFETCH(Currency, porcentaje);
        // Starts at 7, a value neither calculated row expects. With no price it must still be 7
        // afterwards, which shows that the percentage already in the box isn't overwritten.
        Currency p = C("7");
        QCOMPARE(OperacionInmuebleABM::PorcentajeDeMonto(precio, monto, p), calculado);
        QCOMPARE(p, porcentaje);
    }

    // The expected lines are compared in order, as the user reads them. An operation or currency
    // of -1 means nothing is selected, and a price of 0 counts as missing.
    void validarOperacion_data()
    {
        QTest::addColumn<int>("idOperacion");
        QTest::addColumn<Currency>("precio");
        QTest::addColumn<int>("idMoneda");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("yaAgregada");
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("completa") << 1 << C("100") << 1 << "A" << false << QStringList();
        QTest::newRow("repetida en alta") << 1 << C("100") << 1 << "A" << true
                                          << QStringList{"- La operacion ya fue agregada, no puede repetirse."};
        // The repeated check belongs to mode "A". When modifying, a true yaAgregada adds no line.
        QTest::newRow("repetida al modificar no se controla") << 1 << C("100") << 1 << "M" << true << QStringList();
        // yaAgregada is true here as well, but with no operation selected the missing operation is
        // reported and the repetition is not, so three lines come out rather than four.
        QTest::newRow("todo falta") << -1 << C("0") << -1 << "A" << true
                                    << QStringList{"- Falta seleccionar la Operación.", "- Falta indicar el Precio de la operación.",
                                                   "- Falta seleccionar la Moneda."};
    }
    void validarOperacion()
    {
        QFETCH(int, idOperacion);
        QFETCH(Currency, precio);
        QFETCH(int, idMoneda);
        QFETCH(QString, modo);
        QFETCH(bool, yaAgregada);
        QFETCH(QStringList, lineas);
        TControles c;
        c.idOperacion = idOperacion;
        c.precio = precio;
        c.idMoneda = idMoneda;
        // The mode travels through the table as text, and the rule takes its first character.
        QCOMPARE(OperacionInmuebleABM::Validar(c, modo.at(0), yaAgregada), lineas);
    }

    // Box states of the fixed-expense dialog to the stored flags:
    // entrega, traslada, incluye.
    void cajasGasto_data()
    {
        // trasladar rules the other three boxes. While it is off they are ignored even if ticked,
        // so the first row, with all three on, still stores three false flags.
        QTest::addColumn<bool>("trasladar");
        QTest::addColumn<bool>("pagado");
        QTest::addColumn<bool>("monto");
        QTest::addColumn<bool>("comision");
        QTest::addColumn<QList<bool>>("flags");
        QTest::newRow("sin trasladar: todo falso") << false << true << true << true << QList<bool>{false, false, false};
        QTest::newRow("pagado al propietario") << true << true << false << false << QList<bool>{true, false, false};
        QTest::newRow("trasladar monto y comisión") << true << false << true << true << QList<bool>{false, true, true};
    }
    void cajasGasto()
    {
        QFETCH(bool, trasladar);
        QFETCH(bool, pagado);
        QFETCH(bool, monto);
        QFETCH(bool, comision);
        QFETCH(QList<bool>, flags);
        // The boxes are set directly, without calling the change handlers, so Registro has to cope
        // with combinations the handlers might not leave behind, such as ticks under an unticked
        // trasladar.
        TCajas c = GastoFijoDeInmuebleABM::Nuevo();
        c.idGastoFijoGenerico = 1;
        c.trasladar = trasladar;
        c.pagado = pagado;
        c.trasladarMonto = monto;
        c.incluirEnComision = comision;
        const TGastoFijoDeInmueble g = GastoFijoDeInmuebleABM::Registro(c);
        QCOMPARE((QList<bool>{g.entregaPagoAlProp, g.trasladaMontoAFactura, g.incluirEnComision}), flags);
        // Nothing here touches the months, so this checks that a new expense starts with all of
        // them on and that Registro carries them over.
        QVERIFY(std::all_of(g.meses.begin(), g.meses.end(), [](bool m) { return m; }));
    }

    // The boxes follow each other; a paid expense survives an amount-only edit.
    void interaccionCajasGasto()
    {
        // A stored expense paid to the owner that also has incluirEnComision set and a single
        // month on. These are the values an edit of the amount could lose on the way through the
        // boxes.
        TGastoFijoDeInmueble pagado;
        pagado.idGastoFijoGenerico = 2;
        pagado.entregaPagoAlProp = true;
        pagado.incluirEnComision = true;
        pagado.meses[2] = true;
        // Desde rebuilds box states the record doesn't hold as such: entregaPagoAlProp alone is
        // enough to tick trasladar and show its group, while the box for passing on the amount is
        // hidden and off.
        TCajas c = GastoFijoDeInmuebleABM::Desde(pagado);
        QVERIFY(c.trasladar && c.GrupoVisible());
        QVERIFY(!c.trasladarMontoVisible && !c.trasladarMonto);
        c.monto = C("150");
        // The expected record is a copy of the original with the amount changed, so the comparison
        // covers the flags and months that weren't edited too.
        TGastoFijoDeInmueble esperado = pagado;
        esperado.monto = C("150");
        QCOMPARE(GastoFijoDeInmuebleABM::Registro(c), esperado);

        // The field is changed first and the handler called afterwards, because the handler works
        // from the new state. Unticking pagado must both show the transfer box and tick it, so the
        // expense isn't left with neither choice made.
        c.pagado = false;
        GastoFijoDeInmuebleABM::PagadoCambiado(c);
        QVERIFY(c.trasladarMontoVisible && c.trasladarMonto);
        TCajas n = GastoFijoDeInmuebleABM::Nuevo();
        n.trasladar = true;
        // On a new expense, ticking trasladar picks passing on the amount as the starting choice.
        GastoFijoDeInmuebleABM::TrasladarCambiado(n);
        QVERIFY(n.trasladarMonto);
    }

    // Groups 1 to 4 have a page of their own. A null group, a 0 and an unknown number such as 7
    // fall back to the general details page, so a type without a usable group can still be edited.
    void paginaDeGrupo_data()
    {
        QTest::addColumn<QVariant>("grupo");
        QTest::addColumn<int>("pagina");
        QTest::newRow("nulo") << QVariant() << int(MDInmuebles::TPaginaDetalle::Detalles);
        QTest::newRow("cero") << QVariant(0) << int(MDInmuebles::TPaginaDetalle::Detalles);
        QTest::newRow("1 C- Q - L") << QVariant(1) << int(MDInmuebles::TPaginaDetalle::CQL);
        QTest::newRow("2 Deptos") << QVariant(2) << int(MDInmuebles::TPaginaDetalle::Deptos);
        QTest::newRow("3 Terreno") << QVariant(3) << int(MDInmuebles::TPaginaDetalle::Terreno);
        QTest::newRow("4 Campo") << QVariant(4) << int(MDInmuebles::TPaginaDetalle::Campo);
        QTest::newRow("otro") << QVariant(7) << int(MDInmuebles::TPaginaDetalle::Detalles);
    }
    void paginaDeGrupo()
    {
        QFETCH(QVariant, grupo);
        QFETCH(int, pagina);
        QCOMPARE(int(MDInmuebles::PaginaDeGrupo(grupo)), pagina);
    }

    void linkNavegable_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("url");
        QTest::newRow("https") << "https://portal.com.ar/aviso/12" << "https://portal.com.ar/aviso/12";
        QTest::newRow("sin esquema") << "www.portal.com.ar/aviso" << "http://www.portal.com.ar/aviso";
        QTest::newRow("archivo local") << "file:///C:/Windows/System32/calc.exe" << "";
        QTest::newRow("ruta de programa") << "/usr/bin/xterm" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("vacío") << "  " << "";
    }
    void linkNavegable()
    {
        QFETCH(QString, link);
        QFETCH(QString, url);
        QString motivo;
        const QUrl u = InmuebleABM::LinkNavegable(link, motivo);
        // An invalid QUrl is turned into an empty text so that accepted and refused links share
        // one comparison.
        QCOMPARE(u.isValid() ? u.toString() : QString(), url);
        // The reason and the address exclude each other: a refused link, including a blank one,
        // must explain itself, and an accepted one must leave motivo empty.
        QCOMPARE(motivo.isEmpty(), !url.isEmpty());
    }

    // Rows of the accept, always in the same order.
    void validarInmueble_data()
    {
        // The row is a plain map, so a missing key stands for a column never filled in. The
        // complete row has no codigo and gives no lines: a missing code is not among the things
        // reported.
        QTest::addColumn<QVariantMap>("fila");
        QTest::addColumn<QStringList>("lineas");
        const QVariantMap completa = {{"idTipoInmueble", 1}, {"idPais", 1},       {"idProvincia", 1},
                                      {"idLocalidad", 1},    {"direccion", "X 1"}, {"idPropietario", 1}};
        QTest::newRow("completa") << completa << QStringList();
        // An address made of spaces counts as missing. The six lines must come in this order,
        // since the lists are compared as they are.
        QTest::newRow("vacía") << QVariantMap{{"direccion", "   "}}
                               << QStringList{"- Falta seleccionar el tipo de Inmueble.", "- Falta seleccionar el país del Inmueble.",
                                              "- Falta seleccionar la provincia del Inmueble.",
                                              "- Falta seleccionar la localidad del Inmueble.",
                                              "- Falta indicar la dirección del Inmueble. ( Datos Públicos )",
                                              "- Falta seleccionar el propietario del Inmueble. ( Datos Privados )"};
        QVariantMap repetido = completa;
        // Lower-case "ca1" must clash with the stored "CA1". The owner is removed as well, to show
        // that the line about the code comes after the missing fields.
        repetido.insert("codigo", "ca1");
        repetido.remove("idPropietario");
        QTest::newRow("código ya usado (archivado, otra mayúscula)")
            << repetido
            << QStringList{"- Falta seleccionar el propietario del Inmueble. ( Datos Privados )",
                           "- El código ca1 ya fue generado desde otra PC y no se puede repetir. Por favor cancele el alta del "
                           "inmueble y vuelva a ingresar."};
        QVariantMap largo = completa;
        // "CA12345" has seven characters, one more than the code allows, and isn't in use, so the
        // length line appears alone.
        largo.insert("codigo", "CA12345");
        QTest::newRow("código de más de seis caracteres")
            << largo << QStringList{"- El código de inmueble «CA12345» tiene más de 6 caracteres y no se puede guardar."};
    }
    void validarInmueble()
    {
        QFETCH(QVariantMap, fila);
        QFETCH(QStringList, lineas);
        TBaseDePrueba base;
        FixturaInmuebles::TDatos d;
        // The property that holds "CA1" is archived on purpose: an archived property keeps its
        // code, so a new one can't take it.
        d.archivado = 1;
        d.idEstado = 6;
        FixturaInmuebles::Inmueble(d); // "CA1"
        QCOMPARE(InmuebleABM::Validar(u'A', fila), lineas);
        // When modifying, neither the repeated code nor the long one is reported here; the other
        // lines are filtered out because they aren't the point. Guardar still refuses a long code
        // on its own, as codigoLargoNoSeGuarda checks.
        QCOMPARE(InmuebleABM::Validar(u'M', fila).filter(QStringLiteral("código")), QStringList());
    }

    // The requests are matched on what the editor holds: type and place,
    // the ticked features (the garage is the "cochera" box), the attribute
    // values only while attributes are in use, and nothing else narrowing.
    void criteriosSolicitudes_data()
    {
        // In localidadEsperada a -1 means any locality. The 0 of the first row is never compared,
        // because without a type there are no criteria and the test ends before that.
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<QVariant>("localidad");
        QTest::addColumn<QStringList>("tildadas");
        QTest::addColumn<bool>("conAtributos");
        QTest::addColumn<int>("localidadEsperada");
        QTest::addColumn<QStringList>("atributos");
        QTest::newRow("sin tipo: nada que buscar") << QVariant() << QVariant(1) << QStringList() << false << 0 << QStringList();
        QTest::newRow("tipo, localidad y características")
            << QVariant(1) << QVariant(1) << QStringList{"cocina", "cochera", "cloaca"} << false << 1 << QStringList();
        QTest::newRow("sin localidad: cualquiera") << QVariant(1) << QVariant() << QStringList() << false << -1 << QStringList();
        QTest::newRow("con atributos dinámicos")
            << QVariant(1) << QVariant(1) << QStringList{"agua"} << true << 1 << QStringList{"Al río"};
    }
    void criteriosSolicitudes()
    {
        QFETCH(QVariant, tipo);
        QFETCH(QVariant, localidad);
        QFETCH(QStringList, tildadas);
        QFETCH(bool, conAtributos);
        QFETCH(int, localidadEsperada);
        QFETCH(QStringList, atributos);
        TBaseDePrueba base;
        const int atributo = Atributo();
        TDM_Inmuebles dm;
        PrepararAlta(dm);
        TRegistro &r = *dm.qInmueble;
        // PrepararAlta already set type and locality to 1. They are overwritten with the row's
        // values, which may be null, to get the state of an editor where the user cleared them.
        r.SetValor(QStringLiteral("idTipoInmueble"), tipo);
        r.SetValor(QStringLiteral("idLocalidad"), localidad);
        // A neighbourhood is filled in so the later check that idBarrio is 0 means something: the
        // editor holds one and the search must not narrow by it.
        r.SetValor(QStringLiteral("idBarrio"), 1);
        for (const QString &c : tildadas) r.SetValor(c, 1);
        TAtributoDinamicoDeInmueble a;
        a.SetAtributoDinamico(TAtributoDinamico(atributo));
        a.valorTexto = QStringLiteral("Al río");
        // The attribute is added in all the rows, so its presence in the criteria depends on the
        // flag alone.
        dm.AgregarAtributoDinamico(a);
        ParametrosEmpresa.verAtributosDinamicos = conAtributos;
        const std::optional<TFiltrosInmuebles> c = InmuebleABM::CriteriosSolicitudes(dm);
        // The global flag is put back before the first check, because a failed QCOMPARE returns
        // from the function at once and would leave it on for the next test.
        ParametrosEmpresa.verAtributosDinamicos = false;
        QCOMPARE(c.has_value(), tipo.isValid());
        if (!c) return;
        QCOMPARE(c->idTipoInmueble, 1);
        QCOMPARE(c->idPais, 1);
        QCOMPARE(c->idProvincia, 1);
        QCOMPARE(c->idLocalidad, localidadEsperada);
        // The owner is known to the editor but isn't carried over: -1 leaves it open, as with the
        // locality.
        QCOMPARE(c->idPropietario, -1);
        for (int otro : {c->idTipoInmueble2, c->idTipoInmueble3, c->idBarrio, c->idOperacion, c->idEstado, c->idMoneda, c->cantDormitorios})
            QCOMPARE(otro, 0);
        QVERIFY(!c->rangoDePrecios && !c->soloWeb && !c->archivados && !c->destacados);
        // Goes through the features by their column name and member pointer, so a feature added to
        // that table is checked without touching this test. One that isn't in tildadas must be
        // off, not merely left unmentioned.
        for (const auto &caracteristica : TFiltrosInmuebles::Caracteristicas())
            QCOMPARE((*c).*(caracteristica.campo), tildadas.contains(QLatin1String(caracteristica.columna)));
        QStringList valores;
        for (const TValorAtributoDinamico &v : c->Atributos) valores << v.valorTexto;
        QCOMPARE(valores, atributos);
    }

    // The typed record reads a stored property as it is (nulls empty) and
    // writes back only the columns that changed, a cleared one as null.
    void datosTipados_data()
    {
        // Each row changes one column. An invalid guardado means that the column must end up null
        // in the database, as with a cleared address or a removed state.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QVariant>("guardado");
        QTest::newRow("barrio") << "barrio" << "idBarrio" << QVariant(0); // the key of a neighbourhood made for the case
        QTest::newRow("latitud") << "latitud" << "latitud" << QVariant(-34.5);
        QTest::newRow("dirección vaciada") << "direccion" << "direccion" << QVariant();
        QTest::newRow("estado quitado") << "estado" << "idEstado" << QVariant();
        QTest::newRow("valor de tasación") << "valor" << "valorTasacion" << QVariant(1500.25);
    }
    void datosTipados()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, columna);
        QFETCH(QVariant, guardado);
        TBaseDePrueba base;
        FixturaInmuebles::TDatos f;
        f.idEstado = 3;
        const int id = FixturaInmuebles::Inmueble(f);
        TDM_Inmuebles dm;
        dm.AbrirInmueble(id);
        // d is a separate copy: changing its members doesn't touch the record until SetDatos is
        // called.
        TDatosInmueble d = dm.Datos();
        QCOMPARE(d.codigo, QStringLiteral("CA1"));
        QCOMPARE(d.idTipoInmueble, std::optional<int>(1));
        QCOMPARE(d.idEstado, std::optional<int>(3));
        QCOMPARE(d.direccion, QStringLiteral("San Martín 123"));
        QCOMPARE(d.fechaIngreso, QDate(2024, 3, 1));
        // Null columns read as empty optionals or an invalid date rather than 0, so that "no
        // value" can be told from a real zero and written back as null.
        QVERIFY(!d.idBarrio && !d.latitud && !d.valorTasacion && !d.fechaNegocio.isValid());
        if (cambio == QLatin1String("barrio")) {
            d.idBarrio = FilasDePrueba::Barrio(QStringLiteral("Centro"));
            guardado = *d.idBarrio;
        } else if (cambio == QLatin1String("latitud")) d.latitud = -34.5;
        else if (cambio == QLatin1String("direccion")) d.direccion.clear();
        else if (cambio == QLatin1String("estado")) d.idEstado.reset();
        else d.valorTasacion = C("1500.25");
        // Collects the columns the record reports as changed. The connection is made after the
        // property is opened, so loading it doesn't add to the list, and before SetDatos, whose
        // writes are the ones to count.
        QStringList escritas;
        // The server names its columns in lower case.
        QObject::connect(dm.qInmueble, &TRegistro::Cambiado, [&](const QString &c) { escritas << c.toLower(); });
        dm.SetDatos(d);
        // Comparing the whole list also catches a column written without need, which would turn up
        // as a second entry.
        QCOMPARE(escritas, QStringList{columna.toLower()});
        QCOMPARE(dm.Datos(), d);
        dm.Guardar(u'M');
        const QVariant v = Columna(QStringLiteral("SELECT %1 FROM Inmuebles WHERE idInmueble = :id").arg(columna), id);
        QCOMPARE(v.isNull(), guardado.isNull());
        // The expected values that aren't null are all numbers (a key, a latitude, an amount), so
        // comparing them as doubles avoids depending on the type the driver returns.
        if (!guardado.isNull()) QCOMPARE(v.toDouble(), guardado.toDouble());
    }

    // The code is the type's letters followed by the counter plus one, and a null counter counts
    // as 0: null gives CA1 and 41 gives CA42. Six characters leave room for four digits, so 9998
    // gives CA9999, while 9999 would need the seven of CA10000.
    void siguienteCodigo_data()
    {
        QTest::addColumn<QVariant>("indice");
        QTest::addColumn<QString>("previo");
        QTest::addColumn<QString>("final"); // empty: the save is refused
        QTest::newRow("contador nulo") << QVariant() << "CA1" << "CA1";
        QTest::newRow("contador 41") << QVariant(41) << "CA42" << "CA42";
        QTest::newRow("último que cabe") << QVariant(9998) << "CA9999" << "CA9999";
        QTest::newRow("no cabe en el código") << QVariant(9999) << "CA10000" << "";
    }
    void siguienteCodigo()
    {
        QFETCH(QVariant, indice);
        QFETCH(QString, previo);
        QFETCH(QString, final);
        TBaseDePrueba base;
        // The counter is set before PrepararAlta because the preview is read from it at that
        // point.
        EjecutarSQL(QStringLiteral("UPDATE TiposDeInmuebles SET indice = :i WHERE idTipo = 1"), {{QStringLiteral("i"), indice}});
        TDM_Inmuebles dm;
        PrepararAlta(dm);
        QCOMPARE(dm.Codigo(), previo);
        dm.qOperaciones->Agregar(Operacion(1, "1000", "5", "0", "5"));
        if (final.isEmpty()) {
            // The preview shows the long code without complaint; it is the save that refuses it,
            // and the message must name the code.
            try {
                dm.Guardar(u'A');
                QFAIL("the save went through");
            } catch (const EZupel &e) {
                QVERIFY2(e.Mensaje().contains(QStringLiteral("CA10000")), qPrintable(e.Mensaje()));
            }
            // The counter is still 9999 and no property was stored, so a refused save doesn't use
            // up a number.
            QCOMPARE(Columna(QStringLiteral("SELECT indice FROM TiposDeInmuebles WHERE idTipo = :id"), 1).toInt(), 9999);
            QVERIFY(!Columna(QStringLiteral("SELECT 1 FROM Inmuebles WHERE idEmpresa = :id"), 1).isValid());
            return;
        }
        const int id = dm.Guardar(u'A');
        QCOMPARE(dm.Codigo(), final);
        QCOMPARE(Columna(QStringLiteral("SELECT codigo FROM Inmuebles WHERE idInmueble = :id"), id).toString(), final);
        // After a save the counter holds the number just given: 42 after CA42, and 1 when it
        // started as null.
        QCOMPARE(Columna(QStringLiteral("SELECT indice FROM TiposDeInmuebles WHERE idTipo = :id"), 1).toInt(),
                 NVL(indice, 0).toInt() + 1);
    }

    // A new property with every kind of child row, saved and read back: the
    // stored columns and the computed ones of the lists.
    void guardarYLeer()
    {
        TBaseDePrueba base;
        const int atributo = Atributo();
        ParametrosEmpresa.verAtributosDinamicos = true;
        TDM_Inmuebles dm;
        // This address is long on purpose, so the title built from it goes over 50 characters.
        PrepararAlta(dm, QStringLiteral("Avenida del Libertador General San Martín 12345"));
        // 5 % of 1010 is 50.5, which makes the rounding of the computed columns visible when they
        // are read back. The second operation has a cap of -1, to get a row without an amount to
        // invoice.
        dm.qOperaciones->Agregar(Operacion(1, "1010", "5", "0", "5"));
        dm.qOperaciones->Agregar(Operacion(2, "90000", "3", "-1", "3"));
        TGastoFijoDeInmueble g;
        g.idGastoFijoGenerico = 1;
        g.descripcion = QStringLiteral("Agua");
        g.monto = C("120.55");
        g.entregaPagoAlProp = true;
        g.meses = {true, false, true, false, false, false, false, false, false, false, false, true};
        g.porcentaje = C("12"); // not used: stored as null
        dm.AgregarGastoFijo(g);
        // The copy keeps the 12 % of the first expense but turns calculaPorcentaje on. The same
        // percentage must therefore be stored for this one and dropped for the other.
        TGastoFijoDeInmueble p = g;
        p.descripcion = QStringLiteral("Expensas");
        p.entregaPagoAlProp = false;
        p.trasladaMontoAFactura = true;
        p.incluirEnComision = p.calculaPorcentaje = p.solicitarComprobante = true;
        dm.AgregarGastoFijo(p);
        dm.qPublicaciones->Agregar({{"portal", "Portal"}, {"link", "https://p.ar/1"}, {"idEmpresa", 1}});
        TAtributoDinamicoDeInmueble a;
        a.SetAtributoDinamico(TAtributoDinamico(atributo));
        a.valorTexto = QStringLiteral("Al río");
        dm.AgregarAtributoDinamico(a);
        const int id = dm.Guardar(u'A');
        ParametrosEmpresa.verAtributosDinamicos = false;

        // "Casa en " and the address add up to 55 characters. The cut at 50 drops the number 12345
        // and leaves the space before it at the end of the title.
        QCOMPARE(Columna(QStringLiteral("SELECT titulo FROM Inmuebles WHERE idInmueble = :id"), id).toString(),
                 QStringLiteral("Casa en Avenida del Libertador General San Martín 12345").left(50));
        // The test never sets a state, so the 1 is the one a new property gets by itself.
        QCOMPARE(Columna(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), id).toInt(), 1);
        // After a successful save the lists have nothing pending; otherwise a second Guardar would
        // send the same rows again.
        QVERIFY(!dm.qOperaciones->HayCambios() && !dm.qGastos->HayCambios());

        // A second module opens the property from the database, so what follows checks stored data
        // and not the rows still in memory in dm.
        TDM_Inmuebles leido;
        leido.AbrirInmueble(id);
        QCOMPARE(leido.qOperaciones->Filas(), 2);
        QCOMPARE(Currency::FromVariant(leido.qOperaciones->Valor(0, QStringLiteral("MontoComision"))), C("51")); // 50.5 up
        QCOMPARE(Currency::FromVariant(leido.qOperaciones->Valor(0, QStringLiteral("MontoAFacturar"))), C("51"));
        QVERIFY(leido.qOperaciones->Valor(1, QStringLiteral("MontoAFacturar")).isNull());
        QCOMPARE(leido.qOperaciones->Valor(0, QStringLiteral("Operacion")).toString(), QStringLiteral("Alquiler"));
        {
            // The list reads its amounts as every amount of the program does.
            QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
            // The guard restores the default locale even when one of the comparisons fails and
            // returns early, so later tests aren't run with Argentine formats.
            const auto restaurar = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
            QCOMPARE(leido.qOperaciones->index(1, 1).data().toString(), QStringLiteral("90.000,00"));
            QCOMPARE(leido.qGastos->index(0, 1).data().toString(), QStringLiteral("120,55"));
        }
        QCOMPARE(leido.qGastos->Filas(), 2);
        // The list shows these flags as text: Pagado comes out as SI because entregaPagoAlProp is
        // on, and Trasladar as NO because the amount isn't passed on to the invoice.
        QCOMPARE(leido.qGastos->Valor(0, QStringLiteral("Pagado")).toString(), QStringLiteral("SI"));
        QCOMPARE(leido.qGastos->Valor(0, QStringLiteral("Trasladar")).toString(), QStringLiteral("NO"));
        QVERIFY(Columna(QStringLiteral("SELECT porcentaje FROM GastosFijosDeInmueble WHERE idInmueble = :id AND descripcion = 'Agua'"), id).isNull());
        // solicitarComprobante was not set for this expense, and it is stored as null rather than
        // as 0.
        QVERIFY(Columna(QStringLiteral("SELECT solicitarComprobante FROM GastosFijosDeInmueble WHERE idInmueble = :id AND descripcion = 'Agua'"), id).isNull());
        TGastoFijoDeInmueble agua = g;
        agua.porcentaje = Currency(); // null reads back as 0
        QCOMPARE(leido.LeerGastoFijo(0), agua);
        // Here the percentage is in use, so the record comes back whole, 12 % included.
        QCOMPARE(leido.LeerGastoFijo(1), p);
        QCOMPARE(leido.qAtributosDinamicos->Filas(), 1);
        QCOMPARE(leido.qAtributosDinamicos->Valor(0, QStringLiteral("Valor")).toString(), QStringLiteral("Al río"));
        QCOMPARE(leido.qPublicaciones->Valor(0, QStringLiteral("link")).toString(), QStringLiteral("https://p.ar/1"));
        // The first code of a fresh counter is "CA1", and it is found when written in lower case.
        QVERIFY(TDM_Inmuebles::ExisteCodigo(QStringLiteral("ca1")));
    }

    // A failure at any step rolls back the whole property; the rows stay
    // pending, so the same save goes through once the cause is gone.
    void guardarConFallo_data()
    {
        // "operaciones" is a word the test treats apart. The other three are real table names: the
        // test renames the table, so that the save fails when it reaches it.
        QTest::addColumn<QString>("paso");
        QTest::newRow("operación repetida") << "operaciones";
        QTest::newRow("gastos fijos") << "GastosFijosDeInmueble";
        QTest::newRow("publicaciones") << "PublicacionesDeInmueble";
        QTest::newRow("atributos") << "AtributosDinamicosDeInmueble";
    }
    void guardarConFallo()
    {
        QFETCH(QString, paso);
        TBaseDePrueba base;
        ParametrosEmpresa.verAtributosDinamicos = true;
        const int atributo = Atributo();
        const int id = FixturaInmuebles::Inmueble({});
        FixturaInmuebles::Operacion(id, 1, QStringLiteral("5000"));
        FixturaInmuebles::Operacion(id, 2, QStringLiteral("90000"));
        TDM_Inmuebles dm;
        dm.AbrirInmueble(id);
        // The property and its four child lists all get a pending change, so whichever step fails
        // there is other work that has to be undone with it.
        dm.qInmueble->SetValor(QStringLiteral("direccion"), QStringLiteral("Nueva 1"));
        dm.qOperaciones->Agregar(Operacion(8, "300", "5", "0", "5"));
        TGastoFijoDeInmueble g;
        g.idGastoFijoGenerico = 1;
        g.descripcion = QStringLiteral("Agua");
        dm.AgregarGastoFijo(g);
        dm.qPublicaciones->Agregar({{"portal", "P"}, {"link", "https://p.ar"}, {"idEmpresa", 1}});
        TAtributoDinamicoDeInmueble a;
        a.SetAtributoDinamico(TAtributoDinamico(atributo));
        a.valorTexto = QStringLiteral("Sí");
        dm.AgregarAtributoDinamico(a);
        const QString renombrada = paso + QStringLiteral("_x");
        // Row 1 of the list is operation 2. Changing it to 1 repeats the operation of row 0, which
        // the save has to reject.
        if (paso == QLatin1String("operaciones")) // the sale changed into the rent the property already has
            dm.qOperaciones->Modificar(1, {{QStringLiteral("idOperacion"), 1}});
        else
            QVERIFY(QSqlQuery(TDM::Conexion()).exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(paso, renombrada)));

        QVERIFY_THROWS_EXCEPTION(EZupel, dm.Guardar(u'M'));
        QCOMPARE(Columna(QStringLiteral("SELECT direccion FROM Inmuebles WHERE idInmueble = :id"), id).toString(),
                 QStringLiteral("San Martín 123"));
        // Still the two original operations: the new operation 8 wasn't left behind, and the sale
        // is still stored as 2.
        QCOMPARE(Filas(QStringLiteral("OperacionesDeInmueble"), id), 2);
        QCOMPARE(Columna(QStringLiteral("SELECT idOperacion FROM OperacionesDeInmueble WHERE idInmueble = :id AND idOperacion = 2"), id).toInt(), 2);
        for (const char *t : {"GastosFijosDeInmueble", "PublicacionesDeInmueble", "AtributosDinamicosDeInmueble"}) {
            // While the failure lasts, the table under test exists only under its other name, so
            // the count has to go there.
            const QString tabla = QLatin1String(t) == paso ? renombrada : QLatin1String(t);
            QCOMPARE(Filas(tabla, id), 0);
        }
        // Removes the cause and nothing else. The new rows aren't added again, so the save that
        // follows depends on the module having kept them as pending.
        if (paso == QLatin1String("operaciones")) {
            dm.qOperaciones->Modificar(1, {{QStringLiteral("idOperacion"), 2}});
        } else {
            QVERIFY(QSqlQuery(TDM::Conexion()).exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(renombrada, paso)));
        }
        ParametrosEmpresa.verAtributosDinamicos = true;
        dm.Guardar(u'M');
        ParametrosEmpresa.verAtributosDinamicos = false;
        // The two operations from the start plus the new one. A single row in each of the other
        // tables shows that the failed attempt left nothing to be duplicated.
        QCOMPARE(Filas(QStringLiteral("OperacionesDeInmueble"), id), 3);
        QCOMPARE(Filas(QStringLiteral("GastosFijosDeInmueble"), id), 1);
        QCOMPARE(Filas(QStringLiteral("PublicacionesDeInmueble"), id), 1);
        QCOMPARE(Filas(QStringLiteral("AtributosDinamicosDeInmueble"), id), 1);
    }

    // A code longer than the column is refused in Spanish before any
    // statement runs, on both engines; the stored row stays as it was.
    void codigoLargoNoSeGuarda()
    {
        TBaseDePrueba base;
        const int id = FixturaInmuebles::Inmueble({});
        TDM_Inmuebles dm;
        dm.AbrirInmueble(id);
        // Seven characters, one over the limit. The address is changed in the same save, to show
        // that a valid change isn't stored when the code is refused.
        dm.qInmueble->SetValor(QStringLiteral("codigo"), QStringLiteral("CA12345"));
        dm.qInmueble->SetValor(QStringLiteral("direccion"), QStringLiteral("Nueva 1"));
        try {
            dm.Guardar(u'M');
            QFAIL("se guardó un código de siete caracteres");
        } catch (const EZupel &e) {
            QCOMPARE(e.Mensaje(), MDInmuebles::MensajeCodigoLargo(QStringLiteral("CA12345")));
        }
        // Code and address are read in one query, so one comparison proves that neither column
        // moved.
        QCOMPARE(Columna(QStringLiteral("SELECT codigo || ' ' || direccion FROM Inmuebles WHERE idInmueble = :id"), id).toString(),
                 QStringLiteral("CA1 San Martín 123"));
    }

    // Two users add a property of one type at once: both showed the same
    // preview, and the saves give consecutive codes.
    void dosAltasALaVez()
    {
        TBaseDePrueba base;
        TDM_Inmuebles dmA, dmB;
        // Both modules are prepared before either one saves, which is why they show the same
        // preview.
        PrepararAlta(dmA, QStringLiteral("Primera 1"));
        PrepararAlta(dmB, QStringLiteral("Segunda 2"));
        QCOMPARE(dmA.Codigo(), QStringLiteral("CA1"));
        QCOMPARE(dmB.Codigo(), QStringLiteral("CA1"));
        QString errorB;
        {
            QSqlDatabase a = TDM::ClonarConexion(QStringLiteral("altaA"));
            TTransaccion t(a);
            // The save is given the connection whose transaction is already open, so its property
            // and its counter step stay uncommitted until Confirmar. That is what makes the other
            // save meet it halfway.
            dmA.Guardar(u'A', a); // joins the open transaction: not committed yet
            QThread *otro = QThread::create([&] {
                {
                    // A Qt SQL connection may only be used from the thread that created it, so the
                    // second one is cloned, opened and closed inside this thread.
                    QSqlDatabase b = QSqlDatabase::cloneDatabase(TDM::NombreConexion, QStringLiteral("altaB"));
                    try {
                        if (!b.open()) throw EZupel(QStringLiteral("sin conexión"));
                        // This connection is cloned through Qt directly, so it has to be prepared
                        // for the engine here before it is used.
                        Dialecto::PrepararConexion(b, false);
                        dmB.Guardar(u'A', b);
                    } catch (const EZupel &e) {
                        // An exception must not leave the thread function, so its message is kept
                        // and checked by the main thread once the wait is over.
                        errorB = e.Mensaje();
                    }
                    b.close();
                }
                // The inner block has already destroyed b at this point. Qt wants no QSqlDatabase
                // object left on a connection when it is removed.
                QSqlDatabase::removeDatabase(QStringLiteral("altaB"));
            });
            otro->start();
            QThread::msleep(400); // the second save now waits for the first
            // The commit lets the second save go on. It then finds the counter at 1 and has to
            // take 2, although its preview said CA1.
            t.Confirmar();
            // The result is kept instead of being checked here, so that the connection is closed
            // before a QVERIFY can return from the function.
            const bool termino = otro->wait(20000);
            delete otro;
            a.close();
            QVERIFY(termino);
        }
        // Removed outside the block, when both the transaction and the QSqlDatabase object that
        // used the connection are gone.
        QSqlDatabase::removeDatabase(QStringLiteral("altaA"));
        QVERIFY2(errorB.isEmpty(), qPrintable(errorB));
        QCOMPARE(Columna(QStringLiteral("SELECT codigo FROM Inmuebles WHERE direccion = 'Primera 1' AND idEmpresa = :id"), 1).toString(),
                 QStringLiteral("CA1"));
        QCOMPARE(Columna(QStringLiteral("SELECT codigo FROM Inmuebles WHERE direccion = 'Segunda 2' AND idEmpresa = :id"), 1).toString(),
                 QStringLiteral("CA2"));
        // The module that saved second now shows the code really stored, not the preview it
        // started with.
        QCOMPARE(dmB.Codigo(), QStringLiteral("CA2"));
    }

    // A counter behind the codes already given fails on the unique code,
    // never stores a second property with the same code.
    void contadorAtrasado()
    {
        TBaseDePrueba base;
        FixturaInmuebles::Inmueble({}); // "CA1", while the counter still says 0
        TDM_Inmuebles dm;
        PrepararAlta(dm);
        // The counter at 0 makes the save try CA1, which the existing property already has.
        QVERIFY_THROWS_EXCEPTION(EZupel, dm.Guardar(u'A'));
        QCOMPARE(Columna(QStringLiteral("SELECT COUNT(*) FROM Inmuebles WHERE codigo = 'CA1' AND idEmpresa = :id"), 1).toInt(), 1);
        // The counter is still 0: the step it took in the failed save was undone together with the
        // property.
        QCOMPARE(Columna(QStringLiteral("SELECT indice FROM TiposDeInmuebles WHERE idTipo = :id"), 1).toInt(), 0);
    }

    void filtroImagenes()
    {
        TBaseDePrueba base;
        TDM_Inmuebles dm;
        dm.NuevoInmueble();
        dm.qImagenes->Agregar({{"titulo", "Frente"}, {"publicarEnWeb", 1}, {"fotoPrincipal", 1}, {"mapa", 0}});
        dm.qImagenes->Agregar({{"titulo", "Plano"}, {"publicarEnWeb", 0}, {"fotoPrincipal", 0}, {"mapa", 1}});
        // Reads the titles through the filtered view. Its row numbers aren't those of qImagenes,
        // so they are mapped first: with filter 2, row 0 of the view is row 1 of the list.
        auto titulos = [&] {
            QStringList r;
            for (int i = 0; i < dm.DSImagenes->rowCount(); ++i)
                r << dm.qImagenes->Valor(dm.DSImagenes->mapToSource(dm.DSImagenes->index(i, 0)).row(), "titulo").toString();
            return r;
        };
        // The 0 goes last, after four filters have been applied, to show that it brings all the
        // pictures back.
        const QList<QPair<int, QStringList>> casos = {{1, {"Frente"}}, {2, {"Plano"}}, {3, {"Frente"}}, {4, {"Plano"}},
                                                      {0, {"Frente", "Plano"}}};
        for (const auto &[tipo, esperados] : casos) {
            dm.FiltrarImagenes(tipo);
            QCOMPARE(titulos(), esperados);
        }
        // The main picture is still in qImagenes but hidden by the filter. The two questions are
        // therefore answered from the pictures in view, and the answer depends on the last filter
        // applied.
        dm.FiltrarImagenes(2);
        QVERIFY(!dm.TieneImagenPrincipal() && dm.TieneMapa());
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp and not
// in a header.
HALVORIN_PRUEBA_SIN_VENTANAS(TstEditorInmuebles)
#include "tst_editor_inmuebles.moc"
