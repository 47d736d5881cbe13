/*
 * Builds and tears down the database behind each test. The constructor chooses the engine, starts
 * from a copy of a migrated template or from an empty database, saves the alias and connects TDM;
 * the destructor undoes this in reverse. The template helpers each run once per process and keep
 * their answer in a static, and the finished template outlives the process so that later ones find
 * it by name. Failures in preparation end the program through qFatal, because no test result would
 * mean anything without its database.
 */
#include "BaseDePrueba.h"
#include "base/Error.h"
#include "base/ArchivoPrivado.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Migraciones.h"
#include "db/PlantillaSQL.h"
#include "session/Globales.h"
#include "base/Rutas.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <cstdio>

bool TBaseDePrueba::EsPostgres() { return !qEnvironmentVariable("HALVORIN_PRUEBA_PG").isEmpty(); }

TBaseDePrueba::TPg TBaseDePrueba::ParametrosPg()
{
    TPg p;
    // Pairs are split at spaces and then at the first equals sign, so "host=db port=5433" sets
    // p.host to "db" and p.puerto to 5433. Unknown keys are ignored and a missing port keeps the
    // 5432 of TPg; a value cannot contain a space.
    for (const QString &par : qEnvironmentVariable("HALVORIN_PRUEBA_PG").split(u' ', Qt::SkipEmptyParts)) {
        const QString k = par.section(u'=', 0, 0), v = par.section(u'=', 1);
        if (k == QLatin1String("host")) p.host = v;
        else if (k == QLatin1String("port")) p.puerto = v.toInt();
        else if (k == QLatin1String("user")) p.usuario = v;
    }
    return p;
}

namespace {
QSqlDatabase AbrirPg(const QString &conexion, const QString &base)
{
    const TBaseDePrueba::TPg p = TBaseDePrueba::ParametrosPg();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexion);
    db.setHostName(p.host);
    db.setPort(p.puerto);
    db.setUserName(p.usuario);
    db.setDatabaseName(base);
    if (!db.open()) qFatal("No se pudo conectar al PostgreSQL de prueba: %s", qPrintable(db.lastError().text()));
    return db;
}

void Ejecutar(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// Shared by both engines' templates. The migration reports failure by throwing EZupel, which is
// turned into qFatal here so that a half-migrated database never reaches the rename that publishes
// it.
void Migrar(QSqlDatabase &db)
{
    Dialecto::PrepararConexion(db, false);
    try {
        Migraciones::Aplicar(db);
    } catch (const EZupel &e) {
        qFatal("No se pudo preparar la plantilla de la base de prueba: %s", qPrintable(e.Mensaje()));
    }
}

// The steps, and on the server the functions and rights run after them: a
// template made from other ones is never reused.
QString Huella(TDriverBD driver)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    // Order counts as well as content: the same steps listed in another order give another hash,
    // and so another template.
    for (const Migraciones::TPaso &p : Migraciones::Pasos()) {
        h.addData(QByteArray::number(p.version));
        h.addData(p.nombre.toUtf8());
        h.addData(Migraciones::Texto(p).toUtf8());
    }
    for (const QString &s : Dialecto::FuncionesDelServidor(driver) + Dialecto::DerechosDelServidor(driver))
        h.addData(s.toUtf8());
    // Sixteen lowercase hex digits keep the derived names usable unquoted in SQL and short:
    // "plantilla_" plus 16 is 26 characters, and with "_obra_clientes" added 40, below
    // PostgreSQL's usual limit of 63 bytes.
    return QString::fromLatin1(h.result().toHex().left(16));
}

// Both conditions must hold. A variable that is set but empty counts as unset here, so the
// template is still used.
bool ConPlantilla(TBaseDePrueba::TEsquema esquema)
{
    return esquema == TBaseDePrueba::TEsquema::DePlantilla && qEnvironmentVariableIsEmpty("HALVORIN_PRUEBA_SIN_PLANTILLA");
}

