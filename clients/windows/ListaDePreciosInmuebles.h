#pragma once
// TFListaDePreciosInmuebles ("Listado de precios vigentes por inmueble"):
// for each operation offered on each property that passes the property
// filter, its stored and its current price; from it, the mass price
// adjustment of the available properties.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseInforme.h"
#include "clients/rules/FiltrosInmuebles.h"

class TFListaDePreciosInmuebles : public TFFormBaseInforme {
    Q_OBJECT
public:
    explicit TFListaDePreciosInmuebles(QWidget *parent = nullptr);

    TFiltrosInmuebles Filtro;
    QAction *AFiltrar, *AVerDetalles, *AAjustesDePrecios;

    void AProcesarExecute() override;
    void AFiltrarExecute();
    void AVerDetallesExecute();
    void AAjustesDePreciosExecute();

protected:
    void AConfigurarInformeExecute() override;
};
