// The condominium dialog's own part: the receipt-number tab and the import
// button follow their settings, the detail mode locks everything, a new unit
// is offered the next order number, the generator (its units saved through
// their own dialog keep their coefficients), and the import (the grid
// changes only after a good read; cancelling the dialog writes no person).
// The unit account's payments as their dialogs store and print them, and
// the settlement window's legend and owner's account.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../frame/ApoyoInformes.h"
#include "FixturaConsorcios.h"
#include "MensajesGuionados.h"
#include "PantallaPortatil.h"
#include "condominiums/windows/ConsorcioABM.h"
#include "condominiums/windows/EgresosConsorciosABM.h"
#include "condominiums/windows/UnidadFuncionalABM.h"
#include "condominiums/rules/LiquidacionConsorcioABM.h"
#include "condominiums/windows/LiquidacionConsorcioABM.h"
#include "condominiums/windows/MovimientosUFABM.h"
#include "condominiums/windows/NuevaLiquidacionConsorcio.h"
#include "condominiums/windows/RegistroConsorcios.h"
#include "collections/windows/CtaCteInquilino.h"
#include "collections/windows/RegistroCobranzas.h"
#include "clients/windows/CampoPersona.h"
#include <QFormLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QTableWidget>
#include "session/Globales.h"
#include "widgets/DBSortGrid.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "widgets/Impresion.h"
#include "windows/ImpresionGenerica.h"
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>
#include <functional>
#include <memory>

using namespace FixturaConsorcio;
using TTipo = IServicioMensajes::TTipo;

namespace {
// Counts the whole table, so the tests compare a count taken before with one taken after instead
// of expecting a fixed number.
int Personas() { return Cantidad(QStringLiteral("SELECT COUNT(*) FROM Personas")); }

// The unit's account window, opened on a day after the settlement's due date.
void AbrirCuenta(TFMovimientosUFABM &w, int unidad)
{
    // The day is set before the account is loaded because the interest depends on it. For the
    // settlements made here, due on 10 June, a charge of 1000 stands at -1030 on 20 June.
    w.SetHoy(QDate(2024, 6, 20));
    w.Inicializar(unidad);
}

// Runs `accion` on the dialog of class T once it is shown (modally, by the
// code under test); fails when none opened.
template <class T> void AlAbrirse(std::function<void(T *)> accion)
{
    // The zero timer fires inside the event loop that the modal dialog runs, so this has to be
    // called before the code that opens the dialog. The action may capture the caller's locals by
    // reference, since the caller is blocked until the dialog closes. For the same reason the
    // action must close the dialog itself, or the test would not go on.
    QTimer::singleShot(0, [accion] {
        if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget())) return accion(d);
        QFAIL("no se abrió el diálogo esperado");
    });
}

// Condominium receipts numbered, with a series per building.
void NumerarPorConsorcio()
{
    // Both flags are global settings. Tests that call this need not undo it, because cleanup()
    // turns them off after each test.
    ParametrosEmpresa.generarNroReciboConsorcios = true;
    ParametrosEmpresa.nroReciboPorConsorcio = true;
}
}

// The tests share one database, created before the first of them, and a condominium with two units
// that they open but do not save. Tests that need their own data create buildings under other
// names, so their charges and receipt counters do not mix. Modal windows are driven by zero timers
// set before the call that opens them, and message boxes are answered by a TGuion script, where 1
// accepts a confirmation and 0 declines it.
class TstConsorciosVentanas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;
    // Holds the import files, the exported sheet and the receipt PDFs. The folder is deleted
    // together with the test object.
    QTemporaryDir m_dir;
    // The shared condominium's id. The tests using it either only look or cancel the dialog, so
    // the count of two units holds whatever the order of the tests.
    int m_consorcio = 0;

    // Writes the bytes exactly as given and returns the full path. The file is closed when the
    // function returns, so the content is on disk before an import opens it. Using a name again
    // replaces the earlier file.
    QString Archivo(const QString &nombre, const QByteArray &datos)
    {
        const QString ruta = m_dir.filePath(nombre);
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(datos);
        return ruta;
    }

