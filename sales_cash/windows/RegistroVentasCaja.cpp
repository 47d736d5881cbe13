#include "sales_cash/windows/RegistroVentasCaja.h"
#include "contracts/rules/DialogosCaja.h"
#include "sales_cash/windows/EntidadesRecaudadorasABM.h"
#include "sales_cash/windows/EntradaSalida.h"
#include "sales_cash/windows/EntradaSalidaABM.h"
#include "windows/RegistroVentanas.h"

void RegistroVentasCaja::Registrar()
{
    RegistroVentanas::RegistrarMDI<TFEntidadesRecaudadorasABM>(QStringLiteral("TFEntidadesRecaudadorasABM"));
    RegistroVentanas::RegistrarMDI<TFEntradaSalida>(QStringLiteral("TFEntradaSalida"));
    RegistroVentanas::RegistrarDialogo(DialogosCaja::EntradaSalidaABM, &TFEntradaSalidaABM::Abrir);
}
