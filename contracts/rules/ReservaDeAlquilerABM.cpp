/*
 * Loads, checks and saves rental reservations with their expense lines, keeping the property's
 * state and the cash entry in step with them. A save validates, opens one transaction, takes or
 * swaps the property, writes the reservation row, applies the cached expense lines under its id
 * and, for a new reservation marked for cash, books the movement. Reservation rows are read and
 * updated only within the user's company. The expense cache is created empty, filled by id and
 * handed back to the save by the caller.
 */
#include "contracts/rules/ReservaDeAlquilerABM.h"
#include "ledger/rules/EntradaSalida.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "clients/rules/Inmueble.h"
#include "base/EnLetras.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"

namespace {
using namespace ReservaDeAlquilerABM;

// The column activa gets a literal 1, so a new reservation starts active whatever the data holds;
// the update leaves that column alone. The returned id is what the expense lines are saved under.
const QString SQLInsertar = QStringLiteral(
    "INSERT INTO ReservasDeAlquiler (fecha, fechaFirmaContrato, idInmueble, idPersona, idMartillero, montoReserva, "
    "incluirEnCaja, idRecaudadora, obs, activa, fechaAlta, idUsuario, idEmpresa, estado) VALUES (:fecha, "
    ":fechaFirmaContrato, :idInmueble, :idPersona, :idMartillero, :montoReserva, :incluirEnCaja, :idRecaudadora, :obs, 1, "
    ":fechaAlta, :idUsuario, :idEmpresa, :estado) RETURNING idReserva");
// The cash flag and the collecting entity stay as the new reservation set
// them: the cash entry they describe was already written.
const QString SQLModificar = QStringLiteral(
    "UPDATE ReservasDeAlquiler SET fecha = :fecha, fechaFirmaContrato = :fechaFirmaContrato, idInmueble = :idInmueble, "
    "idPersona = :idPersona, idMartillero = :idMartillero, montoReserva = :montoReserva, obs = :obs, fechaMod = :fechaMod, "
    "idUsuario = :idUsuario, estado = :estado WHERE idReserva = :idReserva AND idEmpresa = :idEmpresa");

// Reserving takes an available property inside the save's transaction.
void ReservarInmueble(int idInmueble)
{
    TomarInmueble(idInmueble, {Sesion::EstadosInmueble.Disponible}, Sesion::EstadosInmueble.ReservadoParaAlquiler,
                  QStringLiteral("reservar"));
}

// The reservation data uses 0 for "none"; binding a typed null keeps an id of 0 out of the column.
QVariant Id(int id) { return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>()); }

QVariantMap ValoresFila(QChar modo, const TDatosReserva &d)
{
    // One map serves both statements, so it holds values that one of them lacks a placeholder for,
    // such as idReserva on insert or incluirEnCaja on update. The collecting entity is stored as
    // null when the money does not go to cash, even if one was chosen, and the observation is cut
    // to 250 characters.
    QVariantMap v{{QStringLiteral("idReserva"), d.idReserva},
                  {QStringLiteral("fecha"), FechaParaBD(d.fecha)},
                  {QStringLiteral("fechaFirmaContrato"), d.fechaFirmaContrato.isValid() ? QVariant(d.fechaFirmaContrato) : QVariant()},
                  {QStringLiteral("idInmueble"), d.idInmueble},
                  {QStringLiteral("idPersona"), d.idPersona},
                  {QStringLiteral("idMartillero"), Id(d.idMartillero)},
                  {QStringLiteral("montoReserva"), d.montoReserva.ToVariant()},
                  {QStringLiteral("incluirEnCaja"), d.incluirEnCaja ? 1 : 0},
                  {QStringLiteral("idRecaudadora"), d.incluirEnCaja ? Id(d.idRecaudadora) : Id(0)},
                  {QStringLiteral("obs"), d.obs.left(250)}};
    // The audit placeholders, such as :idUsuario and :estado, are not in the map above and depend
    // on the mode.
    SetCamposAuditoria(v, modo);
    return v;
}

// A reservation that moves to another property holds the new one (only
// while it is still available) and gives the old one back (only while it is
// still reserved: it may have been rented meanwhile).
void CambiarInmueble(int idReserva, int idNuevo)
{
    // The old property is read from the stored row, so this must run before Guardar updates that
    // row; afterwards both ids would be equal and the old property would stay reserved.
    const int anterior = NVL(TConsulta(QStringLiteral("SELECT idInmueble FROM ReservasDeAlquiler WHERE idReserva = :r"))
                                 .Bind(QStringLiteral("r"), idReserva).Escalar(), 0).toInt();
    // An unchanged property has to stop here: it is already reserved, and ReservarInmueble takes
    // only an available one.
    if (anterior == idNuevo) return;
    // The new property is taken before the old one is given back, so a refusal comes while the old
    // one is still held.
    ReservarInmueble(idNuevo);
    if (anterior > 0)
        CambiarEstadoInmuebleSi(anterior, {Sesion::EstadosInmueble.ReservadoParaAlquiler}, Sesion::EstadosInmueble.Disponible);
}
}

