#pragma once
// Builds the tenant receipt the company prints: the layout chosen by the
// setting idFormatoImpPagoInq (2 to 12; any other value gives layout 6),
// filled from the value record and the contract. One generator serves one
// payment window: logos are fetched once and reused by reprints and copies.
// The PDF is the same layout the printer gets.
#include "collections/rules/ReciboInquilino.h"
#include "report/ComprobanteGenerico.h"
#include <memory>

namespace ReciboInquilino {
// The empty layout of a setting value.
std::unique_ptr<TReciboInquilino> CrearLayout(int idFormato);
// The layout number a setting value prints (6 for any value outside 2..12).
int FormatoEfectivo(int idFormato);
}

class TGeneradorRecibo {
public:
    // The layout of the setting value, built from the payment and the contract.
    std::unique_ptr<TReciboInquilino> Crear(int idFormato, const TDatosRecibo &datos, const TAlquiler &contrato);
    // The same with the company's setting.
    std::unique_ptr<TReciboInquilino> Crear(const TDatosRecibo &datos, const TAlquiler &contrato);
    // How many receipts one print gives: 1, plus the company's extra copies
    // (CantCopiasReciboInq, nothing for 0 or less) when copias is set.
    static int CantidadImpresiones(bool copias);

private:
    Logo::TCargados m_logos;
};
