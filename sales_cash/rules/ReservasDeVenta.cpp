/*
 * Supplies the list of sale reservations with its query, its fixed texts, the rule for the actions
 * a row offers, and the deletion. A reservation is pending while its idVenta is NULL: the query
 * and the deletion test that column, while the actions take the answer as a flag. The deletion
 * reads the row again inside its own transaction, so it does not rely on what the list last
 * showed.
 */
#include "sales_cash/rules/ReservasDeVenta.h"
#include "clients/rules/Inmueble.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
#include "session/Globales.h"


// The search placeholder follows the last AND, so whatever replaces it must be a whole condition,
// even when nothing is searched. The owner's name is the text stored in the reservation, while the
// phone comes through the property's present idPropietario.
QString ReservasDeVenta::SQLListado()
{
    // The owner's phone by LEFT JOIN: a property without owner still lists.
    return QStringLiteral("SELECT RV.idReserva, RV.idInmueble, RV.fecha, VI.codigo, VI.TipoInmueble, RV.descripcionInternaInmueble, "
                          "RV.propietarioAlaFecha AS Propietario, VP.Telefonos AS TelPropietario, PC.Nombre AS Comprador, "
                          "PC.Telefonos AS TelComprador, RV.montoTotalVenta AS MontoTotal, M.Nombre AS Moneda, "
                          "CASE WHEN RV.idVenta IS NULL THEN 'Pendiente' ELSE 'Efectivizada' END AS estato, RV.idVenta "
                          "FROM ReservasDeVenta RV JOIN V_Inmuebles VI ON VI.idInmueble = RV.idInmueble "
                          "JOIN Personas PC ON PC.idPersona = RV.idComprador "
                          "LEFT JOIN Monedas M ON M.idMoneda = RV.idMoneda "
                          "LEFT JOIN Inmuebles I ON I.idInmueble = RV.idInmueble "
                          "LEFT JOIN Personas VP ON VP.idPersona = I.idPropietario "
                          "WHERE RV.idEmpresa = :idEmpresa AND (:soloPendientes = 0 OR RV.idVenta IS NULL) AND ") +
           TPlantillaSQL::Marcador + QStringLiteral(" ORDER BY RV.fecha DESC, RV.idReserva DESC");
}

// The same two words as the CASE in SQLListado; change them together.
QString ReservasDeVenta::Estado(bool efectivizada) { return efectivizada ? QStringLiteral("Efectivizada") : QStringLiteral("Pendiente"); }
QString ReservasDeVenta::MensajeNoModificable() { return QStringLiteral("La reserva fué efectivizada, NO se puede modificar"); }
QString ReservasDeVenta::MensajeNoEliminable() { return QStringLiteral("La reserva fué efectivizada, NO se puede eliminar"); }
QString ReservasDeVenta::PreguntaEliminar(const QString &comprador)
{
    return QStringLiteral("¿Confirma que desea eliminar la reserva del comprador ") + comprador + QStringLiteral(" ?");
}

void ReservasDeVenta::Eliminar(int idReserva)
{
    TTransaccion t;
    TConsulta q(QStringLiteral("SELECT idInmueble, idVenta FROM ReservasDeVenta WHERE idReserva = :r AND idEmpresa = :e"));
    q.Bind(QStringLiteral("r"), idReserva).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la reserva de venta %1.").arg(idReserva));
    // Read before the deletes, because the reservation is the only link to the property here. NULL
    // becomes 0, which skips the state change below.
    const int idInmueble = NVL(q.Valor(0), 0).toInt();
    if (!q.Valor(1).isNull()) throw EZupel(MensajeNoEliminable());
    TConsulta(QStringLiteral("DELETE FROM FormasDePagoReservasVenta WHERE idReserva = :r")).Bind(QStringLiteral("r"), idReserva).Exec();
    // Guarded as well: a sale made from it meanwhile keeps it.
    TConsulta d(QStringLiteral("DELETE FROM ReservasDeVenta WHERE idReserva = :r AND idEmpresa = :e AND idVenta IS NULL"));
    d.Bind(QStringLiteral("r"), idReserva).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    // This throw leaves before Confirmar, so the plan rows deleted above are not committed as
    // gone.
    if (d.FilasAfectadas() == 0) throw EZupel(MensajeNoEliminable());
    if (idInmueble > 0)
        CambiarEstadoInmuebleSi(idInmueble, {Sesion::EstadosInmueble.ReservadoParaVenta}, Sesion::EstadosInmueble.Disponible);
    t.Confirmar();
}

ReservasDeVenta::TAcciones ReservasDeVenta::Acciones(bool hayFila, bool efectivizada)
{
    // A reservation already made into a sale still offers modificar and eliminar; Eliminar itself
    // then refuses it.
    TAcciones a;
    a.verDetalle = hayFila;
    a.modificar = a.eliminar = hayFila;
    a.efectivizar = hayFila && !efectivizada;
    return a;
}
