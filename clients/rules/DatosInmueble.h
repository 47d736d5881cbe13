#pragma once
// TDatosInmueble: the columns of the property row that the editor reads and
// writes itself, typed (the boxes bound to a column keep the row in step on
// their own). A null column reads as an empty optional, an invalid date or
// an empty text.
//
//   TDatosInmueble d = dm.Datos();
//   d.idBarrio = id;
//   dm.SetDatos(d);   // writes only the columns whose value changed
#include "base/Currency.h"
#include <QDate>
#include <QString>
#include <optional>

class TRegistro;

struct TDatosInmueble {
    std::optional<int> idTipoInmueble;
    QString codigo;
    // Location, from the widest to the narrowest.
    std::optional<int> idPais, idProvincia, idLocalidad, idBarrio;
    QString direccion;
    std::optional<double> latitud, longitud;
    // Persons.
    std::optional<int> idPropietario, idDerivador, idColega;
    // State and deal.
    std::optional<int> idEstado;
    QString descEstado; // the state's name, as the row is opened
    std::optional<int> tipoNegocio;
    QDate fechaIngreso, fechaNegocio, fechaVtoNegocio;
    bool publicarEnWeb = false;
    // Appraisal.
    std::optional<int> idSolicitanteTasacion, idMonedaTasacion;
    std::optional<Currency> valorTasacion, valorRapidoTasacion;
    QDate fechaTasacion;
    QString rutaUbicacionTasacion;

    bool operator==(const TDatosInmueble &) const = default;
};

namespace DatosInmueble {
TDatosInmueble Leer(const TRegistro &registro);
// Writes into the row the columns of `datos` that differ from what it holds,
// in the order the struct declares them within each kind of value.
void Escribir(TRegistro &registro, const TDatosInmueble &datos);
}
