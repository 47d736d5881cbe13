#include "owners/rules/MDLiquidacionPropABM.h"
#include "owners/rules/ImportePropietario.h"
#include "owners/rules/MDPagoAPropietario.h"
#include "collections/rules/PagoGarantizado.h"
#include "ledger/rules/GuardarFila.h"
#include "clients/rules/Inmueble.h"
#include "contracts/rules/Alquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "session/Catalogos.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include "session/SeriesRecibo.h"
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <map>
#include <optional>

using namespace FuncionesCobranzas;

namespace {
Currency Dinero(const QVariant &v) { return v.isNull() ? Currency() : Currency::FromVariant(v); }
QVariant Id(int id) { return id > 0 ? QVariant(id) : QVariant(); }
QVariant Texto(const QString &t) { return t.isNull() ? QVariant() : QVariant(t); }

const QString SinAlquileres = QStringLiteral("Debe seleccionar los alquileres pagos que desea liquidarle al propietario.");

// Whether the company invoices VAT on its fees.
bool FacturaIva()
{
    const TEmpresa *e = EmpresaActual();
    return e && e->facturaIva;
}

// The text of the months a rent covers: "Enero de 2024"; for a range the
// last month first, "Marzo ... Enero de 2024", and across years the years
// follow the months directly ("Febrero ... Noviembre2024 ... 2023").
QString TextoPeriodo(const TAlquilerLiquidacion &r)
{
    if (r.nroPagoHasta <= 0) return MesEnLetras(r.nroMesPagado) + QStringLiteral(" de ") + QString::number(r.anioPagado);
    QString t = MesEnLetras(r.nroMesPagadoHasta) + QStringLiteral(" ... ") + MesEnLetras(r.nroMesPagado);
    if (r.anioPagadoHasta == r.anioPagado) return t + QStringLiteral(" de ") + QString::number(r.anioPagado);
    return t + QString::number(r.anioPagadoHasta) + QStringLiteral(" ... ") + QString::number(r.anioPagado);
}

ImportePropietario::TPagoCobrado CobradoDe(const TAlquilerLiquidacion &r, const TLineasPago *lineas)
{
    ImportePropietario::TPagoCobrado p;
    p.idPago = r.idPagoAlquiler;
    p.nroPago = r.nroPago;
    p.nroPagoHasta = r.nroPagoHasta;
    p.nroMesPagado = r.nroMesPagado;
    p.anioPagado = r.anioPagado;
    p.total = r.total;
    p.montoMora = lineas ? Currency() : r.mora; // a guaranteed month carries no late interest to the owner
    p.saldoUsadoCtaCte = r.saldoUsadoCtaCte;
    p.montoAlquiler = r.montoAlquiler;
    p.montoAlquilerConDesctos = r.montoAlquilerConDesctos;
    p.Comision() = r;
    p.lineas = lineas;
    return p;
}
}

bool TPeriodoLiquidacion::Contiene(int m, int a) const
{
    const int v = a * 12 + m;
    if (!EsRango()) return m == mes && a == anio;
    return v >= anio * 12 + mes && v <= anioHasta * 12 + mesHasta;
}

TFDMLiquidacionPropABM::TFDMLiquidacionPropABM(const QDate &hoy) : m_hoy(hoy) { m_enc.fecha = Hoy(); }

QSqlDatabase TFDMLiquidacionPropABM::Db() const { return m_db.isValid() ? m_db : TDM::Conexion(); }

// Once generated, the invoices hold the rents: changing them would leave a
// listed rent out of every invoice (never paid out) or the invoices stale.
void TFDMLiquidacionPropABM::ExigirSinGenerar() const
{
    if (m_generada) throw EZupel(QStringLiteral("No puede cambiar los alquileres de una liquidación ya generada."));
}

// A rent of another owner's property would be settled to the wrong person.
void TFDMLiquidacionPropABM::ExigirDelPropietario(const TAlquiler &a) const
{
    if (m_propietario.idPersona > 0 && a.Inmueble.idPropietario != m_propietario.idPersona)
        throw EZupel(QStringLiteral("El alquiler de %1 no es de un inmueble del propietario %2.")
                         .arg(a.Inmueble.GetDescripcionInterna(), m_propietario.Nombre));
}

bool TFDMLiquidacionPropABM::Contiene(int idPagoAlquiler) const
{
    return std::any_of(m_alquileres.begin(), m_alquileres.end(),
                       [&](const TAlquilerLiquidacion &r) { return r.idPagoAlquiler == idPagoAlquiler; });
}

// ---- Opening ----

void TFDMLiquidacionPropABM::Inicializar(TModoLiquidacionPropABM modo, int idLiquidacion)
{
    m_modo = modo;
    m_propietario = TPersona();
    m_generada = false;
    m_alquileres.clear();
    m_deFactura.clear();
    m_garantizados.clear();
    m_proximaClave = -1;
    m_facturas.clear();
    m_deducciones.clear();
    m_proximaDeduccion = 1;
    m_complementos.clear();
    m_honorarios = m_totalFactura = m_honorariosFactura = Currency();
    m_textoLibre.clear();
    AbrirLiquidacion(modo == TModoLiquidacionPropABM::Alta ? 0 : idLiquidacion);
    AbrirIngresos(m_enc.idLiquidacion);
    AbrirEgresos(m_enc.idLiquidacion);
    AbrirFacturas(m_enc.idLiquidacion);
    if (m_enc.idLiquidacion > 0) {
        m_propietario.Cargar(m_enc.idPropietario);
        m_generada = true;
    }
}

