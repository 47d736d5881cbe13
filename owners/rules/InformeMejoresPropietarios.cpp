#include "owners/rules/InformeMejoresPropietarios.h"
#include "db/DineroSql.h"
#include "session/Globales.h"

namespace InformeMejoresPropietarios {
namespace {
// The owner and contract of a tenant payment PA, the company's only.
const QString DelPropietario = QStringLiteral(
    "JOIN Alquileres A ON A.idAlquiler = PA.idAlquiler JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
    "JOIN Personas P ON P.idPersona = I.idPropietario "
    "WHERE __FILTRO_DE_BUSQUEDA__ AND A.idEmpresa = :idEmpresa "
    "AND (:consideraFechas = 0 OR (PA.fecha >= :FechaDesde AND PA.fecha <= :FechaHasta))");
}

QString SQLInforme()
{
    const QString porc = DineroSql::EscaladoONulo(QStringLiteral("PA.porcComisionInmo"));
    const QString cobro = DineroSql::PorcentajeEnUnidades(DineroSql::EscaladoONulo(QStringLiteral("PA.montoAlquilerCobrado")), porc);
    // A null amount or interest leaves the difference null: the row is 0.
    const QString aCuenta = QStringLiteral("COALESCE(%1, 0)")
                                .arg(DineroSql::PorcentajeEnUnidades(QStringLiteral("%1 - %2").arg(DineroSql::Escalado(QStringLiteral("C.aCuenta")),
                                                                                                 DineroSql::Escalado(QStringLiteral("C.moraAlaFecha"))),
                                                                    porc));
    return QStringLiteral(
               "SELECT X.idPropietario, MAX(X.Propietario) AS Propietario, COUNT(*) AS cantidad, SUM(X.valor) AS total FROM ("
               "SELECT I.idPropietario AS idPropietario, P.Nombre AS Propietario, %1 AS valor FROM PagosAlquilerEnc PA %3 "
               "UNION ALL SELECT I.idPropietario, P.Nombre, %2 FROM PagosACuentaDePagoAlquiler C "
               "JOIN PagosAlquilerEnc PA ON PA.idPago = C.idPagoAlquiler %3"
               ") X GROUP BY X.idPropietario ORDER BY total DESC, Propietario, X.idPropietario")
        .arg(cobro, aCuenta, DelPropietario);
}

QVariantMap Parametros(bool consideraFechas, const QDate &desde, const QDate &hasta)
{
    return {{QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa},
            {QStringLiteral("consideraFechas"), consideraFechas ? 1 : 0},
            {QStringLiteral("FechaDesde"), desde},
            {QStringLiteral("FechaHasta"), hasta}};
}

QStringList CamposBusqueda() { return {QStringLiteral("P.Nombre")}; }
QStringList DescripcionesBusqueda() { return {QStringLiteral("Propietario")}; }
}
