/*
 * Chooses a receipt layout, fills it and says how many copies to print. Crear turns the setting
 * into a layout object, gives it a file name and then lets it draw itself from a context of
 * payment, contract, date, currency and logo source. The logos are kept in the generator, so
 * reusing one generator reuses them.
 */
#include "collections/rules/ArmadoRecibo.h"
#include "collections/rules/ReciboFormulario.h"
#include "collections/rules/ReciboGenerico.h"
#include "collections/rules/ReciboLineas.h"
#include "collections/rules/ReciboMembrete.h"
#include "report/ComprobanteGenerico.h"
#include "session/Globales.h"

namespace ReciboInquilino {
// 2 and 12 are kept, while 1, 13 or a negative number become 6.
int FormatoEfectivo(int idFormato) { return idFormato >= 2 && idFormato <= 12 ? idFormato : 6; }

std::unique_ptr<TReciboInquilino> CrearLayout(int idFormato)
{
    switch (FormatoEfectivo(idFormato)) {
    case 2: return std::make_unique<TFImpresionPagoInqFB>();
    case 3: return std::make_unique<TFImpresionPagoInqFC>();
    case 4: return std::make_unique<TFImpresionPagoInqFD>();
    case 5: return std::make_unique<TFImpresionPagoInqFE>();
    case 7: return std::make_unique<TFImpresionPagoInqFF>();
    case 8: return std::make_unique<TFImpresionPagoInqFG>();
    case 9: return std::make_unique<TFImpresionPagoInqGenericoA5>();
    case 10: return std::make_unique<TFImpresionPagoInqGenericoDoble>();
    case 11: return std::make_unique<TFImpresionPagoInqDobleFA>();
    case 12: return std::make_unique<TFImpresionPagoInqGenerico2>();
    // Reached only by 6, since FormatoEfectivo has already replaced the numbers outside 2 to 12.
    default: return std::make_unique<TFImpresionPagoInqGenerico>();
    }
}
}

std::unique_ptr<TReciboInquilino> TGeneradorRecibo::Crear(int idFormato, const TDatosRecibo &datos, const TAlquiler &contrato)
{
    auto r = ReciboInquilino::CrearLayout(idFormato);
    // The logo function captures this generator, so it must not be called once the generator is
    // gone.
    const TContextoRecibo c{datos, contrato, ReciboInquilino::Hoy(datos), ReciboInquilino::MonedaDelRecibo(datos, contrato),
                            [this](const QString &ruta, const QString &url) { return m_logos.Obtener(ruta, url); }};
    r->nombreArchivo = ReciboInquilino::NombrePdf(datos);
    r->Armar(c);
    return r;
}

std::unique_ptr<TReciboInquilino> TGeneradorRecibo::Crear(const TDatosRecibo &datos, const TAlquiler &contrato)
{
    return Crear(ParametrosEmpresa.idFormatoImpPagoInq, datos, contrato);
}

int TGeneradorRecibo::CantidadImpresiones(bool copias)
{
    // With a setting of 2, copias gives 3; with -1 it gives 1, because max stops a negative
    // setting from lowering the count.
    return 1 + (copias ? std::max(0, ParametrosEmpresa.CantCopiasReciboInq) : 0);
}
