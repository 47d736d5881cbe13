#pragma once
// A prepared query on a connection that raises EZupel (with the engine's
// text) instead of returning false, so a save can run its statements one
// after another inside a TTransaccion and roll back whole on any failure.
//
// Statements are prepared once per connection and text: a query borrows the
// prepared statement kept for its text (preparing it the first time) and
// gives it back when it ends, so a rule run in a loop costs one execution per
// call, not a prepare, an execution and a release (three round trips on the
// server). Two queries alive at once never share a statement: the second one
// gets a statement of its own.
//
// On the server a kept statement's plan is kept too once it has run a few
// times (when the server judges the plan its values would get no better):
// under an agency's row policies planning a lookup by key costs more than
// running it. A statement whose best plan depends on its values (a list's
// page: its filters and order) is planned for its values every time
// (PorValores): it is prepared afresh there and not kept.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <memory>

class TConsulta {
public:
    // Uses the program's connection (DBZupel) unless another one is given.
    enum TPlan { Guardado, PorValores };
    explicit TConsulta(const QString &sql);
    TConsulta(const QSqlDatabase &db, const QString &sql, TPlan plan = Guardado);
    ~TConsulta();
    TConsulta(const TConsulta &) = delete;
    TConsulta &operator=(const TConsulta &) = delete;

    TConsulta &Bind(const QString &nombre, const QVariant &valor);
    // Every value under its name; each name must be a parameter of the statement.
    TConsulta &Bind(const QVariantMap &valores);
    void Exec();
    bool Next() { return m_q->next(); }
    QVariant Valor(const QString &campo) const { return m_q->value(campo); }
    QVariant Valor(int indice) const { return m_q->value(indice); }
    QSqlRecord Registro() const { return m_q->record(); }
    int FilasAfectadas() const { return m_q->numRowsAffected(); }
    QSqlQuery &Query() { return *m_q; }

    // Runs an "INSERT ... RETURNING <id>" and gives the new id back.
    qint64 InsertarDevolviendo();
    // Exec, then the first column of the first row (invalid QVariant when no row).
    QVariant Escalar();

    struct TEntrada; // a kept statement (defined where the cache lives)

private:
    QSqlDatabase m_db;
    QString m_sql;
    std::shared_ptr<TEntrada> m_entrada; // the kept statement, when borrowed
    std::unique_ptr<QSqlQuery> m_propia; // a statement of its own otherwise
    QSqlQuery *m_q = nullptr;
    friend class TSentencias;
};

// The kept statements. Only the program's connection and the lists' reading
// connections keep them (connections that live as long as the program's);
// a worker's connection prepares afresh and leaves nothing behind.
class TSentencias {
public:
    // Drops every statement kept for a connection: called when it closes or
    // reconnects, and after a statement that changes the schema.
    static void Olvidar(const QString &conexion);
    // Off: every query prepares its own statement (benchmarks compare both).
    static void SetActivas(bool activas);
    static bool Activas();
};

// Shortcut for one statement without result rows.
void EjecutarSQL(const QString &sql, const QList<QPair<QString, QVariant>> &parametros = {});
