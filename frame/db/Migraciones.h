#pragma once
// Numbered schema steps, applied in order at start-up, each in one
// transaction. The steps are the files schema/NNN_name.sql compiled into the
// program; table VersionEsquema records which ones a database has.
#include <QSqlDatabase>
#include <QStringList>
#include <limits>

namespace Migraciones {
struct TPaso {
    int version;
    QString nombre;
    QString sql;   // a step of a test gives its text here...
    QString ruta;  // ...the program's steps name their file, read when applied
};
QList<TPaso> Pasos();          // every step the program knows, in order
QString Texto(const TPaso &paso); // a step's statements (read from its file)
int VersionActual(QSqlDatabase &db); // the highest recorded step; 0 for an empty database
QList<int> VersionesRegistradas(QSqlDatabase &db); // every recorded step, ascending
int VersionPrograma();         // the last step the program knows
// Brings the database up to date: applies every known step not yet recorded,
// lowest first (subsystems number their steps in ranges of their own, which
// land out of numeric order). Raises EZupel when a step fails (that step is
// rolled back whole) or when the database records a step the program does
// not know.
// On the shared server it needs the owner's login (the schema and the
// logins' rights change), so it runs only through the administrative
// command, never at a client's start.
// `hasta` stops after that step (a test brings a database to an earlier
// structure to check the next step on rows of that structure).
void Aplicar(QSqlDatabase &db, int hasta = std::numeric_limits<int>::max());
// The same over a given list of steps (ascending), for tests of the rule.
void Aplicar(QSqlDatabase &db, const QList<TPaso> &pasos, int hasta = std::numeric_limits<int>::max());
// A client's start: the embedded database is its own and is brought up to
// date; on the shared server the schema is only compared: a known step not
// recorded there, or a recorded step the program does not know, raises EZupel
// in Spanish before anything is written.
void PrepararCliente(QSqlDatabase &db);
inline const QString ComandoActualizar = QStringLiteral("--actualizar-base");
}
