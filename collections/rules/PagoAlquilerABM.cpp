/*
 * Builds the state of a tenant payment and keeps it in step with what the user changes. Opening
 * resets that state and points the engine at the mode and the payment, then either gathers the
 * lines of a month or copies a stored header. The lines live in the engine, while the dates,
 * months and flags live in this object, and the receipt is put together from both. Each event
 * stores its value first, rebuilds what depends on it and works out the total last.
 */
#include "collections/rules/PagoAlquilerABM.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/FuncionesBD.h"
#include "session/Globales.h"
#include <QVariantList>

using namespace FuncionesCobranzas;

TPagoAlquilerABM::TPagoAlquilerABM(TFDMPagoAlquiler &dm) : TGrabacionPagoAlquiler(dm) {}

bool TPagoAlquilerABM::ComprobantesHabilitados() { return ParametrosEmpresa.permiteGastoFijoPorcetaje; }

QString TPagoAlquilerABM::TituloDeModo(TModoPagoAlquilerABM modo)
{
    switch (modo) {
    case TModoPagoAlquilerABM::Alta: return QStringLiteral("Nuevo Pago");
    case TModoPagoAlquilerABM::Detalle: return QStringLiteral("Detalle del Pago");
    case TModoPagoAlquilerABM::Modificacion: return QStringLiteral("Modificación del Pago");
    case TModoPagoAlquilerABM::AsentarGarantizado: return QStringLiteral("Asentar Pago del Inquilino");
    }
    return {};
}

// ---- Opening ----

// The engine on the mode and the payment, and the window's state back to its defaults.
void TPagoAlquilerABM::Comenzar(TModoPagoAlquilerABM modo, int idPago)
{
    m_modo = modo;
    m_idPago = idPago;
    m_efectivizaRescision = false;
    m_saldoUsado = {};
    m_pagadoVacio = false;
    m_siguiente.reset();
    m_dm.SetModo(modo);
    // An id of 0 means a new payment, so there is no stored one to open.
    if (idPago > 0) m_dm.AbrirPago(idPago);
}

QStringList TPagoAlquilerABM::Inicializar(TModoPagoAlquilerABM modo, int idPago, const QDate &hoy)
{
    Comenzar(modo, idPago);
    QStringList avisos;
    auto avisar = [&](const QString &t) {
        if (!t.isEmpty()) avisos << t;
    };
    switch (modo) {
    case TModoPagoAlquilerABM::Alta: {
        m_dm.PrepararEncabezado(TModoPagoAlquilerABM::Alta);
        // A guaranteed month takes no receipt number while it is prepared; the AsentarGarantizado
        // case below assigns one when the tenant settles it.
        if (!m_garantizado) m_dm.AsignarNroRecibo();
        m_fecha = hoy;
        const TProximoPago p = m_dm.GetProximoPago();
        // Comenzar emptied m_siguiente, so in guaranteed mode it stays without a value.
        if (!m_garantizado) m_siguiente = p;
        // A new payment covers one instalment, so both ends of the range start equal. These fields
        // must be set before the calls below, which take the month, year and instalment from them.
        m_nroPago = m_nroPagoHasta = p.nroPago;
        m_mes = m_mesHasta = p.mes;
        m_anio = m_anioHasta = p.anio;
        m_esRango = false;
        MostrarProximoVencimiento();
        FijarAlquilerDelMes();
        m_dm.AgregarGastosFijosDelMes(m_mes);
        if (ComprobantesHabilitados()) m_dm.AgregarComprobantes(m_mes, m_anio);
        m_dm.AgregarGastosDeContrato(m_nroPago);
        m_dm.AgregarConceptosProgramados(m_mes, m_anio);
        m_dm.AgregarAdelantos(m_mes, m_anio);
        avisar(AgregarLineaAjuste());
        AgregarLineaPrimerMes();
        AgregarLineaFinContrato();
        CalcularMora();
        avisar(AgregarLineaRescision());
        break;
    }
    // Nothing is gathered here and no header is prepared: the lines stay as the engine opened
    // them, and just the total is worked out again.
    case TModoPagoAlquilerABM::Detalle:
        CargarPago();
        break;
    case TModoPagoAlquilerABM::Modificacion:
        m_dm.PrepararEncabezado(TModoPagoAlquilerABM::Modificacion);
        CargarPago();
        break;
    case TModoPagoAlquilerABM::AsentarGarantizado:
        m_dm.PrepararEncabezado(TModoPagoAlquilerABM::AsentarGarantizado);
        // Must come before the three calls below, which look for concepts, advances and vouchers
        // by the month and year it loads.
        CargarPago();
        m_dm.AgregarConceptosProgramados(m_mes, m_anio);
        m_dm.AgregarAdelantos(m_mes, m_anio);
        if (ComprobantesHabilitados()) m_dm.AgregarComprobantes(m_mes, m_anio);
        m_dm.AsignarNroRecibo();
        // Replaces the stored date that CargarPago has just set, and does so before the interest
        // is worked out, so that the interest is figured with the day of settling.
        m_fecha = hoy;
        CalcularMora();
        break;
    }
    CalcularTotal();
    return avisos;
}

