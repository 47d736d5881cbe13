/*
 * Carries agenda events between TEvento and the Eventos table, and builds the rows that the agenda
 * lists show. A save goes through Guardar, which opens the transaction and leaves the statement to
 * Escribir; code that already has a transaction calls Escribir directly. Neither of them calls
 * Validar, so it has to run first. UsuarioActual is the shared state: its company goes into the
 * statements on Eventos, so it must be set before an event is read or written. A missing event
 * surfaces as EZupel from Cargar and from an update.
 */
#include "clients/rules/Evento.h"
#include "clients/rules/Inmueble.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

namespace {
// Cargar reads these columns by position, so a change in their order here has to be repeated
// there.
const QString SQLCargar = QStringLiteral(
    "SELECT idEvento, fecha, hora, descripcion, IdPersona, IdPersona2, IdPersona3, IdPersona4, idInmueble, idEstado, "
    "detalle, idUsuario FROM Eventos WHERE idEvento = :idEvento AND idEmpresa = :idEmpresa");
// Uses the same placeholder names as SQLModificar, so that Escribir can bind both with one block
// of code. RETURNING hands back the new id in the same statement.
const QString SQLInsertar = QStringLiteral(
    "INSERT INTO Eventos (fecha, hora, descripcion, IdPersona, IdPersona2, IdPersona3, IdPersona4, idInmueble, idEstado, "
    "detalle, fechaAlta, idUsuario, idEmpresa, estado) VALUES (:fecha, :hora, :descripcion, :p1, :p2, :p3, :p4, "
    ":idInmueble, :idEstado, :detalle, :hoy, :idUsuario, :idEmpresa, 'A') RETURNING idEvento");
const QString SQLModificar = QStringLiteral(
    "UPDATE Eventos SET fecha = :fecha, hora = :hora, descripcion = :descripcion, IdPersona = :p1, IdPersona2 = :p2, "
    "IdPersona3 = :p3, IdPersona4 = :p4, idInmueble = :idInmueble, idEstado = :idEstado, detalle = :detalle, "
    "fechaMod = :hoy, idUsuario = :idUsuario, estado = 'M' WHERE idEvento = :idEvento AND idEmpresa = :idEmpresa");

// Changes the state and nothing else: fechaMod and estado stay as the last save left them.
const QString SQLFinalizar =
    QStringLiteral("UPDATE Eventos SET idEstado = :estado WHERE idEvento = :idEvento AND idEmpresa = :idEmpresa");

// Turns the "none" value of TEvento into a database null; a negative id becomes null too. Cargar
// does the reverse, since toInt() of a null gives 0.
QVariant NuloSiCero(int v) { return v > 0 ? QVariant(v) : QVariant(); }
// Blanks alone count as empty, but a text with content is passed on untrimmed.
QVariant NuloSiVacio(const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t); }

QString NoEncontrado(int idEvento) { return QStringLiteral("No se encontró el evento con código %1.").arg(idEvento); }

// A statement that the engines cannot prepare (savepoints).
void Directo(const QString &sql)
{
    // exec() with the text runs it without a prepare step. The failure is raised as EZupel because
    // that is the type the loop in FinalizarTodos catches.
    QSqlQuery q(TDM::Conexion());
    if (!q.exec(sql)) throw EZupel(QStringLiteral("Error de base de datos: %1").arg(q.lastError().text()));
}
}

TEvento Eventos::Cargar(int idEvento)
{
    TConsulta q(SQLCargar);
    q.Bind(QStringLiteral("idEvento"), idEvento).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    // An event of another company ends here as well, with the same message as one that does not
    // exist.
    if (!q.Next()) throw EZupel(NoEncontrado(idEvento));
    TEvento e;
    e.idEvento = q.Valor(0).toInt();
    e.fecha = ComoFecha(q.Valor(1));
    e.hora = ComoTexto(q.Valor(2)).trimmed();
    e.descripcion = ComoTexto(q.Valor(3)).trimmed();
    // Columns 4 to 7 are the four persons, in the order of the SELECT; a null one becomes 0.
    for (int i = 0; i < 4; ++i) e.idPersona[i] = q.Valor(4 + i).toInt();
    e.idInmueble = q.Valor(8).toInt();
    e.idEstado = q.Valor(9).toInt();
    e.detalle = ComoTexto(q.Valor(10));
    e.idUsuario = q.Valor(11).toInt();
    return e;
}

