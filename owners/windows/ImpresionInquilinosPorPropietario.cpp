/*
 * Prints one band per row of a list it owns. The constructor splits the usable width into three
 * columns and gives each detail field a function that reads its text from m_filas when the band is
 * printed, so the object must stay alive until the pages are made.
 */
#include "owners/windows/ImpresionInquilinosPorPropietario.h"

TFImpresionInquilinosPorPropietario::TFImpresionInquilinosPorPropietario(QList<InquilinosPorPropietario::TFila> filas, bool soloActivos)
    : TQBaseImpInformes(QPageLayout::Landscape), m_filas(std::move(filas))
{
    margenes = QMarginsF(10, 10, 10, 10);
    SetTitulo(QStringLiteral("Inquilinos por Propietario"));
    for (const char *e : {"QRLabelPeriodo", "qrlFechaDesde", "qrlFechaHasta"}) SetVisible(QLatin1String(e), false);
    const double w = AnchoUtil();
    BandaTitulo().Texto(QStringLiteral("qrlSoloActivos"), QRectF(w - 80, 12, 80, 6), QStringLiteral("Se consideran solo los alquileres activos"),
                        FuenteReporte(9), Qt::AlignRight | Qt::AlignVCenter).visible = soloActivos;
    // The shares add up to 1: with w = 277 the columns are 83.1, 55.4 and 138.5 wide, and each box
    // is inset by 1 on both sides.
    const double anchos[] = {0.3 * w, 0.2 * w, 0.5 * w};
    const char *titulos[] = {"Propietario", "teléfonos", "Inquilinos del propietario"};
    double x = 0;
    for (int i = 0; i < 3; ++i) {
        BandaEncabezadoColumnas().Texto(QString(), QRectF(x + 1, 0.5, anchos[i] - 2, 6), QString::fromUtf8(titulos[i]), FuenteReporte(9, true));
        // i is captured by value because the loop is over when the text is asked for.
        TElemento &e = BandaDetalle().Campo(QString(), QRectF(x + 1, 0.5, anchos[i] - 2, 4.5), [this, i](const TFila &f) {
            const InquilinosPorPropietario::TFila &r = m_filas[f.fila];
            return i == 0 ? r.nombre : i == 1 ? r.telefonos : r.listaInquilinos;
        }, FuenteReporte(8));
        if (i > 0) e.ajustarAlto = true;
        else e.elidir = true;
        x += anchos[i];
    }
    BandaDetalle().bordes = BordeIzquierda | BordeDerecha | BordeAbajo;
    cantidadFilas = int(m_filas.size());
    AgregarNumeroDePagina();
}
