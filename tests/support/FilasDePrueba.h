#pragma once
// Rows several subsystems' tests refer to, written with the engine's key as
// the program writes them: a reference to a row must name a row on file.
#include "db/Consulta.h"
#include <QVariant>

namespace FilasDePrueba {
// A user of the company (its alias is the name at ejemplo.com).
inline int Usuario(const QString &nombre, int empresa = 1)
{
    return int(TConsulta(QStringLiteral("INSERT INTO Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa) "
                                        "VALUES (:n, :a, '', 1, :e) RETURNING idUsuario"))
                   .Bind(QStringLiteral("n"), nombre).Bind(QStringLiteral("a"), QString(nombre + QStringLiteral("@ejemplo.com")))
                   .Bind(QStringLiteral("e"), empresa).InsertarDevolviendo());
}

// A neighbourhood of the company.
inline int Barrio(const QString &nombre, int empresa = 1)
{
    return int(TConsulta(QStringLiteral("INSERT INTO Barrios (nombre, idEmpresa) VALUES (:n, :e) RETURNING idBarrio"))
                   .Bind(QStringLiteral("n"), nombre).Bind(QStringLiteral("e"), empresa).InsertarDevolviendo());
}
}
