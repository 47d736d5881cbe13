#pragma once
// The settings, the installation key and the embedded database hold the
// agency's data and secrets: the program creates them readable and writable
// by their owner only, whatever the process's umask.
#include <QFileDevice>
#include <QString>

namespace ArchivoPrivado {
inline constexpr QFileDevice::Permissions Permisos = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Creates the file empty with those permissions; an existing file is left
// as it is, and one that cannot be created is left for its user to report.
void Crear(const QString &ruta);
}
