/*
 * Pays an owner for a list of rents without a settlement, and supplies the locking, marking and
 * numbering steps that settlements use too. Rows enter m_filas through Agregar or
 * AgregarAlquilerGarantizado, which both have ImportePropietario work out the owner's amount, and
 * Guardar writes the payment, its items and its guaranteed months in one transaction. A guaranteed
 * month that is still unpaid has a negative key, shared by its row and its entry in
 * m_garantizados, until Pagado replaces it with the stored id after the commit. Within a save the
 * contracts are locked first and the receipt number is taken last.
 */
#include "owners/rules/MDPagoAPropietario.h"
#include "owners/rules/ImportePropietario.h"
#include "owners/rules/FuenteLiquidacion.h"
#include "collections/rules/PagoGarantizado.h"
#include "ledger/rules/GuardarFila.h"
#include "clients/rules/MDInmuebles.h"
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
#include <QSet>
#include <algorithm>
#include <map>

namespace {
Currency Dinero(const QVariant &v) { return v.isNull() ? Currency() : Currency::FromVariant(v); }
// Only 0 becomes NULL here, while Id below also turns negative values into NULL, such as the -1 of
// a payment without currency or collecting entity.
QVariant Entero(int n) { return n ? QVariant(n) : QVariant(); }
QVariant Id(int id) { return id > 0 ? QVariant(id) : QVariant(); }

// Both ways of adding a row end here. Only these three fields come from the calculation; the rest
// of the row is filled in beforehand by the caller.
void Aplicar(TFilaPagoProp &f, const ImportePropietario::TFila &r)
{
    f.mesesPagados = r.meses;
    // A row is a line of the payment: cents, so the fees and what the owner
    // is paid add up to what was collected.
    f.total = Centavos(r.total);
    f.totalComisionFacturable = Centavos(r.comisionFacturable);
}
}

// A valid m_db wins over the shared connection, so reads and writes take part in a transaction
// open on it.
QSqlDatabase TDMPagoAPropietario::Db() const { return m_db.isValid() ? m_db : TDM::Conexion(); }

// Guaranteed rows have negative ids, so they never match the id of a stored tenant payment.
bool TDMPagoAPropietario::Contiene(int idPago) const
{
    return std::any_of(m_filas.begin(), m_filas.end(), [&](const TFilaPagoProp &f) { return f.idPago == idPago; });
}

// Loads the header only; rows and items have their own openers. The key counter can restart at -1
// because the rows and the guaranteed months that used the old keys are emptied with it. An id of
// 0 or below leaves a blank new payment.
void TDMPagoAPropietario::AbrirPago(int idPago)
{
    m_enc = {};
    m_filas.clear();
    m_items.clear();
    m_garantizados.clear();
    m_proximaClave = -1;
    if (idPago <= 0) return;
    TConsulta q(Db(), QStringLiteral("SELECT * FROM PagosAlquilerPropEnc WHERE idPago = :id"));
    q.Bind(QStringLiteral("id"), idPago).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el pago al propietario %1.").arg(idPago));
    m_enc.idPago = idPago;
    m_enc.fecha = ComoFecha(q.Valor(QStringLiteral("fecha")));
    m_enc.idPropietario = q.Valor(QStringLiteral("idPropietario")).toInt();
    m_enc.mesPagado = q.Valor(QStringLiteral("mesPagado")).toInt();
    m_enc.anioPagado = q.Valor(QStringLiteral("anioPagado")).toInt();
    m_enc.mesPagadoHasta = q.Valor(QStringLiteral("mesPagadoHasta")).toInt();
    m_enc.anioPagadoHasta = q.Valor(QStringLiteral("anioPagadoHasta")).toInt();
    m_enc.honorariosInmo = Dinero(q.Valor(QStringLiteral("honorariosInmo")));
    m_enc.total = Dinero(q.Valor(QStringLiteral("total")));
    m_enc.porcIva = Dinero(q.Valor(QStringLiteral("porcIva")));
    const QVariant moneda = q.Valor(QStringLiteral("idMoneda"));
    // A NULL currency is kept as -1, which Id turns back into NULL on saving; the collecting
    // entity below is treated alike.
    m_enc.idMoneda = moneda.isNull() ? -1 : moneda.toInt();
    m_enc.obs = ComoTexto(q.Valor(QStringLiteral("obs")));
    m_enc.numRecibo = ComoTexto(q.Valor(QStringLiteral("numRecibo")));
    m_enc.idCondIVA = ComoTexto(q.Valor(QStringLiteral("idCondIVA")));
    const QVariant recaudadora = q.Valor(QStringLiteral("idRecaudadora"));
    m_enc.idRecaudadora = recaudadora.isNull() ? -1 : recaudadora.toInt();
    m_enc.idLiquidacion = q.Valor(QStringLiteral("idLiquidacion")).toInt();
    m_enc.detalleLibre = q.Valor(QStringLiteral("detalleLibre")).toInt() != 0;
}

