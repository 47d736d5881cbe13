/*
 * Lists, cancels and deletes rental reservations, and hands a contract its starting data. Cancel
 * and delete both read the reservation together with its property inside a transaction, then
 * decide from the reservation's active flag and the property's state. The property is released by
 * a conditional move from reserved to available, so a state set meanwhile by another operation is
 * not overwritten. The writes all come before the closing confirm, and a throw on the way leaves
 * the transaction unconfirmed.
 */
#include "contracts/rules/ReservasDeAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
#include "clients/rules/Inmueble.h"
#include "session/Globales.h"

namespace {

// estadoInmueble is 0 both when the property row is missing and when its state is null.
struct TReserva {
    int idInmueble = 0;
    bool activa = false;
    bool incluirEnCaja = false;
    int estadoInmueble = 0;
};

// Searches by id and by the session's company, so a reservation of another company counts as not
// found and raises EZupel. The updates and deletes that follow filter by id alone and rely on this
// check.
TReserva Leer(int idReserva)
{
    // The LEFT JOIN keeps a reservation whose property row does not exist; an inner join would
    // report it as not found.
    TConsulta q(QStringLiteral("SELECT R.idInmueble, R.activa, R.incluirEnCaja, I.idEstado FROM ReservasDeAlquiler R "
                               "LEFT JOIN Inmuebles I ON I.idInmueble = R.idInmueble "
                               "WHERE R.idReserva = :id AND R.idEmpresa = :e"));
    q.Bind(QStringLiteral("id"), idReserva).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la reserva %1.").arg(idReserva));
    // Values are taken by position, so the SELECT list and the fields of TReserva must keep the
    // same order.
    return {NVL(q.Valor(0), 0).toInt(), ComoBool(NVL(q.Valor(1), false)), ComoBool(NVL(q.Valor(2), false)),
            NVL(q.Valor(3), 0).toInt()};
}

bool Reservado(const TReserva &r) { return r.estadoInmueble == Sesion::EstadosInmueble.ReservadoParaAlquiler; }
}

// With :activa = 0 the first half of the OR holds for each row and inactive reservations are
// listed too; with 1 only RA.activa = 1 passes. The text ends in "AND" plus the marker, so a valid
// condition has to replace the marker. The inner joins leave out a reservation without its
// property or person.
QString ReservasDeAlquiler::SQLListado()
{
    return QStringLiteral(
               "SELECT RA.idReserva, RA.incluirEnCaja AS IncluirEnCaja, RA.fecha, RA.fechaFirmaContrato, RA.idMartillero, "
        "RA.idPersona, RA.montoReserva, RA.idInmueble, RA.activa, VI.TipoInmueble, VI.Localidad, VI.codigo, "
        "VI.direccionInmueble, VI.propietario, VI.idEstado AS idEstadoInmueble, PInq.Nombre, PInq.direccion, PInq.telefonos "
        "FROM ReservasDeAlquiler RA "
        "JOIN V_Inmuebles VI ON VI.idInmueble = RA.idInmueble "
        "JOIN Personas PInq ON PInq.idPersona = RA.idPersona "
        "WHERE RA.idEmpresa = :idEmpresa AND (:activa = 0 OR RA.activa = 1) AND ") +
           TPlantillaSQL::Marcador + QStringLiteral(" ORDER BY RA.fecha, RA.idReserva");
}

QString ReservasDeAlquiler::MensajeNoCancelable()
{
    return QStringLiteral("No se puede cancelar una reserva que tiene su inmueble alquilado");
}

void ReservasDeAlquiler::Cancelar(int idReserva)
{
    TTransaccion t;
    const TReserva r = Leer(idReserva);
    // Checked again by the move itself: a contract saved from the reservation
    // at this moment rents the property, and it must stay rented.
    if (!Reservado(r) || !CambiarEstadoInmuebleSi(r.idInmueble, {Sesion::EstadosInmueble.ReservadoParaAlquiler},
                                                  Sesion::EstadosInmueble.Disponible))
        throw EZupel(MensajeNoCancelable());
    // Reached only once the property has really moved to available, so the reservation stays
    // active when the move is refused.
    EjecutarSQL(QStringLiteral("UPDATE ReservasDeAlquiler SET activa = 0 WHERE idReserva = :id"),
                {{QStringLiteral("id"), idReserva}});
    t.Confirmar();
}

