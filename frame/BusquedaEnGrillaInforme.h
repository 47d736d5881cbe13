#pragma once
// The search dialog bound to one report window.
#include "BusquedaEnGrilla.h"

class TFFormBaseInforme;

class TFBusquedaEnGrillaInforme : public TFBusquedaEnGrilla {
    Q_OBJECT
public:
    explicit TFBusquedaEnGrillaInforme(QWidget *parent = nullptr);
    void SetListado(TFFormBaseInforme *informe);

protected:
    void MEPatronChange() override;
    void ABuscarExecute() override;
};
