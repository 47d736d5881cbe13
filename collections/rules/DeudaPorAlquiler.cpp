#include "collections/rules/DeudaPorAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/Flujo.h"
#include "db/DM.h"
#include "db/HiloLector.h"
#include "db/Lectores.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include <QHash>
#include <algorithm>
#include <future>

namespace DeudaPorAlquiler {
namespace {
// The list's query with the filter bound; the collecting entity is not a
// criterion of this report. The list's balance and next due date are not
// shown here: they are read (every contract's payments grouped) only when
// the filter asks for contracts in debt.
TPlantillaSQL Contratos(const Alquileres::TFiltrosAlquileres &filtroDado, const QDate &hoy)
{
    Alquileres::TFiltrosAlquileres filtro = filtroDado;
    filtro.idRecaudadora = Alquileres::TodasLasRecaudadoras;
    TPlantillaSQL p;
    p.SetSQL(Alquileres::SQLInforme(filtro.vencidos, Alquileres::TFormaSaldos::Agrupados));
    Alquileres::AplicarFiltro(p, filtro, UsuarioActual.idEmpresa, hoy);
    return p;
}

QString Fecha(const QVariant &v) { return FechaCorta(ComoFecha(v)); }

// The contracts by the list's plain criteria only, a superset of the list's
// rows: the list's own query, with its balance joins, would run once per load.
QString Criterio(const Alquileres::TFiltrosAlquileres &filtro, QVariantMap &parametros)
{
    QString ids = QStringLiteral("SELECT A.idAlquiler FROM Alquileres A WHERE A.idEmpresa = :idEmpresa");
    parametros.insert(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    if (filtro.vigentes) ids += QStringLiteral(" AND COALESCE(A.activo, 1) = 1");
    if (filtro.idInquilino != -1) {
        ids += QStringLiteral(" AND A.idInquilino = :idInquilino");
        parametros.insert(QStringLiteral("idInquilino"), filtro.idInquilino);
    }
    if (filtro.idPropietario != -1) {
        ids += QStringLiteral(" AND A.idInmueble IN (SELECT I.idInmueble FROM Inmuebles I WHERE I.idPropietario = :idPropietario)");
        parametros.insert(QStringLiteral("idPropietario"), filtro.idPropietario);
    }
    return ids;
}

// The report's rows: the contracts as the list shows them, read on `db`
// (a connection of this thread) for the work of connection `por` (where a
// benchmark's replay runs the statement). Raises EZupel.
std::vector<TFila> LeerFilas(const TPlantillaSQL &p, const QSqlDatabase &db, const QString &por)
{
    const QString sql = QStringLiteral(
        "SELECT L.idAlquiler, L.idInquilino, L.idPropietario, L.fecha, L.sinLimite, L.VencimientoContrato, "
        "L.fechaRescicion, L.DescripcionInterna, L.Inquilino, L.Propietario FROM (%1) L "
        // Where nulls go is said: each engine has its own default, and the
        // list puts a contract without a start date last.
        "ORDER BY L.fecha DESC NULLS LAST, L.idAlquiler DESC").arg(p.TextoFiltrado());
    TFlujo q(db, sql);
    q.Enlazar(p).AnotarComo(por).Exec();
    std::vector<TFila> filas;
    while (q.Next()) {
        TFila f;
        f.idAlquiler = ComoEntero(q.Valor(0));
        f.idInquilino = ComoEntero(q.Valor(1));
        f.idPropietario = ComoEntero(q.Valor(2));
        f.fechaInicio = ComoFecha(q.Valor(3));
        if (!q.Valor(6).isNull()) f.fechaFin = Fecha(q.Valor(6));
        else if (ComoBool(NVL(q.Valor(4), false))) f.fechaFin = QStringLiteral("Sin Limite");
        else f.fechaFin = Fecha(q.Valor(5));
        f.inmueble = ComoTexto(q.Valor(7));
        f.inquilino = ComoTexto(q.Valor(8));
        f.propietario = ComoTexto(q.Valor(9));
        filas.push_back(std::move(f));
    }
    return filas;
}

// The same rows read in a list's thread: `conectada` false when its
// connection could not be opened, `error` what went wrong reading.
struct TFilasLeidas {
    std::vector<TFila> filas;
    bool conectada = false;
    QString error;
};

TFilasLeidas LeerFilasEnElHilo(const TPlantillaSQL &p, const QSqlDatabase &db, const QString &por, const QString &errorAlConectar)
{
    TFilasLeidas r;
    r.conectada = errorAlConectar.isEmpty();
    if (!r.conectada) return r;
    try {
        r.filas = LeerFilas(p, db, por);
    } catch (const EZupel &e) {
        r.error = e.Mensaje();
    }
    return r;
}

// The debts of every contract the filter may list (a superset of its rows).
TDatosDeudas CargarDeudas(const Alquileres::TFiltrosAlquileres &filtro)
{
    QVariantMap parametros;
    const QString ids = Criterio(filtro, parametros);
    return DeudaAlquiler::CargarDatosDeuda(ids, parametros, {}, DeudaAlquiler::TContrato::ParaLaRegla);
}
}

std::vector<TTramo> Tramos(const Alquileres::TFiltrosAlquileres &filtro, QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    QVariantMap parametros;
    const QString criterio = QStringLiteral("%1 BETWEEN :tramoDesde AND :tramoHasta AND %1 IN (") + Criterio(filtro, parametros) +
                             QStringLiteral(" AND A.idAlquiler BETWEEN :tramoDesde AND :tramoHasta)");
    std::vector<TTramo> r;
    for (qsizetype i = 0; i < ids.size(); i += ContratosPorTramo) {
        TTramo t{ids.mid(i, ContratosPorTramo), criterio, parametros};
        t.parametros.insert(QStringLiteral("tramoDesde"), t.ids.first());
        t.parametros.insert(QStringLiteral("tramoHasta"), t.ids.last());
        r.push_back(std::move(t));
    }
    return r;
}

Alquileres::TFiltrosAlquileres FiltroInicial()
{
    Alquileres::TFiltrosAlquileres f;
    f.vigentes = true;
    return f;
}

Currency DeudaTotal(const TDatosDeuda &datos, const QDate &hoy) { return DeudaAlquiler::DeudaTotal(datos, hoy); }

Currency MontoAlquilerActual(const TDatosDeuda &datos)
{
    const TAlquiler &a = datos.alquiler;
    int n = datos.proximoNroPago;
    if (a.duracionContrato != 0 && a.duracionContrato < n) n = a.duracionContrato;
    return a.GetMontoAlquilerDelMes(n);
}

std::vector<TFila> Calcular(const Alquileres::TFiltrosAlquileres &filtro, const TOpciones &opciones, const QDate &hoy,
                            const TDeudaPropietario &deudaPropietario)
{
    TDeudasPropietarios porContrato;
    if (deudaPropietario)
        porContrato = [&](const TTramo &t) {
            QHash<int, Currency> r;
            for (const int id : t.ids)
                if (const std::optional<Currency> d = deudaPropietario(id)) r.insert(id, *d);
            return std::optional<QHash<int, Currency>>(std::move(r));
        };
    return Calcular(filtro, opciones, hoy, porContrato, {});
}

std::vector<TFila> Calcular(const Alquileres::TFiltrosAlquileres &filtro, const TOpciones &opciones, const QDate &hoy,
                            const TDeudasPropietarios &deudasPropietarios, const TAvance &avance)
{
    const TPlantillaSQL p = Contratos(filtro, hoy);
    std::vector<TFila> filas;
    std::optional<TDatosDeudas> datos;
    QSqlDatabase db = TDM::Conexion();
    if (opciones.inquilinos && !TTransaccion::HayAbierta(db) && Lectores::Clonable(db)) {
        // The debts' load does not need the list's rows: the list is read
        // at the same time, in a reading thread, on its own connection (kept
        // open for the next report).
        const std::shared_ptr<THiloLector> hilo = Lectores::TomarHilo(db);
        auto promesa = std::make_shared<std::promise<TFilasLeidas>>();
        std::future<TFilasLeidas> enElHilo = promesa->get_future();
        const quint64 tarea = hilo->Encargar(db, [promesa, p, por = db.connectionName()](QSqlDatabase &c, const QString &error,
                                                                                         const std::atomic<bool> &parar) {
            // Stopped (the load failed and the report is given up): nothing to read.
            promesa->set_value(parar ? TFilasLeidas{} : LeerFilasEnElHilo(p, c, por, error));
        });
        try {
            datos = CargarDeudas(filtro);
        } catch (const EZupel &) {
            hilo->Detener(tarea);
            throw;
        }
        TFilasLeidas leidas = enElHilo.get();
        if (!leidas.error.isEmpty()) throw EZupel(leidas.error);
        // A connection that could not be opened leaves the list to this one.
        filas = leidas.conectada ? std::move(leidas.filas) : LeerFilas(p, db, db.connectionName());
    } else {
        filas = LeerFilas(p, db, db.connectionName());
        if (opciones.inquilinos && !filas.empty()) datos = CargarDeudas(filtro);
    }
    if (datos) {
        for (TFila &f : filas) {
            const TDatosDeuda *d = datos->Buscar(f.idAlquiler);
            if (!d) continue;
            f.deudaInquilino = DeudaTotal(*d, hoy);
            f.montoAlquiler = MontoAlquilerActual(*d);
        }
    }
    if (opciones.propietarios && deudasPropietarios) {
        QList<int> ids;
        ids.reserve(qsizetype(filas.size()));
        for (const TFila &f : filas) ids << f.idAlquiler;
        QHash<int, Currency> deudas;
        deudas.reserve(ids.size());
        int hechos = 0;
        for (const TTramo &t : Tramos(filtro, ids)) {
            if (const std::optional<QHash<int, Currency>> d = deudasPropietarios(t))
                for (const int id : t.ids) deudas.insert(id, d->value(id));
            hechos += int(t.ids.size());
            if (avance) avance(hechos, int(ids.size()));
        }
        for (TFila &f : filas) f.deudaPropietario = deudas.value(f.idAlquiler);
    }
    return filas;
}

TTotales Totales(const std::vector<TFila> &filas)
{
    TTotales t;
    for (const TFila &f : filas) {
        t.inquilinos += f.deudaInquilino;
        t.propietarios += f.deudaPropietario;
    }
    return t;
}
}