QStringList Eventos::Validar(const TEvento &e)
{
    QStringList r;
    if (e.descripcion.trimmed().isEmpty()) r << MensajeFaltaDescripcion;
    return r;
}

int Eventos::Escribir(QChar modo, const TEvento &e)
{
    // Any mode other than 'A' and 'C' is treated as an update and needs a valid e.idEvento.
    const bool alta = modo == u'A' || modo == u'C';
    TConsulta q(alta ? SQLInsertar : SQLModificar);
    // "hoy" lands in fechaAlta on an insert and in fechaMod on an update. "idUsuario" is the user
    // the event is assigned to, not the one who is saving.
    q.Bind(QStringLiteral("fecha"), e.fecha).Bind(QStringLiteral("hora"), NuloSiVacio(e.hora))
        .Bind(QStringLiteral("descripcion"), e.descripcion).Bind(QStringLiteral("idInmueble"), NuloSiCero(e.idInmueble))
        .Bind(QStringLiteral("idEstado"), e.idEstado).Bind(QStringLiteral("detalle"), e.detalle)
        .Bind(QStringLiteral("hoy"), QDate::currentDate()).Bind(QStringLiteral("idUsuario"), e.idUsuario)
        .Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    // Builds the names p1 to p4 from the indexes 0 to 3.
    for (int i = 0; i < 4; ++i) q.Bind(QStringLiteral("p%1").arg(i + 1), NuloSiCero(e.idPersona[i]));
    if (alta) return int(q.InsertarDevolviendo());
    // Bound only here because the insert has no :idEvento placeholder.
    q.Bind(QStringLiteral("idEvento"), e.idEvento).Exec();
    // An update that matches no row is not a database error, so the row count is what reveals an
    // event that was deleted or belongs to another company.
    if (q.FilasAfectadas() == 0) throw EZupel(NoEncontrado(e.idEvento));
    return e.idEvento;
}

// An exception in Escribir leaves before Confirmar, so the id is returned only for a confirmed
// save.
int Eventos::Guardar(QChar modo, const TEvento &e)
{
    TTransaccion t;
    const int id = Escribir(modo, e);
    t.Confirmar();
    return id;
}

// Only builds the copy in memory; it is stored when the caller saves it with an inserting mode
// such as 'C'. The id is cleared so that the copy does not carry the identity of the original.
TEvento Eventos::CopiaParaTarea(const TEvento &origen, const QDate &hoy, const QString &hora)
{
    TEvento e = origen;
    e.idEvento = 0;
    e.fecha = hoy;
    e.hora = hora;
    e.idEstado = EstadoEvento::Pendiente;
    e.idUsuario = UsuarioActual.idUsuario;
    return e;
}

// Deletes from the innermost table outwards. The answers are found through the derivations of the
// event, so they must go while those derivations still exist; in another order the subquery would
// find nothing and the answers would stay behind.
void Eventos::Eliminar(int idEvento)
{
    const QList<QPair<QString, QVariant>> id = {{QStringLiteral("idEvento"), idEvento}};
    TTransaccion t;
    EjecutarSQL(QStringLiteral("DELETE FROM DerivacionesEventosDet WHERE idDerivacion IN "
                               "(SELECT idDerivacion FROM DerivacionesEventos WHERE idEvento = :idEvento)"), id);
    EjecutarSQL(QStringLiteral("DELETE FROM DerivacionesEventos WHERE idEvento = :idEvento"), id);
    EjecutarSQL(QStringLiteral("DELETE FROM Eventos WHERE idEvento = :idEvento AND idEmpresa = :idEmpresa"),
                {id.first(), {QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa}});
    t.Confirmar();
}

void Eventos::Finalizar(int idEvento)
{
    EjecutarSQL(SQLFinalizar,
                {{QStringLiteral("estado"), EstadoEvento::Finalizado}, {QStringLiteral("idEvento"), idEvento},
                 {QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa}});
}

