#include "report/BaseImp.h"
#include "base/Currency.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include <QAbstractItemModel>
#include <QRegularExpression>
#include <cmath>
#include <numeric>

TQBaseImp::TQBaseImp(QPageLayout::Orientation o)
{
    orientacion = o;
    TBanda &t = AgregarBanda(TTipoBanda::Titulo, 20, QStringLiteral("BandaTitulo"));
    const double w = AnchoUtil();
    t.Texto(QStringLiteral("qrlEmpresa"), QRectF(0, 0, w - 80, 8), EmpresaActual() ? EmpresaActual()->Nombre : QString(),
            FuenteReporte(14, true));
    t.Dato(QStringLiteral("qrlFechaEmision"), QRectF(w - 80, 1, 80, 6), TDatoSistema::FechaHora, QStringLiteral("Fecha de Emisión: "),
           FuenteReporte(10), Qt::AlignRight | Qt::AlignVCenter);
    TElemento &titulo = t.Texto(QStringLiteral("QRLabel1"), QRectF(0, 11, w - 80, 7), QStringLiteral("Titulo Impresión"), FuenteReporte(12));
    titulo.bordes = BordeAbajo;
}

void TQBaseImp::SetTitulo(const QString &t)
{
    SetTexto(QStringLiteral("QRLabel1"), t);
    titulo = t;
    nombreArchivo = t;
}

QString TQBaseImp::TextoDeValor(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return {};
    if (v.userType() == qMetaTypeId<Currency>()) return FormatearImporte(v.value<Currency>(), 2);
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Beyond what money holds (or not a number): as the value reads.
        if (!std::isfinite(d) || std::abs(d) >= 1e14) return v.toString();
        return FormatearImporte(Currency::FromDouble(d), 2);
    }
    case QMetaType::QDate: return FechaCortaImp(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return d.time() == QTime(0, 0) ? FechaCortaImp(d.date()) : d.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    }
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
    default: return v.toString();
    }
}

namespace {
constexpr int FilasParaAlinear = 20;
constexpr double AnchoSinIndicar = 100; // screen pixels of a column that gives no width
constexpr double MmPorPixel = 25.4 / 96;

bool EsNumero(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float: return true;
    default: return v.userType() == qMetaTypeId<Currency>();
    }
}

int AlineacionDe(const QAbstractItemModel *m, const TColumnaImp &col)
{
    if (col.alineacion & Qt::AlignHorizontal_Mask) return col.alineacion & Qt::AlignHorizontal_Mask;
    const int filas = std::min(m->rowCount(), FilasParaAlinear);
    for (int f = 0; f < filas; ++f) {
        const QModelIndex i = m->index(f, col.columna);
        const QVariant a = i.data(Qt::TextAlignmentRole);
        if (a.isValid()) return a.toInt() & Qt::AlignHorizontal_Mask;
        const QVariant v = i.data(Qt::DisplayRole);
        if (v.isValid() && !v.isNull()) return EsNumero(v) ? Qt::AlignRight : Qt::AlignLeft;
    }
    return Qt::AlignLeft;
}

double Peso(const TColumnaImp &c) { return c.ancho > 0 ? c.ancho : AnchoSinIndicar; }

