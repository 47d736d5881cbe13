#pragma once
// Database backups: the rules behind the backup dialog, without widgets.
//
// A backup is a consistent copy of the whole database in one file: on the
// embedded database the live file copied through SQLite's online backup; on
// PostgreSQL the output of pg_dump (custom format, restored with
// pg_restore). The copy is written beside the target under a temporary name
// and put in place only when it is whole, so a failed backup never touches
// an earlier one.
#include "base/AliasBD.h"
#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

struct TParametros;

namespace CopiaSeguridad {
enum class TModo {
    Sobreescribir, // the new copy replaces the file of the same name
    Agregar        // an existing file is kept; the new copy goes beside it, named with the date and time
};

// What is copied, read on the user-interface thread from the program's
// connection so that the copy itself can run on any thread.
struct TOrigen {
    TDriverBD driver = TDriverBD::SQLite;
    QString archivoSQLite;
    QString host;
    int puerto = 5432;
    QString base;
    QString usuario;
    QString clave;
};
TOrigen OrigenActual();

// rutaBackup + "Backup_" + d-m-yyyy + "_" + versionInstalada + the
// extension of the copy (".db" for the embedded database, ".backup" for
// pg_dump's format); the version is left out when it is not known. A
// rutaBackup that is not a folder of this computer gives way to the
// installation folder.
QString ArchivoPorDefecto(const TParametros &p, const QDate &hoy, TDriverBD driver = TDriverBD::SQLite);
// The folder ArchivoPorDefecto proposes.
QString CarpetaPorDefecto(const TParametros &p);

// A copy is written under a hidden temporary name beside its target and
// held locked while it is made. Removes, from `carpeta`, such files that no
// running copy holds (left by a copy that was killed); answers how many.
int LimpiarTemporales(const QString &carpeta);
// "Su último Backup fué generado el : ..." (or that there was none).
QString LineaUltimoBackup(const QDateTime &fechaUltBackup, const QDate &hoy);
// The backup policy when the main window closes: opcionBackup 1 always; 2
// when the reminder days since the last backup have gone by (or there was
// none); anything else never.
bool CorrespondeAlCerrar(const TParametros &p, const QDate &hoy);

// The name an appended copy gets beside `destino` (free in its folder).
QString DestinoAgregado(const QString &destino, const QDateTime &ahora);

// pg_dump: the arguments (no connection data, no password) and the
// environment that carries the connection and the password.
QString ProgramaPgDump();
QStringList ArgumentosPgDump(const QString &archivo);
QProcessEnvironment EntornoPgDump(const TOrigen &origen);

// Writes the copy and answers the file written. Raises EZupel (nothing at
// `destino` changed) when the path is not usable or the copy fails.
QString Generar(const TOrigen &origen, const QString &destino, TModo modo, const QDateTime &ahora);

// Records the backup in the company's settings row (fechaUltBackup, and the
// reminder days when given) and reloads the session settings.
void Registrar(const QDate &hoy, std::optional<int> diasRecordatorio);
}
