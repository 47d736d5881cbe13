#include "collections/rules/CuotasDelAlquiler.h"
#include "collections/rules/ComunPagoAlquiler.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "contracts/rules/Alquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/Dialecto.h"
#include "db/FuncionesBD.h"
#include <algorithm>

using namespace FuncionesCobranzas;
using ComunPagoAlquiler::VuelvaAAbrir;

TProximoPago TCuotasDelAlquiler::GetProximoPago() const { return ProximoPago(GetAlquiler().idAlquiler, Db()); }

TProximoPago TCuotasDelAlquiler::ProximoPago(int idAlquiler, const QSqlDatabase &db)
{
    // One statement, so the number and the month come from the same
    // committed payments: read apart, another user's payment between them
    // would give this instalment the month after its own.
    TConsulta q(db, QStringLiteral(
        "SELECT A.activo, A.fecha, "
        "(SELECT MAX(P.NroPago) FROM PagosAlquilerEnc P WHERE P.idAlquiler = A.idAlquiler), "
        "(SELECT MAX(P.NroPagoHasta) FROM PagosAlquilerEnc P WHERE P.idAlquiler = A.idAlquiler), "
        "U.NroMesPagado, U.AnioPagado, U.NroMesPagadoHasta, U.AnioPagadoHasta "
        "FROM Alquileres A LEFT JOIN PagosAlquilerEnc U ON U.idPago = "
        "(SELECT P.idPago FROM PagosAlquilerEnc P WHERE P.idAlquiler = A.idAlquiler AND P.NroPago IS NOT NULL "
        " ORDER BY P.NroPago DESC, P.idPago DESC LIMIT 1) "
        "WHERE A.idAlquiler = :id"));
    q.Bind(QStringLiteral("id"), idAlquiler).Exec();
    TProximoPago r;
    if (!q.Next()) throw EZupel(QStringLiteral("El alquiler ya no existe: otro usuario lo eliminó."));
    r.nroPago = std::max(q.Valor(2).toInt(), q.Valor(3).toInt()) + 1;
    const QDate inicio = ComoFecha(q.Valor(1));
    r.mes = inicio.month();
    r.anio = inicio.year();
    if (q.Valor(0).toInt() != 1 || q.Valor(4).isNull() || q.Valor(5).isNull()) return r;
    int mes = q.Valor(6).isNull() ? q.Valor(4).toInt() : q.Valor(6).toInt();
    int anio = q.Valor(7).isNull() ? q.Valor(5).toInt() : q.Valor(7).toInt();
    if (++mes > 12) {
        mes = 1;
        ++anio;
    }
    r.mes = mes;
    r.anio = anio;
    return r;
}

bool TCuotasDelAlquiler::EsMesGenerado(int mes, int anio) const
{
    return MesCubierto(GetAlquiler().idAlquiler, {0, 0, mes, anio, 0, 0}, 0, Db()) != 0;
}

namespace {
// The first of the payment's instalments or months (year * 12 + month) that
// a stored payment of the contract other than `propio` covers; 0 when none.
int PrimeroCubierto(const QSqlDatabase &db, const QString &desdeCol, const QString &hastaCol, int idAlquiler, int desde, int hasta,
                    int propio)
{
    TConsulta q(db, QStringLiteral("SELECT MIN(%1) FROM PagosAlquilerEnc WHERE idAlquiler = :a AND idPago <> :p "
                                   "AND %1 <= :hasta AND COALESCE(%2, %1) >= :desde").arg(desdeCol, hastaCol));
    q.Bind(QStringLiteral("a"), idAlquiler).Bind(QStringLiteral("p"), propio).Bind(QStringLiteral("hasta"), hasta)
        .Bind(QStringLiteral("desde"), desde);
    const QVariant v = q.Escalar();
    return v.isNull() || !v.isValid() ? 0 : std::max(desde, v.toInt());
}

const QString MesDePago = QStringLiteral("AnioPagado * 12 + NroMesPagado");
const QString UltimoMesDePago = QStringLiteral("AnioPagadoHasta * 12 + NroMesPagadoHasta");
}

int TCuotasDelAlquiler::MesCubierto(int idAlquiler, const TCuotasPago &c, int idPagoPropio, const QSqlDatabase &db)
{
    return PrimeroCubierto(db, MesDePago, UltimoMesDePago, idAlquiler, c.PrimerMes(), c.UltimoMes(), idPagoPropio);
}

void TCuotasDelAlquiler::ComprobarCuotasLibres(int idAlquiler, const TCuotasPago &c, int idPagoPropio,
                                               const std::optional<TProximoPago> &siguiente, const QSqlDatabase &db)
{
    BloquearAlquiler(idAlquiler, db);
    if (const int mes = MesCubierto(idAlquiler, c, idPagoPropio, db))
        throw EZupel(QStringLiteral("Otro usuario ya registró el pago de %1 de %2 de este alquiler.")
                         .arg(MesEnLetras((mes - 1) % 12 + 1)).arg((mes - 1) / 12) + VuelvaAAbrir);
    if (const int cuota = PrimeroCubierto(db, QStringLiteral("NroPago"), QStringLiteral("NroPagoHasta"), idAlquiler, c.nroPago,
                                          c.UltimaCuota(), idPagoPropio))
        throw EZupel(QStringLiteral("Otro usuario ya registró la cuota %1 de este alquiler.").arg(cuota) + VuelvaAAbrir);
    if (siguiente && ProximoPago(idAlquiler, db) != *siguiente)
        throw EZupel(QStringLiteral("Otro usuario registró o eliminó un pago de este alquiler: la cuota %1 ya no sigue a la "
                                    "última del contrato.").arg(siguiente->nroPago) + VuelvaAAbrir);
}

void TCuotasDelAlquiler::BloquearAlquiler(const QSqlDatabase &db) const { BloquearAlquiler(GetAlquiler().idAlquiler, db); }

void TCuotasDelAlquiler::BloquearAlquiler(int idAlquiler, const QSqlDatabase &db)
{
    TConsulta bloqueo(db, QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idAlquiler = :id") + Dialecto::ParaActualizar(db));
    bloqueo.Bind(QStringLiteral("id"), idAlquiler).Exec();
    if (!bloqueo.Next()) throw EZupel(QStringLiteral("El alquiler ya no existe: otro usuario lo eliminó."));
}
