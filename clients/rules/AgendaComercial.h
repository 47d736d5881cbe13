#pragma once
// The lists of the commercial agenda (day, overdue, week, general and the two
// task lists) and the actions it runs itself on derivations. Every list is
// of the current company; the day, overdue and week lists are the current
// user's own.
#include "clients/rules/Evento.h"

// One derivation as the task lists show it.
struct TFilaTarea {
    int idDerivacion = 0;
    int idEvento = 0;
    int idEstado = 0; // the derivation's
    QDate fecha, fechaAlta, fechaRta;
    QString usuario; // the receiver ("Tareas derivadas") or who passed it ("Tareas que te derivaron")
    QString evento;
    QString contacto;
    QString estadoTexto;
    QString respuesta; // the first 255 characters of the latest answer
    int dias = 0;      // from today to the task date
    bool recibirRta = false;
};

namespace AgendaComercial {
inline const QString MensajeConPendientes = QStringLiteral("No se puede finalizar una derivación con tareas pendientes.");

QList<TFilaAgenda> EventosDelDia(const QDate &dia, bool soloPendientes, const QDate &hoy);
QList<TFilaAgenda> EventosVencidos(const QDate &hoy);
// The week of `dia`, Sunday first: the events by weekday and hour, and one
// placeholder row for each day without events.
QList<TFilaAgenda> EventosDeLaSemana(const QDate &dia, bool soloPendientes, const QDate &hoy);
// idUsuario -1: every user.
QList<TFilaAgenda> EventosGenerales(int idUsuario, bool finalizados, bool cancelados, const QDate &hoy);

QList<TFilaTarea> TareasDerivadas(bool finalizadas, const QDate &hoy);
// Only the tasks whose date has come.
QList<TFilaTarea> TareasQueTeDerivaron(bool finalizadas, const QDate &hoy);

// Finishes the derivation and its event in one transaction; false (nothing
// changed) while any derivation of the same event is pending.
bool FinalizarDerivacion(int idDerivacion);
// Deletes the derivation with its answer history and puts its event back to
// pending, in one transaction.
void EliminarDerivacion(int idDerivacion);

// Whether the agenda may write at all (not on the read-only standby server).
bool PuedeEscribir();
// The counter's text: the number with thousands separators.
QString TextoContador(int cantidad);
}
