#include "collections/rules/PagoAlquilerABM.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "clients/rules/Inmueble.h"
#include "clients/rules/MDInmuebles.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/FuncionesBD.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include <QVariantList>

using namespace FuncionesCobranzas;

TPagoAlquilerABM::TPagoAlquilerABM(TFDMPagoAlquiler &dm) : m_dm(dm) {}

void TPagoAlquilerABM::SetModoGarantizado(bool mostrarAvisos)
{
    m_garantizado = true;
    m_dm.SetCalcularMora(false);
    m_permiteUsarSaldo = false;
    m_mostrarAvisos = mostrarAvisos;
}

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
        if (!m_garantizado) m_dm.AsignarNroRecibo();
        m_fecha = hoy;
        const TProximoPago p = m_dm.GetProximoPago();
        if (!m_garantizado) m_siguiente = p;
        m_nroPago = m_nroPagoHasta = p.nroPago;
        m_mes = m_mesHasta = p.mes;
        m_anio = m_anioHasta = p.anio;
        m_esRango = false;
        MostrarProximoVencimiento();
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
    case TModoPagoAlquilerABM::Detalle:
        CargarPago();
        break;
    case TModoPagoAlquilerABM::Modificacion:
        m_dm.PrepararEncabezado(TModoPagoAlquilerABM::Modificacion);
        CargarPago();
        break;
    case TModoPagoAlquilerABM::AsentarGarantizado:
        m_dm.PrepararEncabezado(TModoPagoAlquilerABM::AsentarGarantizado);
        CargarPago();
        m_dm.AgregarConceptosProgramados(m_mes, m_anio);
        m_dm.AgregarAdelantos(m_mes, m_anio);
        if (ComprobantesHabilitados()) m_dm.AgregarComprobantes(m_mes, m_anio);
        m_dm.AsignarNroRecibo();
        m_fecha = hoy;
        CalcularMora();
        break;
    }
    CalcularTotal();
    return avisos;
}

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
    // The month's rent before its proportional lines take their discount off.
    m_dm.SetMontoAlquilerConDesctos(m_dm.GetMontoAlquiler(m_modo));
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

// ---- What the controls show ----

std::optional<Currency> TPagoAlquilerABM::Pagado() const
{
    if (m_pagadoVacio) return std::nullopt;
    return m_dm.Encabezado().aCuenta;
}

std::optional<Currency> TPagoAlquilerABM::TopeAplicado() const
{
    if (!AplicaTopeFacturableAlq(Alquiler().Inmueble.idTipoInmueble)) return std::nullopt;
    return Alquiler().GetTopeFacturableDelMes(GetNroPago());
}

int TPagoAlquilerABM::GetNroPago() const { return EsUltimoMes() ? Alquiler().duracionContrato : m_nroPago; }

bool TPagoAlquilerABM::EsUltimoMes() const { return m_dm.EsUltimoMesDelContrato(m_mes, m_anio); }

bool TPagoAlquilerABM::TerminaAntesDeFinDeMes() const
{
    const QDate fin = Alquiler().GetFechaFinContrato(true);
    return fin.isValid() && fin.day() < fin.daysInMonth();
}

void TPagoAlquilerABM::MostrarProximoVencimiento()
{
    if (m_mes >= 1 && m_mes <= 12) m_fechaProxVto = m_dm.CalcularProximoVencimiento(QDate(m_anio, m_mes, 1));
}

// The last month of a range: the chosen month moved by the instalments it spans.
void TPagoAlquilerABM::ActualizarHasta()
{
    const QDate h = QDate(m_anio, m_mes, 5).addMonths(m_nroPagoHasta - GetNroPago());
    m_mesHasta = h.month();
    m_anioHasta = h.year();
}

// ---- Steps of the opening ----

Currency TPagoAlquilerABM::AlquilerMasGastos() const
{
    return Alquiler().GetMontoAlquilerDelMes(GetNroPago()) + Alquiler().Inmueble.GetTotalGastosFijosDelMes(MesEnLetras(m_mes));
}

