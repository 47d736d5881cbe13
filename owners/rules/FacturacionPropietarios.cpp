/*
 * Bills an owner for the fees held in the payments already made to that owner. A property comes
 * from InmueblesAlquilados, its unbilled payments from RecibosAFacturar, and Guardar turns the
 * chosen ones into an invoice inside one transaction. The link is idFacturacion on the owner
 * payment: while it is null the payment can be billed, and once Guardar sets it the payment leaves
 * that list and RecibosFacturados finds it again. Leer returns a saved invoice, while SQLLista,
 * ParametrosLista and the search field lists supply the parts of a filtered listing. The queries
 * that look up owners, properties and invoices are limited to the company in UsuarioActual.
 */
#include "owners/rules/FacturacionPropietarios.h"
#include "base/Configuracion.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/DineroSql.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include <QUrl>

namespace FacturacionPropietarios {
namespace {
// An invalid handle means the application's own connection, so callers may leave the database out.
QSqlDatabase Con(const QSqlDatabase &db) { return db.isValid() ? db : TDM::Conexion(); }
int Empresa() { return UsuarioActual.idEmpresa; }

// "( code) type En address" of a property aliased I with its type TI.
const QString TextoInmueble = QStringLiteral(
    "'( ' || COALESCE(I.codigo, '') || ') ' || COALESCE(TI.Nombre, '') || ' En ' || COALESCE(I.direccion, '')");

// The invoice number as "0001-00000027": the branch in four digits and the
// number in eight, zero-padded (adding a power of ten and cutting its 1
// pads alike on both engines). The fields accept no wider numbers.
QString SQLComprobante(const QString &alias)
{
    // For branch 3, 10000 + 3 is 10003 and cutting from the second character leaves 0003; number
    // 27 gives 100000027 and then 00000027. A branch of 10000 or more would change the leading
    // digit and lose it in the cut.
    return QStringLiteral("SUBSTR(CAST(10000 + %1.nroSucursal AS VARCHAR(12)), 2) || '-' || "
                          "SUBSTR(CAST(100000000 + %1.nroComprobante AS VARCHAR(12)), 2)")
        .arg(alias);
}

// Text of the period a payment covers. The end is added only when it is a valid month that differs
// from the start: 3/2024 to 5/2024 shows both joined by a dash, 3/2024 to 3/2024 shows one.
QString MesPagado(const QVariant &mes, const QVariant &anio, const QVariant &mesH, const QVariant &anioH)
{
    // Without a valid start month the text is empty, even if an end month is present; this also
    // keeps out-of-range values away from MesEnLetras.
    if (mes.isNull() || mes.toInt() < 1 || mes.toInt() > 12) return {};
    QString t = MesEnLetras(mes.toInt()) + u' ' + anio.toString();
    if (!mesH.isNull() && mesH.toInt() >= 1 && mesH.toInt() <= 12 && (mesH.toInt() != mes.toInt() || anioH.toInt() != anio.toInt()))
        t += QStringLiteral(" - ") + MesEnLetras(mesH.toInt()) + u' ' + anioH.toString();
    return t;
}

// LeerRecibos reads these columns by position, so a column added or moved here must be changed
// there too. The text stops before WHERE, and each caller appends its own condition on the alias
// PP.
const QString ColumnasRecibo = QStringLiteral(
    "SELECT PP.idPago, PP.fecha, PP.numRecibo, PP.mesPagado, PP.anioPagado, PP.mesPagadoHasta, PP.anioPagadoHasta, "
    "PP.total, M.Nombre AS moneda, PP.honorariosInmo FROM PagosAlquilerPropEnc PP LEFT JOIN Monedas M ON M.idMoneda = PP.idMoneda ");

// Runs the query itself, so every parameter must be bound before the call. Positions 3 to 6, start
// month and year then end month and year, are folded into one text.
QList<TReciboFacturable> LeerRecibos(TConsulta &q)
{
    q.Exec();
    QList<TReciboFacturable> r;
    while (q.Next()) {
        TReciboFacturable f;
        f.idPago = q.Valor(0).toInt();
        f.fecha = q.Valor(1).toDate();
        f.numRecibo = q.Valor(2).toString();
        f.mesPagado = MesPagado(q.Valor(3), q.Valor(4), q.Valor(5), q.Valor(6));
        f.total = Currency::FromVariant(q.Valor(7));
        f.moneda = q.Valor(8).toString();
        f.honorarios = Currency::FromVariant(q.Valor(9));
        r << f;
    }
    return r;
}
}

// One row per property, for its highest contract id: with contracts 12 and 30 on the same property
// only 30 appears, whether active or not. The subquery repeats the company condition because a
// higher id in another company would otherwise hide the property. Type and tenant are left joins,
// so a property lacking either is still listed.
QList<TInmuebleAlquilado> InmueblesAlquilados(int idPropietario, const QSqlDatabase &db)
{
    TConsulta q(Con(db), QStringLiteral(
        "SELECT I.idInmueble, A.idAlquiler, A.fecha, %1 AS Inmueble, PI.Nombre AS Inquilino "
        "FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
        "LEFT JOIN TiposDeInmuebles TI ON TI.idTipo = I.idTipoInmueble "
        "LEFT JOIN Personas PI ON PI.idPersona = A.idInquilino "
        "WHERE I.idPropietario = :p AND A.idEmpresa = :e AND I.idEmpresa = :e "
        "AND A.idAlquiler = (SELECT MAX(A2.idAlquiler) FROM Alquileres A2 WHERE A2.idInmueble = A.idInmueble AND A2.idEmpresa = :e) "
        "ORDER BY I.idInmueble").arg(TextoInmueble));
    q.Bind(QStringLiteral("p"), idPropietario).Bind(QStringLiteral("e"), Empresa()).Exec();
    QList<TInmuebleAlquilado> r;
    while (q.Next()) r << TInmuebleAlquilado{q.Valor(0).toInt(), q.Valor(1).toInt(), q.Valor(2).toDate(), q.Valor(3).toString(),
                                             q.Valor(4).toString()};
    return r;
}

// The property is reached through the tenant payments each owner payment settled, leaving out
// cancelled contracts (a null flag counts as not cancelled). An owner payment that settled rents
// of two properties is offered under both, each time with its whole fee, until one invoice takes
// it. The date limit is inclusive.
QList<TReciboFacturable> RecibosAFacturar(int idPropietario, int idInmueble, int idMoneda, const QDate &hasta, const QSqlDatabase &db)
{
    // EXISTS keeps each owner payment once however many tenant payments
    // of the property it paid out.
    TConsulta q(Con(db), ColumnasRecibo + QStringLiteral(
        "WHERE PP.idEmpresa = :e AND PP.idPropietario = :p AND PP.idMoneda = :m AND PP.fecha <= :hasta "
        "AND PP.idFacturacion IS NULL AND EXISTS (SELECT 1 FROM PagosAlquilerEnc P "
        "JOIN Alquileres A ON A.idAlquiler = P.idAlquiler WHERE P.idPagoApropietario = PP.idPago "
        "AND A.idInmueble = :i AND COALESCE(A.cancelado, 0) = 0) ORDER BY PP.fecha, PP.idPago"));
    q.Bind(QStringLiteral("e"), Empresa()).Bind(QStringLiteral("p"), idPropietario).Bind(QStringLiteral("m"), idMoneda)
        .Bind(QStringLiteral("hasta"), hasta).Bind(QStringLiteral("i"), idInmueble);
    return LeerRecibos(q);
}

// Goes by the mark on the payments, not by the detail table that Guardar also fills. An invoice of
// another company gives an empty list.
QList<TReciboFacturable> RecibosFacturados(int idFactura, const QSqlDatabase &db)
{
    TConsulta q(Con(db), ColumnasRecibo + QStringLiteral("WHERE PP.idFacturacion = :f AND PP.idEmpresa = :e ORDER BY PP.fecha, PP.idPago"));
    q.Bind(QStringLiteral("f"), idFactura).Bind(QStringLiteral("e"), Empresa());
    return LeerRecibos(q);
}

// Adds the fees, not the amounts paid to the owner. It works on the rows already read; Guardar
// computes the stored total again from the database.
Currency TotalAFacturar(const QList<TReciboFacturable> &recibos)
{
    Currency t;
    for (const TReciboFacturable &r : recibos) t += r.honorarios;
    return t;
}

// The highest number counts across all branches of the company: with 27 in branch 1 and 40 in
// branch 2, the proposal is 41 for either. With no invoices MAX is null and the proposal is 1.
// Nothing is reserved here, so Guardar asks again under its lock.
int NumeroPropuesto(const QSqlDatabase &db)
{
    TConsulta q(Con(db), QStringLiteral("SELECT MAX(nroComprobante) FROM FacturasPropietariosEnc WHERE idEmpresa = :e"));
    q.Bind(QStringLiteral("e"), Empresa());
    const QVariant v = q.Escalar();
    return (v.isNull() ? 0 : v.toInt()) + 1;
}

// A number is taken per company and branch, so the same number may exist in two branches. The
// invoice's estado is not considered.
bool NumeroUsado(int nroSucursal, int nroComprobante, const QSqlDatabase &db)
{
    TConsulta q(Con(db), QStringLiteral("SELECT COUNT(*) FROM FacturasPropietariosEnc WHERE idEmpresa = :e AND nroSucursal = :s "
                                        "AND nroComprobante = :n"));
    q.Bind(QStringLiteral("e"), Empresa()).Bind(QStringLiteral("s"), nroSucursal).Bind(QStringLiteral("n"), nroComprobante);
    return q.Escalar().toInt() > 0;
}

// Collects every problem at once so they can be shown together; an empty list means the invoice
// may be tried. Another user can still take the number or a payment afterwards, which is why
// Guardar repeats these checks.
QStringList Validar(const TNuevaFactura &f, const QSqlDatabase &db)
{
    QStringList r;
    if (f.idPropietario <= 0) r << FaltaPropietario;
    if (f.idInmueble <= 0) r << FaltaInmueble;
    if (f.pagos.isEmpty()) r << SinRecibos;
    // A kept number is taken again when saving; a typed one must be free.
    if (f.nroComprobante != f.numeroPropuesto && NumeroUsado(f.nroSucursal, f.nroComprobante, db)) r << NumeroRepetido;
    return r;
}

// Returns the new invoice's id, not its number, which may differ from the one in f. Any failed
// check throws before Confirmar is reached.
int Guardar(const TNuevaFactura &f, const QSqlDatabase &db)
{
    const QStringList faltas = [&] {
        QStringList r;
        if (f.idPropietario <= 0) r << FaltaPropietario;
        if (f.idInmueble <= 0) r << FaltaInmueble;
        if (f.pagos.isEmpty()) r << SinRecibos;
        return r;
    }();
    // Checked before the transaction opens, so an incomplete request never takes the table lock.
    if (!faltas.isEmpty()) throw EZupel(faltas.join(u'\n'));
    const QSqlDatabase c = Con(db);
    TTransaccion t(c);
    // The lock must come before the number is read: two users saving at once would otherwise both
    // see the same maximum and store the same number.
    Dialecto::BloquearTabla(c, QStringLiteral("FacturasPropietariosEnc"));
    int numero = f.nroComprobante;
    // If 28 was proposed and left unchanged but someone saved 28 meanwhile, this one becomes 29. A
    // number the user typed is never replaced; if taken, saving fails.
    if (numero == f.numeroPropuesto) numero = NumeroPropuesto(c);
    else if (NumeroUsado(f.nroSucursal, numero, c)) throw EZupel(NumeroRepetido);
    TConsulta enc(c, QStringLiteral(
        "INSERT INTO FacturasPropietariosEnc (fecha, idPropietario, idInmueble, idMoneda, total, nroSucursal, nroComprobante, "
        "fechaAlta, fechaMod, idUsuario, idEmpresa, estado) VALUES (:fecha, :p, :i, :m, 0, :s, :n, :alta, NULL, :u, :e, 'A') "
        "RETURNING idFactura"));
    enc.Bind(QStringLiteral("fecha"), f.fecha).Bind(QStringLiteral("p"), f.idPropietario).Bind(QStringLiteral("i"), f.idInmueble)
        .Bind(QStringLiteral("m"), f.idMoneda).Bind(QStringLiteral("s"), f.nroSucursal).Bind(QStringLiteral("n"), numero)
        .Bind(QStringLiteral("alta"), QDate::currentDate()).Bind(QStringLiteral("u"), UsuarioActual.idUsuario)
        .Bind(QStringLiteral("e"), Empresa());
    // The header goes in first with total 0 because its id is needed to mark the payments, and the
    // total is known only once they are marked.
    const int idFactura = int(enc.InsertarDevolviendo());
    for (const int idPago : f.pagos) {
        // Only an owner payment of this owner and currency not billed yet;
        // one billed meanwhile undoes the whole invoice.
        TConsulta marca(c, QStringLiteral("UPDATE PagosAlquilerPropEnc SET idFacturacion = :f WHERE idPago = :pago AND idFacturacion IS NULL "
                                          "AND idEmpresa = :e AND idPropietario = :p AND idMoneda = :m"));
        marca.Bind(QStringLiteral("f"), idFactura).Bind(QStringLiteral("pago"), idPago).Bind(QStringLiteral("e"), Empresa())
            .Bind(QStringLiteral("p"), f.idPropietario).Bind(QStringLiteral("m"), f.idMoneda).Exec();
        // Zero rows means the conditions no longer hold. An id repeated in f.pagos also ends here,
        // since its first pass already filled idFacturacion.
        if (marca.FilasAfectadas() != 1)
            throw EZupel(QStringLiteral("- El pago al propietario %1 ya fue facturado o no corresponde a esta facturación.").arg(idPago));
        TConsulta det(c, QStringLiteral("INSERT INTO FacturasPropietariosDet (idFactura, idPagoAPropietario) VALUES (:f, :pago)"));
        det.Bind(QStringLiteral("f"), idFactura).Bind(QStringLiteral("pago"), idPago).Exec();
    }
    // The total is what the marked owner payments hold, summed exactly.
    TConsulta suma(c, QStringLiteral("SELECT SUM(%1) FROM PagosAlquilerPropEnc WHERE idFacturacion = :f")
                          .arg(DineroSql::EscaladoONulo(QStringLiteral("honorariosInmo"))));
    suma.Bind(QStringLiteral("f"), idFactura);
    const Currency total = DineroSql::Leer(suma.Escalar());
    TConsulta totalEnc(c, QStringLiteral("UPDATE FacturasPropietariosEnc SET total = :t WHERE idFactura = :f"));
    totalEnc.Bind(QStringLiteral("t"), total.ToVariant()).Bind(QStringLiteral("f"), idFactura).Exec();
    t.Confirmar();
    return idFactura;
}

// Tenant and start date are looked up from the property's contracts as they stand now, not stored
// with the invoice. The tenant comes from the highest active contract, the date from the highest
// of any state: with 12 active and 30 inactive, the name is from 12 and the date from 30.
TFacturaGuardada Leer(int idFactura, const QSqlDatabase &db)
{
    TConsulta q(Con(db), QStringLiteral(
        "SELECT F.idFactura, F.idPropietario, F.idInmueble, F.idMoneda, F.nroSucursal, F.nroComprobante, F.fecha, "
        "PR.Nombre, PR.Direccion, M.Nombre, %1, F.total, %2 AS Comprobante, "
        "(SELECT PI.Nombre FROM Alquileres A JOIN Personas PI ON PI.idPersona = A.idInquilino WHERE A.idInmueble = F.idInmueble "
        " AND A.idEmpresa = F.idEmpresa AND A.activo = 1 ORDER BY A.idAlquiler DESC LIMIT 1), "
        "(SELECT A.fecha FROM Alquileres A WHERE A.idInmueble = F.idInmueble AND A.idEmpresa = F.idEmpresa "
        " ORDER BY A.idAlquiler DESC LIMIT 1) "
        "FROM FacturasPropietariosEnc F LEFT JOIN Personas PR ON PR.idPersona = F.idPropietario "
        "LEFT JOIN Monedas M ON M.idMoneda = F.idMoneda LEFT JOIN Inmuebles I ON I.idInmueble = F.idInmueble "
        "LEFT JOIN TiposDeInmuebles TI ON TI.idTipo = I.idTipoInmueble WHERE F.idFactura = :f AND F.idEmpresa = :e")
                              .arg(TextoInmueble, SQLComprobante(QStringLiteral("F"))));
    q.Bind(QStringLiteral("f"), idFactura).Bind(QStringLiteral("e"), Empresa()).Exec();
    // An unknown id and an invoice of another company end in the same error.
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la facturación seleccionada."));
    TFacturaGuardada r;
    r.idFactura = q.Valor(0).toInt();
    r.idPropietario = q.Valor(1).toInt();
    r.idInmueble = q.Valor(2).toInt();
    r.idMoneda = q.Valor(3).toInt();
    r.nroSucursal = q.Valor(4).toInt();
    r.nroComprobante = q.Valor(5).toInt();
    r.fecha = q.Valor(6).toDate();
    r.propietario = q.Valor(7).toString();
    r.direccionPropietario = q.Valor(8).toString();
    r.moneda = q.Valor(9).toString();
    r.inmueble = q.Valor(10).toString();
    r.total = Currency::FromVariant(q.Valor(11));
    r.comprobante = q.Valor(12).toString();
    r.inquilino = q.Valor(13).toString();
    r.fechaInicio = q.Valor(14).toDate();
    return r;
}

// The filter marker in WHERE has to be replaced by a search condition before the query can run.
// Renaming the aliases PR or F would break the expressions in CamposBusqueda. Property is an inner
// join, so an invoice whose property row is gone is not listed, though Leer would still return it.
QString SQLLista()
{
    return QStringLiteral(
        "SELECT F.idFactura, F.fecha AS Fecha, PR.Nombre AS Propietario, %1 AS Inmueble, F.total AS Total, M.Nombre AS Moneda, "
        "%2 AS Comprobante, F.nroComprobante "
        "FROM FacturasPropietariosEnc F JOIN Inmuebles I ON I.idInmueble = F.idInmueble "
        "LEFT JOIN TiposDeInmuebles TI ON TI.idTipo = I.idTipoInmueble "
        "LEFT JOIN Personas PR ON PR.idPersona = F.idPropietario LEFT JOIN Monedas M ON M.idMoneda = F.idMoneda "
        "WHERE __FILTRO_DE_BUSQUEDA__ AND F.idEmpresa = :idEmpresa AND I.idEmpresa = :idEmpresa "
        "AND F.fecha >= :FechaDesde AND F.fecha <= :FechaHasta "
        "ORDER BY F.nroComprobante DESC, F.fecha DESC, F.idFactura DESC")
        .arg(TextoInmueble, SQLComprobante(QStringLiteral("F")));
}

// The keys must match the parameter names in SQLLista; both dates are inclusive.
QVariantMap ParametrosLista(const QDate &desde, const QDate &hasta)
{
    return {{QStringLiteral("idEmpresa"), Empresa()}, {QStringLiteral("FechaDesde"), desde}, {QStringLiteral("FechaHasta"), hasta}};
}

// The number is cast to text so it can be searched like the name. Entries pair by position with
// DescripcionesBusqueda, so both lists must keep the same order and length.
QStringList CamposBusqueda() { return {QStringLiteral("PR.Nombre"), QStringLiteral("CAST(F.nroComprobante AS VARCHAR(20))")}; }

QStringList DescripcionesBusqueda() { return {QStringLiteral("Propietario"), QStringLiteral("Comprobante")}; }

QString UrlAfip() { return LeerConfiguracion(Config::Seccion, QStringLiteral("UrlAfip"), QString()).trimmed(); }

// Strict parsing rejects malformed text instead of repairing it. The scheme must be https and a
// host must be present, so plain http, a bare host name or an empty setting all give false.
bool UrlAfipValida(const QString &url)
{
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    return u.isValid() && u.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0 && !u.host().isEmpty();
}
}

namespace FacturacionPropietarios {
// Owning one property in the company is enough, rented or not, so InmueblesAlquilados may still
// return nothing for a person accepted here.
bool EsPropietario(int idPersona, const QSqlDatabase &db)
{
    TConsulta q(Con(db), QStringLiteral("SELECT COUNT(*) FROM Inmuebles WHERE idPropietario = :p AND idEmpresa = :e"));
    q.Bind(QStringLiteral("p"), idPersona).Bind(QStringLiteral("e"), Empresa());
    return q.Escalar().toInt() > 0;
}
}
