#pragma once
// The search dialog bound to one list window.
#include "base/CapaVentanas.h"
#include "widgets/BusquedaEnGrilla.h"


class TFBusquedaEnGrillaABM : public TFBusquedaEnGrilla {
    Q_OBJECT
public:
    explicit TFBusquedaEnGrillaABM(QWidget *parent = nullptr);

protected:
    void MEPatronChange() override;
    void ABuscarExecute() override;
};