void TFDMLiquidacionPropABM::AbrirLiquidacion(int idLiquidacion)
{
    m_enc = {};
    if (idLiquidacion <= 0) {
        const QDate hoy = Hoy();
        m_enc.fecha = hoy;
        m_enc.periodo = {hoy.month(), hoy.year(), 0, 0};
        m_enc.porcIva = PorcIvaSegunRegla();
        return;
    }
    TConsulta q(Db(), QStringLiteral("SELECT * FROM LiquidacionesPropietarios WHERE idLiquidacion = :id"));
    q.Bind(QStringLiteral("id"), idLiquidacion).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la liquidación %1.").arg(idLiquidacion));
    m_enc.idLiquidacion = idLiquidacion;
    m_enc.idPropietario = q.Valor(QStringLiteral("idPropietario")).toInt();
    m_enc.fecha = ComoFecha(q.Valor(QStringLiteral("fecha")));
    m_enc.hora = ComoTexto(q.Valor(QStringLiteral("hora")));
    m_enc.total = Dinero(q.Valor(QStringLiteral("total")));
    m_enc.periodo = {q.Valor(QStringLiteral("mesLiquidado")).toInt(), q.Valor(QStringLiteral("anioLiquidado")).toInt(),
                     q.Valor(QStringLiteral("mesLiquidadoHasta")).toInt(), q.Valor(QStringLiteral("anioLiquidadoHasta")).toInt()};
    m_enc.idCondIVA = ComoTexto(q.Valor(QStringLiteral("idCondIVA")));
    m_enc.depositadoEnBanco = q.Valor(QStringLiteral("depositadoEnBanco")).toInt() != 0;
    m_enc.porcIva = Dinero(q.Valor(QStringLiteral("porcIva")));
    const QVariant recaudadora = q.Valor(QStringLiteral("idRecaudadora"));
    m_enc.idRecaudadora = recaudadora.isNull() ? -1 : recaudadora.toInt();
}

void TFDMLiquidacionPropABM::AbrirIngresos(int idLiquidacion)
{
    m_ingresos.clear();
    if (idLiquidacion <= 0) return;
    TConsulta q(Db(), QStringLiteral("SELECT idIngresoLiquidacion, descripcion, monto, idFactura FROM IngresosLiquidacion "
                                     "WHERE idLiquidacion = :id ORDER BY idIngresoLiquidacion"));
    q.Bind(QStringLiteral("id"), idLiquidacion).Exec();
    while (q.Next()) {
        const Currency monto = Dinero(q.Valor(2));
        m_ingresos.push_back({q.Valor(0).toInt(), ComoTexto(q.Valor(1)), monto, monto, q.Valor(3).toInt()});
    }
}

void TFDMLiquidacionPropABM::AbrirEgresos(int idLiquidacion)
{
    m_egresos.clear();
    if (idLiquidacion <= 0) return;
    TConsulta q(Db(), QStringLiteral("SELECT idEgresoLiquidacion, descripcion, monto FROM EgresosLiquidacion "
                                     "WHERE idLiquidacion = :id ORDER BY idEgresoLiquidacion"));
    q.Bind(QStringLiteral("id"), idLiquidacion).Exec();
    while (q.Next()) m_egresos.push_back({q.Valor(0).toInt(), ComoTexto(q.Valor(1)), Dinero(q.Valor(2))});
}

void TFDMLiquidacionPropABM::AbrirFacturas(int idLiquidacion)
{
    m_facturas.clear();
    m_deducciones.clear();
    m_proximaDeduccion = 1;
    if (idLiquidacion <= 0) return;
    TConsulta q(Db(), QStringLiteral("SELECT idPago, idFactura, total, honorariosInmo, idPropietario, fecha, mesPagado, anioPagado, "
                                     "mesPagadoHasta, anioPagadoHasta, idCondIVA, porcIva, ivaHonorarios, numRecibo, detalleLibre, obs "
                                     "FROM PagosAlquilerPropEnc WHERE idLiquidacion = :id ORDER BY idFactura"));
    q.Bind(QStringLiteral("id"), idLiquidacion).Exec();
    while (q.Next()) {
        TFacturaLiquidacion f;
        f.idPago = q.Valor(0).toInt();
        f.idFactura = q.Valor(1).toInt();
        f.total = Dinero(q.Valor(2));
        f.honorariosInmo = Dinero(q.Valor(3));
        f.idPropietario = q.Valor(4).toInt();
        f.fecha = ComoFecha(q.Valor(5));
        f.mesPagado = q.Valor(6).toInt();
        f.anioPagado = q.Valor(7).toInt();
        f.mesPagadoHasta = q.Valor(8).toInt();
        f.anioPagadoHasta = q.Valor(9).toInt();
        f.idCondIVA = ComoTexto(q.Valor(10));
        f.porcIva = Dinero(q.Valor(11));
        f.ivaHonorarios = Dinero(q.Valor(12));
        f.numRecibo = ComoTexto(q.Valor(13));
        f.detalleLibre = q.Valor(14).toInt() != 0;
        f.obs = ComoTexto(q.Valor(15));
        m_facturas.push_back(f);
    }
    TConsulta d(Db(), QStringLiteral("SELECT D.descripcion, D.monto, E.idFactura FROM PagosAlquilerPropDet D "
                                     "JOIN PagosAlquilerPropEnc E ON E.idPago = D.idPagoAlquilerProp "
                                     "WHERE E.idLiquidacion = :id ORDER BY E.idFactura, D.idDetalle"));
    d.Bind(QStringLiteral("id"), idLiquidacion).Exec();
    while (d.Next()) m_deducciones.push_back({ComoTexto(d.Valor(0)), Dinero(d.Valor(1)), d.Valor(2).toInt(), m_proximaDeduccion++, 0});
}

