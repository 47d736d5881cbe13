/*
 * Turns one process into one soak client. `Cliente` connects, logs in, reads the client's
 * contracts, announces itself and blocks until the stop time arrives on its input.
 * `TCliente::Trabajar` then draws random operations one after another. Each runs inside `Operar`,
 * which turns an exception into a counted text, and does its save through `Grabar`, which times
 * it. Times and counts gather in one `TResultado`, written as JSON when the time is up; `ComoJson`
 * and `DeJson` are the two halves of that format and must change together.
 */
#include "CargaCliente.h"
#include "CargaBase.h"
#include "base/Error.h"
#include "collections/rules/PagoAlquilerABM.h"
#include "ledger/rules/EntradaSalida.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "owners/rules/AlquileresNoPagosAprop.h"
#include "owners/rules/MDLiquidacionPropABM.h"
#include "owners/rules/MDPagoAPropietario.h"
#include "session/DM_Login.h"
#include "session/Globales.h"
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTime>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

namespace Carga {

// The names stand in the order of `TTipo`, which indexes them directly, so a new type needs its
// name at the same position. `CantidadTipos` itself is not a valid argument.
QString NombreTipo(int tipo)
{
    static const char *const nombres[] = {"Pago de inquilino", "Entrada/salida de caja", "Pago a propietario", "Liquidación"};
    return QString::fromUtf8(nombres[tipo]);
}

// The only thing that tells a refusal from an error is a piece of its message. If the program
// rewords either message, those refusals start to count as errors.
bool EsRechazo(const QString &texto)
{
    return texto.contains(QLatin1String("Otro usuario")) || texto.contains(QLatin1String("previamente generado"));
}

namespace {
QJsonObject ComoJson(const QMap<QString, int> &m)
{
    QJsonObject o;
    for (auto it = m.cbegin(); it != m.cend(); ++it) o[it.key()] = it.value();
    return o;
}

QMap<QString, int> DeJson(const QJsonObject &o)
{
    QMap<QString, int> m;
    for (auto it = o.begin(); it != o.end(); ++it) m[it.key()] = it.value().toInt();
    return m;
}
}

// The times go as one array per operation type, by position and not by name, so `TTipo`'s order is
// part of the format. Amounts travel as text, which keeps them exact instead of passing through a
// floating point number.
QJsonObject TResultado::ComoJson() const
{
    QJsonArray tiempos, caja;
    for (const QList<double> &l : latencias) {
        QJsonArray a;
        for (double t : l) a << t;
        tiempos << a;
    }
    // `this->` is needed because the local JSON array has the member's name.
    for (const TMovimientoGuardado &m : this->caja) caja << QJsonArray{m.id, QString(m.tipo), m.monto};
    // `Carga::` reaches the free function over the maps; inside the class the bare name would find
    // this method instead.
    return {{QStringLiteral("latencias"), tiempos},
            {QStringLiteral("rechazos"), Carga::ComoJson(rechazos)},
            {QStringLiteral("errores"), Carga::ComoJson(errores)},
            {QStringLiteral("sinTrabajo"), sinTrabajo},
            {QStringLiteral("garantizados"), garantizados},
            {QStringLiteral("facturas"), facturas},
            {QStringLiteral("caja"), caja}};
}

// A key that is not there reads as an empty array or as zero, so a partial document gives a
// partial result and no error.
TResultado TResultado::DeJson(const QJsonObject &o)
{
    TResultado r;
    const QJsonArray tiempos = o[QStringLiteral("latencias")].toArray();
    // Bounded by both sizes, so an array with more or fewer types than `CantidadTipos` does not
    // run past either end.
    for (int t = 0; t < CantidadTipos && t < tiempos.size(); ++t)
        for (const QJsonValue &v : tiempos[t].toArray()) r.latencias[t] << v.toDouble();
    r.rechazos = Carga::DeJson(o[QStringLiteral("rechazos")].toObject());
    r.errores = Carga::DeJson(o[QStringLiteral("errores")].toObject());
    r.sinTrabajo = o[QStringLiteral("sinTrabajo")].toInt();
    r.garantizados = o[QStringLiteral("garantizados")].toInt();
    r.facturas = o[QStringLiteral("facturas")].toInt();
    for (const QJsonValue &v : o[QStringLiteral("caja")].toArray()) {
        const QJsonArray m = v.toArray();
        // `at(0)` needs a text of at least one character; `ComoJson` writes exactly one.
        r.caja.push_back({m[0].toInt(), m[1].toString().at(0), m[2].toString()});
    }
    return r;
}

namespace {
struct TContrato {
    int id = 0, propietario = 0;
};

class TCliente {
public:
    // Each client draws its own sequence, and the same seed and client repeat it: seed 1 and
    // client 3 start the generator at 7922. The product is unsigned, so a large seed wraps around.
    explicit TCliente(const TOpcionesCliente &o) : m_o(o), m_azar(o.semilla * 7919u + quint32(o.cliente)) {}
    void LeerContratos();
    void Trabajar(qint64 hasta);
    const TResultado &Resultado() const { return m_r; }

private:
    const TContrato &Elegir();
    void Operar(TTipo tipo, const std::function<bool()> &operacion);
    void Grabar(TTipo tipo, const std::function<void()> &guardar);
    bool PagoInquilino(const TContrato &c);
    bool MovimientoCaja();
    bool PagoPropietario(const TContrato &c);
    bool Liquidacion(const TContrato &c);
    QList<int> Cobrados(int propietario, int maximo);
    std::optional<TPagoGarantizado> Garantizado(int propietario, int garantizado);
    // Uniform from 0 to n - 1. The result is used as an index, so callers with a list that may be
    // empty check it first.
    int Hasta(int n) { return int(m_azar.bounded(quint32(n))); }

