/*
 * Turns sections of the alias file into TAlias values and back. Leer fills gaps with defaults that
 * depend on the driver, and Guardar writes the fields out under the same key names, so a key
 * renamed in one must be renamed in the other. Comprobar is a separate check that Leer does not
 * run. The path helpers resolve relative file names against the installation folder.
 */
#include "base/AliasBD.h"
#include "base/Direcciones.h"
#include "base/Error.h"
#include "base/Rutas.h"
#include "base/TIniFile.h"
#include <QDir>

QString TAlias::RutaSQLite() const
{
    // QDir leaves an absolute name as it is, so an alias may also point to a database outside the
    // installation folder.
    return QDir(Rutas::CarpetaInstalacion()).absoluteFilePath(baseDeDatos);
}

TArchivoAlias::TArchivoAlias(QString ruta) : m_ruta(ruta.isEmpty() ? Rutas::ArchivoAlias() : std::move(ruta)) {}

QString TAlias::RutaCA() const
{
    // Without the empty test, absoluteFilePath would return the installation folder itself, and an
    // unset certificate would look like a set one.
    return archivoCA.isEmpty() ? QString() : QDir(Rutas::CarpetaInstalacion()).absoluteFilePath(archivoCA);
}

std::optional<TAlias> TArchivoAlias::Leer(const QString &nombre) const
{
    const TIniFile ini(m_ruta);
    // An unknown alias is an ordinary empty result, while a section with an unknown driver raises
    // EZupel below.
    if (!ini.ExisteSeccion(nombre)) return std::nullopt;
    TAlias a;
    a.nombre = nombre;
    // Upper-casing makes the comparison case-blind: "pgsql" selects Postgres. A section without
    // the key counts as SQLITE.
    const QString driver = ini.ReadString(nombre, QStringLiteral("Driver"), QStringLiteral("SQLITE")).toUpper();
    if (driver == QLatin1String("POSTGRES") || driver == QLatin1String("PGSQL") || driver == QLatin1String("QPSQL"))
        a.driver = TDriverBD::Postgres;
    else if (driver == QLatin1String("SQLITE") || driver == QLatin1String("QSQLITE"))
        a.driver = TDriverBD::SQLite;
    else
        throw EZupel(QStringLiteral("El alias «%1» del archivo «%2» tiene un driver desconocido: «%3» (use SQLITE o POSTGRES).")
                         .arg(nombre, m_ruta, driver));
    a.servidor = ini.ReadString(nombre, QStringLiteral("Servidor"), QString());
    a.puerto = ini.ReadInteger(nombre, QStringLiteral("Puerto"), 5432);
    // The default name depends on the driver, so this read must come after the driver is settled.
    a.baseDeDatos = ini.ReadString(nombre, QStringLiteral("BaseDeDatos"),
                                   a.driver == TDriverBD::SQLite ? QStringLiteral("Halvorin.db") : QStringLiteral("varentis"));
    a.usuario = ini.ReadString(nombre, QStringLiteral("Usuario"), QString());
    a.modoTls = ini.ReadString(nombre, QStringLiteral("ModoTLS"), QString()).trimmed().toLower();
    a.archivoCA = ini.ReadString(nombre, QStringLiteral("ArchivoCA"), QString()).trimmed();
    return a;
}

void TArchivoAlias::Comprobar() const
{
    if (const QString problema = TIniFile(m_ruta).Problema(); !problema.isEmpty())
        throw EZupel(QStringLiteral("El archivo de alias «%1» está dañado: %2. Corríjalo o restáurelo desde una copia; "
                                    "el programa no se inicia hasta entonces.").arg(QDir::toNativeSeparators(m_ruta), problema));
}

void TArchivoAlias::Guardar(const TAlias &a)
{
    // The driver goes out under one spelling per kind: an alias read as "QPSQL" is saved as
    // "POSTGRES".
    TIniFile(m_ruta).WriteSection(a.nombre,
                                  {{QStringLiteral("Driver"), a.driver == TDriverBD::Postgres ? QStringLiteral("POSTGRES") : QStringLiteral("SQLITE")},
                                   {QStringLiteral("Servidor"), a.servidor},
                                   {QStringLiteral("Puerto"), QString::number(a.puerto)},
                                   {QStringLiteral("BaseDeDatos"), a.baseDeDatos},
                                   {QStringLiteral("Usuario"), a.usuario},
                                   {QStringLiteral("ModoTLS"), a.modoTls},
                                   {QStringLiteral("ArchivoCA"), a.archivoCA}},
                                  true);
}

void TArchivoAlias::Borrar(const QString &nombre)
{
    TIniFile ini(m_ruta);
    if (ini.ExisteSeccion(nombre)) ini.EraseSection(nombre);
}

TAlias TArchivoAlias::AliasEmbebido(const QString &nombre)
{
    // Only builds the value; nothing reaches the file until it is passed to Guardar.
    TAlias a;
    a.nombre = nombre;
    a.driver = TDriverBD::SQLite;
    a.baseDeDatos = QStringLiteral("Halvorin.db");
    return a;
}

bool TArchivoAlias::EsServidorValido(const QString &texto) { return Direcciones::EsHostValido(texto); }
