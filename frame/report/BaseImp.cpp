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
    // A long company name or title wraps and pushes down what follows it.
    t.empujarDebajo = true;
    const double w = AnchoUtil();
    t.Texto(QStringLiteral("qrlEmpresa"), QRectF(0, 0, w - 80, 8), EmpresaActual() ? EmpresaActual()->Nombre : QString(),
            FuenteReporte(14, true))
        .ajustarAlto = true;
    t.Dato(QStringLiteral("qrlFechaEmision"), QRectF(w - 80, 1, 80, 6), TDatoSistema::FechaHora, QStringLiteral("Fecha de Emisión: "),
           FuenteReporte(10), Qt::AlignRight | Qt::AlignVCenter);
    TElemento &titulo = t.Texto(QStringLiteral("QRLabel1"), QRectF(0, 11, w - 80, 7), QStringLiteral("Titulo Impresión"), FuenteReporte(12));
    titulo.bordes = BordeAbajo;
    titulo.ajustarAlto = true;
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

const QFont &FuenteCelda()
{
    static const QFont f = FuenteReporte(8);
    return f;
}
const QFont &FuenteTitulo()
{
    static const QFont f = FuenteReporte(8, true);
    return f;
}

// Room left and right of a cell's text, so neighbouring columns never touch.
constexpr double MargenCelda = 1;

double AnchoDe(const QFont &f, const QString &t) { return MedidaTexto(f, t).width(); }

double PalabraMasAncha(const QFont &f, const QString &t)
{
    double r = 0;
    for (const QString &p : t.split(u' ', Qt::SkipEmptyParts)) r = std::max(r, AnchoDe(f, p));
    return r;
}

