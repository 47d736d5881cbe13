#pragma once
// One save, one transaction. The guard begins a transaction on the
// connection, or joins the one already open on it (a routine called during a
// save never begins or commits on its own); only the outermost guard commits.
// A guard destroyed without Confirmar() rolls the whole transaction back.
#include <QSqlDatabase>

class TTransaccion {
public:
    explicit TTransaccion(QSqlDatabase db);
    TTransaccion(); // the program's connection
    ~TTransaccion();
    TTransaccion(const TTransaccion &) = delete;
    TTransaccion &operator=(const TTransaccion &) = delete;

    void Confirmar();           // commit (outermost guard only)
    void Deshacer();            // roll back now
    // True for the outermost guard: it began the transaction and its
    // Confirmar() commits; false for a guard that joined one already open.
    bool AbrioLaTransaccion() const { return m_abrio; }
    static bool HayAbierta(const QSqlDatabase &db);

private:
    QSqlDatabase m_db;
    bool m_abrio = false;
    bool m_terminada = false;
};
