/*
 * Records an answer to a derived task in two places: the derivation keeps the latest one and the
 * detail table gains a row. Validar is a separate step that Guardar does not repeat, so callers
 * run it first.
 */
#include "clients/rules/DevolverTarea.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/Transaccion.h"
#include "session/Globales.h"

QStringList DevolverTarea::Validar(bool respuestaObligatoria, const QString &respuesta)
{
    // Blank text counts as no answer; an empty list means that the input is accepted.
    if (respuestaObligatoria && respuesta.trimmed().isEmpty()) return {MensajeFaltaRespuesta};
    return {};
}

void DevolverTarea::Guardar(int idDerivacion, int nuevoEstado, const QDate &fecha, const QString &respuesta)
{
    TTransaccion t;
    TConsulta d(QStringLiteral("UPDATE DerivacionesEventos SET fechaRta = :fecha, respuesta = :respuesta, idEstado = :estado "
                               "WHERE idDerivacion = :idDerivacion AND idEmpresa = :idEmpresa"));
    d.Bind(QStringLiteral("fecha"), fecha).Bind(QStringLiteral("respuesta"), respuesta).Bind(QStringLiteral("estado"), nuevoEstado)
        .Bind(QStringLiteral("idDerivacion"), idDerivacion).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    // No row matches when the id is unknown or belongs to another company. Throwing here comes
    // before the insert and before Confirmar, so no history row is left behind.
    if (d.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró la tarea derivada con código %1.").arg(idDerivacion));
    EjecutarSQL(QStringLiteral("INSERT INTO DerivacionesEventosDet (idDerivacion, fecha, mensaje, idEstado, idEmpresa, "
                               "idUsuario, fechaAlta, estado) VALUES (:idDerivacion, :fecha, :mensaje, :estado, :idEmpresa, "
                               ":idUsuario, :hoy, 'A')"),
                {{QStringLiteral("idDerivacion"), idDerivacion}, {QStringLiteral("fecha"), fecha},
                 {QStringLiteral("mensaje"), respuesta}, {QStringLiteral("estado"), nuevoEstado},
                 {QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa}, {QStringLiteral("idUsuario"), UsuarioActual.idUsuario},
                 {QStringLiteral("hoy"), QDate::currentDate()}});
    // Both statements become permanent only here; an exception from either one leaves the function
    // before this point.
    t.Confirmar();
}
