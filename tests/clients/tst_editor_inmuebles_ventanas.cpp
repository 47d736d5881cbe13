// What the property editor and its two dialogs do themselves: the details
// page of the type, the code preview, the locks of a limited change and of
// the view mode, the owner that no longer exists, the questions before a
// delete, the save with its warning and its error, the publication link,
// the request check, and the live amounts and boxes of the operation and
// expense dialogs.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaInmuebles.h"
#include "FixturaPersonas.h"
#include "MensajesGuionados.h"
#include "PantallaPortatil.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/FilasEnCache.h"
#include "db/Registro.h"
#include "session/Globales.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "clients/windows/BuscarPersona.h"
#include "clients/windows/BuscarSolicitudes.h"
#include "clients/windows/GastoFijoDeInmuebleABM.h"
#include "clients/windows/InmuebleABM.h"
#include "clients/windows/PaginaInmuebleEventos.h"
#include "clients/windows/PaginaInmuebleGastos.h"
#include "clients/windows/PaginaInmuebleInternet.h"
#include "clients/windows/PaginaInmuebleOperaciones.h"
#include "clients/windows/PaginaInmueblePrivados.h"
#include "clients/windows/PaginaInmueblePublicos.h"
#include "clients/windows/OperacionInmuebleABM.h"
#include "clients/windows/RegistroClientes.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QScreen>
#include <QScrollArea>
#include <QLabel>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using FixturaInmuebles::Columna;
using Tipo = IServicioMensajes::TTipo;

namespace {
// Runs accion on the first visible top-level window of type T. It must be called before the call
// that opens the dialog: that call blocks in its own event loop, and the timer fires inside it.
// The action has to close the dialog, for instance with reject(), or the blocked call never
// returns.
template <class T> void AlAbrirse(std::function<void(T *)> accion)
{
    // The lambda holds its own copy of accion, because AlAbrirse has already returned when the
    // timer fires. Locals that accion captures by reference must still be alive by then.
    QTimer::singleShot(0, [accion] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) return accion(d);
        // QFAIL records the failure and returns from this lambda only, so the test that armed the
        // timer carries on with its next line.
        QFAIL("no se abrió el diálogo esperado");
    });
}

// A property of company 1 with an owner and one rent.
int Propiedad(int estado)
{
    FixturaInmuebles::TDatos d;
    d.idEstado = estado;
    // limitada reads this name back from the owner label, so the two texts must stay equal.
    d.idPropietario = Fixtura::Persona(QStringLiteral("Dueña"));
    const int id = FixturaInmuebles::Inmueble(d);
    FixturaInmuebles::Operacion(id, 1, QStringLiteral("5000"));
    // The fixed expense is the row that eliminar selects and deletes in the expenses grid.
    FixturaInmuebles::GastoFijo(id, QStringLiteral("Agua"), QStringLiteral("100"), {1});
    return id;
}

// Fills in what a new property needs for its save to be accepted. It writes to the record, not to
// the boxes, so the dialog must already have gone through Inicializar.
void Completar(TFInmuebleABM &d)
{
    TRegistro &r = *d.Dm()->qInmueble;
    r.SetValor(QStringLiteral("idTipoInmueble"), 1);
    // The action takes no argument, so the type has to be in the record first. With type 1 in a
    // fresh database the code comes out as CA1, which the save tests compare.
    d.AGenerarCodigoExecute();
    r.SetValor(QStringLiteral("idPais"), 1);
    r.SetValor(QStringLiteral("idProvincia"), 1);
    r.SetValor(QStringLiteral("idLocalidad"), 1);
    r.SetValor(QStringLiteral("direccion"), QStringLiteral("Mitre 10"));
    r.SetValor(QStringLiteral("idPropietario"), Fixtura::Persona(QStringLiteral("Dueño")));
}

// Most tests never show the dialog, and isVisible() would then be false for every child.
// isHidden() tells only whether this widget itself was hidden and ignores its parents, so a button
// on a hidden page still counts as visible.
bool Visible(QWidget *w) { return !w->isHidden(); }

// Puts the type of that abbreviation in the group given, its numbering
// started again, and gives its id.
int TipoEnGrupo(const QString &sigla, const QVariant &grupo)
{
    // A null grupo is stored as NULL, which is how the plain details page gets tested. Clearing
    // indice makes the next code of this type end in 1, whatever number the test data held.
    EjecutarSQL(QStringLiteral("UPDATE TiposDeInmuebles SET idGrupoInmuebles = :g, indice = NULL WHERE Sigla = :s AND idEmpresa = 1"),
                {{QStringLiteral("g"), grupo}, {QStringLiteral("s"), sigla}});
    // The update gives back no id, so the row is read again by the same company and abbreviation.
    TConsulta q(QStringLiteral("SELECT idTipo FROM TiposDeInmuebles WHERE idEmpresa = 1 AND Sigla = :s"));
    q.Bind(QStringLiteral("s"), sigla);
    return q.Escalar().toInt();
}

