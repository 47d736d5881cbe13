#pragma once
// The search dialog bound to one list window.
#include "BusquedaEnGrilla.h"

class TFFormBaseABM;

class TFBusquedaEnGrillaABM : public TFBusquedaEnGrilla {
    Q_OBJECT
public:
    explicit TFBusquedaEnGrillaABM(QWidget *parent = nullptr);
    void SetListado(TFFormBaseABM *lista);

protected:
    void MEPatronChange() override;
    void ABuscarExecute() override;
};
