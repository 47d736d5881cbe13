#include "clients/windows/RegistroClientes.h"
#include "windows/RegistroVentanas.h"
#include "windows/SendMail.h"
#include "clients/windows/AtributosDinamicosABM.h"
#include "clients/windows/BuscarPersona.h"
#include "clients/windows/InformeSeguimientosPersonas.h"
#include "clients/windows/InmueblesABM.h"
#include "clients/windows/ListaDePreciosInmuebles.h"
#include "clients/windows/ListadoPersonasABM.h"
#include "clients/windows/PersonaABM.h"
#include "clients/windows/ProfesionesABM.h"
#include "clients/windows/GastosFijosGenericosABM.h"
#include "clients/windows/TiposInmueblesABM.h"

void RegistroClientes::Registrar()
{
    RegistroVentanas::RegistrarMDI<TFListadoPersonasABM>(QStringLiteral("TFListadoPersonasABM"));
    RegistroVentanas::RegistrarMDI<TFProfesionesABM>(QStringLiteral("TFProfesionesABM"));
    RegistroVentanas::RegistrarMDI<TFTiposInmueblesABM>(QStringLiteral("TFTiposInmueblesABM"));
    RegistroVentanas::RegistrarMDI<TFGastosFijosGenericosABM>(QStringLiteral("TFGastosFijosGenericosABM"));
    RegistroVentanas::RegistrarMDI<TFInformeSeguimientosPersonas>(QStringLiteral("TFInformeSeguimientosPersonas"));
    RegistroVentanas::RegistrarMDI<TFAtributosDinamicosABM>(QStringLiteral("TFAtributosDinamicosABM"));
    RegistroVentanas::RegistrarMDI<TFInmueblesABM>(QStringLiteral("TFInmueblesABM"));
    RegistroVentanas::RegistrarMDI<TFListaDePreciosInmuebles>(QStringLiteral("TFListaDePreciosInmuebles"));
    RegistroVentanas::Registrar(QStringLiteral("TFPersonaABM"), [](TFModuleMain &principal) {
        TFPersonaABM d(&principal);
        d.Inicializar(u'A', -1, QStringLiteral("Persona"));
        return d.exec() == QDialog::Accepted;
    });
    TFSendMail::SetBuscadorDestinatario([](QWidget *padre) {
        TFBuscarPersona b(padre);
        if (b.exec() != QDialog::Accepted) return QString();
        return b.Persona().email;
    });
}
