#pragma once
// TFReservasDeVenta: the company's sale reservations, pending ones by
// default. Adds, changes, shows and deletes them, and makes a pending one
// into a sale.
#include "base/CapaVentanas.h"
#include "sales_cash/rules/Dialogos.h"
#include "widgets/FormBaseABM.h"

class QCheckBox;

class TFReservasDeVenta : public TFFormBaseABM {
    Q_OBJECT
public:
    explicit TFReservasDeVenta(QWidget *parent = nullptr);

    QCheckBox *CBSoloPendientes;
    QAction *AVerDetalle, *AEfectivizar;

    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AEliminarExecute() override;
    // The printed listing of the rows as they stand, in preview.
    void AImprimirExecute() override;
    void AProcesarExecute() override;
    void AVerDetalleExecute();
    void AEfectivizarExecute();
    void AplicarReglaPopup();

protected:
    void AConfigurarABMExecute() override;

private:
    int IdActual() const;
    bool EfectivizadaActual() const;
    QString CompradorActual() const;
    bool AbrirReserva(TModoReservaDeVentaABM modo, int idReserva);
};
