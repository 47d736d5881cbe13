/*
 * Loads one payment of one contract into memory, prepares it for a mode and writes it back in a
 * single transaction. The header sits in m_enc, and its estado decides what a save does: Nuevo
 * inserts, Editando updates, Ninguno writes no header. AbrirPago or PrepararEncabezado must
 * therefore run before Guardar, which drives the writing steps in a fixed order: contract lock and
 * checks, header, lines, vouchers, marks, receipt number. The header goes first because the lines
 * and vouchers need its id. Memory counts as stored only once the transaction commits, and a
 * failure restores the header held before the attempt.
 */
#include "collections/rules/DMPagoAlquiler.h"
#include "collections/rules/ComunPagoAlquiler.h"
#include "collections/rules/EncabezadoPago.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "clients/rules/Inmueble.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/FuncionesBD.h"
#include "db/Transaccion.h"
#include "session/SeriesRecibo.h"

using namespace FuncionesCobranzas;
using ComunPagoAlquiler::SerieDe;
using ComunPagoAlquiler::VuelvaAAbrir;

namespace {
// The payment's audit column stores the letter of the mode it was written in.
QChar LetraAuditoria(TModoPagoAlquilerABM modo)
{
    // There is no default case, so a value outside these four falls through to the null QChar
    // below. A new mode needs its own letter here, because every update of a header passes through
    // this function.
    switch (modo) {
    case TModoPagoAlquilerABM::Alta: return u'A';
    case TModoPagoAlquilerABM::Detalle: return u'D';
    case TModoPagoAlquilerABM::Modificacion: return u'M';
    case TModoPagoAlquilerABM::AsentarGarantizado: return u'P';
    }
    return {};
}

// The engine's header as the row stores it.
TFilaEncabezadoPago Fila(const TEncabezadoPago &e)
{
    // Copied field by field, so a column added to the header must be added here too or it never
    // reaches Insertar or Modificar. The state and the audit mode stay behind: they steer the save
    // and are not part of the row built here.
    TFilaEncabezadoPago f;
    f.idPago = e.idPago;
    f.idAlquiler = e.idAlquiler;
    f.fecha = e.fecha;
    f.fechaProxVto = e.fechaProxVto;
    f.hora = e.hora;
    f.nroPago = e.nroPago;
    f.nroPagoHasta = e.nroPagoHasta;
    f.nroMesPagado = e.nroMesPagado;
    f.anioPagado = e.anioPagado;
    f.nroMesPagadoHasta = e.nroMesPagadoHasta;
    f.anioPagadoHasta = e.anioPagadoHasta;
    f.montoAlquiler = e.montoAlquiler;
    f.montoAlquilerConDesctos = e.montoAlquilerConDesctos;
    f.montoAlquilerCobrado = e.montoAlquilerCobrado;
    f.montoMora = e.montoMora;
    f.total = e.total;
    f.aCuenta = e.aCuenta;
    f.saldoUsadoCtaCte = e.saldoUsadoCtaCte;
    f.idMoneda = e.idMoneda;
    // The commission terms are assigned as one group from the header itself, not one by one like
    // the rest.
    f.Comision() = e;
    f.obs = e.obs;
    f.pagado = e.pagado;
    f.depositadoEnBanco = e.depositadoEnBanco;
    f.numRecibo = e.numRecibo;
    return f;
}
}

// The engine starts on its own empty contract, so m_alquiler is never null. This relies on
// m_propio being declared before m_alquiler in the class, since members are initialised in
// declaration order.
TFDMPagoAlquiler::TFDMPagoAlquiler() : m_propio(std::make_unique<TAlquiler>()), m_alquiler(m_propio.get()) {}

TFDMPagoAlquiler::~TFDMPagoAlquiler() = default;

// Null switches back to the engine's own contract. A caller's contract is only pointed at, never
// deleted here.
void TFDMPagoAlquiler::SetAlquiler(TAlquiler *alquiler) { m_alquiler = alquiler ? alquiler : m_propio.get(); }

// A default-constructed QSqlDatabase is not valid, so until SetConexion gives a valid one the
// program's connection is used.
QSqlDatabase TFDMPagoAlquiler::Db() const { return m_db.isValid() ? m_db : TDM::Conexion(); }

