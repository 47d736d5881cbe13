#pragma once
// The one place that knows which database engine the program talks to.
//
// Rules for every query of the program (both engines run the same text):
// - Values are bound parameters, never spliced into the text; the company
//   filter is always ":idEmpresa", bound from the current user.
// - Text that must match without regard to case (codes, e-mails, searches)
//   is compared through minusculas(), a function that exists on both engines
//   and folds Spanish accented capitals too: see SinMayusculas().
// - COALESCE, never isNull; no "dbo." prefixes, no #temp tables, no TOP: use
//   LIMIT; say NULLS FIRST where the order of nulls matters.
// - New ids come from "INSERT ... RETURNING id" (TConsulta::InsertarDevolviendo).
// - Date arithmetic is done in C++ (TFecha helpers), not in SQL; where a query
//   must add days, use FechaMasDias().
// - Row locks for counters: ParaActualizar() after the SELECT; on SQLite the
//   transaction is begun IMMEDIATE, which makes it the single writer.
#include "base/AliasBD.h"
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <memory>

class QSqlQuery;

namespace Dialecto {
TDriverBD DriverDe(const QSqlDatabase &db);
inline bool EsPostgres(const QSqlDatabase &db) { return DriverDe(db) == TDriverBD::Postgres; }

// DDL written once with a few neutral words: IDENTIDAD (an integer primary
// key numbered by the engine), BLOB, NULOS_PRIMERO after an index's column
// (its nulls before its values, as the program's ascending orders put them:
// the server's own default puts them last, so only an index declared so
// serves the program's orders; SQLite's default, where the word is
// dropped), and one line per table that keeps each
// agency to its own rows on the shared server:
//   AISLAR Tabla;                              rows whose idEmpresa is the login's agency
//   AISLAR Tabla POR columna EN Padre(clave);  rows whose parent row the login may see
//   AISLAR Tabla COMPARTIENDO condición;       as the first form, plus the rows
//                                              matching the condition readable by all
//   AISLAR Tabla REFERENCIAS col EN Padre(clave), ...;
//                                              a row may only be written pointing at
//                                              parent rows the login may see (added
//                                              to a table the other forms isolate)
//   AISLAR Tabla REFERENCIAS SUELTAS col EN Padre(clave), ...;
//                                              the same for integer columns that name a
//                                              row without a foreign key: checked when
//                                              a row is added or the column changes;
//                                              null or a value below 1 names no row
//   AISLAR Tabla POR columna EN Padre(clave) CON SU EMPRESA;
//                                              the same rows, read by an idEmpresa
//                                              column of the table's own that the
//                                              server fills from the parent (the
//                                              parent must have one; SQLite's table
//                                              gets no such column)
// A table kept through its parent (POR) that has its own idEmpresa column
// also keeps that column the login's agency; a step that adds the column
// to such a table states the table's AISLAR line again (each line replaces
// the policies it made before).
// and one line that makes an existing integer key numbered by the engine, so
// that agencies that cannot see each other's rows never pick the same key:
//   NUMERAR Tabla(columna);
// (the insert leaves the column out and takes the key from RETURNING: no
// agency login may read or advance the counter itself).
// and one line for a table whose rows are rewritten in bulk (a mass price
// change), leaving that percentage of each page free when rows are added:
//   HOLGURA Tabla(porcentaje);
// (the server writes a row's new version beside the old one when the page
// has room, and then touches none of the table's indexes; without room
// every changed row moves to a new page and is indexed again).
// On PostgreSQL each becomes row-level security policies (the loose
// references triggers, NUMERAR an identity, HOLGURA the table's fill
// factor);
// SQLite (one agency per file, no logins; an INTEGER PRIMARY KEY numbers
// itself; a row rewritten in place) drops the line.
QString TraducirDDL(const QString &ddl, TDriverBD driver);
QString TraducirAislamiento(const QString &ddl, TDriverBD driver); // the AISLAR lines only
// Splits a script into statements at a ';' that ends a line; drops "--" lines.
QStringList SepararSentencias(const QString &script);

// "minusculas(expr)".
QString SinMayusculas(const QString &expresion);
// "minusculas(col) LIKE minusculas(:param) ESCAPE '\'"; the caller binds
// PatronContiene(text), so '%', '_' and '\' typed by the user match
// themselves, not any text.
QString ContieneSinMayusculas(const QString &columna, const QString &parametro);
// "%text%" with '\', '%' and '_' escaped by '\'.
QString PatronContiene(const QString &texto);
QString IgualSinMayusculas(const QString &columna, const QString &parametro);
// A batch of rows for a statement's FROM, as the derived table V with
// columns column1, column2, ... of the types given ("INTEGER",
// "NUMERIC(19,4)"), `filas` rows. The embedded engine takes a VALUES list
// with a parameter per value (:l<column>_<row>), within its limit of
// parameters a statement may take. The server takes one array parameter a
// column (:l<column>), so the statement is short and the same for any
// number of rows: it is parsed, bound and planned in a moment, where a
// list of values costs more than the writing it asks for.
QString FilasEnLote(TDriverBD driver, const QStringList &tipos, int filas);
// How many rows of `columnas` columns one FilasEnLote may carry: the
// embedded engine's limit of parameters; on the server a bound far above
// any agency's list, so that a batch is one statement the server joins at
// once (by hash when the rows are many, through the key when they are few).
int FilasPorLote(TDriverBD driver, int columnas);
// Binds a batch to a statement holding FilasEnLote alone as its
// parameters: columnas[c][k] is the value of row k's column c (a null
// QVariant a NULL), bound as every statement binds a value
// (ValorEnlazable); every column holds the same number of rows.
void LigarLote(QSqlQuery &q, TDriverBD driver, const QList<QVariantList> &columnas);
// A table or column name written in the program, checked (letters, digits,
// '_') and quoted as the engine stores it (PostgreSQL folds unquoted names to
// lower case). Raises EZupel for anything else.
QString Identificador(const QSqlDatabase &db, const QString &nombre);
QString ParaActualizar(const QSqlDatabase &db);
// The agency of the connection's login, as an expression for a row's
// idEmpresa where the row belongs to the login rather than to a company the
// program chose (the server's agency logins; NULL on SQLite and for the
// server's owner).
QString EmpresaDelLogin(const QSqlDatabase &db);
// Makes the open transaction the only writer of a table until it ends (for
// ids taken as the highest plus one); nothing on SQLite, whose IMMEDIATE
// transaction already is the single writer. Raises EZupel.
void BloquearTabla(const QSqlDatabase &db, const QString &tabla);
QString FechaMasDias(const QSqlDatabase &db, const QString &fecha, const QString &dias);
// The whole days from one date expression to another (positive when `hasta` is later).
QString DiasEntre(const QSqlDatabase &db, const QString &desde, const QString &hasta);
// A date expression as the text "dd/mm/yyyy" (null stays null).
QString FechaComoTexto(const QSqlDatabase &db, const QString &fecha);

// Process-wide set-up of the embedded engine, before its first connection
// opens (later calls do nothing).
void PrepararMotorEmbebido();
// Engine set-up run on every new connection (SQLite: foreign keys, busy
// time-out, the minusculas function).
void PrepararConexion(QSqlDatabase &db, bool soloLectura);
// After a large write (the schema steps of a new file): the embedded engine
// folds its write-ahead log into the file and empties it. Otherwise every
// later start whose previous run did not close cleanly reads the whole log
// back before its first query. The server engine has nothing to do.
void AsentarDiario(QSqlDatabase &db);
// Whether the database behind an open connection takes no writes: a
// standby in recovery, or a server or login whose transactions are
// read-only by default; on SQLite a file the system does not let this
// program write (ArchivoSoloLectura). Raises EZupel.
bool ServidorSoloLectura(QSqlDatabase &db);
// The log and shared-memory files the embedded engine keeps beside the
// database file `ruta` (-wal, -shm).
QStringList ArchivosAlLado(const QString &ruta);
// The SQLite part of it: the file was opened for reading only, or its log
// or shared-memory file (-wal, -shm) is there and this program may not
// write it, or is missing and may not be made in the file's folder.
bool ArchivoSoloLectura(const QSqlDatabase &db);
// Whether the connection's schema has a table of that name (any case), asked
// of the catalogue for that one name rather than listing every table.
bool ExisteTabla(QSqlDatabase &db, const QString &tabla);
// Sets `db` (SQLite, not open) to open the file `ruta` for reading only
// without creating anything beside it: the engine would otherwise make its
// log and shared-memory files with the file's own mode, read-only, and
// every later writer of the file would find them so. A file whose log holds
// nothing is read as it stands; one whose log has rows uses the files there.
// `opciones` are the connection's other options.
void PrepararSoloLectura(QSqlDatabase &db, const QString &ruta, const QString &opciones);
// The engine's plan for a statement, as text to run. The embedded engine's
// plan is prepared with the statement's parameters bound; the server
// prepares no plan, so there its parameters are written into the text
// (PlanConValoresEnElTexto).
QString TextoDelPlan(const QSqlDatabase &db, const QString &sentencia);
bool PlanConValoresEnElTexto(const QSqlDatabase &db);
// What a plan (its rows read from the plan's statement) says: whether it
// sorts every row of the result before the first one comes out (the
// server: the limit's child is a sort of every row; the embedded engine: a
// sort of the outer statement), and the engine's estimate of its whole cost
// (the server's top node's total; negative where the engine gives none).
struct TPlan {
    bool ordenaTodo = false;
    double costo = -1;
};
TPlan LeerPlan(QSqlQuery &plan);
// The same from the server's plan, one line a row.
TPlan PlanDelServidor(const QStringList &lineas);
// Whether a list's first page, limited, does so much of the work of the
// whole statement read (its plan `todo`) that the whole read is better
// begun beside the page than after it: the page sorts every row, or the
// engine estimates the page at a large share of the whole read (a sort that
// takes the order's left part from a sort of every row of a join's first
// table, then joins the rest row by row, is such a page). A page that
// stops early (the order comes from an index) costs a small share.
bool PaginaCasiComoTodo(const TPlan &pagina, const TPlan &todo);
// A read of its own in another thread: a read-only transaction whose
// snapshot is fixed before FijarInstantanea returns (rows committed later
// are not seen by it), ended by SoltarInstantanea. Raise EZupel; a session
// found lost is closed first (the next read connects anew).
void FijarInstantanea(QSqlDatabase &db);
void SoltarInstantanea(QSqlDatabase &db);
// What stops, from another thread, the statement under way on a
// connection: the server process to cancel (through another connection to
// the same server), or the embedded engine's handle to interrupt. Read on
// the connection's own thread; raises EZupel.
struct TInterruptor {
    qint64 proceso = 0;
    void *manija = nullptr;
};
TInterruptor Interruptor(QSqlDatabase &db);
// Stops the statement under way, if any (none: nothing happens). The handle
// must still be open; `otra` is an open connection of this thread.
void Interrumpir(const TInterruptor &i, const QSqlDatabase &otra);
// A statement's rows as the engine finds them (TFlujo reads through this).
// The server's driver binds values only to a statement prepared by name,
// which the server runs to its end, keeping every row, before it sends the
// first: so on the server the statement goes to the server's client
// library unnamed, its values bound as parameters, and each row comes as
// the server finds it. The embedded engine steps its statement anyway.
// A row's values are the ones the driver gives for the same statement.
class TFlujoMotor {
public:
    virtual ~TFlujoMotor() = default;
    // Moves to the next row; false after the last one. Raises EZupel.
    virtual bool Siguiente() = 0;
    virtual QVariant Valor(int columna) const = 0;
    virtual int Columnas() const = 0;
    // The result's columns (names and types).
    virtual QSqlRecord Registro() const = 0;
    // Stops rows still to come (on the server it asks the server to stop
    // and drops what was on its way), leaving the connection free.
    virtual void Detener() = 0;
};
// Sends `texto` (named parameters `nombres`, each bound to the value of
// the same position) on `db` and waits for its first row, or its end.
// Raises EZupel with the user's message.
std::unique_ptr<TFlujoMotor> Flujo(QSqlDatabase &db, const QString &texto, const QStringList &nombres,
                                   const QVariantList &valores);
// Statements that create the functions the program's SQL relies on, for the
// server engine (SQLite gets them from PrepararConexion).
QStringList FuncionesDelServidor(TDriverBD driver);
// Of those, the ones behind the isolation and the sign-up on the server.
QStringList FuncionesDeAislamiento();
// Run after every schema update on the server, by its owner: the group role
// of the agencies' logins gets the rows' rights (no schema rights, no use of
// the key counters; an engine-numbered key of an agency's table takes only
// values its counter handed out), every login may read the shared
// catalogues, and only the sign-up login (Config::UsuarioBD) may sign up or
// ask whether an e-mail is registered.
QStringList DerechosDelServidor(TDriverBD driver);
// Whether the connection's login may sign up agencies: always on SQLite; on
// the server only the sign-up login (and the owner).
bool PuedeCrearCuentas(QSqlDatabase &db);
// The tables with an idEmpresa column that the isolation does not cover (no
// policy checks that column when a row is written); always empty on SQLite.
QStringList TablasSinAislar(QSqlDatabase &db);
// The foreign keys ("tabla.columna") into a table with row-level security
// whose parent row no policy requires the login to see; always empty on
// SQLite.
QStringList ReferenciasSinComprobar(QSqlDatabase &db);
// A province or locality added to the shared catalogue under the next
// number (the new id): on the server through the one function the agencies
// may call for it, on SQLite by a plain insert in the open transaction.
// Raises EZupel with the reason.
enum class TUbicacion { Provincia, Localidad };
int AgregarUbicacion(QSqlDatabase &db, TUbicacion clase, int idPadre, const QString &nombre);
// The connection options of an alias on PostgreSQL (time-out and TLS mode
// with its CA file). Raises EZupel for a mode libpq does not know. Connecting
// waits `esperaConexion` seconds, or EsperaConexion when 0.
QString OpcionesConexion(const TAlias &alias, int esperaConexion = 0);
// Begins a transaction; on SQLite as IMMEDIATE, so counters read in it are
// safe from a second writer, waiting for another user's save as long as the
// connection's busy time-out even while a read is still open on it.
void ComenzarTransaccion(QSqlDatabase &db);
// SQLite: the statements still open on the connection that only read (rows
// not all taken); always empty on the server.
QStringList LecturasAbiertas(const QSqlDatabase &db);
}
