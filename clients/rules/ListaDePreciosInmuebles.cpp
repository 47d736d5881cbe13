#include "clients/rules/ListaDePreciosInmuebles.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// The active contract of each property (the lowest id, as everywhere), the
// step of that contract that covers its next instalment (the oldest step
// when two overlap, as the contract reads them) and the last adjustment of
// each property's standing sales: each computed once for the whole list.
// Both are grouped by a column of a table and filtered on plain columns, so
// the server estimates their rows from its statistics: grouped by a column
// of a grouped subquery, or filtered through COALESCE, it guesses a few
// hundred rows and joins them to every property row by row, which grows
// with the square of the agency's size.
const QString SQLLista = QStringLiteral(
    "SELECT I.idInmueble, I.codigo, TI.Nombre AS TipoInmueble, E.descripcion AS Estado, I.idEstado, M.Nombre AS moneda, "
    "O.operacion, OI.idOperacion, "
    "CASE WHEN I.piso IS NULL OR LTRIM(I.piso) = '' THEN I.direccion ELSE I.direccion || ' - Nro:' || "
    "  COALESCE(I.numero, '') || ' Piso:' || SUBSTR(I.piso, 1, 2) || ' Dto:' || SUBSTR(COALESCE(I.dpto, ''), 1, 3) "
    "  END AS Direccion, "
    "OI.precio AS PrecioOriginal, "
    "CASE WHEN OI.idOperacion = 1 THEN OI.precio + COALESCE(AJ.monto, 0) "
    "     WHEN OI.idOperacion IN (2, 9) THEN COALESCE(AV.saldoGenerado, OI.precio) ELSE OI.precio END AS PrecioActual, "
    "OI.precio, AJ.monto AS montoAjusteAlquiler, AV.saldoGenerado AS saldoAjusteVenta "
    "FROM Inmuebles I "
    "INNER JOIN TiposDeInmuebles TI ON TI.idTipo = I.idTipoInmueble "
    "INNER JOIN Estados E ON E.idEstado = I.idEstado "
    "LEFT JOIN OperacionesDeInmueble OI ON OI.idInmueble = I.idInmueble "
    "LEFT JOIN Operaciones O ON O.idOperacion = OI.idOperacion "
    "LEFT JOIN Monedas M ON M.idMoneda = OI.idMoneda "
    "LEFT JOIN (SELECT A.idInmueble, MIN(AJX.idAjuste) AS idAjuste FROM Alquileres A "
    "           LEFT JOIN (SELECT idAlquiler, MAX(NroPago) AS nro FROM PagosAlquilerEnc GROUP BY idAlquiler) PX "
    "             ON PX.idAlquiler = A.idAlquiler "
    "           INNER JOIN AjustesDeAlquiler AJX ON AJX.idAlquiler = A.idAlquiler "
    "             AND COALESCE(PX.nro, 0) + 1 BETWEEN AJX.nroMesDesde AND AJX.nroMesHasta "
    "           WHERE A.activo = 1 AND NOT EXISTS (SELECT 1 FROM Alquileres A2 WHERE A2.idInmueble = A.idInmueble "
    "             AND A2.activo = 1 AND A2.idAlquiler < A.idAlquiler) "
    "           GROUP BY A.idInmueble) PA ON PA.idInmueble = I.idInmueble "
    "LEFT JOIN AjustesDeAlquiler AJ ON AJ.idAjuste = PA.idAjuste "
    "LEFT JOIN (SELECT V.idInmueble, MAX(APV.idAjuste) AS idAjuste FROM Ventas V "
    "           INNER JOIN AjustesPrecioVenta APV ON APV.idVenta = V.idVenta "
    "           WHERE V.cancelado = 0 OR V.cancelado IS NULL GROUP BY V.idInmueble) UV ON UV.idInmueble = I.idInmueble "
    "LEFT JOIN AjustesPrecioVenta AV ON AV.idAjuste = UV.idAjuste "
    "WHERE __FILTRO_DE_BUSQUEDA__ AND I.idEmpresa = :idEmpresa "
    "AND (:archivado = 1 OR I.archivado = 0 OR I.archivado IS NULL) "
    "AND (:idTipo = -1 OR I.idTipoInmueble = :idTipo) "
    "AND (:idPais = -1 OR I.idPais = :idPais) AND (:idProvincia = -1 OR I.idProvincia = :idProvincia) "
    "AND (:idLocalidad = -1 OR I.idLocalidad = :idLocalidad) AND (:idPropietario = -1 OR I.idPropietario = :idPropietario) "
    "AND (:idEstado = -1 OR I.idEstado = :idEstado) AND (:idMoneda = -1 OR OI.idMoneda = :idMoneda) "
    "AND (:soloWeb = 0 OR I.publicarEnWeb = 1) "
    "AND (:cantDormitorios = -1 OR I.cantDormitorios = :cantDormitorios) "
    "AND (:rangoDePrecios = 0 OR OI.precio BETWEEN :precioDesde AND :precioHasta) "
    "AND (:idOperacion = -1 OR EXISTS (SELECT 1 FROM OperacionesDeInmueble X WHERE X.idInmueble = I.idInmueble "
    "     AND (X.idOperacion = :idOperacion OR (:idOperacion = -2 AND X.idOperacion IN (2, 3, 9))))) "
    "AND (:idOperacion NOT IN (-2, 1, 2, 9) OR (:idOperacion = -2 AND OI.idOperacion IN (2, 3, 9)) "
    "     OR OI.idOperacion = :idOperacion) "
    "ORDER BY TI.Nombre, I.codigo, I.direccion, OI.idOperacion");

