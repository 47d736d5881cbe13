/*
 * Builds the rows of the temporary-rental list and decides what a row says and permits. Listar
 * runs the SQLListado query over a window of entry dates and hands CalcularFila to the model,
 * which turns the price, dates and sums read into nights, total, balance and state text. The
 * arithmetic is left to AlquilerTemporalABM, so the list keeps no formula of its own. TextoEstado
 * and Acciones work from their arguments and the state numbers, without reading the database.
 */
#include "contracts/rules/AlquileresTemporales.h"
#include "contracts/rules/AlquilerTemporalABM.h"
#include "base/Currency.h"
#include "base/Funciones.h"
#include "db/DM.h"
#include "db/PlantillaSQL.h"
#include "session/Globales.h"

AlquileresTemporales::TFiltro AlquileresTemporales::FiltroPorDefecto(const QDate &hoy)
{
    // addMonths clamps to the month's end: on 30/04/2025 the window opens on 28/02/2025 and closes
    // on 30/12/2025.
    return {hoy.addMonths(-2), hoy.addMonths(8), true};
}

QString AlquileresTemporales::SQLListado()
{
    // Services and payments are summed per rental before they are joined. Joined directly, a
    // rental with two services and three payments would give six rows, its services counted three
    // times and its payments twice. A rental without either reads 0 through COALESCE.
    return QStringLiteral(
               "SELECT A.idAlquiler, A.idEstado, A.fechaUltimoEstado, A.fechaInicio, A.fechaFin, A.precioDia, "
               "I.codigo, TI.Nombre AS tipoInmueble, I.direccion, Pinq.Nombre AS cliente, M.Nombre AS moneda, "
               "PProp.Nombre AS propietario, COALESCE(E.servicios, 0) AS servicios, COALESCE(D.pagado, 0) AS pagado, "
               // Filled per row in C++: the grid has a column for each.
               "A.idEstado AS icono, CAST(NULL AS INTEGER) AS cantDias, CAST(NULL AS NUMERIC(19,4)) AS total, "
               "CAST(NULL AS NUMERIC(19,4)) AS saldo, CAST(NULL AS VARCHAR(30)) AS textoEstado "
               "FROM AlquilerTemporalEnc A "
               "JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
               "LEFT JOIN TiposDeInmuebles TI ON TI.idTipo = I.idTipoInmueble "
               "LEFT JOIN Personas Pinq ON Pinq.idPersona = A.idInquilino "
               "LEFT JOIN Personas PProp ON PProp.idPersona = I.idPropietario "
               "LEFT JOIN Monedas M ON M.idMoneda = A.idMoneda "
               "LEFT JOIN (SELECT idAlquilerTmp, SUM(monto) AS servicios FROM AlquilerTemporalExtras GROUP BY idAlquilerTmp) E "
               "ON E.idAlquilerTmp = A.idAlquiler "
               "LEFT JOIN (SELECT idAlquilerTmp, SUM(monto) AS pagado FROM AlquilerTemporalDet GROUP BY idAlquilerTmp) D "
               "ON D.idAlquilerTmp = A.idAlquiler "
               "WHERE A.idEmpresa = :idEmpresa AND A.fechaInicio BETWEEN :FechaDesde AND :FechaHasta "
               "AND (:soloActivas = 0 OR A.idEstado IN (1, 2)) AND ") +
           TPlantillaSQL::Marcador + QStringLiteral(" ORDER BY A.fechaInicio, A.idAlquiler");
}

void AlquileresTemporales::CalcularFila(QVariantMap &fila)
{
    // Map keys are case-sensitive and the row's are in lower case, so names are lowered to read,
    // and the writes below use lower-case keys; a mixed-case one would add a second entry and
    // leave the column null.
    const auto v = [&fila](const char *c) { return fila.value(QString::fromLatin1(c).toLower()); };
    const auto f = AlquilerTemporalABM::Figuras(Currency::FromVariant(v("precioDia")), Currency(),
                                                AlquilerTemporalABM::Noches(ComoFecha(v("fechaInicio")), ComoFecha(v("fechaFin"))),
                                                Currency::FromVariant(v("servicios")), Currency::FromVariant(v("pagado")));
    fila[QStringLiteral("cantdias")] = f.noches;
    fila[QStringLiteral("subtotal")] = f.subTotal.ToVariant();
    fila[QStringLiteral("total")] = f.total.ToVariant();
    fila[QStringLiteral("saldo")] = f.saldo.ToVariant();
    // A null state becomes 0, which TextoEstado answers with "No Definido".
    fila[QStringLiteral("textoestado")] = TextoEstado(NVL(v("idEstado"), 0).toInt(), ComoFecha(v("fechaUltimoEstado")));
}

std::unique_ptr<TFilasEnCache> AlquileresTemporales::Listar(const TFiltro &f)
{
    auto m = std::make_unique<TFilasEnCache>();
    // Set before Cargar, because the calculation is applied as the rows load.
    m->SetCalculoAlCargar(CalcularFila);
    QString sql = SQLListado();
    // The marker follows an AND in the query, so a condition has to take its place before the text
    // can run.
    sql.replace(TPlantillaSQL::Marcador, TPlantillaSQL::SinFiltro);
    m->Cargar(TDM::Conexion(), sql,
              {{QStringLiteral("idEmpresa"), Sesion::UsuarioActual.idEmpresa},
               {QStringLiteral("FechaDesde"), f.desde},
               {QStringLiteral("FechaHasta"), f.hasta},
               {QStringLiteral("soloActivas"), f.soloActivas ? 1 : 0}});
    return m;
}

QString AlquileresTemporales::TextoEstado(int idEstado, const QDate &fecha)
{
    static const char *const textos[] = {"Reservado el ", "Ocupado el ", "Finalizado el ", "Cancelado el "};
    // The range check comes before the array is indexed with idEstado - 1. State 2 on 05/03/2025
    // reads "Ocupado el 05/03/25".
    if (idEstado < 1 || idEstado > 4) return QStringLiteral("No Definido");
    return QString::fromLatin1(textos[idEstado - 1]) + fecha.toString(QStringLiteral("dd/MM/yy"));
}

AlquileresTemporales::TAcciones AlquileresTemporales::Acciones(bool hayFilas, int idEstado)
{
    TAcciones a;
    a.eliminar = hayFilas;
    // With no rows idEstado means nothing, so the answer leaves before looking at it and only
    // `nuevo` stays on.
    if (!hayFilas) return a;
    const auto &e = Sesion::EstadosAlquilerTemporal;
    const bool activa = idEstado == e.Reservado || idEstado == e.Ocupado;
    // A reserved stay can be occupied but not finished, an occupied one the reverse; in other
    // states only deleting and adding remain.
    a.modificar = a.cancelar = a.agregarServicio = a.asentarPagos = activa;
    a.ocupar = idEstado == e.Reservado;
    a.finalizar = idEstado == e.Ocupado;
    return a;
}
