// What the agenda windows decide themselves: what read-only mode and the task setting
// enable or hide, the week's placeholder rows, the counters, and the event
// dialog's modes, save and derivation page, and its property picker and
// detail once the property windows are registered.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaAgenda.h"
#include "FixturaInmuebles.h"
#include "FixturaPersonas.h"
#include "MensajesGuionados.h"
#include "session/Globales.h"
#include "clients/windows/Agenda.h"
#include "clients/rules/AgendaComercial.h"
#include "clients/windows/AgendaComercial.h"
#include "clients/windows/CampoPersona.h"
#include "clients/windows/CamposEvento.h"
#include "clients/windows/EventoAgendaABM.h"
#include "clients/windows/BuscarInmueble.h"
#include "clients/windows/GrillaAgenda.h"
#include "clients/windows/InmuebleABM.h"
#include "clients/windows/RegistroClientes.h"
#include "windows/RegistroVentanas.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace FixturaAgenda;

namespace {
// Runs `accion` on the next modal dialog once it shows (the real windows
// open modally, so the test answers them from the event loop).
void AlMostrarse(std::function<void(QWidget *)> accion)
{
    // The timer lives on the heap because it must outlast this call. It keeps looking until some
    // modal dialog appears, so call this right before the action that opens the dialog, once for
    // each dialog.
    auto *t = new QTimer;
    t->setInterval(5);
    // The action is copied into the timer, but what it captures by reference is not. The callers'
    // variables stay alive because opening a modal window does not return until it closes.
    QObject::connect(t, &QTimer::timeout, [t, accion] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) return;
        // Stopped before running the action, which may let events through and would otherwise be
        // started again on the same dialog. Deletion is deferred because this code runs inside the
        // timer's own signal.
        t->stop();
        t->deleteLater();
        accion(w);
    });
    t->start();
}
}

// Most tests never show the window: they build it, call its actions directly and read the state of
// the controls. TGuion lists the messages a step should raise, in order, together with the reply
// to give. Settings held in globals are set before the window is built.
class TstAgendaVentanas : public QObject {
    Q_OBJECT

private slots:
    void soloLectura_data()
    {
        QTest::addColumn<bool>("lectura");
        QTest::newRow("servidor principal") << false;
        QTest::newRow("servidor de respaldo, solo lectura") << true;
    }
    void soloLectura()
    {
        QFETCH(bool, lectura);
        TBaseDePrueba base;
        // Turned on so that the actions on derived tasks take part in the check.
        ParametrosEmpresa.verTareasDerivadas = true;
        const int evento = Evento(QStringLiteral("Hoy"), QDate::currentDate());
        // The day, overdue and received lists each get a row, so an empty list can't be the reason
        // for a disabled action.
        Derivacion(Evento(QStringLiteral("Recibida"), QDate::currentDate()), 1, QDate::currentDate());
        Evento(QStringLiteral("Vencido"), QDate::currentDate().addDays(-1));
        Q_UNUSED(evento);
        // Set before either window is built, since nothing afterwards asks them to look at it
        // again.
        Sesion::ModoLectura = lectura;
        TFAgendaComercial c;
        // All the actions that change data, across the tabs, follow the mode together.
        for (QAction *a : {c.AAgregarEventoVistaDiaria, c.AModificarEventoVistaDiaria, c.AEliminarEventoVistaDiaria, c.ADerivarTareaAD,
                           c.AFinalizarEvento, c.AFinalizarTodosLosEventos, c.AEliminarEventoVencido, c.AAgregarEventoSemanal,
                           c.AEliminarEventoGeneral, c.AIngresarEnAgendaTQMD, c.ADevolverTareaTQMD, c.AEliminarTQMD})
            QCOMPARE(a->isEnabled(), !lectura);
        // Looking stays possible.
        QVERIFY(c.AVerDetallesEventos->isEnabled());
        QVERIFY(c.AActualizar->isEnabled());
        TFAgenda a;
        for (QPushButton *b : {a.BAgregar, a.BModificar, a.BEliminar}) QCOMPARE(b->isEnabled(), !lectura);
        // The options button is not tied to the mode, unlike the three that change events.
        QVERIFY(a.BOpciones->isEnabled());
    }

