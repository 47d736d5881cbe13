#pragma once
// TContratoDelPago: what a tenant payment writes on its contract, always in
// the caller's transaction: the contract's end (inactive, the property
// available, its description and owner kept for history), the tenant's
// credit used as a debit of the tenant's current account, and the
// contract's due day and first interest day. The payment engine inherits
// it; a guaranteed month calls the same through the engine.
//
// It sees the contract only through GetAlquiler, which the engine
// implements.
#include "base/Currency.h"
#include <QDate>
#include <QSqlDatabase>

class TAlquiler;

class TContratoDelPago {
public:
    // The tenant's credit used by payment idPago, as a debit of the tenant's
    // current account for the contract, in the caller's transaction.
    static void DebitarSaldoUsado(const TAlquiler &alquiler, int idPago, const QDate &fecha, Currency monto, const QSqlDatabase &db);
    void DesactivarContrato(const QSqlDatabase &db);
    void GuardarDatosHistoricos(const QSqlDatabase &db);
    // The contract's due day and first interest day (the contract's rules, in
    // the caller's transaction).
    void GuardarDiaVto(int dia);
    void GuardarDiaInicialCalculoMora(int dia);

protected:
    TContratoDelPago() = default;
    ~TContratoDelPago() = default;
    virtual const TAlquiler &GetAlquiler() const = 0;
};
