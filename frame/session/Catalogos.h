#pragma once
// Catalogos: the short lists the windows offer in their combos (countries,
// currencies, users, kinds of expense...), each read with its own order and,
// where the table belongs to a company, among the current company's rows.
// Every list is (id, text) pairs; a window shows it through LlenarCombo.
#include <QSqlDatabase>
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
// Which of the company's collecting entities a list offers.
enum class TRecaudadoras {
    Todas,
    Fiscales,         // the tax entities (enteFiscal)
    QueSumanEntradas, // those whose takings add to the cash book's entries
};
// The company's collecting entities of that kind, by name: as the engine
// orders the stored names, or without regard to case. A data module that
// works on its own connection passes it as `db`.
TOpciones Recaudadoras(TRecaudadoras cuales, bool sinMayusculas = false, const QSqlDatabase &db = {});
// The combos' usual lists: all of them, or only the tax ones and then
// ordered without regard to case.
TOpciones Recaudadoras(bool soloFiscales);
// The persons who own at least one of the company's properties.
TOpciones PropietariosConInmuebles();
}
