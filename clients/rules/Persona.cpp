/*
 * Loads a person from the database and works out that person's account balances. Columnas names
 * the columns a query must select and CargarDesdeQuery reads them by name, so another query can
 * join the table under an alias and fill the same object. Cargar does both for one id of the
 * current company. The balance methods use the idPersona held by the object, so it has to be
 * filled first.
 */
#include "clients/rules/Persona.h"
#include "db/Consulta.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include <QSqlRecord>

namespace {
// A column missing from the record reads as null instead of failing, so a name left out of
// Columnas shows up only as a default value.
QVariant Campo(const QSqlRecord &fila, const char *nombre)
{
    const int i = fila.indexOf(QLatin1String(nombre)); // QSqlRecord ignores case
    return i < 0 ? QVariant() : fila.value(i);
}
int Id(const QVariant &v, int nulo) { return v.isNull() ? nulo : v.toInt(); }
}

QString TPersona::Columnas(const QString &alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList c;
    for (const char *n : {"idPersona", "idPais", "idProvincia", "idLocalidad", "Nombre", "Direccion", "Telefonos", "celular",
                          "email", "idCondIva", "Cuit", "enteFiscal"})
        c << p + QLatin1String(n);
    return c.join(QStringLiteral(", "));
}

void TPersona::CargarDesdeQuery(const QSqlRecord &fila)
{
    idPersona = Campo(fila, "idPersona").toInt();
    idPais = Campo(fila, "idPais").toInt();
    // A null province or locality becomes -1, whereas a null person or country becomes 0.
    idProvincia = Id(Campo(fila, "idProvincia"), -1);
    idLocalidad = Id(Campo(fila, "idLocalidad"), -1);
    Nombre = ComoTexto(Campo(fila, "Nombre"));
    Direccion = ComoTexto(Campo(fila, "Direccion"));
    Telefonos = ComoTexto(Campo(fila, "Telefonos"));
    celular = ComoTexto(Campo(fila, "celular"));
    email = ComoTexto(Campo(fila, "email"));
    idCondIVA = ComoTexto(Campo(fila, "idCondIva"));
    CUIT = ComoTexto(Campo(fila, "Cuit"));
    enteFiscal = ComoBool(NVL(Campo(fila, "enteFiscal"), false));
}

void TPersona::Cargar(int id)
{
    TConsulta q(QStringLiteral("SELECT %1 FROM Personas WHERE idPersona = :idPersona AND idEmpresa = :idEmpresa").arg(Columnas()));
    q.Bind(QStringLiteral("idPersona"), id).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    // Raised before any field is assigned, so a failed load leaves the object's earlier values in
    // place.
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la persona con código %1.").arg(id));
    CargarDesdeQuery(q.Registro());
}

// Movements of type 'E' add and all others subtract: 1000 of 'E' and 300 of another type give 700.
// The column name cannot be a bound parameter, so it is placed in the text; both callers pass a
// fixed literal.
Currency TPersona::Saldo(const QString &columna, int id) const
{
    TConsulta q(QStringLiteral("SELECT SUM(CASE WHEN tipo = 'E' THEN monto ELSE -monto END) FROM MovimientosCtaCte "
                               "WHERE idPersona = :idPersona AND %1 = :id GROUP BY idPersona").arg(columna));
    q.Bind(QStringLiteral("idPersona"), idPersona).Bind(QStringLiteral("id"), id);
    return Currency::FromVariant(q.Escalar());
}

Currency TPersona::GetSaldoCtaCteDeAlquiler(int idAlquiler) const { return Saldo(QStringLiteral("idAlquiler"), idAlquiler); }
Currency TPersona::GetSaldoCtaCteDeConsorcio(int idConsorcio) const { return Saldo(QStringLiteral("idConsorcio"), idConsorcio); }
