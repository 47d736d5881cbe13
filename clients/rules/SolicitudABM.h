#pragma once
// The rules of a client request: its row with the defaults of a new one, the
// validation of the editor, the attribute values and follow-ups kept as
// cached rows until the editor saves, the save of all three in one
// transaction, the property-search criteria a request stands for, and the
// texts of its printout.
#include "clients/rules/FiltrosInmuebles.h"
#include <QChar>
#include <QDate>
#include <QStringList>
#include <QVariantMap>

class TFilasEnCache;

namespace SolicitudABM {
// The seventeen wanted features in column order, with their printout text.
struct TCaracteristica {
    const char *columna;
    const char *texto;
};
const QList<TCaracteristica> &Caracteristicas();

// A new request: any type, the company's country, province and locality,
// any operation and currency, open, no feature wanted, today's date.
QVariantMap FilaNueva();
// The request's row (names in lower case), of the current company only.
// Raises EZupel "No se encontró la solicitud ..." otherwise.
QVariantMap CargarFila(int idSolicitud);

// "- ..." lines in the order the editor shows them; empty when valid.
QStringList Validar(const QVariantMap &fila);

// The cached value rows (columns "Descripción del Atributo", "Valor",
// "Descripción Valor") and follow-ups ("Fecha", "Detalle", "Inmueble",
// "Respuesta", "Estado", "Atendido Por") of a request, written with the
// request's id bound as :idSolicitud.
void ConfigurarAtributos(TFilasEnCache &filas);
void CargarAtributos(TFilasEnCache &filas, int idSolicitud);
void ConfigurarSeguimientos(TFilasEnCache &filas);
void CargarSeguimientos(TFilasEnCache &filas, int idSolicitud);

// Writes the request ('A' insert, else update) with its audit columns (the
// saving user becomes "Atendido por") and then the pending value rows and
// follow-ups bound to its id, inside the caller's transaction. Returns the
// request's id.
int Escribir(QChar modo, QVariantMap fila, TFilasEnCache &atributos, TFilasEnCache &seguimientos);
// The whole save in one transaction; after the commit the cached rows are
// the stored state. Raises EZupel with everything rolled back and pending.
int Guardar(QChar modo, const QVariantMap &fila, TFilasEnCache &atributos, TFilasEnCache &seguimientos);

// The property-search criteria of a request: its types (-1 / -2 when
// null), place, operation and currency; available properties, no owner;
// the price range only when ticked; bedrooms -1 for null or 0. Its wanted
// features and attribute values are not compared.
TFiltrosInmuebles GetCriteriosBusqueda(const QVariantMap &fila);
// "Cocina - Lavadero - ..." for the features the request wants.
QString TextoCaracteristicas(const QVariantMap &fila);
QString Titulo(QChar modo);
// The mail to the applicant: subject and body lines.
QString AsuntoMail();
QStringList CuerpoMail(const QString &nombreSolicitante);
}
