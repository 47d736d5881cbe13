#pragma once
// TFVentas: the company's sales with what they total, what was paid and what
// they still owe. Opens the payment follow-up and the deed, cancels,
// re-enables and deletes sales.
#include "base/CapaVentanas.h"
#include "clients/rules/FiltrosInmuebles.h"
#include "sales_cash/rules/VentaABM.h"
#include "widgets/FormBaseABM.h"

class QCheckBox;
class QMenu;

class TFVentas : public TFFormBaseABM {
    Q_OBJECT
public:
    explicit TFVentas(QWidget *parent = nullptr);

    QCheckBox *CBSoloConSaldo, *CBVerCanceladas;
    QAction *AFiltrar, *ASeguimiento, *AVerDetalle, *ACancelarVenta, *ARehabilitar;
    QAction *AVerEscritura, *AAsentarEscritura, *AModificarEscritura, *ACancelarEscritura;
    QMenu *MEscrituracion;
    TFiltrosInmuebles Filtro;

    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AEliminarExecute() override;
    // The printed listing of the rows as they stand, in preview.
    void AImprimirExecute() override;
    void AProcesarExecute() override;
    void AFiltrarExecute();
    void ASeguimientoExecute();
    void AVerDetalleExecute();
    void ACancelarVentaExecute();
    void ARehabilitarExecute();
    void AEscrituraExecute(TModoEscriturizacionABM modo);
    void ACancelarEscrituraExecute();
    void AplicarReglaPopup();

protected:
    void AConfigurarABMExecute() override;

private:
    int IdActual() const;
    bool CanceladaActual() const;
    bool ConEscrituraActual() const;
    QString CompradorActual() const;
    bool AbrirVenta(TModoVentaABM modo, int idVenta);
    void AplicarParametros();
};
