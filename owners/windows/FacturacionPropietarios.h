#pragma once
// TFFacturacionPropietarios ("Liquidación de honorarios"): the fee invoices
// to owners of a date range (this month when it opens), newest number
// first, with their total, count and average. From here invoices are
// created, shown and deleted (in one transaction, their owner payments
// billable again), the list is printed, and the tax authority's invoicing
// site is opened.
#include "base/CapaVentanas.h"
#include "owners/windows/TiraTotales.h"
#include "widgets/FormBaseInforme.h"

class TFFacturacionPropietarios : public TFFormBaseInforme {
    Q_OBJECT
public:
    explicit TFFacturacionPropietarios(QWidget *parent = nullptr);

    TTiraTotales Totales;
    QAction *ANuevaFacturacion, *AVerDetalle, *AEliminar, *AIrAfip;

    void AProcesarExecute() override;
    void AImprimirExecute() override;
    void ANuevaFacturacionExecute();
    void AVerDetalleExecute();
    void AEliminarExecute();
    void AIrAfipExecute();

protected:
    void AConfigurarInformeExecute() override;
    void qInformeAfterOpen() override;

private:
    int IdFacturaActual() const; // 0 without a current row
};