// The migrated SQLite file beside the test programs. Processes that start at
// once may each build one under a name of their own; each is moved into
// place whole (rename replaces atomically), so a reader never sees half.
QString PlantillaSQLite()
{
    static const QString ruta = [] {
        QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/plantillas-prueba"));
        dir.mkpath(QStringLiteral("."));
        const QString destino = dir.filePath(QStringLiteral("esquema-%1.db").arg(Huella(TDriverBD::SQLite)));
        // Existence alone is proof of a complete template, since the final name is only given by
        // the rename below.
        if (QFile::exists(destino)) return destino;
        const QString obra = dir.filePath(QStringLiteral("obra-%1.db").arg(QCoreApplication::applicationPid()));
        // Process ids are reused, so an interrupted earlier run may have left a file of this name;
        // migrating on top of it would not start from an empty database.
        QFile::remove(obra);
        const QString conexion = QStringLiteral("plantilla_prueba");
        {
            // The handle lives in its own block because Qt wants no QSqlDatabase copy alive when
            // removeDatabase is called for its connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
            db.setDatabaseName(obra);
            if (!db.open()) qFatal("No se pudo crear la plantilla %s", qPrintable(obra));
            Migrar(db);
            // One file to copy: nothing left behind in a write-ahead log.
            Ejecutar(db, QStringLiteral("PRAGMA journal_mode = DELETE"));
            db.close();
        }
        QSqlDatabase::removeDatabase(conexion);
        // std::rename is used because QFile::rename refuses to replace an existing file, and
        // another process may have put its own template there in the meantime. Both were built
        // from the same steps, so it does not matter whose stays.
        if (std::rename(QFile::encodeName(obra).constData(), QFile::encodeName(destino).constData()) != 0)
            qFatal("No se pudo guardar la plantilla %s", qPrintable(destino));
        return destino;
    }();
    return ruta;
}

// The migrated template database on the test server, made once: the first
// process to hold the lock builds it under a working name and renames it
// when done, so no one copies a half-migrated one.
QString PlantillaPg()
{
    static const QString nombre = [] {
        const QString plantilla = QStringLiteral("plantilla_%1").arg(Huella(TDriverBD::Postgres));
        const QString conexion = QStringLiteral("plantilla_admin"), conexionObra = QStringLiteral("plantilla_obra");
        {
            QSqlDatabase admin = AbrirPg(conexion, QStringLiteral("postgres"));
            // The lock belongs to this session, so admin must stay open until the unlock. Other
            // processes wait on this line and then find the template in pg_database. If the
            // process dies midway, the server frees the lock when the session ends.
            Ejecutar(admin, QStringLiteral("SELECT pg_advisory_lock(7306086744162791527)"));
            QSqlQuery q(admin);
            q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = :n"));
            q.bindValue(QStringLiteral(":n"), plantilla);
            if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
            if (!q.next()) {
                const QString obra = plantilla + QStringLiteral("_obra");
                // Clears the working database of a run that stopped before its rename; FORCE also
                // ends sessions still connected to it.
                Ejecutar(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(obra));
                Ejecutar(admin, QStringLiteral("CREATE DATABASE %1").arg(obra));
                {
                    QSqlDatabase db = AbrirPg(conexionObra, obra);
                    Migrar(db);
                    // The rights went to this database's group of logins;
                    // each copy gives them to its own.
                    Ejecutar(db, QStringLiteral("DROP OWNED BY %1_clientes").arg(obra));
                    // PostgreSQL will not rename a database that has sessions connected, so this
                    // connection has to be gone before the ALTER DATABASE below.
                    db.close();
                }
                QSqlDatabase::removeDatabase(conexionObra);
                // Roles belong to the whole server, not to one database, so this one would outlive
                // the rename. The server refuses to drop a role that still holds rights, which is
                // why DROP OWNED ran first.
                Ejecutar(admin, QStringLiteral("DROP ROLE IF EXISTS %1_clientes").arg(obra));
                // Comes last on purpose: the final name is what the query above looks for, so it
                // must not exist before everything else is finished.
                Ejecutar(admin, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(obra, plantilla));
            }
            Ejecutar(admin, QStringLiteral("SELECT pg_advisory_unlock(7306086744162791527)"));
        }
        QSqlDatabase::removeDatabase(conexion);
        return plantilla;
    }();
    return nombre;
}

