#include "contracts/rules/Alquileres.h"
#include "contracts/rules/CancelarContrato.h"
#include "base/Currency.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/LecturaAdelante.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
#include "session/DatosDashboard.h"
#include "session/Globales.h"
#include "clients/rules/Inmueble.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

namespace Alquileres {

namespace {
QVariant Parametro(bool b) { return b ? 1 : 0; }

QDate Fecha(const QVariant &v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool Activo(const QVariant &v) { return v.isNull() || v.toInt() != 0; }

// The payments query for the contracts a condition on P.idAlquiler selects.
QString SQLPagosDe(const QString &condicionAlquiler)
{
    return QStringLiteral(
               "SELECT P.idPago, P.idAlquiler, P.fecha, P.NroPago, P.NroPagoHasta, A.duracionContrato AS De, "
               "P.NroMesPagado, P.AnioPagado, "
               "COALESCE(P.total, 0) + COALESCE(P.saldoUsadoCtaCte, 0) AS TotalACobrar, "
               "COALESCE(SP.saldo, 0) AS Saldo, P.fechaProxVto, A.diaInicialCalculoMora, A.porcMoraDiario, A.fecha AS inicioContrato, "
               "M.Nombre AS Moneda, PP.fecha AS fechaPagoPropietario, "
               "CASE WHEN PP.idFacturacion IS NULL THEN 'NO' ELSE 'SI' END AS HonorariosFacturados, "
               "P.numRecibo AS NroReciboInq, PP.numRecibo AS NroReciboProp "
               "FROM PagosAlquilerEnc P "
               "JOIN Alquileres A ON A.idAlquiler = P.idAlquiler "
               "LEFT JOIN PagosAlquilerPropEnc PP ON PP.idPago = P.idPagoApropietario "
               "LEFT JOIN Monedas M ON M.idMoneda = P.idMoneda "
               // The view has exactly one row per payment, so an inner join
               // reads the same rows; as the optional side of a LEFT JOIN the
               // embedded engine builds the whole view, every payment's
               // balance, before reading the contract's few.
               // The contract's column too, so its filter reaches the view's grouping.
               "JOIN V_SaldosPagosAlquiler SP ON SP.idPago = P.idPago AND SP.idAlquiler = P.idAlquiler "
               "WHERE %1 "
               "AND (:facturacionesPendiente = 0 OR P.idPagoApropietario IS NULL) "
               "AND (:garantizadosPendiente = 0 OR COALESCE(P.pagado, 0) = 0) "
               "ORDER BY P.idAlquiler, P.NroPago DESC, P.fecha DESC")
        .arg(condicionAlquiler);
}

// A whitelisted expression as the search runs it: the folder number is a
// number, and the case-insensitive comparison works on text.
QString ExpresionDeBusqueda(const QString &campo)
{
    return campo == QLatin1String("A.numCarpeta") ? QStringLiteral("CAST(A.numCarpeta AS VARCHAR(20))") : campo;
}
}

TFiltrosAlquileres FiltroInicial(int mesesVencimiento, bool conDeuda)
{
    TFiltrosAlquileres f;
    f.cantMesesAvisoVto = mesesVencimiento;
    f.vigentes = mesesVencimiento != -1;
    f.vencidos = conDeuda;
    return f;
}

QString SQLInforme(bool conDeuda, TFormaSaldos forma)
{
    // Per row, the next due date and the balance are subqueries of each
    // row's contract: the engine works them out for the rows it returns, so
    // a page costs its own rows, not a grouping of every payment; the "in
    // debt" criterion goes through every contract only when asked for (the
    // server folds it away unasked; the embedded engine skips it row by
    // row). Grouped, every payment is grouped once by contract and joined:
    // what a whole read does faster than a lookup per row.
    const bool agrupados = forma == TFormaSaldos::Agrupados;
    const QString proximoVto = !conDeuda ? QStringLiteral("CAST(NULL AS DATE)")
        : agrupados                      ? DatosDashboard::ProximoVencimiento()
                                         : DatosDashboard::ProximoVencimientoDelContrato();
    const QString saldo = !conDeuda ? QStringLiteral("0")
        : agrupados                 ? QStringLiteral("COALESCE(S.saldo, 0)")
                                    : DatosDashboard::SaldoDelContrato();
    const QString enDeuda = !conDeuda ? QString()
                                      : QStringLiteral("AND (:vencidos = 0 OR ")
            + (agrupados ? DatosDashboard::CondicionAlquilerConDeuda(QStringLiteral("hoy"))
                         : DatosDashboard::CondicionDeudaDelContrato(QStringLiteral("hoy")))
            + u')';
    return QStringLiteral(
        "SELECT A.idAlquiler, A.idInquilino, A.idInmueble, A.fecha, A.cantMesesDeposito AS CantMesesDeposito, "
        "A.duracionContrato, A.sinLimite, A.numCarpeta, A.activo, "
        "CASE WHEN A.sinLimite = 1 THEN 'Sin Límite' ELSE CAST(A.duracionContrato AS VARCHAR(20)) END AS LimiteContrato, "
        "I.codigo, I.idPropietario, I.direccion, TI.Nombre AS TipoInmueble, Pinq.Nombre AS Inquilino, "
        "%1 AS ProxVto, "
        "CASE WHEN COALESCE(A.activo, 1) = 1 "
        "THEN '(' || COALESCE(I.codigo, '') || ') ' || COALESCE(TI.Nombre, '') || ' En ' || COALESCE(I.direccion, '') "
        "ELSE A.descInternaInmueble END AS DescripcionInterna, "
        "CASE WHEN COALESCE(A.activo, 1) = 1 THEN PProp.Nombre ELSE A.NombrePropietario END AS Propietario, "
        "A.fechaFinContrato AS VencimientoContrato, "
        "R.idRescision, R.fecha AS fechaRescicion, R.nroPago AS nroPagoRescicion, "
        "CASE WHEN COALESCE(A.activo, 1) = 1 THEN %2 ELSE 0 END AS Saldo, "
        "CAST(NULL AS NUMERIC(19,4)) AS ProxMontoAlq "
        "FROM Alquileres A "
        "JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
        "LEFT JOIN TiposDeInmuebles TI ON TI.idTipo = I.idTipoInmueble "
        "LEFT JOIN Personas Pinq ON Pinq.idPersona = A.idInquilino "
        "LEFT JOIN Personas PProp ON PProp.idPersona = I.idPropietario "
        "LEFT JOIN RescisionesAlquilerEnc R ON R.idAlquiler = A.idAlquiler ")
               .arg(proximoVto, saldo)
        + (conDeuda && agrupados ? DatosDashboard::JoinsAlquilerConDeuda() : QString()) + QStringLiteral(
        // The flags are compared as "null or value", not through COALESCE:
        // the server can estimate that from its statistics, and a guess of
        // a handful of contracts for every flag made it join whole balance
        // groupings before narrowing a search to its few tenants.
        "WHERE __FILTRO_DE_BUSQUEDA__ AND A.idEmpresa = :idEmpresa "
        "AND (:vigentes = 0 OR A.activo IS NULL OR A.activo = 1) "
        "AND (:archivados = 1 OR A.archivado IS NULL OR A.archivado = 0) "
        "AND (:idPropietario = -1 OR I.idPropietario = :idPropietario) "
        "AND (:idInquilino = -1 OR A.idInquilino = :idInquilino) "
        "AND (:idRecaudadora = -1 OR (:idRecaudadora = -2 AND A.idRecaudadora IS NULL) OR A.idRecaudadora = :idRecaudadora) "
        "AND (:cantMesesAvisoVto = -1 OR ((A.sinLimite IS NULL OR A.sinLimite = 0) AND A.fechaFinContrato <= :fechaLimite)) "
        "AND (:facturacionesPendiente = 0 OR EXISTS (SELECT 1 FROM PagosAlquilerEnc PF "
        "WHERE PF.idAlquiler = A.idAlquiler AND PF.idPagoApropietario IS NULL)) "
        "AND (:garantizadosPendiente = 0 OR EXISTS (SELECT 1 FROM PagosAlquilerEnc PGa "
        "WHERE PGa.idAlquiler = A.idAlquiler AND COALESCE(PGa.pagado, 0) = 0)) ") + enDeuda;
}

void AplicarFiltro(TPlantillaSQL &p, const TFiltrosAlquileres &f, int idEmpresa, const QDate &hoy)
{
    p.SetParametro(QStringLiteral("idEmpresa"), idEmpresa);
    p.SetParametro(QStringLiteral("vigentes"), Parametro(f.vigentes));
    p.SetParametro(QStringLiteral("archivados"), Parametro(f.archivados));
    p.SetParametro(QStringLiteral("idPropietario"), f.idPropietario);
    p.SetParametro(QStringLiteral("idInquilino"), f.idInquilino);
    p.SetParametro(QStringLiteral("idRecaudadora"), f.idRecaudadora);
    p.SetParametro(QStringLiteral("cantMesesAvisoVto"), f.cantMesesAvisoVto);
    // "Now plus n months", the day clamped to the month's end as every
    // contract date is; a contract ending on that day qualifies.
    p.SetParametro(QStringLiteral("fechaLimite"), hoy.addMonths(std::max(f.cantMesesAvisoVto, 0)));
    p.SetParametro(QStringLiteral("facturacionesPendiente"), Parametro(f.facturacionesPendientes));
    p.SetParametro(QStringLiteral("garantizadosPendiente"), Parametro(f.garantizadosPendientes));
    p.SetParametro(QStringLiteral("vencidos"), Parametro(f.vencidos));
    p.SetParametro(QStringLiteral("hoy"), hoy);
}

void PrepararLista(TPlantillaSQL &p)
{
    p.SetSQL(SQLInforme());
    p.SetSQLEntera(SQLInforme(true, TFormaSaldos::Agrupados));
    p.SetOrden({QStringLiteral("fecha")}, true);
    p.SetClave(QStringLiteral("idAlquiler"));
}

QString TextoAviso(const TFiltrosAlquileres &f)
{
    if (f.cantMesesAvisoVto == -1) return {};
    return QStringLiteral(" ALQUILERES QUE FINALIZAN EN LOS PROXIMOS %1 MESES.").arg(f.cantMesesAvisoVto);
}

QString SQLPagos() { return SQLPagosDe(QStringLiteral("P.idAlquiler = :idAlquiler")); }

Currency SaldoConMora(const std::function<QVariant(const QString &)> &columna, const QDate &hoy)
{
    const Currency s = Currency::FromVariant(columna(QStringLiteral("Saldo")));
    return s + MoraDeSaldo(s, VencimientoDelPago(Fecha(columna(QStringLiteral("fechaProxVto")))), hoy,
                           NVL(columna(QStringLiteral("diaInicialCalculoMora")), 1).toInt(),
                           Currency::FromVariant(columna(QStringLiteral("porcMoraDiario"))),
                           Fecha(columna(QStringLiteral("inicioContrato"))));
}

void AplicarFiltroPagos(TPlantillaSQL &p, const TFiltrosAlquileres &f, const QDate &hoy)
{
    p.SetParametro(QStringLiteral("facturacionesPendiente"), Parametro(f.facturacionesPendientes));
    p.SetParametro(QStringLiteral("garantizadosPendiente"), Parametro(f.garantizadosPendientes));
    p.SetParametro(QStringLiteral("fecha"), hoy);
}

namespace {
// Runs a template's text once and hands each row to `fila`.
void Recorrer(const TPlantillaSQL &p, const QString &texto, const std::function<void(const QSqlRecord &)> &fila)
{
    QSqlQuery q(TDM::Conexion());
    q.setForwardOnly(true);
    p.Preparar(q, texto);
    if (!q.exec()) throw EZupel(QStringLiteral("No se pudo leer el listado de alquileres: %1").arg(q.lastError().text()));
    while (q.next()) fila(q.record());
}

QVariantMap Mapa(const QSqlRecord &r)
{
    QVariantMap fila;
    for (int i = 0; i < r.count(); ++i) fila.insert(r.fieldName(i), r.value(i));
    return fila;
}
}

struct TLecturaListado::TTanda {
    int desde = 0;
    QList<QVariantMap> contratos;
    QHash<int, QList<QVariantMap>> pagos;
};

struct TLecturaListado::TEstado {
    TPlantillaSQL pagos;
    bool conPagos = false;
    int porTanda = 0;
    std::unique_ptr<TLecturaAdelante> contratos;
    bool fin = false;
    TTanda anterior, actual;
};

TLecturaListado::TLecturaListado(const TPlantillaSQL &informe, const QStringList &columnas, const TFiltrosAlquileres &filtro,
                                 const QDate &hoy, bool conPagos, int porTanda)
    : d(std::make_unique<TEstado>())
{
    d->conPagos = conPagos;
    d->porTanda = std::max(1, porTanda);
    // Every chunk sends the same text (a short last one fills its places
    // with no contract): one statement the engine plans once. The ids are
    // named for the balance view too, so its grouping reads only their payments.
    QStringList pagos, saldos;
    for (int i = 0; i < d->porTanda; ++i) {
        pagos << QStringLiteral(":c%1").arg(i);
        saldos << QStringLiteral(":s%1").arg(i);
    }
    d->pagos.SetSQL(SQLPagosDe(QStringLiteral("P.idAlquiler IN (%1) AND SP.idAlquiler IN (%2)")
                                   .arg(pagos.join(QStringLiteral(", ")), saldos.join(QStringLiteral(", ")))));
    AplicarFiltroPagos(d->pagos, filtro, hoy);
    // The contracts are read on while each chunk's payments are read on the
    // program's connection.
    d->contratos = std::make_unique<TLecturaAdelante>(informe, columnas, QStringLiteral("No se pudo leer el listado de alquileres"));
}

TLecturaListado::~TLecturaListado() = default;

bool TLecturaListado::Hay(int fila)
{
    while (fila >= Leidas()) {
        if (d->fin) return false;
        LeerTanda();
    }
    return fila >= d->anterior.desde;
}

int TLecturaListado::Leidas() const { return d->actual.desde + int(d->actual.contratos.size()); }

const TLecturaListado::TTanda &TLecturaListado::TandaDe(int fila) const { return fila >= d->actual.desde ? d->actual : d->anterior; }

const QVariantMap &TLecturaListado::Contrato(int fila) const
{
    const TTanda &t = TandaDe(fila);
    return t.contratos.at(fila - t.desde);
}

const QList<QVariantMap> &TLecturaListado::Pagos(int fila) const
{
    static const QList<QVariantMap> ninguno;
    const TTanda &t = TandaDe(fila);
    const auto it = t.pagos.constFind(Campo(t.contratos.at(fila - t.desde), QStringLiteral("idAlquiler")).toInt());
    return it == t.pagos.constEnd() ? ninguno : it.value();
}

void TLecturaListado::LeerTanda()
{
    // Of the chunk printed only its last contract stays readable; the rest
    // goes before the next chunk is read.
    const int desde = Leidas();
    if (!d->actual.contratos.isEmpty()) {
        const int id = Campo(d->actual.contratos.constLast(), QStringLiteral("idAlquiler")).toInt();
        d->anterior = TTanda{desde - 1, {d->actual.contratos.constLast()}, {{id, d->actual.pagos.value(id)}}};
    }
    d->actual = TTanda{desde, {}, {}};
    TTanda &t = d->actual;
    TLecturaAdelante &q = *d->contratos;
    while (t.contratos.size() < d->porTanda && q.Siguiente()) t.contratos.append(Mapa(q.Registro()));
    if (t.contratos.size() < d->porTanda) {
        d->fin = true;
        d->contratos.reset();
    }
    if (!d->conPagos || t.contratos.isEmpty()) return;
    for (int i = 0; i < d->porTanda; ++i) {
        const QVariant id = i < t.contratos.size() ? Campo(t.contratos[i], QStringLiteral("idAlquiler")) : QVariant(-1);
        d->pagos.SetParametro(QStringLiteral("c%1").arg(i), id);
        d->pagos.SetParametro(QStringLiteral("s%1").arg(i), id);
    }
    Recorrer(d->pagos, d->pagos.SQL(), [&t](const QSqlRecord &r) { t.pagos[r.value(QStringLiteral("idAlquiler")).toInt()].append(Mapa(r)); });
}

QVariant Campo(const QVariantMap &fila, const QString &nombre)
{
    if (auto it = fila.constFind(nombre); it != fila.constEnd()) return it.value();
    for (auto it = fila.begin(); it != fila.end(); ++it)
        if (it.key().compare(nombre, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

TVistaFila VistaDeFila(const QVariantMap &filaLeida, const QDate &hoy)
{
    TVistaFila v;
    struct {
        const QVariantMap &f;
        QVariant value(const QString &n) const { return Campo(f, n); }
    } fila{filaLeida};
    const bool activo = Activo(fila.value(QStringLiteral("activo")));
    const QDate proxVto = Fecha(fila.value(QStringLiteral("ProxVto")));
    const bool vencido = proxVto.isValid() && proxVto < hoy;
    const bool debe = Currency::FromVariant(fila.value(QStringLiteral("Saldo"))) > Currency();
    v.proxVto = activo ? proxVto.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("Terminado");
    if (fila.value(QStringLiteral("sinLimite")).toInt() == 1) {
        v.fechaFin = v.duracion = QStringLiteral("Sin Limite");
    } else {
        v.fechaFin = Fecha(fila.value(QStringLiteral("VencimientoContrato"))).toString(QStringLiteral("dd/MM/yyyy"));
        v.duracion = fila.value(QStringLiteral("duracionContrato")).toString();
    }
    if (!fila.value(QStringLiteral("idRescision")).isNull()) {
        v.fechaFin = Fecha(fila.value(QStringLiteral("fechaRescicion"))).toString(QStringLiteral("dd/MM/yyyy"));
        v.duracion = fila.value(QStringLiteral("nroPagoRescicion")).toString();
    }
    // The icon looks only at the due date; the colour also at the balance, so
    // a contract with a balance before its due date is red yet "Al día".
    v.estado = !activo ? TEstadoFila::Finalizado : vencido ? TEstadoFila::ConDeuda : TEstadoFila::AlDia;
    v.color = !activo ? TColorFila::Azul : (vencido || debe) ? TColorFila::Rojo : TColorFila::Verde;
    return v;
}

QString TextoPagadoAlPropietario(const QVariant &fecha)
{
    const QDate d = Fecha(fecha);
    return d.isValid() ? QStringLiteral("Pagado el: ") + d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("No Pagado");
}

std::optional<QString> TextoDePago(const QString &campo, const std::function<QVariant(const QString &)> &columna, const QDate &hoy)
{
    if (campo.compare(QLatin1String("NroMesPagado"), Qt::CaseInsensitive) == 0) return MesEnLetras(columna(campo).toInt());
    if (campo.compare(QLatin1String("fechaPagoPropietario"), Qt::CaseInsensitive) == 0) return TextoPagadoAlPropietario(columna(campo));
    if (campo.compare(QLatin1String("Saldo"), Qt::CaseInsensitive) == 0) return FormatearImporte(SaldoConMora(columna, hoy), 2);
    return std::nullopt;
}

THabilitacion Habilitacion(bool modoLectura, bool hayFilas, bool activo)
{
    THabilitacion h;
    h.agregar = !modoLectura;
    h.modificar = !modoLectura && hayFilas && activo;
    h.eliminar = !modoLectura && hayFilas && activo;
    h.cancelar = !modoLectura && hayFilas && activo;
    h.archivar = !modoLectura && hayFilas && !activo;
    h.renovar = !modoLectura && hayFilas && !activo;
    return h;
}

const QStringList &CamposBusqueda()
{
    static const QStringList c{QStringLiteral("I.codigo"), QStringLiteral("I.direccion"), QStringLiteral("TI.Nombre"),
                               QStringLiteral("Pinq.Nombre"), QStringLiteral("PProp.Nombre"),
                               ExpresionDeBusqueda(QStringLiteral("A.numCarpeta"))};
    return c;
}

const QStringList &DescripcionesBusqueda()
{
    static const QStringList d{QStringLiteral("Cod. Inmueble"), QStringLiteral("Dirección"), QStringLiteral("Tipo de Inmueble"),
                               QStringLiteral("Inquilino"), QStringLiteral("Propietario"), QStringLiteral("Nº de Carpeta")};
    return d;
}

QString CampoPorDefecto() { return QStringLiteral("Pinq.Nombre"); }

QString CampoBusquedaDelUsuario(int idUsuario, bool configurar)
{
    if (!configurar) return CampoPorDefecto();
    TConsulta q(QStringLiteral("SELECT campoDeBusqueda FROM ConfiguracionBuscadorEntidad "
                               "WHERE idUsuario = :u AND idEntidad = :e ORDER BY idConfiguracion"));
    q.Bind(QStringLiteral("u"), idUsuario).Bind(QStringLiteral("e"), EntidadListado).Exec();
    if (!q.Next()) return CampoPorDefecto();
    // The stored text becomes part of the SQL: only one of the list's own
    // expressions is taken, written as stored or as the list runs it.
    const QString campo = ExpresionDeBusqueda(q.Valor(0).toString().trimmed());
    return CamposBusqueda().contains(campo) ? campo : CampoPorDefecto();
}

QList<QPair<int, int>> MovimientosDeColumnas(int idUsuario, bool configurar, int cantidadColumnas)
{
    QList<QPair<int, int>> movimientos;
    if (!configurar) return movimientos;
    TConsulta q(QStringLiteral("SELECT columna, posicion FROM ConfiguracionColumnasEntidad "
                               "WHERE idUsuario = :u AND idEntidad = :e ORDER BY idConfiguracion"));
    q.Bind(QStringLiteral("u"), idUsuario).Bind(QStringLiteral("e"), EntidadListado).Exec();
    const auto enRango = [cantidadColumnas](const QVariant &v) { return !v.isNull() && v.toInt() >= 0 && v.toInt() < cantidadColumnas; };
    while (q.Next())
        if (enRango(q.Valor(0)) && enRango(q.Valor(1))) movimientos.append({q.Valor(0).toInt(), q.Valor(1).toInt()});
    return movimientos;
}

bool TieneAlgunPago(int idAlquiler)
{
    TConsulta q(QStringLiteral("SELECT 1 FROM PagosAlquilerEnc WHERE idAlquiler = :a"));
    q.Bind(QStringLiteral("a"), idAlquiler).Exec();
    return q.Next();
}

namespace {
struct TDatosAlquiler {
    int idInmueble = 0;
    bool activo = true;
};

TDatosAlquiler LeerAlquiler(int idAlquiler)
{
    TConsulta q(QStringLiteral("SELECT idInmueble, activo FROM Alquileres WHERE idAlquiler = :a AND idEmpresa = :e"));
    q.Bind(QStringLiteral("a"), idAlquiler).Bind(QStringLiteral("e"), UsuarioActual.idEmpresa).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No existe el alquiler %1.").arg(idAlquiler));
    return {q.Valor(0).toInt(), Activo(q.Valor(1))};
}

void Borrar(const QString &sql, int idAlquiler)
{
    TConsulta(sql).Bind(QStringLiteral("a"), idAlquiler).Exec();
}

// The reservations are created by a later schema step; until it is there
// no reservation can point at a contract.
bool HayReservas()
{
    for (const QString &t : TDM::Conexion().tables())
        if (t.compare(QLatin1String("ReservasDeAlquiler"), Qt::CaseInsensitive) == 0) return true;
    return false;
}
}

void EliminarAlquiler(int idAlquiler)
{
    if (TieneAlgunPago(idAlquiler)) throw EZupel(MsgConPagos);
    TTransaccion t;
    const TDatosAlquiler a = LeerAlquiler(idAlquiler);
    // A finished contract's property may already be rented, reserved or sold
    // again: only the contract that holds it gives it back.
    if (a.activo) GuardarEstadoInmueble(a.idInmueble, Sesion::EstadosInmueble.Disponible);
    for (const char *tabla : {"ConceptosProgramadosInquilinos", "ConceptosProgramadosPropietarios", "titularidadDeServicios",
                              "GastosNuevoAlquiler", "GarantiasDeAlquiler", "BonificacionesDeAlquiler",
                              "HistorialRenegociaciones", "AlarmasDeAlquiler", "AlarmasDeLiquidacion", "AjustesDeAlquiler"})
        Borrar(QStringLiteral("DELETE FROM %1 WHERE idAlquiler = :a").arg(QLatin1String(tabla)), idAlquiler);
    Borrar(QStringLiteral("DELETE FROM RescisionesAlquilerDet WHERE idRescision IN "
                          "(SELECT idRescision FROM RescisionesAlquilerEnc WHERE idAlquiler = :a)"),
           idAlquiler);
    Borrar(QStringLiteral("DELETE FROM RescisionesAlquilerEnc WHERE idAlquiler = :a"), idAlquiler);
    if (HayReservas()) Borrar(QStringLiteral("UPDATE ReservasDeAlquiler SET idAlquiler = NULL WHERE idAlquiler = :a"), idAlquiler);
    Borrar(QStringLiteral("DELETE FROM Alquileres WHERE idAlquiler = :a"), idAlquiler);
    t.Confirmar();
}

void ArchivarAlquiler(int idAlquiler)
{
    if (EsAlquilerActivo(idAlquiler)) throw EZupel(MsgArchivarActivo);
    TConsulta q(QStringLiteral("UPDATE Alquileres SET archivado = 1 WHERE idAlquiler = :a AND idEmpresa = :e"));
    q.Bind(QStringLiteral("a"), idAlquiler).Bind(QStringLiteral("e"), UsuarioActual.idEmpresa).Exec();
}

void CancelarAlquiler(int idAlquiler, const QDate &fecha, const QString &motivo)
{
    CancelarContrato::Cancelar(idAlquiler, fecha, motivo.left(CancelarContrato::LargoMaximoMotivo));
}

QString SQLAlquileresDeInquilino()
{
    return QStringLiteral(
        "SELECT A.idAlquiler, '( ' || COALESCE(I.codigo, '') || ') ' || COALESCE(TI.Nombre, '') || ' En ' || "
        "COALESCE(I.direccion, '') AS Inmueble, PProp.Nombre AS Propietario "
        "FROM Alquileres A "
        "JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
        "LEFT JOIN TiposDeInmuebles TI ON TI.idTipo = I.idTipoInmueble "
        "LEFT JOIN Personas PProp ON PProp.idPersona = I.idPropietario "
        "WHERE __FILTRO_DE_BUSQUEDA__ AND A.idInquilino = :idInquilino AND A.activo = 1 AND A.idEmpresa = :idEmpresa");
}
}