    void tareasDerivadas_data()
    {
        QTest::addColumn<bool>("ver");
        QTest::newRow("con tareas derivadas") << true;
        QTest::newRow("sin tareas derivadas") << false;
    }
    void tareasDerivadas()
    {
        QFETCH(bool, ver);
        TBaseDePrueba base;
        ParametrosEmpresa.verTareasDerivadas = ver;
        const int otro = Usuario(QStringLiteral("Otro"));
        // Passed on by the current user to someone else, so it counts as one sent task and no
        // received ones.
        Derivacion(Evento(QStringLiteral("Pasada"), QDate::currentDate()), otro, QDate::currentDate());
        TFAgendaComercial c;
        // A page taken out of the tabs would have index -1, for which isTabVisible is also false,
        // so this accepts a page either hidden or removed.
        QCOMPARE(c.PCAgenda->isTabVisible(c.PCAgenda->indexOf(c.TSTareasDerivadas)), ver);
        QCOMPARE(c.PCAgenda->isTabVisible(c.PCAgenda->indexOf(c.TSTareasQueTeDerivaron)), ver);
        QCOMPARE(c.ADerivarTareaAD->isVisible(), ver);
        QCOMPARE(c.ADerivarTareaVencida->isVisible(), ver);
        // The window is never shown, so isVisible() would be false in both rows. isVisibleTo()
        // tells whether the control would show together with the window.
        QCOMPARE(c.PCantDerivadas->isVisibleTo(&c), ver);
        QCOMPARE(c.LTareasQueTeDerivaron->isVisibleTo(&c), ver);
        if (!ver) return;
        // A counter with tasks is red with white text; an empty one is not.
        QCOMPARE(c.PCantDerivadas->text(), QStringLiteral("1"));
        QVERIFY(c.PCantDerivadas->styleSheet().contains(QStringLiteral("red")));
        QCOMPARE(c.PCantQueTeDerivaron->text(), QStringLiteral("0"));
        QVERIFY(!c.PCantQueTeDerivaron->styleSheet().contains(QStringLiteral("red")));
    }

    // "Finalizar derivación" refused (another user still holds the task)
    // shows only why; nothing changes.
    void finalizarDerivacionConPendiente()
    {
        TBaseDePrueba base;
        ParametrosEmpresa.verTareasDerivadas = true;
        const int evento = Evento(QStringLiteral("Pasada"), QDate::currentDate(), QVariant(), int(EstadoEvento::Derivada));
        const int derivacion = Derivacion(evento, Usuario(QStringLiteral("Otro")), QDate::currentDate());
        TFAgendaComercial c;
        // The action works on the current row of the grid, so one has to be chosen first.
        c.DBGTareasDerivadas->SetFilaActual(0);
        TGuion g;
        // The user confirms (1 is the reply given), and only then does the rule refuse and its
        // reason appear.
        g.s().Esperar(IServicioMensajes::TTipo::Confirmacion, QStringLiteral("¿Confirma Finalizar la derivación?"), 1);
        g.s().Esperar(IServicioMensajes::TTipo::Informacion, AgendaComercial::MensajeConPendientes);
        c.AFinalizarDerivacionExecute();
        // Fails when an expected message did not come, and prints what the script recorded.
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QCOMPARE(EstadoDe(evento), int(EstadoEvento::Derivada));
        // The derivation must stay pending as well as the event staying derived.
        QCOMPARE(Valor(QStringLiteral("SELECT idEstado FROM DerivacionesEventos WHERE idDerivacion = :id"), derivacion).toInt(),
                 int(EstadoDerivacion::Pendiente));
    }

