#pragma once
// The single-copy owner receipts: layout 1 (TFImpresionPagoPropFA), the
// settlement statement on pre-printed paper; layout 2 (TFImpresionPagoPropFB),
// the owner's receipt for the amount paid out; layout 3
// (TFImpresionPagoPropFC), the agency's fee receipt on pre-printed paper with
// the VAT boxes; layout 6 (TFImpresionPagoPropGenerico), the same fee
// receipt on plain paper with the letterhead and logo, also the layout of any
// setting value without one of its own. Copies print the same page again.
#include "owners/rules/ImpresionPagoPropBase.h"

// Layouts 3, 4 and 6: the fee receipt listing the rents and items (layout 4,
// TFImpresionPagoPropFD, is the pre-printed form with the fee in words).
class TReciboPropHonorarios : public TFImpresionPagoPropBase {
public:
    int Formato() const override { return m_formato; }
    void Armar(const TContextoReciboProp &c) override;
    void CargarAlquileres(const TContextoReciboProp &c);
    void CargarDetalleLibre(const QString &texto, Currency total);
    void SetMontoEnLetras(const QString &texto);
    void SetTotales(const QString &total, const QString &honorarios, const QString &pagado, const QString &totalPie);
    void MarcarCondicionIva(const QString &codigo);
    const std::vector<TFilaReciboProp> &Filas() const { return m_filas; }

protected:
    explicit TReciboPropHonorarios(int formato);
    int m_formato;
    bool m_facturaElectronica = false;
    std::vector<TFilaReciboProp> m_filas;
};

class TFImpresionPagoPropFC : public TReciboPropHonorarios {
public:
    TFImpresionPagoPropFC() : TReciboPropHonorarios(3) {}
};
class TFImpresionPagoPropFD : public TReciboPropHonorarios {
public:
    TFImpresionPagoPropFD() : TReciboPropHonorarios(4) {}
};
class TFImpresionPagoPropGenerico : public TReciboPropHonorarios {
public:
    TFImpresionPagoPropGenerico() : TReciboPropHonorarios(6) {}
};

// Layout 1: one band per tenant payment with its lines beneath.
class TFImpresionPagoPropFA : public TFImpresionPagoPropBase {
public:
    TFImpresionPagoPropFA();
    int Formato() const override { return 1; }
    void Armar(const TContextoReciboProp &c) override;

private:
    struct TRenglon {
        Currency total;
        QString inmueble, inquilino;
        TLineasPago lineas;
    };
    std::vector<TRenglon> m_renglones;
};

// Layout 2: the owner's receipt for what was paid out.
class TFImpresionPagoPropFB : public TFImpresionPagoPropBase {
public:
    TFImpresionPagoPropFB();
    int Formato() const override { return 2; }
    void Armar(const TContextoReciboProp &c) override;
};
