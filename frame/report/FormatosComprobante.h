#pragma once
// The four layouts of the generic receipt (company setting idFormatoImpGenerica).
#include "report/ComprobanteGenerico.h"

// 1: A4, framed: "Comprobante", the company's logo, name and phones, the
// recipient, the amount in words, the concept, the total, a details box and
// the signature line.
class TFImpresionFormatoGenerico : public TFormatoComprobante {
public:
    TFImpresionFormatoGenerico();
    void Cargar(const TDatosComprobante &datos, const TLogo &logo) override;
};

// 2: a pre-printed form, two stubs on one A4 page: only the data print.
class TFImpresionGenericaFG : public TFormatoComprobante {
public:
    TFImpresionGenericaFG();
    void Cargar(const TDatosComprobante &datos, const TLogo &logo) override;
};

// 4: a pre-printed form on a half-A4 page, its top and left margins from the
// settings MargenTopImpInq and MargenleftImpInq: only the data print.
class TFImpresionGenericaFD : public TFormatoComprobante {
public:
    TFImpresionGenericaFD();
    void Cargar(const TDatosComprobante &datos, const TLogo &logo) override;
};

// 5: A4 with an original (top half) and a duplicate (bottom half) separated
// by a cut line; each half with the issuer's heading, "X", "RECIBO", the
// receipt number, the recipient, the amount in words, the concept, the total
// and the signature. Element names end in 1 (original) or 2 (duplicate).
class TFImpresionFormatoGenericoDoble : public TFormatoComprobante {
public:
    static constexpr double AltoMitad = 138.5; // mm between the margins
    TFImpresionFormatoGenericoDoble();
    void Cargar(const TDatosComprobante &datos, const TLogo &logo) override;

private:
    void ArmarMitad(TBanda &b, int n, double y);
    void Encabezado(int n, const TEmisor &e, const QImage &logo);
};
