/*
 * Classifies the detail lines of tenant payments and adds them up by class, and works out
 * commissions and the share of an amount that falls in part of a month. Small predicates decide
 * which lines a sum takes, and Sumar or SumarProporcional does the adding. The same sums are
 * offered over lines already loaded (Guardadas), by payment id, which loads the lines first, and
 * over in-memory lines that may mix several payments (the CDS functions). Saved and in-memory sums
 * can differ on the same lines, because several predicates treat a null flag differently in each.
 */
#include "collections/rules/FuncionesCobranzas.h"
#include "contracts/rules/Alquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/FuncionesBD.h"
#include <QSqlRecord>
#include <functional>

namespace FuncionesCobranzas {
namespace {
// A caller that leaves the connection out reads through TDM::Conexion(); one working on another
// connection has to pass it to see its own uncommitted rows.
QSqlDatabase Con(const QSqlDatabase &db) { return db.isValid() ? db : TDM::Conexion(); }

// Null is kept apart from 0 because No answers differently for it in the saved and the in-memory
// sums.
std::optional<bool> Bandera(const QVariant &v)
{
    if (v.isNull()) return std::nullopt;
    return v.toInt() != 0;
}

// "Flag true": a null flag is never true, in either form.
bool Si(const std::optional<bool> &f) { return f.value_or(false); }
// "Flag false": the in-memory forms read null as false; the database forms
// that compare with 0 leave a null flag out.
bool No(const std::optional<bool> &f, bool nuloEsFalso) { return f ? !*f : nuloEsFalso; }

using TCodigo = TCodigoGastoGenerico;
bool EsCodigo(const TLineaPago &l, TCodigo codigo) { return EsCodigoGenerico(l.codigo, codigo); }
// A null generic id is read as 0 by LineaDe, so it counts as having none.
bool ConGenerico(const TLineaPago &l) { return l.idGastoFijoGenerico > 0; }

// The kinds of line each sum takes.
bool Entregada(const TLineaPago &l) { return Si(l.entregaPagoAlProp); }
bool EnComision(const TLineaPago &l) { return Si(l.incluirEnComision); }
// Null flags count as false here in both forms, so the saved and in-memory sums of this class
// agree, unlike those that take nuloEsFalso.
bool ATicket(const TLineaPago &l)
{
    return ConGenerico(l) && !EsCodigo(l, TCodigo::F) && No(l.entregaPagoAlProp, true) && No(l.trasladaMontoAFactura, true);
}
// H lines are left out of the proportional sum although the full one, ATicket, takes them.
bool ATicketProporcional(const TLineaPago &l) { return ATicket(l) && !EsCodigo(l, TCodigo::H); }
bool SinGenerico(const TLineaPago &l) { return !ConGenerico(l); }
// The invoice flag must be explicitly true, so nuloEsFalso only affects the delivery flag.
bool HAFactura(const TLineaPago &l, bool nuloEsFalso)
{
    return EsCodigo(l, TCodigo::H) && No(l.entregaPagoAlProp, nuloEsFalso) && Si(l.trasladaMontoAFactura);
}
// Both flags go through nuloEsFalso. An H line of 500 with both flags null adds 500 here in
// memory, but in the saved form it enters neither this sum nor HAFactura.
bool HNoAFactura(const TLineaPago &l, bool nuloEsFalso)
{
    return EsCodigo(l, TCodigo::H) && No(l.entregaPagoAlProp, nuloEsFalso) && No(l.trasladaMontoAFactura, nuloEsFalso);
}
// F, B and H lines never enter this sum, whatever their delivery flag.
bool NoEntregada(const TLineaPago &l, bool nuloEsFalso)
{
    return ConGenerico(l) && !EsCodigo(l, TCodigo::F) && !EsCodigo(l, TCodigo::B) && !EsCodigo(l, TCodigo::H)
           && No(l.entregaPagoAlProp, nuloEsFalso);
}

// A negative idPago takes the lines of every payment in the list, which suits lines already loaded
// for one payment; 0 is a real filter and matches lines whose payment id is 0.
Currency Sumar(const TLineasPago &lineas, const std::function<bool(const TLineaPago &)> &entra, int idPago = -1)
{
    Currency s;
    for (const TLineaPago &l : lineas)
        if ((idPago < 0 || l.idPagoAlquiler == idPago) && entra(l)) s += l.monto;
    return s;
}

// Splits each line at the contract's start day: instalment 1 takes the part from that day on, any
// other instalment the part before it. With a line of 3000 and a start on the 11th of a 30-day
// month, antes is 3000 * 10 / 30 = 1000, so instalment 1 gets 2000 and the others 1000. An invalid
// start date makes antes zero, which leaves the whole line to instalment 1 and nothing to the
// rest.
Currency SumarProporcional(const TLineasPago &lineas, const std::function<bool(const TLineaPago &)> &entra, int nroPago,
                           const QDate &inicio, int idPago = -1)
{
    Currency s;
    for (const TLineaPago &l : lineas) {
        if ((idPago >= 0 && l.idPagoAlquiler != idPago) || !entra(l)) continue;
        const Currency antes = CalcularProporcionalDias(false, l.monto, inicio);
        // Subtracting, instead of computing the second share on its own, makes both parts add up
        // to the line exactly, however antes was rounded.
        s += nroPago == 1 ? l.monto - antes : antes;
    }
    return s;
}

// Reads the contract's start date through the payment, for the callers that have no contract
// loaded.
QDate InicioDelPago(int idPago, const QSqlDatabase &db)
{
    TConsulta q(Con(db), QStringLiteral("SELECT A.fecha FROM PagosAlquilerEnc P JOIN Alquileres A ON A.idAlquiler = P.idAlquiler "
                                        "WHERE P.idPago = :id"));
    q.Bind(QStringLiteral("id"), idPago);
    return ComoFecha(q.Escalar());
}
}

namespace {
// LineaDe reads these columns by position, so a change in their order or number must be made there
// too. The left join keeps the lines without a generic expense, which SinGenerico needs.
const QString SelectLineas = QStringLiteral(
    "SELECT D.idDetalle, D.idPagoAlquiler, D.descripcion, D.monto, D.idGastoFijoGenerico, G.codigo, D.entregaPagoAlProp, "
    "D.trasladaMontoAFactura, D.incluirEnComision, D.imprimible, D.idGastoContrato, D.idConceptoProgramado, D.idAdelanto "
    "FROM PagosAlquilerDet D LEFT JOIN GastosFijosGenericos G ON G.idGastoFijoGenerico = D.idGastoFijoGenerico ");

// Null ids become 0 through toInt, while the three flags read with Bandera keep their null.
TLineaPago LineaDe(const TConsulta &q)
{
    TLineaPago l;
    l.idDetalle = q.Valor(0).toInt();
    l.idPagoAlquiler = q.Valor(1).toInt();
    l.descripcion = ComoTexto(q.Valor(2));
    l.monto = Currency::FromVariant(q.Valor(3));
    l.idGastoFijoGenerico = q.Valor(4).toInt();
    l.codigo = ComoTexto(q.Valor(5)).trimmed();
    l.entregaPagoAlProp = Bandera(q.Valor(6));
    l.trasladaMontoAFactura = Bandera(q.Valor(7));
    l.incluirEnComision = Bandera(q.Valor(8));
    l.imprimible = q.Valor(9).toInt() != 0;
    l.idGastoContrato = q.Valor(10).toInt();
    l.idConceptoProgramado = q.Valor(11).toInt();
    l.idAdelanto = q.Valor(12).toInt();
    return l;
}
}

// The lines come in the order of their ids; a payment without lines gives an empty list.
TLineasPago LineasDePago(int idPago, const QSqlDatabase &db)
{
    TConsulta q(Con(db), SelectLineas + QStringLiteral("WHERE D.idPagoAlquiler = :id ORDER BY D.idDetalle"));
    q.Bind(QStringLiteral("id"), idPago).Exec();
    TLineasPago r;
    while (q.Next()) r.push_back(LineaDe(q));
    return r;
}

// idsPagos goes into the statement as text, either a list of ids or a subquery, and the values it
// refers to are bound from parametros. A payment without lines has no entry in the map, so callers
// must look it up with find rather than at.
std::unordered_map<int, TLineasPago> LineasDePagos(const QString &idsPagos, const QVariantMap &parametros, const QSqlDatabase &db)
{
    TConsulta q(Con(db), SelectLineas + QStringLiteral("WHERE D.idPagoAlquiler IN (%1) ORDER BY D.idPagoAlquiler, D.idDetalle").arg(idsPagos));
    q.Bind(parametros);
    q.Exec();
    std::unordered_map<int, TLineasPago> r;
    while (q.Next()) {
        TLineaPago l = LineaDe(q);
        r[l.idPagoAlquiler].push_back(std::move(l));
    }
    return r;
}

namespace Guardadas {
// The sums in this namespace pass no payment id, so they add every line they are given: the list
// should hold one payment only, as LineasDePago returns it.
Currency EntregadosPagos(const TLineasPago &l) { return Sumar(l, Entregada); }
// The qualified name picks the line predicate; unqualified, it would find this function itself.
Currency EnComision(const TLineasPago &l) { return Sumar(l, FuncionesCobranzas::EnComision); }
Currency ATrasladarATicket(const TLineasPago &l) { return Sumar(l, ATicket); }
Currency SinGenerico(const TLineasPago &l) { return Sumar(l, FuncionesCobranzas::SinGenerico); }
Currency PorCodigo(const TLineasPago &l, TCodigoGastoGenerico codigo)
{
    return Sumar(l, [&](const TLineaPago &x) { return ConGenerico(x) && EsCodigo(x, codigo); });
}
Currency HAFactura(const TLineasPago &l) { return Sumar(l, [](const TLineaPago &x) { return FuncionesCobranzas::HAFactura(x, false); }); }
Currency HNoAFactura(const TLineasPago &l) { return Sumar(l, [](const TLineaPago &x) { return FuncionesCobranzas::HNoAFactura(x, false); }); }
// An H line with a null delivery flag is in neither part, so this total can be lower than the sum
// of all H lines that PorCodigo gives.
Currency H(const TLineasPago &l) { return HAFactura(l) + HNoAFactura(l); }
Currency NoEntregados(const TLineasPago &l) { return Sumar(l, [](const TLineaPago &x) { return NoEntregada(x, false); }); }
// Uses the start date of the contract passed in, as it stands in memory, instead of reading the
// stored one.
Currency ATicketProporcionales(const TLineasPago &l, int nroPago, const TAlquiler &alquiler)
{
    return SumarProporcional(l, ATicketProporcional, nroPago, alquiler.GetFechaInicio());
}
Currency NoEntregadosProporcionales(const TLineasPago &l, int nroPago, const TAlquiler &alquiler)
{
    return SumarProporcional(l, [](const TLineaPago &x) { return NoEntregada(x, false); }, nroPago, alquiler.GetFechaInicio());
}
}

// Each function that takes a payment id reads its lines again. A caller that needs several sums of
// one payment can load them once with LineasDePago and use Guardadas.
Currency GetTotalGastosEntregadosPagos(int idPago, const QSqlDatabase &db) { return Guardadas::EntregadosPagos(LineasDePago(idPago, db)); }
Currency GetTotalGastosEnComision(int idPago, const QSqlDatabase &db) { return Guardadas::EnComision(LineasDePago(idPago, db)); }
Currency GetTotalGastosATrasladarATicket(int idPago, const QSqlDatabase &db) { return Guardadas::ATrasladarATicket(LineasDePago(idPago, db)); }
Currency GetTotalGastosSinGenerico(int idPago, const QSqlDatabase &db) { return Guardadas::SinGenerico(LineasDePago(idPago, db)); }
Currency GetTotalDetallePorCodigo(int idPago, TCodigoGastoGenerico codigo, const QSqlDatabase &db)
{
    return Guardadas::PorCodigo(LineasDePago(idPago, db), codigo);
}
Currency GetTotalGastosHAFactura(int idPago, const QSqlDatabase &db) { return Guardadas::HAFactura(LineasDePago(idPago, db)); }
Currency GetTotalGastosHNoAFactura(int idPago, const QSqlDatabase &db) { return Guardadas::HNoAFactura(LineasDePago(idPago, db)); }
Currency GetTotalGastosH(int idPago, const QSqlDatabase &db) { return Guardadas::H(LineasDePago(idPago, db)); }
Currency GetTotalGastosNoEntregados(int idPago, const QSqlDatabase &db) { return Guardadas::NoEntregados(LineasDePago(idPago, db)); }

// Runs two queries, one for the lines and one for the contract's start date; the overload that
// takes the contract saves the second.
Currency GetGastosATicketProporcionales(int idPago, int nroPago, const QSqlDatabase &db)
{
    return SumarProporcional(LineasDePago(idPago, db), ATicketProporcional, nroPago, InicioDelPago(idPago, db));
}
Currency GetGastosATicketProporcionales(int idPago, int nroPago, const TAlquiler &alquiler, const QSqlDatabase &db)
{
    return Guardadas::ATicketProporcionales(LineasDePago(idPago, db), nroPago, alquiler);
}
Currency GetGastosNoEntregadosProporcionales(int idPago, int nroPago, const QSqlDatabase &db)
{
    return SumarProporcional(LineasDePago(idPago, db), [](const TLineaPago &l) { return NoEntregada(l, false); }, nroPago,
                             InicioDelPago(idPago, db));
}
Currency GetGastosNoEntregadosProporcionales(int idPago, int nroPago, const TAlquiler &alquiler, const QSqlDatabase &db)
{
    return Guardadas::NoEntregadosProporcionales(LineasDePago(idPago, db), nroPago, alquiler);
}

// The in-memory sums filter by idPago because the list may hold lines of other payments; a
// negative id adds them all.
Currency GetTotalGastosATrasladarATicketCDS(const TLineasPago &lineas, int idPago) { return Sumar(lineas, ATicket, idPago); }
Currency GetTotalGastosSinGenericoCDS(const TLineasPago &lineas, int idPago) { return Sumar(lineas, SinGenerico, idPago); }
Currency GetTotalGastosHNoAFacturaCDS(const TLineasPago &lineas, int idPago)
{
    return Sumar(lineas, [](const TLineaPago &l) { return HNoAFactura(l, true); }, idPago);
}
Currency GetTotalGastosHAFacturaCDS(const TLineasPago &lineas, int idPago)
{
    return Sumar(lineas, [](const TLineaPago &l) { return HAFactura(l, true); }, idPago);
}
// Here a null flag reads as false, so each H line not delivered to the owner falls in exactly one
// of the two parts.
Currency GetTotalGastosHCDS(const TLineasPago &lineas, int idPago)
{
    return GetTotalGastosHAFacturaCDS(lineas, idPago) + GetTotalGastosHNoAFacturaCDS(lineas, idPago);
}
Currency GetGastosATicketProporcionalesCDS(const TLineasPago &lineas, const TAlquiler &alquiler, int idPago, int nroPago)
{
    return SumarProporcional(lineas, ATicketProporcional, nroPago, alquiler.GetFechaInicio(), idPago);
}
// Like the saved form, except that a line with a null delivery flag is included as not delivered.
Currency GetGastosNoEntregadosProporcionalesCDS(const TLineasPago &lineas, const TAlquiler &alquiler, int idPago, int nroPago)
{
    return SumarProporcional(lineas, [](const TLineaPago &l) { return NoEntregada(l, true); }, nroPago,
                             alquiler.GetFechaInicio(), idPago);
}
Currency GetTotalGastosEntregadosPagosCDS(const TLineasPago &lineas, int idPago) { return Sumar(lineas, Entregada, idPago); }
Currency GetTotalGastosEnComisionCDS(const TLineasPago &lineas, int idPago) { return Sumar(lineas, EnComision, idPago); }
Currency GetTotalGastosNoEntregadosCDS(const TLineasPago &lineas, int idPago)
{
    return Sumar(lineas, [](const TLineaPago &l) { return NoEntregada(l, true); }, idPago);
}
Currency GetTotalDetallePorCodigoCDS(const TLineasPago &lineas, int idPago, TCodigoGastoGenerico codigo)
{
    return Sumar(lineas, [&](const TLineaPago &l) { return ConGenerico(l) && EsCodigo(l, codigo); }, idPago);
}

bool TienePagosACuenta(int idPago, const QSqlDatabase &db)
{
    TConsulta q(Con(db), QStringLiteral("SELECT 1 FROM PagosACuentaDePagoAlquiler WHERE idPagoAlquiler = :id LIMIT 1"));
    q.Bind(QStringLiteral("id"), idPago);
    // The query selects a constant, so a valid value means that at least one row exists.
    return q.Escalar().isValid();
}

QString GetCodigoGastoGenerico(int idGastoFijoGenerico, const QSqlDatabase &db)
{
    TConsulta q(Con(db), QStringLiteral("SELECT codigo FROM GastosFijosGenericos WHERE idGastoFijoGenerico = :id"));
    q.Bind(QStringLiteral("id"), idGastoFijoGenerico);
    return ComoTexto(q.Escalar()).trimmed();
}

// Finds the code whatever its case and, if several rows share it, takes the one with the lowest
// id. A code that is not in the catalogue raises EZupel, so callers never get an id of 0 to stand
// for "not found".
int GetIdGastoGenerico(const QString &codigo, const QSqlDatabase &db)
{
    TConsulta q(Con(db), QStringLiteral("SELECT idGastoFijoGenerico FROM GastosFijosGenericos WHERE UPPER(codigo) = :c "
                                        "ORDER BY idGastoFijoGenerico"));
    q.Bind(QStringLiteral("c"), codigo.trimmed().toUpper());
    const QVariant id = q.Escalar();
    if (!id.isValid() || id.isNull())
        throw EZupel(QStringLiteral("No existe el gasto genérico de código «%1» en el catálogo de gastos fijos genéricos.")
                         .arg(codigo));
    return id.toInt();
}

int GetIdGastoGenerico(TCodigoGastoGenerico codigo, const QSqlDatabase &db)
{
    return GetIdGastoGenerico(GastosFijosGenericosABM::Codigo(codigo), db);
}

// Ignores case and surrounding spaces, so a code typed as " h " still counts as H.
bool EsCodigoGenerico(const QString &codigo, TCodigoGastoGenerico c)
{
    return codigo.trimmed().compare(GastosFijosGenericosABM::Codigo(c), Qt::CaseInsensitive) == 0;
}

// The whole monthly figure is multiplied, so the adjustment counts once per month and not once per
// payment.
Currency CalcularComision(int meses, Currency ajuste, Currency porcentaje, Currency monto)
{
    return Currency::PorcentajeMas(monto, porcentaje, ajuste) * meses;
}

// A negative cap means nothing is invoiceable, 0 means no cap, and a positive one limits the base.
// With a cap of 80000, an amount of 100000 is figured on 80000 and one of 50000 on 50000. The cap
// applies to each month's amount, before multiplying by the months.
Currency CalcularComisionFacturable(int meses, Currency ajuste, Currency porcentaje, Currency tope, Currency monto)
{
    if (tope < Currency()) return {};
    const Currency base = (tope > Currency() && tope <= monto) ? tope : monto;
    return CalcularComision(meses, ajuste, porcentaje, base);
}

// The share of the month before the date, or up to and including it with incluirDia. For the 11th
// of a 31-day month that is 10/31 or 11/31 of the amount; for the 1st without incluirDia it is
// zero. An invalid date gives zero.
Currency CalcularProporcionalDias(bool incluirDia, Currency monto, const QDate &fecha)
{
    if (!fecha.isValid()) return {};
    return Currency::Escalar(monto, incluirDia ? fecha.day() : fecha.day() - 1, fecha.daysInMonth());
}

// The share of the days after the date, which itself counts as used: the 20th of a 30-day month
// gives 10/30 and the last day of a month gives zero.
Currency CalcularProporcionalFinContrato(Currency monto, const QDate &fecha)
{
    if (!fecha.isValid()) return {};
    return Currency::Escalar(monto, fecha.daysInMonth() - fecha.day(), fecha.daysInMonth());
}

Currency CalcularProporcionalRescision(Currency monto, const QDate &fecha) { return CalcularProporcionalFinContrato(monto, fecha); }

// The part of the month's cap that falls outside the contract, to be taken off the cap. It is zero
// for a full month; with a cap of 30000 and a start on the 11th of a 30-day month, instalment 1
// gives 10000.
Currency CalcularDescuentoTopeProporcional(int nroPago, int mes, int anio, const TAlquiler &alquiler)
{
    const Currency tope = alquiler.GetTopeFacturableDelMes(nroPago);
    Currency r;
    if (nroPago == 1) r = CalcularProporcionalDias(false, tope, alquiler.GetFechaInicio());
    // Each case replaces the one before instead of adding to it, so the order matters: the
    // contract's end wins over its first month, and a rescission wins over both.
    if (EsMesFinContrato(mes, anio, alquiler)) r = CalcularProporcionalFinContrato(tope, alquiler.GetFechaFinContrato(true));
    if (alquiler.EstaRescindido() && nroPago == alquiler.GetNroPagoRescision())
        r = CalcularProporcionalRescision(tope, alquiler.GetFechaRescision());
    return r;
}

// Loads the contract on every call; use the overload above when it is already at hand.
Currency CalcularDescuentoTopeProporcional(int nroPago, int mes, int anio, int idAlquiler)
{
    TAlquiler a;
    a.Cargar(idAlquiler);
    return CalcularDescuentoTopeProporcional(nroPago, mes, anio, a);
}

bool EsMesFinContrato(int mes, int anio, const TAlquiler &alquiler)
{
    const QDate fin = FinDelContrato(alquiler);
    // The validity check keeps an open-ended contract, whose end is an invalid date, from matching
    // any month.
    return fin.isValid() && fin.month() == mes && fin.year() == anio;
}

QDate FinDelContrato(const TAlquiler &alquiler)
{
    // An open-ended contract has no end month: its "end" would be the start
    // minus one day, and its first month would be cut as if it ended there.
    return alquiler.duracionContrato <= 0 ? QDate() : alquiler.GetFechaFinContrato(true);
}

// Testing whether the next day is the 1st covers months of any length and leap years.
bool EsUltimoDiaDelMes(const QDate &fecha) { return fecha.isValid() && fecha.addDays(1).day() == 1; }

int GetDiasDelMes(int mes, int anio)
{
    // A month out of range answers 1, where an invalid QDate would answer 0.
    if (mes < 1 || mes > 12) return 1;
    return QDate(anio, mes, 1).daysInMonth();
}

// Answers 0 both when the owner payment does not exist and when it has no settlement.
int GetIdLiquidacionDePagoProp(int idPagoProp, const QSqlDatabase &db)
{
    TConsulta q(Con(db), QStringLiteral("SELECT idLiquidacion FROM PagosAlquilerPropEnc WHERE idPago = :id"));
    q.Bind(QStringLiteral("id"), idPagoProp);
    return q.Escalar().toInt();
}

int GetTipoInmuebleDeAlquiler(int idAlquiler, const QSqlDatabase &db)
{
    TConsulta q(Con(db), QStringLiteral("SELECT I.idTipoInmueble FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                        "WHERE A.idAlquiler = :id"));
    q.Bind(QStringLiteral("id"), idAlquiler);
    return q.Escalar().toInt();
}

QString GetNombreMonedaAlquiler(int idAlquiler, const QSqlDatabase &db)
{
    // An id of -1 stands for no contract and gets a placeholder without a query.
    if (idAlquiler == -1) return QStringLiteral("......");
    TConsulta q(Con(db), QStringLiteral("SELECT idMoneda FROM Alquileres WHERE idAlquiler = :id"));
    q.Bind(QStringLiteral("id"), idAlquiler);
    return GetNombreMoneda(q.Escalar().toInt());
}

// Format 1 adds the tenant's name, 2 gives the type within the address, and any other value falls
// back to the plain internal description.
QString GetDescripcionInmuebleAlquiler(const TAlquiler &alquiler, int formato)
{
    switch (formato) {
    case 1: return alquiler.Inmueble.GetDescripcionInterna() + QStringLiteral(" Alquilado por: ") + alquiler.Inquilino.Nombre;
    case 2: return alquiler.Inmueble.GetTipoEnDireccion();
    default: return alquiler.Inmueble.GetDescripcionInterna();
    }
}
}
