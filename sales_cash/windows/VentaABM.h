#pragma once
// TFVentaABM: a sale, new (also drawn up from a reservation), changed or
// shown: the property, the buyer, the seller's spouse, the
// auctioneer and the notary, the negotiation, the instalments and the deed
// terms. Its rules unit checks and saves.
#include "base/CapaVentanas.h"
#include "sales_cash/rules/VentaABM.h"
#include "sales_cash/windows/ReservaDeVentaABM.h"

class TFVentaABM : public TFEditorVentaBase {
    Q_OBJECT
public:
    explicit TFVentaABM(QWidget *parent = nullptr);
    // Raises EZupel when the sale or the reservation is not found, or the
    // reservation was already made into a sale.
    void Inicializar(TModoVentaABM modo, int idVenta, int idReserva = 0);
    int IdVenta() const { return m_datos.idVenta; }
    VentaABM::TDatosVenta Datos() const;

    TCampoPersona *Conyuge;
    QSpinBox *SEEscrituraDesde, *SEEscrituraHasta;
    TZupelFloatEdit *FEMulta;
    TZupelMemo *MObsVenta;

    void AAceptarExecute() override;

private:
    bool EsAlta() const override { return m_modo == TModoVentaABM::Alta; }
    bool EsDetalle() const override { return m_modo == TModoVentaABM::Detalle; }
    TModoVentaABM m_modo = TModoVentaABM::Alta;
    VentaABM::TDatosVenta m_datos;
};