void TPagoAlquilerABM::AgregarLineaF(const QString &descripcion, Currency monto)
{
    m_dm.AgregarLinea(descripcion, GetIdGastoGenerico(TCodigoGastoGenerico::F), false, false, false, false, monto);
}

QString TPagoAlquilerABM::AgregarLineaAjuste()
{
    const int n = GetNroPago();
    const TAlquiler &a = Alquiler();
    if (!a.EmpiezaAjusteEnMes(n)) return {};
    QString aviso;
    if (m_mostrarAvisos)
        aviso = QStringLiteral("Atención! este mes se produce un ajuste en el precio de : ") + FormatearImporte(a.GetMontoAlquilerDelMes(n - 1), 2) +
                QStringLiteral(" a : ") + FormatearImporte(a.GetMontoAlquilerDelMes(n), 2) + u'\n' +
                QStringLiteral("Se generará la diferencia por proporcional de días automáticamente.");
    m_dm.AgregarDiferenciaAjuste(n, m_mes, m_anio);
    m_dm.AplicarAlquilerConDescuentos(n, m_mes, m_fecha, m_anio);
    return aviso;
}

void TPagoAlquilerABM::AgregarLineaPrimerMes()
{
    if (GetNroPago() != 1) return;
    const QDate inicio = Alquiler().GetFechaInicio();
    const Currency a = CalcularProporcionalDias(false, AlquilerMasGastos(), inicio);
    if (a > Currency())
        AgregarLineaF(QStringLiteral("Descuento por proporcional en %1 días").arg(inicio.day() - 1), Currency() - a);
    m_dm.AplicarAlquilerConDescuentos(1, m_mes, inicio, m_anio);
}

void TPagoAlquilerABM::AgregarLineaFinContrato()
{
    if (!EsUltimoMes()) return;
    const QDate fin = Alquiler().GetFechaFinContrato(true);
    const Currency a = CalcularProporcionalFinContrato(AlquilerMasGastos(), fin);
    if (a > Currency()) AgregarLineaF(QStringLiteral("Descuento por proporcional fin de contrato"), Currency() - a);
    m_dm.AplicarAlquilerConDescuentos(GetNroPago(), m_mes, fin, m_anio);
}

QString TPagoAlquilerABM::AgregarLineaRescision()
{
    const TAlquiler &a = Alquiler();
    if (!a.EstaRescindido() || a.GetNroPagoRescision() != GetNroPago()) return {};
    m_efectivizaRescision = true;
    const QDate fecha = a.GetFechaRescision();
    const Currency monto = CalcularProporcionalRescision(AlquilerMasGastos(), fecha);
    if (monto > Currency()) AgregarLineaF(QStringLiteral("Descuento por proporcional rescisión"), Currency() - monto);
    m_dm.AplicarAlquilerConDescuentos(GetNroPago(), m_mes, fecha, m_anio);
    return AvisoRescision;
}

void TPagoAlquilerABM::CalcularMora()
{
    TEncabezadoPago &e = m_dm.Encabezado();
    if (e.estado != TEncabezadoPago::TEstado::Nuevo && m_modo != TModoPagoAlquilerABM::AsentarGarantizado) return; // a stored payment keeps its interest
    // The interest is a line of the payment: in cents.
    e.montoMora = m_dm.GetCalcularMora() ? Centavos(m_dm.CalcularMoraDelPago(GetNroPago(), m_fecha, m_saldoUsado)) : Currency();
}

void TPagoAlquilerABM::CalcularTotal()
{
    const TFDMPagoAlquiler::TImportes i = m_dm.CalcularImportes(GetNroPago(), GetNroPagoHasta(), m_esRango);
    m_total = i.totalLineas + i.alquiler - m_saldoUsado + Mora();
    // The amount paid follows the total while a payment is being entered or
    // settled; a stored payment being corrected keeps what was received.
    TEncabezadoPago &e = m_dm.Encabezado();
    if (e.estado == TEncabezadoPago::TEstado::Nuevo || (e.estado == TEncabezadoPago::TEstado::Editando && m_modo == TModoPagoAlquilerABM::AsentarGarantizado)) {
        e.aCuenta = m_total;
        m_pagadoVacio = false;
    }
}