// ---- What is settled ----

void TFDMLiquidacionPropABM::SetPropietario(int idPropietario)
{
    if (idPropietario == m_propietario.idPersona && idPropietario > 0) return;
    VaciarAlquileres();
    TPersona p;
    if (idPropietario > 0) p.Cargar(idPropietario);
    m_propietario = p;
    m_enc.idPropietario = p.idPersona;
}

void TFDMLiquidacionPropABM::SetPropietarioPersona(const TPersona &persona)
{
    if (persona.idPersona != m_propietario.idPersona) VaciarAlquileres();
    m_propietario.Asignar(persona);
    m_enc.idPropietario = persona.idPersona;
}

void TFDMLiquidacionPropABM::SetPeriodo(const TPeriodoLiquidacion &periodo)
{
    m_enc.periodo = periodo;
    if (m_enc.periodo.mesHasta <= 0) m_enc.periodo.mesHasta = m_enc.periodo.anioHasta = 0;
}

void TFDMLiquidacionPropABM::SetFecha(const QDate &fecha)
{
    m_enc.fecha = fecha;
    for (TFacturaLiquidacion &f : m_facturas) f.fecha = fecha;
}

void TFDMLiquidacionPropABM::SetRecaudadora(int idRecaudadora)
{
    m_enc.idRecaudadora = idRecaudadora > 0 ? idRecaudadora : -1;
    m_enc.porcIva = PorcIvaSegunRegla();
}

Currency TFDMLiquidacionPropABM::PorcIvaSegunRegla() const
{
    if (m_enc.idRecaudadora > 0 || !FacturaIva()) return Currency();
    return EmpresaActual()->porcIva;
}

void TFDMLiquidacionPropABM::SetAlquileresPorFactura(int n) { m_porFactura = std::clamp(n, 1, 100); }

std::vector<TFDMLiquidacionPropABM::TRecaudadora> TFDMLiquidacionPropABM::Recaudadoras() const
{
    std::vector<TRecaudadora> r{{-1, QStringLiteral("Sin definir ")}};
    for (const TOpcion &o : Catalogos::Recaudadoras(Catalogos::TRecaudadoras::Fiscales, false, Db())) r.push_back({o.id.toInt(), o.texto});
    return r;
}

namespace {
SeriesRecibo::TSerie SerieDe(int idRecaudadora)
{
    return idRecaudadora > 0 ? SeriesRecibo::TSerie::RecaudadoraPropietarios(idRecaudadora, UsuarioActual.idEmpresa)
                             : SeriesRecibo::TSerie::Propietarios(UsuarioActual.idEmpresa);
}
}

QString TFDMLiquidacionPropABM::GetProximoNroRecibo() const { return SeriesRecibo::Provisional(SerieDe(m_enc.idRecaudadora), Db()); }

// ---- Rents ----

void TFDMLiquidacionPropABM::Agregar(TAlquilerLiquidacion r, const TLineasPago *lineas, const TLineasPago *guardadas, const TAlquiler &a)
{
    const QSqlDatabase db = Db();
    ImportePropietario::TPagoCobrado c = CobradoDe(r, lineas);
    c.guardadas = guardadas;
    r.meses = ImportePropietario::Meses(c);
    // A cap of 0 is no cap; a positive one loses the part a partial month does not cover.
    r.topeCuota = r.topeFacturable > Currency()
                      ? r.topeFacturable - CalcularDescuentoTopeProporcional(r.nroPago, r.nroMesPagado, r.anioPagado, a)
                      : Currency();
    r.aplicaTope = Fuente().AplicaTope(a.Inmueble.idTipoInmueble);
    const Currency base = ImportePropietario::BaseComision(c, a, db);
    // The figures of a rent become lines of the settlement and its invoice:
    // cents, so the lines add up to what the owner is paid.
    r.totalComisionFacturable = Centavos(CalcularComisionFacturable(r.meses, r.ajusteComision, r.porcComisionFacturable, r.topeCuota, base));
    r.totalComision = Centavos(CalcularComision(r.meses, r.ajusteComision, r.porcComisionInmo, base));
    r.periodo = TextoPeriodo(r);
    if (r.saldoUsadoCtaCte > Currency()) r.monto += r.saldoUsadoCtaCte;
    r.TotalAFacturar = Centavos(ImportePropietario::ImporteCobrado(c, a, db));
    r.totalGastosATrasladarATicket = Centavos(ImportePropietario::GastosATicket(c, a, db));
    m_alquileres.push_back(r);
}