// The type chosen in the editor, as a click on the list does.
void ElegirTipo(TFInmuebleABM &d, int tipo)
{
    // Setting the value alone is not enough: the action that follows makes the code and brings up
    // the details page of the type, and it finds the type in the record.
    d.Dm()->qInmueble->SetValor(QStringLiteral("idTipoInmueble"), tipo);
    d.AGenerarCodigoExecute();
}
}

// Each test builds its own TBaseDePrueba before its dialog, so the dialog is destroyed first,
// while the database still exists. Actions are mostly run by calling their Execute methods,
// without a click or a visible window. A TGuion lists the messages expected while it lives and
// must exist before the call that raises them. ParametrosEmpresa is shared by the whole program,
// so tests that change it set it again afterwards.
class TstEditorInmueblesVentanas : public QObject {
    Q_OBJECT

private slots:
    // The page travels as a name because no dialog exists yet when the rows are built. The test
    // turns the name into the widget of its own dialog.
    void paginaPorTipo_data()
    {
        QTest::addColumn<QString>("sigla");
        QTest::addColumn<QVariant>("grupo");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("casa: C- Q - L") << "CA" << QVariant(1) << "TSCQL";
        QTest::newRow("departamento: Deptos") << "DE" << QVariant(2) << "TSDeptos";
        QTest::newRow("terreno") << "TE" << QVariant(3) << "TSTerreno";
        QTest::newRow("campo") << "CM" << QVariant(4) << "TSCampo";
        QTest::newRow("grupo nulo: Detalles") << "GA" << QVariant() << "TSDetalles";
    }
    // The plain details page is up before any type is chosen, and the group of the type then
    // decides the page. In the null group row the page is the same before and after, so there only
    // the new code shows that the choice took effect.
    void paginaPorTipo()
    {
        QFETCH(QString, sigla);
        QFETCH(QVariant, grupo);
        QFETCH(QString, pagina);
        TBaseDePrueba base;
        const int tipo = TipoEnGrupo(sigla, grupo);
        TFInmuebleABM d;
        d.Inicializar(u'A', -1);
        QCOMPARE(d.PPublicos->PCDetalles->currentWidget(), d.PPublicos->TSDetalles);
        ElegirTipo(d, tipo);
        // TipoEnGrupo restarted the numbering, so "CA" must give "CA1" and "DE" must give "DE1".
        QCOMPARE(d.LCodigo->text(), sigla + u'1');
        const QHash<QString, QWidget *> paginas = {{"TSDetalles", d.PPublicos->TSDetalles}, {"TSCQL", d.PPublicos->TSCQL}, {"TSDeptos", d.PPublicos->TSDeptos},
                                                   {"TSTerreno", d.PPublicos->TSTerreno}, {"TSCampo", d.PPublicos->TSCampo}};
        // value() gives a null pointer for a name that is not in the table, so a misspelt page in
        // a row fails here and cannot match by accident.
        QCOMPARE(d.PPublicos->PCDetalles->currentWidget(), paginas.value(pagina));
    }

