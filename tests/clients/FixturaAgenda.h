/*
 * Inserts rows for company 1 and reads them back for comparison. Evento returns the id that
 * Derivacion and EstadoDe take, so the event comes first.
 */
#pragma once
// Rows for the agenda tests: users of the test company, events and
// derivations written straight into the tables.
#include "FilasDePrueba.h"
#include "db/Consulta.h"
#include "clients/rules/Evento.h"
#include <QVariant>

namespace FixturaAgenda {
using FilasDePrueba::Usuario;

// The parameter estado goes to idEstado; the column named estado gets a fixed 'A'. Time, person
// and property are NULL unless given.
inline int Evento(const QString &descripcion, const QDate &fecha, const QVariant &hora = QVariant(), int estado = 1,
                  int usuario = 1, const QVariant &persona = QVariant(), const QVariant &inmueble = QVariant())
{
    return int(TConsulta(QStringLiteral("INSERT INTO Eventos (fecha, hora, descripcion, idEstado, idUsuario, idEmpresa, "
                                        "IdPersona, idInmueble, estado) VALUES (:f, :h, :d, :s, :u, 1, :p, :i, 'A') "
                                        "RETURNING idEvento"))
                   .Bind(QStringLiteral("f"), fecha).Bind(QStringLiteral("h"), hora).Bind(QStringLiteral("d"), descripcion)
                   .Bind(QStringLiteral("s"), estado).Bind(QStringLiteral("u"), usuario).Bind(QStringLiteral("p"), persona)
                   .Bind(QStringLiteral("i"), inmueble).InsertarDevolviendo());
}

// One date fills both fecha and fechaAlta. The user who derives goes to idUsuario and the one who
// receives to idResponsable.
inline int Derivacion(int evento, int responsable, const QDate &fecha, int estado = 1, int deriva = 1, bool recibirRta = false)
{
    return int(TConsulta(QStringLiteral("INSERT INTO DerivacionesEventos (idEvento, fecha, idResponsable, idEstado, recibirRta, "
                                        "idEmpresa, idUsuario, fechaAlta, estado) VALUES (:e, :f, :r, :s, :rr, 1, :u, :f, 'A') "
                                        "RETURNING idDerivacion"))
                   .Bind(QStringLiteral("e"), evento).Bind(QStringLiteral("f"), fecha).Bind(QStringLiteral("r"), responsable)
                   .Bind(QStringLiteral("s"), estado).Bind(QStringLiteral("rr"), recibirRta ? 1 : 0)
                   .Bind(QStringLiteral("u"), deriva).InsertarDevolviendo());
}

// The statement must name its placeholder :id and select the wanted value first.
inline QVariant Valor(const QString &sql, int id)
{
    return TConsulta(sql).Bind(QStringLiteral("id"), id).Escalar();
}

inline int EstadoDe(int evento)
{
    // A null value reads as 0, which a test can tell from the default state 1.
    return Valor(QStringLiteral("SELECT idEstado FROM Eventos WHERE idEvento = :id"), evento).toInt();
}

inline QStringList Descripciones(const QList<TFilaAgenda> &filas)
{
    QStringList r;
    // Brackets keep day markers apart from events: a marker whose nombreDia is "Lunes" gives
    // "[Lunes]", an event its plain description.
    for (const TFilaAgenda &f : filas) r << (f.EsMarcador() ? QStringLiteral("[%1]").arg(f.nombreDia) : f.descripcion);
    return r;
}
}
