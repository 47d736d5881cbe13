/*
 * Paints prepared pages on a PDF writer or a printer through one shared page loop; the two outputs
 * differ mainly in how they open the next page. Saving goes from the file question to a write that
 * is committed at the end, and printing sets up the device from the document's layout before the
 * painter begins. A cancelled dialog comes back as false or an empty path, while a failure is
 * raised and can be turned into an error box by the wrapper that runs a window's work.
 */
#include "widgets/Impresion.h"
#include "base/Error.h"
#include "widgets/Mensajes.h"
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include "base/Funciones.h"
#include <QSaveFile>
#include <QStandardPaths>

namespace {
constexpr int ResolucionPdf = 1200;

// Paints the pages from..hasta (0-based, both included) on a device already begun.
void DibujarPaginas(QPainter &p, const TDocumentoImp &doc, int desde, int hasta, const std::function<bool()> &nuevaPagina)
{
    // Device dots per millimetre, an inch being 25.4 mm: at 1200 dpi, k is about 47.24.
    const double k = p.device()->logicalDpiX() / 25.4;
    for (int i = desde; i <= hasta; ++i) {
        // The painter's begin already opened the first page, so a new one is asked for just
        // between pages: three pages make two calls.
        if (i > desde && !nuevaPagina()) throw EZupel(QStringLiteral("No se pudo agregar una página al documento."));
        DibujarPagina(p, doc, i, k);
    }
}
}

void GuardarPDF(const TDocumentoImp &doc, const QString &ruta)
{
    const QString nativa = QDir::toNativeSeparators(ruta);
    // Written aside and put in place whole, so a failure leaves no cut PDF
    // and keeps the file that was there.
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        throw EZupel(QStringLiteral("No se pudo crear el archivo «%1»: %2").arg(nativa, archivo.errorString()));
    {
        // The block ends before the commit so that painter and writer are gone and have nothing
        // left to write. The painter is declared after the writer and so is destroyed first, also
        // when an exception leaves the block.
        QPdfWriter pdf(&archivo);
        pdf.setResolution(ResolucionPdf);
        pdf.setPageLayout(doc.Diseno());
        pdf.setTitle(doc.titulo);
        pdf.setCreator(QStringLiteral("Halvorin"));
        QPainter p;
        if (!p.begin(&pdf)) throw EZupel(QStringLiteral("No se pudo crear el archivo «%1».").arg(nativa));
        DibujarPaginas(p, doc, 0, doc.CantidadPaginas() - 1, [&] { return pdf.newPage(); });
        if (!p.end()) throw EZupel(QStringLiteral("No se pudo terminar de escribir el archivo «%1».").arg(nativa));
    }
    if (!archivo.commit())
        throw EZupel(QStringLiteral("No se pudo escribir el archivo «%1»: %2").arg(nativa, archivo.errorString()));
}

void GuardarPDF(const TReporte &reporte, const QString &ruta) { GuardarPDF(reporte.Preparar(), ruta); }

QString Impresion::ConExtensionPdf(const QString &nombre)
{
    return nombre.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? nombre : nombre + QStringLiteral(".pdf");
}

QString Impresion::CarpetaDocumentos()
{
    const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return (!d.isEmpty() && QDir(d).exists()) ? d : QDir::homePath();
}

QString Impresion::ElegirArchivoPdf(const QString &nombrePropuesto)
{
    const QString inicial = QDir(CarpetaDocumentos()).filePath(ConExtensionPdf(NombreDeArchivoLimpio(nombrePropuesto)));
    const QString elegido = Mensajes::GuardarComo(QStringLiteral("Guardar como PDF"), inicial, QStringLiteral("PDF (*.pdf)"),
                                                  QStringLiteral("pdf")).trimmed();
    // The extension is checked again here because the user may have typed another name.
    return elegido.isEmpty() ? QString() : ConExtensionPdf(elegido);
}

bool Impresion::GuardarComoPdf(const TDocumentoImp &doc)
{
    const QString ruta = ElegirArchivoPdf(doc.nombreArchivo.isEmpty() ? doc.titulo : doc.nombreArchivo);
    if (ruta.isEmpty()) return false;
    GuardarPDF(doc, ruta);
    return true;
}

void Impresion::Imprimir(const TDocumentoImp &doc, QPrinter &impresora)
{
    impresora.setFullPage(true);
    impresora.setPageLayout(doc.Diseno());
    impresora.setDocName(doc.titulo);
    const int n = doc.CantidadPaginas();
    int desde = 0, hasta = n - 1;
    // The printer counts pages from 1 and the loop from 0. With 5 pages, a range of 2 to 9 gives
    // desde 1 and hasta 4; a range of 4 to 2 gives 3 and 3, the fourth page alone. A last page of
    // 0 means up to the end.
    if (impresora.printRange() == QPrinter::PageRange && impresora.fromPage() > 0) {
        desde = std::clamp(impresora.fromPage() - 1, 0, n - 1);
        hasta = std::clamp(impresora.toPage() > 0 ? impresora.toPage() - 1 : n - 1, desde, n - 1);
    }
    QPainter p;
    if (!p.begin(&impresora)) throw EZupel(QStringLiteral("No se pudo iniciar la impresión."));
    DibujarPaginas(p, doc, desde, hasta, [&] { return impresora.newPage(); });
    if (!p.end()) throw EZupel(QStringLiteral("No se pudo completar la impresión."));
}

bool Impresion::ImprimirConDialogo(const TDocumentoImp &doc, QWidget *padre)
{
    QPrinter impresora(QPrinter::HighResolution);
    // Set before the dialog so that it opens with the document's paper; Imprimir sets it again
    // afterwards.
    impresora.setPageLayout(doc.Diseno());
    QPrintDialog dialogo(&impresora, padre);
    dialogo.setMinMax(1, doc.CantidadPaginas());
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialogo.exec() != QDialog::Accepted) return false;
    Imprimir(doc, impresora);
    return true;
}

// True means that `trabajo` raised nothing, not that something was printed: a cancel inside it
// returns normally and also gives true.
bool Impresion::ConAvisoDeError(const std::function<void()> &trabajo)
{
    try {
        trabajo();
        return true;
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
    } catch (const std::exception &e) {
        Mensajes::Error(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
