#include "collections/rules/DMPagoAlquiler.h"
#include "collections/rules/EncabezadoPago.h"
#include "ledger/rules/MovimientoABM.h"
#include "collections/rules/Saldos.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "clients/rules/Inmueble.h"
#include "clients/rules/MDInmuebles.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/FuncionesBD.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include "session/SeriesRecibo.h"
#include <QHash>
#include <algorithm>

using namespace FuncionesCobranzas;

namespace {
const QString Si = QStringLiteral("Sí"), No = QStringLiteral("No");

QVariant Bandera(const std::optional<bool> &b) { return b ? QVariant(*b ? 1 : 0) : QVariant(); }
std::optional<bool> Bandera(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toInt() != 0;
}
QVariant Id(int id) { return id > 0 ? QVariant(id) : QVariant(); }
QVariant Fecha(const QDate &f) { return f.isValid() ? QVariant(f) : QVariant(); }

// The payment's audit column stores the letter of the mode it was written in.
QChar LetraAuditoria(TModoPagoAlquilerABM modo)
{
    switch (modo) {
    case TModoPagoAlquilerABM::Alta: return u'A';
    case TModoPagoAlquilerABM::Detalle: return u'D';
    case TModoPagoAlquilerABM::Modificacion: return u'M';
    case TModoPagoAlquilerABM::AsentarGarantizado: return u'P';
    }
    return {};
}

// The day of `dia` in the month of `f`, the month's last day when it lacks it.
QDate DiaEnMes(const QDate &f, int dia) { return QDate(f.year(), f.month(), std::min(dia, f.daysInMonth())); }

const TFilasEnCache::TSentencias SentenciasDetalle = {
    QStringLiteral("INSERT INTO PagosAlquilerDet (idPagoAlquiler, descripcion, monto, idGastoFijoGenerico, entregaPagoAlProp, "
                   "trasladaMontoAFactura, incluirEnComision, imprimible, idGastoContrato, idConceptoProgramado, idAdelanto) "
                   "VALUES (:idPagoAlquiler, :descripcion, :monto, :idGastoFijoGenerico, :entregaPagoAlProp, "
                   ":trasladaMontoAFactura, :incluirEnComision, :imprimible, :idGastoContrato, :idConceptoProgramado, "
                   ":idAdelanto) RETURNING idDetalle"),
    QStringLiteral("UPDATE PagosAlquilerDet SET descripcion = :descripcion, monto = :monto, "
                   "idGastoFijoGenerico = :idGastoFijoGenerico, entregaPagoAlProp = :entregaPagoAlProp, "
                   "trasladaMontoAFactura = :trasladaMontoAFactura, incluirEnComision = :incluirEnComision, "
                   "imprimible = :imprimible WHERE idDetalle = :OLD_idDetalle"),
    QStringLiteral("DELETE FROM PagosAlquilerDet WHERE idDetalle = :OLD_idDetalle")};

const TFilasEnCache::TSentencias SentenciasComprobantes = {
    QStringLiteral("INSERT INTO ComprobantesPagoAlquiler (idPagoAlquiler, descripcion, monto, mes, anio, entregado, fechaAlta, "
                   "fechaMod, idUsuario, idEmpresa, estado) VALUES (:idPagoAlquiler, :descripcion, :monto, :mes, :anio, "
                   ":entregado, :fechaAlta, :fechaMod, :idUsuario, :idEmpresa, :estado) RETURNING idDetalle"),
    QStringLiteral("UPDATE ComprobantesPagoAlquiler SET entregado = :entregado, fechaMod = :fechaMod, idUsuario = :idUsuario, "
                   "estado = :estado WHERE idDetalle = :OLD_idDetalle"),
    QStringLiteral("DELETE FROM ComprobantesPagoAlquiler WHERE idDetalle = :OLD_idDetalle")};

const TFilasEnCache::TSentencias SentenciasPagosACuenta = {
    QStringLiteral("INSERT INTO PagosACuentaDePagoAlquiler (idPagoAlquiler, fecha, hora, saldoAlaFecha, moraAlaFecha, aCuenta, "
                   "saldoUnificado, nroRecibo, depositadoEnBanco, fechaAlta, fechaMod, idUsuario, idEmpresa, estado) "
                   "VALUES (:idPagoAlquiler, :fecha, :hora, :saldoAlaFecha, :moraAlaFecha, :aCuenta, :saldoUnificado, :nroRecibo, "
                   ":depositadoEnBanco, :fechaAlta, :fechaMod, :idUsuario, :idEmpresa, :estado) RETURNING idDetalle"),
    QStringLiteral("UPDATE PagosACuentaDePagoAlquiler SET depositadoEnBanco = :depositadoEnBanco, fechaMod = :fechaMod, "
                   "idUsuario = :idUsuario, estado = :estado WHERE idDetalle = :OLD_idDetalle"),
    QStringLiteral("DELETE FROM PagosACuentaDePagoAlquiler WHERE idDetalle = :OLD_idDetalle")};

// A contract with a collecting entity numbers its tenant receipts in the
// entity's series, any other in the company's tenant series.
SeriesRecibo::TSerie SerieDe(const TAlquiler &a)
{
    return a.idRecaudadora >= 1 ? SeriesRecibo::TSerie::RecaudadoraInquilinos(a.idRecaudadora, UsuarioActual.idEmpresa)
                                : SeriesRecibo::TSerie::Inquilinos(UsuarioActual.idEmpresa);
}

QString Trasladable(const QVariantMap &f, const QString &si, const QString &no)
{
    for (const char *c : {"entregaPagoAlProp", "trasladaMontoAFactura", "incluirEnComision"})
        if (f.value(QLatin1String(c)).toInt() == 1) return si;
    return no;
}

// Rows keep their keys lower-cased.
QVariant V(const QVariantMap &f, const char *campo) { return f.value(QString::fromLatin1(campo).toLower()); }
}

TFDMPagoAlquiler::TFDMPagoAlquiler()
    : m_propio(std::make_unique<TAlquiler>()), m_alquiler(m_propio.get()), m_det(std::make_unique<TFilasEnCache>()),
      m_comp(std::make_unique<TFilasEnCache>()), m_pac(std::make_unique<TFilasEnCache>())
{
    m_pac->SetSentencias(SentenciasPagosACuenta);
    m_pac->SetCampoClave(QStringLiteral("idDetalle"));
    m_det->SetSentencias(SentenciasDetalle);
    m_det->SetCampoClave(QStringLiteral("idDetalle"));
    m_det->SetCalculoAlCargar([](QVariantMap &f) {
        f.insert(QStringLiteral("trasladableALiquidacion"), Trasladable(f, QStringLiteral(" Si "), QStringLiteral(" No ")));
    });
    m_comp->SetSentencias(SentenciasComprobantes);
    m_comp->SetCampoClave(QStringLiteral("idDetalle"));
    m_comp->SetCalculoAlCargar([](QVariantMap &f) {
        f.insert(QStringLiteral("NombreMes"), MesEnLetras(f.value(QStringLiteral("mes")).toInt()));
        f.insert(QStringLiteral("DescEntregado"), f.value(QStringLiteral("entregado")).toInt() == 1 ? QStringLiteral(" Sí ")
                                                                                                      : QStringLiteral(" No "));
    });
}

TFDMPagoAlquiler::~TFDMPagoAlquiler() = default;

void TFDMPagoAlquiler::SetAlquiler(TAlquiler *alquiler) { m_alquiler = alquiler ? alquiler : m_propio.get(); }

QSqlDatabase TFDMPagoAlquiler::Db() const { return m_db.isValid() ? m_db : TDM::Conexion(); }

TLineasPago TFDMPagoAlquiler::Lineas() const
{
    TLineasPago r;
    for (int i = 0; i < m_det->Filas(); ++i) {
        const QVariantMap f = m_det->Fila(i);
        TLineaPago l;
        l.idDetalle = V(f, "idDetalle").toInt();
        l.idPagoAlquiler = m_enc.idPago;
        l.descripcion = ComoTexto(V(f, "descripcion"));
        l.monto = Currency::FromVariant(V(f, "monto"));
        l.idGastoFijoGenerico = V(f, "idGastoFijoGenerico").toInt();
        l.codigo = ComoTexto(V(f, "codigo")).trimmed();
        l.entregaPagoAlProp = Bandera(V(f, "entregaPagoAlProp"));
        l.trasladaMontoAFactura = Bandera(V(f, "trasladaMontoAFactura"));
        l.incluirEnComision = Bandera(V(f, "incluirEnComision"));
        l.imprimible = V(f, "imprimible").toInt() == 1;
        l.idGastoContrato = V(f, "idGastoContrato").toInt();
        l.idConceptoProgramado = V(f, "idConceptoProgramado").toInt();
        l.idAdelanto = V(f, "idAdelanto").toInt();
        r.push_back(l);
    }
    return r;
}

