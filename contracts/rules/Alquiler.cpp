/*
 * Loads a rental contract and answers questions about its instalments, due dates, price steps,
 * late charges and expenses. Cargar reads the contract row through TLectura, then the property,
 * the tenant and the price steps; CargarDesdeQuery fills only the row's own fields. Some answers
 * query the payments on each call and so reflect later changes, while others use the loaded fields
 * and steps. The free functions at the end write the monthly days to the database and leave the
 * object in memory unchanged.
 */
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "db/Consulta.h"
#include "db/Transaccion.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include <QSqlRecord>
#include <cstdlib>

namespace {
const QString Id = QStringLiteral("id");

using C = TColumnasAlquiler;

// The id is taken as text so that the message can still be built when the id itself is the value
// that failed.
[[noreturn]] void FallaDato(const QString &idAlquiler, const char *columna)
{
    throw EZupel(QStringLiteral("No se pudo cargar el alquiler %1: el dato «%2» está vacío o no es válido.")
                     .arg(idAlquiler, QLatin1String(columna)));
}

// Reading a contract row: a column with a default gives it when null; one
// without a default stops the load, naming the column. QVariant would give 0
// or an invalid date instead and the rules would run on it unnoticed.
class TLectura {
public:
    // Only references are kept, so the column map and the reader function must outlive this
    // object.
    TLectura(const TColumnasAlquiler &columnas, const std::function<QVariant(int)> &valor)
        : m_columnas(columnas), m_valor(valor) {}

    QVariant Campo(C::Columna c) const
    {
        // A column that the query did not select has a negative position and reads as null, so it
        // takes its default or fails like an empty one.
        const int i = m_columnas.Posicion(c);
        return i < 0 ? QVariant() : m_valor(i);
    }
    QVariant Requerido(C::Columna c) const
    {
        const QVariant v = Campo(c);
        if (v.isNull()) Fallar(c);
        return v;
    }
    int Entero(C::Columna c) const { return ComoEntero(Requerido(c)); }
    // The default applies only to null; a stored 0 stays 0.
    int Entero(C::Columna c, int nulo) const
    {
        const QVariant v = Campo(c);
        return v.isNull() ? nulo : ComoEntero(v);
    }
    Currency Dinero(C::Columna c) const { return Currency::FromVariant(Requerido(c)); }
    Currency Dinero(C::Columna c, Currency nulo) const { return Currency::FromVariant(Campo(c), nulo); }
    QDate Fecha(C::Columna c) const
    {
        // Two failures are told apart from a good date: Requerido stops a null, and the validity
        // test stops a value that does not convert.
        const QDate f = ComoFecha(Requerido(c));
        if (!f.isValid()) Fallar(c);
        return f;
    }
    // An absent date is allowed here and comes back invalid, so users of the field must test
    // isValid.
    QDate FechaOpcional(C::Columna c) const { return ComoFecha(Campo(c)); }
    bool Bool(C::Columna c, bool nulo) const { return ComoBool(NVL(Campo(c), nulo)); }
    QString Texto(C::Columna c) const { return ComoTexto(Campo(c)); }

    // The contract's id is read again only to name it in the message: a
    // report loads thousands of rows that never fail.
    [[noreturn]] void Fallar(C::Columna c) const { FallaDato(Campo(C::IdAlquiler).toString(), C::Nombre(c)); }

private:
    const TColumnasAlquiler &m_columnas;
    const std::function<QVariant(int)> &m_valor;
};

// The order must follow the Columna enum, which indexes this array. A name left out would shift
// the later ones and leave a null pointer at the end, with no compile error.
constexpr std::array<const char *, C::Cantidad> NombresColumnas{
    "idAlquiler", "cantMesesDeposito", "duracionContrato", "idRecaudadora", "diaVto", "diaVtoPropietario", "numCarpeta",
    "idRescision", "diaInicialCalculoMora", "fecha", "fechaPrimerVto", "fechaCancelacion", "porcMoraDiario", "activo",
    "sinLimite", "cancelado", "descInternaInmueble", "NombrePropietario", "montoAlquiler", "idMoneda", "Moneda",
    "porcComisionInmo", "porcComisionFacturable", "topeFacturable", "ajusteComision", "obsOperacion",
    "AlquilerGarantizado", "idInmueble", "idInquilino"};

// One query bound to the contract; Escalar gives the first column of the first row.
struct DelAlquiler : TConsulta {
    DelAlquiler(const QString &sql, int idAlquiler) : TConsulta(sql) { Bind(Id, idAlquiler); }
};

// The fragment begins with AND, so it can only follow an existing WHERE condition.
QString SoloPagados(bool soloPagados) { return soloPagados ? QStringLiteral(" AND pagado = 1") : QString(); }
}

