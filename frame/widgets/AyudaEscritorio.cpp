/*
 * Looks up the page of a help code and opens it in the browser. A code without a link gets a
 * message of its own, while an EZupel raised on the way and a link that would not open end in the
 * same general notice.
 */
#include "widgets/AyudaEscritorio.h"
#include "base/Error.h"
#include "base/Fabricante.h"
#include "widgets/Escritorio.h"
#include "widgets/Mensajes.h"

bool Ayuda::AbrirEnlaceWeb(const QString &link) { return Escritorio::AbrirEnlace(link); }

void Ayuda::MostrarAyuda(const QString &codigo)
{
    bool abierta = false;
    try {
        const std::optional<QString> enlace = BuscarEnlace(codigo);
        if (!enlace || enlace->trimmed().isEmpty()) {
            Mensajes::Informacion(QStringLiteral("Todavía no hay una página de ayuda para este tema (código «%1»).").arg(codigo));
            return;
        }
        abierta = AbrirEnlaceWeb(*enlace);
    } catch (const EZupel &) {
        abierta = false;
    }
    if (!abierta)
        Mensajes::Informacion(QStringLiteral("No fue posible acceder a la ayuda, ")
                              + Fabricante::Indicacion(QStringLiteral("por favor ingrese a %1 para más información")));
}
