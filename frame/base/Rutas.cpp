/*
 * Works out the installation folder anew at each call and builds file paths on it.
 */
#include "base/Rutas.h"
#include <QCoreApplication>
#include <QDir>

QString Rutas::CarpetaInstalacion()
{
    const QString env = qEnvironmentVariable("HALVORIN_CARPETA");
    if (!env.isEmpty()) return QDir(env).absolutePath();
    // applicationDirPath needs the application object; before it exists the current directory
    // serves.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString Rutas::EnCarpeta(const QString &nombreArchivo)
{
    return QDir(CarpetaInstalacion()).absoluteFilePath(nombreArchivo);
}
