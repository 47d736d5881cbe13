/*
 * Supports the batch entry of instalments already paid: proposes a starting range, works out its
 * last month, lists what makes a range unacceptable and saves what the engine generated. The
 * functions share no state of their own. Grabar takes the payments from the engine it receives, so
 * they must be generated before it is called.
 */
#include "collections/rules/GeneradorDePagos.h"
#include "base/Error.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "db/DM.h"
#include "db/Transaccion.h"

namespace GeneradorDePagos {
TRango RangoInicial(const TAlquiler &alquiler)
{
    TRango r;
    const QDate f = alquiler.fechaPrimerVto.isValid() ? alquiler.fechaPrimerVto : alquiler.fecha;
    r.mesDesde = f.month();
    r.anioDesde = f.year();
    return r;
}

QDate MesHasta(const TRango &rango)
{
    // Counts months from the first instalment: 1 to 4 starting in 11/2023 adds 3 and gives 5
    // February 2024.
    return QDate(rango.anioDesde, rango.mesDesde, 5).addMonths(rango.nroHasta - rango.nroDesde);
}

QStringList ValidarRango(const TAlquiler &alquiler, int nroDesde, int nroHasta)
{
    QStringList r;
    if (!alquiler.sinLimite && alquiler.duracionContrato > 0 && (nroDesde > alquiler.duracionContrato || nroHasta > alquiler.duracionContrato))
        r << QStringLiteral("- No puede indicar un mes de pago mayor a la duración del contrato.");
    // Equal numbers are refused too, so the 1 to 1 of RangoInicial has to be widened first.
    if (nroDesde >= nroHasta) r << QStringLiteral("- El mes de pago Hasta debe ser mayor al mes de pago Desde.");
    return r;
}

void Grabar(TFDMPagoAlquiler &motor)
{
    const std::vector<TPagoGenerado> &pagos = motor.Generados();
    if (pagos.empty()) return;
    const QSqlDatabase db = TDM::Conexion();
    TTransaccion t(db);
    // Another user may have registered one of these months or instalments
    // meanwhile: the generated ones run in step from the first.
    const TPagoGenerado &primero = pagos.front(), &ultimo = pagos.back();
    const bool varios = pagos.size() > 1;
    // A single payment sends its end instalment, month and year as 0.
    const TCuotasPago cuotas{primero.nroPago, varios ? ultimo.nroPago : 0, primero.nroMesPagado, primero.anioPagado,
                             varios ? ultimo.nroMesPagado : 0, varios ? ultimo.anioPagado : 0};
    TFDMPagoAlquiler::ComprobarCuotasLibres(motor.GetAlquiler().idAlquiler, cuotas, 0, std::nullopt, db);
    motor.GrabarPagosGenerados(db);
    t.Confirmar();
}
}
