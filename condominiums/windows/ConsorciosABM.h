#pragma once
// TFConsorciosABM: the company's condominiums. Adds, changes, shows and
// deletes them, and opens a condominium's expenses and its new settlement.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseABM.h"

class TEtiquetaEnlace;

class TFConsorciosABM : public TFFormBaseABM {
    Q_OBJECT
public:
    explicit TFConsorciosABM(QWidget *parent = nullptr);

    QAction *AVerDetalles, *AEgresos, *ANuevaLiquidacion;
    TEtiquetaEnlace *LAyuda;

    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AEliminarExecute() override;
    void AVerDetallesExecute();
    void AEgresosExecute();
    void ANuevaLiquidacionExecute();

protected:
    void AConfigurarABMExecute() override;
    bool EnterEnGrillaModifica() const override { return false; }

private:
    int IdActual() const;
    void AplicarReglaPopup();
};
