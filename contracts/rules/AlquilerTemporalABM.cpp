/*
 * Keeps temporary stays of a property: it loads one, works out its nights and amounts, checks that
 * the property is free for the dates, and saves or deletes it with its payments and extra
 * services. A caller fills a TDatosEstadia from DatosNuevos or CargarDatos, edits it beside a
 * TListas whose rows wait in memory, and hands both to Guardar. Guardar validates first, then
 * opens the transaction, locks and checks the property where nights are being booked, writes the
 * header row, and lastly the two lists, which need the header's id. MotivoNoDisponible holds the
 * availability rule for both the save and any earlier check. Queries on the stay's header are
 * limited to the company of the session's user.
 */
#include "contracts/rules/AlquilerTemporalABM.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "clients/rules/Inmueble.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include <QRegularExpression>
#include <QTime>

namespace {
using namespace AlquilerTemporalABM;

// RETURNING hands the new idAlquiler back to InsertarDevolviendo in Guardar, which needs it to
// link the payments and services. Each placeholder must have a value in the map of ValoresFila, so
// a column added here needs an entry there too.
const QString SQLInsertar = QStringLiteral(
    "INSERT INTO AlquilerTemporalEnc (idInmueble, idInquilino, idPropietario, idEstado, fechaUltimoEstado, fechaReserva, "
    "fechaInicio, fechaFin, horaInicio, horaFin, precioDia, idMoneda, porcComisionInmo, cantOcupantes, cantMayores, "
    "cantMenores, obs, fechaAlta, idUsuario, idEmpresa, estado) VALUES (:idInmueble, :idInquilino, :idPropietario, "
    ":idEstado, :fechaUltimoEstado, :fechaReserva, :fechaInicio, :fechaFin, :horaInicio, :horaFin, :precioDia, :idMoneda, "
    ":porcComisionInmo, :cantOcupantes, :cantMayores, :cantMenores, :obs, :fechaAlta, :idUsuario, :idEmpresa, :estado) "
    "RETURNING idAlquiler");
// The currency stays the one the stay was priced in; a state change also
// writes the new state and its date.
const QString SQLModificar = QStringLiteral(
    "UPDATE AlquilerTemporalEnc SET idInmueble = :idInmueble, idInquilino = :idInquilino, idPropietario = :idPropietario, "
    "fechaReserva = :fechaReserva, fechaInicio = :fechaInicio, fechaFin = :fechaFin, horaInicio = :horaInicio, "
    "horaFin = :horaFin, precioDia = :precioDia, porcComisionInmo = :porcComisionInmo, cantOcupantes = :cantOcupantes, "
    "cantMayores = :cantMayores, cantMenores = :cantMenores, obs = :obs, %1fechaMod = :fechaMod, idUsuario = :idUsuario, "
    "estado = :estado WHERE idAlquiler = :idAlquiler AND idEmpresa = :idEmpresa");

// A blank count becomes a null that still carries the integer type, so the column is stored as
// NULL and not as 0.
QVariant Opcional(const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>()); }
// Ids start at 1 in this code, so 0 or a negative one means none chosen and is stored as NULL.
QVariant Id(int id) { return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>()); }