private slots:
    // The database has to exist before the fixture can insert anything. The two units belong to
    // the same owner, so the shared data takes one person and one building.
    void initTestCase()
    {
        m_base = std::make_unique<TBaseDePrueba>();
        m_consorcio = Consorcio(QStringLiteral("Ventanas"));
        const int dueno = Persona(QStringLiteral("Dueño"));
        Unidad(m_consorcio, 1, dueno);
        Unidad(m_consorcio, 2, dueno);
        RegistroConsorcios::Registrar();
    }
    // Lets go of the database right after the last test instead of waiting for the test object's
    // destruction.
    void cleanupTestCase() { m_base.reset(); }
    // Qt Test calls this after each test function and each data row, also when a check failed
    // halfway. A test can therefore turn these settings on without restoring them. Other globals,
    // such as the print format or the current company, are restored by the tests that change them.
    void cleanup()
    {
        ParametrosEmpresa.nroReciboPorConsorcio = false;
        ParametrosEmpresa.permiteImportarConsorcios = false;
        ParametrosEmpresa.generarNroReciboConsorcios = false;
    }

    // Both settings move together, but the tab and the button are checked apart, so either one
    // ignoring its setting fails a row.
    void ajustes_data()
    {
        QTest::addColumn<bool>("porConsorcio");
        QTest::addColumn<bool>("importar");
        QTest::newRow("apagados") << false << false;
        QTest::newRow("encendidos") << true << true;
    }
    // The settings are in place before the dialog is built and initialised. The dialog is not
    // shown: the visibility of a tab within its tab widget and of an action can be read without
    // that.
    void ajustes()
    {
        QFETCH(bool, porConsorcio);
        QFETCH(bool, importar);
        ParametrosEmpresa.nroReciboPorConsorcio = porConsorcio;
        ParametrosEmpresa.permiteImportarConsorcios = importar;
        TFConsorcioABM d;
        d.Inicializar(TModoConsorcioABM::Modificacion, m_consorcio);
        QCOMPARE(d.Tabs->isTabVisible(d.Tabs->indexOf(d.TSNroRecibo)), porConsorcio);
        QCOMPARE(d.AImportar->isVisible(), importar);
        QCOMPARE(d.windowTitle(), QStringLiteral("Modificación del Consorcio"));
        // The two stored units are loaded whatever the settings say.
        QCOMPARE(d.Unidades().Filas(), 2);
    }

    // A read-only view still has to let the user look at the expenses, so that action is the one
    // expected to stay visible.
    void detalleBloqueaTodo()
    {
        // Importing is allowed here on purpose. With the setting off, the hidden import action
        // would say nothing about the detail mode.
        ParametrosEmpresa.permiteImportarConsorcios = true;
        TFConsorcioABM d;
        d.Inicializar(TModoConsorcioABM::Detalle, m_consorcio);
        QCOMPARE(d.windowTitle(), QStringLiteral("Detalle del Consorcio"));
        QVERIFY(!d.PDatos->isEnabled());
        QVERIFY(!d.CBAplicaVto2->isEnabled());
        for (QAction *a : {d.AAgregar, d.AModificar, d.AEliminar, d.AGenerar, d.AImportar, d.AAceptar}) QVERIFY(!a->isVisible());
        QVERIFY(d.AVerGastos->isVisible());
        QVERIFY(!d.TSNroRecibo->isEnabled());
    }

    // The dialog is not shown, so isVisible() would be false for its child widgets in any case.
    // isHidden() tells whether a field itself was hidden, which is what the tick box changes.
    void segundoVencimientoSigueAlTilde()
    {
        TFConsorcioABM d;
        d.Inicializar(TModoConsorcioABM::Alta, 0);
        QVERIFY(d.EInteres2->isHidden());
        QVERIFY(d.EDia2->isHidden());
        d.CBAplicaVto2->setChecked(true);
        QVERIFY(!d.EInteres2->isHidden());
        QVERIFY(!d.EDia2->isHidden());
        QVERIFY(!d.LDia2->isHidden());
    }

    // The offered number follows the units in the grid, not those in the database: with 7
    // generated and unsaved units the next one is 8.
    void agregarOfreceElSiguienteNumero()
    {
        TFConsorcioABM d;
        d.Inicializar(TModoConsorcioABM::Alta, 0);
        {
            TGuion g; // no unit to lose yet: nothing is asked
            d.SECantidad->setValue(7);
            d.GenerarUnidades();
        }
        QCOMPARE(d.Unidades().Filas(), 7);
        QString ofrecido;
        // Set before AAgregarExecute, which does not return until the unit dialog closes. If no
        // such dialog opens, the text stays empty and the comparison with "8" fails.
        QTimer::singleShot(0, [&ofrecido] {
            auto *u = qobject_cast<TFUnidadFuncionalABM *>(QApplication::activeModalWidget());
            if (!u) return;
            ofrecido = u->EOrden->text();
            // Cancelling adds no unit, so the grid still holds the seven generated ones when they
            // are generated again below.
            u->reject();
        });
        d.AAgregarExecute();
        QCOMPARE(ofrecido, QStringLiteral("8"));
        {
            TGuion g;
            // Now there are units to lose, so the question is expected. Accepting it with a
            // quantity of 0 empties the grid.
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Al generar las unidades"), 1);
            d.SECantidad->setValue(0);
            d.GenerarUnidades();
        }
        QCOMPARE(d.Unidades().Filas(), 0);
    }

    // Three generated units share 100 exactly, each keeping the four
    // decimals it is stored with: the grid shows them, and the unit dialog
    // (where each unit gets its owner) takes and gives them back unchanged,
    // also when the condominium shows two decimals; saved, they stay so.
    void generadasSeGuardanPorSuDialogo()
    {
        const int dueno = Persona(QStringLiteral("Dueño generado"));
        TFConsorcioABM d;
        d.Inicializar(TModoConsorcioABM::Alta, 0);
        d.ENombre->setText(QStringLiteral("Generado"));
        d.EDireccion->setText(QStringLiteral("Mitre 300"));
        {
            TGuion g;
            // The units are generated with four decimals and the setting then drops to two. The
            // coefficients already made must not be rounded to the new setting.
            d.SEDecimales->setValue(4);
            d.SECantidad->setValue(3);
            d.GenerarUnidades();
            d.SEDecimales->setValue(2);
        }
        // A third of 100 cut to four decimals is 33.3333, and three of them make 99.9999. The
        // missing 0.0001 goes to the first unit, which gets 33.3334.
        const QStringList esperados{QStringLiteral("33.3334"), QStringLiteral("33.3333"), QStringLiteral("33.3333")};
        for (int f = 0; f < 3; ++f) {
            const Currency c = Currency::Parse(esperados[f]);
            QCOMPARE(ConsorcioABM::Unidad(d.Unidades(), f).coeficiente, c);
            QCOMPARE(d.Unidades().index(f, 2).data().toString(), FormatearImporte(c, 4));
            // The edit action works on the grid's current row, so the row has to be chosen before
            // the call.
            d.DBGUnidades->IrAFila(f);
            QString rechazo;
            QTimer::singleShot(0, [&] {
                auto *u = qobject_cast<TFUnidadFuncionalABM *>(QApplication::activeModalWidget());
                if (!u) return;
                u->Propietario->SetIdPersona(dueno);
                // Asked before accepting, this shows whether the field takes the loaded
                // coefficient as it is. With two decimals allowed, 33.3333 would be turned down.
                rechazo = u->ECoeficiente->MotivoRechazo();
                u->AAceptarExecute();
                // If accepting was refused the dialog is still open. Closing it lets the modal
                // call return, and the test then fails on the owner check instead of hanging.
                if (u->isVisible()) u->reject();
            });
            d.AModificarExecute();
            QVERIFY2(rechazo.isEmpty(), qPrintable(rechazo));
            QCOMPARE(ConsorcioABM::Unidad(d.Unidades(), f).idPropietario, dueno);
            QCOMPARE(ConsorcioABM::Unidad(d.Unidades(), f).coeficiente, c);
        }
        // Up to here the units exist only in the dialog. This saves the building together with
        // them.
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The new building's id is not at hand, so its units are found by its name. Sorting by
        // number gives them in the order in which they were generated.
        TConsulta q(QStringLiteral("SELECT U.coeficiente FROM CO_UnidadFuncional U JOIN CO_Consorcios C ON C.idConsorcio = U.idConsorcio "
                                   "WHERE C.nombre = 'Generado' ORDER BY U.numero"));
        q.Exec();
        QStringList guardados;
        Currency suma;
        while (q.Next()) {
            const Currency c = Currency::FromVariant(q.Valor(0));
            guardados << c.ToString();
            suma += c;
        }
        QCOMPARE(guardados, esperados);
        // The sum is checked on the stored values: a lost remainder would show here as 99.9999.
        QCOMPARE(suma, Currency::FromInt(100));
    }

    // "Generar Unidades" asks before it replaces units, and only then; the
    // coefficients it makes have the condominium's decimals and add up to
    // 100, so the grid shows what the settlement will charge by, the whole
    // column in one format.
    void generarConLosDecimalesDelConsorcio_data()
    {
        // With two decimals, three times 33.33 makes 99.99 and the first unit takes the other
        // 0.01, giving 33.34. With three it takes 0.001. Asking for six gives four, the most that
        // a coefficient is stored with, so the first unit gets 33.3334.
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QStringList>("coeficientes");
        QTest::addColumn<QStringList>("mostrados");
        QTest::newRow("2") << 2 << QStringList{"33.34", "33.33", "33.33"} << QStringList{"33,34", "33,33", "33,33"};
        QTest::newRow("3") << 3 << QStringList{"33.334", "33.333", "33.333"} << QStringList{"33,334", "33,333", "33,333"};
        QTest::newRow("más de los guardados") << 6 << QStringList{"33.3334", "33.3333", "33.3333"}
                                              << QStringList{"33,3334", "33,3333", "33,3333"};
    }
    void generarConLosDecimalesDelConsorcio()
    {
        QFETCH(int, decimales);
        QFETCH(QStringList, coeficientes);
        QFETCH(QStringList, mostrados);
        // The expected texts are written with a decimal comma, so the locale is fixed before the
        // dialog formats anything.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        TFConsorcioABM d;
        d.Inicializar(TModoConsorcioABM::Alta, 0);
        d.SEDecimales->setValue(decimales);
        d.SECantidad->setValue(3);
        {
            TGuion g; // an empty grid loses nothing: no question
            d.GenerarUnidades();
        }
        QStringList guardados, vistos;
        // Value and shown text are collected for each row. Comparing whole lists also catches a
        // wrong number of units.
        for (int f = 0; f < d.Unidades().Filas(); ++f) {
            guardados << ConsorcioABM::Unidad(d.Unidades(), f).coeficiente.ToString();
            vistos << d.Unidades().index(f, 2).data().toString();
        }
        QStringList esperados;
        // The expected values go through Parse and ToString so that both sides are written in the
        // same form, whatever number of decimals ToString gives.
        for (const QString &c : coeficientes) esperados << Currency::Parse(c).ToString();
        QCOMPARE(guardados, esperados);
        QCOMPARE(vistos, mostrados);
        // A unit typed with more decimals: the whole column shows them.
        ConsorcioABM::TUnidad u = ConsorcioABM::Unidad(d.Unidades(), 0);
        u.coeficiente = Currency::Parse(QStringLiteral("9.0909"));
        d.Unidades().Modificar(0, ConsorcioABM::FilaUnidad(TModoUnidadFuncionalABM::Modificacion, u));
        // Row 1 was not touched, yet it must widen because row 0 now needs four decimals: 33.33 is
        // shown as 33,3300.
        QCOMPARE(d.Unidades().index(1, 2).data().toString(), FormatearImporte(Currency::Parse(coeficientes.at(1)), 4));
        {
            TGuion g;
            // The question is declined this time, so the 9.0909 typed into the first unit must
            // still be there afterwards.
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Al generar las unidades"), 0);
            d.GenerarUnidades();
        }
        QCOMPARE(ConsorcioABM::Unidad(d.Unidades(), 0).coeficiente, Currency::Parse(QStringLiteral("9.0909")));
    }

    // A unit with a round coefficient is shown and typed with the
    // condominium's decimals; one holding more keeps them.
    void decimalesDelCoeficiente_data()
    {
        // The decimals allowed are the larger of the condominium's and those the coefficient
        // needs, with a limit of four. So 12.345 in a condominium of two gets 3, 12.5 in one of
        // three gets 3, and 12.5 with nine asked for gets 4.
        QTest::addColumn<QString>("coeficiente");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<int>("admitidos");
        QTest::newRow("redondo") << "25" << 2 << 2;
        QTest::newRow("con más decimales") << "12.345" << 2 << 3;
        QTest::newRow("los del consorcio") << "12.5" << 3 << 3;
        QTest::newRow("más de los guardados") << "12.5" << 9 << 4;
    }
    // Opening a unit and reading it back without typing must return the same coefficient. The last
    // check ties the field to the text shown elsewhere: both have to use the same number of
    // decimals.
    void decimalesDelCoeficiente()
    {
        QFETCH(QString, coeficiente);
        QFETCH(int, decimales);
        QFETCH(int, admitidos);
        ConsorcioABM::TUnidad u;
        u.numero = 1;
        u.ubicacion = QStringLiteral("UF 1");
        u.coeficiente = Currency::Parse(coeficiente);
        TFUnidadFuncionalABM d;
        d.Inicializar(TModoUnidadFuncionalABM::Modificacion, u, decimales);
        QCOMPARE(d.ECoeficiente->Digits(), admitidos);
        QVERIFY2(d.ECoeficiente->MotivoRechazo().isEmpty(), qPrintable(d.ECoeficiente->MotivoRechazo()));
        QCOMPARE(d.Unidad().coeficiente, u.coeficiente);
        QCOMPARE(ConsorcioABM::TextoCoeficiente(u.coeficiente, decimales), FormatearImporte(u.coeficiente, admitidos));
    }

    // The expenses window: totals of what it shows (a refund lowers them,
    // an excluded expense counts), the switch that shows settled ones, and a
    // settled expense refused before its dialog opens.
    void gastos()
    {
        const int c = Consorcio(QStringLiteral("Con gastos"));
        Gasto(c, QStringLiteral("Limpieza"), QStringLiteral("1000"));
        Gasto(c, QStringLiteral("Reintegro"), QStringLiteral("-250.5"));
        // Settled before the window opens, so it is left out at first and appears only after the
        // switch is clicked.
        const int liquidado = Gasto(c, QStringLiteral("Viejo"), QStringLiteral("99"), QDate(2024, 1, 1));
        Liquidar(liquidado);
        TFEgresosConsorciosABM w;
        w.Inicializar(TModoEgresosConsorciosABM::Detalle, c);
        QCOMPARE(w.LConsorcio->text(), QStringLiteral("Con gastos"));
        QCOMPARE(w.Lista().Filas(), 2);
        // 1000 less the refund of 250.5 gives 749.5. The settled 99 is not counted until it is
        // shown, and then the total is 848.5.
        QCOMPARE(w.LTotalComunes->text(), FormatearImporte(Currency::Parse(QStringLiteral("749.5")), 2));
        QCOMPARE(w.LTotalGastos->text(), FormatearImporte(Currency::Parse(QStringLiteral("749.5")), 2));
        w.CBSoloNoLiquidados->click();
        QCOMPARE(w.Lista().Filas(), 3);
        QCOMPARE(w.LTotalGastos->text(), FormatearImporte(Currency::Parse(QStringLiteral("848.5")), 2));
        // The third row is the settled expense, the target of both refused actions below.
        w.DBGGastos->setCurrentIndex(w.Lista().index(2, 0));
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("No se puede modificar un gasto ya liquidado."));
            w.AModificarExecute();
        }
        {
            TGuion g;
            // Deleting asks first and refuses afterwards, so the script needs both messages in
            // this order. Modifying is refused without a question.
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("¿ Confirma ELIMINAR el gasto ?"), 1);
            g.s().Esperar(TTipo::Informacion, QStringLiteral("No se puede eliminar un gasto ya liquidado."));
            w.AEliminarExecute();
        }
        // Both actions were refused, so the window must not tell its caller that something
        // changed.
        QVERIFY(!w.HuboCambios());
    }

    // The import: a good file replaces the grid; a cancelled file dialog or
    // a bad file leaves it; cancelling the dialog writes no person.
    void importar()
    {
        ParametrosEmpresa.permiteImportarConsorcios = true;
        // Counted before the dialog opens, as the reference for the check after cancelling.
        const int personas = Personas();
        TFConsorcioABM d;
        d.Inicializar(TModoConsorcioABM::Modificacion, m_consorcio);
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Al cargar las unidades desde un Excel"), 1);
            // The empty path stands for a cancelled file dialog. The confirmation had already been
            // accepted, so this shows that accepting it does not clear the grid by itself.
            g.s().Esperar(TTipo::AbrirArchivo, QString(), 0, QString());
            d.AImportarExecute();
        }
        QCOMPARE(d.Unidades().Filas(), 2);
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Al cargar las unidades desde un Excel"), 1);
            // The name says workbook but the content is plain text, so the failure comes from
            // reading the file and not from choosing it.
            g.s().Esperar(TTipo::AbrirArchivo, QString(), 0, Archivo(QStringLiteral("malo.xlsx"), "no es un libro"));
            g.s().Esperar(TTipo::Advertencia, QStringLiteral("No se pudo leer la planilla malo.xlsx:\r"));
            d.AImportarExecute();
        }
        QCOMPARE(d.Unidades().Filas(), 2);
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Al cargar las unidades desde un Excel"), 1);
            // The first line is a heading and is skipped. The second unit has no owner name and
            // must come in as " Sin Definir ".
            g.s().Esperar(TTipo::AbrirArchivo, QString(), 0,
                          Archivo(QStringLiteral("bien.csv"), "h\nU1;P9;T;A;1;50;Nuevo\nU2;;T;B;2;50;\n"));
            d.AImportarExecute();
        }
        QCOMPARE(d.Unidades().Filas(), 2);
        // The good file also has two units, so the row count alone could not tell the imported
        // grid from the old one. The external code can.
        QCOMPARE(ConsorcioABM::Unidad(d.Unidades(), 0).codExterno, QStringLiteral("U1"));
        QCOMPARE(ConsorcioABM::Unidad(d.Unidades(), 1).propietario, QStringLiteral(" Sin Definir "));
        // The file named an owner, "Nuevo". Cancelling must leave the count of persons as it was
        // before the import.
        d.reject();
        QCOMPARE(Personas(), personas);
    }

    // A settlement posted for a building of one unit: its id and the unit's.
    std::pair<int, int> Liquidada(const QString &nombre)
    {
        // Qt Test does not run this as a test, although it stands among the slots, because it
        // takes an argument and returns a value. Callers pass a name of their own, from which the
        // owner's name is made too.
        const int c = Consorcio(nombre);
        const int u = Unidad(c, 1, Persona(QStringLiteral("Dueño de ") + nombre));
        // With coefficient 100 the only unit carries the whole expense, so 1000 of cleaning
        // becomes a charge of -1000. The amounts expected by the tests that use this helper start
        // from there.
        EjecutarSQL(QStringLiteral("UPDATE CO_UnidadFuncional SET coeficiente = 100 WHERE idUnidadFuncional = :u"), {{QStringLiteral("u"), u}});
        Gasto(c, QStringLiteral("Limpieza"), QStringLiteral("1000"));
        // Dated 31 May, covering 1 to 31 May, for month 6 of 2024 and due on 10 June. The due date
        // is what makes the account opened on 20 June show interest.
        LiquidacionConsorcioABM::TParametros p{c, QDate(2024, 5, 31), QDate(2024, 5, 1), QDate(2024, 5, 31), 6, 2024, QDate(2024, 6, 10), {}};
        LiquidacionConsorcioABM::TLiquidacion l = LiquidacionConsorcioABM::Generar(p);
        return {LiquidacionConsorcioABM::Asentar(l), u};
    }

    // "Ver liquidación asociada" on a settlement another user deleted shows
    // the failure and leaves the account open.
    void verLiquidacionDesaparecida()
    {
        const auto [idLiquidacion, unidad] = Liquidada(QStringLiteral("Desaparecida"));
        TFMovimientosUFABM w;
        // The account is loaded while the settlement still exists. The window therefore keeps an
        // id that the deletions below turn stale.
        AbrirCuenta(w, unidad);
        QCOMPARE(w.TWMovimientos->rowCount(), 1);
        QVERIFY(w.AVerLiquidacion->isEnabled());
        // The rows that refer to the settlement are deleted or unlinked first and the settlement
        // goes last. The charge itself stays, with no settlement, so the account still has its
        // row.
        EjecutarSQL(QStringLiteral("DELETE FROM CO_DetalleLiquidacion WHERE idLiquidacion = :l"), {{QStringLiteral("l"), idLiquidacion}});
        EjecutarSQL(QStringLiteral("UPDATE CO_Movimientos SET idLiquidacion = NULL WHERE idLiquidacion = :l"), {{QStringLiteral("l"), idLiquidacion}});
        EjecutarSQL(QStringLiteral("UPDATE CO_Egresos SET idLiquidacion = NULL WHERE idLiquidacion = :l"), {{QStringLiteral("l"), idLiquidacion}});
        EjecutarSQL(QStringLiteral("DELETE FROM CO_EgresosLiquidacion WHERE idLiquidacion = :l"), {{QStringLiteral("l"), idLiquidacion}});
        EjecutarSQL(QStringLiteral("DELETE FROM CO_Liquidaciones WHERE idLiquidacion = :l"), {{QStringLiteral("l"), idLiquidacion}});
        {
            TGuion g;
            g.s().Esperar(TTipo::Error, QStringLiteral("No se pudo realizar la operación.\rNo se encontró la liquidación"));
            w.AVerLiquidacionExecute();
        }
        // The failed action must not clear or reload the account: its row is still listed.
        QCOMPARE(w.TWMovimientos->rowCount(), 1);
    }

    // The settlement's unit account on a unit gone since: the failure is
    // shown and the settlement window stays.
    void cuentaDeUnidadDesaparecida()
    {
        const auto [idLiquidacion, unidad] = Liquidada(QStringLiteral("Unidad borrada"));
        TFLiquidacionConsorcioABM w;
        w.InicializarDetalle(idLiquidacion);
        QCOMPARE(w.TWLineas->rowCount(), 1);
        // Column 11 shows the unit's balance, the full charge of 1000 as a debt.
        QCOMPARE(w.TWLineas->item(0, 11)->text(), FormatearImporte(Currency::FromInt(-1000), 2));
        // The settlement goes first, and with it what ties the unit to a charge, so that the
        // unit's own row can then be deleted. The window still shows the line it loaded earlier.
        LiquidacionConsorcioABM::Eliminar(idLiquidacion);
        EjecutarSQL(QStringLiteral("DELETE FROM CO_UnidadFuncional WHERE idUnidadFuncional = :u"), {{QStringLiteral("u"), unidad}});
        // The account action works on the current line, so one has to be selected.
        w.TWLineas->setCurrentCell(0, 0);
        {
            TGuion g;
            g.s().Esperar(TTipo::Error, QStringLiteral("No se pudo realizar la operación.\rNo se encontró la unidad funcional"));
            w.AVerUnidadExecute();
        }
        QCOMPARE(w.TWLineas->rowCount(), 1);
    }

    // A partial payment from the account opens the charge's own payments
    // window with its panel, the payments made beside it: the balance it
    // leaves, the refusal of one as large as the debt, the payment listed at
    // once, and the account read again when the window closes.
    void pagoParcialDesdeLaCuenta()
    {
        const auto [idLiquidacion, unidad] = Liquidada(QStringLiteral("Pago parcial"));
        TFMovimientosUFABM w;
        AbrirCuenta(w, unidad);
        // The charge of -1000 plus 30 of interest at 20 June.
        QCOMPARE(w.LSaldoTotal->text(), FormatearImporte(Currency::FromInt(-1030), 2));
        QVERIFY(w.APagoParcial->isEnabled());
        QVERIFY(!w.AMarcar->isEnabled());
        // Filled inside the dialog's callback and compared after it closes, because the dialog and
        // its table are gone by then.
        QStringList listados;
        bool visto = false;
        AlAbrirse<TFPagosMovimiento>([&](TFPagosMovimiento *d) {
            visto = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("Pagos"));
            QVERIFY(d->GBPagoParcial->isVisibleTo(d));
            QCOMPARE(d->TWPagos->rowCount(), 0);
            QCOMPARE(d->FEDeuda->Importe(), Currency::FromInt(-1030));
            // Exactly the debt, the edge of the rule: 1030 is already too much for a partial
            // payment. The refusal leaves the dialog open, so the same panel is used again with
            // 330.
            d->FEACuenta->setText(QStringLiteral("1030"));
            {
                TGuion g;
                g.s().Esperar(TTipo::ListaErrores, QStringLiteral("- No puede registrar un pago parcial con monto mayor o igual a la deuda."));
                d->AAceptarParcialExecute();
            }
            d->FEACuenta->setText(QStringLiteral("330"));
            {
                TGuion g;
                // Answering 0 declines the receipt, so no print window opens.
                g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el pago parcial"), 0);
                d->AAceptarParcialExecute();
            }
            QVERIFY(!d->GBPagoParcial->isVisibleTo(d));
            // The payments list: the debt at the date and its interest as the
            // panel showed them, the amount, the balance left.
            QCOMPARE(d->TWPagos->rowCount(), 1);
            // Columns 1 to 4 are debt, interest, amount and balance: -1030, -30, 330 and -700. The
            // interest is already inside the debt, so the balance is -1030 + 330.
            for (int c = 1; c <= 4; ++c) listados << d->TWPagos->item(0, c)->text();
            d->reject();
        });
        w.APagoParcialExecute();
        // Without this the test could pass over a dialog that did not open, since the checks
        // inside the callback would simply not run.
        QVERIFY(visto);
        QStringList esperados;
        for (const char *t : {"-1030", "-30", "330", "-700"}) esperados << FormatearImporte(Currency::Parse(QLatin1String(t)), 2);
        QCOMPARE(listados, esperados);
        // The account is checked after the dialog has closed: the balance is now -700 and column 3
        // of the charge shows the 330 paid.
        QCOMPARE(w.LSaldoTotal->text(), FormatearImporte(Currency::FromInt(-700), 2));
        QCOMPARE(w.TWMovimientos->item(0, 3)->text(), FormatearImporte(Currency::FromInt(330), 2));
        (void)idLiquidacion;
    }

    // "Edición manual": the debt and interest typed by hand, the amount
    // before or after the debt; "Saldo:" follows both, and what the panel
    // showed on "Aceptar" is what the payments list shows, as stored.
    void pagoParcialAMano_data()
    {
        // Both orders end in the same figures. A balance worked out only when the amount changes
        // would fail the row that types the debt last.
        QTest::addColumn<bool>("montoPrimero");
        QTest::newRow("deuda, luego el monto") << false;
        QTest::newRow("monto, luego la deuda") << true;
    }
    void pagoParcialAMano()
    {
        QFETCH(bool, montoPrimero);
        const auto [idLiquidacion, unidad] = Liquidada(QStringLiteral("A mano"));
        TFMovimientosUFABM w;
        AbrirCuenta(w, unidad);
        QString saldoVisto;
        QStringList listados;
        AlAbrirse<TFPagosMovimiento>([&](TFPagosMovimiento *d) {
            QCOMPARE(d->FEDeuda->Importe(), Currency::FromInt(-1030));
            // Manual editing goes on before the debt is typed over. The panel had proposed -1030,
            // which the test replaces with -500 and no interest.
            d->CBEdicionManual->setChecked(true);
            if (montoPrimero) d->FEACuenta->setText(QStringLiteral("400"));
            d->FEDeuda->setText(QStringLiteral("-500"));
            d->FEInteresesParcial->setText(QStringLiteral("0"));
            if (!montoPrimero) d->FEACuenta->setText(QStringLiteral("400"));
            // Read before accepting: -500 + 400 leaves -100. The same -100 must then appear in the
            // last column of the payments list.
            saldoVisto = d->LSaldoParcial->text();
            {
                TGuion g;
                g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el pago parcial"), 0);
                d->AAceptarParcialExecute();
            }
            QCOMPARE(d->TWPagos->rowCount(), 1);
            for (int c = 1; c <= 4; ++c) listados << d->TWPagos->item(0, c)->text();
            d->reject();
        });
        w.APagoParcialExecute();
        QStringList esperados;
        for (const char *t : {"-500", "0", "400", "-100"}) esperados << FormatearImporte(Currency::Parse(QLatin1String(t)), 2);
        QCOMPARE(saldoVisto, esperados.last());
        QCOMPARE(listados, esperados);
        (void)idLiquidacion;
    }

    // The captions of the account and of the payments of a charge with its
    // partial payment panel.
    void rotulosDeLaCuenta()
    {
        const auto [idLiquidacion, unidad] = Liquidada(QStringLiteral("Rótulos"));
        TFMovimientosUFABM w;
        // No day is set here, because the captions do not depend on the interest.
        w.Inicializar(unidad);
        QCOMPARE(w.windowTitle(), QStringLiteral("Movimientos de Unidad Funcional"));
        QCOMPARE(w.Titulo(), QStringLiteral("Detalle de movimientos de la Unidad Funcional"));
        TFPagosMovimiento d;
        // The payments window is built directly from the unit's heading and the account's first
        // row, without passing through the account's action and without a modal loop.
        d.Inicializar(MovimientosUFABM::Encabezado(unidad), w.Filas().at(0), w.Filas().at(0).concepto);
        QCOMPARE(d.windowTitle(), QStringLiteral("Pagos"));
        QCOMPARE(d.Titulo(), QStringLiteral("Pagos del movimiento"));
        QCOMPARE(d.LUnidad->text(), QStringLiteral("UF 1"));
        QCOMPARE(d.LPropietario->text(), QStringLiteral("Dueño de Rótulos"));
        QCOMPARE(d.LConcepto->text(), w.Filas().at(0).concepto);
        QCOMPARE(d.GBPagoParcial->title(), QStringLiteral("Nuevo Pago Parcial"));
        // The date's caption has no member of its own in the dialog, so it is found through the
        // form layout that pairs labels with fields.
        auto *panel = qobject_cast<QFormLayout *>(d.GBPagoParcial->layout());
        QVERIFY(panel);
        auto *fecha = qobject_cast<QLabel *>(panel->labelForField(d.DTPFechaParcial));
        QVERIFY(fecha);
        QCOMPARE(fecha->text(), QStringLiteral("Fecha Pago:"));
        // The charge has no payment yet: there is none to delete.
        QVERIFY(d.TWPagos->rowCount() == 0 && !d.AEliminar->isEnabled());
        (void)idLiquidacion;
    }

    // The receipt of a partial payment, read in its PDF on the two layouts
    // that print a number: the number taken, "Pago Parcial: " and the
    // charge's own concept, the owner at the building's street and the unit,
    // the building's locality, and the amount in words in the local currency.
    void comprobanteDelPagoParcial_data()
    {
        QTest::addColumn<int>("formato");
        QTest::newRow("comprobante") << 1;
        QTest::newRow("recibo con duplicado") << 5;
    }
    void comprobanteDelPagoParcial()
    {
        QFETCH(int, formato);
        NumerarPorConsorcio();
        // The format is not among the settings that cleanup() restores, so the earlier value is
        // kept here and put back as soon as the dialogs have closed, before the first comparison
        // that could end the test.
        const int formatoAntes = ParametrosEmpresa.idFormatoImpGenerica;
        ParametrosEmpresa.idFormatoImpGenerica = formato;
        // The format is part of the building's name, so each row works on a new building.
        // Numbering is per building, which is why both rows expect the first number,
        // 0001-00000001.
        const auto [idLiquidacion, unidad] = Liquidada(QStringLiteral("Parcial impreso %1").arg(formato));
        const int consorcio = MovimientosUFABM::Encabezado(unidad).idConsorcio;
        // The building gets a locality here because the receipt prints it. MIN picks one row
        // should several localities have the same name.
        EjecutarSQL(QStringLiteral("UPDATE CO_Consorcios SET idLocalidad = (SELECT MIN(idLocalidad) FROM Localidades WHERE Nombre = 'Rosario') "
                                   "WHERE idConsorcio = :c"),
                    {{QStringLiteral("c"), consorcio}});
        TFMovimientosUFABM w;
        AbrirCuenta(w, unidad);
        const QString concepto = w.Filas().at(0).concepto;
        QString impreso;
        TDatosComprobante datos;
        AlAbrirse<TFPagosMovimiento>([&](TFPagosMovimiento *d) {
            d->FEACuenta->setText(QStringLiteral("100,50"));
            // A second timer, set from inside the payments dialog, reaches the receipt window that
            // opens on top of it. It has to be set before accepting, since that call blocks until
            // the receipt window closes.
            QTimer::singleShot(0, this, [&] {
                auto *r = qobject_cast<TFImpresionGenerica *>(QApplication::activeModalWidget());
                if (!r) return;
                datos = r->Datos();
                const QString pdf = m_dir.filePath(QStringLiteral("parcial%1.pdf").arg(formato));
                GuardarPDF(r->PrepararComprobante(), pdf);
                // simplified() turns line breaks and runs of spaces into single spaces, so a
                // phrase broken by the page layout can still be found.
                impreso = TextoDePdf(pdf).simplified();
                r->reject();
            });
            TGuion g;
            // Answering 1 asks for the receipt, which opens the window that the inner timer is
            // waiting for.
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el pago parcial"), 1);
            d->AAceptarParcialExecute();
            d->reject();
        });
        w.APagoParcialExecute();
        ParametrosEmpresa.idFormatoImpGenerica = formatoAntes;
        QCOMPARE(datos.concepto, QStringLiteral("Pago Parcial: ") + concepto);
        QCOMPARE(datos.domicilio, QStringLiteral("Mitre 100 - UF 1"));
        QCOMPARE(datos.localidad, QStringLiteral("Rosario"));
        QCOMPARE(datos.moneda, QStringLiteral("Pesos"));
        QCOMPARE(datos.nroRecibo, QStringLiteral("0001-00000001"));
        // Checked in the printed text and not just in the data, since a layout could leave a field
        // out. The 100,50 typed above must be printed as "Pesos cien con 50/100".
        for (const QString &t : QStringList{QStringLiteral("Nº 0001-00000001"), QStringLiteral("Pago Parcial: ") + concepto,
                                            QStringLiteral("Mitre 100 - UF 1"), QStringLiteral("Rosario"), QStringLiteral("Pesos cien con 50/100")})
            QVERIFY2(impreso.contains(t), qPrintable(t + QStringLiteral(" no está en: ") + impreso));
        (void)idLiquidacion;
    }

    // A total payment through its dialog stores the charge's debt ("Saldo:":
    // the balance, or the base a partial payment left), the interest and the
    // total the dialog shows.
    void pagoTotalGuardaElSaldo_data()
    {
        // Without earlier payments the debt is -1030, of which 30 is interest, and the total is
        // 1030. After a partial payment of 330 the base is -700, no new interest is added on the
        // same day, and the total is 700.
        QTest::addColumn<bool>("parcialPrevio");
        QTest::addColumn<bool>("saldoVisible");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("intereses");
        QTest::addColumn<QString>("total");
        QTest::newRow("sin pagos") << false << false << "-1030" << "30" << "1030";
        QTest::newRow("tras un pago parcial") << true << true << "-700" << "0" << "700";
    }
    void pagoTotalGuardaElSaldo()
    {
        QFETCH(bool, parcialPrevio);
        QFETCH(bool, saldoVisible);
        QFETCH(QString, monto);
        QFETCH(QString, intereses);
        QFETCH(QString, total);
        const auto [idLiquidacion, unidad] = Liquidada(parcialPrevio ? QStringLiteral("Total tras parcial") : QStringLiteral("Total"));
        const QDate hoy(2024, 6, 20);
        if (parcialPrevio) {
            // The proposal is built from the unit's first charge at the chosen day, so debt and
            // interest come worked out and only the amount paid is filled in.
            MovimientosUFABM::TPagoParcial p = MovimientosUFABM::PagoParcial(MovimientosUFABM::Cuenta(unidad, hoy).at(0), hoy);
            p.aCuenta = Currency::FromInt(330);
            MovimientosUFABM::AsentarPagoParcial(p);
        }
        TFMovimientosUFABM w;
        w.SetHoy(hoy);
        w.Inicializar(unidad);
        bool visto = false;
        QTimer::singleShot(0, this, [&] {
            auto *t = qobject_cast<TFPagoUnidadFuncional *>(QApplication::activeModalWidget());
            if (!t) return;
            visto = true;
            QCOMPARE(t->DTPFecha->text(), QStringLiteral("20/06/2024"));
            // The balance field is expected only when an earlier partial payment left a base to
            // show.
            QCOMPARE(t->FESaldo->isVisibleTo(t), saldoVisible);
            QCOMPARE(t->FETotal->Importe(), Currency::Parse(total));
            t->AAceptar->trigger();
        });
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el pago, desea imprimir"), 0);
            w.APagoTotalExecute();
        }
        QVERIFY(visto);
        // After a partial payment the charge has two payments. The total one must come first in
        // the list, since it is the one whose figures are compared.
        const MovimientosUFABM::TPago p = MovimientosUFABM::Pagos(w.Filas().at(0).cargo.idMovimiento).first();
        QCOMPARE(p.monto, Currency::Parse(monto));
        QCOMPARE(p.intereses, Currency::Parse(intereses));
        QCOMPARE(p.total, Currency::Parse(total));
        // Paying the total leaves the account at zero in both rows.
        QCOMPARE(w.LSaldoTotal->text(), FormatearImporte(Currency(), 2));
        (void)idLiquidacion;
    }

    // A posted settlement shows what its colours mean; a new one does not.
    // "Ver cuenta corriente del propietario" opens the line's owner's
    // account for this condominium.
    void liquidacionLeyendaYCuentaCorriente()
    {
        const auto [idLiquidacion, unidad] = Liquidada(QStringLiteral("Con cuenta"));
        const QVariantMap deLaUnidad{{QStringLiteral("u"), unidad}};
        const int duena = Valor(QStringLiteral("SELECT idPropietario FROM CO_UnidadFuncional WHERE idUnidadFuncional = :u"), deLaUnidad).toInt();
        const int este = Valor(QStringLiteral("SELECT idConsorcio FROM CO_UnidadFuncional WHERE idUnidadFuncional = :u"), deLaUnidad).toInt();
        // A second building for the same owner, to show that the account opened from the
        // settlement is limited to one condominium. It is used again below for the new settlement.
        const int otro = Consorcio(QStringLiteral("Otro edificio"));
        // A credit of the owner in this condominium and one in another.
        for (const auto &[consorcio, monto] : {std::pair{este, "25"}, std::pair{otro, "100"}})
            Insertar(QStringLiteral("INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, idConsorcio, fecha, concepto, monto, "
                                    "idMoneda, idEmpresa) VALUES ('E', :p, -1, :c, :f, 'Adelanto', :m, 1, 1) RETURNING idMovimiento"),
                     {{QStringLiteral("p"), duena}, {QStringLiteral("c"), consorcio}, {QStringLiteral("f"), QDate(2024, 6, 1)},
                      {QStringLiteral("m"), QString::fromLatin1(monto)}});
        // Done before the settlement window is used, because the account that it opens is a window
        // of the collections module.
        RegistroCobranzas::Registrar();
        TFLiquidacionConsorcioABM w;
        w.InicializarDetalle(idLiquidacion);
        QVERIFY(w.PLeyenda->isVisibleTo(&w));
        QStringList textos;
        // The labels come in the order in which they were added to the panel, so the comparison
        // checks the order of the legend as well as its texts.
        for (QLabel *l : w.PLeyenda->findChildren<QLabel *>()) textos << l->text();
        QCOMPARE(textos, (QStringList{QStringLiteral("Al día"), QStringLiteral("Unidad con saldo"),
                                      QStringLiteral("(Doble clic sobre la unidad para ver detalles)")}));
        QCOMPARE(w.AVerCtaCte->text(), QStringLiteral("Ver cuenta corriente del propietario"));
        QVERIFY(w.AVerCtaCte->isEnabled());
        // The account opened is that of the owner on the current line, so a line is selected
        // first.
        w.TWLineas->setCurrentCell(0, 0);
        QString nombre, saldo;
        QTimer::singleShot(0, this, [&] {
            auto *c = qobject_cast<TFCtaCteInquilino *>(QApplication::activeModalWidget());
            if (!c) return;
            nombre = c->LNombre->text();
            saldo = c->LSaldoAFecha->text();
            c->reject();
        });
        w.AVerCtaCte->trigger();
        QVERIFY2(nombre.contains(QStringLiteral("Dueño de Con cuenta")), qPrintable(nombre));
        QVERIFY2(saldo.contains(FormatearImporte(Currency::FromInt(25), 2)), qPrintable(saldo));
        // The first check is not enough, because the text for 25 is also the end of the text for
        // 125. That is the balance the account would show if the 100 from the other building were
        // added.
        QVERIFY2(!saldo.contains(FormatearImporte(Currency::FromInt(125), 2)), qPrintable(saldo));
        // The other building is enough for a new settlement here, since only the legend's absence
        // is looked at.
        LiquidacionConsorcioABM::TParametros p{otro, QDate(2024, 5, 31), QDate(2024, 5, 1), QDate(2024, 5, 31), 6, 2024, QDate(2024, 6, 10), {}};
        TFLiquidacionConsorcioABM nueva;
        nueva.InicializarAlta(p);
        QVERIFY(!nueva.PLeyenda->isVisibleTo(&nueva));
    }

    // "Exportar a excel" only on a posted settlement, "Importar liquidación"
    // only on a new one with its setting; the import replaces the lines and
    // names what it did not find.
    void exportarEImportar()
    {
        const auto [idLiquidacion, unidad] = Liquidada(QStringLiteral("Planilla"));
        {
            TFLiquidacionConsorcioABM w;
            w.InicializarDetalle(idLiquidacion);
            QVERIFY(w.AExportar->isEnabled());
            QVERIFY(!w.AImportar->isVisible());
            const QString ruta = m_dir.filePath(QStringLiteral("planilla"));
            TGuion g;
            // The path is given without an extension, and the export has to add ".xls" itself. The
            // file is then looked for under that full name.
            g.s().Esperar(TTipo::GuardarArchivo, QString(), 0, ruta);
            w.AExportarExecute();
            // The name offered to the user joins the building's name and the month settled: month
            // 6 of 2024 becomes "Junio de 2024".
            QVERIFY(g.s().propuestos.value(0).endsWith(QStringLiteral("Planilla_Correspondiente al mes de Junio de 2024.xls")));
            QVERIFY(QFileInfo(ruta + QStringLiteral(".xls")).size() > 0);
        }
        ParametrosEmpresa.permiteImportarConsorcios = true;
        const int c = Cantidad(QStringLiteral("SELECT idConsorcio FROM CO_UnidadFuncional WHERE idUnidadFuncional = :u"),
                               {{QStringLiteral("u"), unidad}});
        // This code is how the import finds the unit: the file's first row has UX, while no unit
        // here is given the UZ of the second.
        EjecutarSQL(QStringLiteral("UPDATE CO_UnidadFuncional SET codExterno = 'UX' WHERE idUnidadFuncional = :u"), {{QStringLiteral("u"), unidad}});
        TFLiquidacionConsorcioABM w;
        w.InicializarAlta({c, QDate(2024, 6, 30), QDate(2024, 6, 1), QDate(2024, 6, 30), 7, 2024, QDate(2024, 7, 10), {}});
        QVERIFY(!w.AExportar->isEnabled());
        QVERIFY(w.AImportar->isVisible());
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Al cargar la liquidación desde un Excel"), 1);
            // Three heading lines are skipped and two rows remain. Neither has an owner code, and
            // the second names a unit that does not exist, hence the warnings below: owner for the
            // first row, then unit and owner for the second.
            g.s().Esperar(TTipo::AbrirArchivo, QString(), 0,
                          Archivo(QStringLiteral("liq.csv"), "a;b\nb\nc\nUX;;PB;A;1;Ana;0;250,5\nUZ;;PB;B;2;Beto;0;10\n"));
            g.s().Esperar(TTipo::Advertencia, QStringLiteral("Error: no se encontró al propietario cod Externo:"));
            g.s().Esperar(TTipo::Advertencia, QStringLiteral("Error: no se encontró la unidad funcional:PB - B 2"));
            g.s().Esperar(TTipo::Advertencia, QStringLiteral("Error: no se encontró al propietario cod Externo:"));
            w.AImportarExecute();
            // Confirms that the whole script was used, so a warning that did not appear fails the
            // test as well.
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        // The row whose unit was not found still becomes a line, after the warnings. The line that
        // matched keeps the unit's id, checked below, while its name is built from the file's own
        // columns.
        QCOMPARE(w.TWLineas->rowCount(), 2);
        QCOMPARE(w.TWLineas->item(0, 1)->text(), QStringLiteral("PB - A 1"));
        QCOMPARE(w.Liquidacion().lineas[0].idUnidadFuncional, unidad);
        QCOMPARE(w.TWLineas->item(0, 10)->text(), FormatearImporte(Currency::Parse(QStringLiteral("250.5")), 2));
    }

    // A settlement of generated units on a 1366x768 screen: each coefficient
    // with the decimals it is stored with (the condominium asks for two),
    // the column and its total in one format, the shares it explains, and
    // every column, "Total" too, in sight without scrolling.
    void liquidacionDeUnidadesGeneradas()
    {
        // The texts expected below use a decimal comma and a point for thousands, so the test sets
        // the locale itself instead of counting on an earlier test having done it.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        const int c = Consorcio(QStringLiteral("Tres generadas"));
        // The same split that generating three units makes, written straight to the table. It adds
        // up to exactly 100.
        const char *coeficientes[] = {"33.3334", "33.3333", "33.3333"};
        for (int i = 0; i < 3; ++i) {
            const int u = Unidad(c, i + 1, Persona(QStringLiteral("Dueña %1").arg(i + 1)));
            EjecutarSQL(QStringLiteral("UPDATE CO_UnidadFuncional SET coeficiente = :k WHERE idUnidadFuncional = :u"),
                        {{QStringLiteral("k"), QLatin1String(coeficientes[i])}, {QStringLiteral("u"), u}});
        }
        Gasto(c, QStringLiteral("Ascensor"), QStringLiteral("100000"));
        LiquidacionConsorcioABM::TParametros p{c, QDate(2024, 5, 31), QDate(2024, 5, 1), QDate(2024, 5, 31), 6, 2024, QDate(2024, 6, 10), {}};
        LiquidacionConsorcioABM::TLiquidacion l = LiquidacionConsorcioABM::Generar(p);
        const int id = LiquidacionConsorcioABM::Asentar(l);
        TFLiquidacionConsorcioABM w;
        w.InicializarDetalle(id);
        // Column widths and the viewport only get their real size once the window is on screen, so
        // the window is shown and waited for before the geometry is measured.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList vistos, comunes;
        for (int f = 0; f < 3; ++f) {
            vistos << w.TWLineas->item(f, 3)->text();
            comunes << w.TWLineas->item(f, 4)->text();
        }
        QCOMPARE(vistos, (QStringList{QStringLiteral("33,3334"), QStringLiteral("33,3333"), QStringLiteral("33,3333")}));
        // 33.3334 % of 100000 is 33333.40 and 33.3333 % is 33333.30. One of the first and two of
        // the second give back the 100000 exactly.
        QCOMPARE(comunes, (QStringList{QStringLiteral("33.333,40"), QStringLiteral("33.333,30"), QStringLiteral("33.333,30")}));
        QVERIFY2(w.LTotales->text().contains(QStringLiteral("Coef.: 100,0000 %")), qPrintable(w.LTotales->text()));
        QTRY_VERIFY(w.TWLineas->viewport()->width() > 0);
        for (int col = 0; col < w.TWLineas->columnCount(); ++col) {
            if (w.TWLineas->isColumnHidden(col)) continue;
            // The cell of the first row stands for its column. Its rectangle is in viewport
            // coordinates and must fit whole, so a column cut at the right edge fails as well.
            const QRect celda = w.TWLineas->visualRect(w.TWLineas->model()->index(0, col));
            QVERIFY2(w.TWLineas->viewport()->rect().contains(celda),
                     qPrintable(w.TWLineas->horizontalHeaderItem(col)->text() + QStringLiteral(" fuera de la vista")));
        }
    }

    // "Imprimir Comprobante" in a charge's payments: the generic receipt of
    // the chosen payment, its date, amount and number.
    void imprimirComprobante()
    {
        NumerarPorConsorcio();
        const auto [idLiquidacion, unidad] = Liquidada(QStringLiteral("Comprobante"));
        TFMovimientosUFABM w;
        AbrirCuenta(w, unidad);
        const MovimientosUFABM::TFila fila = w.Filas().at(0);
        // The payment is posted directly and returns the number it took. Its date, 15 June,
        // differs from the account's 20 June, so the receipt shows which of the two it uses.
        const QString numero = MovimientosUFABM::AsentarPagoParcial({fila.cargo.idMovimiento, QDate(2024, 6, 15), Currency::FromInt(-1000),
                                                                     Currency(), Currency::FromInt(400)});
        // Numbering is turned off once the number is taken. The receipt must therefore print the
        // number stored with the payment and not ask for a new one.
        ParametrosEmpresa.generarNroReciboConsorcios = false;
        TFPagosMovimiento d;
        d.Inicializar(MovimientosUFABM::Encabezado(unidad), fila, fila.concepto);
        QVERIFY(d.AImprimir->isEnabled());
        bool visto = false;
        QTimer::singleShot(0, this, [&] {
            auto *r = qobject_cast<TFImpresionGenerica *>(QApplication::activeModalWidget());
            QVERIFY(r);
            visto = true;
            QCOMPARE(r->MESenior->text(), QStringLiteral("Dueño de Comprobante"));
            QCOMPARE(r->MEDomicilio->text(), QStringLiteral("Mitre 100 - UF 1"));
            QCOMPARE(r->DTPFecha->date(), QDate(2024, 6, 15));
            // The receipt is for the 400 paid, not for the debt of 1000.
            QCOMPARE(r->MFEMonto->Importe(), Currency::FromInt(400));
            QVERIFY(r->MEConcepto->toPlainText().endsWith(fila.concepto));
            QCOMPARE(r->Datos().nroRecibo, numero);
            r->reject();
        });
        d.AImprimirExecute();
        QVERIFY(visto);
        // An empty number on both sides would make the comparison above pass, so it is ruled out
        // here.
        QVERIFY(!numero.isEmpty());
        (void)idLiquidacion;
    }

    // The new-settlement dialog: due date in the month settled, and a
    // condominium needed to go on.
    void nuevaLiquidacion()
    {
        const int c = Consorcio(QStringLiteral("Nueva"));
        TFNuevaLiquidacionConsorcio d;
        // No condominium is given, and the day is in December to cover the change of year: the
        // month proposed is January 2025, while the period starts on 1 December 2024.
        d.Inicializar(0, QDate(2024, 12, 20));
        // The month list counts from 0, so January is index 0 and one is added.
        QCOMPARE(d.CBMes->currentIndex() + 1, 1);
        QCOMPARE(d.SEAnio->value(), 2025);
        QCOMPARE(d.DTPDesde->date(), QDate(2024, 12, 1));
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("Debe seleccionar un consorcio"));
            d.AGenerarExecute();
        }
        d.CBConsorcio->setCurrentIndex(d.CBConsorcio->findData(c));
        // Called directly so that the address and the due date are filled in for the condominium
        // just set from code.
        d.AlElegirConsorcio();
        // The due day falls in the month settled, January 2025, and not in the December of the day
        // on which the dialog was opened.
        QCOMPARE(d.DTPVto->date(), QDate(2025, 1, 10));
        QVERIFY(!d.DTPVto2->isVisibleTo(&d));
        QCOMPARE(d.LDireccion->text(), QStringLiteral("Mitre 100"));
    }

    // The dialog starts on the condominium given, or on the company's only
    // one: its address shown and its due date in the month settled.
    void nuevaLiquidacionEmpiezaElegida_data()
    {
        QTest::addColumn<bool>("dado");
        QTest::newRow("el único de la agencia") << false;
        QTest::newRow("el de la lista") << true;
    }
    void nuevaLiquidacionEmpiezaElegida()
    {
        QFETCH(bool, dado);
        // The shared database holds several condominiums, so a company of its own is needed for
        // its building to be the only one.
        const int empresa = Insertar(QStringLiteral("INSERT INTO Empresa (Nombre, idPais) VALUES ('Un consorcio', 1) RETURNING idEmpresa"));
        const int antes = Sesion::UsuarioActual.idEmpresa;
        Sesion::UsuarioActual.idEmpresa = empresa;
        // The current company is global. The guard puts it back on leaving the function, also when
        // a failed comparison returns early.
        const auto volver = qScopeGuard([antes] { Sesion::UsuarioActual.idEmpresa = antes; });
        const int c = Insertar(QStringLiteral("INSERT INTO CO_Consorcios (nombre, direccion, primerVto, idEmpresa) "
                                              "VALUES ('Único', 'Sarmiento 5', 12, :e) RETURNING idConsorcio"),
                               {{QStringLiteral("e"), empresa}});
        TFNuevaLiquidacionConsorcio d;
        // Passing 0 leaves the dialog to find the only condominium by itself, and passing its id
        // stands for opening it from a list. Both must end in the same state.
        d.Inicializar(dado ? c : 0, QDate(2024, 12, 20));
        QCOMPARE(d.CBConsorcio->currentData().toInt(), c);
        QCOMPARE(d.LDireccion->text(), QStringLiteral("Sarmiento 5"));
        // The building's first due day is 12, and the month proposed on 20 December 2024 is
        // January 2025, which gives 12 January.
        QCOMPARE(d.DTPVto->date(), QDate(2025, 1, 12));
    }
};

namespace {
// The class goes through this wrapper instead of the usual start because the column check depends
// on the screen size.
int CorrerConsorciosVentanas(int argc, char *argv[]) { return EjecutarEnPantallaPortatil<TstConsorciosVentanas>(argc, argv); }
}
HALVORIN_PRUEBA_PROPIA(CorrerConsorciosVentanas)
#include "tst_consorcios_ventanas.moc"
