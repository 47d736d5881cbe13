#pragma once
// A printout checked as laid out and as read back from its PDF: every text
// prints whole inside its own place (the PDF's words that fall in an item's
// rectangle are that item's text, no more and no less), no text is wider or
// taller than its place, no two texts share a place, and an amount reads as
// one word. Used by the printing tests with long amounts and long texts.
#include "ApoyoInformes.h"
#include "report/Reporte.h"
#include "widgets/Impresion.h"
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace ImpresoLeido {

struct TPalabra {
    int pagina = 0;
    QRectF caja; // mm from the page's corner
    QString texto;
};

// The words of a PDF with their boxes (pdftotext -bbox).
inline QList<TPalabra> Palabras(const QString &pdf)
{
    const QString xml = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                              QStringLiteral("-")});
    constexpr double MmPorPunto = 25.4 / 72;
    QList<TPalabra> r;
    QXmlStreamReader x(xml);
    int pagina = -1;
    while (!x.atEnd()) {
        if (!x.readNextStartElement()) continue;
        if (x.name() == QLatin1String("page")) ++pagina;
        if (x.name() != QLatin1String("word")) continue;
        const auto v = [&](const char *n) { return x.attributes().value(QLatin1String(n)).toDouble() * MmPorPunto; };
        const QRectF caja(QPointF(v("xMin"), v("yMin")), QPointF(v("xMax"), v("yMax")));
        r << TPalabra{pagina, caja, x.readElementText().normalized(QString::NormalizationForm_KC)};
    }
    return r;
}

inline QString SinEspacios(const QString &t)
{
    QString r;
    for (QChar c : t)
        if (!c.isSpace()) r += c;
    return r;
}

inline QList<TItemImp> Textos(const TDocumentoImp &doc, int pagina)
{
    QList<TItemImp> r;
    for (const TItemImp &i : doc.Pagina(pagina).items)
        if (i.tipo == TItemImp::TTipo::Texto && !i.texto.trimmed().isEmpty()) r << i;
    return r;
}

// Where an item's text lands inside its place, by its alignment.
inline QRectF Tinta(const TItemImp &i, const QSizeF &medida)
{
    const double w = std::min(medida.width(), i.rect.width()), h = std::min(medida.height(), i.rect.height());
    double x = i.rect.left(), y = i.rect.top();
    if (i.alineacion & Qt::AlignRight) x = i.rect.right() - w;
    else if (i.alineacion & Qt::AlignHCenter) x = i.rect.center().x() - w / 2;
    if (i.alineacion & Qt::AlignBottom) y = i.rect.bottom() - h;
    else if (i.alineacion & Qt::AlignVCenter) y = i.rect.center().y() - h / 2;
    return QRectF(x, y, w, h);
}

// What is wrong with a laid-out document and the words of the PDF written
// from it, one line per fault; empty when every text prints whole and apart.
inline QStringList Faltas(const TDocumentoImp &doc, const QList<TPalabra> &palabras)
{
    QStringList faltas;
    constexpr double Holgura = 0.05;
    for (int p = 0; p < doc.CantidadPaginas(); ++p) {
        const QList<TItemImp> items = Textos(doc, p);
        QList<QRectF> tintas;
        for (const TItemImp &i : items)
            tintas << Tinta(i, MedidaTexto(doc.fuentes.at(i.fuente), i.texto, (i.alineacion & Qt::TextWordWrap) ? i.rect.width() : 0));
        for (int a = 0; a < items.size(); ++a) {
            const TItemImp &i = items[a];
            const QFont &f = doc.fuentes.at(i.fuente);
            const bool envuelve = i.alineacion & Qt::TextWordWrap;
            const QSizeF medida = MedidaTexto(f, i.texto, envuelve ? i.rect.width() : 0);
            // Two texts side by side keep a clear gap between them.
            for (int b = a + 1; b < items.size(); ++b) {
                const QRectF &x = tintas[a], &y = tintas[b];
                const bool mismaLinea = std::min(x.bottom(), y.bottom()) - std::max(x.top(), y.top()) > 0.2;
                if (mismaLinea && std::max(y.left() - x.right(), x.left() - y.right()) < 1.5)
                    faltas << QStringLiteral("p%1 «%2» y «%3» van pegados").arg(p + 1).arg(i.texto, items[b].texto);
            }
            if (medida.width() > i.rect.width() + Holgura || (envuelve && medida.height() > i.rect.height() + Holgura))
                faltas << QStringLiteral("p%1 «%2» no entra en su lugar (%3 x %4 mm para %5 x %6 mm)")
                              .arg(p + 1).arg(i.texto).arg(medida.width(), 0, 'f', 1).arg(medida.height(), 0, 'f', 1)
                              .arg(i.rect.width(), 0, 'f', 1).arg(i.rect.height(), 0, 'f', 1);
            for (int b = a + 1; b < items.size(); ++b) {
                const QRectF comun = i.rect.intersected(items[b].rect);
                if (comun.width() > Holgura && comun.height() > Holgura)
                    faltas << QStringLiteral("p%1 «%2» y «%3» se pisan").arg(p + 1).arg(i.texto, items[b].texto);
            }
            // The PDF's words whose middle falls in the item's place, in reading order.
            QList<TPalabra> dentro;
            for (const TPalabra &w : palabras)
                if (w.pagina == p && i.rect.adjusted(-0.3, -0.3, 0.3, 0.3).contains(w.caja.center())) dentro << w;
            std::stable_sort(dentro.begin(), dentro.end(), [](const TPalabra &x, const TPalabra &y) {
                if (std::abs(x.caja.center().y() - y.caja.center().y()) > x.caja.height() / 2) return x.caja.top() < y.caja.top();
                return x.caja.left() < y.caja.left();
            });
            QString leido;
            for (const TPalabra &w : std::as_const(dentro)) leido += w.texto;
            if (leido != SinEspacios(i.texto).normalized(QString::NormalizationForm_KC))
                faltas << QStringLiteral("p%1 «%2» se lee «%3» en el PDF").arg(p + 1).arg(i.texto, leido);
        }
    }
    return faltas;
}

// Writes a laid-out document to a PDF and reads its words back; `faltas`
// gets what Faltas finds in them.
inline QList<TPalabra> LeerPdf(const TDocumentoImp &doc, QStringList &faltas)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("impreso.pdf"));
    GuardarPDF(doc, pdf);
    QList<TPalabra> r = Palabras(pdf);
    faltas = Faltas(doc, r);
    return r;
}

// Whether a value prints whole as (part of) one text of the document.
inline bool Impreso(const TDocumentoImp &doc, const QString &valor)
{
    for (int p = 0; p < doc.CantidadPaginas(); ++p)
        for (const TItemImp &i : Textos(doc, p))
            if (i.texto.simplified().contains(valor.simplified())) return true;
    return false;
}

// Whether an amount reads in the PDF as one word of its own.
inline bool ImporteEnPdf(const QList<TPalabra> &palabras, const QString &importe)
{
    for (const TPalabra &w : palabras)
        if (w.texto == importe) return true;
    return false;
}
}