// ---- Events ----

void TPagoAlquilerABM::CambiarFecha(const QDate &fecha)
{
    m_fecha = fecha;
    CalcularMora();
    CalcularTotal();
}

void TPagoAlquilerABM::CambiarMora(Currency mora)
{
    m_dm.Encabezado().montoMora = Centavos(mora);
    CalcularTotal();
}

void TPagoAlquilerABM::CambiarRango(bool esRango)
{
    m_esRango = esRango;
    CalcularMora();
    CalcularTotal();
}

void TPagoAlquilerABM::RecargarGastosFijos()
{
    m_dm.EliminarLineas();
    // The proportional lines go with the others, and so does their discount.
    m_dm.SetMontoAlquilerConDesctos(m_dm.GetMontoAlquiler(m_modo));
    if (m_esRango) m_dm.AgregarGastosFijosDelRango(m_mes, m_mesHasta);
    else m_dm.AgregarGastosFijosDelMes(m_mes);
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
    RecargarGastosFijos();
    AgregarLineaPrimerMes();
    CalcularMora();
    CalcularTotal();
}

void TPagoAlquilerABM::SetPagado(std::optional<Currency> pagado)
{
    m_pagadoVacio = !pagado;
    if (pagado) m_dm.Encabezado().aCuenta = *pagado;
}

void TPagoAlquilerABM::AgregarLinea(const TLineaUsuario &l)
{
    if (l.trasladar)
        m_dm.AgregarLinea(l.descripcion, GetIdGastoGenerico(TCodigoGastoGenerico::H), l.excluirDeImpresion, l.incluirEnComision,
                          l.trasladaMontoAFactura, l.entregaPagoAlProp, l.monto);
    else
        m_dm.AgregarLineaSimple(l.descripcion, l.excluirDeImpresion, l.monto);
    CalcularMora();
    CalcularTotal();
}

void TPagoAlquilerABM::ModificarLinea(int fila, const TLineaUsuario &l)
{
    if (l.trasladar)
        m_dm.ModificarLinea(fila, l.descripcion, l.entregaPagoAlProp, l.excluirDeImpresion, l.incluirEnComision,
                            l.trasladaMontoAFactura, l.monto);
    else
        m_dm.ModificarLinea(fila, l.descripcion, false, l.excluirDeImpresion, false, false, l.monto);
    CalcularMora();
    CalcularTotal();
}

void TPagoAlquilerABM::EliminarLinea(int fila)
{
    m_dm.EliminarLinea(fila, m_modo);
    CalcularMora();
    CalcularTotal();
}

void TPagoAlquilerABM::TrasladarMora(const TLineaUsuario &l)
{
    m_dm.AgregarLinea(l.descripcion, GetIdGastoGenerico(TCodigoGastoGenerico::MO), l.excluirDeImpresion, l.incluirEnComision,
                      l.trasladaMontoAFactura, l.entregaPagoAlProp, l.monto);
    m_dm.Encabezado().montoMora = {};
    CalcularTotal();
}

void TPagoAlquilerABM::BorrarMora() { CambiarMora({}); }

// ---- Credit ----

Currency TPagoAlquilerABM::SaldoCtaCteDisponible() const
{
    if (m_modo != TModoPagoAlquilerABM::AsentarGarantizado || !m_permiteUsarSaldo) return {};
    return Alquiler().Inquilino.GetSaldoCtaCteDeAlquiler(Alquiler().idAlquiler);
}

void TPagoAlquilerABM::UsarSaldoCtaCte(Currency saldo, bool usar)
{
    m_saldoUsado = {};
    if (usar && saldo > Currency()) m_saldoUsado = Centavos(saldo <= m_total ? saldo : m_total);
    if (m_saldoUsado < Currency()) m_saldoUsado = {};
    CalcularMora();
    CalcularTotal();
}

// ---- Saving ----

