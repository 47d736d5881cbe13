/*
 * Database helpers for adding places: an empty record shaped like a table, a name looked up by id,
 * and the insert of a neighbourhood. Table and column names enter the SQL text through
 * IdentificadorSQL, while values travel as bound parameters.
 */
#include "session/Ubicaciones.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/FuncionesBD.h"
#include "session/FuncionesSesion.h"
#include <QSqlQuery>

QSqlRecord Ubicaciones::CamposDe(const QString &tabla)
{
    QSqlQuery q(TDM::Conexion());
    q.setForwardOnly(true);
    // The condition matches no row, so nothing is fetched, yet the record still describes the
    // table's columns.
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(IdentificadorSQL(tabla)));
    if (!q.exec()) throw EZupel(QStringLiteral("Error de base de datos: no se pudo abrir %1.").arg(tabla));
    return q.record();
}

QString Ubicaciones::NombreDe(const QString &tabla, const QString &campo, int id)
{
    TConsulta p(QStringLiteral("SELECT Nombre FROM %1 WHERE %2 = :id").arg(IdentificadorSQL(tabla), IdentificadorSQL(campo)));
    return ComoTexto(p.Bind(QStringLiteral("id"), id).Escalar());
}

int Ubicaciones::InsertarBarrio(const QVariant &nombre, int idLocalidad)
{
    QVariantMap auditoria;
    SetCamposAuditoria(auditoria, u'A');
    TConsulta q(QStringLiteral("INSERT INTO Barrios (nombre, idLocalidad, fechaAlta, fechaMod, idEmpresa, idUsuario, estado) "
                               "VALUES (:nombre, :idLocalidad, :fechaAlta, :fechaMod, :idEmpresa, :idUsuario, :estado) RETURNING idBarrio"));
    q.Bind(QStringLiteral("nombre"), nombre).Bind(QStringLiteral("idLocalidad"), idLocalidad);
    // Each name serves both as key of the audit map and as placeholder, so the two spellings must
    // stay equal.
    for (const char *campo : {"fechaAlta", "fechaMod", "idEmpresa", "idUsuario", "estado"})
        q.Bind(QLatin1String(campo), auditoria.value(QLatin1String(campo)));
    return int(q.InsertarDevolviendo());
}
