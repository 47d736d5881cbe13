// The agenda rules without windows: the views of both agendas, the week with
// its placeholders, deriving tasks, returning and reopening them, copying a
// task into one's agenda, the save of emptied fields, finishing many events
// at once and the deletes that take derivations and answers with them.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/DM.h"
#include "FixturaAgenda.h"
#include "FixturaInmuebles.h"
#include "FixturaPersonas.h"
#include "session/Globales.h"
#include "clients/rules/Agenda.h"
#include "clients/rules/AgendaComercial.h"
#include "clients/rules/DetallesDerivacionTarea.h"
#include "clients/rules/DevolverTarea.h"
#include "clients/rules/EventoAgendaABM.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace FixturaAgenda;

namespace {
// Passed to the rules as "today", so the results don't depend on the clock. Being mid-month, it
// keeps yesterday and tomorrow in March, and only "Febrero" and "Abril" fall outside the month
// view.
const QDate Hoy(2026, 3, 18); // a Wednesday

// Each row: "description|state text".
QStringList Filas(const QList<TFilaAgenda> &filas)
{
    // Keeps the order of the list, so comparing the result checks how the view sorts as well as
    // what it holds.
    QStringList r;
    for (const TFilaAgenda &f : filas) r << f.descripcion + u'|' + f.estadoTexto;
    return r;
}

// Events of user 1 around Hoy, and one of another user today.
void EventosDePrueba()
{
    // Outside March but still pending, so it must be missing from the month view and come first
    // among the overdue ones.
    Evento(QStringLiteral("Febrero"), QDate(2026, 2, 27));
    Evento(QStringLiteral("Ayer pendiente"), Hoy.addDays(-1), QStringLiteral("10:00"));
    // Has no time, so the month view puts it before yesterday's 10:00 event. Being finished, it
    // never counts as overdue.
    Evento(QStringLiteral("Ayer finalizado"), Hoy.addDays(-1), QVariant(), EstadoEvento::Finalizado);
    // Inserted before the all-day and the 09:00 events, which the views must show ahead of it, so
    // insertion order can't pass for sorting.
    Evento(QStringLiteral("Hoy 10"), Hoy, QStringLiteral("10:00"));
    Evento(QStringLiteral("Hoy todo el dia"), Hoy);
    Evento(QStringLiteral("Hoy finalizado"), Hoy, QStringLiteral("09:00"), EstadoEvento::Finalizado);
    Evento(QStringLiteral("Hoy cancelado"), Hoy, QStringLiteral("12:00"), EstadoEvento::Cancelado);
    Evento(QStringLiteral("Mañana"), Hoy.addDays(1), QStringLiteral("08:00"));
    Evento(QStringLiteral("Abril"), QDate(2026, 4, 2));
    // At 11:00 it falls between "Hoy 10" and the cancelled 12:00 event, and it may show only in
    // the views asked for every user.
    Evento(QStringLiteral("De otro"), Hoy, QStringLiteral("11:00"), EstadoEvento::Pendiente, Usuario(QStringLiteral("Otro")));
}

// A trigger that refuses any change of the events with that title.
void RechazarCambiosDe(const QString &descripcion)
{
    // PostgreSQL needs a function and a trigger that calls it, while the other branch holds the
    // condition in WHEN and stops the update with RAISE(ABORT). Both look at the new title, so an
    // update that keeps the title is refused. The title goes into the SQL text as it is, so it
    // must not contain a single quote.
    QSqlQuery q(TDM::Conexion());
    const QStringList sql = TBaseDePrueba::EsPostgres()
        ? QStringList{QStringLiteral("CREATE FUNCTION rechazar() RETURNS trigger AS $$ BEGIN IF NEW.descripcion = '%1' THEN "
                                     "RAISE EXCEPTION 'rechazado'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql").arg(descripcion),
                      QStringLiteral("CREATE TRIGGER rechazar BEFORE UPDATE ON Eventos FOR EACH ROW EXECUTE FUNCTION rechazar()")}
        : QStringList{QStringLiteral("CREATE TRIGGER rechazar BEFORE UPDATE ON Eventos WHEN NEW.descripcion = '%1' "
                                     "BEGIN SELECT RAISE(ABORT, 'rechazado'); END").arg(descripcion)};
    // A failed check here marks the test as failed but returns only from this helper, and the
    // calling test goes on.
    for (const QString &s : sql) QVERIFY2(q.exec(s), qPrintable(q.lastError().text()));
}
}