void TFDMLiquidacionPropABM::AgregarPagoAlquiler(int idPagoAlquiler)
{
    ExigirSinGenerar();
    if (Contiene(idPagoAlquiler)) return;
    const PagoAPropietario::TPagoLeido l = Fuente().Pago(idPagoAlquiler);
    const TFilaPagoProp &f = l.fila;
    const TAlquiler a = Fuente().Alquiler(f.idAlquiler);
    ExigirDelPropietario(a);
    const TLineasPago lineas = Fuente().Lineas(f.idPago);
    TAlquilerLiquidacion r;
    r.idPagoAlquiler = f.idPago;
    r.Locatario = f.Inquilino.left(50);
    r.Inmueble = f.Inmueble.left(100);
    r.idAlquiler = f.idAlquiler;
    r.fecha = f.fecha;
    r.fechaProxVto = l.fechaProxVto;
    r.idMoneda = f.idMoneda;
    r.mora = f.Mora;
    r.Comision() = f;
    r.topeFacturable = a.GetTopeFacturableDelMes(f.nroPago); // the stored row does not carry the cap
    r.montoAlquiler = f.montoAlquiler;
    r.nroPago = f.nroPago;
    r.nroPagoHasta = std::max(f.nroPagoHasta, 0);
    r.nroMesPagado = f.nroMesPagado;
    r.anioPagado = f.anioPagado;
    r.nroMesPagadoHasta = l.nroMesPagadoHasta;
    r.anioPagadoHasta = l.anioPagadoHasta;
    r.total = l.total;
    r.monto = l.total - f.Mora;
    r.obs = l.obs;
    r.numRecibo = l.numRecibo;
    r.montoAlquilerConDesctos = f.montoAlquilerConDesctos;
    r.saldoUsadoCtaCte = l.saldoUsadoCtaCte;
    r.totalGastosEntregadosPagos = Guardadas::EntregadosPagos(lineas);
    Agregar(r, nullptr, &lineas, a);
}

void TFDMLiquidacionPropABM::AgregarPagosAlquiler(const QList<int> &ids)
{
    ExigirSinGenerar();
    QList<int> nuevos;
    for (int id : ids)
        if (!Contiene(id)) nuevos << id;
    if (m_fuente || nuevos.size() < 2) {
        for (int id : nuevos) AgregarPagoAlquiler(id);
        return;
    }
    // The payments, their lines and contracts read once for all of them; the
    // same rule adds each.
    const TFuenteLote lote = TFuenteLote::DePagos(nuevos, Db());
    m_fuente = &lote;
    const auto volver = qScopeGuard([this] { m_fuente = nullptr; });
    for (int id : nuevos) AgregarPagoAlquiler(id);
}

int TFDMLiquidacionPropABM::AgregarAlquilerGarantizado(const TPagoGarantizado &g)
{
    ExigirSinGenerar();
    PagoAPropietario::ExigirNoRepetido(m_garantizados, g);
    const TAlquiler a = Fuente().Alquiler(g.idAlquiler);
    ExigirDelPropietario(a);
    const int clave = m_proximaClave--;
    m_garantizados.emplace_back(clave, g);
    const TPagoGarantizado &copia = m_garantizados.back().second;
    TAlquilerLiquidacion r;
    r.idPagoAlquiler = clave;
    r.esGarantizadoImpago = true;
    r.Locatario = a.Inquilino.Nombre.left(50); // the record names the owner there
    r.Inmueble = a.Inmueble.GetDescripcionInterna().left(100);
    r.idAlquiler = g.idAlquiler;
    r.fecha = g.fecha;
    r.fechaProxVto = g.fechaProxVto;
    r.idMoneda = g.idMoneda;
    r.mora = g.montoMora;
    r.Comision() = g;
    r.montoAlquiler = g.montoAlquiler;
    r.nroPago = g.nroPago;
    r.nroPagoHasta = std::max(g.nroPagoHasta, 0);
    r.nroMesPagado = g.nroMesPagado;
    r.anioPagado = g.anioPagado;
    r.nroMesPagadoHasta = g.nroMesPagadoHasta;
    r.anioPagadoHasta = g.anioPagadoHasta;
    r.total = g.total;
    r.monto = g.total;
    r.numRecibo = g.numRecibo;
    r.montoAlquilerConDesctos = g.montoAlquilerConDesctos;
    r.saldoUsadoCtaCte = g.saldoUsadoCtaCte;
    r.efectivizaRescision = g.efectivizaRescision;
    r.totalGastosEntregadosPagos = GetTotalGastosEntregadosPagosCDS(copia.lineas, -1);
    try {
        Agregar(r, &copia.lineas, nullptr, a);
    } catch (...) {
        m_garantizados.pop_back();
        ++m_proximaClave;
        throw;
    }
    return clave;
}

void TFDMLiquidacionPropABM::EliminarAlquiler(int fila)
{
    ExigirSinGenerar();
    if (fila < 0 || fila >= int(m_alquileres.size())) return;
    const int id = m_alquileres[size_t(fila)].idPagoAlquiler;
    if (id < 0)
        m_garantizados.erase(std::remove_if(m_garantizados.begin(), m_garantizados.end(), [&](const auto &g) { return g.first == id; }),
                             m_garantizados.end());
    m_alquileres.erase(m_alquileres.begin() + fila);
}

void TFDMLiquidacionPropABM::VaciarAlquileres()
{
    if (m_alquileres.empty()) return;
    ExigirSinGenerar();
    m_alquileres.clear();
    m_garantizados.clear();
}

void TFDMLiquidacionPropABM::OrdenarAlquileres(const std::vector<int> &filas)
{
    ExigirSinGenerar();
    std::vector<int> ordenadas = filas;
    std::sort(ordenadas.begin(), ordenadas.end());
    for (size_t i = 0; i < ordenadas.size(); ++i)
        if (ordenadas.size() != m_alquileres.size() || ordenadas[i] != int(i))
            throw EZupel(QStringLiteral("El orden de los alquileres no corresponde a la lista."));
    std::vector<TAlquilerLiquidacion> nuevo;
    nuevo.reserve(filas.size());
    for (int f : filas) nuevo.push_back(m_alquileres[size_t(f)]);
    m_alquileres = std::move(nuevo);
}

