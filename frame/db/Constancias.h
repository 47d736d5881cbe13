#pragma once
// The keys of the saves that must never be stored twice, written inside the
// save's own transaction (table ConstanciasGrabacion): once a COMMIT got no
// answer, the key tells whether the save is stored and what it wrote.
#include <QSqlDatabase>
#include <QString>
#include <optional>

// What a stored save leaves for the user to be told: the record it wrote
// and its receipt number(s), if any.
struct TConstancia {
    qint64 id = 0;
    QString recibo;
};

namespace Constancias {
// Whether the save of that key is stored, and what it keeps; raises EZupel
// when the database cannot be asked.
std::optional<TConstancia> Buscar(const QSqlDatabase &db, const QString &clave);
// The key, written last in the save's transaction (on a connection's first
// save of the run, the keys too old to be wanted go first).
void Anotar(const QSqlDatabase &db, const QString &clave, const TConstancia &c);
// The save on that connection committed: its old keys are gone for this run.
void Podadas(const QSqlDatabase &db);
} // namespace Constancias
