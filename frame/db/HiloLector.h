#pragma once
// A thread that reads for a list while the program goes on. It owns one
// connection, cloned by name from the list's one and opened in the thread
// (a connection serves only the thread that made it), read-only, kept from
// one task to the next (a search keystroke opens no connection) and closed
// when its origin closes or reconnects, before the origin does. Tasks run
// one at a time, in the order given; every task given runs, a stopped one
// only to learn it was stopped.
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <memory>

class QSqlDatabase;
class QString;

class THiloLector {
public:
    // What the name of a thread's connection carries: such a connection
    // belongs to its thread, and asked for from another it answers nothing.
    static inline const char *const MarcaConexion = "#hilo";

    THiloLector();
    // Stops the tasks, closes the connection and ends the thread.
    ~THiloLector();
    THiloLector(const THiloLector &) = delete;
    THiloLector &operator=(const THiloLector &) = delete;

    // A task, run in the thread with the connection (closed, and `error`
    // saying why, when it could not be opened). `parar` turns true when the
    // task is stopped: it should end soon (its statement fails meanwhile).
    using TTarea = std::function<void(QSqlDatabase &db, const QString &error, const std::atomic<bool> &parar)>;
    // Queues `tarea` on a connection cloned from `origen` (an open
    // connection of this thread); returns its number at once.
    quint64 Encargar(const QSqlDatabase &origen, TTarea tarea);
    // Stops task `numero` without waiting for it: a waiting one runs only to
    // see it was stopped; the one under way is told and its statement is
    // interrupted (cancelled on the server).
    void Detener(quint64 numero);

    struct TEstado;

private:
    std::shared_ptr<TEstado> d;
};
