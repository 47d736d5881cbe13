#pragma once
// A printout read back as a person reads it: the laid-out document written
// to PDF and its text taken out by poppler (pdftotext), and the checks the
// tables of long amounts share across subsystems:
// - an amount prints whole and apart (every digit there, no figure run
//   into its neighbour, nothing elided);
// - the amount in words prints whole, to its closing filler;
// - the printed lines add up to the printed total;
// - on the laid-out items themselves: no amount or words wider (or, wrapped,
//   taller) than its box, and no text drawn over them.
// For window tests (the PDF writer is in the widgets layer); poppler-utils
// must be installed: a missing tool fails the test saying so.
#include "base/Currency.h"
#include "report/Reporte.h"
#include "widgets/Impresion.h"
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// Runs a poppler tool; its standard output, or a failure that says what is missing.
inline QString Poppler(const QString &programa, const QStringList &args)
{
    const QString ruta = QStringLiteral("/usr/bin/") + programa;
    if (!QFileInfo::exists(ruta)) {
        QTest::qFail(qPrintable(ruta + QStringLiteral(" no está instalado (paquete poppler-utils).")), __FILE__, __LINE__);
        return {};
    }
    QProcess p;
    p.start(ruta, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        QTest::qFail(qPrintable(programa + QStringLiteral(" falló: ") + QString::fromUtf8(p.readAllStandardError())), __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF as poppler extracts it (pages end in a form feed).
inline QString TextoDePdf(const QString &pdf) { return Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}); }
inline QString InfoDePdf(const QString &pdf) { return Poppler(QStringLiteral("pdfinfo"), {pdf}); }

namespace ImpresoEnPdf {

// The amounts the long-amount tables print, from three figures to nine.
struct TImporteLargo {
    const char *nombre;  // the table's row name
    const char *valor;   // as Currency::Parse reads it
    const char *texto;   // as a receipt prints it
    Currency Importe() const { return Currency::Parse(QString::fromLatin1(valor)); }
};
inline QList<TImporteLargo> ImportesLargos()
{
    return {{"999,99", "999.99", "999,99"},
            {"100.000,00", "100000", "100.000,00"},
            {"1.777.777,77", "1777777.77", "1.777.777,77"},
            {"12.345.678,90", "12345678.90", "12.345.678,90"},
            {"999.999.999,99", "999999999.99", "999.999.999,99"}};
}

// What pdftotext reads of a document: in reading order (words and wrapped
// lines kept together) and as laid out on the page (one printed line per
// text line).
struct TLeido {
    QString texto, disposicion;
};
inline TLeido Leer(const TDocumentoImp &doc, const QString &ruta)
{
    GuardarPDF(doc, ruta);
    return {TextoDePdf(ruta), Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                                      ruta, QStringLiteral("-")})};
}

// Every figure of a text: a run of digits, points and commas, with a
// leading minus sign, and without the point or comma that closes a sentence.
inline QStringList Cifras(const QString &texto)
{
    static const QRegularExpression cifra(QStringLiteral("-?\\d[\\d.,]*"));
    QStringList r;
    for (auto it = cifra.globalMatch(texto); it.hasNext();) {
        QString c = it.next().captured();
        if (c.endsWith(u'.') || c.endsWith(u',')) c.chop(1);
        r << c;
    }
    return r;
}

// A figure with a decimal comma that is not one amount ("100,0012.345.678,90",
// a coefficient run into a total) is two figures printed with nothing
// between them. Empty when every figure stands apart.
inline QString CifrasPegadas(const QString &texto)
{
    static const QRegularExpression sola(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*(,\\d{1,4})?$"));
    QStringList pegadas;
    for (const QString &c : Cifras(texto))
        if (c.contains(u',') && !sola.match(c).hasMatch()) pegadas << c;
    return pegadas.isEmpty() ? QString() : QStringLiteral("Cifras pegadas: ") + pegadas.join(QStringLiteral(" | "));
}

// Empty when the amount prints as one whole figure (its sign aside) at
// least once; otherwise what was read instead.
inline QString FaltaImporte(const QString &texto, const QString &importe)
{
    for (QString c : Cifras(texto)) {
        if (c.startsWith(u'-')) c.remove(0, 1);
        if (c == importe) return {};
    }
    return QStringLiteral("No se lee entero el importe %1 en:\n%2").arg(importe, texto);
}

// Empty when the words print whole, wherever they wrap: compared without
// their blanks and line breaks.
inline QString FaltanPalabras(const QString &texto, const QString &palabras)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    QString t = texto, p = palabras;
    t.remove(blancos);
    p.remove(blancos);
    if (t.contains(p)) return {};
    return QStringLiteral("No se leen enteras las palabras «%1» en:\n%2").arg(palabras, texto);
}