void TFDMPagoAlquiler::AbrirPago(int idPago)
{
    const QSqlDatabase db = Db();
    TConsulta q(db, QStringLiteral("SELECT * FROM PagosAlquilerEnc WHERE idPago = :id AND idAlquiler = :a"));
    q.Bind(QStringLiteral("id"), idPago).Bind(QStringLiteral("a"), m_alquiler->idAlquiler).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el pago %1 del alquiler.").arg(idPago));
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
    e.pagado = NVL(v("pagado"), 1).toInt() == 1;
    e.depositadoEnBanco = v("depositadoEnBanco").toInt() == 1;
    e.numRecibo = v("numRecibo").isNull() ? QString() : v("numRecibo").toString();
    const QVariantMap p{{QStringLiteral("id"), idPago}};
    m_det->Cargar(db, QStringLiteral("SELECT D.*, G.codigo FROM PagosAlquilerDet D "
                                     "LEFT JOIN GastosFijosGenericos G ON G.idGastoFijoGenerico = D.idGastoFijoGenerico "
                                     "WHERE D.idPagoAlquiler = :id ORDER BY D.idDetalle"), p);
    m_comp->Cargar(db, QStringLiteral("SELECT * FROM ComprobantesPagoAlquiler WHERE idPagoAlquiler = :id ORDER BY idDetalle"), p);
    m_enc = e;
}

void TFDMPagoAlquiler::PrepararEncabezado(TModoPagoAlquilerABM modo)
{
    if (modo == TModoPagoAlquilerABM::Alta) {
        m_enc = TEncabezadoPago();
        m_enc.estado = TEncabezadoPago::TEstado::Nuevo;
        m_enc.idAlquiler = m_alquiler->idAlquiler;
        m_enc.depositadoEnBanco = false;
    } else if (modo == TModoPagoAlquilerABM::Modificacion || modo == TModoPagoAlquilerABM::AsentarGarantizado) {
        m_enc.estado = TEncabezadoPago::TEstado::Editando;
    }
    m_enc.modoAuditoria = modo;
}

// ---- Which month ----

TFDMPagoAlquiler::TProximoPago TFDMPagoAlquiler::GetProximoPago() const { return ProximoPago(m_alquiler->idAlquiler, Db()); }

TProximoPago TFDMPagoAlquiler::ProximoPago(int idAlquiler, const QSqlDatabase &db)
{
    // One statement, so the number and the month come from the same
    // committed payments: read apart, another user's payment between them
    // would give this instalment the month after its own.
    TConsulta q(db, QStringLiteral(
        "SELECT A.activo, A.fecha, "
        "(SELECT MAX(P.NroPago) FROM PagosAlquilerEnc P WHERE P.idAlquiler = A.idAlquiler), "
        "(SELECT MAX(P.NroPagoHasta) FROM PagosAlquilerEnc P WHERE P.idAlquiler = A.idAlquiler), "
        "U.NroMesPagado, U.AnioPagado, U.NroMesPagadoHasta, U.AnioPagadoHasta "
        "FROM Alquileres A LEFT JOIN PagosAlquilerEnc U ON U.idPago = "
        "(SELECT P.idPago FROM PagosAlquilerEnc P WHERE P.idAlquiler = A.idAlquiler AND P.NroPago IS NOT NULL "
        " ORDER BY P.NroPago DESC, P.idPago DESC LIMIT 1) "
        "WHERE A.idAlquiler = :id"));
    q.Bind(QStringLiteral("id"), idAlquiler).Exec();
    TProximoPago r;
    if (!q.Next()) throw EZupel(QStringLiteral("El alquiler ya no existe: otro usuario lo eliminó."));
    r.nroPago = std::max(q.Valor(2).toInt(), q.Valor(3).toInt()) + 1;
    const QDate inicio = ComoFecha(q.Valor(1));
    r.mes = inicio.month();
    r.anio = inicio.year();
    if (q.Valor(0).toInt() != 1 || q.Valor(4).isNull() || q.Valor(5).isNull()) return r;
    int mes = q.Valor(6).isNull() ? q.Valor(4).toInt() : q.Valor(6).toInt();
    int anio = q.Valor(7).isNull() ? q.Valor(5).toInt() : q.Valor(7).toInt();
    if (++mes > 12) {
        mes = 1;
        ++anio;
    }
    r.mes = mes;
    r.anio = anio;
    return r;
}

bool TFDMPagoAlquiler::EsMesGenerado(int mes, int anio) const
{
    return MesCubierto(m_alquiler->idAlquiler, {0, 0, mes, anio, 0, 0}, 0, Db()) != 0;
}

namespace {
// The first of the payment's instalments or months (year * 12 + month) that
// a stored payment of the contract other than `propio` covers; 0 when none.
int PrimeroCubierto(const QSqlDatabase &db, const QString &desdeCol, const QString &hastaCol, int idAlquiler, int desde, int hasta,
                    int propio)
{
    TConsulta q(db, QStringLiteral("SELECT MIN(%1) FROM PagosAlquilerEnc WHERE idAlquiler = :a AND idPago <> :p "
                                   "AND %1 <= :hasta AND COALESCE(%2, %1) >= :desde").arg(desdeCol, hastaCol));
    q.Bind(QStringLiteral("a"), idAlquiler).Bind(QStringLiteral("p"), propio).Bind(QStringLiteral("hasta"), hasta)
        .Bind(QStringLiteral("desde"), desde);
    const QVariant v = q.Escalar();
    return v.isNull() || !v.isValid() ? 0 : std::max(desde, v.toInt());
}

const QString MesDePago = QStringLiteral("AnioPagado * 12 + NroMesPagado");
const QString UltimoMesDePago = QStringLiteral("AnioPagadoHasta * 12 + NroMesPagadoHasta");
const QString VuelvaAAbrir = QStringLiteral(" Cierre la ventana y vuelva a abrirla para ver los pagos actuales.");
}

int TFDMPagoAlquiler::MesCubierto(int idAlquiler, const TCuotasPago &c, int idPagoPropio, const QSqlDatabase &db)
{
    return PrimeroCubierto(db, MesDePago, UltimoMesDePago, idAlquiler, c.PrimerMes(), c.UltimoMes(), idPagoPropio);
}

void TFDMPagoAlquiler::ComprobarCuotasLibres(int idAlquiler, const TCuotasPago &c, int idPagoPropio,
                                             const std::optional<TProximoPago> &siguiente, const QSqlDatabase &db)
{
    BloquearAlquiler(idAlquiler, db);
    if (const int mes = MesCubierto(idAlquiler, c, idPagoPropio, db))
        throw EZupel(QStringLiteral("Otro usuario ya registró el pago de %1 de %2 de este alquiler.")
                         .arg(MesEnLetras((mes - 1) % 12 + 1)).arg((mes - 1) / 12) + VuelvaAAbrir);
    if (const int cuota = PrimeroCubierto(db, QStringLiteral("NroPago"), QStringLiteral("NroPagoHasta"), idAlquiler, c.nroPago,
                                          c.UltimaCuota(), idPagoPropio))
        throw EZupel(QStringLiteral("Otro usuario ya registró la cuota %1 de este alquiler.").arg(cuota) + VuelvaAAbrir);
    if (siguiente && ProximoPago(idAlquiler, db) != *siguiente)
        throw EZupel(QStringLiteral("Otro usuario registró o eliminó un pago de este alquiler: la cuota %1 ya no sigue a la "
                                    "última del contrato.").arg(siguiente->nroPago) + VuelvaAAbrir);
}

bool TFDMPagoAlquiler::EsUltimoMesDelContrato(int mes, int anio) const
{
    // An open-ended contract has no last month (a duration of 0 would make
    // its "end" the day before its start).
    if (m_alquiler->sinLimite || m_alquiler->duracionContrato <= 0) return false;
    const QDate fin = m_alquiler->GetFechaFinContrato(true);
    return fin.month() == mes && fin.year() == anio;
}

