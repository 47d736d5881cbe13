/*
 * Lists events and derivations for the commercial agenda and finishes or deletes a derivation. The
 * event lists differ in the condition, values and order they pass to Eventos::Listar, while both
 * task lists come from the one query in Tareas. The two actions each open a TTransaccion, find the
 * event through EventoDeDerivacion, write to derivation and event, and end with Confirmar. User
 * and company are read from the global UsuarioActual, so the session must be set up before these
 * functions run.
 */
#include "clients/rules/AgendaComercial.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "clients/rules/DetallesDerivacionTarea.h"
#include "db/Consulta.h"
#include "db/EstadoConexion.h"
#include "db/Transaccion.h"
#include "session/Globales.h"

namespace {
using TValores = QList<QPair<QString, QVariant>>;

// The name must match the :idUsuario placeholder in the conditions below.
QPair<QString, QVariant> Usuario() { return {QStringLiteral("idUsuario"), UsuarioActual.idUsuario}; }

// Serves both directions of a derivation. With derivadas the current user is D.idUsuario and the
// joined name is that of D.idResponsable; without it the two columns swap roles and tasks dated
// after hoy are left out.
QList<TFilaTarea> Tareas(bool derivadas, bool finalizadas, const QDate &hoy)
{
    // "Tareas derivadas": who received it; "Tareas que te derivaron": who passed it.
    QString sql = QStringLiteral(
        "SELECT D.idDerivacion, D.idEvento, D.idEstado, D.fecha, D.fechaAlta, D.fechaRta, U.Nombre, E.descripcion, "
        "P.Nombre, D.respuesta, D.recibirRta FROM DerivacionesEventos D "
        "JOIN Eventos E ON E.idEvento = D.idEvento "
        "LEFT JOIN Personas P ON P.idPersona = E.IdPersona LEFT JOIN Usuarios U ON U.idUsuario = ");
    // The join is left open in the text above, so this piece must begin with the column that
    // completes it.
    sql += derivadas ? QStringLiteral("D.idResponsable WHERE D.idEmpresa = :idEmpresa AND D.idUsuario = :idUsuario")
                     : QStringLiteral("D.idUsuario WHERE D.idEmpresa = :idEmpresa AND D.idResponsable = :idUsuario "
                                      "AND D.fecha <= :hoy");
    if (!finalizadas) sql += QStringLiteral(" AND D.idEstado <> :finalizado");
    sql += QStringLiteral(" ORDER BY D.fecha, D.idDerivacion");
    TConsulta q(sql);
    q.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Bind(QStringLiteral("idUsuario"), UsuarioActual.idUsuario);
    // :hoy and :finalizado are in the text only under these same conditions; change the binding
    // and the SQL together.
    if (!derivadas) q.Bind(QStringLiteral("hoy"), hoy);
    if (!finalizadas) q.Bind(QStringLiteral("finalizado"), EstadoDerivacion::Finalizado);
    q.Exec();
    QList<TFilaTarea> r;
    while (q.Next()) {
        TFilaTarea t;
        // Columns are read by position, so the order of the SELECT list must match these indexes.
        t.idDerivacion = q.Valor(0).toInt();
        t.idEvento = q.Valor(1).toInt();
        t.idEstado = q.Valor(2).toInt();
        t.fecha = ComoFecha(q.Valor(3));
        t.fechaAlta = ComoFecha(q.Valor(4));
        t.fechaRta = ComoFecha(q.Valor(5));
        t.usuario = ComoTexto(q.Valor(6)).trimmed();
        t.evento = ComoTexto(q.Valor(7)).trimmed();
        t.contacto = ComoTexto(q.Valor(8)).trimmed();
        t.respuesta = ComoTexto(q.Valor(9)).left(255);
        t.recibirRta = q.Valor(10).toInt() != 0;
        t.estadoTexto = DetallesDerivacionTarea::TextoEstado(t.idEstado);
        // Negative once the date has passed: with hoy on the 10th, a task of the 13th gives 3 and
        // one of the 8th gives -2. Qt gives 0 when either date is invalid.
        t.dias = int(hoy.daysTo(t.fecha));
        r << t;
    }
    return r;
}

// Looks the derivation up within the current company, so an id of another company raises EZupel
// just like one that does not exist. Both actions call it before their first write.
int EventoDeDerivacion(int idDerivacion)
{
    const QVariant v = TConsulta(QStringLiteral("SELECT idEvento FROM DerivacionesEventos WHERE idDerivacion = :d AND idEmpresa = :e"))
                           .Bind(QStringLiteral("d"), idDerivacion).Bind(QStringLiteral("e"), UsuarioActual.idEmpresa).Escalar();
    if (!v.isValid()) throw EZupel(QStringLiteral("No se encontró la tarea derivada con código %1.").arg(idDerivacion));
    return v.toInt();
}

// Filters by event id alone; the company check was made by EventoDeDerivacion, which supplies the
// id.
void EstadoEventoA(int idEvento, int estado)
{
    EjecutarSQL(QStringLiteral("UPDATE Eventos SET idEstado = :estado WHERE idEvento = :idEvento"),
                {{QStringLiteral("estado"), estado}, {QStringLiteral("idEvento"), idEvento}});
}
}