std::vector<TAlquilerLiquidacion> TFDMLiquidacionPropABM::AlquileresDeFactura(int nroFactura) const
{
    std::vector<TAlquilerLiquidacion> r;
    for (const TAlquilerLiquidacion &a : m_deFactura)
        if (a.idFactura == nroFactura) r.push_back(a);
    return r;
}

const TPagoGarantizado &TFDMLiquidacionPropABM::GetEncabezadoGarantizado(int clave) const
{
    for (const auto &[k, g] : m_garantizados)
        if (k == clave) return g;
    throw EZupel(QStringLiteral("No se encontró el mes garantizado %1.").arg(clave));
}

// ---- Generating ----

void TFDMLiquidacionPropABM::GenerarLiquidacion()
{
    GenerarFacturas(m_detalleManual ? 9999 : m_porFactura, m_propietario, m_enc.porcIva, m_enc.periodo, m_enc.fecha);
}

void TFDMLiquidacionPropABM::GenerarFacturas(int maxAlquileres, const TPersona &propietario, Currency porcIva,
                                             const TPeriodoLiquidacion &periodo, const QDate &fecha)
{
    if (m_enc.idLiquidacion > 0) throw EZupel(QStringLiteral("La liquidación ya fue asentada."));
    if (m_alquileres.empty()) throw EZupel(SinAlquileres);
    const int n = int(m_alquileres.size()), porFactura = std::max(maxAlquileres, 1);
    if (&propietario != &m_propietario) m_propietario.Asignar(propietario);
    m_enc.idPropietario = m_propietario.idPersona;
    m_enc.porcIva = porcIva;
    SetPeriodo(periodo);
    m_enc.fecha = fecha;
    // Generating again starts over: the lines and items come from the rents.
    m_deFactura.clear();
    m_facturas.clear();
    m_complementos.clear();
    m_deducciones.clear();
    m_proximaDeduccion = 1;
    m_ingresos.clear();
    m_egresos.clear();
    m_honorarios = Currency();
    // Every rent's concepts read at once, as they stand now, when no set was given.
    std::optional<TFuenteLote> conceptos;
    if (!m_fuente) {
        QList<int> contratos;
        for (const TAlquilerLiquidacion &r : m_alquileres) contratos << r.idAlquiler;
        m_fuente = &conceptos.emplace(TFuenteLote::DeConceptos(contratos, Db()));
    }
    const auto volver = qScopeGuard([&] {
        if (conceptos) m_fuente = nullptr;
    });
    const int facturas = n / porFactura + (n % porFactura > 0 ? 1 : 0);
    for (int k = 1; k <= facturas; ++k) {
        for (int i = (k - 1) * porFactura; i < std::min(k * porFactura, n); ++i) {
            m_alquileres[size_t(i)].idFactura = k;
            m_deFactura.push_back(m_alquileres[size_t(i)]);
        }
        ArmarFactura(k, m_enc.periodo);
    }
    m_egresos.push_back({0, QStringLiteral("Honorarios "), m_honorarios});
    for (const TComplementoLiquidacion &c : m_complementos) m_ingresos.push_back({0, c.descripcion, c.monto, c.monto, 0});
    m_generada = true;
}

void TFDMLiquidacionPropABM::ArmarFactura(int k, const TPeriodoLiquidacion &periodo)
{
    Currency total, facturable, honorarios, ivaHonorarios, trasladados;
    QSet<int> contratos;
    for (const TAlquilerLiquidacion &r : m_deFactura) {
        if (r.idFactura != k) continue;
        if (r.aplicaTope && r.topeCuota > Currency() && r.montoAlquilerConDesctos > r.topeCuota) {
            // Above the cap the rent leaves the invoice for a line of its own
            // (in cents: the invoice and the line still add up to the rent's amount).
            const Currency complemento = Centavos(r.montoAlquilerConDesctos - r.topeCuota);
            total += r.TotalAFacturar - complemento;
            m_complementos.push_back({QStringLiteral("Complemento ") + r.Inmueble.mid(10, 100), complemento});
        } else {
            total += r.TotalAFacturar;
        }
        facturable += r.totalComisionFacturable;
        honorarios += r.totalComision;
        ivaHonorarios += Centavos(Currency::Porcentaje(r.totalComisionFacturable, m_enc.porcIva)); // per rent
        trasladados += r.totalGastosATrasladarATicket;
        if (!contratos.contains(r.idAlquiler)) {
            contratos.insert(r.idAlquiler);
            AgregarConceptosProgramados(r.idAlquiler, k, periodo);
        }
    }
    TFacturaLiquidacion f;
    f.idFactura = k;
    f.idPropietario = m_propietario.idPersona;
    f.idCondIVA = m_propietario.idCondIVA;
    f.fecha = m_enc.fecha;
    f.mesPagado = periodo.mes;
    f.anioPagado = periodo.anio;
    if (periodo.mesHasta > 0) {
        f.mesPagadoHasta = periodo.mesHasta;
        f.anioPagadoHasta = periodo.anioHasta;
    }
    if (FacturaIva()) {
        f.porcIva = m_enc.porcIva;
        f.ivaHonorarios = Centavos(Currency::Porcentaje(facturable, m_enc.porcIva)); // once on the invoice
        facturable += f.ivaHonorarios;
        honorarios += ivaHonorarios;
    }
    f.honorariosInmo = facturable;
    f.total = total;
    m_facturas.push_back(f);
    m_ingresos.push_back({0, QStringLiteral("Factura %1").arg(k), total, total, k});
    const QString trasladadosTexto = QStringLiteral("Total Gastos trasladados de Factura %1").arg(k);
    if (trasladados > Currency()) m_ingresos.push_back({0, trasladadosTexto, trasladados, trasladados, 0});
    else if (trasladados < Currency()) m_egresos.push_back({0, trasladadosTexto, -trasladados});
    AplicarDeduccionesAFactura(k);
    m_honorarios += honorarios;
    m_totalFactura = total;
    m_honorariosFactura = facturable;
}

