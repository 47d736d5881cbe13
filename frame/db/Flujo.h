#pragma once
// One statement read forward, each row taken as the engine finds it: a list,
// a printout or a report that reads a statement whole gets its first row as
// soon as the engine has it, whatever the statement's size, and never waits
// for the whole result to be built (Dialecto::Flujo says how each engine
// sends it). Values are bound as parameters, never written into the text.
//
// Exec is the one place where such a statement starts. A read left before
// its end (handed back, stopped, destroyed) is stopped on the engine, so the
// connection is free at once without reading the rest.
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <memory>

class TPlantillaSQL;
namespace Dialecto {
class TFlujoMotor;
}

class TFlujo {
public:
    // `sql` with named parameters; nothing runs yet.
    TFlujo(const QSqlDatabase &db, const QString &sql);
    ~TFlujo();
    TFlujo(const TFlujo &) = delete;
    TFlujo &operator=(const TFlujo &) = delete;

    // The value of a parameter (the name with or without its colon, case
    // ignored); a parameter never bound is null.
    TFlujo &Bind(const QString &nombre, const QVariant &valor);
    // Every parameter as the template binds it for this text.
    TFlujo &Enlazar(const TPlantillaSQL &plantilla);
    // For the benchmarks' replay: the statement is recorded as run on this
    // connection (a read done in a thread for the work of another one).
    TFlujo &AnotarComo(const QString &conexion);

    // Sends the statement and waits for its first row. Raises EZupel.
    void Exec();
    // Moves to the next row; false after the last one. Raises EZupel.
    bool Next();
    QVariant Valor(int columna) const;
    int Columnas() const;
    // The result's columns, with the current row's values while on a row.
    QSqlRecord Registro() const;
    // The rows taken so far.
    int Leidas() const { return m_leidas; }
    // Stops the rows still to come (nothing when they ended).
    void Detener();
    const QString &Sql() const { return m_sql; }

private:
    QSqlDatabase m_db;
    QString m_sql;
    QString m_anotarComo;
    QStringList m_nombres;
    QVariantList m_valores;
    std::unique_ptr<Dialecto::TFlujoMotor> m_motor;
    int m_leidas = 0;
    bool m_fin = false;
};
