#pragma once
// Receipts printed onto forms the agency buys pre-printed: only the values
// are printed, each at the place the form leaves for it, so the font is
// metric-compatible with the one the forms are designed for and the whole
// content moves with the company's top and left margins (how an agency
// aligns the print with its paper). Layout 2 (TFImpresionPagoInqFB) and
// layout 3 (TFImpresionPagoInqFC) print the amount received; layouts 4
// (TFImpresionPagoInqFD) and 5 (TFImpresionPagoInqFE) are the generic
// receipt's operations on their forms.
#include "collections/rules/ReciboGenerico.h"
#include <QStringList>

class TFImpresionPagoInqFB : public TReciboInquilino {
public:
    TFImpresionPagoInqFB();
    void SetTextoDetalle(const QString &periodo, const QString &direccion, const QString &observaciones);
    void CargarLineas(const TLineasPago &lineas);
    void AgregarPunitorios(Currency montoMora);
    void Armar(const TContextoRecibo &c) override;
    const QStringList &Detalle() const { return m_detalle; }

private:
    QStringList m_detalle;
};

class TFImpresionPagoInqFC : public TReciboInquilino {
public:
    TFImpresionPagoInqFC();
    // One "X" in the box of the tenant's VAT code (none for other codes).
    void MarcarCondicionIva(const QString &codigo);
    void Armar(const TContextoRecibo &c) override;
    Currency GetTotalNegativos() const { return m_negativos; }

private:
    Currency m_negativos;
};

class TFImpresionPagoInqFD : public TReciboConConceptos {
public:
    TFImpresionPagoInqFD();
    void Armar(const TContextoRecibo &c) override;
    void CargarPagoACuenta(const TPagoACuentaRecibo &fila, const TContextoRecibo &c) override;
    // A balance > 0: "CLIENTE CON DEUDA" and the concept "PAGO A CUENTA"; no amount.
    void SetSaldo(Currency saldo, const QDate &hoy) override;
    void SetTotalPagoACuenta(const TPagoACuentaRecibo &fila, Currency debido, const QString &moneda) override;
};

class TFImpresionPagoInqFE : public TReciboConConceptos {
public:
    TFImpresionPagoInqFE();
    void Armar(const TContextoRecibo &c) override;
    void CargarDetalle(const TLineasPago &lineas, const TContextoRecibo &c) override;
    // The next free slot, captioned "Mora"; after the fourth, appended to the others.
    void AgregarMora(const QString &texto) override;
    void CargarPagoACuenta(const TPagoACuentaRecibo &fila, const TContextoRecibo &c) override;
    static constexpr int Casilleros = 4;

private:
    void AgregarOtro(const QString &texto);
    int m_casilleros = 0;
    QString m_otros;
};