TColumnasAlquiler::TColumnasAlquiler(const QSqlRecord &columnas)
{
    // Names are resolved to positions once per result set, so loading many rows needs no name
    // search for each. An absent column gets -1.
    for (int c = 0; c < Cantidad; ++c) m_posiciones[size_t(c)] = columnas.indexOf(QLatin1String(NombresColumnas[size_t(c)]));
}

const char *TColumnasAlquiler::Nombre(Columna c) { return NombresColumnas[size_t(c)]; }

const TAjuste *TAjustes::QueCubre(int nroMes) const
{
    // The first step that covers the month wins. Loaded steps are in idAjuste order, so if two
    // overlap, the lower id decides.
    for (const TAjuste &a : m_ajustes)
        if (a.Cubre(nroMes)) return &a;
    return nullptr;
}

// ---- Load ----

void TAlquiler::Cargar(int id)
{
    // The company is part of the condition, so another company's contract is reported as not
    // found. Without a rescission the subselect gives null, which loads as -1.
    TConsulta q(QStringLiteral(
        "SELECT A.idAlquiler, A.cantMesesDeposito, A.duracionContrato, A.idRecaudadora, A.diaVto, A.diaVtoPropietario, "
        "A.numCarpeta, A.diaInicialCalculoMora, A.fecha, A.fechaPrimerVto, A.fechaCancelacion, A.porcMoraDiario, "
        "A.activo, A.sinLimite, A.cancelado, A.descInternaInmueble, A.NombrePropietario, A.montoAlquiler, A.idMoneda, "
        "M.Nombre AS Moneda, A.porcComisionInmo, A.porcComisionFacturable, A.topeFacturable, A.ajusteComision, "
        "A.obsOperacion, A.AlquilerGarantizado, A.idInmueble, A.idInquilino, "
        "(SELECT R.idRescision FROM RescisionesAlquilerEnc R WHERE R.idAlquiler = A.idAlquiler) AS idRescision "
        "FROM Alquileres A LEFT JOIN Monedas M ON M.idMoneda = A.idMoneda "
        "WHERE A.idAlquiler = :id AND A.idEmpresa = :idEmpresa"));
    q.Bind(Id, id).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el alquiler %1.").arg(id));
    // Filled apart and taken whole, so a failed load leaves this contract as it was.
    TAlquiler nuevo;
    const QSqlRecord fila = q.Registro();
    const TColumnasAlquiler columnas(fila);
    // The lambda refers to the local record, which lives until the end of this method and so
    // covers both uses below.
    const std::function<QVariant(int)> valor = [&fila](int i) { return fila.value(i); };
    nuevo.CargarDesdeQuery(columnas, valor);
    const TLectura l(columnas, valor);
    // The related ids are required here though CargarDesdeQuery does not read them: without them
    // the property and tenant cannot be loaded.
    nuevo.Inmueble.Cargar(l.Entero(C::IdInmueble));
    nuevo.Inquilino.Cargar(l.Entero(C::IdInquilino));
    // This needs idAlquiler, already set by CargarDesdeQuery above.
    nuevo.CargarAjustes();
    *this = std::move(nuevo);
}

void TAlquiler::CargarDesdeQuery(const QSqlRecord &fila)
{
    // Meant for a single row: the column positions are worked out on each call. A loop over many
    // rows should build the map once and use the other overload.
    CargarDesdeQuery(TColumnasAlquiler(fila), [&fila](int i) { return fila.value(i); });
}

