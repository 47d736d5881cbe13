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
#include "base/CapaVentanas.h"
#include <QString>
#include <functional>

namespace Guardado {
struct TTrasGuardar {
    std::function<void()> recargar = {}; // first: the list shows what was saved
    QString aviso = {};                  // then the success message, if any
};

bool Guardar(const std::function<void()> &guardar, const TTrasGuardar &tras = {});
// For a save whose rules do not open their own transaction: `guardar` runs in
// one on the program's connection, rolled back whole on any failure.
bool GuardarEnTransaccion(const std::function<void()> &guardar, const TTrasGuardar &tras = {});
// Shows why a save failed (the two messages above).
void InformarError(const std::exception &e);
}