QList<TFilaAgenda> AgendaComercial::EventosDelDia(const QDate &dia, bool soloPendientes, const QDate &hoy)
{
    QString c = QStringLiteral("E.idUsuario = :idUsuario AND E.fecha = :dia");
    TValores v = {Usuario(), {QStringLiteral("dia"), dia}};
    if (soloPendientes) {
        c += QStringLiteral(" AND E.idEstado = :pendiente");
        v << QPair<QString, QVariant>(QStringLiteral("pendiente"), EstadoEvento::Pendiente);
    }
    return Eventos::Listar(c, v, QStringLiteral("E.hora NULLS FIRST, E.idEvento"), hoy, Eventos::TTextoPendiente::Pendiente);
}

QList<TFilaAgenda> AgendaComercial::EventosVencidos(const QDate &hoy)
{
    // Strictly before hoy: an event of today is not overdue yet, even if its hour has gone by.
    return Eventos::Listar(QStringLiteral("E.idUsuario = :idUsuario AND E.idEstado = :pendiente AND E.fecha < :hoy"),
                           {Usuario(), {QStringLiteral("pendiente"), EstadoEvento::Pendiente}, {QStringLiteral("hoy"), hoy}},
                           QStringLiteral("E.fecha, E.hora NULLS FIRST, E.idEvento"), hoy, Eventos::TTextoPendiente::Vencido);
}

QList<TFilaAgenda> AgendaComercial::EventosDeLaSemana(const QDate &dia, bool soloPendientes, const QDate &hoy)
{
    // Both ends belong to the week, hence >= and <= in the condition.
    const auto [inicio, fin] = Eventos::Semana(dia);
    QString c = QStringLiteral("E.idUsuario = :idUsuario AND E.fecha >= :inicio AND E.fecha <= :fin");
    TValores v = {Usuario(), {QStringLiteral("inicio"), inicio}, {QStringLiteral("fin"), fin}};
    if (soloPendientes) {
        c += QStringLiteral(" AND E.idEstado = :pendiente");
        v << QPair<QString, QVariant>(QStringLiteral("pendiente"), EstadoEvento::Pendiente);
    }
    const QList<TFilaAgenda> eventos = Eventos::Listar(c, v, QStringLiteral("E.fecha, E.hora NULLS FIRST, E.idEvento"), hoy,
                                                       Eventos::TTextoPendiente::SegunFecha);
    // Ordered by date, the events already come by weekday: each day without
    // any gets its placeholder in its place.
    QList<TFilaAgenda> r;
    // i only moves forward, one pass over the list. This relies on the date order giving diaSemana
    // from 1 to 7: a row out of that order would stop the walk and hide those after it. With
    // events on days 2, 2 and 5 the result has 8 rows: three events and placeholders for 1, 3, 4,
    // 6 and 7.
    int i = 0;
    for (int d = 1; d <= 7; ++d) {
        const int antes = r.size();
        while (i < eventos.size() && eventos[i].diaSemana == d) r << eventos[i++];
        // The size did not change, so the day had no events.
        if (r.size() == antes) {
            // Only the weekday and its name are set; the other fields keep their defaults.
            TFilaAgenda m;
            m.diaSemana = d;
            m.nombreDia = Eventos::NombreDiaSemana(d);
            r << m;
        }
    }
    return r;
}

