#include "clients/windows/RegistroClientes.h"
#include "windows/RegistroVentanas.h"

void RegistroClientes::Registrar()
{
}