// Members are assigned one by one, so an exception midway leaves a mixture of old and new values;
// Cargar avoids that by filling a separate object. Property, tenant and steps are not touched.
void TAlquiler::CargarDesdeQuery(const TColumnasAlquiler &columnas, const std::function<QVariant(int)> &valor)
{
    const TLectura l(columnas, valor);
    idAlquiler = l.Entero(C::IdAlquiler);
    cantMesesDeposito = l.Entero(C::CantMesesDeposito);
    duracionContrato = l.Entero(C::DuracionContrato);
    idRecaudadora = l.Entero(C::IdRecaudadora, -1);
    diaVto = l.Entero(C::DiaVto);
    // Falls back on the tenant's due day, so diaVto must be read first: with diaVto 10 and a null
    // here, the owner's day is 10 too.
    diaVtoPropietario = l.Entero(C::DiaVtoPropietario, diaVto);
    numCarpeta = l.Entero(C::NumCarpeta, 0);
    idRescision = l.Entero(C::IdRescision, -1);
    // The default 1 makes late days count from the first of the month.
    diaInicialCalculoMora = l.Entero(C::DiaInicialCalculoMora, 1);
    fecha = l.Fecha(C::Fecha);
    fechaPrimerVto = l.Fecha(C::FechaPrimerVto);
    fechaCancelacion = l.FechaOpcional(C::FechaCancelacion);
    porcMoraDiario = l.Dinero(C::PorcMoraDiario);
    activo = l.Bool(C::Activo, true);
    sinLimite = l.Bool(C::SinLimite, false);
    cancelado = l.Bool(C::Cancelado, false);
    descInternaInmueble = l.Texto(C::DescInternaInmueble);
    nombrePropietario = l.Texto(C::NombrePropietario);
    // Reset first, so that nothing from an earlier load survives in a field not assigned below.
    Operacion = TOperacion();
    Operacion.precio = l.Dinero(C::MontoAlquiler);
    Operacion.idMoneda = l.Entero(C::IdMoneda);
    Operacion.Moneda = l.Texto(C::Moneda);
    Operacion.porcComisionInmo = l.Dinero(C::PorcComisionInmo);
    Operacion.porcComisionFacturable = l.Dinero(C::PorcComisionFacturable, Currency());
    Operacion.topeFacturable = l.Dinero(C::TopeFacturable, Currency());
    Operacion.ajuste = l.Dinero(C::AjusteComision, Currency());
    Operacion.Obs = l.Texto(C::ObsOperacion);
    AlquilerGarantizado = l.Bool(C::AlquilerGarantizado, false);
}

void TAlquiler::CargarAjustes()
{
    // Emptied before reading, so a second call does not duplicate the steps.
    Ajustes.Vaciar();
    DelAlquiler q(QStringLiteral("SELECT idAjuste, nroMesDesde, nroMesHasta, monto, topeFacturable, totalAlq "
                                             "FROM AjustesDeAlquiler WHERE idAlquiler = :id ORDER BY idAjuste"),
                              idAlquiler);
    q.Exec();
    while (q.Next()) {
        // By position, in the query's order; the three first have no default.
        const auto requerido = [&](int i, const char *nombre) {
            const QVariant v = q.Valor(i);
            if (v.isNull()) FallaDato(QString::number(idAlquiler), nombre);
            return v;
        };
        TAjuste a;
        a.SetNroMesDesde(requerido(1, "nroMesDesde").toInt());
        a.SetNroMesHasta(requerido(2, "nroMesHasta").toInt());
        a.monto = Currency::FromVariant(requerido(3, "monto"));
        // A null cap or total becomes zero, unlike the three values above, which stop the load.
        a.topeFacturable = Currency::FromVariant(q.Valor(4), Currency());
        a.SetTotalAlq(Currency::FromVariant(q.Valor(5), Currency()));
        Ajustes.Agregar(a);
    }
}

// ---- Rules that read the database ----

QDate TAlquiler::GetProximoVencimiento() const
{
    // MAX gives null when nothing is paid, and the contract's first due date is used instead. This
    // takes the latest date among paid rows, whatever their instalment number.
    const QDate f = ComoFecha(DelAlquiler(QStringLiteral("SELECT MAX(fechaProxVto) FROM PagosAlquilerEnc "
                                                         "WHERE idAlquiler = :id AND pagado = 1"), idAlquiler).Escalar());
    return NoAntesDelInicio(f.isValid() ? f : fechaPrimerVto, fecha);
}

