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

QVariant Campo(const QSqlRecord &fila, const char *nombre)
{
    const int i = fila.indexOf(QLatin1String(nombre)); // QSqlRecord ignores case
    return i < 0 ? QVariant() : fila.value(i);
}

// Reading a contract row: a column with a default gives it when null; one
// without a default stops the load, naming the column. QVariant would give 0
// or an invalid date instead and the rules would run on it unnoticed.
class TLectura {
public:
    TLectura(const QSqlRecord &fila, const QVariant &id) : m_fila(fila), m_id(id.toString()) {}

    QVariant Requerido(const char *nombre) const
    {
        const QVariant v = Campo(m_fila, nombre);
        if (v.isNull()) Fallar(nombre);
        return v;
    }
    int Entero(const char *nombre) const { return Requerido(nombre).toInt(); }
    int Entero(const char *nombre, int nulo) const
    {
        const QVariant v = Campo(m_fila, nombre);
        return v.isNull() ? nulo : v.toInt();
    }
    Currency Dinero(const char *nombre) const { return Currency::FromVariant(Requerido(nombre)); }
    Currency Dinero(const char *nombre, Currency nulo) const { return Currency::FromVariant(Campo(m_fila, nombre), nulo); }
    QDate Fecha(const char *nombre) const
    {
        const QDate f = ComoFecha(Requerido(nombre));
        if (!f.isValid()) Fallar(nombre);
        return f;
    }
    QDate FechaOpcional(const char *nombre) const { return ComoFecha(Campo(m_fila, nombre)); }
    bool Bool(const char *nombre, bool nulo) const { return ComoBool(NVL(Campo(m_fila, nombre), nulo)); }
    QString Texto(const char *nombre) const { return ComoTexto(Campo(m_fila, nombre)); }

    [[noreturn]] void Fallar(const char *nombre) const
    {
        throw EZupel(QStringLiteral("No se pudo cargar el alquiler %1: el dato «%2» está vacío o no es válido.")
                         .arg(m_id, QLatin1String(nombre)));
    }

private:
    const QSqlRecord &m_fila;
    QString m_id;
};

// One query bound to the contract; Escalar gives the first column of the first row.
struct DelAlquiler : TConsulta {
    DelAlquiler(const QString &sql, int idAlquiler) : TConsulta(sql) { Bind(Id, idAlquiler); }
};

QString SoloPagados(bool soloPagados) { return soloPagados ? QStringLiteral(" AND pagado = 1") : QString(); }
}

const TAjuste *TAjustes::QueCubre(int nroMes) const
{
    for (const TAjuste &a : m_ajustes)
        if (a.Cubre(nroMes)) return &a;
    return nullptr;
}

// ---- Load ----

void TAlquiler::Cargar(int id)
{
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
    nuevo.CargarDesdeQuery(fila);
    const TLectura l(fila, id);
    nuevo.Inmueble.Cargar(l.Entero("idInmueble"));
    nuevo.Inquilino.Cargar(l.Entero("idInquilino"));
    nuevo.CargarAjustes();
    *this = std::move(nuevo);
}

void TAlquiler::CargarDesdeQuery(const QSqlRecord &fila)
{
    const TLectura l(fila, Campo(fila, "idAlquiler"));
    idAlquiler = l.Entero("idAlquiler");
    cantMesesDeposito = l.Entero("cantMesesDeposito");
    duracionContrato = l.Entero("duracionContrato");
    idRecaudadora = l.Entero("idRecaudadora", -1);
    diaVto = l.Entero("diaVto");
    diaVtoPropietario = l.Entero("diaVtoPropietario", diaVto);
    numCarpeta = l.Entero("numCarpeta", 0);
    idRescision = l.Entero("idRescision", -1);
    diaInicialCalculoMora = l.Entero("diaInicialCalculoMora", 1);
    fecha = l.Fecha("fecha");
    fechaPrimerVto = l.Fecha("fechaPrimerVto");
    fechaCancelacion = l.FechaOpcional("fechaCancelacion");
    porcMoraDiario = l.Dinero("porcMoraDiario");
    activo = l.Bool("activo", true);
    sinLimite = l.Bool("sinLimite", false);
    cancelado = l.Bool("cancelado", false);
    descInternaInmueble = l.Texto("descInternaInmueble");
    nombrePropietario = l.Texto("NombrePropietario");
    Operacion = TOperacion();
    Operacion.precio = l.Dinero("montoAlquiler");
    Operacion.idMoneda = l.Entero("idMoneda");
    Operacion.Moneda = l.Texto("Moneda");
    Operacion.porcComisionInmo = l.Dinero("porcComisionInmo");
    Operacion.porcComisionFacturable = l.Dinero("porcComisionFacturable", Currency());
    Operacion.topeFacturable = l.Dinero("topeFacturable", Currency());
    Operacion.ajuste = l.Dinero("ajusteComision", Currency());
    Operacion.Obs = l.Texto("obsOperacion");
    AlquilerGarantizado = l.Bool("AlquilerGarantizado", false);
}

