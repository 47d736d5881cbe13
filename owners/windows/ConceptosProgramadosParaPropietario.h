#pragma once
// TFConceptosProgramadosParaPropietario ("Conceptos programados para el
// propietario"): the owner concepts of one contract, with the property and
// the owner on top. "Agregar" opens the concept dialog with the check
// against months already settled to the owner; the changes, and the cash
// rows new concepts ask for, wait until "Aceptar" writes them in one
// transaction; closing otherwise writes nothing.
#include "base/CapaVentanas.h"
#include "collections/windows/ConceptosProgramados.h"

class TFConceptosProgramadosParaPropietario : public TFConceptosProgramadosDeAlquiler {
    Q_OBJECT
public:
    explicit TFConceptosProgramadosParaPropietario(QWidget *parent = nullptr);
};
