/*
 * Finds the follow-up reminders due on a given day and switches single ones off. Cargar narrows
 * the candidates in SQL and then passes each row through EsDebido. The day is a parameter, so the
 * caller chooses it, and Hoy supplies the database's own date. Desactivar sets the interval to 0,
 * which both the query and EsDebido leave out.
 */
#include "clients/rules/AlarmasActivasSeguimientos.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include <QSqlRecord>

bool AlarmasActivasSeguimientos::EsDebido(const QDate &fecha, int diasRecordatorio, const QDate &hoy)
{
    // The interval is tested first, which also avoids a remainder by zero. From 1 March with 7
    // days, 15 March is due (14 % 7 = 0) and 16 March is not (15 % 7 = 1). A future date gives a
    // negative difference, but a multiple still leaves 0.
    return diasRecordatorio > 0 && fecha.isValid() && fecha.daysTo(hoy) % diasRecordatorio == 0;
}

QDate AlarmasActivasSeguimientos::Hoy(const QSqlDatabase &db)
{
    if (!Dialecto::EsPostgres(db)) return QDate::currentDate();
    TConsulta q(db, QStringLiteral("SELECT CURRENT_DATE"));
    return q.Escalar().toDate();
}

QList<QVariantMap> AlarmasActivasSeguimientos::Cargar(int idUsuario, int idEmpresa, const QDate &hoy)
{
    // COALESCE is needed around code and address because || with a NULL makes the whole text NULL.
    TConsulta q(QStringLiteral(
        "SELECT S.idSeguimiento, S.idSolicitud, S.fecha, S.detalle, S.idInmueble, S.idUsuario, S.idEstado, S.respuesta, "
        "S.diasRecordatorio, I.codigo, E.Descripcion AS descripcion, U.Nombre, P.Nombre AS Solicitante, "
        "CASE WHEN I.idInmueble IS NULL THEN '' ELSE '( ' || COALESCE(I.codigo, '') || ' )' || COALESCE(I.direccion, '') END AS Inmueble "
        "FROM SL_SeguimientosDeSolicitud S "
        "JOIN SL_Solicitudes SL ON SL.idSolicitud = S.idSolicitud "
        "JOIN SL_EstadosSeguimiento E ON E.idEstadoSeguimiento = S.idEstado "
        "JOIN Usuarios U ON U.idUsuario = S.idUsuario "
        "JOIN Personas P ON P.idPersona = SL.idSolicitante "
        "LEFT JOIN Inmuebles I ON I.idInmueble = S.idInmueble "
        "WHERE S.idUsuario = :usuario AND S.diasRecordatorio > 0 AND SL.activa = 1 AND SL.idEmpresa = :empresa "
        "ORDER BY S.fecha, S.idSeguimiento"));
    q.Bind(QStringLiteral("usuario"), idUsuario).Bind(QStringLiteral("empresa"), idEmpresa).Exec();
    QList<QVariantMap> r;
    const QSqlRecord rec = q.Registro();
    while (q.Next()) {
        // Positions 2 and 8 are S.fecha and S.diasRecordatorio; adding columns before them shifts
        // both.
        if (!EsDebido(q.Valor(2).toDate(), q.Valor(8).toInt(), hoy)) continue;
        QVariantMap f;
        // Keys are lowercased because PostgreSQL folds unquoted names and the embedded database
        // may not: read "solicitante", not "Solicitante".
        for (int i = 0; i < rec.count(); ++i) f.insert(rec.fieldName(i).toLower(), q.Valor(i));
        r << f;
    }
    return r;
}

void AlarmasActivasSeguimientos::Desactivar(int idSeguimiento)
{
    EjecutarSQL(QStringLiteral("UPDATE SL_SeguimientosDeSolicitud SET diasRecordatorio = 0 WHERE idSeguimiento = :id"),
                {{QStringLiteral("id"), idSeguimiento}});
}