QDate TFDMPagoAlquiler::CalcularProximoVencimiento(const QDate &fecha) const
{
    return DiaEnMes(QDate(fecha.year(), fecha.month(), 1).addMonths(1), m_alquiler->diaVto);
}

// ---- Amounts ----

Currency TFDMPagoAlquiler::GetMontoAlquiler(TModoPagoAlquilerABM modo) const
{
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
    const int meses = esRango ? nroPagoHasta - nroPago + 1 : 1;
    const Currency mensual = m_enc.estado == TEncabezadoPago::TEstado::Nuevo ? m_alquiler->GetMontoAlquilerDelMes(nroPago)
                                                                             : m_enc.montoAlquiler;
    r.alquiler = mensual * meses;
    return r;
}

Currency TFDMPagoAlquiler::CalcularAlquilerConDescuentos(int nroPago, int mes, const QDate &fecha, int anio) const
{
    const TAlquiler &a = *m_alquiler;
    const Currency r = a.GetMontoAlquilerDelMes(nroPago);
    const QDate b = DiaEnMes(QDate(anio, mes, 1), a.GetFechaInicio().day());
    Currency c, e;
    if (nroPago == 1) c = CalcularProporcionalDias(false, r, b);
    if (a.EmpiezaAjusteEnMes(nroPago)) {
        c = CalcularProporcionalDias(false, r, b);
        e = CalcularProporcionalDias(false, a.GetMontoAlquilerDelMes(nroPago - 1), b);
    }
    if (EsUltimoMesDelContrato(mes, anio)) c = CalcularProporcionalFinContrato(r, fecha);
    if (a.EstaRescindido() && nroPago == a.GetNroPagoRescision()) c = CalcularProporcionalRescision(r, fecha);
    // The parts are the payment's lines, in cents: the rent after discounts
    // is what those lines leave.
    return r - Centavos(c) + Centavos(e);
}

void TFDMPagoAlquiler::AplicarAlquilerConDescuentos(int nroPago, int mes, const QDate &fecha, int anio)
{
    SetMontoAlquilerConDesctos(CalcularAlquilerConDescuentos(nroPago, mes, fecha, anio));
}

int TFDMPagoAlquiler::GetDiasProporcionales(bool incluirDia, const QDate &fecha) { return incluirDia ? fecha.day() : fecha.day() - 1; }

Currency TFDMPagoAlquiler::CalcularDiferenciaAjuste(int nroPago, bool conGastos, Currency monto, const QDate &fecha) const
{
    const TAlquiler &a = *m_alquiler;
    const QDate c = DiaEnMes(fecha, a.GetFechaInicio().day());
    if (GetDiasProporcionales(false, c) < 1) return {};
    Currency previo = a.GetMontoAlquilerDelMes(nroPago - 1);
    if (conGastos) previo += a.Inmueble.GetTotalGastosFijosDelMes(MesEnLetras(c.month()));
    return CalcularProporcionalDias(false, previo, c) - CalcularProporcionalDias(false, monto, c);
}

// ---- Lines ----

// Every new line of a payment passes here: a line is an amount in cents
// (halves away from zero, as shown), so the total, the sum of the lines,
// is what is shown, printed and stored.
int TFDMPagoAlquiler::AgregarFilaLinea(const TLineaPago &l, const QString &trasladable)
{
    return m_det->Agregar({{QStringLiteral("idDetalle"), QVariant()},
                           {QStringLiteral("descripcion"), l.descripcion},
                           {QStringLiteral("monto"), Centavos(l.monto).ToVariant()},
                           {QStringLiteral("idGastoFijoGenerico"), Id(l.idGastoFijoGenerico)},
                           {QStringLiteral("codigo"), l.codigo},
                           {QStringLiteral("entregaPagoAlProp"), Bandera(l.entregaPagoAlProp)},
                           {QStringLiteral("trasladaMontoAFactura"), Bandera(l.trasladaMontoAFactura)},
                           {QStringLiteral("incluirEnComision"), Bandera(l.incluirEnComision)},
                           {QStringLiteral("imprimible"), l.imprimible ? 1 : 0},
                           {QStringLiteral("idGastoContrato"), Id(l.idGastoContrato)},
                           {QStringLiteral("idConceptoProgramado"), Id(l.idConceptoProgramado)},
                           {QStringLiteral("idAdelanto"), Id(l.idAdelanto)},
                           {QStringLiteral("trasladableALiquidacion"), trasladable}});
}

namespace {
// A fixed expense as a payment line: the expense's generic kind only when an
// owner flag is set.
TLineaPago LineaDeGasto(const TGastoFijo &g, Currency alquiler, const QSqlDatabase &db)
{
    TGastoFijo cobrado = g;
    cobrado.solicitarComprobante = false;
    TLineaPago l;
    l.descripcion = g.descripcion;
    l.monto = CargoDelMes(cobrado, alquiler).monto;
    l.entregaPagoAlProp = g.entregaPagoAlProp;
    l.trasladaMontoAFactura = g.trasladaMontoAFactura;
    l.incluirEnComision = g.incluirEnComision;
    if ((g.entregaPagoAlProp || g.trasladaMontoAFactura || g.incluirEnComision) && g.idGastoFijoGenerico > 0) {
        l.idGastoFijoGenerico = g.idGastoFijoGenerico;
        l.codigo = GetCodigoGastoGenerico(g.idGastoFijoGenerico, db);
    }
    return l;
}

bool ConBanderas(const TLineaPago &l)
{
    return l.entregaPagoAlProp.value_or(false) || l.trasladaMontoAFactura.value_or(false) || l.incluirEnComision.value_or(false);
}
}

void TFDMPagoAlquiler::AgregarGastoFijo(const TGastoFijo &gasto)
{
    const TLineaPago l = LineaDeGasto(gasto, GetMontoAlquiler(m_modo), Db());
    AgregarFilaLinea(l, ConBanderas(l) ? Si : No);
}

void TFDMPagoAlquiler::AgregarGastosFijosDelMes(int mes)
{
    for (const TGastoFijo &g : m_alquiler->Inmueble.GetGastosFijosDelMes(MesEnLetras(mes)))
        if (!g.solicitarComprobante) AgregarGastoFijo(g);
}

void TFDMPagoAlquiler::AgregarGastosFijosDelRango(int mesDesde, int mesHasta)
{
    // The months' lines merged by generic expense, or, for a line without
    // one, by its exact description: each group keeps its first line's
    // description and flags, in the order groups first appear.
    std::vector<TLineaPago> grupos;
    QHash<QString, size_t> indice;
    const Currency alquiler = GetMontoAlquiler(m_modo);
    for (int mes = mesDesde; mes <= mesHasta; ++mes) {
        for (const TGastoFijo &g : m_alquiler->Inmueble.GetGastosFijosDelMes(MesEnLetras(mes))) {
            if (g.solicitarComprobante) continue;
            const TLineaPago l = LineaDeGasto(g, alquiler, Db());
            const QString clave = l.idGastoFijoGenerico > 0 ? QStringLiteral("g%1").arg(l.idGastoFijoGenerico)
                                                            : QStringLiteral("d") + l.descripcion;
            if (auto it = indice.constFind(clave); it != indice.constEnd()) {
                grupos[*it].monto += l.monto;
            } else {
                indice.insert(clave, grupos.size());
                grupos.push_back(l);
            }
        }
    }
    for (const TLineaPago &l : grupos) AgregarFilaLinea(l, ConBanderas(l) ? Si : No);
}

void TFDMPagoAlquiler::AgregarGastosDeContrato(int nroPago)
{
    TConsulta q(Db(), QStringLiteral("SELECT idGasto, descripcion, monto FROM GastosNuevoAlquiler "
                                     "WHERE idAlquiler = :id AND cobrarEnNroPago = :n ORDER BY idGasto"));
    q.Bind(QStringLiteral("id"), m_alquiler->idAlquiler).Bind(QStringLiteral("n"), nroPago).Exec();
    while (q.Next()) {
        TLineaPago l;
        l.idGastoContrato = q.Valor(0).toInt();
        l.descripcion = ComoTexto(q.Valor(1));
        l.monto = Currency::FromVariant(q.Valor(2));
        AgregarFilaLinea(l, No);
    }
}

void TFDMPagoAlquiler::PendientesDelMes(TConsulta &q, int mes, int anio) const
{
    q.Bind(QStringLiteral("id"), m_alquiler->idAlquiler).Bind(QStringLiteral("y"), anio).Bind(QStringLiteral("m"), mes).Exec();
}