// Meant to be asked before Eliminar, which removes the reservation and its lines but no cash
// entry, and after which the flag could no longer be read.
QString ReservasDeAlquiler::AvisoCaja(int idReserva)
{
    return Leer(idReserva).incluirEnCaja
               ? QStringLiteral("La reserva tiene un movimiento de caja que no se puede eliminar automáticamente.")
               : QString();
}

void ReservasDeAlquiler::Eliminar(int idReserva)
{
    TTransaccion t;
    const TReserva r = Leer(idReserva);
    // Only an inactive reservation is held to the property's state: inactive with a rented
    // property is refused, inactive with an available one is deleted. An active reservation passes
    // whatever the state is.
    if (!r.activa && r.estadoInmueble != Sesion::EstadosInmueble.Disponible)
        throw EZupel(QStringLiteral("No se permite eliminar la reserva"));
    const QList<QPair<QString, QVariant>> id{{QStringLiteral("id"), idReserva}};
    // The lines go before the row they refer to, an order that also suits a foreign key between
    // the two tables.
    EjecutarSQL(QStringLiteral("DELETE FROM ReservasDeAlquilerDet WHERE idReserva = :id"), id);
    EjecutarSQL(QStringLiteral("DELETE FROM ReservasDeAlquiler WHERE idReserva = :id"), id);
    // A property rented or sold meanwhile keeps its state.
    if (Reservado(r))
        CambiarEstadoInmuebleSi(r.idInmueble, {Sesion::EstadosInmueble.ReservadoParaAlquiler}, Sesion::EstadosInmueble.Disponible);
    t.Confirmar();
}

ReservasDeAlquiler::TAcciones ReservasDeAlquiler::Acciones(bool hayFilas, bool activa)
{
    // An empty list has no row for activa to describe, so hayFilas must hold as well.
    const bool si = hayFilas && activa;
    return {si, si, si};
}

// Each line becomes a map keyed by the column names of the SELECT, so renaming a column here
// changes the keys the caller looks up. A reservation without lines gives an empty list, not an
// error.
QList<QVariantMap> ReservasDeAlquiler::GastosDeReserva(int idReserva)
{
    TConsulta q(QStringLiteral("SELECT idTipoGastoContrato, descripcion, monto, fechaVto, fechaPago, montoPagado, "
                               "cobrarEnNroPago FROM ReservasDeAlquilerDet WHERE idReserva = :id ORDER BY idDetalle"));
    q.Bind(QStringLiteral("id"), idReserva).Exec();
    QList<QVariantMap> filas;
    while (q.Next()) {
        QVariantMap f;
        const QSqlRecord r = q.Registro();
        for (int i = 0; i < r.count(); ++i) f.insert(r.fieldName(i), r.value(i));
        filas << f;
    }
    return filas;
}

// The join is an inner one, so a reservation without its property raises the same not-found error.
// A null person becomes tenant 0.
TInicioAlquilerABM ReservasDeAlquiler::InicioContrato(int idReserva)
{
    TConsulta q(QStringLiteral("SELECT I.codigo, R.idPersona FROM ReservasDeAlquiler R "
                               "JOIN Inmuebles I ON I.idInmueble = R.idInmueble WHERE R.idReserva = :id AND R.idEmpresa = :e"));
    q.Bind(QStringLiteral("id"), idReserva).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la reserva %1.").arg(idReserva));
    return {.codigoInmueble = ComoTexto(q.Valor(0)), .idInquilino = NVL(q.Valor(1), 0).toInt(), .idReserva = idReserva};
}
