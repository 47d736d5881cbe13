/*
 * Builds an owner settlement in memory and writes it in one transaction. Setters fill the header
 * m_enc; GenerarFacturas splits the selected rents into invoices and ArmarFactura adds up each
 * one, leaving the results in m_facturas, m_complementos, m_ingresos and m_egresos for the save to
 * store. Inicializar comes first, then the owner, because changing it empties the rents, then the
 * rents and the generation. AsentarLiquidacion generates only when m_generada is still false. Once
 * the transaction commits, Asentada takes the new id and reads the invoices back from the
 * database.
 */
#include "owners/rules/MDLiquidacionPropABM.h"
#include "owners/rules/MDPagoAPropietario.h"
#include "ledger/rules/GuardarFila.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/Consulta.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "session/Catalogos.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include "session/SeriesRecibo.h"
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <optional>

namespace {
Currency Dinero(const QVariant &v) { return v.isNull() ? Currency() : Currency::FromVariant(v); }
// Ids of 0 or below, such as the -1 that stands for no collecting entity, are stored as NULL.
QVariant Id(int id) { return id > 0 ? QVariant(id) : QVariant(); }
// Only a null string becomes NULL; an empty string that is not null is stored as empty text.
QVariant Texto(const QString &t) { return t.isNull() ? QVariant() : QVariant(t); }

const QString SinAlquileres = QStringLiteral("Debe seleccionar los alquileres pagos que desea liquidarle al propietario.");

// Whether the company invoices VAT on its fees.
bool FacturaIva()
{
    const TEmpresa *e = EmpresaActual();
    return e && e->facturaIva;
}
}

// m_ingresos is inherited and is handed to TDeduccionesLiquidacion while the bases are still being
// built, so reordering the bases in the class could pass it on before it exists.
TFDMLiquidacionPropABM::TFDMLiquidacionPropABM(const QDate &hoy) : TDeduccionesLiquidacion(m_ingresos), m_hoy(hoy)
{
    m_enc.fecha = Hoy();
}

// ---- Opening ----