void TFDMPagoAlquiler::AbrirPago(int idPago)
{
    const QSqlDatabase db = Db();
    // Both ids must match: a payment of another contract gives no row and raises the same error as
    // one that does not exist.
    TConsulta q(db, QStringLiteral("SELECT * FROM PagosAlquilerEnc WHERE idPago = :id AND idAlquiler = :a"));
    q.Bind(QStringLiteral("id"), idPago).Bind(QStringLiteral("a"), m_alquiler->idAlquiler).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el pago %1 del alquiler.").arg(idPago));
    // The header is built in a local and assigned to m_enc as the last step, so an error while
    // reading leaves the previous header in place. Its estado is not set here: PrepararEncabezado
    // is what makes it editable.
    TEncabezadoPago e;
    auto v = [&](const char *c) { return q.Valor(QLatin1String(c)); };
    auto dinero = [&](const char *c) { return Currency::FromVariant(v(c)); };
    e.idPago = idPago;
    e.idAlquiler = v("idAlquiler").toInt();
    e.fecha = ComoFecha(v("fecha"));
    e.fechaProxVto = ComoFecha(v("fechaProxVto"));
    e.hora = ComoTexto(v("hora"));
    e.nroPago = v("NroPago").toInt();
    e.nroPagoHasta = v("NroPagoHasta").toInt();
    e.nroMesPagado = v("NroMesPagado").toInt();
    e.anioPagado = v("AnioPagado").toInt();
    e.nroMesPagadoHasta = v("NroMesPagadoHasta").toInt();
    e.anioPagadoHasta = v("AnioPagadoHasta").toInt();
    e.montoAlquiler = dinero("montoAlquiler");
    e.montoAlquilerConDesctos = dinero("montoAlquilerConDesctos");
    e.montoAlquilerCobrado = dinero("montoAlquilerCobrado");
    e.montoMora = dinero("montoMora");
    e.total = dinero("total");
    e.aCuenta = dinero("aCuenta");
    e.saldoUsadoCtaCte = dinero("saldoUsadoCtaCte");
    e.idMoneda = v("idMoneda").toInt();
    e.porcComisionInmo = dinero("porcComisionInmo");
    e.ajusteComision = dinero("ajusteComision");
    e.porcComisionFacturable = dinero("porcComisionFacturable");
    e.topeFacturable = dinero("topeFacturable");
    e.obs = ComoTexto(v("obs"));
    // A NULL pagado counts as 1, so only a row that explicitly stores another value is taken as
    // unsettled.
    e.pagado = NVL(v("pagado"), 1).toInt() == 1;
    e.depositadoEnBanco = v("depositadoEnBanco").toInt() == 1;
    e.numRecibo = v("numRecibo").isNull() ? QString() : v("numRecibo").toString();
    const QVariantMap p{{QStringLiteral("id"), idPago}};
    // The LEFT JOIN keeps lines that have no generic fixed expense; their codigo simply comes back
    // NULL.
    Detalle().Cargar(db, QStringLiteral("SELECT D.*, G.codigo FROM PagosAlquilerDet D "
                                        "LEFT JOIN GastosFijosGenericos G ON G.idGastoFijoGenerico = D.idGastoFijoGenerico "
                                        "WHERE D.idPagoAlquiler = :id ORDER BY D.idDetalle"), p);
    Comprobantes().Cargar(db, QStringLiteral("SELECT * FROM ComprobantesPagoAlquiler WHERE idPagoAlquiler = :id ORDER BY idDetalle"), p);
    m_enc = e;
}

void TFDMPagoAlquiler::PrepararEncabezado(TModoPagoAlquilerABM modo)
{
    // Alta throws away whatever header was loaded. The two editing modes keep it and only change
    // its state, and Detalle leaves the state as it was.
    if (modo == TModoPagoAlquilerABM::Alta) {
        m_enc = TEncabezadoPago();
        m_enc.estado = TEncabezadoPago::TEstado::Nuevo;
        m_enc.idAlquiler = m_alquiler->idAlquiler;
        m_enc.depositadoEnBanco = false;
    } else if (modo == TModoPagoAlquilerABM::Modificacion || modo == TModoPagoAlquilerABM::AsentarGarantizado) {
        m_enc.estado = TEncabezadoPago::TEstado::Editando;
    }
    // Kept for the save: Guardar reads it to recognise a guaranteed month being settled, and
    // GrabarEncabezado takes the audit letter from it.
    m_enc.modoAuditoria = modo;
}