    // Only a pending event can be finished; the other three states leave the action disabled.
    void finalizarEnAgenda_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("habilitado");
        QTest::newRow("pendiente") << int(EstadoEvento::Pendiente) << true;
        QTest::newRow("finalizado") << int(EstadoEvento::Finalizado) << false;
        QTest::newRow("cancelado") << int(EstadoEvento::Cancelado) << false;
        QTest::newRow("derivado") << int(EstadoEvento::Derivada) << false;
    }
    void finalizarEnAgenda()
    {
        QFETCH(int, estado);
        QFETCH(bool, habilitado);
        TBaseDePrueba base;
        const int id = Evento(QStringLiteral("Hoy"), QDate::currentDate(), QVariant(), estado);
        // The window opens in the day view, so it must be chosen before building it. Today's event
        // is then the only row.
        Sesion::ModoInicialAgenda = Agenda::Dia;
        TFAgenda a;
        QCOMPARE(a.DBGEventos->Filas(), 1);
        // No row is selected by the test: the window already sets the action from the event it
        // starts on.
        QCOMPARE(a.AFinalizar->isEnabled(), habilitado);
        if (!habilitado) return;
        TGuion g;
        g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("Se finalizó el evento correctamente."));
        a.AFinalizarExecute();
        QCOMPARE(EstadoDe(id), int(EstadoEvento::Finalizado));
    }

    void semana()
    {
        TBaseDePrueba base;
        // The window works with the real date, so the week is worked out from today and the event
        // placed two days after its Sunday.
        const QDate domingo = Eventos::Semana(QDate::currentDate()).first;
        Evento(QStringLiteral("Martes"), domingo.addDays(2), QStringLiteral("10:00"));
        TFAgendaComercial c;
        c.SetFecha(domingo);
        // The event takes the place of Tuesday's placeholder, so there are still seven rows: six
        // placeholders and one event.
        QCOMPARE(c.DBGSemana->Filas(), 7);
        // Counting from Sunday as 0, Tuesday is row 2.
        QCOMPARE(c.DBGSemana->Texto(2, QStringLiteral("Evento")), QStringLiteral("Martes"));
        // Row 0 is Sunday's placeholder, which has a background colour of its own.
        QCOMPARE(c.DBGSemana->Tabla->item(0, 0)->background().color(), QColor(0xC0, 0xDC, 0xC0));
        QCOMPARE(c.LInicioSemana->text(), domingo.toString(QStringLiteral("dd/MM/yyyy")));
        // A placeholder has no event behind it, so modifying it must end in a message.
        c.DBGSemana->SetFilaActual(0);
        TGuion g;
        g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("No seleccionó ningún evento."));
        c.AModificarEventoSemanalExecute();
    }

    // The assigned user can be changed only in a new event. 'D' and 'X' hide the accept bar: the
    // first has nothing to save, and the second finishes through its own derive action.
    void dialogo_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("asignadoEditable");
        QTest::addColumn<bool>("aceptarVisible");
        QTest::newRow("nuevo") << "A" << true << true;
        QTest::newRow("modificación") << "M" << false << true;
        QTest::newRow("detalle") << "D" << false << false;
        QTest::newRow("copia de una tarea") << "C" << false << true;
        QTest::newRow("derivación") << "X" << false << false;
    }
    void dialogo()
    {
        QFETCH(QString, modo);
        QFETCH(bool, asignadoEditable);
        QFETCH(bool, aceptarVisible);
        TBaseDePrueba base;
        Usuario(QStringLiteral("Ana"));
        Usuario(QStringLiteral("Beto"));
        const int evento = Evento(QStringLiteral("Visita"), QDate(2026, 3, 18), QStringLiteral("10:00"));
        TFEventoAgendaABM d;
        // A new event has no id yet, so it gets -1; every other mode loads the stored one.
        d.Inicializar(modo.at(0), modo == QLatin1String("A") ? -1 : evento);
        QCOMPARE(d.Campos->CBUsuario->isEnabled(), asignadoEditable);
        QCOMPARE(d.TBBotones->isVisibleTo(&d), aceptarVisible);
        QCOMPARE(d.Campos->ETitulo->isReadOnly(), modo == QLatin1String("D"));
        if (modo == QLatin1String("X")) {
            // Only the other users are offered; ">>" after ">" leaves each once.
            QCOMPARE(d.LBUsuarios->count(), 2);
            // Row 1 is Beto. He is added first on purpose: after adding everyone, Ana must still
            // be at the top, as in the list of users.
            d.LBUsuarios->setCurrentRow(1);
            d.Button1Click();
            d.Button1Click();
            QCOMPARE(d.LBDelegar->count(), 1);
            d.Button2Click();
            QCOMPARE(d.LBDelegar->item(0)->text(), QStringLiteral("Ana"));
            QCOMPARE(d.LBDelegar->count(), 2);
            TGuion g;
            // Deriving asks first, and only the reply 1 leads to the save and the closing message.
            g.s().Esperar(IServicioMensajes::TTipo::Confirmacion, QStringLiteral("¿Confirma derivar"), 1);
            g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("La tarea fué derivada correctamente."));
            d.ADelegarExecute();
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(EstadoDe(evento), int(EstadoEvento::Derivada));
            return;
        }
        // The detail mode saves nothing, so its row ends here.
        if (!aceptarVisible) return;
        d.Campos->ETitulo->setText(QStringLiteral("  "));
        {
            // The block ends the script together with the refused save, so the good save below
            // does not run under it.
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::ListaErrores, QStringLiteral("- Falta indicar la descripción del evento."));
            // The refused save leaves the dialog usable, and the same one accepts the corrected
            // title afterwards.
            d.AAceptarExecute();
        }
        d.Campos->ETitulo->setText(QStringLiteral("Visita cambiada"));
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const TEvento guardado = Eventos::Cargar(d.IdGuardado());
        QCOMPARE(guardado.descripcion, QStringLiteral("Visita cambiada"));
        // Only 'M' writes over the event it loaded. 'A' and 'C' must give a different id, so a
        // copy never replaces its source.
        QCOMPARE(d.IdGuardado() == evento, modo == QLatin1String("M"));
    }

    // Every mode lets the user open "Personas relacionadas" with a click on
    // its tab: the derivation page is one more tab in 'X' (dated today, with
    // the other users or a word that there are none) and nowhere else.
    void paginasDelDialogo_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("otroUsuario");
        QTest::newRow("nuevo") << "A" << true;
        QTest::newRow("modificación") << "M" << true;
        QTest::newRow("derivación") << "X" << true;
    }
    void paginasDelDialogo()
    {
        QFETCH(QString, modo);
        QFETCH(bool, otroUsuario);
        TBaseDePrueba base;
        if (otroUsuario) Usuario(QStringLiteral("Beto"));
        const int evento = Evento(QStringLiteral("Visita"), QDate(2026, 3, 18), QStringLiteral("10:00"));
        TFEventoAgendaABM d;
        d.Inicializar(modo.at(0), modo == QLatin1String("A") ? -1 : evento);
        // This test needs a window really on screen, because it clicks on a tab and asks for true
        // visibility.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const bool derivar = modo == QLatin1String("X");
        QTabWidget *paginas = d.Campos->PCPaginas;
        // A tab widget shows only its current page, so in 'X' this also checks that the dialog
        // opens on the derivation page.
        QCOMPARE(d.TSDerivar->isVisible(), derivar);
        QCOMPARE(paginas->indexOf(d.TSDerivar) >= 0, derivar);
        QTabBar *barra = paginas->tabBar();
        // Clicks the tab at position 1, which must be "Personas relacionadas" in every mode, so
        // the extra page has to go after it or the click lands elsewhere.
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
        QCOMPARE(paginas->tabText(paginas->currentIndex()), QStringLiteral("Personas relacionadas"));
        if (derivar) {
            QCOMPARE(d.DTPFechaDerivacion->date(), QDate::currentDate());
            QCOMPARE(d.LBUsuarios->count() > 0, otroUsuario);
            QCOMPARE(d.LSinUsuarios->isVisibleTo(&d), !otroUsuario);
        }
    }

    // "(F4)" and "ver detalles" come alive with the property windows: the
    // picker offers what the code box accepts in the mode (a new event only
    // available properties) and fills the code and the description; the
    // detail opens the editor read-only on the held property.
    void inmuebleDelEvento_data()
    {
        QTest::addColumn<bool>("registradas");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("elegido");
        QTest::newRow("sin las ventanas de inmuebles") << false << "A" << "";
        QTest::newRow("evento nuevo: sólo disponibles") << true << "A" << "CA1";
        QTest::newRow("modificación: cualquier estado") << true << "M" << "CA2";
    }
    void inmuebleDelEvento()
    {
        QFETCH(bool, registradas);
        QFETCH(QString, modo);
        QFETCH(QString, elegido);
        TBaseDePrueba base;
        const int disponible = FixturaInmuebles::Inmueble({});
        FixturaInmuebles::TDatos alquilado;
        alquilado.codigo = QStringLiteral("CA2");
        alquilado.idEstado = 3;
        const int otro = FixturaInmuebles::Inmueble(alquilado);
        // Both branches set the registry explicitly, so the row does not depend on what was
        // registered before. It has to be done before the fields are built, because the state of
        // their actions is checked right after.
        if (registradas) RegistroClientes::Registrar();
        else {
            RegistroVentanas::Quitar(QStringLiteral("TFBuscarInmueble"));
            RegistroVentanas::Quitar(QStringLiteral("TFInmuebleABM"));
        }
        TCamposEvento campos(4, QStringLiteral("Título:"), QStringLiteral("Asignado a:"));
        campos.SetModo(modo.at(0));
        QCOMPARE(campos.ABuscarInmueble->isEnabled(), registradas);
        QCOMPARE(campos.AVerDetalles->isEnabled(), registradas);
        if (!registradas) return;

        QStringList ofrecidos;
        // Prepared before the call that opens the picker, as that call does not return until the
        // dialog closes.
        AlMostrarse([&](QWidget *w) {
            auto *b = qobject_cast<TFBuscarInmueble *>(w);
            // Any other dialog is closed at once, so the checks after the call fail instead of the
            // test waiting forever.
            if (!b) {
                w->close();
                return;
            }
            // Goes through all the rows without stopping at the wanted one, because the full list
            // of offered codes is checked later. When the code is missing the picker is cancelled.
            int fila = -1;
            for (int f = 0; f < b->qDatos->FilasLeidas(); ++f) {
                ofrecidos << b->qDatos->Valor(f, QStringLiteral("codigo")).toString();
                if (ofrecidos.last() == elegido) fila = f;
            }
            if (fila < 0) return b->reject();
            b->DBSG->IrAFila(fila);
            b->AAceptarExecute();
        });
        campos.ABuscarInmuebleExecute();
        // "CA2" is not available, so it may be offered when modifying an event but not for a new
        // one.
        QCOMPARE(ofrecidos.contains(QStringLiteral("CA2")), modo == QLatin1String("M"));
        QCOMPARE(campos.ECodigo->text(), elegido);
        QVERIFY(campos.LInmueble->text().startsWith(u'(' + elegido + u')'));
        const int id = elegido == QLatin1String("CA1") ? disponible : otro;
        // The id read back from the fields must match the code and description that the picker
        // filled in.
        QCOMPARE(campos.Leer().idInmueble, id);

        // Filled in while the editor is open and checked once it has closed. If another window
        // appears they keep their initial values and the checks fail.
        QChar modoEditor;
        int idEditor = 0;
        AlMostrarse([&](QWidget *w) {
            if (auto *e = qobject_cast<TFInmuebleABM *>(w)) {
                modoEditor = e->Modo();
                idEditor = e->Dm()->IdInmueble();
            }
            // Rejected whatever it is, so the call below can return. The cast relies on the modal
            // window being a QDialog.
            static_cast<QDialog *>(w)->reject();
        });
        campos.AVerDetallesExecute();
        QCOMPARE(modoEditor, QChar(u'D'));
        QCOMPARE(idEditor, id);
    }

    void vaciarEnDialogo_data()
    {
        QTest::addColumn<bool>("codigo");
        QTest::newRow("código del inmueble") << true;
        QTest::newRow("persona 3") << false;
    }
    void vaciarEnDialogo()
    {
        QFETCH(bool, codigo);
        TBaseDePrueba base;
        const int persona = Fixtura::Persona(QStringLiteral("Ana"));
        const int inmueble = FixturaInmuebles::Inmueble({});
        const int evento = Evento(QStringLiteral("Visita"), QDate::currentDate(), QVariant(), 1, 1, persona, inmueble);
        // The same person goes in the first and third slots, so emptying by person instead of by
        // slot would clear both.
        EjecutarSQL(QStringLiteral("UPDATE Eventos SET IdPersona3 = :p WHERE idEvento = :e"),
                    {{QStringLiteral("p"), persona}, {QStringLiteral("e"), evento}});
        TFEventoAgendaABM d;
        d.Inicializar(u'M', evento);
        QCOMPARE(d.Campos->ECodigo->text(), QStringLiteral("CA1"));
        QCOMPARE(d.Campos->LInmueble->text(), QStringLiteral("(CA1) Casa En San Martín 123"));
        if (codigo) {
            d.Campos->ECodigo->clear();
            // Clearing the text from code does not move the focus, so the step that follows
            // leaving the box is called by hand.
            d.Campos->SalirDeCodigo();
        } else {
            // Index 2 is the third person, stored in IdPersona3.
            d.Campos->Personas[2]->Limpiar();
        }
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const QString columna = codigo ? QStringLiteral("idInmueble") : QStringLiteral("IdPersona3");
        QVERIFY(Valor(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM Eventos WHERE idEvento = :id"), evento).isNull());
        // The first slot holds the same person and must survive in both rows.
        QCOMPARE(Valor(QStringLiteral("SELECT IdPersona FROM Eventos WHERE idEvento = :id"), evento).toInt(), persona);
    }
};

HALVORIN_PRUEBA(TstAgendaVentanas)
#include "tst_agenda_ventanas.moc"