void TFDMPagoAlquiler::AgregarConceptosProgramados(int mes, int anio)
{
    TConsulta q(Db(), QStringLiteral("SELECT idConcepto, descripcion, monto, entregaPagoAlProp, trasladaMontoAFactura, "
                                     "incluirEnComision FROM ConceptosProgramadosInquilinos WHERE idAlquiler = :id "
                                     "AND anio = :y AND mes = :m AND idPagoAplicado IS NULL ORDER BY idConcepto"));
    PendientesDelMes(q, mes, anio);
    while (q.Next()) {
        TLineaPago l;
        l.idConceptoProgramado = q.Valor(0).toInt();
        l.descripcion = ComoTexto(q.Valor(1));
        l.monto = Currency::FromVariant(q.Valor(2));
        l.entregaPagoAlProp = Bandera(q.Valor(3));
        l.trasladaMontoAFactura = Bandera(q.Valor(4));
        l.incluirEnComision = Bandera(q.Valor(5));
        AgregarFilaLinea(l, ConBanderas(l) ? Si : No);
    }
}

void TFDMPagoAlquiler::AgregarAdelantos(int mes, int anio)
{
    TConsulta q(Db(), QStringLiteral("SELECT idAdelanto, descripcion, monto FROM AdelantosAlquiler WHERE idAlquiler = :id "
                                     "AND anio = :y AND mes = :m AND idPagoAplicado IS NULL ORDER BY idAdelanto"));
    PendientesDelMes(q, mes, anio);
    while (q.Next()) {
        TLineaPago l;
        l.idAdelanto = q.Valor(0).toInt();
        l.descripcion = ComoTexto(q.Valor(1));
        l.monto = -Currency::FromVariant(q.Valor(2));
        l.entregaPagoAlProp = l.trasladaMontoAFactura = l.incluirEnComision = false;
        AgregarFilaLinea(l, No);
    }
}

void TFDMPagoAlquiler::AgregarDiferenciaAjuste(int nroPago, int mes, int anio)
{
    const TAlquiler &a = *m_alquiler;
    const QDate inicio = a.GetFechaInicio();
    const QDate c = DiaEnMes(QDate(anio, mes, 1), inicio.day());
    const int d = inicio.day() - 1;
    if (d <= 0) return;
    const Currency gastos = a.Inmueble.GetTotalGastosFijosDelMes(MesEnLetras(mes));
    const Currency nuevo = a.GetMontoAlquilerDelMes(nroPago) + gastos;
    const Currency anterior = a.GetMontoAlquilerDelMes(nroPago - 1) + gastos;
    const Currency h = CalcularProporcionalDias(false, nuevo, c);
    const Currency o = CalcularProporcionalDias(false, anterior, c);
    TLineaPago l;
    l.descripcion = QStringLiteral("Diferencia por Ajuste de Precios (%1) días.").arg(d);
    l.idGastoFijoGenerico = GetIdGastoGenerico(TCodigoGastoGenerico::F, Db());
    l.codigo = GastosFijosGenericosABM::Codigo(TCodigoGastoGenerico::F);
    l.entregaPagoAlProp = l.trasladaMontoAFactura = l.incluirEnComision = false;
    l.monto = o - h;
    AgregarFilaLinea(l, No);
    m_enc.obs = QStringLiteral("Se cobran %1 dias a %2. Se cobran %3 dias a %4")
                    .arg(d)
                    .arg(FormatearImporte(o, 2))
                    .arg(c.daysInMonth() - d)
                    .arg(FormatearImporte(nuevo - h, 2));
}

void TFDMPagoAlquiler::AgregarLinea(const QString &descripcion, int idGastoFijoGenerico, bool excluir, bool incluirEnComision,
                                    bool trasladaMontoAFactura, bool entregaPagoAlProp, Currency monto)
{
    TLineaPago l;
    l.descripcion = descripcion;
    l.idGastoFijoGenerico = idGastoFijoGenerico;
    if (idGastoFijoGenerico > 0) l.codigo = GetCodigoGastoGenerico(idGastoFijoGenerico, Db());
    l.imprimible = excluir;
    l.incluirEnComision = incluirEnComision;
    l.trasladaMontoAFactura = trasladaMontoAFactura;
    l.entregaPagoAlProp = entregaPagoAlProp;
    l.monto = monto;
    AgregarFilaLinea(l, Si);
}

void TFDMPagoAlquiler::AgregarLineaSimple(const QString &descripcion, bool excluir, Currency monto)
{
    TLineaPago l;
    l.descripcion = descripcion;
    l.imprimible = excluir;
    l.monto = monto;
    AgregarFilaLinea(l, No);
}

void TFDMPagoAlquiler::ModificarLinea(int fila, const QString &descripcion, bool entregaPagoAlProp, bool excluir,
                                      bool incluirEnComision, bool trasladaMontoAFactura, Currency monto)
{
    QVariantMap c{{QStringLiteral("descripcion"), descripcion},
                  {QStringLiteral("monto"), Centavos(monto).ToVariant()},
                  {QStringLiteral("entregaPagoAlProp"), entregaPagoAlProp ? 1 : 0},
                  {QStringLiteral("trasladaMontoAFactura"), trasladaMontoAFactura ? 1 : 0},
                  {QStringLiteral("incluirEnComision"), incluirEnComision ? 1 : 0},
                  {QStringLiteral("imprimible"), excluir ? 1 : 0},
                  {QStringLiteral("trasladableALiquidacion"),
                   (entregaPagoAlProp || trasladaMontoAFactura || incluirEnComision) ? Si : No}};
    if (trasladaMontoAFactura) {
        c.insert(QStringLiteral("idGastoFijoGenerico"), GetIdGastoGenerico(TCodigoGastoGenerico::H, Db()));
        c.insert(QStringLiteral("codigo"), GastosFijosGenericosABM::Codigo(TCodigoGastoGenerico::H));
    }
    m_det->Modificar(fila, c);
}

void TFDMPagoAlquiler::EliminarLinea(int fila, TModoPagoAlquilerABM modo)
{
    if (EsCodigoGenerico(ComoTexto(m_det->Valor(fila, QStringLiteral("codigo"))), TCodigoGastoGenerico::F))
        m_enc.montoAlquilerConDesctos = GetMontoAlquiler(modo);
    m_det->Eliminar(fila);
}

void TFDMPagoAlquiler::EliminarLineas()
{
    while (m_det->Filas() > 0) m_det->Eliminar(m_det->Filas() - 1);
}

void TFDMPagoAlquiler::AgregarComprobantes(int mes, int anio)
{
    for (const TGastoFijo &g : m_alquiler->Inmueble.GetGastosFijosDelMes(MesEnLetras(mes)))
        if (g.solicitarComprobante) AgregarComprobante(mes, g.monto, g.descripcion, anio);
    TConsulta q(Db(), QStringLiteral("SELECT descripcion, monto, mes, anio FROM ComprobantesPagoAlquiler "
                                     "WHERE idPagoAlquiler = (SELECT MAX(idPago) FROM PagosAlquilerEnc WHERE idAlquiler = :id) "
                                     "AND COALESCE(entregado, 0) = 0 ORDER BY anio DESC, mes DESC, idDetalle"));
    q.Bind(QStringLiteral("id"), m_alquiler->idAlquiler).Exec();
    while (q.Next())
        AgregarComprobante(q.Valor(2).toInt(), Currency::FromVariant(q.Valor(1)), ComoTexto(q.Valor(0)), q.Valor(3).toInt());
}

void TFDMPagoAlquiler::AgregarComprobante(int mes, Currency monto, const QString &descripcion, int anio)
{
    QVariantMap f{{QStringLiteral("idDetalle"), QVariant()},
                  {QStringLiteral("descripcion"), descripcion},
                  {QStringLiteral("monto"), monto.ToVariant()},
                  {QStringLiteral("mes"), mes},
                  {QStringLiteral("anio"), anio},
                  {QStringLiteral("entregado"), 0},
                  {QStringLiteral("NombreMes"), MesEnLetras(mes)},
                  {QStringLiteral("DescEntregado"), QStringLiteral(" No ")}};
    SetCamposAuditoria(f, u'A');
    m_comp->Agregar(f);
}

void TFDMPagoAlquiler::SetComprobanteEntregado(int fila, bool entregado)
{
    QVariantMap f{{QStringLiteral("entregado"), entregado ? 1 : 0},
                  {QStringLiteral("DescEntregado"), entregado ? QStringLiteral(" Sí ") : QStringLiteral(" No ")}};
    SetCamposAuditoria(f, u'M');
    f.remove(QStringLiteral("idEmpresa"));
    m_comp->Modificar(fila, f);
}

