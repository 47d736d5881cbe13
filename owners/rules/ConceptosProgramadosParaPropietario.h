#pragma once
// Concepts scheduled for a contract's owner: amounts added to (or, negative,
// taken from) what the owner receives for a month and year, which a later
// settlement carries as extra items of its invoice and marks applied
// (idPagoAplicado). They follow the tenant concepts' rules on their own
// table: the list changes them in memory, a concept may ask for a cash
// movement (an entry of a positive amount, an exit of a negative one
// negated, booked through the one cash writer), an applied concept is
// neither changed nor deleted, and the accept writes the concepts and then
// the cash rows in one transaction. The concept dialog checks the month
// against the months already settled to the owner.
#include "collections/rules/ConceptosProgramados.h"

namespace ConceptosProgramadosParaPropietario {
inline const QString Titulo = QStringLiteral("Conceptos programados para el propietario");
inline const QString Nota = QStringLiteral("IMPORTANTE: Por el momento no es posible incluir estos conceptos en los honorarios.");
}

class TConceptosDePropietario : public ConceptosProgramados::TConceptosDeAlquiler {
public:
    TConceptosDePropietario() : TConceptosDeAlquiler(ConceptosProgramados::TLado::Propietario) {}
};
