#pragma once
// Properties with one or two operations for the search, list and price
// tests, and the rows a prepared query gives as "code/operation" texts.
#include "FixturaInmuebles.h"
#include "db/DM.h"
#include "db/PlantillaSQL.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace FixturaBusqueda {
struct TProp {
    QString codigo;
    int idTipo = 1;
    int idEstado = 1;
    QList<QPair<int, QString>> operaciones; // operation, price
    QString extra;                          // "col = value, ..." set after the insert
};

inline int Crear(const TProp &p)
{
    FixturaInmuebles::TDatos d;
    d.codigo = p.codigo;
    d.idTipo = p.idTipo;
    d.idEstado = p.idEstado;
    const int id = FixturaInmuebles::Inmueble(d);
    for (const auto &o : p.operaciones) FixturaInmuebles::Operacion(id, o.first, o.second);
    if (!p.extra.isEmpty())
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET %1 WHERE idInmueble = :id").arg(p.extra), {{QStringLiteral("id"), id}});
    return id;
}

inline int Id(const QString &codigo)
{
    return TConsulta(QStringLiteral("SELECT idInmueble FROM Inmuebles WHERE codigo = :c")).Bind(QStringLiteral("c"), codigo).Escalar().toInt();
}

// The result's column names of a template's statement.
inline QStringList Columnas(const TPlantillaSQL &p)
{
    QSqlQuery q(TDM::Conexion());
    p.Preparar(q, p.TextoFiltrado());
    if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    QStringList c;
    for (int i = 0; i < q.record().count(); ++i) c << q.record().fieldName(i);
    return c;
}

// "code/operation" ("-" for none) of every row, in the template's order
// (its text's own when it sets none).
inline QStringList Filas(const TPlantillaSQL &p, const QString &campoOperacion = QStringLiteral("idoperacion"))
{
    QSqlQuery q(TDM::Conexion());
    p.Preparar(q, p.TextoFinal(TDM::Conexion(), Columnas(p)));
    if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    QStringList r;
    while (q.next()) {
        const QVariant op = q.value(campoOperacion);
        r << q.value(QStringLiteral("codigo")).toString() + u'/' + (op.isNull() ? QStringLiteral("-") : op.toString());
    }
    return r;
}
}