void TFDMPagoAlquiler::EliminarComprobante(int fila) { m_comp->Eliminar(fila); }

// ---- Interest, debt, completeness ----

Currency TFDMPagoAlquiler::CalcularMoraDelPago(int nroPago, const QDate &fecha, Currency creditoUsado) const
{
    const TAlquiler &a = *m_alquiler;
    if (fecha <= a.GetProximoVencimiento()) return {};
    const Currency r = a.GetMontoAlquilerDelMes(nroPago);
    Currency base = nroPago == 1 ? r - CalcularProporcionalDias(false, r, a.GetFechaInicio()) : r;
    if (a.EmpiezaAjusteEnMes(nroPago)) base += CalcularDiferenciaAjuste(nroPago, false, base, fecha);
    const Currency sobre = base - creditoUsado;
    // A credit above the base leaves nothing late, never a negative interest.
    if (sobre <= Currency()) return {};
    return a.CalcularMora(a.GetDiasMora(fecha), sobre);
}

Currency TFDMPagoAlquiler::CalcularMoraDeSaldo(Currency saldo, const QDate &vencimiento, const QDate &fecha) const
{
    return MoraDeSaldo(saldo, vencimiento, fecha, m_alquiler->diaInicialCalculoMora, m_alquiler->porcMoraDiario,
                       m_alquiler->fecha);
}

TDatosDeuda TFDMPagoAlquiler::DatosDeuda() const { return DeudaAlquiler::CargarDatosDeuda(m_alquiler->idAlquiler, Db()); }

const TDeuda &TFDMPagoAlquiler::CalcularDeuda(const QDate &x, const QDate &hoy)
{
    m_deuda = DeudaAlquiler::Calcular(DatosDeuda(), x, hoy);
    return m_deuda;
}

const TDeuda &TFDMPagoAlquiler::CalcularMesesConSaldo(const QDate &hoy)
{
    m_deuda.mesesConSaldo = DeudaAlquiler::Calcular(DatosDeuda(), hoy, hoy).mesesConSaldo;
    return m_deuda;
}

Currency TFDMPagoAlquiler::GetSaldoDePago(int idPago, bool conMora, const QDate &hoy) const
{
    return Saldos::SaldoDePago(idPago, conMora, hoy, Db());
}

namespace {
bool EsF(const TLineaPago &l) { return EsCodigoGenerico(l.codigo, TCodigoGastoGenerico::F); }
}

Currency TFDMPagoAlquiler::GetTotalCargos() const
{
    Currency s;
    for (const TLineaPago &l : Lineas())
        if (l.monto > Currency()) s += l.monto;
    return s;
}

Currency TFDMPagoAlquiler::GetTotalDescuentosNoProporcionales() const
{
    Currency s;
    for (const TLineaPago &l : Lineas())
        if (l.monto < Currency() && !EsF(l)) s -= l.monto;
    return s;
}

Currency TFDMPagoAlquiler::GetTotalAdelantos() const
{
    Currency s;
    for (const TLineaPago &l : Lineas())
        if (l.idAdelanto > 0) s -= l.monto;
    return s;
}

Currency TFDMPagoAlquiler::GetTotalBonificaciones() const
{
    Currency s;
    for (const TLineaPago &l : Lineas())
        if (l.monto < Currency() && !EsF(l) && l.idAdelanto <= 0) s -= l.monto;
    return s;
}

Currency TFDMPagoAlquiler::GetTotalGastosExcluidos(int idPago) const
{
    TConsulta q(Db(), QStringLiteral("SELECT SUM(monto) FROM PagosAlquilerDet WHERE idPagoAlquiler = :id AND imprimible = 1"));
    q.Bind(QStringLiteral("id"), idPago);
    return Currency::FromVariant(q.Escalar());
}

bool TFDMPagoAlquiler::EsPagoCompleto() const
{
    return m_enc.aCuenta >= GetTotalCargos() - GetTotalBonificaciones() - GetTotalAdelantos() + m_enc.montoMora;
}

Currency TFDMPagoAlquiler::CalcularMontoAlquilerCobrado() const
{
    return m_enc.aCuenta - GetTotalCargos() + GetTotalDescuentosNoProporcionales() - m_enc.montoMora;
}

// ---- Writing ----

namespace {
// The engine's header as the row stores it.
TFilaEncabezadoPago Fila(const TEncabezadoPago &e)
{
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
    f.Comision() = e;
    f.obs = e.obs;
    f.pagado = e.pagado;
    f.depositadoEnBanco = e.depositadoEnBanco;
    f.numRecibo = e.numRecibo;
    return f;
}
}

void TFDMPagoAlquiler::GrabarEncabezado(const TDatosGrabacion &d, const QSqlDatabase &db)
{
    if (m_enc.estado == TEncabezadoPago::TEstado::Ninguno) return;
    const bool nuevo = m_enc.estado == TEncabezadoPago::TEstado::Nuevo;
    if (nuevo) TomarCondicionesDelContrato(d.nroPago);
    m_enc.fecha = d.fecha;
    m_enc.fechaProxVto = d.fechaProxVto;
    m_enc.hora = d.hora.isEmpty() ? HoraActual() : d.hora;
    m_enc.nroPago = d.nroPago;
    m_enc.nroMesPagado = d.mes;
    m_enc.anioPagado = d.anio;
    m_enc.nroPagoHasta = d.esRango ? d.nroPagoHasta : 0;
    m_enc.nroMesPagadoHasta = d.esRango ? d.mesHasta : 0;
    m_enc.anioPagadoHasta = d.esRango ? d.anioHasta : 0;
    m_enc.pagado = true;
    m_enc.montoAlquilerCobrado = CalcularMontoAlquilerCobrado();
    m_enc.total = d.total;
    m_enc.saldoUsadoCtaCte = d.creditoUsado;
    if (nuevo) m_enc.idPago = EncabezadoPago::Insertar(Fila(m_enc), db);
    else EncabezadoPago::Modificar(Fila(m_enc), LetraAuditoria(m_enc.modoAuditoria), db);
}

void TFDMPagoAlquiler::TomarCondicionesDelContrato(int nroPago)
{
    const TAlquiler &a = *m_alquiler;
    m_enc.idAlquiler = a.idAlquiler;
    m_enc.montoAlquiler = a.GetMontoAlquilerActual();
    m_enc.idMoneda = a.GetIdMoneda();
    m_enc.Comision() = CondicionesComisionDelContrato(a, nroPago);
}

void TFDMPagoAlquiler::GrabarDetalle(const QSqlDatabase &db) { m_det->Aplicar(db, {{QStringLiteral("idPagoAlquiler"), m_enc.idPago}}); }

void TFDMPagoAlquiler::GrabarComprobantes(const QSqlDatabase &db)
{
    m_comp->Aplicar(db, {{QStringLiteral("idPagoAlquiler"), m_enc.idPago}});
}

namespace {
// Sets one mark (the statement names :p, :p2 and :id) only on a row no
// other payment holds: a row another user's payment marked meanwhile fails
// the save instead of being taken over.
void MarcarUnaVez(TConsulta &q, int idPago, int id, const QString &yaMarcado)
{
    q.Bind(QStringLiteral("p"), idPago).Bind(QStringLiteral("p2"), idPago).Bind(QStringLiteral("id"), id).Exec();
    if (q.FilasAfectadas() == 0) throw EZupel(yaMarcado + VuelvaAAbrir);
}

void MarcarGasto(const TLineaPago &l, int idPago, const QDate &fecha, const QSqlDatabase &db)
{
    if (l.idGastoContrato <= 0) return;
    TConsulta q(db, QStringLiteral("UPDATE GastosNuevoAlquiler SET fechaPago = :f, montoPagado = monto, idPagoCobrado = :p "
                                   "WHERE idGasto = :id AND (idPagoCobrado IS NULL OR idPagoCobrado = :p2)"));
    q.Bind(QStringLiteral("f"), FechaParaBD(fecha));
    MarcarUnaVez(q, idPago, l.idGastoContrato,
                 QStringLiteral("Otro usuario ya cobró el gasto del contrato \"%1\" en otro pago.").arg(l.descripcion));
}

// Advances and scheduled concepts carry the same mark: the payment that
// applied them, set once.
void MarcarAplicado(const QString &tabla, const QString &clave, int id, const QString &yaAplicado, int idPago,
                    const QSqlDatabase &db)
{
    if (id <= 0) return;
    TConsulta q(db, QStringLiteral("UPDATE %1 SET idPagoAplicado = :p WHERE %2 = :id "
                                   "AND (idPagoAplicado IS NULL OR idPagoAplicado = :p2)").arg(tabla, clave));
    MarcarUnaVez(q, idPago, id, yaAplicado);
}

void MarcarConcepto(const TLineaPago &l, int idPago, const QSqlDatabase &db)
{
    MarcarAplicado(QStringLiteral("ConceptosProgramadosInquilinos"), QStringLiteral("idConcepto"), l.idConceptoProgramado,
                   QStringLiteral("Otro usuario ya aplicó el concepto programado \"%1\" en otro pago.").arg(l.descripcion), idPago, db);
}

void MarcarAdelanto(const TLineaPago &l, int idPago, const QSqlDatabase &db)
{
    MarcarAplicado(QStringLiteral("AdelantosAlquiler"), QStringLiteral("idAdelanto"), l.idAdelanto,
                   QStringLiteral("Otro usuario ya aplicó el adelanto \"%1\" en otro pago.").arg(l.descripcion), idPago, db);
}
}

