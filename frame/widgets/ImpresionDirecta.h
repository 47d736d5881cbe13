#pragma once
// Printing without asking, as the receipts and the generic receipt do after
// "¿desea imprimirlo?": each document of a job once on the default printer,
// no dialog (the copies of a receipt are further documents of the job).
// On a machine without a printer the job is not lost: the user is told, and
// its first document opens in the preview, from where it can be saved as a
// PDF (copies add nothing on a screen or in a file).
#include "base/CapaVentanas.h"
#include "report/Reporte.h"
#include <QList>

class QWidget;

namespace Impresion {
void ImprimirEnPredeterminada(const QList<TDocumentoImp> &trabajo, QWidget *padre = nullptr);
inline void ImprimirEnPredeterminada(const TDocumentoImp &doc, QWidget *padre = nullptr)
{
    ImprimirEnPredeterminada(QList<TDocumentoImp>{doc}, padre);
}
}
