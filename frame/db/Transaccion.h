#pragma once
// One save, one transaction. The guard begins a transaction on the
// connection, or joins the one already open on it (a routine called during a
// save never begins or commits on its own); only the outermost guard commits.
// A guard destroyed without Confirmar() rolls the whole transaction back.
//
// The open transaction of a connection is one unit of work: what must happen
// once it is final (cached rows becoming the loaded state, an engine taking
// the new ids) is registered with AlConfirmar, what must be put back when it
// is undone with AlDeshacer. Only the outermost guard runs them, so a routine
// that joined a caller's save sees its work confirmed when the caller really
// commits, and left pending (retryable whole) when the caller rolls back.
// An action that captures an object which may die before the unit ends goes
// through that object's TTestigoDeVida (base/TestigoDeVida.h).
#include <QSqlDatabase>
#include <functional>

class TTransaccion {
public:
    explicit TTransaccion(QSqlDatabase db);
    TTransaccion(); // the program's connection
    ~TTransaccion();
    TTransaccion(const TTransaccion &) = delete;
    TTransaccion &operator=(const TTransaccion &) = delete;

    void Confirmar();           // commit (outermost guard only)
    void Deshacer();            // roll back now

    using TAccion = std::function<void()>;
    // Run once, in order of registration, after the outermost COMMIT
    // succeeded. Every action runs even if one fails (the data is committed
    // and stays so); the first failure is raised once all have run.
    void AlConfirmar(TAccion accion);
    // Run once when the unit is rolled back: a guard destroyed without
    // Confirmar, Deshacer, a doomed or a failed COMMIT.
    void AlDeshacer(TAccion accion);
    // True for the outermost guard: it began the transaction and its
    // Confirmar() commits; false for a guard that joined one already open.
    bool AbrioLaTransaccion() const { return m_abrio; }
    static bool HayAbierta(const QSqlDatabase &db);

private:
    void Terminar(int clase); // this guard's end: the count, the recording

    QSqlDatabase m_db;
    bool m_abrio = false;
    bool m_terminada = false;
};
