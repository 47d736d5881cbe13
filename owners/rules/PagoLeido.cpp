/*
 * Reads collected tenant payments from the database into the rows the owner writers work on. Both
 * readers run the same joined SELECT, each with its own WHERE, and LeidoDe turns every result row
 * into a TPagoLeido, leaving the part shown as a payment row to FilaDe. The owner's amounts are
 * not worked out here. Lista prepares the IN list that a condition for LeerPagosAlquiler can
 * carry.
 */
#include "owners/rules/PagoLeido.h"
#include "clients/rules/Inmueble.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include <QStringList>

namespace {
// A NULL amount becomes a default Currency and never reaches FromVariant.
Currency Dinero(const QVariant &v) { return v.isNull() ? Currency() : Currency::FromVariant(v); }

// The tenant payment with its contract, property and tenant.
const QString SelectPago = QStringLiteral(
    "SELECT P.idPago, P.idAlquiler, P.fecha, P.NroPago, P.NroPagoHasta, P.NroMesPagado, P.AnioPagado, P.montoAlquiler, "
    "P.montoAlquilerConDesctos, P.idMoneda, P.porcComisionInmo, P.ajusteComision, P.porcComisionFacturable, P.montoMora, "
    "P.total, P.saldoUsadoCtaCte, P.fechaProxVto, P.NroMesPagadoHasta, P.AnioPagadoHasta, P.numRecibo, P.obs, I.idTipoInmueble, T.Nombre AS tipo, I.codigo, I.direccion, Q.Nombre AS inquilino, "
    "I.numero, I.piso, I.dpto "
    "FROM PagosAlquilerEnc P JOIN Alquileres A ON A.idAlquiler = P.idAlquiler "
    "JOIN Inmuebles I ON I.idInmueble = A.idInmueble LEFT JOIN TiposDeInmuebles T ON T.idTipo = I.idTipoInmueble "
    "LEFT JOIN Personas Q ON Q.idPersona = A.idInquilino ");

// Positions of SelectPago's columns: a row is read by position (looking a
// column up by name costs more than reading the row on the shared server).
enum ColumnaPago {
    // The order must match the SELECT list one for one. A column inserted in only one of the two
    // shifts every later field to its neighbour's value, and the compiler does not notice.
    cIdPago, cIdAlquiler, cFecha, cNroPago, cNroPagoHasta, cNroMesPagado, cAnioPagado, cMontoAlquiler, cMontoAlquilerConDesctos,
    cIdMoneda, cPorcComisionInmo, cAjusteComision, cPorcComisionFacturable, cMontoMora, cTotal, cSaldoUsadoCtaCte, cFechaProxVto,
    cNroMesPagadoHasta, cAnioPagadoHasta, cNumRecibo, cObs, cIdTipoInmueble, cTipo, cCodigo, cDireccion, cInquilino, cNumero, cPiso, cDpto
};

// Leaves total and totalComisionFacturable at their defaults, since they are figured later from
// this row.
TFilaPagoProp FilaDe(const TConsulta &q)
{
    TFilaPagoProp f;
    f.idPago = q.Valor(cIdPago).toInt();
    f.idAlquiler = q.Valor(cIdAlquiler).toInt();
    f.fecha = ComoFecha(q.Valor(cFecha));
    f.nroPago = q.Valor(cNroPago).toInt();
    f.nroPagoHasta = q.Valor(cNroPagoHasta).toInt();
    f.nroMesPagado = q.Valor(cNroMesPagado).toInt();
    f.anioPagado = q.Valor(cAnioPagado).toInt();
    f.montoAlquiler = Dinero(q.Valor(cMontoAlquiler));
    f.montoAlquilerConDesctos = Dinero(q.Valor(cMontoAlquilerConDesctos));
    f.idMoneda = q.Valor(cIdMoneda).toInt();
    f.porcComisionInmo = Dinero(q.Valor(cPorcComisionInmo));
    f.ajusteComision = Dinero(q.Valor(cAjusteComision));
    f.porcComisionFacturable = Dinero(q.Valor(cPorcComisionFacturable));
    f.Mora = Dinero(q.Valor(cMontoMora));
    f.idTipoInmueble = q.Valor(cIdTipoInmueble).toInt();
    f.Inquilino = ComoTexto(q.Valor(cInquilino)).left(50);
    // The cut applies to the whole text, so a long address loses its end, not the code or the
    // type.
    f.Inmueble = QStringLiteral("( %1) %2 En %3")
                     .arg(ComoTexto(q.Valor(cCodigo)), ComoTexto(q.Valor(cTipo)),
                          TInmueble::DireccionCompleta(ComoTexto(q.Valor(cDireccion)), ComoTexto(q.Valor(cNumero)),
                                                       ComoTexto(q.Valor(cPiso)), ComoTexto(q.Valor(cDpto))))
                     .left(114);
    // Both ends count: instalments 3 to 5 give 5 - 3 + 1 = 3 months. A last instalment of 0 or
    // NULL means a single one.
    f.mesesPagados = f.nroPagoHasta >= 1 ? f.nroPagoHasta - f.nroPago + 1 : 1;
    return f;
}

}

namespace PagoAPropietario {
namespace {
PagoAPropietario::TPagoLeido LeidoDe(const TConsulta &q)
{
    PagoAPropietario::TPagoLeido r;
    r.fila = FilaDe(q);
    // This is the total stored on the tenant payment, kept apart from fila.total, which is still
    // unset.
    r.total = Dinero(q.Valor(cTotal));
    r.saldoUsadoCtaCte = Dinero(q.Valor(cSaldoUsadoCtaCte));
    r.fechaProxVto = ComoFecha(q.Valor(cFechaProxVto));
    r.nroMesPagadoHasta = q.Valor(cNroMesPagadoHasta).toInt();
    r.anioPagadoHasta = q.Valor(cAnioPagadoHasta).toInt();
    r.numRecibo = ComoTexto(q.Valor(cNumRecibo));
    r.obs = ComoTexto(q.Valor(cObs));
    return r;
}
}

PagoAPropietario::TPagoLeido LeerPagoAlquiler(int idPagoAlquiler, const QSqlDatabase &db)
{
    TConsulta q(db, SelectPago + QStringLiteral("WHERE P.idPago = :id"));
    q.Bind(QStringLiteral("id"), idPagoAlquiler).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el pago de alquiler %1.").arg(idPagoAlquiler));
    return LeidoDe(q);
}

// The condition is joined to the SQL as it stands, so it must use the aliases of SelectPago and
// pass its values through parametros. No match gives an empty vector, not an error.
std::vector<PagoAPropietario::TPagoLeido> LeerPagosAlquiler(const QString &condicion, const QVariantMap &parametros, const QSqlDatabase &db)
{
    TConsulta q(db, SelectPago + QStringLiteral("WHERE ") + condicion);
    q.Bind(parametros);
    q.Exec();
    std::vector<TPagoLeido> r;
    while (q.Next()) r.push_back(LeidoDe(q));
    return r;
}

// Ids 7 and 9 give ":a0,:a1", with a0 = 7 and a1 = 9 in parametros. Numbering restarts on each
// call, so a second list in the same map would overwrite the first. An empty list gives empty
// text, which standard SQL does not accept inside IN ().
QString Lista(const QList<int> &ids, QVariantMap &parametros)
{
    QStringList nombres;
    nombres.reserve(ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        const QString n = QStringLiteral("a%1").arg(i);
        nombres << u':' + n;
        parametros.insert(n, ids[i]);
    }
    return nombres.join(u',');
}
}