// Each slot with a matching _data slot runs once per row. Tests that need data build a local
// TBaseDePrueba before they insert anything, so no row relies on what another one left. User 1,
// named "Prueba", is the current user unless a test changes UsuarioActual.
class TstAgenda : public QObject {
    Q_OBJECT

private slots:
    // The first column is a key into the table of calls in vistas(). A key missing there would
    // give an empty std::function, and calling it throws, so both lists must change together.
    void vistas_data()
    {
        QTest::addColumn<QString>("vista");
        QTest::addColumn<QStringList>("esperadas");
        // Builds the expected list from UTF-8 literals, since titles such as "Mañana" are not
        // plain ASCII.
        const auto l = [](std::initializer_list<const char *> v) {
            QStringList r;
            for (const char *s : v) r << QString::fromUtf8(s);
            return r;
        };
        // An event without time sorts before 09:00, and finished and cancelled events keep their
        // place by hour.
        QTest::newRow("día: todo el día primero, por hora")
            << "dia" << l({"Hoy todo el dia|Pendiente", "Hoy finalizado|Finalizado", "Hoy 10|Pendiente", "Hoy cancelado|Cancelado"});
        QTest::newRow("día de todos los usuarios")
            << "dia-todos" << l({"Hoy todo el dia|Pendiente", "Hoy finalizado|Finalizado", "Hoy 10|Pendiente", "De otro|Pendiente",
                                 "Hoy cancelado|Cancelado"});
        QTest::newRow("mes: por fecha, sin el de otro mes")
            << "mes" << l({"Ayer finalizado|Finalizado", "Ayer pendiente|Pendiente", "Hoy todo el dia|Pendiente",
                           "Hoy finalizado|Finalizado", "Hoy 10|Pendiente", "Hoy cancelado|Cancelado", "Mañana|Pendiente"});
        // This agenda leaves the state text as "Pendiente" for an overdue event, while the
        // commercial one below turns the same two events into "Vencido".
        QTest::newRow("vencidos: pendientes antes de hoy") << "vencidos" << l({"Febrero|Pendiente", "Ayer pendiente|Pendiente"});
        // Not limited to the month: an event of 2 April is listed too. Today's pending events are
        // left out.
        QTest::newRow("a vencer: pendientes después de hoy") << "avencer" << l({"Mañana|Pendiente", "Abril|Pendiente"});
        QTest::newRow("comercial, día solo pendientes") << "c-dia" << l({"Hoy todo el dia|Pendiente", "Hoy 10|Pendiente"});
        QTest::newRow("comercial, día todos")
            << "c-dia-todos" << l({"Hoy todo el dia|Pendiente", "Hoy finalizado|Finalizado", "Hoy 10|Pendiente", "Hoy cancelado|Cancelado"});
        QTest::newRow("comercial, vencidos") << "c-vencidos" << l({"Febrero|Vencido", "Ayer pendiente|Vencido"});
        // Days run from the latest to the earliest, but inside a day the order still goes forward:
        // all day, 10:00, 11:00.
        QTest::newRow("comercial, general de todos sin finalizados ni cancelados")
            << "c-general" << l({"Abril|Pendiente", "Mañana|Pendiente", "Hoy todo el dia|Pendiente", "Hoy 10|Pendiente",
                                 "De otro|Pendiente", "Ayer pendiente|Vencido", "Febrero|Vencido"});
        // Asked for user 1, so "De otro" drops out, and the two flags bring in the finished and
        // cancelled events. Yesterday shows both orders at work: the day comes after today, yet
        // its event without time still precedes the 10:00 one.
        QTest::newRow("comercial, general propio con finalizados y cancelados")
            << "c-general-todo" << l({"Abril|Pendiente", "Mañana|Pendiente", "Hoy todo el dia|Pendiente", "Hoy finalizado|Finalizado",
                                      "Hoy 10|Pendiente", "Hoy cancelado|Cancelado", "Ayer finalizado|Finalizado",
                                      "Ayer pendiente|Vencido", "Febrero|Vencido"});
    }
    void vistas()
    {
        QFETCH(QString, vista);
        QFETCH(QStringList, esperadas);
        TBaseDePrueba base;
        EventosDePrueba();
        // A user of -1 means all users. The commercial day and overdue views take no user and work
        // for the current one. The last argument is the date taken as today, which decides what is
        // overdue.
        const QHash<QString, std::function<QList<TFilaAgenda>()>> vistas = {
            {QStringLiteral("dia"), [] { return Agenda::Eventos(Agenda::Dia, Hoy, 1, Hoy); }},
            {QStringLiteral("dia-todos"), [] { return Agenda::Eventos(Agenda::Dia, Hoy, -1, Hoy); }},
            {QStringLiteral("mes"), [] { return Agenda::Eventos(Agenda::Mes, Hoy, 1, Hoy); }},
            {QStringLiteral("vencidos"), [] { return Agenda::Eventos(Agenda::Vencidos, Hoy, 1, Hoy); }},
            {QStringLiteral("avencer"), [] { return Agenda::Eventos(Agenda::AVencer, Hoy, 1, Hoy); }},
            {QStringLiteral("c-dia"), [] { return AgendaComercial::EventosDelDia(Hoy, true, Hoy); }},
            {QStringLiteral("c-dia-todos"), [] { return AgendaComercial::EventosDelDia(Hoy, false, Hoy); }},
            {QStringLiteral("c-vencidos"), [] { return AgendaComercial::EventosVencidos(Hoy); }},
            {QStringLiteral("c-general"), [] { return AgendaComercial::EventosGenerales(-1, false, false, Hoy); }},
            {QStringLiteral("c-general-todo"), [] { return AgendaComercial::EventosGenerales(1, true, true, Hoy); }},
        };
        // Only the view named by the row runs, after the events have been inserted.
        QCOMPARE(Filas(vistas.value(vista)()), esperadas);
    }

