#pragma once
// Reading connections. A list keeps its statement open between pages and
// reads on as the grid asks; it does so on a connection of its own, cloned
// from the list's one (same database, same login, only for reading), so the
// open statement never stands in the way of the program's connection: its
// writes, its transactions and its other statements run while lists are
// open, on both engines (the server's driver would drop a pending result
// when the next statement runs on the same connection; the embedded engine
// could not turn a long-lived read into a write).
//
// Idle reading connections are kept for the next list (a few per origin) and
// closed with their origin.
#include <QSqlDatabase>
#include <QString>
#include <memory>

class THiloLector;

namespace Lectores {
bool EsLector(const QString &conexion);
// Whether a connection opened anew from `origen` reaches the same data (not
// an in-memory database, which a clone would not share).
bool Clonable(const QSqlDatabase &origen);
// What a connection was made from: a connection re-added under the same
// name may point somewhere else.
QString Firma(const QSqlDatabase &db);
// The name of an idle reading connection for `origen`, opened on first use.
// Empty when the origin cannot have one (an in-memory database): the list
// then reads on the origin itself. Raises EZupel.
QString Tomar(const QSqlDatabase &origen);
// Stops the statement a reading connection is still sending rows for, so
// handing it back costs no reading of the rest (on the server, a cancel sent
// through `origen`; the embedded engine just stops stepping).
void Cancelar(const QString &lector, const QSqlDatabase &origen);
void Devolver(const QString &lector);
// Closes every reading connection of `origen` (before it closes or reconnects).
void Cerrar(const QString &origen);
// The origin's session was lost and is made again: its idle reading
// connections (of the old session, likely dead too) close now, the ones a
// list still reads from close when handed back.
void Retirar(const QString &origen);
// A reading thread (db/HiloLector) for a read beside the program's work
// (a report's list while its figures load), lent until the pointer goes
// and then kept for the next such read with its connection open: a report
// run again opens no connection (on the server, no new server process).
// Threads idle when their origin closes end with it.
std::shared_ptr<THiloLector> TomarHilo(const QSqlDatabase &origen);
}
