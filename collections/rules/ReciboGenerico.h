#pragma once
// The receipts with an "other concepts" list: the generic receipt on A4
// (TFImpresionPagoInqGenerico) and on A5 (TFImpresionPagoInqGenericoA5), and
// the family base the letterhead receipts build on (TReciboConConceptos):
// the two memos (descriptions and amounts), the running sums of the lines,
// the billable-cap total, the balance and the on-account texts.
#include "collections/rules/ReciboInquilino.h"
#include <QStringList>
#include <optional>

class TReciboConConceptos : public TReciboInquilino {
public:
    // ---- Operations every layout of the family has ----
    void SetVencimiento(const QString &texto);
    // An on-account receipt: the row's amount as total, "PAGO A CUENTA", the
    // words with the currency name, the rent balance at the row's date and
    // the payment's balance to today.
    virtual void CargarPagoACuenta(const TPagoACuentaRecibo &fila, const TContextoRecibo &c);
    // A balance > 0: "saldo al" + today and the amount, concept "PAGO A CUENTA".
    virtual void SetSaldo(Currency saldo, const QDate &hoy);
    // The payment's lines into the memos, keeping the two running sums.
    virtual void CargarDetalle(const TLineasPago &lineas, const TContextoRecibo &c);
    virtual void AgregarMora(const QString &texto);
    void SetAlquiler(Currency tope);
    Currency GetTotalNegativos() const { return m_negativos; }
    Currency GetTotalPositivos() const { return m_positivos; }
    virtual void SetTotalPagoACuenta(const TPagoACuentaRecibo &fila, Currency debido, const QString &moneda);
    void SetTotales(const QString &total, const QString &letras, const QString &concepto);

    // The memo lines as printed (description, amount; "" when none).
    const QStringList &Descripciones() const { return m_desc; }
    const QStringList &Montos() const { return m_montos; }

protected:
    // Adds a line to both memos and shows "Otros conceptos:" with its line.
    void AgregarLinea(const QString &descripcion, const QString &monto);
    void VolcarMemos();
    void OcultarSaldos();
    void MostrarSaldoAlquiler(Currency importe);
    // The total the billable-cap path printed.
    virtual void TotalDelTope(Currency) {}
    // The billable-cap total, shared by the builders.
    void AplicarTope(const TContextoRecibo &c, bool restarCredito, bool compararSiempre);
    // The builder's steps after the header and body texts, in the order of
    // the generic receipt: total and balance (or the on-account row), the
    // lines, the interest, the billable cap.
    void ArmarImportes(const TContextoRecibo &c);
    // Fills the label when the layout has it.
    void Poner(const QString &elemento, const QString &texto);
    void Mostrar(const QString &elemento, bool visible);

    QStringList m_desc, m_montos;
    Currency m_negativos, m_positivos;
};

class TFImpresionPagoInqGenerico : public TReciboConConceptos {
public:
    TFImpresionPagoInqGenerico() : TFImpresionPagoInqGenerico(false) {}
    void SetDatosEncabezado(const QString &nombre, const QString &domicilio, const QString &nroRecibo, const QString &condicionIva,
                            const QString &cuit, const QString &localidad, const QDate &fecha, const TCargaLogo &logo);
    void SetDatosCuerpo(const QString &letras, const QString &concepto, const TAlquiler &contrato, const QString &periodo);
    void Armar(const TContextoRecibo &c) override;

protected:
    explicit TFImpresionPagoInqGenerico(bool a5);
    bool m_a5;
};

class TFImpresionPagoInqGenericoA5 : public TFImpresionPagoInqGenerico {
public:
    TFImpresionPagoInqGenericoA5() : TFImpresionPagoInqGenerico(true) {}
};
