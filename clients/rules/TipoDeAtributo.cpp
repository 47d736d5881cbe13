/*
 * Loads an attribute type by copying its record into a row map and picking the columns by name,
 * whatever their case, so rows from queries and cached rows load the same way.
 */
#include "clients/rules/TipoDeAtributo.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include <QSqlRecord>

QVariant CampoDeFila(const QVariantMap &fila, const QString &nombre)
{
    const auto it = fila.constFind(nombre);
    // An exact match wins, even if its value is null; the slower scan that ignores case runs only
    // when the key is absent.
    if (it != fila.constEnd()) return it.value();
    for (auto i = fila.cbegin(); i != fila.cend(); ++i)
        if (i.key().compare(nombre, Qt::CaseInsensitive) == 0) return i.value();
    return {};
}

QVariantMap FilaDeRegistro(const QSqlRecord &registro)
{
    QVariantMap fila;
    for (int i = 0; i < registro.count(); ++i) fila.insert(registro.fieldName(i), registro.value(i));
    return fila;
}

TTipoDeAtributo::TTipoDeAtributo(int id)
{
    TConsulta q(QStringLiteral("SELECT idTipoAtributo, descTipoAtributo FROM TiposDeAtributo WHERE idTipoAtributo = :id"));
    q.Bind(QStringLiteral("id"), id).Exec();
    if (q.Next()) CargarDesdeQuery(FilaDeRegistro(q.Registro()));
}

void TTipoDeAtributo::CargarDesdeQuery(const QVariantMap &fila)
{
    idTipoAtributo = NVL(CampoDeFila(fila, QStringLiteral("idTipoAtributo")), 0).toInt();
    descTipoAtributo = ComoTexto(CampoDeFila(fila, QStringLiteral("descTipoAtributo"))).trimmed();
}