QDate TAlquiler::GetFechaVtoSiguiente() const
{
    // The highest instalment paid counts ranges (a payment 3-5 covers 5); of
    // the paid rows that start or end there, the latest one gives the date.
    const QDate f = ComoFecha(DelAlquiler(QStringLiteral(
        "SELECT P.fechaProxVto FROM PagosAlquilerEnc P WHERE P.idAlquiler = :id AND P.pagado = 1 "
        "AND (SELECT MAX(COALESCE(H.NroPagoHasta, H.NroPago)) FROM PagosAlquilerEnc H "
        "     WHERE H.idAlquiler = :id2 AND H.pagado = 1) IN (P.NroPago, P.NroPagoHasta) "
        "ORDER BY P.idPago DESC LIMIT 1"), idAlquiler).Bind(QStringLiteral("id2"), idAlquiler).Escalar());
    return NoAntesDelInicio(f.isValid() ? f : fechaPrimerVto, fecha);
}

std::pair<int, int> TAlquiler::MaximosNroPago(bool soloPagados) const
{
    // An aggregate without GROUP BY returns one row even when there are no payments, so the result
    // of Next is not tested; the nulls become 0.
    DelAlquiler q(QStringLiteral("SELECT MAX(NroPago), MAX(NroPagoHasta) FROM PagosAlquilerEnc "
                                             "WHERE idAlquiler = :id") + SoloPagados(soloPagados), idAlquiler);
    q.Exec();
    q.Next();
    const QVariant desde = q.Valor(0), hasta = q.Valor(1);
    return {desde.isNull() ? 0 : desde.toInt(), hasta.isNull() ? 0 : hasta.toInt()};
}

int TAlquiler::GetProximoNroPago(bool soloPagados) const
{
    const auto [desde, hasta] = MaximosNroPago(soloPagados);
    // A payment 3-5 followed by a plain payment 6 gives 6 and 5, so the next is 7. With the range
    // alone it is 6, and with no payments 1.
    return std::max(desde, hasta) + 1;
}

int TAlquiler::DelUltimoPago(const char *columna, bool soloPagados) const
{
    // With nothing paid there is nothing to report, even when unpaid rows exist.
    if (!TienePagos()) return 0;
    // The column name is pasted into the SQL, so it must be a fixed name from the code, never
    // input. If two rows share the highest NroPago, the higher idPago is used.
    const QVariant v = DelAlquiler(QStringLiteral("SELECT %1 FROM PagosAlquilerEnc WHERE idAlquiler = :id "
                                                  "AND NroPago IS NOT NULL%2 ORDER BY NroPago DESC, idPago DESC LIMIT 1")
                                       .arg(QLatin1String(columna), SoloPagados(soloPagados)), idAlquiler).Escalar();
    if (v.isNull())
        throw EZupel(QStringLiteral("El último pago del alquiler %1 no tiene el dato «%2».")
                         .arg(idAlquiler).arg(QLatin1String(columna)));
    return v.toInt();
}

// This is the start of the last payment: for a range 3-5 it gives 3, whereas GetProximoNroPago
// looks at the end of the range.
int TAlquiler::GetUltimoNroPago(bool soloPagados) const { return DelUltimoPago("NroPago", soloPagados); }
int TAlquiler::GetUltimoMesPagado(bool soloPagados) const { return DelUltimoPago("NroMesPagado", soloPagados); }
int TAlquiler::GetUltimoAnioPagado(bool soloPagados) const { return DelUltimoPago("AnioPagado", soloPagados); }

bool TAlquiler::TienePagos() const
{
    // The constant 1 is never null, so a valid result means that a row was found; LIMIT 1 stops at
    // the first.
    return DelAlquiler(QStringLiteral("SELECT 1 FROM PagosAlquilerEnc WHERE idAlquiler = :id AND pagado = 1 LIMIT 1"),
                       idAlquiler).Escalar().isValid();
}

bool TAlquiler::FueRenegociado() const
{
    return DelAlquiler(QStringLiteral("SELECT 1 FROM HistorialRenegociaciones WHERE idAlquiler = :id LIMIT 1"),
                       idAlquiler).Escalar().isValid();
}

