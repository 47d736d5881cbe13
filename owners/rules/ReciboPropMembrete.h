#pragma once
// Owner receipts on an agency's own stationery: layout 5
// (TFImpresionPagoPropFE), a pre-printed form of fixed boxes for the first
// rent; layout 7 (TFImpresionPagoPropFF), an A4 "Recibo" with the agency's
// letterhead, a row per rent, line and item and an "Administración del mes"
// row; layout 8 (TFImpresionPagoPropFG), the "Liquidación Alquileres" twice
// on a legal page. Layout 4 is the fee receipt of ReciboPropSimple.h.
//
// The letterhead texts of layouts 5, 7 and 8 are the agency's layout texts
// (TTextosDeFormato): a key without a row prints the agency's own data.
#include "owners/rules/ImpresionPagoPropBase.h"

class TFImpresionPagoPropFE : public TFImpresionPagoPropBase {
public:
    TFImpresionPagoPropFE();
    int Formato() const override { return 5; }
    void Armar(const TContextoReciboProp &c) override;
};

class TFImpresionPagoPropFF : public TFImpresionPagoPropBase {
public:
    TFImpresionPagoPropFF();
    int Formato() const override { return 7; }
    void Armar(const TContextoReciboProp &c) override;
    const std::vector<TFilaReciboProp> &Filas() const { return m_filas; }

private:
    std::vector<TFilaReciboProp> m_filas;
};

class TFImpresionPagoPropFG : public TFImpresionPagoPropBase {
public:
    static constexpr int Renglones = 5;
    static constexpr double Copia = 178.6; // the second copy starts this far below the first
    TFImpresionPagoPropFG();
    int Formato() const override { return 8; }
    void Armar(const TContextoReciboProp &c) override;

private:
    void Poner2(const QString &nombre, const QString &texto);
};