// Works out again what each rent gave the owner, from the tenant payment and its lines, because
// the header holds only the total of the whole payment.
void TDMPagoAPropietario::AbrirAlquileres(int idPago)
{
    m_filas.clear();
    if (idPago <= 0) return;
    // Every row is read before the lines: a second query on the connection
    // would cut a result still being read on the server.
    struct TLeida {
        TFilaPagoProp f;
        Currency total, saldoUsado;
    };
    std::vector<TLeida> leidas;
    for (PagoAPropietario::TPagoLeido &l : PagoAPropietario::LeerPagosAlquiler(
             QStringLiteral("P.idPagoApropietario = :id ORDER BY P.idPago"), {{QStringLiteral("id"), idPago}}, Db()))
        leidas.push_back({std::move(l.fila), l.total, l.saldoUsadoCtaCte});
    for (TLeida &r : leidas) {
        TFilaPagoProp &f = r.f;
        f.topeFacturable = Contrato(f.idAlquiler).GetTopeFacturableDelMes(f.nroPago);
        // The starting point is what the tenant paid plus the account balance used, less Mora; the
        // lines and the cap are then taken off.
        Currency total = r.total + r.saldoUsado - f.Mora;
        for (const TLineaPago &l : FuncionesCobranzas::LineasDePago(f.idPago, Db())) {
            // A missing flag counts as false. The first two tests exclude each other, so they take
            // a line off at most once: a line of 50 stays when it is not entregada and traslada is
            // set, and comes off when both are missing. The test on code B is separate from them.
            const bool entregada = l.entregaPagoAlProp.value_or(false);
            const bool traslada = l.trasladaMontoAFactura.value_or(false);
            if (entregada) total -= l.monto;
            if (!entregada && !traslada) total -= l.monto;
            if (l.idGastoFijoGenerico > 0 && FuncionesCobranzas::EsCodigoGenerico(l.codigo, TCodigoGastoGenerico::B)) total -= l.monto;
        }
        // At exactly the cap the amount taken off is 0, so only the excess matters: with a rent of
        // 1200 and a cap of 1000, 200 leaves the total and the commission is worked out on 1000.
        const bool sobreTope = f.topeFacturable > Currency() && f.montoAlquilerConDesctos >= f.topeFacturable;
        if (sobreTope) total -= f.montoAlquilerConDesctos - f.topeFacturable;
        f.total = Centavos(total);
        // A stored row shows its billable commission in cents, halves away from zero.
        const Currency base = sobreTope ? f.topeFacturable : f.montoAlquilerConDesctos;
        f.totalComisionFacturable = Centavos(FuncionesCobranzas::CalcularComision(f.mesesPagados, f.ajusteComision, f.porcComisionFacturable, base));
        m_filas.push_back(f);
    }
}

// The row's present total goes in as the amount collected, with no balance used. Each result is
// optional, and a figure that the recalculation does not give keeps its value.
void TDMPagoAPropietario::RecalcularAlquileres()
{
    for (TFilaPagoProp &f : m_filas) {
        const ImportePropietario::TRecalculo r =
            ImportePropietario::RecalcularFila(PagoAPropietario::Cobrado(f, f.total, Currency()), Contrato(f.idAlquiler), Db());
        if (r.total) f.total = Centavos(*r.total);
        if (r.comisionFacturable) f.totalComisionFacturable = Centavos(*r.comisionFacturable);
    }
}

