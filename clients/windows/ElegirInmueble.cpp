/*
 * Resolves a property to its id, code and description, starting from an id, a typed code or a
 * choice in the picker. The Elegir overloads all end in the one that takes TInicioBuscarInmueble,
 * and both a picked row and a found code are loaded through PorId.
 */
#include "clients/windows/ElegirInmueble.h"
#include "base/Error.h"
#include "clients/rules/BuscarInmueble.h"
#include "clients/rules/Inmueble.h"
#include "clients/windows/RegistroClientes.h"

TInmuebleElegido ElegirInmueble::PorId(int idInmueble)
{
    if (idInmueble <= 0) return {};
    try {
        TInmueble i;
        i.Cargar(idInmueble);
        return {i.idInmueble, i.Codigo, i.GetDescripcionInterna()};
    } catch (const EZupel &) {
        return {};
    }
}

TInmuebleElegido ElegirInmueble::Elegir(QWidget *padre, const TFiltrosInmuebles &criterios)
{
    return Elegir(padre, TInicioBuscarInmueble{.criterios = criterios});
}

TInmuebleElegido ElegirInmueble::Elegir(QWidget *padre, const TInicioBuscarInmueble &inicio)
{
    const auto r = RegistroClientes::AbrirBuscarInmueble(padre, inicio);
    if (!r) return {};
    TInmuebleElegido e = PorId(r->idInmueble);
    // PorId leaves the operation at -1, so the picked row's operation is added here.
    e.idOperacion = r->idOperacion;
    return e;
}

TInmuebleElegido ElegirInmueble::Elegir(QWidget *padre)
{
    TFiltrosInmuebles c;
    InicializarFiltrosInmuebles(c);
    return Elegir(padre, c);
}

TInmuebleElegido ElegirInmueble::PorCodigo(QWidget *padre, const QString &codigo, QChar modo)
{
    const BuscarInmueble::TEncontrado r = BuscarInmueble::BuscarPorCodigo(codigo.trimmed(), -1, modo, -1);
    if (r.encontrado) return PorId(r.idInmueble);
    TFiltrosInmuebles c;
    InicializarFiltrosInmuebles(c);
    // Carries mode 'A' over to the picker as a state criterion.
    if (modo == u'A') c.idEstado = 1;
    return Elegir(padre, c);
}
