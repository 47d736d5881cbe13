#pragma once
// The roles of a person (TiposPersona: "ALL", "PROP", "INQ", "GAR",
// "COMP"), worked out from the tables that point to the person, as SQL
// conditions on the alias P of Personas. The codes pick one of the fixed
// texts below; nothing of the code reaches the SQL itself, and an unknown
// code lists nobody. Conditions use :idEmpresa, the current company.
#include <QList>
#include <QString>

class TPersona;

namespace RolesPersona {
// The person list: every role.
QString CondicionListado(const QString &codigo);
// The person picker: "ALL", "PROP" and "INQ"; the rest list nobody.
QString CondicionBuscador(const QString &codigo);

// The role combo of the person list, in order.
struct TOpcionRol {
    QString caption;
    QString codigo;
};
QList<TOpcionRol> OpcionesListado();

// One person by id in a role, limited to the current company: "ALL" reads
// Personas, "PROP" V_Propietarios, any other code V_Inquilinos. Fills
// `persona` and returns true only when a row came back.
bool BuscarPorId(int idPersona, const QString &codigo, TPersona &persona);
}
