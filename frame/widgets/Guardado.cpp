#include "widgets/Guardado.h"
#include "base/Fallos.h"
#include "base/Error.h"
#include "widgets/Mensajes.h"

void Guardado::InformarError(const std::exception &e)
{
    if (const auto *v = dynamic_cast<const EValidacion *>(&e)) {
        Mensajes::ListaErrores(v->Lineas());
        return;
    }
    const auto *z = dynamic_cast<const EZupel *>(&e);
    Mensajes::Error(FalloDeOperacion(e));
}

bool Guardado::Guardar(const std::function<void()> &guardar)
{
    try {
        guardar();
        return true;
    } catch (const std::exception &e) {
        InformarError(e);
    }
    return false;
}