// The caller chooses the month and the instalment, so the engine is not asked for the next payment
// and m_siguiente stays empty. The month's lines are then gathered in the same relative order as
// for a new payment in Inicializar.
QStringList TPagoAlquilerABM::InicializarMes(TModoPagoAlquilerABM modo, int idPago, int anio, int mes, int nroPago, const QDate &hoy)
{
    Comenzar(modo, idPago);
    m_dm.PrepararEncabezado(TModoPagoAlquilerABM::Alta);
    m_fecha = hoy;
    m_nroPago = m_nroPagoHasta = nroPago;
    m_mes = m_mesHasta = mes;
    m_anio = m_anioHasta = anio;
    m_esRango = false;
    MostrarProximoVencimiento();
    FijarAlquilerDelMes();
    m_dm.AgregarGastosFijosDelMes(m_mes);
    m_dm.AgregarGastosDeContrato(m_nroPago);
    m_dm.AgregarConceptosProgramados(m_mes, m_anio);
    QStringList avisos;
    if (const QString a = AgregarLineaAjuste(); !a.isEmpty()) avisos << a;
    AgregarLineaPrimerMes();
    AgregarLineaFinContrato();
    if (const QString a = AgregarLineaRescision(); !a.isEmpty()) avisos << a;
    CalcularTotal();
    return avisos;
}

// Needs the payment already opened in the engine, which Comenzar does. A nroPagoHasta of 0 marks a
// single instalment, and the upper end then repeats the lower one: instalment 5 with 0 gives 5 to
// 5 and no range, while 5 with 7 gives 5 to 7 with the header's own last month and year.
void TPagoAlquilerABM::CargarPago()
{
    const TEncabezadoPago &e = m_dm.Encabezado();
    m_fecha = e.fecha;
    m_fechaProxVto = e.fechaProxVto;
    m_mes = e.nroMesPagado;
    m_anio = e.anioPagado;
    m_nroPago = e.nroPago;
    m_esRango = e.nroPagoHasta > 0;
    m_nroPagoHasta = m_esRango ? e.nroPagoHasta : e.nroPago;
    m_mesHasta = m_esRango ? e.nroMesPagadoHasta : e.nroMesPagado;
    m_anioHasta = m_esRango ? e.anioPagadoHasta : e.anioPagado;
    m_saldoUsado = e.saldoUsadoCtaCte;
    m_tienePagosACuenta = FuncionesCobranzas::TienePagosACuenta(e.idPago);
}

// ---- Events ----

void TPagoAlquilerABM::CambiarFecha(const QDate &fecha)
{
    m_fecha = fecha;
    CalcularMora();
    CalcularTotal();
}

void TPagoAlquilerABM::CambiarRango(bool esRango)
{
    // The lines stay as they are here; the fixed expenses are reloaded once the last instalment is
    // chosen, in CambiarNroPagoHasta.
    m_esRango = esRango;
    CalcularMora();
    CalcularTotal();
}

void TPagoAlquilerABM::CambiarMes(int mes)
{
    m_mes = mes;
    RehacerMes();
}

void TPagoAlquilerABM::CambiarNroPago(int nroPago)
{
    m_nroPago = nroPago;
    RehacerMes();
}

// Follows the order of the opening: the end of the range and the due date first, then the lines
// for the month and instalment, then the interest, and the total at the end.
void TPagoAlquilerABM::RehacerMes()
{
    ActualizarHasta();
    MostrarProximoVencimiento();
    RecargarGastosFijos();
    m_dm.AgregarGastosDeContrato(m_nroPago);
    m_dm.AgregarConceptosProgramados(m_mes, m_anio);
    AgregarLineaPrimerMes();
    CalcularMora();
    CalcularTotal();
}

void TPagoAlquilerABM::CambiarAnio(int anio)
{
    m_anio = anio;
    MostrarProximoVencimiento();
    CalcularTotal();
}

void TPagoAlquilerABM::CambiarNroPagoHasta(int nroPagoHasta)
{
    m_nroPagoHasta = nroPagoHasta;
    ActualizarHasta();
    // The contract's expenses and the scheduled concepts are asked for by the first instalment and
    // month, which this event does not set, so they are not gathered again.
    RecargarGastosFijos();
    AgregarLineaPrimerMes();
    CalcularMora();
    CalcularTotal();
}

// ---- Guaranteed months and the receipt ----

