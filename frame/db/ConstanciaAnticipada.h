#pragma once
// A save made UnaSolaVez (db/Transaccion.h) writes its key just before its
// COMMIT. A save that takes a lock many saves wait on as its last step (a
// receipt series' counter) writes its key before taking it instead, so
// that the lock is held for that step and the COMMIT alone.
#include "db/DialectoNumeracion.h"
#include <QSqlDatabase>
#include <QString>

class TGrabacionUnica;
struct TConstancia;

namespace Constancias {
// Writes now the key of `g` when the open unit of `db` is that save (its
// constancia as it answers now; the COMMIT then writes no key). Answers the
// key written, or an empty text (the unit is another save, or none, or the
// key is written already). Raises EGrabacionHecha when the key is stored
// already: an attempt taken for not stored whose COMMIT reached the server
// after all (the unit is then rolled back by its guard).
QString AnotarAhora(const QSqlDatabase &db, const TGrabacionUnica &g);
// Where the receipt of the save of that key is written when it is taken
// after the key (SeriesRecibo::Numerar).
Dialecto::TEscritura ReciboDe(const QString &clave);
// The key with its constancia unless it is stored already: false then.
bool AnotarSiFalta(const QSqlDatabase &db, const QString &clave, const TConstancia &c);
}
