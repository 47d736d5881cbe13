#include "collections/windows/ImpresionRecibo.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"

namespace ImpresionRecibo {
namespace {
TImpresora &Impresora()
{
    static TImpresora impresora;
    return impresora;
}
}

void SetImpresora(TImpresora impresora) { Impresora() = std::move(impresora); }

void Imprimir(TGeneradorRecibo &generador, const TDatosRecibo &datos, const TAlquiler &contrato, bool copias)
{
    const TDocumentoImp doc = generador.Crear(datos, contrato)->Preparar();
    const int veces = TGeneradorRecibo::CantidadImpresiones(copias);
    for (int i = 0; i < veces; ++i) {
        if (Impresora()) Impresora()(doc);
        else Impresion::ImprimirEnPredeterminada(doc);
    }
}

void VistaPrevia(TGeneradorRecibo &generador, const TDatosRecibo &datos, const TAlquiler &contrato, QWidget *padre)
{
    Impresion::VistaPrevia(generador.Crear(datos, contrato)->Preparar(), padre);
}

bool GuardarPdf(TGeneradorRecibo &generador, const TDatosRecibo &datos, const TAlquiler &contrato)
{
    const QString ruta = Impresion::ElegirArchivoPdf(ReciboInquilino::NombrePdf(datos));
    if (ruta.isEmpty()) return false;
    GuardarPDF(generador.Crear(datos, contrato)->Preparar(), ruta);
    return true;
}
}
