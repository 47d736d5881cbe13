#pragma once
// Adding an attribute to the shared catalogue. Ids are the highest plus one
// (the catalogue has always been numbered so); the id is read and the row
// written in one transaction that holds the table, so two users adding at
// the same moment never get the same id.
#include "db/DM.h"
#include <QSqlDatabase>
#include <QString>

namespace NuevoAtributoDinamico {
inline const QString MensajeSinDescripcion = QStringLiteral("Debe ingresar la descripción al nuevo atributo.");

// Writes the row (description as typed, today, the current user and
// company, estado 'A') and returns its id. Joins a transaction already open
// on the connection. Raises EZupel with the engine's text on failure, with
// nothing written.
int Insertar(const QString &descripcion, int idTipoAtributo, QSqlDatabase db = TDM::Conexion());
// The catalogue's list with each attribute's type, by description. The
// catalogue is every company's: the company parameter is bound as in every
// list but admits all rows.
QString SQLListado();
// The types a user picks from (id, name): the six the program knows.
QString SQLTipos();
}