void TFDMLiquidacionPropABM::AgregarConceptosProgramados(int idAlquiler, int k, const TPeriodoLiquidacion &periodo)
{
    // Only concepts no owner payment applied yet: one applied earlier is not charged twice.
    for (const TConceptoPendienteProp &c : Fuente().ConceptosPendientes(idAlquiler)) {
        if (!periodo.Contiene(c.mes, c.anio)) continue;
        if (std::any_of(m_deducciones.begin(), m_deducciones.end(),
                        [&](const TDeduccionLiquidacion &d) { return d.idConceptoProgramado == c.idConcepto; }))
            continue;
        m_deducciones.push_back({c.descripcion.left(150), c.monto, k, m_proximaDeduccion++, c.idConcepto});
    }
}

// ---- Extra items ----

int TFDMLiquidacionPropABM::AgregarDeduccion(const QString &descripcion, int nroFactura, Currency monto)
{
    const int id = m_proximaDeduccion++;
    m_deducciones.push_back({descripcion.left(150), Centavos(monto), nroFactura, id, 0});
    return id;
}

void TFDMLiquidacionPropABM::EliminarDeduccion(int idDeduccion)
{
    m_deducciones.erase(std::remove_if(m_deducciones.begin(), m_deducciones.end(),
                                       [&](const TDeduccionLiquidacion &d) { return d.idDeduccion == idDeduccion; }),
                        m_deducciones.end());
}

std::vector<TDeduccionLiquidacion> TFDMLiquidacionPropABM::CargarDeduccionesDeFactura(int nroFactura) const
{
    std::vector<TDeduccionLiquidacion> r;
    for (const TDeduccionLiquidacion &d : m_deducciones)
        if (d.idFactura == nroFactura) r.push_back(d);
    return r;
}

Currency TFDMLiquidacionPropABM::GetTotalDeduccionesDeFactura(int nroFactura) const
{
    Currency s;
    for (const TDeduccionLiquidacion &d : m_deducciones)
        if (d.idFactura == nroFactura) s += d.monto;
    return s;
}

void TFDMLiquidacionPropABM::AplicarDeduccionesAFactura(int nroFactura)
{
    const Currency items = GetTotalDeduccionesDeFactura(nroFactura);
    for (TIngresoLiquidacion &i : m_ingresos)
        if (i.idFactura == nroFactura) i.monto = i.totalGenerado + items;
}

// ---- Lines ----

void TFDMLiquidacionPropABM::AgregarIngreso(const QString &descripcion, Currency monto)
{
    m_ingresos.push_back({0, descripcion.left(150), Centavos(monto), Centavos(monto), 0});
}

void TFDMLiquidacionPropABM::AgregarEgreso(const QString &descripcion, Currency monto)
{
    m_egresos.push_back({0, descripcion.left(150), Centavos(monto)});
}

bool TFDMLiquidacionPropABM::EsFactura(int fila) const
{
    return fila >= 0 && fila < int(m_ingresos.size()) && m_ingresos[size_t(fila)].idFactura > 0;
}

void TFDMLiquidacionPropABM::EliminarIngreso(int fila)
{
    if (fila < 0 || fila >= int(m_ingresos.size())) return;
    if (EsFactura(fila)) throw EZupel(QStringLiteral("No puede eliminar una factura."));
    m_ingresos.erase(m_ingresos.begin() + fila);
}

void TFDMLiquidacionPropABM::EliminarEgreso(int fila)
{
    if (fila >= 0 && fila < int(m_egresos.size())) m_egresos.erase(m_egresos.begin() + fila);
}

Currency TFDMLiquidacionPropABM::GetIngresos() const
{
    Currency s;
    for (const TIngresoLiquidacion &i : m_ingresos) s += i.monto;
    return s;
}

Currency TFDMLiquidacionPropABM::GetEgresos() const
{
    Currency s;
    for (const TEgresoLiquidacion &e : m_egresos) s += e.monto;
    return s;
}

// ---- Manual detail ----

void TFDMLiquidacionPropABM::SetTextoDetalleLibre(const QString &texto) { m_textoLibre = texto.left(255); }

void TFDMLiquidacionPropABM::SetTotalesDetalleLibre(Currency honorarios, Currency total, int filaIngreso, int filaEgreso)
{
    m_honorariosFactura = honorarios;
    m_totalFactura = total;
    if (filaIngreso >= 0 && filaIngreso < int(m_ingresos.size())) m_ingresos[size_t(filaIngreso)].monto = total;
    if (filaEgreso >= 0 && filaEgreso < int(m_egresos.size())) m_egresos[size_t(filaEgreso)].monto = honorarios;
}

// ---- Saved settlements ----

int TFDMLiquidacionPropABM::GetIdPagoPropDeFactura(int idLiquidacion, int nroFactura) const
{
    TConsulta q(Db(), QStringLiteral("SELECT idPago FROM PagosAlquilerPropEnc WHERE idLiquidacion = :l AND idFactura = :f"));
    q.Bind(QStringLiteral("l"), idLiquidacion).Bind(QStringLiteral("f"), nroFactura).Exec();
    return q.Next() ? q.Valor(0).toInt() : 0;
}

// ---- Saving ----

