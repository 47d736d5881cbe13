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

namespace {
const QString MesDePago = QStringLiteral("AnioPagado * 12 + NroMesPagado");
const QString UltimoMesDePago = QStringLiteral("AnioPagadoHasta * 12 + NroMesPagadoHasta");

// The first of a range (:desde<sufijo> .. :hasta<sufijo>) of instalments or
// months (year * 12 + month) that a payment row of the contract other than
// :p<sufijo> covers.
QString PrimeroCubiertoSql(const QString &desdeCol, const QString &hastaCol, const QString &alquiler, const QString &sufijo)
{
    return QStringLiteral("SELECT MIN(%1) FROM PagosAlquilerEnc WHERE idAlquiler = %3 AND idPago <> :p%4 "
                          "AND %1 <= :hasta%4 AND COALESCE(%2, %1) >= :desde%4").arg(desdeCol, hastaCol, alquiler, sufijo);
}

void BindCubierto(TConsulta &q, const QString &sufijo, int desde, int hasta, int propio)
{
    q.Bind(QStringLiteral("p") + sufijo, propio).Bind(QStringLiteral("hasta") + sufijo, hasta).Bind(QStringLiteral("desde") + sufijo, desde);
}

// Covered from `desde` on: the first one, or 0.
int Cubierto(const QVariant &v, int desde) { return v.isNull() || !v.isValid() ? 0 : std::max(desde, v.toInt()); }

// The contract's next instalment and month in one statement, so the number
// and the month come from the same committed payments: read apart, another
// user's payment between them would give this instalment the month after its
// own. `extra` adds columns after the eight read here.
// The last payment is joined by its contract as well as by its key: on the
// shared server an agency's login reads payments under its row policy, and
// there a join condition holding a sub-select cannot look the key up in an
// index (the server keeps such a condition behind the policy), so it would
// read and hash every payment of the agency; the contract's key can, and
// leaves the sub-select to pick among that contract's payments alone.
QString ProximoPagoSql(const QString &extra = {})
{
    return QStringLiteral(
        "SELECT A.activo, A.fecha, "
        "(SELECT MAX(P.NroPago) FROM PagosAlquilerEnc P WHERE P.idAlquiler = A.idAlquiler), "
        "(SELECT MAX(P.NroPagoHasta) FROM PagosAlquilerEnc P WHERE P.idAlquiler = A.idAlquiler), "
        "U.NroMesPagado, U.AnioPagado, U.NroMesPagadoHasta, U.AnioPagadoHasta%1 "
        "FROM Alquileres A LEFT JOIN PagosAlquilerEnc U ON U.idAlquiler = A.idAlquiler AND U.idPago = "
        "(SELECT P.idPago FROM PagosAlquilerEnc P WHERE P.idAlquiler = A.idAlquiler AND P.NroPago IS NOT NULL "
        " ORDER BY P.NroPago DESC, P.idPago DESC LIMIT 1) "
        "WHERE A.idAlquiler = :id").arg(extra);
}

TProximoPago LeerProximoPago(TConsulta &q)
{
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
}

TProximoPago TCuotasDelAlquiler::ProximoPago(int idAlquiler, const QSqlDatabase &db)
{
    TConsulta q(db, ProximoPagoSql());
    q.Bind(QStringLiteral("id"), idAlquiler).Exec();
    return LeerProximoPago(q);
}

bool TCuotasDelAlquiler::EsMesGenerado(int mes, int anio) const
{
    return MesCubierto(GetAlquiler().idAlquiler, {0, 0, mes, anio, 0, 0}, 0, Db()) != 0;
}

int TCuotasDelAlquiler::MesCubierto(int idAlquiler, const TCuotasPago &c, int idPagoPropio, const QSqlDatabase &db)
{
    TConsulta q(db, PrimeroCubiertoSql(MesDePago, UltimoMesDePago, QStringLiteral(":a"), QString()));
    q.Bind(QStringLiteral("a"), idAlquiler);
    BindCubierto(q, QString(), c.PrimerMes(), c.UltimoMes(), idPagoPropio);
    return Cubierto(q.Escalar(), c.PrimerMes());
}

TProximoPago TCuotasDelAlquiler::ComprobarCuotasLibres(int idAlquiler, const TCuotasPago &c, int idPagoPropio,
                                                       const std::optional<TProximoPago> &siguiente, const QSqlDatabase &db)
{
    BloquearAlquiler(idAlquiler, db);
    // Read after the lock, in one statement: the months and instalments
    // other payments cover, and what follows the contract's last payment.
    static const QString sql = ProximoPagoSql(
        QStringLiteral(", (%1), (%2)").arg(PrimeroCubiertoSql(MesDePago, UltimoMesDePago, QStringLiteral("A.idAlquiler"), QStringLiteral("m")),
                                          PrimeroCubiertoSql(QStringLiteral("NroPago"), QStringLiteral("NroPagoHasta"),
                                                             QStringLiteral("A.idAlquiler"), QStringLiteral("c"))));
    TConsulta q(db, sql);
    q.Bind(QStringLiteral("id"), idAlquiler);
    BindCubierto(q, QStringLiteral("m"), c.PrimerMes(), c.UltimoMes(), idPagoPropio);
    BindCubierto(q, QStringLiteral("c"), c.nroPago, c.UltimaCuota(), idPagoPropio);
    q.Exec();
    const TProximoPago proximo = LeerProximoPago(q);
    if (const int mes = Cubierto(q.Valor(8), c.PrimerMes()))
        throw EZupel(QStringLiteral("Otro usuario ya registró el pago de %1 de %2 de este alquiler.")
                         .arg(MesEnLetras((mes - 1) % 12 + 1)).arg((mes - 1) / 12) + VuelvaAAbrir);
    if (const int cuota = Cubierto(q.Valor(9), c.nroPago))
        throw EZupel(QStringLiteral("Otro usuario ya registró la cuota %1 de este alquiler.").arg(cuota) + VuelvaAAbrir);
    if (siguiente && proximo != *siguiente)
        throw EZupel(QStringLiteral("Otro usuario registró o eliminó un pago de este alquiler: la cuota %1 ya no sigue a la "
                                    "última del contrato.").arg(siguiente->nroPago) + VuelvaAAbrir);
    return proximo;
}

void TCuotasDelAlquiler::BloquearAlquiler(const QSqlDatabase &db) const { BloquearAlquiler(GetAlquiler().idAlquiler, db); }

void TCuotasDelAlquiler::BloquearAlquiler(int idAlquiler, const QSqlDatabase &db)
{
    TConsulta bloqueo(db, QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idAlquiler = :id") + Dialecto::ParaActualizar(db));
    bloqueo.Bind(QStringLiteral("id"), idAlquiler).Exec();
    if (!bloqueo.Next()) throw EZupel(QStringLiteral("El alquiler ya no existe: otro usuario lo eliminó."));
}