void TAlquiler::CargarAjustes()
{
    Ajustes.Vaciar();
    DelAlquiler q(QStringLiteral("SELECT idAjuste, nroMesDesde, nroMesHasta, monto, topeFacturable, totalAlq "
                                             "FROM AjustesDeAlquiler WHERE idAlquiler = :id ORDER BY idAjuste"),
                              idAlquiler);
    q.Exec();
    while (q.Next()) {
        const QSqlRecord fila = q.Registro();
        const TLectura l(fila, idAlquiler);
        TAjuste a;
        a.SetNroMesDesde(l.Entero("nroMesDesde"));
        a.SetNroMesHasta(l.Entero("nroMesHasta"));
        a.monto = l.Dinero("monto");
        a.topeFacturable = l.Dinero("topeFacturable", Currency());
        a.SetTotalAlq(l.Dinero("totalAlq", Currency()));
        Ajustes.Agregar(a);
    }
}

// ---- Rules that read the database ----

QDate TAlquiler::GetProximoVencimiento() const
{
    const QDate f = ComoFecha(DelAlquiler(QStringLiteral("SELECT MAX(fechaProxVto) FROM PagosAlquilerEnc "
                                                         "WHERE idAlquiler = :id AND pagado = 1"), idAlquiler).Escalar());
    return f.isValid() ? f : fechaPrimerVto;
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
    return f.isValid() ? f : fechaPrimerVto;
}

std::pair<int, int> TAlquiler::MaximosNroPago(bool soloPagados) const
{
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
    return std::max(desde, hasta) + 1;
}

int TAlquiler::DelUltimoPago(const char *columna, bool soloPagados) const
{
    // With nothing paid there is nothing to report, even when unpaid rows exist.
    if (!TienePagos()) return 0;
    const QVariant v = DelAlquiler(QStringLiteral("SELECT %1 FROM PagosAlquilerEnc WHERE idAlquiler = :id "
                                                  "AND NroPago IS NOT NULL%2 ORDER BY NroPago DESC, idPago DESC LIMIT 1")
                                       .arg(QLatin1String(columna), SoloPagados(soloPagados)), idAlquiler).Escalar();
    if (v.isNull())
        throw EZupel(QStringLiteral("El último pago del alquiler %1 no tiene el dato «%2».")
                         .arg(idAlquiler).arg(QLatin1String(columna)));
    return v.toInt();
}

int TAlquiler::GetUltimoNroPago(bool soloPagados) const { return DelUltimoPago("NroPago", soloPagados); }
int TAlquiler::GetUltimoMesPagado(bool soloPagados) const { return DelUltimoPago("NroMesPagado", soloPagados); }
int TAlquiler::GetUltimoAnioPagado(bool soloPagados) const { return DelUltimoPago("AnioPagado", soloPagados); }

bool TAlquiler::TienePagos() const
{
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
    const QVariant v = DelAlquiler(QStringLiteral("SELECT idRescision FROM RescisionesAlquilerEnc WHERE idAlquiler = :id"),
                                   idAlquiler).Escalar();
    return v.isValid() ? v.toInt() : -1;
}

int TAlquiler::GetNroPagoRescision() const
{
    DelAlquiler q(QStringLiteral("SELECT nroPago FROM RescisionesAlquilerEnc WHERE idAlquiler = :id"), idAlquiler);
    q.Exec();
    if (!q.Next()) return 0;
    if (q.Valor(0).isNull())
        throw EZupel(QStringLiteral("La rescisión del alquiler %1 no indica el número de pago.").arg(idAlquiler));
    return q.Valor(0).toInt();
}

QDate TAlquiler::GetFechaRescision() const
{
    return ComoFecha(DelAlquiler(QStringLiteral("SELECT fecha FROM RescisionesAlquilerEnc WHERE idAlquiler = :id"),
                                 idAlquiler).Escalar());
}

Currency TAlquiler::GetGastosACobrarEnPago(int nroPago) const
{
    // Deposits and reservation credits are charged with their payment too.
    return Currency::FromVariant(DelAlquiler(QStringLiteral("SELECT SUM(monto) FROM GastosNuevoAlquiler "
                                                            "WHERE idAlquiler = :id AND cobrarEnNroPago = :n"), idAlquiler)
                                     .Bind(QStringLiteral("n"), nroPago).Escalar());
}

Currency TAlquiler::GetSaldoGastosContrato() const
{
    // An expense without a type is an ordinary one; only deposits stay out.
    return Currency::FromVariant(DelAlquiler(QStringLiteral(
        "SELECT SUM(monto - COALESCE(montoPagado, 0)) FROM GastosNuevoAlquiler "
        "WHERE idAlquiler = :id AND COALESCE(idTipoGastoContrato, 1) <> 7"), idAlquiler).Escalar());
}

