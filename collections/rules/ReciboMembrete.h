#pragma once
// The letterhead receipts: the company's (or the contract's collecting
// entity's) letterhead, a receipt letter, the contract's dates, the receipt
// messages, the delivered vouchers and the observation. Layout 12 prints one
// receipt in the upper half of an A4 sheet; layouts 10 and 11 print the same
// receipt twice, "** ORIGINAL **" above and "** DUPLICADO **" below the cut
// line: the half is filled once and then drawn again 138 mm lower, so both
// halves always say the same.
#include "collections/rules/ReciboGenerico.h"

struct TEmisor;

class TReciboMembrete : public TReciboConConceptos {
public:
    void Armar(const TContextoRecibo &c) override;

    void SetTotalRecibo(Currency monto);
    void SetLetraRecibo(const QString &letra);
    void AgregarObservacion(const QString &texto);
    void AgregarMensajes(int idInquilino, int idTipoInmueble);
    void AgregarComprobantes(int idPago);
    // The payment-form block: cash = commission % of the instalment's rent
    // (the billable cap when it applies), deposit = the receipt's total - cash.
    void SetImportesFormaDePago(const TAlquiler &contrato, int nroPago, bool conTope);
    void SetFormaDePago(bool depositadoEnBanco);
    void CargarPagoACuenta(const TPagoACuentaRecibo &fila, const TContextoRecibo &c) override;

    // Top of the lower copy (mm into the band).
    static constexpr double Desplazamiento = 138.0;

protected:
    explicit TReciboMembrete(int formato);
    void TotalDelTope(Currency monto) override { m_totalRecibo = monto; }
    void CargarEmisor(const TEmisor &e, const TCargaLogo &logo, bool conLegajo);
    void CopiarDuplicado();

    int m_formato;
    Currency m_totalRecibo;
};

class TFImpresionPagoInqGenerico2 : public TReciboMembrete {
public:
    TFImpresionPagoInqGenerico2() : TReciboMembrete(12) {}
};
class TFImpresionPagoInqGenericoDoble : public TReciboMembrete {
public:
    TFImpresionPagoInqGenericoDoble() : TReciboMembrete(10) {}
};
class TFImpresionPagoInqDobleFA : public TReciboMembrete {
public:
    TFImpresionPagoInqDobleFA() : TReciboMembrete(11) {}
};