int Eventos::FinalizarTodos(const QList<int> &idsEventos)
{
    // One transaction keeps a long list fast (one sync to disk, not one per
    // event); the savepoints keep one failure from undoing the others (and,
    // on PostgreSQL, from aborting the rest of the transaction).
    int fallidos = 0;
    TTransaccion t;
    // Prepared once for the whole list: state and company keep their bound values between
    // executions, and the loop changes only the event id.
    TConsulta q(SQLFinalizar);
    q.Bind(QStringLiteral("estado"), EstadoEvento::Finalizado).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    for (int id : idsEventos) {
        Directo(QStringLiteral("SAVEPOINT finalizar_evento"));
        // With three events where the second raises EZupel, the first and third stay finished and
        // the result is 1. An empty list gives 0. Only EZupel is counted; any other exception
        // leaves the method before Confirmar.
        try {
            q.Bind(QStringLiteral("idEvento"), id).Exec();
            Directo(QStringLiteral("RELEASE SAVEPOINT finalizar_evento"));
        } catch (const EZupel &) {
            // Rolling back to a savepoint undoes the work but keeps the savepoint defined, so it
            // is released as well before the next event sets one with the same name.
            Directo(QStringLiteral("ROLLBACK TO SAVEPOINT finalizar_evento"));
            Directo(QStringLiteral("RELEASE SAVEPOINT finalizar_evento"));
            ++fallidos;
        }
    }
    t.Confirmar();
    return fallidos;
}

QString Eventos::MensajeFinalizarTodos(int fallidos)
{
    return fallidos == 0 ? QStringLiteral("Se finalizaron todos los eventos correctamente.")
                         : QStringLiteral("No todos los eventos se finalizaron correctamente, por favor reintente.");
}

QString Eventos::TextoEstado(int idEstado)
{
    switch (idEstado) {
    case EstadoEvento::Pendiente: return QStringLiteral("Pendiente");
    case EstadoEvento::Finalizado: return QStringLiteral("Finalizado");
    case EstadoEvento::Cancelado: return QStringLiteral("Cancelado");
    case EstadoEvento::Derivada: return QStringLiteral("Derivada");
    default: return QStringLiteral("No Definido");
    }
}

// Qt numbers Monday 1 to Sunday 7. The remainder moves Sunday to the front: Sunday 7 % 7 + 1 = 1,
// Monday 1 % 7 + 1 = 2, Saturday 6 % 7 + 1 = 7.
int Eventos::DiaSemana(const QDate &fecha) { return fecha.dayOfWeek() % 7 + 1; }

QString Eventos::NombreDiaSemana(int diaSemana)
{
    static const char16_t *nombres[] = {u"Domingo", u"Lunes", u"Martes", u"Miércoles", u"Jueves", u"Viernes", u"Sábado"};
    // The range check guards the array index; a number outside 1 to 7 gives an empty name.
    return diaSemana >= 1 && diaSemana <= 7 ? QString::fromUtf16(nombres[diaSemana - 1]) : QString();
}

// For a Wednesday w is 4, so the week runs from 3 days before to 3 days after. A Sunday is its own
// first day (0 back, 6 ahead) and a Saturday its own last (6 back, 0 ahead).
QPair<QDate, QDate> Eventos::Semana(const QDate &fecha)
{
    const int w = DiaSemana(fecha);
    return {fecha.addDays(-(w - 1)), fecha.addDays(7 - w)};
}

QString Eventos::HoraAhora() { return QTime::currentTime().toString(QStringLiteral("HH:mm")); }

