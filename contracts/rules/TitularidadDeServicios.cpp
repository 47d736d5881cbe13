/*
 * Keeps the services of a contract as cached rows, each marked as being in the owner's or the
 * tenant's name. Preparar gives the cache its statements and columns, Cargar fills it for one
 * contract, and Guardar writes the pending changes, so Preparar has to come first.
 */
#include "contracts/rules/TitularidadDeServicios.h"
#include "base/Funciones.h"
#include "db/DM.h"
#include "db/Transaccion.h"

void TitularidadDeServicios::Preparar(TFilasEnCache &servicios)
{
    // The insert returns the key the database gave the row; update and delete find their row by
    // its old key value.
    servicios.SetSentencias({QStringLiteral("INSERT INTO titularidadDeServicios (idAlquiler, servicio, aNombreDePropietario) "
                                            "VALUES (:idAlquiler, :servicio, :aNombreDePropietario) RETURNING idTitularidadServicio"),
                             QStringLiteral("UPDATE titularidadDeServicios SET servicio = :servicio, "
                                            "aNombreDePropietario = :aNombreDePropietario "
                                            "WHERE idTitularidadServicio = :OLD_idTitularidadServicio"),
                             QStringLiteral("DELETE FROM titularidadDeServicios WHERE idTitularidadServicio = :OLD_idTitularidadServicio")});
    servicios.SetCampoClave(QStringLiteral("idTitularidadServicio"));
    // A null flag is shown as false, that is "Inquilino".
    servicios.SetColumnas({{QStringLiteral("servicio"), QStringLiteral("Servicio")},
                           {QStringLiteral("aNombreDePropietario"), QStringLiteral("A nombre del"),
                            [](const QVariant &v) { return ANombreDe(ComoBool(NVL(v, false))); }}});
}

void TitularidadDeServicios::Cargar(TFilasEnCache &servicios, int idAlquiler)
{
    servicios.Cargar(TDM::Conexion(),
                     QStringLiteral("SELECT * FROM titularidadDeServicios WHERE idAlquiler = :id ORDER BY idTitularidadServicio"),
                     {{QStringLiteral("id"), idAlquiler}});
}

// The row carries no idAlquiler; Guardar supplies it for the statements. The name is trimmed as in
// Validar, so " Gas " is kept as "Gas".
QVariantMap TitularidadDeServicios::Fila(const QString &servicio, bool aNombreDePropietario)
{
    return {{QStringLiteral("servicio"), servicio.trimmed()}, {QStringLiteral("aNombreDePropietario"), aNombreDePropietario ? 1 : 0}};
}

QString TitularidadDeServicios::ANombreDe(bool aNombreDePropietario)
{
    return aNombreDePropietario ? QStringLiteral("Propietario") : QStringLiteral("Inquilino");
}

QString TitularidadDeServicios::Validar(const QString &servicio)
{
    return servicio.trimmed().isEmpty() ? QStringLiteral("Debe indicar el nombre del Servicio.") : QString();
}

void TitularidadDeServicios::Guardar(TFilasEnCache &servicios, int idAlquiler)
{
    TTransaccion t;
    servicios.Aplicar(TDM::Conexion(), {{QStringLiteral("idAlquiler"), idAlquiler}});
    // Ties the rows to the transaction before it is confirmed, so they stay pending if the commit
    // fails.
    servicios.ConfirmarCon(t);
    t.Confirmar();
}
