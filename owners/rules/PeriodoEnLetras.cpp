/*
 * Writes a month or a span of months as text, with the caller's forma supplying the joining words;
 * a span within one year names that year once.
 */
#include "owners/rules/PeriodoEnLetras.h"
#include "base/Funciones.h"

QString PeriodoEnLetras(int mes, int anio, int mesHasta, int anioHasta, bool rango, const TFormaPeriodo &forma)
{
    if (!rango) return MesEnLetras(mes) + forma.deAnio + QString::number(anio);
    const QString meses = MesEnLetras(mes) + QStringLiteral(" ... ") + MesEnLetras(mesHasta);
    if (anio == anioHasta) return meses + forma.deAnio + QString::number(anio);
    return meses + forma.deAnios + QString::number(anio) + QStringLiteral(" ... ") + QString::number(anioHasta);
}
