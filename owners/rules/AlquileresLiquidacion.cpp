/*
 * Builds the list of rents an owner settlement pays and follows it through to the save. Collected
 * payments are read from the current source and guaranteed months come from memory; each path
 * fills a row and hands it to Agregar, which works out the commissions and amounts. The sign of
 * idPagoAlquiler tells them apart: a negative one is a key into m_garantizados. Generating copies
 * the rows into m_deFactura with PasarAFactura, GuardarAlquileresDeFactura writes them invoice by
 * invoice, and Asentados then replaces the keys with the new ids. Both lists must therefore be
 * kept in step.
 */
#include "owners/rules/AlquileresLiquidacion.h"
#include "owners/rules/RegistrosLiquidacion.h"
#include "owners/rules/ImportePropietario.h"
#include "owners/rules/MDPagoAPropietario.h"
#include "owners/rules/PeriodoEnLetras.h"
#include "collections/rules/PagoGarantizado.h"
#include "clients/rules/Inmueble.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/DM.h"
#include <QScopeGuard>
#include <algorithm>

using namespace FuncionesCobranzas;

namespace {
// The text of the months a rent covers: "Enero de 2024"; for a range the
// last month first, "Marzo ... Enero de 2024", and across years the years
// follow the months directly ("Febrero ... Noviembre2024 ... 2023").
QString TextoPeriodo(const TAlquilerLiquidacion &r)
{
    // A last payment number above 0 is what marks a range; without one the "hasta" month and year
    // are ignored and the first month serves as both ends.
    const bool rango = r.nroPagoHasta > 0;
    return PeriodoEnLetras(rango ? r.nroMesPagadoHasta : r.nroMesPagado, rango ? r.anioPagadoHasta : r.anioPagado, r.nroMesPagado,
                           r.anioPagado, rango, {.deAnios = QString()});
}

// Gives the owner's calculations one input for both kinds of rent. Non-null `lineas` means a
// guaranteed month still in memory; null means a stored payment.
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
    // The lines are passed on by pointer, so the caller has to keep them alive while the figures
    // are worked out.
    p.lineas = lineas;
    return p;
}
}

TAlquileresLiquidacion::TAlquileresLiquidacion() = default;
TAlquileresLiquidacion::~TAlquileresLiquidacion() = default;

QSqlDatabase TAlquileresLiquidacion::Db() const { return m_db.isValid() ? m_db : TDM::Conexion(); }

// Once generated, the invoices hold the rents: changing them would leave a
// listed rent out of every invoice (never paid out) or the invoices stale.
void TAlquileresLiquidacion::ExigirSinGenerar() const
{
    if (m_generada) throw EZupel(QStringLiteral("No puede cambiar los alquileres de una liquidación ya generada."));
}

// A rent of another owner's property would be settled to the wrong person.
void TAlquileresLiquidacion::ExigirDelPropietario(const TAlquiler &a) const
{
    // With no owner set yet (id 0) the check is skipped, and a rent of any owner passes.
    if (m_propietario.idPersona > 0 && a.Inmueble.idPropietario != m_propietario.idPersona)
        throw EZupel(QStringLiteral("El alquiler de %1 no es de un inmueble del propietario %2.")
                         .arg(a.Inmueble.GetDescripcionInterna(), m_propietario.Nombre));
}

bool TAlquileresLiquidacion::Contiene(int idPagoAlquiler) const
{
    // Only real payment ids are looked up here. The keys of guaranteed months are negative, so
    // they cannot match one; their repeats are caught by ExigirNoRepetido.
    return std::any_of(m_alquileres.begin(), m_alquileres.end(),
                       [&](const TAlquilerLiquidacion &r) { return r.idPagoAlquiler == idPagoAlquiler; });
}

// ---- Rents ----

void TAlquileresLiquidacion::Agregar(TAlquilerLiquidacion r, const TLineasPago *lineas, const TLineasPago *guardadas, const TAlquiler &a)
{
    // The row is a by-value copy and joins the list only in the last step, so an exception in any
    // calculation leaves the list as it was. The months and the cap are set first because the
    // commissions below need them.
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
    // The full commission uses the same months, adjustment and base as the billable one, but its
    // own percentage and no cap.
    r.totalComision = Centavos(CalcularComision(r.meses, r.ajusteComision, r.porcComisionInmo, base));
    r.periodo = TextoPeriodo(r);
    // The account balance used is added on top of what the caller put in `monto`. A collected
    // payment with total 1000, late interest 50 and balance used 200 arrives as 950 and ends as
    // 1150.
    if (r.saldoUsadoCtaCte > Currency()) r.monto += r.saldoUsadoCtaCte;
    r.TotalAFacturar = Centavos(ImportePropietario::ImporteCobrado(c, a, db));
    r.totalGastosATrasladarATicket = Centavos(ImportePropietario::GastosATicket(c, a, db));
    m_alquileres.push_back(r);
}