int TAlquiler::GetIdRescision() const
{
    // Queried anew instead of using the loaded idRescision, so a rescission recorded since the
    // load is seen. Without one the result is -1.
    const QVariant v = DelAlquiler(QStringLiteral("SELECT idRescision FROM RescisionesAlquilerEnc WHERE idAlquiler = :id"),
                                   idAlquiler).Escalar();
    return v.isValid() ? v.toInt() : -1;
}

int TAlquiler::GetNroPagoRescision() const
{
    DelAlquiler q(QStringLiteral("SELECT nroPago FROM RescisionesAlquilerEnc WHERE idAlquiler = :id"), idAlquiler);
    q.Exec();
    // The row is read by hand to tell two cases apart: no rescission gives 0, while a rescission
    // with a null payment number is an error.
    if (!q.Next()) return 0;
    if (q.Valor(0).isNull())
        throw EZupel(QStringLiteral("La rescisión del alquiler %1 no indica el número de pago.").arg(idAlquiler));
    return q.Valor(0).toInt();
}

// Without a rescission the date is invalid, so the caller has to test it.
QDate TAlquiler::GetFechaRescision() const
{
    return ComoFecha(DelAlquiler(QStringLiteral("SELECT fecha FROM RescisionesAlquilerEnc WHERE idAlquiler = :id"),
                                 idAlquiler).Escalar());
}

// The full monto is added up here, whatever part was already paid; GetSaldoGastosContrato is the
// one that subtracts payments.
Currency TAlquiler::GetGastosACobrarEnPago(int nroPago) const
{
    // Deposits and reservation credits are charged with their payment too.
    return Currency::FromVariant(DelAlquiler(QStringLiteral("SELECT SUM(monto) FROM GastosNuevoAlquiler "
                                                            "WHERE idAlquiler = :id AND cobrarEnNroPago = :n"), idAlquiler)
                                     .Bind(QStringLiteral("n"), nroPago).Escalar());
}

// An expense of 500 with 200 paid adds 300, and a null montoPagado counts as 0. The COALESCE on
// the type is needed because comparing null with 7 is not true in SQL and would drop the row.
Currency TAlquiler::GetSaldoGastosContrato() const
{
    // An expense without a type is an ordinary one; only deposits stay out.
    return Currency::FromVariant(DelAlquiler(QStringLiteral(
        "SELECT SUM(monto - COALESCE(montoPagado, 0)) FROM GastosNuevoAlquiler "
        "WHERE idAlquiler = :id AND COALESCE(idTipoGastoContrato, 1) <> 7"), idAlquiler).Escalar());
}

Currency TAlquiler::GetConceptosProgramadosDelMes(int mes, int anio) const
{
    // A null idPagoAplicado marks a concept not yet assigned to a payment, so an applied one is
    // not charged twice.
    return Currency::FromVariant(DelAlquiler(QStringLiteral(
        "SELECT SUM(monto) FROM ConceptosProgramadosInquilinos WHERE idAlquiler = :id AND anio = :a AND mes = :m "
        "AND idPagoAplicado IS NULL"), idAlquiler).Bind(QStringLiteral("a"), anio).Bind(QStringLiteral("m"), mes).Escalar());
}

// ---- Rules computed in memory ----

Currency TAlquiler::GetAjusteDelMes(int nroMes) const
{
    // Zero is returned when no step covers the month, so it does not prove that a step exists.
    const TAjuste *a = Ajustes.QueCubre(nroMes);
    return a ? a->monto : Currency();
}

bool TAlquiler::EmpiezaAjusteEnMes(int nroMes) const
{
    for (const TAjuste &a : Ajustes)
        if (a.GetNroMesDesde() == nroMes) return true;
    return false;
}

bool TAlquiler::EmpiezaCambioDePrecioEnMes(int nroMes) const
{
    // Month 1 has no earlier month to compare with, and the test comes first so month 0 is not
    // asked for. A step starting in month 13 at the same rent as month 12 is not a price change.
    return nroMes > 1 && EmpiezaAjusteEnMes(nroMes) && GetMontoAlquilerDelMes(nroMes) != GetMontoAlquilerDelMes(nroMes - 1);
}

