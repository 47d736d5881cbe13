/*
 * Loads, checks and saves a sale and its deed. The INSERT and UPDATE texts grow from one column
 * list and take their values from the map ValoresFila makes, so a new column needs both a name in
 * the list and a value in the map. The data starts in DatosNuevos, CargarDatos or
 * CargarDesdeReserva and ends in Guardar, which validates and then writes sale, instalments,
 * property and reservation in one transaction. The deed has its own load and save, tied to the
 * sale through Ventas.idEscriturizacion.
 */
#include "sales_cash/rules/VentaABM.h"
#include "sales_cash/rules/FormaDePagoVentaABM.h"
#include "sales_cash/rules/ReservaDeVentaABM.h"
#include "clients/rules/Inmueble.h"
#include "clients/rules/InmueblesABM.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"

namespace {
using namespace VentaABM;

using DatosOperacionVenta::Id;
// An invalid date becomes a null QVariant that still carries the QDate type, so the column
// receives NULL and not an invalid date.
QVariant Fecha(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

// SQLInsertar and SQLModificar split this text on a comma plus one space, so that separator must
// stay exact, also where one literal piece ends and the next begins. Each name doubles as its bind
// parameter, so the value map has to use the same spelling.
const QString Columnas = QStringLiteral(
    "fecha, idInmueble, idComprador, idConyugueVendedor, idMartillero, idEscribano, descripcionInternaInmueble, "
    "seniaReserva, idMonedaSenia, montoTotalVenta, idMoneda, porcComisionInmo, ajusteComision, multaDiariaEscriturizacion, "
    "obsOperacion, obsVenta, plazoEscriturizacionDesde, plazoEscriturizacionHasta, idRecaudadora");

// Prefixes each listed name with a colon, so "fecha, idInmueble" yields ":fecha, :idInmueble" in
// the same order as the columns. RETURNING hands back the new id, which Guardar needs for the
// instalments and the reservation.
QString SQLInsertar()
{
    QStringList parametros;
    for (const QString &c : Columnas.split(QStringLiteral(", "))) parametros << u':' + c;
    return QStringLiteral("INSERT INTO Ventas (%1, propietarioAlaFecha, cancelado, fechaAlta, idUsuario, idEmpresa, estado) "
                          "VALUES (%2, :propietarioAlaFecha, 0, :fechaAlta, :idUsuario, :idEmpresa, :estado) RETURNING idVenta")
        .arg(Columnas, parametros.join(QStringLiteral(", ")));
}

// Turns each listed name into an assignment such as "fecha = :fecha". The former owner's name, the
// cancelled flag and the creation date are left out on purpose of the SET part, so an edit keeps
// what the insert stored.
QString SQLModificar()
{
    QStringList asignaciones;
    for (const QString &c : Columnas.split(QStringLiteral(", "))) asignaciones << c + QStringLiteral(" = :") + c;
    return QStringLiteral("UPDATE Ventas SET %1, fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
                          "WHERE idVenta = :idVenta AND idEmpresa = :idEmpresa").arg(asignaciones.join(QStringLiteral(", ")));
}

// The audit columns store the letter of the mode a row was written in.
QChar LetraAuditoria(TModoVentaABM modo)
{
    switch (modo) {
    case TModoVentaABM::Alta: return u'A';
    case TModoVentaABM::Modificacion: return u'M';
    case TModoVentaABM::Detalle: return u'D';
    }
    return {};
}

// Starts from the shared deal values and lays the sale's own on top; QVariantMap::insert
// overwrites a key that is already there. Without conSenia the deposit goes in as null, which
// TieneSenia later reads as no deposit. A reservation's deposit of 0 is stored as 0, so it
// survives a reload.
QVariantMap ValoresFila(TModoVentaABM modo, const TDatosVenta &d)
{
    QVariantMap v = DatosOperacionVenta::Valores(d, -1);
    v.insert({{QStringLiteral("idVenta"), d.idVenta},
              {QStringLiteral("fecha"), Fecha(d.fecha)},
              {QStringLiteral("idConyugueVendedor"), Id(d.idConyugueVendedor)},
              {QStringLiteral("seniaReserva"), d.conSenia ? d.seniaReserva.ToVariant() : QVariant(QMetaType::fromType<QString>())},
              {QStringLiteral("multaDiariaEscriturizacion"), d.multaDiariaEscriturizacion.ToVariant()},
              {QStringLiteral("obsVenta"), d.obsVenta}});
    SetCamposAuditoria(v, LetraAuditoria(modo));
    return v;
}
}

QString VentaABM::Titulo(TModoVentaABM modo)
{
    switch (modo) {
    case TModoVentaABM::Alta: return QStringLiteral("Nueva Venta");
    case TModoVentaABM::Modificacion: return QStringLiteral("Modificación de la Venta");
    case TModoVentaABM::Detalle: return QStringLiteral("Detalle de la Venta");
    }
    return {};
}

// The null test comes first, so a reservation alone does not make a deposit out of an empty
// column. NULL with deReserva gives false, 0 with deReserva gives true, 0 without it gives false,
// and 500 gives true either way.
bool VentaABM::TieneSenia(const QVariant &seniaReserva, bool deReserva)
{
    return !seniaReserva.isNull() && (deReserva || !Currency::FromVariant(seniaReserva).EsCero());
}

// idReserva stays 0, which Guardar takes as a direct sale; CargarDesdeReserva fills it in
// afterwards.
VentaABM::TDatosVenta VentaABM::DatosNuevos()
{
    TDatosVenta d;
    d.fecha = QDate::currentDate();
    return d;
}

// The LEFT JOINs let a sale load even when no property or reservation row matches. The
// reservation's id serves only to decide conSenia; d.idReserva stays 0, as Guardar looks at it
// just for a new sale.
VentaABM::TDatosVenta VentaABM::CargarDatos(int idVenta)
{
    TConsulta q(QStringLiteral("SELECT V.*, I.codigo AS codigoInmueble, R.idReserva AS idReservaOrigen FROM Ventas V "
                               "LEFT JOIN Inmuebles I ON I.idInmueble = V.idInmueble "
                               "LEFT JOIN ReservasDeVenta R ON R.idVenta = V.idVenta "
                               "WHERE V.idVenta = :id AND V.idEmpresa = :e"));
    q.Bind(QStringLiteral("id"), idVenta).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la venta %1.").arg(idVenta));
    auto v = [&](const char *c) { return q.Valor(QString::fromLatin1(c)); };
    TDatosVenta d;
    DatosOperacionVenta::Leer(d, q);
    d.idVenta = idVenta;
    d.fecha = ComoFecha(v("fecha"));
    d.idConyugueVendedor = NVL(v("idConyugueVendedor"), 0).toInt();
    d.seniaReserva = Currency::FromVariant(v("seniaReserva"));
    d.conSenia = TieneSenia(v("seniaReserva"), !v("idReservaOrigen").isNull());
    d.multaDiariaEscriturizacion = Currency::FromVariant(v("multaDiariaEscriturizacion"));
    d.obsVenta = ComoTexto(v("obsVenta"));
    return d;
}

// Nothing is written here: the reservation's plan is read into a cache of its own and copied row
// by row into the caller's `cuotas`, which reaches the database when Guardar applies it. The
// reservation itself is marked there too.
VentaABM::TDatosVenta VentaABM::CargarDesdeReserva(int idReserva, TFilasEnCache &cuotas)
{
    const ReservaDeVentaABM::TDatosReservaVenta r = ReservaDeVentaABM::CargarDatos(idReserva);
    // A positive idVenta means a sale already came out of this reservation. Guardar tests it again
    // in its UPDATE, since another user may get there between this load and the save.
    if (r.idVenta > 0) throw EZupel(QStringLiteral("La reserva fué efectivizada, NO se puede modificar"));
    TDatosVenta d = DatosNuevos();
    d.idReserva = idReserva;
    // The deal as reserved: property, snapshots, persons, price, terms.
    static_cast<TDatosOperacionVenta &>(d) = r;
    // The base assignment above copies only the shared part, so the deposit is carried over by
    // hand. conSenia is true even for a deposit of 0, to keep it apart from a direct sale.
    d.seniaReserva = r.senia;
    d.conSenia = true;
    auto plan = FormaDePagoVentaABM::NuevoPlan(FormaDePagoVentaABM::TPlan::Reserva);
    FormaDePagoVentaABM::CargarPlan(*plan, FormaDePagoVentaABM::TPlan::Reserva, idReserva);
    for (int i = 0; i < plan->Filas(); ++i) {
        FormaDePagoVentaABM::TItemPlan item = FormaDePagoVentaABM::Item(plan->Fila(i));
        // Payment date and paid amount are blanked so that what was recorded on the reservation's
        // plan does not count as paid on the sale's plan.
        item.fechaPago = {};
        item.pagado = {};
        cuotas.Agregar(FormaDePagoVentaABM::Fila(FormaDePagoVentaABM::TPlan::Venta, item, TModoFormaDePagoVentaABM::Alta));
    }
    return d;
}

QString VentaABM::MensajeOtraVenta() { return QStringLiteral("- El inmueble tiene otra venta vigente sin finalizar."); }

// Collects every missing item instead of stopping at the first. The standing-sale test runs for a
// new sale with a property chosen; it holds no lock, so it is an early notice and Guardar repeats
// it with the row held.
QStringList VentaABM::Validar(TModoVentaABM modo, const TDatosVenta &d)
{
    QStringList l;
    if (d.idInmueble <= 0) l << QStringLiteral("- Debe indicar el inmueble a vender.");
    if (d.montoTotalVenta <= Currency()) l << QStringLiteral("- Debe indicar un precio de venta mayor a cero.");
    if (d.idComprador <= 0) l << QStringLiteral("- Debe indicar el comprador del inmueble.");
    if (d.idMartillero <= 0) l << QStringLiteral("- Debe indicar el Martillero que interviene en la operación.");
    if (d.idMoneda <= 0) l << QStringLiteral("- Debe indicar la moneda de la operación.");
    if (modo == TModoVentaABM::Alta && d.idInmueble > 0 && InmueblesABM::TieneVentasSinFinalizar(d.idInmueble)) l << MensajeOtraVenta();
    return l;
}

// Validation runs before the transaction opens, so a refused form touches no row. After that, an
// exception leaves before t.Confirmar() and the writes made so far are not kept. The sale must be
// written first because the instalments and the reservation take its id.
int VentaABM::Guardar(TModoVentaABM modo, const TDatosVenta &dato, TFilasEnCache &cuotas)
{
    const QStringList faltas = Validar(modo, dato);
    if (!faltas.isEmpty()) throw EValidacion(faltas);
    // A working copy, because a new sale fills in the property's description and former owner
    // below while the caller's data stays unchanged.
    TDatosVenta d = dato;
    TTransaccion t;
    int id = d.idVenta;
    if (modo == TModoVentaABM::Alta) {
        // The property's row is held from here to the commit: a second user
        // selling it waits, then finds this sale standing.
        BloquearInmueble(d.idInmueble);
        // Same question as in Validar, asked again now that the row is held: a sale committed by
        // another user while this one waited shows up here.
        if (InmueblesABM::TieneVentasSinFinalizar(d.idInmueble)) throw EValidacion({MensajeOtraVenta()});
        TInmueble inmueble;
        inmueble.Cargar(d.idInmueble);
        d.descripcionInmueble = inmueble.GetDescripcionInterna();
        // The owner's name has to be read before GuardarPropietarioInmueble makes the buyer the
        // owner further down. A sale from a reservation keeps the name that came with the
        // reservation's data.
        if (d.idReserva <= 0) d.propietarioAlaFecha = inmueble.GetPropietario().Nombre;
        const QString sql = SQLInsertar();
        TConsulta q(sql);
        Enlazar(q, sql, ValoresFila(modo, d));
        id = int(q.InsertarDevolviendo());
        // Only the two listed states turn into sold; a property in another state keeps it and the
        // save goes on.
        CambiarEstadoInmuebleSi(d.idInmueble, {Sesion::EstadosInmueble.Disponible, Sesion::EstadosInmueble.ReservadoParaVenta},
                                Sesion::EstadosInmueble.Vendido);
    } else {
        const QString sql = SQLModificar();
        TConsulta q(sql);
        Enlazar(q, sql, ValoresFila(modo, d));
        q.Exec();
        // No row matched the id within the company, so the save stops before the instalments are
        // applied to a sale that is not there.
        if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró la venta %1.").arg(d.idVenta));
    }
    // For a new sale the id is known only after the INSERT, so the cached instalments receive it
    // here and not when they are entered in the dialog.
    cuotas.Aplicar(TDM::Conexion(), {{QStringLiteral("idVenta"), id}});
    ReservaDeVentaABM::GuardarOperacionVenta(d.idInmueble, d.montoTotalVenta, d.idMoneda, d.porcComisionInmo, d.ajusteComision,
                                             d.obsOperacion.left(50));
    GuardarPropietarioInmueble(d.idInmueble, d.idComprador);
    if (modo == TModoVentaABM::Alta && d.idReserva > 0) {
        // A reservation another user already made into a sale is not made twice.
        TConsulta q(QStringLiteral("UPDATE ReservasDeVenta SET idVenta = :v WHERE idReserva = :r AND idEmpresa = :e AND idVenta IS NULL"));
        q.Bind(QStringLiteral("v"), id).Bind(QStringLiteral("r"), d.idReserva).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
        // Raising here also drops the sale inserted above, so a reservation cannot end up with two
        // sales.
        if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("La reserva ya fue efectivizada en otra venta."));
    }
    cuotas.ConfirmarCon(t);
    t.Confirmar();
    return id;
}