void TAlquileresLiquidacion::AgregarPagoAlquiler(int idPagoAlquiler)
{
    ExigirSinGenerar();
    // A repeat is ignored silently, before anything is read for it.
    if (Contiene(idPagoAlquiler)) return;
    const PagoAPropietario::TPagoLeido l = Fuente().Pago(idPagoAlquiler);
    const TFilaPagoProp &f = l.fila;
    const TAlquiler a = Fuente().Alquiler(f.idAlquiler);
    ExigirDelPropietario(a);
    // These lines live until the end of this method, which covers the call to Agregar that
    // receives their address.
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
    // Negative values become 0, the one value that stands for "no range" in the list.
    r.nroPagoHasta = std::max(f.nroPagoHasta, 0);
    r.nroMesPagado = f.nroMesPagado;
    r.anioPagado = f.anioPagado;
    r.nroMesPagadoHasta = l.nroMesPagadoHasta;
    r.anioPagadoHasta = l.anioPagadoHasta;
    r.total = l.total;
    // Late interest is taken out of the amount here and kept apart in `mora`.
    r.monto = l.total - f.Mora;
    r.obs = l.obs;
    r.numRecibo = l.numRecibo;
    r.montoAlquilerConDesctos = f.montoAlquilerConDesctos;
    r.saldoUsadoCtaCte = l.saldoUsadoCtaCte;
    r.totalGastosEntregadosPagos = Guardadas::EntregadosPagos(lineas);
    Agregar(r, nullptr, &lineas, a);
}

void TAlquileresLiquidacion::AgregarPagosAlquiler(const QList<int> &ids)
{
    ExigirSinGenerar();
    QList<int> nuevos;
    // Ids already in the list are dropped so that they are not read in the batch. An id repeated
    // within `ids` gets through, but AgregarPagoAlquiler checks again and adds it once.
    for (int id : ids)
        if (!Contiene(id)) nuevos << id;
    // A source set by the caller is respected, and a single payment gains nothing from a batch
    // read.
    if (m_fuente || nuevos.size() < 2) {
        for (int id : nuevos) AgregarPagoAlquiler(id);
        return;
    }
    // The payments, their lines and contracts read once for all of them; the
    // same rule adds each.
    const TFuenteLote lote = TFuenteLote::DePagos(nuevos, Db());
    m_fuente = &lote;
    // The source points at a local object, so it must be reset on every way out, exceptions
    // included; otherwise the next Fuente() would read through a dangling pointer.
    const auto volver = qScopeGuard([this] { m_fuente = nullptr; });
    // There is no undo here: if one payment is refused, those added before it stay in the list.
    for (int id : nuevos) AgregarPagoAlquiler(id);
}

int TAlquileresLiquidacion::AgregarAlquilerGarantizado(const TPagoGarantizado &g)
{
    ExigirSinGenerar();
    PagoAPropietario::ExigirNoRepetido(m_garantizados, g);
    const TAlquiler a = Fuente().Alquiler(g.idAlquiler);
    ExigirDelPropietario(a);
    // Keys run -1, -2, -3 and so on, which keeps them distinct from each other and from stored
    // ids.
    const int clave = m_proximaClave--;
    m_garantizados.emplace_back(clave, g);
    // Agregar needs the address of the lines, so the kept copy is used. The reference holds only
    // while m_garantizados does not change, and nothing adds to it before Agregar returns.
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
        // Without this the month would stay behind with no row in the list, and ExigirNoRepetido
        // would still find it on a second try. The key is given back as well.
        m_garantizados.pop_back();
        ++m_proximaClave;
        throw;
    }
    return clave;
}

void TAlquileresLiquidacion::EliminarAlquiler(int fila)
{
    ExigirSinGenerar();
    if (fila < 0 || fila >= int(m_alquileres.size())) return;
    // The id is taken before the row is erased, because a guaranteed month must also leave
    // m_garantizados. Its key is not reused: after removing -1 from -1 and -2, the next one is -3.
    const int id = m_alquileres[size_t(fila)].idPagoAlquiler;
    if (id < 0)
        m_garantizados.erase(std::remove_if(m_garantizados.begin(), m_garantizados.end(), [&](const auto &g) { return g.first == id; }),
                             m_garantizados.end());
    m_alquileres.erase(m_alquileres.begin() + fila);
}

