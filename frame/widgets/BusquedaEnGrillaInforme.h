#pragma once
// The search dialog bound to one report window.
#include "base/CapaVentanas.h"
#include "widgets/BusquedaEnGrilla.h"


class TFBusquedaEnGrillaInforme : public TFBusquedaEnGrilla {
    Q_OBJECT
public:
    explicit TFBusquedaEnGrillaInforme(QWidget *parent = nullptr);

protected:
    void MEPatronChange() override;
    void ABuscarExecute() override;
};
