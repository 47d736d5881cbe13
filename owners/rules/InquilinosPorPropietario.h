#pragma once
// Tenants per owner: every owner of the company's contracts (only active
// contracts when asked), by name, with the names of the tenants of those
// contracts joined as " 1 ) A 2 ) B ..." and cut at 1 000 characters.
// Two queries whatever the number of owners: the owners, then every
// (owner, tenant) pair of the company, grouped here.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace InquilinosPorPropietario {
constexpr int LargoLista = 1000;

struct TFila {
    int idPropietario = 0;
    QString nombre, telefonos, listaInquilinos;
};
// `busqueda` narrows the owners by name (contains, case ignored).
QList<TFila> Listar(bool soloActivos, const QString &busqueda = {}, const QSqlDatabase &db = {});
// " 1 ) A 2 ) B", cut at LargoLista.
QString ListaInquilinos(const QStringList &inquilinos);
}
