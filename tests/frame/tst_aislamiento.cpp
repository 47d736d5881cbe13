// Two agencies on one PostgreSQL server of its own (TLS with a CA made for
// it): both sign up through the sign-up login, then agency A, with SQL
// written by hand under its own login, must not see, change or add any of
// B's rows, nor touch the schema.
#include "base/AliasBD.h"
#include "base/Configuracion.h"
#include "base/Error.h"
#include "base/Secretos.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Migraciones.h"
#include "session/Cuentas.h"
#include "ServidorPostgres.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString Base = QStringLiteral("compartida");
const QString Tablas[] = {QStringLiteral("Empresa"), QStringLiteral("Parametros"), QStringLiteral("Usuarios"),
                          QStringLiteral("Barrios"), QStringLiteral("TiposDeInmuebles"), QStringLiteral("Carpetas"),
                          QStringLiteral("Hojas"), QStringLiteral("Atributos")};
}

class TstAislamiento : public QObject {
    Q_OBJECT

    TServidorPostgres m_servidor;
    QTemporaryDir m_dir;
    Cuentas::TCuentaCreada m_a, m_b;
    int m_carpetaA = 0, m_carpetaB = 0;

    QSqlDatabase Abrir(const QString &nombre, const QString &usuario, const QString &clave, const QString &base = Base)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(m_servidor.Puerto());
        db.setDatabaseName(base);
        db.setUserName(usuario);
        db.setPassword(clave);
        if (!db.open()) qFatal("%s: %s", qPrintable(nombre), qPrintable(db.lastError().text()));
        return db;
    }
    QSqlDatabase Duenio() { return QSqlDatabase::database(QStringLiteral("duenio")); }
    QSqlDatabase AgenciaA() { return QSqlDatabase::database(QStringLiteral("agenciaA")); }

    QVariant Valor(QSqlDatabase db, const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next()) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return q.value(0);
    }
    void Ejecutar(QSqlDatabase db, const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }
    void EjecutarDDL(const QString &ddl)
    {
        for (const QString &s : Dialecto::SepararSentencias(Dialecto::TraducirDDL(ddl, TDriverBD::Postgres))) Ejecutar(Duenio(), s);
        for (const QString &s : Dialecto::DerechosDelServidor(TDriverBD::Postgres)) Ejecutar(Duenio(), s);
    }
    // Every row of the tables the statements aim at, as the owner sees them.
    QString Huella()
    {
        QString h;
        for (const QString &t : Tablas)
            h += Valor(Duenio(), QStringLiteral("SELECT md5(COALESCE(string_agg(x::text, '|' ORDER BY x::text), '')) FROM %1 x").arg(t))
                     .toString();
        return h;
    }
    QString Sustituir(QString sql) const
    {
        return sql.replace(QStringLiteral(":a"), QString::number(m_a.idEmpresa))
            .replace(QStringLiteral(":b"), QString::number(m_b.idEmpresa))
            .replace(QStringLiteral(":carpetaA"), QString::number(m_carpetaA))
            .replace(QStringLiteral(":carpetaB"), QString::number(m_carpetaB));
    }
    // The first of the cities every new database brings for the province of
    // Buenos Aires (the database starts with no other locality).
    static constexpr int LaPlata = 10001;

    Cuentas::TDatosCuenta Datos(const QString &agencia) const
    {
        return {QStringLiteral("Titular de ") + agencia, agencia, agencia.toLower() + QStringLiteral("@ejemplo.com"),
                QStringLiteral("secreta1"), 1, 1, LaPlata};
    }

