#pragma once
// A prepared query on a connection that raises EZupel (with the engine's
// text) instead of returning false, so a save can run its statements one
// after another inside a TTransaccion and roll back whole on any failure.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

class TConsulta {
public:
    // Uses the program's connection (DBZupel) unless another one is given.
    explicit TConsulta(const QString &sql);
    TConsulta(const QSqlDatabase &db, const QString &sql);

    TConsulta &Bind(const QString &nombre, const QVariant &valor);
    void Exec();
    bool Next() { return m_q.next(); }
    QVariant Valor(const QString &campo) const { return m_q.value(campo); }
    QVariant Valor(int indice) const { return m_q.value(indice); }
    QSqlRecord Registro() const { return m_q.record(); }
    int FilasAfectadas() const { return m_q.numRowsAffected(); }
    QSqlQuery &Query() { return m_q; }

    // Runs an "INSERT ... RETURNING <id>" and gives the new id back.
    qint64 InsertarDevolviendo();
    // Exec, then the first column of the first row (invalid QVariant when no row).
    QVariant Escalar();

private:
    QSqlQuery m_q;
    QString m_sql;
};

// Shortcut for one statement without result rows.
void EjecutarSQL(const QString &sql, const QList<QPair<QString, QVariant>> &parametros = {});