QStringList TFDMLiquidacionPropABM::Validar() const
{
    QStringList r;
    if (m_enc.idLiquidacion > 0) r << QStringLiteral("- La liquidación ya fue asentada.");
    if (m_propietario.idPersona <= 0) r << QStringLiteral("- Debe seleccionar el propietario.");
    if (m_alquileres.empty()) r << QStringLiteral("- ") + SinAlquileres;
    const TPeriodoLiquidacion &p = m_enc.periodo;
    if (p.mes < 1 || p.mes > 12 || p.anio < 1900) r << QStringLiteral("- Debe indicar el mes liquidado.");
    else if (p.EsRango() && (p.mesHasta > 12 || p.anioHasta * 12 + p.mesHasta < p.anio * 12 + p.mes))
        r << QStringLiteral("- El último mes liquidado no puede ser anterior al primero.");
    if (!m_enc.fecha.isValid()) r << QStringLiteral("- Debe indicar la fecha de la liquidación.");
    return r;
}

int TFDMLiquidacionPropABM::AsentarLiquidacion()
{
    const QStringList errores = Validar();
    if (!errores.isEmpty()) throw EValidacion(errores);
    if (!m_generada) GenerarLiquidacion();
    const QSqlDatabase db = Db();
    TTransaccion t(db);
    QList<int> contratos;
    for (const TAlquilerLiquidacion &r : m_alquileres) contratos << r.idAlquiler;
    PagoAPropietario::BloquearContratos(contratos, db);
    const int idLiquidacion = GuardarEncabezado(db);
    GuardarIngresos(idLiquidacion, db);
    std::vector<std::pair<int, int>> nuevos; // key of a guaranteed month -> its tenant payment
    const std::vector<int> pagos = GuardarFacturas(idLiquidacion, db, nuevos);
    GuardarEgresos(idLiquidacion, db);
    NumerarFacturas(pagos, db);
    // Nothing is final before the whole unit commits (a caller's save may
    // hold it): until then everything stays pending, so that a rolled-back
    // save can be retried whole.
    t.AlConfirmar(m_vida.Mientras([this, idLiquidacion, nuevos] { Asentada(idLiquidacion, nuevos); }));
    t.Confirmar();
    return idLiquidacion;
}

void TFDMLiquidacionPropABM::Asentada(int idLiquidacion, const std::vector<std::pair<int, int>> &nuevos)
{
    if (m_enc.idRecaudadora <= 0) CargarParametros();
    for (const auto &[clave, id] : nuevos)
        for (std::vector<TAlquilerLiquidacion> *lista : {&m_alquileres, &m_deFactura})
            for (TAlquilerLiquidacion &r : *lista)
                if (r.idPagoAlquiler == clave) r.idPagoAlquiler = id;
    m_garantizados.clear();
    m_enc.idLiquidacion = idLiquidacion;
    AbrirFacturas(idLiquidacion);
}

int TFDMLiquidacionPropABM::GuardarEncabezado(const QSqlDatabase &db)
{
    const TPeriodoLiquidacion &p = m_enc.periodo;
    QVariantMap e{{QStringLiteral("idPropietario"), m_propietario.idPersona},
                  {QStringLiteral("fecha"), m_enc.fecha},
                  {QStringLiteral("hora"), HoraActual().left(5)},
                  {QStringLiteral("total"), GetTotalACobrar().ToVariant()},
                  {QStringLiteral("mesLiquidado"), p.mes},
                  {QStringLiteral("anioLiquidado"), p.anio},
                  {QStringLiteral("mesLiquidadoHasta"), p.EsRango() ? QVariant(p.mesHasta) : QVariant()},
                  {QStringLiteral("anioLiquidadoHasta"), p.EsRango() ? QVariant(p.anioHasta) : QVariant()},
                  {QStringLiteral("idCondIVA"), Texto(m_propietario.idCondIVA.left(2))},
                  {QStringLiteral("depositadoEnBanco"), m_enc.depositadoEnBanco ? 1 : 0},
                  {QStringLiteral("porcIva"), m_enc.porcIva.ToVariant()},
                  {QStringLiteral("idRecaudadora"), Id(m_enc.idRecaudadora)}};
    SetCamposAuditoria(e, u'A');
    return GuardarFila(db, QStringLiteral("LiquidacionesPropietarios"), QStringLiteral("idLiquidacion"), e);
}

void TFDMLiquidacionPropABM::GuardarIngresos(int idLiquidacion, const QSqlDatabase &db)
{
    for (const TIngresoLiquidacion &i : m_ingresos)
        GuardarFila(db, QStringLiteral("IngresosLiquidacion"), QStringLiteral("idIngresoLiquidacion"),
                    {{QStringLiteral("idLiquidacion"), idLiquidacion},
                     {QStringLiteral("descripcion"), i.descripcion.left(150)},
                     {QStringLiteral("monto"), i.monto.ToVariant()},
                     {QStringLiteral("idFactura"), Id(i.idFactura)}});
}

void TFDMLiquidacionPropABM::GuardarEgresos(int idLiquidacion, const QSqlDatabase &db)
{
    for (const TEgresoLiquidacion &e : m_egresos)
        GuardarFila(db, QStringLiteral("EgresosLiquidacion"), QStringLiteral("idEgresoLiquidacion"),
                    {{QStringLiteral("idLiquidacion"), idLiquidacion},
                     {QStringLiteral("descripcion"), e.descripcion.left(150)},
                     {QStringLiteral("monto"), e.monto.ToVariant()}});
}