Currency TAlquiler::GetConceptosProgramadosDelMes(int mes, int anio) const
{
    return Currency::FromVariant(DelAlquiler(QStringLiteral(
        "SELECT SUM(monto) FROM ConceptosProgramadosInquilinos WHERE idAlquiler = :id AND anio = :a AND mes = :m "
        "AND idPagoAplicado IS NULL"), idAlquiler).Bind(QStringLiteral("a"), anio).Bind(QStringLiteral("m"), mes).Escalar());
}

// ---- Rules computed in memory ----

Currency TAlquiler::GetAjusteDelMes(int nroMes) const
{
    const TAjuste *a = Ajustes.QueCubre(nroMes);
    return a ? a->monto : Currency();
}

bool TAlquiler::EmpiezaAjusteEnMes(int nroMes) const
{
    for (const TAjuste &a : Ajustes)
        if (a.GetNroMesDesde() == nroMes) return true;
    return false;
}

Currency TAlquiler::GetTopeFacturableDelAjuste(int nroMes) const
{
    const TAjuste *a = Ajustes.QueCubre(nroMes);
    return a ? a->topeFacturable : Currency();
}

Currency TAlquiler::GetTopeFacturableDelMes(int nroMes) const
{
    // A covering step's cap wins even when it is 0, which lifts the cap.
    const TAjuste *a = Ajustes.QueCubre(nroMes);
    return a ? a->topeFacturable : Operacion.topeFacturable;
}

Currency TAlquiler::GetMontoAlquilerActual() const
{
    int n = GetProximoNroPago(false);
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
    return f.day() <= diaVto ? m - 1 : m;
}

QDate TAlquiler::GetInicioMora(const QDate &f) const
{
    // Not clamped: a start day past the month's end runs into the next month.
    return QDate(f.year(), f.month(), 1).addDays(diaInicialCalculoMora - 1);
}

int TAlquiler::GetDiasMora(const QDate &f) const
{
    return int(std::abs(GetInicioMora(GetProximoVencimiento()).daysTo(f))) + 1;
}

int TAlquiler::GetDiasMoraDelMes(int meses, const QDate &hoy) const
{
    return int(std::abs(hoy.daysTo(GetInicioMora(GetProximoVencimiento().addMonths(meses))))) + 1;
}

bool TAlquiler::EstaVencido(const QDate &hoy) const { return hoy > GetProximoVencimiento(); }

Currency TAlquiler::CalcularMora(int dias, Currency monto) const
{
    // rate% x amount x days on the scaled integers, rounded once, ties to even.
    return Currency::MulDiv(porcMoraDiario, monto, dias, 100);
}

QString TAlquiler::GetDescripcionInmueble() const
{
    return activo ? Inmueble.GetDescripcionInterna() : descInternaInmueble;
}

QString TAlquiler::GetNombrePropietario() const
{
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
    if (dia < 1 || dia > 30) throw EZupel(QStringLiteral("El %1 debe estar entre 1 y 30.").arg(que));
}
}

void GuardarDiaVto(const TAlquiler &alquiler, int dia)
{
    ComprobarDiaDelMes(dia, QStringLiteral("día de vencimiento"));
    TTransaccion t;
    EjecutarSQL(QStringLiteral("UPDATE Alquileres SET diaVto = :dia WHERE idAlquiler = :id"),
                {{QStringLiteral("dia"), dia}, {Id, alquiler.idAlquiler}});
    // The pending due date follows the new day; paid history stays as it was.
    const QDate proximo = alquiler.GetProximoVencimiento();
    DelAlquiler q(QStringLiteral("SELECT idPago FROM PagosAlquilerEnc WHERE idAlquiler = :id AND fechaProxVto = :f"),
                              alquiler.idAlquiler);
    q.Bind(QStringLiteral("f"), FechaParaBD(proximo)).Exec();
    QList<int> pagos;
    while (q.Next()) pagos << q.Valor(0).toInt();
    if (pagos.size() > 1)
        throw EZupel(QStringLiteral("Hay %1 pagos del alquiler con el vencimiento %2: no se sabe cuál cambiar. "
                                    "Revise los pagos del contrato.")
                         .arg(pagos.size()).arg(proximo.toString(QStringLiteral("dd/MM/yyyy"))));
    if (pagos.size() == 1) {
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
    ComprobarDiaDelMes(dia, QStringLiteral("día inicial para el cálculo de mora"));
    EjecutarSQL(QStringLiteral("UPDATE Alquileres SET diaInicialCalculoMora = :dia WHERE idAlquiler = :id"),
                {{QStringLiteral("dia"), dia}, {Id, alquiler.idAlquiler}});
}

void ModificarDiasDelContrato(const TAlquiler &alquiler, int diaVto, int diaInicialCalculoMora)
{
    TTransaccion t;
    GuardarDiaVto(alquiler, diaVto);
    GuardarDiaInicialCalculoMora(alquiler, diaInicialCalculoMora);
    t.Confirmar();
}
