/*
 * Starts external programs and opens URLs through two replaceable process-wide functions, falling
 * back to Qt when none is installed. Link text goes through UrlSegura and then AbrirUrl, a mail
 * address joins that path as a mailto link, and the calculator is looked up by name before its
 * path goes to Lanzar.
 */
#include "widgets/Escritorio.h"
#include "base/Direcciones.h"
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace {
// Built on first use, so a launcher can be installed during start-up whatever the order of static
// initialisation.
Escritorio::TLanzador &Lanzador()
{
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
    // A link that UrlSegura refuses comes back invalid and stops here, before even an installed
    // opener sees it.
    if (!url.isValid() || url.isEmpty()) return false;
    if (Abridor()) return Abridor()(url);
    return QDesktopServices::openUrl(url);
}

void Escritorio::InstalarLanzador(TLanzador lanzador) { Lanzador() = std::move(lanzador); }
void Escritorio::InstalarAbridor(TAbridor abridor) { Abridor() = std::move(abridor); }

QUrl Escritorio::UrlSegura(const QString &enlace) { return Direcciones::UrlSegura(enlace); }

bool Escritorio::AbrirEnlace(const QString &enlace) { return AbrirUrl(UrlSegura(enlace)); }

bool Escritorio::EscribirA(const QString &direccion)
{
    const QString d = direccion.trimmed();
    // In a mailto link these characters introduce header fields, so "ana?cc=luis" would carry more
    // than a recipient and gives false.
    if (d.isEmpty() || d.contains(u'?') || d.contains(u'&')) return false;
    return AbrirEnlace(QStringLiteral("mailto:") + d);
}

QStringList Escritorio::CalculadorasConocidas()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk")};
}

QString Escritorio::BuscarCalculadora()
{
    for (const QString &nombre : CalculadorasConocidas()) {
        const QString ruta = QStandardPaths::findExecutable(nombre);
        if (!ruta.isEmpty()) return ruta;
    }
    return {};
}

bool Escritorio::IniciarCalculadora()
{
    const QString programa = BuscarCalculadora();
    return !programa.isEmpty() && Lanzar(programa, {});
}
