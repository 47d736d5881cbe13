#pragma once
// Where a tenant receipt goes: the default printer (no dialog), the preview
// window, or a PDF file the user names (proposed in the documents folder).
// The payment window calls these with its value record and its contract;
// the layout is always the one the company setting chooses, on paper, in the
// preview and in the PDF alike.
#include "base/CapaVentanas.h"
#include "collections/rules/ArmadoRecibo.h"
#include <functional>

class QWidget;

namespace ImpresionRecibo {
// What printing one copy does; the default printer unless replaced (tests).
using TImpresora = std::function<void(const TDocumentoImp &)>;
void SetImpresora(TImpresora impresora);
// Prints a laid-out document `veces` times on the printer above (the quote
// layouts print through here too).
void ImprimirDocumento(const TDocumentoImp &doc, int veces);
// Prints the receipt once, and again the company's extra copies when copias is set.
void Imprimir(TGeneradorRecibo &generador, const TDatosRecibo &datos, const TAlquiler &contrato, bool copias);
// Prints the receipt once and then the record's extra copies (datos.copias).
void Imprimir(TGeneradorRecibo &generador, const TDatosRecibo &datos, const TAlquiler &contrato);
// The modal preview (prints nothing by itself).
void VistaPrevia(TGeneradorRecibo &generador, const TDatosRecibo &datos, const TAlquiler &contrato, QWidget *padre = nullptr);
// Asks where, proposing "ReciboInquilino_<Mes>_<año>.pdf" in the documents
// folder, and writes the PDF there. False when the user cancelled (nothing
// is written); raises EZupel when the file cannot be written.
bool GuardarPdf(TGeneradorRecibo &generador, const TDatosRecibo &datos, const TAlquiler &contrato);
}
