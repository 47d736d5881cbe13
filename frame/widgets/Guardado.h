#pragma once
// A window's save. The rules' save owns its checks, its one transaction and
// the confirmation of the cached rows it wrote; the window only runs it
// through Guardar and learns whether it saved. A refused check shows its
// lines as a list; any other failure shows "No se pudo realizar la
// operación.\r" and the error text. Nothing is written on failure (the rules'
// transaction rolled back) and the window keeps what the user typed.
//
//   if (!Guardado::Guardar([&] { id = Reglas::Guardar(modo, datos, listas); })) return;
//   accept();
//
// What a window does once the save is committed rides along, so a failed
// save never reloads a list or tells the user it worked:
//
//   Guardado::Guardar([&] { Reglas::Eliminar(id); }, {.recargar = [this] { Procesar(); }, .aviso = texto});
//
// A save of money is a TGrabacionUnica (db/Transaccion.h), kept by the
// window or its engine across attempts. When the answer to its COMMIT was
// lost, the user is told whether it was stored; when an attempt turns out
// stored after all (found when it is tried again), the user is told so with
// its receipt and `yaGuardada` runs with what it stored: the window shows
// that and closes as saved, and nothing is written again.
#include "base/CapaVentanas.h"
#include "db/Transaccion.h"
#include <QString>
#include <functional>

namespace Guardado {
struct TTrasGuardar {
    std::function<void()> recargar = {}; // first: the list shows what was saved (run as Releer)
    QString aviso = {};                  // then the success message, if any
    // The save was already stored by an earlier attempt (told to the user
    // first); without it the window stays as it is.
    std::function<void(const TConstancia &)> yaGuardada = {};
};

bool Guardar(const std::function<void()> &guardar, const TTrasGuardar &tras = {});
// For a save whose rules do not open their own transaction: `guardar` runs in
// one on the program's connection, rolled back whole on any failure.
bool GuardarEnTransaccion(const std::function<void()> &guardar, const TTrasGuardar &tras = {});
// The same, the transaction being the save `g`: `constancia` answers, once
// `guardar` ran, the record written and its receipt.
bool GuardarUnaVez(TGrabacionUnica &g, const std::function<void()> &guardar, const std::function<TConstancia()> &constancia,
                   const TTrasGuardar &tras = {});
// Before a save's own checks (they would take the save already stored for
// another user's): an attempt of `g` whose outcome is unknown is found out.
// True when the save may go on; otherwise the user was told (stored, and
// `tras.yaGuardada` ran; or still unknown).
bool Averiguar(TGrabacionUnica &g, const TTrasGuardar &tras);
// Shows why a save failed (the two messages above).
void InformarError(const std::exception &e);
// Any other action of a window's slot (opening what a save needs, a read):
// a failure is told as a save's is, and answers false.
bool Intentar(const std::function<void()> &accion);
// A step after a committed save that reads what it stored (its receipt's
// data). A connection lost just after the COMMIT fails only the first
// statement sent on it: when that failure left the program's connection
// closed and the program connects again, the step runs once more. Raises
// what the step raised otherwise.
void TrasGuardar(const std::function<void()> &paso);
// What a window shows read again after a save, run as TrasGuardar, never
// letting an error out of the window's slot. After a stored save
// (`guardada`) a failure is told: the operation is stored, what the window
// shows may be old. After a failed save the user was already told why, and
// a read that fails as well adds nothing: the window keeps what it showed
// (nor is a lost connection made again for it). True when read.
bool Releer(const std::function<void()> &leer, bool guardada);
}
