#include "widgets/AyudaEscritorio.h"
#include "base/Error.h"
#include "widgets/Escritorio.h"
#include "widgets/Mensajes.h"

bool Ayuda::AbrirEnlaceWeb(const QString &link) { return Escritorio::AbrirEnlace(link); }

void Ayuda::MostrarAyuda(const QString &codigo)
{
    bool abierta = false;
    try {
        const std::optional<QString> enlace = BuscarEnlace(codigo);
        if (!enlace) return;
        abierta = AbrirEnlaceWeb(*enlace);
    } catch (const EZupel &) {
        abierta = false;
    }
    if (!abierta)
        Mensajes::Informacion(QStringLiteral("No fue posible acceder a la ayuda, por favor ingrese a ") + WebFabricante()
                              + QStringLiteral(" para más información"));
}
