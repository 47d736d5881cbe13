#pragma once
// The records of an owner settlement: its period, the rents it settles, its
// invoices and their extra items, its income and expense lines and its
// header. Kept apart from the settlement engine so the units the engine is
// made of can use them without including the engine.
#include "collections/rules/CondicionesComision.h"
#include "base/Currency.h"
#include <QDate>
#include <QString>

// The settled period: the first month and its year, and for a range the last
// month and its year (mesHasta 0: one month).
struct TPeriodoLiquidacion {
    int mes = 0, anio = 0, mesHasta = 0, anioHasta = 0;
    bool EsRango() const { return mesHasta > 0; }
    // Whether a month falls in the period: for a range, its first day lies
    // between the first days of the first and the last month (both
    // included); for one month, month and year are equal.
    bool Contiene(int mes, int anio) const;
};

// A rent to settle: a collected tenant payment or a guaranteed month.
struct TAlquilerLiquidacion : TCondicionesComision { // topeFacturable: the instalment's cap
    int idPagoAlquiler = 0; // the tenant payment; negative: a guaranteed month not yet written
    QString Locatario;      // tenant (50)
    QString Inmueble;       // "( code) type En address" (100)
    Currency monto;         // what the tenant paid less the late interest, plus the credit used
    int idAlquiler = 0;
    QDate fecha, fechaProxVto;
    int idMoneda = 0;
    Currency mora, montoAlquiler;
    int nroPago = 0, nroPagoHasta = 0; // nroPagoHasta 0: one instalment
    int nroMesPagado = 0, anioPagado = 0, nroMesPagadoHasta = 0, anioPagadoHasta = 0;
    int meses = 1;           // instalments covered
    Currency topeCuota;      // cap less the part a partial month does not cover; 0: no cap
    bool aplicaTope = false; // the property's type applies the billable cap
    Currency totalComisionFacturable, totalComision;
    bool esGarantizadoImpago = false;
    QString periodo; // e.g. "Enero de 2024", "Marzo ... Enero de 2024"
    int idFactura = 0; // the invoice that holds it, once generated
    Currency totalGastosEntregadosPagos;
    Currency TotalAFacturar;               // what the rent puts on the invoice (before the cap)
    Currency totalGastosATrasladarATicket; // lines passed to the settlement instead of the invoice
    Currency total;                        // the tenant payment's total
    QString obs, numRecibo;
    Currency montoAlquilerConDesctos, saldoUsadoCtaCte;
    bool efectivizaRescision = false;
};

// One invoice of the settlement (an owner payment once saved).
struct TFacturaLiquidacion {
    int idFactura = 0; // 1, 2, ... within the settlement
    Currency total;          // what the invoice pays (before its extra items)
    Currency honorariosInmo; // billable fees, VAT included
    int idPropietario = 0;
    QDate fecha;
    int mesPagado = 0, anioPagado = 0, mesPagadoHasta = 0, anioPagadoHasta = 0; // Hasta 0: one month
    QString idCondIVA;
    Currency porcIva, ivaHonorarios;
    // Read back from a saved settlement (0 / empty while preparing one).
    int idPago = 0;
    QString numRecibo;
    bool detalleLibre = false;
    QString obs;
};

// An extra item of an invoice: added to it as typed (a reduction is negative).
struct TDeduccionLiquidacion {
    QString descripcion; // 150
    Currency monto;
    int idFactura = 0;
    int idDeduccion = 0;          // unique within the settlement being prepared
    int idConceptoProgramado = 0; // the scheduled owner concept it came from, 0: none
};

struct TComplementoLiquidacion {
    QString descripcion;
    Currency monto;
};

struct TIngresoLiquidacion {
    int idIngresoLiquidacion = 0; // 0: not saved
    QString descripcion;          // 150
    Currency monto;               // for an invoice line: what it generated plus its items
    Currency totalGenerado;       // what the invoice generated
    int idFactura = 0;            // the invoice of a "Factura n" line, 0 on every other line
};

struct TEgresoLiquidacion {
    int idEgresoLiquidacion = 0;
    QString descripcion; // 150
    Currency monto;      // positive; subtracted
};

// The LiquidacionesPropietarios row.
struct TEncabezadoLiquidacion {
    int idLiquidacion = 0; // 0: a new settlement
    int idPropietario = 0;
    QDate fecha;
    QString hora;
    Currency total;
    TPeriodoLiquidacion periodo;
    QString idCondIVA;
    bool depositadoEnBanco = false;
    Currency porcIva;
    int idRecaudadora = -1; // -1: none
};

// The engine is the settlement's header, its invoices and its save; the rents
// (TAlquileresLiquidacion), the income and expense lines with the manual
// detail (TLineasLiquidacion) and the invoices' extra items
// (TDeduccionesLiquidacion) are its parts, whose members callers use on the
// engine itself.
