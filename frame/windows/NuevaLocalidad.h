#pragma once
// Adds a locality to the shared catalogue from the address fields of other
// dialogs: its id is the highest one plus one, taken inside the saving
// transaction.
#include "base/CapaVentanas.h"
#include "windows/NuevaUbicacion.h"

class TFNuevaLocalidad : public TFNuevaUbicacion {
    Q_OBJECT
public:
    explicit TFNuevaLocalidad(QWidget *parent = nullptr);

protected:
    int Guardar(TRegistro &fila) override;
};
