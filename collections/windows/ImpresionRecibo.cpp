/*
 * Lays out a receipt with the generator and sends the prepared pages to the printer, the preview
 * or a PDF. Printing ends in ImprimirDocumento, which uses the replacement printer if one was set.
 */
#include "collections/windows/ImpresionRecibo.h"
#include "widgets/Impresion.h"
#include "widgets/ImpresionDirecta.h"
#include "widgets/VistaPrevia.h"
#include <algorithm>

namespace ImpresionRecibo {
namespace {
// Starts empty, which stands for the default printer.
TImpresora &Impresora()
{
    static TImpresora impresora;
    return impresora;
}
}

void SetImpresora(TImpresora impresora) { Impresora() = std::move(impresora); }

void ImprimirDocumento(const TDocumentoImp &doc, int veces)
{
    // The default printer gets all the copies in one call; a replacement is called once per copy.
    // Zero copies never call the replacement.
    if (!Impresora()) Impresion::ImprimirEnPredeterminada(QList<TDocumentoImp>(veces, doc));
    else
        for (int i = 0; i < veces; ++i) Impresora()(doc);
}

namespace {
// The same prepared pages, `veces` times.
void ImprimirVeces(TGeneradorRecibo &generador, const TDatosRecibo &datos, const TAlquiler &contrato, int veces)
{
    ImprimirDocumento(generador.Crear(datos, contrato)->Preparar(), veces);
}
}

void Imprimir(TGeneradorRecibo &generador, const TDatosRecibo &datos, const TAlquiler &contrato, bool copias)
{
    ImprimirVeces(generador, datos, contrato, TGeneradorRecibo::CantidadImpresiones(copias));
}

void Imprimir(TGeneradorRecibo &generador, const TDatosRecibo &datos, const TAlquiler &contrato)
{
    // Two extra copies print 3 in all; a negative number counts as 0 and prints 1.
    ImprimirVeces(generador, datos, contrato, 1 + std::max(0, datos.copias));
}

void VistaPrevia(TGeneradorRecibo &generador, const TDatosRecibo &datos, const TAlquiler &contrato, QWidget *padre)
{
    Impresion::VistaPrevia(generador.Crear(datos, contrato)->Preparar(), padre);
}

bool GuardarPdf(TGeneradorRecibo &generador, const TDatosRecibo &datos, const TAlquiler &contrato)
{
    // Asked before laying out, so cancelling costs no work.
    const QString ruta = Impresion::ElegirArchivoPdf(ReciboInquilino::NombrePdf(datos));
    if (ruta.isEmpty()) return false;
    GuardarPDF(generador.Crear(datos, contrato)->Preparar(), ruta);
    return true;
}
}
