/*
 * Ends a contract early and supplies the texts of the dialog that asks for it. Cancelar checks the
 * reason, then updates the contract and frees its property inside one transaction.
 */
#include "contracts/rules/CancelarContrato.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "db/Consulta.h"
#include "db/Transaccion.h"
#include "base/Error.h"

QString CancelarContrato::TituloPorDefecto()
{
    return QStringLiteral("Cancelar Contrato ( Finalización anticipada del contrato )");
}

QString CancelarContrato::PreguntaConfirmacion() { return QStringLiteral("¿ Realmente desea CANCELAR el contrato ?"); }

void CancelarContrato::Cancelar(int idAlquiler, const QDate &fecha, const QString &motivo)
{
    // Checked before the transaction opens: 50 characters pass, 51 raise.
    if (motivo.size() > LargoMaximoMotivo)
        throw EZupel(QStringLiteral("El motivo de la cancelación admite hasta %1 caracteres.").arg(LargoMaximoMotivo));
    TTransaccion t;
    TAlquiler a;
    // Loaded first because the UPDATE copies the property's description and owner name into the
    // contract row, cut to 100 and 50 characters.
    a.Cargar(idAlquiler);
    EjecutarSQL(QStringLiteral("UPDATE Alquileres SET cancelado = 1, activo = 0, fechaCancelacion = :fecha, motivoCancelacion = :motivo, "
                               "descInternaInmueble = :descripcion, NombrePropietario = :propietario WHERE idAlquiler = :id"),
                {{QStringLiteral("fecha"), FechaParaBD(fecha)},
                 {QStringLiteral("motivo"), motivo},
                 {QStringLiteral("descripcion"), a.Inmueble.GetDescripcionInterna().left(100)},
                 {QStringLiteral("propietario"), a.Inmueble.Propietario.Nombre.left(50)},
                 {QStringLiteral("id"), idAlquiler}});
    // Before Confirmar, so the cancelled contract and the available property are committed
    // together.
    GuardarEstadoInmueble(a.Inmueble.idInmueble, int(TIdEstadoInmueble::Disponible));
    t.Confirmar();
}