    // Weeks go from Sunday to Saturday, both included. For Wednesday 18 March the start is three
    // days back, the 15th, and the end is the 21st.
    void semana_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fin");
        QTest::newRow("domingo") << QDate(2026, 3, 15) << QDate(2026, 3, 15) << QDate(2026, 3, 21);
        QTest::newRow("miércoles") << QDate(2026, 3, 18) << QDate(2026, 3, 15) << QDate(2026, 3, 21);
        QTest::newRow("sábado") << QDate(2026, 3, 21) << QDate(2026, 3, 15) << QDate(2026, 3, 21);
        // 1 January 2026 is a Thursday, so the start goes back four days into the previous year.
        QTest::newRow("entre dos años") << QDate(2026, 1, 1) << QDate(2025, 12, 28) << QDate(2026, 1, 3);
    }
    void semana()
    {
        QFETCH(QDate, dia);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fin);
        QCOMPARE(Eventos::Semana(dia), qMakePair(inicio, fin));
        TBaseDePrueba base;
        // Only the Tuesday has events (and a pending one just outside the week).
        const QDate martes = inicio.addDays(2);
        // Inserted before the all-day event, which is nevertheless expected first.
        Evento(QStringLiteral("Martes 9"), martes, QStringLiteral("09:00"));
        Evento(QStringLiteral("Martes todo el día"), martes);
        Evento(QStringLiteral("Martes finalizado"), martes, QStringLiteral("10:00"), EstadoEvento::Finalizado);
        // The Sunday right after the week, which would show up if the end date were taken one day
        // too far.
        Evento(QStringLiteral("Fuera"), fin.addDays(1));
        // Each day without events gives one row with its name in brackets, and a day with events
        // gives only those. Six placeholders and two pending events on Tuesday make eight rows.
        const QStringList esperadas = {QStringLiteral("[Domingo]"), QStringLiteral("[Lunes]"), QStringLiteral("Martes todo el día"),
                                       QStringLiteral("Martes 9"), QStringLiteral("[Miércoles]"), QStringLiteral("[Jueves]"),
                                       QStringLiteral("[Viernes]"), QStringLiteral("[Sábado]")};
        QCOMPARE(Descripciones(AgendaComercial::EventosDeLaSemana(dia, true, dia)), esperadas);
        // The second argument keeps only pending events; with false the finished one comes back.
        QVERIFY(Descripciones(AgendaComercial::EventosDeLaSemana(dia, false, dia)).contains(QStringLiteral("Martes finalizado")));
    }

    // When the day does not exist in the month asked for, the result is the first of that month,
    // not its last day and not a date in the next one.
    void cambiarMes_data()
    {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("anio");
        QTest::addColumn<QDate>("hasta");
        QTest::newRow("día que existe") << QDate(2026, 3, 18) << 4 << 2026 << QDate(2026, 4, 18);
        // There is no 31 April, so the result is 1 April instead of 30 April or 1 May.
        QTest::newRow("31 a un mes de 30 días") << QDate(2026, 3, 31) << 4 << 2026 << QDate(2026, 4, 1);
        QTest::newRow("29 de febrero a un año común") << QDate(2024, 2, 29) << 2 << 2025 << QDate(2025, 2, 1);
    }
    void cambiarMes()
    {
        QFETCH(QDate, desde);
        QFETCH(int, mes);
        QFETCH(int, anio);
        QFETCH(QDate, hasta);
        // Pure date arithmetic, so this test needs no database.
        QCOMPARE(Agenda::CambiarMes(desde, mes, anio), hasta);
    }

    // Follows a task from choosing the receivers, through the rows that deriving it writes, to
    // what the sender and then one receiver see in their lists.
    void derivar()
    {
        TBaseDePrueba base;
        // The ids are kept in the same order as the names, so the receivers can be compared by
        // position further down.
        const int ana = Usuario(QStringLiteral("Ana")), beto = Usuario(QStringLiteral("Beto")), ciro = Usuario(QStringLiteral("Ciro"));
        Usuario(QStringLiteral("Ajeno"), Fixtura::Empresa(QStringLiteral("Otra")));
        // The current user is never a receiver; other companies' users neither.
        const QList<TUsuarioAgenda> usuarios = Eventos::Usuarios(true);
        QStringList nombres;
        for (const auto &u : usuarios) nombres << u.nombre;
        QCOMPARE(nombres, (QStringList{QStringLiteral("Ana"), QStringLiteral("Beto"), QStringLiteral("Ciro")}));
        // ">" twice on the same user adds it once; ">>" leaves each once in list order.
        EventoAgendaABM::TReceptores r;
        // Starts with Ciro, the last of the list. Adding all of them afterwards must give Ana,
        // Beto, Ciro and not Ciro, Ana, Beto.
        QVERIFY(r.Agregar(usuarios[2]));
        QVERIFY(!r.Agregar(usuarios[2]));
        r.AgregarTodos(usuarios);
        QCOMPARE(r.Ids(), (QList<int>{ana, beto, ciro}));
        // Both errors come back together, the description first, and a title made only of spaces
        // counts as missing.
        QCOMPARE(EventoAgendaABM::ValidarDerivacion(QStringLiteral(" "), {}),
                 (QStringList{Eventos::MensajeFaltaDescripcion, EventoAgendaABM::MensajeFaltanUsuarios}));

        const int evento = Evento(QStringLiteral("Visita"), Hoy);
        // The date is tomorrow and an answer is required; both must reach every derivation row
        // checked below.
        EventoAgendaABM::Derivar(evento, r.Ids(), Hoy.addDays(1), true);
        QCOMPARE(EstadoDe(evento), int(EstadoEvento::Derivada));
        // One row is written per receiver. Sorting by the derivation id gives the order in which
        // they were written, which must be the order of the receivers.
        TConsulta q(QStringLiteral("SELECT idResponsable, fecha, recibirRta, idEstado, idUsuario FROM DerivacionesEventos "
                                   "WHERE idEvento = :e ORDER BY idDerivacion"));
        q.Bind(QStringLiteral("e"), evento).Exec();
        QList<int> receptores;
        while (q.Next()) {
            receptores << q.Valor(0).toInt();
            QCOMPARE(ComoFecha(q.Valor(1)), Hoy.addDays(1));
            QCOMPARE(q.Valor(2).toInt(), 1);
            // A derivation has a state of its own: it starts as pending while the event itself has
            // already moved to derived.
            QCOMPARE(q.Valor(3).toInt(), int(EstadoDerivacion::Pendiente));
            QCOMPARE(q.Valor(4).toInt(), 1);
        }
        QCOMPARE(receptores, r.Ids());
        // The sender sees all three tasks today although they are dated tomorrow, so this list
        // does not wait for the date.
        QCOMPARE(AgendaComercial::TareasDerivadas(false, Hoy).size(), 3);

        // The receiver sees the task from its date on, not before.
        UsuarioActual.idUsuario = ana;
        // This list takes no user and reads the current one, which is why the user was switched to
        // Ana, and only after the sender's checks were done.
        QVERIFY(AgendaComercial::TareasQueTeDerivaron(false, Hoy).isEmpty());
        const QList<TFilaTarea> manana = AgendaComercial::TareasQueTeDerivaron(false, Hoy.addDays(1));
        QCOMPARE(manana.size(), 1);
        // The row names who passed the task on, not who received it.
        QCOMPARE(manana[0].usuario, QStringLiteral("Prueba"));
        QVERIFY(manana[0].recibirRta);
    }

    void devolver_data()
    {
        QTest::addColumn<bool>("obligatoria");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<bool>("aceptada");
        QTest::newRow("sin respuesta pedida, vacía") << false << QString() << true;
        // Only spaces count as no answer when one is required.
        QTest::newRow("con respuesta pedida, vacía") << true << QStringLiteral("   ") << false;
        QTest::newRow("con respuesta pedida, escrita") << true << QStringLiteral("Hecho") << true;
    }
    void devolver()
    {
        QFETCH(bool, obligatoria);
        QFETCH(QString, respuesta);
        QFETCH(bool, aceptada);
        // Validar gives back the list of errors, so an empty list means the answer is accepted.
        QCOMPARE(DevolverTarea::Validar(obligatoria, respuesta).isEmpty(), aceptada);
        // Refused answers end here; the rest is about what saving an accepted one writes.
        if (!aceptada) {
            QCOMPARE(DevolverTarea::Validar(obligatoria, respuesta), QStringList{DevolverTarea::MensajeFaltaRespuesta});
            return;
        }
        TBaseDePrueba base;
        const int evento = Evento(QStringLiteral("Llamar"), Hoy, QVariant(), EstadoEvento::Derivada);
        // User 1 both receives this task and passed it on, so the same row can be checked in the
        // received list and in the sent list without changing the current user.
        const int d = Derivacion(evento, 1, Hoy, EstadoDerivacion::Pendiente, 1, obligatoria);
        DevolverTarea::Guardar(d, EstadoDerivacion::Devuelta, Hoy, QStringLiteral("Primera"));
        // Saving again adds to the history instead of replacing the first answer, even when the
        // new answer is empty.
        DevolverTarea::Guardar(d, EstadoDerivacion::Devuelta, Hoy.addDays(1), respuesta);
        const QList<TRespuestaTarea> h = DetallesDerivacionTarea::Historial(d);
        QCOMPARE(h.size(), 2);
        // The history comes newest first, so the second answer is at position 0 and "Primera"
        // after it.
        QCOMPARE(h[0].respuesta, respuesta);
        QCOMPARE(h[0].estado, QStringLiteral("Devuelta"));
        QCOMPARE(h[1].respuesta, QStringLiteral("Primera"));
        const QList<TFilaTarea> tareas = AgendaComercial::TareasQueTeDerivaron(false, Hoy);
        // Two answers still make one task row, which carries the latest answer, its date and the
        // state it left.
        QCOMPARE(tareas.size(), 1);
        QCOMPARE(tareas[0].respuesta, respuesta);
        QCOMPARE(tareas[0].fechaRta, Hoy.addDays(1));
        QCOMPARE(tareas[0].estadoTexto, QStringLiteral("Devuelta"));
        // Reopened by whoever passed it: pending again, one more history row.
        DevolverTarea::Guardar(d, EstadoDerivacion::Pendiente, Hoy.addDays(2), QString());
        QCOMPARE(DetallesDerivacionTarea::Historial(d).size(), 3);
        // The task list reads the state held now by the derivation, so the earlier returns in the
        // history don't count here.
        QCOMPARE(AgendaComercial::TareasDerivadas(false, Hoy)[0].idEstado, int(EstadoDerivacion::Pendiente));
        // A derivation that is not there writes no history.
        QVERIFY_THROWS_EXCEPTION(EZupel, DevolverTarea::Guardar(d + 100, EstadoDerivacion::Devuelta, Hoy, QString()));
        // No derivation has this id, and the failed save must not leave an answer behind.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM DerivacionesEventosDet WHERE idDerivacion = :id"), d + 100).toInt(), 0);
    }

    void copiar()
    {
        TBaseDePrueba base;
        const int otro = Usuario(QStringLiteral("Otro"));
        const int p1 = Fixtura::Persona(QStringLiteral("Ana")), p3 = Fixtura::Persona(QStringLiteral("Ciro"));
        // The source differs from the expected copy in date, time, state and user, so a field
        // carried over by mistake would be noticed.
        const int evento = Evento(QStringLiteral("Tasar"), Hoy.addDays(-5), QStringLiteral("09:00"), EstadoEvento::Derivada, otro, p1);
        // Fills the third person and leaves the second empty. The copy must keep each person in
        // its own slot and not move the third one up.
        EjecutarSQL(QStringLiteral("UPDATE Eventos SET IdPersona3 = :p, detalle = 'Llevar planos' WHERE idEvento = :e"),
                    {{QStringLiteral("p"), p3}, {QStringLiteral("e"), evento}});
        const TEvento origen = Eventos::Cargar(evento);
        // CopiaParaTarea only builds the event; saving it in mode 'C' inserts it and returns the
        // new id.
        const int nuevo = Eventos::Guardar(u'C', Eventos::CopiaParaTarea(origen, Hoy, QStringLiteral("16:30")));
        const TEvento copia = Eventos::Cargar(nuevo);
        QVERIFY(nuevo != evento);
        QCOMPARE(copia.fecha, Hoy);
        QCOMPARE(copia.hora, QStringLiteral("16:30"));
        QCOMPARE(copia.descripcion, QStringLiteral("Tasar"));
        QCOMPARE(copia.idPersona[0], p1);
        QCOMPARE(copia.idPersona[2], p3);
        // An empty slot is 0 in memory but NULL in the table, as the query below confirms.
        QCOMPARE(copia.idPersona[1], 0);
        QCOMPARE(copia.detalle, QStringLiteral("Llevar planos"));
        QCOMPARE(copia.idEstado, int(EstadoEvento::Pendiente));
        // The copy belongs to the current user and not to the owner of the source.
        QCOMPARE(copia.idUsuario, 1);
        QVERIFY(Valor(QStringLiteral("SELECT IdPersona2 FROM Eventos WHERE idEvento = :id"), nuevo).isNull());
        // The source keeps its state and its user.
        QCOMPARE(Eventos::Cargar(evento).idEstado, int(EstadoEvento::Derivada));
        QCOMPARE(Eventos::Cargar(evento).idUsuario, otro);
    }

    // The column name is used twice: inside the SELECT that reads it back and to choose which
    // field to empty. The last branch of that choice takes any other name as the property, so a
    // new row needs a branch of its own.
    void vaciar_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::newRow("persona 3") << QStringLiteral("IdPersona3");
        QTest::newRow("persona 1") << QStringLiteral("IdPersona");
        QTest::newRow("hora: todo el día") << QStringLiteral("hora");
        QTest::newRow("inmueble") << QStringLiteral("idInmueble");
    }
    void vaciar()
    {
        QFETCH(QString, columna);
        TBaseDePrueba base;
        TEvento e;
        e.fecha = Hoy;
        e.hora = QStringLiteral("10:00");
        e.descripcion = QStringLiteral("Firmar");
        e.idUsuario = 1;
        // By reference, so each of the person slots really gets an id.
        for (int &p : e.idPersona) p = Fixtura::Persona(QStringLiteral("P"));
        e.idInmueble = FixturaInmuebles::Inmueble({});
        const int id = Eventos::Guardar(u'A', e);
        // Reloaded so that the modification starts from the stored event, id included.
        e = Eventos::Cargar(id);
        // Shows that the column had a value first; otherwise the NULL check after the save would
        // pass without proving anything.
        QVERIFY(!Valor(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM Eventos WHERE idEvento = :id"), id).isNull());
        if (columna == QLatin1String("IdPersona3")) e.idPersona[2] = 0;
        else if (columna == QLatin1String("IdPersona")) e.idPersona[0] = 0;
        else if (columna == QLatin1String("hora")) e.hora.clear();
        else e.idInmueble = 0;
        Eventos::Guardar(u'M', e);
        // The save must write NULL for an emptied field, neither skipping it nor storing 0 or an
        // empty text.
        QVERIFY(Valor(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM Eventos WHERE idEvento = :id"), id).isNull());
        // None of these fields is required, so the event stays valid without them; only a blank
        // description brings an error.
        QCOMPARE(Eventos::Validar(e), QStringList());
        e.descripcion = QStringLiteral("  ");
        QCOMPARE(Eventos::Validar(e), QStringList{Eventos::MensajeFaltaDescripcion});
    }

    // The mode decides which states are accepted: a new event takes only available properties, a
    // modified one also takes a rented one. The company is checked in both senses of the search,
    // so a foreign code is not found even in 'M'.
    void inmueble_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("encontrado");
        QTest::newRow("disponible, en minúsculas, evento nuevo") << "ca1" << "A" << "CA1";
        QTest::newRow("alquilado, evento nuevo") << "DP2" << "A" << "";
        QTest::newRow("alquilado, evento modificado") << "DP2" << "M" << "DP2";
        QTest::newRow("de otra empresa") << "OT3" << "M" << "";
        QTest::newRow("código vacío") << " " << "M" << "";
    }
    void inmueble()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, modo);
        QFETCH(QString, encontrado);
        TBaseDePrueba base;
        // Codes that may be found, with their ids. An empty expectation is not a key, so value()
        // gives 0, the same answer the search gives when it finds nothing. "OT3" is left out of
        // the map.
        QMap<QString, int> ids;
        ids[QStringLiteral("CA1")] = FixturaInmuebles::Inmueble({});
        FixturaInmuebles::TDatos alquilado;
        alquilado.codigo = QStringLiteral("DP2");
        alquilado.idEstado = Sesion::EstadosInmueble.Alquilado;
        alquilado.direccion = QStringLiteral("Mitre 50");
        alquilado.numero = QStringLiteral("50");
        alquilado.piso = QStringLiteral("3");
        alquilado.dpto = QStringLiteral("B");
        alquilado.idTipo = 2;
        ids[QStringLiteral("DP2")] = FixturaInmuebles::Inmueble(alquilado);
        FixturaInmuebles::TDatos ajeno;
        ajeno.codigo = QStringLiteral("OT3");
        ajeno.empresa = Fixtura::Empresa(QStringLiteral("Otra"));
        FixturaInmuebles::Inmueble(ajeno);
        QCOMPARE(Eventos::BuscarInmueblePorCodigo(codigo, modo.at(0)), ids.value(encontrado, 0));
        // The lists describe the property from the joined row.
        if (encontrado.isEmpty()) return;
        Evento(QStringLiteral("Visita"), Hoy, QVariant(), EstadoEvento::Pendiente, 1, QVariant(), ids.value(encontrado));
        const QList<TFilaAgenda> mes = Agenda::Eventos(Agenda::Mes, Hoy, 1, Hoy);
        QCOMPARE(mes.size(), 1);
        // Floor, unit and number are added after the address only for the property that has them;
        // the other shows just code, type and address.
        QCOMPARE(mes[0].inmueble, encontrado == QLatin1String("CA1") ? QStringLiteral("(CA1) Casa En San Martín 123")
                                                                      : QStringLiteral("(DP2) Departamento En Mitre 50 - Nro:50 Piso:3 Dto:B"));
    }

    void finalizarTodos_data()
    {
        QTest::addColumn<bool>("conFallo");
        QTest::newRow("todos bien") << false;
        QTest::newRow("uno falla") << true;
    }
    void finalizarTodos()
    {
        QFETCH(bool, conFallo);
        TBaseDePrueba base;
        // The dates make the event that may fail the middle one of the overdue list, with one
        // event to finish before it and one after it.
        const int a = Evento(QStringLiteral("A"), Hoy.addDays(-3));
        const int b = Evento(QStringLiteral("Falla"), Hoy.addDays(-2));
        const int c = Evento(QStringLiteral("C"), Hoy.addDays(-1));
        // The trigger acts only on updates, so the events already inserted keep their data.
        if (conFallo) RechazarCambiosDe(QStringLiteral("Falla"));
        QList<int> ids;
        for (const TFilaAgenda &f : AgendaComercial::EventosVencidos(Hoy)) ids << f.idEvento;
        // A refused event is counted and does not stop the loop. In PostgreSQL an error spoils the
        // open transaction, so putting all the events in a single one without savepoints would
        // lose "C" as well.
        const int fallidos = Eventos::FinalizarTodos(ids);
        QCOMPARE(fallidos, conFallo ? 1 : 0);
        QCOMPARE(Eventos::MensajeFinalizarTodos(fallidos),
                 conFallo ? QStringLiteral("No todos los eventos se finalizaron correctamente, por favor reintente.")
                          : QStringLiteral("Se finalizaron todos los eventos correctamente."));
        QCOMPARE(EstadoDe(a), int(EstadoEvento::Finalizado));
        QCOMPARE(EstadoDe(b), conFallo ? int(EstadoEvento::Pendiente) : int(EstadoEvento::Finalizado));
        QCOMPARE(EstadoDe(c), int(EstadoEvento::Finalizado));
    }

    // Takes one event through a refused finish, the removal of the derivation that blocked it, a
    // successful finish and finally its deletion, so the order of the steps matters.
    void derivaciones()
    {
        TBaseDePrueba base;
        const int ana = Usuario(QStringLiteral("Ana")), beto = Usuario(QStringLiteral("Beto"));
        const int evento = Evento(QStringLiteral("Visita"), Hoy, QVariant(), EstadoEvento::Derivada);
        // Two receivers: the first answers below and the second stays pending, which is what
        // blocks the finish.
        const int da = Derivacion(evento, ana, Hoy), db = Derivacion(evento, beto, Hoy);
        DevolverTarea::Guardar(da, EstadoDerivacion::Devuelta, Hoy, QStringLiteral("Listo"));
        // Refused while a derivation of the same event is pending; nothing changes.
        QVERIFY(!AgendaComercial::FinalizarDerivacion(da));
        QCOMPARE(EstadoDe(evento), int(EstadoEvento::Derivada));
        // Deleting one puts the event back to pending though another remains.
        AgendaComercial::EliminarDerivacion(db);
        QCOMPARE(EstadoDe(evento), int(EstadoEvento::Pendiente));
        // With the pending derivation gone nothing blocks the other one, and finishing it finishes
        // the event too.
        QVERIFY(AgendaComercial::FinalizarDerivacion(da));
        QCOMPARE(EstadoDe(evento), int(EstadoEvento::Finalizado));
        // A finished derivation leaves the normal list and comes back only when finished ones are
        // asked for.
        QVERIFY(AgendaComercial::TareasDerivadas(false, Hoy).isEmpty());
        QCOMPARE(AgendaComercial::TareasDerivadas(true, Hoy)[0].estadoTexto, QStringLiteral("Finalizado"));

        // Deleting the event takes its derivations and their answers along.
        const int otro = Evento(QStringLiteral("Otra"), Hoy);
        // A second event with its own derivation shows that the delete below touches only the
        // event it was given.
        Derivacion(otro, ana, Hoy);
        Eventos::Eliminar(evento);
        // An invalid value means that no row was found, unlike isNull() in other tests, which
        // looks at an empty column of a row that exists.
        QVERIFY(!Valor(QStringLiteral("SELECT 1 FROM Eventos WHERE idEvento = :id"), evento).isValid());
        QVERIFY(!Valor(QStringLiteral("SELECT 1 FROM DerivacionesEventos WHERE idEvento = :id"), evento).isValid());
        // The answer saved at the start gave this derivation a history row, so there was something
        // to delete here.
        QVERIFY(!Valor(QStringLiteral("SELECT 1 FROM DerivacionesEventosDet WHERE idDerivacion = :id"), da).isValid());
        QVERIFY(Valor(QStringLiteral("SELECT 1 FROM DerivacionesEventos WHERE idEvento = :id"), otro).isValid());
        // The keys refuse an event delete that would orphan its derivations.
        QVERIFY_THROWS_EXCEPTION(EZupel, EjecutarSQL(QStringLiteral("DELETE FROM Eventos WHERE idEvento = :e"),
                                                     {{QStringLiteral("e"), otro}}));
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstAgenda)
#include "tst_agenda.moc"
