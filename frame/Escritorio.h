#pragma once
// Hand-offs to the desktop: opening a link or a file with the desktop's own
// handler, and starting a desktop program with its arguments as a list
// (never through a shell). Tests install a recorder instead.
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
}
