#pragma once
// Records what the program sends to the database while it is on: every
// statement a query runs (its text, its bound values in placeholder order
// and the connection it ran on) and where each transaction guard began,
// committed or rolled back (with its depth: only the outermost one's are the
// engine's), in the order they happened. A benchmark replays a recording as
// the bare side of what it measures: the very same work without the program
// around it. Off (the normal state) it costs one test of a flag where a
// statement runs.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <atomic>

class QSqlDatabase;
class QSqlQuery;

struct TSentenciaGrabada {
    // A statement; a transaction guard's begin, commit or rollback; a read's
    // snapshot fixed or let go (Dialecto::FijarInstantanea, a thread's read).
    enum TClase { Sentencia, Comienzo, Confirmacion, Deshecho, Instantanea, FinDeInstantanea };
    TClase clase = Sentencia;
    QString conexion;
    QString sql;          // empty for a guard's begin, commit or rollback
    QStringList nombres;  // its placeholders, each once, in order of appearance
    QVariantList valores; // the value bound to each of them
    QVariant devuelto;    // the new row's number an INSERT ... RETURNING gave back
    int filas = -1;       // the rows a list read of its result; -1: every row
    int nivel = 0;        // of a guard: 0 the outermost, 1 one that joined it, ...
    bool flujo = false;   // sent so its rows come as the engine finds them (TFlujo)
    bool guardada = false; // prepared once and kept for later runs (TConsulta); else prepared for this run
};

class TGrabacionSentencias {
public:
    // Starts a recording, dropping whatever an earlier one left.
    static void Empezar();
    // Stops recording and gives back what was recorded.
    static QList<TSentenciaGrabada> Terminar();
    static bool Activa() { return s_activa.load(std::memory_order_relaxed); }

    // Called where statements run, each behind a test of Activa(), with the
    // statement's placeholder names, each once, in order of appearance.
    static void Anotar(const QSqlDatabase &db, const QString &sql, const QStringList &nombres, const QSqlQuery &q);
    // The same under a connection's name: a statement read in a thread for
    // the work of connection `conexion`, which a replay runs there.
    static void Anotar(const QString &conexion, const QString &sql, const QStringList &nombres, const QSqlQuery &q);
    // A statement prepared and bound on a query about to run it.
    static void Anotar(const QSqlQuery &q, const QStringList &nombres);
    // A statement read as a stream (TFlujo), with its values in the order
    // of its placeholder names.
    static void AnotarFlujo(const QString &conexion, const QString &sql, const QStringList &nombres, const QVariantList &valores);
    // The number the last recorded statement gave back (a new row's id),
    // so a replay can put the number its own insert gets where it was used.
    static void AnotarDevuelto(const QVariant &valor);
    // The last recorded statement ran on a statement kept for later runs.
    static void AnotarGuardada();
    // A list read `filas` more rows of the result of its statement `sql`
    // (the last one recorded with that text): a list stops at its page.
    static void AnotarFilas(const QString &sql, int filas);
    static void AnotarTransaccion(TSentenciaGrabada::TClase clase, const QString &conexion, int nivel);

private:
    static inline std::atomic<bool> s_activa{false};
};
