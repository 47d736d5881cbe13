#include "contracts/windows/RegistroContratos.h"
#include "windows/RegistroVentanas.h"
#include "contracts/windows/Alquileres.h"
#include "contracts/windows/BuscarAlquilerDeInquilino.h"

void RegistroContratos::Registrar()
{
    // The list opens with the start filters the main window set just before.
    RegistroVentanas::RegistrarMDI<TFAlquileres>(QStringLiteral("TFAlquileres"));
    RegistroVentanas::Registrar(QStringLiteral("TFBuscarAlquilerDeInquilino"), [](TFModuleMain &principal) {
        TFBuscarAlquilerDeInquilino d(&principal);
        d.exec();
        return false;
    });
}
