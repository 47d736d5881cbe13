#include "collections/windows/RegistroCobranzas.h"

void RegistroCobranzas::Registrar()
{
    // The payment engine has no window of its own; the payment windows, the
    // hub and the reports register here as they are built.
}