    TOpcionesCliente m_o;
    QRandomGenerator m_azar;
    TResultado m_r;
    QList<TContrato> m_compartidos, m_propios;
    // Numbers the cash concepts of this client. It advances before the save, so a failed save
    // leaves a gap.
    int m_movimientos = 0;
};

// Contracts are handed out by their position in id order, so each process works out its share
// without talking to the others. Positions 0 to 7 are shared; client 2 starts at 8 + 1 * 40 = 48
// and owns positions 48 to 87. Clients count from 1. Needs the logged-in user, whose agency
// filters the query.
void TCliente::LeerContratos()
{
    TConsulta q(QStringLiteral("SELECT A.idAlquiler, I.idPropietario FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                               "WHERE A.idEmpresa = :e ORDER BY A.idAlquiler"));
    q.Bind(QStringLiteral("e"), UsuarioActual.idEmpresa).Exec();
    const int desde = ContratosCompartidos + (m_o.cliente - 1) * ContratosPorCliente;
    for (int i = 0; q.Next(); ++i) {
        const TContrato c{q.Valor(0).toInt(), q.Valor(1).toInt()};
        if (i < ContratosCompartidos) m_compartidos << c;
        else if (i >= desde && i < desde + ContratosPorCliente) m_propios << c;
    }
    // Also guarantees that `Elegir` never draws from an empty list.
    if (m_compartidos.size() != ContratosCompartidos || m_propios.size() != ContratosPorCliente)
        throw EZupel(QStringLiteral("La base no tiene los contratos de este cliente."));
}

// The reference points into the member lists, which do not change once `LeerContratos` has filled
// them.
const TContrato &TCliente::Elegir()
{
    const QList<TContrato> &de = Hasta(4) == 0 ? m_compartidos : m_propios;
    return de[Hasta(int(de.size()))];
}

// Of 100 draws, 0-39 are tenant payments, 40-64 cash, 65-84 owner payments and 85-99 settlements:
// 40, 25, 20 and 15 %. The clock is looked at between operations only, so the last one may finish
// after `hasta`.
void TCliente::Trabajar(qint64 hasta)
{
    while (QDateTime::currentMSecsSinceEpoch() < hasta) {
        const int r = Hasta(100);
        const TContrato &c = Elegir();
        if (r < 40) Operar(TipoPagoInquilino, [&] { return PagoInquilino(c); });
        else if (r < 65) Operar(TipoCaja, [&] { return MovimientoCaja(); });
        else if (r < 85) Operar(TipoPagoPropietario, [&] { return PagoPropietario(c); });
        else Operar(TipoLiquidacion, [&] { return Liquidacion(c); });
    }
}

// `operacion` answers false when it found nothing to pay. An exception ends that operation alone
// and the loop in `Trabajar` goes on with the next.
void TCliente::Operar(TTipo tipo, const std::function<bool()> &operacion)
{
    QString texto;
    try {
        if (!operacion()) ++m_r.sinTrabajo;
        return;
    } catch (const EZupel &e) {
        texto = e.Mensaje();
    } catch (const std::exception &e) {
        texto = QString::fromUtf8(e.what());
    }
    // With the type in front, the same message from two kinds of operation is counted apart.
    // `EsRechazo` searches inside the text, so the prefix does not disturb it.
    texto = NombreTipo(tipo) + QStringLiteral(": ") + texto;
    ++(EsRechazo(texto) ? m_r.rechazos : m_r.errores)[texto];
}

// When `guardar` throws, the time is not added, so the length of each list is also the number of
// saves that returned. 2,500,000 ns are stored as 2.5 ms.
void TCliente::Grabar(TTipo tipo, const std::function<void()> &guardar)
{
    QElapsedTimer reloj;
    reloj.start();
    guardar();
    m_r.latencias[tipo] << reloj.nsecsElapsed() / 1e6;
}

bool TCliente::PagoInquilino(const TContrato &c)
{
    TFDMPagoAlquiler m;
    m.SetCalcularMora(true);
    m.GetAlquiler().Cargar(c.id);
    TPagoAlquilerABM p(m);
    p.Inicializar(TModoPagoAlquilerABM::Alta, 0, QDate::currentDate());
    if (Hasta(5) == 0) {
        // From instalment 7 the range ends at 8 or 9, that is, two or three months. It is set
        // before the extra line and before `Validar`, which therefore judges the payment as it
        // will be saved.
        p.CambiarRango(true);
        p.CambiarNroPagoHasta(p.NroPago() + 1 + Hasta(2));
    }
    if (Hasta(3) == 0) p.AgregarLinea({QStringLiteral("Arreglo"), Currency::FromInt(250)});
    const QStringList errores = p.Validar();
    if (!errores.isEmpty()) throw EValidacion(errores);
    // Paid in full: the window would offer an advance otherwise.
    if (!p.EsPagoCompleto()) throw EZupel(QStringLiteral("El importe pagado no cubre los gastos del mes."));
    Grabar(TipoPagoInquilino, [&] { p.GrabarPago(); });
    // Left out of `Grabar`, so its time does not count as part of the save.
    p.FinalizarContrato();
    return true;
}

bool TCliente::MovimientoCaja()
{
    EntradaSalida::TMovimientoCaja m;
    m.fecha = QDate::currentDate();
    m.hora = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    m.movimiento = Hasta(2) ? EntradaSalida::Entrada : EntradaSalida::Salida;
    m.concepto = QStringLiteral("Carga: cliente %1, movimiento %2").arg(m_o.cliente).arg(++m_movimientos);
    // Whole amounts from 100 to 4,999.
    m.monto = Currency::FromInt(100 + Hasta(4900));
    int id = 0;
    Grabar(TipoCaja, [&] { id = EntradaSalida::Insertar(m); });
    // Noted only once the save has returned its id; `Caja` in the controls looks for each of these
    // rows.
    m_r.caja.push_back({id, m.movimiento, m.monto.ToString()});
    return true;
}

// The collected rents the owner's picker lists, up to `maximo` of them in a
// row from a random place, as a user marks them.
QList<int> TCliente::Cobrados(int propietario, int maximo)
{
    const std::vector<TPagoNoPagadoAProp> lista = AlquileresNoPagosAprop::Listar(propietario, -1);
    if (lista.empty()) return {};
    // The run is cut at the end of the list: with 10 rents, a start at 8 and a maximum of 4, only
    // positions 8 and 9 are marked.
    const int desde = Hasta(int(lista.size()));
    QList<int> marcadas;
    for (int i = desde; i < int(lista.size()) && marcadas.size() < maximo; ++i) marcadas << i;
    int moneda = -1;
    const QStringList errores = AlquileresNoPagosAprop::Validar(lista, marcadas, false, moneda);
    if (!errores.isEmpty()) throw EValidacion(errores);
    // `marcadas` holds positions in `lista`; here they become the ids the callers add to their
    // document.
    return AlquileresNoPagosAprop::Ids(AlquileresNoPagosAprop::Copiar(lista, marcadas));
}

// The next month of one of the owner's contracts (of the guaranteed ones
// when `garantizado` is 1, any with -1), figured by the tenant payment
// window in its guaranteed mode.
std::optional<TPagoGarantizado> TCliente::Garantizado(int propietario, int garantizado)
{
    const std::vector<TAlquilerDePropietario> lista = AlquileresDePropietario::Listar(propietario, -1, garantizado);
    // Without a contract to guarantee the callers add nothing, and may end up with no work.
    if (lista.empty()) return std::nullopt;
    TFDMPagoAlquiler m;
    m.GetAlquiler().Cargar(lista[size_t(Hasta(int(lista.size())))].idAlquiler);
    TPagoAlquilerABM p(m);
    // Set before `Inicializar`, so the payment is opened in this mode already.
    p.SetModoGarantizado(true);
    p.Inicializar(TModoPagoAlquilerABM::Alta, 0, QDate::currentDate());
    return p.AsentarPagoGarantizado();
}

bool TCliente::PagoPropietario(const TContrato &c)
{
    TDMPagoAPropietario m;
    m.AbrirPago(0);
    const QList<int> cobrados = Cobrados(c.propietario, 4);
    if (!cobrados.isEmpty()) m.AgregarAlquileresSeleccionados(cobrados);
    // With no collected rent a guaranteed month is always tried; otherwise one time in four.
    if (cobrados.isEmpty() || Hasta(4) == 0)
        if (const auto g = Garantizado(c.propietario, 1)) m.AgregarAlquilerGarantizado(*g);
    if (!m.HayAlquileres()) return false;
    m.SetMoneda(1);
    TDMPagoAPropietario::TDatosPago d;
    d.idPropietario = c.propietario;
    d.fecha = QDate::currentDate();
    d.mes = m.Alquileres().front().nroMesPagado;
    d.anio = m.Alquileres().front().anioPagado;
    d.honorarios = m.TotalComisionFacturable();
    // Deductions are added as they come and the fees taken off: rents of 200,000, no deductions
    // and fees of 10,000 leave 190,000.
    d.total = m.TotalAlquileres() + m.TotalDeducciones() - d.honorarios;
    const QStringList errores = m.Validar(d);
    if (!errores.isEmpty()) throw EValidacion(errores);
    // Counted before the save but added after it, so a refused save adds nothing to what the
    // controls expect.
    const int garantizados = int(m.Garantizados().size());
    Grabar(TipoPagoPropietario, [&] { m.Guardar(d); });
    m_r.garantizados += garantizados;
    return true;
}

bool TCliente::Liquidacion(const TContrato &c)
{
    TFDMLiquidacionPropABM l;
    l.Inicializar(TModoLiquidacionPropABM::Alta, 0);
    l.SetPropietario(c.propietario);
    const QList<int> cobrados = Cobrados(c.propietario, 6);
    for (int id : cobrados) l.AgregarPagoAlquiler(id);
    if (cobrados.isEmpty() || Hasta(4) == 0)
        if (const auto g = Garantizado(c.propietario, -1)) l.AgregarAlquilerGarantizado(*g);
    if (!l.HayAlquileres()) return false;
    // The period from the first to the last month settled.
    int primero = INT_MAX, ultimo = 0, garantizados = 0;
    // Months are compared as one number, year * 12 + month - 1, so that a change of year keeps the
    // order: 3/2026 is 24314 and 5/2026 is 24316.
    for (const TAlquilerLiquidacion &r : l.Alquileres()) {
        primero = std::min(primero, r.anioPagado * 12 + r.nroMesPagado - 1);
        ultimo = std::max(ultimo, r.anioPagado * 12 + r.nroMesPagado - 1);
        garantizados += r.esGarantizadoImpago ? 1 : 0;
    }
    // Undoes that number: 24314 % 12 + 1 is 3 and 24314 / 12 is 2026. The second pair stays at
    // zero for a single month; from March to May it becomes 5, 2026.
    TPeriodoLiquidacion periodo{primero % 12 + 1, primero / 12, 0, 0};
    if (ultimo > primero) periodo = {periodo.mes, periodo.anio, ultimo % 12 + 1, ultimo / 12};
    l.SetPeriodo(periodo);
    l.SetFecha(QDate::currentDate());
    l.SetAlquileresPorFactura(3);
    const QStringList errores = l.Validar();
    if (!errores.isEmpty()) throw EValidacion(errores);
    Grabar(TipoLiquidacion, [&] { l.AsentarLiquidacion(); });
    m_r.garantizados += garantizados;
    // Read after the save has returned, so only committed settlements count.
    m_r.facturas += int(l.Facturas().size());
    return true;
}

// Replaces what the file held. A failure raises, which makes `Cliente` answer 2.
void Escribir(const QString &archivo, const TResultado &r)
{
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(QJsonDocument(r.ComoJson()).toJson()) < 0)
        throw EZupel(QStringLiteral("No se pudo escribir %1.").arg(archivo));
}
}

int Cliente(const TOpcionesCliente &o)
{
    try {
        TDM dm;
        if (dm.Conectar() != TDM::TResultado::Primario) throw EZupel(QStringLiteral("El cliente no se conectó a la base."));
        TDM_Login login;
        if (!login.ValidarUsuario(EmailCliente(o.cliente), ClaveUsuarios)) throw EZupel(login.Mensaje());
        InicializarGlobales();
        TCliente c(o);
        // Read before "listo", so that this query stays out of the working time. It comes after
        // the login because it filters by the user's agency.
        c.LeerContratos();
        std::printf("listo\n");
        // Output to a pipe is buffered; without the flush the parent would not see the word while
        // this process waits for its answer.
        std::fflush(stdout);
        std::string linea;
        if (!std::getline(std::cin, linea)) throw EZupel(QStringLiteral("No llegó la hora de terminar."));
        // A line that is not a number gives 0, a time long past, and the client ends with no
        // operations.
        c.Trabajar(QString::fromStdString(linea).toLongLong());
        Escribir(o.archivo, c.Resultado());
    } catch (const EZupel &e) {
        std::fprintf(stderr, "Cliente %d: %s\n", o.cliente, qPrintable(e.Mensaje()));
        return 2;
    }
    return 0;
}
}