// A column of amounts: one the listing sums, or whose first values are
// money, floating numbers or texts that read as a figure with two decimals.
bool EsImporte(const QAbstractItemModel *m, const TColumnaImp &col)
{
    static const QRegularExpression cifra(QStringLiteral("^-?\\d[\\d.,]*[.,]\\d\\d$"));
    if (col.sumar) return true;
    const int filas = std::min(m->rowCount(), FilasParaAlinear);
    for (int f = 0; f < filas; ++f) {
        const QVariant v = m->index(f, col.columna).data(Qt::DisplayRole);
        if (!v.isValid() || v.isNull()) continue;
        if (v.userType() == qMetaTypeId<Currency>() || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return true;
        return v.typeId() == QMetaType::QString && cifra.match(v.toString().trimmed()).hasMatch();
    }
    return false;
}

// The columns' widths across `ancho` mm: each its share of the weights,
// except that an amount column takes at least what a figure of eight whole
// digits needs (an amount is never elided) and the text columns give way,
// down to a few millimetres each (and never below half the width); only
// when even that is not enough do the amount columns share what is left
// (and a long figure prints smaller).
QList<double> Anchos(const QList<double> &pesos, const QList<bool> &importes, double ancho, const QFont &fuente)
{
    constexpr double MinimoTexto = 8; // mm
    const double minimoImporte = AnchoTexto(fuente, QStringLiteral("12.345.678,90")) + 2;
    const double pesoTotal = std::accumulate(pesos.begin(), pesos.end(), 0.0);
    QList<double> r;
    double deImportes = 0, pesoTextos = 0;
    for (int i = 0; i < pesos.size(); ++i) {
        r << pesos[i] / pesoTotal * ancho;
        if (importes[i]) deImportes += (r[i] = std::max(r[i], minimoImporte));
        else pesoTextos += pesos[i];
    }
    const int textos = int(pesos.size()) - int(importes.count(true));
    const double paraTextos = std::max(ancho - deImportes, std::min(ancho / 2, MinimoTexto * textos));
    const double escalaImportes = deImportes > 0 ? std::min(1.0, (ancho - paraTextos) / deImportes) : 1;
    for (int i = 0; i < pesos.size(); ++i)
        r[i] = importes[i] ? r[i] * escalaImportes : (pesoTextos > 0 ? pesos[i] / pesoTextos * paraTextos : 0);
    return r;
}
}

QList<TColumnaImp> TQBaseImp::TodasLasColumnas(const QAbstractItemModel *m)
{
    QList<TColumnaImp> r;
    for (int c = 0; c < m->columnCount(); ++c) {
        TColumnaImp col;
        col.columna = c;
        r << col;
    }
    return r;
}

