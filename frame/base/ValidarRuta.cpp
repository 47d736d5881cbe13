/*
 * Checks a typed path in steps, from its text alone to what is on disk. Carpeta and ArchivoNuevo
 * run Forma first and pass on its message, so the disk is asked only about complete paths.
 */
#include "base/ValidarRuta.h"
#include <QDir>
#include <QFileInfo>

QString ValidarRuta::Forma(const QString &ruta)
{
    if (ruta.trimmed().isEmpty()) return QStringLiteral("la ruta está vacía");
    for (QChar c : ruta)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return QStringLiteral("la ruta contiene caracteres no permitidos");
    if (!QDir::isAbsolutePath(ruta)) return QStringLiteral("«%1» no es una ruta completa").arg(ruta);
    return {};
}

QString ValidarRuta::Carpeta(const QString &ruta)
{
    if (QString e = Forma(ruta); !e.isEmpty()) return e;
    if (!QFileInfo(ruta).isDir()) return QStringLiteral("la carpeta «%1» no existe en esta computadora").arg(ruta);
    return {};
}

QString ValidarRuta::ArchivoNuevo(const QString &ruta)
{
    if (QString e = Forma(ruta); !e.isEmpty()) return e;
    const QFileInfo fi(ruta);
    // A final '/' is refused even when no such folder exists.
    if (fi.isDir() || ruta.endsWith(u'/') || fi.fileName().isEmpty())
        return QStringLiteral("«%1» es una carpeta, falta el nombre del archivo").arg(ruta);
    if (!fi.absoluteDir().exists())
        return QStringLiteral("la carpeta «%1» no existe en esta computadora").arg(QDir::toNativeSeparators(fi.absolutePath()));
    return {};
}