void TFDMLiquidacionPropABM::Inicializar(TModoLiquidacionPropABM modo, int idLiquidacion)
{
    // All that belongs to the previous settlement is dropped before anything is loaded, so one
    // instance can be opened again. m_porFactura and m_periodoEditable are not reset here and
    // carry over.
    m_modo = modo;
    m_propietario = TPersona();
    m_generada = false;
    DescartarAlquileres();
    m_facturas.clear();
    VaciarDeducciones();
    m_complementos.clear();
    m_honorarios = m_totalFactura = m_honorariosFactura = Currency();
    m_textoLibre.clear();
    // A new settlement ignores the id it was given. The openers below take m_enc.idLiquidacion
    // instead of the parameter, so this call has to come before them.
    AbrirLiquidacion(modo == TModoLiquidacionPropABM::Alta ? 0 : idLiquidacion);
    AbrirIngresos(m_enc.idLiquidacion, Db());
    AbrirEgresos(m_enc.idLiquidacion, Db());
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
        // The two zeros mean a single month: opened in March 2024, the period is {3, 2024, 0, 0}.
        m_enc.periodo = {hoy.month(), hoy.year(), 0, 0};
        // The rule reads m_enc.idRecaudadora, so the reset of m_enc above must come first, or an
        // entity left from an earlier settlement would decide the rate.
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

void TFDMLiquidacionPropABM::AbrirFacturas(int idLiquidacion)
{
    m_facturas.clear();
    AbrirDeducciones(idLiquidacion, Db());
    if (idLiquidacion <= 0) return;
    // The columns are read by position below, so this list and the Valor indexes must change
    // together. Ordering by idFactura gives m_facturas the same order that generating gives it.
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
        // A NULL month or year is read as 0, which in the "Hasta" fields means that the invoice
        // covers a single month.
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
}

// ---- What is settled ----

void TFDMLiquidacionPropABM::SetPropietario(int idPropietario)
{
    // Choosing the same owner again keeps the rents. A non-positive id is not cut short here: it
    // empties the rents and leaves a blank person.
    if (idPropietario == m_propietario.idPersona && idPropietario > 0) return;
    VaciarAlquileres();
    TPersona p;
    if (idPropietario > 0) p.Cargar(idPropietario);
    m_propietario = p;
    m_enc.idPropietario = p.idPersona;
}

void TFDMLiquidacionPropABM::SetPropietarioPersona(const TPersona &persona)
{
    // The ids must be compared before Asignar, since afterwards they would be equal. The same
    // person passed again refreshes the data and keeps the rents.
    if (persona.idPersona != m_propietario.idPersona) VaciarAlquileres();
    m_propietario.Asignar(persona);
    m_enc.idPropietario = persona.idPersona;
}

void TFDMLiquidacionPropABM::SetPeriodo(const TPeriodoLiquidacion &periodo)
{
    m_enc.periodo = periodo;
    // A period without a last month loses its last year too: {3, 2024, 0, 2024} is kept as {3,
    // 2024, 0, 0}.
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
    // This replaces a rate given through SetPorcIva, so a rate chosen by hand must be set after
    // the collecting entity.
    m_enc.porcIva = PorcIvaSegunRegla();
}

Currency TFDMLiquidacionPropABM::PorcIvaSegunRegla() const
{
    // FacturaIva is true only when there is a current company, which is why the next line can use
    // the pointer without testing it.
    if (m_enc.idRecaudadora > 0 || !FacturaIva()) return Currency();
    return EmpresaActual()->porcIva;
}

// Out-of-range values are pulled to the nearest limit: 0 becomes 1 and 250 becomes 100. The 9999
// of manual detail goes straight to GenerarFacturas and does not pass through here.
void TFDMLiquidacionPropABM::SetAlquileresPorFactura(int n) { m_porFactura = std::clamp(n, 1, 100); }

std::vector<TFDMLiquidacionPropABM::TRecaudadora> TFDMLiquidacionPropABM::Recaudadoras() const
{
    std::vector<TRecaudadora> r{{-1, QStringLiteral("Sin definir ")}};
    for (const TOpcion &o : Catalogos::Recaudadoras(Catalogos::TRecaudadoras::Fiscales, false, Db())) r.push_back({o.id.toInt(), o.texto});
    return r;
}

namespace {
// The number shown beforehand and the numbers taken by the save both choose their series here, so
// they cannot come from different ones.
SeriesRecibo::TSerie SerieDe(int idRecaudadora)
{
    return idRecaudadora > 0 ? SeriesRecibo::TSerie::RecaudadoraPropietarios(idRecaudadora, UsuarioActual.idEmpresa)
                             : SeriesRecibo::TSerie::Propietarios(UsuarioActual.idEmpresa);
}
}

QString TFDMLiquidacionPropABM::GetProximoNroRecibo() const { return SeriesRecibo::Provisional(SerieDe(m_enc.idRecaudadora), Db()); }

// ---- Generating ----

void TFDMLiquidacionPropABM::GenerarLiquidacion()
{
    // With manual detail up to 9999 rents fall into one invoice. GuardarFacturas counts on that,
    // because it then writes m_totalFactura and m_honorariosFactura, which hold the figures of a
    // single invoice.
    GenerarFacturas(m_detalleManual ? 9999 : m_porFactura, m_propietario, m_enc.porcIva, m_enc.periodo, m_enc.fecha);
}

// Both refusals come before the first change, so a refused call leaves the earlier result as it
// was. The arguments overwrite the header, and they may be references to the engine's own members,
// as GenerarLiquidacion passes them; hence the address test before Asignar.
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
    VaciarDeducciones();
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
    // m_fuente points at the local conceptos, so it must be cleared on every way out, exceptions
    // included, or it would dangle. The guard is declared after conceptos and therefore runs
    // before that object is destroyed. A source that was already set stays set.
    const auto volver = qScopeGuard([&] {
        if (conceptos) m_fuente = nullptr;
    });
    // The division is rounded up: 23 rents at 10 per invoice give 3 invoices, 20 give 2. The list
    // is not empty here, so there is at least one.
    const int facturas = n / porFactura + (n % porFactura > 0 ? 1 : 0);
    for (int k = 1; k <= facturas; ++k) {
        // The rents have to be passed over first, because ArmarFactura takes from m_deFactura
        // those carrying the number k.
        PasarAFactura(k, porFactura);
        ArmarFactura(k, m_enc.periodo);
    }
    // One expense line holds the fees of the whole settlement, so it waits until the loop has
    // added every invoice to m_honorarios.
    m_egresos.push_back({0, QStringLiteral("Honorarios "), m_honorarios});
    for (const TComplementoLiquidacion &c : m_complementos) m_ingresos.push_back({0, c.descripcion, c.monto, c.monto, 0});
    m_generada = true;
}