QPageLayout::Orientation TQBaseImp::OrientacionPara(const QList<TColumnaImp> &columnas)
{
    const double px = std::accumulate(columnas.begin(), columnas.end(), 0.0, [](double s, const TColumnaImp &c) { return s + Peso(c); });
    TQBaseImp vertical;
    return px * MmPorPixel > vertical.AnchoUtil() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void TQBaseImp::ArmarListado(const QAbstractItemModel *modelo, const QList<TColumnaImp> &columnasIn, TBanda &enc, TBanda &det,
                             TBanda &res)
{
    auto *m = const_cast<QAbstractItemModel *>(modelo);
    const QList<TColumnaImp> columnas = columnasIn.isEmpty() ? TodasLasColumnas(m) : columnasIn;
    const auto sumas = LeerFilasDelModelo(m, columnas);
    const QFont normal = FuenteReporte(8), negrita = FuenteReporte(8, true);
    QList<double> pesos;
    QList<bool> importes;
    for (const TColumnaImp &col : columnas) {
        pesos << Peso(col);
        importes << EsImporte(m, col);
    }
    const QList<double> anchos = Anchos(pesos, importes, AnchoUtil(), normal);
    bool hayTotales = false;
    double x = 0;
    for (int n = 0; n < columnas.size(); ++n) {
        const TColumnaImp &col = columnas[n];
        const double ancho = anchos[n];
        const int alineacion = AlineacionDe(m, col) | Qt::AlignVCenter;
        const QString sufijo = QString::number(n + 1);
        const QString titulo = col.titulo.isEmpty() ? m->headerData(col.columna, Qt::Horizontal).toString() : col.titulo;
        enc.Texto(QStringLiteral("Encabezado") + sufijo, QRectF(x + 1, 0, ancho - 2, enc.alto), titulo, negrita, alineacion).elidir = true;
        const int c = col.columna;
        const auto formato = col.formato;
        TElemento &celda = det.Campo(QStringLiteral("Columna") + sufijo, QRectF(x + 1, 0, ancho - 2, det.alto),
                                     [m, c, formato](const TFila &f) {
                                         const QVariant v = m->index(f.fila, c).data(Qt::DisplayRole);
                                         return formato ? formato(v) : TextoDeValor(v);
                                     },
                                     normal, alineacion);
        // A text cell that does not fit ends in "…"; an amount prints whole.
        celda.elidir = !importes[n];
        celda.encoger = importes[n];
        const QRectF caja(x + 1, 0, ancho - 2, res.alto);
        hayTotales = hayTotales || !col.total.isEmpty() || col.sumar;
        if (!col.total.isEmpty()) res.Texto(QStringLiteral("Total") + sufijo, caja, col.total, negrita, alineacion).encoger = true;
        else if (col.sumar)
            res.Campo(QStringLiteral("Total") + sufijo, caja, [sumas, n](const TFila &) { return FormatearImporte(sumas->at(n), 2); },
                      negrita, alineacion)
                .encoger = true;
        else if (n == 0) res.Texto(QStringLiteral("TotalesEtiqueta"), caja, QStringLiteral("Totales:"), negrita, Qt::AlignLeft | Qt::AlignVCenter);
        else res.Texto(QStringLiteral("Total") + sufijo, caja, QString(), negrita, alineacion);
        x += ancho;
    }
    res.visible = hayTotales;
}

std::shared_ptr<QList<Currency>> TQBaseImp::LeerFilasDelModelo(QAbstractItemModel *m, const QList<TColumnaImp> &columnas)
{
    // The headings' alignment looks at the first rows.
    while (m->rowCount() < FilasParaAlinear && m->canFetchMore(QModelIndex())) m->fetchMore(QModelIndex());
    auto sumas = std::make_shared<QList<Currency>>(columnas.size());
    hayFila = [m, columnas, sumas](int f) {
        // A query model hands its rows over in batches: the next batch is
        // asked for when the layout reaches it, and each row is added to
        // the sums as it is read, so a listing holds no more than its model.
        if (f == 0) sumas->fill(Currency());
        while (f >= m->rowCount() && m->canFetchMore(QModelIndex())) m->fetchMore(QModelIndex());
        if (f >= m->rowCount()) return false;
        for (int n = 0; n < columnas.size(); ++n) {
            if (!columnas[n].sumar || !columnas[n].total.isEmpty()) continue;
            const QVariant v = m->data(m->index(f, columnas[n].columna), Qt::EditRole);
            if (!v.isNull() && v.isValid()) (*sumas)[n] += Currency::FromVariant(v);
        }
        return true;
    };
    return sumas;
}

void TQBaseImp::AgregarNumeroDePagina()
{
    TBanda &pie = AgregarBanda(TTipoBanda::PiePagina, 6, QStringLiteral("BandaPiePagina"));
    pie.Dato(QStringLiteral("qrlPagina"), QRectF(AnchoUtil() - 50, 1, 50, 5), TDatoSistema::PaginaDeTotal, QStringLiteral("Página "),
             FuenteReporte(7), Qt::AlignRight | Qt::AlignVCenter);
}

std::unique_ptr<TQBaseImp> TQBaseImp::DesdeModelo(const QAbstractItemModel *modelo, const QString &titulo, const QList<TColumnaImp> &columnasIn)
{
    const QList<TColumnaImp> columnas = columnasIn.isEmpty() ? TodasLasColumnas(modelo) : columnasIn;
    auto r = std::make_unique<TQBaseImp>(OrientacionPara(columnas));
    r->SetTitulo(titulo);
    TBanda &enc = r->AgregarBanda(TTipoBanda::EncabezadoColumnas, 6, QStringLiteral("BandaEncabezadoColumnas"));
    enc.bordes = BordeArriba | BordeAbajo;
    TBanda &det = r->AgregarBanda(TTipoBanda::Detalle, 5, QStringLiteral("BandaDetalle"));
    TBanda &res = r->AgregarBanda(TTipoBanda::Resumen, 7, QStringLiteral("BandaResumen"));
    res.bordes = BordeArriba;
    r->ArmarListado(modelo, columnas, enc, det, res);
    r->AgregarNumeroDePagina();
    return r;
}

