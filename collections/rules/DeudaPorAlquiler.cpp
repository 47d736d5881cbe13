#include "collections/rules/DeudaPorAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/PlantillaSQL.h"
#include "session/Globales.h"
#include <QHash>
#include <algorithm>

namespace DeudaPorAlquiler {
namespace {
// The list's query with the filter bound; the collecting entity is not a
// criterion of this report.
TPlantillaSQL Contratos(const Alquileres::TFiltrosAlquileres &filtroDado, const QDate &hoy)
{
    Alquileres::TFiltrosAlquileres filtro = filtroDado;
    filtro.idRecaudadora = Alquileres::TodasLasRecaudadoras;
    TPlantillaSQL p;
    p.SetSQL(Alquileres::SQLInforme());
    Alquileres::AplicarFiltro(p, filtro, UsuarioActual.idEmpresa, hoy);
    return p;
}

QVariantMap Parametros(const TPlantillaSQL &p, const QString &texto)
{
    QVariantMap r;
    for (const QString &n : TPlantillaSQL::NombresDeParametros(texto)) r.insert(n, p.Parametro(n));
    return r;
}

TConsulta &Enlazar(TConsulta &q, const QVariantMap &parametros)
{
    for (auto it = parametros.begin(); it != parametros.end(); ++it) q.Bind(it.key(), it.value());
    return q;
}

QString Fecha(const QVariant &v) { return ComoFecha(v).toString(QStringLiteral("dd/MM/yyyy")); }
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
        porContrato = [&](const QList<int> &ids) {
            QHash<int, Currency> r;
            for (const int id : ids)
                if (const std::optional<Currency> d = deudaPropietario(id)) r.insert(id, *d);
            return std::optional<QHash<int, Currency>>(std::move(r));
        };
    return Calcular(filtro, opciones, hoy, porContrato, {});
}

std::vector<TFila> Calcular(const Alquileres::TFiltrosAlquileres &filtro, const TOpciones &opciones, const QDate &hoy,
                            const TDeudasPropietarios &deudasPropietarios, const TAvance &avance)
{
    const TPlantillaSQL p = Contratos(filtro, hoy);
    const QString lista = p.TextoFiltrado();
    std::vector<TFila> filas;
    {
        const QString sql = QStringLiteral(
            "SELECT L.idAlquiler, L.idInquilino, L.idPropietario, L.fecha, L.sinLimite, L.VencimientoContrato, "
            "L.fechaRescicion, L.DescripcionInterna, L.Inquilino, L.Propietario FROM (%1) L "
            "ORDER BY L.fecha DESC, L.idAlquiler DESC").arg(lista);
        TConsulta q(sql);
        Enlazar(q, Parametros(p, sql)).Exec();
        while (q.Next()) {
            TFila f;
            f.idAlquiler = q.Valor(0).toInt();
            f.idInquilino = q.Valor(1).toInt();
            f.idPropietario = q.Valor(2).toInt();
            f.fechaInicio = ComoFecha(q.Valor(3));
            if (!q.Valor(6).isNull()) f.fechaFin = Fecha(q.Valor(6));
            else if (ComoBool(NVL(q.Valor(4), false))) f.fechaFin = QStringLiteral("Sin Limite");
            else f.fechaFin = Fecha(q.Valor(5));
            f.inmueble = ComoTexto(q.Valor(7));
            f.inquilino = ComoTexto(q.Valor(8));
            f.propietario = ComoTexto(q.Valor(9));
            filas.push_back(std::move(f));
        }
    }
    if (opciones.inquilinos && !filas.empty()) {
        // The loads take the contracts by the list's plain criteria only, a
        // superset of the rows above, which decide: the list's own query,
        // with its balance joins, would run once per load.
        QString ids = QStringLiteral("SELECT A.idAlquiler FROM Alquileres A WHERE A.idEmpresa = :idEmpresa");
        QVariantMap parametros{{QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa}};
        if (filtro.vigentes) ids += QStringLiteral(" AND COALESCE(A.activo, 1) = 1");
        if (filtro.idInquilino != -1) {
            ids += QStringLiteral(" AND A.idInquilino = :idInquilino");
            parametros.insert(QStringLiteral("idInquilino"), filtro.idInquilino);
        }
        if (filtro.idPropietario != -1) {
            ids += QStringLiteral(" AND A.idInmueble IN (SELECT I.idInmueble FROM Inmuebles I WHERE I.idPropietario = :idPropietario)");
            parametros.insert(QStringLiteral("idPropietario"), filtro.idPropietario);
        }
        const QHash<int, TDatosDeuda> datos = DeudaAlquiler::CargarDatosDeuda(ids, parametros);
        for (TFila &f : filas) {
            const auto it = datos.constFind(f.idAlquiler);
            if (it == datos.constEnd()) continue;
            f.deudaInquilino = DeudaTotal(*it, hoy);
            f.montoAlquiler = MontoAlquilerActual(*it);
        }
    }
    if (opciones.propietarios && deudasPropietarios) {
        const int total = int(filas.size());
        for (int desde = 0; desde < total; desde += ContratosPorTramo) {
            const int hasta = std::min(total, desde + ContratosPorTramo);
            QList<int> ids;
            ids.reserve(hasta - desde);
            for (int i = desde; i < hasta; ++i) ids << filas[size_t(i)].idAlquiler;
            if (const std::optional<QHash<int, Currency>> deudas = deudasPropietarios(ids))
                for (int i = desde; i < hasta; ++i) filas[size_t(i)].deudaPropietario = deudas->value(filas[size_t(i)].idAlquiler);
            if (avance) avance(hasta, total);
        }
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
