#pragma once
// One web-portal publication of a property: both texts are required.
#include <QStringList>

namespace PublicacionInmuebleABM {
// The validation lines ("- ..."), empty when the publication can be kept.
QStringList Validar(const QString &portal, const QString &link);
}