// How a test database copies the template. From PostgreSQL 15 on, the
// default copy writes every page of the template through the write-ahead
// log; a copy of the files costs a fraction of that for a database this
// small, and the suites create one per test.
QString CopiaDePlantillaPg()
{
    static const QString clausula = [] {
        const QString conexion = QStringLiteral("version_admin");
        int version = 0;
        {
            QSqlDatabase admin = AbrirPg(conexion, QStringLiteral("postgres"));
            QSqlQuery q(QStringLiteral("SHOW server_version_num"), admin);
            if (q.next()) version = q.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(conexion);
        QString texto = QStringLiteral(" TEMPLATE ") + PlantillaPg();
        // A server reporting 150004 gets the clause, while 140011 does not, as it would reject the
        // unknown option. If the version could not be read it stays 0 and the default copy is
        // used.
        if (version >= 150000) texto += QStringLiteral(" STRATEGY FILE_COPY");
        return texto;
    }();
    return clausula;
}
}

// Each call opens and removes its own connection to the "postgres" database, because a database
// cannot be created or dropped from a session inside itself.
void TBaseDePrueba::EjecutarAdmin(const QString &sql)
{
    const QString nombre = QStringLiteral("admin_prueba");
    {
        QSqlDatabase db = AbrirPg(nombre, QStringLiteral("postgres"));
        Ejecutar(db, sql);
    }
    QSqlDatabase::removeDatabase(nombre);
}

TBaseDePrueba::TBaseDePrueba(bool conUsuario, TEsquema esquema)
{
    // Set before the alias file and the SQLite path are used, so that both fall in this test's
    // temporary folder. The variable is process-wide, so two live objects of this class would
    // share the later one's folder.
    qputenv("HALVORIN_CARPETA", m_dir.path().toUtf8());
    TArchivoAlias archivo;
    TAlias a = TArchivoAlias::AliasEmbebido(QStringLiteral("Varentis"));
    if (EsPostgres()) {
        const TPg p = ParametrosPg();
        // A random 64-bit number in base 36 takes at most 13 lowercase letters and digits, so test
        // processes sharing a server do not collide and the name needs no quotes.
        m_nombreBase = QStringLiteral("prueba_%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
        EjecutarAdmin(QStringLiteral("CREATE DATABASE %1%2").arg(m_nombreBase, ConPlantilla(esquema) ? CopiaDePlantillaPg() : QString()));
        a.driver = TDriverBD::Postgres;
        a.servidor = p.host;
        a.puerto = p.puerto;
        a.usuario = p.usuario;
        a.baseDeDatos = m_nombreBase;
    } else if (ConPlantilla(esquema)) {
        const QString ruta = a.RutaSQLite();
        if (!QFile::copy(PlantillaSQLite(), ruta)) qFatal("No se pudo copiar la plantilla a %s", qPrintable(ruta));
        // QFile::copy carries the template's permissions over, so they are replaced with the ones
        // ArchivoPrivado defines.
        QFile::setPermissions(ruta, ArchivoPrivado::Permisos);
    }
    archivo.Guardar(a);
    // On the server the schema is the owner's job, as in production (on a
    // copy of the template it only gives this database's logins their rights).
    if (EsPostgres()) TDM::ActualizarEsquema(a.usuario, {});
    m_dm = std::make_unique<TDM>();
    m_dm->Conectar();
    // This is a global, so whatever an earlier test left in it is cleared even when no user is
    // wanted.
    UsuarioActual = {};
    if (conUsuario) {
        QSqlQuery q(Db());
        q.exec(QStringLiteral("INSERT INTO Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa) "
                              "VALUES ('Prueba', 'prueba@ejemplo.com', '', 1, 1)"));
        // Written by hand, not read back from the insert: it relies on the row above being the
        // first in Usuarios, so a schema step that added a user would break the match.
        UsuarioActual.idUsuario = 1;
        UsuarioActual.idGrupo = 1;
        UsuarioActual.idEmpresa = 1;
        UsuarioActual.Nombre = QStringLiteral("Prueba");
        UsuarioActual.permiteAlta = UsuarioActual.permiteModificacion = UsuarioActual.permiteBaja = true;
        InicializarGlobales();
    }
}

TBaseDePrueba::~TBaseDePrueba()
{
    // The order matters: connections close first, then the database is dropped, and the roles go
    // last because the server keeps a role while it has rights in an existing database. On SQLite
    // the file simply goes with m_dir.
    for (const QString &c : std::as_const(m_agencias)) {
        QSqlDatabase::database(c, false).close();
        QSqlDatabase::removeDatabase(c);
    }
    m_dm.reset();
    UsuarioActual = {};
    Sesion::EmpresaActual.reset();
    Sesion::ModoLectura = false;
    if (!m_nombreBase.isEmpty()) EjecutarAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_nombreBase));
    for (const QString &r : std::as_const(m_roles)) EjecutarAdmin(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(r));
}