// ---- Amounts ----

Currency TFDMPagoAlquiler::GetMontoAlquiler(TModoPagoAlquilerABM modo) const
{
    // Only a payment being created follows the contract's current rent. In the other modes the
    // rent kept in the header counts, even if the contract has changed since.
    return modo == TModoPagoAlquilerABM::Alta ? m_alquiler->GetMontoAlquilerActual() : m_enc.montoAlquiler;
}

QString TFDMPagoAlquiler::GetMonedaPago(TModoPagoAlquilerABM modo) const
{
    return modo == TModoPagoAlquilerABM::Alta ? m_alquiler->GetMoneda() : GetNombreMoneda(m_enc.idMoneda);
}

TFDMPagoAlquiler::TImportes TFDMPagoAlquiler::CalcularImportes(int nroPago, int nroPagoHasta, bool esRango) const
{
    TImportes r;
    for (const TLineaPago &l : Lineas()) r.totalLineas += l.monto;
    // Both ends of the range count: instalments 5 to 7 are 7 - 5 + 1 = 3 months.
    const int meses = esRango ? nroPagoHasta - nroPago + 1 : 1;
    // A new payment asks the contract for the rent of its first instalment, a stored one uses the
    // rent it kept. That single monthly amount is multiplied by the months, so 1000 over
    // instalments 5 to 7 gives 3000.
    const Currency mensual = m_enc.estado == TEncabezadoPago::TEstado::Nuevo ? m_alquiler->GetMontoAlquilerDelMes(nroPago)
                                                                             : m_enc.montoAlquiler;
    r.alquiler = mensual * meses;
    return r;
}

void TFDMPagoAlquiler::AplicarAlquilerConDescuentos(int nroPago, int mes, const QDate &fecha, int anio)
{
    SetMontoAlquilerConDesctos(CalcularAlquilerConDescuentos(nroPago, mes, fecha, anio));
}

// ---- Writing ----

QString TFDMPagoAlquiler::AsignarNroRecibo()
{
    // Without a header in preparation the number is left alone, so viewing a stored payment shows
    // the number it already has.
    if (m_enc.estado != TEncabezadoPago::TEstado::Ninguno) m_enc.numRecibo = SeriesRecibo::Provisional(SerieDe(*m_alquiler), Db());
    return m_enc.numRecibo;
}

void TFDMPagoAlquiler::TomarNroRecibo(const QSqlDatabase &db) { m_enc.numRecibo = SeriesRecibo::Tomar(SerieDe(*m_alquiler), db); }

void TFDMPagoAlquiler::GrabarEncabezado(const TDatosGrabacion &d, int proximoNroPago, const QSqlDatabase &db)
{
    if (m_enc.estado == TEncabezadoPago::TEstado::Ninguno) return;
    const bool nuevo = m_enc.estado == TEncabezadoPago::TEstado::Nuevo;
    // Must run before the row is written. A modified payment skips it and so keeps the rent,
    // currency and commission terms it was first saved with.
    if (nuevo) TomarCondicionesDelContrato(d.nroPago, proximoNroPago);
    m_enc.fecha = d.fecha;
    m_enc.fechaProxVto = d.fechaProxVto;
    m_enc.hora = d.hora.isEmpty() ? HoraActual() : d.hora;
    m_enc.nroPago = d.nroPago;
    m_enc.nroMesPagado = d.mes;
    m_enc.anioPagado = d.anio;
    // The zeros are what TCuotasPago reads as "a single instalment", so values left from an
    // earlier range must not survive. A payment of instalment 5 stores 5 and 0, a range 5 to 7
    // stores 5 and 7.
    m_enc.nroPagoHasta = d.esRango ? d.nroPagoHasta : 0;
    m_enc.nroMesPagadoHasta = d.esRango ? d.mesHasta : 0;
    m_enc.anioPagadoHasta = d.esRango ? d.anioHasta : 0;
    // This is also what settles a guaranteed month, so ExigirGarantizadoSinAsentar has to read the
    // stored value before this header is written.
    m_enc.pagado = true;
    m_enc.montoAlquilerCobrado = CalcularMontoAlquilerCobrado();
    m_enc.total = d.total;
    m_enc.saldoUsadoCtaCte = d.creditoUsado;
    // The id of the inserted row is kept at once, because lines, vouchers, the credit debit and
    // the numbering all refer to it.
    if (nuevo) m_enc.idPago = EncabezadoPago::Insertar(Fila(m_enc), db);
    else EncabezadoPago::Modificar(Fila(m_enc), LetraAuditoria(m_enc.modoAuditoria), db);
}