void TFDMLiquidacionPropABM::NumerarFacturas(const std::vector<int> &pagos, const QSqlDatabase &db)
{
    if (m_enc.idRecaudadora > 0) {
        // The company's counters row before the entity's, as every writer takes them.
        TConsulta q(db, QStringLiteral("SELECT idEmpresa FROM Parametros WHERE idEmpresa = :e") + Dialecto::ParaActualizar(db));
        q.Bind(QStringLiteral("e"), UsuarioActual.idEmpresa).Exec();
    }
    const SeriesRecibo::TSerie serie = SerieDe(m_enc.idRecaudadora);
    for (const int idPago : pagos) PagoAPropietario::Numerar(idPago, serie, db);
}

std::vector<int> TFDMLiquidacionPropABM::GuardarFacturas(int idLiquidacion, const QSqlDatabase &db,
                                                         std::vector<std::pair<int, int>> &nuevos)
{
    std::vector<int> pagos;
    for (const TFacturaLiquidacion &f : m_facturas) {
        const bool manual = m_detalleManual;
        QVariantMap e{{QStringLiteral("idPropietario"), f.idPropietario},
                      {QStringLiteral("fecha"), m_enc.fecha},
                      {QStringLiteral("mesPagado"), f.mesPagado},
                      {QStringLiteral("anioPagado"), f.anioPagado},
                      {QStringLiteral("mesPagadoHasta"), Id(f.mesPagadoHasta)},
                      {QStringLiteral("anioPagadoHasta"), f.mesPagadoHasta > 0 ? QVariant(f.anioPagadoHasta) : QVariant()},
                      {QStringLiteral("honorariosInmo"), (manual ? m_honorariosFactura : f.honorariosInmo).ToVariant()},
                      {QStringLiteral("total"), (manual ? m_totalFactura : f.total).ToVariant()},
                      {QStringLiteral("idMoneda"), 1},
                      {QStringLiteral("numRecibo"), QVariant()}, // numbered last (NumerarFacturas)
                      {QStringLiteral("idRecaudadora"), Id(m_enc.idRecaudadora)},
                      {QStringLiteral("idLiquidacion"), idLiquidacion},
                      {QStringLiteral("idFactura"), f.idFactura},
                      {QStringLiteral("idCondIVA"), Texto(f.idCondIVA.left(2))},
                      {QStringLiteral("porcIva"), f.porcIva.ToVariant()},
                      {QStringLiteral("ivaHonorarios"), f.ivaHonorarios.ToVariant()},
                      {QStringLiteral("detalleLibre"), manual ? QVariant(1) : QVariant()},
                      {QStringLiteral("obs"), manual ? QVariant(m_textoLibre.left(255)) : QVariant()}};
        SetCamposAuditoria(e, u'A');
        const int idPago = GuardarFila(db, QStringLiteral("PagosAlquilerPropEnc"), QStringLiteral("idPago"), e);
        pagos.push_back(idPago);
        for (const TDeduccionLiquidacion &d : m_deducciones) {
            if (d.idFactura != f.idFactura) continue;
            GuardarFila(db, QStringLiteral("PagosAlquilerPropDet"), QStringLiteral("idDetalle"),
                        {{QStringLiteral("idPagoAlquilerProp"), idPago},
                         {QStringLiteral("descripcion"), d.descripcion.left(150)},
                         {QStringLiteral("monto"), d.monto.ToVariant()}});
            if (d.idConceptoProgramado <= 0) continue;
            TConsulta c(db, QStringLiteral("UPDATE ConceptosProgramadosPropietarios SET idPagoAplicado = :p "
                                           "WHERE idConcepto = :c AND idPagoAplicado IS NULL"));
            c.Bind(QStringLiteral("p"), idPago).Bind(QStringLiteral("c"), d.idConceptoProgramado).Exec();
            if (c.FilasAfectadas() == 0)
                throw EZupel(QStringLiteral("Otro usuario ya aplicó el concepto \"%1\" a un pago al propietario.").arg(d.descripcion));
        }
        std::vector<PagoAPropietario::TMarca> marcas;
        for (const TAlquilerLiquidacion &r : m_deFactura) {
            if (r.idFactura != f.idFactura) continue;
            if (r.idPagoAlquiler < 0)
                nuevos.emplace_back(r.idPagoAlquiler, PagoGarantizado::Guardar(GetEncabezadoGarantizado(r.idPagoAlquiler), idPago, db));
            else
                marcas.push_back({r.idPagoAlquiler, r.nroMesPagado, r.anioPagado});
        }
        PagoAPropietario::MarcarPagosAlquiler(marcas, idPago, db);
    }
    return pagos;
}

namespace LiquidacionPrevia {
void Preparar(TFDMLiquidacionPropABM &m, const TInicioLiquidacionPrevia &inicio)
{
    m.Inicializar(TModoLiquidacionPropABM::Alta, 0);
    m.SetPropietario(inicio.idPropietario);
    if (inicio.mes > 0) m.SetPeriodo({inicio.mes, inicio.anio, inicio.mesHasta, inicio.anioHasta});
    m.SetPeriodoEditable(false);
    if (inicio.idRecaudadora > 0) m.SetRecaudadora(inicio.idRecaudadora);
    if (inicio.fecha.isValid()) m.SetFecha(inicio.fecha);
    m.AgregarPagoAlquiler(inicio.idPagoAlquiler);
    m.GenerarLiquidacion();
}

int Asentar(const TInicioLiquidacionPrevia &inicio, const QSqlDatabase &db)
{
    TFDMLiquidacionPropABM m;
    if (db.isValid()) m.SetConexion(db);
    Preparar(m, inicio);
    return m.AsentarLiquidacion();
}
}
