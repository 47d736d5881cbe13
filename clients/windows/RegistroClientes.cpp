#include "windows/RegistroClientes.h"
#include "RegistroVentanas.h"
#include "SendMail.h"
#include "windows/BuscarPersona.h"
#include "windows/InformeSeguimientosPersonas.h"
#include "windows/ListadoPersonasABM.h"
#include "windows/PersonaABM.h"
#include "windows/ProfesionesABM.h"

void RegistroClientes::Registrar()
{
    RegistroVentanas::RegistrarMDI<TFListadoPersonasABM>(QStringLiteral("TFListadoPersonasABM"));
    RegistroVentanas::RegistrarMDI<TFProfesionesABM>(QStringLiteral("TFProfesionesABM"));
    RegistroVentanas::RegistrarMDI<TFInformeSeguimientosPersonas>(QStringLiteral("TFInformeSeguimientosPersonas"));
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
