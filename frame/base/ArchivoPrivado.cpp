/*
 * Creates a missing file empty, with owner-only permissions from its first moment; NewOnly keeps a
 * file that appears after the exists test from being truncated.
 */
#include "base/ArchivoPrivado.h"
#include <QFile>

void ArchivoPrivado::Crear(const QString &ruta)
{
    if (ruta.isEmpty() || QFile::exists(ruta)) return;
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, Permisos)) f.close();
}
