/*
 * Builds the data to match requests against properties. Base runs first, because Inmueble places
 * its rows in locality 10 and Solicitud does so by default. The request's id then goes to
 * Seguimiento, and its applicant is a person made with the included person helpers.
 */
#pragma once
// Rows for the request tests: a locality, a second user, properties by code,
// requests with their place and flags, follow-ups and attribute values.
#include "FixturaPersonas.h"
#include "db/Consulta.h"
#include <QDate>
#include <QVariant>

namespace FixturaSolicitudes {
// Binds by name, so the map's alphabetical order does not matter. The statement needs a RETURNING
// clause for the id.
inline int Id(const QString &sql, const QVariantMap &v)
{
    TConsulta q(sql);
    for (auto i = v.cbegin(); i != v.cend(); ++i) q.Bind(i.key(), i.value());
    return int(q.InsertarDevolviendo());
}

// Locality 10 "La Plata" of province 1, and user 2 of company 1.
inline void Base()
{
    EjecutarSQL(QStringLiteral("INSERT INTO Localidades (idLocalidad, Nombre, idProvincia) VALUES (10, 'La Plata', 1)"));
    // No id is given here, so this user is number 2 only when a single one was numbered before;
    // call Base once per fresh database.
    EjecutarSQL(QStringLiteral("INSERT INTO Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa) "
                               "VALUES ('Otra', 'otra@ejemplo.com', '', 1, 1)"));
}

// The place is fixed to province 1 and locality 10, so tests vary code, state, type and garage.
inline int Inmueble(const QString &codigo, int estado = 1, int tipo = 1, bool cochera = false)
{
    return Id(QStringLiteral("INSERT INTO Inmuebles (codigo, idTipoInmueble, idEstado, direccion, idPais, idProvincia, idLocalidad, "
                             "cochera, idEmpresa) VALUES (:c, :t, :e, 'Calle 7', 1, 1, 10, :g, 1) RETURNING idInmueble"),
              {{QStringLiteral("c"), codigo}, {QStringLiteral("t"), tipo}, {QStringLiteral("e"), estado},
               {QStringLiteral("g"), cochera ? 1 : 0}});
}

// The defaults agree with those of Inmueble in type, province, locality and garage, so a test
// changes one field to break a match. The applicant has no usable default and must be set.
struct TSolicitud {
    int solicitante = 0;
    // A fixed day keeps date comparisons independent of when the tests run.
    QDate fecha = QDate(2026, 3, 10);
    int activa = 1;
    int tipo = 1;
    int provincia = 1;
    int localidad = 10;
    int usuario = 1;
    bool garaje = false;
};

inline int Solicitud(const TSolicitud &s)
{
    return Id(QStringLiteral("INSERT INTO SL_Solicitudes (fecha, idSolicitante, activa, idTipoInmueble, idPais, idProvincia, "
                             "idLocalidad, idUsuario, garaje, idEmpresa) VALUES (:f, :s, :a, :t, 1, :p, :l, :u, :g, 1) "
                             "RETURNING idSolicitud"),
              {{QStringLiteral("f"), s.fecha}, {QStringLiteral("s"), s.solicitante}, {QStringLiteral("a"), s.activa},
               {QStringLiteral("t"), s.tipo}, {QStringLiteral("p"), s.provincia}, {QStringLiteral("l"), s.localidad},
               {QStringLiteral("u"), s.usuario}, {QStringLiteral("g"), s.garaje ? 1 : 0}});
}

// dias is stored as the reminder's days, next to the date it goes with. Without a property the
// column is NULL.
inline int Seguimiento(int solicitud, const QDate &fecha, int dias, int usuario = 1, const QVariant &inmueble = QVariant())
{
    return Id(QStringLiteral("INSERT INTO SL_SeguimientosDeSolicitud (idSolicitud, fecha, detalle, idInmueble, idUsuario, idEstado, "
                             "diasRecordatorio) VALUES (:s, :f, 'Llamado', :i, :u, 1, :d) RETURNING idSeguimiento"),
              {{QStringLiteral("s"), solicitud}, {QStringLiteral("f"), fecha}, {QStringLiteral("i"), inmueble},
               {QStringLiteral("u"), usuario}, {QStringLiteral("d"), dias}});
}

// A catalogue attribute of a type (1 text, 2 integer ...).
inline int Atributo(int id, const QString &descripcion, int tipo)
{
    // The caller chooses the id, unlike in the other inserts, so it must not be in use already.
    EjecutarSQL(QStringLiteral("INSERT INTO AtributosDinamicos (idAtributoDinamico, descAtributo, idTipoAtributo, idEmpresa) "
                               "VALUES (:i, :d, :t, 1)"),
                {{QStringLiteral("i"), id}, {QStringLiteral("d"), descripcion}, {QStringLiteral("t"), tipo}});
    return id;
}

inline int Contar(const QString &sql, const QVariant &id = QVariant())
{
    TConsulta q(sql);
    // A default QVariant is invalid and is not bound, which lets the same helper run statements
    // without :id.
    if (id.isValid()) q.Bind(QStringLiteral("id"), id);
    // A null result counts as 0.
    return q.Escalar().toInt();
}
}