// Each contract is loaded on first use and then shared by its rows. The cache is not emptied when
// another payment is opened, so a contract changed in the database meanwhile keeps its earlier
// data here.
const TAlquiler &TDMPagoAPropietario::Contrato(int idAlquiler)
{
    auto it = m_contratos.find(idAlquiler);
    if (it == m_contratos.end()) {
        it = m_contratos.emplace(idAlquiler, TAlquiler()).first;
        it->second.Cargar(idAlquiler);
    }
    return it->second;
}

void TDMPagoAPropietario::AbrirDeducciones(int idPago)
{
    m_items.clear();
    if (idPago <= 0) return;
    TConsulta q(Db(), QStringLiteral("SELECT descripcion, monto FROM PagosAlquilerPropDet WHERE idPagoAlquilerProp = :id ORDER BY idDetalle"));
    q.Bind(QStringLiteral("id"), idPago).Exec();
    while (q.Next()) m_items.push_back({ComoTexto(q.Valor(0)), Dinero(q.Valor(1))});
}

void TDMPagoAPropietario::AgregarPagoAlquiler(int idPagoAlquiler) { Agregar(idPagoAlquiler, TFuenteDirecta(Db())); }

// Ids already listed are filtered out first. With two or more left, a batch source reads their
// data together instead of payment by payment. An id repeated inside the selection passes this
// filter but is dropped by the check in Agregar.
void TDMPagoAPropietario::AgregarAlquileresSeleccionados(const QList<int> &ids)
{
    QList<int> nuevos;
    for (int id : ids)
        if (!Contiene(id)) nuevos << id;
    if (nuevos.size() < 2) {
        for (int id : nuevos) AgregarPagoAlquiler(id);
        return;
    }
    const TFuenteLote lote = TFuenteLote::DePagos(nuevos, Db());
    for (int id : nuevos) Agregar(id, lote);
}

// The source hides whether the data is read now or came with a batch, so both ways value a row
// alike. A payment already in the list is ignored without an error.
void TDMPagoAPropietario::Agregar(int idPagoAlquiler, const TFuenteLiquidacion &fuente)
{
    if (Contiene(idPagoAlquiler)) return;
    const PagoAPropietario::TPagoLeido leido = fuente.Pago(idPagoAlquiler);
    TFilaPagoProp f = leido.fila;
    const TAlquiler a = fuente.Alquiler(f.idAlquiler);
    const TLineasPago lineas = fuente.Lineas(f.idPago);
    f.topeFacturable = a.GetTopeFacturableDelMes(f.nroPago);
    ImportePropietario::TPagoCobrado p = PagoAPropietario::Cobrado(f, leido.total, leido.saldoUsadoCtaCte);
    // The calculation gets a pointer to the local lines, so they must live until CalcularFila has
    // returned.
    p.guardadas = &lineas;
    // The property type is consulted only when there is a positive cap, since without one the
    // answer would change nothing.
    if (f.topeFacturable > Currency()) p.aplicaTope = fuente.AplicaTope(a.Inmueble.idTipoInmueble);
    Aplicar(f, ImportePropietario::CalcularFila(p, a, Db()));
    m_filas.push_back(f);
}

// An overlapping month is refused before anything changes. Keys run -1, -2, -3 and are not given
// out again after a row is removed, so within one payment a key always means the same month.
void TDMPagoAPropietario::AgregarAlquilerGarantizado(const TPagoGarantizado &g)
{
    PagoAPropietario::ExigirNoRepetido(m_garantizados, g);
    TAlquiler a;
    a.Cargar(g.idAlquiler);
    const int clave = m_proximaClave--;
    m_garantizados.emplace_back(clave, g);
    TFilaPagoProp f;
    f.idPago = clave;
    f.idAlquiler = g.idAlquiler;
    f.fecha = g.fecha;
    f.nroPago = g.nroPago;
    f.nroPagoHasta = g.nroPagoHasta;
    f.nroMesPagado = g.nroMesPagado;
    f.anioPagado = g.anioPagado;
    f.Inquilino = a.Inquilino.Nombre.left(50); // the record names the owner there
    f.Inmueble = a.Inmueble.GetDescripcionInterna().left(114);
    f.idTipoInmueble = a.Inmueble.idTipoInmueble;
    f.esGarantizadoImpago = true;
    f.montoAlquiler = g.montoAlquiler;
    f.montoAlquilerConDesctos = g.montoAlquilerConDesctos;
    f.idMoneda = g.idMoneda;
    f.Comision() = g;
    ImportePropietario::TPagoCobrado p = PagoAPropietario::Cobrado(f, g.total, g.saldoUsadoCtaCte);
    p.montoMora = Currency();
    // This points into the last element of m_garantizados and would be invalid once the vector
    // grows, so it serves only the calculation on the next line.
    p.lineas = &m_garantizados.back().second.lineas;
    Aplicar(f, ImportePropietario::CalcularFila(p, a, Db()));
    m_filas.push_back(f);
}

