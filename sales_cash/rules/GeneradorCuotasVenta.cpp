/*
 * Turns one set of parameters into the instalments of a plan. ParametrosIniciales supplies the
 * starting values, Validar lists what is missing, and GenerarCuotas builds the items in memory
 * without calling Validar, so the caller has to check first.
 */
#include "sales_cash/rules/GeneradorCuotasVenta.h"
#include "base/Redondeo.h"


GeneradorCuotasVenta::TParametros GeneradorCuotasVenta::ParametrosIniciales(int idMoneda)
{
    TParametros p;
    p.idMoneda = idMoneda;
    const QDate hoy = QDate::currentDate();
    p.primerVto = QDate(hoy.year(), hoy.month(), 10);
    return p;
}

QStringList GeneradorCuotasVenta::Validar(const TParametros &p)
{
    QStringList l;
    if (p.descripcion.trimmed().isEmpty()) l << QStringLiteral("- Falta indicar la descripción de la cuota.");
    if (!PositivoEnCentavos(p.monto)) l << QStringLiteral("- Debe indicar un monto mayor a cero.");
    if (p.idMoneda <= 0) l << QStringLiteral("- Falta indicar la moneda del pago.");
    return l;
}

QList<FormaDePagoVentaABM::TItemPlan> GeneradorCuotasVenta::GenerarCuotas(const TParametros &p)
{
    QList<FormaDePagoVentaABM::TItemPlan> cuotas;
    // An inverted range would also give reserve a size of zero or less; equal ends pass and yield
    // one instalment.
    if (p.hasta < p.desde) return cuotas;
    cuotas.reserve(p.hasta - p.desde + 1);
    QDate vto = p.conVencimiento ? p.primerVto : QDate();
    for (int i = p.desde; i <= p.hasta; ++i) {
        FormaDePagoVentaABM::TItemPlan c;
        c.descripcion = QStringLiteral("%1 %2 de %3").arg(p.descripcion).arg(i).arg(p.total);
        c.monto = p.monto;
        c.honorariosInmo = p.honorariosInmo;
        c.idMoneda = p.idMoneda;
        if (p.conVencimiento) {
            // The first due date belongs to instalment `desde`, not to number 1: from 3 with 31
            // January 2023, number 3 falls on 31 January, 4 on 28 February and 5 on 28 March.
            c.fechaVto = vto;
            c.interesMoraDiario = p.interesMoraDiario;
            // From the previous due date, so a day cut at a short month stays cut.
            vto = vto.addMonths(1);
        }
        cuotas << c;
    }
    return cuotas;
}
