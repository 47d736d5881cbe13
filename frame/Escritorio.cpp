/*
 * Passes programs and URLs to the desktop, unless a replacement function is installed; that
 * function then takes the call and its result is returned.
 */
#include "Escritorio.h"
#include <QDesktopServices>
#include <QProcess>

namespace {
Escritorio::TLanzador &Lanzador()
{
    // A local static is built on first use, so it is ready whenever a caller needs it.
    static Escritorio::TLanzador l;
    return l;
}
Escritorio::TAbridor &Abridor()
{
    static Escritorio::TAbridor a;
    return a;
}
}

bool Escritorio::Lanzar(const QString &programa, const QStringList &argumentos)
{
    if (Lanzador()) return Lanzador()(programa, argumentos);
    return QProcess::startDetached(programa, argumentos);
}

bool Escritorio::AbrirUrl(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty()) return false;
    if (Abridor()) return Abridor()(url);
    return QDesktopServices::openUrl(url);
}

void Escritorio::InstalarLanzador(TLanzador lanzador) { Lanzador() = std::move(lanzador); }
void Escritorio::InstalarAbridor(TAbridor abridor) { Abridor() = std::move(abridor); }
