#pragma once
// The rules of the person picker: its query for a role code.
#include <QString>

namespace BuscarPersona {
// The twelve person columns of the company's persons in the role ("ALL",
// "PROP" or "INQ"; any other code lists nobody), with the search placeholder.
QString SQLBuscador(const QString &codigoRol);
}
