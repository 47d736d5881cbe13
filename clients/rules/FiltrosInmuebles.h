#pragma once
// TFiltrosInmuebles: what an agent asks of a property (type and two
// alternatives, location, owner, state, operation, currency, bedrooms, price
// range, wanted features and attribute values). A plain value: copies are
// independent, the attribute list included. The picker, the property list,
// the price list and the request screens all pass it around.
//
// The conditions a record turns into are SQL written here, with every value
// bound: nothing the user typed ever becomes SQL text.
#include "base/Currency.h"
#include "clients/rules/ValorAtributoDinamico.h"
#include <QMetaType>
#include <QVariantMap>
#include <vector>

struct TFiltrosInmuebles {
    int idTipoInmueble = -1;
    int idTipoInmueble2 = -2; // -2: no alternative
    int idTipoInmueble3 = -2;
    int idPais = -1, idProvincia = -1, idLocalidad = -1;
    int idBarrio = 0;
    int idPropietario = -1;
    int idOperacion = -1; // -2: the sale operations
    int idEstado = 1;
    int idMoneda = -1;
    int cantDormitorios = -1;
    std::vector<TValorAtributoDinamico> Atributos;
    bool cocina = false, lavadero = false, comedor = false, terraza = false, jardin = false, garaje = false,
         armario = false, calefaccion = false, muebles = false, luz = false, agua = false, gas = false, aire = false,
         telefono = false, cable = false, asfalto = false, cloaca = false;
    bool soloWeb = false;
    bool rangoDePrecios = false;
    bool archivados = false;
    bool destacados = false;
    Currency precioDesde, precioHasta;

    // The seventeen features: the record's field and the property's column
    // (a wanted "garaje" is the property's "cochera").
    struct TCaracteristica {
        bool TFiltrosInmuebles::*campo;
        const char *columna;
    };
    static const std::vector<TCaracteristica> &Caracteristicas();
};
Q_DECLARE_METATYPE(TFiltrosInmuebles)

// The picker's defaults: any type, location, owner, operation, currency and
// bedrooms; only available properties; no attributes, features or flags.
TFiltrosInmuebles GetCriteriosPorDefecto();
// The defaults of the follow-up dialogs and the request filter: as the
// picker's, but alternative types 0 and any state.
void InicializarFiltrosInmuebles(TFiltrosInmuebles &criterios);

// The attribute condition over the candidates' value rows. Each value adds
// one term by its type (1 text contains, 2 integer equal, 4 yes/no equal);
// a candidate passes when any of its value rows meets any term. An amount
// or a range (3, 5, 6) is never compared, so a list holding one restricts
// nothing; neither does a list without terms: both give "(0=0)". Every id,
// number, flag and text goes into `parametros` under a generated name; `%`,
// `_` and quotes in a text match themselves.
// `exterior` is the candidates' key column in the outer query ("I.idInmueble"
// or "S.idSolicitud").
QString GetFiltroAtributos(const std::vector<TValorAtributoDinamico> &valores, TDuenioAtributo duenio,
                           const QString &exterior, QVariantMap &parametros);

// The operations kept when rows are narrowed to the sales: 2, 3 and 9.
bool EsOperacionDeVenta(int idOperacion);
// A LIKE pattern that finds `texto` anywhere, its own %, _ and \ escaped
// (used with ESCAPE '\').
QString PatronContiene(const QString &texto);
