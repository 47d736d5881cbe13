/*
 * Defines how a person's follow-ups are shown, checked and stored through a row cache. Configurar
 * gives the cache its key, visible columns and statements, and Cargar fills it. Fila builds the
 * values for a row added or changed in the dialog; their names have to match the markers in the
 * statements, because that is how they reach the SQL.
 */
#include "clients/rules/SeguimientoDePersonaABM.h"
#include "db/DM.h"
#include "db/FilasEnCache.h"
#include "base/Funciones.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"

QList<SeguimientoDePersonaABM::TOpcionEstado> SeguimientoDePersonaABM::Estados()
{
    return {{Activo, QStringLiteral("Activo")}, {Finalizado, QStringLiteral("Finalizado")}, {Archivado, QStringLiteral("Archivado")}};
}

QString SeguimientoDePersonaABM::DescripcionEstado(int idEstado)
{
    // An id outside the list gives an empty text: 2 gives "Finalizado", 4 gives "".
    for (const TOpcionEstado &e : Estados())
        if (e.id == idEstado) return e.descripcion;
    return {};
}

QString SeguimientoDePersonaABM::TextoContador(int caracteres)
{
    // The number is only displayed; nothing is cut or refused here.
    return QStringLiteral("Escribió %1 caracteres de 255 diponibles.").arg(caracteres);
}

QStringList SeguimientoDePersonaABM::Validar(const QString &detalle)
{
    QStringList lineas;
    // A detail made of blanks or line breaks counts as missing.
    if (detalle.trimmed().isEmpty()) lineas << QStringLiteral("- Falta indicar el detalle del seguimiento.");
    return lineas;
}

QVariantMap SeguimientoDePersonaABM::Fila(QChar modo, const QDate &fecha, const QString &detalle, int idEstado)
{
    // idPersona is left out on purpose: a new person has no id yet, and PersonaABM::Escribir
    // supplies it when the cache is applied.
    QVariantMap fila{{QStringLiteral("fecha"), fecha}, {QStringLiteral("detalle"), detalle}, {QStringLiteral("idEstado"), idEstado}};
    SetCamposAuditoria(fila, modo);
    return fila;
}

void SeguimientoDePersonaABM::Configurar(TFilasEnCache &filas)
{
    filas.SetCampoClave(QStringLiteral("idSeguimientoPersona"));
    // The function given for "fecha" formats the cell for display; the statements still bind the
    // date itself.
    filas.SetColumnas({{QStringLiteral("fecha"), QStringLiteral("Fecha"),
                        [](const QVariant &v) { return ComoFecha(v).toString(QStringLiteral("dd/MM/yyyy")); }},
                       {QStringLiteral("detalle"), QStringLiteral("Detalle")}});
    // RETURNING hands back the key the database gave a new row, and later updates and deletes find
    // the row by it through the :OLD_ marker. idEstado is the state chosen from Estados(); estado
    // is a separate column that Fila does not set itself.
    filas.SetSentencias(
        {QStringLiteral("INSERT INTO SeguimientosDePersona (idPersona, fecha, detalle, idEstado, fechaAlta, idUsuario, idEmpresa, estado) "
                        "VALUES (:idPersona, :fecha, :detalle, :idEstado, :fechaAlta, :idUsuario, :idEmpresa, :estado) "
                        "RETURNING idSeguimientoPersona"),
         QStringLiteral("UPDATE SeguimientosDePersona SET idPersona = :idPersona, fecha = :fecha, detalle = :detalle, "
                        "idEstado = :idEstado, fechaMod = :fechaMod, idUsuario = :idUsuario, idEmpresa = :idEmpresa, "
                        "estado = :estado WHERE idSeguimientoPersona = :OLD_idSeguimientoPersona"),
         QStringLiteral("DELETE FROM SeguimientosDePersona WHERE idSeguimientoPersona = :OLD_idSeguimientoPersona")});
}

void SeguimientoDePersonaABM::Cargar(TFilasEnCache &filas, int idPersona)
{
    // The second sort key settles follow-ups of the same day: the higher id comes first. All
    // columns are read because the UPDATE writes back more than the two shown.
    filas.Cargar(TDM::Conexion(),
                 QStringLiteral("SELECT * FROM SeguimientosDePersona WHERE idPersona = :idPersona AND idEmpresa = :idEmpresa "
                                "ORDER BY fecha DESC, idSeguimientoPersona DESC"),
                 {{QStringLiteral("idPersona"), idPersona}, {QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa}});
}
