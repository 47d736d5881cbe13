#pragma once
// Hand-offs to the desktop: opening a link or a file with the desktop's own
// handler, and starting a desktop program with its arguments as a list
// (never through a shell). Tests install a recorder instead.
//
// Links that come from the database or from settings go through
// AbrirEnlace: only http, https and mailto addresses reach the desktop.
#include "base/CapaVentanas.h"
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace Escritorio {
using TLanzador = std::function<bool(const QString &programa, const QStringList &argumentos)>;
using TAbridor = std::function<bool(const QUrl &url)>;

// Starts the program detached; false when it could not be started.
bool Lanzar(const QString &programa, const QStringList &argumentos);
// Opens a link or a local file; false when the desktop could not.
bool AbrirUrl(const QUrl &url);

// Replace the desktop (tests); an empty function restores it.
void InstalarLanzador(TLanzador lanzador);
void InstalarAbridor(TAbridor abridor);

// The address a link text stands for: trimmed, with "http://" in front when
// it names no scheme ("www.ejemplo.com"). Invalid when it is not an http or
// https address with a host, or a mailto address with a recipient.
QUrl UrlSegura(const QString &enlace);
// Opens a link from the database or the settings; false when it is refused
// (above) or the desktop could not open it.
bool AbrirEnlace(const QString &enlace);
// A new mail to the address in the user's mail program.
bool EscribirA(const QString &direccion);

// The calculators looked for, in order, in the folders of PATH.
QStringList CalculadorasConocidas();
// The first one found (full path), or empty.
QString BuscarCalculadora();
// Starts it; false when none is installed or it did not start.
bool IniciarCalculadora();
}
