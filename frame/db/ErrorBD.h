#pragma once
// A database failure as the user reads it: what happened, in Spanish, and
// the engine's own words only after it, as "Detalle técnico". The common
// cases are named: a database open only for reading (the secondary server,
// a protected file), a file that is not a database, a file or folder that
// cannot be opened or written, a database kept busy by other users' saves
// past the wait (try again).
#include <QString>

class QSqlError;

QString MensajeErrorBD(const QSqlError &error);
// The same from the engine's text alone (and its code, when known).
QString MensajeErrorBD(const QString &textoDelMotor, const QString &codigo = {});