QStringList TPagoAlquilerABM::Validar() const
{
    QStringList r;
    const TAlquiler &a = Alquiler();
    const bool conLimite = !a.sinLimite && a.duracionContrato > 0;
    if (conLimite && !EsUltimoMes() &&
        (a.duracionContrato < GetNroPago() || (m_esRango && a.duracionContrato < GetNroPagoHasta())))
        r << QStringLiteral("- No puede indicar un mes de pago mayor a la duración del contrato.");
    if (m_modo == TModoPagoAlquilerABM::Alta && TFDMPagoAlquiler::MesCubierto(a.idAlquiler, DatosGrabacion().Cuotas(), 0, TDM::Conexion()))
        r << QStringLiteral("- Está intentando asentar un mes que ya fue previamente generado, por favor verifique el "
                            "historial de pagos del contrato.");
    if (m_pagadoVacio) r << QStringLiteral("- Por favor indique el importe pagago.");
    if (m_esRango && GetNroPagoHasta() <= GetNroPago())
        r << QStringLiteral("- El mes de pago Hasta debe ser mayor al mes de pago Desde.");
    const Currency pagado = m_pagadoVacio ? Currency() : m_dm.Encabezado().aCuenta;
    if (m_total > Currency() && pagado <= Currency()) r << QStringLiteral("- El pago a cuenta dede ser mayor a cero");
    // Compared as the user sees both: to cents, halves away from zero.
    if (Centavos(pagado) > Centavos(m_total))
        r << QStringLiteral("- El pago a cuenta dede ser menor o igual a: ") + FormatearImporte(m_total, 2);
    return r;
}

TFDMPagoAlquiler::TDatosGrabacion TPagoAlquilerABM::DatosGrabacion() const
{
    TFDMPagoAlquiler::TDatosGrabacion d;
    d.fecha = m_fecha;
    d.fechaProxVto = m_fechaProxVto;
    // The end month of a contract that ends before its month's last day is
    // one instalment past the duration.
    d.nroPago = GetNroPago() + (EsUltimoMes() && TerminaAntesDeFinDeMes() ? 1 : 0);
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

int TPagoAlquilerABM::GrabarPago(const QString &hora)
{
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
    // The company's counter held in memory follows the one just advanced.
    if (Alquiler().idRecaudadora < 1 && (m_modo == TModoPagoAlquilerABM::Alta || m_modo == TModoPagoAlquilerABM::AsentarGarantizado)) CargarParametros();
    return id;
}

bool TPagoAlquilerABM::FinalizarContrato()
{
    if (!EsUltimoMes()) return false;
    const QSqlDatabase db = TDM::Conexion();
    TTransaccion t(db);
    m_dm.DesactivarContrato(db);
    t.Confirmar();
    Alquiler().activo = false;
    return true;
}

const TPagoGarantizado &TPagoAlquilerABM::AsentarPagoGarantizado()
{
    const QStringList errores = Validar();
    if (!errores.isEmpty()) throw EValidacion(errores);
    // No receipt number: the tenant's receipt takes one when the month is settled.
    m_pagoGarantizado = m_dm.CargarPagoGarantizado(DatosGrabacion(), m_efectivizaRescision, QString());
    return m_pagoGarantizado;
}

TPagoGarantizado TPagoAlquilerABM::GenerarPagoGarantizado(int idAlquiler, int anio, int mes, int nroPago, const QDate &hoy)
{
    TFDMPagoAlquiler dm;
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
    d.encabezado.Localidad = a.Inquilino.idLocalidad > 0 ? GetNombreLocalidad(a.Inquilino.idLocalidad) : QString();
    d.encabezado.Provincia = a.Inquilino.idProvincia > 0 ? GetNombreProvincia(a.Inquilino.idProvincia) : QString();
    d.encabezado.Cuit = a.Inquilino.CUIT;
    d.idPago = e.idPago;
    d.aCuenta = e.aCuenta;
    d.montoMora = e.montoMora;
    d.total = e.total;
    d.idMoneda = e.idMoneda > 0 ? e.idMoneda : a.GetIdMoneda();
    d.depositadoEnBanco = e.depositadoEnBanco;
    d.obs = e.obs;
    d.lineas = m_dm.Lineas();
    d.copias = o.copias;
    if (o.idPagoACuenta > 0) {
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

