/*
 * Loads, checks and saves sale reservations. Guardar ties the parts together: it validates, then
 * in one transaction inserts or updates the row, applies the cached plan rows and copies the price
 * and commission terms back to the property's sale operation. DatosOperacionVenta reads and writes
 * some of the fields and this code handles the others, so a new field needs its place in the
 * reading, in the value map and in the SQL statements. Once a reservation is linked to a sale its
 * row can no longer be updated.
 */
#include "sales_cash/rules/ReservaDeVentaABM.h"
#include "sales_cash/rules/FormaDePagoVentaABM.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include <QRegularExpression>

namespace {
using namespace ReservaDeVentaABM;

using DatosOperacionVenta::Id;
// An invalid date is stored as a null that keeps the date type.
QVariant Fecha(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }
// Cuts the text to largo characters: with a limit of 200, a note of 250 loses its last 50.
QVariant Texto(const QString &t, int largo) { return t.left(largo); }

// Each placeholder needs a key of the same name in the map that ValoresFila returns, since Guardar
// binds the statement from that map.
const QString SQLInsertar = QStringLiteral(
    "INSERT INTO ReservasDeVenta (fecha, idInmueble, idComprador, idMartillero, idEscribano, descripcionInternaInmueble, "
    "propietarioAlaFecha, senia, honorariosInmo, montoTotalVenta, porcComisionInmo, ajusteComision, idMonedaSenia, idMoneda, "
    "obsOperacion, fechaFirmaBoleto, horaFirmaBoleto, lugarFirmaBoleto, plazoAceptacionOferta, plazoEscriturizacionDesde, "
    "plazoEscriturizacionHasta, obsReserva, idRecaudadora, fechaAlta, idUsuario, idEmpresa, estado) VALUES (:fecha, :idInmueble, "
    ":idComprador, :idMartillero, :idEscribano, :descripcionInternaInmueble, :propietarioAlaFecha, :senia, :honorariosInmo, "
    ":montoTotalVenta, :porcComisionInmo, :ajusteComision, :idMonedaSenia, :idMoneda, :obsOperacion, :fechaFirmaBoleto, "
    ":horaFirmaBoleto, :lugarFirmaBoleto, :plazoAceptacionOferta, :plazoEscriturizacionDesde, :plazoEscriturizacionHasta, "
    ":obsReserva, :idRecaudadora, :fechaAlta, :idUsuario, :idEmpresa, :estado) RETURNING idReserva");
// The property and its snapshots stay as the new reservation wrote them.
const QString SQLModificar = QStringLiteral(
    "UPDATE ReservasDeVenta SET fecha = :fecha, idComprador = :idComprador, idMartillero = :idMartillero, "
    "idEscribano = :idEscribano, senia = :senia, honorariosInmo = :honorariosInmo, montoTotalVenta = :montoTotalVenta, "
    "porcComisionInmo = :porcComisionInmo, ajusteComision = :ajusteComision, idMonedaSenia = :idMonedaSenia, idMoneda = :idMoneda, "
    "obsOperacion = :obsOperacion, fechaFirmaBoleto = :fechaFirmaBoleto, horaFirmaBoleto = :horaFirmaBoleto, "
    "lugarFirmaBoleto = :lugarFirmaBoleto, plazoAceptacionOferta = :plazoAceptacionOferta, "
    "plazoEscriturizacionDesde = :plazoEscriturizacionDesde, plazoEscriturizacionHasta = :plazoEscriturizacionHasta, "
    "obsReserva = :obsReserva, idRecaudadora = :idRecaudadora, fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
    "WHERE idReserva = :idReserva AND idEmpresa = :idEmpresa AND idVenta IS NULL");

// The audit columns store the letter of the mode a row was written in.
QChar LetraAuditoria(TModoReservaDeVentaABM modo)
{
    switch (modo) {
    case TModoReservaDeVentaABM::Alta: return u'A';
    case TModoReservaDeVentaABM::Modificacion: return u'M';
    case TModoReservaDeVentaABM::Detalle: return u'D';
    }
    return {};
}

// One map serves both statements, so it may hold keys that one of them does not use: idReserva is
// named by the update and not by the insert.
QVariantMap ValoresFila(TModoReservaDeVentaABM modo, const TDatosReservaVenta &d)
{
    // The hour and place of signing count only with a signing date; without one both are stored as
    // null, even when the caller filled them in.
    const bool firma = d.fechaFirmaBoleto.isValid();
    QVariantMap v = DatosOperacionVenta::Valores(d, 50);
    // A key already among the shared values is replaced by the one given here. The hour keeps five
    // characters, the length of 18:30, and a blank one becomes null.
    v.insert({{QStringLiteral("idReserva"), d.idReserva},
              {QStringLiteral("fecha"), Fecha(d.fecha)},
              {QStringLiteral("senia"), d.senia.ToVariant()},
              {QStringLiteral("honorariosInmo"), d.honorariosInmo.ToVariant()},
              {QStringLiteral("fechaFirmaBoleto"), Fecha(d.fechaFirmaBoleto)},
              {QStringLiteral("horaFirmaBoleto"), firma && !d.horaFirmaBoleto.trimmed().isEmpty() ? QVariant(d.horaFirmaBoleto.left(5))
                                                                                                  : QVariant(QMetaType::fromType<QString>())},
              {QStringLiteral("lugarFirmaBoleto"), firma ? QVariant(d.lugarFirmaBoleto.left(100)) : QVariant(QMetaType::fromType<QString>())},
              {QStringLiteral("plazoAceptacionOferta"), d.plazoAceptacionOferta},
              {QStringLiteral("obsReserva"), Texto(d.obsReserva, 200)}});
    // Comes last so that the values set above cannot overwrite the audit ones.
    SetCamposAuditoria(v, LetraAuditoria(modo));
    return v;
}
}

