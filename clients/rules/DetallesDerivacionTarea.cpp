/*
 * Reads the answers recorded for one derivation and turns their state numbers into text, within
 * the current user's company.
 */
#include "clients/rules/DetallesDerivacionTarea.h"
#include "base/Funciones.h"
#include "clients/rules/Evento.h"
#include "db/Consulta.h"
#include "session/Globales.h"

QString DetallesDerivacionTarea::TextoEstado(int idEstado)
{
    // Only the returned state is named here; other numbers pass to the events' own texts.
    return idEstado == EstadoDerivacion::Devuelta ? QStringLiteral("Devuelta") : Eventos::TextoEstado(idEstado);
}

QList<TRespuestaTarea> DetallesDerivacionTarea::Historial(int idDerivacion)
{
    // The detail id settles the order of answers with equal dates, and the outer join keeps an
    // answer whose user no longer exists.
    TConsulta q(QStringLiteral("SELECT D.fecha, D.idEstado, U.Nombre, D.mensaje FROM DerivacionesEventosDet D "
                               "LEFT JOIN Usuarios U ON U.idUsuario = D.idUsuario "
                               "WHERE D.idDerivacion = :idDerivacion AND D.idEmpresa = :idEmpresa "
                               "ORDER BY D.fecha DESC, D.idDerivacionDet DESC"));
    q.Bind(QStringLiteral("idDerivacion"), idDerivacion).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    QList<TRespuestaTarea> r;
    while (q.Next())
        r << TRespuestaTarea{ComoFecha(q.Valor(0)), TextoEstado(q.Valor(1).toInt()), ComoTexto(q.Valor(2)).trimmed(),
                             ComoTexto(q.Valor(3)).left(255)};
    return r;
}
