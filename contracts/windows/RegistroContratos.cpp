#include "contracts/windows/RegistroContratos.h"

void RegistroContratos::Registrar()
{
    // No contract window exists yet; each one is added here as it is built.
}
