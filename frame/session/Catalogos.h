#pragma once
// Catalogos: the short lists the windows offer in their combos (countries,
// currencies, users, kinds of expense...), each read with its own order and,
// where the table belongs to a company, among the current company's rows.
// Every list is (id, text) pairs; a window shows it through LlenarCombo.
#include <QString>
#include <QVariant>
#include <QVector>

// An id is an int for numbered tables and the code itself where the key is
// a text (the VAT conditions: "CF", "RI"...).
struct TOpcion {
    QVariant id;
    QString texto;
    bool operator==(const TOpcion &o) const { return id == o.id && texto == o.texto; }
};
using TOpciones = QVector<TOpcion>;

namespace Catalogos {
enum class TOrden { PorNombre, PorId };

TOpciones Paises();
TOpciones Provincias(int idPais);
TOpciones Localidades(int idProvincia);
// The company's neighbourhoods of a locality.
TOpciones Barrios(int idLocalidad);
TOpciones Monedas(TOrden orden = TOrden::PorNombre);
TOpciones Operaciones(TOrden orden = TOrden::PorNombre);
TOpciones EstadosInmueble();
TOpciones TiposDeInmuebles();
TOpciones Usuarios();
TOpciones EstadosSeguimiento();
TOpciones CondicionesIva();
TOpciones Profesiones();
// Shared by every company: the kinds a property's fixed expense may take,
// without F, H and MO, which the payments write on their own lines.
TOpciones GastosFijosGenericos();
TOpciones TiposDeGastoContrato();
// The company's collecting entities; only the tax ones when soloFiscales,
// then ordered without regard to case.
TOpciones Recaudadoras(bool soloFiscales);
// The persons who own at least one of the company's properties.
TOpciones PropietariosConInmuebles();
}