void TDMPagoAPropietario::EliminarAlquiler(int fila)
{
    if (fila < 0 || fila >= int(m_filas.size())) return;
    const int id = m_filas[size_t(fila)].idPago;
    // A guaranteed month lives in two lists. Left in m_garantizados, it would still be written by
    // Guardar although its row is gone.
    if (id < 0)
        m_garantizados.erase(std::remove_if(m_garantizados.begin(), m_garantizados.end(), [&](const auto &g) { return g.first == id; }),
                             m_garantizados.end());
    m_filas.erase(m_filas.begin() + fila);
    // With no rents left the currency is undecided again.
    if (m_filas.empty()) m_enc.idMoneda = -1;
}

void TDMPagoAPropietario::AgregarDeduccion(const QString &descripcion, Currency monto)
{
    // Text and amount are cut to their stored form on entry, so the totals shown add up the same
    // cents that are saved.
    m_items.push_back({descripcion.left(150), Centavos(monto)});
}

void TDMPagoAPropietario::EliminarDeduccion(int fila)
{
    if (fila >= 0 && fila < int(m_items.size())) m_items.erase(m_items.begin() + fila);
}

// A saved payment keeps its currency, and the answer tells the caller whether the change was
// accepted. SetRecaudadora follows the same rule.
bool TDMPagoAPropietario::SetMoneda(int idMoneda)
{
    if (!EsNuevo()) return false;
    m_enc.idMoneda = idMoneda;
    return true;
}

bool TDMPagoAPropietario::SetRecaudadora(int idRecaudadora)
{
    if (!EsNuevo()) return false;
    m_enc.idRecaudadora = idRecaudadora;
    return true;
}

std::vector<TDMPagoAPropietario::TRecaudadora> TDMPagoAPropietario::Recaudadoras() const
{
    std::vector<TRecaudadora> r;
    for (const TOpcion &o : Catalogos::Recaudadoras(Catalogos::TRecaudadoras::Todas, false, Db())) r.push_back({o.id.toInt(), o.texto});
    return r;
}

// For a new payment the number is only provisional and nothing is written; Guardar takes the real
// one from the same company series, and Pagado then overwrites this value. A saved payment answers
// its stored number.
QString TDMPagoAPropietario::AsignarNroRecibo()
{
    if (EsNuevo()) m_enc.numRecibo = SeriesRecibo::Provisional(SeriesRecibo::TSerie::Propietarios(UsuarioActual.idEmpresa), Db());
    return m_enc.numRecibo;
}

Currency TDMPagoAPropietario::TotalAlquileres() const
{
    Currency s;
    for (const TFilaPagoProp &f : m_filas) s += f.total;
    return s;
}

Currency TDMPagoAPropietario::TotalDeducciones() const
{
    Currency s;
    for (const TItemPagoProp &i : m_items) s += i.monto;
    return s;
}

Currency TDMPagoAPropietario::APagar(Currency honorarios) const
{
    // Items are added with their sign, so one that lowers the payment must be negative: rents of
    // 1000, an item of -100 and fees of 50 leave 850.
    return TotalAlquileres() + TotalDeducciones() - Centavos(honorarios);
}

Currency TDMPagoAPropietario::TotalComisionFacturable() const
{
    Currency s;
    for (const TFilaPagoProp &f : m_filas) s += f.totalComisionFacturable;
    return s;
}

