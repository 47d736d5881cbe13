#pragma once
// The two outputs of the property list that follow its filter: the ads file
// for the classifieds portal (one "AD" per property and operation, with the
// logo and the published photos as image addresses) and the rows of the
// printed property list. The file is written as it is read, so its size
// does not depend on memory.
#include "clients/rules/FiltrosInmuebles.h"
#include "base/Currency.h"
#include <QList>
#include <QString>
#include <QVariantMap>

class QIODevice;

// The part of the property list's filter these outputs honour; -1 (or
// false) means no condition. idOperacion -2: properties offering a sale or a
// pre-sale (every operation row of them is listed).
struct TFiltroListadoInmuebles {
    int idTipo = -1, idPais = -1, idProvincia = -1, idLocalidad = -1, idPropietario = -1, idEstado = -1;
    int idOperacion = -1, idMoneda = -1, cantDormitorios = -1;
    bool soloWeb = false;
    bool rangoPrecios = false;
    Currency precioDesde, precioHasta;
    bool archivados = false; // the ads file only: archived properties too

    // From the start values the property list passes: its search criteria
    // under "criterios", or the fields by name (missing ones keep the default).
    static TFiltroListadoInmuebles DesdeMapa(const QVariantMap &valores);
    static TFiltroListadoInmuebles DesdeCriterios(const TFiltrosInmuebles &criterios);
};

namespace InmueblesToXml {
// The portal's category of an ad, by type and operation names, without
// regard to case: "Lote" 410; "Local"/"Oficina" 368; "Venta" with
// "Departamento"/"Casa" 367; "Alquiler" with them 363; anything else 367.
int Categoria(const QString &tipo, const QString &operacion);
// A text as XML 1.0 can hold it: characters the format does not allow
// (most control characters, lone surrogates, U+FFFE/U+FFFF) are dropped.
QString TextoXml(const QString &texto);
// A price as the portal reads it: digits with the machine's decimal
// separator and no grouping, "0" for zero or less.
QString Precio(const QVariant &precio);

// Writes the ads of the company's properties that pass the filter to
// `salida` (UTF-8, no declaration) and returns how many "AD" it wrote.
// Raises EZupel on a query failure.
int Exportar(const TFiltroListadoInmuebles &filtro, QIODevice &salida);
// The same into a file, replaced only once it is complete.
int ExportarArchivo(const TFiltroListadoInmuebles &filtro, const QString &ruta);
QString MensajeExportados(int cantidad);
inline const QString NombrePropuesto = QStringLiteral("inmuebles.xml");
}

namespace ListaInmueblesPDF {
// The rows of the printed list (archived properties included), by owner:
// idInmueble, codigo, TipoInmueble, Provincia, Localidad, dir, Propietario,
// Estado, precio, Moneda, operacion, idEstado, descripcion.
QList<QVariantMap> Filas(const TFiltroListadoInmuebles &filtro);
inline const QString NombrePropuesto = QStringLiteral("ListadoDeInmuebles.pdf");
}
