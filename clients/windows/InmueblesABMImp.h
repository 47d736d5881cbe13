#pragma once
// The two printed layouts of the property list ("Listado de Inmuebles",
// landscape), over the list's own query as it stands (criteria, search and
// order), laid out into pages at once. The company setting
// idFormatoFichaInmueble picks one.
#include "base/CapaVentanas.h"
#include "report/BaseImp.h"

class TPlantillaSQL;

class TFInmueblesABMImp {
public:
    // Code, state, type, original price, locality, address, owner, currency,
    // operation; the company's name, phones and e-mail at the foot.
    static TDocumentoImp Preparar(const TPlantillaSQL &plantilla);
};

class TFInmueblesABMImpF2 {
public:
    // Code, state, type, price, seller, title, locality, currency,
    // operation, exclusivity and its situation.
    static TDocumentoImp Preparar(const TPlantillaSQL &plantilla);
};
