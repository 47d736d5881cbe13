#pragma once
// Keeps another program from taking over an embedded database that this
// program has open.
//
// SQLite marks a database as in use with POSIX record locks, and the system
// drops every such lock a process holds on a file as soon as the process
// closes ANY descriptor of that file: a file dialog that peeks into the
// database's folder (to tell each file's type) is enough. Another program
// opening the database afterwards believes it is alone, and on closing it
// checkpoints and deletes the write-ahead log this program is still writing
// into, so what this program saves next is lost.
//
// The guard holds read locks of its own, on open-file-description
// descriptors that nothing else in the process closes: on the byte range
// whose write lock a closing connection needs before it may delete the log,
// and on the byte of the shared-memory file that decides who rebuilds it.
// Other programs still read and write the database as usual; none can
// delete its log while the guard is held. This process's own last
// connection cannot do it either, so the guard is released before the
// connection is closed.
#include <QString>

class TCerrojoSQLite {
public:
    TCerrojoSQLite() = default;
    ~TCerrojoSQLite() { Soltar(); }
    TCerrojoSQLite(const TCerrojoSQLite &) = delete;
    TCerrojoSQLite &operator=(const TCerrojoSQLite &) = delete;

    // Takes the guard on the database file `archivo` (opened in WAL mode by
    // this process already). False, with nothing held, when the system
    // refuses it.
    bool Tomar(const QString &archivo);
    void Soltar();
    bool Tomado() const { return m_base >= 0; }

private:
    int m_base = -1;
    int m_memoria = -1;
};
