#include "owners/windows/RegistroPropietarios.h"
#include "owners/rules/DialogosPropietarios.h"
#include "windows/RegistroVentanas.h"

namespace RegistroPropietarios {
void Registrar()
{
}
}