// One map feeds both the insert and the update, so it holds names that one of them does not use:
// idMoneda appears in the insert alone. The placeholders missing from the list below, such as
// idUsuario and estado, have to come from SetCamposAuditoria according to the mode.
QVariantMap ValoresFila(QChar modo, const TDatosEstadia &d)
{
    // A new stay enters its first state on the reservation date, so that date also serves as
    // fechaUltimoEstado. For an existing stay the date in d is passed on, but SQLModificar writes
    // it only in mode 'C'.
    QVariantMap v{{QStringLiteral("idAlquiler"), d.idAlquiler},
                  {QStringLiteral("idInmueble"), d.idInmueble},
                  {QStringLiteral("idInquilino"), d.idInquilino},
                  {QStringLiteral("idPropietario"), Id(d.idPropietario)},
                  {QStringLiteral("idEstado"), d.idEstado},
                  {QStringLiteral("fechaUltimoEstado"), modo == u'A' ? FechaParaBD(d.fechaReserva) : QVariant(d.fechaUltimoEstado)},
                  {QStringLiteral("fechaReserva"), FechaParaBD(d.fechaReserva)},
                  {QStringLiteral("fechaInicio"), FechaParaBD(d.fechaInicio)},
                  {QStringLiteral("fechaFin"), FechaParaBD(d.fechaFin)},
                  {QStringLiteral("horaInicio"), d.horaInicio},
                  {QStringLiteral("horaFin"), d.horaFin},
                  {QStringLiteral("precioDia"), d.precioDia.ToVariant()},
                  {QStringLiteral("idMoneda"), Id(d.idMoneda)},
                  {QStringLiteral("porcComisionInmo"), d.porcComisionInmo.ToVariant()},
                  {QStringLiteral("cantOcupantes"), Opcional(d.cantOcupantes)},
                  {QStringLiteral("cantMayores"), Opcional(d.cantMayores)},
                  {QStringLiteral("cantMenores"), Opcional(d.cantMenores)},
                  {QStringLiteral("obs"), d.obs}};
    // A new stay starts as Reservado whatever state d carries; ControlarReserva makes the same
    // assumption, and the two must stay in step.
    if (modo == u'A') v[QStringLiteral("idEstado")] = Sesion::EstadosAlquilerTemporal.Reservado;
    SetCamposAuditoria(v, modo);
    return v;
}

// Adds up the rows as the list holds them now, so the figures follow edits that have not been
// saved yet.
Currency Suma(const TFilasEnCache &filas)
{
    Currency s;
    for (int i = 0; i < filas.Filas(); ++i) s += Currency::FromVariant(filas.Valor(i, QStringLiteral("monto")));
    return s;
}

QString Importe(const QVariant &v) { return FormatearImporte(Currency::FromVariant(v), 2); }

// Inside the save's transaction: a stay that books nights (new, or reserved
// or occupied with its dates or property changed) holds the property's row,
// so a second user booking the same property waits here and then sees the
// first one's stay. A stay saved as it was, or ending or being cancelled,
// is never refused: its payments must always be recordable.
void ControlarReserva(QChar modo, const TDatosEstadia &d)
{
    // In mode 'C' d.idEstado already holds the state being changed to, so finishing or cancelling
    // a stay leaves at the next line without locking or checking anything.
    const int estado = modo == u'A' ? Sesion::EstadosAlquilerTemporal.Reservado : d.idEstado;
    if (estado != Sesion::EstadosAlquilerTemporal.Reservado && estado != Sesion::EstadosAlquilerTemporal.Ocupado) return;
    // The lock has to come before the reads below. Taken after them, two users could both find the
    // nights free and both book them.
    BloquearInmueble(d.idInmueble);
    // Compares d with the stored row, not with what the editor loaded earlier. A stay whose
    // property and both dates are unchanged passes here even if the property's own state would now
    // refuse a booking; one changed date is enough to go on to the full check.
    if (modo != u'A') {
        TConsulta q(QStringLiteral("SELECT idInmueble, fechaInicio, fechaFin FROM AlquilerTemporalEnc "
                                   "WHERE idAlquiler = :a AND idEmpresa = :e"));
        q.Bind(QStringLiteral("a"), d.idAlquiler).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
        if (q.Next() && q.Valor(0).toInt() == d.idInmueble && ComoFecha(q.Valor(1)) == d.fechaInicio
            && ComoFecha(q.Valor(2)) == d.fechaFin)
            return;
    }
    // A new stay has no row to leave out, so it passes 0. An existing one passes its own id, or it
    // would be found overlapping itself.
    if (const QString motivo = MotivoNoDisponible(d.idInmueble, d.fechaInicio, d.fechaFin, modo == u'A' ? 0 : d.idAlquiler);
        !motivo.isEmpty())
        throw EZupel(NoDisponible() + QStringLiteral(".\n") + motivo);
}
}

