/*
 * Takes an owner receipt to paper, to the preview or to a PDF. The three routes build their layout
 * through Armar, so the warning about cut rows comes before any output. Printing then takes its
 * pages from generador.Impresiones, while the preview and the PDF take them from the layout
 * itself.
 */
#include "owners/windows/ImpresionReciboProp.h"
#include "widgets/Impresion.h"
#include "widgets/ImpresionDirecta.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"

namespace ImpresionReciboProp {
namespace {
// One printer function for the whole process, returned by reference so that SetImpresora can
// replace it; while empty, Imprimir uses the default printer.
TImpresora &Impresora()
{
    static TImpresora impresora;
    return impresora;
}

// Builds the layout and tells the user, before anything prints, when its
// rows do not all fit.
std::unique_ptr<TFImpresionPagoPropBase> Armar(TGeneradorReciboProp &generador, const TDatosReciboProp &datos)
{
    auto layout = generador.Crear(datos);
    const QString aviso = AvisoRenglones(*layout);
    if (!aviso.isEmpty()) Mensajes::Advertencia(aviso);
    return layout;
}
}

void SetImpresora(TImpresora impresora) { Impresora() = std::move(impresora); }

QString AvisoRenglones(const TFImpresionPagoPropBase &layout)
{
    // With 12 of 15 rows printed the warning names both numbers; with 15 of 15 the result is
    // empty.
    if (layout.RenglonesImpresos() >= layout.RenglonesTotales()) return {};
    return QStringLiteral("El detalle no entra completo en el recibo: se imprimirán %1 de %2 renglones.")
        .arg(layout.RenglonesImpresos())
        .arg(layout.RenglonesTotales());
}

void Imprimir(TGeneradorReciboProp &generador, const TDatosReciboProp &datos, bool conCopias)
{
    auto layout = Armar(generador, datos);
    const std::vector<TDocumentoImp> trabajo = generador.Impresiones(*layout, conCopias, datos.UnSoloAlquiler());
    if (!Impresora()) Impresion::ImprimirEnPredeterminada(QList<TDocumentoImp>(trabajo.cbegin(), trabajo.cend()));
    else
        for (const TDocumentoImp &doc : trabajo) Impresora()(doc);
}

void VistaPrevia(TGeneradorReciboProp &generador, const TDatosReciboProp &datos, QWidget *padre)
{
    auto layout = Armar(generador, datos);
    Impresion::VistaPrevia(layout->Imprimir(), padre);
}

bool GuardarPdf(TGeneradorReciboProp &generador, const TDatosReciboProp &datos)
{
    // The path is asked first, so cancelling builds no layout and shows no warning.
    const QString ruta = Impresion::ElegirArchivoPdf(ReciboPropietario::NombrePdf(datos));
    if (ruta.isEmpty()) return false;
    auto layout = Armar(generador, datos);
    GuardarPDF(layout->Imprimir(), ruta);
    return true;
}
}
