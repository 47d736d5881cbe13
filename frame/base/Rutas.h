#pragma once
// Where the programs keep their files. Halvorin and Launcher share one rule:
// the installation folder is the folder of the running program (both live in
// it, with Halvorin.ini, Launcher.ini and the alias file), unless the
// environment variable HALVORIN_CARPETA names another one.
#include <QString>

namespace Rutas {
QString CarpetaInstalacion();
QString EnCarpeta(const QString &nombreArchivo); // absolute path inside it
inline QString ArchivoConfiguracion() { return EnCarpeta(QStringLiteral("Halvorin.ini")); }
inline QString ArchivoLauncher() { return EnCarpeta(QStringLiteral("Launcher.ini")); }
inline QString ArchivoAlias() { return EnCarpeta(QStringLiteral("Alias.ini")); }
inline QString ArchivoClave() { return EnCarpeta(QStringLiteral("Halvorin.key")); }
}
