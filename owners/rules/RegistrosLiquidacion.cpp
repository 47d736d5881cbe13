/*
 * Compares months as year * 12 + month, so ranges may cross years.
 */
#include "owners/rules/RegistrosLiquidacion.h"

bool TPeriodoLiquidacion::Contiene(int m, int a) const
{
    const int v = a * 12 + m;
    if (!EsRango()) return m == mes && a == anio;
    return v >= anio * 12 + mes && v <= anioHasta * 12 + mesHasta;
}
