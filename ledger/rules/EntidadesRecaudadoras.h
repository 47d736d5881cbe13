#pragma once
// Collecting entities: cashes of their own inside the agency (a partner, an
// associated firm, a separate fiscal entity). The rules of their code table:
// the check of the two cash flags, the in-use check over every column that
// refers to an entity, and the delete.
#include "db/SentenciasActualizacion.h"
#include <QList>
#include <QString>

namespace EntidadesRecaudadoras {
// A column that refers to an entity.
struct TReferencia {
    const char *tabla;
    const char *columna;
};
// Every (table, column) of the schema that refers to an entity; an entity
// named in any of them is in use. A table that gains an idRecaudadora column
// joins this list (a test compares it with the database's catalogue).
const QList<TReferencia> &Referencias();

// An entity's movements either add to the cash or subtract from it, never
// both: empty when the flags agree, else the message for the user (its
// second line says how to reach the maker's support).
QString VerificarFlags(bool sumaComoEntrada, bool restaComoSalida);

// Whether any row of any referring table names the entity.
bool TieneRelaciones(int idRecaudadora);

inline const QString TextoEnUso =
    QStringLiteral("No se puede eliminar la Entidad Recaudadora ya que tiene relaciones con otras entidades del sistema.");
// Deletes the entity of the current company in one transaction. An entity
// in use raises EZupel with TextoEnUso and stays; one that is not the
// company's (or no longer exists) raises EZupel and nothing is deleted.
void Eliminar(int idRecaudadora);

// The company's entities by name, with the search placeholder.
QString SQLListado();
// The panel's insert (the engine numbers the entity, whose letterhead,
// fiscal and counter columns stay null), update and delete, each within
// the company.
TSentenciasActualizacion Sentencias();
}