Currency TAlquiler::GetTopeFacturableDelAjuste(int nroMes) const
{
    // A month outside the steps gives 0 here, while GetTopeFacturableDelMes falls back on the cap
    // of the operation.
    const TAjuste *a = Ajustes.QueCubre(nroMes);
    return a ? a->topeFacturable : Currency();
}

Currency TAlquiler::GetTopeFacturableDelMes(int nroMes) const
{
    // A covering step's cap wins even when it is 0, which lifts the cap.
    const TAjuste *a = Ajustes.QueCubre(nroMes);
    return a ? a->topeFacturable : Operacion.topeFacturable;
}

// Passing false counts unpaid rows as well, so the month after the last recorded instalment sets
// the rent.
Currency TAlquiler::GetMontoAlquilerActual() const { return GetMontoAlquilerActual(GetProximoNroPago(false)); }

Currency TAlquiler::GetMontoAlquilerActual(int proximoNroPago) const
{
    int n = proximoNroPago;
    // After the last instalment the rent stays at the final month: with a duration of 24, a next
    // number of 25 becomes 24. A duration of 0 sets no limit.
    if (duracionContrato != 0 && duracionContrato < n) n = duracionContrato;
    return GetMontoAlquilerDelMes(n);
}

QDate TAlquiler::GetFechaFinContrato(bool restarUnDia) const
{
    return CalcularFechaFinContrato(fecha, duracionContrato, restarUnDia);
}

int TAlquiler::GetNroMesDeFecha(const QDate &f) const
{
    // Months already started since the first due month, capped at the
    // duration; the instalment of the month counts once its due day passed.
    int m = CalcularMesesEntreFechas(QDate(fechaPrimerVto.year(), fechaPrimerVto.month(), 1), QDate(f.year(), f.month(), 1));
    if (duracionContrato > 0 && duracionContrato < m) m = duracionContrato;
    // With diaVto 10, a date on the 10th still gives m - 1 and the 11th gives m. The day matters
    // only here, because both dates above were moved to the first of their month.
    return f.day() <= diaVto ? m - 1 : m;
}

// Only the year and month of f matter. With diaInicialCalculoMora 30 and a date in February 2023,
// 29 days are added to 1 February, which gives 2 March.
QDate TAlquiler::GetInicioMora(const QDate &f) const
{
    // Not clamped to the month: a start day past its end runs into the next
    // month; never before the contract starts.
    return NoAntesDelInicio(QDate(f.year(), f.month(), 1).addDays(diaInicialCalculoMora - 1), fecha);
}

int TAlquiler::GetDiasMora(const QDate &f) const
{
    // Both ends count: a start on the 11th and f on the 15th give 5 days. The result is at least 1
    // whatever the date, so lateness has to be tested with EstaVencido.
    return int(std::abs(GetInicioMora(GetProximoVencimiento()).daysTo(f))) + 1;
}

int TAlquiler::GetDiasMoraDelMes(int meses, const QDate &hoy) const
{
    // The start is taken from the next due date moved on by that many months. If addMonths
    // shortens the day at a month's end it has no effect, as GetInicioMora uses only month and
    // year.
    return int(std::abs(hoy.daysTo(GetInicioMora(GetProximoVencimiento().addMonths(meses))))) + 1;
}

// The due day itself is not late; the contract becomes overdue the day after. Each call queries
// the payments.
bool TAlquiler::EstaVencido(const QDate &hoy) const { return hoy > GetProximoVencimiento(); }

// Simple interest, not compounded: a daily rate of 0.5 on 1000 over 10 days is 0.5 x 1000 x 10 /
// 100 = 50.
Currency TAlquiler::CalcularMora(int dias, Currency monto) const
{
    // rate% x amount x days on the scaled integers, rounded once, ties to even.
    return Currency::MulDiv(porcMoraDiario, monto, dias, 100);
}

QString TAlquiler::GetDescripcionInmueble() const
{
    // An active contract shows the property's current description, an inactive one the text stored
    // in its own row. The first case needs the property loaded, which CargarDesdeQuery alone does
    // not do.
    return activo ? Inmueble.GetDescripcionInterna() : descInternaInmueble;
}

QString TAlquiler::GetNombrePropietario() const
{
    // Same choice as for the description: the current owner while active, the stored name
    // afterwards.
    return activo ? Inmueble.Propietario.Nombre : nombrePropietario;
}

