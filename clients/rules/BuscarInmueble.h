#pragma once
// The property picker's queries: the list of the company's properties that
// meet a criteria record (one row per operation of each property), and the
// look-up of one property by its code. Used by the picker window and by
// everything that resolves a typed code without showing it.
#include "clients/rules/FiltrosInmuebles.h"
#include "clients/rules/Inmueble.h"
#include "db/PlantillaSQL.h"

namespace BuscarInmueble {
// The list's SQL, with the search placeholder and the attribute condition
// already in place; its parameters (the attribute terms' included) are set
// on `plantilla` from the criteria and the current company. With
// `soloOperacionesDeVenta` only the rows of operations 2, 3 and 9 remain.
void Preparar(TPlantillaSQL &plantilla, const TFiltrosInmuebles &criterios, bool soloOperacionesDeVenta = false);
// The search fields of the picker ("I.direccion" first, the default).
QStringList CamposBusqueda();
QStringList DescripcionesBusqueda();

struct TEncontrado {
    bool encontrado = false;
    int idInmueble = 0;
    int idOperacion = -1; // -1: the row has no operation
    // The code names a property in the state asked, but it is not offered
    // under the deal asked (idInmueble is that property; encontrado false).
    bool sinOperacion = false;
};
// What a dialog deals in, and so the operations a property must offer to be
// taken there: a rent (1), a temporary rent (8) or a sale (2, 3 or 9).
enum class TTrato { Cualquiera, Alquiler, AlquilerTemporario, Venta };
// How a typed property code is looked up; the callers differ only in these.
struct TBusquedaPorCodigo {
    int idEstado = -1;    // the property's state; -1 any
    int idOperacion = -1; // an operation the property offers; -1 any
    // A property with no state recorded counts as available.
    bool sinEstadoEsDisponible = false;
    // The code only as typed; otherwise, when that finds nothing, in
    // capitals and then whatever its case.
    bool soloExacto = false;
    // A property found that offers no operation of this deal is refused
    // (sinOperacion), so the dialog can say why at once instead of taking a
    // property without the terms it needs.
    TTrato trato = TTrato::Cualquiera;
};
// The one lookup of a property of the current company by its code (codes
// are unique within a company). Nothing found for a blank code.
TEncontrado PorCodigo(const QString &codigo, const TBusquedaPorCodigo &busqueda);
// The property's first operation of the deal (by id: a sale before a
// pre-sale before a financed sale); -1 when it offers none. Any operation
// (or none, -1) for TTrato::Cualquiera.
int OperacionDelTrato(int idInmueble, TTrato trato);
// The picker narrowed to a deal: the operation that selects the properties
// (-1 any) and whether only the sale operations' rows remain.
int OperacionDelSelector(TTrato trato);
bool SoloVentaEnSelector(TTrato trato);
// Why a typed code was refused: "El inmueble C12 no está ofrecido en venta."
QString MensajeSinOperacion(const QString &codigo, TTrato trato);

// The picker's lookup: the code whatever its case, in the given state (-1
// any; mode 'A' looks only among available ones), offering `idOperacion`
// when that is not -1.
TEncontrado BuscarPorCodigo(const QString &codigo, int idEstado, QChar modo, int idOperacion);
}