    // Each details page in the agency's words: its groups, its inner pages
    // and the captions of its check boxes (never a column's name).
    void detallesAgrupados_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QStringList>("grupos");
        QTest::addColumn<QStringList>("casillas");
        const QString cantidad = QStringLiteral("Cantidad de:"), superficie = QStringLiteral("Superficie:"),
                      cuenta = QStringLiteral("Cuenta con:");
        auto u = [](const char *t) { return QString::fromUtf8(t); };
        // The lists are compared position by position, so the order of groups and check boxes
        // counts as much as their captions. Moving a box on the page means moving it here too.
        QTest::newRow("Detalles") << "TSDetalles" << QStringList{cantidad, superficie, cuenta}
                                  << QStringList{"Cocina", "Lavadero", "Comedor", "Terraza", u("Jardín"), "Armario", u("Calefacción"),
                                                 "Muebles", "Luz", "Agua", "Gas", "Aire acondicionado", u("Teléfono"), "Cable", "Asfalto",
                                                 "Cloaca", "Cochera"};
        QTest::newRow("C- Q - L") << "TSCQL" << QStringList{cantidad, superficie, cuenta}
                                  << QStringList{"Lavadero", "Terraza", "Pileta", u("Galería"), "Sala de estar", u("Depósito"),
                                                 u("Balcón"), "Alarma", "Patio", "Cloaca", "Gas"};
        // "Expensas" and "Portero" must stay the first two, because the test skips exactly two
        // captions when it looks inside "Cuenta con:" on this page.
        QTest::newRow("Deptos") << "TSDeptos" << QStringList{cantidad, cuenta}
                                << QStringList{"Expensas", "Portero", "Lavadero", "Terraza", "Pileta", u("Galería"), "Sala de estar",
                                               u("Depósito"), u("Balcón"), "Alarma", "Patio Int.", "Sum", "Gas", "Baulera", "Ascensor",
                                               "Laundry", u("Patio en común")};
        QTest::newRow("Terreno") << "TSTerreno" << QStringList{superficie, cuenta}
                                 << QStringList{u("Perforación de agua"), "Electricidad", "Cloaca", u("Alumbrado público"),
                                                "Agua corriente", "Barrio cerrado", u("Riego por aspersión"), "Forestado", "Gas Natural",
                                                "Esquina", "Cercado"};
        QTest::newRow("Campo") << "TSCampo" << QStringList{cantidad, cuenta} << QStringList{"Electricidad", "Agua corriente", "Gas Natural"};
    }
    void detallesAgrupados()
    {
        QFETCH(QString, pagina);
        QFETCH(QStringList, grupos);
        QFETCH(QStringList, casillas);
        TBaseDePrueba base;
        TFInmuebleABM d;
        d.Inicializar(u'A', -1);
        const QHash<QString, QWidget *> paginas = {{"TSDetalles", d.PPublicos->TSDetalles}, {"TSCQL", d.PPublicos->TSCQL}, {"TSDeptos", d.PPublicos->TSDeptos},
                                                   {"TSTerreno", d.PPublicos->TSTerreno}, {"TSCampo", d.PPublicos->TSCampo}};
        QWidget *p = paginas.value(pagina);
        QStringList titulos, textos;
        // findChildren goes down through all levels, so boxes nested in inner tabs are found as
        // well as direct children.
        for (const QGroupBox *g : p->findChildren<QGroupBox *>()) titulos << g->title();
        for (const QCheckBox *c : p->findChildren<QCheckBox *>()) textos << c->text();
        QCOMPARE(titulos, grupos);
        QCOMPARE(textos, casillas);
        // "Cuenta con:" holds every check box but the building's two.
        QStringList enCuentaCon;
        for (const QGroupBox *g : p->findChildren<QGroupBox *>())
            if (g->title() == QLatin1String("Cuenta con:"))
                for (const QCheckBox *c : g->findChildren<QCheckBox *>()) enCuentaCon << c->text();
        // On the flats page mid(2) leaves out "Expensas" and "Portero", so 15 of its 17 captions
        // are expected inside the group. On the other pages the group must hold the full list.
        QCOMPARE(enCuentaCon, p == d.PPublicos->TSDeptos ? casillas.mid(2) : casillas);
        if (p == d.PPublicos->TSDeptos) {
            QStringList solapas;
            // The flats page is the one with a tab widget of its own, so its tab titles are
            // checked apart from the groups.
            for (int i = 0; i < d.PPublicos->PCDeptos->count(); ++i) solapas << d.PPublicos->PCDeptos->tabText(i);
            QCOMPARE(solapas, (QStringList{"Superficie", "Detalles", "Datos del Edificio / Complejo"}));
        }
    }

    // On a 1366x768 screen the editor fits whole, whatever details page its
    // type shows: accept and cancel on the screen, the pages scrolling.
    void entraEnLaPantalla_data()
    {
        QTest::addColumn<QString>("sigla");
        QTest::addColumn<QVariant>("grupo");
        QTest::newRow("departamento") << "DE" << QVariant(2);
        QTest::newRow("casa") << "CA" << QVariant(1);
        QTest::newRow("detalles") << "GA" << QVariant();
    }
    void entraEnLaPantalla()
    {
        QFETCH(QString, sigla);
        QFETCH(QVariant, grupo);
        TBaseDePrueba base;
        const int tipo = TipoEnGrupo(sigla, grupo);
        TFInmuebleABM d;
        d.Inicializar(u'A', -1);
        ElegirTipo(d, tipo);
        // The window needs real geometry, so it is shown without blocking and the test goes on
        // measuring while it is open.
        d.setModal(false);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QRect pantalla = d.screen()->availableGeometry();
        // The position and the frame may settle a little after the window is exposed, so the check
        // is repeated for up to 3 seconds. frameGeometry() includes the title bar, which must fit
        // as well.
        QTRY_VERIFY2_WITH_TIMEOUT(pantalla.contains(d.frameGeometry()), "fuera de la pantalla", 3000);
        QVERIFY(d.TBBotones->isVisible());
        // isVisible() is also true for a bar that lies beyond the edge of the screen, so its
        // rectangle is moved to screen coordinates and compared too.
        QVERIFY(pantalla.contains(QRect(d.TBBotones->mapToGlobal(QPoint(0, 0)), d.TBBotones->size())));
        QVERIFY(d.AAceptar->isVisible());
        // The public page scrolls: everything on it is within reach.
        auto *desplazable = qobject_cast<QScrollArea *>(d.PCInmueble->widget(TFInmuebleABM::Publicos));
        // The cast gives null when the page is not wrapped in a scroll area, and the next line
        // would then use a null pointer.
        QVERIFY(desplazable);
        // The details pages must sit inside the scrolled content. Placed beside it they would be
        // cut off on a low screen with no way to reach them.
        QVERIFY(desplazable->widget()->isAncestorOf(d.PPublicos->PCDetalles));
    }

    // On a 1366x768 screen the address, the street and the locality show
    // them as they are usually written, not their first fifteen letters.
    void ubicacionLegible()
    {
        TBaseDePrueba base;
        // Locality 1 is the one Completar chooses, so the long name is the text that the locality
        // box has to show.
        EjecutarSQL(QStringLiteral("UPDATE Localidades SET Nombre = 'Ciudad Autónoma de Buenos Aires' WHERE idLocalidad = 1"));
        TFInmuebleABM d;
        d.Inicializar(u'A', -1);
        Completar(d);
        d.setModal(false);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The box is found by its object name, which here is the name of its column. Renaming the
        // object makes the search return null, hence the check below.
        auto *calle = d.PPublicos->findChild<TDBZupelEdit *>(QStringLiteral("calle"));
        QVERIFY(calle);
        // Gives whether the text fits and a message with both widths for the failure report. The
        // text is measured in the box's own font and need not be in the box. A plain box 200 px
        // wide inside leaves 192 px, so a text of 193 px does not fit.
        const auto muestra = [](QWidget *caja, const QString &texto) {
            const int ancho = caja->fontMetrics().horizontalAdvance(texto);
            int lugar = caja->contentsRect().width() - 8; // the box's margins
            if (auto *c = qobject_cast<QComboBox *>(caja)) {
                QStyleOptionComboBox o;
                o.initFrom(c);
                // In a combo box the arrow takes part of the width, so the style is asked for the
                // width of the text field alone.
                lugar = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width();
            }
            return std::pair{lugar >= ancho, QStringLiteral("%1 px para %2 px").arg(lugar).arg(ancho)};
        };
        for (const auto &[caja, texto] : {std::pair<QWidget *, QString>{d.PPublicos->DBEDireccion, QStringLiteral("Avenida Presidente Roque Sáenz Peña")},
                                          std::pair<QWidget *, QString>{calle, QStringLiteral("Avenida Presidente Roque Sáenz Peña")},
                                          std::pair<QWidget *, QString>{d.PPublicos->DBLCLocalidad, QStringLiteral("Ciudad Autónoma de Buenos Aires")}}) {
            const auto [cabe, medida] = muestra(caja, texto);
            QVERIFY2(cabe, qPrintable(texto + QStringLiteral(": ") + medida));
        }
    }

    // Surfaces and the expenses' average read and take the agency's comma,
    // and what is typed is what is stored, on both engines.
    void decimalesConComa()
    {
        // A QLocale built without arguments is a copy of the current default, so this keeps the
        // value to go back to.
        const QLocale previa;
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); // as the program starts
        // A failing QCOMPARE returns from the test at once. The guard restores the locale on that
        // path too, so later tests do not inherit the comma.
        const auto volver = qScopeGuard([&previa] { QLocale::setDefault(previa); });
        TBaseDePrueba base;
        const int id = Propiedad(1);
        // One value has a fraction and the other has none: 325.5 must read "325,5", while 1200
        // must read "1200", with no thousands separator and no empty decimals.
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET supCubierta = 325.5, supTerreno = 1200, idProvincia = 1, idLocalidad = 1 WHERE idInmueble = :id"),
                    {{QStringLiteral("id"), id}});
        TFInmuebleABM d;
        d.Inicializar(u'M', id);
        // The search stays within the plain details page, so a box for the same column on another
        // details page cannot be picked up.
        const auto caja = [&d](const char *campo) { return d.PPublicos->TSDetalles->findChild<TDBZupelEdit *>(QLatin1String(campo)); };
        QCOMPARE(caja("supCubierta")->text(), QStringLiteral("325,5"));
        QCOMPARE(caja("supTerreno")->text(), QStringLiteral("1200"));
        caja("supCubierta")->clear();
        // Real key presses are needed, because setText() would go round the handling of typed
        // characters that is being tested.
        QTest::keyClicks(caja("supCubierta"), QStringLiteral("12.75")); // a point is the comma
        QCOMPARE(caja("supCubierta")->text(), QStringLiteral("12,75"));
        caja("cantBanios")->clear();
        QTest::keyClicks(caja("cantBanios"), QStringLiteral("2,5")); // a count takes no decimals
        QCOMPARE(caja("cantBanios")->text(), QStringLiteral("25"));
        {
            // No message is expected from this save, so the script stays empty. Completo() is
            // asked inside the block, while the script still exists.
            TGuion g;
            d.AAceptarExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The values are read from the table and not from the record, so this covers the whole way
        // from the typed text to the stored number.
        QCOMPARE(Columna(QStringLiteral("SELECT supCubierta FROM Inmuebles WHERE idInmueble = :id"), id).toDouble(), 12.75);
        QCOMPARE(Columna(QStringLiteral("SELECT cantBanios FROM Inmuebles WHERE idInmueble = :id"), id).toInt(), 25);
    }

    // The "Teléfono:" box of the farm page writes the lot name column.
    void telefonoDelCampo()
    {
        TBaseDePrueba base;
        TFInmuebleABM d;
        d.Inicializar(u'A', -1);
        const auto cajas = d.PPublicos->TSCampo->findChildren<TDBZupelEdit *>(QStringLiteral("nombreLoteo"));
        QVERIFY(!cajas.isEmpty());
        cajas.first()->setText(QStringLiteral("4567-1234"));
        // setText() does not emit editingFinished(), which comes from Enter or from losing the
        // focus. It is emitted by hand so that the text passes from the box to the record.
        emit cajas.first()->editingFinished();
        QCOMPARE(d.Dm()->qInmueble->Valor(QStringLiteral("nombreLoteo")).toString(), QStringLiteral("4567-1234"));
    }

    // Not available and opened to change: owner and operations stay; the
    // same property inside a contract is not limited.
    void limitada_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("limitada");
        // The first two rows share the same property state and differ only in the mode, which
        // shows that the state alone does not limit the change.
        QTest::newRow("alquilado en M") << 3 << "M" << true;
        QTest::newRow("alquilado en C") << 3 << "C" << false;
        QTest::newRow("disponible en M") << 1 << "M" << false;
    }
    void limitada()
    {
        QFETCH(int, estado);
        QFETCH(QString, modo);
        QFETCH(bool, limitada);
        TBaseDePrueba base;
        const int id = Propiedad(estado);
        TFInmuebleABM d;
        d.Inicializar(modo.at(0), id);
        QCOMPARE(d.Titulo().endsWith(QStringLiteral(" ( ESTA OPERACION SE ENCUENTRA LIMITADA )")), limitada);
        QCOMPARE(Visible(d.POperaciones->BModificarOperacion), !limitada);
        QCOMPARE(Visible(d.POperaciones->BEliminarOperacion), !limitada);
        QCOMPARE(d.PPrivados->ABuscarPropietario->isEnabled(), !limitada);
        QCOMPARE(Visible(d.PPrivados->BAgregarPropietario), !limitada);
        // These buttons stay in every row, limited or not: a limited change can still add
        // operations and add or modify expenses.
        QVERIFY(Visible(d.PGastos->BAgregarGasto) && Visible(d.PGastos->BModificarGasto) && Visible(d.POperaciones->BAgregarOperacion));
        QCOMPARE(d.PPrivados->LNombrePropietario->text(), QStringLiteral("Dueña"));
        if (limitada) d.PPrivados->ABuscarPropietarioExecute(); // does nothing: no picker opens
    }

    // An owner the company no longer has opens the picker; cancelling it
    // leaves no owner, and the save asks for one.
    void propietarioInexistente()
    {
        TBaseDePrueba base;
        FixturaInmuebles::TDatos datos;
        // The owner does exist, but in another company, and that is enough for the editor to treat
        // it as missing.
        datos.idPropietario = Fixtura::Persona(QStringLiteral("Ajena"), Fixtura::Empresa(QStringLiteral("Otra")));
        const int id = FixturaInmuebles::Inmueble(datos);
        TFInmuebleABM d;
        // The picker opens from within Inicializar, so the timer has to be armed before that call.
        AlAbrirse<TFBuscarPersona>([](TFBuscarPersona *b) { b->reject(); });
        d.Inicializar(u'M', id);
        QVERIFY(d.Dm()->qInmueble->Valor(QStringLiteral("idPropietario")).isNull());
        QVERIFY(d.PPrivados->LNombrePropietario->text().startsWith(QStringLiteral("....")));
        TGuion g;
        g.s().Esperar(Tipo::ListaErrores, QStringLiteral("- Falta seleccionar el propietario del Inmueble. ( Datos Privados )"));
        d.AAceptarExecute();
        QVERIFY(d.result() != QDialog::Accepted);
    }

    // Without a type no operation can be added: the action gives the message and stops before its
    // dialog. The type is still empty because neither ElegirTipo nor Completar has run.
    void sinTipo()
    {
        TBaseDePrueba base;
        TFInmuebleABM d;
        d.Inicializar(u'A', -1);
        TGuion g;
        g.s().Esperar(Tipo::Informacion, QStringLiteral("Por favor seleccione un tipo de inmueble"));
        d.POperaciones->AAgregarOperacionExecute();
    }

    // "Chequear solicitudes" sits in the bar in use when the company wants
    // it; without a type it asks for one, with one the matcher opens on the
    // property's code and type.
    void chequearSolicitudes_data()
    {
        QTest::addColumn<bool>("activado");
        QTest::addColumn<QString>("modo");
        QTest::newRow("alta, desactivado") << false << "A";
        QTest::newRow("alta sin tipo") << true << "A";
        QTest::newRow("detalle") << true << "D";
    }
    void chequearSolicitudes()
    {
        QFETCH(bool, activado);
        QFETCH(QString, modo);
        TBaseDePrueba base;
        RegistroClientes::Registrar();
        const int id = Propiedad(1);
        // The setting is on only while the dialog is constructed and is put back to false before
        // Inicializar. The visibility check below therefore also shows that the constructor is
        // what reads it. Moving that reading to Inicializar would break the activated rows.
        ParametrosEmpresa.BuscarSolicitudesAltaInmueble = activado;
        TFInmuebleABM d;
        ParametrosEmpresa.BuscarSolicitudesAltaInmueble = false;
        d.Inicializar(modo.at(0), modo == QLatin1String("A") ? -1 : id);
        // View mode has a bar of its own, so the action must be looked for in TBDetalle there and
        // in TBBotones otherwise.
        QToolBar *barra = modo == QLatin1String("D") ? d.TBDetalle : d.TBBotones;
        // The dialog is never shown here. isVisibleTo(&d) answers whether the bar would be visible
        // if the dialog were.
        QVERIFY(barra->isVisibleTo(&d) && barra->actions().contains(d.ABuscarSolicitudes));
        QCOMPARE(d.ABuscarSolicitudes->isVisible(), activado);
        if (!activado) return;
        if (modo == QLatin1String("A")) {
            TGuion g;
            g.s().Esperar(Tipo::Informacion, QStringLiteral("Por favor seleccione un tipo de inmueble"));
            d.ABuscarSolicitudesExecute();
            return;
        }
        QString codigo;
        int tipo = 0;
        // The lambda writes to the two locals by reference, which works because the Execute call
        // below blocks until reject(). If the matcher never opened, codigo would stay empty and
        // the comparison would fail.
        AlAbrirse<TFBuscarSolicitudes>([&](TFBuscarSolicitudes *b) {
            codigo = b->GetCodigoInmueble();
            tipo = b->GetCriterios().idTipoInmueble;
            b->reject();
        });
        d.ABuscarSolicitudesExecute();
        QCOMPARE(codigo, QStringLiteral("CA1"));
        QCOMPARE(tipo, 1);
    }

    // Operations and publications ask before going; expenses and attribute
    // values go at once.
    void eliminar_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<bool>("respuesta");
        QTest::newRow("operación, sí") << "operaciones" << true;
        QTest::newRow("operación, no") << "operaciones" << false;
        // Nothing is asked in this row, so respuesta is not an answer here but only the expected
        // outcome: the row goes.
        QTest::newRow("gasto sin pregunta") << "gastos" << true;
    }
    void eliminar()
    {
        QFETCH(QString, lista);
        QFETCH(bool, respuesta);
        TBaseDePrueba base;
        const int id = Propiedad(1);
        TFInmuebleABM d;
        d.Inicializar(u'M', id);
        const bool operaciones = lista == QLatin1String("operaciones");
        QTableView *grilla = operaciones ? d.POperaciones->DBGOperaciones : d.PGastos->DBGGastos;
        TFilasEnCache *filas = operaciones ? d.Dm()->qOperaciones : d.Dm()->qGastos;
        // The delete actions work on the current row of the grid, so one has to be chosen first.
        // Row 0 is the operation or the expense that Propiedad added.
        grilla->setCurrentIndex(grilla->model()->index(0, 0));
        {
            TGuion g;
            // Only the operation has a question in the script. For the expense the script stays
            // empty, since none is expected.
            if (operaciones)
                g.s().Esperar(Tipo::Confirmacion, QStringLiteral("¿ Realmente desea ELIMINAR la operación seleccionada ?"), respuesta);
            if (operaciones) d.POperaciones->AEliminarOperacionExecute();
            else d.PGastos->AEliminarGastoFijoExecute();
        }
        // Nothing is saved in this test, so the result is looked for in the cached rows: a "yes"
        // leaves a pending change and a "no" leaves none.
        QCOMPARE(filas->HayCambios(), respuesta);
    }

    // A new property without operations is saved, then the warning.
    void guardarSinOperaciones()
    {
        TBaseDePrueba base;
        TFInmuebleABM d;
        d.Inicializar(u'A', -1);
        Completar(d);
        {
            TGuion g;
            g.s().Esperar(Tipo::Advertencia, QStringLiteral("Atención! Usted no definió operaciones para el inmueble.\n"
                                                            "No podrá Alquilar ni Vender el inmueble hasta que no defina operaciones.\n"
                                                            "Podrá definirlas ingresando en modo modificación."));
            d.AAceptarExecute();
        }
        // The warning does not stop the save: the dialog still ends as accepted, and its code and
        // address can be read after it has closed.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.GetCodigo(), QStringLiteral("CA1"));
        QCOMPARE(d.GetDireccion(), QStringLiteral("Mitre 10"));
        // Columna binds its second argument to :id. Here that is the company, number 1, and not a
        // property.
        QCOMPARE(Columna(QStringLiteral("SELECT direccion FROM Inmuebles WHERE codigo = 'CA1' AND idEmpresa = :id"), 1).toString(),
                 QStringLiteral("Mitre 10"));
    }

    // A failing step: nothing stored, the dialog open with the message.
    void errorAlGrabar()
    {
        TBaseDePrueba base;
        TFInmuebleABM d;
        d.Inicializar(u'A', -1);
        Completar(d);
        // With an operation and a publication to write, the save reaches several tables. The
        // operation also keeps away the warning about a property without operations, so the error
        // is the only message expected.
        d.Dm()->qOperaciones->Agregar({{"idOperacion", 1}, {"idMoneda", 1}, {"precio", "1000"}, {"idEmpresa", 1}});
        d.Dm()->qPublicaciones->Agregar({{"portal", "P"}, {"link", "https://p.ar"}, {"idEmpresa", 1}});
        // The table is renamed after Inicializar, so the dialog opens normally and only the save
        // runs into the missing table.
        QVERIFY(QSqlQuery(TDM::Conexion()).exec(QStringLiteral("ALTER TABLE PublicacionesDeInmueble RENAME TO PublicacionesX")));
        {
            TGuion g;
            g.s().Esperar(Tipo::ListaErrores, QStringLiteral("Ocurrió un error al grabar el Inmueble:\n"
                                                             "Por favor intente cerrando la ventana de carga del inmueble e "
                                                             "ingresando nuevamente."));
            d.AAceptarExecute();
        }
        QVERIFY(d.result() != QDialog::Accepted);
        // The property and its operation must both be absent, although only the publications table
        // was broken: the save is all or nothing.
        QVERIFY(!Columna(QStringLiteral("SELECT 1 FROM Inmuebles WHERE idEmpresa = :id"), 1).isValid());
        QVERIFY(!Columna(QStringLiteral("SELECT 1 FROM OperacionesDeInmueble WHERE idEmpresa = :id"), 1).isValid());
        // The number is not used up by the failed save. A NULL also reads as 0 here, so both forms
        // of "not started" pass.
        QCOMPARE(Columna(QStringLiteral("SELECT indice FROM TiposDeInmuebles WHERE idTipo = :id"), 1).toInt(), 0);
        QCOMPARE(d.LCodigo->text(), QStringLiteral("CA1"));
    }

    // The link of a publication has to be a web address. A path to a program on the disk is
    // answered with a message, and the chosen row is what the action reads.
    void irALaPublicacion()
    {
        TBaseDePrueba base;
        TFInmuebleABM d;
        d.Inicializar(u'A', -1);
        d.Dm()->qPublicaciones->Agregar({{"portal", "P"}, {"link", "C:\\Windows\\System32\\calc.exe"}});
        d.PInternet->DBGPublicaciones->setCurrentIndex(d.PInternet->DBGPublicaciones->model()->index(0, 0));
        TGuion g;
        g.s().Esperar(Tipo::Informacion, QStringLiteral("no es una dirección web"));
        d.PInternet->AIrAlaPublicacionExecute();
    }

    // The validity panel depends on tipoNegocio: it shows for 2 and stays hidden for 1 and for a
    // property that has no value.
    void vigencia_data()
    {
        QTest::addColumn<QVariant>("tipoNegocio");
        QTest::addColumn<bool>("visible");
        QTest::newRow("nulo") << QVariant() << false;
        QTest::newRow("1") << QVariant(1) << false;
        QTest::newRow("2") << QVariant(2) << true;
    }
    void vigencia()
    {
        QFETCH(QVariant, tipoNegocio);
        QFETCH(bool, visible);
        TBaseDePrueba base;
        const int id = Propiedad(1);
        // The value goes straight to the table before the dialog loads the property, so the
        // panel's state comes from loading and not from a change in a box.
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET tipoNegocio = :t WHERE idInmueble = :i"),
                    {{QStringLiteral("t"), tipoNegocio}, {QStringLiteral("i"), id}});
        TFInmuebleABM d;
        d.Inicializar(u'M', id);
        QCOMPARE(Visible(d.PPrivados->PVigencia), visible);
    }

    // The entry date box shows the stored date, and today for a property
    // stored without one; the save keeps what the box shows (a missing date
    // never turns into the box's own starting date).
    void fechaIngreso_data()
    {
        QTest::addColumn<QVariant>("guardada");
        QTest::addColumn<QDate>("mostrada");
        QTest::newRow("guardada") << QVariant(QDate(2023, 5, 9)) << QDate(2023, 5, 9);
        QTest::newRow("nula") << QVariant() << QDate::currentDate();
    }
    void fechaIngreso()
    {
        QFETCH(QVariant, guardada);
        QFETCH(QDate, mostrada);
        TBaseDePrueba base;
        const int id = Propiedad(1);
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET fechaIngreso = :f, idProvincia = 1, idLocalidad = 1 WHERE idInmueble = :i"),
                    {{QStringLiteral("f"), guardada}, {QStringLiteral("i"), id}});
        TFInmuebleABM d;
        d.Inicializar(u'M', id);
        QCOMPARE(d.DTPFechaIngreso->date(), mostrada);
        // Propiedad gives the property an operation, so the save has no warning to show and no
        // script is needed.
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(ComoFecha(Columna(QStringLiteral("SELECT fechaIngreso FROM Inmuebles WHERE idInmueble = :id"), id)), mostrada);
    }

    // View mode: nothing to change, "Modificar" asks the caller to reopen.
    void detalle()
    {
        TBaseDePrueba base;
        const int id = Propiedad(3);
        TFInmuebleABM d;
        d.Inicializar(u'D', id);
        // Adding is closed for operations and expenses, but the button to look at an expense
        // stays, since looking changes nothing.
        QVERIFY(!Visible(d.POperaciones->BAgregarOperacion) && !Visible(d.PGastos->BAgregarGasto) && Visible(d.PGastos->BVerDetalleGasto));
        QVERIFY(!d.PInternet->CBPublicarEnWeb->isEnabled());
        QVERIFY(!Visible(d.PInternet->BIrALaPublicacion));
        QVERIFY(Visible(d.PEventos->LSinEventos));
        // With 3 the print action ends in the message that no format is configured. The setting is
        // shared by the program, so it is set to another value as soon as that has been checked.
        ParametrosEmpresa.idFormatoFichaInmueble = 3;
        {
            TGuion g;
            g.s().Esperar(Tipo::Informacion, QStringLiteral("No tiene configurado un formato de impresión de ficha"));
            d.AImprimirExecute();
        }
        ParametrosEmpresa.idFormatoFichaInmueble = 1;
        d.AModificarInmuebleExecute();
        QCOMPARE(d.result(), TFInmuebleABM::mrRetry);
    }

    // The operation dialog: company defaults, the typed commission amount,
    // and a price of 0 at accept.
    void dialogoOperacion()
    {
        TBaseDePrueba base;
        // The company's values must be in place before Inicializar copies them to the boxes. They
        // are cleared right after it, so the checks below read the dialog's own copy and later
        // tests do not see them.
        ParametrosEmpresa.porcComisionAlq = 7;
        ParametrosEmpresa.topeFacturableAlq = Currency::FromInt(900);
        TFOperacionInmuebleABM d;
        d.Inicializar(u'A', 0, {}, true);
        ParametrosEmpresa.porcComisionAlq = 0;
        ParametrosEmpresa.topeFacturableAlq = Currency();
        QCOMPARE(d.FEPorcComision->Importe(), Currency::FromInt(7));
        QCOMPARE(d.FETopeActual->Importe(), Currency::FromInt(900));
        QCOMPARE(d.Controles().idOperacion, 1);
        PonerImporte(d.FEPrecio, Currency::FromInt(1000));
        PonerImporte(d.FEMontoComision, Currency::FromInt(50));
        // The handler is called by hand because no focus moves in this test. It works the
        // percentage back from the typed amount: 50 on a price of 1000 is 5 percent, which
        // replaces the company's 7.
        d.FEMontoComisionExit();
        QCOMPARE(d.FEPorcComision->Importe(), Currency::FromInt(5));
        QCOMPARE(d.LMontoComision->text(), TextoImporte2(Currency::FromInt(50)));
        // Currency() is zero, the price that must be refused. The script starts after this line,
        // so both messages belong to the accept, first the notice and then the list of errors.
        PonerImporte(d.FEPrecio, Currency());
        TGuion g;
        g.s().Esperar(Tipo::Informacion, QStringLiteral("Por favor indique un precio"));
        g.s().Esperar(Tipo::ListaErrores, QStringLiteral("- Falta indicar el Precio de la operación."));
        d.AAceptarExecute();
        QVERIFY(d.result() != QDialog::Accepted);
    }

    // The expense dialog: every month for a new one; the transfer box and the
    // paid box hide and tick what they govern; no kind, no record.
    void dialogoGasto()
    {
        TBaseDePrueba base;
        TFGastoFijoDeInmuebleABM d;
        d.PrepararNuevo();
        for (QCheckBox *m : d.CBMeses) QVERIFY(m->isChecked());
        QVERIFY(d.GBComoSeTraslada->isHidden());
        d.CBTrasladar->setChecked(true);
        // setChecked() emits toggled() but not clicked(), so the click handler is called directly.
        // The same holds for the paid box below.
        d.CBtrasladarALiquidacionClick();
        // Choosing to transfer shows the group and ticks the amount as its starting choice.
        QVERIFY(!d.GBComoSeTraslada->isHidden() && d.CBTrasladarMonto->isChecked());
        d.CBPagado->setChecked(true);
        d.CBPagado1Click();
        // The amount box must be unticked as well as hidden. A hidden box that kept its tick would
        // still be read into the record, and the last checks of this test look for that.
        QVERIFY(d.CBTrasladarMonto->isHidden() && !d.CBTrasladarMonto->isChecked());
        {
            TGuion g;
            g.s().Esperar(Tipo::Informacion, QStringLiteral("Por favor indique el gasto y el monto correspondiente."));
            d.AAceptarExecute();
        }
        // Only the kind is filled in. The amount stays at zero and the accept still goes through,
        // although the message above names both.
        d.DBLGasto->SetValor(1);
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The record is asked for after the accept and must match the boxes as they were last
        // left: paid, with no amount transferred.
        const TGastoFijoDeInmueble g = d.GetGastoFijo();
        QVERIFY(g.entregaPagoAlProp && !g.trasladaMontoAFactura);
        QVERIFY(g.monto.EsCero());
    }
};

// The tests run through this runner and not through a plain QTest main, because entraEnLaPantalla
// and ubicacionLegible measure the windows against a small laptop screen.
static int CorrerEditorInmueblesVentanas(int argc, char *argv[]) { return EjecutarEnPantallaPortatil<TstEditorInmueblesVentanas>(argc, argv); }
HALVORIN_PRUEBA_PROPIA(CorrerEditorInmueblesVentanas)

#include "tst_editor_inmuebles_ventanas.moc"
