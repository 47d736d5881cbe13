#include "condominiums/windows/RegistroConsorcios.h"
#include "condominiums/windows/BuscarUnidadesFuncionales.h"
#include "condominiums/windows/ConsorciosABM.h"
#include "windows/RegistroVentanas.h"

void RegistroConsorcios::Registrar()
{
    RegistroVentanas::RegistrarMDI<TFConsorciosABM>(QStringLiteral("TFConsorciosABM"));
    // The side bar's "record a payment": the owner's units, shown modally.
    RegistroVentanas::Registrar(QStringLiteral("TFBuscarUnidadesFuncionales"), [](TFModuleMain &principal) {
        TFBuscarUnidadesFuncionales d(&principal);
        d.exec();
        return false;
    });
}
