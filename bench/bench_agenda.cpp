// The agenda at agency size: 200,000 events of 20 users over three years
// (most of the past ones finished), 1,000 persons, 2,000 tasks passed between
// users; a user with 500 events in the current month, each about a
// property; a user with 1,000 overdue events. Times every refresh of the
// commercial agenda (the lists, and the window's whole "Actualizar" with its
// grids), the simple agenda's month view, and "Finalizar todos" of 1,000
// events, against the bare query where there is one.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_agenda
#include "ApoyoBench.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include "clients/rules/Agenda.h"
#include "clients/rules/AgendaComercial.h"
#include "clients/windows/Agenda.h"
#include "clients/windows/AgendaComercial.h"
#include "clients/windows/GrillaAgenda.h"
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Bench;

namespace {
// Row 900 of DiasBench is today, so rows run from 900 days back to 194 days ahead. The 1095 and
// 900 written out in the statements below depend on this layout and have to change together with
// it.
constexpr int Dias = 1095; // three years, the last 195 days ahead of today
// The bulk events go to users 1 to 20, so these two own only the events inserted for them, and
// their row counts stay exact.
const int UsuarioMes = 21, UsuarioVencidos = 22;

// Order matters: the day table comes before the events that join it, and the derivations come last
// because they are selected from the stored events.
void Llenar(const QDate &hoy)
{
    Ejecutar(Serie(22) + QStringLiteral("INSERT INTO Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa) "
                                        "SELECT 'Usuario ' || i, 'u' || i || '@ejemplo.com', '', 1, 1 FROM n"));
    Ejecutar(Serie(1000) + QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) SELECT 'Persona ' || i, 1, 'CF', 1 FROM n"));
    // The dates come from the program: the engines do date arithmetic differently.
    Ejecutar(QStringLiteral("CREATE TABLE DiasBench (i INTEGER PRIMARY KEY, fecha DATE)"));
    {
        // One transaction holds all the day rows, so they are committed once by Confirmar rather
        // than one by one; the same query object is bound again for each row.
        TTransaccion t;
        TConsulta q(QStringLiteral("INSERT INTO DiasBench (i, fecha) VALUES (:i, :f)"));
        for (int i = 0; i < Dias; ++i) q.Bind(QStringLiteral("i"), i).Bind(QStringLiteral("f"), hoy.addDays(i - 900)).Exec();
        t.Confirmar();
    }
    // Each block of 20 consecutive numbers shares a date, one event per user. For n.i = 220 the
    // block is 11: day row 11 (889 days ago), user 1, person 221, and state 2 because the day is
    // past and 11 % 10 is not 0. One block in ten keeps state 1 even in the past. Blocks wrap
    // after 1,095 days, which gives each user nine events today. Since 20 is a multiple of 5,
    // users 1, 6, 11 and 16 have no hour on any of these events.
    TConsulta(QStringLiteral("INSERT INTO Eventos (fecha, hora, descripcion, idEstado, idUsuario, IdPersona, idEmpresa, estado) "
                             "SELECT D.fecha, CASE WHEN n.i % 5 = 0 THEN NULL ELSE '10:00' END, 'Evento ' || n.i, "
                             "CASE WHEN D.fecha < :hoy AND (n.i / 20) % 10 <> 0 THEN 2 ELSE 1 END, 1 + n.i % 20, 1 + n.i % 1000, 1, 'A' "
                             "FROM (") + Serie(200000) + QStringLiteral("SELECT i FROM n) n JOIN DiasBench D ON D.i = (n.i / 20) % 1095"))
        .Bind(QStringLiteral("hoy"), hoy).Exec();
    Ejecutar(Serie(500) + QStringLiteral("INSERT INTO Inmuebles (codigo, idTipoInmueble, idEstado, direccion, numero, piso, dpto, idPais, idEmpresa) "
                                         "SELECT CASE WHEN i < 100000 THEN 'B' || i ELSE '' || i END, 1 + i % 2, 1, 'Calle ' || i, '' || i, '1', 'A', 1, 1 FROM n"));
    const QDate primero(hoy.year(), hoy.month(), 1);
    // The base is the day row of the 1st of this month, and the remainder spreads the events over
    // its days. On the 15th of a 30-day month the base is 900 - 14 = 886, so rows 886 to 915 are
    // used, 16 or 17 events on each. Event n.i points at property and person n.i, so at least 500
    // of both must exist.
    TConsulta(QStringLiteral("INSERT INTO Eventos (fecha, hora, descripcion, idEstado, idUsuario, idInmueble, IdPersona, idEmpresa, estado) "
                             "SELECT D.fecha, '09:00', 'Del mes ' || n.i, 1, :u, n.i, n.i, 1, 'A' FROM (")
              + Serie(500) + QStringLiteral("SELECT i FROM n) n JOIN DiasBench D ON D.i = :base + n.i % :dias"))
        .Bind(QStringLiteral("u"), UsuarioMes).Bind(QStringLiteral("base"), 900 - int(primero.daysTo(hoy)))
        .Bind(QStringLiteral("dias"), primero.daysInMonth()).Exec();
    // Day rows 0 to 799 end 101 days before today, so with state 1 every one of these events is
    // overdue whatever the date of the run.
    TConsulta(QStringLiteral("INSERT INTO Eventos (fecha, descripcion, idEstado, idUsuario, idEmpresa, estado) "
                             "SELECT D.fecha, 'Vencido ' || n.i, 1, :u, 1, 'A' FROM (")
              + Serie(1000) + QStringLiteral("SELECT i FROM n) n JOIN DiasBench D ON D.i = n.i % 800"))
        .Bind(QStringLiteral("u"), UsuarioVencidos).Exec();
    // Every hundredth event gets a derivation, with a state that follows its date: 201,500 / 100
    // gives the 2,015 that main prints as fixed text.
    TConsulta(QStringLiteral("INSERT INTO DerivacionesEventos (idEvento, fecha, idResponsable, idEstado, recibirRta, idEmpresa, idUsuario, fechaAlta, estado) "
                             "SELECT E.idEvento, E.fecha, 1 + (E.idEvento + 7) % 20, CASE WHEN E.fecha < :hoy THEN 2 ELSE 1 END, 1, 1, E.idUsuario, E.fecha, 'A' "
                             "FROM Eventos E WHERE E.idEvento % 100 = 0"))
        .Bind(QStringLiteral("hoy"), hoy).Exec();
    // Gives the PostgreSQL planner statistics on the rows just loaded; without them it could
    // choose plans from default guesses and distort the timings.
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE"));
}
}

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first. A
    // value already set is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    TBaseBench bd;
    const QString motor = bd.Motor();
    // Read once, so data and queries agree on today even if the run passes midnight.
    const QDate hoy = QDate::currentDate();
    bd.Conectar();
    ParametrosEmpresa.verTareasDerivadas = true;
    QElapsedTimer carga;
    carga.start();
    Llenar(hoy);
    std::printf("Motor: %s, 201,500 eventos, 2,015 derivaciones (carga %.1f s)\n", qPrintable(motor), carga.nsecsElapsed() / 1e9);

    const QString desnuda = QStringLiteral("SELECT idEvento, fecha, hora, descripcion FROM Eventos WHERE idEmpresa = 1 AND idUsuario = 1 AND fecha = '%1'")
                                .arg(hoy.toString(Qt::ISODate));
    std::printf("Consulta desnuda, eventos del día:                %8.2f ms\n", Medir([&] { Ejecutar(desnuda); }));
    std::printf("Agenda comercial, eventos del día:                %8.2f ms\n", Medir([&] { AgendaComercial::EventosDelDia(hoy, false, hoy); }));
    // The count in the label comes from a separate call outside the timing.
    std::printf("Agenda comercial, eventos vencidos (%4lld):        %8.2f ms\n", qint64(AgendaComercial::EventosVencidos(hoy).size()),
                Medir([&] { AgendaComercial::EventosVencidos(hoy); }));
    std::printf("Agenda comercial, semana:                         %8.2f ms\n", Medir([&] { AgendaComercial::EventosDeLaSemana(hoy, false, hoy); }));
    std::printf("Agenda comercial, general del usuario (%4lld):     %8.2f ms\n",
                qint64(AgendaComercial::EventosGenerales(1, false, false, hoy).size()),
                Medir([&] { AgendaComercial::EventosGenerales(1, false, false, hoy); }));
    std::printf("Agenda comercial, general de todos (%5lld):       %8.2f ms\n",
                qint64(AgendaComercial::EventosGenerales(-1, false, false, hoy).size()),
                Medir([&] { AgendaComercial::EventosGenerales(-1, false, false, hoy); }));
    std::printf("Agenda comercial, tareas derivadas:               %8.2f ms\n", Medir([&] { AgendaComercial::TareasDerivadas(false, hoy); }));
    std::printf("Agenda comercial, tareas que te derivaron:        %8.2f ms\n", Medir([&] { AgendaComercial::TareasQueTeDerivaron(false, hoy); }));
    {
        TFAgendaComercial v;
        v.resize(1200, 800);
        v.show();
        // Drains the events left by showing the window, so the first figure does not include them.
        // Inside each timed call processEvents has the opposite purpose: repaints are queued, and
        // without it they would go unmeasured.
        QCoreApplication::processEvents();
        std::printf("Ventana: día (con vencidos y tareas), pintada:    %8.2f ms\n", Medir([&] { v.RefrescarDia(); QCoreApplication::processEvents(); }));
        std::printf("Ventana: semana, pintada:                         %8.2f ms\n", Medir([&] { v.RefrescarSemana(); QCoreApplication::processEvents(); }));
        std::printf("Ventana: general, pintada:                        %8.2f ms\n", Medir([&] { v.RefrescarGeneral(); QCoreApplication::processEvents(); }));
        std::printf("Ventana: Actualizar (F5), todo:                   %8.2f ms\n", Medir([&] { v.AActualizarExecute(); QCoreApplication::processEvents(); }));
    }
    // The window below is given no user, so the session's user has to change before it is built.
    UsuarioActual.idUsuario = UsuarioMes;
    std::printf("Agenda, mes de 500 eventos con inmueble:          %8.2f ms\n",
                Medir([&] { Agenda::Eventos(Agenda::Mes, hoy, UsuarioMes, hoy); }));
    {
        Sesion::ModoInicialAgenda = Agenda::Mes;
        TFAgenda v;
        v.resize(1200, 800);
        v.show();
        QCoreApplication::processEvents();
        std::printf("Ventana: agenda del mes (%3d filas), pintada:     %8.2f ms\n", v.DBGEventos->Filas(),
                    Medir([&] { v.AProcesarExecute(); QCoreApplication::processEvents(); }));
    }
    UsuarioActual.idUsuario = UsuarioVencidos;
    QList<int> ids;
    // EventosVencidos takes no user either and relies on the session user set above. The ids are
    // gathered beforehand to keep this search out of the timing.
    for (const TFilaAgenda &f : AgendaComercial::EventosVencidos(hoy)) ids << f.idEvento;
    std::printf("Finalizar todos, %4lld eventos:                    %8.2f ms\n", qint64(ids.size()),
                Medir([&] { Eventos::FinalizarTodos(ids); }, 5));
    return 0;
}
