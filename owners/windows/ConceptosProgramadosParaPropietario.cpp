/*
 * Hands the owner side, title and note to the inherited contract concepts window, and adds no
 * behaviour of its own.
 */
#include "owners/windows/ConceptosProgramadosParaPropietario.h"
#include "owners/rules/ConceptosProgramadosParaPropietario.h"

TFConceptosProgramadosParaPropietario::TFConceptosProgramadosParaPropietario(QWidget *parent)
    : TFConceptosProgramadosDeAlquiler(ConceptosProgramados::TLado::Propietario, ConceptosProgramadosParaPropietario::Titulo,
                                       ConceptosProgramadosParaPropietario::Nota, parent)
{
}