// Counts nights, not days: in on the 10th and out on the 13th gives 3. A missing date or an egreso
// before the ingreso gives 0, so the amounts never turn negative while the dates are still being
// chosen.
int AlquilerTemporalABM::Noches(const QDate &ingreso, const QDate &egreso)
{
    if (!ingreso.isValid() || !egreso.isValid()) return 0;
    return int(std::max<qint64>(0, ingreso.daysTo(egreso)));
}

// Worked example: 100.00 a day, 10 percent, 3 nights, 50.00 of services and 120.00 paid give a
// subTotal of 300.00, a total of 350.00 and a saldo of 230.00. The commission is for one day, here
// 10.00, and is not part of the total. Paying more than the total leaves a negative saldo.
AlquilerTemporalABM::TFiguras AlquilerTemporalABM::Figuras(Currency precioDia, Currency porcComision, int noches,
                                                           Currency servicios, Currency pagado)
{
    TFiguras f;
    f.noches = noches;
    f.subTotal = precioDia * noches;
    f.servicios = servicios;
    f.total = f.subTotal + servicios;
    f.pagado = pagado;
    f.saldo = f.total - pagado;
    f.comisionDia = porcComision > Currency() ? Currency::Porcentaje(precioDia, porcComision) : Currency();
    return f;
}

// Takes nights from the dates and the two sums from the lists in memory, so calling it again after
// an edit is enough to refresh the amounts.
AlquilerTemporalABM::TFiguras AlquilerTemporalABM::Figuras(const TDatosEstadia &d, const TFilasEnCache &servicios,
                                                           const TFilasEnCache &pagos)
{
    return Figuras(d.precioDia, d.porcComisionInmo, Noches(d.fechaInicio, d.fechaFin), Suma(servicios), Suma(pagos));
}

// Reservation and last state share today's date, and CambiarIngreso sets a stay of one night, so
// the dates of a new stay already satisfy Validar.
AlquilerTemporalABM::TDatosEstadia AlquilerTemporalABM::DatosNuevos(const QDate &hoy)
{
    TDatosEstadia d;
    d.fechaReserva = d.fechaUltimoEstado = hoy;
    CambiarIngreso(d, hoy);
    return d;
}

// Always resets the egreso to the day after, whatever length the stay had: moving the ingreso of a
// stay from the 10th to the 15th onto the 12th leaves it from the 12th to the 13th. The egreso
// therefore has to be set after the ingreso, not before.
void AlquilerTemporalABM::CambiarIngreso(TDatosEstadia &d, const QDate &ingreso)
{
    d.fechaInicio = ingreso;
    d.fechaFin = ingreso.addDays(1);
}