QSqlDatabase TBaseDePrueba::ConexionDeAgencia(int idEmpresa)
{
    if (!EsPostgres()) qFatal("ConexionDeAgencia: solo en PostgreSQL");
    const QString nombre = QStringLiteral("agencia_%1").arg(idEmpresa);
    if (m_agencias.contains(nombre)) return QSqlDatabase::database(nombre);
    QSqlQuery q(Db());
    if (!q.exec(QStringLiteral("SELECT rol, clave FROM crear_login_empresa(%1)").arg(idEmpresa)) || !q.next())
        qFatal("crear_login_empresa(%d): %s", idEmpresa, qPrintable(q.lastError().text()));
    const TPg p = ParametrosPg();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
    db.setHostName(p.host);
    db.setPort(p.puerto);
    db.setDatabaseName(m_nombreBase);
    db.setUserName(q.value(0).toString());
    db.setPassword(q.value(1).toString());
    m_agencias << nombre;
    // Kept for the destructor, as dropping the database does not remove its logins.
    m_roles << q.value(0).toString();
    if (!db.open()) qFatal("No se pudo entrar con el login de la agencia: %s", qPrintable(db.lastError().text()));
    Dialecto::PrepararConexion(db, false);
    return db;
}

QSqlDatabase TBaseDePrueba::Db() const { return TDM::Conexion(); }

namespace {
// Walks the plan tree depth first and adds one entry per scan of the table. Names are compared
// without case because the server folds unquoted ones, so "Barrios" matches "barrios". A
// sequential scan has no "Index Cond", and the missing key reads as an empty text.
void Busquedas(const QJsonObject &nodo, const QString &tabla, QStringList &r)
{
    if (nodo.value(QStringLiteral("Relation Name")).toString().compare(tabla, Qt::CaseInsensitive) == 0) {
        // A bitmap scan's lookup is its index scan's, repeated as the check of its rows.
        const QString tipo = nodo.value(QStringLiteral("Node Type")).toString();
        r << nodo.value(tipo == QLatin1String("Bitmap Heap Scan") ? QStringLiteral("Recheck Cond") : QStringLiteral("Index Cond")).toString();
    }
    for (const QJsonValue &hijo : nodo.value(QStringLiteral("Plans")).toArray()) Busquedas(hijo.toObject(), tabla, r);
}
}

QStringList TBaseDePrueba::BusquedasEnElPlan(QSqlDatabase db, const QString &sql, const QVariantMap &valores, const QString &tabla)
{
    QVariantList v;
    // Values are lined up in the order the parameter names come out of the statement; a name
    // absent from `valores` gives a null.
    for (const QString &n : TPlantillaSQL::NombresDeParametros(sql)) v << valores.value(n);
    QSqlQuery q(db);
    QString plan;
    // SET LOCAL lasts only until the transaction ends, so the ROLLBACK below restores the
    // connection's planner settings. Plain EXPLAIN plans the statement without running it, so even
    // an INSERT or DELETE changes no rows.
    if (!q.exec(QStringLiteral("BEGIN"))
        || !q.exec(QStringLiteral("SET LOCAL enable_seqscan = off; SET LOCAL enable_hashjoin = off; SET LOCAL enable_mergejoin = off"))
        || !q.exec(QStringLiteral("EXPLAIN (FORMAT JSON) ") + TPlantillaSQL::TextoConValores(sql, v, db.driver())) || !q.next())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    plan = q.value(0).toString();
    q.exec(QStringLiteral("ROLLBACK"));
    QStringList r;
    for (const QJsonValue &raiz : QJsonDocument::fromJson(plan.toUtf8()).array())
        Busquedas(raiz.toObject().value(QStringLiteral("Plan")).toObject(), tabla, r);
    return r;
}
