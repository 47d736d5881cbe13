#pragma once
// The lists the contract filter offers: owners, tenants and collecting
// entities of the company, each headed by its fixed choices ("all", and for
// the entities "the agency itself"), ordered by name.
#include <QList>
#include <QString>

namespace FiltrosAlquileres {
struct TOpcion {
    int id = -1;
    QString nombre;
    bool operator==(const TOpcion &) const = default;
};
QList<TOpcion> Propietarios(int idEmpresa);
QList<TOpcion> Inquilinos(int idEmpresa);
QList<TOpcion> Recaudadoras(int idEmpresa);
}
