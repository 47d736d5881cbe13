#include "collections/rules/DeudaAlquiler.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/Globales.h"
#include <QCalendar>
#include <QSqlRecord>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>

Currency TDeuda::TotalMeses() const
{
    Currency t;
    for (const TMesAdeudado &m : meses) t += m.total;
    return t;
}

Currency TDeuda::TotalSaldos() const
{
    Currency t;
    for (const TMesConSaldo &m : mesesConSaldo) t += m.saldo;
    return t;
}

TDatosDeuda &TDatosDeudas::Nuevo()
{
    // Blocks double from a few contracts (one contract's load) up to a
    // thousand (a report's).
    if (m_bloques.empty() || m_bloques.back().size() == m_bloques.back().capacity()) {
        const size_t tamanio = m_bloques.empty() ? 8 : std::min<size_t>(2 * m_bloques.back().capacity(), 1024);
        m_bloques.emplace_back().reserve(tamanio);
    }
    ++m_cuantos;
    return m_bloques.back().emplace_back();
}

void TDatosDeudas::Indexar(const TDatosDeuda &d) { m_porIndexar.emplace_back(d.alquiler.idAlquiler, &d); }

// The index is built when first asked, with every contract known: a table
// from the lowest to the highest id while the ids are dense enough (a
// lookup per payment row is then one read), else a hash. Contracts added
// after a lookup rebuild it whole.
void TDatosDeudas::ArmarIndice() const
{
    if (m_porIndexar.empty()) return;
    for (size_t i = 0; i < m_lugarDe.size(); ++i)
        if (m_lugarDe[i]) m_porIndexar.emplace_back(m_desde + int(i), m_lugarDe[i]);
    for (auto it = m_posicion.cbegin(); it != m_posicion.cend(); ++it) m_porIndexar.emplace_back(it.key(), it.value());
    m_lugarDe.clear();
    m_posicion.clear();
    m_desde = m_hasta = m_porIndexar.front().first;
    for (const auto &[id, lugar] : m_porIndexar) {
        m_desde = std::min(m_desde, id);
        m_hasta = std::max(m_hasta, id);
    }
    const qint64 rango = qint64(m_hasta) - m_desde + 1;
    if (rango <= 4 * qint64(m_porIndexar.size()) + 64) {
        m_lugarDe.assign(size_t(rango), nullptr);
        for (const auto &[id, lugar] : m_porIndexar) m_lugarDe[size_t(id - m_desde)] = lugar;
    } else {
        m_posicion.reserve(qsizetype(m_porIndexar.size()));
        for (const auto &[id, lugar] : m_porIndexar) m_posicion.insert(id, lugar);
    }
    m_porIndexar.clear();
}

const TDatosDeuda *TDatosDeudas::Buscar(int idAlquiler) const
{
    ArmarIndice();
    if (!m_lugarDe.empty()) {
        if (idAlquiler < m_desde || idAlquiler > m_hasta) return nullptr;
        return m_lugarDe[size_t(idAlquiler - m_desde)];
    }
    return m_posicion.value(idAlquiler, nullptr);
}

TDatosDeuda *TDatosDeudas::Buscar(int idAlquiler)
{
    return const_cast<TDatosDeuda *>(std::as_const(*this).Buscar(idAlquiler));
}