QString ReservaDeVentaABM::Titulo(TModoReservaDeVentaABM modo)
{
    switch (modo) {
    case TModoReservaDeVentaABM::Alta: return QStringLiteral("Nueva Reserva de Venta");
    case TModoReservaDeVentaABM::Modificacion: return QStringLiteral("Modificación de Reserva de Venta");
    case TModoReservaDeVentaABM::Detalle: return QStringLiteral("Detalle de Reserva de Venta");
    }
    return {};
}

// The signing date starts as today too, so an hour and place typed in are saved unless that date
// is cleared. Currency 1 is preselected, which already satisfies the currency check in Validar.
ReservaDeVentaABM::TDatosReservaVenta ReservaDeVentaABM::DatosNuevos()
{
    TDatosReservaVenta d;
    d.fecha = d.fechaFirmaBoleto = QDate::currentDate();
    d.idMoneda = 1;
    return d;
}

ReservaDeVentaABM::TDatosReservaVenta ReservaDeVentaABM::CargarDatos(int idReserva)
{
    // The left join keeps a reservation whose property row is missing; codigoInmueble is then
    // null. The fields are read by name, so the order of the columns does not matter.
    TConsulta q(QStringLiteral("SELECT R.*, I.codigo AS codigoInmueble FROM ReservasDeVenta R "
                               "LEFT JOIN Inmuebles I ON I.idInmueble = R.idInmueble WHERE R.idReserva = :id AND R.idEmpresa = :e"));
    q.Bind(QStringLiteral("id"), idReserva).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la reserva de venta %1.").arg(idReserva));
    auto v = [&](const char *c) { return q.Valor(QString::fromLatin1(c)); };
    // Turns a null number into 0, the value Validar treats as not chosen for ids.
    auto entero = [&](const char *c) { return NVL(v(c), 0).toInt(); };
    TDatosReservaVenta d;
    DatosOperacionVenta::Leer(d, q);
    d.idReserva = idReserva;
    d.fecha = ComoFecha(v("fecha"));
    d.senia = Currency::FromVariant(v("senia"));
    d.honorariosInmo = Currency::FromVariant(v("honorariosInmo"));
    d.fechaFirmaBoleto = ComoFecha(v("fechaFirmaBoleto"));
    d.horaFirmaBoleto = ComoTexto(v("horaFirmaBoleto"));
    d.lugarFirmaBoleto = ComoTexto(v("lugarFirmaBoleto"));
    d.plazoAceptacionOferta = entero("plazoAceptacionOferta");
    d.obsReserva = ComoTexto(v("obsReserva"));
    // 0 stands for a reservation not yet turned into a sale; the update statement accepts only
    // rows where this column is null.
    d.idVenta = entero("idVenta");
    return d;
}

// Takes the property's sale terms as the reservation's starting values. Guardar later writes the
// same terms back, so a price changed in the reservation also changes the property's. The note is
// cut to 50 characters here and again on that way back.
void ReservaDeVentaABM::CargarOperacion(TDatosReservaVenta &d, const TOperacion &op)
{
    d.idMoneda = op.idMoneda;
    d.montoTotalVenta = op.precio;
    d.porcComisionInmo = op.porcComisionInmo;
    d.ajusteComision = op.ajuste;
    d.obsOperacion = op.Obs.left(50);
}

Currency ReservaDeVentaABM::MontoComision(Currency precio, Currency porcentaje) { return Currency::Porcentaje(precio, porcentaje); }

// The adjustment is an amount added after the percentage, and a negative one lowers the result: a
// price of 100000 at 3 percent is 3000, and with an adjustment of -500 the total is 2500.
Currency ReservaDeVentaABM::TotalComision(Currency precio, Currency porcentaje, Currency ajuste)
{
    return MontoComision(precio, porcentaje) + ajuste;
}