// Money to whole units, halves to the even neighbour.
qint64 UnidadesPar(Currency c)
{
    const qint64 r = c.Raw(), e = Currency::Escala;
    qint64 q = r / e, resto = r % e;
    if (resto < 0) { resto += e; --q; }
    if (resto * 2 > e || (resto * 2 == e && (q % 2 != 0))) ++q;
    return q;
}
}

void ListaDePreciosInmuebles::Preparar(TPlantillaSQL &plantilla, const TFiltrosInmuebles &c)
{
    plantilla.SetSQL(SQLLista);
    const QList<QPair<const char *, QVariant>> p = {
        {"idEmpresa", UsuarioActual.idEmpresa}, {"archivado", c.archivados ? 1 : 0}, {"idTipo", c.idTipoInmueble},
        {"idPais", c.idPais},                   {"idProvincia", c.idProvincia},      {"idLocalidad", c.idLocalidad},
        {"idPropietario", c.idPropietario},     {"idEstado", c.idEstado},            {"idMoneda", c.idMoneda},
        {"soloWeb", c.soloWeb ? 1 : 0},         {"cantDormitorios", c.cantDormitorios},
        {"rangoDePrecios", c.rangoDePrecios ? 1 : 0}, {"precioDesde", c.precioDesde.ToVariant()},
        {"precioHasta", c.precioHasta.ToVariant()},   {"idOperacion", c.idOperacion}};
    for (const auto &x : p) plantilla.SetParametro(QLatin1String(x.first), x.second);
}

TFiltrosInmuebles ListaDePreciosInmuebles::CriteriosIniciales()
{
    TFiltrosInmuebles c;
    c.idEstado = -1;
    c.idBarrio = -1;
    return c;
}

void TAjustesPreciosInmuebles::Cargar(const TFiltrosInmuebles &criterios)
{
    TFiltrosInmuebles c = criterios;
    c.idEstado = 1; // only available properties are ever adjusted
    TPlantillaSQL p;
    ListaDePreciosInmuebles::Preparar(p, c);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("DBZupel")));
    q.setForwardOnly(true);
    p.Preparar(q, p.TextoFiltrado());
    if (!q.exec()) throw EZupel(QStringLiteral("Error de base de datos: %1").arg(q.lastError().text()));
    // Columns by position, found once: a look-up by name on every row costs
    // more than the query itself on the server engine.
    const QSqlRecord r = q.record();
    const auto col = [&r](const char *nombre) { return r.indexOf(QLatin1String(nombre)); };
    const int cInmueble = col("idInmueble"), cOperacion = col("idOperacion"), cCodigo = col("codigo"), cTipo = col("TipoInmueble"),
              cEstado = col("Estado"), cDireccion = col("Direccion"), cNombreOp = col("operacion"), cMoneda = col("moneda"),
              cPrecio = col("PrecioOriginal"), cAjusteAlq = col("montoAjusteAlquiler"), cSaldoVenta = col("saldoAjusteVenta");
    QList<TFila> filas;
    while (q.next()) {
        TFila f;
        f.idInmueble = q.value(cInmueble).toInt();
        f.idOperacion = q.value(cOperacion).toInt();
        f.codigo = q.value(cCodigo).toString();
        f.TipoInmueble = q.value(cTipo).toString();
        f.Estado = q.value(cEstado).toString();
        f.Direccion = q.value(cDireccion).toString();
        f.operacion = q.value(cNombreOp).toString();
        f.moneda = q.value(cMoneda).toString();
        const QVariant precio = q.value(cPrecio);
        f.conPrecio = !precio.isNull();
        f.precio = Currency::FromVariant(precio);
        // The current price again in money arithmetic, from its parts.
        if (f.idOperacion == 1) f.PrecioActual = f.precio + Currency::FromVariant(q.value(cAjusteAlq));
        else if (f.idOperacion == 2 || f.idOperacion == 9) f.PrecioActual = Currency::FromVariant(q.value(cSaldoVenta), f.precio);
        else f.PrecioActual = f.precio;
        f.PrecioFinal = f.PrecioActual;
        filas.append(f);
    }
    m_filas = filas;
}

void TAjustesPreciosInmuebles::Aplicar(Currency porcentaje, bool sobrePrecioFinal)
{
    for (TFila &f : m_filas) {
        if (!f.conPrecio) continue;
        const Currency delta = Currency::Porcentaje(sobrePrecioFinal ? f.PrecioFinal : f.PrecioActual, porcentaje);
        f.Ajuste = UnidadesPar(Currency::FromInt(f.Ajuste) + delta);
        f.PrecioFinal += delta;
        f.precio = f.PrecioFinal;
        f.modificada = true;
    }
}