Currency TDMPagoAPropietario::GetTotalComision(const QString &calculo) const
{
    Currency s;
    for (const TFilaPagoProp &f : m_filas) {
        // The percentage counts to two decimals: p = % / 100 held in the currency.
        const Currency p = Currency::Escalar(f.porcComisionInmo, 1, 100);
        // Mode A applies the percentage to the row's total and adds the adjustment once; any other
        // text uses the monthly rent and counts the adjustment for each month. With 5 %, an
        // adjustment of 10, a rent of 1000, 2 months and a total of 1900, A gives 95 + 10 = 105
        // and the other mode (50 + 10) * 2 = 120. Each row is rounded before it is added.
        if (calculo.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
            s += Centavos(f.total * p + f.ajusteComision);
        else
            s += Centavos((f.montoAlquiler * p + f.ajusteComision) * f.mesesPagados);
    }
    return s;
}

QStringList TDMPagoAPropietario::Validar(const TDatosPago &d) const
{
    QStringList r;
    if (d.idPropietario <= 0) r << QStringLiteral("- Debe indicar el propietario.");
    if (!HayAlquileres()) r << QStringLiteral("- Debe seleccionar los alquileres que le desea abonar al propietario.");
    if (d.mes < 1 || d.mes > 12) r << QStringLiteral("- Debe indicar el mes del pago.");
    return r;
}

// Validation comes before the transaction opens, so a refused payment touches nothing. Inside, the
// header row goes first because the guaranteed months, the marks and the items all refer to its
// id.
int TDMPagoAPropietario::Guardar(const TDatosPago &d)
{
    const QStringList errores = Validar(d);
    if (!errores.isEmpty()) throw EValidacion(errores);
    const QSqlDatabase db = Db();
    TTransaccion t(db);
    int idPago = 0;
    QString numero;
    // The fingerprint must be set before UnaSolaVez, which receives the same m_grabacion to tell
    // whether this save was already made.
    m_grabacion.SetHuella(Huella(d));
    t.UnaSolaVez(m_grabacion, [&] { return TConstancia{idPago, numero}; });
    QList<int> contratos;
    for (const TFilaPagoProp &f : m_filas) contratos << f.idAlquiler;
    PagoAPropietario::BloquearContratos(contratos, db);
    QVariantMap e{{QStringLiteral("fecha"), d.fecha},
                  {QStringLiteral("idPropietario"), d.idPropietario},
                  {QStringLiteral("mesPagado"), d.mes},
                  {QStringLiteral("anioPagado"), d.anio},
                  {QStringLiteral("mesPagadoHasta"), Entero(d.mesHasta)},
                  {QStringLiteral("anioPagadoHasta"), d.mesHasta ? QVariant(d.anioHasta) : QVariant()},
                  {QStringLiteral("honorariosInmo"), d.honorarios.ToVariant()},
                  {QStringLiteral("total"), d.total.ToVariant()},
                  {QStringLiteral("idMoneda"), Id(m_enc.idMoneda)},
                  {QStringLiteral("obs"), d.obs.left(255)},
                  {QStringLiteral("numRecibo"), QVariant()}, // taken last, below
                  {QStringLiteral("idRecaudadora"), Id(m_enc.idRecaudadora)}};
    SetCamposAuditoria(e, u'A');
    idPago = GuardarFila(db, QStringLiteral("PagosAlquilerPropEnc"), QStringLiteral("idPago"), e);

    std::map<int, int> nuevos; // provisional key -> new tenant payment
    // Each guaranteed month is stored as a tenant payment and receives the owner payment's id at
    // once, which is why the marking below takes only rows with a positive id.
    for (const auto &[clave, g] : m_garantizados) nuevos[clave] = PagoGarantizado::Guardar(g, idPago, db);
    std::vector<PagoAPropietario::TMarca> marcas;
    for (const TFilaPagoProp &f : m_filas)
        if (f.idPago > 0) marcas.push_back({f.idPago, f.nroMesPagado, f.anioPagado});
    PagoAPropietario::MarcarPagosAlquiler(marcas, idPago, db);
    for (const TItemPagoProp &i : m_items) {
        GuardarFila(db, QStringLiteral("PagosAlquilerPropDet"), QStringLiteral("idDetalle"),
                    {{QStringLiteral("idPagoAlquilerProp"), idPago},
                     {QStringLiteral("descripcion"), i.descripcion},
                     {QStringLiteral("monto"), i.monto.ToVariant()}});
    }
    numero = PagoAPropietario::Numerar(idPago, SeriesRecibo::TSerie::Propietarios(UsuarioActual.idEmpresa), db);
    // Nothing is final before the whole unit commits (a caller's save may
    // hold it): until then everything stays pending, so that a rolled-back
    // save can be retried whole.
    t.AlConfirmar(m_vida.Mientras([this, idPago, nuevos, numero, d] { Pagado(idPago, nuevos, numero, d); }));
    // When a caller's transaction is open, the id returned holds only if that one commits; Pagado
    // waits for the same moment.
    t.Confirmar();
    return idPago;
}

// Takes in the owner, dates, amounts and, in list order, the identity of each row. A guaranteed
// row has only a provisional key such as -1, so its contract and month are what tell it from
// another one.
QString TDMPagoAPropietario::Huella(const TDatosPago &d) const
{
    QVariantList datos{d.idPropietario, d.fecha, d.mes, d.anio, d.mesHasta, d.anioHasta, d.honorarios.ToVariant(), d.total.ToVariant()};
    for (const TFilaPagoProp &f : m_filas) datos << f.idPago << f.idAlquiler << f.nroMesPagado << f.anioPagado;
    return TGrabacionUnica::Huella(QStringLiteral("PagoPropietario"), datos);
}

// Adopts the id and receipt number of a save that is already recorded. The guaranteed months are
// dropped so that they cannot be written a second time.
void TDMPagoAPropietario::YaGuardado(const TConstancia &c)
{
    m_garantizados.clear();
    m_enc.idPago = int(c.id);
    m_enc.numRecibo = c.recibo;
}

// The map is taken by value because operator[] needs a map it may modify. Each negative row finds
// its key there, since a guaranteed row and its m_garantizados entry are added and removed
// together.
void TDMPagoAPropietario::Pagado(int idPago, std::map<int, int> nuevos, const QString &numero, const TDatosPago &d)
{
    // Written: the guaranteed months are tenant payments now.
    for (TFilaPagoProp &f : m_filas)
        if (f.idPago < 0) f.idPago = nuevos[f.idPago];
    m_garantizados.clear();
    m_enc.idPago = idPago;
    m_enc.numRecibo = numero;
    m_enc.fecha = d.fecha;
    m_enc.idPropietario = d.idPropietario;
    m_enc.honorariosInmo = d.honorarios;
    m_enc.total = d.total;
}

namespace PagoAPropietario {
// Turns a row into the input of the owner's calculation. Total and used balance are separate
// arguments because callers differ: Agregar passes the tenant's figures, RecalcularAlquileres the
// row's own total and zero. The lines and the cap flag are left for the caller to set.
ImportePropietario::TPagoCobrado Cobrado(const TFilaPagoProp &f, Currency total, Currency saldoUsado)
{
    ImportePropietario::TPagoCobrado p;
    p.idPago = f.idPago;
    p.nroPago = f.nroPago;
    p.nroPagoHasta = f.nroPagoHasta;
    p.nroMesPagado = f.nroMesPagado;
    p.anioPagado = f.anioPagado;
    p.total = total;
    p.montoMora = f.Mora;
    p.saldoUsadoCtaCte = saldoUsado;
    p.montoAlquiler = f.montoAlquiler;
    p.montoAlquilerConDesctos = f.montoAlquilerConDesctos;
    p.Comision() = f;
    return p;
}

void BloquearContratos(QList<int> ids, const QSqlDatabase &db)
{
    // A guaranteed month inserts a payment that references its contract,
    // and a tenant payment saving on that contract holds its row while it
    // waits for the counters: contracts first, in one order for every writer
    // (the rows are locked as the sort returns them).
    if (ids.isEmpty()) return;
    // The list is a copy, so sorting it does not disturb the caller's. Contracts 7, 3, 7 are
    // locked as 3, 7; two saves that share contracts then wait for each other instead of
    // deadlocking on them.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QVariantMap p;
    TConsulta bloqueo(db, QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idAlquiler IN (%1) ORDER BY idAlquiler").arg(Lista(ids, p)) +
                              Dialecto::ParaActualizar(db));
    bloqueo.Bind(p);
    bloqueo.Exec();
    // Nothing is read from the rows; going through them all makes sure each lock has been obtained
    // before the save goes on.
    while (bloqueo.Next()) {
    }
}

QString Numerar(int idPagoProp, const SeriesRecibo::TSerie &serie, const QSqlDatabase &db)
{
    const QString numero = SeriesRecibo::Tomar(serie, db);
    // When the series gives no number the payment keeps NULL in numRecibo, and the caller gets the
    // null back.
    if (numero.isNull()) return numero;
    TConsulta q(db, QStringLiteral("UPDATE PagosAlquilerPropEnc SET numRecibo = :n WHERE idPago = :p"));
    q.Bind(QStringLiteral("n"), numero).Bind(QStringLiteral("p"), idPagoProp).Exec();
    return numero;
}

// Instalments are tested for overlap and not for equality: within one contract, a guarantee for
// instalments 3 to 5 clashes with one for instalment 4. Another contract never clashes.
void ExigirNoRepetido(const std::vector<std::pair<int, TPagoGarantizado>> &garantizados, const TPagoGarantizado &g)
{
    for (const auto &[clave, otro] : garantizados)
        if (otro.idAlquiler == g.idAlquiler && otro.Cuotas().SeSuperponeCon(g.Cuotas()))
            throw EZupel(QStringLiteral("El mes garantizado de %1 de %2 de este alquiler ya está en la lista: se paga una sola vez.")
                             .arg(MesEnLetras(g.nroMesPagado)).arg(g.anioPagado));
}

namespace {
EZupel YaPagado(int mes, int anio)
{
    return EZupel(QStringLiteral("Otro usuario ya le pagó al propietario el alquiler del mes %1 de %2.").arg(MesEnLetras(mes)).arg(anio));
}

EZupel Eliminado(int mes, int anio)
{
    return EZupel(QStringLiteral("Otro usuario eliminó el pago del inquilino del mes %1 de %2: ese alquiler ya no está cobrado y "
                                 "no se le paga al propietario. Cierre la ventana y vuelva a abrirla para ver los alquileres "
                                 "cobrados.").arg(MesEnLetras(mes)).arg(anio));
}
}

void MarcarPagoAlquiler(int idPagoAlquiler, int idPagoProp, int mes, int anio, const QSqlDatabase &db)
{
    MarcarPagosAlquiler({{idPagoAlquiler, mes, anio}}, idPagoProp, db);
}

// The IS NULL condition makes the update itself the check: a payment that someone else has paid
// out is not touched, and the count of affected rows shows it. Rows marked before a failure is
// raised are undone only by the caller's rollback, so this must run inside a transaction.
void MarcarPagosAlquiler(const std::vector<TMarca> &marcas, int idPagoProp, const QSqlDatabase &db)
{
    if (marcas.empty()) return;
    QList<int> ids;
    for (const TMarca &m : marcas) ids << m.idPago;
    QVariantMap p{{QStringLiteral("id"), idPagoProp}};
    const QString lista = Lista(ids, p);
    TConsulta m(db, QStringLiteral("UPDATE PagosAlquilerEnc SET idPagoApropietario = :id WHERE idPagoApropietario IS NULL AND idPago IN (%1)")
                        .arg(lista));
    m.Bind(p);
    m.Exec();
    if (m.FilasAfectadas() == int(marcas.size())) return;
    // Some were not marked: the first of them in the given order is named,
    // as paid out by another user or as deleted meanwhile.
    TConsulta q(db, QStringLiteral("SELECT idPago, CASE WHEN idPagoApropietario = :id THEN 1 ELSE 0 END FROM PagosAlquilerEnc "
                                   "WHERE idPago IN (%1)").arg(lista));
    q.Bind(p);
    q.Exec();
    // Of payments 10, 11 and 12 with 11 paid out elsewhere, the update marks 2 of 3; then 11 is in
    // existen but not in marcados, and its month is named. An id repeated in marcas also makes the
    // count fall short, but it is found marked here and raises nothing.
    QSet<int> existen, marcados;
    while (q.Next()) {
        existen.insert(q.Valor(0).toInt());
        if (q.Valor(1).toInt() == 1) marcados.insert(q.Valor(0).toInt());
    }
    for (const TMarca &x : marcas) {
        if (!existen.contains(x.idPago)) throw Eliminado(x.mes, x.anio);
        if (!marcados.contains(x.idPago)) throw YaPagado(x.mes, x.anio);
    }
}
}
