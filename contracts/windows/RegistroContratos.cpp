#include "contracts/windows/RegistroContratos.h"
#include "windows/RegistroVentanas.h"
#include "contracts/windows/AlarmasABM.h"
#include "contracts/windows/InformeAlarmasAlquiler.h"

void RegistroContratos::Registrar()
{
    RegistroVentanas::RegistrarMDI<TFAlarmasABM>(QStringLiteral("TFAlarmasABM"));
    RegistroVentanas::RegistrarMDI<TFInformeAlarmasAlquiler>(QStringLiteral("TFInformeAlarmasAlquiler"));
}
