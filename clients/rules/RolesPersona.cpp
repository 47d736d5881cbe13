/*
 * Translates a role code into an SQL condition for lists and pickers, and looks up one person in a
 * role. CondicionListado holds the full mapping; CondicionBuscador lets through only the codes a
 * picker supports and hands them to it. OpcionesListado takes its codes from the same
 * Sesion::TiposPersona, so each option of the combo has a matching condition.
 */
#include "clients/rules/RolesPersona.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include "clients/rules/Persona.h"

namespace {
// Complete conditions, so a caller can join them with AND like the role ones. Neither contains
// :idEmpresa, so they do not limit the company by themselves.
const QString Nadie = QStringLiteral("(1=0)");
const QString Todos = QStringLiteral("(0=0)");

QString Propietarios()
{
    // IN with a subquery yields a person once, however many properties they own; a join would
    // repeat the row.
    return QStringLiteral("P.idPersona IN (SELECT idPropietario FROM V_Propietarios WHERE idEmpresa = :idEmpresa)");
}
QString Inquilinos()
{
    return QStringLiteral("P.idPersona IN (SELECT idInquilino FROM V_Inquilinos WHERE idEmpresa = :idEmpresa)");
}
}

QString RolesPersona::CondicionListado(const QString &codigo)
{
    const TTiposPersona &t = Sesion::TiposPersona;
    if (codigo == t.Todas) return Todos;
    if (codigo == t.Propietarios) return Propietarios();
    if (codigo == t.Inquilinos) return Inquilinos();
    // Guarantors of any contract: the guarantee rows carry no company.
    if (codigo == t.Garantes) return QStringLiteral("P.idPersona IN (SELECT idGarante FROM GarantiasDeAlquiler)");
    if (codigo == t.Compradores)
        return QStringLiteral("P.idPersona IN (SELECT idComprador FROM Ventas WHERE idEmpresa = :idEmpresa)");
    return Nadie;
}

QString RolesPersona::CondicionBuscador(const QString &codigo)
{
    const TTiposPersona &t = Sesion::TiposPersona;
    if (codigo == t.Todas || codigo == t.Propietarios || codigo == t.Inquilinos) return CondicionListado(codigo);
    // Guarantor and buyer codes end here too, although CondicionListado knows them.
    return Nadie;
}

QList<RolesPersona::TOpcionRol> RolesPersona::OpcionesListado()
{
    const TTiposPersona &t = Sesion::TiposPersona;
    return {{QStringLiteral("TODAS LAS PERSONAS"), t.Todas},
            {QStringLiteral("SOLO PROPIETARIOS"), t.Propietarios},
            {QStringLiteral("SOLO INQUILINOS"), t.Inquilinos},
            {QStringLiteral("SOLO GARANTES"), t.Garantes},
            {QStringLiteral("SOLO COMPRADORES"), t.Compradores}};
}

bool RolesPersona::BuscarPorId(int idPersona, const QString &codigo, TPersona &persona)
{
    const TTiposPersona &t = Sesion::TiposPersona;
    // A table name cannot be bound as a parameter, so it is chosen from three fixed texts and
    // placed in the SQL. The views are read here by idPersona, while the conditions above use
    // their idPropietario and idInquilino columns.
    const QString fuente = codigo == t.Todas ? QStringLiteral("Personas")
                           : codigo == t.Propietarios ? QStringLiteral("V_Propietarios")
                                                      : QStringLiteral("V_Inquilinos");
    TConsulta q(QStringLiteral("SELECT %1 FROM %2 WHERE idPersona = :idPersona AND idEmpresa = :idEmpresa")
                    .arg(TPersona::Columnas(), fuente));
    q.Bind(QStringLiteral("idPersona"), idPersona).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    // On false, persona keeps whatever it held before the call.
    if (!q.Next()) return false;
    persona.CargarDesdeQuery(q.Registro());
    return true;
}
