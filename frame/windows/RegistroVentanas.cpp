#include "windows/RegistroVentanas.h"
#include <QHash>

namespace {
QHash<QString, RegistroVentanas::TAbridor> &Tabla()
{
    static QHash<QString, RegistroVentanas::TAbridor> t;
    return t;
}
}

void RegistroVentanas::Registrar(const QString &clase, TAbridor abridor)
{
    if (abridor) Tabla().insert(clase, std::move(abridor));
    else Tabla().remove(clase);
}

void RegistroVentanas::Quitar(const QString &clase) { Tabla().remove(clase); }
bool RegistroVentanas::Registrada(const QString &clase) { return !clase.isEmpty() && Tabla().contains(clase); }

bool RegistroVentanas::Abrir(const QString &clase, TFModuleMain &principal)
{
    const TAbridor abridor = Tabla().value(clase);
    return abridor && abridor(principal);
}
