/*
 * Fills a request's attribute value from a row of named fields; a database record is first turned
 * into such a map, so both overloads share one path.
 */
#include "clients/rules/AtributoDinamicoDeSolicitud.h"
#include <QSqlRecord>

void TAtributoDinamicoDeSolicitud::CargarDesdeQuery(const QVariantMap &fila)
{
    idDetalle = CampoDeFila(fila, QStringLiteral("idDetalle")).toInt();
    idSolicitud = CampoDeFila(fila, QStringLiteral("idSolicitud")).toInt();
    CargarValores(fila);
}

void TAtributoDinamicoDeSolicitud::CargarDesdeQuery(const QSqlRecord &fila) { CargarDesdeQuery(FilaDeRegistro(fila)); }
