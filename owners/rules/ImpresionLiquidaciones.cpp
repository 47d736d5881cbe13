/*
 * Lays out two listings over a table model: the settlement history of one owner and the list of
 * owners with their settlement state. Both constructors describe the columns by model column,
 * heading and width, and ArmarListado builds the bands from them. The history's owner, total and
 * logo start empty and are filled by element name in SetEncabezado, which must therefore run
 * before printing for them to appear.
 */
#include "owners/rules/ImpresionLiquidaciones.h"
#include "session/Globales.h"
#include <QFileInfo>
#include <QImage>

namespace {

TColumnaImp Columna(int columna, const QString &titulo, double ancho)
{
    TColumnaImp c;
    c.columna = columna;
    c.titulo = titulo;
    c.ancho = ancho;
    return c;
}
}

TFImpresionHistorialLiquidaciones::TFImpresionHistorialLiquidaciones(const QAbstractItemModel *modelo, int colFecha, int colPeriodo,
                                                                     int colTotal)
{
    SetTitulo(QStringLiteral("Historial de liquidaciones"));
    TBanda &t = BandaTitulo();
    // The logo box ends at 20 + 18 = 38, so the band needs at least 40; a taller one is left as it
    // is.
    t.alto = std::max(t.alto, 40.0);
    t.Imagen(QStringLiteral("QRImageLogo"), QRectF(0, 20, 30, 18)).visible = false;
    t.Texto(QStringLiteral("QRLabelPropietario"), QRectF(32, 24, 25, 6), QStringLiteral("Propietario:"), FuenteReporte(10, true));
    t.Texto(QStringLiteral("qrlPropietario"), QRectF(57, 24, AnchoUtil() - 57, 6), QString(), FuenteReporte(10));
    const QList<TColumnaImp> columnas{Columna(colFecha, QStringLiteral("Fecha"), 25), Columna(colPeriodo, QStringLiteral("Período liquidado"), 110),
                                      Columna(colTotal, QStringLiteral("Total"), 35)};
    ArmarListado(modelo, columnas, BandaEncabezadoColumnas(), BandaDetalle(), BandaResumen());
    // The summary shows the window's total, not a sum of its own.
    TBanda &r = BandaResumen();
    // Has to follow ArmarListado, because what that call put in the summary band would otherwise
    // print beside the total text.
    r.elementos.clear();
    r.Texto(QStringLiteral("QRLabelTotal"), QRectF(AnchoUtil() - 70, 0, 30, r.alto), QStringLiteral("Total:"), FuenteReporte(10, true),
            Qt::AlignRight | Qt::AlignVCenter);
    r.Texto(QStringLiteral("qrlTotal"), QRectF(AnchoUtil() - 38, 0, 37, r.alto), QString(), FuenteReporte(10, true),
            Qt::AlignRight | Qt::AlignVCenter);
    r.visible = true;
    AgregarNumeroDePagina();
}

void TFImpresionHistorialLiquidaciones::SetEncabezado(const QString &propietario, const QString &total)
{
    SetTexto(QStringLiteral("qrlPropietario"), propietario);
    SetTexto(QStringLiteral("qrlTotal"), total);
    // Without a current company the path is empty, which hides the logo.
    const QString ruta = Sesion::EmpresaActual ? Sesion::EmpresaActual->rutalogo.trimmed() : QString();
    TElemento &logo = E(QStringLiteral("QRImageLogo"));
    logo.visible = !ruta.isEmpty() && QFileInfo(ruta).isFile();
    logo.imagen = logo.visible ? QImage(ruta) : QImage();
    // A file can exist and still not decode as an image; QImage is then null and the element is
    // hidden again.
    logo.visible = logo.visible && !logo.imagen.isNull();
}

TFImpresionAgendaLiquidaciones::TFImpresionAgendaLiquidaciones(const QAbstractItemModel *modelo, const QList<int> &c)
{
    SetTitulo(QStringLiteral("Liquidaciones por Propietario"));
    // QList::value gives 0 for a missing position, so a list shorter than five makes the remaining
    // headings show model column 0.
    const QList<TColumnaImp> columnas{Columna(c.value(0), QStringLiteral("Fecha"), 25),
                                      Columna(c.value(1), QStringLiteral("Propietario"), 60),
                                      Columna(c.value(2), QStringLiteral("Ultima liquidación"), 35),
                                      Columna(c.value(3), QStringLiteral("Estado liquidación"), 60),
                                      Columna(c.value(4), QStringLiteral("Alquileres activos"), 25)};
    ArmarListado(modelo, columnas, BandaEncabezadoColumnas(), BandaDetalle(), BandaResumen());
    AgregarNumeroDePagina();
}
