// Deliberately wrong, never part of the build: a rule that reaches a window
// header beside its include folders, by a relative path. tst_ventana_por_ruta
// builds it alone and expects the compiler to stop at the window layer's
// guard, which no include folder can get around.
#include "../../clients/windows/Agenda.h"

void AbrirAgendaDesdeUnaRegla() {}
