#pragma once
// Checks of a path typed by the user before the program uses it. Each
// answers an empty text when the path is fit, else why it is not (a Spanish
// phrase to append to the caller's message).
#include <QString>

namespace ValidarRuta {
// A whole path (not relative to wherever the program happens to run),
// without control characters.
QString Forma(const QString &ruta);
// An existing folder.
QString Carpeta(const QString &ruta);
// A file that can be written: its folder exists, and the path is not a folder.
QString ArchivoNuevo(const QString &ruta);
}
