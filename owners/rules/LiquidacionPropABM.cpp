/*
 * Small stateless rules for the settlement window; only the VAT panel's depends on the session,
 * through the current company, and without one the panel stays hidden.
 */
#include "owners/rules/LiquidacionPropABM.h"
#include "session/Globales.h"

namespace LiquidacionPropABM {
bool PanelIvaVisible(int idRecaudadora)
{
    const TEmpresa *e = EmpresaActual();
    return idRecaudadora <= 0 && e && e->facturaIva;
}

TPeriodoLiquidacion PeriodoPropuesto(const QDate &hoy)
{
    TPeriodoLiquidacion p{hoy.month(), hoy.year(), 0, 0};
    // November 2024 proposes 12 and 2024 as the end; December keeps both end fields at 0, so the
    // range never crosses into another year.
    if (hoy.month() < 12) {
        p.mesHasta = hoy.month() + 1;
        p.anioHasta = hoy.year();
    }
    return p;
}

QString CortarDetalleLibre(const QString &texto) { return texto.left(MaxDetalleLibre); }

QString TextoCaracteresUsados(int cantidad) { return QStringLiteral("%1 Caracteres usados.").arg(cantidad); }

QString TextoImprimirFactura(int copias)
{
    return QStringLiteral("Imprimir factura seleccionada | Original + %1 Copia").arg(copias);
}
}