void TFDMPagoAlquiler::MarcarGastosContratoPagados(const QDate &fecha, const QSqlDatabase &db)
{
    for (const TLineaPago &l : Lineas()) MarcarGasto(l, m_enc.idPago, fecha, db);
}

void TFDMPagoAlquiler::MarcarConceptosAplicados(const QSqlDatabase &db)
{
    for (const TLineaPago &l : Lineas()) MarcarConcepto(l, m_enc.idPago, db);
}

void TFDMPagoAlquiler::MarcarAdelantosAplicados(const QSqlDatabase &db)
{
    for (const TLineaPago &l : Lineas()) MarcarAdelanto(l, m_enc.idPago, db);
}

void TFDMPagoAlquiler::MarcarAplicados(const TLineasPago &lineas, int idPago, const QDate &fecha, const QSqlDatabase &db)
{
    for (const TLineaPago &l : lineas) {
        MarcarGasto(l, idPago, fecha, db);
        MarcarConcepto(l, idPago, db);
        MarcarAdelanto(l, idPago, db);
    }
}

void TFDMPagoAlquiler::DebitarSaldoUsado(const TAlquiler &a, int idPago, const QDate &fecha, Currency monto, const QSqlDatabase &db)
{
    if (monto <= Currency()) return;
    MovimientoABM::TDatosMovimiento mv;
    mv.tipo = MovimientoABM::Debito;
    mv.idPersona = a.Inquilino.idPersona;
    mv.idAlquiler = a.idAlquiler;
    mv.fecha = fecha;
    mv.concepto = QStringLiteral("Pago del alquiler: ") + a.Inmueble.GetDescripcionInterna();
    mv.monto = monto;
    mv.idPagoAlquiler = idPago;
    MovimientoABM::Guardar(mv, db);
}

void TFDMPagoAlquiler::DesactivarContrato(const QSqlDatabase &db)
{
    TConsulta q(db, QStringLiteral("UPDATE Alquileres SET activo = 0 WHERE idAlquiler = :id"));
    q.Bind(QStringLiteral("id"), m_alquiler->idAlquiler).Exec();
    GuardarEstadoInmueble(m_alquiler->Inmueble.GetIdInmueble(), 1, db);
    GuardarDatosHistoricos(db);
}

void TFDMPagoAlquiler::GuardarDatosHistoricos(const QSqlDatabase &db)
{
    TConsulta q(db, QStringLiteral("UPDATE Alquileres SET descInternaInmueble = :d, NombrePropietario = :n WHERE idAlquiler = :id"));
    q.Bind(QStringLiteral("d"), m_alquiler->Inmueble.GetDescripcionInterna())
        .Bind(QStringLiteral("n"), m_alquiler->Inmueble.GetPropietario().Nombre)
        .Bind(QStringLiteral("id"), m_alquiler->idAlquiler)
        .Exec();
}

int TFDMPagoAlquiler::Guardar(const TDatosGrabacion &d)
{
    const QSqlDatabase db = Db();
    const TEncabezadoPago antes = m_enc;
    const bool nuevo = m_enc.estado == TEncabezadoPago::TEstado::Nuevo;
    const bool numera = nuevo || m_enc.modoAuditoria == TModoPagoAlquilerABM::AsentarGarantizado; // a new payment, or a guaranteed month the tenant settles
    try {
        TTransaccion t(db);
        // The contract row first (the lock order of every save), then the
        // checks another user's save could have made false meanwhile.
        ComprobarCuotasLibres(m_alquiler->idAlquiler, d.Cuotas(), nuevo ? 0 : m_enc.idPago, nuevo ? d.siguiente : std::nullopt, db);
        if (m_enc.modoAuditoria == TModoPagoAlquilerABM::AsentarGarantizado) ExigirGarantizadoSinAsentar(d, db);
        if (numera) m_enc.numRecibo.clear(); // taken last, below
        GrabarEncabezado(d, db);
        GrabarDetalle(db);
        GrabarComprobantes(db);
        MarcarGastosContratoPagados(d.fecha, db);
        MarcarConceptosAplicados(db);
        MarcarAdelantosAplicados(db);
        if (numera) DebitarSaldoUsado(*m_alquiler, m_enc.idPago, d.fecha, d.creditoUsado, db);
        if (d.desactivarContrato) DesactivarContrato(db);
        // The series' counter row last: every payment of the series waits
        // on it, so it is held for the commit alone. Numbers stay gap-free
        // and in commit order all the same.
        if (numera) NumerarEncabezado(db);
        // A caller's save holding the unit may still roll it back after
        // this one succeeded: the header goes back the same way.
        t.AlConfirmar(m_vida.Mientras([this] { Confirmado(); }));
        t.AlDeshacer(m_vida.Mientras([this, antes] { m_enc = antes; }));
        t.Confirmar();
    } catch (...) {
        m_enc = antes; // a new header goes back to id 0: a retry writes it all again
        throw;
    }
    return m_enc.idPago;
}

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

