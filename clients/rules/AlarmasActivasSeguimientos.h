#pragma once
// The follow-up reminders of a user: a follow-up with an interval of N days
// (1 to 60; 0 is no reminder) of an open request is due on its own date and
// then every N days, also counting back from a date in the future. The
// database hands over the candidates (open request, interval above 0, the
// user and the company: one indexed read) and the day rule runs here, so
// both engines agree on it.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QVariantMap>

namespace AlarmasActivasSeguimientos {
// Is a follow-up of `fecha` with this interval due on `hoy`?
bool EsDebido(const QDate &fecha, int diasRecordatorio, const QDate &hoy);
// Today as the database counts it: the server's date on PostgreSQL, the
// machine's on the embedded database.
QDate Hoy(const QSqlDatabase &db);
// The due reminders of the user in the company on `hoy`, oldest first; each
// row has the follow-up's columns and codigo, descripcion (state), Nombre
// (agent), Solicitante and Inmueble ("( code )" + address).
QList<QVariantMap> Cargar(int idUsuario, int idEmpresa, const QDate &hoy);
// Switches one reminder off at once (its own statement, committed).
void Desactivar(int idSeguimiento);
}
