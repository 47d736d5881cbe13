#pragma once
// TImportesDelAlquiler: the contract's rules for the amounts of one month,
// with nothing of the payment being entered: its last month and next due
// day, the rent after the month's proportional parts (first month, price
// adjustment, contract end, rescission), the adjustment difference and the
// late interest. The payment engine inherits it; the batch generator builds
// on it.
//
// It sees the contract only through GetAlquiler, which the engine
// implements.
#include "base/Currency.h"
#include <QDate>

class TAlquiler;

class TImportesDelAlquiler {
public:
    bool EsUltimoMesDelContrato(int mes, int anio) const;
    // The contract's due day in the month after `fecha`'s (the month's last
    // day when it lacks it).
    QDate CalcularProximoVencimiento(const QDate &fecha) const;
    Currency CalcularAlquilerConDescuentos(int nroPago, int mes, const QDate &fecha, int anio) const;
    static int GetDiasProporcionales(bool incluirDia, const QDate &fecha);
    Currency CalcularDiferenciaAjuste(int nroPago, bool conGastos, Currency monto, const QDate &fecha) const;
    // Late interest of a new payment of instalment `nroPago` paid on
    // `fecha`, on the rent the month charges (`ultimoMes`: the contract's end
    // month, charged up to the end).
    Currency CalcularMoraDelPago(int nroPago, const QDate &fecha, Currency creditoUsado, bool ultimoMes = false) const;
    Currency CalcularMoraDeSaldo(Currency saldo, const QDate &vencimiento, const QDate &fecha) const;

protected:
    TImportesDelAlquiler() = default;
    ~TImportesDelAlquiler() = default;
    virtual const TAlquiler &GetAlquiler() const = 0;
};