// Wants two digits on each side, from 00:00 to 23:59: "09:30" passes, while "9:30", "24:00" and an
// empty text do not.
bool AlquilerTemporalABM::HoraValida(const QString &hora)
{
    static const QRegularExpression re(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return re.match(hora).hasMatch();
}

// Overwrites the price, commission and currency of the stay with the property's present ones, so
// calling it on a stay already priced loses its agreed terms. On a stored stay the new price and
// commission would be saved but the currency would not, as SQLModificar leaves that column out.
void AlquilerTemporalABM::TomarOperacion(TDatosEstadia &d, const TInmueble &inmueble)
{
    const TOperacion o = inmueble.GetOperacionAlquilerTemporal();
    d.precioDia = o.precio;
    d.porcComisionInmo = o.porcComisionInmo;
    d.idMoneda = o.idMoneda;
}

QString AlquilerTemporalABM::NoDisponible() { return QStringLiteral("El inmueble seleccionado no está disponible para alquilar"); }

// Returns the first reason that applies, or an empty text when the property can be booked. The
// dates are tested first, then the property's own state, then the other stays. It takes no lock
// itself, so an answer obtained outside the save can be out of date by the time of saving;
// ControlarReserva asks again under the lock.
QString AlquilerTemporalABM::MotivoNoDisponible(int idInmueble, const QDate &ingreso, const QDate &egreso, int idAlquiler)
{
    // Equal dates are refused as well, since a stay needs at least one night.
    if (!ingreso.isValid() || !egreso.isValid() || ingreso >= egreso)
        return QStringLiteral("La fecha de egreso debe ser mayor a la fecha de ingreso.");
    const int e = Sesion::UsuarioActual.idEmpresa;
    // A property with no state recorded counts as available. The LEFT JOIN keeps such a row in the
    // result, where an inner join would drop it and report the property as not found.
    TConsulta qi(QStringLiteral("SELECT COALESCE(I.idEstado, :disponible), E.descripcion FROM Inmuebles I "
                                "LEFT JOIN Estados E ON E.idEstado = I.idEstado WHERE I.idInmueble = :i AND I.idEmpresa = :e"));
    qi.Bind(QStringLiteral("disponible"), Sesion::EstadosInmueble.Disponible).Bind(QStringLiteral("i"), idInmueble)
        .Bind(QStringLiteral("e"), e).Exec();
    if (!qi.Next()) return QStringLiteral("No se encontró el inmueble con código interno %1.").arg(idInmueble);
    const int estado = qi.Valor(0).toInt();
    // Only these two states block a temporary stay. A property in another state goes on to the
    // test against the other stays.
    if (estado == Sesion::EstadosInmueble.Alquilado || estado == Sesion::EstadosInmueble.Vendido)
        return QStringLiteral("El inmueble está %1.").arg(ComoTexto(qi.Valor(1)).trimmed().toLower());
    // The dates as the program stores them compare the same on both engines;
    // the exact rule (a shared night) is applied here on the rows found.
    TConsulta q(QStringLiteral("SELECT idAlquiler, COALESCE(idEstado, :reservado), fechaInicio, fechaFin FROM AlquilerTemporalEnc "
                               "WHERE idInmueble = :i AND idEmpresa = :e AND idAlquiler <> :a "
                               "AND COALESCE(idEstado, :reservado) IN (:reservado, :ocupado) "
                               "AND fechaInicio <= :egreso AND fechaFin >= :ingreso ORDER BY fechaInicio, idAlquiler"));
    // A stay without a state is treated as reserved and so blocks its nights; finished and
    // cancelled stays are left out by the IN list.
    q.Bind(QStringLiteral("reservado"), Sesion::EstadosAlquilerTemporal.Reservado)
        .Bind(QStringLiteral("ocupado"), Sesion::EstadosAlquilerTemporal.Ocupado)
        .Bind(QStringLiteral("i"), idInmueble).Bind(QStringLiteral("e"), e).Bind(QStringLiteral("a"), idAlquiler)
        .Bind(QStringLiteral("ingreso"), ingreso).Bind(QStringLiteral("egreso"), egreso).Exec();
    const auto fecha = [](const QDate &x) { return x.toString(QStringLiteral("dd/MM/yyyy")); };
    while (q.Next()) {
        const QDate desde = ComoFecha(q.Valor(2)), hasta = ComoFecha(q.Valor(3));
        // The query also returns stays that merely touch the dates asked for, and this line drops
        // them. With a stay from the 10th to the 12th, asking for the 12th to the 15th finds the
        // row, but 12 > 12 is false, so the guest may arrive the day the other leaves. Asking from
        // the 11th shares a night and is refused.
        if (!(desde < egreso && hasta > ingreso)) continue;
        const bool ocupado = q.Valor(1).toInt() == Sesion::EstadosAlquilerTemporal.Ocupado;
        // Reports just the earliest overlapping stay, thanks to the ORDER BY; further ones show up
        // once that one is resolved.
        return QStringLiteral("Se superpone con el alquiler temporal Ref. %1, %2 del %3 al %4.")
            .arg(q.Valor(0).toString(), ocupado ? QStringLiteral("ocupado") : QStringLiteral("reservado"), fecha(desde), fecha(hasta));
    }
    return {};
}

// The yes or no form, for callers that do not show the reason. The id is the stay to ignore, 0 for
// a new one.
bool AlquilerTemporalABM::InmuebleDisponible(int idInmueble, const QDate &ingreso, const QDate &egreso, int idAlquiler)
{
    return MotivoNoDisponible(idInmueble, ingreso, egreso, idAlquiler).isEmpty();
}

// Raises EZupel when the stay does not exist in the current company, so a caller never receives a
// half-filled stay. The property is joined with LEFT JOIN so that a stay still loads, with a blank
// code, if its property row is not found.
AlquilerTemporalABM::TDatosEstadia AlquilerTemporalABM::CargarDatos(int idAlquiler)
{
    TConsulta q(QStringLiteral("SELECT A.*, I.codigo AS codigoInmueble FROM AlquilerTemporalEnc A "
                               "LEFT JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                               "WHERE A.idAlquiler = :id AND A.idEmpresa = :e"));
    q.Bind(QStringLiteral("id"), idAlquiler).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el alquiler temporal %1.").arg(idAlquiler));
    const QSqlRecord r = q.Registro();
    // Looks fields up ignoring case, because an engine may give column names back in another case
    // than the one written here. A name that is not found yields a null and so the field's
    // default, which means a misspelt name raises no error.
    const auto val = [&r](const char *campo) {
        for (int i = 0; i < r.count(); ++i)
            if (r.fieldName(i).compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) return r.value(i);
        return QVariant();
    };
    // Keeps a count that was never typed apart from a typed 0. Opcional does the reverse on
    // saving, so a blank survives a load and a save.
    const auto opcional = [&](const char *c) { return val(c).isNull() ? std::optional<int>() : val(c).toInt(); };
    TDatosEstadia d;
    d.idAlquiler = idAlquiler;
    d.idInmueble = NVL(val("idInmueble"), 0).toInt();
    d.codigoInmueble = ComoTexto(val("codigoInmueble"));
    d.idInquilino = NVL(val("idInquilino"), 0).toInt();
    d.idPropietario = NVL(val("idPropietario"), 0).toInt();
    d.idEstado = NVL(val("idEstado"), 1).toInt();
    d.fechaUltimoEstado = ComoFecha(val("fechaUltimoEstado"));
    d.fechaReserva = ComoFecha(val("fechaReserva"));
    d.fechaInicio = ComoFecha(val("fechaInicio"));
    d.fechaFin = ComoFecha(val("fechaFin"));
    d.horaInicio = ComoTexto(val("horaInicio"));
    d.horaFin = ComoTexto(val("horaFin"));
    d.precioDia = Currency::FromVariant(val("precioDia"));
    d.idMoneda = NVL(val("idMoneda"), 0).toInt();
    d.porcComisionInmo = Currency::FromVariant(val("porcComisionInmo"));
    d.cantOcupantes = opcional("cantOcupantes");
    d.cantMayores = opcional("cantMayores");
    d.cantMenores = opcional("cantMenores");
    d.obs = ComoTexto(val("obs"));
    return d;
}

// Gives each list the statements that Guardar will run through Aplicar, its key and the columns to
// show. No row built here carries idAlquilerTmp, because a new stay has no id until its header is
// inserted; Guardar supplies it for all rows at once. The functions beside the columns change the
// displayed text and not the stored value.
AlquilerTemporalABM::TListas::TListas()
{
    // The update and the delete find their row by OLD_idDetalle, the key the row had when loaded.
    // Every other placeholder must match a field that FilaPago provides or that comes with the
    // parent's values.
    pagos.SetSentencias({QStringLiteral("INSERT INTO AlquilerTemporalDet (idAlquilerTmp, fecha, hora, descripcion, monto, "
                                        "liquidar, comision, fechaAlta, idUsuario, estado) VALUES (:idAlquilerTmp, :fecha, :hora, "
                                        ":descripcion, :monto, :liquidar, :comision, :fechaAlta, :idUsuario, :estado) "
                                        "RETURNING idDetalle"),
                         QStringLiteral("UPDATE AlquilerTemporalDet SET fecha = :fecha, hora = :hora, descripcion = :descripcion, "
                                        "monto = :monto, liquidar = :liquidar, comision = :comision, fechaMod = :fechaMod, "
                                        "idUsuario = :idUsuario, estado = :estado WHERE idDetalle = :OLD_idDetalle"),
                         QStringLiteral("DELETE FROM AlquilerTemporalDet WHERE idDetalle = :OLD_idDetalle")});
    pagos.SetCampoClave(QStringLiteral("idDetalle"));
    pagos.SetColumnas({{QStringLiteral("fecha"), QStringLiteral("Fecha"),
                        [](const QVariant &v) { return ComoFecha(v).toString(QStringLiteral("dd/MM/yyyy")); }},
                       {QStringLiteral("descripcion"), QStringLiteral("Detalle")},
                       {QStringLiteral("monto"), QStringLiteral("Monto"), Importe},
                       {QStringLiteral("liquidar"), QStringLiteral("Se liquida al propietario"),
                        [](const QVariant &v) { return ComoBool(NVL(v, false)) ? QStringLiteral("Sí") : QStringLiteral("No"); }}});
    // Same scheme as the payments, with the fields coming from FilaServicio.
    servicios.SetSentencias({QStringLiteral("INSERT INTO AlquilerTemporalExtras (idAlquilerTmp, descripcion, monto, fechaAlta, "
                                            "idUsuario, estado) VALUES (:idAlquilerTmp, :descripcion, :monto, :fechaAlta, "
                                            ":idUsuario, :estado) RETURNING idDetalle"),
                             QStringLiteral("UPDATE AlquilerTemporalExtras SET descripcion = :descripcion, monto = :monto, "
                                            "fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
                                            "WHERE idDetalle = :OLD_idDetalle"),
                             QStringLiteral("DELETE FROM AlquilerTemporalExtras WHERE idDetalle = :OLD_idDetalle")});
    servicios.SetCampoClave(QStringLiteral("idDetalle"));
    servicios.SetColumnas({{QStringLiteral("descripcion"), QStringLiteral("Detalle")},
                           {QStringLiteral("monto"), QStringLiteral("Monto"), Importe}});
}

// Payments are read by date, with idDetalle deciding between those of the same day so that their
// order stays stable from one load to the next.
void AlquilerTemporalABM::TListas::Cargar(int idAlquiler)
{
    const QVariantMap p{{QStringLiteral("id"), idAlquiler}};
    pagos.Cargar(TDM::Conexion(), QStringLiteral("SELECT * FROM AlquilerTemporalDet WHERE idAlquilerTmp = :id ORDER BY fecha, idDetalle"), p);
    servicios.Cargar(TDM::Conexion(), QStringLiteral("SELECT * FROM AlquilerTemporalExtras WHERE idAlquilerTmp = :id ORDER BY idDetalle"), p);
}

// Fixes the commission on the payment itself, so a later change of the stay's percentage does not
// alter rows already made. With a commission of 10, a payment passed on to the owner stores 10;
// one that is not stores 100, as none of it goes to the owner. The time is that of the call, also
// when an older payment is modified, and a description is cut at 100 characters.
QVariantMap AlquilerTemporalABM::FilaPago(QChar modo, const QDate &fecha, const QString &descripcion, Currency monto,
                                          bool liquidar, Currency porcComision)
{
    QVariantMap v{{QStringLiteral("fecha"), FechaParaBD(fecha)},
                  {QStringLiteral("hora"), QTime::currentTime().toString(QStringLiteral("HH:mm"))},
                  {QStringLiteral("descripcion"), descripcion.left(100)},
                  {QStringLiteral("monto"), monto.ToVariant()},
                  {QStringLiteral("liquidar"), liquidar ? 1 : 0},
                  {QStringLiteral("comision"), (liquidar ? porcComision : Currency::FromInt(100)).ToVariant()}};
    SetCamposAuditoria(v, modo);
    return v;
}

QVariantMap AlquilerTemporalABM::FilaServicio(QChar modo, const QString &descripcion, Currency monto)
{
    QVariantMap v{{QStringLiteral("descripcion"), descripcion.left(100)}, {QStringLiteral("monto"), monto.ToVariant()}};
    SetCamposAuditoria(v, modo);
    return v;
}

// Gives the refusal message for a payment that already has an idLiquidacion, or an empty text when
// it may be changed. It only answers; the caller has to ask before touching the list. A row fresh
// from FilaPago has no such field and passes. The name is compared ignoring case, as in
// CargarDatos.
QString AlquilerTemporalABM::ControlarPagoLiquidado(const QVariantMap &fila, bool eliminar)
{
    for (auto it = fila.cbegin(); it != fila.cend(); ++it)
        if (it.key().compare(QLatin1String("idLiquidacion"), Qt::CaseInsensitive) == 0 && !it.value().isNull())
            return eliminar ? QStringLiteral("No se puede eliminar un pago ya liquidado.")
                            : QStringLiteral("No se puede modificar un pago ya liquidado.");
    return {};
}

// A description of blanks alone counts as missing. The result is an empty list when the line can
// be accepted.
QStringList AlquilerTemporalABM::ValidarLinea(const QString &descripcion)
{
    if (descripcion.trimmed().isEmpty()) return {QStringLiteral("- Por favor indique el concepto del pago.")};
    return {};
}

// Collects every missing item instead of stopping at the first, so the user sees them together. It
// works on d alone, without the database; whether the property is free is left to
// ControlarReserva, inside the transaction.
QStringList AlquilerTemporalABM::Validar(const TDatosEstadia &d)
{
    QStringList l;
    // Both the code and the id are required: a code typed without a property behind it, or an id
    // left over after the code was cleared, counts as not selected.
    if (d.codigoInmueble.trimmed().isEmpty() || d.idInmueble <= 0) l << QStringLiteral("- Falta seleccionar el Inmueble.");
    if (!d.fechaInicio.isValid() || !d.fechaFin.isValid() || d.fechaInicio >= d.fechaFin)
        l << QStringLiteral("- Error en la selección de fechas: La fecha de egreso debe ser mayor a la fecha de ingreso.");
    if (!HoraValida(d.horaInicio)) l << QStringLiteral("- La hora de ingreso debe ser una hora válida (hh:mm).");
    if (!HoraValida(d.horaFin)) l << QStringLiteral("- La hora de egreso debe ser una hora válida (hh:mm).");
    if (d.idInquilino <= 0) l << QStringLiteral("- Falta seleccionar el Cliente principal.");
    return l;
}

// Gives the target state, the window title and the label of the date for each change. Cancelar
// leaves the switch and takes the last return, which also gives the function a value on every
// path.
AlquilerTemporalABM::TPreset AlquilerTemporalABM::Preset(TCambioEstado cambio)
{
    switch (cambio) {
    case TCambioEstado::Ocupar:
        return {Sesion::EstadosAlquilerTemporal.Ocupado, QStringLiteral("Ocupar inmueble"), QStringLiteral("El inmueble se ocupa el día")};
    case TCambioEstado::Finalizar:
        return {Sesion::EstadosAlquilerTemporal.Finalizado, QStringLiteral("Finalizar estadía"), QStringLiteral("La estadía finaliza el día")};
    case TCambioEstado::Cancelar:
        break;
    }
    return {Sesion::EstadosAlquilerTemporal.Cancelado, QStringLiteral("Cancelar alquiler temporal"),
            QStringLiteral("La Reserva se cancela el día")};
}

// Returns the new id for 'A' and the stay's own for the other modes. Failures leave as exceptions
// before Confirmar is reached, so header and lists are written together or not at all. Mode 'C'
// also writes the rest of the header and the lists, not just the state.
int AlquilerTemporalABM::Guardar(QChar modo, const TDatosEstadia &d, TListas &listas)
{
    const QStringList faltas = Validar(d);
    if (!faltas.isEmpty()) throw EValidacion(faltas);
    TInmueble inmueble;
    inmueble.Cargar(d.idInmueble);
    TTransaccion t;
    if (modo == u'C' && !d.fechaUltimoEstado.isValid()) throw EZupel(QStringLiteral("Indique la fecha del cambio de estado."));
    // Must run after the transaction is opened, since the lock it takes on the property has to
    // last until the commit, and before any write.
    ControlarReserva(modo, d);
    QVariantMap v = ValoresFila(modo, d);
    // Replaces the owner held in d with the property's present one, on modifications and state
    // changes too, so a stay moved to another property does not keep the former owner.
    v[QStringLiteral("idPropietario")] = Id(inmueble.idPropietario);
    int id = d.idAlquiler;
    if (modo == u'A') {
        TConsulta q(SQLInsertar);
        Enlazar(q, SQLInsertar, v);
        id = int(q.InsertarDevolviendo());
    } else {
        // Fills the gap in SQLModificar. In mode 'M' it stays empty, so a state altered in d is
        // not stored; in mode 'C' the two assignments go in, and their closing comma is needed
        // before fechaMod.
        const QString sql = SQLModificar.arg(modo == u'C' ? QStringLiteral("idEstado = :idEstado, fechaUltimoEstado = "
                                                                           ":fechaUltimoEstado, ")
                                                          : QString());
        TConsulta q(sql);
        Enlazar(q, sql, v);
        q.Exec();
        // No row touched means the stay was deleted meanwhile or is not of this company. Going on
        // would write payments for a stay that is not there.
        if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró el alquiler temporal %1.").arg(d.idAlquiler));
    }
    const QVariantMap padre{{QStringLiteral("idAlquilerTmp"), id}};
    listas.pagos.Aplicar(TDM::Conexion(), padre);
    listas.servicios.Aplicar(TDM::Conexion(), padre);
    // Tied to t before the commit, so the lists drop their pending changes only if the transaction
    // goes through. After a failure they still hold the changes and the save can be tried again.
    listas.pagos.ConfirmarCon(t);
    listas.servicios.ConfirmarCon(t);
    t.Confirmar();
    return id;
}

// Deletes the services and payments first, as they refer to the header. Only the last statement
// checks the company, so the exception on zero rows matters: it leaves before Confirmar, and the
// two earlier deletions are not kept.
void AlquilerTemporalABM::Eliminar(int idAlquiler)
{
    TTransaccion t;
    const QList<QPair<QString, QVariant>> p{{QStringLiteral("id"), idAlquiler}};
    EjecutarSQL(QStringLiteral("DELETE FROM AlquilerTemporalExtras WHERE idAlquilerTmp = :id"), p);
    EjecutarSQL(QStringLiteral("DELETE FROM AlquilerTemporalDet WHERE idAlquilerTmp = :id"), p);
    TConsulta q(QStringLiteral("DELETE FROM AlquilerTemporalEnc WHERE idAlquiler = :id AND idEmpresa = :e"));
    q.Bind(QStringLiteral("id"), idAlquiler).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró el alquiler temporal %1.").arg(idAlquiler));
    t.Confirmar();
}

// Any mode other than 'A' and 'M' gets the title of a state change.
QString AlquilerTemporalABM::Titulo(QChar modo)
{
    if (modo == u'A') return QStringLiteral("Nueva reserva");
    if (modo == u'M') return QStringLiteral("Modificación del Alquiler Temporal");
    return QStringLiteral("Cambio de estado del inmueble");
}

// All the values go into a single arg call, which replaces the markers in one pass. With chained
// calls, an address containing something like "%3" would be taken for a marker and swallow the
// next value.
QString AlquilerTemporalABM::ConceptoRecibo(const QString &tipo, const QString &direccion, const TDatosEstadia &d,
                                            const TFiguras &f)
{
    const auto fecha = [](const QDate &x) { return x.toString(QStringLiteral("dd/MM/yyyy")); };
    return QStringLiteral("Alquiler temporal %1 en %2 - Desde:%3 Hasta: %4 - Total: %5 Pagado: %6 Saldo: %7")
        .arg(tipo, direccion, fecha(d.fechaInicio), fecha(d.fechaFin), FormatearImporte(f.total, 2),
             FormatearImporte(f.pagado, 2), FormatearImporte(f.saldo, 2));
}