std::unique_ptr<TFilasEnCache> ReservaDeAlquilerABM::NuevosGastos()
{
    auto g = std::make_unique<TFilasEnCache>();
    // Insert, update and delete of one expense line. The update writes only the description, the
    // amount and the payment number in which to charge it, so payment data such as fechaPago and
    // montoPagado stays as stored. The value for :idReserva comes from Guardar, because a new
    // reservation has no id while its lines are being typed.
    g->SetSentencias({QStringLiteral("INSERT INTO ReservasDeAlquilerDet (idReserva, descripcion, monto, fechaVto, fechaPago, "
                                     "montoPagado, cobrarEnNroPago, idTipoGastoContrato, fechaAlta, idUsuario, estado) VALUES "
                                     "(:idReserva, :descripcion, :monto, :fechaVto, :fechaPago, :montoPagado, :cobrarEnNroPago, "
                                     ":idTipoGastoContrato, :fechaAlta, :idUsuario, :estado) RETURNING idDetalle"),
                      QStringLiteral("UPDATE ReservasDeAlquilerDet SET descripcion = :descripcion, monto = :monto, "
                                     "cobrarEnNroPago = :cobrarEnNroPago WHERE idDetalle = :OLD_idDetalle"),
                      QStringLiteral("DELETE FROM ReservasDeAlquilerDet WHERE idDetalle = :OLD_idDetalle")});
    g->SetCampoClave(QStringLiteral("idDetalle"));
    g->SetColumnas({{QStringLiteral("descripcion"), QStringLiteral("Descripción")},
                    {QStringLiteral("monto"), QStringLiteral("Monto"),
                     [](const QVariant &v) { return FormatearImporte(Currency::FromVariant(v), 2); }},
                    {QStringLiteral("cobrarEnNroPago"), QStringLiteral("Cobrar en nro de pago")}});
    return g;
}

void ReservaDeAlquilerABM::CargarGastos(TFilasEnCache &gastos, int idReserva)
{
    // All columns are selected because the update and delete need idDetalle as well as the columns
    // on show.
    gastos.Cargar(TDM::Conexion(),
                  QStringLiteral("SELECT * FROM ReservasDeAlquilerDet WHERE idReserva = :id ORDER BY idDetalle"),
                  {{QStringLiteral("id"), idReserva}});
}

ReservaDeAlquilerABM::TDatosReserva ReservaDeAlquilerABM::DatosNuevos()
{
    TDatosReserva d;
    // Both dates start as today; the other fields keep the defaults of the struct.
    d.fecha = d.fechaFirmaContrato = QDate::currentDate();
    return d;
}

ReservaDeAlquilerABM::TDatosReserva ReservaDeAlquilerABM::CargarDatos(int idReserva)
{
    TConsulta q(QStringLiteral("SELECT R.fecha, R.fechaFirmaContrato, R.idInmueble, I.codigo, R.idPersona, R.idMartillero, "
                               "R.montoReserva, R.incluirEnCaja, R.idRecaudadora, R.obs, R.activa FROM ReservasDeAlquiler R "
                               "LEFT JOIN Inmuebles I ON I.idInmueble = R.idInmueble "
                               "WHERE R.idReserva = :id AND R.idEmpresa = :e"));
    // The company filter makes a reservation of another company fail as not found, just like an
    // unknown id.
    q.Bind(QStringLiteral("id"), idReserva).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la reserva %1.").arg(idReserva));
    TDatosReserva d;
    d.idReserva = idReserva;
    d.fecha = ComoFecha(q.Valor(0));
    d.fechaFirmaContrato = ComoFecha(q.Valor(1));
    d.idInmueble = NVL(q.Valor(2), 0).toInt();
    // The LEFT JOIN lets a reservation load even if its property row is gone; without a code,
    // Validar then refuses to save it until a property is chosen.
    d.codigoInmueble = ComoTexto(q.Valor(3));
    d.idPersona = NVL(q.Valor(4), 0).toInt();
    d.idMartillero = NVL(q.Valor(5), 0).toInt();
    d.montoReserva = Currency::FromVariant(q.Valor(6));
    d.incluirEnCaja = ComoBool(NVL(q.Valor(7), false));
    d.idRecaudadora = NVL(q.Valor(8), 0).toInt();
    d.obs = ComoTexto(q.Valor(9));
    // A null here counts as active, whereas a null cash flag above counts as not in cash.
    d.activa = ComoBool(NVL(q.Valor(10), true));
    return d;
}

