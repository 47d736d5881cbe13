#pragma once
// Where prepared pages go: a PDF file, a printer, or the preview window; and
// the save-as-PDF question every print window shares. Printing with no
// dialog is ImpresionDirecta's.
#include "base/CapaVentanas.h"
#include "report/Reporte.h"
#include <functional>

class QPrinter;
class QWidget;

// Writes the pages as a PDF document of the layout's page size (A4 unless
// the layout says otherwise), text kept as text with its fonts embedded.
// Raises EZupel when the file cannot be written.
void GuardarPDF(const TDocumentoImp &doc, const QString &ruta);
void GuardarPDF(const TReporte &reporte, const QString &ruta);

namespace Impresion {
// The name with ".pdf" appended, unless it already ends in ".pdf" (any case).
QString ConExtensionPdf(const QString &nombre);
// The user's documents folder, where the save dialog starts (the home
// folder when there is none).
QString CarpetaDocumentos();
// Asks, through the message service, where to save a PDF, proposing
// `nombrePropuesto` in the documents folder. The chosen path with its
// ".pdf", or empty when the user cancelled.
QString ElegirArchivoPdf(const QString &nombrePropuesto);
// Asks where and writes the document there. False when the user cancelled;
// raises EZupel when the file cannot be written.
bool GuardarComoPdf(const TDocumentoImp &doc);

// Draws every page (or the printer's page range) on a printer already set up.
void Imprimir(const TDocumentoImp &doc, QPrinter &impresora);
// The print dialog (printer, pages, copies), then the printing. False when
// the user cancelled.
bool ImprimirConDialogo(const TDocumentoImp &doc, QWidget *padre);
// Runs `trabajo`; a failure (printer, file, layout) is shown in the error
// box and gives false, so the calling window stays as it was.
bool ConAvisoDeError(const std::function<void()> &trabajo);
}