QString TAlquiler::GetDescripcionCarpeta() const
{
    return QString::number(numCarpeta) + QStringLiteral(" - ") + Inmueble.direccion;
}

QString TAlquiler::GetDescripcionAlquiler() const
{
    return QStringLiteral("Alquiler ( ") + Inmueble.Codigo + QStringLiteral(" - ") + QString::number(numCarpeta)
           + QStringLiteral(" ) ");
}

// ---- The monthly days ----

namespace {
void ComprobarDiaDelMes(int dia, const QString &que)
{
    // Day 31 is refused for both settings; whether a day such as 30 exists in a given month is
    // checked where the date is built.
    if (dia < 1 || dia > 30) throw EZupel(QStringLiteral("El %1 debe estar entre 1 y 30.").arg(que));
}
}

void GuardarDiaVto(const TAlquiler &alquiler, int dia)
{
    // Checked before the transaction opens, so a day out of range writes nothing.
    ComprobarDiaDelMes(dia, QStringLiteral("día de vencimiento"));
    TTransaccion t;
    EjecutarSQL(QStringLiteral("UPDATE Alquileres SET diaVto = :dia WHERE idAlquiler = :id"),
                {{QStringLiteral("dia"), dia}, {Id, alquiler.idAlquiler}});
    // The pending due date follows the new day; paid history stays as it was.
    const QDate proximo = alquiler.GetProximoVencimiento();
    // The row is found by its due date, whether paid or not. With no match, as when the date is
    // still the contract's first due date, only the contract's day changes.
    DelAlquiler q(QStringLiteral("SELECT idPago FROM PagosAlquilerEnc WHERE idAlquiler = :id AND fechaProxVto = :f"),
                              alquiler.idAlquiler);
    q.Bind(QStringLiteral("f"), FechaParaBD(proximo)).Exec();
    QList<int> pagos;
    while (q.Next()) pagos << q.Valor(0).toInt();
    // Throwing here leaves before Confirmar, so the new day is not confirmed on the contract
    // either.
    if (pagos.size() > 1)
        throw EZupel(QStringLiteral("Hay %1 pagos del alquiler con el vencimiento %2: no se sabe cuál cambiar. "
                                    "Revise los pagos del contrato.")
                         .arg(pagos.size()).arg(proximo.toString(QStringLiteral("dd/MM/yyyy"))));
    if (pagos.size() == 1) {
        // Only the day is replaced: 10 March with day 15 becomes 15 March. For 10 February 2023
        // and day 30 no such date exists, and the change is refused instead of moved to another
        // day.
        const QDate nueva(proximo.year(), proximo.month(), dia);
        if (!nueva.isValid())
            throw EZupel(QStringLiteral("El día de vencimiento %1 no existe en %2 de %3, el mes del próximo vencimiento.")
                             .arg(dia).arg(MesEnLetras(proximo.month()).toLower()).arg(proximo.year()));
        EjecutarSQL(QStringLiteral("UPDATE PagosAlquilerEnc SET fechaProxVto = :f WHERE idPago = :p"),
                    {{QStringLiteral("f"), FechaParaBD(nueva)}, {QStringLiteral("p"), pagos.first()}});
    }
    t.Confirmar();
}

void GuardarDiaInicialCalculoMora(const TAlquiler &alquiler, int dia)
{
    // This setting is used when late days are computed and is stored in no payment, so one update
    // of the contract is enough.
    ComprobarDiaDelMes(dia, QStringLiteral("día inicial para el cálculo de mora"));
    EjecutarSQL(QStringLiteral("UPDATE Alquileres SET diaInicialCalculoMora = :dia WHERE idAlquiler = :id"),
                {{QStringLiteral("dia"), dia}, {Id, alquiler.idAlquiler}});
}

void ModificarDiasDelContrato(const TAlquiler &alquiler, int diaVto, int diaInicialCalculoMora)
{
    // The outer transaction joins both changes: if the second day is rejected, the exception skips
    // the final Confirmar and the due day is not saved alone.
    TTransaccion t;
    GuardarDiaVto(alquiler, diaVto);
    GuardarDiaInicialCalculoMora(alquiler, diaInicialCalculoMora);
    t.Confirmar();
}
