/*
 * Binds the grid search to one list window; typing searches only if BuscaAlEscribir() allows it.
 */
#include "BusquedaEnGrillaABM.h"
#include "FormBaseABM.h"

TFBusquedaEnGrillaABM::TFBusquedaEnGrillaABM(QWidget *parent) : TFBusquedaEnGrilla(parent) {}

void TFBusquedaEnGrillaABM::SetListado(TFFormBaseABM *lista) { m_lista = lista; }

void TFBusquedaEnGrillaABM::MEPatronChange()
{
    if (BuscaAlEscribir()) Buscar();
}

void TFBusquedaEnGrillaABM::ABuscarExecute() { Buscar(); }