QStringList ReservaDeAlquilerABM::Validar(const TDatosReserva &d)
{
    QStringList l;
    // An id is not enough: with a blank code the property counts as not chosen.
    if (d.codigoInmueble.trimmed().isEmpty() || d.idInmueble <= 0) l << QStringLiteral("- Debe indicar el inmueble a reservar.");
    if (d.idPersona <= 0) l << QStringLiteral("- Debe indicar el inquilino.");
    // An amount of 0 is accepted as long as nothing goes to cash.
    if (d.incluirEnCaja && d.montoReserva == Currency()) l << QStringLiteral("- Debe indicar el monto de reserva.");
    // A reservation is money received: a negative one would be booked as a
    // payment out and print a receipt with a negative total.
    if (d.montoReserva < Currency()) l << QStringLiteral("- El monto de la reserva no puede ser negativo.");
    return l;
}

Currency ReservaDeAlquilerABM::TotalAPagar(const TFilasEnCache &gastos)
{
    Currency total;
    // The sum is signed: lines of 500, 300 and -1000 give -200, which the receipt prints as the
    // tenant's credit.
    for (int i = 0; i < gastos.Filas(); ++i) total += Currency::FromVariant(gastos.Valor(i, QStringLiteral("monto")));
    return total;
}

int ReservaDeAlquilerABM::Guardar(QChar modo, const TDatosReserva &d, TFilasEnCache &gastos)
{
    const QStringList faltas = Validar(d);
    // Raises all the messages at once, before the property is loaded or the transaction opened.
    if (!faltas.isEmpty()) throw EValidacion(faltas);
    TInmueble inmueble;
    inmueble.Cargar(d.idInmueble);
    TTransaccion t;
    const QVariantMap v = ValoresFila(modo, d);
    int id = d.idReserva;
    // Mode A inserts; any other mode takes the update branch, so a caller must not save from a
    // read-only view.
    if (modo == u'A') {
        ReservarInmueble(d.idInmueble);
        TConsulta q(SQLInsertar);
        Enlazar(q, SQLInsertar, v);
        id = int(q.InsertarDevolviendo());
    } else {
        CambiarInmueble(d.idReserva, d.idInmueble);
        TConsulta q(SQLModificar);
        Enlazar(q, SQLModificar, v);
        q.Exec();
        // No row matched the id within the company. Throwing here leaves the transaction
        // unconfirmed, so the property swap just made is not kept either.
        if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró la reserva %1.").arg(d.idReserva));
    }
    // Runs after the insert because a new reservation's lines need the id it returned.
    gastos.Aplicar(TDM::Conexion(), {{QStringLiteral("idReserva"), id}});
    // An edit books nothing, so saving the same reservation again does not repeat its cash entry.
    if (modo == u'A' && d.incluirEnCaja) EntradaSalida::Insertar(MovimientoDeCaja(d, inmueble.GetDescripcionInterna()));
    // Ties the cache's applied changes to the transaction, so it has to come before the
    // confirmation.
    gastos.ConfirmarCon(t);
    t.Confirmar();
    return id;
}

EntradaSalida::TMovimientoCaja ReservaDeAlquilerABM::MovimientoDeCaja(const TDatosReserva &d, const QString &descripcionInmueble)
{
    EntradaSalida::TMovimientoCaja m = EntradaSalida::MovimientoDeImporte(d.montoReserva);
    m.concepto = ConceptoCaja(descripcionInmueble);
    // The movement uses -1 for no collecting entity, where the reservation data uses 0.
    m.idRecaudadora = d.idRecaudadora > 0 ? d.idRecaudadora : -1;
    return m;
}

QString ReservaDeAlquilerABM::ConceptoCaja(const QString &descripcionInmueble)
{
    return QStringLiteral("Reserva de alquiler - ") + descripcionInmueble;
}

QString ReservaDeAlquilerABM::TextoAdelanto(Currency montoReserva, const QString &moneda)
{
    if (montoReserva <= Currency()) return QStringLiteral("Sin adelanto");
    const QString letras = ImporteEnLetras(montoReserva);
    // The currency name goes before the words; with a blank name the words stand alone, without a
    // leading space.
    return moneda.trimmed().isEmpty() ? letras : moneda.trimmed() + u' ' + letras;
}

QString ReservaDeAlquilerABM::Titulo(QChar modo)
{
    if (modo == u'A') return QStringLiteral("Nueva Reserva");
    if (modo == u'M') return QStringLiteral("Modificación de Reserva");
    // Any mode other than A or M gets the title of the detail view.
    return QStringLiteral("Detalle de Reserva");
}
