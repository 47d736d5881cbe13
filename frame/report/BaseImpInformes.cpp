/*
 * Builds listings that carry a period. The constructor adds the caption and the two date labels to
 * the inherited title band and creates three bands by name; the header's accessors find those
 * bands under the same names, so both must be changed together. DesdeModelo runs the whole path:
 * orientation first, then title and period, then the bands and the page number.
 */
#include "report/BaseImpInformes.h"

TQBaseImpInformes::TQBaseImpInformes(QPageLayout::Orientation o) : TQBaseImp(o)
{
    TBanda &t = BandaTitulo();
    const double w = AnchoUtil();
    // Placed from the right edge, so it holds in either orientation: with 190 mm of usable width
    // the dates take 136 to 162 and 163 to 190.
    t.Texto(QStringLiteral("QRLabelPeriodo"), QRectF(w - 78, 12, 22, 6), QStringLiteral("Período:"), FuenteReporte(10, true),
            Qt::AlignRight | Qt::AlignVCenter);
    t.Texto(QStringLiteral("qrlFechaDesde"), QRectF(w - 54, 12, 26, 6), QString(), FuenteReporte(10), Qt::AlignCenter);
    t.Texto(QStringLiteral("qrlFechaHasta"), QRectF(w - 27, 12, 27, 6), QString(), FuenteReporte(10), Qt::AlignCenter);
    AgregarBanda(TTipoBanda::EncabezadoColumnas, 7, QStringLiteral("BandaEncabezadoColumnas")).bordes = TodosLosBordes;
    AgregarBanda(TTipoBanda::Detalle, 5, QStringLiteral("BandaDetalle")).bordes = BordeIzquierda | BordeDerecha;
    AgregarBanda(TTipoBanda::Resumen, 7, QStringLiteral("BandaResumen")).bordes = TodosLosBordes;
}

void TQBaseImpInformes::SetPeriodo(const QDate &desde, const QDate &hasta)
{
    SetTexto(QStringLiteral("qrlFechaDesde"), FechaCortaImp(desde));
    SetTexto(QStringLiteral("qrlFechaHasta"), FechaCortaImp(hasta));
}

std::unique_ptr<TQBaseImpInformes> TQBaseImpInformes::DesdeModelo(const QAbstractItemModel *modelo, const QString &titulo,
                                                                  const QDate &desde, const QDate &hasta,
                                                                  const QList<TColumnaImp> &columnas)
{
    // Resolved once, so the orientation is chosen for the same columns that are printed.
    const QList<TColumnaImp> todas = columnas.isEmpty() ? TodasLasColumnas(modelo) : columnas;
    auto r = std::make_unique<TQBaseImpInformes>(OrientacionPara(modelo, todas));
    r->SetTitulo(titulo);
    r->SetPeriodo(desde, hasta);
    r->ArmarListado(modelo, todas, r->BandaEncabezadoColumnas(), r->BandaDetalle(), r->BandaResumen());
    r->AgregarNumeroDePagina();
    return r;
}

