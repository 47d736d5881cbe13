#pragma once
// The statements that write a catalogue's rows from a TRegistro: ":campo"
// binds the row's value, ":OLD_campo" the one it had (the key). Each
// catalogue's rules unit writes them; the edit window runs them.
#include <QString>

struct TSentenciasActualizacion {
    QString insertar;
    QString modificar;
    QString eliminar;
};
