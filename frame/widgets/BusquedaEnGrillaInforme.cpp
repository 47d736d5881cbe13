/*
 * Filters its report window on each change when BuscaAlEscribir allows, and whenever Buscar runs.
 */
#include "widgets/BusquedaEnGrillaInforme.h"

TFBusquedaEnGrillaInforme::TFBusquedaEnGrillaInforme(QWidget *parent) : TFBusquedaEnGrilla(parent) {}

void TFBusquedaEnGrillaInforme::MEPatronChange()
{
    if (BuscaAlEscribir()) Buscar();
}

void TFBusquedaEnGrillaInforme::ABuscarExecute() { Buscar(); }
