/*
 * Proposes, checks and saves payments on account over the rows that the payment engine keeps. The
 * figures go from Proponer, through the clerk's changes, to Guardar, which rounds them, sets the
 * fingerprint, validates, adds the row and has the engine write it. When a write or a delete
 * fails, the pending change is discarded and the error goes on to the caller. Saving needs the
 * payment already opened in the engine.
 */
#include "collections/rules/PagosACuenta.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Error.h"
#include "base/Redondeo.h"
#include "db/FuncionesBD.h"

namespace PagosACuenta {

QDate FechaVto(const QDate &fechaProxVto) { return VencimientoDelPago(fechaProxVto); }

Currency SaldoTotalUnificado(const TFDMPagoAlquiler &motor, int idPago, const QDate &hoy)
{
    return motor.GetSaldoDePago(idPago, true, hoy);
}

TCifras Proponer(const TFDMPagoAlquiler &motor, int idPago, const QDate &fechaVto, const QDate &fecha)
{
    TCifras c;
    c.saldoALaFecha = motor.GetSaldoALaFecha(idPago);
    // The interest is figured on the rounded balance and then rounded itself, so the sum below is
    // in whole cents. A balance of 1000.00 with 35.50 of interest proposes 1035.50 and leaves 0.
    c.moraALaFecha = Centavos(motor.CalcularMoraDeSaldo(c.saldoALaFecha, fechaVto, fecha));
    c.aCuenta = c.moraALaFecha + c.saldoALaFecha;
    c.saldoUnificado = SaldoUnificado(c.saldoALaFecha, c.moraALaFecha, c.aCuenta);
    return c;
}

QStringList Validar(const TCifras &c)
{
    QStringList r;
    // Paying exactly the debt is accepted: with 1000.00 plus 50.00 of interest, 1050.00 leaves 0,
    // while 1100.00 leaves -50.00 and is refused.
    if (c.saldoUnificado < Currency()) r << QStringLiteral("- El Saldo no puede ser negativo.");
    if (!PositivoEnCentavos(c.aCuenta)) r << QStringLiteral("- El monto a cuenta debe ser mayor que cero.");
    return r;
}

namespace {
// Stored as shown and printed: in cents. The unified balance is always the
// one the figures give.
TCifras EnCentavos(const TCifras &cifras)
{
    TCifras c = cifras;
    c.saldoALaFecha = Centavos(c.saldoALaFecha);
    c.moraALaFecha = Centavos(c.moraALaFecha);
    c.aCuenta = Centavos(c.aCuenta);
    c.saldoUnificado = SaldoUnificado(c.saldoALaFecha, c.moraALaFecha, c.aCuenta);
    return c;
}
}

TGrabacionUnica &Grabacion(TFDMPagoAlquiler &motor, const TCifras &cifras, const QDate &fecha, bool depositadoEnBanco)
{
    const TCifras c = EnCentavos(cifras);
    TGrabacionUnica &g = motor.GrabacionPagosACuenta();
    // The fingerprint uses the rounded figures, so a window that passes them unrounded gets the
    // same one as Guardar. The unified balance is left out because it follows from the other
    // three, and the hour because a retry a minute later must still match.
    g.SetHuella(TGrabacionUnica::Huella(QStringLiteral("PagoACuentaAlquiler"),
                                        {motor.GetIdPagoDePagosACuenta(), fecha, c.saldoALaFecha.ToVariant(), c.moraALaFecha.ToVariant(),
                                         c.aCuenta.ToVariant(), depositadoEnBanco}));
    return g;
}

void Guardar(TFDMPagoAlquiler &motor, const TCifras &cifras, const QDate &fecha, bool depositadoEnBanco, const QString &hora)
{
    const TCifras c = EnCentavos(cifras);
    // Called for its effect alone: the engine's once-only save must carry this payment's
    // fingerprint before the row is written.
    Grabacion(motor, cifras, fecha, depositadoEnBanco);
    const QStringList errores = Validar(c);
    if (!errores.isEmpty()) throw EZupel(errores.join(u'\n'));
    try {
        // Its provisional number is read as it is added: a failure there
        // too leaves nothing pending.
        motor.AgregarPagoACuenta(depositadoEnBanco, fecha, c.saldoALaFecha, c.moraALaFecha, c.aCuenta, c.saldoUnificado, hora);
        motor.GuardarPagosACuenta();
    } catch (...) {
        // The list keeps its last saved state: the clerk enters the row
        // again on fresh figures.
        motor.DescartarPagosACuenta();
        throw;
    }
}

void Eliminar(TFDMPagoAlquiler &motor, int fila)
{
    // Stays outside the try because a refusal here is raised before anything is marked, which
    // leaves nothing to discard.
    motor.EliminarPagoACuenta(fila);
    try {
        motor.GuardarPagosACuenta();
    } catch (...) {
        motor.DescartarPagosACuenta();
        throw;
    }
}

TDatosComprobante ComprobantePersonalizado(const TAlquiler &a, Currency aCuenta, const QString &moneda, const QDate &hoy)
{
    TDatosComprobante d;
    d.senior = a.Inquilino.Nombre;
    d.domicilio = a.Inquilino.Direccion;
    // Without a locality id the field keeps its initial value and no lookup is made.
    if (a.Inquilino.idLocalidad > 0) d.localidad = GetNombreLocalidad(a.Inquilino.idLocalidad);
    d.concepto = QStringLiteral("Pago a cuenta del alquiler: ") + a.Inmueble.GetTipoEnDireccion();
    d.fecha = hoy;
    d.monto = aCuenta;
    d.moneda = moneda;
    return d;
}
}