bool ReservaDeVentaABM::HoraValida(const QString &hora)
{
    // An empty text or a lone colon counts as no hour given and is accepted.
    if (hora.trimmed().isEmpty() || hora.trimmed() == QStringLiteral(":")) return true;
    // Both parts need two digits and must lie within the day: 09:05 and 23:59 match, 9:05 and
    // 24:00 do not.
    static const QRegularExpression re(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return re.match(hora.trimmed()).hasMatch();
}

// Returns one message for each broken rule, so the user sees them together; an empty list means
// the reservation can be saved.
QStringList ReservaDeVentaABM::Validar(const TDatosReservaVenta &d)
{
    QStringList l;
    if (d.idInmueble <= 0) l << QStringLiteral("- Debe indicar el inmueble a reservar.");
    if (d.montoTotalVenta <= Currency()) l << QStringLiteral("- Debe indicar un precio de venta mayor a cero.");
    // The deposit, its currency and the fees are checked against each other in these three lines.
    // With a deposit of 0, fees of 500 and a deposit currency chosen, the last two rules both fail
    // and give two messages.
    if (d.senia > Currency() && d.idMonedaSenia <= 0) l << QStringLiteral("- Si indica un monto de seña debe indicar la moneda del mismo.");
    if (d.honorariosInmo > Currency() && d.senia <= Currency()) l << QStringLiteral("- Debe indicar el monto de seña para los honorarios ingresados.");
    if (d.senia == Currency() && d.idMonedaSenia > 0) l << QStringLiteral("- No indique moneda de seña si el monto es cero.");
    if (d.idComprador <= 0) l << QStringLiteral("- Debe indicar el comprador del inmueble.");
    if (d.idMartillero <= 0) l << QStringLiteral("- Debe indicar el Martillero que interviene en la operación.");
    if (d.idMoneda <= 0) l << QStringLiteral("- Debe indicar la moneda de la operación.");
    // Without a signing date the hour is not checked, because ValoresFila then stores it as null.
    if (d.fechaFirmaBoleto.isValid() && !HoraValida(d.horaFirmaBoleto)) l << QStringLiteral("- La hora de firma del boleto no es válida.");
    return l;
}

// Overwrites the terms on the property's row with idOperacion 2. It opens no transaction of its
// own, so in Guardar it is kept or undone with the rest, and a property without such a row is left
// as it is with no error raised.
void ReservaDeVentaABM::GuardarOperacionVenta(int idInmueble, Currency precio, int idMoneda, Currency porcComision, Currency ajuste,
                                              const QString &obs)
{
    TConsulta q(QStringLiteral("UPDATE OperacionesDeInmueble SET precio = :precio, idMoneda = :idMoneda, "
                               "porcComisionInmo = :porc, ajuste = :ajuste, obs = :obs WHERE idInmueble = :id AND idOperacion = 2"));
    q.Bind(QStringLiteral("precio"), precio.ToVariant()).Bind(QStringLiteral("idMoneda"), Id(idMoneda))
        .Bind(QStringLiteral("porc"), porcComision.ToVariant()).Bind(QStringLiteral("ajuste"), ajuste.ToVariant())
        .Bind(QStringLiteral("obs"), obs).Bind(QStringLiteral("id"), idInmueble).Exec();
}

// Returns the reservation's id, new or existing. The steps depend on their order: the row comes
// first because the plan needs its id, and a failure at any step throws before the transaction is
// confirmed.
int ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM modo, const TDatosReservaVenta &dato, TFilasEnCache &plan)
{
    const QStringList faltas = Validar(dato);
    if (!faltas.isEmpty()) throw EValidacion(faltas);
    // A copy, because the insert fills in two fields and the caller's data is const.
    TDatosReservaVenta d = dato;
    TTransaccion t;
    int id = d.idReserva;
    if (modo == TModoReservaDeVentaABM::Alta) {
        // The description and the owner's name are taken from the property as it is now. They must
        // be set before ValoresFila builds the map, or the insert would store whatever the caller
        // had in them.
        TInmueble inmueble;
        inmueble.Cargar(d.idInmueble);
        d.descripcionInmueble = inmueble.GetDescripcionInterna();
        d.propietarioAlaFecha = inmueble.GetPropietario().Nombre;
        const QVariantMap v = ValoresFila(modo, d);
        TConsulta q(SQLInsertar);
        Enlazar(q, SQLInsertar, v);
        id = int(q.InsertarDevolviendo());
        // Only an available property becomes reserved; selling a rented one
        // is ordinary and leaves it rented.
        CambiarEstadoInmuebleSi(d.idInmueble, {Sesion::EstadosInmueble.Disponible}, Sesion::EstadosInmueble.ReservadoParaVenta);
    } else {
        const QVariantMap v = ValoresFila(modo, d);
        TConsulta q(SQLModificar);
        Enlazar(q, SQLModificar, v);
        q.Exec();
        // No row matches when the reservation already has a sale, and likewise when the id or the
        // company differs. Throwing here leaves the plan and the property's terms unwritten.
        if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("La reserva fué efectivizada, NO se puede modificar"));
    }
    // Hands the plan the reservation's id, which for a new one exists only after the insert above.
    plan.Aplicar(TDM::Conexion(), {{QStringLiteral("idReserva"), id}});
    // Runs for new and changed reservations alike, so the property keeps the terms last saved.
    GuardarOperacionVenta(d.idInmueble, d.montoTotalVenta, d.idMoneda, d.porcComisionInmo, d.ajusteComision, d.obsOperacion.left(50));
    // Takes the transaction while it is still open, so it has to stay before Confirmar.
    plan.ConfirmarCon(t);
    t.Confirmar();
    return id;
}
