/*
 * Inserts companies, persons and the rows that relate to them, then checks what remains. Persona
 * returns the id that the role and follow-up helpers take; another company needs Empresa first,
 * with its id passed on to each helper.
 */
#pragma once
// Rows for the person tests: persons of the test company (1) or of another
// one, and the rows of other tables that give a person a role or a relation.
#include "db/Consulta.h"
#include <QVariant>

namespace Fixtura {
inline int Empresa(const QString &nombre)
{
    return int(TConsulta(QStringLiteral("INSERT INTO Empresa (Nombre, idPais) VALUES (:n, 1) RETURNING idEmpresa"))
                   .Bind(QStringLiteral("n"), nombre).InsertarDevolviendo());
}

// The province is NULL unless given; telephone, country and tax condition are the same for each
// person, so tests can expect them.
inline int Persona(const QString &nombre, int empresa = 1, const QVariant &provincia = QVariant())
{
    return int(TConsulta(QStringLiteral("INSERT INTO Personas (Nombre, idPais, idProvincia, idCondIva, idEmpresa, Telefonos) "
                                        "VALUES (:n, 1, :p, 'CF', :e, '4444') RETURNING idPersona"))
                   .Bind(QStringLiteral("n"), nombre).Bind(QStringLiteral("p"), provincia)
                   .Bind(QStringLiteral("e"), empresa).InsertarDevolviendo());
}

// Names are given without the colon, and the statement must end in a RETURNING clause for the new
// id to come back.
inline int Insertar(const QString &sql, const QList<QPair<QString, QVariant>> &valores)
{
    TConsulta q(sql);
    for (const auto &[n, v] : valores) q.Bind(n, v);
    return int(q.InsertarDevolviendo());
}

// Makes the person an owner; the property has no other data.
inline int Inmueble(int propietario, int empresa = 1)
{
    return Insertar(QStringLiteral("INSERT INTO Inmuebles (idPropietario, idEmpresa) VALUES (:p, :e) RETURNING idInmueble"),
                    {{QStringLiteral("p"), propietario}, {QStringLiteral("e"), empresa}});
}

// Makes the person a tenant, with no property attached to the contract.
inline int Alquiler(int inquilino, int empresa = 1)
{
    return Insertar(QStringLiteral("INSERT INTO Alquileres (idInquilino, idEmpresa) VALUES (:i, :e) RETURNING idAlquiler"),
                    {{QStringLiteral("i"), inquilino}, {QStringLiteral("e"), empresa}});
}

// The date and user 1 are fixed, so follow-ups of a person differ by text, state and company.
inline void Seguimiento(int persona, const QString &detalle, int estado = 1, int empresa = 1)
{
    TConsulta(QStringLiteral("INSERT INTO SeguimientosDePersona (idPersona, fecha, detalle, idEstado, idUsuario, idEmpresa) "
                             "VALUES (:p, :f, :d, :s, 1, :e)"))
        .Bind(QStringLiteral("p"), persona).Bind(QStringLiteral("f"), QDate(2024, 5, 1)).Bind(QStringLiteral("d"), detalle)
        .Bind(QStringLiteral("s"), estado).Bind(QStringLiteral("e"), empresa).Exec();
}

inline QStringList Seguimientos(int persona)
{
    // Sorted by text, so the expected list is alphabetical whatever the order of insertion.
    TConsulta q(QStringLiteral("SELECT detalle FROM SeguimientosDePersona WHERE idPersona = :p ORDER BY detalle"));
    q.Bind(QStringLiteral("p"), persona).Exec();
    QStringList r;
    while (q.Next()) r << q.Valor(0).toString();
    return r;
}

inline bool Existe(int persona)
{
    // Tests whether a value came back at all, not what it is: no row has to give an invalid
    // QVariant.
    return TConsulta(QStringLiteral("SELECT 1 FROM Personas WHERE idPersona = :p")).Bind(QStringLiteral("p"), persona).Escalar().isValid();
}
}
