#include "owners/rules/InformeMejoresPropietarios.h"
#include "db/DineroSql.h"
#include "session/Globales.h"

namespace InformeMejoresPropietarios {
namespace {
// The tenant payments PA that count: with the range, those dated within it.
const QString EnRango = QStringLiteral("(:consideraFechas = 0 OR (PA.fecha >= :FechaDesde AND PA.fecha <= :FechaHasta))");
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
    // Summed per contract first (a few rows per contract), then per owner of
    // the company's contracts; the owner's name joins the few grouped rows,
    // and as it belongs to the owner, searching it there narrows exactly the
    // rows a search before grouping would. The totals of every listed row
    // come with each row, so the strip needs no second run.
    return QStringLiteral(
               "SELECT P.idPersona AS idPropietario, P.Nombre AS Propietario, G.cantidad AS cantidad, G.total AS total, "
               "SUM(G.total) OVER () AS totalGeneral, COUNT(*) OVER () AS cantidadGeneral FROM ("
               "SELECT I.idPropietario AS idPropietario, SUM(X.cantidad) AS cantidad, SUM(X.total) AS total FROM ("
               "SELECT PA.idAlquiler AS idAlquiler, COUNT(*) AS cantidad, SUM(%1) AS total FROM PagosAlquilerEnc PA WHERE %3 "
               "GROUP BY PA.idAlquiler "
               "UNION ALL SELECT PA.idAlquiler, COUNT(*), SUM(%2) FROM PagosACuentaDePagoAlquiler C "
               "JOIN PagosAlquilerEnc PA ON PA.idPago = C.idPagoAlquiler WHERE %3 GROUP BY PA.idAlquiler"
               ") X JOIN Alquileres A ON A.idAlquiler = X.idAlquiler JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
               "WHERE A.idEmpresa = :idEmpresa GROUP BY I.idPropietario"
               ") G JOIN Personas P ON P.idPersona = G.idPropietario WHERE __FILTRO_DE_BUSQUEDA__ "
               "ORDER BY total DESC, Propietario, idPropietario")
        .arg(cobro, aCuenta, EnRango);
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