// Builds the query in pieces and then works out the date fields of each row in memory. `condicion`
// and `orden` become part of the SQL text, so values belong in `valores`, under names other than
// idEmpresa. Neither may be empty, and a condition with OR at its top level must bring its own
// parentheses, since it is appended straight after AND.
QList<TFilaAgenda> Eventos::Listar(const QString &condicion, const QList<QPair<QString, QVariant>> &valores,
                                   const QString &orden, const QDate &hoy, TTextoPendiente pendiente, bool conInmueble)
{
    QString sql = QStringLiteral("SELECT E.idEvento, E.fecha, E.hora, E.descripcion, E.idEstado, U.Nombre, P.Nombre");
    // These take positions 7 to 12, after the fixed columns 0 to 6, so the reading code below
    // works with or without them.
    if (conInmueble) sql += QStringLiteral(", I.codigo, T.Nombre, I.direccion, I.numero, I.piso, I.dpto");
    sql += QStringLiteral(" FROM Eventos E LEFT JOIN Usuarios U ON U.idUsuario = E.idUsuario "
                          "LEFT JOIN Personas P ON P.idPersona = E.IdPersona");
    if (conInmueble)
        sql += QStringLiteral(" LEFT JOIN Inmuebles I ON I.idInmueble = E.idInmueble "
                              "LEFT JOIN TiposDeInmuebles T ON T.idTipo = I.idTipoInmueble");
    sql += QStringLiteral(" WHERE E.idEmpresa = :idEmpresa AND ") + condicion + QStringLiteral(" ORDER BY ") + orden;
    TConsulta q(sql);
    q.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    for (const auto &[n, v] : valores) q.Bind(n, v);
    q.Exec();
    QList<TFilaAgenda> filas;
    while (q.Next()) {
        TFilaAgenda f;
        f.idEvento = q.Valor(0).toInt();
        f.fecha = ComoFecha(q.Valor(1));
        f.hora = ComoTexto(q.Valor(2)).trimmed();
        f.descripcion = ComoTexto(q.Valor(3)).trimmed();
        f.idEstado = q.Valor(4).toInt();
        f.usuario = ComoTexto(q.Valor(5)).trimmed();
        f.persona = ComoTexto(q.Valor(6)).trimmed();
        f.dias = int(hoy.daysTo(f.fecha));
        f.diaSemana = DiaSemana(f.fecha);
        f.nombreDia = NombreDiaSemana(f.diaSemana);
        // Under SegunFecha an event of yesterday has dias = -1 and counts as overdue, while one of
        // today has 0 and does not, whatever its hour.
        const bool vencido = pendiente == TTextoPendiente::Vencido
                             || (pendiente == TTextoPendiente::SegunFecha && f.dias < 0);
        // Only a pending event can read "Vencido"; a finished one keeps "Finalizado" even when the
        // list asks for Vencido.
        f.estadoTexto = f.idEstado == EstadoEvento::Pendiente && vencido ? QStringLiteral("Vencido") : TextoEstado(f.idEstado);
        // conInmueble is tested first because column 7 is not in the query without it. A null code
        // is what the outer join gives for an event with no property, and the description then
        // stays empty.
        if (conInmueble && !q.Valor(7).isNull())
            f.inmueble = DescripcionInmueble(ComoTexto(q.Valor(7)), ComoTexto(q.Valor(8)), ComoTexto(q.Valor(9)),
                                             ComoTexto(q.Valor(10)), ComoTexto(q.Valor(11)), ComoTexto(q.Valor(12)));
        filas << f;
    }
    return filas;
}

QList<TUsuarioAgenda> Eventos::Usuarios(bool sinUsuarioActual)
{
    // The id as second sort key keeps users with the same name in a fixed order.
    TConsulta q(QStringLiteral("SELECT idUsuario, Nombre FROM Usuarios WHERE idEmpresa = :idEmpresa")
                + (sinUsuarioActual ? QStringLiteral(" AND idUsuario <> :idUsuario") : QString())
                + QStringLiteral(" ORDER BY Nombre, idUsuario"));
    q.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    // Bound under the same condition that puts the placeholder into the SQL.
    if (sinUsuarioActual) q.Bind(QStringLiteral("idUsuario"), UsuarioActual.idUsuario);
    q.Exec();
    QList<TUsuarioAgenda> r;
    while (q.Next()) r << TUsuarioAgenda{q.Valor(0).toInt(), ComoTexto(q.Valor(1)).trimmed()};
    return r;
}

QString Eventos::DescripcionInmueble(const QString &codigo, const QString &tipo, const QString &direccion,
                                     const QString &numero, const QString &piso, const QString &dpto)
{
    return TInmueble::DescripcionInterna(codigo.trimmed(), tipo.trimmed(), direccion.trimmed(), numero.trimmed(), piso.trimmed(),
                                         dpto.trimmed());
}

BuscarInmueble::TBusquedaPorCodigo Eventos::BusquedaDeInmueble(QChar modo)
{
    BuscarInmueble::TBusquedaPorCodigo b;
    b.sinEstadoEsDisponible = true;
    // 'C' also inserts a row, yet it is not limited to available properties; only 'A' sets the
    // state to look for.
    if (modo == u'A') b.idEstado = Sesion::EstadosInmueble.Disponible;
    return b;
}

int Eventos::BuscarInmueblePorCodigo(const QString &codigo, QChar modo)
{
    return BuscarInmueble::PorCodigo(codigo, BusquedaDeInmueble(modo)).idInmueble;
}