void TAlquileresLiquidacion::VaciarAlquileres()
{
    // An empty list returns before the guard, so emptying it again raises nothing even once
    // generated.
    if (m_alquileres.empty()) return;
    ExigirSinGenerar();
    m_alquileres.clear();
    m_garantizados.clear();
}

void TAlquileresLiquidacion::OrdenarAlquileres(const std::vector<int> &filas)
{
    ExigirSinGenerar();
    // Sorting a copy leaves `filas` in the requested order for the rebuild below. A repeated row
    // shows up as a gap: 0, 0, 2 fails at index 1.
    std::vector<int> ordenadas = filas;
    std::sort(ordenadas.begin(), ordenadas.end());
    for (size_t i = 0; i < ordenadas.size(); ++i)
        if (ordenadas.size() != m_alquileres.size() || ordenadas[i] != int(i))
            throw EZupel(QStringLiteral("El orden de los alquileres no corresponde a la lista."));
    std::vector<TAlquilerLiquidacion> nuevo;
    nuevo.reserve(filas.size());
    // Each entry is the old row that goes in that place: 2, 0, 1 puts the third rent first.
    // Guaranteed months are found by key and not by row, so they need no reordering.
    for (int f : filas) nuevo.push_back(m_alquileres[size_t(f)]);
    m_alquileres = std::move(nuevo);
}

std::vector<TAlquilerLiquidacion> TAlquileresLiquidacion::AlquileresDeFactura(int nroFactura) const
{
    std::vector<TAlquilerLiquidacion> r;
    for (const TAlquilerLiquidacion &a : m_deFactura)
        if (a.idFactura == nroFactura) r.push_back(a);
    return r;
}

const TPagoGarantizado &TAlquileresLiquidacion::GetEncabezadoGarantizado(int clave) const
{
    // The reference points into the kept list and lasts until that list changes. Once Asentados
    // has emptied it, the old keys raise the error below.
    for (const auto &[k, g] : m_garantizados)
        if (k == clave) return g;
    throw EZupel(QStringLiteral("No se encontró el mes garantizado %1.").arg(clave));
}


void TAlquileresLiquidacion::DescartarAlquileres()
{
    m_alquileres.clear();
    m_deFactura.clear();
    m_garantizados.clear();
    // The count can restart because every row and month holding an old key has just been
    // discarded.
    m_proximaClave = -1;
}

void TAlquileresLiquidacion::PasarAFactura(int k, int porFactura)
{
    const int n = int(m_alquileres.size());
    // k counts from 1, and the last invoice may be short: with 5 rents, 2 per invoice, k = 3
    // covers only index 4.
    for (int i = (k - 1) * porFactura; i < std::min(k * porFactura, n); ++i) {
        // The number is set in the list before copying, so the row and its copy both carry it.
        m_alquileres[size_t(i)].idFactura = k;
        m_deFactura.push_back(m_alquileres[size_t(i)]);
    }
}

void TAlquileresLiquidacion::GuardarAlquileresDeFactura(int nroFactura, int idPago, const QSqlDatabase &db,
                                                        std::vector<std::pair<int, int>> &nuevos) const
{
    // Guaranteed months are saved one at a time, since each yields a new id; collected ones are
    // gathered and marked in a single call. The keys in memory are left alone, so they still work
    // if the save does not commit.
    std::vector<PagoAPropietario::TMarca> marcas;
    for (const TAlquilerLiquidacion &r : m_deFactura) {
        if (r.idFactura != nroFactura) continue;
        if (r.idPagoAlquiler < 0)
            nuevos.emplace_back(r.idPagoAlquiler, PagoGarantizado::Guardar(GetEncabezadoGarantizado(r.idPagoAlquiler), idPago, db));
        else
            marcas.push_back({r.idPagoAlquiler, r.nroMesPagado, r.anioPagado});
    }
    PagoAPropietario::MarcarPagosAlquiler(marcas, idPago, db);
}

void TAlquileresLiquidacion::Asentados(const std::vector<std::pair<int, int>> &nuevos)
{
    // The invoice rows are separate copies, so the new id has to be set in both lists. This must
    // wait for the commit, because the months in memory are dropped here and could not be written
    // again.
    for (const auto &[clave, id] : nuevos)
        for (std::vector<TAlquilerLiquidacion> *lista : {&m_alquileres, &m_deFactura})
            for (TAlquilerLiquidacion &r : *lista)
                if (r.idPagoAlquiler == clave) r.idPagoAlquiler = id;
    m_garantizados.clear();
}
