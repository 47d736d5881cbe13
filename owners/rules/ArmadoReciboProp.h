#pragma once
// Builds the owner receipt the company prints: the layout chosen by the
// setting idFormatoImpPagoProp (and, for 10 to 12, by whether the payment
// pays out one rent), filled from the value record. One generator serves
// one owner payment window: logos are fetched once and reused by reprints
// and copies. The PDF is the layout that prints, without copy labels.
#include "owners/rules/ImpresionPagoPropBase.h"
#include "report/ComprobanteGenerico.h"
#include <memory>
#include <vector>

namespace ReciboPropietario {
// The empty layout of a setting value (any value without a layout of its
// own gives the generic one, 6).
std::unique_ptr<TFImpresionPagoPropBase> CrearFormatoPagoProp(int idFormato, bool unSoloAlquiler);
// Whether the setting prints a one-rent page that carries its own copies
// (or none): printed once, whatever the number of copies.
bool EsDeUnSoloAlquiler(int idFormato, bool unSoloAlquiler);
// The tenant payments a stored owner payment paid out, oldest first, with
// their lines (the rows a reprint is built from).
std::vector<TAlquilerPagadoProp> AlquileresDelPago(int idPagoProp);
// The record of a stored owner payment of the current company, as it was
// saved, for printing with the receipt letter given: the header's figures
// (the amount paid to the owner is the stored total; the receipt's total is
// that plus the fees), the owner from the register, the rows and the items.
// Raises EZupel for a payment the company does not have.
TDatosReciboProp DatosDelPago(int idPagoProp, const QString &letra);
}

class TGeneradorReciboProp {
public:
    // The layout of the setting value, filled from the record.
    std::unique_ptr<TFImpresionPagoPropBase> Crear(int idFormato, const TDatosReciboProp &datos);
    // The same with the company's setting.
    std::unique_ptr<TFImpresionPagoPropBase> Crear(const TDatosReciboProp &datos);
    // The pages one print action sends to the printer, in order: with
    // copies (and a layout that is not a one-rent page) the original and
    // then CantCopiasReciboProp duplicates; else the receipt once.
    std::vector<TDocumentoImp> Impresiones(TFImpresionPagoPropBase &layout, bool conCopias, bool unSoloAlquiler);

private:
    Logo::TCargados m_logos;
};
