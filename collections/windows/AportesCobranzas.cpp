/*
 * The registry is a function-local static, built on first use, so code registering during start-up
 * always finds it.
 */
#include "collections/windows/AportesCobranzas.h"
#include <algorithm>

namespace AportesCobranzas {
TAportes &Registrados()
{
    static TAportes aportes;
    return aportes;
}

void QuitarPagos(const QString &lugar)
{
    auto &v = Registrados().pagos;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const TAccionPagos &a) { return a.lugar == lugar; }), v.end());
}

void AgregarPagos(TAccionPagos accion)
{
    QuitarPagos(accion.lugar);
    Registrados().pagos.push_back(std::move(accion));
}

// The pointer goes stale at the next AgregarPagos or QuitarPagos, which change the vector.
const TAccionPagos *Pagos(const QString &lugar)
{
    for (const TAccionPagos &a : Registrados().pagos)
        if (a.lugar == lugar) return &a;
    return nullptr;
}
}
