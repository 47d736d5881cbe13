/*
 * Filters its list window on each change when BuscaAlEscribir allows, otherwise on Buscar.
 */
#include "widgets/BusquedaEnGrillaABM.h"

TFBusquedaEnGrillaABM::TFBusquedaEnGrillaABM(QWidget *parent) : TFBusquedaEnGrilla(parent) {}

void TFBusquedaEnGrillaABM::MEPatronChange()
{
    if (BuscaAlEscribir()) Buscar();
}

void TFBusquedaEnGrillaABM::ABuscarExecute() { Buscar(); }
