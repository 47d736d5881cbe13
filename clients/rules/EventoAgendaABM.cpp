/*
 * Supplies the dialog's titles, gathers the receivers of a task and stores its derivation.
 * Receivers collect in TReceptores, Ids() turns them into the list that ValidarDerivacion checks,
 * and Derivar then writes that list. Derivar does not repeat the check, so the validation has to
 * come first.
 */
#include "clients/rules/EventoAgendaABM.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/Transaccion.h"
#include "session/Globales.h"

QString EventoAgendaABM::Titulo(QChar modo)
{
    switch (modo.unicode()) {
    case u'A': return QStringLiteral("Nuevo evento");
    case u'C': return QStringLiteral("Nueva tarea");
    case u'D': return QStringLiteral("Detalle del evento");
    case u'X': return QStringLiteral("Derivar tarea");
    default: return QStringLiteral("Modificación del evento");
    }
}

// Users are compared by id alone, so the same id with another name is still a repeat.
bool EventoAgendaABM::TReceptores::Agregar(const TUsuarioAgenda &u)
{
    if (Contiene(u.idUsuario)) return false;
    m_lista << u;
    return true;
}

// Replaces the earlier choice instead of adding to it. The argument must not be this object's own
// Lista(), which the clear would empty before the loop.
void EventoAgendaABM::TReceptores::AgregarTodos(const QList<TUsuarioAgenda> &usuarios)
{
    m_lista.clear();
    for (const TUsuarioAgenda &u : usuarios) Agregar(u);
}

bool EventoAgendaABM::TReceptores::Contiene(int idUsuario) const
{
    for (const TUsuarioAgenda &u : m_lista)
        if (u.idUsuario == idUsuario) return true;
    return false;
}

QList<int> EventoAgendaABM::TReceptores::Ids() const
{
    QList<int> r;
    for (const TUsuarioAgenda &u : m_lista) r << u.idUsuario;
    return r;
}

// Returns one line per problem, both if both apply; an empty list means the derivation may go
// ahead.
QStringList EventoAgendaABM::ValidarDerivacion(const QString &descripcion, const QList<int> &receptores)
{
    QStringList r;
    if (descripcion.trimmed().isEmpty()) r << Eventos::MensajeFaltaDescripcion;
    if (receptores.isEmpty()) r << MensajeFaltanUsuarios;
    return r;
}

// Inserts a row for each id it is given, so a repeated id would get two; TReceptores already keeps
// them unique. With no receivers it would still mark the event as derived.
void EventoAgendaABM::Derivar(int idEvento, const QList<int> &receptores, const QDate &fecha, bool recibirRta)
{
    TTransaccion t;
    TConsulta q(QStringLiteral(
        "INSERT INTO DerivacionesEventos (idEvento, fecha, idResponsable, idEstado, recibirRta, idEmpresa, idUsuario, "
        "fechaAlta, estado) VALUES (:idEvento, :fecha, :idResponsable, :idEstado, :recibirRta, :idEmpresa, :idUsuario, "
        ":hoy, 'A')"));
    q.Bind(QStringLiteral("idEvento"), idEvento).Bind(QStringLiteral("fecha"), fecha)
        .Bind(QStringLiteral("idEstado"), EstadoDerivacion::Pendiente).Bind(QStringLiteral("recibirRta"), recibirRta ? 1 : 0)
        .Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Bind(QStringLiteral("idUsuario"), UsuarioActual.idUsuario)
        .Bind(QStringLiteral("hoy"), QDate::currentDate());
    for (int receptor : receptores) {
        // Only the receiver changes between executions; the other values stay bound from above.
        q.Bind(QStringLiteral("idResponsable"), receptor);
        q.Exec();
    }
    TConsulta e(QStringLiteral("UPDATE Eventos SET idEstado = :estado WHERE idEvento = :idEvento AND idEmpresa = :idEmpresa"));
    e.Bind(QStringLiteral("estado"), EstadoEvento::Derivada).Bind(QStringLiteral("idEvento"), idEvento)
        .Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    // Raised before Confirmar, so derivations inserted for an event that is not found in this
    // company are not confirmed.
    if (e.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró el evento con código %1.").arg(idEvento));
    t.Confirmar();
}
