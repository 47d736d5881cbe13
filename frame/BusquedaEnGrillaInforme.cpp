/*
 * Binds the grid search to one report window; typing searches only if BuscaAlEscribir() allows it,
 * the action regardless.
 */
#include "BusquedaEnGrillaInforme.h"
#include "FormBaseInforme.h"

TFBusquedaEnGrillaInforme::TFBusquedaEnGrillaInforme(QWidget *parent) : TFBusquedaEnGrilla(parent) {}

void TFBusquedaEnGrillaInforme::SetListado(TFFormBaseInforme *informe) { m_lista = informe; }

void TFBusquedaEnGrillaInforme::MEPatronChange()
{
    if (BuscaAlEscribir()) Buscar();
}

void TFBusquedaEnGrillaInforme::ABuscarExecute() { Buscar(); }
