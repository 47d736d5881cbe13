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
#include <QString>

namespace Dialecto {
TDriverBD DriverDe(const QSqlDatabase &db);
inline bool EsPostgres(const QSqlDatabase &db) { return DriverDe(db) == TDriverBD::Postgres; }

// DDL written once with a few neutral words: IDENTIDAD (an integer primary
// key numbered by the engine) and BLOB.
QString TraducirDDL(const QString &ddl, TDriverBD driver);
// Splits a script into statements at a ';' that ends a line; drops "--" lines.
QStringList SepararSentencias(const QString &script);

// "minusculas(expr)".
QString SinMayusculas(const QString &expresion);
// "minusculas(col) LIKE minusculas(:param)" (the caller binds "%text%").
QString ContieneSinMayusculas(const QString &columna, const QString &parametro);
QString IgualSinMayusculas(const QString &columna, const QString &parametro);
// A table or column name written in the program, checked (letters, digits,
// '_') and quoted as the engine stores it (PostgreSQL folds unquoted names to
// lower case). Raises EZupel for anything else.
QString Identificador(const QSqlDatabase &db, const QString &nombre);
QString ParaActualizar(const QSqlDatabase &db);
// Makes the open transaction the only writer of a table until it ends (for
// ids taken as the highest plus one); nothing on SQLite, whose IMMEDIATE
// transaction already is the single writer. Raises EZupel.
void BloquearTabla(const QSqlDatabase &db, const QString &tabla);
QString FechaMasDias(const QSqlDatabase &db, const QString &fecha, const QString &dias);
// The whole days from one date expression to another (positive when `hasta` is later).
QString DiasEntre(const QSqlDatabase &db, const QString &desde, const QString &hasta);

// Engine set-up run on every new connection (SQLite: foreign keys, busy
// time-out, the minusculas function).
void PrepararConexion(QSqlDatabase &db, bool soloLectura);
// Statements that create the functions the program's SQL relies on, for the
// server engine (SQLite gets them from PrepararConexion).
QStringList FuncionesDelServidor(TDriverBD driver);
// Begins a transaction; on SQLite as IMMEDIATE, so counters read in it are
// safe from a second writer.
void ComenzarTransaccion(QSqlDatabase &db);
}
