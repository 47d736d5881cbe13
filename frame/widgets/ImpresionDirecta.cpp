/*
 * Sends each document to the default printer as a print job of its own, or opens the first one in
 * the preview when there is no printer. An error raised by one document ends the loop, so the ones
 * after it are not printed.
 */
#include "widgets/ImpresionDirecta.h"
#include "widgets/Impresion.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"
#include <QPrinter>
#include <QPrinterInfo>

void Impresion::ImprimirEnPredeterminada(const QList<TDocumentoImp> &trabajo, QWidget *padre)
{
    if (trabajo.isEmpty()) return;
    if (QPrinterInfo::defaultPrinter().isNull()) {
        Mensajes::Informacion(QStringLiteral("No hay ninguna impresora instalada. Se abre la vista previa: desde allí puede "
                                             "guardarlo como PDF, o imprimirlo cuando instale una impresora."));
        VistaPrevia(trabajo.first(), padre);
        return;
    }
    for (const TDocumentoImp &doc : trabajo) {
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setCopyCount(1);
        Imprimir(doc, impresora);
    }
}
