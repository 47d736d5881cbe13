#pragma once
// The tenant receipt: the base of every layout (TFImpresionPagoInqBase, also
// the base of the quote layouts), and what every layout's builder shares:
// the period and concept texts, the currency named on the receipt, the part
// of a billable cap a partial month leaves uncovered, and the context a
// layout is built from (the value record, the contract, the date balances
// are taken at, and where logos come from).
//
// Layouts are filled from values only; they read the database for what the
// payment does not carry (balances, messages, vouchers, collecting entity)
// and never write to it.
#include "collections/rules/DatosRecibo.h"
#include "report/FuenteFormulario.h"
#include "report/Reporte.h"
#include <QImage>
#include <functional>

class TAlquiler;

class TFImpresionPagoInqBase : public TReporte {
public:
    // 169 x 200 mm, margins 10 mm, the top and left ones from the company
    // settings MargenTopImpInq and MargenleftImpInq; the title band QRBand1
    // (70.6 mm) with the tenant labels and the footer band QRBand3 (101.6
    // mm) with the total.
    TFImpresionPagoInqBase();

    void SetEncabezado(const QString &nombre, const QString &domicilio, const QString &nroRecibo, const QString &condicionIva,
                       const QString &cuit, const QString &localidad, const QDate &fecha);
    void SetTotal(Currency monto);
    void SetTotalTexto(const QString &texto);
    void SetTextoEtiqueta(const QString &texto, const QString &etiqueta);

protected:
    // A layout draws its own bands: it drops the base's and keeps the margins.
    void QuitarBandas() { m_bandas.clear(); }
    // The top and left margins from the company settings (millimetres).
    void AplicarMargenes();
};

// Where a layout's logo comes from: a local file and, failing it, a web
// address (empty: the file only). The builder passes one that remembers what
// it fetched, so reprints and copies do not fetch again.
using TCargaLogo = std::function<QImage(const QString &ruta, const QString &url)>;

struct TContextoRecibo {
    const TDatosRecibo &datos;
    const TAlquiler &contrato;
    QDate hoy;            // balances are taken at this date
    QString moneda;       // the currency named on the receipt
    TCargaLogo logo;
};

// A layout that knows how to fill itself from a payment (its builder).
class TReciboInquilino : public TFImpresionPagoInqBase {
public:
    virtual void Armar(const TContextoRecibo &c) = 0;
};

namespace ReciboInquilino {
// A caption (named nombre + "Rotulo") and, beside it, the value label
// `nombre` on one line that ends in "…" when the value does not fit.
TElemento &RotuloYValor(TBanda &b, const QString &nombre, const QString &rotulo, double xRotulo, double xValor, double y,
                        double anchoValor, double alto, const QFont &fuenteRotulo, const QFont &fuenteValor);
// The consumers' guidance notice of the letterhead receipts (tenant and
// owner ones), wrapped in its box; hidden until the company asks for it.
TElemento &OrientacionConsumidor(TBanda &b, const QRectF &rect);
// The instalment text ("5", or "11 ... 14") and the period text ("Marzo de
// 2024", "Noviembre ... Febrero de 2014 ... 2015").
void GetTextoPeriodo(const TDatosRecibo &d, QString &nroTexto, QString &periodo);
// "SALDO ALQUILER" when the payment used current-account credit, else "ALQUILER".
QString GetConceptoRecibo(const TDatosRecibo &d);
// The payment's currency name: the record's; else, for a new payment, the
// contract's, for a stored one its own currency's.
QString MonedaDelRecibo(const TDatosRecibo &d, const TAlquiler &contrato);
// The part of the instalment's billable cap a partial month leaves uncovered.
Currency GetProporcionalTope(int nroPago, int mes, const TAlquiler &contrato, int anio);
// Whether the contract's property type applies the billable cap.
bool AplicaTope(const TAlquiler &contrato);
// The payment's lines: the record's, or the stored ones when it carries none.
TLineasPago Lineas(const TDatosRecibo &d);
// The lines a receipt prints and adds up. Under the billable cap, which the
// receipt prints in place of the rent, the rent's proportional ("F") lines
// give way, where the first of them stood, to the one line the total takes
// off: the part of the cap the month leaves uncovered, in cents, negative
// (none when the month is whole). Without the cap, the lines as they are.
TLineasPago LineasConTope(const TLineasPago &lineas, const TDatosRecibo &d, const TAlquiler &contrato);
// The date balances are taken at: the record's, else today.
QDate Hoy(const TDatosRecibo &d);
// "saldo al " + date.
QString TextoSaldoAl(const QDate &hoy);
// The payment's balance with interest to `hoy` (0 without a stored payment).
Currency SaldoConMora(int idPago, const QDate &hoy);
// The proposed PDF name: "ReciboInquilino_" + month name + "_" + year.
QString NombrePdf(const TDatosRecibo &d);
}