namespace DeudaAlquiler {
namespace {
QSqlDatabase Con(const QSqlDatabase &db) { return db.isValid() ? db : TDM::Conexion(); }

int Clave(int mes, int anio) { return anio * 12 + mes; }

// The day of `dia` in the month of `f`, the month's last day when it lacks
// it. The date's parts are worked out once (each of year(), month() and
// daysInMonth() works them out again), and the month's length from them.
QDate DiaEnMes(const QDate &f, int dia)
{
    static const QCalendar gregoriano;
    if (!f.isValid()) return {};
    int anio = 0, mes = 0;
    f.getDate(&anio, &mes, nullptr);
    return QDate(anio, mes, std::min(dia, gregoriano.daysInMonth(mes, anio)));
}

// What a step adds in its first month for the days before the start day,
// charged at the previous rent (with the month's fixed expenses when asked).
Currency DiferenciaAjuste(const TDatosDeuda &d, int nroPago, Currency gastos, Currency monto, const QDate &fecha)
{
    const TAlquiler &a = d.alquiler;
    const QDate c = DiaEnMes(fecha, a.GetFechaInicio().day());
    if (a.GetFechaInicio().day() - 1 < 1) return {};
    const Currency previo = a.GetMontoAlquilerDelMes(nroPago - 1) + gastos;
    return FuncionesCobranzas::CalcularProporcionalDias(false, previo, c) - FuncionesCobranzas::CalcularProporcionalDias(false, monto, c);
}

// `fin`: the day the contract ends, whose month is charged without the days
// after it; null when no month is cut so (FinDelContrato, worked out once
// per contract).
TMesAdeudado Mes(const TDatosDeuda &d, int nroPago, int mes, int anio, int indice, const QDate &vto, const QDate &hoy,
                 const QDate &fin)
{
    const TAlquiler &a = d.alquiler;
    TMesAdeudado r;
    r.fechaVto = vto;
    r.nroPago = nroPago;
    r.mes = mes;
    r.anio = anio;
    r.nombreMes = MesEnLetras(mes);
    r.moneda = a.GetMoneda();
    // The end month past the duration is charged at the last instalment's rent.
    const bool ultimoMes = fin.isValid() && fin.month() == mes && fin.year() == anio;
    r.alquilerSinGastos = a.GetMontoAlquilerDelMes(ultimoMes ? std::min(nroPago, a.duracionContrato) : nroPago);
    const Currency gastos = d.gastosFijosDelMes[size_t(mes - 1)];
    r.alquilerConGastos = r.alquilerSinGastos + gastos;
    r.montoAlquiler = r.alquilerConGastos;
    if (a.EmpiezaCambioDePrecioEnMes(nroPago)) r.montoAlquiler += DiferenciaAjuste(d, nroPago, gastos, r.montoAlquiler, vto);
    r.saldoAlquiler = std::min(r.montoAlquiler, r.alquilerSinGastos); // interest runs on the rent, not the expenses
    // The month as the payment window charges it: the first month without
    // the days before the start, the contract's end month without the days
    // after its end (interest, in both, only on the rent charged), each part
    // the line the payment would carry, in cents.
    using namespace FuncionesCobranzas;
    const QDate inicio = a.GetFechaInicio();
    if (nroPago == 1) {
        r.montoAlquiler -= Centavos(CalcularProporcionalDias(false, r.alquilerConGastos, inicio));
        r.saldoAlquiler = r.alquilerSinGastos - CalcularProporcionalDias(false, r.alquilerSinGastos, inicio);
    }
    if (ultimoMes) {
        r.montoAlquiler -= Centavos(CalcularProporcionalFinContrato(r.alquilerConGastos, fin));
        r.saldoAlquiler = r.alquilerSinGastos - CalcularProporcionalFinContrato(r.alquilerSinGastos, fin);
    }
    // Days from the interest start of the due date `indice` months after the
    // next due date (not the row's own date) to today.
    r.diasMora = int(std::abs(hoy.daysTo(a.GetInicioMora(d.proximoVencimiento.addMonths(indice))))) + 1;
    r.montoMora = Centavos(a.CalcularMora(r.diasMora, r.saldoAlquiler));
    r.conceptosProgramados = d.conceptosPendientes.value(Clave(mes, anio));
    r.total = r.montoAlquiler + r.montoMora + r.conceptosProgramados;
    return r;
}

void Siguiente(int &mes, int &anio)
{
    if (++mes > 12) {
        mes = 1;
        ++anio;
    }
}

const QString SQLContratos = QStringLiteral(
    "SELECT A.idAlquiler, A.cantMesesDeposito, A.duracionContrato, A.idRecaudadora, A.diaVto, A.diaVtoPropietario, "
    "A.numCarpeta, A.diaInicialCalculoMora, A.fecha, A.fechaPrimerVto, A.fechaCancelacion, A.porcMoraDiario, "
    "A.activo, A.sinLimite, A.cancelado, A.descInternaInmueble, A.NombrePropietario, A.montoAlquiler, A.idMoneda, "
    "M.Nombre AS Moneda, A.porcComisionInmo, A.porcComisionFacturable, A.topeFacturable, A.ajusteComision, "
    "A.obsOperacion, A.AlquilerGarantizado, A.idInmueble, A.idInquilino, R.idRescision "
    "FROM Alquileres A LEFT JOIN Monedas M ON M.idMoneda = A.idMoneda "
    "LEFT JOIN RescisionesAlquilerEnc R ON R.idAlquiler = A.idAlquiler "
    "WHERE A.idEmpresa = :idEmpresa AND A.idAlquiler IN (%1)");

// The columns the debt rule reads (and the ones a contract cannot lack);
// the others keep their defaults.
const QString SQLContratosParaLaRegla = QStringLiteral(
    "SELECT A.idAlquiler, A.cantMesesDeposito, A.duracionContrato, A.diaVto, A.diaInicialCalculoMora, A.fecha, "
    "A.fechaPrimerVto, A.fechaCancelacion, A.porcMoraDiario, A.activo, A.cancelado, A.montoAlquiler, A.idMoneda, "
    "A.porcComisionInmo, A.idInmueble "
    "FROM Alquileres A WHERE A.idEmpresa = :idEmpresa AND A.idAlquiler IN (%1)");


// What the contract's own rules read of each paid payment; an instalment,
// month or year left null is Nulo.
constexpr int Nulo = std::numeric_limits<int>::min();

int Entero(const QVariant &v) { return v.isNull() ? Nulo : ComoEntero(v); }

struct THechoPago {
    int idAlquiler = 0, idPago = 0, nro = Nulo, hasta = Nulo, mes = Nulo, anio = Nulo;
    QDate fechaProxVto;
};

// The payment facts the contract's own rules read one by one: the next
// instalment, the last paid month, the latest and the following due dates.
// None depends on the order of the payments.
void Resumir(TDatosDeuda &d, const THechoPago *desde, const THechoPago *hasta)
{
    if (desde == hasta) return;
    int maxNro = 0, maxHasta = 0, cubierto = 0; // a null never equals these
    QDate maxProx;
    const THechoPago *ultimo = nullptr; // the highest NroPago, the latest on a tie
    for (const THechoPago *h = desde; h != hasta; ++h) {
        if (h->nro != Nulo) maxNro = std::max(maxNro, h->nro);
        if (h->hasta != Nulo) maxHasta = std::max(maxHasta, h->hasta);
        const int cubre = h->hasta == Nulo ? h->nro : h->hasta;
        if (cubre != Nulo) cubierto = std::max(cubierto, cubre);
        if (h->fechaProxVto.isValid() && (!maxProx.isValid() || h->fechaProxVto > maxProx)) maxProx = h->fechaProxVto;
        if (h->nro != Nulo && (!ultimo || h->nro > ultimo->nro || (h->nro == ultimo->nro && h->idPago > ultimo->idPago)))
            ultimo = h;
    }
    d.proximoNroPagoPagados = std::max(maxNro, maxHasta) + 1;
    if (maxProx.isValid()) d.proximoVencimiento = maxProx;
    if (ultimo) {
        if (ultimo->mes == Nulo || ultimo->anio == Nulo)
            throw EZupel(QStringLiteral("El último pago del alquiler %1 no tiene el mes o el año pagado.").arg(d.alquiler.idAlquiler));
        d.ultimoMesPagado = ultimo->mes;
        d.ultimoAnioPagado = ultimo->anio;
    }
    // The highest instalment paid counts ranges (a payment 3-5 covers 5); of
    // the payments that start or end there, the latest one gives the date.
    const THechoPago *vto = nullptr;
    for (const THechoPago *h = desde; h != hasta; ++h)
        if ((h->nro == cubierto || h->hasta == cubierto) && (!vto || h->idPago > vto->idPago)) vto = h;
    d.fechaVtoSiguiente = NoAntesDelInicio(vto && vto->fechaProxVto.isValid() ? vto->fechaProxVto : d.alquiler.fechaPrimerVto,
                                           d.alquiler.fecha);
}

// Every payment of the contracts, with what the next instalment and the
// paid payments' facts read; no balance, so no payment is grouped with its
// payments on account here. Unpaid rows (guaranteed months the tenant still
// owes) only count for the next instalment of any payment.
const QString SQLPagos = QStringLiteral(
    "SELECT P.idAlquiler, P.idPago, P.NroPago, P.NroPagoHasta, P.NroMesPagado, P.AnioPagado, P.fechaProxVto, P.pagado "
    "FROM PagosAlquilerEnc P WHERE P.idAlquiler IN (%1)");

// The paid payments with a balance: the only ones the months-with-balance
// rule can show (no balance, no interest). The view holds the balance rule;
// the contracts' filter reaches its grouping.
const QString SQLPagosConSaldo = QStringLiteral(
    "SELECT S.idAlquiler, S.idPago, S.NroPago, S.NroMesPagado, S.fecha, S.fechaProxVto, S.total, S.saldoUsadoCtaCte, S.saldo "
    "FROM V_SaldosPagosAlquiler S WHERE S.idAlquiler IN (%1) AND S.pagado = 1 AND S.saldo > 0");

// An expense without a type is an ordinary one; only deposits stay out.
const QString SQLGastosContrato = QStringLiteral(
    "SELECT idAlquiler, SUM(monto - COALESCE(montoPagado, 0)) FROM GastosNuevoAlquiler "
    "WHERE COALESCE(idTipoGastoContrato, 1) <> 7 AND idAlquiler IN (%1) GROUP BY idAlquiler");

const QString SQLConceptos = QStringLiteral(
    "SELECT idAlquiler, anio, mes, SUM(monto) FROM ConceptosProgramadosInquilinos "
    "WHERE idPagoAplicado IS NULL AND idAlquiler IN (%1) GROUP BY idAlquiler, anio, mes");
}

TDeuda Calcular(const TDatosDeuda &d, const QDate &xDado, const QDate &hoy)
{
    const TAlquiler &a = d.alquiler;
    TDeuda r;
    QDate x = xDado;
    int nro = d.proximoNroPagoPagados;
    int mes = d.ultimoMesPagado, anio = d.ultimoAnioPagado;
    if (mes == 0) { // nothing paid: the month before the start month (0 for January)
        mes = a.GetFechaInicio().month() - 1;
        anio = a.GetFechaInicio().year();
    }
    const int m = a.GetNroMesDeFecha(x);
    const QDate fin = a.sinLimite ? QDate() : FuncionesCobranzas::FinDelContrato(a);
    QDate vto = d.fechaVtoSiguiente;
    QDate siguienteVto = vto; // the due date a further row would have
    int indice = 0;
    if (nro < m + 1) {
        for (; nro <= m + 1; ++nro, ++indice) {
            Siguiente(mes, anio);
            r.meses.push_back(Mes(d, nro, mes, anio, indice, vto, hoy, fin));
            vto = DiaEnMes(vto.addMonths(1), a.diaVto);
            x = x.addMonths(-1); // the same day, or the month's last when it lacks it
        }
        siguienteVto = vto;
    }
    if (a.activo && hoy > d.proximoVencimiento && siguienteVto < x) {
        Siguiente(mes, anio);
        r.meses.push_back(Mes(d, nro, mes, anio, indice, siguienteVto, hoy, fin));
    }
    for (const TPagoDeuda &p : d.pagos) {
        const Currency mora = MoraDeSaldo(p.saldo, VencimientoDelPago(p.fechaProxVto), hoy, a.diaInicialCalculoMora,
                                          a.porcMoraDiario, a.fecha);
        const Currency conMora = p.saldo + mora;
        if (conMora <= Currency()) continue;
        TMesConSaldo s;
        s.fecha = p.fecha;
        s.nroPago = p.nroPago;
        s.nombreMes = MesEnLetras(p.nroMesPagado);
        s.cobrado = p.total + p.saldoUsadoCtaCte;
        s.mora = mora;
        s.saldo = conMora;
        s.saldoSinMora = p.saldo;
        r.mesesConSaldo.push_back(s);
    }
    r.gastosContrato = d.gastosContrato;
    return r;
}

QDate FechaDeDeuda(const TAlquiler &a, const QDate &hoy)
{
    return a.cancelado && a.fechaCancelacion.isValid() ? a.fechaCancelacion : hoy;
}

Currency DeudaTotal(const TDatosDeuda &datos, const QDate &hoy)
{
    return Calcular(datos, FechaDeDeuda(datos.alquiler, hoy), hoy).DeudaTotal();
}

TDatosDeuda CargarDatosDeuda(int idAlquiler, const QSqlDatabase &db)
{
    // The same fixed handful of queries as for a list, so both read alike.
    TDatosDeudas r = CargarDatosDeuda(QStringLiteral(":idUnico"), {{QStringLiteral("idUnico"), idAlquiler}}, db);
    TDatosDeuda *d = r.Buscar(idAlquiler);
    if (!d) throw EZupel(QStringLiteral("No se encontró el alquiler %1.").arg(idAlquiler));
    return std::move(*d);
}

namespace {
// What every statement of the load shares: the connection, the subquery of
// the contracts' ids and its values, and the data being filled.
struct TCarga {
    QSqlDatabase db;
    QString ids;
    const QVariantMap &parametros;
    TDatosDeudas &r;
    TContrato contrato;
    QMultiHash<int, int> alquileresDe; // idInmueble -> its contracts
};

// The contracts themselves: each one read in place and indexed, and the properties they rent.
void CargarContratos(TCarga &c)
{
    TConsulta q(c.db, (c.contrato == TContrato::ParaLaRegla ? SQLContratosParaLaRegla : SQLContratos).arg(c.ids));
    q.Bind(c.parametros).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    // The columns are located once; each row is read by position.
    const TColumnasAlquiler columnas(q.Registro());
    const int columnaInmueble = columnas.Posicion(TColumnasAlquiler::IdInmueble);
    const std::function<QVariant(int)> valor = [&q](int i) { return q.Valor(i); };
    while (q.Next()) {
        TDatosDeuda &d = c.r.Nuevo();
        d.alquiler.CargarDesdeQuery(columnas, valor);
        d.alquiler.Inmueble.idInmueble = ComoEntero(q.Valor(columnaInmueble));
        d.proximoVencimiento = d.fechaVtoSiguiente = NoAntesDelInicio(d.alquiler.fechaPrimerVto, d.alquiler.fecha);
        c.alquileresDe.insert(d.alquiler.Inmueble.idInmueble, d.alquiler.idAlquiler);
        c.r.Indexar(d);
    }
}

// The rent steps.
void CargarAjustes(TCarga &c)
{
    TConsulta q(c.db, QStringLiteral("SELECT idAlquiler, nroMesDesde, nroMesHasta, monto, topeFacturable, totalAlq "
                                   "FROM AjustesDeAlquiler WHERE idAlquiler IN (%1) ORDER BY idAlquiler, idAjuste").arg(c.ids));
    q.Bind(c.parametros).Exec();
    TDatosDeuda *d = nullptr;
    int actual = -1;
    while (q.Next()) {
        // Rows come by contract: look each contract up once.
        if (const int id = ComoEntero(q.Valor(0)); id != actual) {
            actual = id;
            d = c.r.Buscar(id);
        }
        if (!d) continue;
        TAjuste aj;
        aj.SetNroMesDesde(ComoEntero(q.Valor(1)));
        aj.SetNroMesHasta(ComoEntero(q.Valor(2)));
        aj.monto = Currency::FromVariant(q.Valor(3));
        aj.topeFacturable = Currency::FromVariant(q.Valor(4));
        aj.SetTotalAlq(Currency::FromVariant(q.Valor(5)));
        d->alquiler.Ajustes.Agregar(aj);
    }
}

// The fixed expenses of the contracts' properties, by month.
void CargarGastosFijos(TCarga &c)
{
    // The months an expense applies to come as one number, bit mes - 1 for
    // each month: one column read per row instead of twelve.
    QStringList meses;
    for (int mes = 1; mes <= 12; ++mes)
        meses << QStringLiteral("CASE WHEN G.aplica%1 = 1 THEN %2 ELSE 0 END").arg(MesEnLetras(mes)).arg(1 << (mes - 1));
    TConsulta q(c.db, QStringLiteral("SELECT G.idInmueble, G.monto, %1 FROM GastosFijosDeInmueble G "
                                   "WHERE G.idInmueble IN (SELECT A.idInmueble FROM Alquileres A WHERE A.idAlquiler IN (%2))")
                        .arg(meses.join(QStringLiteral(" + ")), c.ids));
    q.Bind(c.parametros).Exec();
    while (q.Next()) {
        const Currency monto = Currency::FromVariant(q.Valor(1));
        const int idInmueble = ComoEntero(q.Valor(0)), aplica = ComoEntero(q.Valor(2));
        // Several contracts may share a property (an old one and its renewal).
        for (auto it = c.alquileresDe.constFind(idInmueble); it != c.alquileresDe.cend() && it.key() == idInmueble; ++it) {
            TDatosDeuda &d = *c.r.Buscar(*it);
            for (int mes = 1; mes <= 12; ++mes)
                if (aplica & (1 << (mes - 1))) d.gastosFijosDelMes[size_t(mes - 1)] += monto;
        }
    }
}

// The contract expenses still owed, deposits apart.
void CargarGastosContrato(TCarga &c)
{
    TConsulta q(c.db, SQLGastosContrato.arg(c.ids));
    q.Bind(c.parametros).Exec();
    while (q.Next()) {
        if (TDatosDeuda *d = c.r.Buscar(ComoEntero(q.Valor(0)))) d->gastosContrato = Currency::FromVariant(q.Valor(1));
    }
}

// The scheduled concepts not applied yet, by month.
void CargarConceptos(TCarga &c)
{
    TConsulta q(c.db, SQLConceptos.arg(c.ids));
    q.Bind(c.parametros).Exec();
    while (q.Next()) {
        if (TDatosDeuda *d = c.r.Buscar(ComoEntero(q.Valor(0))))
            d->conceptosPendientes.insert(Clave(ComoEntero(q.Valor(2)), ComoEntero(q.Valor(1))), Currency::FromVariant(q.Valor(3)));
    }
}

// The payments: every one counts for the next instalment; the paid ones'
// facts are answered for ResumirPagos.
std::vector<THechoPago> CargarPagos(TCarga &c)
{
    TConsulta q(c.db, SQLPagos.arg(c.ids));
    q.Bind(c.parametros).Exec();
    // Unordered: sorting here costs less than the server's sort, which
    // spills to disk at this size.
    std::vector<THechoPago> hechos;
    TDatosDeuda *d = nullptr;
    int actual = -1;
    while (q.Next()) {
        if (const int id = ComoEntero(q.Valor(0)); id != actual) {
            actual = id;
            d = c.r.Buscar(id);
        }
        if (!d) continue;
        const QVariant nro = q.Valor(2), hasta = q.Valor(3);
        d->proximoNroPago = std::max({d->proximoNroPago, ComoEntero(nro) + 1, ComoEntero(hasta) + 1});
        if (ComoEntero(q.Valor(7)) != 1) continue;
        THechoPago h;
        h.idAlquiler = actual;
        h.idPago = ComoEntero(q.Valor(1));
        h.nro = Entero(nro);
        h.hasta = Entero(hasta);
        h.mes = Entero(q.Valor(4));
        h.anio = Entero(q.Valor(5));
        h.fechaProxVto = ComoFecha(q.Valor(6));
        hechos.push_back(h);
    }
    return hechos;
}

// Each contract's payment facts.
void ResumirPagos(TCarga &c, std::vector<THechoPago> &hechos)
{
    std::sort(hechos.begin(), hechos.end(), [](const THechoPago &x, const THechoPago &y) { return x.idAlquiler < y.idAlquiler; });
    for (auto i = hechos.begin(); i != hechos.end();) {
        const auto fin = std::find_if(i, hechos.end(), [&](const THechoPago &h) { return h.idAlquiler != i->idAlquiler; });
        Resumir(*c.r.Buscar(i->idAlquiler), &*i, &*i + (fin - i));
        i = fin;
    }
}

// The paid payments with a balance, each contract's in order: ascending
// instalment (a null one first), then the order of entry.
void CargarPagosConSaldo(TCarga &c)
{
    TConsulta q(c.db, SQLPagosConSaldo.arg(c.ids));
    q.Bind(c.parametros).Exec();
    std::vector<TDatosDeuda *> conSaldo;
    while (q.Next()) {
        TDatosDeuda *d = c.r.Buscar(ComoEntero(q.Valor(0)));
        if (!d) continue;
        if (d->pagos.empty()) conSaldo.push_back(d);
        TPagoDeuda &p = d->pagos.emplace_back();
        p.idPago = ComoEntero(q.Valor(1));
        p.nroPago = ComoEntero(q.Valor(2));
        p.nroMesPagado = ComoEntero(q.Valor(3));
        p.fecha = ComoFecha(q.Valor(4));
        p.fechaProxVto = ComoFecha(q.Valor(5));
        p.total = Currency::FromVariant(q.Valor(6));
        p.saldoUsadoCtaCte = Currency::FromVariant(q.Valor(7));
        p.saldo = Currency::FromVariant(q.Valor(8));
    }
    for (TDatosDeuda *d : conSaldo)
        std::sort(d->pagos.begin(), d->pagos.end(), [](const TPagoDeuda &x, const TPagoDeuda &y) {
            return std::pair(x.nroPago, x.idPago) < std::pair(y.nroPago, y.idPago);
        });
}
}

TDatosDeudas CargarDatosDeuda(const QString &ids, const QVariantMap &parametros, const QSqlDatabase &db, TContrato contrato)
{
    TDatosDeudas r;
    TCarga c{Con(db), ids, parametros, r, contrato, {}};
    CargarContratos(c);
    CargarAjustes(c);
    CargarGastosFijos(c);
    CargarGastosContrato(c);
    CargarConceptos(c);
    std::vector<THechoPago> hechos = CargarPagos(c);
    ResumirPagos(c, hechos);
    CargarPagosConSaldo(c);
    return r;
}
}
