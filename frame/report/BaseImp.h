#pragma once
// The base of every printed listing: A4, 10 mm margins, a title band with
// the listing's title (QRLabel1), the company's name (qrlEmpresa) and the
// issue date ("Fecha de Emisión: ", qrlFechaEmision). Listings derive from it
// and add their bands, or build themselves from a grid in one call
// (DesdeModelo; a grid's listing: widgets/ListadoDeVista.h).
#include "report/Reporte.h"
#include "base/Currency.h"
#include <memory>

class QAbstractItemModel;

// One printed column of a grid listing.
struct TColumnaImp {
    int columna = 0;        // the model's column
    QString titulo;         // heading; empty: the model's header text
    double ancho = 0;       // relative width (a grid's pixels); 0: an even share
    int alineacion = 0;     // Qt horizontal alignment; 0: the model's, else numbers right and the rest left
    bool sumar = false;     // the column's sum (money, two decimals) in the summary
    QString total;          // a text for the summary under this column (wins over sumar)
    // The printed text of a value; default: money and floating numbers with
    // two decimals, dates dd/MM/yyyy, Booleans Sí/No, anything else as shown.
    std::function<QString(const QVariant &)> formato;
};

class TQBaseImp : public TReporte {
public:
    explicit TQBaseImp(QPageLayout::Orientation orientacion = QPageLayout::Portrait);

    // The title label, and the document's title and proposed file name.
    void SetTitulo(const QString &titulo);
    TBanda &BandaTitulo() { return *Banda(QStringLiteral("BandaTitulo")); }

    // A listing of a model's rows: column headings on every page, one detail
    // row per model row (pending rows are fetched as the pages reach them), the sums in a
    // summary band and "Página N de M" at the foot. Landscape when the
    // columns do not fit a portrait page. No columns given: every column of
    // the model, evenly.
    static std::unique_ptr<TQBaseImp> DesdeModelo(const QAbstractItemModel *modelo, const QString &titulo,
                                                  const QList<TColumnaImp> &columnas = {});
    // The same for what a grid shows: its visible columns with a heading, in
    // Every column of a model, evenly.
    static QList<TColumnaImp> TodasLasColumnas(const QAbstractItemModel *modelo);

    // Default text of a value in a listing (see TColumnaImp::formato).
    static QString TextoDeValor(const QVariant &valor);
    // Portrait unless the columns (widths in screen pixels) need more than a portrait page.
    static QPageLayout::Orientation OrientacionPara(const QList<TColumnaImp> &columnas);
    // The same, also landscape when what the columns must print whole (their
    // headings' words, numbers, amounts: the first rows of the model) does
    // not fit a portrait page.
    static QPageLayout::Orientation OrientacionPara(const QAbstractItemModel *modelo, const QList<TColumnaImp> &columnas);

protected:
    // Fills the three bands with the columns of a model.
    void ArmarListado(const QAbstractItemModel *modelo, const QList<TColumnaImp> &columnas, TBanda &encabezado, TBanda &detalle,
                      TBanda &resumen);
    void AgregarNumeroDePagina();

private:
    // Reads the model's rows as the layout asks for them (hayFila), adding
    // up the summed columns (one sum per column, by position) as it goes.
    std::shared_ptr<QList<Currency>> LeerFilasDelModelo(QAbstractItemModel *modelo, const QList<TColumnaImp> &columnas);
};
