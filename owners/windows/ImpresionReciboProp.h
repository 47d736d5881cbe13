#pragma once
// Where an owner receipt goes: the default printer (no dialog), the preview
// window, or a PDF file the user names. The owner payment window calls these
// with its value record; the layout is the one the company setting chooses,
// on paper, in the preview and in the PDF alike. A one-rent layout whose
// rows do not all fit says so before printing or showing.
#include "base/CapaVentanas.h"
#include "owners/rules/ArmadoReciboProp.h"
#include <functional>

class QWidget;

namespace ImpresionReciboProp {
// What printing one page set does; the default printer unless replaced (tests).
using TImpresora = std::function<void(const TDocumentoImp &)>;
void SetImpresora(TImpresora impresora);
// Prints the receipt: with copies the original and the company's duplicates
// (CantCopiasReciboProp), else once. A failure raises EZupel.
void Imprimir(TGeneradorReciboProp &generador, const TDatosReciboProp &datos, bool conCopias);
// The modal preview (prints nothing, shows no copy label).
void VistaPrevia(TGeneradorReciboProp &generador, const TDatosReciboProp &datos, QWidget *padre = nullptr);
// Asks where, proposing "ReciboPropietario_<Mes>_<año>.pdf", and writes the
// layout that prints there, without copy labels. False when cancelled.
bool GuardarPdf(TGeneradorReciboProp &generador, const TDatosReciboProp &datos);
// The warning a layout that cuts rows gives (empty when everything fits).
QString AvisoRenglones(const TFImpresionPagoPropBase &layout);
}
