#pragma once
// A database failure as the user reads it: what happened, in Spanish, and
// the engine's own words only after it, as "Detalle técnico". The common
// cases are named: a database open only for reading (the secondary server,
// a protected file), a file that is not a database, a file or folder that
// cannot be opened or written, a database kept busy by other users' saves
// past the wait (try again), one another user saved in while this operation
// still read it (try again), a disk with no space left, a connection to the server that was lost, a
// statement the server stopped waiting for.
#include <QString>

class QSqlDatabase;
class QSqlError;

QString MensajeErrorBD(const QSqlError &error);
// The error a statement met on `db`: on a connection no longer open (lost,
// and not made again yet) it met the lost connection, whatever the driver
// says (its last words may be those of a reconnection that failed).
QString MensajeErrorBD(const QSqlError &error, const QSqlDatabase &db);
// The same from the engine's text alone (and its code, when known).
QString MensajeErrorBD(const QString &textoDelMotor, const QString &codigo = {});
// What a statement meets on a connection that is no longer open (lost, and
// not made again yet): the same words as the statement that lost it.
QString MensajeSinConexion();
// Whether the error says the session with the server is gone (ended by the
// server, or the connection dropped).
bool EsConexionPerdida(const QSqlError &error);
