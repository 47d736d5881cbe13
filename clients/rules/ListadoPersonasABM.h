#pragma once
// The rules of the person list: its query for a role, the relations that
// keep a person from being deleted, and the delete itself.
#include <QString>

namespace ListadoPersonasABM {
// The list of the company's persons in a role (a TiposPersona code), with
// the search placeholder and :idEmpresa.
QString SQLListado(const QString &codigoRol);

// The first "Tabla.columna" that points to the person (owner payments and
// settlements, properties, contracts, the four persons of an agenda event,
// client requests, condominium units), or "" when none does.
QString RelacionDe(int idPersona);
inline const QString MensajeRelacionada =
    QStringLiteral("No se puede eliminar la persona ya que tiene relaciones con otras entidades del sistema.");

// Deletes the person of the current company with its follow-ups, both in one
// transaction: when the database refuses the person (a guarantee, a sale, an
// account movement...), the follow-ups stay. Raises EZupel with the reason.
void Eliminar(int idPersona);
}
