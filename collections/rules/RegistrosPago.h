#pragma once
// The records of a tenant payment that travel between the payment engine,
// its concern units, the batch generator and the owner side: the header
// being entered, a generated instalment and a guaranteed month. Kept apart
// from the engine so the units the engine is made of can use them without
// including the engine.
#include "collections/rules/CondicionesComision.h"
#include "collections/rules/CuotasDelAlquiler.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "base/Currency.h"
#include <QDate>
#include <QString>

// The PagosAlquilerEnc row being entered or changed.
struct TEncabezadoPago : TCondicionesComision {
    enum class TEstado { Ninguno, Nuevo, Editando };
    TEstado estado = TEstado::Ninguno;
    int idPago = 0; // 0 until the insert returns it
    int idAlquiler = 0;
    QDate fecha, fechaProxVto;
    QString hora;
    int nroPago = 0, nroPagoHasta = 0; // nroPagoHasta 0: one instalment
    int nroMesPagado = 0, anioPagado = 0, nroMesPagadoHasta = 0, anioPagadoHasta = 0;
    Currency montoAlquiler, montoAlquilerConDesctos, montoAlquilerCobrado, montoMora, total, aCuenta, saldoUsadoCtaCte;
    int idMoneda = 0;
    QString obs;
    bool pagado = true;
    bool depositadoEnBanco = false;
    QString numRecibo; // null: no number
    TModoPagoAlquilerABM modoAuditoria = TModoPagoAlquilerABM::Alta;
};

// A row of the batch generator: one paid instalment of a contract.
struct TPagoGenerado : TCondicionesComision {
    int idAlquiler = 0;
    QDate fecha, fechaProxVto;
    int nroPago = 0, nroMesPagado = 0, anioPagado = 0;
    QString nombreMes, moneda, obs;
    Currency montoAlquiler, montoAjuste, totalGF, totalGastosContrato, total, montoAlquilerConDesctos;
    Currency descuentoDias, descuentoDiasAjuste, incrementoDiasAjuste;
    int idMoneda = 0;
    Currency aCuenta;
    int diasAntes = 0; // days before the start day, named by the lines and observations
};

// What the owner side needs of a guaranteed month (one value, no number taken).
struct TPagoGarantizado : TCondicionesComision {
    int idAlquiler = 0;
    QDate fecha, fechaProxVto;
    int nroPago = 0, nroMesPagado = 0, anioPagado = 0, nroPagoHasta = 0, nroMesPagadoHasta = 0, anioPagadoHasta = 0;
    Currency total, monto, montoMora, mora;
    QString numRecibo;
    Currency montoAlquiler;
    int idMoneda = 0;
    QString Locatario, inmueble;
    Currency totalGastosEntregadosPagos, TotalAFacturar, montoAlquilerConDesctos, saldoUsadoCtaCte;
    bool efectivizaRescision = false;
    TLineasPago lineas;
    TCuotasPago Cuotas() const
    {
        return {nroPago, nroPagoHasta, nroMesPagado, anioPagado, nroMesPagadoHasta, anioPagadoHasta};
    }
};
