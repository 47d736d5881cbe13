#include "collections/rules/GrabacionPagoAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/Globales.h"

QStringList TGrabacionPagoAlquiler::Validar() const { return Validar(true); }

QStringList TGrabacionPagoAlquiler::Validar(bool mesGenerado) const
{
    QStringList r;
    const TAlquiler &a = Alquiler();
    const bool conLimite = !a.sinLimite && a.duracionContrato > 0;
    if (conLimite && !EsUltimoMes() &&
        (a.duracionContrato < GetNroPago() || (m_esRango && a.duracionContrato < GetNroPagoHasta())))
        r << QStringLiteral("- No puede indicar un mes de pago mayor a la duración del contrato.");
    if (mesGenerado && m_modo == TModoPagoAlquilerABM::Alta && TFDMPagoAlquiler::MesCubierto(a.idAlquiler, DatosGrabacion().Cuotas(), 0, TDM::Conexion()))
        r << QStringLiteral("- Está intentando asentar un mes que ya fue previamente generado, por favor verifique el "
                            "historial de pagos del contrato.");
    if (m_pagadoVacio) r << QStringLiteral("- Por favor indique el importe pagago.");
    if (m_esRango && GetNroPagoHasta() <= GetNroPago())
        r << QStringLiteral("- El mes de pago Hasta debe ser mayor al mes de pago Desde.");
    const Currency pagado = m_pagadoVacio ? Currency() : m_dm.Encabezado().aCuenta;
    if (PositivoEnCentavos(m_total) && !PositivoEnCentavos(pagado)) r << QStringLiteral("- El pago a cuenta dede ser mayor a cero");
    // Compared as the user sees both: to cents, halves away from zero.
    if (Centavos(pagado) > Centavos(m_total))
        r << QStringLiteral("- El pago a cuenta dede ser menor o igual a: ") + FormatearImporte(m_total, 2);
    return r;
}

TFDMPagoAlquiler::TDatosGrabacion TGrabacionPagoAlquiler::DatosGrabacion() const
{
    TFDMPagoAlquiler::TDatosGrabacion d;
    d.fecha = m_fecha;
    d.fechaProxVto = m_fechaProxVto;
    // The end month of a contract that ends before its month's last day is
    // one instalment past the duration.
    d.nroPago = GetNroPago() + (EsMesTrasLaDuracion() ? 1 : 0);
    d.nroPagoHasta = GetNroPagoHasta();
    d.mes = m_mes;
    d.anio = m_anio;
    d.mesHasta = m_mesHasta;
    d.anioHasta = m_anioHasta;
    d.esRango = m_esRango;
    d.total = m_total;
    d.creditoUsado = m_saldoUsado;
    d.desactivarContrato = m_efectivizaRescision;
    d.siguiente = m_siguiente;
    return d;
}

QString TGrabacionPagoAlquiler::Huella() const
{
    const TFDMPagoAlquiler::TDatosGrabacion d = DatosGrabacion();
    return TGrabacionUnica::Huella(QStringLiteral("PagoAlquiler"),
                                   {Alquiler().idAlquiler, int(m_modo), m_dm.Encabezado().idPago, d.nroPago, d.nroPagoHasta, d.mes, d.anio,
                                    d.mesHasta, d.anioHasta, d.fecha, d.total.ToVariant(), m_dm.Encabezado().aCuenta.ToVariant(),
                                    d.creditoUsado.ToVariant()});
}

int TGrabacionPagoAlquiler::GrabarPago(const QString &hora)
{
    // The save checks its own input: one reached without the window (an
    // amount paid of 0 or below, above the total...) is refused as the
    // window refuses it, and writes nothing.
    if (const QStringList errores = Validar(false); !errores.isEmpty()) throw EValidacion(errores);
    TFDMPagoAlquiler::TDatosGrabacion d = DatosGrabacion();
    d.hora = hora;
    const TEncabezadoPago antes = m_dm.Encabezado();
    int id = 0;
    try {
        id = m_dm.Guardar(d);
    } catch (...) {
        // A new header goes back to id 0 and a provisional number: a retry writes it all again.
        m_dm.Encabezado() = antes;
        throw;
    }
    m_idPago = id;
    return id;
}

bool TGrabacionPagoAlquiler::FinalizarContrato()
{
    if (!EsUltimoMes()) return false;
    const QSqlDatabase db = TDM::Conexion();
    TTransaccion t(db);
    m_dm.DesactivarContrato(db);
    t.Confirmar();
    Alquiler().activo = false;
    return true;
}

const TPagoGarantizado &TGrabacionPagoAlquiler::AsentarPagoGarantizado()
{
    const QStringList errores = Validar();
    if (!errores.isEmpty()) throw EValidacion(errores);
    // No receipt number: the tenant's receipt takes one when the month is settled.
    m_pagoGarantizado = m_dm.CargarPagoGarantizado(DatosGrabacion(), m_efectivizaRescision, QString());
    return m_pagoGarantizado;
}
