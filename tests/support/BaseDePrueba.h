#pragma once
// A fresh installation folder and a fresh database for one test: an SQLite
// file, or, when HALVORIN_PRUEBA_PG holds a connection ("host=... port=...
// user=..."), a new database on that PostgreSQL server, dropped afterwards.
// The same test runs on both.
//
// Applying every schema step for each test is most of a test run's time, so
// the steps are applied once to a template (named by a hash of the steps, so
// a changed step makes a new one; built once however many test processes
// start at the same time) and each test gets a copy of it: a file copy on
// SQLite, CREATE DATABASE ... TEMPLATE on the server. A test of the
// migration itself asks for DesdeCero; HALVORIN_PRUEBA_SIN_PLANTILLA set to
// anything makes every test migrate from scratch (to compare run times).
#include "base/AliasBD.h"
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <memory>

class TDM;

class TBaseDePrueba {
public:
    // Connects TDM (schema applied) and, unless told otherwise, logs in as a
    // user of company 1 with every right.
    enum class TEsquema { DePlantilla, DesdeCero };
    explicit TBaseDePrueba(bool conUsuario = true, TEsquema esquema = TEsquema::DePlantilla);
    ~TBaseDePrueba();

    static bool EsPostgres();
    QString Carpeta() const { return m_dir.path(); }
    TDM *Dm() const { return m_dm.get(); }
    QSqlDatabase Db() const;
    // The connection settings of the PostgreSQL run, parsed.
    struct TPg { QString host; int puerto = 5432; QString usuario; };
    static TPg ParametrosPg();
    // Runs SQL on the server's maintenance database (PostgreSQL only).
    static void EjecutarAdmin(const QString &sql);
    // PostgreSQL only: a connection to this database under the agency's own
    // login, issued by the owner as an installation's is
    // (crear_login_empresa), where the agency's row policies apply; the
    // program's connection is the owner's. Opened once per agency; closed,
    // and the login dropped, with the database.
    QSqlDatabase ConexionDeAgencia(int idEmpresa = 1);

    // PostgreSQL only: how the server's plan of `sql` (its parameters given
    // `valores` by name) on `db` reaches each scan of `tabla` when reading
    // the whole of a table is its last resort (and so are joins by hash or
    // merge, which read their inner side whole): for each scan the
    // condition it looks its rows up by in an index, or an empty text where
    // it reads the whole table or a whole index. A condition the statement
    // allows shows whatever the tables' sizes.
    static QStringList BusquedasEnElPlan(QSqlDatabase db, const QString &sql, const QVariantMap &valores, const QString &tabla);

private:
    QTemporaryDir m_dir;
    QString m_nombreBase;
    std::unique_ptr<TDM> m_dm;
    QStringList m_agencias, m_roles; // connections and logins of ConexionDeAgencia
};