void TAjustesPreciosInmuebles::Reset()
{
    for (TFila &f : m_filas) {
        if (!f.conPrecio) continue;
        f.Ajuste = 0;
        f.PrecioFinal = f.PrecioActual;
        f.precio = f.PrecioFinal;
        f.modificada = true;
    }
}

int ListaDePreciosInmuebles::FilasPorSentencia(TDriverBD driver) { return Dialecto::FilasPorLote(driver, 3); }

QString ListaDePreciosInmuebles::SQLPrecios(TDriverBD driver, int filas)
{
    return QStringLiteral("UPDATE OperacionesDeInmueble SET precio = V.column3 FROM %1 "
                          "WHERE OperacionesDeInmueble.idInmueble = V.column1 AND OperacionesDeInmueble.idOperacion = V.column2")
        .arg(Dialecto::FilasEnLote(driver, {QStringLiteral("INTEGER"), QStringLiteral("INTEGER"), QStringLiteral("NUMERIC(19,4)")},
                                   filas));
}

namespace {
using TFila = TAjustesPreciosInmuebles::TFila;

QString Faltante(const TFila &f)
{
    return QStringLiteral("El inmueble de código %1 ya no ofrece la operación %2.").arg(f.codigo, f.operacion);
}

// A batch that wrote fewer rows than it had: one of its operations was
// removed meanwhile. Its rows that find no operation are asked for in one
// statement (on the server a batch holds every row) and the first of them
// in the list's order is named. Had they all come back since, the batch is
// written again row by row, each row checked.
void CompletarTanda(TDriverBD driver, const QList<const TFila *> &tanda)
{
    const QString claves = Dialecto::FilasEnLote(driver, {QStringLiteral("INTEGER"), QStringLiteral("INTEGER")}, int(tanda.size()));
    TConsulta faltan(QStringLiteral("SELECT V.column1, V.column2 FROM %1 WHERE NOT EXISTS (SELECT 1 FROM OperacionesDeInmueble O "
                                    "WHERE O.idInmueble = V.column1 AND O.idOperacion = V.column2)").arg(claves));
    Dialecto::LigarLote(faltan.Query(), driver, ListaDePreciosInmuebles::ValoresPrecios(tanda).mid(0, 2));
    faltan.Exec();
    QSet<QPair<int, int>> sinOperacion;
    while (faltan.Next()) sinOperacion.insert({faltan.Valor(0).toInt(), faltan.Valor(1).toInt()});
    for (const TFila *f : tanda)
        if (sinOperacion.contains({f->idInmueble, f->idOperacion})) throw EZupel(Faltante(*f));
    TConsulta q(QStringLiteral("UPDATE OperacionesDeInmueble SET precio = :precio WHERE idInmueble = :idInmueble AND idOperacion = :idOperacion"));
    for (const TFila *f : tanda) {
        q.Bind(QStringLiteral("precio"), f->precio.ToVariant())
            .Bind(QStringLiteral("idInmueble"), f->idInmueble)
            .Bind(QStringLiteral("idOperacion"), f->idOperacion)
            .Exec();
        if (q.FilasAfectadas() != 1) throw EZupel(Faltante(*f));
    }
}

// One statement for the whole batch; a price whose operation was removed
// meanwhile would be lost silently, so the rows written must be all of them.
void EscribirTanda(TDriverBD driver, const QList<const TFila *> &tanda)
{
    // A whole batch's text on the embedded engine names a parameter per
    // value: it is written once.
    static const QString entera =
        ListaDePreciosInmuebles::SQLPrecios(TDriverBD::SQLite, ListaDePreciosInmuebles::FilasPorSentencia(TDriverBD::SQLite));
    const int n = int(tanda.size());
    const bool esEntera = driver == TDriverBD::SQLite && n == ListaDePreciosInmuebles::FilasPorSentencia(driver);
    TConsulta q(esEntera ? entera : ListaDePreciosInmuebles::SQLPrecios(driver, n));
    Dialecto::LigarLote(q.Query(), driver, ListaDePreciosInmuebles::ValoresPrecios(tanda));
    q.Exec();
    if (q.FilasAfectadas() != tanda.size()) CompletarTanda(driver, tanda);
}
}

void TAjustesPreciosInmuebles::Confirmar()
{
    TTransaccion t;
    const TDriverBD driver = Dialecto::DriverDe(TDM::Conexion());
    const int porSentencia = ListaDePreciosInmuebles::FilasPorSentencia(driver);
    QList<const TFila *> tanda;
    for (const TFila &f : m_filas) {
        if (!f.modificada) continue;
        tanda.append(&f);
        if (tanda.size() == porSentencia) {
            EscribirTanda(driver, tanda);
            tanda.clear();
        }
    }
    if (!tanda.isEmpty()) EscribirTanda(driver, tanda);
    t.Confirmar();
    for (TFila &f : m_filas) f.modificada = false;
}
