/*
 * Makes a database backup in a single file and keeps the rules around it. OrigenActual reads the
 * session's connection into a TOrigen, and Generar works from that alone. Generar checks the
 * target, clears leftovers, has CopiarSQLite or CopiarPostgres fill a locked temporary file beside
 * the target, syncs it and renames it into place. An error before the rename leaves the earlier
 * file as it was. Generar records nothing in the settings: Registrar is a separate call that
 * stores the date and reloads them.
 */
#include "session/CopiaSeguridad.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include "base/Rutas.h"
#include "db/Transaccion.h"
#include "base/ValidarRuta.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace CopiaSeguridad;

namespace {
// Part of the name of a copy being written: ".<name>.copia-parcial-XXXXXX".
const QString MarcaTemporal = QStringLiteral(".copia-parcial-");

// Makes a text usable inside a file name: separators, colons and control or format characters
// become "_", so "1/2:3" gives "1_2_3".
QString ParteSegura(const QString &texto)
{
    QString r;
    for (QChar c : texto) {
        const bool control = c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
        r += (control || c == u'/' || c == u'\\' || c == u':') ? u'_' : c;
    }
    return r;
}

// Asks the system to write a file or folder to disk. A read-only descriptor is enough for both. It
// is a best effort: a path that cannot be opened is passed over without an error.
void Sincronizar(const QString &ruta)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// SQLite may hand back no handle at all when memory runs out, hence the fixed text for a null
// `db`.
QString ErrorSqlite(sqlite3 *db, const QString &que)
{
    return QStringLiteral("%1: %2").arg(que, QString::fromUtf8(db ? sqlite3_errmsg(db) : "sin memoria"));
}

// The live file copied page by page under one read transaction, so the copy
// is the database as of one moment even while others write.
void CopiarSQLite(const QString &origen, const QString &destino)
{
    sqlite3 *src = nullptr, *dst = nullptr;
    // A failed sqlite3_open_v2 usually still returns a handle, which holds the error message and
    // must be closed. So both handles are closed here on every way out, after any message has been
    // read.
    auto cerrar = [&] {
        if (src) sqlite3_close_v2(src);
        if (dst) sqlite3_close_v2(dst);
    };
    try {
        if (sqlite3_open_v2(QFile::encodeName(origen).constData(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw EZupel(ErrorSqlite(src, QStringLiteral("No se pudo abrir la base de datos «%1»").arg(origen)));
        sqlite3_busy_timeout(src, 10000);
        // The destination already exists as the empty temporary file; SQLite takes a file of zero
        // length as a new database.
        if (sqlite3_open_v2(QFile::encodeName(destino).constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK)
            throw EZupel(ErrorSqlite(dst, QStringLiteral("No se pudo crear el archivo «%1»").arg(destino)));
        sqlite3_backup *b = sqlite3_backup_init(dst, "main", src, "main");
        if (!b) throw EZupel(ErrorSqlite(dst, QStringLiteral("No se pudo iniciar la copia")));
        int rc;
        int intentos = 0;
        // The -1 asks for all remaining pages in one step, which is what keeps the copy under a
        // single read transaction. Busy or locked is worth retrying; any other result ends the
        // loop.
        while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            // After 100 pauses of 100 ms, about 10 seconds besides SQLite's own waiting, the next
            // busy answer gives up. `rc` then is not SQLITE_DONE and the copy is reported as
            // failed.
            if (++intentos > 100) break;
            sqlite3_sleep(100);
        }
        // Finished before the result is judged, so the backup object is released on failure too.
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE) throw EZupel(ErrorSqlite(dst, QStringLiteral("La copia de la base de datos falló")));
        // One self-contained file, and checked before it counts.
        char *error = nullptr;
        // The copy inherits the journal mode of the live file. One in WAL mode would want -wal and
        // -shm files beside it when opened; DELETE mode does away with them.
        if (sqlite3_exec(dst, "PRAGMA journal_mode = DELETE", nullptr, nullptr, &error) != SQLITE_OK) {
            const QString e = QString::fromUtf8(error);
            sqlite3_free(error);
            throw EZupel(QStringLiteral("La copia de la base de datos falló: %1").arg(e));
        }
        // quick_check answers a single row "ok" when it finds nothing, otherwise rows describing
        // problems, of which the first goes into the message. If the check cannot run, `chequeo`
        // stays empty and the copy is refused as well.
        sqlite3_stmt *st = nullptr;
        QString chequeo;
        if (sqlite3_prepare_v2(dst, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            chequeo = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (chequeo != QLatin1String("ok")) throw EZupel(QStringLiteral("La copia de la base de datos no está íntegra: %1").arg(chequeo));
    } catch (...) {
        cerrar();
        throw;
    }
    cerrar();
}

// Runs pg_dump and waits for it to end. The connection travels in the environment and only the
// output path in the arguments, so the password does not show in the process list.
void CopiarPostgres(const TOrigen &origen, const QString &destino)
{
    const QString programa = ProgramaPgDump();
    QProcess p;
    p.setProcessEnvironment(EntornoPgDump(origen));
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // The dump goes to its file, so standard output is discarded; standard error stays apart to
    // explain a failure.
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(programa, ArgumentosPgDump(destino));
    if (!p.waitForStarted(30000)) throw EZupel(QStringLiteral("No se pudo ejecutar %1: %2").arg(programa, p.errorString()));
    p.closeWriteChannel();
    // No time limit, since the length of a dump depends on the size of the database. This blocks
    // the calling thread.
    p.waitForFinished(-1);
    const QString salida = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    // A crash and a nonzero exit code both count as failure. The message keeps the last 800
    // characters of the error output, or Qt's own text when there is none.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw EZupel(QStringLiteral("pg_dump no pudo copiar la base de datos: %1").arg(salida.isEmpty() ? p.errorString() : salida.right(800)));
    // A custom-format dump begins with the letters PGDMP, so an empty file or one of another
    // format is refused even after a clean exit.
    QFile f(destino);
    if (!f.open(QIODevice::ReadOnly) || f.read(5) != "PGDMP")
        throw EZupel(QStringLiteral("pg_dump no dejó una copia completa en «%1».").arg(destino));
}
}

TOrigen CopiaSeguridad::OrigenActual()
{
    const QSqlDatabase db = TDM::Conexion();
    TOrigen o;
    o.driver = Dialecto::DriverDe(db);
    if (o.driver == TDriverBD::Postgres) {
        o.host = db.hostName();
        // Qt reports -1 when no port was set; PostgreSQL's usual port takes its place.
        o.puerto = db.port() > 0 ? db.port() : 5432;
        o.base = db.databaseName();
        o.usuario = db.userName();
        o.clave = db.password();
    } else {
        // For SQLite the database name is the path of its file.
        o.archivoSQLite = db.databaseName();
    }
    return o;
}

QString CopiaSeguridad::CarpetaPorDefecto(const TParametros &p)
{
    // ValidarRuta::Carpeta answers the objection to a folder as text, so empty means it can be
    // used.
    return ValidarRuta::Carpeta(p.rutaBackup).isEmpty() ? p.rutaBackup : Rutas::CarpetaInstalacion();
}

QString CopiaSeguridad::ArchivoPorDefecto(const TParametros &p, const QDate &hoy, TDriverBD driver)
{
    // Day and month go without leading zeros and the year with four digits: 1 February 2025 gives
    // "Backup_1-2-2025". With version "1.0.3" on SQLite the whole name is
    // "Backup_1-2-2025_1.0.3.db".
    QString nombre = QStringLiteral("Backup_%1-%2-%3").arg(hoy.day()).arg(hoy.month()).arg(hoy.year(), 4, 10, QLatin1Char('0'));
    // The settings row says "No detectada" until a version was recorded.
    const QString version = p.versionInstalada.trimmed();
    if (!version.isEmpty() && version.compare(QLatin1String("No detectada"), Qt::CaseInsensitive) != 0)
        nombre += u'_' + ParteSegura(version);
    nombre += driver == TDriverBD::Postgres ? QStringLiteral(".backup") : QStringLiteral(".db");
    return QDir::toNativeSeparators(QDir(CarpetaPorDefecto(p)).filePath(nombre));
}

int CopiaSeguridad::LimpiarTemporales(const QString &carpeta)
{
    int borrados = 0;
    const QDir dir(carpeta);
    // Must match the names Generar builds: a leading dot, the target's name, the mark and the six
    // characters QTemporaryFile puts in place of XXXXXX.
    const QStringList patron{QStringLiteral(".*") + MarcaTemporal + QStringLiteral("??????")};
    // The names start with a dot, so without QDir::Hidden none would be listed.
    for (const QString &nombre : dir.entryList(patron, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString ruta = dir.filePath(nombre);
        const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
        // A file that cannot be opened is skipped and not counted.
        if (fd < 0) continue;
        // A copy in progress holds its file locked; the lock dies with it.
        const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (libre && QFile::remove(ruta)) ++borrados;
        ::close(fd);
    }
    return borrados;
}

QString CopiaSeguridad::LineaUltimoBackup(const QDateTime &fechaUltBackup, const QDate &hoy)
{
    if (!fechaUltBackup.isValid()) return QStringLiteral("Todavía no se generó ningún Backup.");
    const QDate fecha = fechaUltBackup.date();
    // Both are plain dates, so the hour plays no part: a backup made earlier the same day shows 0
    // days.
    return QStringLiteral("Su último Backup fué generado el : ") + fecha.toString(QStringLiteral("dd/MM/yyyy"))
           + QStringLiteral(" ( Hace ") + QString::number(fecha.daysTo(hoy)) + QStringLiteral(" Días )");
}

bool CopiaSeguridad::CorrespondeAlCerrar(const TParametros &p, const QDate &hoy)
{
    if (p.opcionBackup == 1) return true;
    if (p.opcionBackup != 2) return false;
    if (!p.fechaUltBackup.isValid()) return true;
    // With a last backup on 1 March and 7 reminder days, it is due from 8 March on, that day
    // included.
    return hoy >= p.fechaUltBackup.date().addDays(p.diasRecordatorioBackup);
}

QString CopiaSeguridad::DestinoAgregado(const QString &destino, const QDateTime &ahora)
{
    const QFileInfo fi(destino);
    const QString nombre = fi.fileName();
    // "copia.db" -> "copia_<fecha>.db"; a name whose last dot is not an
    // extension ("Backup_1-2-2025_1.0.3") gets the stamp at the end.
    static const QRegularExpression extension(QStringLiteral("^(.+)(\\.[A-Za-z]{1,8})$"));
    // Only the last dot followed by one to eight letters counts: "informe.tar.gz" splits into
    // "informe.tar" and ".gz". A name such as ".db" has nothing before the dot and is taken whole.
    const auto m = extension.match(nombre);
    const QString base = m.hasMatch() ? m.captured(1) : nombre;
    const QString sufijo = m.hasMatch() ? m.captured(2) : QString();
    const QString sello = ahora.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The first try has no number; later ones end in -2, -3 and so on. "copia.db" at 09:30:00 on 2
    // January 2025 gives "copia_20250102-093000.db", then "copia_20250102-093000-2.db" if that is
    // taken.
    for (int n = 1;; ++n) {
        const QString candidato = fi.dir().filePath(base + u'_' + sello + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + sufijo);
        if (!QFileInfo::exists(candidato)) return candidato;
    }
}

QString CopiaSeguridad::ProgramaPgDump()
{
    // The PATH goes first. Only when it has no pg_dump are the per-version folders tried, in
    // descending name order, so 16 comes before 15 and the first match wins.
    QString programa = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (programa.isEmpty()) {
        QStringList carpetas;
        const QDir lib(QStringLiteral("/usr/lib/postgresql"));
        for (const QString &version : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
            carpetas << lib.filePath(version + QStringLiteral("/bin"));
        programa = QStandardPaths::findExecutable(QStringLiteral("pg_dump"), carpetas);
    }
    if (programa.isEmpty())
        throw EZupel(QStringLiteral("No se encontró el programa pg_dump, que genera el Backup de PostgreSQL. "
                                    "Instale el cliente de PostgreSQL."));
    return programa;
}

// With --no-password pg_dump fails instead of asking for a password nobody could type. The custom
// format is the one CopiarPostgres checks for.
QStringList CopiaSeguridad::ArgumentosPgDump(const QString &archivo)
{
    // "--file=" keeps a path that starts with "-" from being read as an option.
    return {QStringLiteral("--format=custom"), QStringLiteral("--no-password"), QStringLiteral("--file=") + archivo};
}

QProcessEnvironment CopiaSeguridad::EntornoPgDump(const TOrigen &o)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only this connection counts: settings left in the environment by the
    // user's shell could point the dump at another server.
    for (const QString &k : env.keys())
        if (k.startsWith(QLatin1String("PG"))) env.remove(k);
    env.insert(QStringLiteral("PGHOST"), o.host.isEmpty() ? QStringLiteral("localhost") : o.host);
    env.insert(QStringLiteral("PGPORT"), QString::number(o.puerto));
    env.insert(QStringLiteral("PGDATABASE"), o.base);
    // An empty user or password is left unset, not passed as empty, so that libpq applies its own
    // defaults, such as the password file.
    if (!o.usuario.isEmpty()) env.insert(QStringLiteral("PGUSER"), o.usuario);
    if (!o.clave.isEmpty()) env.insert(QStringLiteral("PGPASSWORD"), o.clave);
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("15"));
    return env;
}

QString CopiaSeguridad::Generar(const TOrigen &origen, const QString &destinoPedido, TModo modo, const QDateTime &ahora)
{
    const QString destino = QDir::fromNativeSeparators(destinoPedido.trimmed());
    if (const QString e = ValidarRuta::ArchivoNuevo(destino); !e.isEmpty())
        throw EZupel(QStringLiteral("No se puede generar el Backup: %1.").arg(e));
    // Canonical paths resolve symbolic links, so the live database is recognised under another
    // name too. The path is empty when the file does not exist; without the isEmpty test below,
    // two missing files would look the same. This comes before the mode is considered, so Agregar
    // is refused as well.
    const QString enUso = QFileInfo(origen.archivoSQLite).canonicalFilePath();
    if (origen.driver == TDriverBD::SQLite && !enUso.isEmpty() && QFileInfo(destino).canonicalFilePath() == enUso)
        throw EZupel(QStringLiteral("No se puede generar el Backup sobre la base de datos en uso."));
    // Agregar changes the name only when the target exists; otherwise the requested name is used
    // as it is.
    const QString archivoFinal = (modo == TModo::Agregar && QFileInfo::exists(destino)) ? DestinoAgregado(destino, ahora) : destino;
    const QFileInfo fi(archivoFinal);

    // What a killed copy left in this folder goes first.
    LimpiarTemporales(fi.absolutePath());
    // The new copy is made under a temporary name in the same folder; the
    // rename that puts it in place replaces the old file in one step. The
    // open temporary file holds a lock for as long as this copy runs, so a
    // cleaning never takes a copy in progress for a dead one.
    QTemporaryFile temporal(fi.dir().filePath(QStringLiteral(".") + fi.fileName() + MarcaTemporal + QStringLiteral("XXXXXX")));
    if (!temporal.open())
        throw EZupel(QStringLiteral("No se puede escribir en la carpeta «%1»: %2").arg(QDir::toNativeSeparators(fi.absolutePath()), temporal.errorString()));
    ::flock(temporal.handle(), LOCK_EX | LOCK_NB);
    const QString rutaTemporal = temporal.fileName();
    if (origen.driver == TDriverBD::Postgres) CopiarPostgres(origen, rutaTemporal);
    else CopiarSQLite(origen.archivoSQLite, rutaTemporal);
    // The contents go to disk before the rename, so that a power cut cannot leave the final name
    // on a file not yet written.
    Sincronizar(rutaTemporal);
    // std::rename replaces an existing file, which QFile::rename refuses to do. If it fails,
    // `temporal` is still set to remove its file when it is destroyed.
    if (std::rename(QFile::encodeName(rutaTemporal).constData(), QFile::encodeName(archivoFinal).constData()) != 0)
        throw EZupel(QStringLiteral("No se pudo reemplazar el archivo «%1».").arg(QDir::toNativeSeparators(archivoFinal)));
    // The temporary name no longer exists, so there is nothing left for `temporal` to remove.
    temporal.setAutoRemove(false);
    // The rename is a change in the folder, which needs its own sync.
    Sincronizar(fi.absolutePath());
    return QDir::toNativeSeparators(archivoFinal);
}

void CopiaSeguridad::Registrar(const QDate &hoy, std::optional<int> diasRecordatorio)
{
    {
        TTransaccion t;
        const QString sql = diasRecordatorio
            ? QStringLiteral("UPDATE Parametros SET fechaUltBackup = :fecha, diasRecordatorioBackup = :dias WHERE idEmpresa = :idEmpresa")
            : QStringLiteral("UPDATE Parametros SET fechaUltBackup = :fecha WHERE idEmpresa = :idEmpresa");
        // Each run builds a fresh query, since it may run twice. :dias is bound only when the
        // chosen statement contains it.
        auto ejecutar = [&] {
            TConsulta q(sql);
            q.Bind(QStringLiteral("fecha"), hoy);
            if (diasRecordatorio) q.Bind(QStringLiteral("dias"), *diasRecordatorio);
            SetParamEmpresa(q);
            q.Exec();
            return q.FilasAfectadas();
        };
        // No row touched means the company has no settings row yet: one is created with just its
        // id and the same update then fills it.
        if (ejecutar() == 0) {
            TConsulta alta(QStringLiteral("INSERT INTO Parametros (idEmpresa) VALUES (:idEmpresa)"));
            SetParamEmpresa(alta);
            alta.Exec();
            ejecutar();
        }
        t.Confirmar();
    }
    // Outside the block, so the settings are read again once the transaction is confirmed and its
    // object gone.
    CargarParametros();
}