QString VentaABM::TituloEscriturizacion(TModoEscriturizacionABM modo)
{
    switch (modo) {
    case TModoEscriturizacionABM::Alta: return QStringLiteral("Asentar Escriturización");
    case TModoEscriturizacionABM::Modificacion: return QStringLiteral("Modificación de Escriturización");
    case TModoEscriturizacionABM::Detalle: return QStringLiteral("Detalle de Escriturización");
    }
    return {};
}

// The deed is found through the sale's own link, so a deed row the sale does not point to is
// ignored. With no match the result has id 0, which GuardarEscriturizacion takes as a deed to
// insert.
VentaABM::TEscriturizacion VentaABM::CargarEscriturizacion(int idVenta)
{
    TConsulta q(QStringLiteral("SELECT E.idEscriturizacion, E.fecha, E.multaComprador, E.multaVendedor, E.obs FROM Ventas V "
                               "JOIN EscriturizacionesVentas E ON E.idEscriturizacion = V.idEscriturizacion "
                               "WHERE V.idVenta = :id AND V.idEmpresa = :e"));
    q.Bind(QStringLiteral("id"), idVenta).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    TEscriturizacion e;
    if (!q.Next()) {
        e.fecha = QDate::currentDate();
        return e;
    }
    e.idEscriturizacion = q.Valor(0).toInt();
    e.fecha = ComoFecha(q.Valor(1));
    e.multaComprador = Currency::FromVariant(q.Valor(2));
    e.multaVendedor = Currency::FromVariant(q.Valor(3));
    e.obs = ComoTexto(q.Valor(4));
    return e;
}

