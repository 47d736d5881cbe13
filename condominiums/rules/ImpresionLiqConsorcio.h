#pragma once
// The printouts of a posted settlement, on the banded report layer (A4
// portrait; preview, printer and PDF from the same pages), each with the
// company's name, phones and e-mail at the foot of every page:
// - TFImpresionLiqConsorcioStandard: the summary by unit;
// - TFImpresionLiqConsDetallesStandard: the expenses settled and the
//   condominium's statement of account for the expense period;
// - TFImpresionRecibosPropConsorcioStd: one payment coupon per unit, an
//   original and a duplicate half, with the concepts and the coupon length
//   the options choose.
#include "condominiums/rules/EgresosConsorciosABM.h"
#include "condominiums/rules/LiquidacionConsorcioABM.h"
#include "report/Reporte.h"

namespace ImpresionLiqConsorcio {
// What the printouts read: the settlement, the coefficient's decimals and
// the income of its expense period.
struct TDatos {
    LiquidacionConsorcioABM::TLiquidacion liq;
    int decimales = 2;
    Currency ingresos;
};
// EZupel when the settlement is not one of the company's.
TDatos Leer(int idLiquidacion);
// The income of a period: the payments of the condominium's unit charges
// dated in it plus the current-account credits tied to the condominium.
Currency Ingresos(int idConsorcio, const QDate &desde, const QDate &hasta);

// The class totals of the lines (coefficient, comunes ... total).
LiquidacionConsorcioABM::TLinea Totales(const LiquidacionConsorcioABM::TLiquidacion &l);
// The four classes of the expenses taken, excluded ones too.
using TTotalesEgresos = EgresosConsorciosABM::TTotales;
TTotalesEgresos TotalesEgresos(const LiquidacionConsorcioABM::TLiquidacion &l);
// The statement's result: income less the expenses but the fund, plus the
// balance the settlement carried.
Currency ResultadoEstado(const TDatos &d);

struct TOpcionesCupon {
    bool comunes = true, extras = true, fondo = true, otros = true, deudas = true, mora = true, total = true, vencimientos = true;
    int largoCm = 0; // 8 to 20 for custom coupons; 0: as long as the lines need
};
inline constexpr int LargoMinimoCm = 8;
inline constexpr int LargoMaximoCm = 20;

// A coupon's due-date lines for a line total: "Luego del " + the date and the
// total with that due date's interest, one rounding half to even; a rate not
// above 0 gives no line, the second only when the settlement applies it.
struct TLineaVencimiento {
    QString texto;
    Currency importe;
};
QList<TLineaVencimiento> LineasVencimiento(const LiquidacionConsorcioABM::TLiquidacion &l, Currency total);
}

class TFImpresionLiqConsorcioStandard : public TReporte {
public:
    explicit TFImpresionLiqConsorcioStandard(const ImpresionLiqConsorcio::TDatos &d);

private:
    ImpresionLiqConsorcio::TDatos m_d;
};

class TFImpresionLiqConsDetallesStandard : public TReporte {
public:
    explicit TFImpresionLiqConsDetallesStandard(const ImpresionLiqConsorcio::TDatos &d);

private:
    ImpresionLiqConsorcio::TDatos m_d;
};

class TFImpresionRecibosPropConsorcioStd : public TReporte {
public:
    TFImpresionRecibosPropConsorcioStd(const ImpresionLiqConsorcio::TDatos &d, const ImpresionLiqConsorcio::TOpcionesCupon &o = {});

private:
    ImpresionLiqConsorcio::TDatos m_d;
};
