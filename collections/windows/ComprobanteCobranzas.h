#pragma once
// The generic receipt of a side record (a movement, an advance), opened on
// the data its rules put together. Offered after a save has committed: the
// record stays saved whatever happens to its receipt, and a printing fault
// says so instead of passing for a failed save.
#include "base/CapaVentanas.h"
#include "report/ComprobanteGenerico.h"
#include <QString>
#include <functional>

class QWidget;

namespace ComprobanteCobranzas {
// Opens the generic receipt filled with the data (file name: empty keeps
// the receipt's own).
void Mostrar(QWidget *padre, const TDatosComprobante &datos, const QString &nombreArchivo = {});
// Asks the question and, on yes, shows the receipt of datos().
void Ofrecer(QWidget *padre, const QString &pregunta, const std::function<TDatosComprobante()> &datos,
             const QString &nombreArchivo = {});
}