TPagoGarantizado TPagoAlquilerABM::GenerarPagoGarantizado(int idAlquiler, int anio, int mes, int nroPago, const QDate &hoy)
{
    // A separate engine leaves one that a window has open untouched. It is declared before p,
    // which keeps a reference to it, so p is destroyed first.
    TFDMPagoAlquiler dm;
    // The contract has to be loaded before InicializarMes, whose steps all work on it.
    dm.GetAlquiler().Cargar(idAlquiler);
    TPagoAlquilerABM p(dm);
    p.SetModoGarantizado(false);
    p.InicializarMes(TModoPagoAlquilerABM::Alta, 0, anio, mes, nroPago, hoy);
    return p.AsentarPagoGarantizado();
}

TDatosRecibo TPagoAlquilerABM::DatosRecibo(const TOpcionesRecibo &o) const
{
    const TEncabezadoPago &e = m_dm.Encabezado();
    const TAlquiler &a = Alquiler();
    TDatosRecibo d;
    d.fecha = m_fecha;
    d.nroRecibo = e.numRecibo;
    d.mes = m_mes;
    d.anio = m_anio;
    d.esRango = m_esRango;
    d.mesHasta = m_mesHasta;
    d.anioHasta = m_anioHasta;
    d.nroPago = GetNroPago();
    d.nroPagoHasta = GetNroPagoHasta();
    d.textoAlquiler = FormatearImporte(m_dm.GetMontoAlquiler(m_modo), 2);
    d.totalAPagar = m_total;
    d.textoTotal = FormatearImporte(m_total, 2);
    d.moneda = d.monedaTotal = m_dm.GetMonedaPago(m_modo);
    d.observaciones = e.obs;
    d.imprimirObservaciones = o.imprimirObservaciones;
    d.letraRecibo = o.letraRecibo;
    d.saldoUsadoCtaCte = m_saldoUsado;
    d.modo = m_modo;
    d.encabezado.Nombre = a.Inquilino.Nombre;
    d.encabezado.Domicilio = a.Inquilino.Direccion;
    // An id of 0 or less means no locality is set, so the text stays empty and no lookup is made;
    // the province follows the same rule.
    d.encabezado.Localidad = a.Inquilino.idLocalidad > 0 ? GetNombreLocalidad(a.Inquilino.idLocalidad) : QString();
    d.encabezado.Provincia = a.Inquilino.idProvincia > 0 ? GetNombreProvincia(a.Inquilino.idProvincia) : QString();
    d.encabezado.Cuit = a.Inquilino.CUIT;
    d.idPago = e.idPago;
    d.aCuenta = e.aCuenta;
    d.montoMora = e.montoMora;
    // The header's own total, which travels beside the one this object worked out (totalAPagar).
    d.total = e.total;
    // A header without a currency takes the contract's.
    d.idMoneda = e.idMoneda > 0 ? e.idMoneda : a.GetIdMoneda();
    d.depositadoEnBanco = e.depositadoEnBanco;
    d.obs = e.obs;
    d.lineas = m_dm.Lineas();
    d.copias = o.copias;
    if (o.idPagoACuenta > 0) {
        // Both ids must match, so a payment on account of another payment cannot be printed under
        // this header. When no row is found it raises, rather than answer a receipt without those
        // figures.
        TConsulta q(QStringLiteral("SELECT * FROM PagosACuentaDePagoAlquiler WHERE idDetalle = :d AND idPagoAlquiler = :p"));
        q.Bind(QStringLiteral("d"), o.idPagoACuenta).Bind(QStringLiteral("p"), e.idPago).Exec();
        if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el pago a cuenta %1 del pago.").arg(o.idPagoACuenta));
        TPagoACuentaRecibo c;
        c.idDetalle = o.idPagoACuenta;
        c.idPagoAlquiler = e.idPago;
        c.fecha = ComoFecha(q.Valor(QStringLiteral("fecha")));
        c.hora = ComoTexto(q.Valor(QStringLiteral("hora")));
        c.saldoAlaFecha = Currency::FromVariant(q.Valor(QStringLiteral("saldoAlaFecha")));
        c.moraAlaFecha = Currency::FromVariant(q.Valor(QStringLiteral("moraAlaFecha")));
        c.aCuenta = Currency::FromVariant(q.Valor(QStringLiteral("aCuenta")));
        c.saldoUnificado = Currency::FromVariant(q.Valor(QStringLiteral("saldoUnificado")));
        c.nroRecibo = q.Valor(QStringLiteral("nroRecibo")).isNull() ? QString() : q.Valor(QStringLiteral("nroRecibo")).toString();
        c.depositadoEnBanco = q.Valor(QStringLiteral("depositadoEnBanco")).toInt() == 1;
        d.pagoACuenta = c;
    }
    return d;
}

