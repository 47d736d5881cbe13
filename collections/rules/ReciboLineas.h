#pragma once
// Letterhead receipts printed as a list of lines (concept and amount):
// layout 7 (TFImpresionPagoInqFF), an invoice-style A4 receipt, and layout 8
// (TFImpresionPagoInqFG), two stubs side by side (office and tenant) with up
// to six lines each. The letterhead is the company's own data.
#include "collections/rules/ReciboInquilino.h"
#include <vector>

class TFImpresionPagoInqFF : public TReciboInquilino {
public:
    struct TFila {
        int codigo = 0;        // 0 rent, 1 above the cap, 30/40/50 on account, 70 interest, 80/90 balance; else the line
        bool esLineaDePago = false;
        QString detalle;
        Currency importe;
    };
    TFImpresionPagoInqFF();
    void Armar(const TContextoRecibo &c) override;
    void AgregarLinea(const QString &detalle, int codigo, Currency importe, bool esLineaDePago = false);
    void BorrarLineas(int codigo);
    const std::vector<TFila> &Filas() const { return m_filas; }

private:
    void Ordenar();
    std::vector<TFila> m_filas;
};

class TFImpresionPagoInqFG : public TReciboInquilino {
public:
    struct TConcepto {
        QString concepto;
        Currency importe;
    };
    static constexpr int FilasPorTalon = 6;
    static constexpr double Talon = 99.0; // the tenant's stub starts this far right
    TFImpresionPagoInqFG();
    void Armar(const TContextoRecibo &c) override;
    void AgregarConcepto(const QString &concepto, Currency importe) { m_conceptos.push_back({concepto, importe}); }
    Currency GetTotalLineas() const;
    const std::vector<TConcepto> &Conceptos() const { return m_conceptos; }

private:
    void Dibujar();
    std::vector<TConcepto> m_conceptos;
    // What both stubs print.
    QString m_empresa, m_lineaEmpresa, m_inquilino, m_propietario, m_totalHeader, m_mesActual, m_nroPago, m_vto, m_pagare,
        m_totalAlquiler, m_nroCarpeta;
    bool m_verTotalHeader = true, m_verTotales = true;
};
