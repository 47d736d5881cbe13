#pragma once
// The simple agenda: its four views over the company's events (of one user
// or of all), with the related property described from the joined row.
#include "clients/rules/Evento.h"

namespace Agenda {
enum TVista { Dia = 0, Mes = 1, Vencidos = 2, AVencer = 3 };
inline const QString PreguntaEliminar = QStringLiteral("¿ Realmente desea ELIMINAR el evento seleccionado ?");

// idUsuario -1: every user. `fecha` is the selected day; the month view
// takes its month and year.
QList<TFilaAgenda> Eventos(TVista vista, const QDate &fecha, int idUsuario, const QDate &hoy);
// The heading of a view ("EVENTOS VENCIDOS AL " and today's date...).
QString Titulo(TVista vista, const QDate &hoy);
// "Pendiente", "Finalizado", "Cancelado", anything else "No Definido".
QString TextoEstado(int idEstado);
// The same day in another month and year, or day 1 when the month has no such day.
QDate CambiarMes(const QDate &fecha, int mes, int anio);
}
