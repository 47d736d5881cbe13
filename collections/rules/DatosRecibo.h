#pragma once
// What a tenant receipt is built from, as plain values: the payment window
// fills one TDatosRecibo from what it shows (and from its payment engine)
// and hands it, with the contract, to the receipt layouts. Nothing here
// refers to a window, so every layout can be built and checked without one.
// Fields are only ever added, never renamed or removed.
#include "base/Currency.h"
#include "collections/rules/FuncionesCobranzas.h"
#include <QDate>
#include <QString>
#include <optional>

// The tenant block printed at the top of a receipt.
struct TEncabezadoImpresion {
    QString Nombre;       // the tenant's name as the payment window shows it
    QString Domicilio;    // the tenant's address
    QString Localidad;    // the tenant's locality name
    QString Provincia;    // the tenant's province name
    QString Cuit;         // the tenant's tax id
    QString Reservado;    // always empty
    QString CondicionIva; // empty from the window; the layouts print the tenant's VAT condition
};

// One row of PagosACuentaDePagoAlquiler, when the receipt is for a payment
// on account of an earlier payment.
struct TPagoACuentaRecibo {
    int idDetalle = 0;
    int idPagoAlquiler = 0;
    QDate fecha;
    QString hora;
    Currency saldoAlaFecha, moraAlaFecha, aCuenta, saldoUnificado;
    QString nroRecibo;            // null: no number
    bool depositadoEnBanco = false;
};

struct TDatosRecibo {
    // ---- From the window ----
    QDate fecha;                  // the payment's date
    QString nroRecibo;            // "0001-00000123"; null or empty: no number
    int mes = 0, anio = 0;        // the month (1..12) and year paid
    bool esRango = false;         // a range of months is paid
    int mesHasta = 0, anioHasta = 0;
    int nroPago = 0, nroPagoHasta = 0; // instalment, and the last one of a range
    QString textoAlquiler;        // the rent as the window shows it
    Currency totalAPagar;         // the payment's total
    QString textoTotal;           // the total as the window shows it
    QString monedaTotal;          // the currency caption beside the total
    QString observaciones;        // the observations memo
    bool imprimirObservaciones = false; // "Imprimir observaciones"
    QString letraRecibo = QStringLiteral("X"); // "X", "A", "B" or "C"
    Currency saldoUsadoCtaCte;    // current-account credit used by this payment
    TModoPagoAlquilerABM modo = TModoPagoAlquilerABM::Detalle; // the window's mode
    QString moneda;               // the payment's currency name (the engine's GetMonedaPago)
    TEncabezadoImpresion encabezado;

    // ---- The payment's stored header ----
    int idPago = 0;
    Currency aCuenta;             // amount paid (received)
    Currency montoMora;           // late fee, 0 when none
    Currency total;
    int idMoneda = 0;
    bool depositadoEnBanco = false;
    QString obs;

    // ---- The payment's lines, in the order they are stored ----
    TLineasPago lineas;

    // ---- A payment on account: the row it prints (none: the payment itself) ----
    std::optional<TPagoACuentaRecibo> pagoACuenta;

    // ---- Printing ----
    int copias = 0;               // extra copies after the first (0: one receipt); the window puts the company's CantCopiasReciboInq here after a save
    QDate hoy;                    // the date balances are taken at; null: the current date
};