// Two fee figures run side by side: the billable commission, which goes on the invoice, and the
// full commission, which is added to m_honorarios for the expense line. They are kept apart to the
// end because their bases and their VAT rounding differ.
void TFDMLiquidacionPropABM::ArmarFactura(int k, const TPeriodoLiquidacion &periodo)
{
    Currency total, facturable, honorarios, ivaHonorarios, trasladados;
    QSet<int> contratos;
    for (const TAlquilerLiquidacion &r : m_deFactura) {
        if (r.idFactura != k) continue;
        // The comparison is strict, so a rent equal to its cap stays whole. With a rent of 1200, a
        // cap of 1000 and 1200 to invoice, 1000 stays on the invoice and 200 becomes a complement.
        if (r.aplicaTope && r.topeCuota > Currency() && r.montoAlquilerConDesctos > r.topeCuota) {
            // Above the cap the rent leaves the invoice for a line of its own
            // (in cents: the invoice and the line still add up to the rent's amount).
            const Currency complemento = Centavos(r.montoAlquilerConDesctos - r.topeCuota);
            total += r.TotalAFacturar - complemento;
            // The text leaves out the first ten characters of Inmueble and keeps at most 100 of
            // the rest.
            m_complementos.push_back({QStringLiteral("Complemento ") + r.Inmueble.mid(10, 100), complemento});
        } else {
            total += r.TotalAFacturar;
        }
        facturable += r.totalComisionFacturable;
        honorarios += r.totalComision;
        // Rounding per rent can differ from rounding once per invoice. At 21 %, two rents with
        // 10.02 billable give 2.10 + 2.10 = 4.20 here, while the invoice's 20.04 gives 4.21 below.
        ivaHonorarios += Centavos(Currency::Porcentaje(r.totalComisionFacturable, m_enc.porcIva)); // per rent
        trasladados += r.totalGastosATrasladarATicket;
        // Several months of one contract can share an invoice; the set makes its scheduled
        // concepts enter this invoice once and not once per month.
        if (!contratos.contains(r.idAlquiler)) {
            contratos.insert(r.idAlquiler);
            AgregarConceptosProgramados(Fuente().ConceptosPendientes(r.idAlquiler), k, periodo);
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
    // When the company does not invoice VAT, neither fee figure gets any, even if m_enc.porcIva
    // holds a rate.
    if (FacturaIva()) {
        f.porcIva = m_enc.porcIva;
        f.ivaHonorarios = Centavos(Currency::Porcentaje(facturable, m_enc.porcIva)); // once on the invoice
        // From here on facturable includes VAT, and so does honorariosInmo: 500 billable at 21 %
        // is stored as 605, with 105 in ivaHonorarios.
        facturable += f.ivaHonorarios;
        honorarios += ivaHonorarios;
    }
    f.honorariosInmo = facturable;
    f.total = total;
    m_facturas.push_back(f);
    AgregarLineasDeFactura(k, total, trasladados);
    AplicarDeduccionesAFactura(k);
    m_honorarios += honorarios;
    // These two are overwritten by each invoice, unlike m_honorarios, which accumulates; after
    // several invoices they hold the figures of the last one.
    m_totalFactura = total;
    m_honorariosFactura = facturable;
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
    // The range is checked only when the first month is valid. Months are compared as year * 12 +
    // month, so November 2023 (24287) to February 2024 (24290) is in order although 2 is less than
    // 11; an equal last month is accepted.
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
    // A settlement that was already generated is saved as it stands and is not rebuilt from the
    // rents.
    if (!m_generada) GenerarLiquidacion();
    const QSqlDatabase db = Db();
    TTransaccion t(db);
    // The lambda below captures both by reference because they get their final values further
    // down, after the writes.
    int idLiquidacion = 0;
    QStringList recibos;
    t.UnaSolaVez(m_grabacion, [&] { return TConstancia{idLiquidacion, recibos.join(QStringLiteral(", "))}; });
    QList<int> contratos;
    for (const TAlquilerLiquidacion &r : m_alquileres) contratos << r.idAlquiler;
    PagoAPropietario::BloquearContratos(contratos, db);
    idLiquidacion = GuardarEncabezado(db);
    GuardarIngresos(idLiquidacion, db);
    std::vector<std::pair<int, int>> nuevos; // key of a guaranteed month -> its tenant payment
    const std::vector<int> pagos = GuardarFacturas(idLiquidacion, db, nuevos);
    GuardarEgresos(idLiquidacion, db);
    // The numbers come last so that others waiting on the counter row are held up for the shortest
    // time, and the payments to be numbered must already exist.
    recibos = NumerarFacturas(pagos, db);
    // Nothing is final before the whole unit commits (a caller's save may
    // hold it): until then everything stays pending, so that a rolled-back
    // save can be retried whole.
    t.AlConfirmar(m_vida.Mientras([this, idLiquidacion, nuevos] { Asentada(idLiquidacion, nuevos); }));
    // If the save joined a caller's transaction, the id returned holds only if that outer
    // transaction commits; until then the engine still counts as unsaved.
    t.Confirmar();
    return idLiquidacion;
}

// Setting the id makes Validar and GenerarFacturas refuse from now on. The invoices are read again
// because their idPago and receipt numbers were written to the database but not to m_facturas.
void TFDMLiquidacionPropABM::Asentada(int idLiquidacion, const std::vector<std::pair<int, int>> &nuevos)
{
    Asentados(nuevos);
    m_enc.idLiquidacion = idLiquidacion;
    AbrirFacturas(idLiquidacion);
}

int TFDMLiquidacionPropABM::GuardarEncabezado(const QSqlDatabase &db)
{
    const TPeriodoLiquidacion &p = m_enc.periodo;
    // For a single month the last month and year are stored as NULL, which AbrirLiquidacion reads
    // back as 0.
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

QStringList TFDMLiquidacionPropABM::NumerarFacturas(const std::vector<int> &pagos, const QSqlDatabase &db)
{
    if (m_enc.idRecaudadora > 0) {
        // The company's counter rows before the entity's, as every writer takes them.
        TConsulta q(db, QStringLiteral("SELECT tipo FROM SeriesRecibos WHERE idEmpresa = :e ORDER BY tipo") + Dialecto::ParaActualizar(db));
        q.Bind(QStringLiteral("e"), UsuarioActual.idEmpresa).Exec();
        // The values are not needed: reading to the end makes sure that each row has been fetched,
        // and with it locked, before the entity's series is used.
        while (q.Next()) {
        }
    }
    const SeriesRecibo::TSerie serie = SerieDe(m_enc.idRecaudadora);
    QStringList recibos;
    // The payments come in invoice order, so the numbers follow it. When the series gives no
    // number the payment keeps its NULL and adds nothing to the list.
    for (const int idPago : pagos)
        if (const QString n = PagoAPropietario::Numerar(idPago, serie, db); !n.isNull()) recibos << n;
    return recibos;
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
        // Items and rents are found by the invoice number within the settlement and stored under
        // the payment id just created, so the invoice row must be inserted first. Guaranteed
        // months written here add their new ids to nuevos.
        GuardarDeducciones(f.idFactura, idPago, db);
        GuardarAlquileresDeFactura(f.idFactura, idPago, db, nuevos);
    }
    return pagos;
}

namespace LiquidacionPrevia {
// The order matters: Inicializar clears everything, SetPropietario would empty rents added
// earlier, and the collecting entity and the date must be set before generating, because the
// invoices copy the VAT rate and the date. Without a month the current one from Inicializar stays.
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
    // The connection has to be set before Preparar, which already reads from the database. An
    // invalid one leaves the engine on its default.
    if (db.isValid()) m.SetConexion(db);
    Preparar(m, inicio);
    return m.AsentarLiquidacion();
}
}
