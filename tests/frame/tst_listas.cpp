// The list window base over a real table: enablement by emptiness, rights
// and read-only mode; search and sort; delete; per-window shortcuts.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "widgets/BusquedaEnGrillaABM.h"
#include "session/Globales.h"
#include "MensajesGuionados.h"
#include "VentanasDePrueba.h"
#include "widgets/Acciones.h"
#include "widgets/Escritura.h"
#include <QPushButton>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QProgressBar>
#include <QTest>

namespace {
// Reads the rows already loaded in the list, in grid order, and runs no query of its own. A
// comparison with this result therefore checks both which rows passed the filter and how they are
// sorted.
QStringList Nombres(TFFormBaseABM *v)
{
    QStringList r;
    for (int f = 0; f < v->QTabla->FilasLeidas(); ++f) r << v->QTabla->Valor(f, QStringLiteral("nombre")).toString();
    return r;
}

// The reset sits in the destructor because a failing QCOMPARE returns from the test function at
// once; a reset written as the last statement would be skipped and the flag would leak into the
// next test.
struct TSesion { // restores the session flags a test changes
    ~TSesion()
    {
        Sesion::ModoLectura = false;
        OpcionesEmpresa.buscarConClic = false;
    }
};
}

class TstListas : public QObject {
    Q_OBJECT

private slots:
    void habilitacion_data()
    {
        QTest::addColumn<bool>("conFilas");
        QTest::addColumn<bool>("controlar");
        QTest::addColumn<bool>("permiteBaja");
        QTest::addColumn<bool>("permiteAlta");
        QTest::addColumn<bool>("lectura");
        // Expected: the buttons Agregar, Modificar, Eliminar, Imprimir.
        QTest::addColumn<QList<bool>>("botones");
        QTest::newRow("vacia") << false << true << true << true << false << QList<bool>{true, false, false, false};
        QTest::newRow("con filas") << true << true << true << true << false << QList<bool>{true, true, true, true};
        QTest::newRow("sin derecho a borrar") << true << true << false << true << false << QList<bool>{true, true, false, true};
        // With controlarPermisos off the rights are not consulted: both are false here and still
        // all four buttons are on.
        QTest::newRow("sin derechos, ventana que no los controla") << true << false << false << false << false << QList<bool>{true, true, true, true};
        QTest::newRow("sin derecho a agregar, vacia") << false << true << true << false << false << QList<bool>{false, false, false, false};
        // Every right is granted and the list has a row, yet read-only mode wins over both.
        // Imprimir alone stays on, and in the next row the missing data takes that away too.
        QTest::newRow("solo lectura") << true << false << true << true << true << QList<bool>{false, false, false, true};
        QTest::newRow("solo lectura y vacia") << false << true << true << true << true << QList<bool>{false, false, false, false};
    }
    void habilitacion()
    {
        QFETCH(bool, conFilas);
        QFETCH(bool, controlar);
        QFETCH(bool, permiteBaja);
        QFETCH(bool, permiteAlta);
        QFETCH(bool, lectura);
        QFETCH(QList<bool>, botones);
        TBaseDePrueba base;
        TSesion sesion;
        TGuion sinCajas;
        Prueba::CrearTablas();
        if (conFilas) Prueba::Agregar(1, QStringLiteral("Uno"));
        UsuarioActual.permiteBaja = permiteBaja;
        UsuarioActual.permiteAlta = permiteAlta;
        Sesion::ModoLectura = lectura;
        QPointer<TFPruebaABM> v = new TFPruebaABM;
        // The rights, the mode and this flag are all set before show(), because the first show is
        // when the window configures itself.
        v->controlarPermisos = controlar;
        v->show(); // configured and opened on first show
        QVERIFY(QTest::qWaitForWindowExposed(v));
        const auto estado = [&] {
            return QList<bool>{v->TB_Agregar->isEnabled(), v->TB_Modificar->isEnabled(), v->TB_Eliminar->isEnabled(),
                               v->TB_Imprimir->isEnabled()};
        };
        QCOMPARE(estado(), botones);
        // The grid and the notice for an empty list replace each other, so exactly one of them is
        // visible in each case.
        QCOMPARE(v->DBSG->isVisible(), conFilas);
        QCOMPARE(v->LSinRegistros->isVisible(), !conFilas);
        // The rules hold after a refresh and after a search.
        QTest::keyClick(v->DBSG, Qt::Key_F5);
        QCOMPARE(estado(), botones);
        // The pattern matches the only row, "Uno", whatever the case of the letter. The search
        // therefore keeps the row, and the same expected buttons apply after it; a pattern with no
        // match would empty the list and change them.
        v->SetPatronBusqueda(QStringLiteral("u"));
        v->AplicarFiltro();
        QCOMPARE(estado(), botones);
        // The keys follow the actions: Insert adds only when allowed, and so on.
        if (conFilas) {
            QVERIFY(QTest::qWaitForWindowActive(v));
            v->DBSG->setFocus();
            QTest::keyClick(v->DBSG, Qt::Key_Insert);
            // botones[0] is the expected state of Agregar, so the key is held to the same table
            // value as the button. Without the right to add, Insert must leave the counter at 0.
            QCOMPARE(v->agregados, botones[0] ? 1 : 0);
            QTest::keyClick(v->DBSG, Qt::Key_Return, Qt::ControlModifier);
            // In the rows that have data, Modificar is off only in read-only mode, so lectura
            // alone decides here. The counter is cumulative: Ctrl+Enter takes it to 1 and the
            // plain Enter below takes it to 2.
            QCOMPARE(v->modificados, lectura ? 0 : 1);
            QTest::keyClick(v->DBSG, Qt::Key_Return); // Enter on the grid modifies too
            QCOMPARE(v->modificados, lectura ? 0 : 2);
        }
        v->close();
        // The window deletes itself after close(), but not necessarily within the call.
        // QTRY_VERIFY keeps the event loop running until the QPointer turns null.
        QTRY_VERIFY(!v);
    }

