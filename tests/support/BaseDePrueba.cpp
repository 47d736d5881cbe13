#include "BaseDePrueba.h"
#include "db/DM.h"
#include "session/Globales.h"
#include "base/Rutas.h"
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

bool TBaseDePrueba::EsPostgres() { return !qEnvironmentVariable("HALVORIN_PRUEBA_PG").isEmpty(); }

TBaseDePrueba::TPg TBaseDePrueba::ParametrosPg()
{
    TPg p;
    for (const QString &par : qEnvironmentVariable("HALVORIN_PRUEBA_PG").split(u' ', Qt::SkipEmptyParts)) {
        const QString k = par.section(u'=', 0, 0), v = par.section(u'=', 1);
        if (k == QLatin1String("host")) p.host = v;
        else if (k == QLatin1String("port")) p.puerto = v.toInt();
        else if (k == QLatin1String("user")) p.usuario = v;
    }
    return p;
}

void TBaseDePrueba::EjecutarAdmin(const QString &sql)
{
    const TPg p = ParametrosPg();
    const QString nombre = QStringLiteral("admin_prueba");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
        db.setHostName(p.host);
        db.setPort(p.puerto);
        db.setUserName(p.usuario);
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.open()) qFatal("No se pudo conectar al PostgreSQL de prueba: %s", qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }
    QSqlDatabase::removeDatabase(nombre);
}

TBaseDePrueba::TBaseDePrueba(bool conUsuario)
{
    qputenv("HALVORIN_CARPETA", m_dir.path().toUtf8());
    TArchivoAlias archivo;
    TAlias a = TArchivoAlias::AliasEmbebido(QStringLiteral("Varentis"));
    if (EsPostgres()) {
        const TPg p = ParametrosPg();
        m_nombreBase = QStringLiteral("prueba_%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
        EjecutarAdmin(QStringLiteral("CREATE DATABASE %1").arg(m_nombreBase));
        a.driver = TDriverBD::Postgres;
        a.servidor = p.host;
        a.puerto = p.puerto;
        a.usuario = p.usuario;
        a.baseDeDatos = m_nombreBase;
    }
    archivo.Guardar(a);
    // On the server the schema is the owner's job, as in production.
    if (EsPostgres()) TDM::ActualizarEsquema(a.usuario, {});
    m_dm = std::make_unique<TDM>();
    m_dm->Conectar();
    UsuarioActual = {};
    Sesion::ModoLectura = Sesion::ModoLectura; // set by Conectar
    if (conUsuario) {
        QSqlQuery q(Db());
        q.exec(QStringLiteral("INSERT INTO Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa) "
                              "VALUES ('Prueba', 'prueba@ejemplo.com', '', 1, 1)"));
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
    m_dm.reset();
    UsuarioActual = {};
    Sesion::EmpresaActual.reset();
    Sesion::ModoLectura = false;
    if (!m_nombreBase.isEmpty()) EjecutarAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_nombreBase));
}

QSqlDatabase TBaseDePrueba::Db() const { return TDM::Conexion(); }
