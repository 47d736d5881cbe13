#pragma once
// TComprobantesDelPago: the vouchers the tenant must bring (bills of the
// fixed expenses that ask for one), kept in memory with their state until
// the payment's save writes them. The payment engine inherits it.
//
// It sees the contract and the connection only through the accessors below,
// which the engine implements (its own GetAlquiler and Db).
#include "base/Currency.h"
#include "db/FilasEnCache.h"
#include <QSqlDatabase>
#include <memory>

class TAlquiler;

class TComprobantesDelPago {
public:
    TFilasEnCache &Comprobantes() { return *m_comp; }
    // Vouchers: the month's voucher-asking fixed expenses, then the ones not
    // delivered of the contract's latest payment, newest first.
    void AgregarComprobantes(int mes, int anio);
    void AgregarComprobante(int mes, Currency monto, const QString &descripcion, int anio);
    void SetComprobanteEntregado(int fila, bool entregado);
    void EliminarComprobante(int fila);

protected:
    TComprobantesDelPago();
    ~TComprobantesDelPago();
    virtual const TAlquiler &GetAlquiler() const = 0;
    virtual QSqlDatabase Db() const = 0;

private:
    std::unique_ptr<TFilasEnCache> m_comp;
};