// An id above 0 updates the deed, and idVenta in the WHERE keeps one sale from changing another's.
// Otherwise a row is inserted and its id taken. Either way the sale is then linked to the deed,
// and both writes stand or fall together.
int VentaABM::GuardarEscriturizacion(int idVenta, const TEscriturizacion &e)
{
    TTransaccion t;
    int id = e.idEscriturizacion;
    const QString columnas = QStringLiteral("fecha = :fecha, multaComprador = :mc, multaVendedor = :mv, obs = :obs");
    TConsulta q(id > 0 ? QStringLiteral("UPDATE EscriturizacionesVentas SET %1 WHERE idEscriturizacion = :id AND idVenta = :v").arg(columnas)
                       : QStringLiteral("INSERT INTO EscriturizacionesVentas (idVenta, fecha, multaComprador, multaVendedor, obs) "
                                        "VALUES (:v, :fecha, :mc, :mv, :obs) RETURNING idEscriturizacion"));
    q.Bind(QStringLiteral("v"), idVenta).Bind(QStringLiteral("fecha"), Fecha(e.fecha))
        .Bind(QStringLiteral("mc"), e.multaComprador.ToVariant()).Bind(QStringLiteral("mv"), e.multaVendedor.ToVariant())
        .Bind(QStringLiteral("obs"), e.obs.left(200));
    if (id > 0) {
        // :id appears only in the UPDATE text, so it is bound in this branch and not with the
        // shared values above.
        q.Bind(QStringLiteral("id"), id).Exec();
        if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró la escriturización de la venta."));
    } else {
        id = int(q.InsertarDevolviendo());
    }
    // The condition on cancelado shuts out cancelled sales; a NULL there counts as not cancelled.
    // If no row matches, the exception also discards the deed row just written.
    TConsulta v(QStringLiteral("UPDATE Ventas SET idEscriturizacion = :id WHERE idVenta = :v AND idEmpresa = :e AND COALESCE(cancelado, 0) = 0"));
    v.Bind(QStringLiteral("id"), id).Bind(QStringLiteral("v"), idVenta).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    if (v.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró la venta %1.").arg(idVenta));
    t.Confirmar();
    return id;
}
