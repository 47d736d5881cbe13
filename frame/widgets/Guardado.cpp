#include "widgets/Guardado.h"
#include "base/Fallos.h"
#include "base/Error.h"
#include "db/Transaccion.h"
#include "widgets/Mensajes.h"

void Guardado::InformarError(const std::exception &e)
{
    if (const auto *v = dynamic_cast<const EValidacion *>(&e)) {
        Mensajes::ListaErrores(v->Lineas());
        return;
    }
    Mensajes::Error(FalloDeOperacion(e));
}

bool Guardado::Guardar(const std::function<void()> &guardar, const TTrasGuardar &tras)
{
    try {
        guardar();
    } catch (const std::exception &e) {
        InformarError(e);
        return false;
    }
    if (tras.recargar) tras.recargar();
    if (!tras.aviso.isEmpty()) Mensajes::Informacion(tras.aviso);
    return true;
}

bool Guardado::GuardarEnTransaccion(const std::function<void()> &guardar, const TTrasGuardar &tras)
{
    return Guardar(
        [&] {
            TTransaccion t;
            guardar();
            t.Confirmar();
        },
        tras);
}