void TFDMPagoAlquiler::BloquearAlquiler(int idAlquiler, const QSqlDatabase &db)
{
    TConsulta bloqueo(db, QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idAlquiler = :id") + Dialecto::ParaActualizar(db));
    bloqueo.Bind(QStringLiteral("id"), idAlquiler).Exec();
    if (!bloqueo.Next()) throw EZupel(QStringLiteral("El alquiler ya no existe: otro usuario lo eliminó."));
}

void TFDMPagoAlquiler::Confirmado()
{
    m_det->Confirmado();
    m_comp->Confirmado();
    m_pac->Confirmado();
    m_pacEliminados.clear();
    if (m_enc.estado == TEncabezadoPago::TEstado::Nuevo) m_enc.estado = TEncabezadoPago::TEstado::Editando;
}

// ---- Payments on account of a saved payment ----

void TFDMPagoAlquiler::AbrirPagosACuenta(int idPago)
{
    const QSqlDatabase db = Db();
    TConsulta q(db, QStringLiteral("SELECT 1 FROM PagosAlquilerEnc WHERE idPago = :id AND idAlquiler = :a"));
    q.Bind(QStringLiteral("id"), idPago).Bind(QStringLiteral("a"), m_alquiler->idAlquiler);
    if (!q.Escalar().isValid()) throw EZupel(QStringLiteral("No se encontró el pago %1 del alquiler.").arg(idPago));
    m_pac->Cargar(db, QStringLiteral("SELECT * FROM PagosACuentaDePagoAlquiler WHERE idPagoAlquiler = :id ORDER BY idDetalle"),
                  {{QStringLiteral("id"), idPago}});
    m_idPagoACuenta = idPago;
    m_pacEliminados.clear();
}

int TFDMPagoAlquiler::AgregarPagoACuenta(bool depositadoEnBanco, const QDate &fecha, Currency saldoALaFecha, Currency moraALaFecha,
                                         Currency aCuenta, Currency saldoUnificado, const QString &hora)
{
    if (m_idPagoACuenta <= 0) throw EZupel(QStringLiteral("No se abrió el pago al que se imputa el pago a cuenta."));
    // One change at a time: each new row is checked at the save against the
    // balance the payment has then.
    if (m_pac->HayCambios())
        throw EZupel(QStringLiteral("Grabe o descarte el cambio pendiente de los pagos a cuenta antes de agregar otro."));
    QVariantMap f{{QStringLiteral("idDetalle"), QVariant()},
                  {QStringLiteral("idPagoAlquiler"), m_idPagoACuenta},
                  {QStringLiteral("fecha"), Fecha(fecha)},
                  {QStringLiteral("hora"), hora.isEmpty() ? HoraActual() : hora},
                  {QStringLiteral("saldoAlaFecha"), saldoALaFecha.ToVariant()},
                  {QStringLiteral("moraAlaFecha"), moraALaFecha.ToVariant()},
                  {QStringLiteral("aCuenta"), aCuenta.ToVariant()},
                  {QStringLiteral("saldoUnificado"), saldoUnificado.ToVariant()},
                  {QStringLiteral("nroRecibo"), QVariant()},
                  {QStringLiteral("depositadoEnBanco"), depositadoEnBanco ? 1 : 0}};
    SetCamposAuditoria(f, u'A');
    const int fila = m_pac->Agregar(f);
    AsignarNroReciboPagoACuenta(fila);
    return fila;
}

QString TFDMPagoAlquiler::AsignarNroReciboPagoACuenta(int fila)
{
    if (m_pac->Estado(fila) != TFilasEnCache::TEstadoFila::Nueva) return ComoTexto(m_pac->Valor(fila, QStringLiteral("nroRecibo")));
    const QString n = SeriesRecibo::Provisional(SerieDe(*m_alquiler), Db());
    m_pac->Modificar(fila, {{QStringLiteral("nroRecibo"), n.isEmpty() ? QVariant() : QVariant(n)}});
    return n;
}

void TFDMPagoAlquiler::EliminarPagoACuenta(int fila)
{
    if (fila < 0 || fila >= m_pac->Filas()) return;
    if (m_pac->Estado(fila) == TFilasEnCache::TEstadoFila::Nueva) {
        m_pac->Eliminar(fila);
        return;
    }
    const int id = m_pac->Valor(fila, QStringLiteral("idDetalle")).toInt();
    if (fila != m_pac->Filas() - 1 || id != GetUltimoPagoACuenta(m_idPagoACuenta))
        throw EZupel(QStringLiteral("Solo puede eliminar el último pago registrado."));
    m_pacEliminados << id;
    m_pac->Eliminar(fila);
}

void TFDMPagoAlquiler::DescartarPagosACuenta()
{
    m_pac->Descartar();
    m_pacEliminados.clear();
}

int TFDMPagoAlquiler::GetUltimoPagoACuenta(int idPago) const
{
    TConsulta q(Db(), QStringLiteral("SELECT MAX(idDetalle) FROM PagosACuentaDePagoAlquiler WHERE idPagoAlquiler = :id"));
    q.Bind(QStringLiteral("id"), idPago);
    return q.Escalar().toInt();
}

Currency TFDMPagoAlquiler::GetSaldoALaFecha(int idPago) const
{
    return Centavos(GetSaldoDePago(idPago, false, QDate()));
}

void TFDMPagoAlquiler::GrabarPagosACuenta(const QSqlDatabase &db)
{
    for (int i = 0; i < m_pac->Filas(); ++i) {
        if (m_pac->Estado(i) != TFilasEnCache::TEstadoFila::Nueva) continue;
        const QString n = SeriesRecibo::Tomar(SerieDe(*m_alquiler), db);
        m_pac->Modificar(i, {{QStringLiteral("nroRecibo"), n.isEmpty() ? QVariant() : QVariant(n)}});
    }
    m_pac->Aplicar(db, {{QStringLiteral("idPagoAlquiler"), m_idPagoACuenta}});
}

void TFDMPagoAlquiler::GuardarPagosACuenta()
{
    if (m_idPagoACuenta <= 0 || !m_pac->HayCambios()) return;
    const QSqlDatabase db = Db();
    // The numbers shown before the save, put back when it fails.
    QList<QPair<int, QVariant>> provisionales;
    for (int i = 0; i < m_pac->Filas(); ++i)
        if (m_pac->Estado(i) == TFilasEnCache::TEstadoFila::Nueva) provisionales << qMakePair(i, m_pac->Valor(i, QStringLiteral("nroRecibo")));
    // Only rows still waiting to be written: once stored they carry their
    // real number, whatever failed after the commit.
    const auto provisionalesDeVuelta = [this, provisionales] {
        for (const auto &[fila, numero] : provisionales)
            if (fila < m_pac->Filas() && m_pac->Estado(fila) == TFilasEnCache::TEstadoFila::Nueva)
                m_pac->Modificar(fila, {{QStringLiteral("nroRecibo"), numero}});
    };
    try {
        TTransaccion t(db);
        BloquearAlquiler(db);
        if (!m_pacEliminados.isEmpty()) {
            // The rows to delete must still be the payment's last ones.
            TConsulta q(db, QStringLiteral("SELECT idDetalle FROM PagosACuentaDePagoAlquiler WHERE idPagoAlquiler = :id "
                                           "AND idDetalle >= :desde"));
            q.Bind(QStringLiteral("id"), m_idPagoACuenta)
                .Bind(QStringLiteral("desde"), *std::min_element(m_pacEliminados.cbegin(), m_pacEliminados.cend()))
                .Exec();
            QList<int> ultimos;
            while (q.Next()) ultimos << q.Valor(0).toInt();
            std::sort(ultimos.begin(), ultimos.end());
            QList<int> eliminados = m_pacEliminados;
            std::sort(eliminados.begin(), eliminados.end());
            if (ultimos != eliminados) throw EZupel(QStringLiteral("Solo puede eliminar el último pago registrado."));
        }
        if (!provisionales.isEmpty()) {
            // A new one was figured on the payment's balance; another user's
            // payment on account meanwhile would make it pay twice.
            const Currency saldo = GetSaldoALaFecha(m_idPagoACuenta);
            for (const auto &p : provisionales)
                if (Currency::FromVariant(m_pac->Valor(p.first, QStringLiteral("saldoAlaFecha"))) != saldo)
                    throw EZupel(QStringLiteral("Otro usuario registró un pago de este mes mientras esta ventana estaba abierta. "
                                                "Cierre la ventana y vuelva a abrirla para ver el saldo actual."));
        }
        GrabarPagosACuenta(db);
        // The numbers taken go back with a caller's rollback too.
        t.AlConfirmar(m_vida.Mientras([this] { PagosACuentaGuardados(); }));
        t.AlDeshacer(m_vida.Mientras(provisionalesDeVuelta));
        t.Confirmar();
    } catch (...) {
        provisionalesDeVuelta();
        throw;
    }
}

void TFDMPagoAlquiler::PagosACuentaGuardados()
{
    Confirmado();
    AbrirPagosACuenta(m_idPagoACuenta);
}

// ---- Batch generation and guaranteed months ----

const std::vector<TPagoGenerado> &TFDMPagoAlquiler::GenerarPagos(int nroDesde, int nroHasta, int anio, int mes)
{
    m_generados.clear();
    const TAlquiler &a = *m_alquiler;
    const QDate inicio = a.GetFechaInicio();
    QDate fecha, base;
    for (int i = nroDesde; i <= nroHasta; ++i) {
        fecha = fecha.isValid() ? DiaEnMes(QDate(fecha.year(), fecha.month(), 1).addMonths(1), a.diaVto) : inicio;
        base = base.isValid() ? DiaEnMes(QDate(base.year(), base.month(), 1).addMonths(1), a.diaVto) : a.fechaPrimerVto;
        TPagoGenerado g;
        g.idAlquiler = a.idAlquiler;
        g.fecha = fecha;
        g.fechaProxVto = DiaEnMes(QDate(base.year(), base.month(), 1).addMonths(1), a.diaVto);
        g.nroPago = i;
        g.nroMesPagado = mes;
        g.anioPagado = anio;
        g.nombreMes = MesEnLetras(mes);
        g.montoAlquiler = a.GetMontoAlquilerDelMes(i);
        g.montoAjuste = a.GetAjusteDelMes(i);
        g.totalGF = a.Inmueble.GetTotalGastosFijosDelMes(MesEnLetras(mes));
        g.totalGastosContrato = a.GetGastosACobrarEnPago(i);
        g.total = g.montoAlquiler + g.totalGF + g.totalGastosContrato;
        g.montoAlquilerConDesctos = g.montoAlquiler;
        g.obs = QStringLiteral("Generado automáticamente");
        g.diasAntes = inicio.day() - 1;
        if (i == 1) {
            g.descuentoDias = Centavos(CalcularProporcionalDias(false, g.total, inicio));
            g.total -= g.descuentoDias;
            if (g.descuentoDias > Currency())
                g.obs = QStringLiteral("Generado automáticamente. Se descontó por proporcional de %1 días : $ %2")
                            .arg(g.diasAntes).arg(FormatearImporte(g.descuentoDias, 2));
            g.montoAlquilerConDesctos = CalcularAlquilerConDescuentos(1, mes, inicio, anio);
        }
        if (a.EmpiezaAjusteEnMes(i)) {
            g.fecha = DiaEnMes(g.fecha, inicio.day());
            g.descuentoDiasAjuste = Centavos(CalcularProporcionalDias(false, g.total, g.fecha));
            g.incrementoDiasAjuste = Centavos(CalcularProporcionalDias(false, a.GetMontoAlquilerDelMes(i - 1)
                                                                                  + a.Inmueble.GetTotalGastosFijosDelMes(MesEnLetras(g.fecha.month())),
                                                                       g.fecha));
            g.total = g.total - g.descuentoDiasAjuste + g.incrementoDiasAjuste;
            if (g.descuentoDiasAjuste > Currency())
                g.obs = QStringLiteral("Generado automáticamente. Se descontó por proporcional de %1 días : $ %2. "
                                       "Se cobró por %1 días fuera de ajuste actual $%3")
                            .arg(g.diasAntes).arg(FormatearImporte(g.descuentoDiasAjuste, 2), FormatearImporte(g.incrementoDiasAjuste, 2));
            g.montoAlquilerConDesctos = CalcularAlquilerConDescuentos(i, mes, g.fecha, anio);
        }
        g.idMoneda = a.GetIdMoneda();
        g.moneda = a.GetMoneda();
        g.Comision() = CondicionesComisionDelContrato(a, i);
        g.aCuenta = g.total;
        m_generados.push_back(g);
        if (++mes > 12) {
            mes = 1;
            ++anio;
        }
    }
    return m_generados;
}

namespace {
// A month paid before the contract was kept here: paid in full, collected at
// the rent after discounts, without time, number or credit used.
TFilaEncabezadoPago FilaGenerada(const TAlquiler &a, const TPagoGenerado &g)
{
    TFilaEncabezadoPago f;
    f.idAlquiler = a.idAlquiler;
    f.fecha = g.fecha;
    f.fechaProxVto = g.fechaProxVto;
    f.nroPago = g.nroPago;
    f.nroMesPagado = g.nroMesPagado;
    f.anioPagado = g.anioPagado;
    f.total = g.total;
    f.aCuenta = g.aCuenta;
    f.obs = g.obs;
    f.montoAlquiler = g.montoAlquiler;
    f.idMoneda = g.idMoneda;
    f.Comision() = g;
    f.montoAlquilerConDesctos = g.montoAlquilerConDesctos;
    f.montoAlquilerCobrado = g.montoAlquilerConDesctos;
    return f;
}
}

void TFDMPagoAlquiler::GrabarPagosGenerados(const QSqlDatabase &db)
{
    const TAlquiler &a = *m_alquiler;
    int idF = 0;
    for (const TPagoGenerado &g : m_generados) {
        const int idPago = EncabezadoPago::Insertar(FilaGenerada(a, g), db);
        auto linea = [&](const QString &descripcion, Currency monto, const QVariant &generico, const QVariant &entrega,
                         const QVariant &traslada, const QVariant &comision, const QVariant &gasto) {
            TConsulta l(db, QStringLiteral("INSERT INTO PagosAlquilerDet (idPagoAlquiler, descripcion, monto, idGastoFijoGenerico, "
                                           "entregaPagoAlProp, trasladaMontoAFactura, incluirEnComision, imprimible, "
                                           "idGastoContrato) VALUES (:p, :d, :m, :g, :e, :t, :c, 0, :gc) RETURNING idDetalle"));
            l.Bind(QStringLiteral("p"), idPago).Bind(QStringLiteral("d"), descripcion).Bind(QStringLiteral("m"), monto.ToVariant())
                .Bind(QStringLiteral("g"), generico).Bind(QStringLiteral("e"), entrega).Bind(QStringLiteral("t"), traslada)
                .Bind(QStringLiteral("c"), comision).Bind(QStringLiteral("gc"), gasto);
            l.InsertarDevolviendo();
        };
        for (const TGastoFijo &gf : a.Inmueble.GetGastosFijosDelMes(MesEnLetras(g.nroMesPagado))) {
            const bool banderas = gf.entregaPagoAlProp || gf.trasladaMontoAFactura || gf.incluirEnComision;
            linea(gf.descripcion, gf.monto, banderas ? Id(gf.idGastoFijoGenerico) : QVariant(), gf.entregaPagoAlProp ? 1 : 0,
                  gf.trasladaMontoAFactura ? 1 : 0, gf.incluirEnComision ? 1 : 0, QVariant());
        }
        TConsulta gastos(db, QStringLiteral("SELECT idGasto, descripcion, monto FROM GastosNuevoAlquiler "
                                            "WHERE idAlquiler = :id AND cobrarEnNroPago = :n ORDER BY idGasto"));
        gastos.Bind(QStringLiteral("id"), a.idAlquiler).Bind(QStringLiteral("n"), g.nroPago).Exec();
        TLineasPago cobrados;
        while (gastos.Next()) {
            TLineaPago l;
            l.idGastoContrato = gastos.Valor(0).toInt();
            l.descripcion = ComoTexto(gastos.Valor(1));
            cobrados.push_back(l);
            linea(l.descripcion, Currency::FromVariant(gastos.Valor(2)), QVariant(), QVariant(), QVariant(), QVariant(), gastos.Valor(0));
        }
        for (const TLineaPago &l : cobrados) MarcarGasto(l, idPago, g.fecha, db);
        if ((g.descuentoDias > Currency() || g.descuentoDiasAjuste > Currency()) && idF == 0)
            idF = GetIdGastoGenerico(TCodigoGastoGenerico::F, db);
        if (g.descuentoDias > Currency())
            linea(QStringLiteral("Descuento por proporcional en %1 días").arg(g.diasAntes), -g.descuentoDias, idF, 0, 0, QVariant(),
                  QVariant());
        if (g.descuentoDiasAjuste > Currency())
            linea(QStringLiteral("Diferencia por Ajuste de Precios (%1) días.").arg(g.diasAntes),
                  g.incrementoDiasAjuste - g.descuentoDiasAjuste, idF, 0, 0, QVariant(), QVariant());
    }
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
    g.montoAlquiler = a.GetMontoAlquilerActual();
    g.idMoneda = a.GetIdMoneda();
    g.Comision() = CondicionesComisionDelContrato(a, d.nroPago);
    g.Locatario = a.Inmueble.GetPropietario().Nombre;
    g.inmueble = a.GetDescripcionInmueble();
    g.lineas = Lineas();
    for (const TLineaPago &l : g.lineas)
        if (l.entregaPagoAlProp.value_or(false)) g.totalGastosEntregadosPagos += l.monto;
    g.saldoUsadoCtaCte = d.creditoUsado;
    g.montoAlquilerConDesctos = m_enc.montoAlquilerConDesctos;
    g.efectivizaRescision = efectivizaRescision;
    const Currency base = g.topeFacturable > Currency() && g.montoAlquiler >= g.topeFacturable ? g.topeFacturable : g.montoAlquiler;
    g.TotalAFacturar = CalcularComision(1, g.ajusteComision, g.porcComisionFacturable, base);
    return g;
}

void TFDMPagoAlquiler::GuardarDiaVto(int dia) { ::GuardarDiaVto(*m_alquiler, dia); }

void TFDMPagoAlquiler::GuardarDiaInicialCalculoMora(int dia) { ::GuardarDiaInicialCalculoMora(*m_alquiler, dia); }


QString TFDMPagoAlquiler::AsignarNroRecibo()
{
    if (m_enc.estado != TEncabezadoPago::TEstado::Ninguno) m_enc.numRecibo = SeriesRecibo::Provisional(SerieDe(*m_alquiler), Db());
    return m_enc.numRecibo;
}

void TFDMPagoAlquiler::TomarNroRecibo(const QSqlDatabase &db) { m_enc.numRecibo = SeriesRecibo::Tomar(SerieDe(*m_alquiler), db); }
