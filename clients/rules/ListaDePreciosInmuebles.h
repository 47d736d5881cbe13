#pragma once
// Prices of the company's properties: for each operation offered, the price
// stored with it ("Precio Original") and the price it stands at today
// ("Precio Actual": a rent adds the step of its active contract that covers
// the next instalment; a sale or financed sale takes the balance of the
// last price adjustment of its standing sale). The list reads them in one
// set-based query; the mass adjustment raises or lowers them by a
// percentage in memory and writes them back in one transaction.
#include "clients/rules/FiltrosInmuebles.h"
#include "db/PlantillaSQL.h"
#include "base/AliasBD.h"

namespace ListaDePreciosInmuebles {
// The list's SQL (search placeholder in place) and its parameters. Rows are
// narrowed by the criteria's operation: -2 keeps operations 2, 3 and 9; 1, 2
// or 9 keep that operation; any other value keeps every operation row of the
// properties chosen.
void Preparar(TPlantillaSQL &plantilla, const TFiltrosInmuebles &criterios);
// The list's start criteria: any type, location, owner, operation, state,
// currency and bedrooms; no flags, no price range.
TFiltrosInmuebles CriteriosIniciales();
// The confirmation writes the new prices in batches of this many rows, one
// statement each (Dialecto::FilasPorLote: a few hundred on the embedded
// engine, every row at once on the server).
int FilasPorSentencia(TDriverBD driver);
// That statement for `filas` rows (Dialecto::FilasEnLote): its columns are
// the property, the operation and the price; it updates the rows that
// still exist.
QString SQLPrecios(TDriverBD driver, int filas);
// A batch's values for that statement, in Dialecto::LigarLote's shape.
template <class Filas> QList<QVariantList> ValoresPrecios(const Filas &filas)
{
    QList<QVariantList> columnas(3);
    for (auto &c : columnas) c.reserve(filas.size());
    for (const auto *f : filas) {
        columnas[0] << f->idInmueble;
        columnas[1] << f->idOperacion;
        columnas[2] << f->precio.ToVariant();
    }
    return columnas;
}
}

// The mass price adjustment over the available properties that meet a
// criteria record (the state is always "available", whatever it says).
class TAjustesPreciosInmuebles {
public:
    struct TFila {
        int idInmueble = 0;
        int idOperacion = 0;
        QString codigo, TipoInmueble, Estado, Direccion, operacion, moneda;
        bool conPrecio = false; // a property without operations has none and is never adjusted
        Currency precio;        // what Confirmar writes
        Currency PrecioActual;
        Currency PrecioFinal;
        qint64 Ajuste = 0;      // whole units, for the eye
        bool modificada = false;
    };

    void Cargar(const TFiltrosInmuebles &criterios);
    const QList<TFila> &Filas() const { return m_filas; }
    // Adds `porcentaje` % of each row's current (or final) price to its final
    // price, in money arithmetic; repeated calls accumulate.
    void Aplicar(Currency porcentaje, bool sobrePrecioFinal);
    // Back to the current price on every row with a price (still to confirm).
    void Reset();
    // Writes the price of every modified row in one transaction (a statement
    // per batch of rows) and clears the marks. On any failure nothing is written, the rows stay as they
    // were and EZupel is raised.
    void Confirmar();

private:
    QList<TFila> m_filas;
};
