#pragma once
// Named database aliases, our stand-in for the engine configuration: the
// file Alias.ini in the installation folder has one section per alias name
// with its driver (SQLITE or POSTGRES), server, port, database and login
// name. Passwords never go here: they are a setting of the program.
#include <QString>
#include <optional>

enum class TDriverBD { SQLite, Postgres };

struct TAlias {
    QString nombre;
    TDriverBD driver = TDriverBD::SQLite;
    QString servidor;    // host name or address (PostgreSQL)
    int puerto = 5432;   // PostgreSQL
    QString baseDeDatos; // database name, or the SQLite file (relative to the installation folder)
    QString usuario;     // login name; empty means the program's setting
    // TLS to the server, as libpq names the modes ("verify-full" checks the
    // certificate and the host name against ArchivoCA); empty: libpq's default.
    QString modoTls;
    QString archivoCA;   // the CA certificate file (relative to the installation folder)

    QString RutaSQLite() const; // the SQLite file as an absolute path
    QString RutaCA() const;     // archivoCA as an absolute path, empty when unset
};

class TArchivoAlias {
public:
    explicit TArchivoAlias(QString ruta = {}); // default: Rutas::ArchivoAlias()
    std::optional<TAlias> Leer(const QString &nombre) const;
    // Raises EZupel, in Spanish and naming the file, when the file exists
    // but cannot be read as an alias file.
    void Comprobar() const;
    // Creates or replaces the alias, in one rewrite of the file.
    void Guardar(const TAlias &alias);
    void Borrar(const QString &nombre);
    const QString &Ruta() const { return m_ruta; }

    // The alias of a fresh installation: the embedded database "Halvorin.db".
    static TAlias AliasEmbebido(const QString &nombre);
    // A host name or address with an optional ":port", nothing else: values
    // that reach the alias file from outside go through this.
    static bool EsServidorValido(const QString &texto);

private:
    QString m_ruta;
};