QList<TFilaAgenda> AgendaComercial::EventosGenerales(int idUsuario, bool finalizados, bool cancelados, const QDate &hoy)
{
    // A condition that is true for every row, so each filter below can start with AND and the text
    // is still valid when none applies.
    QString c = QStringLiteral("1 = 1");
    TValores v;
    if (idUsuario != -1) {
        c += QStringLiteral(" AND E.idUsuario = :idUsuario");
        v << QPair<QString, QVariant>(QStringLiteral("idUsuario"), idUsuario);
    }
    if (!finalizados) {
        c += QStringLiteral(" AND E.idEstado <> :finalizado");
        v << QPair<QString, QVariant>(QStringLiteral("finalizado"), EstadoEvento::Finalizado);
    }
    if (!cancelados) {
        c += QStringLiteral(" AND E.idEstado <> :cancelado");
        v << QPair<QString, QVariant>(QStringLiteral("cancelado"), EstadoEvento::Cancelado);
    }
    // The most recent date comes first, unlike the other lists, but within a day the hours still
    // ascend.
    return Eventos::Listar(c, v, QStringLiteral("E.fecha DESC, E.hora NULLS FIRST, E.idEvento"), hoy,
                           Eventos::TTextoPendiente::SegunFecha);
}

QList<TFilaTarea> AgendaComercial::TareasDerivadas(bool finalizadas, const QDate &hoy) { return Tareas(true, finalizadas, hoy); }

QList<TFilaTarea> AgendaComercial::TareasQueTeDerivaron(bool finalizadas, const QDate &hoy)
{
    return Tareas(false, finalizadas, hoy);
}

// Checks every derivation of the event, the given one included: if that one is itself pending, the
// answer is false. Otherwise event and derivation are finished together.
bool AgendaComercial::FinalizarDerivacion(int idDerivacion)
{
    TTransaccion t;
    const int idEvento = EventoDeDerivacion(idDerivacion);
    // LIMIT 1 because only existence matters; a valid value means that a pending row was found.
    const QVariant pendiente = TConsulta(QStringLiteral("SELECT 1 FROM DerivacionesEventos WHERE idEvento = :e AND idEstado = :p LIMIT 1"))
                                   .Bind(QStringLiteral("e"), idEvento).Bind(QStringLiteral("p"), EstadoDerivacion::Pendiente)
                                   .Escalar();
    if (pendiente.isValid()) {
        // Refused, nothing written: the unit stays whole for a save that
        // joined it (left unconfirmed it would undo the caller's as failed).
        t.Confirmar();
        return false;
    }
    EstadoEventoA(idEvento, EstadoEvento::Finalizado);
    EjecutarSQL(QStringLiteral("UPDATE DerivacionesEventos SET idEstado = :estado WHERE idDerivacion = :d"),
                {{QStringLiteral("estado"), EstadoDerivacion::Finalizado}, {QStringLiteral("d"), idDerivacion}});
    t.Confirmar();
    return true;
}

// Removes the answers first, then the derivation they belong to, and finally updates the event. An
// exception on the way skips Confirmar, so the steps are not confirmed in part.
void AgendaComercial::EliminarDerivacion(int idDerivacion)
{
    TTransaccion t;
    // Read before the deletes, since the row that holds the event id is about to go.
    const int idEvento = EventoDeDerivacion(idDerivacion);
    const QList<QPair<QString, QVariant>> d = {{QStringLiteral("d"), idDerivacion}};
    EjecutarSQL(QStringLiteral("DELETE FROM DerivacionesEventosDet WHERE idDerivacion = :d"), d);
    EjecutarSQL(QStringLiteral("DELETE FROM DerivacionesEventos WHERE idDerivacion = :d"), d);
    // The event returns to pending whatever its state was, and whether or not it has other
    // derivations.
    EstadoEventoA(idEvento, EstadoEvento::Pendiente);
    t.Confirmar();
}

// FinalizarDerivacion and EliminarDerivacion do not consult this flag themselves; the check is
// left to the caller.
bool AgendaComercial::PuedeEscribir() { return !Sesion::ModoLectura; }

QString AgendaComercial::TextoContador(int cantidad) { return FormatearEntero(cantidad); }
