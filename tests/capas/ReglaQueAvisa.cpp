// Deliberately wrong, never part of the build: a rule that speaks to the
// user through the message service. tst_capa_prohibida builds it alone and
// expects the compiler to refuse it, because a rules library does not see
// the windows' headers.
#include "clients/rules/Persona.h"
#include "widgets/Mensajes.h"

void AvisarDesdeUnaRegla()
{
    Mensajes::Error(QStringLiteral("Una regla no le habla al usuario."));
}