// The text poppler reads inside an item's box on its page (1 mm around
// it): what a person reads there, whatever runs beside it on the line.
inline QString TextoEnRecuadro(const QString &pdf, int pagina, const QRectF &rectMm)
{
    constexpr double PuntosPorMm = 72 / 25.4;
    const QRectF r = rectMm.adjusted(-1, -1, 1, 1);
    const auto N = [](double v) { return QString::number(qRound(v * PuntosPorMm)); };
    return Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(pagina + 1), QStringLiteral("-l"), QString::number(pagina + 1),
                                                 QStringLiteral("-x"), N(r.x()), QStringLiteral("-y"), N(r.y()), QStringLiteral("-W"), N(r.width()),
                                                 QStringLiteral("-H"), N(r.height()), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                 QStringLiteral("-")});
}

// "12.345.678,90" (or "-1.500,00") as money.
inline Currency ImporteDeTexto(QString texto)
{
    texto.remove(u'.');
    texto.replace(u',', u'.');
    return Currency::Parse(texto.trimmed());
}
inline Currency Suma(const QStringList &importes)
{
    Currency s;
    for (const QString &i : importes) s += ImporteDeTexto(i);
    return s;
}

// Every figure with a decimal comma the laid-out document prints, once each.
inline QStringList ImportesImpresos(const TDocumentoImp &doc)
{
    QStringList r;
    for (int p = 0; p < doc.CantidadPaginas(); ++p)
        for (const QString &t : doc.Textos(p))
            for (QString c : Cifras(t)) {
                if (c.startsWith(u'-')) c.remove(0, 1);
                if (c.contains(u',') && !r.contains(c)) r << c;
            }
    return r;
}

// The laid-out items: every text that carries a figure with a decimal
// comma, and every item named in `enteros` (the words), must fit its box
// (one line: its width; wrapped: its height too) and have no other text
// drawn over it. Empty when all do; otherwise one line per fault.
inline QString ItemsDesbordados(const TDocumentoImp &doc, const QStringList &enteros = {})
{
    static const QRegularExpression importe(QStringLiteral("\\d,\\d\\d"));
    constexpr double Tolerancia = 0.05; // mm
    QStringList fallas;
    for (int p = 0; p < doc.CantidadPaginas(); ++p) {
        QList<TItemImp> textos;
        for (const TItemImp &i : doc.Pagina(p).items)
            if (i.tipo == TItemImp::TTipo::Texto) textos << i;
        QList<QRectF> areas;
        QList<bool> vigilados;
        for (const TItemImp &i : textos) {
            areas << AreaDeTexto(doc.fuentes.at(i.fuente), i.rect, i.alineacion, i.texto);
            vigilados << (importe.match(i.texto).hasMatch() || enteros.contains(i.nombre));
        }
        for (int a = 0; a < textos.size(); ++a) {
            const TItemImp &i = textos[a];
            if (vigilados[a]) {
                const bool varias = i.alineacion & Qt::TextWordWrap;
                if (areas[a].width() > i.rect.width() + Tolerancia || (varias && areas[a].height() > i.rect.height() + Tolerancia))
                    fallas << QStringLiteral("página %1: «%2» (%3) no cabe en su recuadro").arg(p + 1).arg(i.texto, i.nombre);
            }
            for (int b = a + 1; b < textos.size(); ++b) {
                if (!vigilados[a] && !vigilados[b]) continue;
                const QRectF x = areas[a].intersected(areas[b]);
                if (x.width() > 0.3 && x.height() > 0.5)
                    fallas << QStringLiteral("página %1: «%2» (%3) y «%4» (%5) se imprimen encimados")
                                  .arg(p + 1)
                                  .arg(i.texto, i.nombre, textos[b].texto, textos[b].nombre);
            }
        }
    }
    return fallas.join(u'\n');
}

// The whole check of one printout: written to `ruta` and read back, no two
// figures run together, every figure the layout prints (and each of
// `importes`) read whole, the items named in `enteros` (the amount in
// words) read whole inside their own boxes, and every item inside its box
// with nothing drawn over it. Empty when all hold; else what failed, one
// fault a line.
inline QString Revisar(const TDocumentoImp &doc, const QString &ruta, const QStringList &importes, const QStringList &enteros = {})
{
    const TLeido leido = Leer(doc, ruta);
    QStringList fallas;
    for (const QString &t : {leido.texto, leido.disposicion}) {
        fallas << CifrasPegadas(t);
        for (const QString &i : importes + ImportesImpresos(doc)) fallas << FaltaImporte(t, i);
    }
    for (int p = 0; p < doc.CantidadPaginas(); ++p)
        for (const QString &n : enteros)
            for (const TItemImp &i : doc.Items(p, n))
                if (i.tipo == TItemImp::TTipo::Texto) fallas << FaltanPalabras(TextoEnRecuadro(ruta, p, i.rect), i.texto);
    fallas << ItemsDesbordados(doc, enteros);
    fallas.removeAll(QString());
    fallas.removeDuplicates();
    return fallas.join(u'\n');
}
}