void TFDMPagoAlquiler::TomarCondicionesDelContrato(int nroPago, int proximoNroPago)
{
    const TAlquiler &a = *m_alquiler;
    m_enc.idAlquiler = a.idAlquiler;
    // Two instalments are in play: the rent comes from the contract's next one as read under the
    // lock, the commission terms below from the one being paid.
    m_enc.montoAlquiler = a.GetMontoAlquilerActual(proximoNroPago);
    m_enc.idMoneda = a.GetIdMoneda();
    m_enc.Comision() = CondicionesComisionDelContrato(a, nroPago);
}

// The payment id is supplied at this point, not when a line is added, because a new payment has
// none until its header is inserted.
void TFDMPagoAlquiler::GrabarDetalle(const QSqlDatabase &db) { Detalle().Aplicar(db, {{QStringLiteral("idPagoAlquiler"), m_enc.idPago}}); }

void TFDMPagoAlquiler::GrabarComprobantes(const QSqlDatabase &db)
{
    Comprobantes().Aplicar(db, {{QStringLiteral("idPagoAlquiler"), m_enc.idPago}});
}

int TFDMPagoAlquiler::Guardar(const TDatosGrabacion &d)
{
    const QSqlDatabase db = Db();
    // A full copy of the header, restored on any failure. It must be taken before the first step
    // that changes m_enc.
    const TEncabezadoPago antes = m_enc;
    const bool nuevo = m_enc.estado == TEncabezadoPago::TEstado::Nuevo;
    const bool numera = nuevo || m_enc.modoAuditoria == TModoPagoAlquilerABM::AsentarGarantizado; // a new payment, or a guaranteed month the tenant settles
    try {
        TTransaccion t(db);
        t.UnaSolaVez(m_grabacion, [this] { return TConstancia{m_enc.idPago, m_enc.numRecibo}; });
        // The contract row first (the lock order of every save), then the
        // checks another user's save could have made false meanwhile.
        const TProximoPago proximo =
            ComprobarCuotasLibres(m_alquiler->idAlquiler, d.Cuotas(), nuevo ? 0 : m_enc.idPago, nuevo ? d.siguiente : std::nullopt, db);
        if (m_enc.modoAuditoria == TModoPagoAlquilerABM::AsentarGarantizado) ExigirGarantizadoSinAsentar(d, db);
        if (numera) m_enc.numRecibo.clear(); // taken last, below
        GrabarEncabezado(d, proximo.nroPago, db);
        GrabarDetalle(db);
        GrabarComprobantes(db);
        MarcarGastosContratoPagados(d.fecha, db);
        MarcarConceptosAplicados(db);
        MarcarAdelantosAplicados(db);
        // Skipped for a plain modification, so saving an existing payment again does not debit the
        // tenant's credit a second time.
        if (numera) DebitarSaldoUsado(*m_alquiler, m_enc.idPago, d.fecha, d.creditoUsado, db);
        if (d.desactivarContrato) DesactivarContrato(db);
        // The series' counter row last: every payment of the series waits
        // on it, so it is held for the commit alone. Numbers stay gap-free
        // and in commit order all the same.
        if (numera) NumerarEncabezado(db);
        // A caller's save holding the unit may still roll it back after
        // this one succeeded: the header goes back the same way.
        t.AlConfirmar(m_vida.Mientras([this] { Confirmado(); }));
        // The old header is captured by value because this may run after Guardar has returned,
        // when the local no longer exists.
        t.AlDeshacer(m_vida.Mientras([this, antes] { m_enc = antes; }));
        t.Confirmar();
    } catch (...) {
        m_enc = antes; // a new header goes back to id 0: a retry writes it all again
        throw;
    }
    return m_enc.idPago;
}