private slots:
    void initTestCase()
    {
        const QString e = m_servidor.IniciarPrimario();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        qputenv("HALVORIN_CARPETA", m_dir.path().toUtf8());
        {
            QSqlDatabase admin = Abrir(QStringLiteral("inicial"), QStringLiteral("postgres"), {}, QStringLiteral("postgres"));
            Ejecutar(admin, QStringLiteral("CREATE ROLE duenio LOGIN CREATEROLE PASSWORD 'clave-del-duenio'"));
            Ejecutar(admin, QStringLiteral("CREATE DATABASE %1 OWNER duenio").arg(Base));
            Ejecutar(admin, QStringLiteral("CREATE ROLE alta LOGIN PASSWORD 'clave-de-alta'"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("inicial"));
        TAlias a;
        a.nombre = Config::Alias();
        a.driver = TDriverBD::Postgres;
        a.servidor = QStringLiteral("127.0.0.1");
        a.puerto = m_servidor.Puerto();
        a.baseDeDatos = Base;
        a.usuario = QStringLiteral("alta");
        a.modoTls = QStringLiteral("verify-full");
        a.archivoCA = m_servidor.ArchivoCA();
        TArchivoAlias().Guardar(a);
        Config::GuardarClaveBD(QStringLiteral("clave-de-alta"));

        // The administrative command, under the owner's login.
        TDM::ActualizarEsquema(QStringLiteral("duenio"), QStringLiteral("clave-del-duenio"));
        Abrir(QStringLiteral("duenio"), QStringLiteral("duenio"), QStringLiteral("clave-del-duenio"));
        // A parent and its child table, isolated the way a new step would.
        EjecutarDDL(QStringLiteral("CREATE TABLE Carpetas (idCarpeta IDENTIDAD, nombre VARCHAR(50), idEmpresa INTEGER NOT NULL);\n"
                                   "CREATE TABLE Hojas (idHoja IDENTIDAD, idCarpeta INTEGER NOT NULL REFERENCES Carpetas(idCarpeta),"
                                   " texto VARCHAR(50));\n"
                                   "AISLAR Carpetas;\n"
                                   "AISLAR Hojas POR idCarpeta EN Carpetas(idCarpeta);\n"
                                   "CREATE TABLE Atributos (idAtributo IDENTIDAD, nombre VARCHAR(50), generico SMALLINT,"
                                   " idEmpresa INTEGER NOT NULL);\n"
                                   "AISLAR Atributos COMPARTIENDO generico = 1;\n"));

        // Sign-up of both agencies through the login that has no other right.
        {
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
            QVERIFY(Cuentas::ValidarAlta(Datos(QStringLiteral("Alfa"))).isEmpty());
            m_a = Cuentas::CrearCuenta(Datos(QStringLiteral("Alfa")));
            m_b = Cuentas::CrearCuenta(Datos(QStringLiteral("Beta")));
            QVERIFY(m_a.adoptarLogin);
            QVERIFY(Cuentas::ValidarAlta(Datos(QStringLiteral("Alfa"))).contains(QStringLiteral("- Ya se encuentra registrado el mail que ingresó.")));
            QVERIFY_THROWS_EXCEPTION(EZupel, Cuentas::CrearCuenta(Datos(QStringLiteral("Alfa"))));
            QSqlQuery q(TDM::Conexion());
            QVERIFY(!q.exec(QStringLiteral("SELECT Alias FROM Usuarios")));
        }
        for (const auto &[cuenta, nombre] : {std::pair{m_a, QStringLiteral("A")}, std::pair{m_b, QStringLiteral("B")}}) {
            Ejecutar(Duenio(), QStringLiteral("INSERT INTO Barrios (nombre, idEmpresa) VALUES ('Barrio %1', %2)").arg(nombre).arg(cuenta.idEmpresa));
            const int carpeta = Valor(Duenio(), QStringLiteral("INSERT INTO Carpetas (nombre, idEmpresa) VALUES ('Carpeta %1', %2) "
                                                               "RETURNING idCarpeta").arg(nombre).arg(cuenta.idEmpresa)).toInt();
            Ejecutar(Duenio(), QStringLiteral("INSERT INTO Hojas (idCarpeta, texto) VALUES (%1, 'Hoja %2')").arg(carpeta).arg(nombre));
            Ejecutar(Duenio(), QStringLiteral("INSERT INTO Atributos (nombre, generico, idEmpresa) VALUES ('Común %1', 1, %2), "
                                              "('Propio %1', 0, %2)").arg(nombre).arg(cuenta.idEmpresa));
            (nombre == QLatin1String("A") ? m_carpetaA : m_carpetaB) = carpeta;
        }
        Abrir(QStringLiteral("agenciaA"), m_a.rol, m_a.claveRol);
    }

    void cleanupTestCase()
    {
        for (const QString &n : {QStringLiteral("agenciaA"), QStringLiteral("duenio")}) {
            QSqlDatabase::database(n, false).close();
            QSqlDatabase::removeDatabase(n);
        }
    }

    // The installation that signed up now works under the agency's login,
    // its password kept only encrypted.
    void elAltaAdoptaElLogin()
    {
        QVERIFY(Cuentas::GuardarLoginEmpresa(m_a));
        QCOMPARE(TArchivoAlias().Leer(Config::Alias())->usuario, m_a.rol);
        const QString guardada = LeerConfiguracion(Config::Seccion, QStringLiteral("ClaveBD"), {});
        QVERIFY(Secretos::EstaCifrado(guardada));
        QVERIFY(!guardada.contains(m_a.claveRol));
        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
        QCOMPARE(Valor(TDM::Conexion(), QStringLiteral("SELECT Nombre FROM Empresa")).toString(), QStringLiteral("Alfa"));
    }

    void filasDeOtraAgencia_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("esperado"); // "filas", "ninguna" or "rechazada"
        QTest::newRow("propios barrios") << "SELECT nombre FROM Barrios WHERE idEmpresa = :a" << "filas";
        QTest::newRow("propias hojas") << "SELECT texto FROM Hojas WHERE idCarpeta = :carpetaA" << "filas";
        QTest::newRow("catálogo común") << "SELECT Nombre FROM Provincias" << "filas";
        QTest::newRow("filas compartidas de otra") << "SELECT nombre FROM Atributos WHERE idEmpresa = :b AND generico = 1" << "filas";
        QTest::newRow("filas propias de otra") << "SELECT nombre FROM Atributos WHERE idEmpresa = :b AND generico = 0" << "ninguna";
        QTest::newRow("modificar compartida ajena") << "UPDATE Atributos SET nombre = 'tomado' WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("borrar compartida ajena") << "DELETE FROM Atributos WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("leer empresa") << "SELECT Nombre FROM Empresa WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("leer logins ajenos") << "SELECT rol FROM RolesEmpresa WHERE idEmpresa <> :a" << "ninguna";
        QTest::newRow("leer usuarios") << "SELECT Alias, Password FROM Usuarios WHERE idEmpresa <> :a" << "ninguna";
        QTest::newRow("leer parámetros") << "SELECT smtpPassword FROM Parametros WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("leer tipos") << "SELECT Sigla FROM TiposDeInmuebles WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("leer hijas") << "SELECT texto FROM Hojas WHERE idCarpeta = :carpetaB" << "ninguna";
        QTest::newRow("leer hijas por unión") << "SELECT h.texto FROM Hojas h JOIN Carpetas c USING (idCarpeta) "
                                                 "WHERE c.idEmpresa = :b" << "ninguna";
        QTest::newRow("modificar barrios") << "UPDATE Barrios SET nombre = 'tomado' WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("modificar claves") << "UPDATE Usuarios SET Password = '' WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("modificar parámetros") << "UPDATE Parametros SET smtpServer = 'otro' WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("modificar hijas") << "UPDATE Hojas SET texto = 'tomada' WHERE idCarpeta = :carpetaB" << "ninguna";
        QTest::newRow("borrar tipos") << "DELETE FROM TiposDeInmuebles WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("borrar hijas") << "DELETE FROM Hojas WHERE idCarpeta = :carpetaB" << "ninguna";
        QTest::newRow("borrar empresa") << "DELETE FROM Empresa WHERE idEmpresa = :b" << "ninguna";
        QTest::newRow("agregar barrio ajeno") << "INSERT INTO Barrios (nombre, idEmpresa) VALUES ('intruso', :b)" << "rechazada";
        QTest::newRow("agregar hija ajena") << "INSERT INTO Hojas (idCarpeta, texto) VALUES (:carpetaB, 'intrusa')" << "rechazada";
        QTest::newRow("pasar fila propia") << "UPDATE Barrios SET idEmpresa = :b WHERE idEmpresa = :a" << "rechazada";
        QTest::newRow("colgar hija propia") << "UPDATE Hojas SET idCarpeta = :carpetaB WHERE idCarpeta = :carpetaA" << "rechazada";
    }

    void filasDeOtraAgencia()
    {
        QFETCH(QString, sql);
        QFETCH(QString, esperado);
        const QString antes = Huella();
        QSqlQuery q(AgenciaA());
        const bool ok = q.exec(Sustituir(sql));
        if (esperado == QLatin1String("rechazada")) {
            QVERIFY2(!ok, qPrintable(sql));
        } else {
            QVERIFY2(ok, qPrintable(q.lastError().text()));
            const bool hayFilas = q.isSelect() ? q.next() : q.numRowsAffected() > 0;
            QCOMPARE(hayFilas, esperado == QLatin1String("filas"));
        }
        QCOMPARE(Huella(), antes);
    }

    void sinDerechosSobreElEsquema_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("crear tabla") << "CREATE TABLE Intrusa (id INTEGER)";
        QTest::newRow("agregar columna") << "ALTER TABLE Barrios ADD COLUMN extra INTEGER";
        QTest::newRow("quitar aislamiento") << "ALTER TABLE Barrios DISABLE ROW LEVEL SECURITY";
        QTest::newRow("política abierta") << "CREATE POLICY abierta ON Barrios USING (true)";
        QTest::newRow("borrar tabla hija") << "DROP TABLE Hojas";
        QTest::newRow("cambiar función") << "CREATE OR REPLACE FUNCTION email_registrado(p_email text) RETURNS boolean "
                                            "LANGUAGE sql AS $$ SELECT false $$";
        QTest::newRow("anotar estructura") << "INSERT INTO VersionEsquema (version, nombre) VALUES (999, 'falsa')";
        QTest::newRow("apropiarse de login") << "UPDATE RolesEmpresa SET idEmpresa = :b";
        QTest::newRow("anotarse en otra agencia") << "INSERT INTO RolesEmpresa (rol, idEmpresa) VALUES (session_user, :b)";
        QTest::newRow("clave de otra agencia") << "SELECT clave FROM crear_login_empresa(:b)";
    }

    void sinDerechosSobreElEsquema()
    {
        QFETCH(QString, sql);
        QSqlQuery q(AgenciaA());
        QVERIFY2(!q.exec(Sustituir(sql)), qPrintable(sql));
    }

    // The owner reissues a login's password: the old one stops working.
    void nuevaClaveDelLogin()
    {
        QSqlQuery q(Duenio());
        QVERIFY(q.exec(QStringLiteral("SELECT rol, clave FROM crear_login_empresa(%1)").arg(m_b.idEmpresa)) && q.next());
        QCOMPARE(q.value(0).toString(), m_b.rol);
        const QString nueva = q.value(1).toString();
        QVERIFY(nueva != m_b.claveRol);
        for (const auto &[clave, entra] : {std::pair{m_b.claveRol, false}, std::pair{nueva, true}}) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("agenciaB"));
            db.setHostName(QStringLiteral("127.0.0.1"));
            db.setPort(m_servidor.Puerto());
            db.setDatabaseName(Base);
            db.setUserName(m_b.rol);
            db.setPassword(clave);
            QCOMPARE(db.open(), entra);
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("agenciaB"));
        }
    }

    // The check that a table with idEmpresa always has its policy.
    void todaTablaConEmpresaEstaAislada()
    {
        QSqlDatabase db = Duenio();
        QCOMPARE(Dialecto::TablasSinAislar(db), QStringList());
        Ejecutar(db, QStringLiteral("CREATE TABLE Olvidada (id INTEGER, idEmpresa INTEGER)"));
        QCOMPARE(Dialecto::TablasSinAislar(db), QStringList{QStringLiteral("olvidada")});
        Ejecutar(db, QStringLiteral("DROP TABLE Olvidada"));
    }

    void clienteAnteEsquemaAnterior()
    {
        Ejecutar(Duenio(), QStringLiteral("UPDATE VersionEsquema SET version = -version WHERE version = %1").arg(Migraciones::VersionPrograma()));
        TDM dm;
        QString mensaje;
        try {
            dm.Conectar();
        } catch (const EZupel &e) {
            mensaje = e.Mensaje();
        }
        const bool conectado = dm.Conectado();
        Ejecutar(Duenio(), QStringLiteral("UPDATE VersionEsquema SET version = -version WHERE version < 0"));
        QVERIFY2(mensaje.contains(QStringLiteral("estructura anterior")), qPrintable(mensaje));
        QVERIFY(mensaje.contains(Migraciones::ComandoActualizar));
        QVERIFY(!conectado);
    }

    // A refused connection names its cause; one that got through meets the
    // schema check (the plain server's database has no schema).
    void tlsSegunElAlias_data()
    {
        QTest::addColumn<bool>("servidorConTls");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("conCA");
        QTest::addColumn<QString>("error"); // empty: connected
        QTest::newRow("verificado") << true << "verify-full" << true << "";
        QTest::newRow("sin la CA") << true << "verify-full" << false << "certificate";
        QTest::newRow("texto plano, verificación") << false << "verify-full" << true << "SSL";
        QTest::newRow("texto plano, exigido") << false << "require" << false << "SSL";
        QTest::newRow("texto plano, sin exigir") << false << "prefer" << false << "estructura anterior";
    }

    void tlsSegunElAlias()
    {
        QFETCH(bool, servidorConTls);
        QFETCH(QString, modo);
        QFETCH(bool, conCA);
        QFETCH(QString, error);
        TServidorPostgres plano;
        if (!servidorConTls) QVERIFY(plano.IniciarPrimario(false).isEmpty());
        TAlias a;
        a.nombre = Config::Alias();
        a.driver = TDriverBD::Postgres;
        a.servidor = QStringLiteral("127.0.0.1");
        a.puerto = servidorConTls ? m_servidor.Puerto() : plano.Puerto();
        a.baseDeDatos = servidorConTls ? Base : QStringLiteral("postgres");
        a.usuario = QStringLiteral("postgres");
        a.modoTls = modo;
        a.archivoCA = conCA ? m_servidor.ArchivoCA() : m_dir.filePath(QStringLiteral("no-existe.crt"));
        TArchivoAlias().Guardar(a);
        GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), QStringLiteral("127.0.0.1:%1").arg(a.puerto));
        TDM dm;
        QString mensaje;
        try {
            QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
        } catch (const EZupel &e) {
            mensaje = e.Mensaje();
        }
        if (error.isEmpty()) QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        else QVERIFY2(mensaje.contains(error), qPrintable(mensaje));
    }
};

QTEST_MAIN(TstAislamiento)
#include "tst_aislamiento.moc"
