#pragma once
// Adds a neighbourhood of the current company from the address fields of
// other dialogs; its id is the one the database gives the insert.
#include "base/CapaVentanas.h"
#include "windows/NuevaUbicacion.h"

class TFNuevoBarrio : public TFNuevaUbicacion {
    Q_OBJECT
public:
    explicit TFNuevoBarrio(QWidget *parent = nullptr);

protected:
    int Guardar(TRegistro &fila) override;
};