// A column of amounts: one the listing sums, or whose first values are
// money, floating numbers or texts that read as a figure with two decimals.
bool EsImporte(const QAbstractItemModel *m, const TColumnaImp &col)
{
    static const QRegularExpression cifra(QStringLiteral("^-?\\d[\\d.,]*[.,]\\d\\d$"));
    if (col.sumar) return true;
    const int filas = std::min(m->rowCount(), FilasParaAlinear);
    for (int f = 0; f < filas; ++f) {
        const QVariant v = m->index(f, col.columna).data(Qt::EditRole);
        if (!v.isValid() || v.isNull()) continue;
        if (v.userType() == qMetaTypeId<Currency>() || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return true;
        return v.typeId() == QMetaType::QString && cifra.match(v.toString().trimmed()).hasMatch();
    }
    return false;
}

// The narrowest a column may print: its heading wraps between words and
// never inside one; a number (right aligned) reads on one line, an amount
// up to the hundreds of millions; a text wraps, so only its widest word of
// the first rows counts (a very long one is split rather than widening its
// column past a third of a page).
double Minimo(const QAbstractItemModel *m, const TColumnaImp &col, int alineacion, bool etiquetaTotales)
{
    const QString titulo = col.titulo.isEmpty() ? m->headerData(col.columna, Qt::Horizontal).toString() : col.titulo;
    double r = PalabraMasAncha(FuenteTitulo(), titulo);
    const bool numero = (alineacion & Qt::AlignRight) != 0;
    const int filas = std::min(m->rowCount(), FilasParaAlinear);
    for (int f = 0; f < filas; ++f) {
        const QVariant v = m->index(f, col.columna).data(Qt::DisplayRole);
        const QString t = col.formato ? col.formato(v) : TQBaseImp::TextoDeValor(v);
        r = std::max(r, numero ? AnchoDe(FuenteCelda(), t) : std::min(PalabraMasAncha(FuenteCelda(), t), 60.0));
    }
    if (EsImporte(m, col)) r = std::max(r, AnchoDe(FuenteCelda(), QStringLiteral("-999.999.999,99")));
    if (col.sumar) r = std::max(r, AnchoDe(FuenteTitulo(), QStringLiteral("-9.999.999.999,99")));
    if (etiquetaTotales) r = std::max(r, AnchoDe(FuenteTitulo(), QStringLiteral("Totales:")));
    return r * 1.04 + 2 * MargenCelda;
}

QList<double> Minimos(const QAbstractItemModel *m, const QList<TColumnaImp> &columnas)
{
    const bool hayTotales = std::any_of(columnas.begin(), columnas.end(), [](const TColumnaImp &c) { return c.sumar || !c.total.isEmpty(); });
    QList<double> r;
    for (int n = 0; n < columnas.size(); ++n) {
        const TColumnaImp &c = columnas[n];
        r << Minimo(m, c, AlineacionDe(m, c), n == 0 && hayTotales && !c.sumar && c.total.isEmpty());
    }
    return r;
}

// The printable width shared by the columns' weights, none under its
// minimum: a column held at its minimum takes that, the rest share what is
// left by weight. When the minimums alone do not fit they are scaled down.
QList<double> Repartir(const QList<TColumnaImp> &columnas, const QList<double> &minimos, double total)
{
    const qsizetype n = columnas.size();
    const double suma = std::accumulate(minimos.begin(), minimos.end(), 0.0);
    QList<double> r(n);
    if (suma >= total) {
        for (qsizetype i = 0; i < n; ++i) r[i] = minimos[i] * total / suma;
        return r;
    }
    QList<bool> fijo(n, false);
    for (bool cambio = true; cambio;) {
        cambio = false;
        double pesos = 0, libre = total;
        for (qsizetype i = 0; i < n; ++i) fijo[i] ? libre -= minimos[i] : pesos += Peso(columnas[i]);
        for (qsizetype i = 0; i < n; ++i) {
            if (fijo[i]) {
                r[i] = minimos[i];
                continue;
            }
            r[i] = Peso(columnas[i]) / pesos * libre;
            if (r[i] < minimos[i]) fijo[i] = cambio = true;
        }
    }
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

QPageLayout::Orientation TQBaseImp::OrientacionPara(const QAbstractItemModel *modelo, const QList<TColumnaImp> &columnas)
{
    auto *m = const_cast<QAbstractItemModel *>(modelo);
    while (m->rowCount() < FilasParaAlinear && m->canFetchMore(QModelIndex())) m->fetchMore(QModelIndex());
    const QList<double> minimos = Minimos(m, columnas);
    TQBaseImp vertical;
    if (std::accumulate(minimos.begin(), minimos.end(), 0.0) > vertical.AnchoUtil()) return QPageLayout::Landscape;
    return OrientacionPara(columnas);
}

void TQBaseImp::ArmarListado(const QAbstractItemModel *modelo, const QList<TColumnaImp> &columnasIn, TBanda &enc, TBanda &det,
                             TBanda &res)
{
    auto *m = const_cast<QAbstractItemModel *>(modelo);
    const QList<TColumnaImp> columnas = columnasIn.isEmpty() ? TodasLasColumnas(m) : columnasIn;
    const auto sumas = LeerFilasDelModelo(m, columnas);
    const QList<double> anchos = Repartir(columnas, Minimos(m, columnas), AnchoUtil());
    bool hayTotales = false;
    double x = 0;
    for (int n = 0; n < columnas.size(); ++n) {
        const TColumnaImp &col = columnas[n];
        const double ancho = anchos[n];
        const int alineacion = AlineacionDe(m, col) | Qt::AlignVCenter;
        // Texts wrap and their row grows; numbers keep one line, in a column
        // made wide enough for them.
        const bool envuelve = !(alineacion & Qt::AlignRight);
        const QString sufijo = QString::number(n + 1);
        const QString titulo = col.titulo.isEmpty() ? m->headerData(col.columna, Qt::Horizontal).toString() : col.titulo;
        const QRectF caja(x + MargenCelda, 0, ancho - 2 * MargenCelda, 0);
        enc.Texto(QStringLiteral("Encabezado") + sufijo, caja.adjusted(0, 0, 0, enc.alto), titulo, FuenteTitulo(), alineacion).ajustarAlto =
            true;
        const int c = col.columna;
        const auto formato = col.formato;
        TElemento &celda = det.Campo(QStringLiteral("Columna") + sufijo, caja.adjusted(0, 0, 0, det.alto),
                                     [m, c, formato](const TFila &f) {
                                         const QVariant v = m->index(f.fila, c).data(Qt::DisplayRole);
                                         return formato ? formato(v) : TextoDeValor(v);
                                     },
                                     FuenteCelda(), alineacion);
        // An amount keeps one line; when even the columns' least widths had
        // to be scaled down to fit the page it prints smaller, whole.
        const bool importe = EsImporte(m, col);
        celda.ajustarAlto = envuelve;
        celda.encoger = importe;
        const QRectF total = caja.adjusted(0, 0, 0, res.alto);
        hayTotales = hayTotales || !col.total.isEmpty() || col.sumar;
        if (!col.total.isEmpty()) res.Texto(QStringLiteral("Total") + sufijo, total, col.total, FuenteTitulo(), alineacion).encoger = true;
        else if (col.sumar)
            res.Campo(QStringLiteral("Total") + sufijo, total, [sumas, n](const TFila &) { return FormatearImporte(sumas->at(n), 2); },
                      FuenteTitulo(), alineacion)
                .encoger = true;
        else if (n == 0) res.Texto(QStringLiteral("TotalesEtiqueta"), total, QStringLiteral("Totales:"), FuenteTitulo(), Qt::AlignLeft | Qt::AlignVCenter);
        else res.Texto(QStringLiteral("Total") + sufijo, total, QString(), FuenteTitulo(), alineacion);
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
    auto r = std::make_unique<TQBaseImp>(OrientacionPara(modelo, columnas));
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

