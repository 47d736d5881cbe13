#pragma once
// The rules of the event dialog of the commercial agenda: its titles, the
// list of receivers of a derivation, and the derivation itself (one row per
// receiver and the event marked derived, in one transaction).
#include "clients/rules/Evento.h"

namespace EventoAgendaABM {
inline const QString MensajeFaltanUsuarios = QStringLiteral("- Debe indicar los usuario a los que derivará la tarea.");
inline const QString PreguntaDerivar = QStringLiteral("¿Confirma derivar la tarea a los usuarios seleccionados?");
inline const QString MensajeDerivada = QStringLiteral("La tarea fué derivada correctamente.");

// "Nuevo evento", "Nueva tarea", "Detalle del evento", "Modificación del evento", "Derivar tarea".
QString Titulo(QChar modo);

// The receivers chosen so far, in the order they were added.
class TReceptores {
public:
    // Appends the user unless already chosen; false when it was.
    bool Agregar(const TUsuarioAgenda &u);
    // Every user of the list, in its order, each once.
    void AgregarTodos(const QList<TUsuarioAgenda> &usuarios);
    void Limpiar() { m_lista.clear(); }
    bool Contiene(int idUsuario) const;
    const QList<TUsuarioAgenda> &Lista() const { return m_lista; }
    QList<int> Ids() const;

private:
    QList<TUsuarioAgenda> m_lista;
};

QStringList ValidarDerivacion(const QString &descripcion, const QList<int> &receptores);
// One pending derivation per receiver, dated `fecha`, and the event derived.
void Derivar(int idEvento, const QList<int> &receptores, const QDate &fecha, bool recibirRta);
}
