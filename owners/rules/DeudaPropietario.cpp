#include "owners/rules/DeudaPropietario.h"
#include "base/Funciones.h"
#include "collections/rules/PagoAlquilerABM.h"
#include "owners/rules/MDLiquidacionPropABM.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/Globales.h"
#include <algorithm>
#include <array>
#include <tuple>

namespace {
QSqlDatabase Con(const QSqlDatabase &db) { return db.isValid() ? db : TDM::Conexion(); }
int Clave(int mes, int anio) { return anio * 12 + mes; }
int DiasDelMes(int mes, int anio)
{
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mes == 2 && QDate::isLeapYear(anio) ? 29 : dias[mes - 1];
}
}

std::vector<TMesDeudaProp> TDeudaPropietario::Mostrados() const
{
    std::vector<TMesDeudaProp> r;
    for (const TMesDeudaProp &m : meses)
        if (m.mostrar) r.push_back(m);
    std::stable_sort(r.begin(), r.end(), [](const TMesDeudaProp &a, const TMesDeudaProp &b) { return a.nroPago < b.nroPago; });
    return r;
}

namespace DeudaPropietario {
int DiaVtoPropietario(const TAlquiler &a) { return a.diaVtoPropietario > 0 ? a.diaVtoPropietario : a.diaVto; }

std::vector<TMesDeudaProp> ArmarMeses(const TAlquiler &a, const std::vector<TPagoDeudaProp> &pagos, const QDate &hoy)
{
    // An open-ended contract runs to the highest instalment the tenant paid
    // (the end of a range counts).
    int n = a.duracionContrato;
    if (n == 0)
        for (const TPagoDeudaProp &p : pagos)
            if (p.pagado) n = std::max({n, p.nroPago, p.nroPagoHasta});
    if (n > 0 && a.duracionContrato != 0 && a.fecha.day() > 1) ++n;

    std::vector<TMesDeudaProp> meses;
    if (n <= 0 || !a.fecha.isValid()) return meses;
    meses.reserve(size_t(n));
    // The month names and today's parts once, not once per month: a report
    // builds this table for every contract.
    static const std::array<QString, 12> nombres = [] {
        std::array<QString, 12> r;
        for (int i = 0; i < 12; ++i) r[size_t(i)] = MesEnLetras(i + 1);
        return r;
    }();
    const int hoyAnio = hoy.year(), hoyMes = hoy.month(), hoyDia = hoy.day();
    int mes = a.fecha.month(), anio = a.fecha.year();
    for (int i = 1; i <= n; ++i) {
        TMesDeudaProp &m = meses.emplace_back();
        m.nroPago = i;
        m.nroMes = mes;
        m.mes = nombres[size_t(mes - 1)];
        m.anio = anio;
        m.estado = QStringLiteral("Pendiente");
        if (++mes > 12) {
            mes = 1;
            ++anio;
        }
    }

    // The payment covering each month: the first one paid out to the owner
    // (every month of a paid-out one is paid out), else the first one.
    // Each payment marks its own months, not each month every payment: a
    // report builds this table for every contract.
    const int primera = Clave(meses.front().nroMes, meses.front().anio);
    std::vector<int> cubierto(meses.size(), -1);
    for (size_t k = 0; k < pagos.size(); ++k) {
        const int desde = std::max(pagos[k].Desde(), primera) - primera;
        const int hasta = std::min(pagos[k].Hasta() - primera, int(meses.size()) - 1);
        for (int i = desde; i <= hasta; ++i) {
            int &c = cubierto[size_t(i)];
            if (c < 0 || (pagos[k].pagadoAlPropietario && !pagos[size_t(c)].pagadoAlPropietario)) c = int(k);
        }
    }
    const int dia = DiaVtoPropietario(a);
    std::vector<bool> valorado(pagos.size(), false);
    for (size_t i = 0; i < meses.size(); ++i) {
        TMesDeudaProp &m = meses[i];
        const int cubre = cubierto[i];
        if (cubre >= 0 && pagos[size_t(cubre)].pagadoAlPropietario) {
            m.estado = QStringLiteral("Pagado");
            continue;
        }
        // Past the owner's due day of the month (a day the month lacks is its last).
        const int diaVto = std::min(std::max(dia, 1), DiasDelMes(m.nroMes, m.anio));
        const bool vencido = std::tie(hoyAnio, hoyMes, hoyDia) > std::tie(m.anio, m.nroMes, diaVto);
        if (cubre >= 0) {
            // A payment is one unit: owed once, on the first of its months
            // in the table, and valued through it, never as a guaranteed month.
            const TPagoDeudaProp &p = pagos[size_t(cubre)];
            if (valorado[size_t(cubre)]) continue;
            if (p.pagado || (a.AlquilerGarantizado && vencido)) {
                m.mostrar = true;
                m.idPagoAlquiler = p.idPago;
                valorado[size_t(cubre)] = true;
            }
            continue;
        }
        m.mostrar = a.AlquilerGarantizado && vencido;
    }
    return meses;
}

std::vector<TPagoDeudaProp> CargarPagos(int idAlquiler, const QSqlDatabase &db) { return TFuenteDirecta(db).PagosDeuda(idAlquiler); }

Currency ValorDelMes(const TAlquiler &a, const TMesDeudaProp &m, const QDate &hoy, const QSqlDatabase &db, const TFuenteLiquidacion *fuente)
{
    TFDMLiquidacionPropABM liquidacion(hoy);
    if (db.isValid()) liquidacion.SetConexion(db);
    liquidacion.SetFuente(fuente);
    liquidacion.Inicializar(TModoLiquidacionPropABM::Alta, 0);
    liquidacion.SetPropietarioPersona(a.Inmueble.Propietario);
    liquidacion.SetPeriodo({m.nroMes, m.anio, 0, 0});
    liquidacion.SetPeriodoEditable(false);
    if (m.idPagoAlquiler != 0) liquidacion.AgregarPagoAlquiler(m.idPagoAlquiler);
    else liquidacion.AgregarAlquilerGarantizado(TPagoAlquilerABM::GenerarPagoGarantizado(a.idAlquiler, m.anio, m.nroMes, m.nroPago, hoy));
    liquidacion.GenerarLiquidacion();
    return liquidacion.GetTotalACobrar();
}

namespace {
// One contract's debt over what the source reads: the same rules whether
// the source reads this contract alone or a whole set read beforehand.
TDeudaPropietario CalcularCon(const TFuenteLiquidacion &fuente, const TAlquiler &a, const QDate &hoy, const QSqlDatabase &db,
                              const TFuenteLiquidacion *fuenteDelMotor)
{
    TDeudaPropietario d;
    d.inicio = a.GetFechaInicio();
    if (a.duracionContrato != 0) d.fin = a.GetFechaFinContrato(true);
    d.diaVto = DiaVtoPropietario(a);
    d.garantizado = a.AlquilerGarantizado;
    d.meses = ArmarMeses(a, fuente.PagosDeuda(a.idAlquiler), hoy);
    for (TMesDeudaProp &m : d.meses) {
        if (!m.mostrar) continue;
        m.total = ValorDelMes(a, m, hoy, db, fuenteDelMotor);
        d.total += m.total;
    }
    return d;
}
}

TDeudaPropietario Calcular(int idAlquiler, const QDate &hoy, const QSqlDatabase &db)
{
    // The contract, its payments and concepts read once for every month
    // owed: valuing each month through a source of its own would read the
    // contract, its property and its people again per month.
    const TFuenteLote fuente({idAlquiler}, db);
    return CalcularCon(fuente, fuente.Alquiler(idAlquiler), hoy, db, &fuente);
}

Currency DeudaTotal(int idAlquiler, const QDate &hoy, const QSqlDatabase &db) { return Calcular(idAlquiler, hoy, db).total; }

namespace {
QHash<int, Currency> DeudasDe(const TFuenteLote &lote, const QList<int> &idsAlquiler, const QDate &hoy, const QSqlDatabase &db)
{
    QHash<int, Currency> r;
    r.reserve(idsAlquiler.size());
    for (const int id : idsAlquiler)
        if (lote.Contiene(id)) r.insert(id, CalcularCon(lote, lote.Alquiler(id), hoy, db, &lote).total);
    return r;
}
}

QHash<int, Currency> DeudasTotales(const QList<int> &idsAlquiler, const QDate &hoy, const QSqlDatabase &db)
{
    return DeudasDe(TFuenteLote(idsAlquiler, db), idsAlquiler, hoy, db);
}

QHash<int, Currency> DeudasTotales(const QString &condicion, const QVariantMap &parametros, const QList<int> &idsAlquiler, const QDate &hoy,
                                   const QSqlDatabase &db)
{
    return DeudasDe(TFuenteLote(condicion, parametros, db), idsAlquiler, hoy, db);
}

QList<TAlquilerDeudaProp> AlquileresDePropietario(int idPropietario, const QSqlDatabase &db)
{
    TConsulta q(Con(db), QStringLiteral(
        "SELECT A.idAlquiler, I.codigo, T.Nombre, I.direccion FROM Alquileres A "
        "JOIN Inmuebles I ON I.idInmueble = A.idInmueble LEFT JOIN TiposDeInmuebles T ON T.idTipo = I.idTipoInmueble "
        "WHERE I.idPropietario = :prop AND A.idEmpresa = :idEmpresa ORDER BY A.fecha, A.idAlquiler"));
    q.Bind(QStringLiteral("prop"), idPropietario).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    QList<TAlquilerDeudaProp> r;
    while (q.Next())
        r.append({q.Valor(0).toInt(), QStringLiteral("( %1) %2 En %3").arg(ComoTexto(q.Valor(1)), ComoTexto(q.Valor(2)), ComoTexto(q.Valor(3)))});
    return r;
}
}