// Called with the contract row already locked and before the header is written. No row means the
// settlement was deleted, while a 1 means the month is already settled; each gets its own message.
void TFDMPagoAlquiler::ExigirGarantizadoSinAsentar(const TDatosGrabacion &d, const QSqlDatabase &db) const
{
    TConsulta q(db, QStringLiteral("SELECT pagado FROM PagosAlquilerEnc WHERE idPago = :p"));
    q.Bind(QStringLiteral("p"), m_enc.idPago);
    const QVariant pagado = q.Escalar();
    if (!pagado.isValid())
        throw EZupel(QStringLiteral("El mes garantizado de %1 de %2 ya no existe: otro usuario eliminó su liquidación.")
                         .arg(MesEnLetras(d.mes)).arg(d.anio) + VuelvaAAbrir);
    if (pagado.toInt() == 1)
        throw EZupel(QStringLiteral("Otro usuario ya asentó el pago del inquilino de %1 de %2 de este alquiler.")
                         .arg(MesEnLetras(d.mes)).arg(d.anio) + VuelvaAAbrir);
}

void TFDMPagoAlquiler::NumerarEncabezado(const QSqlDatabase &db)
{
    TomarNroRecibo(db);
    if (m_enc.numRecibo.isEmpty()) return; // the header was written without one
    TConsulta q(db, QStringLiteral("UPDATE PagosAlquilerEnc SET numRecibo = :n WHERE idPago = :p"));
    q.Bind(QStringLiteral("n"), m_enc.numRecibo).Bind(QStringLiteral("p"), m_enc.idPago).Exec();
}

void TFDMPagoAlquiler::Confirmado()
{
    Detalle().Confirmado();
    Comprobantes().Confirmado();
    ConfirmarPagosACuenta();
    // Moves a new header on to Editando, so the next save updates the same row instead of
    // inserting a second payment.
    if (m_enc.estado == TEncabezadoPago::TEstado::Nuevo) m_enc.estado = TEncabezadoPago::TEstado::Editando;
}

TPagoGarantizado TFDMPagoAlquiler::CargarPagoGarantizado(const TDatosGrabacion &d, bool efectivizaRescision,
                                                         const QString &numRecibo) const
{
    const TAlquiler &a = *m_alquiler;
    TPagoGarantizado g;
    g.idAlquiler = a.idAlquiler;
    g.fecha = d.fecha;
    g.fechaProxVto = d.fechaProxVto;
    g.nroPago = d.nroPago;
    g.nroMesPagado = d.mes;
    g.anioPagado = d.anio;
    if (d.esRango) {
        g.nroPagoHasta = d.nroPagoHasta;
        g.nroMesPagadoHasta = d.mesHasta;
        g.anioPagadoHasta = d.anioHasta;
    }
    g.total = g.monto = d.total;
    g.numRecibo = numRecibo;
    // The month's own instalment, not the contract's next one: months paid
    // out together each keep their rent, which the tenant is charged when
    // settling the month.
    g.montoAlquiler = a.GetMontoAlquilerActual(d.nroPago);
    g.idMoneda = a.GetIdMoneda();
    g.Comision() = CondicionesComisionDelContrato(a, d.nroPago);
    g.Locatario = a.Inmueble.GetPropietario().Nombre;
    g.inmueble = a.GetDescripcionInmueble();
    g.lineas = Lineas();
    // A line whose flag has no value counts as not handed over, so it stays out of this total
    // although it is still among the lines.
    for (const TLineaPago &l : g.lineas)
        if (l.entregaPagoAlProp.value_or(false)) g.totalGastosEntregadosPagos += l.monto;
    g.saldoUsadoCtaCte = d.creditoUsado;
    g.montoAlquilerConDesctos = m_enc.montoAlquilerConDesctos;
    g.efectivizaRescision = efectivizaRescision;
    // The cap applies only when it is above zero and the rent reaches it. With a cap of 500, a
    // rent of 800 is invoiced on 500 and one of 400 on 400; with a cap of 0 the full rent is the
    // base. montoAlquiler itself stays uncapped.
    const Currency base = g.topeFacturable > Currency() && g.montoAlquiler >= g.topeFacturable ? g.topeFacturable : g.montoAlquiler;
    g.TotalAFacturar = CalcularComision(1, g.ajusteComision, g.porcComisionFacturable, base);
    return g;
}
