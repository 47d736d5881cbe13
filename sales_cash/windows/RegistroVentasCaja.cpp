#include "sales_cash/windows/RegistroVentasCaja.h"

void RegistroVentasCaja::Registrar()
{
}
