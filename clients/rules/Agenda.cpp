/*
 * Turns each agenda view into a condition, its bound values and an order, and hands the three to
 * ::Eventos::Listar, which returns the rows. A user filter can be added to whichever view was
 * chosen. The rows then get their state text from TextoEstado here.
 */
#include "clients/rules/Agenda.h"

QList<TFilaAgenda> Agenda::Eventos(TVista vista, const QDate &fecha, int idUsuario, const QDate &hoy)
{
    QString c;
    QList<QPair<QString, QVariant>> v;
    QString orden = QStringLiteral("E.fecha, E.hora NULLS FIRST, E.idEvento");
    switch (vista) {
    case Dia:
        c = QStringLiteral("E.fecha = :fecha");
        v << QPair<QString, QVariant>(QStringLiteral("fecha"), fecha);
        // One day only, so the date drops out of the order and events without an hour come first.
        orden = QStringLiteral("E.hora NULLS FIRST, E.idEvento");
        break;
    case Mes: {
        // A range of dates, not the engines' month functions.
        const QDate primero(fecha.year(), fecha.month(), 1);
        // Half-open range: for 15/03/2024 it runs from 01/03 up to, but not including, 01/04,
        // whatever the month's length.
        c = QStringLiteral("E.fecha >= :desde AND E.fecha < :hasta");
        v << QPair<QString, QVariant>(QStringLiteral("desde"), primero)
          << QPair<QString, QVariant>(QStringLiteral("hasta"), primero.addMonths(1));
        break;
    }
    case Vencidos:
    case AVencer:
        // Both comparisons are strict, so a pending event dated today is in neither view.
        c = QStringLiteral("E.idEstado = :pendiente AND E.fecha ") + (vista == Vencidos ? u'<' : u'>') + QStringLiteral(" :hoy");
        v << QPair<QString, QVariant>(QStringLiteral("pendiente"), EstadoEvento::Pendiente)
          << QPair<QString, QVariant>(QStringLiteral("hoy"), hoy);
        break;
    }
    if (idUsuario != -1) {
        c += QStringLiteral(" AND E.idUsuario = :idUsuario");
        v << QPair<QString, QVariant>(QStringLiteral("idUsuario"), idUsuario);
    }
    QList<TFilaAgenda> filas = ::Eventos::Listar(c, v, orden, hoy, ::Eventos::TTextoPendiente::Pendiente, true);
    // Replaces the text set by Listar, so an unknown state reads "No Definido".
    for (TFilaAgenda &f : filas) f.estadoTexto = TextoEstado(f.idEstado);
    return filas;
}

QString Agenda::Titulo(TVista vista, const QDate &hoy)
{
    switch (vista) {
    case Dia: return QStringLiteral("EVENTOS DEL DÍA");
    case Mes: return QStringLiteral("EVENTOS DEL MES");
    case Vencidos: return QStringLiteral("EVENTOS VENCIDOS AL ") + hoy.toString(QStringLiteral("dd/MM/yyyy"));
    default: return QStringLiteral("EVENTOS PROXIMOS A VENCER");
    }
}

QString Agenda::TextoEstado(int idEstado)
{
    return idEstado >= EstadoEvento::Pendiente && idEstado <= EstadoEvento::Cancelado ? ::Eventos::TextoEstado(idEstado)
                                                                                       : QStringLiteral("No Definido");
}

QDate Agenda::CambiarMes(const QDate &fecha, int mes, int anio)
{
    // QDate is invalid for a day the month lacks: 31 January moved to February gives 1 February.
    const QDate d(anio, mes, fecha.day());
    return d.isValid() ? d : QDate(anio, mes, 1);
}
