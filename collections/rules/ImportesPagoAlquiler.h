#pragma once
// TImportesPagoAlquiler: the figures the tenant payment window shows for the
// chosen month: the late interest, the tenant's credit used, the amount paid
// and the total to pay that follows from them and from the engine's lines.
// Each change of a figure recomputes what follows from it. While a payment
// is entered (or a guaranteed month settled) the amount paid follows the
// total; a stored payment being corrected keeps what was received.
#include "collections/rules/CuotaPagoAlquiler.h"
#include <optional>

class TImportesPagoAlquiler : public TCuotaPagoAlquiler {
public:
    Currency TotalAPagar() const { return m_total; }
    Currency SaldoUsadoCtaCte() const { return m_saldoUsado; }
    Currency Mora() const { return m_dm.Encabezado().montoMora; }
    // The amount paid; nothing when the box was emptied.
    std::optional<Currency> Pagado() const;
    bool TienePagosACuenta() const { return m_tienePagosACuenta; }
    // The billable cap of the instalment when the property's type applies one.
    std::optional<Currency> TopeAplicado() const;

    void CambiarMora(Currency mora);
    void BorrarMora();
    void SetPagado(std::optional<Currency> pagado);

    // The tenant's credit for this contract (0 outside AsentarGarantizado or when the
    // mode does not allow it).
    Currency SaldoCtaCteDisponible() const;
    // The credit used: the balance, at most the total; 0 when not used.
    void UsarSaldoCtaCte(Currency saldo, bool usar);

    // A new payment's (or a settled guaranteed month's) interest up to the payment date.
    void CalcularMora();
    void CalcularTotal();

protected:
    using TCuotaPagoAlquiler::TCuotaPagoAlquiler;

    Currency m_total, m_saldoUsado;
    bool m_pagadoVacio = false;
    bool m_tienePagosACuenta = false;
};
