#pragma once
// Database helpers: the highest id of a column and name lookups by id.
#include <QString>
#include <QVariant>

// The highest value of a column (0 for an empty table). Only names written
// in the program are accepted (letters, digits, '_'); they are quoted.
int GetMaxId(const QString &campo, const QString &tabla);
// The same among the rows whose column equals valor.
int GetMaxIdDonde(const QString &campo, const QString &tabla, const QString &columna, const QVariant &valor);
// Quotes an identifier after checking it is a plain name; raises otherwise.
QString IdentificadorSQL(const QString &nombre);
// The name of the month (MesEnLetras) a column holds by number, as an SQL
// expression, for lists that sort or search the name; '' for any other number.
QString MesEnLetrasSQL(const QString &columna);

// Name lookups.
QString GetNombreMoneda(int idMoneda);
QString GetNombreLocalidad(int idLocalidad);
QString GetNombreProvincia(int idProvincia);
QString GetDescripcionCondicionIva(const QString &codigo);
bool UsaFacturacionElectronica(const QString &codigo);
bool ExisteEnteFiscal(int idEmpresa);
