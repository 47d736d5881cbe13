#include "clients/windows/RegistroClientes.h"
#include "windows/RegistroVentanas.h"
#include "windows/SendMail.h"
#include "clients/windows/AtributosDinamicosABM.h"
#include "clients/windows/BuscarInmueble.h"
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
    // The property picker for other subsystems. Start values: "criterios" (a
    // TFiltrosInmuebles; the defaults when absent), "idEstado", "idOperacion",
    // "soloVenta" (only the sale operations' rows), and "codigo" with "modo":
    // a code found directly answers without showing the picker. Answer:
    // "idInmueble", "idOperacion" (-1 for a row without one) and "codigo".
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFBuscarInmueble"),
                                       [](QWidget *padre, const QVariantMap &inicio) -> std::optional<QVariantMap> {
        TFBuscarInmueble b(padre);
        const QVariant criterios = inicio.value(QStringLiteral("criterios"));
        b.SetCriterios(criterios.canConvert<TFiltrosInmuebles>() ? criterios.value<TFiltrosInmuebles>() : GetCriteriosPorDefecto());
        if (inicio.contains(QStringLiteral("idEstado"))) b.SetIdEstado(inicio.value(QStringLiteral("idEstado")).toInt());
        if (inicio.contains(QStringLiteral("idOperacion"))) b.SetIdOperacion(inicio.value(QStringLiteral("idOperacion")).toInt());
        if (inicio.value(QStringLiteral("soloVenta")).toBool()) b.FiltrarOperacionesDeVenta();
        const QString codigo = inicio.value(QStringLiteral("codigo")).toString().trimmed();
        const QString modo = inicio.value(QStringLiteral("modo")).toString();
        const bool directo = !codigo.isEmpty()
                             && b.BuscarPorCodigo(codigo, b.GetCriterios().idEstado, modo.isEmpty() ? QChar(u'X') : modo.at(0));
        if (!directo && b.exec() != QDialog::Accepted) return std::nullopt;
        return QVariantMap{{QStringLiteral("idInmueble"), b.Inmueble().idInmueble},
                           {QStringLiteral("idOperacion"), b.GetIdOperacion()},
                           {QStringLiteral("codigo"), b.Inmueble().GetCodigo()}};
    });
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