    void filtroDeEmpresaYFilaActual()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        Prueba::Agregar(1, QStringLiteral("Propia"));
        // The trailing 2 sets this row apart from "Propia". It is in the table but must not be
        // among the rows the list loads.
        Prueba::Agregar(2, QStringLiteral("Ajena"), {}, {}, 2);
        auto *v = new TFPruebaABM;
        // Inicializar opens the list without showing the window, so this test needs no wait for
        // exposure. The window is never closed either, which is why it is deleted by hand.
        v->Inicializar();
        QCOMPARE(Nombres(v), QStringList{"Propia"});
        QCOMPARE(v->FilaActual(), 0);
        QCOMPARE(v->ValorActual(QStringLiteral("codigo")).toInt(), 1);
        delete v;
    }

    void busquedaYOrdenJuntos()
    {
        TBaseDePrueba base;
        TSesion sesion;
        Prueba::CrearTablas();
        int i = 0;
        // The codes follow the order of the names, from 1 for "Ana" to 6 for "Mariana". The search
        // by code at the end relies on "Bruno" being 3.
        for (const char *n : {"Ana", "Juana", "Bruno", "O'Brien", "Obrien", "Mariana"}) Prueba::Agregar(++i, QString::fromUtf8(n));
        // The list is declared before both search dialogs, so it is destroyed after them and the
        // pointer they get through SetListado stays valid for their whole life.
        std::unique_ptr<TFPruebaABM> lista(new TFPruebaABM);
        TFPruebaABM *v = lista.get();
        v->Inicializar();
        // The order is set before any search, so the result below also proves that reloading with
        // a pattern keeps the sort the user chose.
        v->DBSG->ClicEnTitulo(v->QTabla->ColumnaDeCampo(QStringLiteral("nombre")), false); // descending
        TFBusquedaEnGrillaABM dlg;
        dlg.SetListado(v);
        dlg.CargarCamposBusqueda(v->CamposBusqueda, v->DescripcionesBusqueda);
        dlg.SetCampoBusqueda(v->CampoBusqueda);
        QCOMPARE(dlg.CampoSeleccionado(), QStringLiteral("P.nombre"));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Each key reloads the list. The match ignores case and may fall inside the name: "ANA"
        // finds Ana, Juana and Mariana, and the descending order puts Mariana first.
        QTest::keyClicks(dlg.MEPatron, QStringLiteral("ANA"));
        QCOMPARE(Nombres(v), (QStringList{"Mariana", "Juana", "Ana"}));
        QVERIFY(v->IInformation->isVisibleTo(v));
        // The apostrophe has to reach the query as plain text. It must not break the statement,
        // nor be dropped, since then "Obrien" would match as well.
        dlg.MEPatron->setText(QStringLiteral("o'b"));
        QCOMPARE(Nombres(v), QStringList{"O'Brien"});
        // A pattern of blanks counts as no pattern: all six rows return, the search indicator goes
        // off and the stored pattern is empty.
        dlg.MEPatron->setText(QStringLiteral("   "));
        QCOMPARE(v->QTabla->FilasLeidas(), 6);
        QVERIFY(!v->IInformation->isVisibleTo(v));
        QCOMPARE(v->PatronBusqueda, QString());

        // With buscarConClic typing does not reload; Enter does.
        dlg.close();
        OpcionesEmpresa.buscarConClic = true;
        TFBusquedaEnGrillaABM conClic;
        conClic.SetListado(v);
        conClic.CargarCamposBusqueda(v->CamposBusqueda, v->DescripcionesBusqueda);
        conClic.SetCampoBusqueda(QStringLiteral("P.codigo"));
        conClic.show();
        QVERIFY(QTest::qWaitForWindowActive(&conClic));
        QVERIFY(conClic.TB_Buscar->isVisible());
        // The six rows remain after the key because the pattern is still only in the box. Enter
        // applies it, and code 3 leaves "Bruno" alone.
        QTest::keyClicks(conClic.MEPatron, QStringLiteral("3"));
        QCOMPARE(v->QTabla->FilasLeidas(), 6);
        QTest::keyClick(conClic.MEPatron, Qt::Key_Return);
        QCOMPARE(Nombres(v), QStringList{"Bruno"});
    }

    void eliminar()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        const qint64 conHija = Prueba::Agregar(1, QStringLiteral("Con hija"));
        Prueba::Agregar(2, QStringLiteral("Suelta"));
        // The child row refers to "Con hija" by the id that Agregar returned. This reference is
        // what makes the confirmed delete of that row fail further down.
        EjecutarSQL(QStringLiteral("INSERT INTO PruebaHija (idPrueba) VALUES (:id)"), {{QStringLiteral("id"), conHija}});
        auto *v = new TFPruebaABM;
        v->Inicializar();
        {
            TGuion g;
            // The last argument is the scripted answer to the question: 0 declines, 1 in the
            // blocks below accepts.
            g.s().Esperar(IServicioMensajes::TTipo::Confirmacion, QStringLiteral("¿Confirma que desea eliminar el item seleccionado?"), 0);
            v->AEliminarExecute(); // No: nothing
        }
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Confirmacion, {}, 1)
                .Esperar(IServicioMensajes::TTipo::Advertencia,
                         QStringLiteral("No se puede eliminar el item ya que tiene relaciones con otras entidades del sistema.\n\n"));
            // The current row is still the first, "Con hija". The user confirms, the reference
            // blocks the delete, and the window must explain it with a warning and leave both rows
            // in place.
            v->AEliminarExecute();
        }
        QCOMPARE(Nombres(v), (QStringList{"Con hija", "Suelta"}));
        // Moves to the second row, "Suelta", which nothing refers to. After this delete the list
        // is compared without a refresh, so AEliminarExecute has to reload it itself.
        v->DBSG->IrAFila(1);
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Confirmacion, {}, 1)
                .Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("Se eliminó correctamente el Item."));
            v->AEliminarExecute();
        }
        QCOMPARE(Nombres(v), QStringList{"Con hija"});
        QCOMPARE(Prueba::Contar(QStringLiteral("PruebaLista")), 1);
        // Child rows go first, because PruebaLista cannot lose a row that is still referred to.
        // These statements bypass the window, hence the explicit refresh before the empty list is
        // tried.
        EjecutarSQL(QStringLiteral("DELETE FROM PruebaHija"));
        EjecutarSQL(QStringLiteral("DELETE FROM PruebaLista"));
        v->RefrescarGrilla();
        {
            TGuion g; // an empty list: no question at all
            v->AEliminarExecute();
        }
        delete v;
    }

    // Two list windows open at once: each key goes to the window that has the focus.
    void atajosDeCadaVentana()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        Prueba::Agregar(1, QStringLiteral("Uno"));
        TGuion sinCajas;
        QMdiArea area;
        area.resize(900, 700);
        auto *a = new TFPruebaABM;
        auto *b = new TFPruebaABM;
        QSignalSpy cerrada(a, &TFFormBaseMDI::Cerrada);
        area.addSubWindow(a);
        area.addSubWindow(b);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        a->show();
        b->show();
        // Activation and focus are set explicitly and waited for: the keys are meant to be
        // resolved by focus, and with both windows open a key sent too early could prove nothing.
        area.setActiveSubWindow(b->SubVentana());
        b->DBSG->setFocus();
        QTRY_VERIFY(b->DBSG->hasFocus());
        QTest::keyClick(b->DBSG, Qt::Key_Insert);
        QTest::keyClick(b->DBSG, Qt::Key_Return);
        QCOMPARE(b->agregados, 1);
        QCOMPARE(b->modificados, 1);
        QCOMPARE(a->agregados, 0);
        // The new row is visible to both lists once they reload. F5 goes to b only, so 2 rows
        // there against 1 in a shows that the key did not reach the other window.
        Prueba::Agregar(2, QStringLiteral("Dos"));
        QTest::keyClick(b->DBSG, Qt::Key_F5);
        QCOMPARE(b->QTabla->FilasLeidas(), 2);
        QCOMPARE(a->QTabla->FilasLeidas(), 1);
        QTest::keyClick(b->DBSG, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(b->DBSG->TamanioLetra(), 10);
        QCOMPARE(a->DBSG->TamanioLetra(), 8);
        QTest::keyClick(b->DBSG, Qt::Key_Escape); // Esc does not close a list window
        QVERIFY(b->isVisible());
        // Triggers the action of the window that is not active: it must close a, not b. The signal
        // is counted at once, while the subwindow may leave the area later, hence the QTRY.
        a->ACerrar->trigger();
        QCOMPARE(cerrada.count(), 1);
        QTRY_COMPARE(area.subWindowList().size(), 1);
    }

    void zoomYProgreso()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        auto *v = new TFPruebaABM;
        v->Inicializar();
        v->AAumentarZoomExecute(); // an empty list: no zoom
        QCOMPARE(v->DBSG->TamanioLetra(), 8);
        Prueba::Agregar(1, QStringLiteral("Uno"));
        // Agregar writes straight to the table, so the list has to be reloaded before it stops
        // counting as empty and lets the zoom work.
        v->RefrescarGrilla();
        for (int i = 0; i < 12; ++i) v->AAumentarZoomExecute();
        // The size stops at 26. At two points a step, as Ctrl+K gives in atajosDeCadaVentana, nine
        // steps lead from 8 to 26 and the other three must change nothing.
        QCOMPARE(v->DBSG->TamanioLetra(), 26);
        v->AZoomDefaultExecute();
        QCOMPARE(v->DBSG->TamanioLetra(), 8);
        v->AReducirZoomExecute();
        // The default size is also the lower limit: reducing from 8 leaves 8.
        QCOMPARE(v->DBSG->TamanioLetra(), 8);

        v->IniciarProgreso(0); // nothing to do: no division by zero
        v->AvanzarProgreso();
        QCOMPARE(v->gProgreso->value(), 100);
        v->IniciarProgreso(8);
        v->AvanzarProgreso();
        QCOMPARE(v->gProgreso->value(), 12); // 12.5 to the even neighbour
        for (int i = 0; i < 2; ++i) v->AvanzarProgreso();
        // Three of eight steps are 37.5 %, shown as 38, again the even neighbour. The value comes
        // from the count of steps, not from adding up rounded ones: three times 12 would give 36.
        QCOMPARE(v->gProgreso->value(), 38);
        v->OcultarProgreso();
        QCOMPARE(v->gProgreso->value(), 0);
        delete v;
    }

    // A marked write entry stays off on the read-only secondary whatever its
    // window enables later, and the buttons that run it follow; lifting the
    // mark gives back what the read-only mode took; on the primary the
    // window's own rules alone decide.
    void entradasDeEscritura_data()
    {
        QTest::addColumn<bool>("lectura");
        QTest::newRow("secundario de solo lectura") << true;
        QTest::newRow("primario") << false;
    }
    void entradasDeEscritura()
    {
        QFETCH(bool, lectura);
        TSesion sesion;
        Sesion::ModoLectura = lectura;
        QWidget ventana;
        auto *accion = new QAction(QStringLiteral("Agregar"), &ventana);
        auto *boton = new TBotonAccion(accion, &ventana);
        auto *suelto = new QPushButton(QStringLiteral("Eliminar"), &ventana);
        auto *elige = new QAction(QStringLiteral("Aceptar"), &ventana);
        Escritura::Marcar(accion);
        Escritura::Marcar(suelto);
        Escritura::Marcar(elige);
        // The later declaration wins over the mark just set, so this action stays enabled even in
        // read-only mode.
        Escritura::NoEscribe(elige); // a picker's Aceptar: chooses, writes nothing
        QCOMPARE(Escritura::Declarado(accion), std::optional<bool>(true));
        QCOMPARE(Escritura::Declarado(elige), std::optional<bool>(false));
        // Three answers are possible: true for a marked entry, false for one declared as not
        // writing, and no value for an object nobody declared.
        QCOMPARE(Escritura::Declarado(&ventana), std::optional<bool>());
        QVERIFY(elige->isEnabled());
        // The window's own rules turn everything on again, twice.
        for (int i = 0; i < 2; ++i) {
            // Switching off first makes the next setEnabled(true) a fresh request, as when a
            // window recomputes its buttons. The second round shows that the lock is not used up
            // by the first.
            accion->setEnabled(false);
            accion->setEnabled(true);
            suelto->setEnabled(false);
            suelto->setEnabled(true);
            QCOMPARE(accion->isEnabled(), !lectura);
            // The test never enables or disables this button directly; its state can only come
            // from the action it runs.
            QCOMPARE(boton->isEnabled(), !lectura);
            QCOMPARE(suelto->isEnabled(), !lectura);
        }
        // Hidden behind a disabled parent, then shown: still off.
        ventana.setEnabled(false);
        // Qt turns children back on together with their parent unless they were disabled
        // themselves, so the marked button must count as disabled in its own right.
        ventana.setEnabled(true);
        QCOMPARE(suelto->isEnabled(), !lectura);
        Escritura::NoEscribe(accion);
        Escritura::NoEscribe(suelto);
        // The last thing the window asked for was "enabled", and that is the state that returns
        // when the mark is lifted, with no further setEnabled call. The button of the action
        // follows again.
        QVERIFY(accion->isEnabled());
        QVERIFY(suelto->isEnabled());
        QVERIFY(boton->isEnabled());
    }
};

HALVORIN_PRUEBA(TstListas)
#include "tst_listas.moc"
